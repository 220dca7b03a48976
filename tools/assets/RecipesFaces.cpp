// The close-up faces: the make-up room's face with its worn and painted layers, and the spa's
// face with the marks its treatments remove.

#include "Face.h"
#include "Recipes.h"

namespace assets {

namespace {

// Registers the layers of the two close-up faces, each as a file name, four placement numbers and
// a lambda that calls a shared drawing function. Two frames, one per room, are copied into those
// lambdas, so the same functions draw the face in both places. The colours declared first belong
// to the bare face and serve both rooms, while the cosmetics look theirs up by kind and number.
const Rgb kPlainIris = hex(0x7a5230);
const Rgb kPlainBrow = hex(0x5b3a22);
const Rgb kPlainLips = hex(0xf08a9a);
const Rgb kPlainLashes = hex(0x2a1a22);

}  // namespace

void addFaceRecipes(Registry& r) {
    // Lambdas take the frame and the loop number by value, so a recipe stays valid even if it runs
    // after this function has returned.
    const FaceFrame m{kMakeUpFaceX};
    for (int g = 1; g <= 4; ++g)
        r.layer(numbered("MakeUp_Char_%d.png", g), 512, 384, 1024, 768,
                [m, g](cairo_t* cr) { drawFaceSkin(cr, m, girl(g), true, false); });
    // The four numbers are centre x, centre y, width and height, with y pointing up: a full-screen
    // layer is 512, 384, 1024, 768, and the eyes at 288 sit above the lips at 101.
    r.layer("MakeUp_open_eye.png", 700, 288, 350, 104, [m](cairo_t* cr) { drawFaceEyeWhites(cr, m); });
    r.layer("MakeUp_eye_ball.png", 700, 288, 300, 80,
            [m](cairo_t* cr) { drawFaceIrises(cr, m, kPlainIris); });
    r.layer("MakeUp_lips.png", 704, 101, 150, 70,
            [m](cairo_t* cr) { drawFaceLips(cr, m, kPlainLips, false); });
    r.layer("MakeUp_eye_brow.png", 700, 367, 360, 60,
            [m](cairo_t* cr) { drawFaceBrows(cr, m, kPlainBrow, false); });
    r.layer("MakeUp_maskra.png", 698, 303, 380, 110,
            [m](cairo_t* cr) { drawFaceLashes(cr, m, kPlainLashes, false); });
    for (int n = 1; n <= 10; ++n) {
        r.layer(numbered("MakeUp_Use_Earring_%d.png", n), 700, 138, 520, 160,
                [m, n](cairo_t* cr) { drawFaceEarrings(cr, m, n); });
        r.layer(numbered("MakeUp_Use_Hair_%d.png", n), 512, 384, 1024, 768,
                [m, n](cairo_t* cr) { drawHair(cr, n, hairColour(n), m.head()); });
        // Same box as the plain eyeball layer, so a lens lands exactly over the bare iris. The
        // lips, brow and lash boxes differ slightly from their plain counterparts.
        r.layer(numbered("MakeUp_Use_Eyeball_%d.png", n), 700, 288, 300, 80,
                [m, n](cairo_t* cr) { drawFaceIrises(cr, m, cosmeticColour(Cosmetic::Lens, n)); });
        r.layer(numbered("MakeUp_Use_Blush_%d.png", n), 697, 168, 440, 100,
                [m, n](cairo_t* cr) { drawFaceBlush(cr, m, cosmeticColour(Cosmetic::Blush, n)); });
        r.layer(numbered("MakeUp_Use_Eyeshadow_%d.png", n), 706, 318, 380, 100,
                [m, n](cairo_t* cr) { drawFaceEyeshadow(cr, m, cosmeticColour(Cosmetic::Eyeshadow, n)); });
        r.layer(numbered("MakeUp_Use_Eyebrow_%d.png", n), 703, 369, 370, 60,
                [m, n](cairo_t* cr) { drawFaceBrows(cr, m, cosmeticColour(Cosmetic::Eyebrow, n), true); });
        r.layer(numbered("MakeUp_Use_Maskara_%d.png", n), 700, 303, 380, 130,
                [m, n](cairo_t* cr) { drawFaceLashes(cr, m, cosmeticColour(Cosmetic::Mascara, n), true); });
        r.layer(numbered("MakeUp_Use_Lips_%d.png", n), 703, 102, 150, 70,
                [m, n](cairo_t* cr) { drawFaceLips(cr, m, cosmeticColour(Cosmetic::Lips, n), true); });
    }

    const FaceFrame s{kSpaFaceX};
    // The two flags are the reverse of the make-up skin's: false, true here against true, false
    // there.
    for (int g = 1; g <= 4; ++g)
        r.layer(numbered("SPA_char_%d.png", g), 512, 384, 1024, 768,
                [s, g](cairo_t* cr) { drawFaceSkin(cr, s, girl(g), false, true); });
    r.layer("SPA_open_eye.png", 509, 282, 350, 120, [s](cairo_t* cr) { drawFaceEyeWhites(cr, s); });
    r.layer("SPA_eye_ball.png", 518, 296, 300, 90, [s](cairo_t* cr) { drawFaceIrises(cr, s, kPlainIris); });
    r.layer("SPA_derty_face.png", 512, 384, 1024, 768, [s](cairo_t* cr) { drawSpaDirt(cr, s); });
    r.layer("SPA_maskra.png", 513, 300, 380, 110,
            [s](cairo_t* cr) { drawFaceLashes(cr, s, kPlainLashes, false); });
    r.layer("SPA_close_eye.png", 514, 390, 400, 310, [s](cairo_t* cr) { drawSpaClosedEyes(cr, s); });
    r.layer("SPA_eye_brow.png", 511, 364, 360, 70,
            [s](cairo_t* cr) { drawFaceBrows(cr, s, kPlainBrow, false); });
    r.layer("spa_towel.png", 514, 383, 500, 780, [s](cairo_t* cr) { drawSpaTowel(cr, s); });
    r.layer("SPA_lips.png", 517, 115, 140, 80, [s](cairo_t* cr) { drawFaceLips(cr, s, kPlainLips, false); });
    r.layer("nose_derty_default.png", 514, 203, 80, 60, [s](cairo_t* cr) { drawSpaNoseDirt(cr, s); });
    r.layer("SPA_eye_derty.png", 510, 382, 340, 340, [s](cairo_t* cr) { drawSpaDarkCircles(cr, s); });
    // The three masks share one box, 480 by 720 around (519, 387), and differ in colour and in the
    // final number, 0 to 2.
    r.layer("orange_mask.png", 519, 387, 480, 720,
            [s](cairo_t* cr) { drawSpaMask(cr, s, hex(0xffa040), 0); });
    r.layer("pink_mask.png", 519, 387, 480, 720, [s](cairo_t* cr) { drawSpaMask(cr, s, hex(0xff9ccf), 1); });
    r.layer("purple_mask.png", 519, 387, 480, 720,
            [s](cairo_t* cr) { drawSpaMask(cr, s, hex(0xa57be0), 2); });
}

}  // namespace assets
