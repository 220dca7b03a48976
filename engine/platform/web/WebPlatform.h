#pragma once
// The web backend (Emscripten): the canvas "#game" with a WebGL 1 context drawn by the GLES2
// device, touches and the mouse as touches, the page's visibility as the application's background
// and foreground, WebGL context loss and restore, Web Audio, and the debug log on the console.
//
// Points are CSS pixels. The visible size is the canvas's CSS size, read once, at launch, and
// only from a landscape canvas: a page opened in portrait shows the page's turn-your-device
// overlay and the game launches when the canvas turns wider than high. The drawing is at the
// device's resolution: the backing store is the CSS size times devicePixelRatio, capped at
// kMaxPixelRatio (beyond it a phone's pixels cost fill rate and memory no child's eye sees), and
// render targets get as many texels a point (the GLES2 device's content scale). A later resize or
// rotation changes only the backing store: the drawn frame is rescaled to it and the running
// screen is not rebuilt.
//
// Pictures load ahead (PictureLoader): the browser decodes them off the page's thread
// (WebPictureDecoder; "?wasmdecode" decodes them in wasm instead, for comparing), each fade holds
// at black until the new screen's pictures are on the device, and the first frame waits for the
// first screen's.
//
// Drawing into render targets is journaled and replayed after a lost context; the targets are
// read back only when the page is hidden or left (visibilitychange, pagehide).
//
// The test hook: with Module.lagunellaTest set (the page's "?test" URL parameter) every log line
// is kept for the dump; otherwise lines only go to the console, touch-move lines at most four a
// second.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/HostPage.h"

namespace engine {
class Application;
class AudioBackend;
}  // namespace engine

namespace engine::platform::web {

constexpr float kMaxPixelRatio = 3.0f;  // device pixels per CSS pixel, at most

// Starts the game in the page and returns at once; the browser's frame callback drives it.
void run(Application& app);

// The page asked for the test hook (Module.lagunellaTest, set from the "?test" URL parameter).
bool isTestHookAsked();

// The audio backend to use (not owned); without one, run() makes a plain Web Audio backend.
void setAudioBackend(AudioBackend* backend);

// Every debug log line since start with the test hook; empty without (lines go to the console).
const std::vector<std::string>& logLines();

// A text the page can ask for at any time: window.lagunella.dump() parses what this returns.
void setDumpProvider(std::function<std::string()> provider);

// Calls window.lagunellaHost[function](...args) on the page if it exists; nothing otherwise.
void callPageFunction(const std::string& function, const std::vector<std::string>& args);
// The page as the game's host: each call() is a callPageFunction(). Lives as long as the process.
HostPage& page();
// The same with a copy of `bytes` (a Uint8Array the page owns) before the texts.
void callPageFunction(const std::string& function, const std::vector<std::uint8_t>& bytes,
                      const std::vector<std::string>& args);

// What the page may ask of the game by name: window.lagunella.request(name) calls `handler` on
// the game's thread between frames and returns what it returned (false with no handler).
void setPageRequestHandler(std::function<bool(const std::string& name)> handler);

}  // namespace engine::platform::web
