// Layer-internal: what assistive technology reads of a dialog's controls.
#pragma once

#include "resources.h"
#include "window_handle.h"

#include <vector>

class QComboBox;
class QString;
class QWidget;

// Gives the controls of a dialog made from dialogTemplate the names, label
// relations and roles its accessibility rows state; controls in template order.
void DescribeControls(const DialogTemplate& dialogTemplate, const std::vector<HWND>& controls);

// Tells assistive technology that a status line's text has changed from
// before to what it shows (a no-op for any other control).
void AnnounceStatusChange(QWidget* control, const QString& before);

// Tells assistive technology that a list's chosen item has changed.
void TellListChoice(QComboBox* list);
