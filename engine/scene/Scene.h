#pragma once
// A scene: the root of what the Director shows. Exactly one runs at a time (two during a fade).
// Like a layer it sits at the origin with anchor (0, 0) and the visible size as content size.

#include "engine/scene/Node.h"

namespace engine {

class Scene : public Node {
  public:
    static Scene* create();  // autoreleased; null if init fails
    bool init() override;    // anchor (0, 0), at the origin, visible size

    const char* typeName() const override { return "Scene"; }

  protected:
    Scene() = default;
    ~Scene() override = default;
};

}  // namespace engine
