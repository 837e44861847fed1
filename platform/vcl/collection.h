// Collections: ordered, owned lists of items of one class, stored in descriptions as "< >".
#pragma once

#include "platform/vcl/persistent.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vcl {

class TCollection;

enum class TCollectionNotification : std::uint8_t { cnAdded, cnExtracting, cnDeleting };

class TCollectionItem : public TPersistent {
    VCL_DECLARE_CLASS(TCollectionItem)
public:
    // With a collection, the collection owns the new item.
    explicit TCollectionItem(TCollection* collection);
    ~TCollectionItem() override;

    [[nodiscard]] TCollection* Collection() const { return m_Collection; }
    [[nodiscard]] int ID() const { return m_ID; }
    [[nodiscard]] int Index() const;
    virtual void SetIndex(int index);
    [[nodiscard]] virtual std::string DisplayName() const { return ClassName(); }
    [[nodiscard]] TPersistent* GetOwner() const override;
    [[nodiscard]] std::string GetNamePath() const override;

protected:
    void Changed(bool allItems);

private:
    friend class TCollection;
    TCollection* m_Collection = nullptr;
    int m_ID = 0;
};

class TCollection : public TPersistent {
    VCL_DECLARE_CLASS(TCollection)
public:
    explicit TCollection(const TMetaClass& itemClass);
    ~TCollection() override;

    [[nodiscard]] const TMetaClass& ItemClass() const { return *m_ItemClass; }
    TCollectionItem* Add();
    TCollectionItem* Insert(int index);
    void Delete(int index);
    void Clear();
    [[nodiscard]] int Count() const { return static_cast<int>(m_Items.size()); }
    [[nodiscard]] TCollectionItem* Items(int index) const;
    [[nodiscard]] TCollectionItem* FindItemID(int id) const;
    void BeginUpdate() { ++m_UpdateCount; }
    void EndUpdate();
    [[nodiscard]] int UpdateCount() const { return m_UpdateCount; }

    // Copies the items: clears, then adds one item per source item and assigns it.
    void Assign(const TPersistent* source) override;

protected:
    // Hooks: an item (nullptr: all items) changed; an item was added or is going away.
    virtual void Update(TCollectionItem*) {}
    virtual void Notify(TCollectionItem*, TCollectionNotification) {}
    void Changed();

private:
    friend class TCollectionItem;
    void InsertItem(TCollectionItem* item);
    [[nodiscard]] std::unique_ptr<TCollectionItem> ExtractItem(TCollectionItem* item);
    void MoveItem(int from, int to);

    const TMetaClass* m_ItemClass;
    std::vector<std::unique_ptr<TCollectionItem>> m_Items;
    int m_NextID = 0;
    int m_UpdateCount = 0;
};

// A collection that knows the persistent object it belongs to (for name paths).
class TOwnedCollection : public TCollection {
    VCL_DECLARE_CLASS(TOwnedCollection)
public:
    TOwnedCollection(TPersistent* owner, const TMetaClass& itemClass)
        : TCollection(itemClass), m_Owner(owner) {}
    [[nodiscard]] TPersistent* GetOwner() const override { return m_Owner; }

private:
    TPersistent* m_Owner;
};

} // namespace vcl
