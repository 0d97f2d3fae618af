/*
 * Keeps what the job runner reports in file-wide variables behind one mutex, since the callbacks
 * are static and carry no object. Making a recorder empties that record and hooks the message box;
 * the callbacks then fill it from whatever thread they run on, and the getters hand out copies
 * taken under the lock. Two free functions build the command line that starts the test child.
 */
#include "job_recorder.h"

#include "command_line.h"
#include "module_path.h"

#include <filesystem>
#include <fstream>
#include <mutex>

namespace {

std::mutex g_mutex;
std::vector<std::string> g_events;
std::string g_output;
std::vector<MessageBoxRequest> g_boxes;
std::thread::id g_finishedOn;
std::string g_gate;

// Takes the lock itself, and the mutex is not recursive, so a caller must have let go of g_mutex
// first.
void Record(std::string event)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    g_events.push_back(std::move(event));
}

} // namespace

JobRecorder::JobRecorder()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    g_events.clear();
    g_output.clear();
    g_boxes.clear();
    g_finishedOn = std::thread::id();
    g_gate.clear();
    SetMessageBoxHook([](const MessageBoxRequest& request) {
        std::lock_guard<std::mutex> boxLock(g_mutex);
        g_boxes.push_back(request);
        return IDOK;
    });
}

JobRecorder::~JobRecorder()
{
    SetMessageBoxHook(nullptr);
}

void JobRecorder::OnStarted()
{
    Record("started");
}

void JobRecorder::OnOutput(CString text)
{
    std::string gate;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        g_output += text.str();
        // The swap empties g_gate, so one call to OpenGateOnOutput creates one file, however many
        // pieces follow.
        gate.swap(g_gate);
    }
    // The piece is already in g_output here, so whoever sees the gate file also finds it in
    // JoinedOutput.
    if (!gate.empty())
        std::ofstream(gate).put('x');
    Record("> " + text.str());
}

void JobRecorder::OnFinished(int result)
{
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        // Stored before the event, so a test that has seen "finished N" can read FinishedOn at
        // once.
        g_finishedOn = std::this_thread::get_id();
    }
    Record("finished " + std::to_string(result));
}

std::vector<std::string> JobRecorder::Events() const
{
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_events;
}

std::string JobRecorder::JoinedOutput() const
{
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_output;
}

std::vector<MessageBoxRequest> JobRecorder::Boxes() const
{
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_boxes;
}

std::thread::id JobRecorder::FinishedOn() const
{
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_finishedOn;
}

std::size_t JobRecorder::EventCount() const
{
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_events.size();
}

void JobRecorder::OpenGateOnOutput(const std::string& path)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    g_gate = path;
}

std::string ChildProgram()
{
    const std::filesystem::path self = std::filesystem::u8path(ModuleFileName());
    return (self.parent_path() / "job_child").u8string() + kExecutableSuffix;
}

std::string ChildCommand(const std::vector<std::string>& actions)
{
    std::string line = QuoteArgument(ChildProgram());
    for (const std::string& action : actions)
        line += " " + QuoteArgument(action);
    return line;
}
