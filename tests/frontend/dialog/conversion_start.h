// Starts a conversion in the running main dialog as a user does, for tests of
// what the dialog does meanwhile.
#pragma once

#include "temp_dir.h"

// Types the paths of a short input in dir and of an output beside it, and
// presses 実行. The job's callbacks find the dialog only as the application's
// main window: where a test has not made it so, the dialog stays in the
// conversion, and 終了する asks first.
void StartConversion(const TempDir& dir);
