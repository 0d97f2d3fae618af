// On Windows the C runtime knows the German locale by name; nothing is made.
#include "decimal_comma_locale.h"

#include <clocale>
#include <cstring>
#include <stdexcept>

namespace {

constexpr char kName[] = "German_Germany.1252";

} // namespace

DecimalCommaLocale::DecimalCommaLocale()
    : m_previous(std::setlocale(LC_ALL, nullptr))
{
    if (std::setlocale(LC_ALL, kName) == nullptr ||
        std::strcmp(std::localeconv()->decimal_point, ",") != 0)
        throw std::runtime_error("the locale " + std::string(kName) + " has no decimal comma");
}

DecimalCommaLocale::~DecimalCommaLocale()
{
    std::setlocale(LC_ALL, m_previous.c_str());
}
