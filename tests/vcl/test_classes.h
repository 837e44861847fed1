// Small component classes that publish one property of every kind, for the streaming tests.
#pragma once

#include "platform/vcl/classes.h"

#include <memory>
#include <string>
#include <vector>

namespace vcl_test {

// Enumerator order matches the identifier list fontStyles in test_classes.cpp.
enum class TTestFontStyle : std::uint8_t { fsBold, fsItalic, fsUnderline, fsStrikeOut };
using TTestFontStyles = vcl::TSet<TTestFontStyle>;
// Matches the aligns list in the same order.
enum class TTestAlign : std::uint8_t { alNone, alTop, alBottom, alLeft, alRight, alClient };

// A persistent font description with five published properties; its initial values are the
// defaults published in StaticClass.
class TTestFont : public vcl::TPersistent {
    VCL_DECLARE_CLASS(TTestFont)
public:
    int Charset() const { return m_Charset; }
    void SetCharset(int value) { m_Charset = value; }
    vcl::TColor Color() const { return m_Color; }
    void SetColor(vcl::TColor value) { m_Color = value; }
    int Height() const { return m_Height; }
    void SetHeight(int value) { m_Height = value; }
    const std::string& Name() const { return m_Name; }
    void SetName(const std::string& value) { m_Name = value; }
    TTestFontStyles Style() const { return m_Style; }
    void SetStyle(TTestFontStyles value) { m_Style = value; }

private:
    int m_Charset = vcl::DEFAULT_CHARSET;
    vcl::TColor m_Color = vcl::clWindowText;
    int m_Height = -11;
    // The one value the Name property does not store.
    std::string m_Name = "MS Sans Serif";
    // Starts empty, the published default 0.
    TTestFontStyles m_Style;
};

// A collection item with a binary property, like a stored theme.
class TTestItem : public vcl::TCollectionItem {
    VCL_DECLARE_CLASS(TTestItem)
public:
    // Joins the given collection through the base constructor.
    explicit TTestItem(vcl::TCollection* collection) : TCollectionItem(collection) {}
    const std::string& Title() const { return m_Title; }
    void SetTitle(const std::string& value) { m_Title = value; }
    // Bytes streamed as the ThemeStream binary property.
    const std::vector<std::uint8_t>& Data() const { return m_Data; }
    void SetData(std::vector<std::uint8_t> value) { m_Data = std::move(value); }
    // Defines ThemeStream, read and written whole.
    void DefineProperties(vcl::TFiler& filer) override;

private:
    std::string m_Title;
    std::vector<std::uint8_t> m_Data;
};

class TTestForm;

// A control-like component: it sits inside a parent component of the description.
class TTestControl : public vcl::TComponent {
    VCL_DECLARE_CLASS(TTestControl)
public:
    // Creates Items with this control as its owner.
    explicit TTestControl(vcl::TComponent* owner);

    int Left() const { return m_Left; }
    void SetLeft(int value) { m_Left = value; }
    int Width() const { return m_Width; }
    void SetWidth(int value) { m_Width = value; }
    std::int64_t Big() const { return m_Big; }
    void SetBig(std::int64_t value) { m_Big = value; }
    const std::string& Caption() const { return m_Caption; }
    void SetCaption(const std::string& value) { m_Caption = value; }
    vcl::TColor Color() const { return m_Color; }
    void SetColor(vcl::TColor value) { m_Color = value; }
    bool Visible() const { return m_Visible; }
    void SetVisible(bool value) { m_Visible = value; }
    TTestAlign Align() const { return m_Align; }
    void SetAlign(TTestAlign value) { m_Align = value; }
    double Ratio() const { return m_Ratio; }
    void SetRatio(double value) { m_Ratio = value; }
    // Font, Lines and Items are held by unique_ptr in the control, so the returned pointers stay
    // valid as long as the control lives.
    TTestFont* Font() const { return m_Font.get(); }
    vcl::TStringList* Lines() const { return m_Lines.get(); }
    vcl::TOwnedCollection* Items() const { return m_Items.get(); }
    // Non-owning; SetNext asks for a free notification so Notification can null it.
    TTestControl* Next() const { return m_Next; }
    void SetNext(TTestControl* value);
    const vcl::TNotifyEvent& OnClick() const { return m_OnClick; }
    void SetOnClick(vcl::TNotifyEvent value) { m_OnClick = std::move(value); }

    // What Loaded saw: the resolved reference, for checking the order of fix-up and Loaded.
    std::string NextAtLoaded() const { return m_NextAtLoaded; }

    // The parent is a plain non-owning pointer set through SetParentComponent, and GetChildren
    // reports components whose parent is this control.
    bool HasParent() const override { return m_Parent != nullptr; }
    vcl::TComponent* GetParentComponent() const override { return m_Parent; }
    void SetParentComponent(vcl::TComponent* parent) override { m_Parent = parent; }
    void GetChildren(const vcl::TGetChildProc& proc, vcl::TComponent* root) override;
    void Loaded() override;
    void Notification(vcl::TComponent* component, vcl::TOperation operation) override;

private:
    int m_Left = 0;
    int m_Width = 100;
    std::int64_t m_Big = 0;
    std::string m_Caption;
    vcl::TColor m_Color = vcl::clBtnFace;
    bool m_Visible = true;
    TTestAlign m_Align = TTestAlign::alNone;
    double m_Ratio = 0;
    // Font and Lines are built here; Items needs this and is built in the constructor.
    std::unique_ptr<TTestFont> m_Font = std::make_unique<TTestFont>();
    std::unique_ptr<vcl::TStringList> m_Lines = std::make_unique<vcl::TStringList>();
    std::unique_ptr<vcl::TOwnedCollection> m_Items;
    TTestControl* m_Next = nullptr;
    vcl::TNotifyEvent m_OnClick;
    // Non-owning; Notification clears it when the parent is removed.
    vcl::TComponent* m_Parent = nullptr;
    std::string m_NextAtLoaded;
};

// The root of a description: it records Loaded calls and publishes event handlers.
class TTestForm : public TTestControl {
    VCL_DECLARE_CLASS(TTestForm)
public:
    explicit TTestForm(vcl::TComponent* owner) : TTestControl(owner) {}
    // Runs DestroyComponents in the derived destructor body, before the TTestControl and
    // TComponent destructors.
    ~TTestForm() override { DestroyComponents(); }

    // Published by name in StaticClass so event properties can name them; WrongSignature takes an
    // int instead of a sender.
    void Button1Click(vcl::TObject* sender);
    void Button2Click(vcl::TObject* sender);
    void WrongSignature(int value);

    // Names appended by TTestControl::Loaded for controls whose outermost owner is this form.
    std::vector<std::string> LoadLog;
    // Entries appended by Button1Click and Button2Click.
    std::vector<std::string> ClickLog;
};

// A non-visual component holding a reference that may point into another owner.
class TTestLink : public vcl::TComponent {
    VCL_DECLARE_CLASS(TTestLink)
public:
    explicit TTestLink(vcl::TComponent* owner) : TComponent(owner) {}
    TTestControl* Target() const { return m_Target; }
    // Moves the free-notification request from the old target to the new.
    void SetTarget(TTestControl* value);
    void Notification(vcl::TComponent* component, vcl::TOperation operation) override;

private:
    // Non-owning; may point into a different owner's tree and is cleared when the target is
    // removed.
    TTestControl* m_Target = nullptr;
};

// Registers the classes above once.
void RegisterTestClasses();

} // namespace vcl_test
