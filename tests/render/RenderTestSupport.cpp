/*
 * Gives each render test its own headless screen, asset folder and log, and helpers that draw a
 * frame or write picture files. SetUp swaps the process-wide log sink, asset folders and Director
 * view for the fixture's; TearDown ends the Director before it checks that the live object count
 * is back where it began. The drawing helper uses the view, so it works only between the two.
 */
#include "RenderTestSupport.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <ostream>

#include "engine/base/AssetPaths.h"
#include "engine/base/FileFaults.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/director/Director.h"
#include "engine/platform/headless/PngWriter.h"
#include "engine/scene/Node.h"

namespace render_test {

using namespace engine;

std::vector<std::uint8_t> quadrantPixels(int side) {
    std::vector<std::uint8_t> rgba(std::size_t(side) * std::size_t(side) * 4);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            bool top = y < side / 2, left = x < side / 2;  // rows run top down
            Color4B c = top ? (left ? kRed : kGreen) : (left ? kBlue : kWhite);
            // Four bytes a pixel, rows packed without padding: with side 20, pixel (3, 2) starts
            // at (2 * 20 + 3) * 4 = 172.
            std::uint8_t* p = &rgba[(std::size_t(y) * std::size_t(side) + std::size_t(x)) * 4];
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
            p[3] = c.a;
        }
    }
    return rgba;
}

void HeadlessGlTest::SetUp() {
    liveAtStart_ = Ref::liveObjects();
    // The sink captures this fixture, so TearDown has to remove it before the fixture is
    // destroyed.
    setLogSink([this](const std::string& line) { log_.push_back(line); });
    engine::forgetFileFaults();
    ASSERT_TRUE(temp_.made());
    previousFolders_ = AssetPaths::folders();
    AssetPaths::set({folder_});
    view_ = engine::platform::headless::HeadlessView::create("render test", Size(kScreenWide, kScreenHigh),
                                                             deviceSettings);
    ASSERT_NE(view_, nullptr) << "no headless GLES2 context";
    Director::instance().setGLView(view_);
}

void HeadlessGlTest::TearDown() {
    view_ = nullptr;
    Director::instance().end();  // uncaches textures and drops the view (and its context)
    AssetPaths::set(previousFolders_);
    setLogSink(nullptr);
    EXPECT_EQ(Ref::liveObjects(), liveAtStart_) << "engine objects outlived the test";
}

// Draws without the Director's main loop. A null root gives a frame holding only the clear.
void HeadlessGlTest::drawFrame(Node* root) {
    Renderer& renderer = Director::instance().renderer();
    device().beginFrame(Size(kScreenWide, kScreenHigh), kScreenWide, kScreenHigh);
    if (root) root->visit(renderer, Transform::identity(), 255);
    renderer.flush();
    device().endFrame();
}

std::string HeadlessGlTest::writePicture(const std::string& name, int width, int height,
                                         const std::vector<std::uint8_t>& rgba) {
    std::string path = folder_ + "/" + name;
    EXPECT_TRUE(engine::platform::headless::writePng(path, width, height, rgba)) << path;
    return path;
}

std::string HeadlessGlTest::writeBytes(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    std::string path = folder_ + "/" + name;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    // EXPECT, not ASSERT, because ASSERT needs a function returning void; the path is returned
    // even on failure.
    EXPECT_NE(file, nullptr) << path;
    if (file) {
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
    }
    return path;
}

std::string HeadlessGlTest::writeCutShortPicture(const std::string& name, int side) {
    std::string path = writePicture(name, side, side, quadrantPixels(side));
    std::vector<std::uint8_t> bytes(4096);
    std::FILE* file = std::fopen(path.c_str(), "rb");
    EXPECT_NE(file, nullptr) << path;
    if (!file) return path;
    // fread fills the buffer before resize trims it to the bytes read: a 300-byte file leaves 300,
    // then 150 after halving.
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file));
    std::fclose(file);
    bytes.resize(bytes.size() / 2);
    return writeBytes(name, bytes);
}

int HeadlessGlTest::loggedLinesWith(const std::string& text) const {
    int count = 0;
    // A line counts once however often it holds the text; an empty text matches every line.
    for (const std::string& line : log_) count += line.find(text) != std::string::npos;
    return count;
}

}  // namespace render_test
