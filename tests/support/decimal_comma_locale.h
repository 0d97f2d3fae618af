#pragma once
// A German locale made for the test (so that no machine needs it installed),
// whose numbers are written with a decimal comma.

#include <string>

// Sets the whole C locale to German for the object's lifetime, as a user's
// LANG=de_DE.UTF-8 does; the previous locale comes back at the end. On Linux the
// locale is compiled once per process into a temporary directory named by
// LOCPATH; on Windows the runtime has it (German_Germany.1252). Throws when it
// cannot be made or set.
class DecimalCommaLocale {
public:
    DecimalCommaLocale();
    ~DecimalCommaLocale();
    DecimalCommaLocale(const DecimalCommaLocale&) = delete;
    DecimalCommaLocale& operator=(const DecimalCommaLocale&) = delete;

private:
    std::string m_previous;
};
