#include "accessibility/windows/window_nodes.h"

#include "accessibility/windows/accessible_node.h"
#include "accessibility/windows/object_requests.h"

#include <commctrl.h>

#include <algorithm>
#include <string_view>
#include <utility>

namespace accessibility {

namespace {

constexpr UINT_PTR kSubclassId = 0x0A11;

// The one start of the process, which the thread hook (called without context) reports to.
ObjectRequests*& Listening() {
    static ObjectRequests* listening = nullptr;
    return listening;
}

// The system's dialog class, named by its atom or its name.
bool IsDialogClass(LPCSTR name) {
    constexpr WORD kDialogAtom = 32770;
    if (IS_INTRESOURCE(name)) {
        return LOWORD(reinterpret_cast<ULONG_PTR>(name)) == kDialogAtom;
    }
    return name != nullptr && std::string_view(name) == "#32770";
}

bool IsDialogWindow(HWND hwnd) {
    char name[16] = {};
    return hwnd != nullptr && ::GetClassNameA(hwnd, name, sizeof name) > 0 && IsDialogClass(name);
}

} // namespace

ObjectRequests::ObjectRequests() : m_Work(std::make_shared<DeferredWork>()) {
    // Handing an object to another process marshals it, which needs this thread's apartment.
    m_ComStarted = SUCCEEDED(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
    Listening() = this;
    m_CreationHook = ::SetWindowsHookExA(WH_CBT, HearCreation, nullptr, ::GetCurrentThreadId());
    ::EnumThreadWindows(::GetCurrentThreadId(), SubclassExisting, reinterpret_cast<LPARAM>(this));
}

ObjectRequests::~ObjectRequests() {
    if (m_CreationHook != nullptr) {
        ::UnhookWindowsHookEx(m_CreationHook);
    }
    for (const HWND hwnd : std::exchange(m_Subclassed, {})) {
        ::RemoveWindowSubclass(hwnd, AnswerWindow, kSubclassId);
    }
    Listening() = nullptr;
    m_Work.reset();
    if (m_ComStarted) {
        ::CoUninitialize();
    }
}

// Top-level windows first, then, for each, every window inside it at any depth.
BOOL CALLBACK ObjectRequests::SubclassExisting(HWND hwnd, LPARAM self) {
    reinterpret_cast<ObjectRequests*>(self)->Subclass(hwnd);
    ::EnumChildWindows(hwnd, SubclassChild, self);
    return TRUE;
}

BOOL CALLBACK ObjectRequests::SubclassChild(HWND hwnd, LPARAM self) {
    reinterpret_cast<ObjectRequests*>(self)->Subclass(hwnd);
    return TRUE;
}

LRESULT CALLBACK ObjectRequests::HearCreation(int code, WPARAM wParam, LPARAM lParam) {
    if (ObjectRequests* requests = Listening(); code == HCBT_CREATEWND && requests != nullptr) {
        const auto hwnd = reinterpret_cast<HWND>(wParam);
        const auto* creation = reinterpret_cast<const CBT_CREATEWNDA*>(lParam)->lpcs;
        // A box and its parts keep their procedures and are shown before any posted message
        // runs; the toolkit's windows set theirs on their first message.
        if (IsDialogClass(creation->lpszClass) || IsDialogWindow(creation->hwndParent)) {
            requests->Subclass(hwnd);
            return ::CallNextHookEx(nullptr, code, wParam, lParam);
        }
        requests->m_Work->Defer([requests, hwnd] {
            if (::IsWindow(hwnd) != FALSE) {
                requests->Subclass(hwnd);
            }
        });
    }
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

void ObjectRequests::Subclass(HWND hwnd) {
    if (std::find(m_Subclassed.begin(), m_Subclassed.end(), hwnd) != m_Subclassed.end()) {
        return;
    }
    if (::SetWindowSubclass(hwnd, AnswerWindow, kSubclassId, reinterpret_cast<DWORD_PTR>(this))) {
        m_Subclassed.push_back(hwnd);
    }
}

void ObjectRequests::Unsubclass(HWND hwnd) {
    ::RemoveWindowSubclass(hwnd, AnswerWindow, kSubclassId);
    std::erase(m_Subclassed, hwnd);
}

LRESULT CALLBACK ObjectRequests::AnswerWindow(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam,
                                              UINT_PTR /*id*/, DWORD_PTR data) {
    auto* requests = reinterpret_cast<ObjectRequests*>(data);
    // The object id travels in the low 32 bits, however the system widened it.
    if (msg == WM_GETOBJECT && static_cast<LONG>(static_cast<DWORD>(lParam)) == OBJID_CLIENT) {
        if (const LRESULT answer = requests->AnswerClient(hwnd, wParam); answer != 0) {
            return answer;
        }
    }
    if (msg == WM_NCDESTROY) {
        requests->Unsubclass(hwnd);
        return ::DefSubclassProc(hwnd, msg, wParam, lParam);
    }
    const LRESULT result = ::DefSubclassProc(hwnd, msg, wParam, lParam);
    requests->m_Announcements.After(hwnd, msg, wParam, lParam, *requests->m_Work);
    return result;
}

LRESULT ObjectRequests::AnswerClient(HWND hwnd, WPARAM wParam) {
    const std::optional<NodeKey> key = NodeOfWindow(OurWindow(hwnd));
    if (!key) {
        return 0;
    }
    AccessibleNode* node = AccessibleNode::Create(*key, m_Work);
    const LRESULT answer = ::LresultFromObject(__uuidof(IAccessible), wParam, node);
    node->Release(); // the answer holds its own reference until the client takes it
    return answer > 0 ? answer : 0;
}

std::unique_ptr<Accessibility> StartAccessibility() {
    return std::make_unique<ObjectRequests>();
}

} // namespace accessibility
