#pragma once
// Blend factors, with the values of the OpenGL ES 2 constants so they pass straight to GL.

namespace engine {

namespace blend {
constexpr unsigned int kZero = 0;
constexpr unsigned int kOne = 1;
constexpr unsigned int kSrcColor = 0x0300;
constexpr unsigned int kOneMinusSrcColor = 0x0301;
constexpr unsigned int kSrcAlpha = 0x0302;
constexpr unsigned int kOneMinusSrcAlpha = 0x0303;
constexpr unsigned int kDstAlpha = 0x0304;
constexpr unsigned int kOneMinusDstAlpha = 0x0305;
constexpr unsigned int kDstColor = 0x0306;
constexpr unsigned int kOneMinusDstColor = 0x0307;
}  // namespace blend

struct BlendFunc {
    unsigned int src = blend::kSrcAlpha;
    unsigned int dst = blend::kOneMinusSrcAlpha;

    constexpr bool operator==(const BlendFunc&) const = default;
    static constexpr BlendFunc alphaStraight() { return {blend::kSrcAlpha, blend::kOneMinusSrcAlpha}; }
    static constexpr BlendFunc additive() { return {blend::kSrcAlpha, blend::kOne}; }
    static constexpr BlendFunc zeroZero() { return {blend::kZero, blend::kZero}; }
    // The source replaces the target (drawn without blending).
    static constexpr BlendFunc replace() { return {blend::kOne, blend::kZero}; }
};

// True if drawing with `blend` commutes with scaling colours: with every colour drawn so far and
// the source's colour (not its alpha) times k (0..1), the result is the unscaled one times k. So a
// frame drawn that way onto black is the frame with black of opacity 1 - k drawn over it. That
// holds when both factors depend on alpha alone (alpha is never scaled) and can never add up to
// more than 1, since a sum that saturates at 1 unscaled would not when scaled (additive blending).
constexpr bool keepsColourScale(BlendFunc blend) {
    // A factor's value at source alpha `as` and target alpha `ad`, each 0 or 1; -1: it depends on colour.
    auto factor = [](unsigned int f, int as, int ad) {
        switch (f) {
            case blend::kZero:
                return 0;
            case blend::kOne:
                return 1;
            case blend::kSrcAlpha:
                return as;
            case blend::kOneMinusSrcAlpha:
                return 1 - as;
            case blend::kDstAlpha:
                return ad;
            case blend::kOneMinusDstAlpha:
                return 1 - ad;
            default:
                return -1;
        }
    };
    // Both factors are linear in the alphas, so their sum is largest at a corner.
    for (int as = 0; as <= 1; ++as) {
        for (int ad = 0; ad <= 1; ++ad) {
            int src = factor(blend.src, as, ad), dst = factor(blend.dst, as, ad);
            if (src < 0 || dst < 0 || src + dst > 1) return false;
        }
    }
    return true;
}

}  // namespace engine
