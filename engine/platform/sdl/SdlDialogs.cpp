/*
 * Shows modal SDL message boxes over the window whose GL context is current, and turns SDL
 * failures into a log line and a failure result.
 */
#include "engine/platform/sdl/SdlDialogs.h"

#include <SDL.h>

#include "engine/base/Log.h"

namespace engine::platform::sdl {

int askWithButtons(const std::string& title, const std::string& message,
                   const std::vector<std::string>& buttons) {
    std::vector<SDL_MessageBoxButtonData> data;
    // Each button's id is its index, so SDL's answer is directly the return value. The texts are
    // borrowed from `buttons`, which outlives the modal call.
    for (size_t i = 0; i < buttons.size(); ++i) data.push_back({0, int(i), buttons[i].c_str()});
    SDL_MessageBoxData box{};
    box.flags = SDL_MESSAGEBOX_INFORMATION;
    box.window = SDL_GL_GetCurrentWindow();  // the game's window: the box stays over it
    box.title = title.c_str();
    box.message = message.c_str();
    box.numbuttons = int(data.size());
    box.buttons = data.data();
    int pressed = -1;
    if (SDL_ShowMessageBox(&box, &pressed) != 0) {
        log("message box \"%s\": %s", title.c_str(), SDL_GetError());
        return -1;
    }
    // SDL reports -1 when the box is closed without a choice; any id outside the list also becomes
    // -1.
    return pressed >= 0 && pressed < int(buttons.size()) ? pressed : -1;
}

bool tell(const std::string& title, const std::string& message) {
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title.c_str(), message.c_str(),
                                 SDL_GL_GetCurrentWindow()) != 0) {
        log("message box \"%s\": %s", title.c_str(), SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace engine::platform::sdl
