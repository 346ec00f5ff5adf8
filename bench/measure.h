#pragma once

// What the benchmarks measure with: processor time, medians, and the memory
// figures the kernel keeps for this process.

#include <QByteArray>
#include <QFile>

#include <algorithm>
#include <vector>

#include <time.h>

namespace talmo::bench {

// CPU seconds this process has used: the machine is shared, wall time varies.
inline double cpuSeconds()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

inline double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// A memory figure of this process (VmHWM: peak since the last reset, VmRSS:
// now), in MiB; 0 where the kernel does not say.
inline double memoryMiB(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray key = QByteArray(field) + ':';
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').first().toDouble() / 1024.0;
    return 0;
}

// Starts the peak (VmHWM) over from the memory in use now.
inline void resetPeak()
{
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (refs.open(QIODevice::WriteOnly))
        refs.write("5");
}

} // namespace talmo::bench
