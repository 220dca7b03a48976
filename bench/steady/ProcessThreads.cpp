/*
 * Reads Linux's per-thread scheduler counters from /proc and turns pairs of readings into time
 * spent per thread. A caller takes one reading before the work and one after, then passes both to
 * the subtraction, which matches threads by id. The pinning goes through the same reading to find
 * threads by name, and spreads them over the CPUs in the process's affinity mask.
 */
#include "ProcessThreads.h"

#include <dirent.h>
#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace bench {

namespace {
std::string firstLine(const std::string& path) {
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    return line;
}

std::vector<int> allowedList() {
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    std::vector<int> cpus;
    if (sched_getaffinity(0, sizeof allowed, &allowed) != 0) return cpus;
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
        if (CPU_ISSET(cpu, &allowed)) cpus.push_back(cpu);
    return cpus;
}
}  // namespace

ThreadClocks readThreads() {
    ThreadClocks clocks;
    DIR* dir = opendir("/proc/self/task");
    if (!dir) return clocks;
    const int self = int(gettid());
    while (dirent* entry = readdir(dir)) {
        int tid = std::atoi(entry->d_name);
        // Skips "." and "..", which atoi turns into 0.
        if (tid <= 0) continue;
        std::string base = std::string("/proc/self/task/") + entry->d_name;
        std::istringstream stat(firstLine(base + "/schedstat"));
        double runNs = 0.0, waitNs = 0.0;
        long slices = 0;
        // A thread that ended since the listing gives an empty line, so the parse fails and it is
        // left out.
        if (!(stat >> runNs >> waitNs >> slices)) continue;
        // Our unnamed threads share the program's name: the calling thread is told apart.
        std::string name = tid == self ? "main" : firstLine(base + "/comm");
        clocks[tid] = ThreadClock{name, runNs / 1e6, waitNs / 1e6, slices};
    }
    closedir(dir);
    return clocks;
}

std::vector<ThreadClock> between(const ThreadClocks& before, const ThreadClocks& after) {
    std::vector<ThreadClock> spent;
    for (const auto& [tid, now] : after) {
        // A thread started since the first reading counts from zero; one that has ended since is
        // not reported.
        ThreadClock was;
        if (auto it = before.find(tid); it != before.end()) was = it->second;
        ThreadClock d{now.name, now.running - was.running, now.waiting - was.waiting,
                      now.slices - was.slices};
        if (d.running > 0.005 || d.waiting > 0.005) spent.push_back(d);
    }
    std::sort(spent.begin(), spent.end(),
              [](const ThreadClock& a, const ThreadClock& b) { return a.running > b.running; });
    return spent;
}

int pinRasterizer() {
    std::vector<int> cpus = allowedList();
    int pinned = 0;
    for (const auto& [tid, clock] : readThreads()) {
        // The empty check also keeps the modulo below from dividing by zero.
        if (clock.name.rfind("llvmpipe-", 0) != 0 || cpus.empty()) continue;
        int n = std::atoi(clock.name.c_str() + 9);
        cpu_set_t one;
        CPU_ZERO(&one);
        // With CPUs 2, 3 and 6 allowed, llvmpipe-4 gets index 4 % 3 = 1, CPU 3.
        CPU_SET(cpus[std::size_t(n) % cpus.size()], &one);
        pinned += sched_setaffinity(tid, sizeof one, &one) == 0;
    }
    return pinned;
}

double stealMs() {
    std::istringstream cpu(firstLine("/proc/stat"));
    std::string label;
    double user = 0, nice = 0, system = 0, idle = 0, iowait = 0, irq = 0, softirq = 0, steal = 0;
    cpu >> label >> user >> nice >> system >> idle >> iowait >> irq >> softirq >> steal;
    // Clock ticks to ms: at 100 ticks a second, 5 ticks are 50 ms.
    return steal * 1000.0 / double(sysconf(_SC_CLK_TCK));
}

int allowedCpus() {
    return int(allowedList().size());
}

}  // namespace bench
