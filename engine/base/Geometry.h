/*
 * Small value types with the arithmetic they need, compared member by member with exact float
 * equality. Rect works out its far edges from origin and size, and Transform maps points, chains
 * with * and boxes a transformed Rect.
 */
#pragma once
// Plain 2D value types: points, sizes, rectangles and affine transforms, in points.
// Engine-wide; no dependencies.

#include <cmath>

namespace engine {

struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr bool operator==(const Vec2&) const = default;
    float length() const { return std::sqrt(x * x + y * y); }
    float distance(Vec2 o) const { return (*this - o).length(); }
};

struct Size {
    float width = 0.0f;
    float height = 0.0f;

    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    constexpr bool operator==(const Size&) const = default;
};

// Axis-aligned rectangle by its lower left corner. Edges count as inside.
struct Rect {
    Vec2 origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr float minX() const { return origin.x; }
    constexpr float minY() const { return origin.y; }
    // A float sum, so it can differ by rounding from the edge a width was computed from.
    constexpr float maxX() const { return origin.x + size.width; }
    constexpr float maxY() const { return origin.y + size.height; }
    constexpr float midX() const { return origin.x + size.width / 2.0f; }
    constexpr float midY() const { return origin.y + size.height / 2.0f; }
    constexpr bool containsPoint(Vec2 p) const {
        return p.x >= minX() && p.x <= maxX() && p.y >= minY() && p.y <= maxY();
    }
    // Edges included: touching rectangles overlap; a zero-size rectangle is a point.
    constexpr bool intersectsRect(const Rect& o) const {
        // Overlap is the absence of a gap on both axes. Spans 0..2 and 2..4 meet, because 2 < 2 is
        // false.
        return !(maxX() < o.minX() || o.maxX() < minX() || maxY() < o.minY() || o.maxY() < minY());
    }
    constexpr bool operator==(const Rect&) const = default;
};

// Affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct Transform {
    // These defaults are the identity, which identity() relies on by returning an empty
    // initializer.
    float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f, tx = 0.0f, ty = 0.0f;

    static constexpr Transform identity() { return {}; }
    constexpr Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // (*this) after `inner`: first inner, then this.
    constexpr Transform operator*(const Transform& inner) const {
        // Order matters: a move by 10 times a scale by 2 takes x = 1 to 2, then 12. The scale
        // times the move takes it to 11, then 22.
        return {a * inner.a + c * inner.b,        b * inner.a + d * inner.b,
                a * inner.c + c * inner.d,        b * inner.c + d * inner.d,
                a * inner.tx + c * inner.ty + tx, b * inner.tx + d * inner.ty + ty};
    }
    // Undoes apply(). For scale 2 and tx 10, det is 4, ia is 2 / 4 = 0.5 and the new tx is -5, so
    // 12 goes back to 1.
    Transform inverse() const {
        float det = a * d - b * c;
        // A transform that flattens the plane has no inverse; the caller gets identity, with
        // nothing to mark the case.
        if (det == 0.0f) return identity();
        float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }
    // The axis-aligned box of a rectangle after this transform.
    Rect applyToRect(const Rect& r) const;
};

// Takes the extremes of all four corners, since a turn can make any of them the outermost. A
// quarter turn (a 0, b 1, c -1, d 0) of a 4 by 2 rectangle at the origin gives x -2..0 and y 0..4,
// so the box is 2 by 4.
inline Rect Transform::applyToRect(const Rect& r) const {
    Vec2 p[4] = {apply({r.minX(), r.minY()}), apply({r.maxX(), r.minY()}), apply({r.minX(), r.maxY()}),
                 apply({r.maxX(), r.maxY()})};
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (const Vec2& q : p) {
        x0 = std::fmin(x0, q.x);
        x1 = std::fmax(x1, q.x);
        y0 = std::fmin(y0, q.y);
        y1 = std::fmax(y1, q.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// Channels run 0..255, and the default is opaque white.
struct Color4B {
    unsigned char r = 255, g = 255, b = 255, a = 255;
    constexpr bool operator==(const Color4B&) const = default;
};

// Unlike Color4B, this starts with every channel at zero, alpha included, so a default one is
// fully transparent.
struct Color4F {
    float r = 0.0f, g = 0.0f, b = 0.0f, a = 0.0f;
    constexpr bool operator==(const Color4F&) const = default;
};

}  // namespace engine
