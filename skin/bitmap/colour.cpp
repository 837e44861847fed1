// Colour conversions and the hue/saturation/lightness model. The arithmetic is single precision
// with round-to-nearest-even, so that tinted skins come out byte for byte the same everywhere.
#include "skin/bitmap/Vo_bitmap.h"

#include "platform/vcl/graphics.h"

#include <algorithm>
#include <cmath>

namespace vo {
namespace {

// The clamp comes before the cast, so -20 gives 0 and 300 gives 255 instead of wrapping.
std::uint8_t ClampChannel(int value) {
    return static_cast<std::uint8_t>(std::clamp(value, 0, 255));
}

// Round to nearest, ties to even (the default floating-point rounding mode).
int Nearest(float value) {
    // Examples: 0.5 gives 0, 1.5 gives 2, and 127.5 gives 128.
    return static_cast<int>(std::nearbyint(value));
}

// Alpha goes in the top byte, then red, green and blue. Red 0x12, green 0x34, blue 0x56 with alpha
// 255 give 0xFF123456.
TvoColor MakeColor(std::uint8_t red, std::uint8_t green, std::uint8_t blue, std::uint8_t alpha) {
    return (static_cast<TvoColor>(alpha) << 24) | (static_cast<TvoColor>(red) << 16) |
           (static_cast<TvoColor>(green) << 8) | blue;
}

float HslChannel(float m1, float m2, float x) {
    // The reduction to 0 .. 1 lets callers pass hue plus or minus one third. The value ramps from
    // m1 to m2 over the first sixth, holds m2 up to one half, ramps back down until two thirds,
    // and is m1 after that.
    x = x - std::floor(x);
    if (6.0f * x < 1.0f) {
        return m1 + (m2 - m1) * 6.0f * x;
    }
    if (2.0f * x < 1.0f) {
        return m2;
    }
    if (3.0f * x < 2.0f) {
        return m1 + (m2 - m1) * (2.0f / 3.0f - x) * 6.0f;
    }
    return m1;
}

// Adds a step to a 0 .. 255 value and wraps once by 255 either way.
int WrapStep(int value, int step) {
    int result = value + step;
    // The wrap is by 255, not 256: 250 + 10 gives 5, and 10 - 20 gives 245.
    if (result > 255) {
        result -= 255;
    }
    if (result < 0) {
        result += 255;
    }
    return result;
}

template <typename Transform>
void TransformPixels(std::span<TvoColor> pixels, Transform transform) {
    for (TvoColor& pixel : pixels) {
        if (AlphaOf(pixel) != 0) {
            // Each transformed pixel keeps its own alpha byte, even though the conversions return
            // alpha 255. Pixels with alpha 0 are never passed to the transform.
            pixel = (transform(pixel) & 0x00FFFFFF) | (pixel & 0xFF000000);
        }
    }
}

} // namespace

TvoColor voColor(TColor color, std::uint8_t alpha) {
    // System colour codes are resolved to plain RGB before the bytes are split.
    const win::COLORREF rgb = vcl::ColorToRGB(color);
    return MakeColor(win::GetRValue(rgb), win::GetGValue(rgb), win::GetBValue(rgb), alpha);
}

TvoColor voColor(std::int16_t red, std::int16_t green, std::int16_t blue, std::uint8_t alpha) {
    // Out-of-range sums from callers such as ChangeBrightness saturate at 0 or 255.
    return MakeColor(ClampChannel(red), ClampChannel(green), ClampChannel(blue), alpha);
}

TColor voColorToColor(TvoColor color) {
    return static_cast<TColor>(ToRGB(color));
}

TvoColor FromRGB(win::COLORREF rgb) {
    return MakeColor(win::GetRValue(rgb), win::GetGValue(rgb), win::GetBValue(rgb), 255);
}

win::COLORREF ToRGB(TvoColor color) {
    return win::RGB(RedOf(color), GreenOf(color), BlueOf(color));
}

// All three outputs lie in 0 .. 1, and hue is a fraction of a turn. Equal channels give hue and
// saturation 0. Pure red gives lightness 0.5, saturation 1 and hue 0. Pure blue gives hue 4 / 6,
// about 0.667.
void RGBtoHSL(TvoColor color, float& hue, float& saturation, float& lightness) {
    const float r = static_cast<float>(RedOf(color)) / 255.0f;
    const float g = static_cast<float>(GreenOf(color)) / 255.0f;
    const float b = static_cast<float>(BlueOf(color)) / 255.0f;
    const float maxValue = std::max({r, g, b});
    const float minValue = std::min({r, g, b});
    lightness = (maxValue + minValue) / 2.0f;
    if (maxValue == minValue) {
        hue = 0.0f;
        saturation = 0.0f;
        return;
    }
    const float d = maxValue - minValue;
    saturation = lightness < 0.5f ? d / (maxValue + minValue) : d / (2.0f - maxValue - minValue);
    // Red is tested first, so a tie for the largest channel takes the red formula. Yellow (255,
    // 255, 0) gives (1 - 0) / 1 / 6 = 1/6.
    if (r == maxValue) {
        hue = (g - b) / d;
    } else if (g == maxValue) {
        hue = 2.0f + (b - r) / d;
    } else {
        hue = 4.0f + (r - g) / d;
    }
    hue = hue / 6.0f;
    // Only the red branch can go negative (when g < b); adding one turn brings the hue back into 0
    // .. 1.
    if (hue < 0.0f) {
        hue = hue + 1.0f;
    }
}

TvoColor HSLtoRGB(float hue, float saturation, float lightness) {
    // Zero saturation gives a grey from lightness alone: 0.5 gives 127.5, which rounds to 128 with
    // ties to even.
    if (saturation == 0.0f) {
        const auto v = static_cast<std::int16_t>(Nearest(255.0f * lightness));
        return voColor(v, v, v, 255);
    }
    const float m2 = lightness <= 0.5f ? lightness * (1.0f + saturation)
                                       : lightness + saturation - lightness * saturation;
    const float m1 = 2.0f * lightness - m2;
    const auto channel = [&](float x) {
        return static_cast<std::int16_t>(Nearest(255.0f * HslChannel(m1, m2, x)));
    };
    // HslChannel reduces hue + 1/3 and hue - 1/3 into 0 .. 1, so no range check is needed here.
    return voColor(channel(hue + 1.0f / 3.0f), channel(hue), channel(hue - 1.0f / 3.0f), 255);
}

TvoColor SetHue(TvoColor color, int hue) {
    // The 0 .. 255 hue becomes 0 .. 1 by dividing by 255, so 0 and 255 both give the same hue once
    // HslChannel reduces 1 to 0.
    hue = std::clamp(hue, 0, 255);
    float h = 0, s = 0, l = 0;
    RGBtoHSL(color, h, s, l);
    return HSLtoRGB(static_cast<float>(hue) / 255.0f, s, l);
}

TvoColor ChangeHue(TvoColor color, int step) {
    float h = 0, s = 0, l = 0;
    RGBtoHSL(color, h, s, l);
    // Hue 0.5 scales to 127.5 and rounds to 128. A step of 200 gives 328, which WrapStep turns
    // into 73.
    const int hue = WrapStep(Nearest(255.0f * h), step);
    return HSLtoRGB(static_cast<float>(hue) / 255.0f, s, l);
}

TvoColor ChangeSat(TvoColor color, int step) {
    float h = 0, s = 0, l = 0;
    RGBtoHSL(color, h, s, l);
    // Saturation wraps instead of clamping: 250 + 10 gives 5, which turns a saturated colour
    // almost grey.
    const int sat = WrapStep(Nearest(255.0f * s), step);
    return HSLtoRGB(h, static_cast<float>(sat) / 255.0f, l);
}

TvoColor ChangeBrightness(TvoColor color, std::int16_t step) {
    // The sums are 16-bit: a huge step wraps before it is clamped.
    const auto shift = [step](std::uint8_t channel) {
        // Example: channel 200 with step 100 gives 300, which voColor clamps to 255. The result's
        // alpha is always 255.
        return static_cast<std::int16_t>(channel + step);
    };
    return voColor(shift(RedOf(color)), shift(GreenOf(color)), shift(BlueOf(color)), 255);
}

TvoColor ChangeColor(TvoColor color, std::int16_t red, std::int16_t green, std::int16_t blue,
                     std::int16_t alpha) {
    // Colour channels clamp but alpha wraps modulo 256: alpha 200 plus 100 gives 44.
    return MakeColor(ClampChannel(RedOf(color) + red), ClampChannel(GreenOf(color) + green),
                     ClampChannel(BlueOf(color) + blue),
                     static_cast<std::uint8_t>((AlphaOf(color) + alpha) & 0xFF));
}

TvoColor ChangeColor(TvoColor color, std::int16_t step) {
    return ChangeColor(color, step, step, step, 0);
}

TColor StdChangeColor(TColor color, std::int16_t red, std::int16_t green, std::int16_t blue) {
    // Going through TvoColor resolves system colours and clamps channels the same way as
    // ChangeColor. The alpha it adds is 0, and ToRGB drops it.
    return static_cast<TColor>(
        ToRGB(ChangeColor(FromRGB(vcl::ColorToRGB(color)), red, green, blue, 0)));
}

TColor StdChangeColor(TColor color, std::int16_t step) {
    return StdChangeColor(color, step, step, step);
}

void ChangePixelsBrightness(std::span<TvoColor> pixels, std::int16_t step) {
    // A zero step returns before any pixel is converted; the colour round trip is not run for it.
    if (step == 0) {
        return;
    }
    TransformPixels(pixels, [step](TvoColor c) { return ChangeBrightness(c, step); });
}

void ChangePixelsHue(std::span<TvoColor> pixels, int step) {
    if (step == 0) {
        return;
    }
    TransformPixels(pixels, [step](TvoColor c) { return ChangeHue(c, step); });
}

void SetPixelsHue(std::span<TvoColor> pixels, int hue) {
    // There is no zero shortcut here, because hue 0 is a real target, so every pixel with nonzero
    // alpha is recomputed.
    TransformPixels(pixels, [hue](TvoColor c) { return SetHue(c, hue); });
}

void ChangePixelsSat(std::span<TvoColor> pixels, int step) {
    if (step == 0) {
        return;
    }
    TransformPixels(pixels, [step](TvoColor c) { return ChangeSat(c, step); });
}

} // namespace vo
