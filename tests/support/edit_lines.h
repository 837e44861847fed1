// The display lines of an edit window as EM_GETLINE copies them, for the tests that read what the
// message pane shows: one helper, so that every reader gets the same line.
#pragma once

#include "platform/win/controls/controls.h"
#include "platform/win/windowing/message_queue.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace edit_lines {

// Display line `index` of `edit`; empty past the last line or when the control copies nothing.
[[nodiscard]] inline std::string DisplayLine(win::HWND edit, int index) {
    const auto start =
        win::SendMessageA(edit, win::EM_LINEINDEX, static_cast<win::WPARAM>(index), 0);
    const auto length =
        win::SendMessageA(edit, win::EM_LINELENGTH, static_cast<win::WPARAM>(start), 0);
    std::string line(static_cast<std::size_t>(std::max<win::LRESULT>(length, 1)) + 1, '\0');
    // EM_GETLINE takes the buffer's size in its first word.
    const auto size = static_cast<win::WORD>(line.size());
    std::memcpy(line.data(), &size, sizeof size);
    const auto copied = win::SendMessageA(edit, win::EM_GETLINE, static_cast<win::WPARAM>(index),
                                          reinterpret_cast<win::LPARAM>(line.data()));
    line.resize(static_cast<std::size_t>(std::max<win::LRESULT>(copied, 0)));
    return line;
}

} // namespace edit_lines
