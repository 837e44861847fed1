// TStrings, the abstract list of strings with associated objects, and TStringList, its
// in-memory implementation. Stored in descriptions as the list property "Strings".
#pragma once

#include "platform/vcl/persistent.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace vcl {

class TStream;

class TStrings : public TPersistent {
    VCL_DECLARE_CLASS(TStrings)
public:
    [[nodiscard]] virtual int Count() const = 0;
    [[nodiscard]] virtual std::string Strings(int index) const = 0;
    virtual void SetStrings(int index, const std::string& value);
    [[nodiscard]] virtual TObject* Objects(int index) const;
    virtual void SetObjects(int index, TObject* object);
    virtual void Insert(int index, const std::string& value) = 0;
    virtual void Delete(int index) = 0;
    virtual void Clear() = 0;

    virtual int Add(const std::string& value);
    int AddObject(const std::string& value, TObject* object);
    void InsertObject(int index, const std::string& value, TObject* object);
    void AddStrings(const TStrings& strings);
    // Case-insensitive, as names are compared throughout the toolkit.
    [[nodiscard]] virtual int IndexOf(const std::string& value) const;
    [[nodiscard]] int IndexOfObject(const TObject* object) const;
    virtual void Exchange(int index1, int index2);
    void Move(int curIndex, int newIndex);
    [[nodiscard]] bool Equals(const TStrings& other) const;

    // Every line followed by a carriage return and a line feed. SetText splits at CR LF, CR or
    // LF; a break at the very end does not start another line.
    [[nodiscard]] virtual std::string Text() const;
    virtual void SetText(const std::string& text);
    [[nodiscard]] std::string CommaText() const;
    void LoadFromStream(TStream& stream);
    void SaveToStream(TStream& stream) const;

    void BeginUpdate();
    void EndUpdate();
    [[nodiscard]] int UpdateCount() const { return m_UpdateCount; }

    void Assign(const TPersistent* source) override;
    void DefineProperties(TFiler& filer) override;

protected:
    // Told when the first BeginUpdate starts (true) and the last EndUpdate ends (false).
    virtual void SetUpdateState(bool) {}
    [[noreturn]] void IndexError(int index) const;

private:
    int m_UpdateCount = 0;
};

enum class TDuplicates : std::uint8_t { dupIgnore, dupAccept, dupError };

class TStringList : public TStrings {
    VCL_DECLARE_CLASS(TStringList)
public:
    TStringList() = default;

    [[nodiscard]] int Count() const override { return static_cast<int>(m_List.size()); }
    [[nodiscard]] std::string Strings(int index) const override;
    void SetStrings(int index, const std::string& value) override;
    [[nodiscard]] TObject* Objects(int index) const override;
    void SetObjects(int index, TObject* object) override;
    void Insert(int index, const std::string& value) override;
    void Delete(int index) override;
    void Clear() override;
    int Add(const std::string& value) override;
    [[nodiscard]] int IndexOf(const std::string& value) const override;
    void Exchange(int index1, int index2) override;

    // Binary search in a sorted list: true and the index when found, else the insertion point.
    bool Find(const std::string& value, int& index) const;
    void Sort();
    [[nodiscard]] bool Sorted() const { return m_Sorted; }
    void SetSorted(bool sorted);
    [[nodiscard]] TDuplicates Duplicates() const { return m_Duplicates; }
    void SetDuplicates(TDuplicates duplicates) { m_Duplicates = duplicates; }
    [[nodiscard]] bool CaseSensitive() const { return m_CaseSensitive; }
    void SetCaseSensitive(bool caseSensitive);

    [[nodiscard]] const TNotifyEvent& OnChange() const { return m_OnChange; }
    void SetOnChange(TNotifyEvent handler) { m_OnChange = std::move(handler); }
    [[nodiscard]] const TNotifyEvent& OnChanging() const { return m_OnChanging; }
    void SetOnChanging(TNotifyEvent handler) { m_OnChanging = std::move(handler); }

protected:
    void SetUpdateState(bool updating) override;
    virtual void Changed();
    virtual void Changing();

private:
    [[nodiscard]] int Compare(const std::string& a, const std::string& b) const;
    void CheckIndex(int index) const;

    std::vector<std::pair<std::string, TObject*>> m_List;
    bool m_Sorted = false;
    bool m_CaseSensitive = false;
    TDuplicates m_Duplicates = TDuplicates::dupIgnore;
    TNotifyEvent m_OnChange;
    TNotifyEvent m_OnChanging;
};

} // namespace vcl
