// A screen reader's stand-in, in a process of its own as a real one is: starts the utility,
// reads its window through the real accessibility interface (AccessibleObjectFromWindow, the
// objects' IAccessible methods), upgrades the phone through the "Upgrade" button's default
// action, follows the utility's events with an out-of-context hook (each resolved to its object
// with AccessibleObjectFromEvent), reads the final box, presses its "OK", presses "Quit" and
// expects the utility to end with status 0. Before the upgrade it reads the skinned frame's
// caption buttons (names, roles, locations against the window's rectangle and the frame's own hit
// test) and presses "Minimize" and "Maximize", restoring the window after each. With --layout it
// stops there and closes the utility by the frame's "Close" instead, again expecting status 0: a
// short run for other densities. Prints what it read; any failure ends it with status 1.
//
// Usage: accessibility-reader [--layout] UTILITY.EXE
//        (run in the folder the utility reads its image from)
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

// Each wait for one step gives up after two minutes; PumpUntil takes it as its limit and a false
// answer there becomes a Fail.
constexpr DWORD kStepLimitMs = 120'000;
// The upgrade itself may run ten minutes before its message box must be shown.
constexpr DWORD kUpgradeLimitMs = 600'000;
// The main window's exact title: ShownWindow matches it whole, and the tree's root row and the
// pane's parent are expected to carry it as their name.
constexpr wchar_t kTitle[] = L"Zarv M640 Firmware Upgrade Utility";

// Deleter for COM pointers, so that each IAccessible this program holds gives up its one reference
// when its owner goes; unique_ptr never calls it for null.
struct Released {
    void operator()(IUnknown* object) const { object->Release(); }
};
using Accessible = std::unique_ptr<IAccessible, Released>;

// Set once the utility starts, so that any Fail ends the utility too instead of leaving it running
// with no reader.
HANDLE utilityHandle = nullptr;

// Prints the reason, ends the utility with status 1 if it was started, flushes what was printed
// and exits this process with status 1.
[[noreturn]] void Fail(const std::string& what) {
    std::printf("accessibility-reader: %s\n", what.c_str());
    if (utilityHandle != nullptr) {
        ::TerminateProcess(utilityHandle, 1);
    }
    std::fflush(stdout);
    std::exit(1);
}

// Every check in this program goes through here: a false condition ends the whole run at once
// through Fail.
void Expect(bool holds, const std::string& what) {
    if (!holds) {
        Fail(what);
    }
}

// Null converts to an empty string; otherwise the first call measures the UTF-8 size, terminator
// included, and the second fills it in.
std::string Utf8(const wchar_t* text) {
    if (text == nullptr) {
        return {};
    }
    // A failed conversion gives size 0, so the string stays empty.
    const int size = ::WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    std::string result(static_cast<std::size_t>(size), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text, -1, result.data(), size, nullptr, nullptr);
    // Drops the terminator the -1 length made WideCharToMultiByte write, e.g. L"OK" gives size 3
    // and then "OK" of length 2; an empty result stays empty.
    result.resize(result.empty() ? 0 : result.size() - 1);
    return result;
}

// Formats an HRESULT as eight hex digits for failure messages.
std::string Hex(HRESULT result) {
    // "0x" plus eight digits plus the terminator needs 11 bytes, so 16 is enough.
    char text[16];
    std::snprintf(text, sizeof text, "0x%08lx", static_cast<unsigned long>(result));
    return text;
}

// Builds the VT_I4 child id that IAccessible methods take; CHILDID_SELF asks about the object
// itself, any other id about one of its simple children.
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
    // The member pointer lets one helper read name, value, description or default action alike.
    BSTR text = nullptr;
    // A failed read, or an object with no such text, gives an empty string rather than a Fail;
    // callers compare the result to what they expect.
    if (FAILED((object->*read)(Self(child), &text))) {
        return {};
    }
    // Utf8 copies the text, so the BSTR can be freed right after.
    std::string result = Utf8(text);
    ::SysFreeString(text);
    return result;
}

// Shorthand for the accessible name, which the checks compare most often.
std::string NameOf(IAccessible* object, LONG child = CHILDID_SELF) {
    return TextOf(object, &IAccessible::get_accName, child);
}

// Reads a numeric property such as role or state; -1 stands for a failed read or an answer that is
// not VT_I4.
LONG NumberOf(IAccessible* object,
              HRESULT (STDMETHODCALLTYPE IAccessible::*read)(VARIANT, VARIANT*),
              LONG child = CHILDID_SELF) {
    VARIANT value;
    ::VariantInit(&value);
    // A role given as text instead of a number also counts as unreadable here, and RoleName then
    // prints it as "role -1".
    if (FAILED((object->*read)(Self(child), &value)) || value.vt != VT_I4) {
        return -1;
    }
    return value.lVal;
}

// The role as a number; RoleName turns it into the words the tree rows use.
LONG RoleOf(IAccessible* object, LONG child = CHILDID_SELF) {
    return NumberOf(object, &IAccessible::get_accRole, child);
}

// The state bits of the object or child; callers mask the STATE_SYSTEM_ flags they need.
LONG StateOf(IAccessible* object, LONG child = CHILDID_SELF) {
    return NumberOf(object, &IAccessible::get_accState, child);
}

// Turns a role into the words the expected rows use; roles outside this list print as their
// number, which no expected row matches.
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

// A child as AccessibleChildren gives it: an object of its own, or a simple element its parent
// answers for by child id (OBJECT null).
struct Child {
    // Null for a simple element, owned otherwise.
    Accessible object;
    // CHILDID_SELF when OBJECT is set; the child's id under its parent when it is not.
    LONG id = CHILDID_SELF;
};

// Lists every child in the order AccessibleChildren gives it; an object that reports no children,
// or fails to count them, gives an empty list.
std::vector<Child> AllChildrenOf(IAccessible* object) {
    LONG count = 0;
    if (FAILED(object->get_accChildCount(&count)) || count <= 0) {
        return {};
    }
    // AccessibleChildren fills at most COUNT entries and reports in OBTAINED how many it really
    // gave; only those are read below.
    std::vector<VARIANT> found(static_cast<std::size_t>(count));
    LONG obtained = 0;
    Expect(SUCCEEDED(::AccessibleChildren(object, 0, count, found.data(), &obtained)),
           "AccessibleChildren failed");
    std::vector<Child> children;
    for (LONG i = 0; i < obtained; ++i) {
        VARIANT& child = found[static_cast<std::size_t>(i)];
        // A plain id: the parent answers for this child, so there is nothing to own or release.
        if (child.vt == VT_I4) {
            children.push_back(Child{nullptr, child.lVal});
            continue;
        }
        Expect(child.vt == VT_DISPATCH && child.pdispVal != nullptr,
               "child " + std::to_string(i + 1) + " is neither an object nor a child id");
        IAccessible* accessible = nullptr;
        // The owning Accessible below takes the reference QueryInterface adds, and VariantClear
        // then releases the one the VARIANT held.
        Expect(SUCCEEDED(child.pdispVal->QueryInterface(__uuidof(IAccessible),
                                                        reinterpret_cast<void**>(&accessible))),
               "a child answers no IAccessible");
        // Each object child gets CHILDID_SELF, since it is asked about itself and not through its
        // parent.
        children.push_back(Child{Accessible(accessible), CHILDID_SELF});
        ::VariantClear(&child);
    }
    // Ids of simple children say nothing of their own: they are read back through the parent that
    // gave them.
    return children;
}

// The object's children that are objects of their own.
std::vector<Accessible> ChildrenOf(IAccessible* object) {
    // Simple children are dropped here; FindChild and the pane's scroll bar check use only
    // objects.
    std::vector<Accessible> objects;
    for (Child& child : AllChildrenOf(object)) {
        if (child.object != nullptr) {
            // Moved out of the temporary list, which is gone once the loop ends.
            objects.push_back(std::move(child.object));
        }
    }
    return objects;
}

// One line of the tree as printed and compared; comparing whole rows checks depth, role and name
// at once.
struct Row {
    int depth;
    std::string role;
    std::string name;
    bool operator==(const Row&) const = default;
};

// Walks depth first: the object's own row comes before its children's, each child one level
// deeper; a simple child is read through its parent by id and has no children to walk.
void Table(IAccessible* object, int depth, std::vector<Row>& rows) {
    // DEPTH 0 for the root, e.g. the main window's client; its controls are at 1 and the pane's
    // scroll bar at 2.
    rows.push_back(Row{depth, RoleName(RoleOf(object)), NameOf(object)});
    for (const Child& child : AllChildrenOf(object)) {
        if (child.object != nullptr) {
            Table(child.object.get(), depth + 1, rows);
        } else {
            rows.push_back(
                Row{depth + 1, RoleName(RoleOf(object, child.id)), NameOf(object, child.id)});
        }
    }
}

// Each row is indented two spaces, then two more per level, e.g. depth 2 gives six spaces before
// the role.
std::string Printed(const std::vector<Row>& rows) {
    std::string text;
    for (const Row& row : rows) {
        text += "  " + std::string(static_cast<std::size_t>(row.depth) * 2, ' ') + row.role +
                " \"" + row.name + "\"\n";
    }
    return text;
}

// Returns the first object child with both this role and this name; simple children are never
// matched, and finding none ends the run naming the parent.
Accessible FindChild(IAccessible* parent, LONG role, const std::string& name) {
    for (Accessible& child : ChildrenOf(parent)) {
        if (RoleOf(child.get()) == role && NameOf(child.get()) == name) {
            // Moving the element out is enough: the rest of the temporary list releases its
            // objects when it goes.
            return std::move(child);
        }
    }
    // Fail does not return, so no value is needed after it.
    Fail("no " + RoleName(role) + " \"" + name + "\" under \"" + NameOf(parent) + "\"");
}

// --- the utility's events, as the hook hears them ------------------------------------------------

struct Heard {
    // The WinEvent constant, e.g. EVENT_OBJECT_VALUECHANGE.
    DWORD event;
    // Role, name, value and description are read once, when the event is resolved, not when it is
    // raised, so they show the object as it was at that later moment.
    LONG role;
    std::string name;
    std::string value;
    std::string description;
};
// Grows as the message loop resolves events; callers clear it before an action so that only the
// action's own events can meet a later HeardAny.
std::vector<Heard> heardEvents;
// The process the hook listens to and the windows ShownWindow searches; zero until the utility
// starts.
DWORD utilityProcess = 0;

// The event's arguments as the hook gives them, kept only until ResolveHeard can ask the utility
// about them.
struct Raw {
    DWORD event;
    HWND hwnd;
    LONG idObject;
    LONG idChild;
};
// Filled by HearEvent and emptied by ResolveHeard, both on this thread.
std::vector<Raw> unresolved;

// Heard now, resolved from the message loop: a callback that called into the utility would
// leave this thread deaf to the events sent meanwhile.
void CALLBACK HearEvent(HWINEVENTHOOK, DWORD event, HWND hwnd, LONG idObject, LONG idChild, DWORD,
                        DWORD) {
    // Only events about a window's client area are kept, since those are the objects this program
    // reads; events about frames, carets or cursors are dropped.
    if (hwnd != nullptr && idObject == OBJID_CLIENT) {
        unresolved.push_back(Raw{event, hwnd, idObject, idChild});
    }
}

// Turns each waiting event into a Heard entry; an event whose object is already gone, e.g. a box
// just closed, fails AccessibleObjectFromEvent and is skipped.
void ResolveHeard() {
    // The list is taken and emptied before the walk: events heard during the calls below, which
    // talk to the utility, go into a new list for the next round rather than into the one being
    // walked.
    for (const Raw& raw : std::exchange(unresolved, {})) {
        IAccessible* object = nullptr;
        VARIANT child;
        ::VariantInit(&child);
        if (FAILED(::AccessibleObjectFromEvent(raw.hwnd, raw.idObject, raw.idChild, &object,
                                               &child))) {
            continue;
        }
        // Owns the returned object, so it is released at the end of each round.
        const Accessible held(object);
        // A simple child comes back as its id in CHILD; any other answer is read as the object
        // itself.
        const LONG id = child.vt == VT_I4 ? child.lVal : CHILDID_SELF;
        heardEvents.push_back(Heard{raw.event, RoleOf(object, id), NameOf(object, id),
                                    TextOf(object, &IAccessible::get_accValue, id),
                                    TextOf(object, &IAccessible::get_accDescription, id)});
    }
}

// Serves this thread's messages (the hook's calls come through them) until READY or LIMIT.
bool PumpUntil(const std::function<bool()>& ready, DWORD limitMs) {
    // E.g. a 120000 ms limit begun at tick 5000 stops at 125000; READY is asked first, so a
    // condition that already holds returns true without pumping.
    const ULONGLONG deadline = ::GetTickCount64() + limitMs;
    while (!ready()) {
        const ULONGLONG now = ::GetTickCount64();
        // The last round can run past the deadline by one wait, at most 100 ms, plus the time its
        // messages take.
        if (now >= deadline) {
            return false;
        }
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE,
                                    static_cast<DWORD>(std::min<ULONGLONG>(deadline - now, 100)),
                                    QS_ALLINPUT);
        // The out-of-context hook's calls reach HearEvent only while this thread dispatches
        // messages, so every wait here must go through this loop.
        MSG msg;
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
        // Resolved after dispatching, outside the hook's callback.
        ResolveHeard();
    }
    // A false return after the deadline is turned into a Fail by each caller's Expect.
    return true;
}

// The input and the answer of one EnumWindows search.
struct Search {
    DWORD process;
    const wchar_t* className; // null: any
    const wchar_t* title;     // null: any
    // Null until a window matches; the first match stops the search.
    HWND found;
};

// Skips windows of other processes and hidden ones, then those whose class or title differ; class
// and title must match in full, and one of 256 characters or more is cut short and cannot match.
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
    // FALSE ends EnumWindows at the first match.
    return FALSE;
}

// Searches only utilityProcess's top-level windows, so it must be set first; null when none is
// shown yet.
HWND ShownWindow(const wchar_t* className, const wchar_t* title) {
    Search search{utilityProcess, className, title, nullptr};
    ::EnumWindows(FindShown, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// The window's client object, the one that holds the controls and the caption buttons; no object
// ends the run.
Accessible ClientOf(HWND hwnd) {
    IAccessible* object = nullptr;
    Expect(SUCCEEDED(::AccessibleObjectFromWindow(hwnd, static_cast<DWORD>(OBJID_CLIENT),
                                                  __uuidof(IAccessible),
                                                  reinterpret_cast<void**>(&object))),
           "AccessibleObjectFromWindow gave no object");
    return Accessible(object);
}

// Null when the object has no parent or its parent answers no IAccessible; the IDispatch is
// released and only the IAccessible reference is kept.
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
    // Fifty tries, each followed by a 100 ms pumping wait, give the utility about five seconds to
    // become free.
    constexpr int kTries = 50;
    HRESULT answer = E_FAIL;
    for (int i = 0; i < kTries; ++i) {
        // Any answer other than the two busy ones is returned at once, success or not, for the
        // caller to check.
        answer = object->accDoDefaultAction(Self());
        if (answer != RPC_E_CALL_REJECTED && answer != RPC_E_SERVERCALL_RETRYLATER) {
            return answer;
        }
        // Pumping while waiting keeps events flowing, so the utility's blocked event call can
        // finish and free it.
        PumpUntil([] { return false; }, 100);
    }
    return answer;
}

// The default action of OBJECT's simple child ID, tried again while the utility is busy.
HRESULT PressChild(IAccessible* object, LONG id) {
    // Same retry count and wait as Press, since a caption button's action reaches the same busy
    // utility.
    constexpr int kTries = 50;
    HRESULT answer = E_FAIL;
    for (int i = 0; i < kTries; ++i) {
        answer = object->accDoDefaultAction(Self(id));
        if (answer != RPC_E_CALL_REJECTED && answer != RPC_E_SERVERCALL_RETRYLATER) {
            return answer;
        }
        PumpUntil([] { return false; }, 100);
    }
    return answer;
}

// Asks only what has already been resolved; callers that must wait for an event wrap it in
// PumpUntil, which resolves more each round.
bool HeardAny(const std::function<bool(const Heard&)>& wanted) {
    for (const Heard& heard : heardEvents) {
        if (wanted(heard)) {
            return true;
        }
    }
    return false;
}

// --- the frame's caption buttons ----------------------------------------------------------------

// The skinned frame's caption buttons at 96 dpi, as the frame paints them: their size, their
// distance from the window's top, the gap between two, and the last one's from the window's right.
constexpr LONG kCaptionButtonWidth = 21;
// Each is scaled by the window's dpi before use, e.g. the 16 pixel height becomes 20 at 120 dpi.
constexpr LONG kCaptionButtonHeight = 16;
// Measured down from the window rectangle's top, not the client area's.
constexpr LONG kCaptionButtonTop = 4;
// Put between two neighbouring buttons only, not after the last one.
constexpr LONG kCaptionButtonGap = 2;
// Pixels from the window's right edge to the last button's right edge.
constexpr LONG kCaptionButtonsRight = 7;

// One caption button as the client reports it: its name, its child id under the client, and where
// accLocation puts it.
struct CaptionButton {
    std::string name;
    LONG id;
    // Built from accLocation's left, top, width and height as left, top, right and bottom.
    RECT at; // on the screen
};

// Prints a rectangle as "left,top WxH", e.g. 10,20 300x200.
std::string Printed(const RECT& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + " " +
           std::to_string(r.right - r.left) + "x" + std::to_string(r.bottom - r.top);
}

// The client's children without objects of their own: the caption buttons the frame draws.
std::vector<CaptionButton> CaptionButtonsOf(IAccessible* frame) {
    // Object children are skipped, so the client's own controls never count; each simple child
    // must have a location or the run ends.
    std::vector<CaptionButton> buttons;
    for (const Child& child : AllChildrenOf(frame)) {
        if (child.object != nullptr) {
            continue;
        }
        LONG left = 0, top = 0, width = 0, height = 0;
        Expect(SUCCEEDED(frame->accLocation(&left, &top, &width, &height, Self(child.id))),
               "caption button " + std::to_string(child.id) + " has no location");
        buttons.push_back(CaptionButton{
            NameOf(frame, child.id), child.id, {left, top, left + width, top + height}});
    }
    return buttons;
}

// Joins the names with ", " for failure messages, e.g. "Minimize, Maximize, Close".
std::string Names(const std::vector<CaptionButton>& buttons) {
    std::string names;
    for (const CaptionButton& button : buttons) {
        names += (names.empty() ? "" : ", ") + button.name;
    }
    return names;
}

// Reads the caption buttons as a reader does and holds each against what the window shows: its
// rectangle, the frame's own hit test over the button's centre, the density's size and places;
// NAMES in order, left to right.
std::vector<CaptionButton> CheckCaptionButtons(IAccessible* frame, HWND main,
                                               const std::vector<std::string>& names) {
    // The client reports the buttons from left to right, which NAMES and the place check below
    // rely on.
    const std::vector<CaptionButton> buttons = CaptionButtonsOf(frame);
    std::vector<std::string> read;
    for (const CaptionButton& button : buttons) {
        read.push_back(button.name);
    }
    // Compares names and order both, so a missing, extra or swapped button fails here before any
    // place is checked.
    Expect(read == names, "the caption buttons read " + Names(buttons));
    RECT window{};
    ::GetWindowRect(main, &window);
    // Each size and distance is scaled by this dpi, the one the window itself uses.
    const int dpi = static_cast<int>(::GetDpiForWindow(main));
    struct Part {
        const char* name;
        LRESULT hit;
    };
    // Maximize and Restore are the same button under its two names, so both expect HTMAXBUTTON; a
    // name outside this table expects HTNOWHERE.
    static constexpr Part kParts[] = {{"Minimize", HTMINBUTTON},
                                      {"Maximize", HTMAXBUTTON},
                                      {"Restore", HTMAXBUTTON},
                                      {"Close", HTCLOSE}};
    // MulDiv rounds to nearest, e.g. the 21 pixel width is 26 at 120 dpi and the 2 pixel gap 3.
    const auto scaled = [dpi](LONG pixels) { return MulDiv(pixels, dpi, 96); };
    // Starts from the last button's right edge and steps left over every button to find the first
    // one's left, e.g. at 96 dpi with three buttons and the window's right at 800: 793, then 772,
    // 749 and 726.
    LONG left = window.right - scaled(kCaptionButtonsRight);
    for (auto at = buttons.rbegin(); at != buttons.rend(); ++at) {
        // The gap is added for every button but the rightmost, since nothing follows it.
        left -=
            scaled(kCaptionButtonWidth) + (at == buttons.rbegin() ? 0 : scaled(kCaptionButtonGap));
    }
    for (const CaptionButton& button : buttons) {
        std::printf("caption button \"%s\" (child %ld) at %s; the window at %s\n",
                    button.name.c_str(), button.id, Printed(button.at).c_str(),
                    Printed(window).c_str());
        const std::string which = "caption button \"" + button.name + "\"";
        // Each button must read as a pushable button that is there to press: role, default action
        // "Press", neither unavailable nor invisible.
        Expect(RoleOf(frame, button.id) == ROLE_SYSTEM_PUSHBUTTON, which + " is no push button");
        Expect(TextOf(frame, &IAccessible::get_accDefaultAction, button.id) == "Press",
               which + " has no default action \"Press\"");
        Expect((StateOf(frame, button.id) & (STATE_SYSTEM_UNAVAILABLE | STATE_SYSTEM_INVISIBLE)) ==
                   0,
               which + " is not an available, shown button");
        IDispatch* object = nullptr;
        // S_FALSE with no object is how a simple element answers get_accChild; a real object here
        // would have been skipped by CaptionButtonsOf.
        Expect(frame->get_accChild(Self(button.id), &object) == S_FALSE && object == nullptr,
               which + " claims an object of its own");
        const RECT& r = button.at;
        // Size must match the scaled painting size exactly, e.g. 21 by 16 at 96 dpi.
        Expect(r.right - r.left == scaled(kCaptionButtonWidth) &&
                   r.bottom - r.top == scaled(kCaptionButtonHeight),
               which + " is not the frame's button at " + std::to_string(dpi) + " dpi");
        // Place too must match exactly: LEFT from the walk above, top a fixed distance below the
        // window's top.
        Expect(r.left == left && r.top == window.top + scaled(kCaptionButtonTop),
               which + " is not in its place on the window's caption at " + std::to_string(dpi) +
                   " dpi");
        // The next button starts one width and one gap further right, e.g. 726 + 21 + 2 = 749 at
        // 96 dpi.
        left = r.right + scaled(kCaptionButtonGap);
        // The centre is the point both hit tests below are asked about.
        const LONG x = (r.left + r.right) / 2;
        const LONG y = (r.top + r.bottom) / 2;
        LRESULT expectedHit = HTNOWHERE;
        for (const Part& part : kParts) {
            if (button.name == part.name) {
                expectedHit = part.hit;
            }
        }
        // The frame's own answer for the point, in screen coordinates, which the accessible one
        // must agree with.
        const LRESULT hit = ::SendMessageW(main, WM_NCHITTEST, 0, MAKELPARAM(x, y));
        Expect(hit == expectedHit,
               which + "'s centre is hit test " + std::to_string(hit) + " in the frame");
        VARIANT found;
        // VT_I4 means the client's own simple child with this id, not another object.
        Expect(SUCCEEDED(frame->accHitTest(x, y, &found)) && found.vt == VT_I4 &&
                   found.lVal == button.id,
               which + "'s centre hits another object");
    }
    // Returned so that the caller can use the ids for navigation and presses.
    return buttons;
}

// Looks a button up by name among those already read; no match ends the run listing the names
// there are.
const CaptionButton& ButtonNamed(const std::vector<CaptionButton>& buttons,
                                 const std::string& name) {
    for (const CaptionButton& button : buttons) {
        if (button.name == name) {
            return button;
        }
    }
    Fail("no caption button \"" + name + "\" among " + Names(buttons));
}

// Reads ids from BUTTONS as given, so the caller must read them again after a change that renames
// a button.
void PressCaptionButton(IAccessible* frame, const std::vector<CaptionButton>& buttons,
                        const std::string& name) {
    const HRESULT answer = PressChild(frame, ButtonNamed(buttons, name).id);
    Expect(SUCCEEDED(answer), "caption button \"" + name + "\" refused its action: " + Hex(answer));
}

// "Minimize" makes the window an icon, which the client says; restored, the window is back where
// it was. "Maximize" fills the screen and turns into "Restore", which brings the window back.
void PressCaptionButtons(IAccessible* frame, HWND main) {
    // The window's rectangle before any press, which every restore must return to.
    RECT before{};
    ::GetWindowRect(main, &before);
    // True only when the window is neither minimized nor maximized and has exactly its old
    // rectangle.
    const auto back = [&] {
        RECT now{};
        ::GetWindowRect(main, &now);
        return ::IsIconic(main) == FALSE && ::IsZoomed(main) == FALSE && ::EqualRect(&now, &before);
    };

    // Buttons are read anew for each press, since ids and names may change between window states.
    PressCaptionButton(frame, CaptionButtonsOf(frame), "Minimize");
    Expect(PumpUntil([&] { return ::IsIconic(main) != FALSE; }, kStepLimitMs),
           "\"Minimize\" did not minimize the window");
    // The client's own state, not a button's: the minimized window's client must report itself off
    // the screen.
    Expect((StateOf(frame) & STATE_SYSTEM_OFFSCREEN) != 0,
           "the minimized window's client does not say it is off the screen");
    ::ShowWindow(main, SW_RESTORE);
    // Restored directly here rather than through the reader, so only the Minimize button's action
    // is being tested.
    Expect(PumpUntil(back, kStepLimitMs), "the window did not come back from \"Minimize\"");
    std::printf("\"Minimize\" pressed: the window became an icon; restored\n");

    // Heard: the button's new name and the window's new place, each resolved to its object.
    const std::string title = NameOf(frame);
    // Builds a waiting condition per name: a name change heard from a push button now called NAME.
    const auto heardRenamed = [](const std::string& name) {
        return [name] {
            return HeardAny([&](const Heard& h) {
                return h.event == EVENT_OBJECT_NAMECHANGE && h.role == ROLE_SYSTEM_PUSHBUTTON &&
                       h.name == name;
            });
        };
    };
    // A location change heard from the client, known by the window's title as its name.
    const auto heardPlaced = [&] {
        return HeardAny([&](const Heard& h) {
            return h.event == EVENT_OBJECT_LOCATIONCHANGE && h.name == title;
        });
    };

    // Cleared so that no earlier event can meet the checks that follow Maximize.
    heardEvents.clear();
    PressCaptionButton(frame, CaptionButtonsOf(frame), "Maximize");
    Expect(PumpUntil([&] { return ::IsZoomed(main) != FALSE; }, kStepLimitMs),
           "\"Maximize\" did not maximize the window");
    // The maximized layout is checked in full, with the second button now called "Restore".
    const std::vector<CaptionButton> zoomed =
        CheckCaptionButtons(frame, main, {"Minimize", "Restore", "Close"});
    Expect(PumpUntil(heardRenamed("Restore"), kStepLimitMs),
           "the caption button's new name \"Restore\" was not heard");
    Expect(PumpUntil(heardPlaced, kStepLimitMs), "the maximized window's new place was not heard");
    // Cleared again so that the name "Maximize" must be heard after Restore, not before.
    heardEvents.clear();
    // ZOOMED holds the ids read while maximized, where the button is called "Restore".
    PressCaptionButton(frame, zoomed, "Restore");
    Expect(PumpUntil(back, kStepLimitMs), "\"Restore\" did not bring the window back");
    Expect(PumpUntil(heardRenamed("Maximize"), kStepLimitMs),
           "the caption button's name \"Maximize\" again was not heard");
    std::printf("\"Maximize\" pressed: the window filled the screen, its button read "
                "\"Restore\" (heard); pressed, the window is back\n");

    // Moved as a drag moves it, and put back: heard each time.
    heardEvents.clear();
    ::SetWindowPos(main, nullptr, before.left + 60, before.top + 40, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    // Moved 60 pixels right and 40 down through the window manager, as a drag would; the same
    // location change must be heard.
    Expect(PumpUntil(heardPlaced, kStepLimitMs), "the moved window's new place was not heard");
    ::SetWindowPos(main, nullptr, before.left, before.top, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    // Back at BEFORE again, with no size change.
    Expect(PumpUntil(back, kStepLimitMs), "the window did not go back after the move");
    std::printf("moved: the window's new place was heard\n");
}

// The utility ends, with status 0, after the button PRESSED.
void ExpectEndedWithStatus0(HANDLE process, const std::string& pressed) {
    // Pumps while waiting so that the hook keeps being served until the process handle is
    // signalled.
    Expect(
        PumpUntil([&] { return ::WaitForSingleObject(process, 0) == WAIT_OBJECT_0; }, kStepLimitMs),
        "\"" + pressed + "\" did not end the utility");
    // Starts at 1, so a failed GetExitCodeProcess counts as a failure rather than a success.
    DWORD status = 1;
    ::GetExitCodeProcess(process, &status);
    Expect(status == 0, "the utility ended with status " + std::to_string(status));
    std::printf("\"%s\" pressed; the utility ended with status 0\n", pressed.c_str());
}

} // namespace

int main(int argc, char** argv) {
    // Only an exact "--layout" as the first of two arguments chooses the short run.
    const bool layoutOnly = argc == 3 && std::string(argv[1]) == "--layout";
    // Any other count, or another first word, prints the usage and ends with status 2, apart from
    // the 1 of failures.
    if (argc != 2 && !layoutOnly) {
        std::printf("usage: accessibility-reader [--layout] UTILITY.EXE\n");
        return 2;
    }
    // The utility's path is always the last argument, in both forms.
    const char* utilityPath = argv[argc - 1];
    // Lines are printed as they are made, so a run that is ended still shows what was read before.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    // COM is needed for every IAccessible call; calls from this thread into the utility go through
    // it.
    Expect(SUCCEEDED(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)), "no COM");

    // Quoted so that a path with spaces stays one program name.
    std::string command = std::string("\"") + utilityPath + "\"";
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION utility{};
    // CreateProcessA may write into its command line, so it gets the string's own buffer.
    Expect(::CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                            &startup, &utility) != FALSE,
           "cannot start " + command);
    // Both are needed before the hook and the window search, which filter by this process id.
    utilityProcess = utility.dwProcessId;
    utilityHandle = utility.hProcess;
    // Set right after the start, for every thread of the utility, so events from its first windows
    // are heard; out of context, they reach HearEvent through this thread's messages.
    const HWINEVENTHOOK hook = ::SetWinEventHook(EVENT_MIN, EVENT_MAX, nullptr, HearEvent,
                                                 utilityProcess, 0, WINEVENT_OUTOFCONTEXT);
    Expect(hook != nullptr, "SetWinEventHook refused an out-of-context hook");

    HWND main = nullptr;
    // The window counts only once it is shown and has exactly kTitle as its title.
    Expect(
        PumpUntil([&] { return (main = ShownWindow(nullptr, kTitle)) != nullptr; }, kStepLimitMs),
        "the main window did not appear");

    // --- the tree as a reader lists it ----------------------------------------------------------
    const Accessible frame = ClientOf(main);
    // Collected depth first by Table; compared whole, so a control added, removed or moved fails
    // the run.
    std::vector<Row> rows;
    Table(frame.get(), 0, rows);
    std::printf("tree of the main window (role \"name\"):\n%s", Printed(rows).c_str());
    // The three push buttons after "Quit" are the frame's caption buttons, read as simple children
    // of the client.
    const std::vector<Row> expected = {
        {0, "client", "Zarv M640 Firmware Upgrade Utility"},
        {1, "static text", "Execute"},
        {1, "static text", "Instruction manual and message"},
        {1, "progress bar", ""},
        {1, "text", "Instruction manual and message"},
        {2, "scroll bar", ""},
        {1, "push button", "Upgrade"},
        {1, "push button", "Quit"},
        {1, "push button", "Minimize"},
        {1, "push button", "Maximize"},
        {1, "push button", "Close"},
    };
    Expect(rows == expected, "the tree differs from the expected one:\n" + Printed(expected));

    // The text pane is found by role and name among the client's objects.
    const Accessible pane =
        FindChild(frame.get(), ROLE_SYSTEM_TEXT, "Instruction manual and message");
    // The pane's value is its whole text, read as a reader would read the content.
    const std::string introduction = TextOf(pane.get(), &IAccessible::get_accValue);
    Expect(introduction.find("Welcome to the Firmware Upgrade Utility") != std::string::npos,
           "the pane's value lacks the introduction: " + introduction);
    Expect((StateOf(pane.get()) & STATE_SYSTEM_READONLY) != 0, "the pane is not read-only");
    // Each object must name its parent: the pane its client, titled as the window, and the pane's
    // first object child, its scroll bar, the pane.
    Expect(NameOf(ParentOf(pane.get()).get()) == Utf8(kTitle) &&
               NameOf(ParentOf(ChildrenOf(pane.get()).at(0).get()).get()) == NameOf(pane.get()),
           "the pane and its scroll bar do not name their parents");
    // The window's client belongs to the window's own object, which the system makes.
    Expect(ParentOf(frame.get()) != nullptr, "the window's client has no parent");

    // Held for the whole run: Upgrade is pressed and watched later, Quit is waited on and pressed
    // at the end.
    const Accessible upgrade = FindChild(frame.get(), ROLE_SYSTEM_PUSHBUTTON, "Upgrade");
    const Accessible quit = FindChild(frame.get(), ROLE_SYSTEM_PUSHBUTTON, "Quit");
    // Before the upgrade the button must be ready to take focus and be pressed.
    const LONG upgradeState = StateOf(upgrade.get());
    Expect((upgradeState & STATE_SYSTEM_FOCUSABLE) != 0 &&
               (upgradeState & (STATE_SYSTEM_UNAVAILABLE | STATE_SYSTEM_INVISIBLE)) == 0,
           "\"Upgrade\" is not an available, focusable, shown button");
    Expect(TextOf(upgrade.get(), &IAccessible::get_accDefaultAction) == "Press",
           "\"Upgrade\" has no default action \"Press\"");

    // The button lies where the window shows it, in screen pixels, inside the window.
    LONG left = 0, top = 0, width = 0, height = 0;
    // The location is in screen pixels, as GetWindowRect's rectangle is.
    Expect(SUCCEEDED(upgrade->accLocation(&left, &top, &width, &height, Self())),
           "\"Upgrade\" has no location");
    RECT windowRect{};
    ::GetWindowRect(main, &windowRect);
    std::printf("\"Upgrade\" at %ld,%ld %ldx%ld; the window at %ld,%ld %ldx%ld\n", left, top, width,
                height, windowRect.left, windowRect.top, windowRect.right - windowRect.left,
                windowRect.bottom - windowRect.top);
    // The expected size is 184 by 41 at 96 dpi, scaled, e.g. 230 by 51 at 120 dpi; the button must
    // also lie wholly inside the window.
    const UINT dpi = ::GetDpiForWindow(main);
    Expect(width == MulDiv(184, static_cast<int>(dpi), 96) &&
               height == MulDiv(41, static_cast<int>(dpi), 96) && left >= windowRect.left &&
               top >= windowRect.top && left + width <= windowRect.right &&
               top + height <= windowRect.bottom,
           "\"Upgrade\"'s location is not the button's");
    // Hit testing the client at the button's centre must give the button's own object,
    // VT_DISPATCH, not a simple child.
    VARIANT hit;
    Expect(SUCCEEDED(frame->accHitTest(left + width / 2, top + height / 2, &hit)) &&
               hit.vt == VT_DISPATCH,
           "the button's centre hits nothing");
    IAccessible* hitObject = nullptr;
    // hitObject keeps its own reference, so VariantClear can release the VARIANT's.
    hit.pdispVal->QueryInterface(__uuidof(IAccessible), reinterpret_cast<void**>(&hitObject));
    ::VariantClear(&hit);
    // A hit on another object, or one answering no IAccessible, fails here.
    Expect(hitObject != nullptr && NameOf(hitObject) == "Upgrade",
           "the button's centre hits another object");
    // Released by hand, since this pointer has no owner.
    hitObject->Release();

    // --- the frame's caption buttons -----------------------------------------------------------
    const std::vector<CaptionButton> captionButtons =
        CheckCaptionButtons(frame.get(), main, {"Minimize", "Maximize", "Close"});
    // Arrowing through the client's children runs from the last control into the caption
    // buttons and back.
    const LONG lastControl = captionButtons.front().id - 1;
    // One navigation: from a child id in a direction, expected to reach another child id.
    struct Step {
        LONG direction;
        LONG from;
        LONG to;
    };
    // Last child of the client is "Close"; next from the last control is "Minimize"; next from
    // "Minimize" the second button; previous from "Minimize" the last control.
    const Step steps[] = {
        {NAVDIR_LASTCHILD, CHILDID_SELF, captionButtons.back().id},
        {NAVDIR_NEXT, lastControl, captionButtons.front().id},
        {NAVDIR_NEXT, captionButtons.front().id, captionButtons[1].id},
        {NAVDIR_PREVIOUS, captionButtons.front().id, lastControl},
    };
    for (const Step& step : steps) {
        VARIANT reached;
        Expect(SUCCEEDED(frame->accNavigate(step.direction, Self(step.from), &reached)) &&
                   reached.vt == VT_I4 && reached.lVal == step.to,
               "navigating " + std::to_string(step.direction) + " from child " +
                   std::to_string(step.from) + " does not reach child " + std::to_string(step.to));
    }
    {
        // Past the last child navigation must give S_FALSE, which tells a reader there is nothing
        // further.
        VARIANT beyond;
        Expect(frame->accNavigate(NAVDIR_NEXT, Self(captionButtons.back().id), &beyond) == S_FALSE,
               "navigating past \"Close\" reaches something");
    }
    // Run in both modes, before the upgrade, while the window is idle.
    PressCaptionButtons(frame.get(), main);
    if (layoutOnly) {
        // In layout mode the frame's own "Close" ends the utility, with the same status 0 Quit
        // must give.
        PressCaptionButton(frame.get(), CaptionButtonsOf(frame.get()), "Close");
        // Hook, handles and COM are released in the same order as at the full run's end.
        ExpectEndedWithStatus0(utility.hProcess, "Close");
        ::UnhookWinEvent(hook);
        ::CloseHandle(utility.hThread);
        ::CloseHandle(utility.hProcess);
        ::CoUninitialize();
        return 0;
    }

    // --- the upgrade, through the button's default action --------------------------------------
    const HRESULT upgradeAnswer = Press(upgrade.get());
    Expect(SUCCEEDED(upgradeAnswer), "\"Upgrade\" refused its action: " + Hex(upgradeAnswer));
    // The button must say it is unavailable while the phone is written; this is also how this
    // program knows the upgrade began.
    Expect(PumpUntil([&] { return (StateOf(upgrade.get()) & STATE_SYSTEM_UNAVAILABLE) != 0; },
                     kStepLimitMs),
           "\"Upgrade\" never said it was unavailable during the upgrade");
    std::printf("\"Upgrade\" pressed; it says it is unavailable while the phone is written\n");

    // "#32770" is the dialog window class a message box uses; the search waits up to
    // kUpgradeLimitMs for it.
    HWND box = nullptr;
    Expect(PumpUntil([&] { return (box = ShownWindow(L"#32770", nullptr)) != nullptr; },
                     kUpgradeLimitMs),
           "no message box after the upgrade");
    // A pumping pause of one second, stopped by the deadline alone, so the box's events are heard
    // before its tree is read.
    PumpUntil([] { return false; }, 1000); // the box's own events
    // The box is read from its client object as the main window was.
    const Accessible alert = ClientOf(box);
    // Reused: the main window's rows are no longer needed.
    rows.clear();
    Table(alert.get(), 0, rows);
    const std::string description = TextOf(alert.get(), &IAccessible::get_accDescription);
    std::printf("tree of the box, \"%s\":\n%s", description.c_str(), Printed(rows).c_str());
    // The box's client must read as an alert whose description carries its text, as a reader
    // announces it.
    Expect(RoleOf(alert.get()) == ROLE_SYSTEM_ALERT, "the box is no alert");
    Expect(description == "Upgrade Complete.", "the box does not say \"Upgrade Complete.\"");
    // Exactly three rows: the alert itself, then its text and its "OK", both one level down.
    Expect(rows.size() == 3 && rows[1] == Row{1, "static text", "Upgrade Complete."} &&
               rows[2] == Row{1, "push button", "OK"},
           "the box's parts are not its text and its \"OK\"");

    // --- what the hook heard, each event resolved to its object --------------------------------
    std::printf("events heard: %zu\n", heardEvents.size());
    // Some value other than empty or "0%" shows the bar was heard moving.
    Expect(HeardAny([](const Heard& h) {
               return h.event == EVENT_OBJECT_VALUECHANGE && h.role == ROLE_SYSTEM_PROGRESSBAR &&
                      !h.value.empty() && h.value != "0%";
           }),
           "no value change of the progress bar was heard");
    // The pane's new lines must come with their value change, holding the success line.
    Expect(HeardAny([](const Heard& h) {
               return h.event == EVENT_OBJECT_VALUECHANGE && h.role == ROLE_SYSTEM_TEXT &&
                      h.value.find("Transmit the data is success") != std::string::npos;
           }),
           "the pane's new lines were not heard");
    // The name is enough: Upgrade's state changes when it turns unavailable.
    Expect(HeardAny([](const Heard& h) {
               return h.event == EVENT_OBJECT_STATECHANGE && h.name == "Upgrade";
           }),
           "\"Upgrade\" changed its state unheard");
    // The alert event can come after the box has been read, so it is waited for rather than looked
    // up once.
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

    // "OK" is an object of its own under the alert, found as the main window's buttons were.
    const Accessible ok = FindChild(alert.get(), ROLE_SYSTEM_PUSHBUTTON, "OK");
    const HRESULT okAnswer = Press(ok.get());
    Expect(SUCCEEDED(okAnswer), "\"OK\" refused its action: " + Hex(okAnswer));
    // Gone means destroyed or hidden; either serves.
    Expect(PumpUntil([&] { return ::IsWindow(box) == FALSE || ::IsWindowVisible(box) == FALSE; },
                     kStepLimitMs),
           "the box stayed after \"OK\"");
    std::printf("\"OK\" pressed; the box is gone\n");

    // Quit stays unavailable until the box is dismissed, so it is waited on before its press.
    Expect(PumpUntil([&] { return (StateOf(quit.get()) & STATE_SYSTEM_UNAVAILABLE) == 0; },
                     kStepLimitMs),
           "\"Quit\" stayed unavailable after the box");
    const HRESULT quitAnswer = Press(quit.get());
    Expect(SUCCEEDED(quitAnswer), "\"Quit\" refused its action: " + Hex(quitAnswer));
    // Quit must end the utility with status 0, as Close does in layout mode.
    ExpectEndedWithStatus0(utility.hProcess, "Quit");

    ::UnhookWinEvent(hook);
    ::CloseHandle(utility.hThread);
    ::CloseHandle(utility.hProcess);
    ::CoUninitialize();
    // A full run returns 0 only after every check above held.
    return 0;
}
