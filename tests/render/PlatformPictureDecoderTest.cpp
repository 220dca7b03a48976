// Pictures decoded by the platform (as the browser decodes them on the web), through the real
// renderer with a stand-in decoder that decodes here and delivers when told: the pixels drawn are
// those of the engine's own decode, the picture areas table lets the device keep only what shows,
// a missing or partial table falls back to whole pictures with one line, a picture the platform
// cannot decode becomes the placeholder, a picture drawn before its pixels arrived is decoded at
// once and the platform's pixels dropped, a context lost during an upload is waited out, and
// target work that needs a picture still loading waits for it.

#include <GLES2/gl2.h>

#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "RenderTestSupport.h"
#include "engine/base/FileFaults.h"
#include "engine/director/Director.h"
#include "engine/render/ImageDecoder.h"
#include "engine/render/PictureAreaTable.h"
#include "engine/render/PictureLoader.h"
#include "engine/render/PlatformPictureDecoder.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Node.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"

namespace render_test {
namespace {

using engine::PictureLoader;
using engine::PlatformPictureDecoder;
using engine::TextureCache;

// Decodes with the engine's decoder at start, holds the result until deliver(), uploads the part
// asked for with glTexImage2D.
class StandInDecoder : public PlatformPictureDecoder {
  public:
    struct Held {
        bool ok = false;
        int width = 0, height = 0;
        std::vector<std::uint8_t> rgba;
        std::string fault;
    };

    bool start(std::uint64_t id, const std::vector<std::uint8_t>& bytes, const engine::TexelRect& part,
               std::string&) override {
        ++starts;
        engine::DecodedImage image;
        Held held;
        if (refuse) {
            held.fault = "the browser cannot decode it (EncodingError)";
        } else if (engine::decodePngBytes(bytes.data(), bytes.size(), image, held.fault)) {
            held.ok = true;
            held.width = part.width;
            held.height = part.height;
            for (int y = part.y; y < part.y + part.height; ++y) {
                const std::uint8_t* row =
                    image.rgba.data() + (std::size_t(y) * std::size_t(image.width) + part.x) * 4;
                held.rgba.insert(held.rgba.end(), row, row + std::size_t(part.width) * 4);
            }
        }
        decoding[id] = std::move(held);
        return true;
    }
    void collect(std::vector<Finished>& finished) override {
        for (std::uint64_t id : ready) {
            const Held& held = decoding[id];
            finished.push_back(Finished{id, held.ok, held.width, held.height, held.fault});
        }
        ready.clear();
    }
    bool canUploadNow(std::uint64_t) override {
        ++asked;
        return !notNow;
    }
    bool canStartNow() override {
        ++askedToStart;
        return !notNowStart;
    }
    Upload uploadToBoundTexture(std::uint64_t id) override {
        if (lost) return Upload::ContextLost;
        auto found = decoding.find(id);
        if (found == decoding.end() || !found->second.ok) return Upload::Failed;
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        // A failing upload, as WebGL's: the call returns, and only glGetError tells.
        int width = failUploads > 0 ? -1 : found->second.width;
        failUploads -= failUploads > 0 ? 1 : 0;
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, found->second.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     found->second.rgba.data());
        ++uploads;
        return Upload::Done;
    }
    void discard(std::uint64_t id) override {
        decoding.erase(id);
        discarded.insert(id);
    }
    // Every decode started so far finishes (as the browser's promises settle).
    void deliver() {
        for (const auto& [id, held] : decoding) ready.push_back(id);
    }

    std::map<std::uint64_t, Held> decoding;  // started and not discarded
    std::vector<std::uint64_t> ready;
    std::set<std::uint64_t> discarded;
    int starts = 0, uploads = 0, asked = 0, askedToStart = 0;
    int failUploads = 0;  // the next uploads that leave a GL error
    bool refuse = false, lost = false, notNow = false, notNowStart = false;
};

// A mostly transparent picture (a 6 x 4 patch in 40 x 40), an opaque one and one of one colour.
std::vector<std::uint8_t> patchPixels() {
    std::vector<std::uint8_t> rgba(40 * 40 * 4, 0);
    for (int y = 10; y < 14; ++y)
        for (int x = 20; x < 26; ++x) {
            std::uint8_t* p = &rgba[std::size_t(y * 40 + x) * 4];
            p[0] = std::uint8_t(40 * (x - 19));
            p[1] = 200;
            p[2] = std::uint8_t(60 * (y - 9));
            p[3] = std::uint8_t(x == 20 ? 128 : 255);
        }
    return rgba;
}
std::vector<std::uint8_t> solidPixels() {
    std::vector<std::uint8_t> rgba(30 * 20 * 4);
    for (std::size_t i = 0; i < rgba.size(); i += 4) {
        rgba[i] = 10;
        rgba[i + 1] = 120;
        rgba[i + 2] = 230;
        rgba[i + 3] = 255;
    }
    return rgba;
}

class PlatformPictureDecoderTest : public HeadlessGlTest {
  protected:
    void SetUp() override {
        HeadlessGlTest::SetUp();
        writePicture("patch.png", 40, 40, patchPixels());
        writePicture("quads.png", 40, 40, quadrantPixels(40));
        writePicture("solid.png", 30, 20, solidPixels());
    }
    void TearDown() override {
        PictureLoader::instance().stop();
        PlatformPictureDecoder::install(nullptr);
        HeadlessGlTest::TearDown();
    }
    // The table as the bundle's tool writes it, for the pictures named (from the engine's decode).
    void writeTable(std::initializer_list<const char*> names, const char* sizeChangedName = nullptr) {
        std::string table = std::string(engine::PictureAreaTable::kHeader) + "\n";
        for (const char* name : names) {
            std::string path = assetFolder() + "/" + name;
            engine::DecodedImage image;
            std::string fault;
            ASSERT_TRUE(engine::decodePngFile(path, image, fault)) << fault;
            std::FILE* file = std::fopen(path.c_str(), "rb");
            std::fseek(file, 0, SEEK_END);
            engine::PictureAreaEntry entry{image.width, image.height, std::size_t(std::ftell(file)),
                                           image.visible};
            std::fclose(file);
            if (sizeChangedName && std::string(name) == sizeChangedName) entry.fileBytes += 1;
            table += engine::PictureAreaTable::formatLine(name, entry);
        }
        writeBytes(engine::PictureAreaTable::kFileName,
                   std::vector<std::uint8_t>(table.begin(), table.end()));
    }
    void startOnPlatform() {
        PlatformPictureDecoder::install(&decoder);
        engine::PictureLoaderSettings settings;
        settings.workers = 0;
        settings.uploadSecondsPerFrame = 1.0;  // every picture in the frame it arrives
        PictureLoader::instance().start(settings);
    }
    // A scene of the three pictures, turned a little so that none is drawn unscaled at the origin.
    engine::Node* scene() {
        engine::Node* root = engine::Node::create();
        float x = 25.0f;
        for (const char* name : {"patch.png", "quads.png", "solid.png"}) {
            engine::Sprite* sprite = engine::Sprite::create(name);
            sprite->setPosition(x, 60.0f);
            root->addChild(sprite, 0, name);
            x += 50.0f;
        }
        return root;
    }
    std::vector<std::uint8_t> screen() {
        int width = 0, height = 0;
        std::vector<std::uint8_t> rgba;
        EXPECT_TRUE(device().readScreen(width, height, rgba));
        return rgba;
    }
    // A frame's loading, as the Director runs it for pictures outside any scene.
    static void stepLoader() {
        PictureLoader::instance().releaseUnclaimed();
        PictureLoader::instance().step();
    }
    // Delivers and steps until the loader has nothing left.
    void settle() {
        for (int i = 0; i < 20 && PictureLoader::instance().pending() > 0; ++i) {
            decoder.deliver();
            stepLoader();
        }
        ASSERT_EQ(PictureLoader::instance().pending(), 0);
    }
    // The screen as the engine's own decoder draws the scene (no platform, no loader).
    std::vector<std::uint8_t> drawnHere() {
        engine::Node* root = scene();
        root->retain();
        drawFrame(root);
        std::vector<std::uint8_t> pixels = screen();
        root->release();
        TextureCache::instance().removeAll();
        return pixels;
    }
    static engine::Texture* cached(const std::string& name) { return TextureCache::instance().find(name); }

    StandInDecoder decoder;
};

TEST_F(PlatformPictureDecoderTest, PicturesDecodedByThePlatformDrawAsDecodedHereKeepingOnlyWhatShows) {
    std::vector<std::uint8_t> expected = drawnHere();
    writeTable({"patch.png", "quads.png", "solid.png"});
    startOnPlatform();
    engine::Node* root = scene();
    root->retain();
    settle();
    drawFrame(root);

    EXPECT_EQ(screen(), expected);
    EXPECT_EQ(PictureLoader::instance().decodedAtDraw(), 0);
    EXPECT_EQ(PictureLoader::instance().platformUploads(), 3);
    EXPECT_EQ(decoder.starts, 2) << "the picture of one colour needs no decode";
    EXPECT_TRUE(decoder.decoding.empty()) << "every decoded picture was discarded once uploaded";
    engine::Texture* patch = cached("patch.png");
    EXPECT_EQ(patch->gpuWide, 8);
    EXPECT_EQ(patch->gpuHigh, 6);
    EXPECT_EQ(patch->gpuLeft, 19);
    EXPECT_EQ(patch->gpuTop, 9);
    EXPECT_EQ(patch->gpuBytes, 8u * 6u * 4u);
    EXPECT_EQ(cached("solid.png")->gpuBytes, 4u);
    EXPECT_EQ(cached("quads.png")->gpuWide, 40);
    EXPECT_TRUE(logLines().empty()) << logLines().front();
    root->release();
}

TEST_F(PlatformPictureDecoderTest, WithoutATableOrItsEntryAPictureIsUploadedWholeWithOneLine) {
    struct Case {
        const char* what;
        bool table;
        const char* sizeChanged;
        std::vector<std::string> lines;  // what the log says
    };
    // clang-format off
    const Case cases[] = {
        {"no table", false, nullptr, {"picture-areas.txt: not found; its pictures are uploaded whole"}},
        {"not in the table", true, nullptr, {"/patch.png: not in picture-areas.txt; uploaded whole"}},
        {"another file", true, "patch.png", {"/patch.png: another file than in picture-areas.txt; uploaded whole"}},
    };
    // clang-format on
    std::vector<std::uint8_t> expected = drawnHere();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::remove((assetFolder() + "/" + engine::PictureAreaTable::kFileName).c_str());
        if (c.table && c.sizeChanged) writeTable({"patch.png", "quads.png", "solid.png"}, c.sizeChanged);
        if (c.table && !c.sizeChanged) writeTable({"quads.png", "solid.png"});
        engine::forgetFileFaults();
        std::size_t linesBefore = logLines().size();
        startOnPlatform();
        engine::Node* root = scene();
        root->retain();
        settle();
        drawFrame(root);
        drawFrame(root);

        EXPECT_EQ(screen(), expected);
        EXPECT_EQ(cached("patch.png")->gpuWide, 40) << "the whole picture";
        EXPECT_FALSE(cached("patch.png")->visibleAreaKnown);
        std::vector<std::string> lines(logLines().begin() + std::ptrdiff_t(linesBefore), logLines().end());
        ASSERT_EQ(lines.size(), c.lines.size());
        for (std::size_t i = 0; i < lines.size(); ++i)
            EXPECT_NE(lines[i].find(c.lines[i]), std::string::npos) << lines[i];
        root->release();
        PictureLoader::instance().stop();
        TextureCache::instance().removeAll();
    }
}

TEST_F(PlatformPictureDecoderTest, APictureThePlatformCannotDecodeBecomesThePlaceholderWithOneLine) {
    writeTable({"patch.png", "quads.png", "solid.png"});
    decoder.refuse = true;
    startOnPlatform();
    engine::Sprite* sprite = engine::Sprite::create("quads.png");
    sprite->retain();
    sprite->setPosition(80.0f, 60.0f);
    settle();
    drawFrame(sprite);
    drawFrame(sprite);

    EXPECT_TRUE(sprite->texture()->isPlaceholder());
    EXPECT_EQ(pixel(80 - 20 + 2, 60 + 20 - 3), kMagenta);
    EXPECT_EQ(sprite->contentSize(), engine::Size(40.0f, 40.0f));
    EXPECT_EQ(loggedLinesWith("quads.png: the browser cannot decode it (EncodingError)"), 1);
    EXPECT_EQ(int(logLines().size()), 1);
    EXPECT_TRUE(decoder.decoding.empty());
    sprite->release();
}

TEST_F(PlatformPictureDecoderTest, APictureDrawnBeforeItsPixelsArrivedIsDecodedAtOnceAndThePlatformsDropped) {
    std::vector<std::uint8_t> expected = drawnHere();
    writeTable({"patch.png", "quads.png", "solid.png"});
    startOnPlatform();
    engine::Node* root = scene();
    root->retain();
    stepLoader();  // decodes started, nothing delivered
    ASSERT_EQ(decoder.starts, 2);
    drawFrame(root);

    EXPECT_EQ(screen(), expected);
    // The picture of one colour needs no pixels: it was on the device after that step.
    EXPECT_EQ(PictureLoader::instance().decodedAtDraw(), 2);
    EXPECT_TRUE(decoder.decoding.empty()) << "the platform's decodes were discarded";
    EXPECT_EQ(decoder.discarded.size(), 2u);
    decoder.deliver();
    stepLoader();
    EXPECT_EQ(decoder.uploads, 0) << "nothing arrives for a picture already drawn";
    EXPECT_EQ(PictureLoader::instance().pending(), 0);
    root->release();
}

TEST_F(PlatformPictureDecoderTest, AnUploadThatMeetsALostContextWaitsForItsReturn) {
    writeTable({"patch.png", "quads.png", "solid.png"});
    startOnPlatform();
    engine::Sprite* sprite = engine::Sprite::create("quads.png");
    sprite->retain();
    sprite->setPosition(80.0f, 60.0f);
    decoder.lost = true;  // gone, and not yet announced
    for (int i = 0; i < 3; ++i) {
        decoder.deliver();
        stepLoader();
    }
    EXPECT_TRUE(PictureLoader::instance().isBusy()) << "still to upload";
    EXPECT_FALSE(sprite->texture()->isPlaceholder());
    decoder.lost = false;
    settle();
    drawFrame(sprite);

    EXPECT_EQ(decoder.uploads, 1);
    EXPECT_EQ(pixel(80 - 20 + 2, 60 + 20 - 3), kRed);
    EXPECT_EQ(pixel(80 + 20 - 3, 60 - 20 + 2), kWhite);
    EXPECT_TRUE(logLines().empty()) << logLines().front();
    sprite->release();
}

TEST_F(PlatformPictureDecoderTest, AnUploadThePlatformPutsOffWaitsForALaterFrameAndLosesNothing) {
    writeTable({"patch.png", "quads.png", "solid.png"});
    startOnPlatform();
    engine::Sprite* sprite = engine::Sprite::create("quads.png");
    sprite->retain();
    sprite->setPosition(80.0f, 60.0f);
    decoder.notNow = true;
    for (int i = 0; i < 3; ++i) {
        decoder.deliver();
        stepLoader();
    }
    EXPECT_GE(decoder.asked, 2) << "asked again in each later frame";
    EXPECT_EQ(decoder.uploads, 0);
    EXPECT_TRUE(PictureLoader::instance().isBusy()) << "still to upload";
    EXPECT_FALSE(sprite->texture()->isPlaceholder());
    EXPECT_EQ(decoder.decoding.size(), 1u) << "its pixels are kept meanwhile";
    decoder.notNow = false;
    settle();
    drawFrame(sprite);

    EXPECT_EQ(decoder.uploads, 1);
    EXPECT_EQ(PictureLoader::instance().decodedAtDraw(), 0);
    EXPECT_EQ(pixel(80 - 20 + 2, 60 + 20 - 3), kRed);
    EXPECT_EQ(pixel(80 + 20 - 3, 60 - 20 + 2), kWhite);
    EXPECT_TRUE(logLines().empty()) << logLines().front();
    sprite->release();
}

TEST_F(PlatformPictureDecoderTest, AStartThePlatformPutsOffWaitsUnreadForALaterFrameAndLosesNothing) {
    writeTable({"patch.png", "quads.png", "solid.png"});
    startOnPlatform();
    engine::Sprite* sprite = engine::Sprite::create("quads.png");
    sprite->retain();
    sprite->setPosition(80.0f, 60.0f);
    decoder.notNowStart = true;
    for (int i = 0; i < 3; ++i) {
        decoder.deliver();
        stepLoader();
    }
    EXPECT_GE(decoder.askedToStart, 2) << "asked again in each later frame";
    EXPECT_EQ(decoder.starts, 0) << "not even one a frame: the platform's budget decides";
    EXPECT_TRUE(PictureLoader::instance().isBusy()) << "still to load";
    EXPECT_FALSE(sprite->texture()->isPlaceholder());
    decoder.notNowStart = false;
    settle();
    drawFrame(sprite);

    EXPECT_EQ(decoder.starts, 1);
    EXPECT_EQ(decoder.uploads, 1);
    EXPECT_EQ(PictureLoader::instance().decodedAtDraw(), 0);
    EXPECT_EQ(pixel(80 - 20 + 2, 60 + 20 - 3), kRed);
    EXPECT_EQ(pixel(80 + 20 - 3, 60 - 20 + 2), kWhite);
    EXPECT_TRUE(logLines().empty()) << logLines().front();
    sprite->release();
}

// Uploads checked once a frame, as on the web.
class UploadsCheckedOnceTest : public PlatformPictureDecoderTest {
  protected:
    UploadsCheckedOnceTest() { deviceSettings.checkUploadsOncePerFrame = true; }
};

TEST_F(UploadsCheckedOnceTest,
       AFailedUploadFoundAsTheNextFrameBeginsLoadsAgainAndLaterUploadsAreCheckedEach) {
    writePicture("second.png", 40, 40, quadrantPixels(40));
    writeTable({"patch.png", "quads.png", "solid.png", "second.png"});
    startOnPlatform();
    engine::Sprite* quads = engine::Sprite::create("quads.png");
    quads->retain();
    quads->setPosition(80.0f, 60.0f);
    settle();  // uploaded, all well
    drawFrame(quads);
    EXPECT_TRUE(logLines().empty()) << logLines().front();

    engine::Sprite* patch = engine::Sprite::create("patch.png");
    patch->retain();
    patch->setPosition(40.0f, 60.0f);
    decoder.failUploads = 1;
    settle();  // uploaded, and GL not asked yet
    ASSERT_EQ(decoder.uploads, 2);
    drawFrame(patch);  // the frame it was uploaded in does not wait for the answer
    EXPECT_EQ(loggedLinesWith("after uploading"), 0);
    drawFrame(patch);  // the next asks first, and the picture is drawn from its pixels

    EXPECT_EQ(loggedLinesWith("after uploading"), 1);
    EXPECT_EQ(loggedLinesWith("patch.png; loaded again"), 1) << logLines().front();
    EXPECT_FALSE(patch->texture()->isPlaceholder());
    EXPECT_EQ(pixel(40 - 20 + 22, 60 + 20 - 12 - 1).g, 200) << "the patch is drawn";

    settle();  // what that answer covered (the quads too) is loaded again
    EXPECT_FALSE(quads->texture()->isPlaceholder());

    // From now on an upload that fails is found at once: the placeholder, as on the desktop.
    engine::Sprite* second = engine::Sprite::create("second.png");
    second->retain();
    second->setPosition(80.0f, 60.0f);
    decoder.failUploads = 1;
    settle();
    drawFrame(second);
    EXPECT_TRUE(second->texture()->isPlaceholder());
    EXPECT_EQ(loggedLinesWith("second.png: the decoded picture could not be uploaded"), 1);
    EXPECT_EQ(pixel(80 - 20 + 2, 60 + 20 - 3), kMagenta);
    EXPECT_EQ(loggedLinesWith("after uploading"), 1) << "no second line for the same error";
    quads->release();
    patch->release();
    second->release();
}

class DeferredTargetTest : public PlatformPictureDecoderTest {
  protected:
    DeferredTargetTest() { deviceSettings.deferTargetsWhileLoading = true; }
};

TEST_F(DeferredTargetTest, TargetWorkNeedingAPictureStillLoadingWaitsForItAndThenDrawsTheSame) {
    writeTable({"patch.png", "quads.png", "solid.png"});
    startOnPlatform();
    engine::RenderTexture* canvas = engine::RenderTexture::create(kScreenWide, kScreenHigh);
    canvas->retain();
    canvas->setPosition(kScreenWide / 2.0f, kScreenHigh / 2.0f);
    engine::Sprite* sprite = engine::Sprite::create("quads.png");
    sprite->retain();
    sprite->setPosition(80.0f, 60.0f);
    canvas->beginWithClear(0.0f, 0.0f, 0.0f, 1.0f);
    canvas->visitInto(sprite);
    canvas->end();  // made as a screen is made: the picture is still loading

    EXPECT_EQ(PictureLoader::instance().decodedAtDraw(), 0) << "the target work waited";
    settle();
    drawFrame(canvas);
    EXPECT_EQ(PictureLoader::instance().decodedAtDraw(), 0);
    EXPECT_EQ(decoder.uploads, 1);
    EXPECT_EQ(pixel(80 - 20 + 2, 60 + 20 - 3), kRed);
    EXPECT_EQ(pixel(80 + 20 - 3, 60 - 20 + 2), kWhite);

    // Reading a target back cannot wait: what waits for it is done at once.
    engine::Sprite* other = engine::Sprite::create("patch.png");
    other->setPosition(80.0f, 60.0f);
    canvas->begin();
    canvas->visitInto(other);
    canvas->end();
    std::vector<std::uint8_t> texels;
    ASSERT_TRUE(canvas->readPixels(texels));
    EXPECT_EQ(PictureLoader::instance().decodedAtDraw(), 1);
    // The patch's texel row 12, column 22: the picture's top is 20 points above its centre.
    const std::uint8_t* patchTexel =
        &texels[(std::size_t(kScreenHigh - (60 + 20) + 12) * kScreenWide + (80 - 20 + 22)) * 4];
    EXPECT_EQ(patchTexel[1], 200) << "the patch was drawn into the canvas";
    sprite->release();
    canvas->release();
    EXPECT_TRUE(logLines().empty()) << logLines().front();
}

// Target work that waited for a large picture does not join the frame whose upload made that
// picture's texture (the driver's allocation is that frame's share): it runs as the next frame
// begins, and draws the same.
TEST_F(DeferredTargetTest, WaitingTargetWorkSkipsTheFrameThatMadeALargeTexture) {
    for (const char* name : {"large.png", "large2.png", "large3.png"})
        writePicture(name, 512, 512, quadrantPixels(512));  // 1 MB of texels each
    writeTable({"large.png", "large2.png", "large3.png"});
    startOnPlatform();
    engine::RenderTexture* canvas = engine::RenderTexture::create(kScreenWide, kScreenHigh);
    canvas->retain();
    engine::Sprite* sprite = engine::Sprite::create("large.png");
    sprite->retain();
    sprite->setPosition(80.0f, 60.0f);  // its middle, where its four colours meet, at the canvas's
    canvas->beginWithClear(0.0f, 0.0f, 0.0f, 1.0f);
    canvas->visitInto(sprite);
    canvas->end();
    EXPECT_GT(device().deferredCommands(), 0) << "waits for the picture";
    settle();
    engine::Node* elsewhere = engine::Node::create();
    elsewhere->retain();
    drawFrame(elsewhere);
    EXPECT_GT(device().deferredCommands(), 0) << "not in the frame after the large texture was made";
    drawFrame(elsewhere);
    EXPECT_EQ(device().deferredCommands(), 0) << "the next frame carries it out";
    std::vector<std::uint8_t> texels;
    ASSERT_TRUE(canvas->readPixels(texels));
    auto at = [&](int x, int y) {  // target texel from the lower left (rows run bottom up)
        const std::uint8_t* p =
            &texels[(std::size_t(kScreenHigh - 1 - y) * kScreenWide + std::size_t(x)) * 4];
        return engine::Color4B{p[0], p[1], p[2], p[3]};
    };
    EXPECT_EQ(at(70, 70), kRed) << "the picture's top left quadrant";
    EXPECT_EQ(at(90, 50), kWhite) << "its bottom right";
    EXPECT_EQ(PictureLoader::instance().decodedAtDraw(), 0);

    // Large textures made before every frame: the kept work gives way to one frame, not to all.
    engine::Sprite* second = engine::Sprite::create("large2.png");
    second->retain();
    second->setPosition(80.0f, 60.0f);
    canvas->begin();
    canvas->visitInto(second);
    canvas->end();
    settle();
    drawFrame(elsewhere);
    EXPECT_GT(device().deferredCommands(), 0) << "gave way to the frame that made large2.png";
    engine::Sprite* third = engine::Sprite::create("large3.png");
    third->retain();
    settle();  // large3.png made before the next frame too
    drawFrame(elsewhere);
    EXPECT_EQ(device().deferredCommands(), 0) << "not a second time in a row";
    second->release();
    third->release();
    elsewhere->release();
    sprite->release();
    canvas->release();
    EXPECT_TRUE(logLines().empty()) << logLines().front();
}

// Target work kept in several lists (a canvas painted in parts while its pictures loaded) runs
// one list a frame once they have arrived, in order, and says it waits meanwhile; showing the
// canvas while lists still wait carries them all out first.
TEST_F(DeferredTargetTest, WaitingTargetWorkRunsOneListAFrame) {
    writePicture("late.png", 40, 40, quadrantPixels(40));
    writeTable({"patch.png", "quads.png", "solid.png", "late.png"});
    startOnPlatform();
    engine::RenderTexture* canvas = engine::RenderTexture::create(kScreenWide, kScreenHigh);
    canvas->retain();
    canvas->setPosition(kScreenWide / 2.0f, kScreenHigh / 2.0f);
    auto sprite = [](const char* name, float x) {
        engine::Sprite* made = engine::Sprite::create(name);
        made->retain();
        made->setPosition(x, 60.0f);
        return made;
    };
    engine::Sprite* quads = sprite("quads.png", 40.0f);
    engine::Sprite* patch = sprite("patch.png", 120.0f);
    auto paint = [canvas](engine::Sprite* picture) {
        canvas->begin();
        canvas->visitInto(picture);
        canvas->end();
    };
    canvas->clear(0.0f, 0.0f, 1.0f, 1.0f);  // needs no picture: carried out at once
    EXPECT_EQ(device().deferredCommands(), 0);
    paint(quads);
    const int oneList = device().deferredCommands();
    paint(patch);
    paint(quads);
    ASSERT_GT(oneList, 0);
    EXPECT_EQ(device().deferredCommands(), 3 * oneList);
    EXPECT_FALSE(device().hasWaitingWork()) << "its pictures are still loading";
    settle();
    EXPECT_TRUE(device().hasWaitingWork());
    engine::Node* elsewhere = engine::Node::create();
    elsewhere->retain();
    std::vector<int> left;
    for (int frame = 0; frame < 3; ++frame) {
        drawFrame(elsewhere);
        left.push_back(device().deferredCommands());
    }
    EXPECT_EQ(left, (std::vector<int>{2 * oneList, oneList, 0})) << "a list a frame";
    EXPECT_FALSE(device().hasWaitingWork());
    drawFrame(canvas);
    EXPECT_EQ(pixel(40 - 20 + 2, 60 + 20 - 3), kRed) << "the quadrants";
    EXPECT_EQ(pixel(120 - 20 + 22, 60 + 20 - 12 - 1).g, 200) << "the patch";
    EXPECT_EQ(pixel(80, 10), kBlue) << "the clear";

    engine::Sprite* late = sprite("late.png", 120.0f);
    paint(late);
    paint(quads);
    settle();
    EXPECT_EQ(device().deferredCommands(), 2 * oneList);
    drawFrame(canvas);  // shown: both lists first
    EXPECT_EQ(device().deferredCommands(), 0);
    EXPECT_EQ(pixel(120 - 20 + 2, 60 + 20 - 3), kRed) << "the late quadrants over the patch";
    EXPECT_EQ(PictureLoader::instance().decodedAtDraw(), 0);
    for (engine::Ref* held : std::initializer_list<engine::Ref*>{elsewhere, quads, patch, late, canvas})
        held->release();
    EXPECT_TRUE(logLines().empty()) << logLines().front();
}

}  // namespace
}  // namespace render_test
