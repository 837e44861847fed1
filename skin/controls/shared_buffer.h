// The one off-screen bitmap that controls with the shared-buffer mode paint into, a little larger
// than the screen so that any control fits.
#pragma once

#include "skin/bitmap/Vo_bitmap.h"
#include "skin/controls/control_types.h"

#include <memory>

namespace vo {

// Empty until the first shared-buffer paint sizes it with InitSharedBuffer.
[[nodiscard]] TvoBitmap& SharedBuffer();
// The size the buffer takes: the screen's, plus 500 in each direction, fixed at first use.
[[nodiscard]] int SharedBufferWidth();
[[nodiscard]] int SharedBufferHeight();
void InitSharedBuffer();

// The target of one paint in the given mode: the canvas's own DC, the shared bitmap or a bitmap
// made for this paint. Copies what was painted to the canvas's DC when finished; a paint that
// raises copies nothing but still frees its bitmap and gives the canvas its DC back.
class TVoPaintTarget {
public:
    TVoPaintTarget(vcl::TCanvas& canvas, TVoPerformance mode, int width, int height);
    ~TVoPaintTarget();
    TVoPaintTarget(const TVoPaintTarget&) = delete;
    TVoPaintTarget& operator=(const TVoPaintTarget&) = delete;

    // Copies the painted rectangle to the screen DC; call once painting succeeded.
    void Flush();

private:
    vcl::TCanvas& m_Canvas;
    win::HDC m_ScreenDc;
    TVoPerformance m_Mode;
    int m_Width;
    int m_Height;
    std::unique_ptr<TvoBitmap> m_Own;
    win::HDC m_OwnPlainDc = nullptr;
    win::HBITMAP m_OwnPlainBitmap = nullptr;
    win::HGDIOBJ m_OwnPlainOld = nullptr;
};

} // namespace vo
