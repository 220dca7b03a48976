// The picture areas table: what the bundle's tool writes reads back the same, and a broken table
// is refused whole with the line that broke it.

#include <gtest/gtest.h>

#include <string>

#include "engine/render/PictureAreaTable.h"

namespace {

using engine::PictureAreaEntry;
using engine::PictureAreaTable;

PictureAreaEntry entryOf(int width, int height, std::size_t bytes, engine::VisibleArea area) {
    PictureAreaEntry entry;
    entry.width = width;
    entry.height = height;
    entry.fileBytes = bytes;
    entry.area = area;
    return entry;
}

TEST(PictureAreaTableTest, WhatIsWrittenReadsBackTheSame) {
    // The four areas cover the flag combinations: neither flag, both, one colour but not opaque,
    // and nothing shown at all. The translucent one proves that solid does not imply opaque and
    // that its alpha survives the text form.
    engine::VisibleArea partial{200, 138, 512, 301, false, false, {}};
    engine::VisibleArea solid{0, 0, 1024, 768, true, true, {0, 0, 0, 255}};
    engine::VisibleArea translucent{0, 0, 4, 4, false, true, {10, 200, 30, 128}};
    engine::VisibleArea empty{};
    std::string text =
        std::string(PictureAreaTable::kHeader) + "\n" +
        PictureAreaTable::formatLine("Use_D_MakeUp_Hair_3.png", entryOf(1024, 768, 5123, partial)) +
        PictureAreaTable::formatLine("bg_black.png", entryOf(1024, 768, 3200, solid)) +
        PictureAreaTable::formatLine("sub/dot.png", entryOf(4, 4, 90, translucent)) +
        PictureAreaTable::formatLine("clear.png", entryOf(16, 8, 70, empty));
    PictureAreaTable table;
    std::string fault;
    ASSERT_TRUE(table.parse(text, fault)) << fault;
    EXPECT_EQ(table.size(), 4u);
    // Names come back sorted by byte value, not in written order: the capital U sorts before the
    // small letters, and clear.png moves ahead of sub/dot.png.
    EXPECT_EQ(table.names(), (std::vector<std::string>{"Use_D_MakeUp_Hair_3.png", "bg_black.png", "clear.png",
                                                       "sub/dot.png"}));
    struct Want {
        const char* name;
        int width, height;
        std::size_t bytes;
        engine::VisibleArea area;
    };
    for (const Want& want :
         {Want{"Use_D_MakeUp_Hair_3.png", 1024, 768, 5123, partial},
          Want{"bg_black.png", 1024, 768, 3200, solid}, Want{"sub/dot.png", 4, 4, 90, translucent},
          Want{"clear.png", 16, 8, 70, empty}}) {
        SCOPED_TRACE(want.name);
        const PictureAreaEntry* entry = table.find(want.name);
        ASSERT_NE(entry, nullptr);
        // An entry counts only when width, height and file size all agree, so the area of a
        // picture that has since changed is not used.
        EXPECT_TRUE(entry->matches(want.width, want.height, want.bytes));
        const engine::VisibleArea& a = entry->area;
        EXPECT_EQ(a.x, want.area.x);
        EXPECT_EQ(a.y, want.area.y);
        EXPECT_EQ(a.width, want.area.width);
        EXPECT_EQ(a.height, want.area.height);
        EXPECT_EQ(a.opaque, want.area.opaque);
        EXPECT_EQ(a.solid, want.area.solid);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(a.colour[i], want.area.colour[i]);
    }
    EXPECT_EQ(table.find("missing.png"), nullptr);
    const PictureAreaEntry* hair = table.find("Use_D_MakeUp_Hair_3.png");
    // One byte more in the file, or one texel less in height, is enough to reject the entry.
    EXPECT_FALSE(hair->matches(1024, 768, 5124)) << "another file of the same size in texels";
    EXPECT_FALSE(hair->matches(1024, 767, 5123));
}

TEST(PictureAreaTableTest, ABrokenTableIsRefusedWholeNamingTheLine) {
    const std::string header = std::string(PictureAreaTable::kHeader) + "\n";
    const std::string good = "good.png 10 10 99 0 0 10 10 o ff0000ff\n";
    struct Case {
        std::string text;
        std::string fault;
    };
    // clang-format off
    const Case cases[] = {
        {"", "empty"},
        {"lagunella picture areas 2\n" + good, "line 1: not a picture areas table"},
        {header + good + "short.png 10 10 99 0 0 10 10 o\n", "line 3: expected a name, 7 numbers, flags and a colour"},
        {header + good + "long.png 10 10 99 0 0 10 10 o ff0000ff extra\n", "line 3: expected a name"},
        {header + "neg.png 10 10 99 -1 0 10 10 o ff0000ff\n", "line 2: expected a name"},
        {header + "huge.png 99999999 10 99 0 0 1 1 - 00000000\n", "line 2: bad picture size"},
        {header + "zero.png 0 10 99 0 0 0 0 - 00000000\n", "line 2: bad picture size"},
        {header + "out.png 10 10 99 5 0 6 10 - 00000000\n", "line 2: shown area outside the picture"},
        {header + "flags.png 10 10 99 0 0 10 10 x ff0000ff\n", "line 2: bad flags 'x'"},
        {header + "colour.png 10 10 99 0 0 10 10 s ff00zzff\n", "line 2: bad colour 'ff00zzff'"},
        {header + "colour.png 10 10 99 0 0 10 10 s FF0000FF\n", "line 2: bad colour"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        PictureAreaTable table;
        std::string fault;
        EXPECT_FALSE(table.parse(c.text, fault));
        // Finding the text at position 0 makes this a prefix match, so a case may give only the
        // start of the message.
        EXPECT_EQ(fault.rfind(c.fault, 0), 0u) << fault;
        // Where the good line comes before the bad one, it has to be dropped too, not kept from a
        // partial parse.
        EXPECT_EQ(table.size(), 0u) << "nothing of a broken table is believed";
        EXPECT_EQ(table.find("good.png"), nullptr);
    }
    PictureAreaTable table;
    std::string fault;
    // The header alone is enough for a valid table, while a text with no header at all is refused
    // as empty.
    EXPECT_TRUE(table.parse(header, fault)) << "a table of no pictures is whole";
    // The good line already ends in a newline, so the extra one leaves a blank line that must be
    // neither a fault nor an entry.
    EXPECT_TRUE(table.parse(header + good + "\n", fault)) << "an empty last line is fine";
    EXPECT_EQ(table.size(), 1u);
}

}  // namespace
