#pragma once
// The length rules in one place: from what the header reader found, where
// the samples start, how many bytes of them there are, whether that count is
// known before the pass, and how far the pass may read.

#include <cstdint>
#include <optional>

#include "format/wave_header.h"

// A data chunk's size from which on it is a bound, not a promise: no writer
// means 2 GiB less 16 MiB or more of samples in a 32-bit size, but writers
// that cannot seek back leave 0x7FFFF000, 0x7FFF0000, 0x7FFFFFxx,
// 0x80000000 or 0xFFFFFFFF there.
constexpr std::uint64_t kBoundingSize = 0x7F000000;

struct SampleSpan {
    std::uint64_t start = 0;               // input offset of the first sample byte
    std::optional<std::uint64_t> length;   // the sample bytes (inputDataLength); empty: learnt at the input's end
    std::uint64_t limit = 0;               // the most input bytes the pass reads after `start`
};

// The rules, for a data chunk of size N (an RF64 file's 0xFFFFFFFF replaced
// by its ds64 data size):
// - N of 0: the samples run to the end of the input;
// - N of kBoundingSize or more: to the end of the input, never past N;
// - else N, a promise: a shorter input is padded.
// "The end of the input" is `bytesLeft` (the bytes after those the reader
// took, when known in advance) plus the bytes read ahead; when it is not
// known, the length is empty and the pass reads to the end within the limit.
// Without a data chunk: riffSize - 36 (0 below that), and the pass reads at
// most that many samples per channel.
SampleSpan FindSamples(const WaveInput& wave, std::optional<std::uint64_t> bytesLeft);
