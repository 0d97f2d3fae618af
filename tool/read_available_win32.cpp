#include "read_available.h"

#include <climits>

#include <io.h>

std::size_t ReadAvailable(std::FILE* file, std::uint8_t* into, std::size_t most)
{
    // The input is opened in binary mode, so this reads the bytes unchanged;
    // on a pipe it returns what has arrived.
    const int got = _read(_fileno(file), into, static_cast<unsigned>(most < INT_MAX ? most : INT_MAX));
    return got > 0 ? static_cast<std::size_t>(got) : 0;
}
