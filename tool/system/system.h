#pragma once
// What the tool does differently on each system: the standard streams'
// set-up, the arguments' encoding, opening files by name, telling whether
// two names lead to one file, reading the samples past the stream's buffer
// as they arrive, telling a file on disk and its length from a pipe, and
// counting the cores the program may run on. Names are
// UTF-8 texts on every system. One backend per system: system_posix.cpp,
// system_win32.cpp.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace sys {

// Makes the console safe to use whatever state it was inherited in: no file
// opened later can take the place of a closed standard stream, and writing
// to a pipe without reader does not end the process. The streams pass bytes
// unchanged: the console module ends its lines with LineEnd() itself.
void PrepareStreams();

// The system's line end: "\n", or "\r\n" on Windows.
const char* LineEnd();

// The program's arguments, its own name first, as UTF-8 texts. On Windows
// they come from the system's UTF-16 command line, so that no character is
// lost to the code page of the system's locale.
std::vector<std::string> Arguments(int argc, char** argv);

// Opens a file as raw bytes for reading, or for writing (created, or emptied
// if it exists). Null when it cannot be opened; a directory cannot be opened.
std::FILE* OpenForReading(const char* name);
std::FILE* OpenForWriting(const char* name);

// Whether both names lead to the same existing file, through links as well.
bool SameFile(const char* first, const char* second);

// Reads up to `most` bytes (at least 1) from the descriptor under `file`,
// waiting only while nothing is there, so that a slowly filled pipe is
// converted as far as it has arrived. Returns the count read; 0 at the end
// of the input or on a read error. The stream's own buffer is bypassed, so
// it must hold nothing unread. A stream without a descriptor (one in memory)
// is read through the stream.
std::size_t ReadAvailable(std::FILE* file, std::uint8_t* into, std::size_t most);

// Whether a read of `file` may wait for bytes still to come, as one of a
// pipe or a terminal does; not so for a file on disk or a stream in memory,
// which hold every byte they will ever give.
bool ReadCanWait(std::FILE* file);

// For a file on disk: its bytes after the current position, the input's
// length known before it is read. Empty for a pipe, a terminal or a stream
// in memory.
std::optional<std::uint64_t> BytesLeft(std::FILE* file);

// Whether `file` is a file on disk, where what was written can be written
// again (a pipe or a terminal takes each byte once).
bool IsFileOnDisk(std::FILE* file);

// The processor cores that this program's threads may run on (at least 1):
// fewer than the machine has where the program is limited to some of them.
unsigned CoresAtHand();

}  // namespace sys
