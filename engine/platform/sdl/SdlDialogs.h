#pragma once
// Native message boxes on the desktop (SDL2): a question with a row of buttons, and a short
// notice with an OK button. Each is modal over the game's window and returns when answered; the
// frame loop waits meanwhile. Library engine_platform_sdl.

#include <string>
#include <vector>

namespace engine::platform::sdl {

// Shows `message` under `title` with one button per entry of `buttons`, left to right. Returns the
// index of the button pressed, or -1 when the box was closed or could not be shown (logged).
int askWithButtons(const std::string& title, const std::string& message,
                   const std::vector<std::string>& buttons);

// Shows `message` under `title` with an OK button; false (logged) when it could not be shown.
bool tell(const std::string& title, const std::string& message);

}  // namespace engine::platform::sdl
