#pragma once
// The fade switch to a screen whose asset files may still be on their way (the web page fetches
// the rooms in the background). With every file there it is the ordinary fade. Otherwise the
// fade goes to a waiting scene, black with a row of dots that fill as the files arrive (the
// screen's groups are asked for before any other); once they are all there the screen is made,
// never earlier, since its sprites read their pictures' headers, and it fades in.

#include "engine/Engine.h"
#include "src/shell/GameScreens.h"

namespace shell {

// The fade to a new scene of `make`, made once the groups `screen` needs are there.
void fadeToScreen(const char* screen, SceneFactory make);

// The black scene shown while a screen's files arrive. Its dots are the node "loadingDots".
class ScreenWait : public engine::Scene {
  public:
    static constexpr int kDots = 5;

    // Autoreleased; null if the scene cannot start. `screen` names the groups waited for.
    static ScreenWait* create(const char* screen, SceneFactory make);

    bool init() override;
    void update(float dt) override;  // fills the dots; hands over once the files are there
    const char* typeName() const override { return "ScreenWait"; }

    const char* screen() const { return screen_; }
    int litDots() const { return litDots_; }  // dots filled, 0..kDots

  private:
    ScreenWait(const char* screen, SceneFactory make) : screen_(screen), make_(make) {}

    const char* screen_;
    SceneFactory make_;
    engine::Node* dots_ = nullptr;  // non-owning; the scene holds it
    int litDots_ = 0;
    bool handedOver_ = false;
};

}  // namespace shell
