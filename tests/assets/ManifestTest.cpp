// The manifest: its format, and that it names every series the screens format by number.

#include <gtest/gtest.h>

#include <set>

#include "Recipes.h"
#include "TestFiles.h"

namespace assets {
namespace {

using testing::manifest;

// Collects the names in a set so the tests below can ask for one by name, whatever the manifest's
// order.
std::set<std::string> manifestNames() {
    std::set<std::string> names;
    for (const ManifestEntry& entry : manifest()) names.insert(entry.name);
    return names;
}

TEST(Manifest, RejectsMalformedLinesNamingTheLine) {
    struct Case {
        const char* text;
        const char* expected;
    };
    // The separator is a tab, so the space in the first case spoils its second line, and the
    // message must point to m.txt:2. The other cases cover an unexpanded number pattern, a
    // repeated name, an unknown screen, an empty screen list and a text that lists nothing.
    const Case cases[] = {
        {"a.png\tHelloWorld\nb.png HelloWorld\n", "m.txt:2: expected"},
        {"Use_Dress_%d.png\tDressUp_View\n", "is a pattern"},
        {"a.png\tHelloWorld\na.png\tMap_View\n", "listed twice"},
        {"a.png\tTitleScreen\n", "unknown screen \"TitleScreen\""},
        {"a.png\t\n", "m.txt:1: expected"},
        {"# only a comment\n\n", "no assets listed"},
    };
    for (const Case& c : cases) {
        std::vector<ManifestEntry> entries;
        std::string error;
        EXPECT_FALSE(parseManifest(c.text, "m.txt", entries, error)) << c.text;
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    }
}

TEST(Manifest, ReadsNamesWithSpacesAndSeveralScreens) {
    std::vector<ManifestEntry> entries;
    std::string error;
    // Only the tab ends a name, so the space in it survives; the comment line is skipped, the
    // carriage return before the newline is dropped and the comma splits the screens, whose order
    // is kept.
    ASSERT_TRUE(parseManifest("# sounds\ntowel rub.mp3\tSPA_View\r\nButton.mp3\tHelloWorld,Map_View\n", "m",
                              entries, error))
        << error;
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].name, "towel rub.mp3");
    EXPECT_EQ(entries[1].screens, (std::vector<std::string>{"HelloWorld", "Map_View"}));
}

// Checks the numbers on both sides of each series as well as those in it: for Use_Dress_%d.png, 1
// to 12 must be listed and 0 and 13 must not. A series that grows or shrinks therefore needs its
// count changed here too.
TEST(Manifest, ListsEveryNumberOfEachSeriesAndNoMore) {
    struct Series {
        const char* pattern;
        int last;
    };
    const Series series[] = {
        {"Level_BG_%d.png", 5},
        {"Main_Char_%d.png", 3},
        {"Level_Char_%d.png", 4},
        {"Level_Char_Name_%d.png", 4},
        {"Spa_anim_%d.png", 2},
        {"MakeUp_Anim_%d.png", 4},
        {"Dress_Anim_%d.png", 12},
        {"Dressup_Char_%d.png", 4},
        {"Use_D_MakeUp_Hair_%d.png", 10},
        {"Use_D_MakeUp_Eyeball_%d.png", 10},
        {"Use_Dress_%d.png", 12},
        {"Side_Panal1_Dress_%d.png", 12},
        {"Use_Bag_%d.png", 10},
        {"Side_Panal1_Shoes_%d.png", 10},
        {"MakeUp_Char_%d.png", 4},
        {"MakeUp_Use_Blush_%d.png", 10},
        {"MakeUp_Use_Eyeshadow_%d.png", 10},
        {"MakeUp_Use_Eyebrow_%d.png", 10},
        {"MakeUp_Use_Maskara_%d.png", 10},
        {"MakeUp_Use_Lips_%d.png", 10},
        {"MakeUp_Use_Earring_%d.png", 10},
        {"MakeUp_Side_Eyering_%d.png", 10},
        {"SPA_char_%d.png", 4},
        {"Photo_BG_%d.png", 5},
        {"Photo_Small_BG_%d.png", 5},
    };
    std::set<std::string> names = manifestNames();
    for (const Series& s : series) {
        for (int n = 1; n <= s.last; ++n)
            EXPECT_TRUE(names.count(numbered(s.pattern, n))) << numbered(s.pattern, n);
        EXPECT_FALSE(names.count(numbered(s.pattern, 0))) << s.pattern;
        EXPECT_FALSE(names.count(numbered(s.pattern, s.last + 1))) << s.pattern;
    }
    // Names outside the numbered series above are spelled out, including the sounds with spaces in
    // their names.
    for (const char* name :
         {"towel rub.mp3", "Pimple Burst.mp3", "BG.mp3", "star_1.plist", "Water_Shwer.plist", "Smoke.plist",
          "poster.png", "use_pimple.png", "icon-192.png", "icon-512.png", "favicon.png"})
        EXPECT_TRUE(names.count(name)) << name;
}

// Ties the manifest to the recipes: each listed name must have a drawing or sound behind it, and
// its kind must agree with the file's extension.
TEST(Manifest, EveryNameHasARecipeOfItsKind) {
    const Registry& registry = Registry::get();
    for (const ManifestEntry& entry : manifest()) {
        const Recipe* recipe = registry.find(entry.name);
        // Stops here on a missing recipe, because the kind is read through this pointer below.
        ASSERT_NE(recipe, nullptr) << entry.name;
        // Takes the text from the last dot on, dot included, so "towel rub.mp3" gives ".mp3". A
        // name without a dot would make substr throw.
        std::string ext = entry.name.substr(entry.name.rfind('.'));
        // Whatever is neither a picture nor a sound is expected to be a particle file, so a new
        // extension in the manifest needs a case of its own.
        AssetKind expected = ext == ".png"   ? AssetKind::Picture
                             : ext == ".mp3" ? AssetKind::Sound
                                             : AssetKind::Particles;
        EXPECT_EQ(recipe->kind, expected) << entry.name;
    }
}

}  // namespace
}  // namespace assets
