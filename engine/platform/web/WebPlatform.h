#pragma once
// The web backend (Emscripten): the canvas "#game" with a WebGL 1 context drawn by the GLES2
// device, touches and the mouse as touches, the page's visibility as the application's background
// and foreground, WebGL context loss and restore, Web Audio, and the debug log on the console.
//
// Visible size: the canvas's size in device pixels (CSS size times devicePixelRatio, rounded),
// read once at start. A later resize or rotation changes only the canvas's backing size: the drawn
// frame is rescaled to it and the running screen is not rebuilt.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/HostPage.h"

namespace engine {
class Application;
class AudioBackend;
}

namespace engine::platform::web {

// Starts the game in the page and returns at once; the browser's frame callback drives it.
void run(Application& app);

// The audio backend to use (not owned); without one, run() makes a plain Web Audio backend.
void setAudioBackend(AudioBackend* backend);

// Every debug log line since start (they also go to the browser console).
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
