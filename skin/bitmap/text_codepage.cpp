#include "skin/bitmap/Vo_utils.h"

#include "platform/win/text/code_pages.h"

#include <limits>
#include <string>

namespace vo {

namespace {

// The whole text in the code page as UTF-16; empty when the code page is unknown or the text is
// not valid in it.
std::u16string Convert(unsigned codePage, const std::string& text) {
    if (text.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        return {};
    }
    const int size = static_cast<int>(text.size());
    const int length = win::MultiByteToWideChar(codePage, win::MB_ERR_INVALID_CHARS, text.data(),
                                                size, nullptr, 0);
    if (length <= 0) {
        return {};
    }
    std::u16string wide(static_cast<std::size_t>(length), u'\0');
    win::MultiByteToWideChar(codePage, win::MB_ERR_INVALID_CHARS, text.data(), size, wide.data(),
                             length);
    return wide;
}

} // namespace

std::u16string StringToWideString(unsigned codePage, const std::string& text) {
    if (text.empty()) {
        return {};
    }
    std::u16string wide = Convert(codePage, text);
    if (wide.empty() && codePage != win::CP_ACP && codePage != win::CP_UTF8) {
        wide = Convert(win::CP_ACP, text);
    }
    if (wide.empty()) {
        return std::u16string(text.size(), u'?');
    }
    return wide;
}

} // namespace vo
