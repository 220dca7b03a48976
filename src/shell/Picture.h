#pragma once
// "Save this picture": what the child made, kept as a PNG. A screen that offers it draws part of
// its scene graph into a render texture (not the screen's pixels, so it works headless and leaves
// out whatever lies outside that part: buttons, the settings overlay) at the device's full
// resolution, and hands the file to the bridge's savePicture.
//
// The request comes from the host once a grown-up chose "Save this picture" (the page's question
// on the web, the desktop's own question); only the photo studio takes pictures.

#include <cstdint>
#include <vector>

namespace engine {
class Node;
}

namespace shell {

struct Picture {
    int width = 0;                  // pixels
    int height = 0;                 // pixels
    std::vector<std::uint8_t> png;  // the whole PNG file
};

// The longest side a picture may have, pixels (what every GLES2 device can render into).
constexpr int kMaxPictureSide = 4096;

// The device's pixels per screen point (1 when the framebuffer is no larger than the visible
// size), lowered if need be so that neither side exceeds kMaxPictureSide.
float pictureScale();

// Draws `root` and its children as they stand on screen, over opaque black, into a picture of
// the visible size times pictureScale(). False (one log line) when no picture can be made.
bool takePicture(engine::Node* root, Picture& picture);

// The shown screen's answer to "Save this picture": it takes its picture and hands it to the
// bridge. False (nothing asked of the bridge) when the shown screen takes no pictures.
bool savePicture();

}  // namespace shell
