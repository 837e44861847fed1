// TRvSkinObject: a named rectangle of a skin with a kind, an alignment rule, a colour, a font,
// optional text and child objects. The tree lays itself out, draws, gives window regions and
// finds the object under a point.
#pragma once

#include "platform/vcl/component.h"
#include "platform/vcl/graphics.h"
#include "skin/bitmap/Vo_bitmap.h"
#include "skin/rv3/skin_types.h"
#include "skin/theme/theme_types.h"

#include <memory>
#include <string>
#include <string_view>

namespace vcl {
class TWinControl;
}

namespace vo {

using vcl::TRect;

// Coordinates and margins from a skin file are clamped to this, so that sums of a few of them
// never overflow.
inline constexpr int kMaxSkinCoordinate = 1 << 24;
[[nodiscard]] constexpr int ClampSkinCoordinate(std::int64_t value) {
    return static_cast<int>(value < -kMaxSkinCoordinate  ? -kMaxSkinCoordinate
                            : value > kMaxSkinCoordinate ? kMaxSkinCoordinate
                                                         : value);
}

class TRvSkinObject : public vcl::TComponent {
    VCL_DECLARE_CLASS(TRvSkinObject)
public:
    explicit TRvSkinObject(vcl::TComponent* owner);
    ~TRvSkinObject() override;

    // --- Tree: the children are the owned components, in creation order ---
    // Takes ownership of a child that has no owner.
    void Add(TRvSkinObject* child);
    [[nodiscard]] std::unique_ptr<TRvSkinObject> Remove(TRvSkinObject* child);
    [[nodiscard]] int GetCount() const { return ComponentCount(); }
    // Null outside 0 .. GetCount() - 1.
    [[nodiscard]] TRvSkinObject* GetObject(int index) const;
    // The skin object that owns this one, or null for a top-level object.
    [[nodiscard]] TRvSkinObject* ParentObject() const;

    // --- Stored fields ---
    [[nodiscard]] TRvAlign Align() const { return m_Align; }
    void SetAlign(TRvAlign value) { m_Align = value; }
    [[nodiscard]] TColor Color() const { return m_Color; }
    void SetColor(TColor value) { m_Color = value; }
    [[nodiscard]] bool DrawIfOwner() const { return m_DrawIfOwner; }
    void SetDrawIfOwner(bool value) { m_DrawIfOwner = value; }
    [[nodiscard]] vcl::TFont* Font() const { return m_Font.get(); }
    void SetFont(const vcl::TFont* value) { m_Font->Assign(value); }
    [[nodiscard]] TRvKind Kind() const { return m_Kind; }
    void SetKind(TRvKind value) { m_Kind = value; }
    [[nodiscard]] bool Masked() const { return m_Masked; }
    void SetMasked(bool value) { m_Masked = value; }
    [[nodiscard]] int Left() const { return m_Left; }
    [[nodiscard]] int Top() const { return m_Top; }
    [[nodiscard]] int Width() const { return m_Width; }
    [[nodiscard]] int Height() const { return m_Height; }
    void SetLeft(int value);
    void SetTop(int value);
    void SetWidth(int value);
    void SetHeight(int value);
    [[nodiscard]] int MarginLeft() const { return m_MarginLeft; }
    void SetMarginLeft(int value) { m_MarginLeft = ClampSkinCoordinate(value); }
    [[nodiscard]] int MarginRight() const { return m_MarginRight; }
    void SetMarginRight(int value) { m_MarginRight = ClampSkinCoordinate(value); }
    [[nodiscard]] int MarginTop() const { return m_MarginTop; }
    void SetMarginTop(int value) { m_MarginTop = ClampSkinCoordinate(value); }
    [[nodiscard]] int MarginBottom() const { return m_MarginBottom; }
    void SetMarginBottom(int value) { m_MarginBottom = ClampSkinCoordinate(value); }
    [[nodiscard]] TRvTextAlign TextAlign() const { return m_TextAlign; }
    void SetTextAlign(TRvTextAlign value) { m_TextAlign = value; }
    [[nodiscard]] TRvTextEffect TextEffect() const { return m_TextEffect; }
    void SetTextEffect(TRvTextEffect value) { m_TextEffect = value; }
    [[nodiscard]] int TextMarginLeft() const { return m_TextMarginLeft; }
    void SetTextMarginLeft(int value) { m_TextMarginLeft = ClampSkinCoordinate(value); }
    [[nodiscard]] bool TextShiftSysIton() const { return m_TextShiftSysIton; }
    void SetTextShiftSysIton(bool value) { m_TextShiftSysIton = value; }
    [[nodiscard]] int TextMarginRight() const { return m_TextMarginRight; }
    void SetTextMarginRight(int value) { m_TextMarginRight = ClampSkinCoordinate(value); }
    [[nodiscard]] bool TextMarginRightStretch() const { return m_TextMarginRightStretch; }
    void SetTextMarginRightStretch(bool value) { m_TextMarginRightStretch = value; }
    [[nodiscard]] int TextMarginTop() const { return m_TextMarginTop; }
    void SetTextMarginTop(int value) { m_TextMarginTop = ClampSkinCoordinate(value); }

    // --- Fields that are not stored ---
    [[nodiscard]] const std::string& Text() const { return m_Text; }
    void SetText(const std::string& value) { m_Text = value; }
    [[nodiscard]] bool Visible() const { return m_Visible; }
    void SetVisible(bool value) { m_Visible = value; }
    [[nodiscard]] bool Active() const { return m_Active; }
    [[nodiscard]] TRvState State() const { return m_State; }
    [[nodiscard]] TvoWindowButtons SysButtons() const { return m_SysButtons; }
    [[nodiscard]] TBiDiMode BiDiMode() const { return m_BiDiMode; }
    [[nodiscard]] vcl::TWinControl* ParentControl() const { return m_ParentControl; }
    [[nodiscard]] TvoBitmapList* Bitmaps() const { return m_Bitmaps; }

    // --- Virtual operations ---
    [[nodiscard]] virtual vcl::TFont* GetFont() const;
    virtual void SetSysButtons(TvoWindowButtons buttons);
    virtual void SetState(TRvState state);
    // Binds image references by name; the base runs it on every child.
    virtual void AfterLoad();
    // An empty clip rectangle clips nothing.
    virtual void Draw(vcl::TCanvas& canvas, const TRect& clipRect);
    // A new region the caller owns.
    [[nodiscard]] virtual win::HRGN CreateRegion();
    virtual void ChangeHue(int delta);
    virtual void ChangeBrightness(int delta);
    virtual void MouseHover() {}
    virtual void MouseLeave() {}
    virtual void MouseDown(int /*button*/, int /*x*/, int /*y*/) {}
    virtual void MouseMove(int /*shift*/, int /*x*/, int /*y*/) {}
    virtual void MouseUp(int /*button*/, int /*x*/, int /*y*/) {}
    virtual void MouseDouble(int /*button*/, int /*x*/, int /*y*/) {}
    virtual void SetCharset(vcl::TFontCharset charset);

    // --- Layout ---
    [[nodiscard]] TRect GetBoundsRect() const;
    void SetBoundsRect(const TRect& rect);
    void Aligning();
    void AligningAll();

    // --- Searches: this object first, then the children depth-first ---
    [[nodiscard]] TRvSkinObject* FindObjectByName(std::string_view name);
    [[nodiscard]] TRvSkinObject* FindObjectByKind(TRvKind kind);
    [[nodiscard]] TRvSkinObject* FindObjectByAction(TRvAction action);
    [[nodiscard]] TRvSkinObject* FindObjectByPoint(const vcl::TPoint& point);

    // --- Setters that reach the whole subtree ---
    void SetActive(bool value);
    void SetParentControl(vcl::TWinControl* control);
    void SetBiDiMode(TBiDiMode mode);
    void SetBitmaps(TvoBitmapList* bitmaps);

    // --- Drawing and regions ---
    void DrawChild(vcl::TCanvas& canvas, const TRect& clipRect);
    void DrawObjectText(vcl::TCanvas& canvas);
    // Null when the object gives no region; otherwise a region the caller owns.
    [[nodiscard]] win::HRGN GetRegion();

    // A new object of this class found in the skin-object registry, filled by Assign; null when
    // the class is not registered.
    [[nodiscard]] TRvSkinObject* CreateCopy(vcl::TComponent* owner) const;
    void Assign(const vcl::TPersistent* source) override;
    void DefineProperties(vcl::TFiler& filer) override;

    // The caption-button classes answer their action; no other class has one.
    [[nodiscard]] virtual bool HasAction(TRvAction /*action*/) const { return false; }

protected:
    // The previous bounds, kept for anchored children.
    int m_PrevLeft = 0;
    int m_PrevTop = 0;
    int m_PrevWidth = 0;
    int m_PrevHeight = 0;

private:
    void ReadObjects(vcl::TStream& stream);
    void WriteObjects(vcl::TStream& stream);

    TRvAlign m_Align = saNone;
    TColor m_Color = vcl::clWhite;
    bool m_DrawIfOwner = false;
    std::unique_ptr<vcl::TFont> m_Font;
    TRvKind m_Kind = skNone;
    bool m_Masked = true;
    int m_Left = 0;
    int m_Top = 0;
    int m_Width = 0;
    int m_Height = 0;
    int m_MarginLeft = 0;
    int m_MarginRight = 0;
    int m_MarginTop = 0;
    int m_MarginBottom = 0;
    TRvTextAlign m_TextAlign = taLeft;
    TRvTextEffect m_TextEffect = teNone;
    int m_TextMarginLeft = 0;
    bool m_TextShiftSysIton = false;
    int m_TextMarginRight = 0;
    bool m_TextMarginRightStretch = false;
    int m_TextMarginTop = 0;

    std::string m_Text;
    bool m_Visible = true;
    bool m_Active = false;
    TRvState m_State = ssNormal;
    TvoWindowButtons m_SysButtons;
    TBiDiMode m_BiDiMode = bdLeftToRight;
    vcl::TWinControl* m_ParentControl = nullptr;
    TvoBitmapList* m_Bitmaps = nullptr;
};

// A colour shifted like a pixel of alpha 255; clNone stays.
[[nodiscard]] TColor ShiftColorHue(TColor color, int delta);
[[nodiscard]] TColor ShiftColorBrightness(TColor color, int delta);
// Where text goes in a rectangle for an alignment, mirrored when the system lays out right to
// left and the mode is not left to right; the DT_ flags for DrawText.
[[nodiscard]] win::UINT TextAlignFlags(TRvTextAlign align, bool systemRightToLeft, TBiDiMode mode);

} // namespace vo
