#pragma once
// The page (or other host) the game runs inside, as the game may call it: named functions with
// text arguments, optionally with a block of bytes (a file, such as a PNG) before them. The web
// backend implements it on window.lagunellaHost; the game's web bridge talks to the page only
// through it, so the bridge builds and is tested on every platform.

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class HostPage {
  public:
    virtual ~HostPage() = default;
    // Calls the host's function `function` with `args`; nothing if the host has no such function.
    virtual void call(const std::string& function, const std::vector<std::string>& args) = 0;
    // The same with a copy of `bytes` as the first argument (a Uint8Array on the web).
    virtual void call(const std::string& function, const std::vector<std::uint8_t>& bytes,
                      const std::vector<std::string>& args) = 0;
};

}  // namespace engine
