// TvoBitmapList: owns its bitmaps and finds them by name.
#include "skin/bitmap/Vo_bitmap.h"

#include <algorithm>
#include <cctype>

namespace vo {
namespace {

// Case-insensitive byte by byte through std::tolower; the four-iterator std::equal also requires
// equal lengths, so "ab" and "abc" differ.
bool SameText(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

} // namespace

// Returns the new item's index; a null pointer is stored too, and the name lookup skips it.
int TvoBitmapList::Add(std::unique_ptr<TvoBitmap> bitmap) {
    m_Items.push_back(std::move(bitmap));
    return Count() - 1;
}

TvoBitmap* TvoBitmapList::GetImage(int index) const {
    if (index < 0 || index >= Count()) {
        return nullptr;
    }
    return m_Items[static_cast<std::size_t>(index)].get();
}

TvoBitmap* TvoBitmapList::GetBitmapByName(std::string_view name) const {
    // The first bitmap with a matching name wins when names repeat.
    for (const auto& bitmap : m_Items) {
        if (bitmap != nullptr && SameText(bitmap->Name(), name)) {
            return bitmap.get();
        }
    }
    return nullptr;
}

std::unique_ptr<TvoBitmapLink> TvoBitmapList::GetBitmapLink(std::string_view name,
                                                            const win::RECT& rect) const {
    TvoBitmap* bitmap = GetBitmapByName(name);
    if (bitmap == nullptr) {
        return nullptr;
    }
    // Null when no bitmap has that name; the rectangle is passed on as given.
    return bitmap->GetBitmapLink(rect);
}

} // namespace vo
