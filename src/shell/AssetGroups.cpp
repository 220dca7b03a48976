#include "src/shell/AssetGroups.h"

#include "engine/Engine.h"

namespace shell {

namespace {

// clang-format off
const std::vector<AssetGroup> kGroups = {
    {"title", {"Level_BG_1.png", "tree_1.png", "fllower.png", "Main_*.png", "Button.mp3", "Plybtn.mp3",
               "picture-areas.txt"}},
    // The title's later background frames: it shows its first one until they are there.
    {"titleframes", {"Level_BG_*.png"}},
    {"selection", {"tree_2.png", "Level_img_*.png", "Level_Char_*.png", "Setting_home.png"}},
    {"map", {"Map_BG.png", "*_Title.png", "Setting_share.png", "Spa_anim_*.png", "MakeUp_Anim_*.png",
             "Dress_Anim_*.png"}},
    {"music", {"BG.mp3"}},
    // What several rooms share: the settings overlay, the item panels, the photo's arrows.
    {"rooms", {"Setting_*.png", "Panel_*.png", "panal_2.png", "Select_btn_*.png", "Bottoms.mp3", "Purse.mp3",
               "use_pimple.png", "nxt.png", "pre.png"}},
    // The dressed girl, worn in the dress-up room and posed in the photo studio.
    {"wardrobe", {"Dressup_*.png", "Use_*.png"}},
    {"dressup", {"DressUp_BG.png", "SIdePanel_*.png", "Side_Panal1_*.png", "particle_star.png", "star_*.plist",
                 "Bracelet.mp3", "Dress.mp3", "Necklace.mp3", "Shoes.mp3"}},
    {"makeup", {"MakeUp_*.png", "blusher_box.png", "earring_box.png", "eye_sed_box.png", "eye_ball_panel.png",
                "hair_panel.png", "panal_blusher.png", "panal_lips.png", "panal_maskara_box.png",
                "panal_pinchi_eyebro.png", "panal_pinchi_eyeshadow.png", "panal_tools_maskara.png",
                "use_blusher.png", "use_eye_brow_pinchi.png", "use_lips.png", "use_pinchi_eyeshadow.png",
                "use_tools_maskara.png", "Blush.mp3", "Eyeshadow.mp3", "Hair.mp3", "Lips.mp3", "eyebrow.mp3",
                "iball*.mp3", "iliner.mp3"}},
    {"spa", {"SPA_*.png", "CloseNormal.png", "Orange_panal_pinchi.png", "drop*.png", "eye_brow_hair*.png",
             "nose*.png", "orange_mask*.png", "panal_*.png", "panel_puker.png", "particle_drop.png",
             "particle_steam.png", "*_creem.png", "*_mask.png", "spa_towel.png", "try.png", "use_*.png",
             "Smoke.plist", "Water_Shwer.plist", "Pimple Burst.mp3", "Scrubber.mp3", "Shower.mp3",
             "Twizzer.mp3", "towel rub.mp3"}},
    {"photo", {"Photo_*.png", "bg_black.png", "bg_btn.png"}},
};

// Every screen but the title is reached through the ones before it, whose groups are there by
// then; each still names everything it reads, so that the check does not lean on the order.
const std::vector<ScreenGroups> kScreens = {
    {"HelloWorld", {"title"}, {"titleframes", "music"}},
    {"Level_Screen", {"title", "selection"}, {"titleframes"}},
    {"Map_View", {"title", "selection", "map"}, {}},
    {"DressUp_View", {"title", "rooms", "wardrobe", "dressup"}, {}},
    {"MakeUp_View", {"title", "rooms", "makeup"}, {}},
    {"SPA_View", {"title", "rooms", "spa"}, {}},
    {"Photo_View", {"title", "selection", "map", "rooms", "wardrobe", "photo"}, {}},
};
// clang-format on

}  // namespace

const std::vector<AssetGroup>& assetGroups() {
    return kGroups;
}

bool matchesPattern(const char* pattern, const std::string& name) {
    // Backtracking over the last '*' is enough for patterns of this kind.
    const char* n = name.c_str();
    const char* star = nullptr;
    const char* resume = nullptr;
    while (*n) {
        if (*pattern == '*') {
            star = pattern++;
            resume = n;
        } else if (*pattern == *n) {
            ++pattern;
            ++n;
        } else if (star) {
            pattern = star + 1;
            n = ++resume;
        } else {
            return false;
        }
    }
    while (*pattern == '*') ++pattern;
    return *pattern == '\0';
}

const char* assetGroupOf(const std::string& file) {
    for (const AssetGroup& group : kGroups) {
        for (const char* pattern : group.patterns) {
            if (matchesPattern(pattern, file)) return group.name;
        }
    }
    return nullptr;
}

const ScreenGroups* screenGroups(const std::string& screen) {
    for (const ScreenGroups& entry : kScreens) {
        if (screen == entry.screen) return &entry;
    }
    return nullptr;
}

bool isScreenReady(const std::string& screen) {
    const ScreenGroups* entry = screenGroups(screen);
    if (!entry) return true;
    for (const char* group : entry->needs) {
        if (!engine::AssetFiles::isGroupReady(group)) return false;
    }
    return true;
}

float screenProgress(const std::string& screen) {
    const ScreenGroups* entry = screenGroups(screen);
    if (!entry || entry->needs.empty()) return 1.0f;
    float sum = 0.0f;
    for (const char* group : entry->needs) sum += engine::AssetFiles::groupProgress(group);
    return sum / float(entry->needs.size());
}

void askFirstFor(const std::string& screen) {
    const ScreenGroups* entry = screenGroups(screen);
    if (!entry) return;
    // Each ask goes to the front: the last asked is fetched first, so ask in reverse.
    for (auto group = entry->needs.rbegin(); group != entry->needs.rend(); ++group)
        engine::AssetFiles::askFirst(*group);
}

}  // namespace shell
