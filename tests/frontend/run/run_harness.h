// Helpers for driving whole conversions through the main dialog with a real vandel.
#pragma once

#include "tolmira_dlg.h"

#include "held_input.h"
#include "wav_builder.h"

#include <string>

// Types both paths into the dialog's edits.
void EnterPaths(const std::string& input, const std::string& output);
std::string LabelText(int id);
int BarPosition();
bool RunButtonEnabled();

// Waits until the dialog's job has finished and its worker has ended.
bool WaitForJob(CTolmiraDlg& dialog);

// A mono 16-bit input with a sweep of values, long enough for many progress lines.
Bytes TestWave(int frames);

// Whether the file at path has size bytes (the tool, no longer watched by anyone,
// completing its output).
bool HasFileSize(const std::string& path, std::size_t size);
