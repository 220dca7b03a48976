#include "engine/platform/sdl/SdlInput.h"

#include <SDL.h>

#include "engine/director/Application.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/platform/sdl/SdlView.h"

namespace engine::platform::sdl {

namespace {

constexpr int kMouseTouchId = 0;
using Phase = TouchDispatcher::Phase;

void handleWindowEvent(const SDL_WindowEvent& window, SdlInput& input) {
    switch (window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
            input.windowMinimised();
            break;
        case SDL_WINDOWEVENT_RESTORED:
            input.windowRestored();
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            input.focusLost();
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            input.focusGained();
            break;
        default:
            break;
    }
}

}  // namespace

bool SdlInput::handle(const void* sdlEvent, SdlView* view) {
    const SDL_Event& event = *static_cast<const SDL_Event*>(sdlEvent);
    if (event.type == SDL_QUIT) return false;
    if (!view) return true;
    switch (event.type) {
        case SDL_WINDOWEVENT:
            if (event.window.windowID != view->windowId()) break;
            if (event.window.event == SDL_WINDOWEVENT_CLOSE) return false;
            handleWindowEvent(event.window, *this);
            break;
        case SDL_KEYDOWN:
            if (event.key.keysym.sym == SDLK_F11 && !event.key.repeat) view->toggleFullScreen();
            break;
        // Mouse events that SDL makes up from a finger are dropped: the finger itself arrives as a
        // touch, and one tap must not be two.
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
            Vec2 point = view->toFramePoint(float(event.button.x), float(event.button.y));
            if (event.type == SDL_MOUSEBUTTONDOWN) {
                mouseDown(point);
            } else {
                mouseUp(point);
            }
            break;
        }
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) break;
            mouseMoved(view->toFramePoint(float(event.motion.x), float(event.motion.y)));
            break;
        case SDL_FINGERDOWN:
            fingerDown(event.tfinger.fingerId,
                       view->normalisedToFramePoint(event.tfinger.x, event.tfinger.y));
            break;
        case SDL_FINGERMOTION:
            fingerMoved(event.tfinger.fingerId,
                        view->normalisedToFramePoint(event.tfinger.x, event.tfinger.y));
            break;
        case SDL_FINGERUP:
            fingerUp(event.tfinger.fingerId, view->normalisedToFramePoint(event.tfinger.x, event.tfinger.y));
            break;
        default:
            break;
    }
    return true;
}

void SdlInput::mouseDown(Vec2 point) {
    if (mouseDown_) return;
    mouseDown_ = true;
    TouchDispatcher::instance().queue(Phase::Began, kMouseTouchId, point);
}

void SdlInput::mouseMoved(Vec2 point) {
    if (mouseDown_) TouchDispatcher::instance().queue(Phase::Moved, kMouseTouchId, point);
}

void SdlInput::mouseUp(Vec2 point) {
    if (!mouseDown_) return;
    mouseDown_ = false;
    TouchDispatcher::instance().queue(Phase::Ended, kMouseTouchId, point);
}

void SdlInput::fingerDown(std::int64_t finger, Vec2 point) {
    if (fingers_.count(finger)) return;
    auto inUse = [this](int id) {
        for (const auto& [other, otherId] : fingers_) {
            if (otherId == id) return true;
        }
        return false;
    };
    int id = kMouseTouchId + 1;
    while (inUse(id)) ++id;
    fingers_[finger] = id;
    TouchDispatcher::instance().queue(Phase::Began, id, point);
}

void SdlInput::fingerMoved(std::int64_t finger, Vec2 point) {
    auto found = fingers_.find(finger);
    if (found != fingers_.end()) TouchDispatcher::instance().queue(Phase::Moved, found->second, point);
}

void SdlInput::fingerUp(std::int64_t finger, Vec2 point) {
    auto found = fingers_.find(finger);
    if (found == fingers_.end()) return;
    int id = found->second;
    fingers_.erase(found);
    TouchDispatcher::instance().queue(Phase::Ended, id, point);
}

void SdlInput::windowMinimised() {
    minimised_ = true;
    enterBackground();
}

void SdlInput::windowRestored() {
    minimised_ = false;
    enterForeground();
}

void SdlInput::focusLost() {
    enterBackground();
}

void SdlInput::focusGained() {
    if (!minimised_) enterForeground();
}

void SdlInput::enterBackground() {
    if (background_) return;
    background_ = true;
    app_.didEnterBackground();
}

void SdlInput::enterForeground() {
    if (!background_) return;
    background_ = false;
    app_.willEnterForeground();
}

}  // namespace engine::platform::sdl
