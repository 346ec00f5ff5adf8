#pragma once

// What the benchmarks that measure peak memory share: each run is the same
// program started again, so that the peak it reports is that run's own.

#include "measure.h"

#include <QByteArray>
#include <QList>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

namespace talmo::bench {

struct ChildRun {
    std::string output;    // what it printed
    long peakKb = 0;       // its peak resident memory
    bool finished = false; // it ended by itself, with status 0
    double cpuSeconds = 0; // its processor time, user and system
};

// Runs `program` with `arguments` and waits for it; with `seconds` it is
// ended once it has run that long. Whether it finished is in the result.
inline ChildRun runChildWithin(const QByteArray& program, const QList<QByteArray>& arguments, unsigned seconds = 0)
{
    int out[2];
    if (pipe(out) != 0)
        qFatal("pipe");
    std::vector<char*> argv{const_cast<char*>(program.constData())};
    for (const QByteArray& a : arguments)
        argv.push_back(const_cast<char*>(a.constData()));
    argv.push_back(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], 1);
        close(out[0]);
        if (seconds > 0)
            alarm(seconds);
        execv(program.constData(), argv.data());
        _exit(127);
    }
    close(out[1]);
    ChildRun run;
    char buffer[256];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;)
        run.output.append(buffer, std::size_t(n));
    close(out[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    run.finished = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    run.peakKb = usage.ru_maxrss;
    run.cpuSeconds = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
                     + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    return run;
}

// Runs `program` with `arguments` and waits for it; a run that fails ends the benchmark.
inline ChildRun runChild(const QByteArray& program, const QList<QByteArray>& arguments)
{
    ChildRun run = runChildWithin(program, arguments);
    if (!run.finished)
        qFatal("the run %s %s failed", program.constData(), arguments.join(' ').constData());
    return run;
}

} // namespace talmo::bench
