// HeldInput on a Windows named pipe: every client that opens the path gets its
// own instance and the image from its start, the rest after Release(). The
// dialog opens the input to test it before the tool opens it to read.
#include "held_input.h"

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <mutex>
#include <vector>

struct HeldInput::Pipe {
    // Guards clients and waiting, which the acceptor thread shares with Release() and the
    // destructor.
    std::mutex mutex;
    std::vector<std::thread> clients;
    HANDLE waiting = INVALID_HANDLE_VALUE;   // the instance no client has yet
};

std::string HeldInputPath(const std::string& path)
{
    const std::string name = path.substr(path.find_last_of("/\\") + 1);
    // The process id keeps parallel test runs apart: "/tmp/in.wav" in process 42 ends in
    // "tolmira-test-42-in.wav". Without a separator, npos + 1 wraps to 0 and the whole path is the
    // name.
    return "\\\\.\\pipe\\tolmira-test-" + std::to_string(GetCurrentProcessId()) + "-" + name;
}

namespace {

HANDLE NewInstance(const std::string& path)
{
    return CreateNamedPipeA(path.c_str(), PIPE_ACCESS_OUTBOUND,
                            PIPE_TYPE_BYTE | PIPE_WAIT, PIPE_UNLIMITED_INSTANCES, 65536, 0, 0,
                            nullptr);
}

} // namespace

HeldInput::HeldInput(std::string path, Bytes image, std::size_t firstPart)
    : m_path(std::move(path)), m_image(std::move(image)), m_firstPart(firstPart),
      m_pipe(std::make_unique<Pipe>())
{
    // Made before the thread starts, so the path can be opened as soon as the constructor returns.
    m_pipe->waiting = NewInstance(m_path);
    if (m_pipe->waiting == INVALID_HANDLE_VALUE)
        throw std::runtime_error("cannot make the named pipe " + m_path);
    m_writer = std::thread([this] {
        for (;;) {
            HANDLE instance;
            {
                std::lock_guard<std::mutex> lock(m_pipe->mutex);
                instance = m_pipe->waiting;
            }
            // A client that opened the path before this call makes it fail with
            // ERROR_PIPE_CONNECTED, which still counts as connected.
            const BOOL connected =
                ConnectNamedPipe(instance, nullptr) || GetLastError() == ERROR_PIPE_CONNECTED;
            {
                std::lock_guard<std::mutex> lock(m_pipe->mutex);
                // Checked after every wait, because the destructor's wake-up looks like any
                // client. Resetting waiting keeps the destructor from closing the handle twice.
                if (m_cancelled) {
                    CloseHandle(instance);
                    m_pipe->waiting = INVALID_HANDLE_VALUE;
                    break;
                }
                // The next instance exists before this client is served, so a second opener need
                // not wait for the first to finish.
                m_pipe->waiting = NewInstance(m_path);
                if (!connected) {
                    CloseHandle(instance);
                    continue;
                }
                m_pipe->clients.emplace_back([this, instance] {
                    auto write_all = [&](std::size_t from, std::size_t to) {
                        DWORD written = 0;
                        while (from < to && !m_cancelled) {
                            const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(to - from, 65536));
                            // Fails once the client has closed its end, as after a mere test of
                            // the path; the rest is then skipped.
                            if (!WriteFile(instance, m_image.data() + from, chunk, &written, nullptr))
                                return false;
                            from += written;
                        }
                        return true;
                    };
                    if (write_all(0, m_firstPart)) {
                        while (!m_released && !m_cancelled)
                            std::this_thread::sleep_for(std::chrono::milliseconds(2));
                        write_all(m_firstPart, m_image.size());
                    }
                    // Waits until the client has read everything, since disconnecting discards
                    // unread bytes.
                    FlushFileBuffers(instance);
                    DisconnectNamedPipe(instance);
                    CloseHandle(instance);
                });
            }
        }
    });
}

void HeldInput::Release()
{
    m_released = true;
    // Taken out under the lock but joined outside it, so the acceptor can go on. A client that
    // connects later finds m_released set and gets the image without a pause.
    std::vector<std::thread> clients;
    {
        std::lock_guard<std::mutex> lock(m_pipe->mutex);
        clients.swap(m_pipe->clients);
    }
    for (std::thread& client : clients)
        client.join();
}

HeldInput::~HeldInput()
{
    m_cancelled = true;
    // A client of our own frees the acceptor from its wait.
    const HANDLE wake = CreateFileA(m_path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0,
                                    nullptr);
    // The acceptor ends before Release() collects the client threads, so none can be added after
    // that.
    if (m_writer.joinable())
        m_writer.join();
    if (wake != INVALID_HANDLE_VALUE)
        CloseHandle(wake);
    Release();
    std::lock_guard<std::mutex> lock(m_pipe->mutex);
    if (m_pipe->waiting != INVALID_HANDLE_VALUE)
        CloseHandle(m_pipe->waiting);
}
