// A service that tests can take over: while a hook is set, the service hands
// every request to it instead of the system. The message box, the file dialog
// and the shell's open each keep their hook here.
#pragma once

#include <mutex>
#include <utility>

// Hook is a std::function type, one per service. Set and read from any thread;
// the state is made once and never destroyed, because worker threads may still
// use a service while statics are destroyed at exit.
template <typename Hook>
class TestHook {
public:
    // An empty hook gives the service back to the system.
    static void Set(Hook hook)
    {
        std::lock_guard<std::mutex> lock(State().mutex);
        State().hook = std::move(hook);
    }

    // A copy of the hook, so that it runs without the lock held.
    static Hook Get()
    {
        std::lock_guard<std::mutex> lock(State().mutex);
        return State().hook;
    }

private:
    struct Shared {
        std::mutex mutex;
        Hook hook;
    };
    static Shared& State()
    {
        static Shared* shared = new Shared;
        return *shared;
    }
};
