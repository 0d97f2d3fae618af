#include "command_line.h"

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

} // namespace

std::vector<std::string> SplitCommandLine(const std::string& commandLine)
{
    std::vector<std::string> arguments;
    const std::size_t length = commandLine.size();
    std::size_t i = 0;
    for (;;) {
        while (i < length && IsBlank(commandLine[i]))
            ++i;
        if (i == length)
            return arguments;
        std::string argument;
        bool quoted = false;
        while (i < length && (quoted || !IsBlank(commandLine[i]))) {
            const char c = commandLine[i];
            if (c == '\\') {
                std::size_t backslashes = 0;
                // The whole run is counted before anything is stored, since its meaning depends on
                // the character after it.
                while (i < length && commandLine[i] == '\\') {
                    ++backslashes;
                    ++i;
                }
                if (i < length && commandLine[i] == '"') {
                    argument.append(backslashes / 2, '\\');
                    // Three backslashes and a quote give one backslash and a literal quote. After
                    // an even run the quote stays at i, and the next pass toggles quoted.
                    if (backslashes % 2 == 1) {
                        argument += '"';
                        ++i;
                    }
                } else {
                    argument.append(backslashes, '\\');
                }
            } else if (c == '"') {
                quoted = !quoted;
                ++i;
            } else {
                argument += c;
                ++i;
            }
        }
        // A bare pair of quotes also gets here, giving an empty argument.
        arguments.push_back(std::move(argument));
    }
}

std::string QuoteArgument(const std::string& argument)
{
    std::string quoted = "\"";
    std::size_t backslashes = 0;
    for (const char c : argument) {
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        if (c == '"') {
            // Doubled backslashes plus one that makes the quote literal.
            quoted.append(2 * backslashes + 1, '\\');
        } else {
            quoted.append(backslashes, '\\');
        }
        quoted += c;
        backslashes = 0;
    }
    // Backslashes before the closing quote are doubled so that the quote acts.
    quoted.append(2 * backslashes, '\\');
    quoted += '"';
    return quoted;
}

std::string ArgumentsAfterProgram(const std::string& commandLine)
{
    std::size_t at = 0;
    if (!commandLine.empty() && commandLine[0] == '"') {
        const std::size_t closing = commandLine.find('"', 1);
        at = closing == std::string::npos ? commandLine.size() : closing + 1;
    } else {
        at = commandLine.find_first_of(" \t");
        if (at == std::string::npos)
            at = commandLine.size();
    }
    at = commandLine.find_first_not_of(" \t", at);
    return at == std::string::npos ? std::string() : commandLine.substr(at);
}
