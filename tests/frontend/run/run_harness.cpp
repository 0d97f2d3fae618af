/*
 * Drives the dialog's controls by id and tells one job from the next by the run button's recorded
 * enabled states. WatchRunButton must run before either wait, since both read the record it
 * starts; of the two, only WaitForJob moves the mark past states already seen.
 */
#include "run_harness.h"

#include "dialog_harness.h"
#include "res/resource_ids.h"
#include "wait.h"

#include <algorithm>
#include <filesystem>
#include <vector>

void EnterPaths(const std::string& input, const std::string& output)
{
    TypeText(IDC_INPUT_EDIT, input);
    TypeText(IDC_OUTPUT_EDIT, output);
}

std::string LabelText(int id)
{
    return TextOf(id);
}

int BarPosition()
{
    return BarPosition(IDC_PROGRESS);
}

bool RunButtonEnabled()
{
    return IsEnabled(IDC_RUN);
}

namespace {

// The run button's enabled states since WatchRunButton, and how many of them
// the waits have taken.
std::vector<bool> g_runButton;
std::size_t g_taken = 0;

} // namespace

void WatchRunButton()
{
    g_runButton.clear();
    g_taken = 0;
    RecordEnabledStates(IDC_RUN, &g_runButton);
}

bool WaitForJob()
{
    const bool ended = WaitFor(
        [] {
            const auto begin = g_runButton.begin() + static_cast<std::ptrdiff_t>(g_taken);
            // From the mark on, false then true is a finished job; true alone is not.
            const auto dead = std::find(begin, g_runButton.end(), false);
            return dead != g_runButton.end() && std::find(dead, g_runButton.end(), true) != g_runButton.end();
        },
        SpinEvents);
    // Moved after a timeout too, so the next wait sees only later states.
    g_taken = g_runButton.size();
    return ended;
}

bool NoJobStarted()
{
    for (int i = 0; i < 10; ++i)
        SpinEvents();
    return g_runButton.size() == g_taken;
}

Bytes TestWave(int frames)
{
    WaveFields wave;
    // Frame 8 gives 63352 % 60000 - 30000 = -26648. The LL keeps the product from overflowing int
    // at 400000 frames.
    for (int i = 0; i < frames; ++i)
        wave.samples.push_back(static_cast<std::int32_t>((i * 7919LL) % 60000 - 30000));
    return BuildWave(wave);
}

bool HasFileSize(const std::string& path, std::size_t size)
{
    std::error_code error;
    // On an error, such as no file yet, file_size returns the largest uintmax_t, so a polling
    // caller goes on waiting.
    return std::filesystem::file_size(std::filesystem::u8path(path), error) == size;
}
