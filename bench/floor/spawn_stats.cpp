// SPDX-FileCopyrightText: 2026 The kelvaror developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Runs a program and prints, on one line, the wall time from just before the fork to the
// reaping of its exit, its peak resident set and its CPU times, all from the kernel's own
// accounting of that one child:
//
//   wall_us=<n> maxrss_kb=<n> utime_us=<n> stime_us=<n> status=<n>
//
// The shell's `time` has no resident set and /usr/bin/time rounds the wall time to 10 ms,
// which is coarser than the differences the start-up benchmark looks for.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

namespace {

long long microseconds(const timeval& t) {
    return static_cast<long long>(t.tv_sec) * 1000000 + t.tv_usec;
}

long long nowMicroseconds() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<long long>(t.tv_sec) * 1000000 + t.tv_nsec / 1000;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s program [argument...]\n", argv[0]);
        return 2;
    }
    const long long start = nowMicroseconds();
    const pid_t child = fork();
    if (child < 0) {
        std::perror("fork");
        return 2;
    }
    if (child == 0) {
        execvp(argv[1], argv + 1);
        std::fprintf(stderr, "%s: %s\n", argv[1], std::strerror(errno));
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    pid_t reaped;
    do
        reaped = wait4(child, &status, 0, &usage);
    while (reaped < 0 && errno == EINTR);
    const long long end = nowMicroseconds();
    if (reaped < 0) {
        std::perror("wait4");
        return 2;
    }
    const int code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    std::printf("wall_us=%lld maxrss_kb=%ld utime_us=%lld stime_us=%lld status=%d\n", end - start,
                usage.ru_maxrss, microseconds(usage.ru_utime), microseconds(usage.ru_stime), code);
    return code == 0 ? 0 : 1;
}
