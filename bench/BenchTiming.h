#pragma once

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <ctime>
#include <vector>

// Percentiles of single calls, in milliseconds (the repetitions' aggregates only
// give the spread of their means).
inline double percentil(std::vector<double> v, double p)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, std::size_t(double(v.size()) * p))];
}

inline double p99(std::vector<double> v)
{
    return percentil(std::move(v), 0.99);
}

inline double msDesde(std::chrono::steady_clock::time_point inicio)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - inicio).count();
}

// CPU time this process has used, in milliseconds (the client's share of a call).
inline double cpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}
