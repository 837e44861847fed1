// The main window: creation, closing, the message pane and the Upgrade button.
#include "firmware/Unit1.h"

#include "firmware/image_lookup.h"

#include "platform/vcl/comctrls.h"
#include "platform/vcl/stdctrls.h"
#include "platform/vcl/sysutils.h"

#include <cstdio>
#include <cstdlib>

std::uint8_t National_Code = 0;
bool Set_Code_Pending = false;

const vcl::TMetaClass& TForm1::StaticClass() {
    static const vcl::TClassOf<TForm1> meta(
        "TForm1", &vcl::TForm::StaticClass(), [](vcl::TPublisher<TForm1>& p) {
            p.Method("FormCreate", &TForm1::FormCreate);
            p.Method("FormClose", &TForm1::FormClose);
            p.Method("Button_DownloadClick", &TForm1::Button_DownloadClick);
            p.Method("Button_Exit_SystemClick", &TForm1::Button_Exit_SystemClick);
        });
    return meta;
}

TForm1::TForm1(vcl::TComponent* owner) : vcl::TForm(owner) {
    m_Link.Set_Observer(&m_LinkWindow);
}

namespace {

template <class T> T* RequireComponent(const vcl::TComponent& form, const char* name) {
    auto* control = dynamic_cast<T*>(form.FindComponent(name));
    if (control == nullptr) {
        throw vcl::EComponentError(std::string("The main window's description lacks ") + name);
    }
    return control;
}

} // namespace

void TForm1::Loaded() {
    vcl::TForm::Loaded();
    Label1 = RequireComponent<vcl::TLabel>(*this, "Label1");
    Label4 = RequireComponent<vcl::TLabel>(*this, "Label4");
    ProgressBar1 = RequireComponent<vcl::TProgressBar>(*this, "ProgressBar1");
    VoStylist1 = RequireComponent<vcl::TComponent>(*this, "VoStylist1");
    VoThemeList1 = RequireComponent<vcl::TComponent>(*this, "VoThemeList1");
    VoThemeLink1 = RequireComponent<vcl::TComponent>(*this, "VoThemeLink1");
    VoForm1 = RequireComponent<vcl::TComponent>(*this, "VoForm1");
    mReceive = RequireComponent<vcl::TMemo>(*this, "mReceive");
    Button_Download = RequireComponent<vcl::TControl>(*this, "Button_Download");
    Button_Exit_System = RequireComponent<vcl::TControl>(*this, "Button_Exit_System");
}

void TForm1::DoCreate() {
    vcl::TForm::DoCreate();
    // Auto-size would take back every size the frame sets; it has fitted the window once, and
    // that fitted size is the least the controls need.
    SetAutoSize(false);
    Constraints()->SetMinWidth(Width());
    Constraints()->SetMinHeight(Height());
    m_Layout = std::make_unique<TMainWindowLayout>(
        TMainWindowLayout::TControls{mReceive, Button_Download, Button_Exit_System, Label1,
                                     ProgressBar1},
        vcl::TSize{ClientWidth(), ClientHeight()});
}

void TForm1::AlignControls(vcl::TControl* control, vcl::TRect& rect) {
    vcl::TForm::AlignControls(control, rect);
    if (m_Layout) {
        m_Layout->Apply({ClientWidth(), ClientHeight()});
    }
}

void EndProcess() {
    std::fflush(nullptr);
    // Nothing may run after this point: the user asked to leave, possibly from inside a serial
    // exchange several message loops deep.
    std::_Exit(0);
}

void TForm1::FormCreate(vcl::TObject*) {
    m_Link.Set_Progress_Bar(ProgressBar1);
    // A user who started the utility from a terminal sees there why no phone is found, too.
    m_Link.SetRefusalReporter([this](const std::string& line) {
        Print_Str_to_Memo(line);
        std::fprintf(stderr, "%s\n", line.c_str());
    });
    Checksum(ChosenImageFile());
}

void TForm1::FormClose(vcl::TObject*, vcl::TCloseAction&) {
    m_Link.Close_Port();
    CloseRecords();
    EndProcess();
}

void TForm1::Button_Exit_SystemClick(vcl::TObject*) {
    Close();
}

void TForm1::Button_Control(bool enabled) {
    Button_Download->SetEnabled(enabled);
}

void TForm1::Clean_Memo() {
    mReceive->SetText("");
}

void TForm1::Print_Str_to_Memo(const std::string& text) {
    std::string all = mReceive->Text();
    all += text;
    all += "\r\n";
    mReceive->SetText(all);
}
