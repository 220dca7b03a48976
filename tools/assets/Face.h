#pragma once
// The close-up face of the make-up room and the spa, drawn in design space like the doll (see
// Figures.h). Both rooms use the same face, centred on a different x.

#include "Figures.h"

namespace assets {

// Where the features of a close-up face lie (design points).
struct FaceFrame {
    double cx;  // centre line of the face
    double eyeY = 290.0, eyeDx = 105.0, eyeRx = 60.0, eyeRy = 46.0;
    double browY = 378.0, mouthY = 103.0, noseY = 196.0, cheekY = 170.0, cheekDx = 152.0;
    double earDx = 212.0, earY = 250.0;
    Head head() const { return {cx, 320.0, 215.0, 280.0}; }
};

inline constexpr double kMakeUpFaceX = 700.0;
inline constexpr double kSpaFaceX = 513.0;

// The skin of the face with ears, nose, neck and shoulders. `eyeHoles` cuts the eyes out (the
// make-up room lays the eye whites under the face); `ownHair` adds the girl's own hair behind her
// head and a spa robe (the spa, where no hair style is worn).
void drawFaceSkin(cairo_t* cr, const FaceFrame& f, const Girl& who, bool eyeHoles, bool ownHair);
void drawFaceEyeWhites(cairo_t* cr, const FaceFrame& f);
void drawFaceIrises(cairo_t* cr, const FaceFrame& f, Rgb iris);
void drawFaceLashes(cairo_t* cr, const FaceFrame& f, Rgb colour, bool thick);
void drawFaceBrows(cairo_t* cr, const FaceFrame& f, Rgb colour, bool thick);
void drawFaceLips(cairo_t* cr, const FaceFrame& f, Rgb colour, bool glossy);
void drawFaceBlush(cairo_t* cr, const FaceFrame& f, Rgb colour);
void drawFaceEyeshadow(cairo_t* cr, const FaceFrame& f, Rgb colour);
void drawFaceEarrings(cairo_t* cr, const FaceFrame& f, int n);

// Spa only.
void drawSpaDirt(cairo_t* cr, const FaceFrame& f);
void drawSpaDarkCircles(cairo_t* cr, const FaceFrame& f);
void drawSpaNoseDirt(cairo_t* cr, const FaceFrame& f);
void drawSpaClosedEyes(cairo_t* cr, const FaceFrame& f);
void drawSpaTowel(cairo_t* cr, const FaceFrame& f);
// A face mask in `colour`; `texture` 0..2 picks its look (fruit pulp, cream, clay).
void drawSpaMask(cairo_t* cr, const FaceFrame& f, Rgb colour, int texture);

}  // namespace assets
