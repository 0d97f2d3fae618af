#include "system.h"

#include <cstdio>

#include <fcntl.h>
#include <io.h>

namespace sys {

void PrepareStreams()
{
    // Text mode: every line written ends with "\r\n". A broken pipe is a
    // failed write here, never a signal.
    (void)_setmode(_fileno(stdout), _O_TEXT);
    (void)_setmode(_fileno(stderr), _O_TEXT);
}

}  // namespace sys
