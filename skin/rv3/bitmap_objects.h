// The skin objects that draw rectangles of the skin's images: the TRvBitmapObject family (seven
// tile styles, draws its children) and the TRvBitmapSkinObject family (three tile styles, no
// children), with the caption-button classes of each.
#pragma once

#include "skin/rv3/skin_object.h"

namespace vo {

// An image reference as skin files store it: image name and source rectangle.
class TRvBitmapLink : public TvoBitmapLink {
    VCL_DECLARE_CLASS(TRvBitmapLink)
public:
    TRvBitmapLink() = default;
    // Binds to the image of this name in `bitmaps` and computes the transparency flags with the
    // margins; an image that is missing leaves the reference unbound.
    void Bind(const TvoBitmapList* bitmaps, const win::RECT& margins);
};

// Owns its image reference and the four drawing settings below, each with a plain getter and
// setter. The pointer from Bitmap() stays owned by this object, so callers must not delete it or
// keep it past the object's life. A freshly made object tiles both border and centre (tsTile) and
// masks both border and angles; only Assign, AfterLoad or the setters change that.
class TRvBitmapObject : public TRvSkinObject {
    VCL_DECLARE_CLASS(TRvBitmapObject)
public:
    explicit TRvBitmapObject(vcl::TComponent* owner);

    // Returns a non-owning pointer to m_Bitmap, so it is valid only while this object lives.
    [[nodiscard]] TRvBitmapLink* Bitmap() const { return m_Bitmap.get(); }
    [[nodiscard]] TRvTileStyle BorderTileStyle() const { return m_BorderTileStyle; }
    void SetBorderTileStyle(TRvTileStyle value) { m_BorderTileStyle = value; }
    [[nodiscard]] bool MaskedBorder() const { return m_MaskedBorder; }
    void SetMaskedBorder(bool value) { m_MaskedBorder = value; }
    [[nodiscard]] bool MaskedAngles() const { return m_MaskedAngles; }
    void SetMaskedAngles(bool value) { m_MaskedAngles = value; }
    [[nodiscard]] TRvTileStyle TileStyle() const { return m_TileStyle; }
    void SetTileStyle(TRvTileStyle value) { m_TileStyle = value; }

    void AfterLoad() override;
    void Draw(vcl::TCanvas& canvas, const TRect& clipRect) override;
    [[nodiscard]] win::HRGN CreateRegion() override;
    void Assign(const vcl::TPersistent* source) override;

protected:
    // Protected so subclasses can reach it; the result is returned by value and is recomputed on
    // each call.
    [[nodiscard]] win::RECT Margins() const;
    // Draws with `link` in place of Bitmap.
    void DrawWith(vcl::TCanvas& canvas, const TRect& clipRect, const TRvBitmapLink* link);

private:
    // Takes the base-class link by reference, so the caller must already have a link object before
    // calling.
    void DrawNoMargins(vcl::TCanvas& canvas, const TRect& clipRect, const TvoBitmapLink& link);
    // Receives the link but no clip rectangle, unlike DrawNoMargins.
    void DrawPieces(vcl::TCanvas& canvas, const TvoBitmapLink& link);

    // Sole owner of the image reference; destroyed together with the object.
    std::unique_ptr<TRvBitmapLink> m_Bitmap;
    TRvTileStyle m_BorderTileStyle = tsTile;
    // Both masking flags start true, so masking is on until a skin or a setter turns it off.
    bool m_MaskedBorder = true;
    bool m_MaskedAngles = true;
    TRvTileStyle m_TileStyle = tsTile;
};

// Adds a second owned image reference and its own font to TRvBitmapObject. FillFont in
// fill_colors.cpp uses ActiveFont for the hot and focused states only, and leaves the base font
// for the others.
class TRvActiveBitmap : public TRvBitmapObject {
    VCL_DECLARE_CLASS(TRvActiveBitmap)
public:
    explicit TRvActiveBitmap(vcl::TComponent* owner);

    [[nodiscard]] TRvBitmapLink* ActiveBitmap() const { return m_ActiveBitmap.get(); }
    // The font stays owned by this object; FillFont copies from it with Assign instead of keeping
    // the pointer.
    [[nodiscard]] vcl::TFont* ActiveFont() const { return m_ActiveFont.get(); }

    [[nodiscard]] vcl::TFont* GetFont() const override;
    void AfterLoad() override;
    void Draw(vcl::TCanvas& canvas, const TRect& clipRect) override;
    void SetCharset(vcl::TFontCharset charset) override;
    void Assign(const vcl::TPersistent* source) override;

private:
    std::unique_ptr<TRvBitmapLink> m_ActiveBitmap;
    std::unique_ptr<vcl::TFont> m_ActiveFont;
};

// A caption button in the family that draws children. It holds one action, hot and pressed image
// references and a button state that starts at sbsNormal.
class TRvSystemButton : public TRvActiveBitmap {
    VCL_DECLARE_CLASS(TRvSystemButton)
public:
    explicit TRvSystemButton(vcl::TComponent* owner);

    [[nodiscard]] TRvAction Action() const { return m_Action; }
    void SetAction(TRvAction value) { m_Action = value; }
    [[nodiscard]] TRvBitmapLink* BitmapHot() const { return m_BitmapHot.get(); }
    [[nodiscard]] TRvBitmapLink* BitmapPressed() const { return m_BitmapPressed.get(); }
    [[nodiscard]] TRvButtonState ButtonState() const { return m_ButtonState; }
    void SetButtonState(TRvButtonState value) { m_ButtonState = value; }

    void SetSysButtons(TvoWindowButtons buttons) override;
    void SetState(TRvState state) override;
    void AfterLoad() override;
    void Draw(vcl::TCanvas& canvas, const TRect& clipRect) override;
    void Assign(const vcl::TPersistent* source) override;
    // Plain equality with the stored action, so a button left at the default sbaNone answers true
    // only when asked about sbaNone.
    [[nodiscard]] bool HasAction(TRvAction action) const override { return m_Action == action; }

private:
    // Starts at sbaNone until SetAction or Assign stores another action.
    TRvAction m_Action = sbaNone;
    std::unique_ptr<TRvBitmapLink> m_BitmapHot;
    std::unique_ptr<TRvBitmapLink> m_BitmapPressed;
    TRvButtonState m_ButtonState = sbsNormal;
};

// Owns four more image references, for hot, focused, pressed and disabled looks, on top of the
// base Bitmap. Unlike TRvActiveBitmap it does not override GetFont, so it keeps the base font.
class TRvButtonObject : public TRvBitmapObject {
    VCL_DECLARE_CLASS(TRvButtonObject)
public:
    explicit TRvButtonObject(vcl::TComponent* owner);

    [[nodiscard]] TRvBitmapLink* BitmapHot() const { return m_BitmapHot.get(); }
    [[nodiscard]] TRvBitmapLink* BitmapFocused() const { return m_BitmapFocused.get(); }
    [[nodiscard]] TRvBitmapLink* BitmapPressed() const { return m_BitmapPressed.get(); }
    [[nodiscard]] TRvBitmapLink* BitmapDisabled() const { return m_BitmapDisabled.get(); }

    void AfterLoad() override;
    void Draw(vcl::TCanvas& canvas, const TRect& clipRect) override;
    void Assign(const vcl::TPersistent* source) override;

private:
    std::unique_ptr<TRvBitmapLink> m_BitmapHot;
    std::unique_ptr<TRvBitmapLink> m_BitmapFocused;
    std::unique_ptr<TRvBitmapLink> m_BitmapPressed;
    std::unique_ptr<TRvBitmapLink> m_BitmapDisabled;
};

// Keeps one image reference and one tile style, with no border tile style and no masking flags.
// Subclasses can change the drawing through the virtual DrawImage hook.
class TRvBitmapSkinObject : public TRvSkinObject {
    VCL_DECLARE_CLASS(TRvBitmapSkinObject)
public:
    explicit TRvBitmapSkinObject(vcl::TComponent* owner);

    // Non-owning pointer; the link lives as long as this object.
    [[nodiscard]] TRvBitmapLink* Bitmap() const { return m_Bitmap.get(); }
    [[nodiscard]] TRvTileStyle TileStyle() const { return m_TileStyle; }
    void SetTileStyle(TRvTileStyle value) { m_TileStyle = value; }

    void AfterLoad() override;
    void Draw(vcl::TCanvas& canvas, const TRect& clipRect) override;
    [[nodiscard]] win::HRGN CreateRegion() override;
    void Assign(const vcl::TPersistent* source) override;

protected:
    // Draws with `link` in place of Bitmap.
    void DrawWith(vcl::TCanvas& canvas, const TRect& clipRect, const TRvBitmapLink* link);
    // The drawing of this family's class with Bitmap as it stands.
    virtual void DrawImage(vcl::TCanvas& canvas, const TvoBitmapLink& link);

private:
    // Sole owner of the image reference for this family.
    std::unique_ptr<TRvBitmapLink> m_Bitmap;
    TRvTileStyle m_TileStyle = tsTile;
};

// Adds an owned InactiveBitmap reference next to the base Bitmap. Draw, AfterLoad and Assign are
// overridden alongside it.
class TRvFormBitmapSkinObject : public TRvBitmapSkinObject {
    VCL_DECLARE_CLASS(TRvFormBitmapSkinObject)
public:
    explicit TRvFormBitmapSkinObject(vcl::TComponent* owner);

    [[nodiscard]] TRvBitmapLink* InactiveBitmap() const { return m_InactiveBitmap.get(); }

    void AfterLoad() override;
    void Draw(vcl::TCanvas& canvas, const TRect& clipRect) override;
    void Assign(const vcl::TPersistent* source) override;

private:
    std::unique_ptr<TRvBitmapLink> m_InactiveBitmap;
};

// A caption button in the family that does not draw children. It adds hover and down image
// references, an action that starts at sbaNone, a button state that starts at sbsNormal, and a
// RollPanel name that starts empty.
class TRvSysButtonSkinObject : public TRvBitmapSkinObject {
    VCL_DECLARE_CLASS(TRvSysButtonSkinObject)
public:
    explicit TRvSysButtonSkinObject(vcl::TComponent* owner);

    [[nodiscard]] TRvAction Action() const { return m_Action; }
    void SetAction(TRvAction value) { m_Action = value; }
    [[nodiscard]] TRvBitmapLink* BitmapHover() const { return m_BitmapHover.get(); }
    [[nodiscard]] TRvBitmapLink* BitmapDown() const { return m_BitmapDown.get(); }
    // Returns a reference to the stored string, which SetRollPanel or Assign can replace while a
    // caller still holds it.
    [[nodiscard]] const std::string& RollPanel() const { return m_RollPanel; }
    void SetRollPanel(const std::string& value) { m_RollPanel = value; }
    [[nodiscard]] TRvButtonState ButtonState() const { return m_ButtonState; }
    void SetButtonState(TRvButtonState value) { m_ButtonState = value; }

    void SetSysButtons(TvoWindowButtons buttons) override;
    void SetState(TRvState state) override;
    void AfterLoad() override;
    void Draw(vcl::TCanvas& canvas, const TRect& clipRect) override;
    void Assign(const vcl::TPersistent* source) override;
    // Same equality test as TRvSystemButton::HasAction, so the default sbaNone matches only
    // sbaNone.
    [[nodiscard]] bool HasAction(TRvAction action) const override { return m_Action == action; }

private:
    TRvAction m_Action = sbaNone;
    std::unique_ptr<TRvBitmapLink> m_BitmapHover;
    std::unique_ptr<TRvBitmapLink> m_BitmapDown;
    // Empty until a setter or Assign gives it a value.
    std::string m_RollPanel;
    TRvButtonState m_ButtonState = sbsNormal;
};

// Adds no image references of its own, only a border tile style. It overrides the DrawImage hook
// instead of Draw, so it changes how an image is drawn without touching when the drawing happens.
class TRvBitmapBoxObject : public TRvBitmapSkinObject {
    VCL_DECLARE_CLASS(TRvBitmapBoxObject)
public:
    explicit TRvBitmapBoxObject(vcl::TComponent* owner) : TRvBitmapSkinObject(owner) {}

    [[nodiscard]] TRvTileStyle BorderTileStyle() const { return m_BorderTileStyle; }
    void SetBorderTileStyle(TRvTileStyle value) { m_BorderTileStyle = value; }

    void Assign(const vcl::TPersistent* source) override;

protected:
    // Overrides the virtual hook declared by TRvBitmapSkinObject.
    void DrawImage(vcl::TCanvas& canvas, const TvoBitmapLink& link) override;

private:
    // Starts at tsTile, like the centre tile style it inherits.
    TRvTileStyle m_BorderTileStyle = tsTile;
};

// Adds an owned FocusedBitmap reference to a box object that has border tiling.
class TRvActiveBitmapBoxObject : public TRvBitmapBoxObject {
    VCL_DECLARE_CLASS(TRvActiveBitmapBoxObject)
public:
    explicit TRvActiveBitmapBoxObject(vcl::TComponent* owner);

    [[nodiscard]] TRvBitmapLink* FocusedBitmap() const { return m_FocusedBitmap.get(); }

    void AfterLoad() override;
    void Draw(vcl::TCanvas& canvas, const TRect& clipRect) override;
    void Assign(const vcl::TPersistent* source) override;

private:
    std::unique_ptr<TRvBitmapLink> m_FocusedBitmap;
};

// Keeps the same four extra looks as TRvButtonObject (hot, focused, pressed, disabled), but in the
// family without children and with the border tiling of TRvBitmapBoxObject.
class TRvButtonBitmapBoxObject : public TRvBitmapBoxObject {
    VCL_DECLARE_CLASS(TRvButtonBitmapBoxObject)
public:
    explicit TRvButtonBitmapBoxObject(vcl::TComponent* owner);

    [[nodiscard]] TRvBitmapLink* HotBitmap() const { return m_HotBitmap.get(); }
    [[nodiscard]] TRvBitmapLink* FocusedBitmap() const { return m_FocusedBitmap.get(); }
    [[nodiscard]] TRvBitmapLink* PressedBitmap() const { return m_PressedBitmap.get(); }
    [[nodiscard]] TRvBitmapLink* DisabledBitmap() const { return m_DisabledBitmap.get(); }

    void AfterLoad() override;
    void Draw(vcl::TCanvas& canvas, const TRect& clipRect) override;
    void Assign(const vcl::TPersistent* source) override;

private:
    std::unique_ptr<TRvBitmapLink> m_HotBitmap;
    std::unique_ptr<TRvBitmapLink> m_FocusedBitmap;
    std::unique_ptr<TRvBitmapLink> m_PressedBitmap;
    std::unique_ptr<TRvBitmapLink> m_DisabledBitmap;
};

// Visibility of a caption button with `action` in `state` (nothing to say: unchanged) and for a
// set of caption buttons.
[[nodiscard]] bool CaptionButtonHiddenInState(TRvAction action, TRvState state);
[[nodiscard]] bool StateDecidesCaptionButton(TRvState state);
[[nodiscard]] bool CaptionButtonDecidedBySet(TRvAction action);
[[nodiscard]] bool CaptionButtonInSet(TRvAction action, TRvState state, TvoWindowButtons buttons);

} // namespace vo
