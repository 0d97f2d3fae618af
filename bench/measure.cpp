// Runs one command with its output discarded and prints, on one line, its
// wall time and CPU time (user + system) in seconds and its peak resident
// memory in kilobytes; exits with the command's exit code.
//   bench_measure command [argument...]

#include <cstdio>
#include <ctime>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

double Seconds(const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; }

double Now()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_measure command [argument...]\n");
        return 2;
    }
    const double start = Now();
    const pid_t pid = fork();
    if (pid < 0) {
        std::perror("fork");
        return 2;
    }
    if (pid == 0) {
        const int null = open("/dev/null", O_RDWR);
        dup2(null, 0);
        dup2(null, 1);
        dup2(null, 2);
        execvp(argv[1], argv + 1);
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid) {
        std::perror("wait4");
        return 2;
    }
    const double wall = Now() - start;
    std::printf("%.4f %.4f %ld\n", wall, Seconds(usage.ru_utime) + Seconds(usage.ru_stime), usage.ru_maxrss);
    if (!WIFEXITED(status)) {
        std::fprintf(stderr, "%s ended by signal %d\n", argv[1], WTERMSIG(status));
        return 2;
    }
    if (WEXITSTATUS(status) == 127)
        std::fprintf(stderr, "%s could not be run\n", argv[1]);
    return WEXITSTATUS(status);
}
