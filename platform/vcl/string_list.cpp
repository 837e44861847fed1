/*
 * Builds the list operations for every string list — adding, inserting with objects, searching,
 * moving, text and comma conversion, streaming and assignment — on a few virtual primitives:
 * Count, Strings, Objects, Insert, Delete, Clear and the setters. BeginUpdate and EndUpdate nest
 * through a counter and call SetUpdateState only for the outermost pair, which lets subclasses
 * batch work. TStringList keeps string and object pairs in a vector and, when Sorted is set, keeps
 * them ordered and finds them by binary search. It raises OnChanging and OnChange around each
 * change unless an update is open.
 */
#include "platform/vcl/string_list.h"

#include "platform/vcl/filer.h"
#include "platform/vcl/sysutils.h"

#include <algorithm>
#include <cctype>

namespace vcl {

namespace {

// Compares byte by byte after lower-casing; when one string is a prefix of the other the shorter
// is less, so "ab" against "ABC" gives -1.
int CompareText(const std::string& a, const std::string& b) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const int x = std::tolower(static_cast<unsigned char>(a[i]));
        const int y = std::tolower(static_cast<unsigned char>(b[i]));
        if (x != y) {
            return x < y ? -1 : 1;
        }
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

} // namespace

const TMetaClass& TStrings::StaticClass() {
    static const TClassOf<TStrings> meta("TStrings", &TPersistent::StaticClass());
    return meta;
}

void TStrings::IndexError(int index) const {
    // Always throws; callers depend on it never returning.
    throw EStringListError("List index out of bounds (" + std::to_string(index) + ")");
}

void TStrings::SetStrings(int index, const std::string& value) {
    // The base version replaces a string by deleting and reinserting it, keeping its object.
    TObject* object = Objects(index);
    Delete(index);
    InsertObject(index, value, object);
}

TObject* TStrings::Objects(int) const {
    // The base class stores no objects: reads give nullptr and writes are dropped.
    return nullptr;
}

void TStrings::SetObjects(int, TObject*) {}

int TStrings::Add(const std::string& value) {
    // Appends at the current count, so the returned index is the new last item.
    const int index = Count();
    Insert(index, value);
    return index;
}

int TStrings::AddObject(const std::string& value, TObject* object) {
    const int index = Add(value);
    SetObjects(index, object);
    return index;
}

void TStrings::InsertObject(int index, const std::string& value, TObject* object) {
    Insert(index, value);
    SetObjects(index, object);
}

void TStrings::AddStrings(const TStrings& strings) {
    // The update bracket lets lists that batch, such as memo lines, write once for the whole copy.
    BeginUpdate();
    for (int i = 0; i < strings.Count(); ++i) {
        AddObject(strings.Strings(i), strings.Objects(i));
    }
    EndUpdate();
}

int TStrings::IndexOf(const std::string& value) const {
    // Matches ignoring case and returns the first hit, or -1.
    for (int i = 0; i < Count(); ++i) {
        if (CompareText(Strings(i), value) == 0) {
            return i;
        }
    }
    return -1;
}

int TStrings::IndexOfObject(const TObject* object) const {
    for (int i = 0; i < Count(); ++i) {
        if (Objects(i) == object) {
            return i;
        }
    }
    return -1;
}

void TStrings::Exchange(int index1, int index2) {
    // The first item is copied before it is overwritten.
    const std::string s1 = Strings(index1);
    TObject* o1 = Objects(index1);
    BeginUpdate();
    SetStrings(index1, Strings(index2));
    SetObjects(index1, Objects(index2));
    SetStrings(index2, s1);
    SetObjects(index2, o1);
    EndUpdate();
}

void TStrings::Move(int curIndex, int newIndex) {
    if (curIndex == newIndex) {
        return;
    }
    // newIndex counts in the list after removal: moving 0 to 2 in {a,b,c} gives {b,c,a}.
    const std::string value = Strings(curIndex);
    TObject* object = Objects(curIndex);
    BeginUpdate();
    Delete(curIndex);
    InsertObject(newIndex, value, object);
    EndUpdate();
}

bool TStrings::Equals(const TStrings& other) const {
    if (Count() != other.Count()) {
        return false;
    }
    for (int i = 0; i < Count(); ++i) {
        // Compares case-sensitively and ignores objects.
        if (Strings(i) != other.Strings(i)) {
            return false;
        }
    }
    return true;
}

std::string TStrings::Text() const {
    // Every line ends in CR LF, the last included; an empty list gives empty text.
    std::string text;
    for (int i = 0; i < Count(); ++i) {
        text += Strings(i);
        text += "\r\n";
    }
    return text;
}

void TStrings::SetText(const std::string& text) {
    BeginUpdate();
    Clear();
    std::size_t start = 0;
    // Splits at CR LF, CR or LF, and a final break adds no empty line: "a\r\n\r\nb" gives
    // {"a","","b"}.
    while (start < text.size()) {
        const std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string::npos) {
            Add(text.substr(start));
            break;
        }
        Add(text.substr(start, end - start));
        start = end + 1;
        if (text[end] == '\r' && start < text.size() && text[start] == '\n') {
            ++start;
        }
    }
    EndUpdate();
}

std::string TStrings::CommaText() const {
    std::string result;
    for (int i = 0; i < Count(); ++i) {
        const std::string s = Strings(i);
        if (i > 0) {
            result += ',';
        }
        // Quotes a string that is empty or holds a space, comma or quote, doubling inner quotes:
        // the items a, b c and x"y give a,"b c","x""y".
        const bool quote = s.empty() || s.find_first_of(" ,\"") != std::string::npos;
        if (!quote) {
            result += s;
            continue;
        }
        result += '"';
        for (char c : s) {
            result += c;
            if (c == '"') {
                result += '"';
            }
        }
        result += '"';
    }
    return result;
}

void TStrings::LoadFromStream(TStream& stream) {
    // Reads from the current position to the end, not from the start.
    const std::int64_t size = BytesLeft(stream);
    std::string text(static_cast<std::size_t>(size), '\0');
    stream.ReadBuffer(text.data(), size);
    SetText(text);
}

void TStrings::SaveToStream(TStream& stream) const {
    const std::string text = Text();
    stream.WriteBuffer(text.data(), static_cast<std::int64_t>(text.size()));
}

void TStrings::BeginUpdate() {
    // Only the outermost pair reaches SetUpdateState: Begin, Begin, End, End calls it with true
    // once and with false once.
    if (m_UpdateCount == 0) {
        SetUpdateState(true);
    }
    ++m_UpdateCount;
}

void TStrings::EndUpdate() {
    // An EndUpdate with no open update is ignored.
    if (m_UpdateCount > 0 && --m_UpdateCount == 0) {
        SetUpdateState(false);
    }
}

void TStrings::Assign(const TPersistent* source) {
    const auto* other = dynamic_cast<const TStrings*>(source);
    if (other == nullptr) {
        TPersistent::Assign(source);
        return;
    }
    // Assigning a list to itself returns early, since Clear would otherwise empty the source
    // before copying.
    if (other == this) {
        return;
    }
    BeginUpdate();
    Clear();
    AddStrings(*other);
    EndUpdate();
}

void TStrings::DefineProperties(TFiler& filer) {
    // The final argument tells the filer whether there is data to write, so an empty list writes
    // nothing; reading replaces the contents inside one update.
    filer.DefineProperty(
        "Strings",
        [this](TReader& reader) {
            reader.ReadListBegin();
            BeginUpdate();
            Clear();
            while (!reader.EndOfList()) {
                Add(reader.ReadString());
            }
            EndUpdate();
            reader.ReadListEnd();
        },
        [this](TWriter& writer) {
            writer.WriteListBegin();
            for (int i = 0; i < Count(); ++i) {
                writer.WriteString(Strings(i));
            }
            writer.WriteListEnd();
        },
        Count() > 0);
}

// --- TStringList ---

const TMetaClass& TStringList::StaticClass() {
    static const TClassOf<TStringList> meta("TStringList", &TStrings::StaticClass());
    return meta;
}

void TStringList::CheckIndex(int index) const {
    if (index < 0 || index >= Count()) {
        IndexError(index);
    }
}

int TStringList::Compare(const std::string& a, const std::string& b) const {
    if (m_CaseSensitive) {
        // The case-sensitive path uses std::string byte order, reduced to -1, 0 or 1.
        return a.compare(b) < 0 ? -1 : (a == b ? 0 : 1);
    }
    return CompareText(a, b);
}

std::string TStringList::Strings(int index) const {
    CheckIndex(index);
    return m_List[static_cast<std::size_t>(index)].first;
}

void TStringList::SetStrings(int index, const std::string& value) {
    // Setting a string directly could break the order of a sorted list.
    if (m_Sorted) {
        throw EStringListError("Operation not allowed on sorted list");
    }
    CheckIndex(index);
    Changing();
    m_List[static_cast<std::size_t>(index)].first = value;
    Changed();
}

TObject* TStringList::Objects(int index) const {
    CheckIndex(index);
    return m_List[static_cast<std::size_t>(index)].second;
}

void TStringList::SetObjects(int index, TObject* object) {
    CheckIndex(index);
    Changing();
    m_List[static_cast<std::size_t>(index)].second = object;
    Changed();
}

void TStringList::Insert(int index, const std::string& value) {
    // A sorted list places new strings itself through Add and Find, so inserting at a chosen index
    // is refused.
    if (m_Sorted) {
        throw EStringListError("Operation not allowed on sorted list");
    }
    if (index < 0 || index > Count()) {
        IndexError(index);
    }
    Changing();
    m_List.insert(m_List.begin() + index, {value, nullptr});
    Changed();
}

int TStringList::Add(const std::string& value) {
    if (!m_Sorted) {
        return TStrings::Add(value);
    }
    int index = 0;
    // Find sets index to the insertion point even on a miss, so inserting there keeps the list
    // ordered.
    if (Find(value, index)) {
        switch (m_Duplicates) {
        case TDuplicates::dupIgnore:
            return index;
        case TDuplicates::dupError:
            throw EStringListError("String list does not allow duplicates");
        case TDuplicates::dupAccept:
            break;
        }
    }
    Changing();
    m_List.insert(m_List.begin() + index, {value, nullptr});
    Changed();
    return index;
}

void TStringList::Delete(int index) {
    CheckIndex(index);
    Changing();
    m_List.erase(m_List.begin() + index);
    Changed();
}

void TStringList::Clear() {
    // Clearing an empty list raises no change events.
    if (m_List.empty()) {
        return;
    }
    Changing();
    m_List.clear();
    Changed();
}

int TStringList::IndexOf(const std::string& value) const {
    // Unlike the base version, this respects CaseSensitive.
    if (!m_Sorted) {
        for (int i = 0; i < Count(); ++i) {
            if (Compare(m_List[static_cast<std::size_t>(i)].first, value) == 0) {
                return i;
            }
        }
        return -1;
    }
    int index = 0;
    return Find(value, index) ? index : -1;
}

void TStringList::Exchange(int index1, int index2) {
    CheckIndex(index1);
    CheckIndex(index2);
    Changing();
    // Swaps whole pairs, so the objects move too, under one pair of events.
    std::swap(m_List[static_cast<std::size_t>(index1)], m_List[static_cast<std::size_t>(index2)]);
    Changed();
}

// Binary search that leaves index at the slot where value belongs, found or not: Find("d") on
// {a,c,e} returns false with index 2. With dupAccept it keeps searching left, landing on the first
// equal item; otherwise it stops at the first match it meets.
bool TStringList::Find(const std::string& value, int& index) const {
    int low = 0;
    int high = Count() - 1;
    bool found = false;
    while (low <= high) {
        const int mid = (low + high) / 2;
        const int c = Compare(m_List[static_cast<std::size_t>(mid)].first, value);
        if (c < 0) {
            low = mid + 1;
        } else {
            high = mid - 1;
            if (c == 0) {
                found = true;
                if (m_Duplicates != TDuplicates::dupAccept) {
                    low = mid;
                }
            }
        }
    }
    index = low;
    return found;
}

void TStringList::Sort() {
    Changing();
    // A stable sort keeps equal strings in their previous order; it works on unsorted lists too.
    std::stable_sort(m_List.begin(), m_List.end(), [this](const auto& a, const auto& b) {
        return Compare(a.first, b.first) < 0;
    });
    Changed();
}

void TStringList::SetSorted(bool sorted) {
    if (sorted == m_Sorted) {
        return;
    }
    // Sorting happens before the flag is set; turning Sorted off keeps the current order.
    if (sorted) {
        Sort();
    }
    m_Sorted = sorted;
}

void TStringList::SetCaseSensitive(bool caseSensitive) {
    if (caseSensitive == m_CaseSensitive) {
        return;
    }
    m_CaseSensitive = caseSensitive;
    // The order depends on the comparison, so a sorted list is sorted again.
    if (m_Sorted) {
        Sort();
    }
}

void TStringList::SetUpdateState(bool updating) {
    // BeginUpdate calls this before incrementing the counter and EndUpdate after decrementing it,
    // so UpdateCount is 0 both times and the batch fires OnChanging once and OnChange once.
    if (updating) {
        Changing();
    } else {
        Changed();
    }
}

void TStringList::Changing() {
    // Events are held back while an update is open.
    if (UpdateCount() == 0 && m_OnChanging) {
        m_OnChanging(this);
    }
}

void TStringList::Changed() {
    if (UpdateCount() == 0 && m_OnChange) {
        m_OnChange(this);
    }
}

} // namespace vcl
