#include "console/console.h"

#include <cstdio>
#include <string>
#include <string_view>

#include "system/system.h"

namespace console {
namespace {

// Writes one line (or several, parted by '\n') with a single write, each
// ending with the system's line end, and flushes it. A console that cannot be
// written (closed, or a pipe without reader) does not stop a conversion, so
// the results of these calls are deliberately not examined.
void WriteLine(std::FILE* stream, std::string_view text)
{
    const std::string_view end = sys::LineEnd();
    std::string line;
    line.reserve(text.size() + end.size());
    for (const char c : text) {
        if (c == '\n')
            line += end;
        else
            line += c;
    }
    line += end;
    (void)std::fwrite(line.data(), 1, line.size(), stream);
    (void)std::fflush(stream);
}

void Out(std::string_view text) { WriteLine(stdout, text); }
void Err(std::string_view text) { WriteLine(stderr, text); }

}  // namespace

void Usage()
{
    Err("\n"
        "Vandel ver.1.3  pitch converter by the vandel team\n"
        "Usage: vandel inputFile outputFile           \n"
        "                     change_rate( 0.2 ~ 5.0 ) \n"
        "                     [-lopt lagrange_lev ]\n"
        "                     [-kopt keep_length  ]\n"
        "args:\n"
        "inputFile     : input  data file           (input)  \n"
        "outputFile    : output data file           (input)  \n"
        "change_rate   : value(  0.2 ~ 5.0 )        (input)  \n"
        "-lopt level   : Lagrange level( 1 ~ 4 )    (input)  ");
}

void InvalidOption() { Out("invalid option"); }
void InvalidLevel() { Err("invalid level!"); }
void InvalidRate() { Err("invalid rate!"); }
void OpenError() { Out("read: Open error!"); }
void InputEcho(const char* inputFile) { Out(std::string("input file ") + inputFile); }
void OutputEcho(const char* outputFile) { Out(std::string("output file ") + outputFile); }
void SameFile() { Err("input and output are the same file"); }

void UnsupportedBits(unsigned bitsPerSample)
{
    Err("unsupported bit resolu: " + std::to_string(bitsPerSample));
}

void UnsupportedChannels(unsigned channels)
{
    Err("unsupported channels: " + std::to_string(channels));
}

void OutputTooLarge() { Err("output too large"); }
void WriteError() { Err("write error!"); }
void Progress(std::int64_t count) { Out(" " + std::to_string(count)); }

}  // namespace console
