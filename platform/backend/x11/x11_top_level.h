// One undecorated top-level X window: its hints for the window manager, title, icon, shape,
// geometry and the presenter that shows its surface.
#pragma once

#include "platform/backend/backend.h"
#include "platform/backend/x11/x11_connection.h"
#include "platform/backend/x11/x11_presenter.h"

#include <X11/Xlib.h>

#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace backend::x11 {

struct InputContextCloser {
    void operator()(XIC context) const { XDestroyIC(context); }
};
using InputContextPtr = std::unique_ptr<std::remove_pointer_t<XIC>, InputContextCloser>;

class TopLevel {
public:
    TopLevel(const Connection& connection, const Rect& bounds, bool useSharedMemory);
    ~TopLevel();
    TopLevel(const TopLevel&) = delete;
    TopLevel& operator=(const TopLevel&) = delete;

    [[nodiscard]] Window GetWindow() const { return m_Window; }
    [[nodiscard]] TopLevelId Id() const { return m_Window; }

    [[nodiscard]] XIC InputContext() const { return m_InputContext.get(); }
    void SetInputContext(InputContextPtr context) { m_InputContext = std::move(context); }

    // Where the program last asked for the window or the window system last put it.
    [[nodiscard]] const Rect& Bounds() const { return m_Bounds; }
    void SetBounds(const Rect& bounds);
    // Records what the window system reports; true when it differs from what we knew. A report
    // produced before the server saw our latest request (`serial`: the last request it had
    // processed) is stale: our request replaces it.
    [[nodiscard]] bool NoteConfigured(const Rect& bounds, unsigned long serial);

    void Map();
    void Withdraw();
    [[nodiscard]] bool Mapped() const { return m_Mapped; }
    void SetMapped(bool mapped) { m_Mapped = mapped; }
    [[nodiscard]] bool Iconic() const { return m_Iconic; }
    void SetIconic(bool iconic) { m_Iconic = iconic; }
    // Maximized as last asked by the program or told by the window manager. While a request is
    // on its way, the manager's older word is no news.
    [[nodiscard]] bool Maximized() const { return m_Maximized; }
    [[nodiscard]] bool MaximizeAsked() const { return m_MaximizeAsked; }
    void AskMaximized(bool maximized, bool managerAnswers) {
        m_Maximized = maximized;
        m_MaximizeAsked = managerAnswers;
    }
    // What the manager now says; true when that is a change of its own. Only a change of the
    // property (`answer`) answers a request; a configure on the way may come before it.
    [[nodiscard]] bool NoteMaximized(bool maximized, bool answer);
    [[nodiscard]] bool ActivateOnMap() const { return m_ActivateOnMap; }
    void SetActivateOnMap(bool activate) { m_ActivateOnMap = activate; }

    void SetShape(std::span<const Rect> rects);
    void SetTitle(std::string_view utf8);
    void SetIcon(const PixelView& icon);
    // _NET_WM_USER_TIME 0 asks an EWMH manager not to activate the window when it maps.
    void SetUserTime(unsigned long time);
    void SetCursor(Cursor cursor);

    [[nodiscard]] Presenter& GetPresenter() { return *m_Presenter; }

private:
    void SetWindowManagerHints();
    void SetNormalHints();

    const Connection* m_Connection;
    Window m_Window = None;
    Rect m_Bounds;
    unsigned long m_ConfigureSerial = 0; // the serial of our latest move or resize
    bool m_Mapped = false;
    bool m_Iconic = false;
    bool m_Maximized = false;
    bool m_MaximizeAsked = false;
    bool m_ActivateOnMap = false;
    std::unique_ptr<Presenter> m_Presenter;
    InputContextPtr m_InputContext;
};

// WM_CLASS: the instance is the program's name, the class the same name capitalised, as desktops
// expect when they match windows to their menu entries ("m640-upgrade", "M640-upgrade").
[[nodiscard]] std::string ProgramName();
[[nodiscard]] std::string ClassNameOf(std::string_view name);

// Bounds that an X window can have: positions in 16 bits, sizes from 1 (X refuses 0) up to a
// limit that keeps the presenter's copy of absurd requests affordable.
[[nodiscard]] Rect Storable(const Rect& bounds);

} // namespace backend::x11
