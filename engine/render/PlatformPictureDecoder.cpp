/*
 * Keeps one process-wide pointer to the platform's picture decoder; installing another only
 * replaces the pointer, deleting nothing.
 */
#include "engine/render/PlatformPictureDecoder.h"

namespace engine {

namespace {
PlatformPictureDecoder* installed = nullptr;
}

PlatformPictureDecoder* PlatformPictureDecoder::current() {
    return installed;
}

void PlatformPictureDecoder::install(PlatformPictureDecoder* decoder) {
    installed = decoder;
}

}  // namespace engine
