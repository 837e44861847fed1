/*
 * Supports the shared control tests. Each metaclass names its class and parent class so that
 * RegisterTestControls can register it, and the form's metaclass also publishes its four handler
 * methods by name. The Loaded overrides append names to the owning form's LoadLog in the order
 * Loaded runs, and the handlers append to Events, so a test can read both the load order and the
 * event order afterwards. The accessors look up the form's parts by component name, and
 * HeadlessTest::SetUp registers all the classes before each test.
 */
#include "tests/vcl/controls_test_support.h"

namespace vcl_controls_test {

using namespace vcl;

namespace {

// The dynamic_cast yields null when the owner is not a TControlsTestForm, so a logged control
// placed on any other form records nothing.
TControlsTestForm* formOf(TComponent* c) {
    return dynamic_cast<TControlsTestForm*>(c->Owner());
}

} // namespace

const TMetaClass& TLoggedLabel::StaticClass() {
    static const TClassOf<TLoggedLabel> meta("TLoggedLabel", &TLabel::StaticClass());
    return meta;
}

// The base Loaded runs first, so the entry is made after the label has finished its own loading.
void TLoggedLabel::Loaded() {
    TLabel::Loaded();
    if (TControlsTestForm* form = formOf(this)) {
        form->LoadLog.push_back(Name());
    }
}

const TMetaClass& TLoggedButton::StaticClass() {
    static const TClassOf<TLoggedButton> meta("TLoggedButton", &TButton::StaticClass());
    return meta;
}

void TLoggedButton::Loaded() {
    TButton::Loaded();
    if (TControlsTestForm* form = formOf(this)) {
        // A button named "B" whose popup menu "M" is already set by Loaded logs "B+M"; with no
        // popup menu it logs just "B". The entry therefore shows whether the menu reference was
        // resolved by the time Loaded ran.
        form->LoadLog.push_back(Name() + (PopupMenu() != nullptr ? "+" + PopupMenu()->Name() : ""));
    }
}

const TMetaClass& TControlsTestForm::StaticClass() {
    // The publisher binds each handler name to its member function, with TForm's metaclass as the
    // parent class.
    static const TClassOf<TControlsTestForm> meta(
        "TControlsTestForm", &TForm::StaticClass(), [](TPublisher<TControlsTestForm>& p) {
            p.Method("FormCreate", &TControlsTestForm::FormCreate);
            p.Method("Button_DownloadClick", &TControlsTestForm::Button_DownloadClick);
            p.Method("Button_Exit_SystemClick", &TControlsTestForm::Button_Exit_SystemClick);
            p.Method("MenuClick", &TControlsTestForm::MenuClick);
        });
    return meta;
}

// The form logs its own name only after TForm::Loaded, and so after the base part of its loading.
void TControlsTestForm::Loaded() {
    TForm::Loaded();
    LoadLog.push_back(Name());
}

void TControlsTestForm::FormCreate(TObject*) {
    Events.push_back("FormCreate");
}

void TControlsTestForm::Button_DownloadClick(TObject*) {
    // "Download" is recorded before OnDownload runs, so the event appears even while the callback
    // sits in a nested message loop.
    Events.push_back("Download");
    if (OnDownload) {
        OnDownload();
    }
}

void TControlsTestForm::Button_Exit_SystemClick(TObject*) {
    Events.push_back("Exit");
}

void TControlsTestForm::MenuClick(TObject* sender) {
    // This assumes the sender is a TComponent, which is the menu item in use; an item named
    // "Item1" logs "Menu:Item1".
    Events.push_back("Menu:" + static_cast<TComponent*>(sender)->Name());
}

// Each accessor returns null when no component has that name, or when the component has a
// different type.
TMemo* TControlsTestForm::Memo() const {
    return dynamic_cast<TMemo*>(FindComponent("mReceive"));
}
TProgressBar* TControlsTestForm::Progress() const {
    return dynamic_cast<TProgressBar*>(FindComponent("ProgressBar1"));
}
TButton* TControlsTestForm::Download() const {
    return dynamic_cast<TButton*>(FindComponent("Button_Download"));
}
TButton* TControlsTestForm::Exit() const {
    return dynamic_cast<TButton*>(FindComponent("Button_Exit_System"));
}

// The standard classes are registered first, and then the three test classes.
void RegisterTestControls() {
    RegisterStandardClasses();
    RegisterClass(TLoggedLabel::StaticClass());
    RegisterClass(TLoggedButton::StaticClass());
    RegisterClass(TControlsTestForm::StaticClass());
}

// The base headless setup runs first, so the registration happens on the headless screen.
void HeadlessTest::SetUp() {
    headless::HeadlessTest::SetUp();
    RegisterTestControls();
}

} // namespace vcl_controls_test
