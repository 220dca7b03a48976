// Pictures sized from the headers read ahead, through the loader's workers and the real renderer:
// each decodes once and draws as a picture sized from its own header does, a second screen asking
// for the same pictures decodes nothing, and a picture whose header read well ahead but whose
// data is broken still becomes the placeholder with one log line, from the worker that found it.

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "RenderTestSupport.h"
#include "engine/director/Director.h"
#include "engine/render/PictureHeaderTable.h"
#include "engine/render/PictureLoader.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

namespace render_test {
namespace {

using engine::PictureHeaderTable;
using engine::PictureLoader;
using engine::TextureCache;

class PictureHeadersAheadTest : public HeadlessGlTest {
  protected:
    void SetUp() override {
        HeadlessGlTest::SetUp();
        engine::PictureLoaderSettings settings;
        settings.workers = 2;
        PictureLoader::instance().start(settings);
        TextureCache::instance().resetStats();
    }
    void TearDown() override {
        PictureHeaderTable::instance().clear();
        HeadlessGlTest::TearDown();
        PictureLoader::instance().stop();
    }
    void settle() {
        for (int i = 0; i < 5000 && PictureLoader::instance().pending() > 0; ++i) {
            engine::Director::instance().mainLoop();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_EQ(PictureLoader::instance().pending(), 0) << "the loader never finished";
    }
    // A root holding one sprite a picture, 40 points apart from x = 30 (retained: release it).
    static engine::Node* screenOf(std::initializer_list<const char*> pictures) {
        engine::Node* root = engine::Node::create();
        root->retain();
        float x = 30.0f;
        for (const char* picture : pictures) {
            engine::Sprite* sprite = engine::Sprite::create(picture);
            sprite->setPosition(x, 60.0f);
            root->addChild(sprite);
            x += 50.0f;
        }
        return root;
    }
    const engine::TextureCacheStats& stats() const { return TextureCache::instance().stats(); }
};

TEST_F(PictureHeadersAheadTest, PicturesSizedAheadDecodeOnceDrawAsBeforeAndABrokenOneIsThePlaceholder) {
    writePicture("left.png", 20, 20, quadrantPixels(20));
    writePicture("right.png", 40, 20, std::vector<std::uint8_t>(40 * 20 * 4, 255));
    writeCutShortPicture("broken.png", 20);
    PictureHeaderTable::instance().start();
    PictureHeaderTable::instance().waitUntilRead();

    engine::Node* first = screenOf({"left.png", "right.png", "broken.png"});
    EXPECT_EQ(stats().headersReadAhead, 3);
    EXPECT_EQ(stats().headerReads, 0) << "no header read at the tap";
    auto* right = static_cast<engine::Sprite*>(first->children()[1]);
    EXPECT_EQ(right->contentSize(), engine::Size(40.0f, 20.0f));
    settle();
    drawFrame(first);
    EXPECT_EQ(pixel(30 - 5, 60 + 5), kRed) << "top left quadrant";
    EXPECT_EQ(pixel(30 + 5, 60 - 5), kWhite);
    EXPECT_EQ(pixel(80 - 18, 60), kWhite) << "the 40-wide picture spans its whole width";
    EXPECT_EQ(pixel(80 + 18, 60), kWhite);
    auto* broken = static_cast<engine::Sprite*>(first->children()[2]);
    EXPECT_TRUE(broken->texture()->isPlaceholder());
    int magenta = 0;
    for (int y = 51; y < 69; ++y) {
        for (int x = 121; x < 139; ++x) magenta += pixel(x, y) == kMagenta;
    }
    EXPECT_GT(magenta, 0) << "the placeholder's checker, in the header's size";
    EXPECT_EQ(loggedLinesWith("broken.png: "), 1);
    EXPECT_EQ(int(logLines().size()), 1);
    const long decodes = stats().decodes;
    const std::uint64_t decoded = stats().decodedBytes;
    EXPECT_EQ(decoded, std::uint64_t(20 * 20 * 4 + 40 * 20 * 4));

    engine::Node* second = screenOf({"right.png", "left.png", "broken.png"});
    settle();
    drawFrame(second);
    EXPECT_EQ(pixel(30 - 18, 60), kWhite);
    EXPECT_EQ(pixel(80 - 5, 60 + 5), kRed);
    EXPECT_EQ(stats().decodes, decodes) << "nothing decoded twice";
    EXPECT_EQ(stats().decodedBytes, decoded);
    EXPECT_EQ(loggedLinesWith("broken.png: "), 1) << "still one line";
    first->release();
    second->release();
}

}  // namespace
}  // namespace render_test
