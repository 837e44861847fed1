#include "skin/controls/memo.h"

#include "platform/win/gdi/dc.h"
#include "platform/win/gdi/objects.h"
#include "platform/win/windowing/message_queue.h"
#include "platform/win/windowing/paint.h"
#include "platform/win/windowing/window.h"
#include "skin/controls/graphic_control.h"
#include "skin/controls/scroll_bar.h"

namespace vo {

const vcl::TMetaClass& TVoMemo::StaticClass() {
    static const vcl::TClassOf<TVoMemo> meta(
        "TVoMemo", &vcl::TMemo::StaticClass(), [](vcl::TPublisher<TVoMemo>& p) {
            PublishThemeLink(p);
            p.String("ThemeObject", &TVoMemo::ThemeObject, &TVoMemo::SetThemeObject);
        });
    return meta;
}

TVoMemo::TVoMemo(vcl::TComponent* owner) : vcl::TMemo(owner), m_Theme(this) {
    m_SubScrollBar = std::make_unique<TVoSubScrollBar>(this, [this] { return CreateScrollBar(); });
    AddThemeNotification(this);
}

// The bars leave their parent before they go, so the parent never paints or routes input to a
// freed bar; the pair, and with it both bars, is freed here with the memo.
TVoMemo::~TVoMemo() {
    RemoveThemeNotification(this);
    m_SubScrollBar->SetControl(nullptr);
    m_SubScrollBar.reset();
}

std::unique_ptr<TVoScrollBar> TVoMemo::CreateScrollBar() {
    return std::make_unique<TVoScrollBar>(nullptr);
}

void TVoMemo::SetThemeLink(TvoCustomThemeLink* value) {
    if (m_Theme.SetLink(value)) {
        Invalidate();
    }
}

void TVoMemo::SetThemeObject(const std::string& value) {
    if (m_Theme.SetObjectName(value)) {
        Invalidate();
    }
}

TvoMemoDrawState TVoMemo::DrawState() const {
    if (!Enabled()) {
        return qmdsDisabled;
    }
    if (m_Hovered) {
        return qmdsHot;
    }
    return Focused() ? qmdsFocused : qmdsNormal;
}

void TVoMemo::SetParent(vcl::TWinControl* parent) {
    vcl::TMemo::SetParent(parent);
    if (parent != nullptr && m_SubScrollBar != nullptr) {
        m_SubScrollBar->SetParent(parent);
    }
}

// A new window comes on top of its siblings, the in-place bars among them.
void TVoMemo::CreateWnd() {
    vcl::TMemo::CreateWnd();
    m_SubScrollBar->BringToFront();
}

void TVoMemo::Notification(vcl::TComponent* component, vcl::TOperation operation) {
    if (operation == vcl::opRemove) {
        m_Theme.Forget(component);
    }
    vcl::TMemo::Notification(component, operation);
}

void TVoMemo::Change() {
    DoPaint();
    vcl::TMemo::Change();
}

// The bars see every message first, with the edit's scroll state as it was when the message
// arrived; the paint that follows a scroll brings them up to date.
void TVoMemo::WndProc(vcl::TMessage& message) {
    if (m_SubScrollBar != nullptr) {
        m_SubScrollBar->SubWndProc(message);
    }
    switch (message.Msg) {
    case win::WM_PAINT:
        vcl::TMemo::WndProc(message);
        if (!m_Painting) {
            DoPaint();
        }
        return;
    case win::WM_ERASEBKGND:
        WMEraseBkgnd(message);
        return;
    case win::WM_NCPAINT:
        WMNCPaint(message);
        return;
    case vcl::CM_MOUSEENTER:
        vcl::TMemo::WndProc(message);
        m_Hovered = true;
        MouseEnter();
        return;
    case vcl::CM_MOUSELEAVE:
        vcl::TMemo::WndProc(message);
        m_Hovered = false;
        MouseLeave();
        return;
    case vcl::CN_CTLCOLOREDIT:
    case vcl::CN_CTLCOLORSTATIC:
        CNCtlColor(message);
        return;
    case SNM_THEMEMESSAGE:
        SNMThemeMessage(message);
        return;
    default:
        vcl::TMemo::WndProc(message);
        return;
    }
}

// The edit asks for its colours before it draws: its text goes over the skinned background
// without a box behind the characters, and the edit fills nothing itself (the background is
// this memo's, drawn when the paint is composed).
void TVoMemo::CNCtlColor(vcl::TMessage& message) {
    vcl::TMemo::WndProc(message);
    const auto dc = reinterpret_cast<win::HDC>(message.WParam);
    win::SetBkMode(dc, win::TRANSPARENT);
    message.Result = reinterpret_cast<win::LRESULT>(win::GetStockObject(win::NULL_BRUSH));
}

void TVoMemo::SNMThemeMessage(vcl::TMessage& message) {
    if (!HandleAllocated() || !RepaintsOn(message.WParam)) {
        return;
    }
    win::SendMessageA(WindowHandle(), win::WM_NCPAINT, 1, 0);
    win::InvalidateRect(WindowHandle(), nullptr, 1);
}

} // namespace vo
