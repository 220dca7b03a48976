#include "src/shell/ScreenWait.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "src/shell/AssetGroups.h"

namespace shell {

namespace {

// The page's pink (its theme colour), lit; the same at a quarter, still to come.
constexpr engine::Color4B kLit{255, 143, 200, 255};
constexpr engine::Color4B kDim{255, 143, 200, 64};
constexpr float kDotDesign = 14.0f;  // a dot's side, design points
constexpr float kGapDesign = 18.0f;  // between dots
constexpr float kRowY = 150.0f;      // the row's centre, design points from the bottom

// The row of dots: lit up to the progress, the next one breathing so that a slow link still
// shows that something happens.
class LoadingDots : public engine::Node {
  public:
    static LoadingDots* create() {
        auto* dots = new (std::nothrow) LoadingDots();
        if (dots && dots->init()) return engine::autoreleased(dots);
        if (dots) dots->release();
        return nullptr;
    }
    void setLit(int lit, float breath) {
        lit_ = lit;
        breath_ = breath;
    }
    const char* typeName() const override { return "LoadingDots"; }

    void draw(engine::Renderer& renderer, const engine::Transform& toWorld, int opacity) override {
        const engine::Size size = contentSize();
        const float sx = size.width / 1024.0f;
        const float sy = size.height / 768.0f;
        const float side = kDotDesign * std::min(sx, sy);
        const float step = (kDotDesign + kGapDesign) * std::min(sx, sy);
        const float left = size.width / 2.0f - step * (ScreenWait::kDots - 1) / 2.0f;
        for (int i = 0; i < ScreenWait::kDots; ++i) {
            engine::Color4B colour = i < lit_ ? kLit : kDim;
            if (i == lit_) colour.a = static_cast<unsigned char>(64 + std::lround(127.0f * breath_));
            colour.a = static_cast<unsigned char>(colour.a * std::clamp(opacity, 0, 255) / 255);
            const float x = left + step * float(i);
            const float y = kRowY * sy;
            const engine::Vec2 corners[4] = {
                toWorld.apply({x - side / 2, y - side / 2}), toWorld.apply({x + side / 2, y - side / 2}),
                toWorld.apply({x - side / 2, y + side / 2}), toWorld.apply({x + side / 2, y + side / 2})};
            engine::Vertex quad[4];
            for (int k = 0; k < 4; ++k) quad[k] = {corners[k].x, corners[k].y, 0.0f, 0.0f, colour};
            renderer.addQuad(nullptr, engine::BlendFunc::alphaStraight(), quad);
        }
    }

  private:
    int lit_ = 0;
    float breath_ = 0.0f;
};

}  // namespace

void fadeToScreen(const char* screen, SceneFactory make) {
    engine::Director& director = engine::Director::instance();
    if (isScreenReady(screen)) {
        director.replaceScene(make ? make() : nullptr);
        return;
    }
    askFirstFor(screen);
    director.replaceScene(ScreenWait::create(screen, make));
}

ScreenWait* ScreenWait::create(const char* screen, SceneFactory make) {
    auto* wait = new (std::nothrow) ScreenWait(screen, make);
    if (wait && wait->init()) return engine::autoreleased(wait);
    if (wait) wait->release();
    return nullptr;
}

bool ScreenWait::init() {
    if (!Scene::init()) return false;
    LoadingDots* dots = LoadingDots::create();
    if (!dots) return false;
    engine::coverVisibleArea(*dots);
    addChild(dots, 0, "loadingDots");
    dots_ = dots;
    scheduleUpdate();
    return true;
}

void ScreenWait::update(float dt) {
    const float progress = screenProgress(screen_);
    litDots_ = std::clamp(int(std::floor(progress * kDots)), 0, kDots);
    const double time = engine::Director::instance().time();
    static_cast<LoadingDots*>(dots_)->setLit(litDots_, float(0.5 + 0.5 * std::sin(time * 4.0)));
    if (handedOver_ || !isScreenReady(screen_)) return;
    // The files are there: once the fade into this scene is over, the screen is made and fades in
    // (asked during the fade, the Director would start the next fade only after it anyway).
    if (engine::Director::instance().isFading()) return;
    handedOver_ = true;
    engine::Director::instance().replaceScene(make_ ? make_() : nullptr);
}

}  // namespace shell
