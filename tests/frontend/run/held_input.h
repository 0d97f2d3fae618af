// A WAV image fed through a named pipe, to hold a conversion in the middle.
#pragma once

#include "wav_builder.h"

#include <atomic>
#include <memory>
#include <string>
#include <thread>

// Feeds a WAV image through a named pipe in two parts, so that a conversion can
// be held in the middle: the first part when constructed, the rest on
// Release(). Opening the pipe for reading never blocks; on Windows every
// opener of the path gets the image from its start (the dialog's tests open
// it before the tool does).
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
    struct Pipe;   // the system's side

    std::string m_path;
    Bytes m_image;
    std::size_t m_firstPart;
    std::unique_ptr<Pipe> m_pipe;
    std::atomic<bool> m_released{false};
    std::atomic<bool> m_cancelled{false};
    std::thread m_writer;
};

// Where a HeldInput for the file path lives: that path, or on Windows a named
// pipe's path made from its file name.
std::string HeldInputPath(const std::string& path);
