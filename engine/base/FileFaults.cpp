/*
 * Logs each bad file name once, using a process-wide set of names guarded by a mutex.
 */
#include "engine/base/FileFaults.h"

#include <mutex>
#include <unordered_set>

#include "engine/base/Log.h"

namespace engine {

namespace {
struct Reported {
    std::mutex mutex;
    std::unordered_set<std::string> names;
};
Reported& reported() {
    static Reported instance;
    return instance;
}
}  // namespace

bool reportFileFault(const std::string& name, const std::string& fault) {
    {
        // Of several threads reporting one name, only the one whose insert succeeds goes on to
        // log. The block ends first, so logging runs outside the lock.
        Reported& all = reported();
        std::lock_guard<std::mutex> lock(all.mutex);
        if (!all.names.insert(name).second) return false;
    }
    log("%s: %s", logName(name).c_str(), fault.c_str());
    return true;
}

void forgetFileFaults() {
    Reported& all = reported();
    std::lock_guard<std::mutex> lock(all.mutex);
    all.names.clear();
}

}  // namespace engine
