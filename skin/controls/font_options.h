// TVoFontOptions: adjustments a control applies on top of the font it is given (bolder, larger,
// another face or colour), published as one nested property.
#pragma once

#include "platform/vcl/colors.h"
#include "platform/vcl/persistent.h"

#include <functional>
#include <string>

namespace vcl {
class TFont;
}

namespace vo {

class TVoFontOptions : public vcl::TPersistent {
    VCL_DECLARE_CLASS(TVoFontOptions)
public:
    TVoFontOptions() = default;
    // `onChange` runs after every change of a value.
    explicit TVoFontOptions(std::function<void()> onChange) : m_OnChange(std::move(onChange)) {}

    [[nodiscard]] bool Bold() const { return m_Bold; }
    void SetBold(bool value);
    [[nodiscard]] bool Italic() const { return m_Italic; }
    void SetItalic(bool value);
    [[nodiscard]] int SizeDelta() const { return m_SizeDelta; }
    void SetSizeDelta(int value);
    [[nodiscard]] bool Underline() const { return m_Underline; }
    void SetUnderline(bool value);
    [[nodiscard]] bool StrikeOut() const { return m_StrikeOut; }
    void SetStrikeOut(bool value);
    [[nodiscard]] const std::string& FontName() const { return m_FontName; }
    void SetFontName(const std::string& value);
    [[nodiscard]] vcl::TColor FontColor() const { return m_FontColor; }
    void SetFontColor(vcl::TColor value);

    // Adds the set styles (never removes one), adds SizeDelta points, and replaces the face and
    // colour when they are given. Nothing for no font.
    void ApplyOptions(vcl::TFont* font) const;

    void Assign(const vcl::TPersistent* source) override;

private:
    template <class T> void Store(T& field, const T& value);
    void Changed() const;

    bool m_Bold = false;
    bool m_Italic = false;
    int m_SizeDelta = 0;
    bool m_Underline = false;
    bool m_StrikeOut = false;
    std::string m_FontName;
    vcl::TColor m_FontColor = vcl::clNone;
    std::function<void()> m_OnChange;
};

} // namespace vo
