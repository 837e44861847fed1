/*
 * Binds a multi-line edit window to the control model. TCustomMemo publishes its properties and
 * turns them into edit-window styles each time the window is made. Runtime changes go to the
 * window as edit messages, or rebuild it with RecreateWnd. TMemoStrings shows the memo text as a
 * list of lines. Outside an update, each edit reads the window text, splits it, changes the list
 * and writes the whole text back. Between SetUpdateState(true) and SetUpdateState(false) the lines
 * live in a pending vector, which is written once when the update ends.
 */
#include "platform/vcl/stdctrls.h"

#include "platform/win/controls/controls.h"
#include "platform/win/windowing/message_queue.h"
#include "platform/win/windowing/window.h"

#include <algorithm>

namespace vcl {

namespace {

// Published enum defaults are indexes into these name lists, so ScrollBars' Default(0) names
// ssNone; each list is built once, on first call.
const TEnumInfo& ScrollStyleInfo() {
    static const TEnumInfo info{"TScrollStyle", {"ssNone", "ssHorizontal", "ssVertical", "ssBoth"}};
    return info;
}

// BorderStyle's Default(1) picks bsSingle from this list.
const TEnumInfo& EditBorderInfo() {
    static const TEnumInfo info{"TBorderStyle", {"bsNone", "bsSingle"}};
    return info;
}

// Alignment's Default(0) picks taLeftJustify from this list.
const TEnumInfo& MemoAlignmentInfo() {
    static const TEnumInfo info{"TAlignment", {"taLeftJustify", "taRightJustify", "taCenter"}};
    return info;
}

// Lines as TStrings sees them: split at CR LF, CR or LF; a break at the very end starts no line.
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n') {
            continue;
        }
        // Example: "a\r\nb\r" pushes "a" at i=1, skips the '\n' so start=3, then pushes "b" at i=4
        // with start=5 equal to the size, giving {"a","b"}; empty text gives no lines.
        lines.push_back(text.substr(start, i - start));
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            ++i;
        }
        start = i + 1;
    }
    if (start < text.size()) {
        lines.push_back(text.substr(start));
    }
    return lines;
}

} // namespace

// ---- TMemoStrings ----

const TMetaClass& TMemoStrings::StaticClass() {
    static const TClassOf<TMemoStrings> meta("TMemoStrings", &TStrings::StaticClass());
    return meta;
}

std::vector<std::string> TMemoStrings::Lines() const {
    // During an update the pending copy is the list; otherwise the window text is split again on
    // every call, so each indexed read costs a full split.
    if (m_Pending) {
        return *m_Pending;
    }
    return SplitLines(m_Memo.Text());
}

void TMemoStrings::Store(const std::vector<std::string>& lines) {
    // During an update only the snapshot changes and the window is left alone.
    if (m_Pending) {
        *m_Pending = lines;
        return;
    }
    // Every line gets a CR LF, so the text always ends with a break; SplitLines ignores that final
    // break, so storing and then reading gives the same lines back, and an empty list stores empty
    // text.
    std::string text;
    for (const std::string& line : lines) {
        text += line;
        text += "\r\n";
    }
    m_Memo.SetText(text);
}

int TMemoStrings::Count() const {
    return static_cast<int>(Lines().size());
}

std::string TMemoStrings::Strings(int index) const {
    const std::vector<std::string> all = Lines();
    // IndexError throws, so the access below only runs with a valid index.
    if (index < 0 || index >= static_cast<int>(all.size())) {
        IndexError(index);
    }
    return all[static_cast<std::size_t>(index)];
}

void TMemoStrings::SetStrings(int index, const std::string& value) {
    // Overrides the base delete-then-insert with one read, change and store.
    std::vector<std::string> all = Lines();
    if (index < 0 || index >= static_cast<int>(all.size())) {
        IndexError(index);
    }
    all[static_cast<std::size_t>(index)] = value;
    Store(all);
}

void TMemoStrings::Insert(int index, const std::string& value) {
    std::vector<std::string> all = Lines();
    // An index equal to the count is allowed and appends; TStrings::Add relies on this.
    if (index < 0 || index > static_cast<int>(all.size())) {
        IndexError(index);
    }
    all.insert(all.begin() + index, value);
    Store(all);
}

void TMemoStrings::Delete(int index) {
    std::vector<std::string> all = Lines();
    if (index < 0 || index >= static_cast<int>(all.size())) {
        IndexError(index);
    }
    all.erase(all.begin() + index);
    Store(all);
}

void TMemoStrings::Clear() {
    Store({});
}

std::string TMemoStrings::Text() const {
    // During an update the base class joins the pending lines with CR LF; otherwise the window
    // text comes back as is, with or without a final break.
    if (m_Pending) {
        return TStrings::Text();
    }
    return m_Memo.Text();
}

void TMemoStrings::SetText(const std::string& text) {
    if (m_Pending) {
        *m_Pending = SplitLines(text);
        return;
    }
    m_Memo.SetText(text);
}

// TStrings calls this on the outermost BeginUpdate and EndUpdate only; beginning takes a snapshot
// of the current window text as lines.
void TMemoStrings::SetUpdateState(bool updating) {
    if (updating) {
        m_Pending = std::make_unique<std::vector<std::string>>(SplitLines(m_Memo.Text()));
        return;
    }
    // m_Pending is moved out first, so it is null when Store runs and Store writes to the memo
    // instead of back into the snapshot.
    const std::unique_ptr<std::vector<std::string>> pending = std::move(m_Pending);
    if (pending) {
        Store(*pending);
    }
}

// ---- TCustomMemo ----

const TMetaClass& TCustomMemo::StaticClass() {
    static const TClassOf<TCustomMemo> meta(
        "TCustomMemo", &TWinControl::StaticClass(), [](TPublisher<TCustomMemo>& p) {
            p.Enum("Alignment", MemoAlignmentInfo(), &TCustomMemo::Alignment,
                   &TCustomMemo::SetAlignment)
                .Default(0);
            p.Enum("BorderStyle", EditBorderInfo(), &TCustomMemo::BorderStyle,
                   &TCustomMemo::SetBorderStyle)
                .Default(1);
            // Lines has a getter and no setter, so the property exposes the memo's own
            // TMemoStrings object.
            p.Object("Lines", TStrings::StaticClass(),
                     [](const TCustomMemo& m) { return m.Lines(); });
            p.Integer("MaxLength", &TCustomMemo::MaxLength, &TCustomMemo::SetMaxLength).Default(0);
            p.Bool("ReadOnly", &TCustomMemo::ReadOnly, &TCustomMemo::SetReadOnly).Default(0);
            p.Enum("ScrollBars", ScrollStyleInfo(), &TCustomMemo::ScrollBars,
                   &TCustomMemo::SetScrollBars)
                .Default(0);
            p.Bool("WantReturns", &TCustomMemo::WantReturns, &TCustomMemo::SetWantReturns)
                .Default(1);
            p.Bool("WantTabs", &TCustomMemo::WantTabs, &TCustomMemo::SetWantTabs).Default(0);
            p.Bool("WordWrap", &TCustomMemo::WordWrap, &TCustomMemo::SetWordWrap).Default(1);
            p.Event("OnChange", &TCustomMemo::OnChange, &TCustomMemo::SetOnChange);
        });
    return meta;
}

const TMetaClass& TMemo::StaticClass() {
    static const TClassOf<TMemo> meta("TMemo", &TCustomMemo::StaticClass());
    return meta;
}

TCustomMemo::TCustomMemo(TComponent* owner)
    : TWinControl(owner), m_Lines(std::make_unique<TMemoStrings>(*this)) {
    m_ControlStyle = TControlStyle{csClickEvents, csSetCaption, csDoubleClicks};
    SetBounds(0, 0, 185, 89);
    SetTabStop(true);
    SetColor(clWindow);
}

TCustomMemo::~TCustomMemo() {
    DestroyHandle();
}

void TCustomMemo::CreateParams(TCreateParams& params) {
    // Styles come from the fields each time a window is made, which is why the scroll-bar,
    // word-wrap, border and alignment setters recreate the window.
    TWinControl::CreateParams(params);
    params.BaseClassName = win::WC_EDITA;
    params.Style |= win::WS_TABSTOP | win::ES_MULTILINE | win::ES_AUTOVSCROLL;
    const bool horizontal = m_ScrollBars == ssHorizontal || m_ScrollBars == ssBoth;
    const bool vertical = m_ScrollBars == ssVertical || m_ScrollBars == ssBoth;
    // A multi-line edit with ES_AUTOHSCROLL scrolls sideways instead of wrapping, so ssBoth with
    // WordWrap true still leaves lines unwrapped.
    if (!m_WordWrap || horizontal) {
        params.Style |= win::ES_AUTOHSCROLL;
    }
    if (horizontal) {
        params.Style |= win::WS_HSCROLL;
    }
    if (vertical) {
        params.Style |= win::WS_VSCROLL;
    }
    if (m_ReadOnly) {
        params.Style |= win::ES_READONLY;
    }
    if (m_WantReturns) {
        params.Style |= win::ES_WANTRETURN;
    }
    // taLeftJustify adds no bit, because left is the edit's default.
    if (m_Alignment == taRightJustify) {
        params.Style |= win::ES_RIGHT;
    } else if (m_Alignment == taCenter) {
        params.Style |= win::ES_CENTER;
    }
    if (m_BorderStyle == TEditBorderStyle::bsSingle) {
        params.ExStyle |= win::WS_EX_CLIENTEDGE;
    }
}

void TCustomMemo::CreateHandleState() {
    // The limit is held by the window, so it is applied again to every new window; 0 sends
    // nothing.
    if (m_MaxLength > 0) {
        win::SendMessageA(WindowHandle(), win::EM_LIMITTEXT, static_cast<win::WPARAM>(m_MaxLength),
                          0);
    }
}

void TCustomMemo::SetReadOnly(bool value) {
    // EM_SETREADONLY changes a live window in place, so no recreate is needed; the field keeps the
    // value for the next CreateParams.
    m_ReadOnly = value;
    if (HandleAllocated()) {
        win::SendMessageA(WindowHandle(), win::EM_SETREADONLY, value ? 1 : 0, 0);
    }
}

void TCustomMemo::SetScrollBars(TScrollStyle value) {
    // An equal value returns early and avoids rebuilding the window for nothing.
    if (value == m_ScrollBars) {
        return;
    }
    m_ScrollBars = value;
    RecreateWnd();
}

void TCustomMemo::SetWordWrap(bool value) {
    if (value == m_WordWrap) {
        return;
    }
    m_WordWrap = value;
    RecreateWnd();
}

void TCustomMemo::SetBorderStyle(TEditBorderStyle value) {
    if (value == m_BorderStyle) {
        return;
    }
    m_BorderStyle = value;
    RecreateWnd();
}

void TCustomMemo::SetAlignment(TAlignment value) {
    if (value == m_Alignment) {
        return;
    }
    m_Alignment = value;
    RecreateWnd();
}

void TCustomMemo::SetMaxLength(int value) {
    // A negative value is clamped, so -5 is stored as 0.
    m_MaxLength = std::max(0, value);
    if (HandleAllocated()) {
        win::SendMessageA(WindowHandle(), win::EM_LIMITTEXT, static_cast<win::WPARAM>(m_MaxLength),
                          0);
    }
}

int TCustomMemo::SelStart() {
    // With no window there is no selection, so the result is 0; EM_GETSEL writes the start and end
    // character offsets into the two DWORDs.
    if (!HandleAllocated()) {
        return 0;
    }
    win::DWORD start = 0;
    win::DWORD end = 0;
    win::SendMessageA(WindowHandle(), win::EM_GETSEL, reinterpret_cast<win::WPARAM>(&start),
                      reinterpret_cast<win::LPARAM>(&end));
    return static_cast<int>(start);
}

void TCustomMemo::SetSelStart(int value) {
    // Start and end get the same offset, so the selection collapses to a caret at value.
    win::SendMessageA(Handle(), win::EM_SETSEL, static_cast<win::WPARAM>(value), value);
}

int TCustomMemo::SelLength() {
    if (!HandleAllocated()) {
        return 0;
    }
    win::DWORD start = 0;
    win::DWORD end = 0;
    win::SendMessageA(WindowHandle(), win::EM_GETSEL, reinterpret_cast<win::WPARAM>(&start),
                      reinterpret_cast<win::LPARAM>(&end));
    // Length is end minus start, so a selection from 3 to 7 gives 4.
    return static_cast<int>(end - start);
}

void TCustomMemo::SetSelLength(int value) {
    // Keeps the current start and moves only the end.
    const int start = SelStart();
    win::SendMessageA(Handle(), win::EM_SETSEL, static_cast<win::WPARAM>(start), start + value);
}

std::string TCustomMemo::SelText() {
    const int start = SelStart();
    const int length = SelLength();
    const std::string text = Text();
    // A start at or past the end gives empty text; substr clips a length that runs past the end.
    if (start >= static_cast<int>(text.size())) {
        return {};
    }
    return text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(length));
}

void TCustomMemo::SelectAll() {
    // Start 0 and end -1 select the whole text.
    win::SendMessageA(Handle(), win::EM_SETSEL, 0, -1);
}
void TCustomMemo::ClearSelection() {
    Perform(win::WM_CLEAR, 0, 0);
}
void TCustomMemo::CopyToClipboard() {
    Perform(win::WM_COPY, 0, 0);
}
void TCustomMemo::CutToClipboard() {
    Perform(win::WM_CUT, 0, 0);
}
void TCustomMemo::PasteFromClipboard() {
    Perform(win::WM_PASTE, 0, 0);
}
void TCustomMemo::ScrollCaret() {
    win::SendMessageA(Handle(), win::EM_SCROLLCARET, 0, 0);
}

void TCustomMemo::Change() {
    // Changed runs before the OnChange handler, which is called only when one is set.
    Changed();
    if (m_OnChange) {
        m_OnChange(this);
    }
}

void TCustomMemo::Dispatch(TMessage& message) {
    switch (message.Msg) {
    case CN_COMMAND:
        // The notification code is in the high word of WParam; changes made while the window is
        // being created are not reported.
        if (win::HIWORD(message.WParam) == win::EN_CHANGE && !m_ControlState.Contains(csCreating)) {
            Change();
        }
        return;
    case CM_TEXTCHANGED:
        TWinControl::Dispatch(message);
        // With a window, the edit itself reports the change.
        if (!HandleAllocated()) {
            Change();
        }
        return;
    case win::WM_GETDLGCODE:
        // Tab stays in the memo only with WantTabs; without WantReturns, clearing DLGC_WANTALLKEYS
        // lets dialog keys such as Enter leave the memo.
        TWinControl::Dispatch(message);
        if (m_WantTabs) {
            message.Result |= win::DLGC_WANTTAB;
        } else {
            message.Result &= ~win::DLGC_WANTTAB;
        }
        if (!m_WantReturns) {
            message.Result &= ~win::DLGC_WANTALLKEYS;
        }
        return;
    default:
        TWinControl::Dispatch(message);
        return;
    }
}

} // namespace vcl
