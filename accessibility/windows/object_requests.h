// The Windows answer to screen readers: every window of the program's thread answers
// WM_GETOBJECT for its client with the node it stands for (a form, a windowed control, a message
// box or one of its parts). Windows are subclassed as they are created, through a thread hook,
// so the boxes the system makes for us answer too; the events the controls fire name those same
// windows with CHILDID_SELF, so a reader resolves each event to the node it is about.
#pragma once

#include "accessibility/accessibility.h"
#include "accessibility/windows/announcements.h"
#include "accessibility/windows/deferred_work.h"

#include <memory>
#include <vector>

namespace accessibility {

class ObjectRequests final : public Accessibility {
public:
    ObjectRequests();
    ~ObjectRequests() override;

private:
    static LRESULT CALLBACK HearCreation(int code, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK AnswerWindow(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam,
                                         UINT_PTR id, DWORD_PTR data);
    static BOOL CALLBACK SubclassExisting(HWND hwnd, LPARAM self);
    static BOOL CALLBACK SubclassChild(HWND hwnd, LPARAM self);
    void Subclass(HWND hwnd);
    void Unsubclass(HWND hwnd);
    [[nodiscard]] LRESULT AnswerClient(HWND hwnd, WPARAM wParam);

    bool m_ComStarted = false;
    HHOOK m_CreationHook = nullptr;
    std::vector<HWND> m_Subclassed;
    std::shared_ptr<DeferredWork> m_Work;
    Announcements m_Announcements;
};

} // namespace accessibility
