/*
 * Serves bytes from a memory buffer, then from a stream, charging both to one limit; the buffer is
 * held by reference and must outlive the object.
 */
#include "engine/input_source.h"

#include <algorithm>
#include <cstring>

#include "system/system.h"

InputSource::InputSource(const std::vector<std::uint8_t>& readAhead, std::FILE* input, std::uint64_t limit)
    : readAhead_(readAhead), input_(input), remaining_(limit)
{
}

std::size_t InputSource::Read(std::uint8_t* into, std::size_t most)
{
    const auto wanted = static_cast<std::size_t>(std::min<std::uint64_t>(most, remaining_));
    if (wanted == 0)
        return 0;
    std::size_t got = 0;
    if (readAheadTaken_ < readAhead_.size()) {
        // One call never joins both sources, so a short count does not mean the end.
        got = std::min(wanted, readAhead_.size() - readAheadTaken_);
        std::memcpy(into, readAhead_.data() + readAheadTaken_, got);
        readAheadTaken_ += got;
    } else {
        got = sys::ReadAvailable(input_, into, wanted);
    }
    remaining_ -= got;
    return got;
}
