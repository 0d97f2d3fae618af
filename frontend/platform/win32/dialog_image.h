// A dialog template in the system's in-memory form (an extended template), built
// from the layer's template data, so both systems share one source of every
// text, id, rectangle and style.
#pragma once

#include "resources.h"

#include <cstdint>
#include <vector>

// The template's bytes, ready for the dialog manager; empty when a text is not
// valid UTF-8.
std::vector<std::uint8_t> DialogImage(const DialogTemplate& dialogTemplate);
