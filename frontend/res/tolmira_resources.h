// The front end's resource table: dialog templates 100 and 102 with their
// initialisation data, string 101, icon 128 and the version information.
#pragma once

#include "resources.h"

const ResourceModule& TolmiraResources();
