/*
 * Wraps the process-wide platform clipboard in one TClipboard that is built on first use. Open and
 * Close keep a nesting count, so each operation here opens and closes around its own work and
 * still runs unchanged inside a caller's outer Open. The platform clipboard is opened only when
 * the count goes from 0 to 1 and closed only when it returns to 0. Text moves as CF_TEXT in global
 * memory, and a bitmap or picture is copied into a new platform bitmap that is handed over as
 * CF_BITMAP.
 */
#include "platform/vcl/clipbrd.h"

#include "platform/vcl/graphics.h"
#include "platform/vcl/sysutils.h"
#include "platform/win/gdi/dc_savers.h"
#include "platform/win/gdi/gdi.h"
#include "platform/win/system/clipboard.h"
#include "platform/win/windowing/paint.h"

#include <cstring>

namespace vcl {

const TMetaClass& TClipboard::StaticClass() {
    static const TClassOf<TClipboard> meta("TClipboard", &TPersistent::StaticClass());
    return meta;
}

TClipboard* Clipboard() {
    static TClipboard clipboard;
    return &clipboard;
}

void TClipboard::Open() {
    // Only the first Open touches the platform; if that fails the count stays unchanged, so no
    // Close is owed.
    if (m_OpenCount == 0 && !win::OpenClipboard(nullptr)) {
        throw Exception("Cannot open clipboard");
    }
    ++m_OpenCount;
}

void TClipboard::Close() {
    // An unmatched Close is ignored rather than driving the count negative.
    if (m_OpenCount == 0) {
        return;
    }
    if (--m_OpenCount == 0) {
        win::CloseClipboard();
    }
}

void TClipboard::Clear() {
    Open();
    win::EmptyClipboard();
    Close();
}

bool TClipboard::HasFormat(win::UINT format) const {
    return win::IsClipboardFormatAvailable(format) != 0;
}

std::string TClipboard::AsText() {
    Open();
    std::string text;
    if (const win::HANDLE data = win::GetClipboardData(win::CF_TEXT)) {
        const auto* chars = static_cast<const char*>(win::GlobalLock(data));
        // strnlen bounds the read by the block size, so text with no terminator inside the block
        // is cut at the block's end.
        text.assign(chars, strnlen(chars, win::GlobalSize(data)));
        win::GlobalUnlock(data);
    }
    Close();
    return text;
}

void TClipboard::SetAsText(const std::string& text) {
    const win::HGLOBAL block = win::GlobalAlloc(win::GHND, text.size() + 1);
    std::memcpy(win::GlobalLock(block), text.c_str(), text.size() + 1);
    win::GlobalUnlock(block);
    SetAsHandle(win::CF_TEXT, block);
}

void TClipboard::SetAsHandle(win::UINT format, win::HANDLE data) {
    Open();
    win::EmptyClipboard();
    win::SetClipboardData(format, data);
    Close();
}

win::HANDLE TClipboard::GetAsHandle(win::UINT format) {
    Open();
    const win::HANDLE data = win::GetClipboardData(format);
    Close();
    return data;
}

namespace {

// A platform bitmap of the same size and pixels, for the clipboard to own.
win::HBITMAP CopyOfBitmap(TBitmap& bitmap) {
    const win::HDC screen = win::GetDC(nullptr);
    const win::HBITMAP copy = win::CreateCompatibleBitmap(screen, bitmap.Width(), bitmap.Height());
    const win::HDC dc = win::CreateCompatibleDC(screen);
    // The screen DC is only needed to create compatible objects, so it is released at once.
    win::ReleaseDC(nullptr, screen);
    {
        // The enclosing block ends target's lifetime before DeleteDC runs.
        const gdi_scope::SelectedObject target(dc, reinterpret_cast<win::HGDIOBJ>(copy));
        win::BitBlt(dc, 0, 0, bitmap.Width(), bitmap.Height(), bitmap.Canvas()->Handle(), 0, 0,
                    win::SRCCOPY);
    }
    win::DeleteDC(dc);
    return copy;
}

} // namespace

void TClipboard::Assign(const TPersistent* source) {
    auto* bitmap = dynamic_cast<TBitmap*>(const_cast<TPersistent*>(source));
    // A picture counts only when its graphic is a bitmap; any other picture goes to the base
    // Assign.
    if (auto* picture = dynamic_cast<const TPicture*>(source)) {
        bitmap = dynamic_cast<TBitmap*>(picture->Graphic());
    }
    if (bitmap == nullptr) {
        TPersistent::Assign(source);
        return;
    }
    SetAsHandle(win::CF_BITMAP, CopyOfBitmap(*bitmap));
}

} // namespace vcl
