#include "run_harness.h"

#include "dialog_harness.h"
#include "res/resource_ids.h"
#include "wait.h"

#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

void EnterPaths(const std::string& input, const std::string& output)
{
    Control<QLineEdit>(IDC_INPUT_EDIT)->setText(QString::fromStdString(input));
    Control<QLineEdit>(IDC_OUTPUT_EDIT)->setText(QString::fromStdString(output));
}

void Click(int id)
{
    Control<QPushButton>(id)->click();
}

std::string LabelText(int id)
{
    return Control<QLabel>(id)->text().toStdString();
}

int BarPosition()
{
    return Control<QProgressBar>(IDC_PROGRESS)->value();
}

bool RunButtonEnabled()
{
    return Control<QPushButton>(IDC_RUN)->isEnabled();
}

bool WaitForJob(CTolmiraDlg& dialog)
{
    return WaitFor([&] { return !dialog.m_busy && WaitForThread(dialog.m_thread, 0); }, SpinEvents);
}

Bytes TestWave(int frames)
{
    WaveFields wave;
    for (int i = 0; i < frames; ++i)
        wave.samples.push_back(static_cast<std::int32_t>((i * 7919LL) % 60000 - 30000));
    return BuildWave(wave);
}

HeldInput::HeldInput(std::string path, Bytes image, std::size_t firstPart)
    : m_path(std::move(path)), m_image(std::move(image)), m_firstPart(firstPart)
{
    if (mkfifo(m_path.c_str(), 0600) != 0 ||
        (m_fd = open(m_path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC)) < 0)
        throw std::runtime_error("cannot make the named pipe " + m_path);
    // Non-blocking writes, so that a test that fails early never hangs the writer.
    m_writer = std::thread([this] {
        auto write_all = [this](std::size_t from, std::size_t to) {
            while (from < to && !m_cancelled) {
                const ssize_t n = write(m_fd, m_image.data() + from, to - from);
                if (n > 0)
                    from += static_cast<std::size_t>(n);
                else
                    std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
        };
        write_all(0, m_firstPart);
        while (!m_released && !m_cancelled)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        write_all(m_firstPart, m_image.size());
    });
}

void HeldInput::Release()
{
    m_released = true;
    if (m_writer.joinable())
        m_writer.join();
}

HeldInput::~HeldInput()
{
    m_cancelled = true;
    Release();
    close(m_fd);
}

bool HasFileSize(const std::string& path, std::size_t size)
{
    std::error_code error;
    return std::filesystem::file_size(path, error) == size;
}
