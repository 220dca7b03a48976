/*
 * Builds a scene in two phases, new then init, and fits it to the visible area once Node is ready.
 */
#include "engine/scene/Scene.h"

#include "engine/scene/Layer.h"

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
    coverVisibleArea(*this);
    return true;
}

}  // namespace engine
