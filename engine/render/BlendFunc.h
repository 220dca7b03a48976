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

}  // namespace engine
