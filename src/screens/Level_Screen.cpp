/*
 * Builds the character selection and turns a tap into a choice of girl. init places everything
 * from one table, and onTouchBegan recognises the name plates and the home button by their
 * position in the hit list. The choice travels to later screens only through Char_Select, which
 * composeDoll reads for the body picture. Home button and back key share onBackKey, so both behave
 * alike.
 */
#include "src/screens/Level_Screen.h"

#include "src/screens/HelloWorld.h"
#include "src/screens/Map_View.h"
#include "src/shell/GameState.h"

engine::Scene* Level_Screen::createScene() {
    return shell::createScene<Level_Screen>();
}

Level_Screen* Level_Screen::create() {
    return shell::createScreen<Level_Screen>();
}

Level_Screen::~Level_Screen() = default;

bool Level_Screen::init() {
    if (!Screen::init()) return false;
    readDesignSpace();

    backgroundSprite = addBackground("backgroundSprite", "Level_BG_1.png");
    runFrameAnimation(backgroundSprite, "Level_BG_%d.png", 5, 0.4f);

    struct Placed {
        engine::Sprite** member;
        const char* name;
        const char* picture;
        engine::Vec2 design;
        bool flipped;
    };
    // Row order is the order of adding, and girls 4, 3, 2 are placed from right to left; where
    // neighbours overlap at equal z, the later row is on top.
    const Placed placed[] = {
        {&treeSprites[1], "treeSprites[1]", "tree_1.png", {114.0f, 638.0f}, false},
        {&tree2Sprites[1], "tree2Sprites[1]", "tree_2.png", {66.0f, 392.0f}, false},
        {&treeSprites[2], "treeSprites[2]", "tree_1.png", {905.0f, 638.0f}, true},
        {&tree2Sprites[2], "tree2Sprites[2]", "tree_2.png", {969.0f, 392.0f}, true},
        {&levelImage, "levelImage", "Level_img_1.png", {514.0f, 114.0f}, false},
        {&girlSprites[1], "girlSprites[1]", "Level_Char_1.png", {138.0f, 331.0f}, false},
        {&girlSprites[4], "girlSprites[4]", "Level_Char_4.png", {845.0f, 331.0f}, false},
        {&girlSprites[3], "girlSprites[3]", "Level_Char_3.png", {611.0f, 331.0f}, false},
        {&girlSprites[2], "girlSprites[2]", "Level_Char_2.png", {376.0f, 331.0f}, false},
        {&nameSprites[1], "nameSprites[1]", "Level_Char_Name_1.png", {171.0f, 224.0f}, false},
        {&nameSprites[2], "nameSprites[2]", "Level_Char_Name_2.png", {389.0f, 224.0f}, false},
        {&nameSprites[3], "nameSprites[3]", "Level_Char_Name_3.png", {647.0f, 224.0f}, false},
        {&nameSprites[4], "nameSprites[4]", "Level_Char_Name_4.png", {885.0f, 224.0f}, false},
        {&homeButton, "homeButton", "Setting_home.png", {70.0f, 613.0f}, false},
    };
    for (const Placed& item : placed) {
        *item.member = addSprite(item.name, item.picture, item.design);
        (*item.member)->setFlippedX(item.flipped);
    }

    registerTouches(false);
    return true;
}

bool Level_Screen::onTouchBegan(engine::Touch* touch) {
    // Plates come first and in order, so hit + 1 is the girl's number, and home sits at index
    // kGirlCount. The tests below rely on this layout.
    int hit = firstHit({nameSprites[1], nameSprites[2], nameSprites[3], nameSprites[4], homeButton},
                       touch->location);
    // Hit 2 gives girl 3; hit 4 equals kGirlCount and means home; a miss is negative and does
    // nothing.
    if (hit >= 0 && hit < kGirlCount) {
        int girl = hit + 1;
        shell::playEffect("Button.mp3");
        tapBounce(nameSprites[size_t(girl)]);
        // Stored before the switch, so that the choice is already in place when the next screen is
        // created.
        Char_Select = girl;
        shell::switchTo<Map_View>();
    } else if (hit == kGirlCount) {
        onBackKey();
    }
    return true;
}

bool Level_Screen::onBackKey() {
    shell::playEffect("Button.mp3");
    tapBounce(homeButton);
    shell::switchTo<HelloWorld>();
    return true;
}
