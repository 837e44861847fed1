// The image-drawing skin objects: stored fields, copying, binding of their image references and
// the caption buttons' visibility.
#include "skin/rv3/bitmap_objects.h"

namespace vo {
namespace {

// Passed to Bind by the family without margins, so their images always get the margin-free
// CheckingMasked.
const win::RECT kNoMargins{0, 0, 0, 0};

std::unique_ptr<TRvBitmapLink> NewLink() {
    // Each image link is created with its object and owned by it, so the Draw, AfterLoad and
    // Assign code dereference links without null checks.
    return std::make_unique<TRvBitmapLink>();
}

void CopyLink(TRvBitmapLink& target, const TRvBitmapLink* source) {
    // A null source leaves the target as it is.
    if (source != nullptr) {
        target.Assign(source);
    }
}

} // namespace

// --- TRvBitmapLink ------------------------------------------------------------------------------

const vcl::TMetaClass& TRvBitmapLink::StaticClass() {
    using C = TRvBitmapLink;
    // Publishes the link under the name TRvBitmapLink as a child of TvoBitmapLink's class, with
    // the properties Name, Left, Top, Right and Bottom. Each coordinate declares 0 as its default.
    // Reading goes through the plain getters and writing through the lambdas.
    static const vcl::TClassOf<C> meta("TRvBitmapLink", &TvoBitmapLink::StaticClass(),
                                       [](vcl::TPublisher<C>& p) {
                                           // The rectangle is clamped like every coordinate of a
                                           // skin.
                                           p.String("Name", &C::Name, &C::SetName);
                                           p.Integer("Left", &C::Left, [](C& link, int value) {
                                                link.SetLeft(ClampSkinCoordinate(value));
                                            }).Default(0);
                                           p.Integer("Top", &C::Top, [](C& link, int value) {
                                                link.SetTop(ClampSkinCoordinate(value));
                                            }).Default(0);
                                           p.Integer("Right", &C::Right, [](C& link, int value) {
                                                link.SetRight(ClampSkinCoordinate(value));
                                            }).Default(0);
                                           p.Integer("Bottom", &C::Bottom, [](C& link, int value) {
                                                link.SetBottom(ClampSkinCoordinate(value));
                                            }).Default(0);
                                       });
    // A function-local static, built on the first call only; the language runs its initialisation
    // exactly once even when first calls are concurrent.
    return meta;
}

void TRvBitmapLink::Bind(const TvoBitmapList* bitmaps, const win::RECT& margins) {
    // With no image list, or when the list finds nothing for the link's name and rectangle, bound
    // is null.
    std::unique_ptr<TvoBitmapLink> bound =
        bitmaps != nullptr ? bitmaps->GetBitmapLink(Name(), Rect()) : nullptr;
    if (bound == nullptr) {
        // Never left pointing at an image that may since have been freed.
        SetBitmap(nullptr);
        return;
    }
    // Assign runs while bound is still alive; the unique_ptr frees bound when Bind returns.
    Assign(bound.get());
    // The margin-aware CheckingMasked runs only when some margin is non-zero; all zero uses the
    // plain one.
    if (margins.left == 0 && margins.top == 0 && margins.right == 0 && margins.bottom == 0) {
        CheckingMasked();
    } else {
        CheckingMasked(margins);
    }
}

// --- TRvBitmapObject ----------------------------------------------------------------------------

const vcl::TMetaClass& TRvBitmapObject::StaticClass() {
    using C = TRvBitmapObject;
    // Bitmap is published as an object property with only a getter, so loading fills the link the
    // constructor made. MaskedBorder and MaskedAngles default to 1, and both tile styles default
    // to 0.
    static const vcl::TClassOf<C> meta(
        "TRvBitmapObject", &TRvSkinObject::StaticClass(), [](vcl::TPublisher<C>& p) {
            p.Object("Bitmap", TRvBitmapLink::StaticClass(), &C::Bitmap);
            p.Enum("BorderTileStyle", TileStyleInfo(), &C::BorderTileStyle, &C::SetBorderTileStyle)
                .Default(0);
            p.Bool("MaskedBorder", &C::MaskedBorder, &C::SetMaskedBorder).Default(1);
            p.Bool("MaskedAngles", &C::MaskedAngles, &C::SetMaskedAngles).Default(1);
            p.Enum("TileStyle", TileStyleInfo(), &C::TileStyle, &C::SetTileStyle).Default(0);
        });
    return meta;
}

// m_Bitmap exists from construction on, so it is never null.
TRvBitmapObject::TRvBitmapObject(vcl::TComponent* owner)
    : TRvSkinObject(owner), m_Bitmap(NewLink()) {}

win::RECT TRvBitmapObject::Margins() const {
    // The four margin properties gathered into one RECT for binding and for nine-piece drawing.
    return {MarginLeft(), MarginTop(), MarginRight(), MarginBottom()};
}

void TRvBitmapObject::AfterLoad() {
    // The base class's AfterLoad runs first. Only then is the image looked up in Bitmaps() and
    // bound with this object's margins.
    TRvSkinObject::AfterLoad();
    m_Bitmap->Bind(Bitmaps(), Margins());
}

void TRvBitmapObject::Assign(const vcl::TPersistent* source) {
    // Base fields are always copied. The fields below are copied only when the source is a
    // TRvBitmapObject or a subclass. A null source link leaves this object's link unchanged.
    TRvSkinObject::Assign(source);
    if (const auto* other = dynamic_cast<const TRvBitmapObject*>(source)) {
        CopyLink(*m_Bitmap, other->m_Bitmap.get());
        m_BorderTileStyle = other->m_BorderTileStyle;
        m_MaskedBorder = other->m_MaskedBorder;
        m_MaskedAngles = other->m_MaskedAngles;
        m_TileStyle = other->m_TileStyle;
    }
}

// --- TRvActiveBitmap ----------------------------------------------------------------------------

const vcl::TMetaClass& TRvActiveBitmap::StaticClass() {
    using C = TRvActiveBitmap;
    static const vcl::TClassOf<C> meta(
        "TRvActiveBitmap", &TRvBitmapObject::StaticClass(), [](vcl::TPublisher<C>& p) {
            p.Object("ActiveBitmap", TRvBitmapLink::StaticClass(), &C::ActiveBitmap);
            p.Object("ActiveFont", vcl::TFont::StaticClass(), &C::ActiveFont);
        });
    return meta;
}

// The active font is a separate object from the base Font and is owned here.
TRvActiveBitmap::TRvActiveBitmap(vcl::TComponent* owner)
    : TRvBitmapObject(owner), m_ActiveBitmap(NewLink()),
      m_ActiveFont(std::make_unique<vcl::TFont>()) {}

vcl::TFont* TRvActiveBitmap::GetFont() const {
    // Only hot and focused use the active font. Pressed or Active objects, which do show
    // ActiveBitmap, keep the normal Font.
    return State() == ssHot || State() == ssFocused ? m_ActiveFont.get() : Font();
}

void TRvActiveBitmap::AfterLoad() {
    TRvBitmapObject::AfterLoad();
    // Bound with the same margins as the main image, so its nine pieces are cut at the same
    // places.
    m_ActiveBitmap->Bind(Bitmaps(), Margins());
}

void TRvActiveBitmap::SetCharset(vcl::TFontCharset charset) {
    TRvBitmapObject::SetCharset(charset);
    // Both fonts get the charset, so switching state keeps it.
    m_ActiveFont->SetCharset(charset);
}

void TRvActiveBitmap::Assign(const vcl::TPersistent* source) {
    TRvBitmapObject::Assign(source);
    if (const auto* other = dynamic_cast<const TRvActiveBitmap*>(source)) {
        CopyLink(*m_ActiveBitmap, other->m_ActiveBitmap.get());
        m_ActiveFont->Assign(other->m_ActiveFont.get());
    }
}

// --- TRvSystemButton ----------------------------------------------------------------------------

const vcl::TMetaClass& TRvSystemButton::StaticClass() {
    using C = TRvSystemButton;
    static const vcl::TClassOf<C> meta(
        "TRvSystemButton", &TRvActiveBitmap::StaticClass(), [](vcl::TPublisher<C>& p) {
            // Action defaults to its first value, 0.
            p.Enum("Action", ActionInfo(), &C::Action, &C::SetAction).Default(0);
            p.Object("BitmapHot", TRvBitmapLink::StaticClass(), &C::BitmapHot);
            p.Object("BitmapPressed", TRvBitmapLink::StaticClass(), &C::BitmapPressed);
        });
    return meta;
}

TRvSystemButton::TRvSystemButton(vcl::TComponent* owner)
    : TRvActiveBitmap(owner), m_BitmapHot(NewLink()), m_BitmapPressed(NewLink()) {
    // Every object of this class reports the skSysButton kind.
    SetKind(skSysButton);
}

void TRvSystemButton::SetState(TRvState state) {
    TRvActiveBitmap::SetState(state);
    // Only the window states normal, maximized, minimized and rolled up decide visibility; other
    // states leave it as it was. Example: ssMaximized hides a Maximize or RollDown button and
    // shows every other action.
    if (StateDecidesCaptionButton(state)) {
        SetVisible(!CaptionButtonHiddenInState(m_Action, state));
    }
}

void TRvSystemButton::SetSysButtons(TvoWindowButtons buttons) {
    TRvActiveBitmap::SetSysButtons(buttons);
    // None, RollPanel and Custom buttons keep their visibility; for the rest, visibility follows
    // the window's button set. SetState and SetSysButtons both set Visible, so whichever is called
    // later decides.
    if (CaptionButtonDecidedBySet(m_Action)) {
        SetVisible(CaptionButtonInSet(m_Action, State(), buttons));
    }
}

void TRvSystemButton::AfterLoad() {
    TRvActiveBitmap::AfterLoad();
    // Both state images are bound with the main image's margins.
    m_BitmapHot->Bind(Bitmaps(), Margins());
    m_BitmapPressed->Bind(Bitmaps(), Margins());
}

void TRvSystemButton::Assign(const vcl::TPersistent* source) {
    TRvActiveBitmap::Assign(source);
    if (const auto* other = dynamic_cast<const TRvSystemButton*>(source)) {
        // The action is copied with the images, so the copy follows the same visibility rules.
        m_Action = other->m_Action;
        CopyLink(*m_BitmapHot, other->m_BitmapHot.get());
        CopyLink(*m_BitmapPressed, other->m_BitmapPressed.get());
    }
}

// --- TRvButtonObject ----------------------------------------------------------------------------

const vcl::TMetaClass& TRvButtonObject::StaticClass() {
    using C = TRvButtonObject;
    static const vcl::TClassOf<C> meta(
        "TRvButtonObject", &TRvBitmapObject::StaticClass(), [](vcl::TPublisher<C>& p) {
            p.Object("BitmapHot", TRvBitmapLink::StaticClass(), &C::BitmapHot);
            p.Object("BitmapFocused", TRvBitmapLink::StaticClass(), &C::BitmapFocused);
            p.Object("BitmapPressed", TRvBitmapLink::StaticClass(), &C::BitmapPressed);
            p.Object("BitmapDisabled", TRvBitmapLink::StaticClass(), &C::BitmapDisabled);
        });
    return meta;
}

TRvButtonObject::TRvButtonObject(vcl::TComponent* owner)
    : TRvBitmapObject(owner), m_BitmapHot(NewLink()), m_BitmapFocused(NewLink()),
      m_BitmapPressed(NewLink()), m_BitmapDisabled(NewLink()) {}

void TRvButtonObject::AfterLoad() {
    TRvBitmapObject::AfterLoad();
    for (TRvBitmapLink* link : {m_BitmapHot.get(), m_BitmapFocused.get(), m_BitmapPressed.get(),
                                m_BitmapDisabled.get()}) {
        // All four state images are bound in turn with the main image's margins.
        link->Bind(Bitmaps(), Margins());
    }
}

void TRvButtonObject::Assign(const vcl::TPersistent* source) {
    // Base first, then the four links, copied only from a TRvButtonObject source.
    TRvBitmapObject::Assign(source);
    if (const auto* other = dynamic_cast<const TRvButtonObject*>(source)) {
        CopyLink(*m_BitmapHot, other->m_BitmapHot.get());
        CopyLink(*m_BitmapFocused, other->m_BitmapFocused.get());
        CopyLink(*m_BitmapPressed, other->m_BitmapPressed.get());
        CopyLink(*m_BitmapDisabled, other->m_BitmapDisabled.get());
    }
}

// --- TRvBitmapSkinObject ------------------------------------------------------------------------

const vcl::TMetaClass& TRvBitmapSkinObject::StaticClass() {
    using C = TRvBitmapSkinObject;
    static const vcl::TClassOf<C> meta(
        "TRvBitmapSkinObject", &TRvSkinObject::StaticClass(), [](vcl::TPublisher<C>& p) {
            // This family publishes only Bitmap and TileStyle; it has no margins or border style
            // of its own here.
            p.Object("Bitmap", TRvBitmapLink::StaticClass(), &C::Bitmap);
            p.Enum("TileStyle", TileStyleInfo(), &C::TileStyle, &C::SetTileStyle).Default(0);
        });
    return meta;
}

TRvBitmapSkinObject::TRvBitmapSkinObject(vcl::TComponent* owner)
    : TRvSkinObject(owner), m_Bitmap(NewLink()) {}

void TRvBitmapSkinObject::AfterLoad() {
    TRvSkinObject::AfterLoad();
    // Bound with no margins, even for box objects that draw nine pieces from their own margin
    // properties.
    m_Bitmap->Bind(Bitmaps(), kNoMargins);
}

void TRvBitmapSkinObject::Assign(const vcl::TPersistent* source) {
    TRvSkinObject::Assign(source);
    if (const auto* other = dynamic_cast<const TRvBitmapSkinObject*>(source)) {
        CopyLink(*m_Bitmap, other->m_Bitmap.get());
        m_TileStyle = other->m_TileStyle;
    }
}

// --- TRvFormBitmapSkinObject --------------------------------------------------------------------

const vcl::TMetaClass& TRvFormBitmapSkinObject::StaticClass() {
    using C = TRvFormBitmapSkinObject;
    static const vcl::TClassOf<C> meta(
        "TRvFormBitmapSkinObject", &TRvBitmapSkinObject::StaticClass(), [](vcl::TPublisher<C>& p) {
            p.Object("InactiveBitmap", TRvBitmapLink::StaticClass(), &C::InactiveBitmap);
        });
    return meta;
}

TRvFormBitmapSkinObject::TRvFormBitmapSkinObject(vcl::TComponent* owner)
    : TRvBitmapSkinObject(owner), m_InactiveBitmap(NewLink()) {}

// InactiveBitmap is bound without margins, after the base class has bound the normal image.
void TRvFormBitmapSkinObject::AfterLoad() {
    TRvBitmapSkinObject::AfterLoad();
    m_InactiveBitmap->Bind(Bitmaps(), kNoMargins);
}

void TRvFormBitmapSkinObject::Assign(const vcl::TPersistent* source) {
    TRvBitmapSkinObject::Assign(source);
    if (const auto* other = dynamic_cast<const TRvFormBitmapSkinObject*>(source)) {
        CopyLink(*m_InactiveBitmap, other->m_InactiveBitmap.get());
    }
}

// --- TRvSysButtonSkinObject ---------------------------------------------------------------------

const vcl::TMetaClass& TRvSysButtonSkinObject::StaticClass() {
    using C = TRvSysButtonSkinObject;
    static const vcl::TClassOf<C> meta(
        "TRvSysButtonSkinObject", &TRvBitmapSkinObject::StaticClass(), [](vcl::TPublisher<C>& p) {
            p.Enum("Action", ActionInfo(), &C::Action, &C::SetAction).Default(0);
            p.Object("BitmapHover", TRvBitmapLink::StaticClass(), &C::BitmapHover);
            p.Object("BitmapDown", TRvBitmapLink::StaticClass(), &C::BitmapDown);
            // RollPanel is a string property, stored and copied by Assign along with the images.
            p.String("RollPanel", &C::RollPanel, &C::SetRollPanel);
        });
    return meta;
}

TRvSysButtonSkinObject::TRvSysButtonSkinObject(vcl::TComponent* owner)
    : TRvBitmapSkinObject(owner), m_BitmapHover(NewLink()), m_BitmapDown(NewLink()) {
    // Every object of this class reports the skSysButton kind, as TRvSystemButton does.
    SetKind(skSysButton);
}

void TRvSysButtonSkinObject::SetState(TRvState state) {
    TRvBitmapSkinObject::SetState(state);
    // Same visibility rules as TRvSystemButton::SetState.
    if (StateDecidesCaptionButton(state)) {
        SetVisible(!CaptionButtonHiddenInState(m_Action, state));
    }
}

void TRvSysButtonSkinObject::SetSysButtons(TvoWindowButtons buttons) {
    TRvBitmapSkinObject::SetSysButtons(buttons);
    if (CaptionButtonDecidedBySet(m_Action)) {
        SetVisible(CaptionButtonInSet(m_Action, State(), buttons));
    }
}

void TRvSysButtonSkinObject::AfterLoad() {
    TRvBitmapSkinObject::AfterLoad();
    // The hover and down images are bound without margins, like the main image.
    m_BitmapHover->Bind(Bitmaps(), kNoMargins);
    m_BitmapDown->Bind(Bitmaps(), kNoMargins);
}

void TRvSysButtonSkinObject::Assign(const vcl::TPersistent* source) {
    TRvBitmapSkinObject::Assign(source);
    if (const auto* other = dynamic_cast<const TRvSysButtonSkinObject*>(source)) {
        m_Action = other->m_Action;
        CopyLink(*m_BitmapHover, other->m_BitmapHover.get());
        CopyLink(*m_BitmapDown, other->m_BitmapDown.get());
        m_RollPanel = other->m_RollPanel;
    }
}

// --- Box classes --------------------------------------------------------------------------------

const vcl::TMetaClass& TRvBitmapBoxObject::StaticClass() {
    using C = TRvBitmapBoxObject;
    static const vcl::TClassOf<C> meta(
        "TRvBitmapBoxObject", &TRvBitmapSkinObject::StaticClass(), [](vcl::TPublisher<C>& p) {
            // Adds BorderTileStyle, default 0. Centred values map to Nothing when boxes draw their
            // edges.
            p.Enum("BorderTileStyle", TileStyleInfo(), &C::BorderTileStyle, &C::SetBorderTileStyle)
                .Default(0);
        });
    return meta;
}

void TRvBitmapBoxObject::Assign(const vcl::TPersistent* source) {
    TRvBitmapSkinObject::Assign(source);
    if (const auto* other = dynamic_cast<const TRvBitmapBoxObject*>(source)) {
        m_BorderTileStyle = other->m_BorderTileStyle;
    }
}

const vcl::TMetaClass& TRvActiveBitmapBoxObject::StaticClass() {
    using C = TRvActiveBitmapBoxObject;
    static const vcl::TClassOf<C> meta(
        "TRvActiveBitmapBoxObject", &TRvBitmapBoxObject::StaticClass(), [](vcl::TPublisher<C>& p) {
            p.Object("FocusedBitmap", TRvBitmapLink::StaticClass(), &C::FocusedBitmap);
        });
    return meta;
}

TRvActiveBitmapBoxObject::TRvActiveBitmapBoxObject(vcl::TComponent* owner)
    : TRvBitmapBoxObject(owner), m_FocusedBitmap(NewLink()) {}

void TRvActiveBitmapBoxObject::AfterLoad() {
    TRvBitmapBoxObject::AfterLoad();
    // FocusedBitmap is bound without margins, after the base images.
    m_FocusedBitmap->Bind(Bitmaps(), kNoMargins);
}

void TRvActiveBitmapBoxObject::Assign(const vcl::TPersistent* source) {
    TRvBitmapBoxObject::Assign(source);
    if (const auto* other = dynamic_cast<const TRvActiveBitmapBoxObject*>(source)) {
        CopyLink(*m_FocusedBitmap, other->m_FocusedBitmap.get());
    }
}

const vcl::TMetaClass& TRvButtonBitmapBoxObject::StaticClass() {
    using C = TRvButtonBitmapBoxObject;
    static const vcl::TClassOf<C> meta(
        "TRvButtonBitmapBoxObject", &TRvBitmapBoxObject::StaticClass(), [](vcl::TPublisher<C>& p) {
            p.Object("HotBitmap", TRvBitmapLink::StaticClass(), &C::HotBitmap);
            p.Object("FocusedBitmap", TRvBitmapLink::StaticClass(), &C::FocusedBitmap);
            p.Object("PressedBitmap", TRvBitmapLink::StaticClass(), &C::PressedBitmap);
            p.Object("DisabledBitmap", TRvBitmapLink::StaticClass(), &C::DisabledBitmap);
        });
    return meta;
}

TRvButtonBitmapBoxObject::TRvButtonBitmapBoxObject(vcl::TComponent* owner)
    : TRvBitmapBoxObject(owner), m_HotBitmap(NewLink()), m_FocusedBitmap(NewLink()),
      m_PressedBitmap(NewLink()), m_DisabledBitmap(NewLink()) {}

void TRvButtonBitmapBoxObject::AfterLoad() {
    TRvBitmapBoxObject::AfterLoad();
    for (TRvBitmapLink* link : {m_HotBitmap.get(), m_FocusedBitmap.get(), m_PressedBitmap.get(),
                                m_DisabledBitmap.get()}) {
        // All four state images are bound without margins.
        link->Bind(Bitmaps(), kNoMargins);
    }
}

void TRvButtonBitmapBoxObject::Assign(const vcl::TPersistent* source) {
    TRvBitmapBoxObject::Assign(source);
    if (const auto* other = dynamic_cast<const TRvButtonBitmapBoxObject*>(source)) {
        CopyLink(*m_HotBitmap, other->m_HotBitmap.get());
        CopyLink(*m_FocusedBitmap, other->m_FocusedBitmap.get());
        CopyLink(*m_PressedBitmap, other->m_PressedBitmap.get());
        CopyLink(*m_DisabledBitmap, other->m_DisabledBitmap.get());
    }
}

// --- Caption-button visibility ------------------------------------------------------------------

bool StateDecidesCaptionButton(TRvState state) {
    // The window states that fix the caption buttons. Hot, pressed, focused and disabled return
    // false.
    return state == ssNormal || state == ssMaximized || state == ssMinimized || state == ssRollup;
}

bool CaptionButtonHiddenInState(TRvAction action, TRvState state) {
    // A true result hides the button. Example: ssMinimized hides Minimize, Maximize, RollUp and
    // RollDown, while Close, Help, Restore, Tray and SysMenu stay. Actions not named under a state
    // are shown, and any state other than these four hides nothing.
    switch (state) {
    case ssNormal:
        return action == sbaRestore || action == sbaRollDown;
    case ssMaximized:
        return action == sbaMaximize || action == sbaRollDown;
    case ssMinimized:
        return action == sbaMinimize || action == sbaMaximize || action == sbaRollUp ||
               action == sbaRollDown;
    case ssRollup:
        return action == sbaRestore || action == sbaRollUp;
    default:
        return false;
    }
}

bool CaptionButtonDecidedBySet(TRvAction action) {
    // Only None, RollPanel and Custom are not tied to a window button.
    return action != sbaNone && action != sbaRollPanel && action != sbaCustom;
}

bool CaptionButtonInSet(TRvAction action, TRvState state, TvoWindowButtons buttons) {
    // Each action maps to one window button. Restore depends on the state: ssMaximized needs
    // qwbMaxRestore, and any other state needs qwbMinRestore. Actions outside the switch give
    // false, though both button classes check CaptionButtonDecidedBySet before calling this.
    switch (action) {
    case sbaClose:
        return buttons.Contains(qwbClose);
    case sbaHelp:
        return buttons.Contains(qwbHelp);
    case sbaMinimize:
        return buttons.Contains(qwbMin);
    case sbaMaximize:
        return buttons.Contains(qwbMax);
    case sbaRestore:
        return buttons.Contains(state == ssMaximized ? qwbMaxRestore : qwbMinRestore);
    case sbaRollUp:
        return buttons.Contains(qwbRoll);
    case sbaRollDown:
        return buttons.Contains(qwbRollRestore);
    case sbaTray:
        return buttons.Contains(qwbTray);
    case sbaSysMenu:
        return buttons.Contains(qwbSysMenu);
    default:
        return false;
    }
}

} // namespace vo
