#include "engine/scene/Layer.h"

#include "engine/director/Director.h"

namespace engine {

Layer* Layer::create() {
    Layer* layer = new Layer;
    if (!layer->init()) {
        layer->release();
        return nullptr;
    }
    return autoreleased(layer);
}

bool Layer::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.0f, 0.0f));
    setPosition(Vec2(0.0f, 0.0f));
    setContentSize(Director::instance().visibleSize());
    return true;
}

}  // namespace engine
