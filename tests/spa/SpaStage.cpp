#include "tests/spa/SpaStage.h"

#include "src/shell/GameState.h"

namespace spa_test {

bool SpaApp::didFinishLaunching() {
    engine::Director& director = engine::Director::instance();
    if (!director.glView()) director.setGLView(engine::GLView::create("Spa"));
    director.runWithScene(SPA_View::createScene());
    return true;
}

void SpaTest::SetUp() {
    liveAtStart_ = engine::Ref::liveObjects();
    MUSIC = 1;
    Char_Select = 1;
    boot();
}

void SpaTest::TearDown() {
    // An asset the spa asks for and the pack lacks is a fault: its loader logs "<file>: <fault>".
    if (!expectAssetFaults) {
        for (const std::string& line : stage_->log())
            for (const char* kind : {".png:", ".mp3:", ".plist:"})
                EXPECT_EQ(line.find(kind), std::string::npos) << line;
    }
    stage_.reset();
    app_.reset();
    EXPECT_EQ(engine::Ref::liveObjects(), liveAtStart_);
}

void SpaTest::boot(engine::Size size, bool graphics, const std::string& assets) {
    stage_.reset();
    app_.reset();
    app_ = std::make_unique<SpaApp>();
    engine::testing::StageOptions options;
    options.visibleSize = size;
    options.assetFolders = {assets.empty() ? std::string(LAGUNELLA_PACK_DIR) : assets};
    options.graphics = graphics;
    stage_ = std::make_unique<engine::testing::Stage>(*app_, options);
    ASSERT_NE(spa(), nullptr);
}

SPA_View* SpaTest::spa() const {
    engine::Scene* scene = engine::Director::instance().runningScene();
    if (!scene) return nullptr;
    for (engine::Node* child : scene->children())
        if (auto* view = dynamic_cast<SPA_View*>(child)) return view;
    return nullptr;
}

engine::Node* SpaTest::node(const std::string& name) const {
    engine::Node* found = stage_->find(name);
    EXPECT_NE(found, nullptr) << "no node named " << name;
    return found;
}

void SpaTest::up(engine::Vec2 point) {
    stage_->up(0, point);
    stage_->step(1);
}

void SpaTest::turnToPage(int page) {
    for (int taps = 0; taps < SPA_View::kPageCount && spa()->panelPage < page; ++taps) tap(at(104.0f, 41.0f));
    for (int taps = 0; taps < SPA_View::kPageCount && spa()->panelPage > page; ++taps) tap(at(40.0f, 41.0f));
    ASSERT_EQ(spa()->panelPage, page);
}

std::vector<engine::audio::recording::AudioCall> SpaTest::effects(const std::string& file) {
    std::vector<engine::audio::recording::AudioCall> calls;
    for (const auto& call : stage_->audio().callsOf("playEffect"))
        if (call.file == file) calls.push_back(call);
    return calls;
}

}  // namespace spa_test
