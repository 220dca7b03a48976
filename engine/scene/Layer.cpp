/*
 * Creates layers in two phases, construction then init, where a failed init releases the new
 * object; coverVisibleArea reads the Director's visible size once, at the call.
 */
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

void coverVisibleArea(Node& node) {
    node.setAnchorPoint(Vec2(0.0f, 0.0f));
    node.setPosition(Vec2(0.0f, 0.0f));
    node.setContentSize(Director::instance().visibleSize());
}

bool Layer::init() {
    if (!Node::init()) return false;
    coverVisibleArea(*this);
    return true;
}

}  // namespace engine
