#include "platform/backend/x11/x11_presenter.h"

#include <X11/Xutil.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <sys/socket.h>

#include <algorithm>
#include <bit>

namespace backend::x11 {

namespace {

// The server reaches a shared segment only when it runs on this machine, which a local
// (Unix-domain) connection shows; asking to attach over TCP would fail with a protocol error.
bool IsLocalConnection(Display* display) {
    sockaddr_storage address{};
    socklen_t length = sizeof(address);
    if (getsockname(ConnectionNumber(display), reinterpret_cast<sockaddr*>(&address), &length) !=
        0) {
        return false;
    }
    return address.ss_family == AF_UNIX;
}

Rect Intersect(const Rect& a, const Rect& b) {
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
            std::min(a.bottom, b.bottom)};
}

} // namespace

Presenter::Presenter(const Connection& connection, Window window, bool useSharedMemory)
    : m_Connection(&connection), m_Window(window),
      m_UseSharedMemory(useSharedMemory && connection.HasSharedMemory() &&
                        IsLocalConnection(connection.GetDisplay())) {
    m_Gc = XCreateGC(connection.GetDisplay(), window, 0, nullptr);
}

Presenter::~Presenter() {
    Release();
    XFreeGC(m_Connection->GetDisplay(), m_Gc);
}

void Presenter::Resize(int width, int height) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    if (m_Image != nullptr && m_Image->width == width && m_Image->height == height) {
        return;
    }
    std::vector<std::uint32_t> kept;
    int keptWidth = 0;
    int keptHeight = 0;
    if (m_Image != nullptr) {
        keptWidth = std::min(width, m_Image->width);
        keptHeight = std::min(height, m_Image->height);
        kept.resize(static_cast<std::size_t>(keptWidth) * keptHeight);
        for (int y = 0; y < keptHeight; ++y) {
            std::copy_n(Row(y), keptWidth, kept.data() + static_cast<std::size_t>(y) * keptWidth);
        }
    }
    Release();
    Allocate(width, height);
    for (int y = 0; y < keptHeight; ++y) {
        std::copy_n(kept.data() + static_cast<std::size_t>(y) * keptWidth, keptWidth, Row(y));
    }
}

void Presenter::Present(const PixelView& surface, const Rect& changed) {
    if (m_Image == nullptr || surface.pixels == nullptr || surface.width <= 0 ||
        surface.height <= 0 || surface.stride < surface.width) {
        return;
    }
    const Rect area = Intersect(changed, {0, 0, std::min(surface.width, m_Image->width),
                                          std::min(surface.height, m_Image->height)});
    if (area.IsEmpty()) {
        return;
    }
    // No wait for the server to read earlier puts from the shared segment: one it reads late
    // shows pixels newer than those it was issued for, never older ones, and the put issued
    // after them shows the same pixels again. Waiting costs a round trip per present, long
    // behind a busy server and longer the larger the window.
    for (int y = area.top; y < area.bottom; ++y) {
        const std::uint32_t* source =
            surface.pixels + static_cast<std::ptrdiff_t>(y) * surface.stride + area.left;
        std::copy_n(source, area.Width(), Row(y) + area.left);
    }
    Repaint(area);
}

void Presenter::Repaint(const Rect& area) {
    if (m_Image == nullptr) {
        return;
    }
    const Rect clipped = Intersect(area, {0, 0, m_Image->width, m_Image->height});
    if (clipped.IsEmpty()) {
        return;
    }
    Display* display = m_Connection->GetDisplay();
    if (UsesSharedMemory()) {
        XShmPutImage(display, m_Window, m_Gc, m_Image, clipped.left, clipped.top, clipped.left,
                     clipped.top, static_cast<unsigned>(clipped.Width()),
                     static_cast<unsigned>(clipped.Height()), False);
    } else {
        XPutImage(display, m_Window, m_Gc, m_Image, clipped.left, clipped.top, clipped.left,
                  clipped.top, static_cast<unsigned>(clipped.Width()),
                  static_cast<unsigned>(clipped.Height()));
    }
}

void Presenter::Allocate(int width, int height) {
    if (!m_UseSharedMemory || !AllocateShared(width, height)) {
        AllocatePlain(width, height);
    }
}

bool Presenter::AllocateShared(int width, int height) {
    Display* display = m_Connection->GetDisplay();
    XImage* image = XShmCreateImage(
        display, m_Connection->GetVisual(), static_cast<unsigned>(m_Connection->Depth()), ZPixmap,
        nullptr, &m_Shm, static_cast<unsigned>(width), static_cast<unsigned>(height));
    if (image == nullptr) {
        return false;
    }
    if (image->bits_per_pixel != 32) {
        XDestroyImage(image);
        return false;
    }
    const auto size = static_cast<std::size_t>(image->bytes_per_line) * image->height;
    m_Shm.shmid = shmget(IPC_PRIVATE, size, IPC_CREAT | 0600);
    if (m_Shm.shmid < 0) {
        XDestroyImage(image);
        m_Shm = {};
        return false;
    }
    void* address = shmat(m_Shm.shmid, nullptr, 0);
    if (address == reinterpret_cast<void*>(-1)) {
        shmctl(m_Shm.shmid, IPC_RMID, nullptr);
        XDestroyImage(image);
        m_Shm = {};
        return false;
    }
    m_Shm.shmaddr = static_cast<char*>(address);
    m_Shm.readOnly = True;
    image->data = m_Shm.shmaddr; // a new segment is zero-filled by the system
    XShmAttach(display, &m_Shm);
    XSync(display, False);
    // Removed now so that the segment goes away with the last detach, even after a crash.
    shmctl(m_Shm.shmid, IPC_RMID, nullptr);
    m_Image = image;
    return true;
}

void Presenter::AllocatePlain(int width, int height) {
    m_Plain.assign(static_cast<std::size_t>(width) * height, 0);
    m_Image = XCreateImage(m_Connection->GetDisplay(), m_Connection->GetVisual(),
                           static_cast<unsigned>(m_Connection->Depth()), ZPixmap, 0,
                           reinterpret_cast<char*>(m_Plain.data()), static_cast<unsigned>(width),
                           static_cast<unsigned>(height), 32, width * 4);
    if (m_Image != nullptr) {
        // The words are in this machine's order; Xlib swaps for a server of the other order.
        m_Image->byte_order = std::endian::native == std::endian::little ? LSBFirst : MSBFirst;
    }
}

void Presenter::Release() {
    if (m_Image == nullptr) {
        return;
    }
    Display* display = m_Connection->GetDisplay();
    if (UsesSharedMemory()) {
        XShmDetach(display, &m_Shm);
        XSync(display, False);
        shmdt(m_Shm.shmaddr);
        m_Shm = {};
    }
    m_Image->data = nullptr; // the pixels are ours, not Xlib's
    XDestroyImage(m_Image);
    m_Image = nullptr;
    m_Plain.clear();
}

std::uint32_t* Presenter::Row(int y) const {
    return reinterpret_cast<std::uint32_t*>(m_Image->data) +
           static_cast<std::ptrdiff_t>(y) * Stride();
}

int Presenter::Stride() const {
    return m_Image->bytes_per_line / 4;
}

} // namespace backend::x11
