/*
 * Checks by table how CutOutputChunk splits a chunk of child output; Cut flattens the pieces into
 * strings so that a case compares as one list. A chunk ending in a line feed still yields a last,
 * empty piece for the line that follows.
 */
#include "output_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Pieces written as text; a piece that ends a line is followed by "|".
std::vector<std::string> Cut(const std::string& chunk)
{
    std::vector<std::string> written;
    for (const OutputPiece& piece : CutOutputChunk(chunk.data(), chunk.size())) {
        written.push_back(piece.text);
        if (piece.endsLine)
            written.push_back("|");
    }
    return written;
}

struct CutCase {
    std::string chunk;
    std::vector<std::string> pieces;
};

TEST(CutOutputChunk, CutsAtLineFeedsAndKeepsTheRest)
{
    // The strings holding a zero byte are given their length, as a plain literal would stop at it.
    const CutCase cases[] = {
        {"abc\r\n", {"abc", "|", ""}},
        {"a\r\nb", {"a", "|", "b"}},
        {"c\r\n", {"c", "|", ""}},
        {"", {""}},
        {"\n\n", {"", "|", "", "|", ""}},
        {"x\ry\n", {"xy", "|", ""}},                    // CR mid-line dropped
        {"bare\nlf", {"bare", "|", "lf"}},
        {"\r\r\r", {""}},
        {std::string("ab\0cd\n", 6), {"ab"}},            // scan ends at a zero byte
        {std::string("\0x\n", 3), {""}},
        {"日本語\r\nﾃｽﾄ", {"日本語", "|", "ﾃｽﾄ"}},      // multibyte text unchanged
    };
    for (const CutCase& c : cases)
        EXPECT_EQ(Cut(c.chunk), c.pieces) << c.chunk;
}

TEST(CutOutputChunk, ScansNoFurtherThanTheChunkSize)
{
    // The array runs on past the given size without a terminating zero: size 3 must give "a" and
    // "b", not "bcd".
    const char chunk[] = {'a', '\n', 'b', 'c', 'd'};
    EXPECT_EQ(CutOutputChunk(chunk, 3).back().text, "b");
    EXPECT_EQ(CutOutputChunk(chunk, 3).size(), 2u);
}

} // namespace
