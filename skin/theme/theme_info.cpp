// Draw-info constructors and the picture conversions that give glyph records a bitmap.
#include "skin/theme/Vo_theme.h"

#include "platform/vcl/imglist.h"
#include "platform/win/text/text.h"
#include "skin/bitmap/Vo_bitmap.h"

namespace vo {

namespace {

// The last conversion's bitmap; each conversion replaces it. It lives to the end of the process,
// past the static destruction of the core's tables that its destructor would reach.
std::unique_ptr<TvoBitmap>& ConversionBitmap() {
    // The holder is allocated once on the first call and never deleted, so no destructor runs for
    // it at exit.
    static auto* bitmap = new std::unique_ptr<TvoBitmap>;
    return *bitmap;
}

TvoBitmap* NewConversionBitmap(int width, int height) {
    auto& bitmap = ConversionBitmap();
    // Assigning destroys the previous conversion's bitmap, so a bitmap pointer from an earlier
    // GlyphInfo, MenuGlyphInfo, ToolGlyphInfo or ListGlyphInfo call stays usable only until the
    // next conversion.
    bitmap = std::make_unique<TvoBitmap>();
    bitmap->SetSize(width, height);
    return bitmap.get();
}

// Pixels the drawing left untouched keep the key colour; everything else becomes opaque.
void FinishKeyed(TvoBitmap& bitmap) {
    for (int y = 0; y < bitmap.Height(); ++y) {
        TvoColor* row = bitmap.GetScanLine(y);
        for (int x = 0; x < bitmap.Width(); ++x) {
            // The OR sets the top byte of each non-key pixel to 0xFF and leaves its lower three
            // bytes as drawn.
            row[x] = IsTransparentKey(row[x]) ? voTransparentVar : (row[x] | 0xFF000000);
        }
    }
}

} // namespace

TvoBitmap* GraphicToBitmap(vcl::TGraphic* graphic) {
    // A null graphic still replaces the shared bitmap, here with an empty one.
    TvoBitmap* bitmap = NewConversionBitmap(0, 0);
    // Assigning keeps a 32-bit picture's own alpha and sets the alpha-blend flag from it.
    if (graphic != nullptr) {
        bitmap->Assign(graphic);
    }
    return bitmap;
}

TvoBitmap* ImagesToBitmap(vcl::TImageList* imageList, int index, bool enabled) {
    if (imageList == nullptr) {
        // Without an image list the result is an empty bitmap, again replacing the previous
        // conversion.
        return NewConversionBitmap(0, 0);
    }
    TvoBitmap* bitmap = NewConversionBitmap(imageList->Width(), imageList->Height());
    // An image list of zero width or height leaves nothing to draw into.
    if (bitmap->Empty()) {
        return bitmap;
    }
    const bool masked = imageList->Masked();
    // Masked lists start from the transparent key so pixels the image does not cover stay keyed;
    // unmasked lists start from 0xFF000000.
    bitmap->Clear(masked ? voTransparentVar : 0xFF000000);
    bitmap->SetTransparent(masked);
    TCanvas canvas;
    // The canvas draws straight into the bitmap's device context.
    canvas.SetHandle(bitmap->DC());
    imageList->Draw(&canvas, 0, 0, index, enabled);
    // The handle is detached before FinishKeyed reads the pixels and before the canvas goes out of
    // scope.
    canvas.SetHandle(nullptr);
    // FinishKeyed runs for unmasked lists too, where it raises the top byte of every pixel that is
    // not the key.
    FinishKeyed(*bitmap);
    return bitmap;
}

// --- Text ---

TvoTextInfo TextInfo(const TRect& rect, const std::string& text, win::UINT flags) {
    // Vertical placement becomes 0 for top, 1 for DT_VCENTER and 2 for DT_BOTTOM; DT_VCENTER wins
    // when both are set, and DT_CENTER likewise wins over DT_RIGHT below.
    const int row = (flags & win::DT_VCENTER) != 0 ? 1 : (flags & win::DT_BOTTOM) != 0 ? 2 : 0;
    const int column = (flags & win::DT_CENTER) != 0 ? 1 : (flags & win::DT_RIGHT) != 0 ? 2 : 0;
    TvoTextStyles style;
    // Only these four flags map to styles; any other DT_ bits in flags are ignored.
    if ((flags & win::DT_RTLREADING) != 0) {
        style.Include(qtxsRTLReading);
    }
    if ((flags & win::DT_NOPREFIX) != 0) {
        style.Include(qtxsNoPrefix);
    }
    if ((flags & win::DT_SINGLELINE) != 0) {
        style.Include(qtxsSingleLine);
    }
    if ((flags & win::DT_WORDBREAK) != 0) {
        style.Include(qtxsWordBreak);
    }
    // The alignment is row plus three times column, so DT_VCENTER | DT_RIGHT gives 1 + 3 * 2 = 7
    // and no placement flags give 0; text built from flags is always horizontal.
    return {rect, text, static_cast<TvoTextAlign>(row + 3 * column), style, qtxoHorizontal};
}

TvoTextInfo TextInfo(const TRect& rect, const std::string& text, TvoTextAlign align,
                     TvoTextStyles style, TvoTextOrientation orientation) {
    // Passes the caller's alignment, styles and orientation through unchanged.
    return {rect, text, align, style, orientation};
}

// --- Glyphs ---

TvoGlyphInfo GlyphInfo() {
    // The empty glyph: null rectangle, no bitmap, top-left alignment.
    return {NullRect, nullptr, qgfaTopLeft};
}

TvoGlyphInfo GlyphInfo(const TRect& rect, TvoBitmap* bitmap, TvoGlyphAlign align) {
    return {rect, bitmap, align};
}

TvoGlyphInfo GlyphInfo(const TRect& rect, vcl::TGraphic* graphic, TvoGlyphAlign align) {
    // The bitmap comes from the shared conversion slot, not from the graphic itself.
    return {rect, GraphicToBitmap(graphic), align};
}

TvoGlyphInfo GlyphInfo(const TRect& rect, vcl::TImageList* images, int index, bool enabled,
                       TvoGlyphAlign align) {
    return {rect, ImagesToBitmap(images, index, enabled), align};
}

TvoMenuGlyphInfo MenuGlyphInfo() {
    // No menu glyph at all: qmgNone with no bitmap.
    return {NullRect, nullptr, qgfaTopLeft, qmgNone};
}

TvoMenuGlyphInfo MenuGlyphInfo(const TRect& rect, TvoMenuGlyph glyph) {
    // A stock menu glyph carries no bitmap and is always centred.
    return {rect, nullptr, qgfaCenter, glyph};
}

TvoMenuGlyphInfo MenuGlyphInfo(const TRect& rect, vcl::TGraphic* graphic, TvoGlyphAlign align) {
    // qmgGlyph marks that the converted bitmap, not a stock glyph, is drawn.
    return {rect, GraphicToBitmap(graphic), align, qmgGlyph};
}

TvoMenuGlyphInfo MenuGlyphInfo(const TRect& rect, vcl::TImageList* images, int index, bool enabled,
                               TvoGlyphAlign align) {
    return {rect, ImagesToBitmap(images, index, enabled), align, qmgGlyph};
}

TvoToolGlyphInfo ToolGlyphInfo() {
    return {NullRect, nullptr, qgfaTopLeft, qtgNone};
}

TvoToolGlyphInfo ToolGlyphInfo(const TRect& rect, TvoToolGlyph glyph) {
    // Stock tool glyphs, like stock menu glyphs, are centred without a bitmap.
    return {rect, nullptr, qgfaCenter, glyph};
}

TvoToolGlyphInfo ToolGlyphInfo(const TRect& rect, vcl::TGraphic* graphic, TvoGlyphAlign align) {
    // Picture-based tool glyphs are tagged qtigGlyph.
    return {rect, GraphicToBitmap(graphic), align, qtigGlyph};
}

TvoToolGlyphInfo ToolGlyphInfo(const TRect& rect, vcl::TImageList* images, int index, bool enabled,
                               TvoGlyphAlign align) {
    return {rect, ImagesToBitmap(images, index, enabled), align, qtigGlyph};
}

TvoListGlyphInfo ListGlyphInfo(const TRect& rect, TvoListGlyph glyph) {
    // List glyph records put the alignment before the bitmap, unlike the other glyph records, and
    // list glyphs are always centred.
    return {rect, qgfaCenter, nullptr, glyph};
}

TvoListGlyphInfo ListGlyphInfo(const TRect& rect, vcl::TGraphic* graphic) {
    // Converted pictures are tagged qlgCustom.
    return {rect, qgfaCenter, GraphicToBitmap(graphic), qlgCustom};
}

TvoListGlyphInfo ListGlyphInfo(const TRect& rect, vcl::TImageList* images, int index,
                               bool enabled) {
    // Same conversion as the image-list glyphs above; enabled is passed on to the image list's
    // Draw.
    return {rect, qgfaCenter, ImagesToBitmap(images, index, enabled), qlgCustom};
}

// --- Element records ---

TvoWindowInfo WindowInfo(const TRect& rect, TvoWindowDrawStates states, TvoWindowButtons buttons,
                         const TRect& clipRect, const std::string& caption, bool disabledNCArea) {
    // The element constructors below place their arguments into the record in parameter order.
    return {rect, states, buttons, clipRect, caption, disabledNCArea};
}

TvoWindowButtonInfo WindowButtonInfo(const TRect& rect, TvoWindowButtonClass buttonClass,
                                     TvoWindowButtonDrawState drawState, TvoBitmap* glyph) {
    // glyph is stored as given; no conversion takes place here.
    return {rect, buttonClass, drawState, glyph};
}

TvoWindowGripperInfo WindowGripperInfo(const TRect& rect, bool visible) {
    return {rect, visible};
}

TvoButtonInfo ButtonInfo(const TRect& rect, TvoButtonDrawState drawState) {
    return {rect, drawState};
}

TvoCheckInfo CheckInfo(const TRect& rect, TvoCheckDrawState drawState) {
    return {rect, drawState};
}

TvoEditInfo EditInfo(const TRect& rect, TvoEditDrawState drawState) {
    return {rect, drawState};
}

TvoEditButtonInfo EditButtonInfo(const TRect& rect, TvoEditButtonDrawState drawState,
                                 TvoEditButtonClass buttonClass) {
    // drawState comes before buttonClass here, the reverse of most constructors below.
    return {rect, drawState, buttonClass};
}

TvoScrollButtonInfo ScrollButtonInfo(const TRect& rect, TvoScrollButtonClass buttonClass,
                                     TvoScrollButtonDrawState drawState) {
    return {rect, buttonClass, drawState};
}

TvoScrollAreaInfo ScrollAreaInfo(const TRect& rect, TvoScrollAreaClass areaClass,
                                 TvoScrollAreaDrawState drawState) {
    return {rect, areaClass, drawState};
}

TvoProgressInfo ProgressInfo(const TRect& rect, TvoProgressPart part,
                             TvoProgressDrawState drawState) {
    return {rect, part, drawState};
}

TvoPanelButtonInfo PanelButtonInfo(const TRect& rect, TvoPanelButtonClass buttonClass,
                                   TvoPanelButtonDrawState drawState) {
    return {rect, buttonClass, drawState};
}

TvoTrackBarInfo TrackBarInfo(const TRect& rect, TvoTrackBarClass barClass,
                             TvoTrackBarDrawState drawState) {
    return {rect, barClass, drawState};
}

TvoTrackThumbInfo TrackThumbInfo(const TRect& rect, TvoTrackThumbClass thumbClass,
                                 TvoTrackThumbDrawState drawState) {
    return {rect, thumbClass, drawState};
}

TvoSplitterButtonInfo SplitterButtonInfo(const TRect& rect, TvoSplitterButtonClass buttonClass) {
    return {rect, buttonClass};
}

// captionRect is kept apart from rect, so the caption area travels with the group record.
TvoGroupInfo GroupInfo(const TRect& rect, const TRect& captionRect, TvoGroupDrawState drawState) {
    return {rect, captionRect, drawState};
}

TvoMemoInfo MemoInfo(const TRect& rect, TvoMemoDrawState drawState) {
    return {rect, drawState};
}

TvoBoxInfo BoxInfo(const TRect& rect, TvoBoxDrawState drawState) {
    return {rect, drawState};
}

TvoTabItemInfo TabItemInfo(const TRect& rect, TvoTabItemClass itemClass,
                           TvoTabItemDrawState drawState) {
    return {rect, itemClass, drawState};
}

TvoTabButtonInfo TabButtonInfo(const TRect& rect, TvoTabButtonClass buttonClass,
                               TvoTabButtonDrawState drawState) {
    return {rect, buttonClass, drawState};
}

TvoHeaderSectionInfo HeaderSectionInfo(const TRect& rect, TvoSectionState sectionState,
                                       TvoSectionDrawState drawState) {
    return {rect, sectionState, drawState};
}

// Status panels carry a class but no draw state.
TvoStatusPanelInfo StatusPanelInfo(const TRect& rect, TvoStatusPanelClass panelClass) {
    return {rect, panelClass};
}

TvoBarButtonInfo BarButtonInfo(const TRect& rect, TvoBarButtonClass buttonClass,
                               TvoBarButtonDrawState drawState) {
    return {rect, buttonClass, drawState};
}

TvoBarItemInfo BarItemInfo(const TRect& rect, TvoBarItemClass itemClass,
                           TvoBarItemDrawState drawState) {
    return {rect, itemClass, drawState};
}

TvoMenuItemInfo MenuItemInfo(const TRect& rect, TvoMenuItemClass itemClass,
                             TvoMenuItemDrawState drawState) {
    return {rect, itemClass, drawState};
}

TvoToolItemInfo ToolItemInfo(const TRect& rect, TvoToolItemClass itemClass,
                             TvoToolItemDrawState drawState) {
    return {rect, itemClass, drawState};
}

TvoListItemInfo ListItemInfo(const TRect& rect, TvoListItemDrawState drawState) {
    return {rect, drawState};
}

TvoTreeItemInfo TreeItemInfo(const TRect& rect, TvoTreeItemDrawState drawState) {
    return {rect, drawState};
}

TvoGridItemInfo GridItemInfo(const TRect& rect, TvoGridItemDrawState drawState,
                             TvoGridItemClass itemClass) {
    // As with EditButtonInfo, the draw state precedes the class in this record.
    return {rect, drawState, itemClass};
}

} // namespace vo
