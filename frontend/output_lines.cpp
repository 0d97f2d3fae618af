/*
 * Splits one chunk in a single pass and keeps nothing between calls: "a\r\nb" gives "a" with
 * endsLine set, then "b" without it.
 */
#include "output_lines.h"

std::vector<OutputPiece> CutOutputChunk(const char* chunk, std::size_t size)
{
    std::vector<OutputPiece> pieces;
    std::string collected;
    for (std::size_t i = 0; i < size && chunk[i] != '\0'; ++i) {
        const char c = chunk[i];
        if (c == '\r')
            continue;
        if (c == '\n') {
            pieces.push_back({collected, true});
            collected.clear();
        } else {
            collected += c;
        }
    }
    pieces.push_back({collected, false});
    return pieces;
}
