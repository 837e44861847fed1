#include "firmware/window_link.h"

#include "platform/vcl/comctrls.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/forms.h"

void TWindowLink::BeforePortAccess() {
    vcl::Application->ProcessMessages();
}

void TWindowLink::InitProgress(int maximum) {
    vcl::TProgressBar* bar = m_Link.ProgressBar();
    if (bar == nullptr) {
        return;
    }
    bar->SetMin(0);
    bar->SetMax(maximum);
    bar->SetPosition(0);
}

bool TWindowLink::StepProgress(int increment) {
    vcl::TProgressBar* bar = m_Link.ProgressBar();
    if (bar == nullptr) {
        return true;
    }
    bar->SetPosition(bar->Position() + increment);
    if (bar->Position() >= bar->Max()) {
        bar->SetPosition(0);
        return false;
    }
    return true;
}

void TWindowLink::Alert(const std::string& text) {
    vcl::ShowMessage(text);
}
