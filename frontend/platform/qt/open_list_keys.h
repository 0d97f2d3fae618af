// Layer-internal: the keys of a drop-down list's open list.
#pragma once

#include <functional>

class QComboBox;

// Gives list's open list the keys of the system's drop-down list: Up and Down
// select the previous or next item at once (stopping at the ends) and call
// selected, as the list reports its selection (also at an end); F4, Alt+Up and Alt+Down
// close the list keeping the selection.
void UseOpenListKeys(QComboBox* list, std::function<void()> selected);
