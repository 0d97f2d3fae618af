// Dropping files on a dialog's control as a file manager does, on either
// system: the drop goes where the system would deliver it (the window under
// the control's centre that takes drops, or its dialog), and nowhere when no
// window there takes files.
#pragma once

#include <string>
#include <vector>

void DropFiles(int id, const std::vector<std::string>& paths);
