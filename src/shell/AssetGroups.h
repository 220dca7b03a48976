#pragma once
// Which asset files each screen reads, as groups a staged source (the web page) delivers one after
// another: the title's files first (the first frame needs only them, and of its background
// animation only the first picture), its later frames, then the character selection's and the
// map's, the music, and then the rooms' in the order a child is likely to tap them on the map.
// A screen is made only once every group it needs is there; a group it lists as following may
// arrive after it is shown (its readers wait for it: the title's music and background frames).
//
// A file belongs to the first group, in this order, with a pattern that matches its name ('*'
// stands for any run of characters, matching is case-sensitive). tests/game/AssetGroupsTest plays
// every screen and checks that each file it reads is in a group it needs, so the table cannot
// drift from the screens; lagunella-groups prints the table for the web bundle.

#include <string>
#include <vector>

namespace shell {

struct AssetGroup {
    const char* name;                   // the group's name, as the bundle and the asset source know it
    std::vector<const char*> patterns;  // file names, '*' for any run of characters
};

struct ScreenGroups {
    const char* screen;                // the screen class's name (kScreenName)
    std::vector<const char*> needs;    // groups that must be there before the screen is made
    std::vector<const char*> follows;  // groups the screen reads from once they arrive
};

// Every group, in the order a first visit fetches them.
const std::vector<AssetGroup>& assetGroups();
// The group of `file`, or null when no pattern matches it.
const char* assetGroupOf(const std::string& file);
// What `screen` reads; null for a name that is not a screen.
const ScreenGroups* screenGroups(const std::string& screen);

// True if `pattern` ('*' for any run of characters) matches all of `name`.
bool matchesPattern(const char* pattern, const std::string& name);

// True once every group `screen` needs is there (always, for a source that has every file at once).
bool isScreenReady(const std::string& screen);
// How much of what `screen` needs has arrived, 0..1.
float screenProgress(const std::string& screen);
// Asks the source for the groups `screen` needs before any other.
void askFirstFor(const std::string& screen);

}  // namespace shell
