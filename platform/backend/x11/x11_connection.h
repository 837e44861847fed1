// The display connection and what every part of the backend reads from it: the screen, the visual
// our 32-bit surfaces map onto, and the atoms of the window-manager conventions we speak.
#pragma once

#include "platform/backend/backend.h"

#include <X11/Xlib.h>

#include <memory>
#include <string>
#include <vector>

namespace backend::x11 {

struct Atoms {
    Atom wmProtocols;
    Atom wmDeleteWindow;
    Atom wmState;
    Atom motifWmHints;
    Atom utf8String;
    Atom netWmName;
    Atom netWmIconName;
    Atom netWmIcon;
    Atom netWmPid;
    Atom netWmUserTime;
    Atom netActiveWindow;
    Atom netWorkarea;
    Atom netCurrentDesktop;
    Atom netSupportingWmCheck;
    Atom netSupported;
    Atom netWmState;
    Atom netWmStateMaximizedVert;
    Atom netWmStateMaximizedHorz;
    Atom netWmStateSkipTaskbar;
    Atom netWmActionMinimize;
    Atom netWmWindowType;
    Atom netWmWindowTypeDialog;
    Atom netWmStrut;
    Atom netWmStrutPartial;
    Atom netSystemTrayOpcode;
    Atom xembedInfo;
    Atom manager;
};

struct DisplayCloser {
    void operator()(Display* display) const { XCloseDisplay(display); }
};
using DisplayPtr = std::unique_ptr<Display, DisplayCloser>;

class Connection {
public:
    // Null when the display cannot be opened or offers no 24-bit true-colour visual.
    [[nodiscard]] static std::unique_ptr<Connection> Open(const std::string& displayName);

    [[nodiscard]] Display* GetDisplay() const { return m_Display.get(); }
    [[nodiscard]] int ScreenNumber() const { return m_Screen; }
    [[nodiscard]] Window Root() const { return m_Root; }
    [[nodiscard]] Visual* GetVisual() const { return m_Visual; }
    [[nodiscard]] int Depth() const { return m_Depth; }
    [[nodiscard]] Colormap GetColormap() const { return m_Colormap; }
    [[nodiscard]] const Atoms& GetAtoms() const { return m_Atoms; }
    [[nodiscard]] bool HasShape() const { return m_HasShape; }
    [[nodiscard]] bool HasSharedMemory() const { return m_HasShm; }
    // The EWMH window manager's check window, or None when no such manager runs.
    [[nodiscard]] Window WindowManagerCheck() const;
    // Reads a 32-bit property as longs (Xlib's format-32 representation); empty when absent.
    [[nodiscard]] std::vector<long> ReadLongs(Window window, Atom property, Atom type) const;

    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

private:
    explicit Connection(DisplayPtr display);
    [[nodiscard]] bool ChooseVisual();

    DisplayPtr m_Display;
    int m_Screen = 0;
    Window m_Root = None;
    Visual* m_Visual = nullptr;
    int m_Depth = 0;
    Colormap m_Colormap = None;
    bool m_OwnsColormap = false;
    bool m_HasShape = false;
    bool m_HasShm = false;
    Atoms m_Atoms{};
};

} // namespace backend::x11
