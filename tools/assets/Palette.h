#pragma once
// The colours of the placeholder pack: the four girls, the numbered items and the cosmetics. Every
// numbered series uses clearly different hues so that neighbours are told apart at a glance.

#include "Paint.h"

namespace assets {

// One of the four girls of the character selection.
struct Girl {
    const char* name;  // shown on her name plate
    Rgb skin;
    Rgb hair;  // her own hair (portraits and the spa, where no hair style is worn)
    Rgb eyes;  // her own eye colour (portraits and the spa)
};

// Girl 1..4 (out-of-range numbers are clamped).
const Girl& girl(int n);

// Clothes and accessories 1..12: a bright hue per number.
Rgb itemColour(int n);

// The cosmetics, each with ten colours numbered 1..10.
enum class Cosmetic { Blush, Eyeshadow, Eyebrow, Mascara, Lips, Lens };
Rgb cosmeticColour(Cosmetic cosmetic, int n);

// Hair style 1..10: its colour.
Rgb hairColour(int style);

// Outline colour for cartoon strokes drawn over `fillColour`.
Rgb inkFor(Rgb fillColour);

}  // namespace assets
