// The dialogs a test runs through RunModal, kept alike by both systems'
// harnesses: whether they still run before each action, and the watchdog's
// step once a run has lasted too long.
#pragma once

#include "dialog.h"

// A run of RunModal lasts too long after this, and the watchdog steps in.
constexpr int kPatienceMs = 20000;
// ...then ends one dialog per step until the test's own has ended.
constexpr int kWatchdogStepMs = 1000;

// Marks dialog as run by the test while the object lives.
class DialogRun {
public:
    explicit DialogRun(CDialog& dialog);
    ~DialogRun();
    DialogRun(const DialogRun&) = delete;
    DialogRun& operator=(const DialogRun&) = delete;
};

// Whether every dialog the test runs still runs. When one has ended, a failed
// expectation says so, naming the action (a key, a click) and control id that
// would have gone to it.
bool DialogStillOpen(const char* action, int id);

// The watchdog's step: the first one fails the test; each ends the innermost
// dialog running on this thread (the test's own or one opened from it), so
// that a dialog that does not end cannot hold the run.
void WatchdogStep(bool first);
