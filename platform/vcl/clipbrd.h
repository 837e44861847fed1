// The toolkit's view of the process-wide clipboard: text, and pictures as platform bitmaps.
#pragma once

#include "platform/vcl/persistent.h"
#include "platform/win/types.h"

#include <string>

namespace vcl {

class TClipboard : public TPersistent {
    VCL_DECLARE_CLASS(TClipboard)
public:
    TClipboard() = default;

    // Nested opening is counted; the platform clipboard stays open until the last Close.
    void Open();
    void Close();
    void Clear();
    [[nodiscard]] bool HasFormat(win::UINT format) const;

    [[nodiscard]] std::string AsText();
    void SetAsText(const std::string& text);
    // Hands `data` to the clipboard, which owns it from then on.
    void SetAsHandle(win::UINT format, win::HANDLE data);
    [[nodiscard]] win::HANDLE GetAsHandle(win::UINT format);

    // Bitmaps and pictures arrive as CF_BITMAP copies; other objects may assign themselves.
    void Assign(const TPersistent* source) override;

private:
    int m_OpenCount = 0;
};

// The process-wide clipboard object.
[[nodiscard]] TClipboard* Clipboard();

} // namespace vcl
