/*
 * Makes the asset files of a manifest in one directory. It first checks that each name has a
 * recipe and creates the directory, then lets the calling thread and its helpers share the list
 * through an atomic index, and reports one error after all have finished.
 */
#include "Pack.h"

#include <atomic>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>

#include "Paint.h"
#include "Recipes.h"

namespace assets {

bool generatePack(const std::vector<ManifestEntry>& entries, const std::string& outDir, unsigned threads,
                  std::string& error) {
    const Registry& registry = Registry::get();
    std::string missing;
    for (const ManifestEntry& entry : entries)
        if (!registry.find(entry.name)) missing += (missing.empty() ? "" : ", ") + entry.name;
    if (!missing.empty()) {
        error = "no drawing for: " + missing;
        return false;
    }
    std::error_code code;
    std::filesystem::create_directories(outDir, code);
    if (code) {
        error = outDir + ": " + code.message();
        return false;
    }
    // Loads the label font on this one thread, before several threads start drawing text.
    warmUpFonts();
    if (threads == 0) threads = std::max(1u, std::thread::hardware_concurrency());
    std::atomic<size_t> next{0};
    std::mutex failure;
    std::string firstError;
    auto work = [&] {
        // Each index goes to one thread only. A failed file is recorded and the loop carries on
        // with the rest.
        for (size_t i = next++; i < entries.size(); i = next++) {
            const std::string& name = entries[i].name;
            std::string bytes = makeAsset(*registry.find(name));
            std::string path = outDir + "/" + name;
            std::ofstream file(path, std::ios::binary | std::ios::trunc);
            file.write(bytes.data(), std::streamsize(bytes.size()));
            if (bytes.empty() || !file) {
                std::lock_guard<std::mutex> lock(failure);
                if (firstError.empty())
                    firstError = path + (bytes.empty() ? ": made no bytes" : ": cannot write");
            }
        }
    };
    std::vector<std::thread> workers;
    // Counts from 1 because the calling thread works too: threads = 4 starts three helpers.
    for (unsigned t = 1; t < threads; ++t) workers.emplace_back(work);
    work();
    for (std::thread& worker : workers) worker.join();
    error = firstError;
    return firstError.empty();
}

}  // namespace assets
