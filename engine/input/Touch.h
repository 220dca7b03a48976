#pragma once
// One finger (or the mouse) on the screen. Locations are screen points, origin at the bottom left.

#include "engine/base/Geometry.h"

namespace engine {

struct Touch {
    int id = 0;             // the platform's id; each id is routed on its own
    Vec2 location;          // now
    Vec2 previousLocation;  // at the event before this one
    Vec2 startLocation;     // where it went down
    Vec2 delta() const { return location - previousLocation; }
};

}  // namespace engine
