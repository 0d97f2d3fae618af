#pragma once
// The streaming pass over the sample data: one read of the input, constant
// memory, the output written as it is computed, progress lines as it goes.
// Reading, computing and writing overlap: the input is taken in blocks as it
// arrives (from a file on disk, the next block while one is computed), each
// block's output frames are computed on several threads, and a writer thread
// writes them behind.

#include <cstdint>
#include <cstdio>
#include <functional>
#include <vector>

#include "engine/resample_kernel.h"
#include "format/wave_header.h"

enum class PassResult {
    Done,         // output holds exactly sizes.outputDataLength sample bytes
    WriteFailed,  // a write to the output failed; the pass stopped there
    TooLarge,     // an input read to its end outgrew the 32-bit sizes; the pass stopped there
    BadLevel,     // level outside 1 to 4: nothing read or written
};

struct EngineOptions {
    unsigned threads;                                     // computing threads, the caller's included
    KernelSet kernels;                                    // a set the processor supports
    std::function<void(std::int64_t count)> progress;    // shows one progress line
    // For tests, so that a small input passes through many blocks, is read
    // ahead and has each block shared among the threads: the most input
    // bytes in one block and the output frames that a thread takes at a
    // time; 0 leaves each to the engine.
    std::size_t blockBytes = 0;
    std::int64_t pieceFrames = 0;
};

// Threads by the cores at hand (at most 8; one for an output known to be too
// small to share out), the best kernels, console lines.
EngineOptions DefaultEngineOptions(const WaveSizes& sizes);

// Resamples from `readAhead` and then `input`, whose stream buffer holds
// nothing unread (it is read through its descriptor), to `output`, positioned
// after its header. Output frame n is the value at n * step of the Lagrange
// polynomial of degree `level` through the newest `level` + 1 input frames at
// the time it is emitted (while frame floor(n * step) + level - 1 is the
// newest), frames before the first counting as silence. The pass ends when
// the output holds outputDataLength bytes, when the input ends (also in the
// middle of a frame) or when inputDataLength / bytesPerSample frames have
// been read; in the last two cases the rest of the output is padded with the
// zero level. A progress line follows every floor(S / 100) + 1 input frames,
// S = sizes.progressFrames, as soon as those frames have arrived and their
// output frames are computed; from a file on disk, whose next block is read
// meanwhile, once that read is done too. Companded samples (mu-law, A-law)
// are decoded, resampled as 16-bit values and encoded again.
//
// When sizes.lengthKnown is false, the input is read to its end, no progress
// line is shown, and the output is the one that the same bytes give as a
// file: its sizes, filled into `sizes` when the input has ended, are those
// of the bytes that arrived.
PassResult ResampleSamples(std::FILE* input, const std::vector<std::uint8_t>& readAhead, std::FILE* output,
                           const WaveHeader& header, WaveSizes& sizes, double step, int level);

// The same with the threads, kernels and progress display given.
PassResult ResampleSamplesWith(std::FILE* input, const std::vector<std::uint8_t>& readAhead, std::FILE* output,
                               const WaveHeader& header, WaveSizes& sizes, double step, int level,
                               const EngineOptions& options);
