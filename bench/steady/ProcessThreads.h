#pragma once
// What the process's threads did, from the scheduler's own counters (/proc/self/task/*/schedstat),
// and a test of where llvmpipe's rasterizer threads lose time: each on a CPU of its own.
// For the benchmarks (bench_steady, bench_switch); Linux only.

#include <map>
#include <string>
#include <vector>

namespace bench {

// One thread's counters: time on a CPU, time runnable but waiting for one, times put on a CPU.
struct ThreadClock {
    std::string name;      // its comm ("llvmpipe-0", the program's name for ours); "main" for the caller
    double running = 0.0;  // ms
    double waiting = 0.0;  // ms
    long slices = 0;
};
using ThreadClocks = std::map<int, ThreadClock>;  // by thread id

ThreadClocks readThreads();
// What each thread did between two readings, the busiest first; threads that did nothing left out.
std::vector<ThreadClock> between(const ThreadClocks& before, const ThreadClocks& after);
// Each of llvmpipe's rasterizer threads ("llvmpipe-N") on the N-th allowed CPU (modulo their
// count), so that the scheduler cannot queue two of them on one CPU; how many were pinned.
int pinRasterizer();
// The machine's steal time so far (the hypervisor running something else on our CPUs), ms.
double stealMs();
// The CPUs this process may run on.
int allowedCpus();

}  // namespace bench
