// Whole-program tests of the command line: arguments, options, the checks and
// their exact lines, streams and exit codes, and what stays on disk.

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "program_run.h"
#include "tool_files.h"
#include "wav_builder.h"

namespace {

namespace fs = std::filesystem;

// The tests compare this text with the whole of standard error, so the blank first line and the
// spaces at the line ends count. A change to the program's usage text has to be made here byte for
// byte.
const char* const kUsage =
    "\n"
    "Vandel ver.1.3  pitch converter by the vandel team\n"
    "Usage: vandel inputFile outputFile           \n"
    "                     change_rate( 0.2 ~ 5.0 ) \n"
    "                     [-lopt lagrange_lev ]\n"
    "                     [-kopt keep_length  ]\n"
    "args:\n"
    "inputFile     : input  data file           (input)  \n"
    "outputFile    : output data file           (input)  \n"
    "change_rate   : value(  0.2 ~ 5.0 )        (input)  \n"
    "-lopt level   : Lagrange level( 1 ~ 4 )    (input)  \n";

// Builds the same bytes on each call, which lets tests call it again to check that the input file
// was left alone. Signs alternate and the sizes stay below 3000: k = 1 gives -97, k = 2 gives 194,
// k = 31 gives -7, since 3007 % 3000 is 7.
Bytes SmallWave()
{
    WaveFields wave;
    for (int k = 0; k < 400; ++k)
        wave.samples.push_back((k % 2 ? -1 : 1) * (k * 97 % 3000));
    return BuildWave(wave);
}

// Each test starts with a convertible wave at the input path, so a run that fails does so because
// of what the test changed: an argument, a path, the header or the console. Tests that need
// another input write over it.
class CommandLine : public ToolFiles {
protected:
    void SetUp() override { WriteFile(in, SmallWave()); }
};

TEST_F(CommandLine, TooFewArgumentsPrintTheUsage)
{
    // Only the first element names its type; the two braced lists after it take theirs from there.
    for (const std::vector<std::string>& args : {std::vector<std::string>{}, {"a.wav"}, {"a.wav", "b.wav"}}) {
        const RunResult r = RunVandel(args);
        EXPECT_EQ(r.exitCode, 1);
        // The usage goes to standard error alone. Checking both streams in full also catches extra
        // lines.
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, kUsage);
    }
}

// The checks in the driver, in their order: options, then level, then factor.
struct RejectCase {
    std::vector<std::string> options;  // after the three positional arguments
    const char* rate;
    // The two expected texts tell the streams apart: an option error goes to standard output, a
    // level or rate error to standard error, and the other stream stays empty.
    const char* out;
    const char* err;
};

TEST_F(CommandLine, RejectsOptionsLevelsAndFactorsWithTheirLine)
{
    // With a "3" behind it, the whole string would read as 3, a valid level. The expected
    // rejection shows that the 256th character does not count; the accepting test has the partner
    // case of exactly 255 characters.
    const std::string level255(255, '0');
    // A later -lopt replaces an earlier one, so 4 followed by 0 is rejected. -kopt takes the next
    // argument whatever it is: in "-kopt -lopt 3" it consumes "-lopt", and "3" is left as an
    // unknown option. The limits are tested in single precision: 0.19999999 still falls below the
    // float nearest to 0.2, and 5.000001 above 5.
    const RejectCase cases[] = {
        {{"-lopt", "0"}, "1.5", "", "invalid level!\n"},
        {{"-lopt", "5"}, "1.5", "", "invalid level!\n"},
        {{"-lopt", "abc"}, "1.5", "", "invalid level!\n"},
        {{"-lopt", "-1"}, "1.5", "", "invalid level!\n"},
        {{"-lopt", "99999999999"}, "1.5", "", "invalid level!\n"},   // does not fit an int
        {{"-lopt", "4294967298"}, "1.5", "", "invalid level!\n"},    // would wrap to 2
        {{"-lopt", level255 + "3"}, "1.5", "", "invalid level!\n"},  // the 3 is character 256
        {{"-lopt", "4", "-lopt", "0"}, "1.5", "", "invalid level!\n"},
        {{"-LOPT", "2"}, "1.5", "invalid option\n", ""},
        {{"-lopt", "9", "-x"}, "1.5", "invalid option\n", ""},        // before the level check
        {{"-kopt", "-lopt", "3"}, "1.5", "invalid option\n", ""},
        {{"-lopt"}, "1.5", "invalid option\n", ""},                   // no value after it
        {{"-lopt", "2", "-lopt"}, "1.5", "invalid option\n", ""},
        {{"extra"}, "9", "invalid option\n", ""},
        {{"-lopt", "7"}, "9", "", "invalid level!\n"},                // level before factor
        {{}, "0.19999999", "", "invalid rate!\n"},
        {{}, "5.000001", "", "invalid rate!\n"},
        {{}, "abc", "", "invalid rate!\n"},
        {{}, "", "", "invalid rate!\n"},
        {{}, "-1", "", "invalid rate!\n"},
        {{}, "inf", "", "invalid rate!\n"},
        {{}, "nan", "", "invalid rate!\n"},
        {{}, "infinity", "", "invalid rate!\n"},
        {{}, "0x1p1", "", "invalid rate!\n"},
        {{}, "1e999", "", "invalid rate!\n"},
        {{}, "0,5", "", "invalid rate!\n"},                           // the decimal point is "."
    };
    for (const RejectCase& c : cases) {
        std::vector<std::string> args = {in, out, c.rate};
        // Options go behind the three positional arguments, because the first three are taken by
        // position whatever they look like.
        args.insert(args.end(), c.options.begin(), c.options.end());
        const RunResult r = RunVandel(args);
        // The label names the first and last option. The empty list needs its own branch, as front
        // and back elements exist only when there is at least one option.
        const std::string label = std::string("rate ") + c.rate + " options " + std::to_string(c.options.size()) +
                                  (c.options.empty() ? "" : " " + c.options[0] + " " + c.options.back());
        EXPECT_EQ(r.exitCode, 1) << label;
        EXPECT_EQ(r.out, c.out) << label;
        EXPECT_EQ(r.err, c.err) << label;
        // Checked after each run, so the case that created the file is the one reported.
        EXPECT_FALSE(fs::exists(out)) << label << ": a rejected command line opens no file";
    }
    // One check after all the runs is enough, since no later step would restore a damaged input.
    EXPECT_EQ(ReadFile(in), SmallWave());
}

TEST_F(CommandLine, AcceptsTheseArgumentsAndLevels)
{
    // Each pair: arguments after the positional ones and the level they select,
    // shown by the output being identical to a run with "-lopt" and that level.
    struct AcceptCase {
        const char* rate;
        std::vector<std::string> options;
        // The plain spelling of the rate for the comparison run; it differs from the tested
        // spelling where that has trailing text, leading blanks, an exponent or surplus digits.
        const char* sameAsRate;
        int level;
    };
    // No -lopt means level 2. Numbers are read up to the first character that does not fit, so
    // "3x" is 3 and "1.5abc" is 1.5. -kopt may stand last without a value, unlike -lopt, and its
    // value has no effect on the output.
    const AcceptCase cases[] = {
        {"2", {}, "2", 2},
        {"2", {"-lopt", "4"}, "2", 4},
        {"2", {"-lopt", "1"}, "2", 1},
        {"2", {"-lopt", "3x"}, "2", 3},
        {"2", {"-lopt", "1", "-lopt", "4"}, "2", 4},
        {"2", {"-kopt"}, "2", 2},
        {"2", {"-kopt", "9", "-lopt", "3"}, "2", 3},
        {"2", {"-lopt", std::string(254, '0') + "1"}, "2", 1},  // 255 characters
        {"0.2", {}, "0.2", 2},
        {"5.0", {}, "5.0", 2},
        {"5.0000001", {}, "5.0", 2},  // 5.0 in single precision
        {"1.5abc", {}, "1.5", 2},
        {"  +1.5e0", {}, "1.5", 2},
    };
    // A second output path keeps both results on disk, so they can be compared after two runs on
    // the same input.
    const std::string reference = dir.Path("reference.wav");
    for (const AcceptCase& c : cases) {
        std::vector<std::string> args = {in, out, c.rate};
        args.insert(args.end(), c.options.begin(), c.options.end());
        const RunResult r = RunVandel(args);
        // Fatal, because a rejected run opens no file: the output of the previous case would still
        // be there and would be compared instead.
        ASSERT_EQ(r.exitCode, 0) << c.rate;
        EXPECT_EQ(r.err, "") << c.rate;
        const RunResult plain = RunVandel({in, reference, c.sameAsRate, "-lopt", std::to_string(c.level)});
        ASSERT_EQ(plain.exitCode, 0);
        EXPECT_EQ(ReadFile(out), ReadFile(reference)) << c.rate << " level " << c.level;
    }
    // The levels give different results here, so the comparison tells them apart.
    RunVandel({in, out, "2", "-lopt", "1"});
    RunVandel({in, reference, "2", "-lopt", "4"});
    EXPECT_NE(ReadFile(out), ReadFile(reference));
}

TEST_F(CommandLine, PositionalArgumentsAreTakenAsTheyStand)
{
    // "-lopt" becomes the input path, "3" the output, "a.wav" the factor.
    const RunResult four = RunVandel({"-lopt", "3", "a.wav", "b.wav"});
    // The fourth argument is checked as an option before the third is read as a number, so "a.wav"
    // does not get to cause a rate error here.
    EXPECT_EQ(four.exitCode, 1);
    EXPECT_EQ(four.out, "invalid option\n");
    // Without a fourth argument there is no option to reject, and the check moves on to "a.wav" as
    // the factor.
    const RunResult three = RunVandel({"-lopt", "3", "a.wav"});
    EXPECT_EQ(three.exitCode, 1);
    EXPECT_EQ(three.err, "invalid rate!\n");
}

TEST_F(CommandLine, EchoesBothPathsByteForByte)
{
    // The name holds a space, the text of an option and bytes outside ASCII. None of these may
    // split, reinterpret or re-encode the path on its way through the command line and back out in
    // the echo.
    const std::string odd = dir.Path("in put -lopt \xe5\xa4\x89.wav");
    WriteFile(odd, SmallWave());
#ifdef _WIN32
    const std::string oddOut = dir.Path("  out put #1.wav");  // Windows names hold no control characters
#else
    const std::string oddOut = dir.Path("  out\tput.wav");
#endif
    const RunResult r = RunVandel({odd, oddOut, "1.0"});
    EXPECT_EQ(r.exitCode, 0);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // Progress lines may follow the two echo lines.
    EXPECT_EQ(r.out.rfind("input file " + odd + "\noutput file " + oddOut + "\n", 0), 0u) << r.out;
}

TEST_F(CommandLine, InputThatCannotBeOpened)
{
    // The second path is the test directory itself, which exists but is no wave file.
    for (const std::string& missing : {dir.Path("missing.wav"), dir.Path("")}) {
        const RunResult r = RunVandel({missing, out, "1.5"}, Console::Joined);
        EXPECT_EQ(r.exitCode, 1);
        // Joined collects both streams in one text. The error stands alone in it, so the input
        // path is echoed only after the input has been opened.
        EXPECT_EQ(r.out, "read: Open error!\n");
        EXPECT_FALSE(fs::exists(out));
    }
}

TEST_F(CommandLine, OutputThatCannotBeOpened)
{
    // The parent directories do not exist, and the program is not expected to create them.
    const std::string nowhere = dir.Path("no/such/dir.wav");
    const RunResult r = RunVandel({in, nowhere, "1.5"}, Console::Joined);
    EXPECT_EQ(r.exitCode, 1);
    // The input line is already printed when the output fails. The error has the same wording as
    // for an input that cannot be opened, so only the echo line before it tells the two apart.
    EXPECT_EQ(r.out, "input file " + in + "\nread: Open error!\n");
    // A directory as output cannot be opened for writing either.
    const RunResult d = RunVandel({in, dir.Path(""), "1.5"}, Console::Joined);
    EXPECT_EQ(d.exitCode, 1);
    EXPECT_EQ(d.out, "input file " + in + "\nread: Open error!\n");
}

TEST_F(CommandLine, DirectoryAsInputIsAnOpenError)
{
    const std::string folder = dir.Path("folder");
    fs::create_directory(folder);
    // The old content shows whether the output was touched. Linux lets a directory be opened for
    // reading and fails only at the read, so a successful open alone would not stop the run before
    // the output is emptied.
    WriteFile(out, {1, 2, 3});
    const RunResult r = RunVandel({folder, out, "1.5"}, Console::Joined);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out, "read: Open error!\n");
    EXPECT_EQ(ReadFile(out), (Bytes{1, 2, 3}));  // not emptied
    EXPECT_TRUE(fs::is_empty(folder));
}

TEST_F(CommandLine, RefusesAnOutputThatIsTheInput)
{
    const std::string hard = dir.Path("hard.wav");
    // A hard link is the same file under an unrelated name, so comparing path texts would not find
    // it. The "./" spelling tests the opposite: the same path written differently.
    fs::create_hard_link(in, hard);
#ifdef _WIN32  // symbolic links need a privilege on Windows
    // Gives the last check of this test a second name for the input on Windows too.
    const std::string link = hard;
    const std::vector<std::string> names = {in, hard, dir.Path("./in.wav")};
#else
    const std::string link = dir.Path("soft.wav");
    fs::create_symlink(in, link);
    const std::vector<std::string> names = {in, hard, link, dir.Path("./in.wav")};
#endif
    for (const std::string& same : names) {
        const RunResult r = RunVandel({in, same, "1.5"});
        EXPECT_EQ(r.exitCode, 1) << same;
        // The refusal comes between the two echo lines: the input is open and echoed, the output
        // is not.
        EXPECT_EQ(r.out, "input file " + in + "\n") << same;
        EXPECT_EQ(r.err, "input and output are the same file\n") << same;
        // Opening the output for writing would empty the input before it was read, so the refusal
        // has to come first.
        EXPECT_EQ(ReadFile(in), SmallWave()) << same;
    }
    // The input through a link, the output the real file: refused as well.
    const RunResult r = RunVandel({link, in, "1.5"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, "input and output are the same file\n");
    EXPECT_EQ(ReadFile(in), SmallWave());
}

// Header checks after both echo lines: the line, its stream, an empty output.
struct HeaderRejectCase {
    std::uint16_t channels;
    std::uint16_t bits;
    const char* err;
};

TEST_F(CommandLine, RejectsBitDepthsAndChannelCounts)
{
    // The conversion tests accept 8, 12, 16, 20 and 24 bits; 7 and 25 lie just outside that span.
    // Channel cases use an accepted depth, because the depth is checked first and would hide them.
    const HeaderRejectCase cases[] = {
        {1, 4, "unsupported bit resolu: 4\n"},
        {1, 7, "unsupported bit resolu: 7\n"},
        {2, 25, "unsupported bit resolu: 25\n"},
        {1, 32, "unsupported bit resolu: 32\n"},
        {0, 32, "unsupported bit resolu: 32\n"},  // bit depth first
        {0, 16, "unsupported channels: 0\n"},
        {3, 16, "unsupported channels: 3\n"},
        {65535, 8, "unsupported channels: 65535\n"},
    };
    for (const HeaderRejectCase& c : cases) {
        WaveFields wave;
        wave.channels = c.channels;
        wave.bitsPerSample = c.bits;
        wave.samples = {1, 2, 3, 4};
        WriteFile(in, BuildWave(wave));
        // Old content makes the size check below meaningful: a size of 0 shows that the output was
        // opened and emptied before the header was rejected.
        WriteFile(out, {9, 9, 9});
        const RunResult r = RunVandel({in, out, "1.5"});
        EXPECT_EQ(r.exitCode, 1) << c.err;
        EXPECT_EQ(r.out, Echo()) << c.err;
        EXPECT_EQ(r.err, c.err);
        EXPECT_EQ(fs::file_size(out), 0u) << c.err;
        // The separate streams above cannot show order. The joined run shows that the error comes
        // after both echo lines.
        const RunResult joined = RunVandel({in, out, "1.5"}, Console::Joined);
        EXPECT_EQ(joined.out, Echo() + c.err);
    }
}

TEST_F(CommandLine, ShortInputsReadAsZeroBits)
{
    WaveFields wave;
    wave.bitsPerSample = 16;
    const Bytes full = BuildWave(wave);
    // The bit depth field starts at offset 34, so even the longest of these prefixes ends just
    // before it. The missing field counts as 0, which fails the depth check before the channel
    // count is looked at.
    for (std::size_t length : {0u, 1u, 20u, 34u}) {
        WriteFile(in, Bytes(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(length)));
        const RunResult r = RunVandel({in, out, "1.5"});
        EXPECT_EQ(r.exitCode, 1) << length;
        EXPECT_EQ(r.out, Echo()) << length;
        EXPECT_EQ(r.err, "unsupported bit resolu: 0\n") << length;
        EXPECT_EQ(fs::file_size(out), 0u);
    }
}

TEST_F(CommandLine, OutputTooLargeForTheSizeFields)
{
    WaveFields wave;
    // The largest size that is a promise, not a bound, gives the length.
    wave.dataSize = 0x7EFFFFFE;
    // Two samples are enough, as the limit is checked on the announced length and not on what the
    // file holds.
    wave.samples = {1, 2};
    WriteFile(in, BuildWave(wave));
    const RunResult r = RunVandel({in, out, "5.0"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out, Echo());
    EXPECT_EQ(r.err, "output too large\n");
    // The output is already open when the length is checked, so an empty file stays behind.
    EXPECT_EQ(fs::file_size(out), 0u);
}

#ifndef _WIN32  // Windows has no device that is always full
TEST_F(CommandLine, WriteFailuresEndTheRun)
{
    // A full device: the header alone (no samples to write), a short run
    // whose output fits one block, and a long one that fails mid-way.
    WaveFields tiny;
    tiny.riffSize = 40;
    WaveFields longer;
    longer.channels = 2;
    longer.samples.assign(400000, 1234);
    for (const Bytes& input : {BuildWave(tiny), SmallWave(), BuildWave(longer)}) {
        WriteFile(in, input);
        // On Linux this device can be opened, but each write to it fails for lack of space. With
        // buffered output a short result may reach the device only at the flush or close, so an
        // error there has to count as well.
        const RunResult r = RunVandel({in, "/dev/full", "1.5"}, Console::Joined);
        EXPECT_EQ(r.exitCode, 1) << input.size();
        EXPECT_EQ(r.out.rfind("input file " + in + "\noutput file /dev/full\n", 0), 0u) << r.out;
        const std::string last = "write error!\n";
        // Fatal, because the subtraction below is unsigned and would wrap for a text shorter than
        // the last line.
        ASSERT_GE(r.out.size(), last.size());
        EXPECT_EQ(r.out.substr(r.out.size() - last.size()), last) << input.size();
        // The first occurrence is the one at the very end, so there is no earlier one. Progress
        // lines may stand between the echo and the error.
        EXPECT_EQ(r.out.find(last), r.out.size() - last.size()) << "written once, as the last line";
    }
}
#endif

TEST_F(CommandLine, GoesOnWithoutAConsole)
{
    WaveFields wave;
    wave.samples.assign(50000, 0);
    // A ramp from -1000 to 999, repeated. It gives the output varied content, so stray text or
    // lost blocks show up in the comparison.
    for (std::size_t k = 0; k < wave.samples.size(); ++k)
        wave.samples[k] = static_cast<std::int32_t>(k % 2000) - 1000;
    WriteFile(in, BuildWave(wave));
    const RunResult normal = RunVandel({in, out, "1.5"});
    ASSERT_EQ(normal.exitCode, 0);
    const Bytes expected = ReadFile(out);
    // On POSIX systems a newly opened file takes the lowest free descriptor, so with the console
    // closed a data file could end up as standard output and receive the progress lines. Writing
    // to a pipe without a reader raises a signal there that ends a process by default.
    for (Console console : {Console::Closed, Console::NoReader}) {
        // Without this, the file of the run before could satisfy the comparison.
        fs::remove(out);
        const RunResult r = RunVandel({in, out, "1.5"}, console);
        EXPECT_EQ(r.exitCode, 0);
        EXPECT_EQ(ReadFile(out), expected) << "no console line lands in the output";
        // A failure is still reported by the exit code.
        EXPECT_EQ(RunVandel({in, in, "1.5"}, console).exitCode, 1);
        EXPECT_EQ(RunVandel({in, out, "9"}, console).exitCode, 1);
    }
}

}  // namespace
