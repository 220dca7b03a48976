/*
 * Plays a make-up room through screen touches and reads back what it drew, so that tests can
 * compare pixels with the pack's pictures. The fixture boots the room, and its taps and strokes go
 * through free functions that take any stage and move it on by frames or seconds. Frames, the
 * canvas and decoded pictures are all stored top row first but asked for by points counted from
 * the bottom left, so each lookup flips the row. Pixel reads through the view need a boot with
 * graphics; the decoded pictures and the colour arithmetic need no room.
 */
#include "tests/makeup/MakeUpStage.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/platform/headless/HeadlessView.h"
#include "engine/render/ImageDecoder.h"
#include "src/shell/GameState.h"

namespace makeup_test {

namespace {

// How long a scroll view takes to come to rest after a drag (inertia and bounce), seconds.
constexpr double kSettleSeconds = 2.0;
}  // namespace

// The girl is chosen before the boot so that the room is created with that choice already in
// place.
void MakeUpTest::SetUp() {
    GameFixture::SetUp();
    Char_Select = 1;
    boot();
}

void MakeUpTest::boot(engine::Size size, bool graphics) {
    support::BootOptions options;
    options.visibleSize = size;
    options.graphics = graphics;
    options.assetFolders = {assetFolder_};
    bootInto<MakeUp_View>(options);
    stage().step(1);  // the creation frame's pool drain: buttons are held by their lists alone
    ASSERT_NE(room(), nullptr);
}

// Folder and expected fault are set before the boot, which reads the folder. The folder stays set,
// so a later plain boot() in the same test uses it too.
void MakeUpTest::bootFrom(const std::string& folder, const std::string& brokenFile, bool graphics) {
    assetFolder_ = folder;
    allowAssetFault(brokenFile);
    boot({1024.0f, 768.0f}, graphics);
}

// Looks the room up afresh on each call, since another boot makes a new one; a pointer kept from
// before a boot must not be used. Gives null when the running scene has no such room as a direct
// child, as after leaving for another screen.
MakeUp_View* MakeUpTest::room() const {
    engine::Scene* scene = engine::Director::instance().runningScene();
    if (!scene) return nullptr;
    for (engine::Node* child : scene->children())
        if (auto* view = dynamic_cast<MakeUp_View*>(child)) return view;
    return nullptr;
}

engine::Node* MakeUpTest::node(const std::string& name) const {
    engine::Node* found = stage().find(name);
    EXPECT_NE(found, nullptr) << "no node named " << name;
    return found;
}

// Each round measures the button anew and either taps it or makes one drag towards it, so a far
// item takes several rounds. After 12 rounds without success it gives up, which also ends the
// search for a button taller than the shown part.
bool scrollToAndTap(engine::testing::Stage& stage, engine::ui::ScrollView* list, engine::Node* button) {
    for (int attempt = 0; attempt < 12; ++attempt) {
        engine::Rect window = list->windowRect();
        float shownBottom = std::max(window.minY(), 0.0f);
        float shownTop = std::min(window.maxY(), stage.visibleSize().height);
        engine::Rect box = button->boundingBox();
        engine::Vec2 low = list->innerContainer()->convertToWorldSpace({box.minX(), box.minY()});
        engine::Vec2 high = list->innerContainer()->convertToWorldSpace({box.maxX(), box.maxY()});
        if (low.y >= shownBottom && high.y <= shownTop) {
            stage.tap({(low.x + high.x) / 2.0f, (low.y + high.y) / 2.0f});
            return true;
        }
        // Below 40 points there is no room for a useful drag. The check also keeps reach at 10 or
        // more, so the bounds given to std::clamp stay in order.
        if (shownTop - shownBottom < 40.0f) return false;
        // Drag the list by what the button is off, at most most of the window, then let it settle.
        float needed = low.y < shownBottom ? shownBottom - low.y + 10.0f : shownTop - high.y - 10.0f;
        float reach = shownTop - shownBottom - 30.0f;
        // Positive drags upwards, negative downwards. The finger starts 15 points inside one edge
        // and ends at least 15 inside the other: with 100 to 500 shown and a button bottom at
        // -250, needed is 360, reach 370, and the finger goes from 115 to 475.
        float by = std::clamp(needed, -reach, reach);
        float fromY = by > 0.0f ? shownBottom + 15.0f : shownTop - 15.0f;
        stage.drag({window.midX(), fromY}, {window.midX(), fromY + by}, 40);
        // Without this wait the next round would measure a list that is still moving.
        stage.advance(kSettleSeconds);
    }
    return false;
}

bool pickItem(engine::testing::Stage& stage, MakeUp_View* r, int k, int n) {
    if (!scrollToAndTap(stage, r->categoryBar, r->categoryButtons[size_t(k)])) return false;
    // Both tables follow the order of Category, shifted by one: kHair is 7 and sits at index 6.
    // The room's own button arrays are indexed by the number itself, from 1.
    engine::ui::ScrollView* lists[] = {r->blushScroll,   r->eyeballScroll, r->eyeshadowScroll,
                                       r->eyebrowScroll, r->mascaraScroll, r->lipsScroll,
                                       r->hairScroll,    r->earringScroll};
    const MakeUp_View::ItemButtons* buttons[] = {&r->blushButtons,   &r->eyeballButtons, &r->eyeshadowButtons,
                                                 &r->eyebrowButtons, &r->mascaraButtons, &r->lipsButtons,
                                                 &r->hairButtons,    &r->earringButtons};
    return scrollToAndTap(stage, lists[k - 1], (*buttons[k - 1])[size_t(n)]);
}

void paint(engine::testing::Stage& stage, engine::Vec2 from, engine::Vec2 to, int moves) {
    stage.down(0, from);
    stage.step(1);
    for (int i = 1; i <= moves; ++i) {
        // Each point is computed from the start, so rounding does not add up and the last move
        // lands on `to`: from x 660 to 750 in 10 moves gives 669, 678 and so on to 750.
        stage.move(0, from + (to - from) * (float(i) / float(moves)));
        stage.step(1);
    }
    stage.up(0, to);
    stage.step(1);
}

void MakeUpTest::tapCategory(int k) {
    ASSERT_TRUE(scrollToAndTap(stage(), room()->categoryBar, room()->categoryButtons[size_t(k)]))
        << "category " << k;
}

// The qualified name is needed because this member hides the free function. A failed assertion
// leaves only this helper; the calling test runs on.
void MakeUpTest::pickItem(int k, int n) {
    ASSERT_TRUE(makeup_test::pickItem(stage(), room(), k, n)) << "category " << k << " item " << n;
}

void MakeUpTest::down(engine::Vec2 point, int id) {
    stage().down(id, point);
    stage().step(1);
}

void MakeUpTest::move(engine::Vec2 point, int id) {
    stage().move(id, point);
    stage().step(1);
}

void MakeUpTest::up(engine::Vec2 point, int id) {
    stage().up(id, point);
    stage().step(1);
}

int MakeUpTest::effectCount(const std::string& file) {
    int count = 0;
    for (const auto& call : stage().audio().callsOf("playEffect")) count += call.file == file ? 1 : 0;
    return count;
}

engine::platform::headless::HeadlessView& MakeUpTest::view() const {
    auto* headless =
        dynamic_cast<engine::platform::headless::HeadlessView*>(engine::Director::instance().glView());
    EXPECT_NE(headless, nullptr) << "boot with graphics for pixel reads";
    return *headless;
}

engine::Color4B MakeUpTest::Frame::at(int x, int y) const {
    // A point off the frame reads as transparent black instead of indexing outside the buffer.
    if (x < 0 || y < 0 || x >= width || y >= height) return engine::Color4B{0, 0, 0, 0};
    const std::uint8_t* p = &rgba[(size_t(height - 1 - y) * size_t(width) + size_t(x)) * 4];
    return engine::Color4B{p[0], p[1], p[2], p[3]};
}

MakeUpTest::Frame MakeUpTest::drawFrame() {
    Frame frame;
    view().drawFrame();
    EXPECT_TRUE(view().readScreen(frame.rgba));
    frame.width = view().framebufferWidth();
    frame.height = view().framebufferHeight();
    return frame;
}

MakeUpTest::Frame MakeUpTest::canvasContent() {
    Frame frame;
    engine::RenderTexture* canvas = room()->canvas;
    EXPECT_TRUE(stage().readTarget(canvas, frame.rgba));
    frame.width = canvas->pixelsWide();
    frame.height = canvas->pixelsHigh();
    return frame;
}

// Reads from the pack itself, even when the room was booted from another folder.
PlacedPicture PlacedPicture::load(const std::string& name, engine::Vec2 centre) {
    PlacedPicture picture;
    engine::DecodedImage image;
    std::string fault;
    EXPECT_TRUE(engine::decodePngFile(std::string(LAGUNELLA_PACK_DIR) + "/" + name, image, fault))
        << name << ": " << fault;
    picture.width = image.width;
    picture.height = image.height;
    picture.rgba = std::move(image.rgba);
    picture.centre = centre;
    return picture;
}

engine::Color4B PlacedPicture::under(int x, int y) const {
    // Screen pixel (x, y) covers [x, x + 1); the picture's lower left corner is centre - size / 2.
    int u = int(std::floor(float(x) + 0.5f - (centre.x - float(width) / 2.0f)));
    // Samples at the pixel's centre. floor matters just outside the picture: with height 100 and
    // centre 384 the lower edge is 334, so y 333 gives -0.5 and row -1, outside, where a plain
    // cast to int would give row 0.
    int rowFromBottom = int(std::floor(float(y) + 0.5f - (centre.y - float(height) / 2.0f)));
    if (u < 0 || rowFromBottom < 0 || u >= width || rowFromBottom >= height)
        return engine::Color4B{0, 0, 0, 0};
    const std::uint8_t* p = &rgba[(size_t(height - 1 - rowFromBottom) * size_t(width) + size_t(u)) * 4];
    return engine::Color4B{p[0], p[1], p[2], p[3]};
}

// Points outside the picture have alpha 0, so with a positive minAlpha a point closer than
// `radius` to the picture's border fails.
bool PlacedPicture::showsAround(int x, int y, int radius, int minAlpha) const {
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx)
            if (under(x + dx, y + dy).a < minAlpha) return false;
    return true;
}

// Scans upwards and leaves a row at its first match, so low keeps the first matching row and high
// ends on the last. Rows between them need not match.
std::pair<int, int> PlacedPicture::shownRows(int radius, int minAlpha) const {
    int left = int(centre.x) - width / 2, bottom = int(centre.y) - height / 2;
    int low = -1, high = -1;
    for (int y = bottom; y < bottom + height; ++y) {
        for (int x = left; x < left + width; ++x) {
            if (!showsAround(x, y, radius, minAlpha)) continue;
            if (low < 0) low = y;
            high = y;
            break;
        }
    }
    return {low, high};
}

// The casts drop the decimals, since a test name may not contain a dot.
std::string sizeName(const ::testing::TestParamInfo<engine::Size>& info) {
    return std::to_string(int(info.param.width)) + "x" + std::to_string(int(info.param.height));
}

bool near(engine::Color4B a, engine::Color4B b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

engine::Color4B over(engine::Color4B top, engine::Color4B below) {
    // Adding 127 rounds to nearest: 201 at alpha 128 over 0 gives 25855 / 255 = 101, where plain
    // division would give 100. Alpha 0 returns the lower colour exactly and 255 the upper.
    auto mix = [&](int t, int b) { return (unsigned char)((t * top.a + b * (255 - top.a) + 127) / 255); };
    return engine::Color4B{mix(top.r, below.r), mix(top.g, below.g), mix(top.b, below.b), 255};
}

}  // namespace makeup_test
