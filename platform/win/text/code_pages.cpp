/*
 * Converts text in a code page to UTF-16 through iconv. MultiByteToWideChar checks its arguments,
 * opens a Converter for the name IconvName gives, converts the whole input into a growing
 * u16string, and only then compares its length with the caller's buffer, so sizing with
 * cchWideChar 0 and converting run the same conversion. The Converter owns one iconv descriptor
 * for the call and closes it when it goes out of scope.
 */
#include "platform/win/text/code_pages.h"

#include "platform/win/error.h"

#include <iconv.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace win {

namespace {

// Names iconv knows for the code pages that skins and descriptions meet.
std::string IconvName(UINT codePage) {
    switch (codePage) {
    case CP_ACP:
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
        // Any other code page is passed as CP followed by its number; an iconv that lacks that
        // name leaves IsOpen false and the call fails with ERROR_INVALID_PARAMETER.
        return "CP" + std::to_string(codePage);
    }
}

class Converter {
public:
    explicit Converter(UINT codePage)
        : m_Descriptor(iconv_open("UTF-16LE", IconvName(codePage).c_str())) {}
    ~Converter() {
        if (IsOpen()) {
            iconv_close(m_Descriptor);
        }
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    [[nodiscard]] bool IsOpen() const { return m_Descriptor != reinterpret_cast<iconv_t>(-1); }

    // The whole input as UTF-16; false at the first invalid or incomplete sequence when strict,
    // otherwise that byte becomes U+FFFD and conversion goes on after it.
    bool Convert(const char* bytes, std::size_t size, bool strict, std::u16string& result) {
        // iconv takes a non-const input pointer, so the bytes are copied first.
        std::string input(bytes, size);
        char* in = input.data();
        std::size_t inLeft = input.size();
        while (inLeft > 0) {
            char buffer[256];
            char* out = buffer;
            std::size_t outLeft = sizeof buffer;
            const std::size_t done = iconv(m_Descriptor, &in, &inLeft, &out, &outLeft);
            Append(buffer, sizeof buffer - outLeft, result);
            // E2BIG only means the 256-byte buffer filled; what it held is already appended, so
            // the loop calls iconv again where it stopped.
            if (done != static_cast<std::size_t>(-1) || errno == E2BIG) {
                continue;
            }
            if (strict) {
                return false;
            }
            result.push_back(u'\uFFFD');
            // Skipping one byte and resetting the conversion state resumes after the bad byte:
            // UTF-8 input a, 0xFF, b yields a, U+FFFD, b. A truncated sequence at the end can
            // yield more than one U+FFFD.
            ++in;
            --inLeft;
            iconv(m_Descriptor, nullptr, nullptr, nullptr, nullptr);
        }
        return true;
    }

private:
    static void Append(const char* units, std::size_t bytes, std::u16string& result) {
        // Joins each two output bytes, low byte first, into one unit: 0x41 0x00 gives u'A'.
        for (std::size_t i = 0; i + 1 < bytes; i += 2) {
            result.push_back(
                static_cast<char16_t>(static_cast<unsigned char>(units[i]) |
                                      (static_cast<unsigned char>(units[i + 1]) << 8)));
        }
    }

    iconv_t m_Descriptor;
};

int Fail(DWORD error) {
    SetLastError(error);
    return 0;
}

} // namespace

int MultiByteToWideChar(UINT CodePage, DWORD dwFlags, LPCSTR lpMultiByteStr, int cbMultiByte,
                        LPWSTR lpWideCharStr, int cchWideChar) {
    if (lpMultiByteStr == nullptr || cbMultiByte == 0 || cbMultiByte < -1 || cchWideChar < 0 ||
        (cchWideChar > 0 && lpWideCharStr == nullptr)) {
        return Fail(ERROR_INVALID_PARAMETER);
    }
    Converter converter(CodePage);
    if (!converter.IsOpen()) {
        return Fail(ERROR_INVALID_PARAMETER);
    }
    const std::size_t size =
        cbMultiByte == -1 ? std::strlen(lpMultiByteStr) + 1 : static_cast<std::size_t>(cbMultiByte);
    std::u16string wide;
    if (!converter.Convert(lpMultiByteStr, size, (dwFlags & MB_ERR_INVALID_CHARS) != 0, wide)) {
        return Fail(ERROR_NO_UNICODE_TRANSLATION);
    }
    if (cchWideChar == 0) {
        return static_cast<int>(wide.size());
    }
    if (wide.size() > static_cast<std::size_t>(cchWideChar)) {
        return Fail(ERROR_INSUFFICIENT_BUFFER);
    }
    std::memcpy(lpWideCharStr, wide.data(), wide.size() * sizeof(WCHAR));
    return static_cast<int>(wide.size());
}

} // namespace win
