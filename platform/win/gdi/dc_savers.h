// Savers for device-context state: each one undoes at the end of its scope what it changed, so a
// drawing routine that returns early or throws leaves the DC as it found it. They are our helpers,
// not part of the interface, hence outside namespace win.
#pragma once

#include "platform/win/gdi/dc.h"
#include "platform/win/gdi/objects.h"
#include "platform/win/windowing/paint.h"

namespace gdi_scope {

// SaveDC now, RestoreDC to that level at the end: every change made meanwhile is undone, the
// saves of callees that forgot to restore included.
class SavedDc {
public:
    explicit SavedDc(win::HDC dc) : m_Dc(dc), m_Level(win::SaveDC(dc)) {}
    ~SavedDc() {
        if (m_Level > 0) {
            win::RestoreDC(m_Dc, m_Level);
        }
    }
    SavedDc(const SavedDc&) = delete;
    SavedDc& operator=(const SavedDc&) = delete;

private:
    win::HDC m_Dc;
    int m_Level;
};

// Selects a pen, brush, font or bitmap and selects the one it replaced again at the end. Clip
// regions are not objects that can be re-selected this way; SavedDc covers the clip.
class SelectedObject {
public:
    SelectedObject(win::HDC dc, win::HGDIOBJ object)
        : m_Dc(dc), m_Previous(win::SelectObject(dc, object)) {}
    ~SelectedObject() {
        if (m_Previous != nullptr) {
            win::SelectObject(m_Dc, m_Previous);
        }
    }
    SelectedObject(const SelectedObject&) = delete;
    SelectedObject& operator=(const SelectedObject&) = delete;

    // False when the DC or the object was refused; nothing is re-selected then.
    [[nodiscard]] bool Selected() const { return m_Previous != nullptr; }

private:
    win::HDC m_Dc;
    win::HGDIOBJ m_Previous;
};

// One attribute of the DC set for the scope, given back its previous value at the end. `kFailed`
// is what the setter answers when it changed nothing.
template <typename T, T (*Set)(win::HDC, T), T kFailed> class Attribute {
public:
    Attribute(win::HDC dc, T value) : m_Dc(dc), m_Previous(Set(dc, value)) {}
    ~Attribute() {
        if (m_Previous != kFailed) {
            Set(m_Dc, m_Previous);
        }
    }
    Attribute(const Attribute&) = delete;
    Attribute& operator=(const Attribute&) = delete;

private:
    win::HDC m_Dc;
    T m_Previous;
};

using TextColor = Attribute<win::COLORREF, win::SetTextColor, win::CLR_INVALID>;
using BkColor = Attribute<win::COLORREF, win::SetBkColor, win::CLR_INVALID>;
using BkMode = Attribute<int, win::SetBkMode, 0>;

// The DC of a window's paint: BeginPaint now, EndPaint at the end.
class Painting {
public:
    explicit Painting(win::HWND hwnd) : m_Window(hwnd), m_Dc(win::BeginPaint(hwnd, &m_Paint)) {}
    ~Painting() {
        if (m_Dc != nullptr) {
            win::EndPaint(m_Window, &m_Paint);
        }
    }
    Painting(const Painting&) = delete;
    Painting& operator=(const Painting&) = delete;

    [[nodiscard]] win::HDC Dc() const { return m_Dc; }

private:
    win::HWND m_Window;
    win::PAINTSTRUCT m_Paint{};
    win::HDC m_Dc;
};

} // namespace gdi_scope
