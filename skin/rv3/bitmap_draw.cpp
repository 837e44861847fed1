// Drawing of the image skin objects: tiling, stretching and centring, nine-piece drawing, the
// image chosen per state, and regions made from what the images draw.
#include "skin/rv3/bitmap_objects.h"

#include "platform/vcl/forms.h"
#include "platform/win/gdi/region_api.h"
#include "platform/win/gdi/user_draw.h"
#include "platform/win/messages.h"
#include "platform/win/system/system.h"
#include "skin/bitmap/Vo_utils.h"

#include <algorithm>
#include <functional>

namespace vo {
namespace {

// Larger objects get their bounds as region instead of a drawn mask.
constexpr std::int64_t kMaxRegionPixels = std::int64_t{1} << 26;

// How one piece of an image is put on the canvas. Tile goes through the image's TileClip with a
// clip rectangle. Stretch goes through Draw onto a destination rectangle. Unscaled goes through
// Draw at a point, so the piece keeps its own size. Nothing skips the piece.
enum class TPaint : std::uint8_t { Tile, Stretch, Unscaled, Nothing };

// The centred variants of tiling and stretching share the painter of their plain style here. Their
// narrowing to the image's width or height is done separately, by PieceFrame and DrawNoMargins. A
// style value not listed in the switch falls through to Nothing, so that piece is not drawn.
TPaint PaintOf(TRvTileStyle style) {
    switch (style) {
    case tsTile:
    case tsVertCenterTile:
    case tsHorzCenterTile:
        return TPaint::Tile;
    case tsStretch:
    case tsVertCenterStretch:
    case tsHorzCenterStretch:
        return TPaint::Stretch;
    case tsCenter:
        return TPaint::Unscaled;
    }
    return TPaint::Nothing;
}

// The box family knows only the three plain styles.
TPaint BoxPaintOf(TRvTileStyle style) {
    // For example, tsVertCenterTile maps to Tile through PaintOf but to Nothing here, so a box
    // object with any centred style paints no image.
    return style == tsTile || style == tsStretch || style == tsCenter ? PaintOf(style)
                                                                      : TPaint::Nothing;
}

bool HasArea(const TRect& r) {
    // A rectangle with zero or negative width or height has no area. This is how zero margins, and
    // pieces whose margins meet or cross, get skipped.
    return r.right > r.left && r.bottom > r.top;
}

TRect Offset(const TRect& r, int dx, int dy) {
    // Moves an object-relative rectangle to canvas coordinates by the object's Left and Top.
    return {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
}

// A rectangle of the given size centred in `box`; odd remainders truncate toward zero.
TRect Centred(int width, int height, const TRect& box) {
    // Example: width 10 in a box from 0 to 15 gives left = 0 + (15 - 10) / 2 = 2, so the result
    // spans 2..12. A size larger than the box gives a negative offset, and the result overhangs
    // both sides: width 20 in 0..15 gives (15 - 20) / 2 = -2, so it spans -2..18.
    const int left = box.left + (box.right - box.left - width) / 2;
    const int top = box.top + (box.bottom - box.top - height) / 2;
    return {left, top, left + width, top + height};
}

// The image's transparent flag is `transparent` for one draw and restored afterwards.
class TTransparentSwitch {
public:
    // The old flag is read before the new one is set, and the destructor puts it back on every
    // exit from the scope, also when the draw throws. The bitmap must outlive the switch, which
    // holds only a reference to it.
    TTransparentSwitch(TvoBitmap& bitmap, bool transparent)
        : m_Bitmap(bitmap), m_Saved(bitmap.Transparent()) {
        bitmap.SetTransparent(transparent);
    }
    ~TTransparentSwitch() { m_Bitmap.SetTransparent(m_Saved); }
    TTransparentSwitch(const TTransparentSwitch&) = delete;
    TTransparentSwitch& operator=(const TTransparentSwitch&) = delete;

private:
    TvoBitmap& m_Bitmap;
    bool m_Saved;
};

// Paints source rectangle `src` of the link's image onto `dst`; an unscaled piece is centred
// in `dst`.
void Paint(vcl::TCanvas& canvas, const TvoBitmapLink& link, const TRect& src, const TRect& dst,
           bool transparent, TPaint paint, const TRect& clip) {
    // An empty source, such as the edge piece of a zero margin, paints nothing whatever the
    // destination is.
    if (!HasArea(src) || paint == TPaint::Nothing) {
        return;
    }
    TvoBitmap& bitmap = *link.Bitmap();
    // Declared before the switch, so the image's flag is restored only after Draw or TileClip has
    // returned.
    TTransparentSwitch sw(bitmap, transparent);
    switch (paint) {
    case TPaint::Tile:
        if (HasArea(dst)) {
            // DrawNinePieces and DrawImage pass an empty clip here. DrawNoMargins passes the
            // caller's clip only for tsTile.
            bitmap.TileClip(&canvas, dst, src, clip);
        }
        break;
    case TPaint::Stretch:
        if (HasArea(dst)) {
            bitmap.Draw(&canvas, dst, src);
        }
        break;
    case TPaint::Unscaled: {
        // Only the centre of dst matters here, so dst is not checked for area. Example: a 16x16
        // source and dst {0, 0, 40, 20} give at = {12, 2, 28, 18}, and the piece is drawn from
        // (12, 2).
        const TRect at = Centred(src.right - src.left, src.bottom - src.top, dst);
        bitmap.Draw(&canvas, at.left, at.top, src);
        break;
    }
    case TPaint::Nothing:
        break;
    }
}

// Draws a source piece at its own size with its top-left at (x, y), with no centring and no
// destination check. It is used for the four corners.
void PaintAt(vcl::TCanvas& canvas, const TvoBitmapLink& link, const TRect& src, int x, int y,
             bool transparent) {
    if (!HasArea(src)) {
        return;
    }
    TTransparentSwitch sw(*link.Bitmap(), transparent);
    link.Bitmap()->Draw(&canvas, x, y, src);
}

// The frame that nine pieces fill, relative to the object, by the centre's style.
TRect PieceFrame(TRvTileStyle style, int width, int height, const TRect& src) {
    // Example for an object of 100x50 with a 20x10 source: tsCenter gives {40, 20, 60, 30}. The
    // vertical-centre styles give {40, 0, 60, 50}, and the horizontal-centre styles give {0, 20,
    // 100, 30}. Every other style gives the whole {0, 0, 100, 50}.
    const TRect whole{0, 0, width, height};
    const int sw = src.right - src.left;
    const int sh = src.bottom - src.top;
    switch (style) {
    case tsCenter:
        return Centred(sw, sh, whole);
    case tsVertCenterStretch:
    case tsVertCenterTile:
        return Centred(sw, height, whole);
    case tsHorzCenterStretch:
    case tsHorzCenterTile:
        return Centred(width, sh, whole);
    default:
        return whole;
    }
}

// Painter and transparency for each group of pieces. The top-left corner has a flag of its own
// because the box family feeds it from a different source than the other three corners.
struct TNinePieces {
    TPaint centre;
    TPaint border;
    bool centreTransparent;
    bool borderTransparent;
    bool topLeftTransparent;
    bool cornerTransparent;
};

// Centre and edges through the painter, then the corners unscaled at the frame's corners.
void DrawNinePieces(vcl::TCanvas& canvas, const TvoBitmapLink& link, const win::RECT& m,
                    const TRect& frame, int left, int top, const TNinePieces& how) {
    // Source and frame are both cut at the same margins m, so corners keep their size and only the
    // centre and edges are tiled or stretched. Example: a 30x30 source with margins of 5 has a
    // 20x20 centre, which a 100x40 frame paints into 90x30. When the frame is smaller than two
    // margins, the centre and edges have no area and are skipped.
    const TRect s = link.Rect();
    const TRect d = frame;
    const TRect none{0, 0, 0, 0};
    // Pieces are worked out relative to the object and moved by left and top only when painted.
    // The clip is always empty here.
    auto piece = [&](const TRect& src, const TRect& dst, bool transparent, TPaint paint) {
        Paint(canvas, link, src, Offset(dst, left, top), transparent, paint, none);
    };
    // The order is centre, top edge, bottom edge, left edge, right edge, then the corners, so
    // later pieces are drawn over any overhang of earlier ones.
    piece({s.left + m.left, s.top + m.top, s.right - m.right, s.bottom - m.bottom},
          {d.left + m.left, d.top + m.top, d.right - m.right, d.bottom - m.bottom},
          how.centreTransparent, how.centre);
    piece({s.left + m.left, s.top, s.right - m.right, s.top + m.top},
          {d.left + m.left, d.top, d.right - m.right, d.top + m.top}, how.borderTransparent,
          how.border);
    piece({s.left + m.left, s.bottom - m.bottom, s.right - m.right, s.bottom},
          {d.left + m.left, d.bottom - m.bottom, d.right - m.right, d.bottom},
          how.borderTransparent, how.border);
    piece({s.left, s.top + m.top, s.left + m.left, s.bottom - m.bottom},
          {d.left, d.top + m.top, d.left + m.left, d.bottom - m.bottom}, how.borderTransparent,
          how.border);
    piece({s.right - m.right, s.top + m.top, s.right, s.bottom - m.bottom},
          {d.right - m.right, d.top + m.top, d.right, d.bottom - m.bottom}, how.borderTransparent,
          how.border);
    // c is the frame in canvas coordinates. The right and bottom corners start m.right and
    // m.bottom in from its far edges, so they end exactly on the frame's edge.
    const TRect c = Offset(d, left, top);
    PaintAt(canvas, link, {s.left, s.top, s.left + m.left, s.top + m.top}, c.left, c.top,
            how.topLeftTransparent);
    PaintAt(canvas, link, {s.right - m.right, s.top, s.right, s.top + m.top}, c.right - m.right,
            c.top, how.cornerTransparent);
    PaintAt(canvas, link, {s.left, s.bottom - m.bottom, s.left + m.left, s.bottom}, c.left,
            c.bottom - m.bottom, how.cornerTransparent);
    PaintAt(canvas, link, {s.right - m.right, s.bottom - m.bottom, s.right, s.bottom},
            c.right - m.right, c.bottom - m.bottom, how.cornerTransparent);
}

bool HasMargins(const win::RECT& m) {
    // Any non-zero margin selects nine-piece drawing. All four zero selects the whole-image path.
    return m.left != 0 || m.top != 0 || m.right != 0 || m.bottom != 0;
}

// Swaps another reference into a link for one draw.
class TLinkSwap {
public:
    // The current reference is saved first, so the destructor can restore it on every exit, also
    // when the draw throws. A null replacement leaves the link untouched, and the restore then
    // reassigns the same value.
    TLinkSwap(TRvBitmapLink& link, const TRvBitmapLink* replacement) : m_Link(link) {
        m_Saved.Assign(&link);
        if (replacement != nullptr) {
            link.Assign(replacement);
        }
    }
    ~TLinkSwap() { m_Link.Assign(&m_Saved); }
    TLinkSwap(const TLinkSwap&) = delete;
    TLinkSwap& operator=(const TLinkSwap&) = delete;

private:
    TRvBitmapLink& m_Link;
    TRvBitmapLink m_Saved;
};

// An image object has a region only with a normal image and a size; state images never give one.
bool HasImageRegion(const TRvSkinObject& object, const TRvBitmapLink& normal) {
    // A zero-size object, or one whose normal image is unassigned, gives a null region even when
    // state images are assigned.
    return normal.GetAssigned() && object.Width() > 0 && object.Height() > 0;
}

// Runs `draw` with `replacement`, when given, standing in for the object's normal image. A state
// image only stands in: without a normal image nothing is drawn, as there is no region.
void DrawStandingIn(TRvBitmapLink& normal, const TRvBitmapLink* replacement,
                    const std::function<void()>& draw) {
    // The check is made on the normal link before any swap, so an assigned state image alone never
    // draws.
    if (!normal.GetAssigned()) {
        return;
    }
    // The draw called next reads m_Bitmap, which now holds the replacement until draw returns.
    TLinkSwap swap(normal, replacement);
    draw();
}

const TRvBitmapLink* IfAssigned(const TRvBitmapLink* link) {
    // An unassigned state image counts as absent, so callers fall back to the normal image instead
    // of drawing an empty one.
    return link != nullptr && link->GetAssigned() ? link : nullptr;
}

// The state images of a button of either family.
struct TStateImages {
    const TRvBitmapLink* focused;
    const TRvBitmapLink* hot;
    const TRvBitmapLink* disabled;
    const TRvBitmapLink* pressed;
};

// The image a button shows in `state`; null leaves the normal image, also where the state's own
// is not assigned.
const TRvBitmapLink* ImageForState(TRvState state, const TStateImages& images) {
    // States other than these four, such as ssNormal, keep the normal image.
    switch (state) {
    case ssFocused:
        return IfAssigned(images.focused);
    case ssHot:
        return IfAssigned(images.hot);
    case ssDisabled:
        return IfAssigned(images.disabled);
    case ssPressed:
        return IfAssigned(images.pressed);
    default:
        return nullptr;
    }
}

// The pixels the object draws onto a key-filled image, as a region at the object's place.
win::HRGN RegionFromDrawing(TRvSkinObject& object) {
    // The object is moved to the origin so it draws into the image's top-left. TBoundsRestore puts
    // the saved bounds back on every exit, also when Draw throws. The saved left and top then
    // place the region.
    const TRect saved = object.GetBoundsRect();
    const int width = object.Width();
    const int height = object.Height();
    // The product is taken in 64 bits so large sizes cannot overflow int. kMaxRegionPixels is 2^26
    // = 67,108,864. An 8192x8192 object is exactly that and is still drawn, while an 8193x8192 one
    // gets its plain bounds rectangle without drawing.
    if (static_cast<std::int64_t>(width) * height > kMaxRegionPixels) {
        return win::CreateRectRgn(saved.left, saved.top, saved.right, saved.bottom);
    }
    struct TBoundsRestore {
        TRvSkinObject& object;
        TRect bounds;
        ~TBoundsRestore() { object.SetBoundsRect(bounds); }
    } restore{object, saved};
    object.SetBoundsRect({0, 0, width, height});
    TvoBitmap image;
    image.SetSize(width, height);
    // Filled with voTransparentVar before drawing, so pixels the object does not paint keep that
    // fill value.
    image.Clear(voTransparentVar);
    object.Draw(*image.Canvas(), {0, 0, 0, 0});
    return CreateRegionFromPixels(image.Pixels(), saved.left, saved.top);
}

// The window's icon at small-icon size at the object's top-left corner: the form's own, else the
// application's, else the system's default one, which is loaded for this draw only.
void DrawSystemMenuIcon(vcl::TCanvas& canvas, const TRvSkinObject& object) {
    // Only an object whose parent control is a form draws an icon; any other parent draws nothing.
    auto* form = dynamic_cast<vcl::TCustomForm*>(object.ParentControl());
    if (form == nullptr) {
        return;
    }
    win::HICON icon = form->Icon() != nullptr ? form->Icon()->Handle() : nullptr;
    if (icon == nullptr && vcl::Application != nullptr && vcl::Application->Icon() != nullptr) {
        icon = vcl::Application->Icon()->Handle();
    }
    // Only the system icon loaded here is destroyed at the end. The form's and the application's
    // handles are borrowed and left alone.
    win::HICON loaded = nullptr;
    if (icon == nullptr) {
        loaded = win::LoadIcon(nullptr, win::IDI_APPLICATION);
        icon = loaded;
    }
    if (icon == nullptr) {
        return;
    }
    // When a small-icon metric is zero, the caption-button size is used instead, for that axis
    // alone.
    int width = win::GetSystemMetrics(win::SM_CXSMICON);
    int height = win::GetSystemMetrics(win::SM_CYSMICON);
    width = width != 0 ? width : win::GetSystemMetrics(win::SM_CXSIZE);
    height = height != 0 ? height : win::GetSystemMetrics(win::SM_CYSIZE);
    // CopyImage makes a new icon at that size, which is destroyed right after drawing. If the copy
    // fails nothing is drawn, but a loaded icon is still destroyed.
    auto* scaled =
        reinterpret_cast<win::HICON>(win::CopyImage(icon, win::IMAGE_ICON, width, height, 0));
    if (scaled != nullptr) {
        win::DrawIconEx(canvas.Handle(), object.Left(), object.Top(), scaled, width, height, 0,
                        nullptr, win::DI_NORMAL);
        win::DestroyIcon(scaled);
    }
    if (loaded != nullptr) {
        win::DestroyIcon(loaded);
    }
}

} // namespace

// --- TRvBitmapObject ----------------------------------------------------------------------------

void TRvBitmapObject::Draw(vcl::TCanvas& canvas, const TRect& clipRect) {
    // Invisible, unassigned or zero-size objects draw nothing, not even their text or children.
    if (!Visible() || !m_Bitmap->GetAssigned() || Width() <= 0 || Height() <= 0) {
        return;
    }
    if (!HasMargins(Margins())) {
        DrawNoMargins(canvas, clipRect, *m_Bitmap);
        return;
    }
    // Image first, then text, then Aligning, then children, so text and children are painted over
    // the image.
    DrawPieces(canvas, *m_Bitmap);
    DrawObjectText(canvas);
    Aligning();
    DrawChild(canvas, clipRect);
}

void TRvBitmapObject::DrawNoMargins(vcl::TCanvas& canvas, const TRect& clipRect,
                                    const TvoBitmapLink& link) {
    // Only on this margin-free path does a Color of clNone hand the whole draw to the base class;
    // the image is then not painted.
    if (Color() == vcl::clNone) {
        TRvSkinObject::Draw(canvas, clipRect);
        return;
    }
    const TRect b = GetBoundsRect();
    const TRect s = link.Rect();
    const int sw = s.right - s.left;
    const int sh = s.bottom - s.top;
    const bool transparent = link.Masked();
    TRect dst = b;
    // The vertical-centre styles narrow the destination to the source's width, and the
    // horizontal-centre ones narrow it to the source's height. Example: bounds {10, 0, 110, 40}
    // with a 20-wide source and tsVertCenterTile give dst {50, 0, 70, 40}, since 10 + (100 - 20) /
    // 2 = 50.
    switch (m_TileStyle) {
    case tsVertCenterStretch:
    case tsVertCenterTile:
        dst = Centred(sw, Height(), b);
        break;
    case tsHorzCenterStretch:
    case tsHorzCenterTile:
        dst = Centred(Width(), sh, b);
        break;
    default:
        break;
    }
    // Only tsTile tiles against the caller's clip; the centred tile styles get an empty one.
    Paint(canvas, link, s, dst, transparent, PaintOf(m_TileStyle),
          m_TileStyle == tsTile ? clipRect : TRect{0, 0, 0, 0});
    DrawObjectText(canvas);
    Aligning();
    DrawChild(canvas, clipRect);
}

void TRvBitmapObject::DrawPieces(vcl::TCanvas& canvas, const TvoBitmapLink& link) {
    // The frame is in object coordinates; DrawNinePieces moves every piece by Left and Top.
    const TRect frame = PieceFrame(m_TileStyle, Width(), Height(), link.Rect());
    // All four corners follow MaskedCorner here, and the edges follow MaskedBorder. The edge
    // painter comes from BorderTileStyle.
    DrawNinePieces(canvas, link, Margins(), frame, Left(), Top(),
                   {.centre = PaintOf(m_TileStyle),
                    .border = PaintOf(m_BorderTileStyle),
                    .centreTransparent = link.Masked(),
                    .borderTransparent = link.MaskedBorder(),
                    .topLeftTransparent = link.MaskedCorner(),
                    .cornerTransparent = link.MaskedCorner()});
}

void TRvBitmapObject::DrawWith(vcl::TCanvas& canvas, const TRect& clipRect,
                               const TRvBitmapLink* link) {
    // The qualified call skips virtual dispatch, so a subclass Draw that calls DrawWith does not
    // call itself again.
    DrawStandingIn(*m_Bitmap, link, [&] { TRvBitmapObject::Draw(canvas, clipRect); });
}

win::HRGN TRvBitmapObject::CreateRegion() {
    if (!HasImageRegion(*this, *m_Bitmap)) {
        return nullptr;
    }
    // Client objects and unmasked ones get the base class's region. Masked ones get the region
    // traced from their drawing.
    return Kind() == skClient || !Masked() ? TRvSkinObject::CreateRegion()
                                           : RegionFromDrawing(*this);
}

void TRvActiveBitmap::Draw(vcl::TCanvas& canvas, const TRect& clipRect) {
    // Active, hot, pressed or focused objects use ActiveBitmap when it is assigned. Otherwise,
    // including disabled or normal inactive objects, the normal image is used.
    const bool active =
        Active() || State() == ssHot || State() == ssPressed || State() == ssFocused;
    DrawWith(canvas, clipRect, active ? IfAssigned(m_ActiveBitmap.get()) : nullptr);
}

void TRvSystemButton::Draw(vcl::TCanvas& canvas, const TRect& clipRect) {
    // A zero-size button draws nothing, the system-menu icon included.
    if (Width() <= 0 || Height() <= 0) {
        return;
    }
    // The system-menu button shows only the window icon; image, text and children are skipped.
    if (m_Action == sbaSysMenu) {
        DrawSystemMenuIcon(canvas, *this);
        return;
    }
    // Sets every non-null child to the given state.
    auto setChildren = [this](TRvState state) {
        for (int i = 0; i < GetCount(); ++i) {
            if (TRvSkinObject* child = GetObject(i)) {
                child->SetState(state);
            }
        }
    };
    // The destructor resets every child to ssNormal on every exit, also when drawing throws,
    // whatever state the children had before.
    struct TChildrenNormal {
        std::function<void(TRvState)> set;
        ~TChildrenNormal() { set(ssNormal); }
    };
    // An inactive button draws its children as disabled. TRvActiveBitmap::Draw then picks the
    // normal image unless the button's own state is hot, pressed or focused.
    if (!Active()) {
        TChildrenNormal restore{setChildren};
        setChildren(ssDisabled);
        TRvActiveBitmap::Draw(canvas, clipRect);
        return;
    }
    // Active and in the normal button state: TRvActiveBitmap::Draw uses ActiveBitmap, since
    // Active() is true.
    if (m_ButtonState == sbsNormal) {
        TRvActiveBitmap::Draw(canvas, clipRect);
        return;
    }
    // Any button state other than normal and hover counts as pressed here.
    const bool hover = m_ButtonState == sbsHover;
    struct TActiveRestore {
        TRvSystemButton& button;
        ~TActiveRestore() { button.SetActive(true); }
    };
    TChildrenNormal restoreChildren{setChildren};
    // Declared after restoreChildren, so it is destroyed first. Active goes back to true, which it
    // was on reaching this point, before the children return to ssNormal.
    TActiveRestore restoreActive{*this};
    // Active is false for this draw. DrawWith reaches TRvBitmapObject::Draw directly, so
    // ActiveBitmap plays no part.
    SetActive(false);
    setChildren(hover ? ssHot : ssPressed);
    // An unassigned hot or pressed image leaves the normal one.
    DrawWith(canvas, clipRect, IfAssigned(hover ? m_BitmapHot.get() : m_BitmapPressed.get()));
}

void TRvButtonObject::Draw(vcl::TCanvas& canvas, const TRect& clipRect) {
    // Unlike TRvActiveBitmap, each of the four states has its own image here; ImageForState falls
    // back to the normal one.
    DrawWith(canvas, clipRect,
             ImageForState(State(), {.focused = m_BitmapFocused.get(),
                                     .hot = m_BitmapHot.get(),
                                     .disabled = m_BitmapDisabled.get(),
                                     .pressed = m_BitmapPressed.get()}));
}

// --- TRvBitmapSkinObject family -----------------------------------------------------------------

void TRvBitmapSkinObject::Draw(vcl::TCanvas& canvas, const TRect& /*clipRect*/) {
    // In this family the clip rectangle is not used, no children are drawn and Color is not
    // consulted.
    if (!Visible() || !m_Bitmap->GetAssigned() || Width() <= 0 || Height() <= 0) {
        return;
    }
    DrawImage(canvas, *m_Bitmap);
    DrawObjectText(canvas);
}

void TRvBitmapSkinObject::DrawImage(vcl::TCanvas& canvas, const TvoBitmapLink& link) {
    const TRect none{0, 0, 0, 0};
    // The whole source goes into the object's bounds. Centred styles map to Nothing, so they draw
    // only the text.
    Paint(canvas, link, link.Rect(), GetBoundsRect(), link.Masked(), BoxPaintOf(m_TileStyle), none);
}

void TRvBitmapSkinObject::DrawWith(vcl::TCanvas& canvas, const TRect& clipRect,
                                   const TRvBitmapLink* link) {
    // The same qualified call as in TRvBitmapObject::DrawWith, for the same reason.
    DrawStandingIn(*m_Bitmap, link, [&] { TRvBitmapSkinObject::Draw(canvas, clipRect); });
}

win::HRGN TRvBitmapSkinObject::CreateRegion() {
    if (!HasImageRegion(*this, *m_Bitmap)) {
        return nullptr;
    }
    // Unlike TRvBitmapObject, Masked is not checked here. Every non-client object with an image
    // traces its region from its drawing, up to the size limit.
    return Kind() == skClient ? TRvSkinObject::CreateRegion() : RegionFromDrawing(*this);
}

void TRvFormBitmapSkinObject::Draw(vcl::TCanvas& canvas, const TRect& clipRect) {
    // An inactive form uses InactiveBitmap when it is assigned; an active one always uses the
    // normal image.
    DrawWith(canvas, clipRect, Active() ? nullptr : IfAssigned(m_InactiveBitmap.get()));
}

void TRvSysButtonSkinObject::Draw(vcl::TCanvas& canvas, const TRect& clipRect) {
    if (Width() <= 0 || Height() <= 0) {
        return;
    }
    if (m_Action == sbaSysMenu) {
        DrawSystemMenuIcon(canvas, *this);
        return;
    }
    // Button states other than hover and down, and unassigned images, leave the normal image.
    const TRvBitmapLink* link = nullptr;
    if (m_ButtonState == sbsHover) {
        link = IfAssigned(m_BitmapHover.get());
    } else if (m_ButtonState == sbsDown) {
        link = IfAssigned(m_BitmapDown.get());
    }
    DrawWith(canvas, clipRect, link);
}

void TRvBitmapBoxObject::DrawImage(vcl::TCanvas& canvas, const TvoBitmapLink& link) {
    // The margins come from the object's properties, while its links were bound with kNoMargins.
    const win::RECT m{MarginLeft(), MarginTop(), MarginRight(), MarginBottom()};
    if (!HasMargins(m)) {
        TRvBitmapSkinObject::DrawImage(canvas, link);
        return;
    }
    // Every piece but the top-left corner follows the image's transparency; that corner follows
    // the object's own Masked.
    const bool imageTransparent = link.Masked();
    // The frame is always the whole object here; unlike in TRvBitmapObject, the tile style does
    // not centre it.
    DrawNinePieces(canvas, link, m, {0, 0, Width(), Height()}, Left(), Top(),
                   {.centre = BoxPaintOf(TileStyle()),
                    .border = BoxPaintOf(m_BorderTileStyle),
                    .centreTransparent = imageTransparent,
                    .borderTransparent = imageTransparent,
                    .topLeftTransparent = Masked(),
                    .cornerTransparent = imageTransparent});
}

void TRvActiveBitmapBoxObject::Draw(vcl::TCanvas& canvas, const TRect& clipRect) {
    // Hot counts as focused. Pressed, disabled and normal keep the normal image.
    const bool focused = State() == ssFocused || State() == ssHot;
    DrawWith(canvas, clipRect, focused ? IfAssigned(m_FocusedBitmap.get()) : nullptr);
}

void TRvButtonBitmapBoxObject::Draw(vcl::TCanvas& canvas, const TRect& clipRect) {
    // The four state images are chosen through ImageForState, with the normal one as fallback.
    DrawWith(canvas, clipRect,
             ImageForState(State(), {.focused = m_FocusedBitmap.get(),
                                     .hot = m_HotBitmap.get(),
                                     .disabled = m_DisabledBitmap.get(),
                                     .pressed = m_PressedBitmap.get()}));
}

} // namespace vo
