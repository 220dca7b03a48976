/*
 * Looks up the pack's fixed colours by number. Every numbered lookup passes through index(), which
 * clamps to the table, so a number that is too low or too high gives the first or last entry and
 * cannot read outside. The colour series are kept as 0xRRGGBB words and converted by hex() on each
 * call, while the girls are converted once, on first use, and handed out by reference.
 */
#include "Palette.h"

#include <algorithm>
#include <array>

namespace assets {

namespace {

// Series are numbered from 1 but arrays start at 0: with a count of 12, both 0 and 1 give index 0,
// and both 12 and 15 give 11. The count must be at least 1 and no larger than the array being
// read.
int index(int n, int count) {
    return std::clamp(n, 1, count) - 1;
}

}  // namespace

// The reference points into a static table, so it stays valid until the program ends.
const Girl& girl(int n) {
    static const std::array<Girl, 4> girls = {{
        {"Lily", hex(0xffe1cc), hex(0xf4c54a), hex(0x3f8ef0)},
        {"Ava", hex(0xf0c49c), hex(0xc5492b), hex(0x35a852)},
        {"Mia", hex(0xc98b5e), hex(0x2e2430), hex(0x7a4a22)},
        {"Zara", hex(0x8a573a), hex(0x6b3a20), hex(0xd89a1c)},
    }};
    return girls[index(n, 4)];
}

Rgb itemColour(int n) {
    static const std::array<std::uint32_t, 12> colours = {0xff6fae, 0x4fc3f7, 0xffd54f, 0x4dd9a0,
                                                          0xb388ff, 0xff8a65, 0xe53950, 0x26a69a,
                                                          0xffa726, 0x536dfe, 0x9ccc3c, 0xd04fd0};
    return hex(colours[index(n, 12)]);
}

Rgb cosmeticColour(Cosmetic cosmetic, int n) {
    static const std::array<std::uint32_t, 10> blush = {0xff5c8a, 0xffa07a, 0xc71585, 0xff7043, 0xc77dff,
                                                        0xffd54f, 0xff3030, 0xb5838d, 0x7fd4ff, 0x6a1b9a};
    static const std::array<std::uint32_t, 10> shadow = {0x4fc3f7, 0x9c5cff, 0x3ddc97, 0xf2c12e, 0xff6fb5,
                                                         0x00a6a6, 0xb5651d, 0xc9a0ff, 0x1b8f4a, 0xb0bec5};
    static const std::array<std::uint32_t, 10> brow = {0x5b3a22, 0x1e1a1a, 0xd9b062, 0xa23b1e, 0x8c8c8c,
                                                       0xf06292, 0x2f6fde, 0x7b3fbf, 0x2e9d4b, 0xc8692b};
    static const std::array<std::uint32_t, 10> mascara = {0x111111, 0x5d3a1a, 0x1f5fd6, 0x7e2fc4, 0x1e9e45,
                                                          0xe8408c, 0x009d9a, 0x8e1b3b, 0xc99a16, 0x8a9aa8};
    static const std::array<std::uint32_t, 10> lips = {0xff6f91, 0xd81e2c, 0xff8c1a, 0x9c1f5e, 0xe0a07a,
                                                       0xff2fd0, 0x7e3fd0, 0x2fa0d8, 0xffb3d1, 0x5a0f24};
    static const std::array<std::uint32_t, 10> lens = {0x3fa9f5, 0x1faa59, 0x7b4a24, 0x8e4cf0, 0x8d99a6,
                                                       0xff5fa8, 0x00a3a3, 0xe0a11b, 0xd3213a, 0x23357a};
    // One pointer can serve all the tables because they share one type, so they must keep the same
    // length. Starting at blush keeps it valid even for a value outside the enumeration.
    const std::array<std::uint32_t, 10>* table = &blush;
    switch (cosmetic) {
        case Cosmetic::Blush:
            table = &blush;
            break;
        case Cosmetic::Eyeshadow:
            table = &shadow;
            break;
        case Cosmetic::Eyebrow:
            table = &brow;
            break;
        case Cosmetic::Mascara:
            table = &mascara;
            break;
        case Cosmetic::Lips:
            table = &lips;
            break;
        case Cosmetic::Lens:
            table = &lens;
            break;
    }
    return hex((*table)[index(n, 10)]);
}

Rgb hairColour(int style) {
    static const std::array<std::uint32_t, 10> colours = {0x6b3e26, 0xf2c14e, 0xb5452a, 0x2b2233, 0xff8cc6,
                                                          0xa98be8, 0xe0782e, 0x6ec6f0, 0xeee2c0, 0x5ccfa4};
    return hex(colours[index(style, 10)]);
}

Rgb inkFor(Rgb fillColour) {
    return darker(fillColour, 0.45);
}

}  // namespace assets
