/*
 * Connects the link's progress and alerts to the window. Progress steps move the bar without
 * drawing it, and the bar is drawn at most once per kFrameInterval, either on a step or before
 * each port access, where window messages are also processed.
 */
#include "firmware/window_link.h"

#include "platform/vcl/comctrls.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/forms.h"

void TWindowLink::BeforePortAccess() {
    if (vcl::TProgressBar* bar = m_Link.ProgressBar()) {
        // A position held back by the last steps is drawn once a frame has passed, even if the
        // steps have stopped.
        ShowProgressOncePerFrame(*bar);
    }
    vcl::Application->ProcessMessages();
}

void TWindowLink::ShowProgressOncePerFrame(vcl::TProgressBar& bar) {
    // The first call always draws because nothing has been shown yet. A draw that ShowPosition
    // reports as not done leaves the timer unchanged, so the next call tries again.
    if (m_LastShown && m_Now() - *m_LastShown < kFrameInterval) {
        return;
    }
    if (bar.ShowPosition()) {
        m_LastShown = m_Now();
    }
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
    bar->SetPositionUnshown(bar->Position() + increment);
    if (bar->Position() >= bar->Max()) {
        bar->SetPosition(0);
        return false;
    }
    ShowProgressOncePerFrame(*bar);
    return true;
}

void TWindowLink::Alert(const std::string& text) {
    vcl::ShowMessage(text);
}
