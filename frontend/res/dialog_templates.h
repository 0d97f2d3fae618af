// Dialog templates 102 (the main dialog) and 100 (the version box).
#pragma once

#include "resources.h"

extern const DialogTemplate kMainDialogTemplate;
extern const DialogTemplate kVersionBoxTemplate;
