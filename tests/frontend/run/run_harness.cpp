#include "run_harness.h"

#include "dialog_harness.h"
#include "res/resource_ids.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

namespace {
constexpr int kPatienceMs = 20000;
}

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
    return WaitUntil([&] { return !dialog.m_busy && WaitForThread(dialog.m_thread, 0); });
}

Bytes TestWave(int frames)
{
    WaveFields wave;
    for (int i = 0; i < frames; ++i)
        wave.samples.push_back(static_cast<std::int32_t>((i * 7919LL) % 60000 - 30000));
    return BuildWave(wave);
}

bool WaitForFileSize(const std::string& path, std::size_t size)
{
    for (int waited = 0; waited < kPatienceMs; waited += 10) {
        std::error_code error;
        if (std::filesystem::file_size(path, error) == size)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}
