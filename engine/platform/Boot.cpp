#include <utility>

#include "engine/audio/Audio.h"
#include "engine/base/AssetPaths.h"
#include "engine/director/Director.h"
#include "engine/platform/Platform.h"
#include "engine/render/PictureHeaderTable.h"
#include "engine/render/PictureLoader.h"
#include "engine/render/RenderDevice.h"

namespace engine::platform {

BootResult boot(Application& app, const BootOptions& options) {
    BootResult result;
    if (!options.assetFolders.empty()) AssetPaths::set(options.assetFolders);
    Audio::instance().reset();
    Audio::instance().setBackend(options.audio);

    // The surface's attributes come before the surface: a platform that picks its GL config (a
    // desktop window, an Android surface view) needs them to make it.
    result.attributes = app.glContextAttributes();
    if (options.makeSurface) result.surfaceMade = options.makeSurface(result.attributes);
    if (options.makeView) {
        GLContextAttributes attributes = result.attributes;
        auto makeView = options.makeView;
        GLView::setFactory(
            [makeView, attributes](const std::string& title) { return makeView(title, attributes); });
    } else {
        GLView::setFactory({});
    }
    Director::instance().setDrawEveryFrame(options.drawEveryFrame);
    Director::instance().setHoldFadeWhileLoading(options.holdFadeWhileLoading);
    if (options.loadPicturesAhead) {
        PictureLoader::instance().start(options.pictureLoader);
        // The screens' taps then find their pictures' sizes without reading a file.
        PictureHeaderTable::instance().start();
    }
    result.launched = app.didFinishLaunching();
    // After launching, so that a view that put its context off lets the first screen's pictures
    // decode meanwhile (the driver alone takes ~100 ms on Mesa).
    if (GLView* view = Director::instance().glView()) result.contextMade = view->makeContext();
    return result;
}

void shutdown() {
    Director::instance().end();
    PictureLoader::instance().stop();
    PictureHeaderTable::instance().clear();
    GLView::setFactory({});
    Audio::instance().setBackend(nullptr);
}

void installDevice(RenderDevice* device) {
    RenderDevice::setCurrent(device);
    Director::instance().renderer().setDevice(device);
}

void uninstallDevice(RenderDevice* device) {
    if (!device) return;
    if (Director::instance().renderer().device() == device)
        Director::instance().renderer().setDevice(nullptr);
    if (RenderDevice::current() == device) RenderDevice::setCurrent(nullptr);
}

}  // namespace engine::platform
