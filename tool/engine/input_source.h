#pragma once
// The sample bytes as the pass takes them in: the bytes already read ahead
// from the input first, then the input itself, as far as it has arrived, up
// to a limit.

#include <cstdint>
#include <cstdio>
#include <vector>

class InputSource {
public:
    InputSource(const std::vector<std::uint8_t>& readAhead, std::FILE* input, std::uint64_t limit);

    // Up to `most` bytes (most at least 1), waiting only while none has
    // arrived; 0 once the limit is reached, the input has ended or a read
    // has failed.
    std::size_t Read(std::uint8_t* into, std::size_t most);

private:
    const std::vector<std::uint8_t>& readAhead_;
    std::size_t readAheadTaken_ = 0;
    std::FILE* input_;
    std::uint64_t remaining_;
};
