// HeldInput on a FIFO, held open for reading and writing from the start.
#include "held_input.h"

#include <chrono>
#include <stdexcept>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

struct HeldInput::Pipe {
    int fd = -1;
};

std::string HeldInputPath(const std::string& path)
{
    return path;
}

HeldInput::HeldInput(std::string path, Bytes image, std::size_t firstPart)
    : m_path(std::move(path)), m_image(std::move(image)), m_firstPart(firstPart),
      m_pipe(std::make_unique<Pipe>())
{
    // Opening for both reading and writing succeeds with no reader present, where a non-blocking
    // open for writing alone would fail. It also keeps a write end open, so a reader sees no end
    // of file before the destructor.
    if (mkfifo(m_path.c_str(), 0600) != 0 ||
        (m_pipe->fd = open(m_path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC)) < 0)
        throw std::runtime_error("cannot make the named pipe " + m_path);
    // Non-blocking writes, so that a test that fails early never hangs the writer.
    m_writer = std::thread([this] {
        auto write_all = [this](std::size_t from, std::size_t to) {
            while (from < to && !m_cancelled) {
                // A full pipe gives -1, and the same offset is tried again after the sleep; a
                // partial write moves on by n.
                const ssize_t n = write(m_pipe->fd, m_image.data() + from, to - from);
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
    // Set before the join, since the writer polls it.
    m_released = true;
    if (m_writer.joinable())
        m_writer.join();
}

HeldInput::~HeldInput()
{
    // Cancelled first, or the join could wait for a reader that never comes.
    m_cancelled = true;
    Release();
    close(m_pipe->fd);
}
