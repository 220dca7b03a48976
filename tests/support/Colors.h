#pragma once
// How a colour reads in a failed expectation: "rgba(255, 0, 0, 255)".

#include <ostream>

#include "engine/base/Geometry.h"

namespace engine {
inline void PrintTo(const Color4B& c, std::ostream* os) {
    *os << "rgba(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a) << ")";
}
}  // namespace engine
