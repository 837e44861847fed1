// The skin-object classes that draw without images.
#pragma once

#include "skin/rv3/skin_object.h"

namespace vo {

// Active colour and font while the window is active or the object hot, pressed or focused; a
// font of its own when disabled.
class TRvActiveObject : public TRvSkinObject {
    VCL_DECLARE_CLASS(TRvActiveObject)
public:
    // Creates both fonts, so ActiveFont and DisabledFont never return null.
    explicit TRvActiveObject(vcl::TComponent* owner);

    [[nodiscard]] TColor ActiveColor() const { return m_ActiveColor; }
    void SetActiveColor(TColor value) { m_ActiveColor = value; }
    [[nodiscard]] vcl::TFont* ActiveFont() const { return m_ActiveFont.get(); }
    [[nodiscard]] vcl::TFont* DisabledFont() const { return m_DisabledFont.get(); }

    // Picks the font by state alone; Draw also takes Active() into account.
    [[nodiscard]] vcl::TFont* GetFont() const override;
    void Draw(vcl::TCanvas& canvas, const TRect& clipRect) override;
    void ChangeHue(int delta) override;
    void ChangeBrightness(int delta) override;
    void SetCharset(vcl::TFontCharset charset) override;
    void Assign(const vcl::TPersistent* source) override;

private:
    TColor m_ActiveColor = 0;
    // Owned by this object; Assign copies into these fonts rather than sharing the source's.
    std::unique_ptr<vcl::TFont> m_ActiveFont;
    std::unique_ptr<vcl::TFont> m_DisabledFont;
};

// A font for each of the hot, focused, pressed and disabled states.
class TRvTextObject : public TRvSkinObject {
    VCL_DECLARE_CLASS(TRvTextObject)
public:
    // Creates all four fonts, so none of the getters returns null.
    explicit TRvTextObject(vcl::TComponent* owner);

    [[nodiscard]] vcl::TFont* FontHot() const { return m_FontHot.get(); }
    [[nodiscard]] vcl::TFont* FontFocused() const { return m_FontFocused.get(); }
    [[nodiscard]] vcl::TFont* FontPressed() const { return m_FontPressed.get(); }
    [[nodiscard]] vcl::TFont* FontDisabled() const { return m_FontDisabled.get(); }

    // The font for the current state, or the base Font when the state has none.
    [[nodiscard]] vcl::TFont* GetFont() const override;
    void Draw(vcl::TCanvas& canvas, const TRect& clipRect) override;
    void ChangeHue(int delta) override;
    void ChangeBrightness(int delta) override;
    void SetCharset(vcl::TFontCharset charset) override;
    void Assign(const vcl::TPersistent* source) override;

private:
    // Hue, brightness and charset changes reach all four of these fonts.
    std::unique_ptr<vcl::TFont> m_FontHot;
    std::unique_ptr<vcl::TFont> m_FontFocused;
    std::unique_ptr<vcl::TFont> m_FontPressed;
    std::unique_ptr<vcl::TFont> m_FontDisabled;
};

// A placeholder for a control, drawn only while designing.
class TRvLinkSkinObject : public TRvSkinObject {
    VCL_DECLARE_CLASS(TRvLinkSkinObject)
public:
    using TRvSkinObject::TRvSkinObject;

    [[nodiscard]] const std::string& LinkControl() const { return m_LinkControl; }
    void SetLinkControl(const std::string& value) { m_LinkControl = value; }

    void Draw(vcl::TCanvas& canvas, const TRect& clipRect) override;
    void Assign(const vcl::TPersistent* source) override;

private:
    // The text drawn inside the design-time placeholder.
    std::string m_LinkControl;
};

// Active colour and font while focused or hot.
class TRvActiveSkinObject : public TRvSkinObject {
    VCL_DECLARE_CLASS(TRvActiveSkinObject)
public:
    // Creates the active font, so ActiveFont never returns null.
    explicit TRvActiveSkinObject(vcl::TComponent* owner);

    [[nodiscard]] TColor ActiveColor() const { return m_ActiveColor; }
    void SetActiveColor(TColor value) { m_ActiveColor = value; }
    [[nodiscard]] vcl::TFont* ActiveFont() const { return m_ActiveFont.get(); }

    // Swaps in the active colour and font only while focused or hot.
    void Draw(vcl::TCanvas& canvas, const TRect& clipRect) override;
    void ChangeHue(int delta) override;
    void ChangeBrightness(int delta) override;
    void Assign(const vcl::TPersistent* source) override;

private:
    TColor m_ActiveColor = 0;
    std::unique_ptr<vcl::TFont> m_ActiveFont;
};

// A colour and a font for each of the hot, pressed, focused and disabled states.
class TRvColorButtonObject : public TRvSkinObject {
    VCL_DECLARE_CLASS(TRvColorButtonObject)
public:
    // Creates all four fonts, so none of the font getters returns null.
    explicit TRvColorButtonObject(vcl::TComponent* owner);

    [[nodiscard]] TColor HotColor() const { return m_HotColor; }
    void SetHotColor(TColor value) { m_HotColor = value; }
    [[nodiscard]] vcl::TFont* HotFont() const { return m_HotFont.get(); }
    [[nodiscard]] TColor PressedColor() const { return m_PressedColor; }
    void SetPressedColor(TColor value) { m_PressedColor = value; }
    [[nodiscard]] vcl::TFont* PressedFont() const { return m_PressedFont.get(); }
    [[nodiscard]] TColor FocusedColor() const { return m_FocusedColor; }
    void SetFocusedColor(TColor value) { m_FocusedColor = value; }
    [[nodiscard]] vcl::TFont* FocusedFont() const { return m_FocusedFont.get(); }
    [[nodiscard]] TColor DisabledColor() const { return m_DisabledColor; }
    void SetDisabledColor(TColor value) { m_DisabledColor = value; }
    [[nodiscard]] vcl::TFont* DisabledFont() const { return m_DisabledFont.get(); }

    // ChangeHue and ChangeBrightness are not overridden here, so shifts do not reach these colours
    // and fonts.
    void Draw(vcl::TCanvas& canvas, const TRect& clipRect) override;
    void Assign(const vcl::TPersistent* source) override;

private:
    TColor m_HotColor = 0;
    std::unique_ptr<vcl::TFont> m_HotFont;
    TColor m_PressedColor = 0;
    std::unique_ptr<vcl::TFont> m_PressedFont;
    TColor m_FocusedColor = 0;
    std::unique_ptr<vcl::TFont> m_FocusedFont;
    TColor m_DisabledColor = 0;
    std::unique_ptr<vcl::TFont> m_DisabledFont;
};

// A panel that rolls up towards one side.
class TRvRollPanelObject : public TRvSkinObject {
    VCL_DECLARE_CLASS(TRvRollPanelObject)
public:
    using TRvSkinObject::TRvSkinObject;

    [[nodiscard]] TRvRollKind RollKind() const { return m_RollKind; }
    void SetRollKind(TRvRollKind value) { m_RollKind = value; }
    [[nodiscard]] int RollValue() const { return m_RollValue; }
    void SetRollValue(int value) { m_RollValue = value; }

    void Assign(const vcl::TPersistent* source) override;

private:
    TRvRollKind m_RollKind = rkLeft;
    int m_RollValue = 0;
};

} // namespace vo
