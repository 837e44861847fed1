// TList: an ordered list of untyped pointers that raises EListError on a bad index.
#pragma once

#include "platform/vcl/typinfo.h"

#include <vector>

namespace vcl {

class TList : public TObject {
    VCL_DECLARE_CLASS(TList)
public:
    TList() = default;

    int Add(void* item);
    void Insert(int index, void* item);
    void Delete(int index);
    int Remove(void* item); // the index it had, or -1
    void* Extract(void* item);
    void Clear() { m_Items.clear(); }
    void Exchange(int index1, int index2);
    void Move(int curIndex, int newIndex);
    [[nodiscard]] int IndexOf(const void* item) const;
    [[nodiscard]] int Count() const { return static_cast<int>(m_Items.size()); }
    [[nodiscard]] void* Items(int index) const;
    void SetItems(int index, void* item);
    [[nodiscard]] void* First() const { return Items(0); }
    [[nodiscard]] void* Last() const { return Items(Count() - 1); }
    void Pack(); // drops null entries

private:
    void CheckIndex(int index) const;

    std::vector<void*> m_Items;
};

} // namespace vcl
