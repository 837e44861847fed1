/*
 * Serves one node of the control tree to MSAA clients as a COM IAccessible object, identified by a
 * NodeKey rather than a held control. Every call looks the control up again through ControlFor, so
 * a node whose control is gone answers RPC_E_DISCONNECTED instead of touching it. Child ids
 * address the node itself (CHILDID_SELF), then its child controls from 1, then the caption buttons
 * after those. Resolve turns an id into a Target that all the getters share. Actions that change
 * the window are queued on the weakly held DeferredWork and run after the client's call returns.
 */
#include "accessibility/windows/accessible_node.h"

#include "accessibility/windows/msaa_terms.h"

#include <algorithm>
#include <functional>
#include <limits>

namespace accessibility {

namespace {

// The rectangle is half-open: for {0, 0, 10, 10}, x 9 is inside and x 10 is not.
bool Contains(const win::RECT& r, LONG x, LONG y) {
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

// VariantInit first, so the out-parameter is in a defined state before its type is set, even on
// the error paths that follow.
void SetEmpty(VARIANT* result) {
    ::VariantInit(result);
    result->vt = VT_EMPTY;
}

void SetNumber(VARIANT* result, LONG value) {
    ::VariantInit(result);
    result->vt = VT_I4;
    result->lVal = value;
}

// The first node under ROOT (ROOT included), depth first, that WANTED accepts.
std::optional<NodeKey> FindInTree(const NodeKey& root,
                                  const std::function<bool(const AccessibleControl&)>& wanted) {
    // Searches depth first in pre-order. A key whose control no longer resolves ends that branch
    // without failing the search.
    const auto control = ControlFor(root);
    if (control == nullptr) {
        return std::nullopt;
    }
    if (wanted(*control)) {
        return root;
    }
    for (const NodeKey& child : control->Children()) {
        if (auto found = FindInTree(child, wanted)) {
            return found;
        }
    }
    return std::nullopt;
}

// A caption button reads as its frame is: there, shown and minimized with it.
LONG ButtonState(const AccessibleControl& frame) {
    // Only Enabled, Showing and Iconified carry over from the frame; a button never reports focus
    // or any other state.
    const StateSet frameStates = frame.States();
    StateSet states;
    for (const State s : {State::Enabled, State::Showing, State::Iconified}) {
        states.IncludeIf(frameStates.Contains(s), s);
    }
    return MsaaState(states);
}

// A control whose parent key is of kind Application sits directly under the application, with the
// system's window object above it.
bool IsTopLevel(const AccessibleControl& control) {
    return control.Parent().kind == NodeKey::Kind::Application;
}

// Among SIBLINGS, the nearest whose centre lies from FROM's centre in DIRECTION.
std::optional<NodeKey> NearestToward(LONG direction, const win::RECT& from,
                                     const std::vector<NodeKey>& siblings, const NodeKey& self) {
    // Centres use integer division. Only siblings strictly ahead on the chosen axis count, ranked
    // by squared distance, so a nearer sibling off the axis can beat a farther aligned one. For
    // example, moving down from (0, 0), a sibling at (30, 20) (distance 1300) wins over one at (0,
    // 50) (distance 2500). Ties keep the earlier sibling, because the comparison is strict.
    const auto centre = [](const win::RECT& r) {
        return std::pair<long, long>{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    };
    const auto [fromX, fromY] = centre(from);
    std::optional<NodeKey> best;
    long bestDistance = std::numeric_limits<long>::max();
    for (const NodeKey& key : siblings) {
        const auto control = ControlFor(key);
        if (key == self || control == nullptr) {
            continue;
        }
        const auto [x, y] = centre(control->ScreenBounds());
        const long dx = x - fromX;
        const long dy = y - fromY;
        const bool ahead =
            (direction == NAVDIR_UP && dy < 0) || (direction == NAVDIR_DOWN && dy > 0) ||
            (direction == NAVDIR_LEFT && dx < 0) || (direction == NAVDIR_RIGHT && dx > 0);
        const long distance = dx * dx + dy * dy;
        if (ahead && distance < bestDistance) {
            best = key;
            bestDistance = distance;
        }
    }
    return best;
}

// The interface's description from the system's type library, for clients that reach a node
// through IDispatch (a child handed out as one is called that way); loaded once, kept for the
// process.
ITypeInfo* AccessibleTypeInfo() {
    // The static is initialised once. It tries the registered library, version 1.1, then the
    // oleacc.dll file. The reference is never released, so it is held for the whole process. If
    // both loads fail it stays null, and the IDispatch methods below report no type information.
    static ITypeInfo* const info = [] {
        ITypeLib* library = nullptr;
        if (FAILED(::LoadRegTypeLib(LIBID_Accessibility, 1, 1, LOCALE_NEUTRAL, &library)) &&
            FAILED(::LoadTypeLib(L"oleacc.dll", &library))) {
            return static_cast<ITypeInfo*>(nullptr);
        }
        ITypeInfo* found = nullptr;
        library->GetTypeInfoOfGuid(__uuidof(IAccessible), &found);
        library->Release();
        return found;
    }();
    return info;
}

} // namespace

// Describe, get_accParent and get_accChild pass the new object straight out to the client without
// an AddRef of their own.
AccessibleNode* AccessibleNode::Create(const NodeKey& key, std::weak_ptr<DeferredWork> work) {
    return new AccessibleNode(key, std::move(work)); // owned by the caller's one reference
}

AccessibleNode::AccessibleNode(const NodeKey& key, std::weak_ptr<DeferredWork> work)
    : m_Key(key), m_Work(std::move(work)) {}

// All three interfaces are answered with the same IAccessible pointer, which is valid because
// IAccessible derives from IDispatch and IUnknown. Any other interface gets null and
// E_NOINTERFACE.
HRESULT AccessibleNode::QueryInterface(REFIID riid, void** object) {
    if (object == nullptr) {
        return E_POINTER;
    }
    if (riid == __uuidof(IUnknown) || riid == __uuidof(IDispatch) ||
        riid == __uuidof(IAccessible)) {
        *object = static_cast<IAccessible*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG AccessibleNode::AddRef() {
    return static_cast<ULONG>(::InterlockedIncrement(&m_References));
}

// Returns the count from the interlocked decrement rather than rereading the member, because the
// object may already be deleted.
ULONG AccessibleNode::Release() {
    const LONG left = ::InterlockedDecrement(&m_References);
    if (left == 0) {
        delete this;
    }
    return static_cast<ULONG>(left);
}

// Reports no type information when the library could not be loaded, so clients do not call
// GetTypeInfo expecting one.
HRESULT AccessibleNode::GetTypeInfoCount(UINT* count) {
    if (count == nullptr) {
        return E_POINTER;
    }
    *count = AccessibleTypeInfo() != nullptr ? 1 : 0;
    return S_OK;
}

// AddRef on the cached info, because the caller will release what it receives while the cache
// keeps its own reference.
HRESULT AccessibleNode::GetTypeInfo(UINT index, LCID, ITypeInfo** info) {
    if (info == nullptr) {
        return E_POINTER;
    }
    *info = index == 0 ? AccessibleTypeInfo() : nullptr;
    if (*info == nullptr) {
        return DISP_E_BADINDEX;
    }
    (*info)->AddRef();
    return S_OK;
}

HRESULT AccessibleNode::GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) {
    ITypeInfo* info = AccessibleTypeInfo();
    return info != nullptr ? ::DispGetIDsOfNames(info, names, count, ids) : E_NOTIMPL;
}

// Late-bound calls are dispatched through the type info onto this object's IAccessible methods, so
// they reach the same getters below.
HRESULT AccessibleNode::Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* parameters,
                               VARIANT* result, EXCEPINFO* exception, UINT* wrongArgument) {
    ITypeInfo* info = AccessibleTypeInfo();
    return info != nullptr ? ::DispInvoke(static_cast<IAccessible*>(this), info, id, flags,
                                          parameters, result, exception, wrongArgument)
                           : E_NOTIMPL;
}

// For example, with 3 child controls and 2 caption buttons: ids 1–3 resolve to controls, 4 and 5
// to buttons 0 and 1, and 6 or any negative id gives E_INVALIDARG. A button target keeps this
// node's control as its frame, so the button paths can read the frame's state.
AccessibleNode::Target AccessibleNode::Resolve(const VARIANT& child) const {
    Target target;
    auto self = ControlFor(m_Key);
    if (self == nullptr) {
        target.error = RPC_E_DISCONNECTED;
        return target;
    }
    if (child.vt != VT_I4) {
        target.error = E_INVALIDARG;
        return target;
    }
    if (child.lVal == CHILDID_SELF) {
        target.control = std::move(self);
        return target;
    }
    const std::vector<NodeKey> children = self->Children();
    const LONG controls = static_cast<LONG>(children.size());
    if (child.lVal > controls) {
        std::vector<CaptionButton> buttons = CaptionButtonsOf(*self);
        const LONG index = child.lVal - controls - 1;
        if (index >= static_cast<LONG>(buttons.size())) {
            target.error = E_INVALIDARG;
            return target;
        }
        target.button = std::move(buttons[static_cast<std::size_t>(index)]);
        target.control = std::move(self);
        return target;
    }
    if (child.lVal < 1) {
        target.error = E_INVALIDARG;
        return target;
    }
    // A child key that no longer resolves is reported as a bad argument rather than as a
    // disconnect.
    target.control = ControlFor(children[static_cast<std::size_t>(child.lVal - 1)]);
    if (target.control == nullptr) {
        target.error = E_INVALIDARG;
    }
    return target;
}

// The node's own key is answered as the number CHILDID_SELF. Any other key gets a new node object
// that shares this node's deferred work.
void AccessibleNode::Describe(const NodeKey& key, VARIANT* result) const {
    if (key == m_Key) {
        SetNumber(result, CHILDID_SELF);
        return;
    }
    ::VariantInit(result);
    result->vt = VT_DISPATCH;
    result->pdispVal = Create(key, m_Work);
}

// The shared body of the text getters. Controls are read with read, and caption buttons with
// readButton. A missing readButton or an empty optional gives DISP_E_MEMBERNOTFOUND, and a null
// result from NewBstr gives S_FALSE.
HRESULT AccessibleNode::AnswerText(const VARIANT& child, BSTR* out, ReadControl read,
                                   ReadButton readButton) {
    if (out == nullptr) {
        return E_POINTER;
    }
    *out = nullptr;
    const Target target = Resolve(child);
    if (FAILED(target.error)) {
        return target.error;
    }
    const std::optional<std::string> text = !target.button          ? read(*target.control)
                                            : readButton != nullptr ? readButton(*target.button)
                                                                    : std::nullopt;
    if (!text) {
        return DISP_E_MEMBERNOTFOUND;
    }
    *out = NewBstr(*text);
    return *out != nullptr ? S_OK : S_FALSE;
}

// A top-level control's parent is the system's window object for the real frame window. Any other
// control's parent is a new node for its parent key.
HRESULT AccessibleNode::get_accParent(IDispatch** parent) {
    if (parent == nullptr) {
        return E_POINTER;
    }
    *parent = nullptr;
    const auto self = ControlFor(m_Key);
    if (self == nullptr) {
        return RPC_E_DISCONNECTED;
    }
    // A window's client belongs to the window object the system makes for its frame.
    if (IsTopLevel(*self)) {
        return ::AccessibleObjectFromWindow(RealWindow(self->Handle()), OBJID_WINDOW,
                                            __uuidof(IDispatch), reinterpret_cast<void**>(parent));
    }
    *parent = Create(self->Parent(), m_Work);
    return S_OK;
}

// The count includes the caption buttons, matching the numbering Resolve accepts.
HRESULT AccessibleNode::get_accChildCount(LONG* count) {
    if (count == nullptr) {
        return E_POINTER;
    }
    const auto self = ControlFor(m_Key);
    if (self == nullptr) {
        return RPC_E_DISCONNECTED;
    }
    *count = static_cast<LONG>(self->Children().size() + CaptionButtonsOf(*self).size());
    return S_OK;
}

HRESULT AccessibleNode::get_accChild(VARIANT child, IDispatch** result) {
    if (result == nullptr) {
        return E_POINTER;
    }
    *result = nullptr;
    const Target target = Resolve(child);
    if (FAILED(target.error)) {
        return target.error;
    }
    if (target.button) {
        return S_FALSE; // a simple element: its parent answers for it
    }
    *result = Create(target.control->Key(), m_Work);
    return S_OK;
}

HRESULT AccessibleNode::get_accName(VARIANT child, BSTR* name) {
    return AnswerText(
        child, name,
        [](const AccessibleControl& c) -> std::optional<std::string> { return c.Name(); },
        [](const CaptionButton& b) -> std::optional<std::string> { return b.name; });
}

// MsaaValue has no button reader, so asking for a caption button's value gives
// DISP_E_MEMBERNOTFOUND.
HRESULT AccessibleNode::get_accValue(VARIANT child, BSTR* value) {
    return AnswerText(child, value, MsaaValue);
}

HRESULT AccessibleNode::get_accDescription(VARIANT child, BSTR* description) {
    return AnswerText(
        child, description,
        [](const AccessibleControl& c) -> std::optional<std::string> { return c.Description(); });
}

HRESULT AccessibleNode::get_accRole(VARIANT child, VARIANT* role) {
    if (role == nullptr) {
        return E_POINTER;
    }
    SetEmpty(role);
    const Target target = Resolve(child);
    if (FAILED(target.error)) {
        return target.error;
    }
    // Caption buttons always read as push buttons. Controls map their own role.
    SetNumber(role, target.button ? ROLE_SYSTEM_PUSHBUTTON : MsaaRole(target.control->GetRole()));
    return S_OK;
}

HRESULT AccessibleNode::get_accState(VARIANT child, VARIANT* state) {
    if (state == nullptr) {
        return E_POINTER;
    }
    SetEmpty(state);
    const Target target = Resolve(child);
    if (FAILED(target.error)) {
        return target.error;
    }
    SetNumber(state,
              target.button ? ButtonState(*target.control) : MsaaState(target.control->States()));
    return S_OK;
}

// Help is never offered; the out-parameter is still cleared for the client.
HRESULT AccessibleNode::get_accHelp(VARIANT, BSTR* help) {
    if (help != nullptr) {
        *help = nullptr;
    }
    return DISP_E_MEMBERNOTFOUND;
}

HRESULT AccessibleNode::get_accHelpTopic(BSTR* file, VARIANT, LONG* topic) {
    if (file != nullptr) {
        *file = nullptr;
    }
    if (topic != nullptr) {
        *topic = 0;
    }
    return DISP_E_MEMBERNOTFOUND;
}

HRESULT AccessibleNode::get_accKeyboardShortcut(VARIANT, BSTR* shortcut) {
    if (shortcut != nullptr) {
        *shortcut = nullptr;
    }
    return DISP_E_MEMBERNOTFOUND;
}

// Looks only within this node's subtree for the control whose handle is OurWindow(focus). Focus
// outside it gives S_FALSE with an empty result, and focus on this node itself comes back as
// CHILDID_SELF.
HRESULT AccessibleNode::get_accFocus(VARIANT* focused) {
    if (focused == nullptr) {
        return E_POINTER;
    }
    SetEmpty(focused);
    const HWND focus = ::GetFocus();
    if (focus == nullptr) {
        return S_FALSE;
    }
    const std::optional<NodeKey> found = FindInTree(
        m_Key, [focus](const AccessibleControl& c) { return c.Handle() == OurWindow(focus); });
    if (!found) {
        return S_FALSE;
    }
    Describe(*found, focused);
    return S_OK;
}

HRESULT AccessibleNode::get_accSelection(VARIANT* selected) {
    if (selected != nullptr) {
        SetEmpty(selected);
    }
    return DISP_E_MEMBERNOTFOUND;
}

// A caption button's default action is always "Press".
HRESULT AccessibleNode::get_accDefaultAction(VARIANT child, BSTR* action) {
    return AnswerText(child, action, MsaaDefaultAction,
                      [](const CaptionButton&) -> std::optional<std::string> { return "Press"; });
}

// Only the bare take-focus flag is accepted; any other flags, even combined with it, are reported
// as unsupported.
HRESULT AccessibleNode::accSelect(LONG flags, VARIANT child) {
    if (flags != SELFLAG_TAKEFOCUS) {
        return DISP_E_MEMBERNOTFOUND;
    }
    const Target target = Resolve(child);
    if (FAILED(target.error)) {
        return target.error;
    }
    if (target.button) {
        return S_FALSE; // a caption button takes no focus
    }
    return target.control->GrabFocus() ? S_OK : S_FALSE;
}

// Width and height are derived from the rectangle. For example, {10, 20, 110, 50} gives width 100
// and height 30.
HRESULT AccessibleNode::accLocation(LONG* left, LONG* top, LONG* width, LONG* height,
                                    VARIANT child) {
    if (left == nullptr || top == nullptr || width == nullptr || height == nullptr) {
        return E_POINTER;
    }
    const Target target = Resolve(child);
    if (FAILED(target.error)) {
        return target.error;
    }
    const win::RECT bounds = target.button ? target.button->bounds : target.control->ScreenBounds();
    *left = bounds.left;
    *top = bounds.top;
    *width = bounds.right - bounds.left;
    *height = bounds.bottom - bounds.top;
    return S_OK;
}

// Caption-button navigation by child id is tried first. A button as the start gets nothing
// further. Otherwise, first and last child come from the start's controls, and the other
// directions move among its siblings under a common parent.
HRESULT AccessibleNode::accNavigate(LONG direction, VARIANT start, VARIANT* end) {
    if (end == nullptr) {
        return E_POINTER;
    }
    SetEmpty(end);
    if (direction < NAVDIR_UP || direction > NAVDIR_LASTCHILD) {
        return E_INVALIDARG;
    }
    const Target target = Resolve(start);
    if (FAILED(target.error)) {
        return target.error;
    }
    if (const std::optional<LONG> id = NavigateByChildId(direction, start); id) {
        SetNumber(end, *id);
        return S_OK;
    }
    if (target.button) {
        return S_FALSE;
    }
    const AccessibleControl& from = *target.control;
    std::optional<NodeKey> found;
    if (direction == NAVDIR_FIRSTCHILD || direction == NAVDIR_LASTCHILD) {
        const std::vector<NodeKey> children = from.Children();
        if (!children.empty()) {
            found = direction == NAVDIR_FIRSTCHILD ? children.front() : children.back();
        }
    } else if (!IsTopLevel(from)) {
        // Windows beside each other are the system's to navigate, through their frames.
        const auto parent = ControlFor(from.Parent());
        const std::vector<NodeKey> siblings =
            parent != nullptr ? parent->Children() : std::vector<NodeKey>{};
        // A start that its parent does not list among its children cannot be placed, so nothing is
        // found.
        const auto at = std::find(siblings.begin(), siblings.end(), from.Key());
        if (at == siblings.end()) {
            return S_FALSE;
        }
        if (direction == NAVDIR_NEXT && at + 1 != siblings.end()) {
            found = *(at + 1);
        } else if (direction == NAVDIR_PREVIOUS && at != siblings.begin()) {
            found = *(at - 1);
        } else if (direction >= NAVDIR_UP && direction <= NAVDIR_RIGHT) {
            found = NearestToward(direction, from.ScreenBounds(), siblings, from.Key());
        }
    }
    if (!found) {
        return S_FALSE;
    }
    Describe(*found, end);
    return S_OK;
}

// A point outside this node gives S_FALSE. Inside it, caption buttons are checked first and
// answered by child id. Otherwise the search descends, at each level into the first showing child
// in Children order that holds the point, and stops when none does. With no match below, the
// result is CHILDID_SELF.
HRESULT AccessibleNode::accHitTest(LONG x, LONG y, VARIANT* child) {
    if (child == nullptr) {
        return E_POINTER;
    }
    SetEmpty(child);
    auto deepest = ControlFor(m_Key);
    if (deepest == nullptr) {
        return RPC_E_DISCONNECTED;
    }
    if (!Contains(deepest->ScreenBounds(), x, y)) {
        return S_FALSE;
    }
    const std::vector<CaptionButton> buttons = CaptionButtonsOf(*deepest);
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        if (Contains(buttons[i].bounds, x, y)) {
            // Button ids follow the children: with 3 children, the second button (i = 1) is id 5,
            // as Resolve expects.
            SetNumber(child, static_cast<LONG>(deepest->Children().size() + i + 1));
            return S_OK;
        }
    }
    for (bool descended = true; descended;) {
        descended = false;
        for (const NodeKey& key : deepest->Children()) {
            auto inner = ControlFor(key);
            if (inner != nullptr && inner->States().Contains(State::Showing) &&
                Contains(inner->ScreenBounds(), x, y)) {
                deepest = std::move(inner);
                descended = true;
                break;
            }
        }
    }
    Describe(deepest->Key(), child);
    return S_OK;
}

// Caption buttons are pressed by name. A control with no default action gives
// DISP_E_MEMBERNOTFOUND, and a disabled one gives E_FAIL. The work itself runs later: it looks the
// control up again by key and performs action 0 only if the control is an ActingControl.
HRESULT AccessibleNode::accDoDefaultAction(VARIANT child) {
    const Target target = Resolve(child);
    if (FAILED(target.error)) {
        return target.error;
    }
    if (target.button) {
        return PressCaptionButton(*target.control, target.button->name);
    }
    if (!MsaaDefaultAction(*target.control)) {
        return DISP_E_MEMBERNOTFOUND;
    }
    if (!target.control->States().Contains(State::Enabled)) {
        return E_FAIL;
    }
    // If the owner of the deferred work is gone, nothing can run the action, so the node reports
    // itself as disconnected.
    const std::shared_ptr<DeferredWork> work = m_Work.lock();
    if (work == nullptr) {
        return RPC_E_DISCONNECTED;
    }
    work->Defer([key = target.control->Key()] {
        const auto control = ControlFor(key);
        if (auto* acting = dynamic_cast<ActingControl*>(control.get())) {
            acting->Perform(0);
        }
    });
    return S_OK;
}

// Applies only when this node has caption buttons. With 3 controls and buttons at ids 4 and 5:
// LASTCHILD from self gives 5; FIRSTCHILD from self gives 1 only when there are no controls. NEXT
// steps from 3 to 4 and from 4 to 5, but not past 5. PREVIOUS steps from 5 to 4 and from 4 back to
// 3. Every other case is left to the control navigation.
std::optional<LONG> AccessibleNode::NavigateByChildId(LONG direction, const VARIANT& start) const {
    const auto self = ControlFor(m_Key);
    if (self == nullptr || start.vt != VT_I4) {
        return std::nullopt;
    }
    const LONG controls = static_cast<LONG>(self->Children().size());
    const LONG buttons = static_cast<LONG>(CaptionButtonsOf(*self).size());
    if (buttons == 0) {
        return std::nullopt;
    }
    const LONG id = start.lVal;
    // Into the caption buttons, or among them, in the order the child ids give.
    if (id == CHILDID_SELF && direction == NAVDIR_LASTCHILD) {
        return controls + buttons;
    }
    if (id == CHILDID_SELF && direction == NAVDIR_FIRSTCHILD && controls == 0) {
        return 1;
    }
    if (direction == NAVDIR_NEXT && id >= 1 && id >= controls && id < controls + buttons) {
        return id + 1;
    }
    if (direction == NAVDIR_PREVIOUS && id > 1 && id > controls && id <= controls + buttons) {
        return id - 1;
    }
    return std::nullopt;
}

// Checks the frame's enabled state now. The deferred press looks the frame up again and picks the
// button by name, not by index, so a button list that changes before the press cannot press a
// different button; if the name is gone, nothing happens.
HRESULT AccessibleNode::PressCaptionButton(const AccessibleControl& frame,
                                           const std::string& name) const {
    if (!frame.States().Contains(State::Enabled)) {
        return E_FAIL;
    }
    const std::shared_ptr<DeferredWork> work = m_Work.lock();
    if (work == nullptr) {
        return RPC_E_DISCONNECTED;
    }
    // Pressed by name once the reader's call has returned, as the frame offers it then.
    work->Defer([key = frame.Key(), name] {
        const auto control = ControlFor(key);
        auto* acting = dynamic_cast<ActingControl*>(control.get());
        if (acting == nullptr) {
            return;
        }
        for (const CaptionButton& button : CaptionButtonsOf(*acting)) {
            if (button.name == name) {
                acting->Perform(button.action);
                return;
            }
        }
    });
    return S_OK;
}

// Names and values cannot be set through this interface.
HRESULT AccessibleNode::put_accName(VARIANT, BSTR) {
    return DISP_E_MEMBERNOTFOUND;
}

HRESULT AccessibleNode::put_accValue(VARIANT, BSTR) {
    return DISP_E_MEMBERNOTFOUND;
}

} // namespace accessibility
