/*
 * Words a system error code in the language of the user's environment, falling back to plainer
 * text.
 */
#include "error_text.h"

#include <cstring>
#include <locale.h>

std::string SystemErrorText(int code)
{
    // An unknown code has no description and yields its number instead.
    if (strerrordesc_np(code) == nullptr)
        return "error " + std::to_string(code);
    // The user's language comes from the environment's message locale.
    locale_t locale = newlocale(LC_MESSAGES_MASK, "", static_cast<locale_t>(nullptr));
    if (locale == static_cast<locale_t>(nullptr))
        return strerrordesc_np(code);
    // Copied before freelocale, which may invalidate the returned text.
    std::string text = strerror_l(code, locale);
    freelocale(locale);
    return text;
}
