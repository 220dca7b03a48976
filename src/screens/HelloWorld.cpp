/*
 * Builds the title screen and handles its three buttons. init places background, scenery and
 * buttons, starts their endless actions and brings the music into line with MUSIC before it
 * registers for touches. onTouchBegan then maps the button hit to a screen change, a sound toggle
 * or hiding the banner. MUSIC is the state shared with the rest of the game; exactly 1 means on,
 * and any other value counts as off.
 */
#include "src/screens/HelloWorld.h"

#include "src/screens/Level_Screen.h"
#include "src/shell/Bridge.h"
#include "src/shell/GameState.h"

using shell::Scale;

engine::Scene* HelloWorld::createScene() {
    return shell::createScene<HelloWorld>();
}

HelloWorld* HelloWorld::create() {
    return shell::createScreen<HelloWorld>();
}

HelloWorld::~HelloWorld() = default;

bool HelloWorld::init() {
    if (!Screen::init()) return false;
    shell::bridge().showBanner(1);
    readDesignSpace();

    backgroundSprite = addBackground("backgroundSprite", "Level_BG_1.png");
    runFrameAnimation(backgroundSprite, "Level_BG_%d.png", 5, 0.4f);

    struct Scenery {
        engine::Sprite** member;
        const char* name;
        const char* picture;
        engine::Vec2 design;
        bool flipped;
    };
    // Sprites are added in row order, so where two overlap at equal z the later row lies on top.
    // That is why the girls are not listed by number.
    const Scenery scenery[] = {
        {&treeSprites[1], "treeSprites[1]", "tree_1.png", {114.0f, 638.0f}, false},
        {&treeSprites[2], "treeSprites[2]", "tree_1.png", {905.0f, 638.0f}, true},
        {&flowerSprite, "flowerSprite", "fllower.png", {44.0f, 76.0f}, false},
        {&titleSprite, "titleSprite", "Main_Title.png", {706.0f, 505.0f}, false},
        {&girlSprites[2], "girlSprites[2]", "Main_Char_2.png", {259.0f, 337.0f}, false},
        {&girlSprites[1], "girlSprites[1]", "Main_Char_1.png", {459.0f, 337.0f}, false},
        {&girlSprites[3], "girlSprites[3]", "Main_Char_3.png", {83.0f, 304.0f}, false},
    };
    for (const Scenery& item : scenery) {
        *item.member = addSprite(item.name, item.picture, item.design);
        (*item.member)->setFlippedX(item.flipped);
    }

    playButton = addSprite("playButton", "Main_play.png", {765.0f, 219.0f}, Scale::Uniform);
    addButtonSpinning(playButton);

    // The volume is set before the music starts, so playback begins at the right level.
    engine::Audio::instance().setMusicVolume(MUSIC == 1 ? 1.0f : 0.0f);
    soundButton = addSprite("soundButton", MUSIC == 1 ? "Main_sound.png" : "Main_mute.png", {690.0f, 97.0f},
                            Scale::Uniform);
    addButtonRocking(soundButton, 0.5);

    moreButton = addSprite("moreButton", "Main_more.png", {860.0f, 97.0f}, Scale::Uniform);
    addButtonRocking(moreButton, 1.0);

    if (MUSIC == 1) engine::Audio::instance().playMusic("BG.mp3", true);

    registerTouches(true, false);
    return true;
}

// One round takes 2 + 1 + 0.3 + 0.4 = 3.7 seconds. The turn is a full 360 degrees and the last
// step scales back to m, so rounds repeat without drift. With m = 0.5 the pulse peaks at 0.55. The
// button must have been added with Scale::Uniform, or the first pulse would change its
// proportions.
void HelloWorld::addButtonSpinning(engine::Sprite* button) const {
    float m = uniformScale();
    float pulse = float(double(m) * 1.1);  // 1.1 is a double; the product is rounded to float
    button->runAction(engine::RepeatForever::create(engine::Sequence::create({
        engine::Wait::create(2.0),
        engine::RotateBy::create(1.0, 360.0f),
        engine::ScaleTo::create(0.3, pulse),
        engine::ScaleTo::create(0.4, m),
    })));
}

void HelloWorld::addButtonRocking(engine::Sprite* button, double firstWait) const {
    button->runAction(engine::RepeatForever::create(engine::Sequence::create({
        engine::Wait::create(firstWait),
        engine::RotateTo::create(1.0, 320.0f),
        engine::RotateTo::create(1.0, 50.0f),
        engine::RotateTo::create(1.0, 360.0f),
    })));
}

bool HelloWorld::onTouchBegan(engine::Touch* touch) {
    // The case numbers are positions in this list, so reordering the buttons means reordering the
    // cases. A touch that hits none of them falls to default.
    switch (firstHit({playButton, soundButton, moreButton}, touch->location)) {
        case 0:
            shell::switchTo<Level_Screen>();
            shell::playEffect("Plybtn.mp3");
            break;
        case 1: {
            // Worked out before setSoundOn, so that the sound state and the picture below both
            // follow from the same value.
            bool turnOn = MUSIC != 1;  // no click either way; the music only changes volume
            shell::setSoundOn(turnOn);
            std::string picture = turnOn ? "Main_sound.png" : "Main_mute.png";
            // The name is captured by copy, which keeps it valid however late the callback runs.
            showPicked({picture}, [this, picture] { soundButton->setPicture(picture); });
            break;
        }
        case 2:
            shell::playEffect("Button.mp3");
            shell::bridge().hideBanner();
            break;
        default:
            break;
    }
    return true;
}
