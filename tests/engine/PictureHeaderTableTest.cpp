// The picture headers read ahead: what the table answers (pictures read well) and what it leaves
// to the cache (broken, missing, unlisted, too large for the device), that it reads on a thread of
// its own through the installed source, that a new search path, source or boot is never answered
// from an old one, and that the cache sizes pictures from it with the placeholder and its one log
// line for a bad file as before.

#include "EngineTest.h"

#include <mutex>
#include <set>
#include <thread>

#include "engine/base/AssetFiles.h"
#include "engine/render/PictureHeaderTable.h"
#include "engine/render/PictureLimits.h"

using namespace engine;

namespace {

class PictureHeaderTableTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        TextureCache::instance().resetStats();
    }
    void TearDown() override {
        table().clear();
        TextureCache::instance().removeAll();
        AssetFiles::install(nullptr);
        setLargestTextureSide(0);
        EngineTest::TearDown();
    }
    static PictureHeaderTable& table() { return PictureHeaderTable::instance(); }
    static void readAhead() {
        table().start();
        table().waitUntilRead();
    }
    // The size the table answers for `name`, or (-1, -1) when it has no answer.
    static std::pair<int, int> answer(const std::string& name) {
        PictureHeader header;
        if (!table().find(name, header)) return {-1, -1};
        return {header.width, header.height};
    }
};

// The folder source, noting the threads that read headers.
class ThreadNotingSource : public FolderAssetSource {
  public:
    bool readStart(const std::string& name, std::vector<std::uint8_t>& bytes, std::string& fault,
                   std::size_t count) const override {
        {
            std::lock_guard<std::mutex> lock(mutex);
            threads.insert(std::this_thread::get_id());
        }
        return FolderAssetSource::readStart(name, bytes, fault, count);
    }
    mutable std::mutex mutex;
    mutable std::set<std::thread::id> threads;
};

// A source that cannot list its files.
class UnlistedSource : public FolderAssetSource {
  public:
    bool list(std::vector<std::string>&) const override { return false; }
};

TEST_F(PictureHeaderTableTest, AnswersOnlyForPicturesWhoseHeadersReadWell) {
    AssetFolder assets;
    assets.writePngHeader("good.png", 300, 91);
    assets.writePngHeader("Upper.PNG", 7, 9);
    assets.writeBytes("text.png", "hello, this is not a picture at all");
    assets.writeBytes("short.png", std::string("\x89PNG\r\n\x1a\n", 8));
    assets.writeBytes("empty.png", "");
    assets.writePngHeader("huge.png", 20000, 20);
    assets.writePngHeader("sound.mp3", 5, 5);  // a picture's bytes, but not a picture's name
    std::filesystem::create_directories(assets.path("inner"));
    assets.writePngHeader("inner/deep.png", 5, 5);
    readAhead();
    const std::pair<const char*, std::pair<int, int>> cases[] = {
        {"good.png", {300, 91}},   {"Upper.PNG", {7, 9}},        {"text.png", {-1, -1}},
        {"short.png", {-1, -1}},   {"empty.png", {-1, -1}},      {"huge.png", {-1, -1}},
        {"sound.mp3", {-1, -1}},   {"inner/deep.png", {-1, -1}}, {"absent.png", {-1, -1}},
        {"../good.png", {-1, -1}},
    };
    for (const auto& [name, size] : cases) EXPECT_EQ(answer(name), size) << name;
    EXPECT_EQ(table().size(), 2);
    EXPECT_TRUE(logLines.empty()) << "faults are the cache's to log, when asked for";
}

TEST_F(PictureHeaderTableTest, ReadsOnAThreadOfItsOwnThroughTheInstalledSource) {
    AssetFolder assets;
    assets.writePngHeader("a.png", 10, 20);
    assets.writePngHeader("b.png", 30, 40);
    auto source = std::make_unique<ThreadNotingSource>();
    ThreadNotingSource& noting = *source;
    AssetFiles::install(std::move(source));
    readAhead();
    EXPECT_FALSE(table().isReading());
    EXPECT_EQ(answer("a.png"), std::pair(10, 20));
    EXPECT_EQ(answer("b.png"), std::pair(30, 40));
    std::lock_guard<std::mutex> lock(noting.mutex);
    ASSERT_EQ(noting.threads.size(), 1u);
    EXPECT_NE(*noting.threads.begin(), std::this_thread::get_id());
}

TEST_F(PictureHeaderTableTest, NeverAnswersForAnotherSearchPathSourceOrBoot) {
    AssetFolder assets;
    assets.writePngHeader("a.png", 10, 20);
    struct Case {
        const char* change;
        std::pair<int, int> after;  // what is answered for a.png once changed
    };
    const Case cases[] = {
        {"the search path is set again", {-1, -1}},
        {"a folder is put first", {-1, -1}},
        {"a source is installed", {-1, -1}},
        {"the file is written anew, then the next boot reads", {64, 48}},
        {"a source that cannot list, then the next boot reads", {-1, -1}},
    };
    for (const Case& c : cases) {
        assets.writePngHeader("a.png", 10, 20);
        AssetFiles::install(nullptr);
        AssetPaths::set({assets.folder()});
        readAhead();
        ASSERT_EQ(answer("a.png"), std::pair(10, 20)) << c.change;
        std::string change = c.change;
        if (change == "the search path is set again") {
            AssetPaths::set({assets.folder()});
        } else if (change == "a folder is put first") {
            AssetPaths::prepend(assets.path("elsewhere"));
        } else if (change == "a source is installed") {
            AssetFiles::install(std::make_unique<FolderAssetSource>());
        } else if (change.rfind("the file is written anew", 0) == 0) {
            assets.writePngHeader("a.png", 64, 48);
            readAhead();
        } else {
            AssetFiles::install(std::make_unique<UnlistedSource>());
            readAhead();
        }
        EXPECT_EQ(answer("a.png"), c.after) << c.change;
    }
}

TEST_F(PictureHeaderTableTest, TheCacheSizesPicturesFromItAndReadsOnlyWhatItCannotAnswer) {
    AssetFolder assets;
    assets.writePngHeader("Main_play.png", 120, 80);
    assets.writeBytes("broken.png", std::string("\x89PNG\r\n\x1a\n", 8));
    assets.writePngHeader("wide.png", 5000, 10);
    readAhead();
    // Gone from the disk since: only the table can still give its size.
    std::filesystem::remove(assets.path("Main_play.png"));
    setLargestTextureSide(4096);  // the device, made after the headers were read, takes less
    TextureCache& cache = TextureCache::instance();
    Texture* play = cache.picture("Main_play.png");
    EXPECT_FALSE(play->isPlaceholder());
    EXPECT_EQ(play->contentSize(), Size(120.0f, 80.0f));
    EXPECT_EQ(cache.picture("Main_play.png"), play);
    for (const char* name : {"missing.png", "broken.png", "wide.png"}) {
        Texture* placeholder = cache.picture(name);
        EXPECT_TRUE(placeholder->isPlaceholder()) << name;
        EXPECT_EQ(placeholder->pixelsWide(), Texture::kPlaceholderSize) << name;
        EXPECT_EQ(cache.picture(name), placeholder) << name;
    }
    EXPECT_EQ(logLines, (std::vector<std::string>{"missing.png: not found", "broken.png: truncated header",
                                                  "wide.png: 5000x10 pixels, more than 4096 a side"}));
    EXPECT_EQ(cache.stats().headersReadAhead, 1);
    EXPECT_EQ(cache.stats().headerReads, 3);
}

TEST_F(PictureHeaderTableTest, StoppingMidwayKeepsWhatWasReadAndClearingForgetsIt) {
    AssetFolder assets;
    for (int i = 0; i < 200; ++i) assets.writePngHeader("p" + std::to_string(i) + ".png", i + 1, 2);
    table().start();
    table().stop();  // wherever it was
    EXPECT_FALSE(table().isReading());
    int kept = table().size();
    EXPECT_LE(kept, 200);
    for (int i = 0; i < 200; ++i) {
        std::pair<int, int> got = answer("p" + std::to_string(i) + ".png");
        if (got.first != -1) {
            EXPECT_EQ(got, std::pair(i + 1, 2)) << i;
        }
    }
    readAhead();
    EXPECT_EQ(table().size(), 200);
    table().clear();
    EXPECT_EQ(table().size(), 0);
    EXPECT_EQ(answer("p0.png"), std::pair(-1, -1));
}

}  // namespace
