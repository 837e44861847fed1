// The live windows by handle, the stacking order of the top-levels, and the windows destroyed
// while a window procedure may still be running. Handle checks answer as the interface does.
#pragma once

#include "platform/win/windowing/detail/window_object.h"

#include <memory>
#include <vector>

namespace win::detail {

// Null and ERROR_INVALID_WINDOW_HANDLE for a null, stale or unknown handle.
Window* FromHandle(HWND hwnd);
Window* FromHandleQuiet(HWND hwnd);
bool IsAlive(const Window* window);

// Gives the window its handle and makes it findable.
Window* AddWindow(std::unique_ptr<Window> window);
// Takes a window out of the table; its object lives on until no procedure is running.
void RetireWindow(Window* window);
void FreeRetiredWindows();

// The desktop window: the whole screen, parent of the top-levels in the interface's eyes.
Window* Desktop();

// Top-levels in stacking order, topmost first.
const std::vector<Window*>& TopLevels();
// The list a window is stacked in: its parent's children or the top-levels.
std::vector<Window*>& SiblingsOf(const Window* window);

// Marks a window procedure as running for as long as it lives, so that retired windows are not
// freed under it.
class ProcedureCall {
public:
    ProcedureCall();
    ~ProcedureCall();
    ProcedureCall(const ProcedureCall&) = delete;
    ProcedureCall& operator=(const ProcedureCall&) = delete;
};

// Calls the window's procedure; 0 for a dead window or one without a procedure.
LRESULT Send(Window* window, UINT msg, WPARAM wParam, LPARAM lParam);

} // namespace win::detail
