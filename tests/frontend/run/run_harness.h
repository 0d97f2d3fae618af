// Helpers for driving whole conversions through the main dialog with a real vandel.
#pragma once

#include "held_input.h"
#include "wav_builder.h"

#include <string>

// Types both paths into the dialog's edits.
void EnterPaths(const std::string& input, const std::string& output);
std::string LabelText(int id);
int BarPosition();
bool RunButtonEnabled();

// Watches the running dialog's run button from now on; first in a run's body.
// A job shows itself to the user as the button going dead and coming back.
void WatchRunButton();
// Waits until the job started since the last wait has ended: the run button
// was disabled and is enabled again. False after 20 s (no job started, or it
// never ends).
bool WaitForJob();
// Whether no job has started since the last wait: after a moment of events,
// the run button has not changed.
bool NoJobStarted();

// A mono 16-bit input with a sweep of values, long enough for many progress lines.
Bytes TestWave(int frames);

// Whether the file at path has size bytes (the tool, no longer watched by anyone,
// completing its output).
bool HasFileSize(const std::string& path, std::size_t size);
