#pragma once
// What the tool does differently on each system: the standard streams'
// set-up. One backend per system: system_posix.cpp, system_win32.cpp.

namespace sys {

// Makes the console safe to use whatever state it was inherited in: no file
// opened later can take the place of a closed standard stream, and writing
// to a pipe without reader does not end the process.
void PrepareStreams();

}  // namespace sys
