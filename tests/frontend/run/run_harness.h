// Helpers for driving whole conversions through the main dialog with a real vandel.
#pragma once

#include "tolmira_dlg.h"

#include "wav_builder.h"

#include <atomic>
#include <functional>
#include <string>
#include <thread>

// Types both paths into the dialog's edits.
void EnterPaths(const std::string& input, const std::string& output);
void Click(int id);
std::string LabelText(int id);
int BarPosition();
bool RunButtonEnabled();

// Waits until the dialog's job has finished and its worker has ended.
bool WaitForJob(CTolmiraDlg& dialog);

// A mono 16-bit input with a sweep of values, long enough for many progress lines.
Bytes TestWave(int frames);

// Feeds a WAV image into a named pipe in two parts, so that a conversion can be
// held in the middle: the first part when constructed, the rest on Release().
// The pipe is held open for reading and writing from the start, so that opening
// it for reading never blocks.
class HeldInput {
public:
    HeldInput(std::string path, Bytes image, std::size_t firstPart);
    ~HeldInput();
    HeldInput(const HeldInput&) = delete;
    HeldInput& operator=(const HeldInput&) = delete;
    const std::string& path() const { return m_path; }
    // Writes the rest and waits until it is written (or the feeding was cancelled).
    void Release();

private:
    std::string m_path;
    Bytes m_image;
    std::size_t m_firstPart;
    int m_fd = -1;
    std::atomic<bool> m_released{false};
    std::atomic<bool> m_cancelled{false};
    std::thread m_writer;
};

// Whether the file at path has size bytes (the tool, no longer watched by anyone,
// completing its output).
bool HasFileSize(const std::string& path, std::size_t size);
