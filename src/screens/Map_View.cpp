/*
 * Builds the map from two tables and turns a touch down into a change of scene. init fills the
 * sprite members that onTouchBegan later hit-tests, so touches are registered only once the
 * sprites exist. Titles and animations are decoration; the spots and the home button react. The
 * home button and the back key both leave through onBackKey.
 */
#include "src/screens/Map_View.h"

#include "src/screens/DressUp_View.h"
#include "src/screens/Level_Screen.h"
#include "src/screens/MakeUp_View.h"
#include "src/screens/Photo_View.h"
#include "src/screens/SPA_View.h"
#include "src/shell/Bridge.h"

using shell::Scale;

engine::Scene* Map_View::createScene() {
    return shell::createScene<Map_View>();
}

Map_View* Map_View::create() {
    return shell::createScreen<Map_View>();
}

Map_View::~Map_View() = default;

bool Map_View::init() {
    // Asked for before the base step can fail, so a creation that then returns false has already
    // requested the ad.
    shell::bridge().showFullScreenAd();
    if (!Screen::init()) return false;
    readDesignSpace();

    backgroundSprite = addBackground("backgroundSprite", "Map_BG.png");

    // member is the address of one of the class's pointer fields, which lets a single loop create
    // each sprite and store it where the touch code looks for it.
    struct Placed {
        engine::Sprite** member;
        const char* name;
        const char* picture;
        engine::Vec2 design;
        Scale scale;
    };
    const Placed placed[] = {
        {&dressUpTitle, "dressUpTitle", "dreesup_Title.png", {874.0f, 619.0f}, Scale::Design},
        {&dressUpSpot, "dressUpSpot", "Setting_share.png", {866.0f, 536.0f}, Scale::Double},
        {&makeUpTitle, "makeUpTitle", "makeup_Title.png", {790.0f, 320.0f}, Scale::Design},
        {&makeUpSpot, "makeUpSpot", "Setting_share.png", {804.0f, 215.0f}, Scale::Double},
        {&spaTitle, "spaTitle", "spa_Title.png", {184.0f, 350.0f}, Scale::Design},
        {&spaSpot, "spaSpot", "Setting_share.png", {192.0f, 249.0f}, Scale::Double},
        {&photoTitle, "photoTitle", "photo_Title.png", {212.0f, 616.0f}, Scale::Design},
        {&photoSpot, "photoSpot", "Setting_share.png", {212.0f, 546.0f}, Scale::Double},
    };
    for (const Placed& item : placed) {
        *item.member = addSprite(item.name, item.picture, item.design, item.scale);
        // Spots are never seen; their boxes are what a tap must hit.
        if (item.scale == Scale::Double) (*item.member)->setOpacity(0);
    }

    struct Animated {
        engine::Sprite** member;
        const char* name;
        const char* pattern;
        int frames;
        engine::Vec2 design;
    };
    const Animated animated[] = {
        {&spaAnim, "spaAnim", "Spa_anim_%d.png", 2, {152.0f, 134.0f}},
        {&makeUpAnim, "makeUpAnim", "MakeUp_Anim_%d.png", 4, {451.0f, 489.0f}},
        {&dressAnim, "dressAnim", "Dress_Anim_%d.png", 12, {915.0f, 401.0f}},
    };
    for (const Animated& item : animated) {
        *item.member = addSprite(item.name, shell::picture(item.pattern, 1), item.design);
        runFrameAnimation(*item.member, item.pattern, item.frames, 0.5f);
    }

    homeButton = addSprite("homeButton", "Setting_home.png", {70.0f, 613.0f});

    registerTouches(false);
    return true;
}

bool Map_View::onTouchBegan(engine::Touch* touch) {
    // The case numbers are positions in this list: dressUpSpot is 0, photoSpot 3, homeButton 4.
    // Adding or moving an entry means renumbering the cases.
    switch (firstHit({dressUpSpot, makeUpSpot, spaSpot, photoSpot, homeButton}, touch->location)) {
        case 0:
            shell::playEffect("Button.mp3");
            shell::switchTo<DressUp_View>();
            break;
        case 1:
            shell::playEffect("Button.mp3");
            shell::switchTo<MakeUp_View>();
            break;
        case 2:
            shell::playEffect("Button.mp3");
            shell::switchTo<SPA_View>();
            break;
        case 3:
            shell::playEffect("Button.mp3");
            shell::switchTo<Photo_View>();
            break;
        case 4:
            // No sound is played here because onBackKey plays it itself.
            onBackKey();
            break;
        default:
            break;
    }
    return true;
}

// The home button bounces for the back key too, since both run through here.
bool Map_View::onBackKey() {
    shell::playEffect("Button.mp3");
    tapBounce(homeButton);
    shell::switchTo<Level_Screen>();
    return true;
}
