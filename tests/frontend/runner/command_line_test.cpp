/*
 * Checks how a command line is cut into arguments and how quoting keeps an argument whole through
 * that cutting. Tables of literal lines pin down the cutting by itself. One shared list of awkward
 * arguments then makes two trips, back through SplitCommandLine and out to a child process, so
 * that a mistake shared by quoting and splitting still shows.
 */
#include "command_line.h"
#include "console_job.h"
#include "job_recorder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct SplitCase {
    const char* commandLine;
    std::vector<std::string> arguments;
};

TEST(SplitCommandLine, FollowsTheQuoteAndBackslashRules)
{
    // Blanks alone give no argument, but an empty pair of quotes gives an empty one. Quotes may
    // open and close inside a word, and one left open takes the rest of the line.
    const SplitCase cases[] = {
        {"", {}},
        {"  \t ", {}},
        {"prog a  b\tc", {"prog", "a", "b", "c"}},
        {"\"with blank\" x", {"with blank", "x"}},
        {"\"\" x", {"", "x"}},
        {"a\"b c\"d", {"ab cd"}},
        {"a\\b\\\\c", {"a\\b\\\\c"}},            // backslashes not before a quote
        {"a\\\\\"b c\"", {"a\\b c"}},            // 2n backslashes: n, quote acts
        {"a\\\"b c", {"a\"b", "c"}},             // 2n+1 backslashes: n, literal quote
        {"a\\\\\\\"b", {"a\\\"b"}},
        {"\"unterminated quote", {"unterminated quote"}},
        {"\"C:\\dir\\\\\" next", {"C:\\dir\\", "next"}},
    };
    for (const SplitCase& c : cases)
        EXPECT_EQ(SplitCommandLine(c.commandLine), c.arguments) << c.commandLine;
}

// What a program gets after its name (tolmira's FILE on Windows).
TEST(ArgumentsAfterProgram, DropsTheNameAndTheBlanksAfterIt)
{
    // The rest comes back as raw text: quotes, inner blanks and trailing blanks stay, and only the
    // blanks right after the name go.
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"tolmira.exe", ""},
        {"tolmira.exe  \t", ""},
        {"tolmira.exe \"C:\\in put.wav\"", "\"C:\\in put.wav\""},
        {"\"C:\\Program Files\\tolmira.exe\" a b", "a b"},
        {"\"C:\\a b\\tolmira.exe\"x", "x"},   // the name ends at its closing quote
        {"\"unterminated name", ""},
        {"tolmira.exe\tx  y ", "x  y "},
    };
    for (const auto& [commandLine, arguments] : cases)
        EXPECT_EQ(ArgumentsAfterProgram(commandLine), arguments) << commandLine;
}

// Arguments that are hard to carry: each must come back exactly from its quoting,
// alone and within a line of several.
const std::vector<std::string>& AwkwardArguments()
{
    // Static because callers get a reference. Backslashes matter where a quote follows, be it the
    // argument's own or a closing one added by quoting.
    static const std::vector<std::string> arguments = {
        "",
        "plain",
        "with blank",
        "  leading and trailing  ",
        "tab\there",
        "quote\"inside",
        "\"",
        "\"\"",
        "trailing\\",
        "trailing\\\\",
        "\\\\server\\share\\",
        "back\\\"quote",
        "back\\\\\"quote",
        "mixed \\\" \\\\\" end\\",
        "日本語 のパス/ﾃｽﾄ.wav",
    };
    return arguments;
}

TEST(QuoteArgument, SplitGivesEachArgumentBackUnchanged)
{
    std::string line;
    for (const std::string& argument : AwkwardArguments()) {
        EXPECT_EQ(SplitCommandLine(QuoteArgument(argument)),
                  std::vector<std::string>{argument})
            << QuoteArgument(argument);
        // The last argument is followed by a blank too, which must not add an empty argument at
        // the end.
        line += QuoteArgument(argument) + " ";
    }
    EXPECT_EQ(SplitCommandLine(line), AwkwardArguments());
}

TEST(QuoteArgument, ArgumentsReachARealChildUnchanged)
{
    std::vector<std::string> arguments = AwkwardArguments();
    std::string expected;
    // Brackets make empty arguments and outer blanks visible: the empty one prints as [].
    for (const std::string& argument : arguments)
        expected += "[" + argument + "]\r\n";

    JobRecorder recorder;
    // Inserted after expected is built, since this word tells the child what to do and is not
    // echoed.
    arguments.insert(arguments.begin(), "args");
    const int result =
        RunConsoleCommand(ChildCommand(arguments), false, "", false, JobRecorder::OnOutput);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(recorder.JoinedOutput(), expected);
}

} // namespace
