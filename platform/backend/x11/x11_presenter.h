// Puts a top-level's pixels on its X window and keeps a copy of everything presented, so that
// exposed parts are repainted without asking the core.
#pragma once

#include "platform/backend/backend.h"
#include "platform/backend/x11/x11_connection.h"

#include <X11/Xlib.h>
#include <X11/extensions/XShm.h>

#include <cstdint>
#include <vector>

namespace backend::x11 {

class Presenter {
public:
    Presenter(const Connection& connection, Window window, bool useSharedMemory);
    ~Presenter();
    Presenter(const Presenter&) = delete;
    Presenter& operator=(const Presenter&) = delete;

    // Keeps the pixels that the old and the new size share; the rest is black until presented.
    void Resize(int width, int height);
    // Copies `changed` (window coordinates, clipped to the surface and the window) and shows it.
    void Present(const PixelView& surface, const Rect& changed);
    // Shows `area` again from the copy.
    void Repaint(const Rect& area);

    [[nodiscard]] bool UsesSharedMemory() const { return m_Shm.shmaddr != nullptr; }

private:
    void Allocate(int width, int height);
    [[nodiscard]] bool AllocateShared(int width, int height);
    void AllocatePlain(int width, int height);
    void Release();
    [[nodiscard]] std::uint32_t* Row(int y) const;
    [[nodiscard]] int Stride() const; // in pixels

    const Connection* m_Connection;
    Window m_Window;
    GC m_Gc = nullptr;
    bool m_UseSharedMemory;
    XImage* m_Image = nullptr;
    XShmSegmentInfo m_Shm{};
    std::vector<std::uint32_t> m_Plain; // the copy when shared memory is not used
};

} // namespace backend::x11
