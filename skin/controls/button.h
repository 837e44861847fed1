// TVoButton, the skinned push button: takes the focus, is clicked by the mouse, Space, Enter
// (focused or acting as the default button), Escape (as the cancel button) and its accelerator,
// and draws its face, caption and optional glyph through the theme's button element, or with a
// plain look of its own when the theme has no button object.
#pragma once

#include "platform/vcl/forms.h"
#include "platform/vcl/imglist.h"
#include "skin/controls/button_glyphs.h"
#include "skin/controls/control_base.h"
#include "skin/controls/font_options.h"

#include <cstdint>
#include <memory>

namespace vo {

// Where the glyph sits relative to the caption.
enum class TButtonLayout : std::uint8_t { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };
using enum TButtonLayout;

[[nodiscard]] const vcl::TEnumInfo& ButtonLayoutEnumInfo();
[[nodiscard]] const vcl::TEnumInfo& BitBtnKindEnumInfo();
[[nodiscard]] const vcl::TEnumInfo& AlignmentEnumInfo();

class TVoButton : public TVoControl {
    VCL_DECLARE_CLASS(TVoButton)
public:
    explicit TVoButton(vcl::TComponent* owner);
    ~TVoButton() override;

    [[nodiscard]] vcl::TAlignment Alignment() const { return m_Alignment; }
    void SetAlignment(vcl::TAlignment value);
    // Whether the button currently acts as the default button of its form.
    [[nodiscard]] bool ActiveDefault() const { return m_Active; }
    [[nodiscard]] bool BlackAndWhiteGlyph() const { return m_BlackAndWhiteGlyph; }
    void SetBlackAndWhiteGlyph(bool value);
    [[nodiscard]] bool Cancel() const { return m_Cancel; }
    void SetCancel(bool value) { m_Cancel = value; }
    [[nodiscard]] bool Default() const { return m_Default; }
    void SetDefault(bool value);
    [[nodiscard]] TVoFontOptions* FontOptions() const { return m_FontOptions.get(); }
    [[nodiscard]] int ImageIndex() const { return m_ImageIndex; }
    void SetImageIndex(int value);
    [[nodiscard]] vcl::TImageList* Images() const { return m_Images; }
    void SetImages(vcl::TImageList* value);
    [[nodiscard]] TBitBtnKind Kind() const { return m_Kind; }
    void SetKind(TBitBtnKind value);
    [[nodiscard]] vcl::TModalResult ModalResult() const { return m_ModalResult; }
    void SetModalResult(vcl::TModalResult value) { m_ModalResult = value; }
    // 1 to 4 images side by side in the glyph: normal, disabled, pressed, (unused).
    [[nodiscard]] int NumGlyphs() const { return m_NumGlyphs; }
    void SetNumGlyphs(int value);
    [[nodiscard]] int Spacing() const { return m_Spacing; }
    void SetSpacing(int value);
    [[nodiscard]] vcl::TBitmap* Glyph() const { return m_Glyph.get(); }
    void SetGlyph(const vcl::TBitmap* value) { m_Glyph->Assign(value); }
    [[nodiscard]] TButtonLayout Layout() const { return m_Layout; }
    void SetLayout(TButtonLayout value);
    [[nodiscard]] bool Transparent() const { return m_Transparent; }
    void SetTransparent(bool value);
    [[nodiscard]] bool WordWrap() const { return m_WordWrap; }
    void SetWordWrap(bool value);
    [[nodiscard]] bool Pressed() const { return m_Pressed; }

    void SetThemeLink(TvoCustomThemeLink* value) override;
    void SetThemeObject(const std::string& value) override;

    void Loaded() override;
    void Notification(vcl::TComponent* component, vcl::TOperation operation) override;
    void DefineProperties(vcl::TFiler& filer) override;
    void Dispatch(vcl::TMessage& message) override;
    void Click() override;

    // The box of glyph plus caption, the caption's part of it and the glyph's, in client
    // coordinates for the current state.
    [[nodiscard]] virtual TRect GetLayoutRect();
    [[nodiscard]] virtual TRect GetCaptionRect();
    [[nodiscard]] virtual TRect GetGlyphRect();

protected:
    void PaintBuffer() override;
    virtual void PaintFace();
    virtual void PaintGlyph();
    virtual void PaintText();

    void MouseEnter() override;
    void MouseLeave() override;
    void KeyDown(win::WORD& key, vcl::TShiftState shift) override;
    void KeyUp(win::WORD& key, vcl::TShiftState shift) override;
    void MouseDown(vcl::TMouseButton button, vcl::TShiftState shift, int x, int y) override;
    void MouseMove(vcl::TShiftState shift, int x, int y) override;
    void MouseUp(vcl::TMouseButton button, vcl::TShiftState shift, int x, int y) override;
    void SNMThemeMessage(vcl::TMessage& message) override;
    void SNMLinkChanged(vcl::TMessage& message) override;

private:
    // State of the face and glyph, and the caption font with the state given with the caption
    // (which has no default step).
    [[nodiscard]] TvoButtonDrawState DrawState() const;
    [[nodiscard]] TvoButtonDrawState CaptionState() const;
    [[nodiscard]] TvoThemeFont CaptionFont() const;
    [[nodiscard]] bool Designing() const { return ComponentState().Contains(vcl::csDesigning); }
    void SetPressed(bool value);
    // Rebuilds the working glyph from Glyph or the image list; its cell size, (0, 0) for none.
    [[nodiscard]] TSize BuildWorkingGlyph();
    // One cell of the working glyph as last built.
    [[nodiscard]] TSize WorkingGlyphSize() const;
    void GlyphChanged();
    void FontOptionsChanged();
    void CMDialogKey(vcl::TMessage& message);
    void CMDialogChar(vcl::TMessage& message);
    void CMFocusChanged(vcl::TMessage& message);
    void CMEnabledChanged(vcl::TMessage& message);
    // The paint font adjusted by FontOptions, measured on a canvas of the button's own.
    [[nodiscard]] vcl::TCanvas& MeasureCanvas();

    vcl::TAlignment m_Alignment = vcl::taCenter;
    bool m_Active = false;
    bool m_BlackAndWhiteGlyph = false;
    bool m_Cancel = false;
    bool m_Default = false;
    std::unique_ptr<TVoFontOptions> m_FontOptions;
    int m_ImageIndex = -1;
    vcl::TImageList* m_Images = nullptr;
    TBitBtnKind m_Kind = bkCustom;
    vcl::TModalResult m_ModalResult = vcl::mrNone;
    int m_NumGlyphs = 1;
    int m_Spacing = 4;
    std::unique_ptr<vcl::TBitmap> m_Glyph;
    TButtonLayout m_Layout = blGlyphLeft;
    bool m_Transparent = false;
    bool m_WordWrap = false;
    bool m_Pressed = false;
    bool m_Tracking = false;
    std::unique_ptr<vcl::TBitmap> m_WorkingGlyph;
    std::unique_ptr<vcl::TBitmap> m_Measure;
};

} // namespace vo
