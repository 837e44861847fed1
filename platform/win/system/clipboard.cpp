/*
 * Movable memory blocks are shared byte vectors held in a handle table keyed by the handle's
 * integer value. The clipboard maps each format to the handle it was given and owns that handle.
 * OpenClipboard and CloseClipboard only set a flag and note the window. EmptyClipboard frees every
 * stored handle and makes the opening window the owner. SetClipboardData checks that the handle
 * suits its format and frees any different handle it replaces. Reading data requires the clipboard
 * to be open; the format query and the owner query do not.
 */
#include "platform/win/system/clipboard.h"

#include "platform/win/detail/handle_table.h"
#include "platform/win/error.h"
#include "platform/win/gdi/objects.h"

#include <map>
#include <vector>

namespace win {

namespace {

struct GlobalBlock {
    std::vector<unsigned char> bytes; // at least one byte, so that a lock is never null
    // The size that was asked for, which is what GlobalSize reports: GlobalAlloc(flags, 0) holds
    // one byte but reports 0.
    SIZE_T size = 0;
    // Raised by GlobalLock and lowered by GlobalUnlock, which refuses to go below zero.
    int locks = 0;
};

detail::HandleTable<GlobalBlock>& Blocks() {
    static detail::HandleTable<GlobalBlock> table;
    return table;
}

// Every caller gets ERROR_INVALID_HANDLE from here on an unknown handle, so none of them sets its
// own error.
std::shared_ptr<GlobalBlock> FindBlock(HGLOBAL block) {
    auto found = Blocks().Find(reinterpret_cast<std::uintptr_t>(block));
    if (found == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
    }
    return found;
}

// One clipboard per process, as the system has one per session.
struct Clipboard {
    // A second OpenClipboard fails until CloseClipboard, even when it comes from the same window.
    bool open = false;
    HWND openedBy = nullptr;
    // Survives CloseClipboard; only EmptyClipboard changes it, possibly to null when the clipboard
    // was opened without a window.
    HWND owner = nullptr;
    std::map<UINT, HANDLE> data;
};

Clipboard& TheClipboard() {
    static Clipboard clipboard;
    return clipboard;
}

void FreeHandle(UINT format, HANDLE handle) {
    if (format == CF_BITMAP) {
        DeleteObject(static_cast<HGDIOBJ>(handle));
    } else {
        GlobalFree(handle);
    }
}

// Clearing after freeing keeps a later empty or replace from freeing the same handles again.
void FreeData(Clipboard& c) {
    for (const auto& [format, handle] : c.data) {
        FreeHandle(format, handle);
    }
    c.data.clear();
}

// Bitmaps travel as GDI handles; everything else in memory blocks.
bool IsValidData(UINT format, HANDLE data) {
    if (format == CF_BITMAP) {
        return GetObjectType(static_cast<HGDIOBJ>(data)) == OBJ_BITMAP;
    }
    // On a miss FindBlock sets ERROR_INVALID_HANDLE, which SetClipboardData then overwrites with
    // ERROR_INVALID_PARAMETER.
    return FindBlock(data) != nullptr;
}

} // namespace

HGLOBAL GlobalAlloc(UINT, SIZE_T bytes) {
    auto block = std::make_shared<GlobalBlock>();
    block->bytes.assign(bytes == 0 ? 1 : bytes, 0);
    block->size = bytes;
    return reinterpret_cast<HGLOBAL>(Blocks().Insert(std::move(block)));
}

LPVOID GlobalLock(HGLOBAL block) {
    const auto found = FindBlock(block);
    if (found == nullptr) {
        return nullptr;
    }
    ++found->locks;
    // bytes is never resized after GlobalAlloc, so every lock returns the same pointer.
    return found->bytes.data();
}

BOOL GlobalUnlock(HGLOBAL block) {
    const auto found = FindBlock(block);
    if (found == nullptr || found->locks == 0) {
        return FALSE;
    }
    --found->locks;
    // With two locks, the first unlock returns TRUE and the second returns FALSE once the count
    // reaches zero.
    return found->locks > 0 ? TRUE : FALSE;
}

SIZE_T GlobalSize(HGLOBAL block) {
    const auto found = FindBlock(block);
    return found == nullptr ? 0 : found->size;
}

HGLOBAL GlobalFree(HGLOBAL block) {
    // The block is removed whatever its lock count is.
    return Blocks().Remove(reinterpret_cast<std::uintptr_t>(block)) != nullptr ? nullptr : block;
}

BOOL OpenClipboard(HWND owner) {
    Clipboard& c = TheClipboard();
    if (c.open) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    c.open = true;
    c.openedBy = owner;
    return TRUE;
}

BOOL CloseClipboard() {
    Clipboard& c = TheClipboard();
    if (!c.open) {
        return FALSE;
    }
    c.open = false;
    c.openedBy = nullptr;
    return TRUE;
}

BOOL EmptyClipboard() {
    Clipboard& c = TheClipboard();
    if (!c.open) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    // The old data is freed before the new owner is set.
    FreeData(c);
    c.owner = c.openedBy;
    return TRUE;
}

HANDLE SetClipboardData(UINT format, HANDLE data) {
    Clipboard& c = TheClipboard();
    if (!c.open || data == nullptr || !IsValidData(format, data)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    // Handing over the handle that is already stored keeps it alive; a different handle frees the
    // old one first.
    if (const auto it = c.data.find(format); it != c.data.end() && it->second != data) {
        FreeHandle(format, it->second);
    }
    c.data[format] = data;
    return data;
}

HANDLE GetClipboardData(UINT format) {
    Clipboard& c = TheClipboard();
    if (!c.open) {
        SetLastError(ERROR_ACCESS_DENIED);
        return nullptr;
    }
    const auto it = c.data.find(format);
    // The handle stays the clipboard's.
    return it == c.data.end() ? nullptr : it->second;
}

BOOL IsClipboardFormatAvailable(UINT format) {
    // Answers without the clipboard being open.
    return TheClipboard().data.contains(format) ? TRUE : FALSE;
}

HWND GetClipboardOwner() {
    return TheClipboard().owner;
}

} // namespace win
