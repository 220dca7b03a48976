/*
 * A single pass over the rows gathers the bounds and both flags; each flag starts true and, once a
 * texel breaks it, stays false and is no longer tested.
 */
#include "engine/render/VisibleArea.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace engine {

VisibleArea findVisibleArea(const std::uint8_t* rgba, int width, int height) {
    VisibleArea area;
    if (!rgba || width <= 0 || height <= 0) return area;
    // The bounds start inverted so that the first shown texel replaces them; `right` still at -1
    // afterwards means none was found.
    int left = width, right = -1, top = height, bottom = -1;
    bool solid = true;
    bool opaque = true;
    const std::uint8_t* first = rgba;
    const std::size_t rowBytes = std::size_t(width) * 4;
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* row = rgba + std::size_t(y) * rowBytes;
        if (solid) {
            for (int x = 0; x < width && solid; ++x)
                solid = std::memcmp(row + std::size_t(x) * 4, first, 4) == 0;
        }
        if (opaque) {
            for (int x = 0; x < width && opaque; ++x) opaque = row[std::size_t(x) * 4 + 3] == 255;
        }
        int rowLeft = -1;
        for (int x = 0; x < width; ++x) {
            if (row[std::size_t(x) * 4 + 3] != 0) {
                rowLeft = x;
                break;
            }
        }
        // Must come after the flag checks: a transparent row leaves the bounds alone but still
        // ends `opaque`.
        if (rowLeft < 0) continue;
        int rowRight = rowLeft;
        // Alphas 0, 9, 0, 7, 0 give rowLeft 1 and rowRight 3, so a width of 3.
        for (int x = width - 1; x > rowLeft; --x) {
            if (row[std::size_t(x) * 4 + 3] != 0) {
                rowRight = x;
                break;
            }
        }
        left = std::min(left, rowLeft);
        right = std::max(right, rowRight);
        top = std::min(top, y);
        bottom = y;
    }
    if (right >= 0) {
        area.x = left;
        area.y = top;
        area.width = right - left + 1;
        area.height = bottom - top + 1;
    }
    area.opaque = opaque;
    area.solid = solid;
    // A uniform, fully transparent picture gets here too, with its rectangle empty.
    if (solid) std::memcpy(area.colour, first, 4);
    return area;
}

}  // namespace engine
