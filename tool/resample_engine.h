#pragma once
// The streaming pass over the sample data: one read of the input, constant
// memory, the output written as it is computed, progress lines as it goes.

#include <cstdint>
#include <cstdio>
#include <vector>

#include "wave_header.h"

enum class PassResult {
    Done,         // output holds exactly sizes.outputDataLength sample bytes
    WriteFailed,  // a write to the output failed; the pass stopped there
    BadLevel,     // level outside 1 to 4: nothing read or written
};

// Resamples from `readAhead` and then `input`, positioned where the bytes of
// `readAhead` end, to `output`, positioned after its header; the read-ahead
// bytes are the first sample bytes and count as read from the stream.
// Output frame n is the value at n * step of the Lagrange polynomial of
// degree `level` through the newest `level` + 1 input frames at the time it
// is emitted (while frame floor(n * step) + level - 1 is the newest), frames
// before the first counting as silence. The pass ends when the output holds
// outputDataLength bytes, when the input ends (also in the middle of a frame)
// or when inputDataLength / bytesPerSample frames have been read; in the last
// two cases the rest of the output is padded with the zero level. A progress
// line follows every floor(S / 100) + 1 input frames,
// S = riffSize / bytesPerSample / channels.
PassResult ResampleSamples(std::FILE* input, const std::vector<std::uint8_t>& readAhead, std::FILE* output,
                           const WaveHeader& header, const WaveSizes& sizes, double step, int level);
