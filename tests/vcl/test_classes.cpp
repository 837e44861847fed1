/*
 * Builds the metadata of the streaming test classes. Each StaticClass constructs a function-local
 * static TClassOf on its first call, giving the class name, the parent metaclass and a callback
 * that publishes properties with getters, setters, defaults, identifier lists and stored
 * predicates. TTestItem adds a binary property by hand through DefineProperties. TTestControl and
 * TTestLink keep non-owning component references, ask the target for a free notification and clear
 * the reference when told of its removal. Loaded records each control's name on the outermost
 * owner when that owner is a TTestForm, and RegisterTestClasses registers the control, form and
 * link classes.
 */
#include "tests/vcl/test_classes.h"

namespace vcl_test {

using namespace vcl;

namespace {

// Identifier order follows TTestFontStyle, so each name lines up with its enumerator.
const TEnumInfo fontStyles{"TFontStyle", {"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"}};
// Same for TTestAlign.
const TEnumInfo aligns{"TAlign", {"alNone", "alTop", "alBottom", "alLeft", "alRight", "alClient"}};

} // namespace

const TMetaClass& TTestFont::StaticClass() {
    static const TClassOf<TTestFont> meta(
        "TTestFont", &TPersistent::StaticClass(), [](TPublisher<TTestFont>& p) {
            p.Integer("Charset", &TTestFont::Charset, &TTestFont::SetCharset)
                .Idents(CharsetIdents())
                .Default(DEFAULT_CHARSET);
            p.Integer("Color", &TTestFont::Color, &TTestFont::SetColor)
                .Idents(ColorIdents())
                .Default(clWindowText);
            p.Integer("Height", &TTestFont::Height, &TTestFont::SetHeight).Default(-11);
            // Stored is true only when the name differs from the field's initial value; the other
            // defaults likewise match the header's initializers.
            p.String("Name", &TTestFont::Name, &TTestFont::SetName).Stored([](const TObject& o) {
                return static_cast<const TTestFont&>(o).Name() != "MS Sans Serif";
            });
            p.Set("Style", fontStyles, &TTestFont::Style, &TTestFont::SetStyle).Default(0);
        });
    return meta;
}

const TMetaClass& TTestItem::StaticClass() {
    static const TClassOf<TTestItem> meta(
        "TTestItem", &TCollectionItem::StaticClass(), [](TPublisher<TTestItem>& p) {
            p.String("Title", &TTestItem::Title, &TTestItem::SetTitle);
        });
    return meta;
}

// The reader sizes m_Data to the whole stream before reading it all; the last argument, true only
// when m_Data has bytes, tells the filer whether there is data.
void TTestItem::DefineProperties(TFiler& filer) {
    filer.DefineBinaryProperty(
        "ThemeStream",
        [this](TStream& stream) {
            m_Data.resize(static_cast<std::size_t>(stream.Size()));
            stream.ReadBuffer(m_Data.data(), stream.Size());
        },
        [this](TStream& stream) {
            stream.WriteBuffer(m_Data.data(), static_cast<std::int64_t>(m_Data.size()));
        },
        !m_Data.empty());
}

const TMetaClass& TTestControl::StaticClass() {
    static const TClassOf<TTestControl> meta(
        "TTestControl", &TComponent::StaticClass(), [](TPublisher<TTestControl>& p) {
            p.Integer("Left", &TTestControl::Left, &TTestControl::SetLeft).Default(0);
            p.Integer("Width", &TTestControl::Width, &TTestControl::SetWidth).Default(100);
            p.Int64("Big", &TTestControl::Big, &TTestControl::SetBig).Default(0);
            p.String("Caption", &TTestControl::Caption, &TTestControl::SetCaption);
            p.Integer("Color", &TTestControl::Color, &TTestControl::SetColor)
                .Idents(ColorIdents())
                .Default(clBtnFace);
            // Default 1 stands for true, the initial value of m_Visible.
            p.Bool("Visible", &TTestControl::Visible, &TTestControl::SetVisible).Default(1);
            p.Enum("Align", aligns, &TTestControl::Align, &TTestControl::SetAlign).Default(0);
            p.Float("Ratio", &TTestControl::Ratio, &TTestControl::SetRatio);
            // Font, Lines and Items are published as sub-objects with getters only.
            p.Object("Font", TTestFont::StaticClass(), &TTestControl::Font);
            p.Object("Lines", TStringList::StaticClass(), &TTestControl::Lines);
            p.Object("Items", TOwnedCollection::StaticClass(), &TTestControl::Items);
            // Next passes the StaticClass function itself, while TTestLink's Target passes the
            // metaclass it returns.
            p.Component("Next", &TTestControl::StaticClass, &TTestControl::Next,
                        &TTestControl::SetNext);
            p.Event("OnClick", &TTestControl::OnClick, &TTestControl::SetOnClick);
        });
    return meta;
}

// Items is built here because its collection needs this control as owner and TTestItem as item
// class.
TTestControl::TTestControl(TComponent* owner)
    : TComponent(owner),
      m_Items(std::make_unique<TOwnedCollection>(this, TTestItem::StaticClass())) {}

// Registers for free notification so Notification can clear m_Next when the referenced control is
// removed.
void TTestControl::SetNext(TTestControl* value) {
    m_Next = value;
    if (value != nullptr) {
        value->FreeNotification(this);
    }
}

// Reports first each component of root whose parent component is this control, then whatever the
// base class reports.
void TTestControl::GetChildren(const TGetChildProc& proc, TComponent* root) {
    for (int i = 0; i < root->ComponentCount(); ++i) {
        TComponent* c = root->Components(i);
        if (c->GetParentComponent() == this) {
            proc(c);
        }
    }
    TComponent::GetChildren(proc, root);
}

// Calls the base first, snapshots Next's name (empty if unset), then walks up the owners; e.g. a
// control owned by a TTestForm appends its Name to that form's LoadLog, showing the order Loaded
// ran in.
void TTestControl::Loaded() {
    TComponent::Loaded();
    m_NextAtLoaded = m_Next != nullptr ? m_Next->Name() : "";
    TComponent* root = this;
    while (root->Owner() != nullptr) {
        root = root->Owner();
    }
    if (auto* form = dynamic_cast<TTestForm*>(root)) {
        form->LoadLog.push_back(Name());
    }
}

// A removed component may be both Next and the parent, so each is checked; the base runs
// afterwards.
void TTestControl::Notification(TComponent* component, TOperation operation) {
    if (operation == opRemove) {
        if (component == m_Next) {
            m_Next = nullptr;
        }
        if (component == m_Parent) {
            m_Parent = nullptr;
        }
    }
    TComponent::Notification(component, operation);
}

// Publishes handlers by name; WrongSignature takes an int rather than a sender.
const TMetaClass& TTestForm::StaticClass() {
    static const TClassOf<TTestForm> meta(
        "TTestForm", &TTestControl::StaticClass(), [](TPublisher<TTestForm>& p) {
            p.Method("Button1Click", &TTestForm::Button1Click);
            p.Method("Button2Click", &TTestForm::Button2Click);
            p.Method("WrongSignature", &TTestForm::WrongSignature);
        });
    return meta;
}

// A component named Button1 as sender logs "Button1Click:Button1".
void TTestForm::Button1Click(TObject* sender) {
    ClickLog.push_back("Button1Click:" + static_cast<TComponent*>(sender)->Name());
}

void TTestForm::Button2Click(TObject* sender) {
    ClickLog.push_back("Button2Click:" + static_cast<TComponent*>(sender)->Name());
}

void TTestForm::WrongSignature(int) {}

const TMetaClass& TTestLink::StaticClass() {
    static const TClassOf<TTestLink> meta(
        "TTestLink", &TComponent::StaticClass(), [](TPublisher<TTestLink>& p) {
            p.Component("Target", TTestControl::StaticClass(), &TTestLink::Target,
                        &TTestLink::SetTarget);
        });
    return meta;
}

// Cancels the notification request on the old target before registering with the new one.
void TTestLink::SetTarget(TTestControl* value) {
    if (m_Target != nullptr) {
        m_Target->RemoveFreeNotification(this);
    }
    m_Target = value;
    if (value != nullptr) {
        value->FreeNotification(this);
    }
}

void TTestLink::Notification(TComponent* component, TOperation operation) {
    if (operation == opRemove && component == m_Target) {
        m_Target = nullptr;
    }
    TComponent::Notification(component, operation);
}

void RegisterTestClasses() {
    RegisterClass(TTestControl::StaticClass());
    RegisterClass(TTestForm::StaticClass());
    RegisterClass(TTestLink::StaticClass());
}

} // namespace vcl_test
