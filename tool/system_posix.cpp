#include "system.h"

#include <csignal>

#include <fcntl.h>
#include <unistd.h>

namespace sys {

void PrepareStreams()
{
    std::signal(SIGPIPE, SIG_IGN);
    // A closed standard descriptor is reopened on /dev/null. Ascending order:
    // every lower descriptor is open, so open() returns fd.
    for (int fd = 0; fd <= 2; ++fd) {
        if (fcntl(fd, F_GETFD) == -1)
            (void)open("/dev/null", O_RDWR);
    }
}

}  // namespace sys
