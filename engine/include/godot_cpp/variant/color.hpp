/*
 * Defines a colour as four floats that can be reached by name or by index, with arithmetic,
 * comparison, blending and conversions. The arithmetic operators work component by component,
 * alpha included, and limit nothing, so results can leave 0..1 until clamp() is applied. The
 * adjusting methods such as lerp, darkened and inverted return a changed copy, whereas invert,
 * set_hsv and the compound operators change the colour in place.
 */
#pragma once

#include <godot_cpp/core/math.hpp>

#include <cstdint>

namespace godot {

class String;

// An RGBA colour with float components (nominally 0..1); opaque black by default.
struct Color {
    // Both views share the same storage: r is components[0] and a is components[3], so the order
    // of the named fields must match the index order.
    union {
        struct {
            float r;
            float g;
            float b;
            float a;
        };
        float components[4] = {0, 0, 0, 1.0};
    };

    // The index is not checked and must be 0 to 3.
    inline float &operator[](int p_idx) { return components[p_idx]; }
    inline const float &operator[](int p_idx) const { return components[p_idx]; }

    uint32_t to_rgba32() const;
    uint32_t to_argb32() const;
    // The weights add up to 1, so white gives 1. Alpha plays no part.
    float get_luminance() const { return 0.2126f * r + 0.7152f * g + 0.0722f * b; }

    // Exact comparison; use is_equal_approx for computed colours, where rounding may differ.
    bool operator==(const Color &p_color) const {
        return r == p_color.r && g == p_color.g && b == p_color.b && a == p_color.a;
    }
    bool operator!=(const Color &p_color) const { return !(*this == p_color); }
    // Component by component, r first: for sorting and ordered keys.
    bool operator<(const Color &p_color) const;
    operator String() const;

    Color operator+(const Color &p_color) const {
        return Color(r + p_color.r, g + p_color.g, b + p_color.b, a + p_color.a);
    }
    void operator+=(const Color &p_color) { *this = *this + p_color; }
    // Complements alpha too, unlike invert(): opaque red (1, 0, 0, 1) becomes (0, 1, 1, 0).
    Color operator-() const { return Color(1.0f - r, 1.0f - g, 1.0f - b, 1.0f - a); }
    Color operator-(const Color &p_color) const {
        return Color(r - p_color.r, g - p_color.g, b - p_color.b, a - p_color.a);
    }
    void operator-=(const Color &p_color) { *this = *this - p_color; }
    Color operator*(const Color &p_color) const {
        return Color(r * p_color.r, g * p_color.g, b * p_color.b, a * p_color.a);
    }
    // Alpha is scaled as well, so opaque white times 0.5 is half transparent.
    Color operator*(float p_scalar) const { return Color(r * p_scalar, g * p_scalar, b * p_scalar, a * p_scalar); }
    void operator*=(const Color &p_color) { *this = *this * p_color; }
    void operator*=(float p_scalar) { *this = *this * p_scalar; }
    Color operator/(const Color &p_color) const {
        return Color(r / p_color.r, g / p_color.g, b / p_color.b, a / p_color.a);
    }
    Color operator/(float p_scalar) const { return Color(r / p_scalar, g / p_scalar, b / p_scalar, a / p_scalar); }
    void operator/=(const Color &p_color) { *this = *this / p_color; }
    void operator/=(float p_scalar) { *this = *this / p_scalar; }

    bool is_equal_approx(const Color &p_color) const {
        return Math::is_equal_approx(r, p_color.r) && Math::is_equal_approx(g, p_color.g) &&
               Math::is_equal_approx(b, p_color.b) && Math::is_equal_approx(a, p_color.a);
    }

    Color clamp(const Color &p_min = Color(0, 0, 0, 0), const Color &p_max = Color(1, 1, 1, 1)) const {
        return Color(CLAMP(r, p_min.r, p_max.r), CLAMP(g, p_min.g, p_max.g), CLAMP(b, p_min.b, p_max.b),
                     CLAMP(a, p_min.a, p_max.a));
    }
    void invert() {
        r = 1.0f - r;
        g = 1.0f - g;
        b = 1.0f - b;
    }
    Color inverted() const {
        Color c = *this;
        c.invert();
        return c;
    }

    // The weight is not limited here: 0 gives this colour, 1 gives p_to, and values outside that
    // range extrapolate.
    Color lerp(const Color &p_to, float p_weight) const {
        Color res = *this;
        res.r = Math::lerp(res.r, p_to.r, p_weight);
        res.g = Math::lerp(res.g, p_to.g, p_weight);
        res.b = Math::lerp(res.b, p_to.b, p_weight);
        res.a = Math::lerp(res.a, p_to.a, p_weight);
        return res;
    }
    // Scales towards black and keeps alpha: a component of 0.8 darkened by 0.25 becomes 0.6.
    Color darkened(float p_amount) const {
        Color res = *this;
        res.r = res.r * (1.0f - p_amount);
        res.g = res.g * (1.0f - p_amount);
        res.b = res.b * (1.0f - p_amount);
        return res;
    }
    // Closes a share of the gap to white and keeps alpha: 0.2 lightened by 0.25 becomes 0.2 + 0.8
    // * 0.25 = 0.4.
    Color lightened(float p_amount) const {
        Color res = *this;
        res.r = res.r + (1.0f - res.r) * p_amount;
        res.g = res.g + (1.0f - res.g) * p_amount;
        res.b = res.b + (1.0f - res.b) * p_amount;
        return res;
    }
    // Alpha-blends p_over on top of this colour.
    Color blend(const Color &p_over) const;

    // Hue, saturation and value in 0..1.
    void set_hsv(float p_h, float p_s, float p_v, float p_alpha = 1.0f);
    static Color from_hsv(float p_h, float p_s, float p_v, float p_alpha = 1.0f);
    float get_h() const;
    float get_s() const;
    float get_v() const;

    static Color hex(uint32_t p_hex); // 0xRRGGBBAA

    // The empty body relies on the initialiser of components for opaque black.
    Color() {}
    Color(float p_r, float p_g, float p_b, float p_a = 1.0f) {
        r = p_r;
        g = p_g;
        b = p_b;
        a = p_a;
    }
    // Takes only red, green and blue from p_c; its alpha is replaced, not multiplied.
    Color(const Color &p_c, float p_a) {
        r = p_c.r;
        g = p_c.g;
        b = p_c.b;
        a = p_a;
    }
    Color(const Color &p_c) = default;
    Color &operator=(const Color &p_c) = default;
};

inline Color operator*(float p_scalar, const Color &p_color) {
    return p_color * p_scalar;
}

} // namespace godot
