// The game booted with graphics reads its pictures' headers ahead: a tap that makes the next
// screen sizes every new picture from the table (no file read at the tap), and the shutdown
// forgets the table, so the next boot reads the files as they are then.

#include "engine/render/PictureHeaderTable.h"
#include "engine/render/TextureCache.h"
#include "tests/game/GameTest.h"

namespace gametest {
namespace {

class HeadersAheadTest : public GameTest {};

TEST_F(HeadersAheadTest, ATapSizesTheNewScreensPicturesFromTheHeadersReadAtBoot) {
    support::BootOptions options;
    options.graphics = true;
    bootGame(options);
    engine::PictureHeaderTable& table = engine::PictureHeaderTable::instance();
    table.waitUntilRead();
    EXPECT_GT(table.size(), 100) << "the pack's pictures";
    engine::TextureCache& cache = engine::TextureCache::instance();
    cache.resetStats();
    goVia("playButton");
    ASSERT_EQ(game->screenName(), "Level_Screen");
    EXPECT_GT(cache.stats().headersReadAhead, 0);
    EXPECT_EQ(cache.stats().headerReads, 0) << "a header read at the tap";
    game.reset();
    EXPECT_EQ(table.size(), 0) << "the shutdown forgets them";
}

}  // namespace
}  // namespace gametest
