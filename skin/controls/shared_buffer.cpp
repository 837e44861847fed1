/*
 * Gives a paint its drawing surface. TVoPaintTarget's constructor points the canvas at the shared
 * bitmap, at a bitmap made for this paint, or leaves it on its own DC. Flush copies the painted
 * width by height from that surface to the saved screen DC, and the destructor gives the canvas
 * that DC back and frees a plain GDI bitmap if one was made. The shared bitmap is created on first
 * use and sized once from the screen metrics.
 */
#include "skin/controls/shared_buffer.h"

#include "platform/vcl/graphics.h"
#include "platform/win/gdi/dc.h"
#include "platform/win/gdi/draw.h"
#include "platform/win/gdi/objects.h"
#include "platform/win/messages.h"
#include "platform/win/system/system.h"
#include "skin/bitmap/Vo_utils.h"

namespace vo {

namespace {

// Added to each screen dimension: a 1920×1080 screen gives a 2420×1580 buffer.
constexpr int kSharedBufferMargin = 500;

struct BufferSize {
    int width;
    int height;
};

// A function-local static, so the metrics are read on the first call only; a later change of
// screen size leaves the buffer size as it was.
const BufferSize& SharedSize() {
    static const BufferSize size{win::GetSystemMetrics(win::SM_CXSCREEN) + kSharedBufferMargin,
                                 win::GetSystemMetrics(win::SM_CYSCREEN) + kSharedBufferMargin};
    return size;
}

bool ScreenIsTrueColour() {
    const vcl::TPixelFormat format = CPixelFormat();
    return format == vcl::TPixelFormat::pf24bit || format == vcl::TPixelFormat::pf32bit;
}

} // namespace

// Never destroyed: its DC must not be freed after the screen went away at process exit.
TvoBitmap& SharedBuffer() {
    static auto* buffer = new TvoBitmap;
    return *buffer;
}

int SharedBufferWidth() {
    return SharedSize().width;
}

int SharedBufferHeight() {
    return SharedSize().height;
}

void InitSharedBuffer() {
    SharedBuffer().SetSize(SharedBufferWidth(), SharedBufferHeight());
}

TVoPaintTarget::TVoPaintTarget(vcl::TCanvas& canvas, TVoPerformance mode, int width, int height)
    : m_Canvas(canvas), m_ScreenDc(canvas.Handle()), m_Mode(mode), m_Width(width),
      m_Height(height) {
    switch (mode) {
    case qmpSharedBuffer: {
        TvoBitmap& buffer = SharedBuffer();
        buffer.SetTransparent(false);
        if (buffer.Empty()) {
            InitSharedBuffer();
        }
        // Only the control's width by height corner is cleared; the rest of the buffer keeps
        // whatever earlier paints left there.
        buffer.FillRect({0, 0, width, height}, voTransparentVar);
        canvas.SetHandle(buffer.DC());
        break;
    }
    case qmpDoubleBuffer:
        // A 24- or 32-bit screen gets a TvoBitmap; other depths get a DC and bitmap compatible
        // with the screen, and the DC's previous object is kept so the destructor can select it
        // back before deleting the bitmap.
        if (ScreenIsTrueColour()) {
            m_Own = std::make_unique<TvoBitmap>();
            m_Own->SetSize(width, height);
            m_Own->SetTransparent(false);
            canvas.SetHandle(m_Own->DC());
        } else {
            m_OwnPlainDc = win::CreateCompatibleDC(m_ScreenDc);
            m_OwnPlainBitmap = win::CreateCompatibleBitmap(m_ScreenDc, width, height);
            m_OwnPlainOld =
                win::SelectObject(m_OwnPlainDc, reinterpret_cast<win::HGDIOBJ>(m_OwnPlainBitmap));
            canvas.SetHandle(m_OwnPlainDc);
        }
        break;
    case qmpNoBuffer:
        break;
    }
}

TVoPaintTarget::~TVoPaintTarget() {
    // Done first in every mode, so the canvas never holds a DC that is deleted below.
    m_Canvas.SetHandle(m_ScreenDc);
    if (m_OwnPlainDc != nullptr) {
        win::SelectObject(m_OwnPlainDc, m_OwnPlainOld);
        win::DeleteObject(reinterpret_cast<win::HGDIOBJ>(m_OwnPlainBitmap));
        win::DeleteDC(m_OwnPlainDc);
    }
}

void TVoPaintTarget::Flush() {
    win::HDC source = nullptr;
    switch (m_Mode) {
    case qmpSharedBuffer:
        source = SharedBuffer().DC();
        break;
    case qmpDoubleBuffer:
        // m_Own is set only on the true-colour path, so a null one means the plain DC was made
        // instead.
        source = m_Own != nullptr ? m_Own->DC() : m_OwnPlainDc;
        break;
    case qmpNoBuffer:
        return;
    }
    win::BitBlt(m_ScreenDc, 0, 0, m_Width, m_Height, source, 0, 0, win::SRCCOPY);
}

} // namespace vo
