/*
 * Sorts SDL events by type, converts their positions to the view's frame points and passes them to
 * the small methods below. Those hand mouse and finger input to separate touch trackers, wheel
 * turns to the list under the pointer, and window changes to the lifecycle. The minimised_ flag is
 * the only state kept directly here, and it links the minimise and restore events with the focus
 * events.
 */
#include "engine/platform/sdl/SdlInput.h"

#include <SDL.h>

#include "engine/director/Application.h"
#include "engine/platform/sdl/SdlView.h"
#include "engine/ui/ScrollView.h"

namespace engine::platform::sdl {

namespace {

// Maps the four window changes that matter to the lifecycle onto SdlInput's calls; moves, resizes
// and the rest are ignored.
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
    // Without a view there is no window id to compare and no way to convert positions, so
    // everything but quit is dropped.
    if (!view) return true;
    switch (event.type) {
        case SDL_WINDOWEVENT:
            // Events of other windows are ignored, so closing one of them does not quit the
            // program.
            if (event.window.windowID != view->windowId()) break;
            if (event.window.event == SDL_WINDOWEVENT_CLOSE) return false;
            handleWindowEvent(event.window, *this);
            break;
        case SDL_KEYDOWN:
            // Holding F11 sends repeated key-downs; without the repeat check the window would flip
            // in and out of full screen.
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
        case SDL_MOUSEWHEEL: {
            if (event.wheel.which == SDL_TOUCH_MOUSEID) break;
            int x = 0, y = 0;
            // The pointer position is asked from SDL, since only the turn is taken from the wheel
            // event.
            SDL_GetMouseState(&x, &y);
            float away = event.wheel.preciseY;
            // A flipped wheel (natural scrolling) reports the opposite sign; negating it keeps
            // positive meaning away from the user.
            if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) away = -away;
            mouseWheel(view->toFramePoint(float(x), float(y)), away);
            break;
        }
        // Finger positions arrive as fractions of the window, not in window units like the mouse,
        // hence the other conversion.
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
    mouse_.down(point);
}

void SdlInput::mouseMoved(Vec2 point) {
    mouse_.moved(point);
}

void SdlInput::mouseUp(Vec2 point) {
    mouse_.up(point);
}

void SdlInput::mouseWheel(Vec2 point, float notchesAway) {
    // The sign turns over here: one notch away scrolls by -40 points, half a notch towards the
    // user by +20. With no list under the point the turn is dropped.
    if (ui::ScrollView* list = ui::ScrollView::under(point)) list->scrollBy(-notchesAway * kWheelNotchPoints);
}

void SdlInput::fingerDown(std::int64_t finger, Vec2 point) {
    // SDL's finger id serves only as a key; fingers_ hands out the touch ids, starting above the
    // mouse's so the two never share one.
    fingers_.down(finger, point);
}

void SdlInput::fingerMoved(std::int64_t finger, Vec2 point) {
    fingers_.moved(finger, point);
}

void SdlInput::fingerUp(std::int64_t finger, Vec2 point) {
    fingers_.up(finger, point);
}

void SdlInput::windowMinimised() {
    minimised_ = true;
    lifecycle_.enterBackground();
}

void SdlInput::windowRestored() {
    // Cleared here and nowhere else, so until the restore event arrives focusGained() does
    // nothing.
    minimised_ = false;
    lifecycle_.enterForeground();
}

void SdlInput::focusLost() {
    // A minimised window can lose the focus as well, so enterBackground() may be called twice in a
    // row; nothing here filters that, and the once-per-change rule rests on lifecycle_.
    lifecycle_.enterBackground();
}

void SdlInput::focusGained() {
    // For example, minimise then focus gained stays in the background; the restore that follows
    // brings the game forward.
    if (!minimised_) lifecycle_.enterForeground();
}

}  // namespace engine::platform::sdl
