/*
 * Drives the main dialog by control id, waits for its job while events are handled, and makes the
 * input and checks the output of a run.
 */
#include "run_harness.h"

#include "dialog_harness.h"
#include "res/resource_ids.h"
#include "wait.h"

#include <filesystem>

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

bool WaitForJob(CTolmiraDlg& dialog)
{
    return WaitFor([&] { return !dialog.m_busy && WaitForThread(dialog.m_thread, 0); }, SpinEvents);
}

Bytes TestWave(int frames)
{
    WaveFields wave;
    // Values stay within -30000 to 29999, so they fit 16 bits: i = 8 gives 63352 % 60000 - 30000 =
    // -26648.
    for (int i = 0; i < frames; ++i)
        wave.samples.push_back(static_cast<std::int32_t>((i * 7919LL) % 60000 - 30000));
    return BuildWave(wave);
}

bool HasFileSize(const std::string& path, std::size_t size)
{
    std::error_code error;
    return std::filesystem::file_size(std::filesystem::u8path(path), error) == size;
}
