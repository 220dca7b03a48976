#pragma once
// A layer: a node that covers the visible area. It sits unscaled at the origin with anchor (0, 0)
// and the visible size as its content size, so its own coordinates are screen points. The game's
// screens derive from it.

#include "engine/scene/Node.h"

namespace engine {

// Places a node over the whole visible area: anchor (0, 0), at the origin, the visible size as its
// content size (what layers and scenes are).
void coverVisibleArea(Node& node);

class Layer : public Node {
  public:
    static Layer* create();  // autoreleased; null if init fails
    bool init() override;    // anchor (0, 0), at the origin, visible size

    const char* typeName() const override { return "Layer"; }

  protected:
    Layer() = default;
    ~Layer() override = default;
};

}  // namespace engine
