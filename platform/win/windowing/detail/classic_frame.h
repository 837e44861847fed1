// The classic non-client area that DefWindowProc provides: its size, hit test and painting, the
// move and size loop, caption buttons and the standard scroll bars.
#pragma once

#include "platform/win/windowing/detail/window_object.h"

namespace win::detail {

RECT ClassicClientRect(DWORD style, DWORD exStyle, const RECT& windowRect);
LRESULT ClassicHitTest(Window* window, POINT screen);
void PaintClassicFrame(Window* window, HDC dc);
MINMAXINFO QueryMinMaxInfo(Window* window);

void RunMoveSizeLoop(Window* window, WPARAM command, POINT start);
void TrackCaptionButton(Window* window, LRESULT hit);
UINT SizeCommandEdge(LRESULT hit); // WMSZ_ edge of a sizing hit, 0 for others
void RunContextHelpMode(Window* window);

void PaintScrollBars(Window* window, HDC dc);
RECT ScrollBarRect(const Window* window, int bar); // window coordinates; empty when absent
void TrackScrollBar(Window* window, int bar, POINT screen);

} // namespace win::detail
