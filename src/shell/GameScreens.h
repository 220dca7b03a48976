#pragma once
// The screens the shell starts without knowing them: the first scene at launch and the map that
// every activity screen's menu button goes back to. The screens' library provides them
// (src/screens/ScreenFactories.h); the application object takes them at construction and makes
// them the ones in use, so the shell includes no screen.

#include "engine/Engine.h"

namespace shell {

using SceneFactory = engine::Scene* (*)();  // a new autoreleased scene, or null on failure

struct GameScreens {
    SceneFactory first = nullptr;  // run at launch (the title screen)
    SceneFactory map = nullptr;    // the settings overlay's menu target
};

// The screens in use; both factories are null until an application object is made.
const GameScreens& gameScreens();
void setGameScreens(const GameScreens& screens);

}  // namespace shell
