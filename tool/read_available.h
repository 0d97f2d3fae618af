#pragma once
// Reads what a file or pipe holds now, without waiting for more: the one read
// that lets a slowly filled pipe be converted as far as it has arrived.

#include <cstddef>
#include <cstdint>
#include <cstdio>

// Reads up to `most` bytes (at least 1) from the descriptor under `file`,
// waiting only while nothing is there. Returns the count read; 0 at the end
// of the input or on a read error. The stream's own buffer is bypassed, so
// it must hold nothing unread. A stream without a descriptor (one in memory)
// is read through the stream.
std::size_t ReadAvailable(std::FILE* file, std::uint8_t* into, std::size_t most);
