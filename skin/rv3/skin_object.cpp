// TRvSkinObject: stored fields, the tree, searches, propagating setters, colour shifting and
// copying.
#include "skin/rv3/skin_object.h"

#include "platform/vcl/filer.h"
#include "skin/rv3/skin_records.h"

#include <algorithm>
#include <climits>

namespace vo {
namespace {

// Takes a 64-bit value so that SetBoundsRect can pass the widths and heights it computes in 64
// bits without narrowing them first.
int ClampCoordinate(std::int64_t value) {
    return ClampSkinCoordinate(value);
}

} // namespace

const vcl::TMetaClass& TRvSkinObject::StaticClass() {
    using C = TRvSkinObject;
    static const vcl::TClassOf<C> meta(
        "TRvSkinObject", &vcl::TComponent::StaticClass(), [](vcl::TPublisher<C>& p) {
            p.Enum("Align", AlignInfo(), &C::Align, &C::SetAlign).Default(0);
            p.Integer("Color", &C::Color, &C::SetColor)
                .Idents(vcl::ColorIdents())
                .Default(vcl::clWhite);
            p.Bool("DrawIfOwner", &C::DrawIfOwner, &C::SetDrawIfOwner).Default(0);
            p.Object("Font", vcl::TFont::StaticClass(), &C::Font);
            p.Enum("Kind", KindInfo(), &C::Kind, &C::SetKind).Default(0);
            p.Bool("Masked", &C::Masked, &C::SetMasked).Default(1);
            p.Integer("Left", &C::Left, &C::SetLeft).Default(0);
            p.Integer("Top", &C::Top, &C::SetTop).Default(0);
            p.Integer("Height", &C::Height, &C::SetHeight).Default(0);
            p.Integer("Width", &C::Width, &C::SetWidth).Default(0);
            p.Integer("MarginLeft", &C::MarginLeft, &C::SetMarginLeft).Default(0);
            p.Integer("MarginRight", &C::MarginRight, &C::SetMarginRight).Default(0);
            p.Integer("MarginTop", &C::MarginTop, &C::SetMarginTop).Default(0);
            p.Integer("MarginBottom", &C::MarginBottom, &C::SetMarginBottom).Default(0);
            p.Enum("TextAlign", TextAlignInfo(), &C::TextAlign, &C::SetTextAlign)
                .Default(static_cast<int>(taLeft));
            p.Enum("TextEffect", TextEffectInfo(), &C::TextEffect, &C::SetTextEffect).Default(0);
            p.Integer("TextMarginLeft", &C::TextMarginLeft, &C::SetTextMarginLeft).Default(0);
            p.Bool("TextShiftSysIton", &C::TextShiftSysIton, &C::SetTextShiftSysIton).Default(0);
            p.Integer("TextMarginRight", &C::TextMarginRight, &C::SetTextMarginRight).Default(0);
            p.Bool("TextMarginRightStretch", &C::TextMarginRightStretch,
                   &C::SetTextMarginRightStretch)
                .Default(0);
            p.Integer("TextMarginTop", &C::TextMarginTop, &C::SetTextMarginTop).Default(0);
        });
    return meta;
}

TRvSkinObject::TRvSkinObject(vcl::TComponent* owner)
    : vcl::TComponent(owner), m_Font(std::make_unique<vcl::TFont>()) {
    // The font is owned through a unique_ptr and starts as 8-point Tahoma. Assign later copies
    // another object's font into this same instance rather than replacing it.
    m_Font->SetName("Tahoma");
    m_Font->SetSize(8);
}

TRvSkinObject::~TRvSkinObject() {
    // The children may still look at this object while they go.
    DestroyComponents();
}

// --- Tree ---------------------------------------------------------------------------------------

void TRvSkinObject::Add(TRvSkinObject* child) {
    // A null child, or one that already has any owner including this object, is ignored. A child
    // therefore sits in one tree at most.
    if (child != nullptr && child->Owner() == nullptr) {
        InsertComponent(child);
    }
}

std::unique_ptr<TRvSkinObject> TRvSkinObject::Remove(TRvSkinObject* child) {
    // Only a direct child can be removed; a grandchild returns null.
    if (child == nullptr || child->Owner() != this) {
        return nullptr;
    }
    std::unique_ptr<vcl::TComponent> removed = RemoveComponent(child);
    // The TComponent pointer is released before the same object is rewrapped as TRvSkinObject, so
    // only one unique_ptr ever deletes it. Ownership passes to the caller.
    removed.release();
    return std::unique_ptr<TRvSkinObject>(child);
}

TRvSkinObject* TRvSkinObject::GetObject(int index) const {
    // An index out of range, or a component that is not a TRvSkinObject, gives null. That is why
    // every loop below tests the result.
    if (index < 0 || index >= ComponentCount()) {
        return nullptr;
    }
    return dynamic_cast<TRvSkinObject*>(Components(index));
}

TRvSkinObject* TRvSkinObject::ParentObject() const {
    // Null for the root, or when the owner is not a skin object.
    return dynamic_cast<TRvSkinObject*>(Owner());
}

// --- Bounds -------------------------------------------------------------------------------------

TRect TRvSkinObject::GetBoundsRect() const {
    return {m_Left, m_Top, m_Left + m_Width, m_Top + m_Height};
}

void TRvSkinObject::SetLeft(int value) {
    // Keeps the width: with Left 10 and Width 50, SetLeft(30) passes the rect (30, top, 80, …).
    const auto left = ClampCoordinate(value);
    SetBoundsRect({left, m_Top, left + m_Width, m_Top + m_Height});
}

void TRvSkinObject::SetTop(int value) {
    const auto top = ClampCoordinate(value);
    SetBoundsRect({m_Left, top, m_Left + m_Width, top + m_Height});
}

void TRvSkinObject::SetWidth(int value) {
    SetBoundsRect({m_Left, m_Top, m_Left + ClampCoordinate(value), m_Top + m_Height});
}

void TRvSkinObject::SetHeight(int value) {
    SetBoundsRect({m_Left, m_Top, m_Left + m_Width, m_Top + ClampCoordinate(value)});
}

void TRvSkinObject::SetBoundsRect(const TRect& rect) {
    const int left = ClampCoordinate(rect.left);
    const int top = ClampCoordinate(rect.top);
    // Width and height come from 64-bit differences, so extreme coordinates do not overflow, and a
    // negative extent becomes 0. For example, left 100 with right 40 gives width 0.
    const int width = ClampCoordinate(
        std::max<std::int64_t>(0, static_cast<std::int64_t>(rect.right) - rect.left));
    const int height = ClampCoordinate(
        std::max<std::int64_t>(0, static_cast<std::int64_t>(rect.bottom) - rect.top));
    // Unchanged bounds return early without running Aligning.
    if (left == m_Left && top == m_Top && width == m_Width && height == m_Height) {
        return;
    }
    m_PrevLeft = m_Left;
    m_PrevTop = m_Top;
    m_PrevWidth = m_Width;
    m_PrevHeight = m_Height;
    m_Left = left;
    m_Top = top;
    m_Width = width;
    m_Height = height;
    // While Aligning runs, the m_Prev fields hold the old bounds and the fields hold the new ones.
    // Afterwards both sets are made equal again.
    Aligning();
    m_PrevLeft = m_Left;
    m_PrevTop = m_Top;
    m_PrevWidth = m_Width;
    m_PrevHeight = m_Height;
}

// --- Virtual operations -------------------------------------------------------------------------

vcl::TFont* TRvSkinObject::GetFont() const {
    return m_Font.get();
}

void TRvSkinObject::SetSysButtons(TvoWindowButtons buttons) {
    m_SysButtons = buttons;
    // Passes the value to every descendant through the child's own virtual setter, so overrides
    // act at each level. There is no test for an unchanged value, unlike SetActive.
    for (int i = 0; i < GetCount(); ++i) {
        if (TRvSkinObject* child = GetObject(i)) {
            child->SetSysButtons(buttons);
        }
    }
}

void TRvSkinObject::SetState(TRvState state) {
    m_State = state;
    for (int i = 0; i < GetCount(); ++i) {
        if (TRvSkinObject* child = GetObject(i)) {
            child->SetState(state);
        }
    }
}

void TRvSkinObject::AfterLoad() {
    // The base class does nothing itself here; it only forwards the call depth-first to the
    // children.
    for (int i = 0; i < GetCount(); ++i) {
        if (TRvSkinObject* child = GetObject(i)) {
            child->AfterLoad();
        }
    }
}

void TRvSkinObject::SetCharset(vcl::TFontCharset charset) {
    GetFont()->SetCharset(charset);
    for (int i = 0; i < GetCount(); ++i) {
        if (TRvSkinObject* child = GetObject(i)) {
            child->SetCharset(charset);
        }
    }
}

TColor ShiftColorHue(TColor color, int delta) {
    // clNone passes through unchanged so that "no colour" is never shifted into a real colour.
    if (color == vcl::clNone) {
        return color;
    }
    return voColorToColor(vo::ChangeHue(voColor(color, 255), delta));
}

TColor ShiftColorBrightness(TColor color, int delta) {
    if (color == vcl::clNone) {
        return color;
    }
    // Clamped before narrowing, so 40000 becomes 32767 instead of wrapping to a negative step.
    const auto step = static_cast<std::int16_t>(std::clamp(delta, -32768, 32767));
    return voColorToColor(vo::ChangeBrightness(voColor(color, 255), step));
}

void TRvSkinObject::ChangeHue(int delta) {
    // Shifts this object's colour and its font colour, then does the same for the whole subtree.
    m_Color = ShiftColorHue(m_Color, delta);
    m_Font->SetColor(ShiftColorHue(m_Font->Color(), delta));
    for (int i = 0; i < GetCount(); ++i) {
        if (TRvSkinObject* child = GetObject(i)) {
            child->ChangeHue(delta);
        }
    }
}

void TRvSkinObject::ChangeBrightness(int delta) {
    m_Color = ShiftColorBrightness(m_Color, delta);
    m_Font->SetColor(ShiftColorBrightness(m_Font->Color(), delta));
    for (int i = 0; i < GetCount(); ++i) {
        if (TRvSkinObject* child = GetObject(i)) {
            child->ChangeBrightness(delta);
        }
    }
}

// --- Searches -----------------------------------------------------------------------------------

TRvSkinObject* TRvSkinObject::FindObjectByName(std::string_view name) {
    if (vcl::SameText(Name(), name)) {
        return this;
    }
    // The whole name is compared with SameText first. Children are searched with only the text
    // before the first backslash; without one, find returns npos and the whole name is kept. For
    // "A\B", the first descendant named "A" is returned and "B" is never used.
    const std::string_view first = name.substr(0, name.find('\\'));
    for (int i = 0; i < GetCount(); ++i) {
        if (TRvSkinObject* child = GetObject(i)) {
            if (TRvSkinObject* found = child->FindObjectByName(first)) {
                return found;
            }
        }
    }
    return nullptr;
}

TRvSkinObject* TRvSkinObject::FindObjectByKind(TRvKind kind) {
    // Pre-order and depth-first: this object, then each child's subtree in index order, with the
    // first match returned.
    if (m_Kind == kind) {
        return this;
    }
    for (int i = 0; i < GetCount(); ++i) {
        if (TRvSkinObject* child = GetObject(i)) {
            if (TRvSkinObject* found = child->FindObjectByKind(kind)) {
                return found;
            }
        }
    }
    return nullptr;
}

TRvSkinObject* TRvSkinObject::FindObjectByAction(TRvAction action) {
    if (HasAction(action)) {
        return this;
    }
    for (int i = 0; i < GetCount(); ++i) {
        if (TRvSkinObject* child = GetObject(i)) {
            if (TRvSkinObject* found = child->FindObjectByAction(action)) {
                return found;
            }
        }
    }
    return nullptr;
}

TRvSkinObject* TRvSkinObject::FindObjectByPoint(const vcl::TPoint& point) {
    // Hidden or transparent objects exclude their whole subtree. The right and bottom edges are
    // exclusive, so Left 10 with Width 20 covers x from 10 to 29. Children are tested with the
    // same point, so their coordinates share the parent's space.
    if (!m_Visible || m_Kind == skTranparent || point.x < m_Left || point.y < m_Top ||
        point.x >= m_Left + m_Width || point.y >= m_Top + m_Height) {
        return nullptr;
    }
    TRvSkinObject* result = nullptr;
    for (int i = 0; i < GetCount(); ++i) {
        if (TRvSkinObject* child = GetObject(i)) {
            if (TRvSkinObject* found = child->FindObjectByPoint(point)) {
                // The last child that contains the point wins. With no child hit, this object
                // itself is the result.
                result = found;
            }
        }
    }
    return result != nullptr ? result : this;
}

// --- Propagating setters ------------------------------------------------------------------------

void TRvSkinObject::SetActive(bool value) {
    // Because of the no-change return, a child whose flag already equals value stops the walk, and
    // its descendants are not visited.
    if (m_Active == value) {
        return;
    }
    m_Active = value;
    for (int i = 0; i < GetCount(); ++i) {
        if (TRvSkinObject* child = GetObject(i)) {
            child->SetActive(value);
        }
    }
}

void TRvSkinObject::SetParentControl(vcl::TWinControl* control) {
    m_ParentControl = control;
    for (int i = 0; i < GetCount(); ++i) {
        if (TRvSkinObject* child = GetObject(i)) {
            child->SetParentControl(control);
        }
    }
}

void TRvSkinObject::SetBiDiMode(TBiDiMode mode) {
    m_BiDiMode = mode;
    for (int i = 0; i < GetCount(); ++i) {
        if (TRvSkinObject* child = GetObject(i)) {
            child->SetBiDiMode(mode);
        }
    }
}

// The list is shared by pointer, not owned; Assign copies the same pointer.
void TRvSkinObject::SetBitmaps(TvoBitmapList* bitmaps) {
    m_Bitmaps = bitmaps;
    for (int i = 0; i < GetCount(); ++i) {
        if (TRvSkinObject* child = GetObject(i)) {
            child->SetBitmaps(bitmaps);
        }
    }
}

// --- Copying ------------------------------------------------------------------------------------

TRvSkinObject* TRvSkinObject::CreateCopy(vcl::TComponent* owner) const {
    // The class is looked up by name so the copy has the same runtime class; an unknown name gives
    // null. With an owner, the owner holds the new component.
    const vcl::TMetaClass* cls = GetSkinObjectClass(ClassName());
    if (cls == nullptr) {
        return nullptr;
    }
    if (owner != nullptr) {
        auto* copy = dynamic_cast<TRvSkinObject*>(cls->NewComponent(owner));
        if (copy != nullptr) {
            copy->Assign(this);
        }
        return copy;
    }
    // Without an owner, the unique_ptr deletes the new component if the cast fails or Assign
    // throws. Only on success does the caller receive it.
    std::unique_ptr<vcl::TComponent> made(cls->NewComponent(nullptr));
    auto* copy = dynamic_cast<TRvSkinObject*>(made.get());
    if (copy == nullptr) {
        return nullptr;
    }
    copy->Assign(this);
    static_cast<void>(made.release()); // the caller owns it from here
    return copy;
}

void TRvSkinObject::Assign(const vcl::TPersistent* source) {
    const auto* other = dynamic_cast<const TRvSkinObject*>(source);
    if (other == nullptr) {
        vcl::TComponent::Assign(source);
        return;
    }
    // Returning early on self-assignment keeps the child loop below from copying children into the
    // list it is walking.
    if (other == this) {
        return;
    }
    // Active, State, SysButtons, Visible, ParentControl and BiDiMode are not copied.
    SetName(other->Name());
    m_Masked = other->m_Masked;
    m_Align = other->m_Align;
    m_Kind = other->m_Kind;
    m_Bitmaps = other->m_Bitmaps;
    m_Color = other->m_Color;
    m_DrawIfOwner = other->m_DrawIfOwner;
    m_Font->Assign(other->m_Font.get());
    m_TextAlign = other->m_TextAlign;
    m_TextEffect = other->m_TextEffect;
    m_TextMarginLeft = other->m_TextMarginLeft;
    m_TextMarginRight = other->m_TextMarginRight;
    m_TextMarginTop = other->m_TextMarginTop;
    m_TextMarginRightStretch = other->m_TextMarginRightStretch;
    m_TextShiftSysIton = other->m_TextShiftSysIton;
    m_MarginLeft = other->m_MarginLeft;
    m_MarginRight = other->m_MarginRight;
    m_MarginTop = other->m_MarginTop;
    m_MarginBottom = other->m_MarginBottom;
    // Copies are added after any children this object already has, so assigning twice duplicates
    // children. Each copy is owned by this object, which is why the returned pointer is dropped.
    for (int i = 0; i < other->GetCount(); ++i) {
        if (const TRvSkinObject* child = other->GetObject(i)) {
            static_cast<void>(child->CreateCopy(this));
        }
    }
    // The bounds are set last and straight into the fields, so Aligning does not run and the
    // m_Prev fields keep their values.
    m_Left = other->m_Left;
    m_Top = other->m_Top;
    m_Width = other->m_Width;
    m_Height = other->m_Height;
}

// --- Stored children ----------------------------------------------------------------------------

void TRvSkinObject::DefineProperties(vcl::TFiler& filer) {
    // The child tree is stored as one binary "Objects" property, read through ReadObjectList and
    // written through WriteObjectList.
    filer.DefineBinaryProperty(
        "Objects", [this](vcl::TStream& stream) { ReadObjects(stream); },
        [this](vcl::TStream& stream) { WriteObjects(stream); }, true);
}

void TRvSkinObject::ReadObjects(vcl::TStream& stream) {
    ReadObjectList(stream, *this);
}

void TRvSkinObject::WriteObjects(vcl::TStream& stream) {
    WriteObjectList(stream, *this);
}

} // namespace vo
