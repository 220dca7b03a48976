#include "engine/platform/web/WebPlatform.h"

#include <emscripten.h>
#include <emscripten/heap.h>
#include <emscripten/html5.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>

#include "engine/audio/web/WebAudioBackend.h"
#include "engine/base/AssetFiles.h"
#include "engine/base/Log.h"
#include "engine/director/Application.h"
#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/platform/Platform.h"
#include "engine/platform/web/MainLoopShim.h"
#include "engine/platform/web/WebAssetSource.h"
#include "engine/platform/web/WebPictureDecoder.h"
#include "engine/render/PictureLoader.h"
#include "engine/render/gles2/Gles2Device.h"

namespace engine::platform::web {

namespace {

constexpr const char* kCanvas = "#game";
constexpr double kMoveLineSpacingMs = 250.0;  // the console shows at most four move lines a second
constexpr double kFirstFrameWaitMs = 5000.0;  // the longest the first frame waits for its pictures

// The canvas as the Director sees it: the frame size in points (CSS pixels) is fixed at launch,
// the backing store follows the canvas's current size at the capped device pixel ratio.
class CanvasView : public GLView {
  public:
    static CanvasView* create(const std::string& title, Size frameSize) {
        return autoreleased(new CanvasView(title, frameSize));
    }
    int framebufferWidth() const override { return backingWidth; }
    int framebufferHeight() const override { return backingHeight; }
    bool isOffscreen() const override { return false; }
    void setTitle(const std::string& title) override {
        GLView::setTitle(title);
        // The page keeps its own title; the game's window title is only remembered.
    }

    int backingWidth = 1;
    int backingHeight = 1;

  private:
    CanvasView(const std::string& title, Size frameSize) : GLView(title, frameSize) {}
};

struct WebState {
    Application* app = nullptr;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = 0;
    std::unique_ptr<render::gles2::Gles2Device> device;
    std::unique_ptr<audio::web::WebAudioBackend> ownAudio;
    AudioBackend* audio = nullptr;
    std::vector<std::string> log;
    std::unique_ptr<MainLoopShim> loop;
    Size visibleSize;
    double cssWidth = 1.0, cssHeight = 1.0;
    double pixelRatio = 1.0;  // device pixels per CSS pixel, capped
    bool recording = false;   // the test hook was asked for: keep every log line
    bool launched = false;
    double lastMoveLineMs = -1e9;
    int movesNotShown = 0;
    bool contextLost = false;
    std::unique_ptr<Lifecycle> lifecycle;
    bool firstFrameAnnounced = false;
    double launchedAtMs = 0.0;
    std::unique_ptr<WebPictureDecoder> pictures;  // the browser decodes, when it can
    TouchIds fingers{MouseAsTouch::kTouchId + 1};
    // Mouse events that a touch screen makes up after a touch come within this window.
    MouseAsTouch mouse{0.8};
    std::function<std::string()> dumpProvider;
    std::function<bool(const std::string&)> requestHandler;
};

WebState& web() {
    static WebState state;
    return state;
}

double cappedPixelRatio() {
    const double ratio = emscripten_get_device_pixel_ratio();
    return std::clamp(ratio > 0.0 ? ratio : 1.0, 1.0, double(kMaxPixelRatio));
}

// Canvas size in device pixels (at the capped ratio), and the CSS size it is laid out at.
void measureCanvas(double& cssWidth, double& cssHeight, int& pixelsWide, int& pixelsHigh) {
    emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
    const double ratio = cappedPixelRatio();
    pixelsWide = std::max(1, int(std::lround(cssWidth * ratio)));
    pixelsHigh = std::max(1, int(std::lround(cssHeight * ratio)));
}

void fitBackingStore() {
    WebState& w = web();
    int pixelsWide = 1, pixelsHigh = 1;
    measureCanvas(w.cssWidth, w.cssHeight, pixelsWide, pixelsHigh);
    emscripten_set_canvas_element_size(kCanvas, pixelsWide, pixelsHigh);
    if (auto* view = static_cast<CanvasView*>(Director::instance().glView())) {
        view->backingWidth = pixelsWide;
        view->backingHeight = pixelsHigh;
    }
}

// CSS pixels from the canvas's top left to game points from the bottom left.
Vec2 toPoints(double cssX, double cssY) {
    const WebState& w = web();
    const float x = float(cssX / w.cssWidth * w.visibleSize.width);
    const float y = float((1.0 - cssY / w.cssHeight) * w.visibleSize.height);
    return {x, y};
}

EM_BOOL onTouch(int type, const EmscriptenTouchEvent* event, void*) {
    WebState& w = web();
    if (!w.launched) return EM_TRUE;  // nothing to touch behind the turn-your-device overlay
    const double now = emscripten_get_now() / 1000.0;
    w.mouse.fingerSeen(now);
    for (int i = 0; i < event->numTouches; ++i) {
        const EmscriptenTouchPoint& t = event->touches[i];
        if (!t.isChanged) continue;
        const Vec2 point = toPoints(t.targetX, t.targetY);
        switch (type) {
            case EMSCRIPTEN_EVENT_TOUCHSTART:
                w.fingers.down(t.identifier, point);
                break;
            case EMSCRIPTEN_EVENT_TOUCHMOVE:
                w.fingers.moved(t.identifier, point);
                break;
            case EMSCRIPTEN_EVENT_TOUCHEND:
                w.fingers.up(t.identifier, point);
                break;
            default:
                w.fingers.cancelled(t.identifier, point);
                break;
        }
    }
    return EM_TRUE;  // no scrolling, no zoom, no compatibility mouse events
}

EM_BOOL onMouse(int type, const EmscriptenMouseEvent* event, void*) {
    WebState& w = web();
    if (!w.launched) return EM_TRUE;
    const double now = emscripten_get_now() / 1000.0;
    const Vec2 point = toPoints(event->targetX, event->targetY);
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN && event->button == 0) {
        w.mouse.down(point, now);
    } else if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) {
        w.mouse.moved(point, now);
    } else if (type == EMSCRIPTEN_EVENT_MOUSEUP && event->button == 0) {
        w.mouse.up(point, now);
    }
    return EM_TRUE;
}

void launchWhenLandscape();

EM_BOOL onResize(int, const EmscriptenUiEvent*, void*) {
    if (!web().launched) {
        launchWhenLandscape();
        return EM_FALSE;
    }
    fitBackingStore();
    return EM_FALSE;
}

// What painting drew since the last snapshot is replayed after a lost context; a page about to
// be hidden may lose its context for good meanwhile, so the targets are read back once here.
void snapshotBeforeHiding() {
    WebState& w = web();
    if (w.device && !w.contextLost) w.device->snapshotTargets();
}

EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* event, void*) {
    WebState& w = web();
    if (event->hidden) {
        snapshotBeforeHiding();
        if (w.launched) w.lifecycle->enterBackground();
    } else if (w.launched && w.lifecycle->isInBackground()) {
        w.loop->resync();
        w.lifecycle->enterForeground();
    }
    return EM_FALSE;
}

EM_BOOL onContextLost(int, const void*, void*) {
    WebState& w = web();
    if (!w.device) return EM_TRUE;
    engine::log("WebGL context lost: drawing stops until it is restored");
    w.contextLost = true;
    w.device->contextLost();
    return EM_TRUE;  // prevents the default, so the browser may restore the context
}

EM_BOOL onContextRestored(int, const void*, void*) {
    WebState& w = web();
    if (!w.device) return EM_TRUE;
    emscripten_webgl_make_context_current(w.context);
    w.device->contextRestored();
    w.contextLost = false;
    engine::log("WebGL context restored");
    return EM_TRUE;
}

void stepFrame() {
    Director::instance().mainLoop();
}

void drawFrame() {
    WebState& w = web();
    if (w.contextLost || w.lifecycle->isInBackground()) return;
    // The first screen is shown once its pictures are on the device (the page's loading screen
    // stays until then), rather than decoded at once in the first frame; a browser that never
    // answers is not waited for beyond a few seconds (the frame then decodes what it needs).
    if (!w.firstFrameAnnounced && PictureLoader::instance().isBusy() &&
        emscripten_get_now() - w.launchedAtMs < kFirstFrameWaitMs)
        return;
    Director::instance().drawFrame();
    if (!w.firstFrameAnnounced) {
        w.firstFrameAnnounced = true;
        EM_ASM({
            if (Module.onFirstFrame) Module.onFirstFrame();
        });
    }
}

// The console gets its lines after the frame that logged them, in order: a screen logs as it is
// made, in the frame that takes the tap, and each console.log there cost 0.1-0.5 ms (more with
// developer tools or a test driver listening).
void writeToConsoleAfterFrame(const std::string& line) {
    // JavaScript, kept as written rather than as the formatter would lay out C++.
    // clang-format off
    EM_ASM({
        var waiting = Module.lagunellaConsoleLines || (Module.lagunellaConsoleLines = []);
        waiting.push(UTF8ToString($0));
        if (waiting.length > 1) return;
        setTimeout(function() {
            var lines = Module.lagunellaConsoleLines;
            Module.lagunellaConsoleLines = [];
            for (var i = 0; i < lines.length; i++) console.log(lines[i]);
        }, 0);
    }, line.c_str());
    // clang-format on
}

// Every line goes to the console except touch-move lines beyond a few a second (a finger makes
// sixty); only the test hook keeps lines in memory, for the dump.
void logToConsole(const std::string& line) {
    WebState& w = web();
    if (w.recording) w.log.push_back(line);
    if (line.rfind("POSX====", 0) == 0) {
        const double now = emscripten_get_now();
        if (now - w.lastMoveLineMs < kMoveLineSpacingMs) {
            ++w.movesNotShown;
            return;
        }
        w.lastMoveLineMs = now;
        if (w.movesNotShown > 0) {
            writeToConsoleAfterFrame(line + " (and " + std::to_string(w.movesNotShown) + " moves not shown)");
            w.movesNotShown = 0;
            return;
        }
    }
    writeToConsoleAfterFrame(line);
}

// The canvas is shown opaque, as a window shows the screen, whatever alpha the screen holds: the
// application's alpha, depth and stencil bits are for a window's framebuffer, and the render
// device tests neither depth nor stencil and draws the screen opaque (each frame starts cleared
// to opaque black, alpha composited "over"). A canvas with an alpha channel is premultiplied and
// blended over the page by the browser in every frame, and depth and stencil buffers are cleared
// in every frame: in headless Chromium the steady spa missed twice as many display refreshes
// with them (bench/web/bench.mjs, "then 2 s of the room").
bool makeContext(const GLContextAttributes&) {
    EmscriptenWebGLContextAttributes options;
    emscripten_webgl_init_context_attributes(&options);
    options.alpha = EM_FALSE;
    options.depth = EM_FALSE;
    options.stencil = EM_FALSE;
    options.antialias = EM_FALSE;
    options.premultipliedAlpha = EM_FALSE;
    options.preserveDrawingBuffer = EM_FALSE;
    options.majorVersion = 1;
    options.minorVersion = 0;
    WebState& w = web();
    w.context = emscripten_webgl_create_context(kCanvas, &options);
    if (w.context <= 0) {
        engine::log("WebGL is not available in this browser");
        return false;
    }
    emscripten_webgl_make_context_current(w.context);
    render::gles2::Gles2Settings settings;
    settings.replayTargets = true;  // on the web the loss comes before any warning
    // A picture the browser is still decoding cannot be waited for: target work that needs one waits.
    settings.deferTargetsWhileLoading = true;
    // Each glGetError waits for the GPU process: the browser's uploads are checked once a frame.
    settings.checkUploadsOncePerFrame = true;
    settings.spareTargets = render::gles2::kSpareTargetsForScreens;
    settings.contentScale = float(w.pixelRatio);
    w.device = std::make_unique<render::gles2::Gles2Device>(settings);
    if (!w.device->init()) return false;
    installDevice(w.device.get());
    return true;
}

// The visible size is taken from a landscape canvas only: a page opened in portrait shows the
// page's turn-your-device overlay and launches once the canvas is wider than high.
void launchWhenLandscape() {
    WebState& w = web();
    if (w.launched) return;
    int pixelsWide = 1, pixelsHigh = 1;
    measureCanvas(w.cssWidth, w.cssHeight, pixelsWide, pixelsHigh);
    if (w.cssWidth < w.cssHeight) return;
    w.launched = true;
    w.launchedAtMs = emscripten_get_now();
    w.visibleSize =
        Size(float(std::max(1L, std::lround(w.cssWidth))), float(std::max(1L, std::lround(w.cssHeight))));

    BootOptions boot;
    boot.audio = w.audio;
    boot.makeSurface = makeContext;
    boot.makeView = [](const std::string& title, const GLContextAttributes&) -> GLView* {
        return CanvasView::create(title, web().visibleSize);
    };
    boot.drawEveryFrame = false;  // the shim draws once per browser frame
    // Pictures load ahead, decoded by the browser off the page's thread where it can (in wasm on
    // the main thread within the frame budget otherwise), and a fade waits at black for them.
    if (WebPictureDecoder::isAvailable()) {
        w.pictures = std::make_unique<WebPictureDecoder>();
        PlatformPictureDecoder::install(w.pictures.get());
    }
    boot.loadPicturesAhead = true;
    boot.holdFadeWhileLoading = true;
    platform::boot(*w.app, boot);
    fitBackingStore();

    w.loop = std::make_unique<MainLoopShim>(stepFrame, drawFrame, [](double nowMilliseconds) {
        if (web().pictures) web().pictures->beginFrame(nowMilliseconds);
    });
    w.loop->start();
}

}  // namespace

bool isTestHookAsked() {
    return EM_ASM_INT({ return Module.lagunellaTest ? 1 : 0; }) != 0;
}

void run(Application& app) {
    WebState& w = web();
    w.app = &app;
    w.lifecycle = std::make_unique<Lifecycle>(app);
    w.recording = isTestHookAsked();
    setLogSink(logToConsole);
    w.pixelRatio = cappedPixelRatio();
    // The page delivers the asset files in groups (web/stages.js).
    AssetFiles::install(std::make_unique<WebAssetSource>());

    if (!w.audio) {
        w.ownAudio = std::make_unique<audio::web::WebAudioBackend>();
        w.audio = w.ownAudio.get();
    }

    emscripten_set_touchstart_callback(kCanvas, nullptr, EM_FALSE, onTouch);
    emscripten_set_touchmove_callback(kCanvas, nullptr, EM_FALSE, onTouch);
    emscripten_set_touchend_callback(kCanvas, nullptr, EM_FALSE, onTouch);
    emscripten_set_touchcancel_callback(kCanvas, nullptr, EM_FALSE, onTouch);
    emscripten_set_mousedown_callback(kCanvas, nullptr, EM_FALSE, onMouse);
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, onMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, onMouse);
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, onResize);
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, onVisibility);
    emscripten_set_webglcontextlost_callback(kCanvas, nullptr, EM_FALSE, onContextLost);
    emscripten_set_webglcontextrestored_callback(kCanvas, nullptr, EM_FALSE, onContextRestored);
    // JavaScript, kept as written rather than as the formatter would lay out C++.
    // clang-format off
    EM_ASM({ window.addEventListener('pagehide', function() { Module._lagunella_page_hidden(); }); });
    // clang-format on

    launchWhenLandscape();
}

void setAudioBackend(AudioBackend* backend) {
    web().audio = backend;
}

const std::vector<std::string>& logLines() {
    return web().log;
}

void setDumpProvider(std::function<std::string()> provider) {
    web().dumpProvider = std::move(provider);
}

void setPageRequestHandler(std::function<bool(const std::string& name)> handler) {
    web().requestHandler = std::move(handler);
}

namespace {

// Module.lagunellaCallArgs holds the arguments so far; the texts are added, then the call made.
void callWithTexts(const std::string& function, const std::vector<std::string>& args) {
    for (const std::string& arg : args) {
        EM_ASM({ Module.lagunellaCallArgs.push(UTF8ToString($0)); }, arg.c_str());
    }
    // JavaScript, which the formatter would break (it splits "===" into "== =").
    // clang-format off
    EM_ASM(
        {
            var host = window.lagunellaHost;
            var name = UTF8ToString($0);
            if (host && typeof host[name] === 'function') host[name].apply(host, Module.lagunellaCallArgs);
        },
        function.c_str());
    // clang-format on
}

}  // namespace

void callPageFunction(const std::string& function, const std::vector<std::string>& args) {
    EM_ASM({ Module.lagunellaCallArgs = []; }, 0);
    callWithTexts(function, args);
}

void callPageFunction(const std::string& function, const std::vector<std::uint8_t>& bytes,
                      const std::vector<std::string>& args) {
    // slice(): the page keeps its own copy, whatever later happens to the wasm heap.
    EM_ASM({ Module.lagunellaCallArgs = [HEAPU8.slice($0, $0 + $1)]; }, bytes.data(), bytes.size());
    callWithTexts(function, args);
}

HostPage& page() {
    struct Page : HostPage {
        void call(const std::string& function, const std::vector<std::string>& args) override {
            callPageFunction(function, args);
        }
        void call(const std::string& function, const std::vector<std::uint8_t>& bytes,
                  const std::vector<std::string>& args) override {
            callPageFunction(function, bytes, args);
        }
    };
    static Page page;
    return page;
}

}  // namespace engine::platform::web

// Memory for the browser test and the web benchmark: 0 the wasm heap's size, 1 the top of what
// malloc has taken from it (it only grows: a high-water mark).
extern "C" EMSCRIPTEN_KEEPALIVE double lagunella_memory(int which) {
    if (which == 0) return double(emscripten_get_heap_size());
    return double(reinterpret_cast<std::uintptr_t>(sbrk(0)));
}

// Where the last browser frame's main-thread time went (BrowserFramePhases, eight doubles in
// place), for bench/web/trace.mjs; null before the frame loop starts.
extern "C" EMSCRIPTEN_KEEPALIVE const double* lagunella_frame_phases() {
    static_assert(sizeof(engine::platform::web::BrowserFramePhases) == 8 * sizeof(double));
    const auto& loop = engine::platform::web::web().loop;
    return loop ? &loop->lastPhases().begin : nullptr;
}

// The page is being hidden or left (pagehide).
extern "C" EMSCRIPTEN_KEEPALIVE void lagunella_page_hidden() {
    engine::platform::web::snapshotBeforeHiding();
}

// The page reads the game's state through window.lagunella.dump().
extern "C" EMSCRIPTEN_KEEPALIVE const char* lagunella_dump() {
    static std::string text;
    auto& provider = engine::platform::web::web().dumpProvider;
    text = provider ? provider() : std::string("{}");
    return text.c_str();
}

extern "C" EMSCRIPTEN_KEEPALIVE int lagunella_request(const char* name) {
    auto& handler = engine::platform::web::web().requestHandler;
    return handler && name && handler(name) ? 1 : 0;
}
