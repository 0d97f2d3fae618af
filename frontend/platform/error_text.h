// The system's text for an error code.
#pragma once

#include <string>

// The text for a system error code (errno value) in the user's language, as the
// locale's messages give it; "error N" when the system has no text for the code.
std::string SystemErrorText(int code);
