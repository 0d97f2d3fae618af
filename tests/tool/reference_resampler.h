#pragma once
// The conversion written the straightforward way: one field, one sample, one
// output frame at a time, exactly in the order the conversion is defined, on
// a file image in memory. The tool's engine must give the same bytes. The
// header is read at the canonical offsets only (no chunk walk): with the ids
// "fmt " and "data" there, the data chunk's size gives the samples' length
// (0: up to the image's end; 0x7F000000 or more: up to the end, at most that
// size), else the RIFF size does.
// Companded samples are decoded with the tests' own coder (g711_reference.h),
// resampled as 16-bit values and encoded again.

#include <cstdint>

#include "wav_builder.h"

struct ReferenceResult {
    Bytes output;             // the whole output file
    std::int64_t progressLines = 0;
};

// For inputs the tool converts: 8 to 24 bits, one or two channels, sizes
// that fit. `step` as the tool computes it from the factor text.
ReferenceResult ReferenceResample(const Bytes& input, double step, int level);

// The step for a factor text: converted, narrowed to float, inverted.
double StepForFactor(const char* factorText);
