// One command-line string and its arguments, by the Windows command-line rules.
#pragma once

#include <string>
#include <vector>

// Splits a command line into arguments. Blanks and tabs separate arguments outside
// double quotes; a double quote opens or closes a quoted part and is dropped.
// Backslashes are literal unless they precede a double quote: then 2n of them give
// n backslashes and the quote acts, 2n+1 give n backslashes and a literal quote.
std::vector<std::string> SplitCommandLine(const std::string& commandLine);

// Quotes one argument so that SplitCommandLine gives it back unchanged.
std::string QuoteArgument(const std::string& argument);
