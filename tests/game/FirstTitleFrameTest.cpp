// The title's first frame is the same texel for texel whether the GL context is made before
// launching or after it (the title's pictures then decode on the loader's workers while the
// driver starts), and a title picture broken on disk is still the placeholder, named in one log
// line, with the context made after launching. A first screen that paints a render target as it
// is made (the make-up room's canvas) gets the context made there and then, and looks the same.

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/platform/headless/HeadlessView.h"
#include "src/screens/MakeUp_View.h"
#include "tests/game/GameTest.h"
#include "tests/support/TempFolder.h"

namespace gametest {
namespace {

engine::platform::headless::HeadlessView* headlessView() {
    return dynamic_cast<engine::platform::headless::HeadlessView*>(engine::Director::instance().glView());
}

const engine::Sprite* spriteShowing(const engine::Node* node, const std::string& picture) {
    auto* sprite = dynamic_cast<const engine::Sprite*>(node);
    if (sprite && sprite->pictureName() == picture) return sprite;
    for (const engine::Node* child : node->children()) {
        if (const engine::Sprite* found = spriteShowing(child, picture)) return found;
    }
    return nullptr;
}

class FirstTitleFrameTest : public GameTest {
  protected:
    std::vector<std::uint8_t> firstFrame(engine::Size size, bool contextAfterLaunching,
                                         std::vector<std::string> folders = {}) {
        support::BootOptions options;
        options.visibleSize = size;
        options.graphics = true;
        options.contextAfterLaunching = contextAfterLaunching;
        options.assetFolders = std::move(folders);
        bootGame(options);
        std::vector<std::uint8_t> rgba;
        auto* view = headlessView();
        if (!view || !view->hasContext()) return rgba;
        view->drawFrame();
        view->readScreen(rgba);
        return rgba;
    }
};

TEST_F(FirstTitleFrameTest, IsTheSameWhetherTheContextIsMadeBeforeOrAfterLaunching) {
    for (engine::Size size : {engine::Size(1024.0f, 768.0f), engine::Size(1280.0f, 720.0f)}) {
        SCOPED_TRACE(std::to_string(int(size.width)) + "x" + std::to_string(int(size.height)));
        std::vector<std::uint8_t> before = firstFrame(size, false);
        std::vector<std::uint8_t> after = firstFrame(size, true);
        ASSERT_EQ(before.size(), std::size_t(size.width * size.height * 4));
        EXPECT_TRUE(before == after) << "the first title frame changed with the context made after launching";
    }
}

TEST_F(FirstTitleFrameTest, AFirstScreenThatPaintsItsCanvasWhileLaunchingIsTheSameEitherWay) {
    // The canvas is an opaque copy of the face over the same face, so the screen alone would not
    // show a canvas left unpainted: its texels are compared too.
    std::vector<std::uint8_t> frames[2], canvases[2];
    for (bool contextAfterLaunching : {false, true}) {
        Char_Select = 3;  // a girl chosen, as the map leaves it
        support::BootOptions options;
        options.graphics = true;
        options.contextAfterLaunching = contextAfterLaunching;
        MakeUp_View* room = bootInto<MakeUp_View>(options);
        ASSERT_NE(room, nullptr);
        auto* view = headlessView();
        ASSERT_NE(view, nullptr);
        view->drawFrame();
        view->readScreen(frames[contextAfterLaunching]);
        ASSERT_TRUE(stage().readTarget(room->canvas, canvases[contextAfterLaunching]));
    }
    ASSERT_EQ(frames[0].size(), std::size_t(1024 * 768 * 4));
    EXPECT_TRUE(frames[0] == frames[1])
        << "the make-up room's first frame changed with the context made later";
    ASSERT_EQ(canvases[0].size(), std::size_t(1024 * 768 * 4));
    EXPECT_TRUE(canvases[0] == canvases[1]) << "the canvas painted while launching changed";
}

TEST_F(FirstTitleFrameTest, ABrokenTitlePictureIsThePlaceholderNamedOnceWithTheContextMadeAfterLaunching) {
    const std::string broken = "Main_Title.png";
    support::TempFolder assets("broken-title");
    ASSERT_TRUE(assets.made());
    std::vector<std::string> folders = runner::GameStage::assetFolders("");
    std::string original;
    for (const std::string& folder : folders) {
        if (std::filesystem::exists(folder + "/" + broken)) original = folder + "/" + broken;
    }
    ASSERT_FALSE(original.empty()) << "no " << broken << " on the search path";
    // Its first half: the header reads fine, so the picture goes to a worker, whose decode fails.
    std::ifstream in(original, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::ofstream(assets.file(broken), std::ios::binary) << bytes.substr(0, bytes.size() / 2);
    folders.insert(folders.begin(), assets.path().string());
    allowAssetFault(broken);

    ASSERT_FALSE(firstFrame({1024.0f, 768.0f}, true, folders).empty());
    engine::Scene* shown = engine::Director::instance().shownScene();
    ASSERT_NE(shown, nullptr);
    const engine::Sprite* title = spriteShowing(shown, broken);
    ASSERT_NE(title, nullptr);
    ASSERT_NE(title->texture(), nullptr);
    EXPECT_TRUE(title->texture()->isPlaceholder());
    int lines = 0;
    for (const std::string& line : stage().log()) lines += line.find(broken) != std::string::npos;
    EXPECT_EQ(lines, 1) << "the broken picture is named in one log line";
    stage().advance(1.0);  // more frames, drawn again: still one line
    headlessView()->drawFrame();
    lines = 0;
    for (const std::string& line : stage().log()) lines += line.find(broken) != std::string::npos;
    EXPECT_EQ(lines, 1);
}

}  // namespace
}  // namespace gametest
