// One command-line string and its arguments, by the Windows command-line rules.
#pragma once

#include <string>
#include <vector>

// Splits a command line into arguments. Blanks and tabs separate arguments outside
// double quotes; a double quote opens or closes a quoted part and is dropped.
// Backslashes are literal unless they precede a double quote: then 2n of them give
// n backslashes and the quote acts, 2n+1 give n backslashes and a literal quote.
std::vector<std::string> SplitCommandLine(const std::string& commandLine);

// What follows the program's name in a process's command line, as a program
// gets it after its name (MFC's m_lpCmdLine): the name is quoted from a double
// quote to the next, or else runs to the first blank or tab; the blanks and
// tabs after it are left out too.
std::string ArgumentsAfterProgram(const std::string& commandLine);

// Quotes one argument so that SplitCommandLine gives it back unchanged.
std::string QuoteArgument(const std::string& argument);
