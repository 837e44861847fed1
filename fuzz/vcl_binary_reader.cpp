// Binary stored descriptions: read into components through the class registry and converted to
// text. Malformed input must end in a vcl::Exception, never a crash, hang or huge allocation.
#include "platform/vcl/classes.h"

#include <cstddef>
#include <cstdint>

namespace {

using namespace vcl;

// Collection item for TFuzzControl's Items. Its published description has only Title;
// DefineProperties adds the binary "ThemeStream" entry, so one item exercises both published and
// defined properties.
class TFuzzItem : public TCollectionItem {
    VCL_DECLARE_CLASS(TFuzzItem)
public:
    explicit TFuzzItem(TCollection* collection) : TCollectionItem(collection) {}
    std::string Title() const { return m_Title; }
    void SetTitle(const std::string& value) { m_Title = value; }
    void DefineProperties(TFiler& filer) override {
        // The last argument is true only when the buffer holds bytes; it is the flag the filer
        // gets for whether there is anything to store.
        filer.DefineBinaryProperty(
            "ThemeStream", [this](TStream& s) { m_Data.LoadFromStream(s); },
            [this](TStream& s) { m_Data.SaveToStream(s); }, m_Data.Size() > 0);
    }

private:
    std::string m_Title;
    TMemoryStream m_Data;
};

// One name table serves both the Align enumeration and the Style set, so each ordinal from 0 to 3
// has a name in either.
const TEnumInfo styles{"TFontStyle", {"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"}};
using TStyles = TSet<std::uint8_t>;

// A component with one published property of each of these kinds: integer, string, colour with
// identifiers, bool, enumeration, set, float, owned object, component reference, event and method.
// A stored description can therefore reach each of those reading paths.
class TFuzzControl : public TComponent {
    VCL_DECLARE_CLASS(TFuzzControl)
public:
    explicit TFuzzControl(TComponent* owner) : TComponent(owner) {}
    // DestroyComponents runs in the destructor body, so the components owned by this control are
    // freed before its own members are destroyed.
    ~TFuzzControl() override { DestroyComponents(); }
    int Left() const { return m_Left; }
    void SetLeft(int value) { m_Left = value; }
    std::string Caption() const { return m_Caption; }
    void SetCaption(const std::string& value) { m_Caption = value; }
    TColor Color() const { return m_Color; }
    void SetColor(TColor value) { m_Color = value; }
    bool Visible() const { return m_Visible; }
    void SetVisible(bool value) { m_Visible = value; }
    std::uint8_t Align() const { return m_Align; }
    void SetAlign(std::uint8_t value) { m_Align = value; }
    TStyles Style() const { return m_Style; }
    void SetStyle(TStyles value) { m_Style = value; }
    double Ratio() const { return m_Ratio; }
    void SetRatio(double value) { m_Ratio = value; }
    TStringList* Lines() const { return m_Lines.get(); }
    TOwnedCollection* Items() const { return m_Items.get(); }
    TFuzzControl* Next() const { return m_Next; }
    void SetNext(TFuzzControl* value) { m_Next = value; }
    const TNotifyEvent& OnClick() const { return m_OnClick; }
    void SetOnClick(TNotifyEvent value) { m_OnClick = std::move(value); }
    void Clicked(TObject*) {}

    // HasParent is true only after SetParentComponent has been given a non-null parent.
    bool HasParent() const override { return m_Parent != nullptr; }
    TComponent* GetParentComponent() const override { return m_Parent; }
    void SetParentComponent(TComponent* parent) override { m_Parent = parent; }
    // Clears Next and the parent when the component they point to is removed, so neither is left
    // pointing at a freed component; the base call then does its own handling.
    void Notification(TComponent* component, TOperation operation) override {
        if (operation == opRemove && component == m_Next) {
            m_Next = nullptr;
        }
        if (operation == opRemove && component == m_Parent) {
            m_Parent = nullptr;
        }
        TComponent::Notification(component, operation);
    }

private:
    int m_Left = 0;
    std::string m_Caption;
    TColor m_Color = clBtnFace;
    bool m_Visible = true;
    std::uint8_t m_Align = 0;
    TStyles m_Style;
    double m_Ratio = 0;
    // Lines and Items exist from construction and are published with getters only, so the reader
    // fills these objects in place rather than replacing them.
    std::unique_ptr<TStringList> m_Lines = std::make_unique<TStringList>();
    std::unique_ptr<TOwnedCollection> m_Items =
        std::make_unique<TOwnedCollection>(this, TFuzzItem::StaticClass());
    // Not owned: it points to a component held elsewhere and is cleared through Notification.
    TFuzzControl* m_Next = nullptr;
    TNotifyEvent m_OnClick;
    TComponent* m_Parent = nullptr;
};

// The meta-class is a function-local static, built on the first call and shared by every later
// call; the item's description lists only Title.
const TMetaClass& TFuzzItem::StaticClass() {
    static const TClassOf<TFuzzItem> meta(
        "TFuzzItem", &TCollectionItem::StaticClass(), [](TPublisher<TFuzzItem>& p) {
            p.String("Title", &TFuzzItem::Title, &TFuzzItem::SetTitle);
        });
    return meta;
}

const TMetaClass& TFuzzControl::StaticClass() {
    static const TClassOf<TFuzzControl> meta(
        "TFuzzControl", &TComponent::StaticClass(), [](TPublisher<TFuzzControl>& p) {
            p.Integer("Left", &TFuzzControl::Left, &TFuzzControl::SetLeft).Default(0);
            p.String("Caption", &TFuzzControl::Caption, &TFuzzControl::SetCaption);
            p.Integer("Color", &TFuzzControl::Color, &TFuzzControl::SetColor).Idents(ColorIdents());
            p.Bool("Visible", &TFuzzControl::Visible, &TFuzzControl::SetVisible);
            p.Enum("Align", styles, &TFuzzControl::Align, &TFuzzControl::SetAlign);
            p.Set("Style", styles, &TFuzzControl::Style, &TFuzzControl::SetStyle);
            p.Float("Ratio", &TFuzzControl::Ratio, &TFuzzControl::SetRatio);
            p.Object("Lines", TStringList::StaticClass(), &TFuzzControl::Lines);
            p.Object("Items", TOwnedCollection::StaticClass(), &TFuzzControl::Items);
            p.Component("Next", &TFuzzControl::StaticClass, &TFuzzControl::Next,
                        &TFuzzControl::SetNext);
            p.Event("OnClick", &TFuzzControl::OnClick, &TFuzzControl::SetOnClick);
            p.Method("Clicked", &TFuzzControl::Clicked);
        });
    return meta;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The lambda-free comma expression runs RegisterClass once per process, through the static's
    // initialiser; true only gives the static a value.
    static const bool registered = (RegisterClass(TFuzzControl::StaticClass()), true);
    static_cast<void>(registered);
    // A separate copy of the input, so the text conversion below sees exactly the fuzzer's bytes
    // whatever happened in the first block.
    const std::vector<std::uint8_t> bytes(data, data + size);
    // The two attempts are independent: a description that fails to read into components still
    // goes through ObjectBinaryToText. Only vcl::Exception is caught, so any other exception ends
    // the run as a finding.
    try {
        TMemoryStream stream;
        stream.WriteBuffer(data, static_cast<std::int64_t>(size));
        stream.SetPosition(0);
        TReader reader(stream);
        // The root is owned here and freed at the end of the block; writing it back out exercises
        // the writer on whatever the reader managed to build.
        std::unique_ptr<TComponent> root = reader.ReadRootComponent();
        TMemoryStream written;
        WriteComponentRes(written, *root);
    } catch (const Exception&) {
    }
    try {
        static_cast<void>(ObjectBinaryToText(bytes));
    } catch (const Exception&) {
    }
    return 0;
}
