#pragma once
// A German locale made for the test (so that no machine needs it installed),
// whose numbers are written with a decimal comma.

#include <string>

// Sets the whole C locale to de_DE.UTF-8 for the object's lifetime, as a user's
// LANG=de_DE.UTF-8 does; the previous locale comes back at the end. The locale
// is compiled once per process into a temporary directory named by LOCPATH.
// Throws when it cannot be made or set.
class DecimalCommaLocale {
public:
    DecimalCommaLocale();
    ~DecimalCommaLocale();
    DecimalCommaLocale(const DecimalCommaLocale&) = delete;
    DecimalCommaLocale& operator=(const DecimalCommaLocale&) = delete;

private:
    std::string m_previous;
};
