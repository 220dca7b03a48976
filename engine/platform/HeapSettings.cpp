#include "engine/platform/HeapSettings.h"

#include <cstdlib>  // before asking for __GLIBC__, which the C library's headers define

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine::platform {

namespace {
#if defined(__GLIBC__)
// glibc takes no larger mapping threshold on 64-bit systems (half its largest thread heap).
constexpr int kMappedFromBytes = 32 << 20;
constexpr int kTrimPastBytes = 256 << 20;
#endif
}  // namespace

bool keepHeapForTextures() {
#if defined(__GLIBC__)
    // Setting either also ends glibc's own sliding of them with the blocks freed.
    bool mapped = mallopt(M_MMAP_THRESHOLD, kMappedFromBytes) == 1;
    bool trimmed = mallopt(M_TRIM_THRESHOLD, kTrimPastBytes) == 1;
    return mapped && trimmed;
#else
    return false;
#endif
}

}  // namespace engine::platform
