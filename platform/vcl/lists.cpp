#include "platform/vcl/lists.h"

#include "platform/vcl/sysutils.h"

#include <algorithm>
#include <string>

namespace vcl {

const TMetaClass& TList::StaticClass() {
    static const TClassOf<TList> meta("TList", &TObject::StaticClass());
    return meta;
}

void TList::CheckIndex(int index) const {
    if (index < 0 || index >= Count()) {
        throw EListError("List index out of bounds (" + std::to_string(index) + ")");
    }
}

int TList::Add(void* item) {
    m_Items.push_back(item);
    // Wraps a vector of untyped pointers behind index-checked operations. Every indexed access,
    // First and Last included, goes through CheckIndex, which raises EListError naming the bad
    // index. The list never frees what it holds: Clear, Delete and Remove only drop the pointers.
    return Count() - 1;
}

void TList::Insert(int index, void* item) {
    // Count() itself is accepted here, which appends the item.
    if (index < 0 || index > Count()) {
        throw EListError("List index out of bounds (" + std::to_string(index) + ")");
    }
    m_Items.insert(m_Items.begin() + index, item);
}

void TList::Delete(int index) {
    CheckIndex(index);
    m_Items.erase(m_Items.begin() + index);
}

int TList::Remove(void* item) {
    const int index = IndexOf(item);
    if (index >= 0) {
        Delete(index);
    }
    return index;
}

void* TList::Extract(void* item) {
    // Returns the item when it was found and removed (first match only), null otherwise, so
    // extracting a null pointer always returns null.
    return Remove(item) >= 0 ? item : nullptr;
}

void TList::Exchange(int index1, int index2) {
    CheckIndex(index1);
    CheckIndex(index2);
    std::swap(m_Items[static_cast<std::size_t>(index1)], m_Items[static_cast<std::size_t>(index2)]);
}

// Both indices are checked against the current count, then the item is erased and reinserted: [a,
// b, c] with Move(0, 2) gives [b, c, a].
void TList::Move(int curIndex, int newIndex) {
    CheckIndex(curIndex);
    CheckIndex(newIndex);
    void* item = m_Items[static_cast<std::size_t>(curIndex)];
    m_Items.erase(m_Items.begin() + curIndex);
    m_Items.insert(m_Items.begin() + newIndex, item);
}

int TList::IndexOf(const void* item) const {
    auto it = std::ranges::find(m_Items, item);
    return it == m_Items.end() ? -1 : static_cast<int>(it - m_Items.begin());
}

void* TList::Items(int index) const {
    CheckIndex(index);
    return m_Items[static_cast<std::size_t>(index)];
}

void TList::SetItems(int index, void* item) {
    CheckIndex(index);
    m_Items[static_cast<std::size_t>(index)] = item;
}

void TList::Pack() {
    // Removes every null entry at once and keeps the order of the rest.
    std::erase(m_Items, nullptr);
}

} // namespace vcl
