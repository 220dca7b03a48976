// The heap set for making textures: memory that a worker touched and gave back is what the main
// thread's next large block (a texture's storage, in the driver) is made from, without a page
// fault there; and boot() asks the picture loader to warm memory ahead only where the heap was set.

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "engine/platform/HeapSettings.h"
#include "engine/platform/Platform.h"
#include "engine/render/PictureLoader.h"

namespace {

using namespace engine;
using namespace engine::platform;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitizerHeap = true;  // its own allocator: glibc's settings do not reach it
#else
constexpr bool kSanitizerHeap = false;
#endif

long faultsOfThisThread() {
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_minflt;
}

// Through a volatile pointer, so that the compiler keeps every allocation as written.
void* (*volatile allocate)(std::size_t) = std::malloc;
void (*volatile release)(void*) = std::free;

TEST(HeapSettingsTest, ABlockWarmedAndFreedOnAnotherThreadMakesTheNextOneWithoutAFault) {
    if (!keepHeapForTextures() || kSanitizerHeap) GTEST_SKIP() << "not glibc's heap";
    // A 1024x768 picture's texture; without the settings glibc maps it afresh each time.
    constexpr std::size_t kBytes = std::size_t(1024) * 768 * 4;
    auto* warmed = static_cast<std::uint8_t*>(allocate(kBytes));
    ASSERT_NE(warmed, nullptr);
    std::thread([warmed] {
        volatile std::uint8_t* page = warmed;
        for (std::size_t at = 0; at < kBytes; at += 4096) page[at] = 0;
        release(warmed);
    }).join();

    long before = faultsOfThisThread();
    auto* texture = static_cast<std::uint8_t*>(allocate(kBytes));
    ASSERT_NE(texture, nullptr);
    std::memset(texture, 0, kBytes);  // as the driver clears a new texture's storage
    long faults = faultsOfThisThread() - before;
    release(texture);
    EXPECT_LT(faults, 16) << "of " << kBytes / 4096 << " pages";
}

class QuietApp : public Application {
  public:
    bool didFinishLaunching() override { return true; }
};

TEST(HeapSettingsTest, BootWarmsMemoryAheadOnlyWhereItSetTheHeap) {
    struct Case {
        bool keepHeap;
        bool expected;
    };
    const bool glibc = keepHeapForTextures();
    for (Case c : {Case{false, false}, Case{true, glibc}}) {
        SCOPED_TRACE(c.keepHeap ? "heap kept for textures" : "heap left as it is");
        QuietApp app;
        BootOptions options;
        options.loadPicturesAhead = true;
        options.pictureLoader.workers = 1;
        options.keepHeapForTextures = c.keepHeap;
        boot(app, options);
        EXPECT_EQ(PictureLoader::instance().settings().warmMemoryAhead, c.expected);
        EXPECT_EQ(PictureLoader::instance().settings().workers, 1) << "the other settings as given";
        shutdown();
    }
}

}  // namespace
