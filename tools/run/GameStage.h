#pragma once
// The game on the headless stage: the application object booted at a visible size with the
// recording audio and ad-and-share bridge, and the asset search path the desktop game uses
// (--assets DIR, then the repository's assets/, then the placeholder pack). Tests and
// lagunella-run drive the game through it.

#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/testing/Stage.h"
#include "src/shell/AppDelegate.h"
#include "src/shell/GameScreens.h"
#include "src/shell/Screen.h"
#include "src/shell/bridge/RecordingBridge.h"

namespace runner {

struct GameStageOptions {
    engine::Size visibleSize{1024.0f, 768.0f};  // points
    std::string assets;                         // looked up before the repository's folders; empty: none
    bool assetsOnly = false;                    // search `assets` alone (a file missing from it is missing)
    std::vector<std::string> onlyAssets;        // if not empty: exactly these folders, in this order
    shell::SceneFactory firstScreen = nullptr;  // the first scene; null: the game's own (the title)
    bool graphics = false;                      // a real GL context (needed for shots and pixels)
    bool presetView = false;                    // a GL view exists before launching
    bool echoLog = false;                       // log lines also go to stderr
    float contentScale = 1.0f;                  // with graphics: device pixels per point
    bool drawEveryFrame = false;                // with graphics: draw each frame, as a device does
    bool loadPicturesAhead = true;              // with graphics: the picture loader's workers decode
    bool contextAfterLaunching = true;          // the title's pictures decode while the context is made
    bool holdFadeWhileLoading = false;          // a fade waits at black for pictures (as on a device)
    // With loadPicturesAhead: the loader's workers and upload budget.
    engine::PictureLoaderSettings pictureLoader;
};

class GameStage {
  public:
    explicit GameStage(GameStageOptions options = {});  // boots the game at once
    ~GameStage();                                       // tears down; the default bridge is back
    GameStage(const GameStage&) = delete;
    GameStage& operator=(const GameStage&) = delete;

    engine::testing::Stage& stage() { return *stage_; }
    const engine::testing::Stage& stage() const { return *stage_; }
    shell::RecordingBridge& bridge() { return *bridge_; }
    const shell::RecordingBridge& bridge() const { return *bridge_; }
    AppDelegate& app() { return app_; }

    shell::Screen* screen() const;   // the screen of the shown scene, null if none
    std::string screenName() const;  // its class name ("HelloWorld"), empty if none
    // The named node of the shown screen as a sprite, or null.
    engine::Sprite* sprite(const std::string& name) const;
    // A tap at the centre of a named node's box; false (nothing tapped) if no such node is shown.
    bool tapNode(const std::string& name);

    // The shown scene drawn now, as PNG at the visible size times the content scale. False when the stage has
    // no graphics or the file cannot be written.
    bool shot(const std::string& path);

    // The asset folders in search order for `assets` (may be empty).
    static std::vector<std::string> assetFolders(const std::string& assets);

  private:
    AppDelegate app_;
    shell::RecordingBridge* bridge_ = nullptr;  // owned by the bridge slot while the stage lives
    std::unique_ptr<engine::testing::Stage> stage_;
};

}  // namespace runner
