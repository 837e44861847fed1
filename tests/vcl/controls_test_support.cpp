#include "tests/vcl/controls_test_support.h"

namespace vcl_controls_test {

using namespace vcl;

namespace {

TControlsTestForm* formOf(TComponent* c) {
    return dynamic_cast<TControlsTestForm*>(c->Owner());
}

} // namespace

const TMetaClass& TLoggedLabel::StaticClass() {
    static const TClassOf<TLoggedLabel> meta("TLoggedLabel", &TLabel::StaticClass());
    return meta;
}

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
        form->LoadLog.push_back(Name() + (PopupMenu() != nullptr ? "+" + PopupMenu()->Name() : ""));
    }
}

const TMetaClass& TControlsTestForm::StaticClass() {
    static const TClassOf<TControlsTestForm> meta(
        "TControlsTestForm", &TForm::StaticClass(), [](TPublisher<TControlsTestForm>& p) {
            p.Method("FormCreate", &TControlsTestForm::FormCreate);
            p.Method("Button_DownloadClick", &TControlsTestForm::Button_DownloadClick);
            p.Method("Button_Exit_SystemClick", &TControlsTestForm::Button_Exit_SystemClick);
            p.Method("MenuClick", &TControlsTestForm::MenuClick);
        });
    return meta;
}

void TControlsTestForm::Loaded() {
    TForm::Loaded();
    LoadLog.push_back(Name());
}

void TControlsTestForm::FormCreate(TObject*) {
    Events.push_back("FormCreate");
}

void TControlsTestForm::Button_DownloadClick(TObject*) {
    Events.push_back("Download");
    if (OnDownload) {
        OnDownload();
    }
}

void TControlsTestForm::Button_Exit_SystemClick(TObject*) {
    Events.push_back("Exit");
}

void TControlsTestForm::MenuClick(TObject* sender) {
    Events.push_back("Menu:" + static_cast<TComponent*>(sender)->Name());
}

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

std::uint32_t ScreenRgb(TColor color) {
    const win::COLORREF c = ColorToRGB(color);
    return (static_cast<std::uint32_t>(win::GetRValue(c)) << 16) |
           (static_cast<std::uint32_t>(win::GetGValue(c)) << 8) | win::GetBValue(c);
}

void RegisterTestControls() {
    RegisterStandardClasses();
    RegisterClass(TLoggedLabel::StaticClass());
    RegisterClass(TLoggedButton::StaticClass());
    RegisterClass(TControlsTestForm::StaticClass());
}

void HeadlessTest::SetUp() {
    vcl::testing::UseHeadlessScreen();
    RegisterTestControls();
    vcl::testing::RunUntilIdle();
}

void HeadlessTest::TearDown() {
    while (Screen->FormCount() > 0) {
        Screen->Forms(Screen->FormCount() - 1)->Free();
    }
    vcl::testing::RunUntilIdle();
}

TForm* HeadlessTest::NewForm(int clientWidth, int clientHeight) {
    auto* form = new TForm(Application); // owned by the application
    form->SetCaption("Test form");
    form->SetBounds(40, 40, 100, 100);
    form->SetClientWidth(clientWidth);
    form->SetClientHeight(clientHeight);
    return form;
}

} // namespace vcl_controls_test
