/*
 * Keeps an ordered list of items that the collection owns through unique_ptr. An item joins by
 * passing its collection to its constructor, and it leaves through ExtractItem whether the
 * collection deletes it or it is destroyed on its own. Every add, removal and move reaches the
 * Update hook through Changed, which stays silent while BeginUpdate is counted, so batch
 * operations such as Clear and Assign end with a single Update(nullptr). Notify reports cnAdded
 * after insertion and cnExtracting while the item is still listed.
 */
#include "platform/vcl/collection.h"

#include "platform/vcl/sysutils.h"

#include <algorithm>

namespace vcl {

const TMetaClass& TCollectionItem::StaticClass() {
    static const TClassOf<TCollectionItem> meta("TCollectionItem", &TPersistent::StaticClass());
    return meta;
}

TCollectionItem::TCollectionItem(TCollection* collection) {
    if (collection != nullptr) {
        collection->InsertItem(this);
    }
}

TCollectionItem::~TCollectionItem() {
    if (m_Collection != nullptr) {
        // The collection's unique_ptr still holds this object; releasing it stops a second delete
        // of an item that is already being destroyed.
        static_cast<void>(m_Collection->ExtractItem(this).release());
    }
}

int TCollectionItem::Index() const {
    if (m_Collection == nullptr) {
        return -1;
    }
    for (int i = 0; i < m_Collection->Count(); ++i) {
        if (m_Collection->Items(i) == this) {
            return i;
        }
    }
    return -1;
}

void TCollectionItem::SetIndex(int index) {
    const int current = Index();
    // A detached item (Index -1) cannot move. An index past the end is clamped by MoveItem, and
    // Changed(true) fires even when the clamped move leaves the order as it was.
    if (current >= 0 && current != index) {
        m_Collection->MoveItem(current, index);
        Changed(true);
    }
}

TPersistent* TCollectionItem::GetOwner() const {
    return m_Collection;
}

std::string TCollectionItem::GetNamePath() const {
    if (m_Collection == nullptr) {
        return ClassName();
    }
    // For example, a collection path of "Columns" and index 2 give "Columns[2]".
    return m_Collection->GetNamePath() + "[" + std::to_string(Index()) + "]";
}

void TCollectionItem::Changed(bool allItems) {
    if (m_Collection != nullptr && m_Collection->UpdateCount() == 0) {
        m_Collection->Update(allItems ? nullptr : this);
    }
}

const TMetaClass& TCollection::StaticClass() {
    static const TClassOf<TCollection> meta("TCollection", &TPersistent::StaticClass());
    return meta;
}

TCollection::TCollection(const TMetaClass& itemClass) : m_ItemClass(&itemClass) {}

TCollection::~TCollection() {
    // With the count at 1, Clear's BeginUpdate and EndUpdate take it 1→2→1 and never reach 0, so
    // no Update hook runs during destruction.
    m_UpdateCount = 1; // no change hooks while tearing down
    Clear();
}

TCollectionItem* TCollection::Add() {
    return m_ItemClass->NewItem(*this);
}

TCollectionItem* TCollection::Insert(int index) {
    // Add appends at the end and SetIndex then moves the item; for example, with 3 items Insert(1)
    // adds at index 3 and moves the new item to 1.
    TCollectionItem* item = Add();
    item->SetIndex(index);
    return item;
}

void TCollection::Delete(int index) {
    // ExtractItem sends cnExtracting and detaches the item, so its destructor, which runs when
    // item leaves scope after cnDeleting, does not extract it again.
    std::unique_ptr<TCollectionItem> item = ExtractItem(Items(index));
    Notify(item.get(), TCollectionNotification::cnDeleting);
}

void TCollection::Clear() {
    if (m_Items.empty()) {
        return;
    }
    BeginUpdate();
    while (!m_Items.empty()) {
        // Deleting from the end avoids shifting the remaining items on each step.
        Delete(Count() - 1);
    }
    EndUpdate();
}

TCollectionItem* TCollection::Items(int index) const {
    if (index < 0 || index >= Count()) {
        throw EListError("List index out of bounds (" + std::to_string(index) + ")");
    }
    return m_Items[static_cast<std::size_t>(index)].get();
}

TCollectionItem* TCollection::FindItemID(int id) const {
    for (const auto& item : m_Items) {
        if (item->m_ID == id) {
            return item.get();
        }
    }
    return nullptr;
}

void TCollection::EndUpdate() {
    if (m_UpdateCount > 0 && --m_UpdateCount == 0) {
        Changed();
    }
}

void TCollection::Changed() {
    if (m_UpdateCount == 0) {
        Update(nullptr);
    }
}

void TCollection::Assign(const TPersistent* source) {
    const auto* other = dynamic_cast<const TCollection*>(source);
    if (other == nullptr) {
        TPersistent::Assign(source);
        return;
    }
    // Without this check, Clear would empty the source before it could be copied.
    if (other == this) {
        return;
    }
    BeginUpdate();
    try {
        Clear();
        for (const auto& item : other->m_Items) {
            Add()->Assign(item.get());
        }
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

void TCollection::InsertItem(TCollectionItem* item) {
    m_Items.emplace_back(item);
    item->m_Collection = this;
    // m_NextID only increases, so an item keeps its ID while other items are added, moved or
    // deleted.
    item->m_ID = m_NextID++;
    Notify(item, TCollectionNotification::cnAdded);
    Changed();
}

std::unique_ptr<TCollectionItem> TCollection::ExtractItem(TCollectionItem* item) {
    auto it = std::ranges::find_if(m_Items, [&](const auto& p) { return p.get() == item; });
    if (it == m_Items.end()) {
        throw EListError("Item is not in this collection");
    }
    Notify(item, TCollectionNotification::cnExtracting);
    std::unique_ptr<TCollectionItem> released = std::move(*it);
    m_Items.erase(it);
    item->m_Collection = nullptr;
    Changed();
    return released;
}

void TCollection::MoveItem(int from, int to) {
    // Callers pass a valid from, and to is clamped; with 4 items, MoveItem(0, 9) puts the first
    // item last.
    to = std::clamp(to, 0, Count() - 1);
    std::unique_ptr<TCollectionItem> item = std::move(m_Items[static_cast<std::size_t>(from)]);
    m_Items.erase(m_Items.begin() + from);
    m_Items.insert(m_Items.begin() + to, std::move(item));
}

const TMetaClass& TOwnedCollection::StaticClass() {
    static const TClassOf<TOwnedCollection> meta("TOwnedCollection", &TCollection::StaticClass());
    return meta;
}

} // namespace vcl
