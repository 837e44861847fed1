// Work run from a posted message, once the call that asked for it has been answered: a click a
// client asks for may run a modal loop (the final message box), and a client blocked in its call
// until that box closes could not read the box; a window is subclassed once its creation is over,
// since the toolkit sets its own procedure while the window is created.
#pragma once

#include "accessibility/windows/real_interface.h"

#include <functional>
#include <vector>

namespace accessibility {

class DeferredWork {
public:
    DeferredWork();
    DeferredWork(const DeferredWork&) = delete;
    DeferredWork& operator=(const DeferredWork&) = delete;
    ~DeferredWork();

    void Defer(std::function<void()> work);

private:
    static LRESULT CALLBACK WindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
    void RunPending();

    HWND m_Window = nullptr;
    std::vector<std::function<void()>> m_Pending;
};

} // namespace accessibility
