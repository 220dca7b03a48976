#include "engine/scene/Scene.h"

#include "engine/director/Director.h"

namespace engine {

Scene* Scene::create() {
    Scene* scene = new Scene;
    if (!scene->init()) {
        scene->release();
        return nullptr;
    }
    return autoreleased(scene);
}

bool Scene::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.0f, 0.0f));
    setPosition(Vec2(0.0f, 0.0f));
    setContentSize(Director::instance().visibleSize());
    return true;
}

}  // namespace engine
