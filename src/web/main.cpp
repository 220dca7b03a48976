// Lagunella in the browser: the same game on the web backend. The assets arrive in groups that the
// page writes under /assets (web/stages.js).

#include <memory>

#include "engine/Engine.h"
#include "engine/audio/recording/RecordingAudio.h"
#include "engine/audio/web/WebAudioBackend.h"
#include "engine/platform/web/WebPlatform.h"
#include "src/screens/ScreenFactories.h"
#include "src/shell/AppDelegate.h"
#include "src/shell/Picture.h"
#include "src/shell/bridge/WebBridge.h"
#include "src/web/PictureCheck.h"
#include "src/web/WebDump.h"

namespace {

// Web Audio, with every call also recorded for window.lagunella.dump().
class RecordedWebAudio : public engine::audio::recording::RecordingAudio {
  public:
    void playMusic(const std::string& name, bool loop) override {
        RecordingAudio::playMusic(name, loop);
        web_.playMusic(name, loop);
    }
    void pauseMusic() override {
        RecordingAudio::pauseMusic();
        web_.pauseMusic();
    }
    void resumeMusic() override {
        RecordingAudio::resumeMusic();
        web_.resumeMusic();
    }
    void setMusicVolume(float volume) override {
        RecordingAudio::setMusicVolume(volume);
        web_.setMusicVolume(volume);
    }
    int playEffect(const std::string& name, bool loop, float pitch, float pan, float gain) override {
        RecordingAudio::playEffect(name, loop, pitch, pan, gain);
        return web_.playEffect(name, loop, pitch, pan, gain);
    }
    void stopAllEffects() override {
        RecordingAudio::stopAllEffects();
        web_.stopAllEffects();
    }

  private:
    engine::audio::web::WebAudioBackend web_;
};

}  // namespace

int main() {
    static AppDelegate app(lagunellaScreens());
    engine::AssetPaths::set({"/assets"});

    // Sound, bridge and log are recorded only for the test hook ("?test"): a child's long play
    // keeps nothing.
    const bool testHook = engine::platform::web::isTestHookAsked();
    auto bridge = std::make_unique<shell::WebBridge>(engine::platform::web::page(), testHook);
    const shell::WebBridge* calls = bridge.get();
    shell::setBridge(std::move(bridge));

    // The page's grown-up question answered "Save this picture"; with the test hook, the browser
    // test's check of every picture's texture.
    engine::platform::web::setPageRequestHandler([testHook](const std::string& name) {
        if (name == "savePicture") return shell::savePicture();
        return testHook && handlePictureCheck(name);
    });

    if (testHook) {
        static RecordedWebAudio audio;
        engine::platform::web::setAudioBackend(&audio);
        engine::platform::web::setDumpProvider(
            [calls] { return webDump(audio.calls(), calls->calls(), engine::platform::web::logLines()); });
    }
    engine::platform::web::run(app);
    return 0;
}
