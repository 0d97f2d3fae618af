#pragma once
// Every line the tool writes to the console. These lines and the exit code are
// the whole protocol with the front end, which reads standard output and
// standard error joined in one pipe; each line is written whole and flushed at
// its end, so the lines arrive in the order written.

#include <cstdint>

namespace console {

void Usage();                                   // standard error, eleven lines
void InvalidOption();                           // standard output
void InvalidLevel();                            // standard error
void InvalidRate();                             // standard error
void OpenError();                               // standard output
void InputEcho(const char* inputFile);          // standard output
void OutputEcho(const char* outputFile);        // standard output
void SameFile();                                // standard error
void UnsupportedBits(unsigned bitsPerSample);   // standard error
void UnsupportedChannels(unsigned channels);    // standard error
void OutputTooLarge();                          // standard error
void WriteError();                              // standard error
void Progress(std::int64_t count);              // standard output

}  // namespace console
