/*
 * Puts a spa on the stage for each test and drives it by touch. The spa is looked up in the
 * running scene at each call and not stored, so spa() stays right after a second boot, while node
 * pointers taken before it do not.
 */
#include "tests/spa/SpaStage.h"

#include "src/shell/GameState.h"

namespace spa_test {

void SpaTest::SetUp() {
    GameFixture::SetUp();
    // Set after the base SetUp, which resets the shared integers, and before the boot that creates
    // the spa.
    Char_Select = 1;
    boot();
}

void SpaTest::boot(engine::Size size, bool graphics, const std::string& assets) {
    support::BootOptions options;
    options.visibleSize = size;
    options.graphics = graphics;
    options.assetFolders = {assets.empty() ? std::string(LAGUNELLA_PACK_DIR) : assets};
    bootInto<SPA_View>(options);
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
    engine::Node* found = stage().find(name);
    EXPECT_NE(found, nullptr) << "no node named " << name;
    return found;
}

void SpaTest::up(engine::Vec2 point) {
    stage().up(0, point);
    stage().step(1);
}

void SpaTest::turnToPage(int page) {
    // At most five taps each way, so an arrow that does not turn ends in the failed check below
    // and not in an endless loop.
    for (int taps = 0; taps < SPA_View::kPageCount && spa()->panelPage < page; ++taps) tap(at(104.0f, 41.0f));
    for (int taps = 0; taps < SPA_View::kPageCount && spa()->panelPage > page; ++taps) tap(at(40.0f, 41.0f));
    ASSERT_EQ(spa()->panelPage, page);
}

std::vector<engine::audio::recording::AudioCall> SpaTest::effects(const std::string& file) {
    std::vector<engine::audio::recording::AudioCall> calls;
    for (const auto& call : stage().audio().callsOf("playEffect"))
        if (call.file == file) calls.push_back(call);
    return calls;
}

}  // namespace spa_test
