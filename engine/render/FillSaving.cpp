#include "engine/render/FillSaving.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

bool blendIgnoresTransparent(BlendFunc blend) {
    // A zero source factor or source alpha (0 here) adds nothing; the destination keeps all of
    // itself with one or one minus source alpha (1 here). Straight alpha's alpha channel (one,
    // one minus source alpha) follows the same rule.
    bool sourceAddsNothing = blend.src == blend::kZero || blend.src == blend::kSrcAlpha;
    bool targetKept = blend.dst == blend::kOne || blend.dst == blend::kOneMinusSrcAlpha;
    return sourceAddsNothing && targetKept;
}

TexelRect keptTexels(const VisibleArea& area, int pictureWide, int pictureHigh) {
    if (area.isEmpty()) return TexelRect{};
    int left = std::max(area.x - 1, 0), right = std::min(area.x + area.width + 1, pictureWide);
    int top = std::max(area.y - 1, 0), bottom = std::min(area.y + area.height + 1, pictureHigh);
    return TexelRect{left, top, std::max(0, right - left), std::max(0, bottom - top)};
}

namespace {

// Where the kept texels [first, last) of a side of `texels` lie along a quad edge that runs from
// texture coordinate `from` (parameter 0) to `to` (parameter 1); the coordinates come with them.
struct Span {
    float start, end;      // parameters, within [0, 1]
    float atStart, atEnd;  // texture coordinates there
};

Span keptSpan(float from, float to, int first, int last, int texels) {
    float low = float(first) / float(texels);
    float high = float(last) / float(texels);
    float startAt = (low - from) / (to - from);
    float endAt = (high - from) / (to - from);
    if (startAt > endAt) {
        std::swap(startAt, endAt);
        std::swap(low, high);
    }
    Span span{startAt, endAt, low, high};
    if (span.start <= 0.0f) {
        span.start = 0.0f;
        span.atStart = from;
    }
    if (span.end >= 1.0f) {
        span.end = 1.0f;
        span.atEnd = to;
    }
    return span;
}

Vec2 along(const Vertex (&quad)[4], float a, float b) {
    // Bilinear, so the corners at 0 and 1 come out exactly as given.
    float lowX = quad[0].x + (quad[1].x - quad[0].x) * a, lowY = quad[0].y + (quad[1].y - quad[0].y) * a;
    float highX = quad[2].x + (quad[3].x - quad[2].x) * a, highY = quad[2].y + (quad[3].y - quad[2].y) * a;
    if (a == 1.0f) {
        lowX = quad[1].x, lowY = quad[1].y, highX = quad[3].x, highY = quad[3].y;
    }
    Vec2 point{lowX + (highX - lowX) * b, lowY + (highY - lowY) * b};
    if (b == 1.0f) point = {highX, highY};
    return point;
}

}  // namespace

QuadTrim trimToVisible(Vertex (&quad)[4], const VisibleArea& area, int pictureWide, int pictureHigh) {
    if (pictureWide <= 0 || pictureHigh <= 0) return QuadTrim::Unchanged;
    if (quad[0].u != quad[2].u || quad[1].u != quad[3].u || quad[0].v != quad[1].v || quad[2].v != quad[3].v)
        return QuadTrim::Unchanged;
    float u0 = quad[0].u, u1 = quad[1].u, v0 = quad[0].v, v1 = quad[2].v;
    if (u0 == u1 || v0 == v1) return QuadTrim::Unchanged;
    for (int i = 1; i < 4; ++i) {
        if (!(quad[i].color == quad[0].color)) return QuadTrim::Unchanged;
    }
    // Only upright rectangles: a turned quad's texture coordinates, interpolated from other corners,
    // round differently by a bit here and there, which linear filtering can turn into a step of
    // one in a colour channel.
    if (quad[0].y != quad[1].y || quad[2].y != quad[3].y || quad[0].x != quad[2].x || quad[1].x != quad[3].x)
        return QuadTrim::Unchanged;
    if (area.isEmpty()) return QuadTrim::NothingShows;

    TexelRect kept = keptTexels(area, pictureWide, pictureHigh);
    Span across = keptSpan(u0, u1, kept.x, kept.x + kept.width, pictureWide);
    Span up = keptSpan(v0, v1, kept.y, kept.y + kept.height, pictureHigh);
    if (across.start >= across.end || up.start >= up.end) return QuadTrim::NothingShows;
    if (across.start == 0.0f && across.end == 1.0f && up.start == 0.0f && up.end == 1.0f)
        return QuadTrim::Unchanged;

    Color4B color = quad[0].color;
    const float as[4] = {across.start, across.end, across.start, across.end};
    const float bs[4] = {up.start, up.start, up.end, up.end};
    const float us[4] = {across.atStart, across.atEnd, across.atStart, across.atEnd};
    const float vs[4] = {up.atStart, up.atStart, up.atEnd, up.atEnd};
    Vertex trimmed[4];
    for (int i = 0; i < 4; ++i) {
        Vec2 point = along(quad, as[i], bs[i]);
        trimmed[i] = Vertex{point.x, point.y, us[i], vs[i], color};
    }
    for (int i = 0; i < 4; ++i) quad[i] = trimmed[i];
    return QuadTrim::Trimmed;
}

bool solidTint(const std::uint8_t (&texel)[4], Color4B tint, Color4B& combined) {
    const unsigned char tints[4] = {tint.r, tint.g, tint.b, tint.a};
    unsigned char out[4];
    for (int i = 0; i < 4; ++i) {
        // white * (texel * tint) equals texel * tint on the GPU when the product needs no rounding:
        // a full tint passes the texel, a full texel passes the tint, a zero gives zero.
        if (tints[i] == 255) {
            out[i] = texel[i];
        } else if (texel[i] == 255) {
            out[i] = tints[i];
        } else if (texel[i] == 0 || tints[i] == 0) {
            out[i] = 0;
        } else {
            return false;
        }
    }
    combined = Color4B{out[0], out[1], out[2], out[3]};
    return true;
}

float quadArea(const Vertex (&quad)[4]) {
    float cross =
        (quad[1].x - quad[0].x) * (quad[2].y - quad[0].y) - (quad[1].y - quad[0].y) * (quad[2].x - quad[0].x);
    return std::fabs(cross);
}

float quadAreaWithin(const Vertex (&quad)[4], const Rect& bounds) {
    float minX = quad[0].x, maxX = quad[0].x, minY = quad[0].y, maxY = quad[0].y;
    for (int i = 1; i < 4; ++i) {
        minX = std::min(minX, quad[i].x), maxX = std::max(maxX, quad[i].x);
        minY = std::min(minY, quad[i].y), maxY = std::max(maxY, quad[i].y);
    }
    float box = (maxX - minX) * (maxY - minY);
    if (box <= 0.0f) return 0.0f;
    float wide = std::min(maxX, bounds.maxX()) - std::max(minX, bounds.minX());
    float high = std::min(maxY, bounds.maxY()) - std::max(minY, bounds.minY());
    if (wide <= 0.0f || high <= 0.0f) return 0.0f;
    return quadArea(quad) * (wide * high / box);
}

}  // namespace engine
