// A screen reader's stand-in, in a process of its own as a real one is: starts the utility,
// reads its window through the real accessibility interface (AccessibleObjectFromWindow, the
// objects' IAccessible methods), upgrades the phone through the "Upgrade" button's default
// action, follows the utility's events with an out-of-context hook (each resolved to its object
// with AccessibleObjectFromEvent), reads the final box, presses its "OK", presses "Quit" and
// expects the utility to end with status 0. Prints what it read; any failure ends it with status 1.
//
// Usage: accessibility-reader UTILITY.EXE   (run in the folder the utility reads its image from)
#include <windows.h>

#include <oleacc.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr DWORD kStepLimitMs = 120'000;
constexpr DWORD kUpgradeLimitMs = 600'000;
constexpr wchar_t kTitle[] = L"Zarv M640 Firmware Upgrade Utility";

struct Released {
    void operator()(IUnknown* object) const { object->Release(); }
};
using Accessible = std::unique_ptr<IAccessible, Released>;

HANDLE utilityHandle = nullptr;

[[noreturn]] void Fail(const std::string& what) {
    std::printf("accessibility-reader: %s\n", what.c_str());
    if (utilityHandle != nullptr) {
        ::TerminateProcess(utilityHandle, 1);
    }
    std::fflush(stdout);
    std::exit(1);
}

void Expect(bool holds, const std::string& what) {
    if (!holds) {
        Fail(what);
    }
}

std::string Utf8(const wchar_t* text) {
    if (text == nullptr) {
        return {};
    }
    const int size = ::WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    std::string result(static_cast<std::size_t>(size), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text, -1, result.data(), size, nullptr, nullptr);
    result.resize(result.empty() ? 0 : result.size() - 1);
    return result;
}

std::string Hex(HRESULT result) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08lx", static_cast<unsigned long>(result));
    return text;
}

VARIANT Self(LONG id = CHILDID_SELF) {
    VARIANT child;
    ::VariantInit(&child);
    child.vt = VT_I4;
    child.lVal = id;
    return child;
}

// One of the object's texts; empty when it has none.
std::string TextOf(IAccessible* object,
                   HRESULT (STDMETHODCALLTYPE IAccessible::*read)(VARIANT, BSTR*),
                   LONG child = CHILDID_SELF) {
    BSTR text = nullptr;
    if (FAILED((object->*read)(Self(child), &text))) {
        return {};
    }
    std::string result = Utf8(text);
    ::SysFreeString(text);
    return result;
}

std::string NameOf(IAccessible* object, LONG child = CHILDID_SELF) {
    return TextOf(object, &IAccessible::get_accName, child);
}

LONG NumberOf(IAccessible* object,
              HRESULT (STDMETHODCALLTYPE IAccessible::*read)(VARIANT, VARIANT*),
              LONG child = CHILDID_SELF) {
    VARIANT value;
    ::VariantInit(&value);
    if (FAILED((object->*read)(Self(child), &value)) || value.vt != VT_I4) {
        return -1;
    }
    return value.lVal;
}

LONG RoleOf(IAccessible* object, LONG child = CHILDID_SELF) {
    return NumberOf(object, &IAccessible::get_accRole, child);
}

LONG StateOf(IAccessible* object, LONG child = CHILDID_SELF) {
    return NumberOf(object, &IAccessible::get_accState, child);
}

std::string RoleName(LONG role) {
    switch (role) {
    case ROLE_SYSTEM_WINDOW:
        return "window";
    case ROLE_SYSTEM_CLIENT:
        return "client";
    case ROLE_SYSTEM_ALERT:
        return "alert";
    case ROLE_SYSTEM_DIALOG:
        return "dialog";
    case ROLE_SYSTEM_STATICTEXT:
        return "static text";
    case ROLE_SYSTEM_TEXT:
        return "text";
    case ROLE_SYSTEM_PUSHBUTTON:
        return "push button";
    case ROLE_SYSTEM_PROGRESSBAR:
        return "progress bar";
    case ROLE_SYSTEM_SCROLLBAR:
        return "scroll bar";
    default:
        return "role " + std::to_string(role);
    }
}

// The object's children as objects of their own.
std::vector<Accessible> ChildrenOf(IAccessible* object) {
    LONG count = 0;
    if (FAILED(object->get_accChildCount(&count)) || count <= 0) {
        return {};
    }
    std::vector<VARIANT> found(static_cast<std::size_t>(count));
    LONG obtained = 0;
    Expect(SUCCEEDED(::AccessibleChildren(object, 0, count, found.data(), &obtained)),
           "AccessibleChildren failed");
    std::vector<Accessible> children;
    for (LONG i = 0; i < obtained; ++i) {
        VARIANT& child = found[static_cast<std::size_t>(i)];
        Expect(child.vt == VT_DISPATCH && child.pdispVal != nullptr,
               "child " + std::to_string(i + 1) + " is not an object of its own");
        IAccessible* accessible = nullptr;
        Expect(SUCCEEDED(child.pdispVal->QueryInterface(__uuidof(IAccessible),
                                                        reinterpret_cast<void**>(&accessible))),
               "a child answers no IAccessible");
        children.emplace_back(accessible);
        ::VariantClear(&child);
    }
    return children;
}

struct Row {
    int depth;
    std::string role;
    std::string name;
    bool operator==(const Row&) const = default;
};

void Table(IAccessible* object, int depth, std::vector<Row>& rows) {
    rows.push_back(Row{depth, RoleName(RoleOf(object)), NameOf(object)});
    for (const Accessible& child : ChildrenOf(object)) {
        Table(child.get(), depth + 1, rows);
    }
}

std::string Printed(const std::vector<Row>& rows) {
    std::string text;
    for (const Row& row : rows) {
        text += "  " + std::string(static_cast<std::size_t>(row.depth) * 2, ' ') + row.role +
                " \"" + row.name + "\"\n";
    }
    return text;
}

Accessible FindChild(IAccessible* parent, LONG role, const std::string& name) {
    for (Accessible& child : ChildrenOf(parent)) {
        if (RoleOf(child.get()) == role && NameOf(child.get()) == name) {
            return std::move(child);
        }
    }
    Fail("no " + RoleName(role) + " \"" + name + "\" under \"" + NameOf(parent) + "\"");
}

// --- the utility's events, as the hook hears them ------------------------------------------------

struct Heard {
    DWORD event;
    LONG role;
    std::string name;
    std::string value;
    std::string description;
};
std::vector<Heard> heardEvents;
DWORD utilityProcess = 0;

struct Raw {
    DWORD event;
    HWND hwnd;
    LONG idObject;
    LONG idChild;
};
std::vector<Raw> unresolved;

// Heard now, resolved from the message loop: a callback that called into the utility would
// leave this thread deaf to the events sent meanwhile.
void CALLBACK HearEvent(HWINEVENTHOOK, DWORD event, HWND hwnd, LONG idObject, LONG idChild, DWORD,
                        DWORD) {
    if (hwnd != nullptr && idObject == OBJID_CLIENT) {
        unresolved.push_back(Raw{event, hwnd, idObject, idChild});
    }
}

void ResolveHeard() {
    for (const Raw& raw : std::exchange(unresolved, {})) {
        IAccessible* object = nullptr;
        VARIANT child;
        ::VariantInit(&child);
        if (FAILED(::AccessibleObjectFromEvent(raw.hwnd, raw.idObject, raw.idChild, &object,
                                               &child))) {
            continue;
        }
        const Accessible held(object);
        const LONG id = child.vt == VT_I4 ? child.lVal : CHILDID_SELF;
        heardEvents.push_back(Heard{raw.event, RoleOf(object, id), NameOf(object, id),
                                    TextOf(object, &IAccessible::get_accValue, id),
                                    TextOf(object, &IAccessible::get_accDescription, id)});
    }
}

// Serves this thread's messages (the hook's calls come through them) until READY or LIMIT.
bool PumpUntil(const std::function<bool()>& ready, DWORD limitMs) {
    const ULONGLONG deadline = ::GetTickCount64() + limitMs;
    while (!ready()) {
        const ULONGLONG now = ::GetTickCount64();
        if (now >= deadline) {
            return false;
        }
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE,
                                    static_cast<DWORD>(std::min<ULONGLONG>(deadline - now, 100)),
                                    QS_ALLINPUT);
        MSG msg;
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
        ResolveHeard();
    }
    return true;
}

struct Search {
    DWORD process;
    const wchar_t* className; // null: any
    const wchar_t* title;     // null: any
    HWND found;
};

BOOL CALLBACK FindShown(HWND hwnd, LPARAM param) {
    auto& search = *reinterpret_cast<Search*>(param);
    DWORD process = 0;
    ::GetWindowThreadProcessId(hwnd, &process);
    wchar_t text[256] = {};
    if (process != search.process || ::IsWindowVisible(hwnd) == FALSE) {
        return TRUE;
    }
    if (search.className != nullptr &&
        (::GetClassNameW(hwnd, text, 256) == 0 || std::wstring(text) != search.className)) {
        return TRUE;
    }
    if (search.title != nullptr &&
        (::GetWindowTextW(hwnd, text, 256) == 0 || std::wstring(text) != search.title)) {
        return TRUE;
    }
    search.found = hwnd;
    return FALSE;
}

HWND ShownWindow(const wchar_t* className, const wchar_t* title) {
    Search search{utilityProcess, className, title, nullptr};
    ::EnumWindows(FindShown, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

Accessible ClientOf(HWND hwnd) {
    IAccessible* object = nullptr;
    Expect(SUCCEEDED(::AccessibleObjectFromWindow(hwnd, static_cast<DWORD>(OBJID_CLIENT),
                                                  __uuidof(IAccessible),
                                                  reinterpret_cast<void**>(&object))),
           "AccessibleObjectFromWindow gave no object");
    return Accessible(object);
}

Accessible ParentOf(IAccessible* object) {
    IDispatch* parent = nullptr;
    if (FAILED(object->get_accParent(&parent)) || parent == nullptr) {
        return nullptr;
    }
    IAccessible* accessible = nullptr;
    parent->QueryInterface(__uuidof(IAccessible), reinterpret_cast<void**>(&accessible));
    parent->Release();
    return Accessible(accessible);
}

// The object's default action. A utility busy sending us an event cannot take our call at that
// moment and says so; a reader tries again shortly, as COM's busy answers ask.
HRESULT Press(IAccessible* object) {
    constexpr int kTries = 50;
    HRESULT answer = E_FAIL;
    for (int i = 0; i < kTries; ++i) {
        answer = object->accDoDefaultAction(Self());
        if (answer != RPC_E_CALL_REJECTED && answer != RPC_E_SERVERCALL_RETRYLATER) {
            return answer;
        }
        PumpUntil([] { return false; }, 100);
    }
    return answer;
}

bool HeardAny(const std::function<bool(const Heard&)>& wanted) {
    for (const Heard& heard : heardEvents) {
        if (wanted(heard)) {
            return true;
        }
    }
    return false;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::printf("usage: accessibility-reader UTILITY.EXE\n");
        return 2;
    }
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    Expect(SUCCEEDED(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)), "no COM");

    std::string command = std::string("\"") + argv[1] + "\"";
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION utility{};
    Expect(::CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                            &startup, &utility) != FALSE,
           "cannot start " + command);
    utilityProcess = utility.dwProcessId;
    utilityHandle = utility.hProcess;
    const HWINEVENTHOOK hook = ::SetWinEventHook(EVENT_MIN, EVENT_MAX, nullptr, HearEvent,
                                                 utilityProcess, 0, WINEVENT_OUTOFCONTEXT);
    Expect(hook != nullptr, "SetWinEventHook refused an out-of-context hook");

    HWND main = nullptr;
    Expect(
        PumpUntil([&] { return (main = ShownWindow(nullptr, kTitle)) != nullptr; }, kStepLimitMs),
        "the main window did not appear");

    // --- the tree as a reader lists it ----------------------------------------------------------
    const Accessible frame = ClientOf(main);
    std::vector<Row> rows;
    Table(frame.get(), 0, rows);
    std::printf("tree of the main window (role \"name\"):\n%s", Printed(rows).c_str());
    const std::vector<Row> expected = {
        {0, "client", "Zarv M640 Firmware Upgrade Utility"},
        {1, "static text", "Execute"},
        {1, "static text", "Instruction manual and message"},
        {1, "progress bar", ""},
        {1, "text", "Instruction manual and message"},
        {2, "scroll bar", ""},
        {1, "push button", "Upgrade"},
        {1, "push button", "Quit"},
    };
    Expect(rows == expected, "the tree differs from the expected one:\n" + Printed(expected));

    const Accessible pane =
        FindChild(frame.get(), ROLE_SYSTEM_TEXT, "Instruction manual and message");
    const std::string introduction = TextOf(pane.get(), &IAccessible::get_accValue);
    Expect(introduction.find("Welcome to the Firmware Upgrade Utility") != std::string::npos,
           "the pane's value lacks the introduction: " + introduction);
    Expect((StateOf(pane.get()) & STATE_SYSTEM_READONLY) != 0, "the pane is not read-only");
    Expect(NameOf(ParentOf(pane.get()).get()) == Utf8(kTitle) &&
               NameOf(ParentOf(ChildrenOf(pane.get()).at(0).get()).get()) == NameOf(pane.get()),
           "the pane and its scroll bar do not name their parents");
    // The window's client belongs to the window's own object, which the system makes.
    Expect(ParentOf(frame.get()) != nullptr, "the window's client has no parent");

    const Accessible upgrade = FindChild(frame.get(), ROLE_SYSTEM_PUSHBUTTON, "Upgrade");
    const Accessible quit = FindChild(frame.get(), ROLE_SYSTEM_PUSHBUTTON, "Quit");
    const LONG upgradeState = StateOf(upgrade.get());
    Expect((upgradeState & STATE_SYSTEM_FOCUSABLE) != 0 &&
               (upgradeState & (STATE_SYSTEM_UNAVAILABLE | STATE_SYSTEM_INVISIBLE)) == 0,
           "\"Upgrade\" is not an available, focusable, shown button");
    Expect(TextOf(upgrade.get(), &IAccessible::get_accDefaultAction) == "Press",
           "\"Upgrade\" has no default action \"Press\"");

    // The button lies where the window shows it, in screen pixels, inside the window.
    LONG left = 0, top = 0, width = 0, height = 0;
    Expect(SUCCEEDED(upgrade->accLocation(&left, &top, &width, &height, Self())),
           "\"Upgrade\" has no location");
    RECT windowRect{};
    ::GetWindowRect(main, &windowRect);
    std::printf("\"Upgrade\" at %ld,%ld %ldx%ld; the window at %ld,%ld %ldx%ld\n", left, top, width,
                height, windowRect.left, windowRect.top, windowRect.right - windowRect.left,
                windowRect.bottom - windowRect.top);
    const UINT dpi = ::GetDpiForWindow(main);
    Expect(width == MulDiv(184, static_cast<int>(dpi), 96) &&
               height == MulDiv(41, static_cast<int>(dpi), 96) && left >= windowRect.left &&
               top >= windowRect.top && left + width <= windowRect.right &&
               top + height <= windowRect.bottom,
           "\"Upgrade\"'s location is not the button's");
    VARIANT hit;
    Expect(SUCCEEDED(frame->accHitTest(left + width / 2, top + height / 2, &hit)) &&
               hit.vt == VT_DISPATCH,
           "the button's centre hits nothing");
    IAccessible* hitObject = nullptr;
    hit.pdispVal->QueryInterface(__uuidof(IAccessible), reinterpret_cast<void**>(&hitObject));
    ::VariantClear(&hit);
    Expect(hitObject != nullptr && NameOf(hitObject) == "Upgrade",
           "the button's centre hits another object");
    hitObject->Release();

    // --- the upgrade, through the button's default action --------------------------------------
    const HRESULT upgradeAnswer = Press(upgrade.get());
    Expect(SUCCEEDED(upgradeAnswer), "\"Upgrade\" refused its action: " + Hex(upgradeAnswer));
    Expect(PumpUntil([&] { return (StateOf(upgrade.get()) & STATE_SYSTEM_UNAVAILABLE) != 0; },
                     kStepLimitMs),
           "\"Upgrade\" never said it was unavailable during the upgrade");
    std::printf("\"Upgrade\" pressed; it says it is unavailable while the phone is written\n");

    HWND box = nullptr;
    Expect(PumpUntil([&] { return (box = ShownWindow(L"#32770", nullptr)) != nullptr; },
                     kUpgradeLimitMs),
           "no message box after the upgrade");
    PumpUntil([] { return false; }, 1000); // the box's own events
    const Accessible alert = ClientOf(box);
    rows.clear();
    Table(alert.get(), 0, rows);
    const std::string description = TextOf(alert.get(), &IAccessible::get_accDescription);
    std::printf("tree of the box, \"%s\":\n%s", description.c_str(), Printed(rows).c_str());
    Expect(RoleOf(alert.get()) == ROLE_SYSTEM_ALERT, "the box is no alert");
    Expect(description == "Upgrade Complete.", "the box does not say \"Upgrade Complete.\"");
    Expect(rows.size() == 3 && rows[1] == Row{1, "static text", "Upgrade Complete."} &&
               rows[2] == Row{1, "push button", "OK"},
           "the box's parts are not its text and its \"OK\"");

    // --- what the hook heard, each event resolved to its object --------------------------------
    std::printf("events heard: %zu\n", heardEvents.size());
    Expect(HeardAny([](const Heard& h) {
               return h.event == EVENT_OBJECT_VALUECHANGE && h.role == ROLE_SYSTEM_PROGRESSBAR &&
                      !h.value.empty() && h.value != "0%";
           }),
           "no value change of the progress bar was heard");
    Expect(HeardAny([](const Heard& h) {
               return h.event == EVENT_OBJECT_VALUECHANGE && h.role == ROLE_SYSTEM_TEXT &&
                      h.value.find("Transmit the data is success") != std::string::npos;
           }),
           "the pane's new lines were not heard");
    Expect(HeardAny([](const Heard& h) {
               return h.event == EVENT_OBJECT_STATECHANGE && h.name == "Upgrade";
           }),
           "\"Upgrade\" changed its state unheard");
    Expect(PumpUntil(
               [] {
                   return HeardAny([](const Heard& h) {
                       return h.event == EVENT_SYSTEM_ALERT && h.role == ROLE_SYSTEM_ALERT &&
                              h.description == "Upgrade Complete.";
                   });
               },
               kStepLimitMs),
           "the box was not announced with its text");
    std::printf("heard: the bar's values, the pane's new lines, \"Upgrade\"'s state, the box "
                "with its text\n");

    const Accessible ok = FindChild(alert.get(), ROLE_SYSTEM_PUSHBUTTON, "OK");
    const HRESULT okAnswer = Press(ok.get());
    Expect(SUCCEEDED(okAnswer), "\"OK\" refused its action: " + Hex(okAnswer));
    Expect(PumpUntil([&] { return ::IsWindow(box) == FALSE || ::IsWindowVisible(box) == FALSE; },
                     kStepLimitMs),
           "the box stayed after \"OK\"");
    std::printf("\"OK\" pressed; the box is gone\n");

    Expect(PumpUntil([&] { return (StateOf(quit.get()) & STATE_SYSTEM_UNAVAILABLE) == 0; },
                     kStepLimitMs),
           "\"Quit\" stayed unavailable after the box");
    const HRESULT quitAnswer = Press(quit.get());
    Expect(SUCCEEDED(quitAnswer), "\"Quit\" refused its action: " + Hex(quitAnswer));
    Expect(PumpUntil([&] { return ::WaitForSingleObject(utility.hProcess, 0) == WAIT_OBJECT_0; },
                     kStepLimitMs),
           "\"Quit\" did not end the utility");
    DWORD status = 1;
    ::GetExitCodeProcess(utility.hProcess, &status);
    Expect(status == 0, "the utility ended with status " + std::to_string(status));
    std::printf("\"Quit\" pressed; the utility ended with status 0\n");

    ::UnhookWinEvent(hook);
    ::CloseHandle(utility.hThread);
    ::CloseHandle(utility.hProcess);
    ::CoUninitialize();
    return 0;
}
