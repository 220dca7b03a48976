// Picture sizes from PNG headers, placeholders for bad files, the cache, the renderer's queue.

#include "EngineTest.h"

#include "engine/render/ImageInfo.h"

using namespace engine;

class TextureTest : public EngineTest {};

TEST_F(TextureTest, PictureSizesComeFromThePngHeader) {
    AssetFolder assets;
    assets.writePngHeader("good.png", 300, 91);
    std::string png = std::string("\x89PNG\r\n\x1a\n", 8);
    assets.writeBytes("text.png", "hello, this is not a picture at all");
    assets.writeBytes("short.png", png + "\x00\x00");
    assets.writeBytes("tiny.png", "\x89P");
    // The length is passed because the literal begins with zero bytes, which would end it at once
    // as a C string. The file is long enough for a header, but its first chunk is IEND where a PNG
    // must start with IHDR, so the fault is a bad header and not a truncated one.
    assets.writeBytes("chunk.png", png + std::string("\x00\x00\x00\x0dIEND", 8) + std::string(8, '\x01'));
    struct Case {
        const char* file;
        bool ok;
        const char* fault;
    };
    // The signature is judged before the length: "tiny.png" is too short for either and counts as
    // not a PNG, while "truncated header" needs a whole signature first. A good file leaves the
    // fault empty.
    const Case cases[] = {
        {"good.png", true, ""},
        {"text.png", false, "not a PNG file"},
        {"short.png", false, "truncated header"},
        {"tiny.png", false, "not a PNG file"},
        {"chunk.png", false, "bad header"},
        {"absent.png", false, "not found"},
    };
    for (const Case& c : cases) {
        int w = 0, h = 0;
        // Fresh for each case, so a fault from the file before cannot pass for this one's.
        std::string fault;
        EXPECT_EQ(readPictureSize(c.file, w, h, fault), c.ok) << c.file;
        EXPECT_EQ(fault, c.fault) << c.file;
        if (c.ok) {
            // Width and height differ, so swapping them would fail.
            EXPECT_EQ(std::pair(w, h), std::pair(300, 91));
        }
    }
}

TEST_F(TextureTest, TheCacheSharesPicturesAndLogsABadOneOnce) {
    AssetFolder assets;
    assets.writePngHeader("Main_play.png", 120, 80);
    // A signature with nothing after it, which is reported as a truncated header.
    assets.writeBytes("broken.png", std::string("\x89PNG\r\n\x1a\n", 8));
    TextureCache& cache = TextureCache::instance();
    Texture* play = cache.picture("Main_play.png");
    EXPECT_EQ(cache.picture("Main_play.png"), play);
    EXPECT_EQ(play->contentSize(), Size(120.0f, 80.0f));
    EXPECT_FALSE(play->isPlaceholder());
    EXPECT_EQ(play->path(), assets.path("Main_play.png"));

    for (const char* name : {"missing.png", "broken.png"}) {
        Texture* placeholder = cache.picture(name);
        EXPECT_TRUE(placeholder->isPlaceholder()) << name;
        EXPECT_EQ(placeholder->pixelsWide(), Texture::kPlaceholderSize);
        // The placeholder is cached like a real picture. Asking again gives the same object and
        // adds no line to the log checked below.
        EXPECT_EQ(cache.picture(name), placeholder);
    }
    EXPECT_EQ(logLines, (std::vector<std::string>{"missing.png: not found", "broken.png: truncated header"}));
}

TEST_F(TextureTest, ABadPictureIsNamedOnceHoweverOftenTheCacheLetsItGoAndItIsAskedAgain) {
    AssetFolder assets;
    assets.writeBytes("broken.png", "not a picture");
    // Six requests in three visits, yet two log lines. The cache is emptied between visits, so
    // what has been logged must be remembered apart from the cached textures.
    for (int visit = 0; visit < 3; ++visit) {
        for (const char* name : {"missing.png", "broken.png"}) {
            EXPECT_TRUE(TextureCache::instance().picture(name)->isPlaceholder());
        }
        // Without this frame the pool's references would make the placeholders look used, and the
        // removal would keep them.
        frames(1);  // the pool lets go of the factories' references
        TextureCache::instance().removeUnusedTextures();
        EXPECT_EQ(TextureCache::instance().find("missing.png"), nullptr) << "the placeholder was let go";
    }
    EXPECT_EQ(logLines, (std::vector<std::string>{"missing.png: not found", "broken.png: not a PNG file"}));
}

TEST_F(TextureTest, RemovingUnusedTexturesKeepsThoseInUse) {
    AssetFolder assets;
    assets.writePngHeader("used.png", 4, 4);
    assets.writePngHeader("unused.png", 4, 4);
    runScene();
    // The sprite in the scene holds its texture. The picture asked for on the next line has no
    // holder beyond the cache once the pool has drained.
    layer()->addChild(Sprite::create("used.png"));
    TextureCache::instance().picture("unused.png");
    frames(1);  // the pool lets go of the factories' references
    TextureCache::instance().removeUnusedTextures();
    EXPECT_NE(TextureCache::instance().find("used.png"), nullptr);
    EXPECT_EQ(TextureCache::instance().find("unused.png"), nullptr);
    EXPECT_EQ(TextureCache::instance().size(), 1);
}

TEST_F(TextureTest, TheQueueKeepsItsTexturesAliveAndADyingTextureTellsTheDevice) {
    RecordingDevice device;
    // The device is made current but is not given to the renderer, so a release counted here comes
    // from the texture's end and not from drawing.
    RenderDevice::setCurrent(&device);
    Renderer renderer;
    Texture* texture = Texture::createPixels("dot", 1, 1, {255, 0, 0, 255});
    Vertex quad[4];
    renderer.addQuad(texture, BlendFunc::alphaStraight(), quad);
    // Drops the factory's reference. The texture would die here if the queue did not hold one of
    // its own.
    AutoreleasePool::drain();
    ASSERT_EQ(renderer.commands().size(), 1u);
    EXPECT_EQ(texture->referenceCount(), 1u);  // only the queue holds it now
    EXPECT_EQ(device.released, 0);
    renderer.flush();  // no device on this renderer: dropped, and the texture with it
    EXPECT_TRUE(renderer.commands().empty());
    EXPECT_EQ(device.released, 1);
}

TEST_F(TextureTest, ARenderTargetEndCarriesTheQueueOut) {
    RecordingDevice device;
    Renderer renderer;
    renderer.setDevice(&device);
    Texture* target = Texture::createTarget(64, 32);
    renderer.beginTarget(target);
    renderer.setColorMask(false, false, false, true);
    renderer.clear(Color4F{0.0f, 0.0f, 0.0f, 0.0f});
    // Commands only pile up in the renderer until the target ends.
    EXPECT_TRUE(device.commands.empty());
    renderer.endTarget();
    // Begin, colour mask, clear and end, in the order they were queued. The end is part of the
    // batch it sends.
    ASSERT_EQ(device.commands.size(), 4u);
    EXPECT_EQ(device.commands[0].type, RenderCommand::Type::BeginTarget);
    EXPECT_EQ(device.commands[0].texture, target);
    EXPECT_FALSE(device.commands[1].mask[0]);
    EXPECT_TRUE(device.commands[1].mask[3]);
    EXPECT_EQ(device.commands[3].type, RenderCommand::Type::EndTarget);
    EXPECT_TRUE(renderer.commands().empty());
}
