/*
 * Packs colours into 32-bit integers and back, blends them, and converts between RGB and HSV. The
 * stored state is four floats with alpha kept separate from the colour channels; hue, saturation
 * and value are worked out from them on demand. Packing clamps to the range 0 to 1, while the
 * other methods leave values outside it alone.
 */
#include <godot_cpp/variant/color.hpp>

#include <godot_cpp/variant/string.hpp>

#include "core/math/component_text.h"

#include <tuple>

namespace godot {

static inline uint32_t _to_byte(float p_value) {
    // Clamping comes first so the narrowing cast stays in range; 0.5 becomes 127.5 and rounds to
    // 128.
    return (uint32_t)(uint8_t)Math::round(CLAMP(p_value, 0.0f, 1.0f) * 255.0f);
}

bool Color::operator<(const Color &p_color) const {
    return std::tie(r, g, b, a) < std::tie(p_color.r, p_color.g, p_color.b, p_color.a);
}

// Red lands in the highest byte, so opaque red is 0xFF0000FF here and 0xFFFF0000 from to_argb32().
uint32_t Color::to_rgba32() const {
    return (_to_byte(r) << 24) | (_to_byte(g) << 16) | (_to_byte(b) << 8) | _to_byte(a);
}

uint32_t Color::to_argb32() const {
    return (_to_byte(a) << 24) | (_to_byte(r) << 16) | (_to_byte(g) << 8) | _to_byte(b);
}

Color Color::hex(uint32_t p_hex) {
    // Channels come off the low end, alpha first, mirroring to_rgba32().
    float a = (p_hex & 0xFF) / 255.0f;
    p_hex >>= 8;
    float b = (p_hex & 0xFF) / 255.0f;
    p_hex >>= 8;
    float g = (p_hex & 0xFF) / 255.0f;
    p_hex >>= 8;
    float r = (p_hex & 0xFF) / 255.0f;
    return Color(r, g, b, a);
}

Color Color::blend(const Color &p_over) const {
    Color res;
    // This colour lies underneath and p_over on top. Opaque red under blue of alpha 0.5 gives r =
    // 0.5, b = 0.5 and a = 1.
    float sa = 1.0f - p_over.a;
    res.a = a * sa + p_over.a;
    if (res.a == 0) {
        return Color(0, 0, 0, 0);
    }
    // The sums are weighted by alpha; dividing by the result's alpha removes that weight, which is
    // why zero alpha returned earlier.
    res.r = (r * a * sa + p_over.r * p_over.a) / res.a;
    res.g = (g * a * sa + p_over.g * p_over.a) / res.a;
    res.b = (b * a * sa + p_over.b * p_over.a) / res.a;
    return res;
}

float Color::get_h() const {
    float min = MIN(r, g);
    min = MIN(min, b);
    float max = MAX(r, g);
    max = MAX(max, b);
    float delta = max - min;
    if (delta == 0.0f) {
        return 0.0f;
    }
    float h;
    if (r == max) {
        h = (g - b) / delta; // Between yellow and magenta.
    } else if (g == max) {
        h = 2 + (b - r) / delta; // Between cyan and yellow.
    } else {
        h = 4 + (r - g) / delta; // Between magenta and cyan.
    }
    h /= 6.0f;
    // Only the red sector goes negative: magenta gives -1 / 6, which wraps to 5 / 6.
    if (h < 0.0f) {
        h += 1.0f;
    }
    return h;
}

float Color::get_s() const {
    float min = MIN(r, g);
    min = MIN(min, b);
    float max = MAX(r, g);
    max = MAX(max, b);
    float delta = max - min;
    return (max != 0.0f) ? (delta / max) : 0.0f;
}

float Color::get_v() const {
    float max = MAX(r, g);
    return MAX(max, b);
}

void Color::set_hsv(float p_h, float p_s, float p_v, float p_alpha) {
    a = p_alpha;
    if (p_s == 0.0f) {
        r = g = b = p_v; // Achromatic (grey).
        return;
    }
    p_h *= 6.0f;
    p_h = Math::fmod(p_h, 6.0f);
    // fmod keeps the sign, so a hue of -0.25 becomes -1.5 and is lifted to 4.5.
    if (p_h < 0.0f) {
        p_h += 6.0f;
    }
    int i = (int)Math::floor(p_h);
    float f = p_h - i;
    // p is the lowest channel, q falls and t rises across a sector. Hue 0.25 at full saturation
    // and value gives i = 1, f = 0.5 and the colour (0.5, 1, 0).
    float p = p_v * (1.0f - p_s);
    float q = p_v * (1.0f - p_s * f);
    float t = p_v * (1.0f - p_s * (1.0f - f));
    switch (i) {
    case 0:
        r = p_v;
        g = t;
        b = p;
        break;
    case 1:
        r = q;
        g = p_v;
        b = p;
        break;
    case 2:
        r = p;
        g = p_v;
        b = t;
        break;
    case 3:
        r = p;
        g = q;
        b = p_v;
        break;
    case 4:
        r = t;
        g = p;
        b = p_v;
        break;
    default:
        r = p_v;
        g = p;
        b = q;
        break;
    }
}

Color Color::from_hsv(float p_h, float p_s, float p_v, float p_alpha) {
    Color c;
    c.set_hsv(p_h, p_s, p_v, p_alpha);
    return c;
}

// Four decimals, as the engine prints colours.
Color::operator String() const {
    return engine::component_text({String::num(r, 4), String::num(g, 4), String::num(b, 4), String::num(a, 4)});
}

} // namespace godot
