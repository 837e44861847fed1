#include "skin/bitmap/Vo_utils.h"

#include <iconv.h>

#include <cerrno>
#include <string>

namespace vo {

namespace {

// Names iconv knows for the code pages that skins and descriptions meet.
std::string IconvName(unsigned codePage) {
    switch (codePage) {
    case 0:
    case CP_UTF8:
        return "UTF-8";
    case 932:
        return "CP932";
    case 936:
        return "GBK";
    case 949:
        return "CP949";
    case 950:
        return "BIG5";
    case 20127:
        return "ASCII";
    case 28591:
        return "ISO-8859-1";
    default:
        return "CP" + std::to_string(codePage);
    }
}

// Converts as far as the text is valid in the code page; empty when the code page is unknown.
std::u16string Convert(unsigned codePage, const std::string& text) {
    const iconv_t cd = iconv_open("UTF-16LE", IconvName(codePage).c_str());
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        return {};
    }
    std::string input = text;
    char* in = input.data();
    std::size_t inLeft = input.size();
    // Every input byte gives at most one UTF-16 unit pair.
    std::string output(input.size() * 4 + 4, '\0');
    char* out = output.data();
    std::size_t outLeft = output.size();
    iconv(cd, &in, &inLeft, &out, &outLeft);
    iconv_close(cd);
    const std::size_t bytes = output.size() - outLeft;
    std::u16string result(bytes / 2, u'\0');
    for (std::size_t i = 0; i < result.size(); ++i) {
        result[i] = static_cast<char16_t>(static_cast<unsigned char>(output[2 * i]) |
                                          (static_cast<unsigned char>(output[2 * i + 1]) << 8));
    }
    return result;
}

} // namespace

std::u16string StringToWideString(unsigned codePage, const std::string& text) {
    if (text.empty()) {
        return {};
    }
    std::u16string wide = Convert(codePage, text);
    if (wide.empty() && codePage != 0 && codePage != CP_UTF8) {
        wide = Convert(CP_UTF8, text);
    }
    if (wide.empty()) {
        return std::u16string(text.size(), u'?');
    }
    return wide;
}

} // namespace vo
