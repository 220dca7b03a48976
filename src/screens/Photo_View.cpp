/*
 * Shows the girl before a backdrop and lets touches pick another one through a chooser. The
 * settings overlay sees each touch first; then chooserOpen decides whether chooserTouch or the two
 * buttons get it. chooserOpen and backdropIndex change at the tap, while the pictures on screen
 * change in callbacks handed to showPicked. savePicture captures photoLayer alone, so whatever
 * belongs in the photo must be added to that layer.
 */
#include "src/screens/Photo_View.h"

#include "src/shell/Bridge.h"
#include "src/shell/Picture.h"
#include "src/shell/StoreLink.h"

engine::Scene* Photo_View::createScene() {
    return shell::createScene<Photo_View>();
}

Photo_View* Photo_View::create() {
    return shell::createScreen<Photo_View>();
}

// The new scene holds a fresh studio, so it starts with backdrop 1 and a closed chooser.
engine::Scene* Photo_View::createRefreshScene() {
    return createScene();
}

bool Photo_View::init() {
    if (!Screen::init()) return false;
    chooserOpen = false;
    backdropIndex = 1;

    // Must exist before the sprites below that name it as their parent.
    photoLayer = engine::Layer::create();
    addChild(photoLayer, 0, "photoLayer");
    readDesignSpace();

    backgroundSprite = addSprite("backgroundSprite", "Photo_BG_1.png", {512.0f, 384.0f}, shell::Scale::Design,
                                 0, photoLayer);
    levelImage =
        addSprite("levelImage", "Level_img_1.png", {514.0f, 114.0f}, shell::Scale::Design, 0, photoLayer);
    shareButton = addSprite("shareButton", "Setting_share.png", {72.0f, 61.0f});
    backdropButton = addSprite("backdropButton", "bg_btn.png", {951.0f, 61.0f});
    dimmer = addSprite("dimmer", "bg_black.png", {512.0f, 384.0f}, shell::Scale::Design, 100);
    backdropPreview =
        addSprite("backdropPreview", "Photo_Small_BG_1.png", {512.0f, 384.0f}, shell::Scale::Design, 100);
    nextButton = addSprite("nextButton", "nxt.png", {781.0f, 382.0f}, shell::Scale::Design, 100);
    previousButton = addSprite("previousButton", "pre.png", {246.0f, 382.0f}, shell::Scale::Design, 100);
    // The four chooser pictures were just created at the design scale and would cover the studio
    // until this shrinks them.
    setChooserShown(false);

    // The callback puts each part of the girl into photoLayer, so that she is in the saved
    // picture.
    doll = composeDoll(DollVariant::Photo,
                       [this](const std::string& name, const std::string& picture, engine::Vec2 design) {
                           return addSprite(name, picture, design, shell::Scale::Design, 0, photoLayer);
                       },
                       {});

    createSettingsOverlay();
    registerTouches(false);
    return true;
}

// Changes only what is drawn; the callers set chooserOpen, which steers the touches, on their own.
void Photo_View::setChooserShown(bool shown) {
    for (engine::Sprite* sprite : {dimmer, backdropPreview, nextButton, previousButton}) {
        if (shown) {
            sprite->setScale(sx, sy);
        } else {
            sprite->setScale(0.0f, 0.0f);
        }
    }
}

bool Photo_View::onTouchBegan(engine::Touch* touch) {
    engine::Vec2 location = touch->location;
    settingsTouchBegan(location);
    if (chooserOpen) {
        chooserTouch(location);
    } else if (hits(backdropButton, location)) {
        shell::playEffect("Button.mp3");
        // Every opening starts again at backdrop 1, whatever is on show.
        backdropIndex = 1;
        chooserOpen = true;
        showPreview(true);
    } else if (hits(shareButton, location)) {
        shell::bridge().share("Lagunella", shell::kStoreLink, "", "", "poster.png");
    }
    return true;
}

void Photo_View::chooserTouch(engine::Vec2 location) {
    if (hits(nextButton, location)) {
        shell::playEffect("Button.mp3");
        // The index stops at the ends and does not wrap: at 5 a tap on next still clicks, but the
        // preview stays.
        if (backdropIndex < kBackdropCount) {
            ++backdropIndex;
            showPreview(false);
        }
    } else if (hits(previousButton, location)) {
        shell::playEffect("Button.mp3");
        if (backdropIndex > 1) {
            --backdropIndex;
            showPreview(false);
        }
    }
    if (hits(backdropPreview, location)) {
        shell::playEffect("Button.mp3");
        chooserOpen = false;
        // The name is fixed now and captured by value, because reopening the chooser sets
        // backdropIndex back to 1 and a later callback must not read that.
        std::string backdrop = shell::picture("Photo_BG_%d.png", backdropIndex);
        // The chooser closes as the backdrop changes, once its picture is in.
        showPicked({backdrop}, [this, backdrop] {
            backgroundSprite->setPicture(backdrop);
            setChooserShown(false);
        });
    }
}

void Photo_View::showPreview(bool opening) {
    std::string preview = shell::picture("Photo_Small_BG_%d.png", backdropIndex);
    showPicked({preview}, [this, preview, opening] {
        // Waiting for the picture keeps the chooser from appearing with the preview left from its
        // last use.
        if (opening) setChooserShown(true);
        backdropPreview->setPicture(preview);
    });
}

bool Photo_View::savePicture() {
    shell::Picture picture;
    // On failure the bridge is not called at all.
    if (!shell::takePicture(photoLayer, picture)) return false;
    shell::bridge().savePicture(picture.png, picture.width, picture.height);
    return true;
}
