/*
 * Compiles a German locale with localedef, points the C library at it through LOCPATH and switches
 * the process to it while the object lives.
 */
#include "decimal_comma_locale.h"

#include "temp_dir.h"

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace {

constexpr char kName[] = "de_DE.UTF-8";

// The directory holding the compiled locale; made on first use, kept to the end.
const TempDir& LocaleDirectory()
{
    // If localedef fails, the exception leaves the static unset, so the next use tries again.
    static const TempDir* dir = [] {
        auto* made = new TempDir;
        const std::string command = "localedef -i de_DE -f UTF-8 '" + made->Path(kName) + "'";
        if (std::system(command.c_str()) != 0)
            throw std::runtime_error("localedef could not make " + std::string(kName));
        return made;
    }();
    return *dir;
}

} // namespace

DecimalCommaLocale::DecimalCommaLocale()
    : m_previous(std::setlocale(LC_ALL, nullptr))
{
    // Set before setlocale, which looks for the locale in that directory.
    setenv("LOCPATH", LocaleDirectory().Path("").c_str(), 1);
    if (std::setlocale(LC_ALL, kName) == nullptr ||
        std::strcmp(std::localeconv()->decimal_point, ",") != 0)
        throw std::runtime_error("the locale " + std::string(kName) + " has no decimal comma");
}

DecimalCommaLocale::~DecimalCommaLocale()
{
    // m_previous holds a copy, as later setlocale calls may overwrite the returned string.
    std::setlocale(LC_ALL, m_previous.c_str());
    unsetenv("LOCPATH");
}
