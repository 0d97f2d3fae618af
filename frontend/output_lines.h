// Cutting one chunk of a child's output into the pieces the job runner delivers.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

struct OutputPiece {
    std::string text;   // never holds a carriage return, a line feed or a zero byte
    bool endsLine;      // a line feed followed the text
};

// Cuts a chunk at its line feeds. The chunk is scanned up to its first zero byte
// or its size, whichever comes first; carriage returns are dropped. Each completed
// line gives a piece with endsLine set; the rest after the last line feed is always
// the final piece, also when it is empty.
std::vector<OutputPiece> CutOutputChunk(const char* chunk, std::size_t size);
