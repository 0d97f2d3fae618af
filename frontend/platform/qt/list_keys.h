// Layer-internal: the keys of a drop-down list, closed and open.
#pragma once

#include <functional>

class QComboBox;

// Gives list the keys of the system's drop-down list (dialog_manager's
// ListActionOf), closed and open: each key that chooses an item chooses it at
// once and calls selected, as the list reports its selection (also when the
// item stays, at an end); a typed character also closes the open list; F4,
// Alt+Up and Alt+Down open and close the list.
void UseListKeys(QComboBox* list, std::function<void()> selected);
