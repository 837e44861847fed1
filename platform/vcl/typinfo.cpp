/*
 * Run-time class information. SameText and an FNV-1a hash fold only A to Z, so names match
 * regardless of case. Each metaclass links to its parent. PublishDone builds the complete property
 * list from the parent's list and then indexes it for lookup by name. A process-wide map, ordered
 * without regard to case, connects class names to metaclass objects.
 */
#include "platform/vcl/typinfo.h"

#include "platform/vcl/sysutils.h"

#include <algorithm>
#include <map>

namespace vcl {

namespace {

// Names are compared as the "C" locale compares them: only A to Z fold. Inline, because every
// property a description or a skin names is looked up through it.
constexpr char FoldCase(char c) {
    // 'Q' becomes 'q'. Bytes outside A to Z, non-ASCII ones included, are left as they are.
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

} // namespace

bool SameText(std::string_view a, std::string_view b) {
    // Strings of different lengths are never equal.
    return std::ranges::equal(a, b, [](char x, char y) { return FoldCase(x) == FoldCase(y); });
}

const TMetaClass& TObject::StaticClass() {
    // Built on the first call. Its null parent ends every parent chain.
    static const TClassOf<TObject> meta("TObject", nullptr);
    return meta;
}

std::string TObject::ClassName() const {
    return ClassType().ClassName();
}

bool TObject::InheritsFrom(const TMetaClass& cls) const {
    return ClassType().InheritsFrom(cls);
}

const TMethodInfo* TObject::MethodAddress(std::string_view name) const {
    return ClassType().FindMethod(name);
}

int TEnumInfo::ValueOf(std::string_view ident) const {
    for (std::size_t i = 0; i < Names.size(); ++i) {
        if (SameText(Names[i], ident)) {
            return static_cast<int>(i);
        }
    }
    // Only the first match counts when two names compare equal.
    return -1;
}

TMetaClass::TMetaClass(std::string name, const TMetaClass* parent)
    : m_ClassName(std::move(name)), m_ClassParent(parent) {}

bool TMetaClass::InheritsFrom(const TMetaClass& other) const {
    // The walk starts at this class, so a class inherits from itself.
    for (const TMetaClass* c = this; c != nullptr; c = c->m_ClassParent) {
        if (c == &other) {
            return true;
        }
    }
    return false;
}

void TMetaClass::PublishDone() {
    if (m_ClassParent != nullptr) {
        // The parent's list has to be complete already, because it is copied whole.
        m_AllProps = m_ClassParent->m_AllProps;
    }
    for (const TPropInfo& own : m_OwnProps) {
        // A property published again (with another default, say) keeps its base position.
        auto same = std::ranges::find_if(
            m_AllProps, [&](const TPropInfo* p) { return SameText(p->Name, own.Name); });
        if (same != m_AllProps.end()) {
            *same = &own;
        } else {
            m_AllProps.push_back(&own);
        }
    }
    // Each name appears only once in m_AllProps, so no emplace is skipped.
    m_PropIndex.clear();
    for (const TPropInfo* p : m_AllProps) {
        m_PropIndex.emplace(p->Name, p);
    }
}

std::size_t TMetaClass::TNameHash::operator()(std::string_view name) const {
    std::uint64_t hash = 14695981039346656037u; // FNV-1a, over the lower-case letters
    for (const char c : name) {
        // Folding before hashing gives "Caption" and "CAPTION" the same hash, as TNameEqual
        // requires.
        hash = (hash ^ static_cast<unsigned char>(FoldCase(c))) * 1099511628211u;
    }
    return static_cast<std::size_t>(hash);
}

bool TMetaClass::TNameEqual::operator()(std::string_view a, std::string_view b) const {
    return SameText(a, b);
}

const TPropInfo* TMetaClass::FindProperty(std::string_view name) const {
    const auto found = m_PropIndex.find(name);
    return found != m_PropIndex.end() ? found->second : nullptr;
}

const TMethodInfo* TMetaClass::FindMethod(std::string_view name) const {
    // The nearest class is searched first, so a derived class's method hides a base method of the
    // same name.
    for (const TMetaClass* c = this; c != nullptr; c = c->m_ClassParent) {
        for (const TMethodInfo& m : c->m_OwnMethods) {
            if (SameText(m.Name, name)) {
                return &m;
            }
        }
    }
    return nullptr;
}

TComponent* TMetaClass::NewComponent(TComponent*) const {
    CannotCreate("as a component");
}

TCollectionItem* TMetaClass::NewItem(TCollection&) const {
    CannotCreate("as a collection item");
}

std::unique_ptr<TObject> TMetaClass::NewObject() const {
    CannotCreate("without arguments");
}

void TMetaClass::CannotCreate(const char* how) const {
    // The message reads, for example, "Class TThing cannot be created without arguments".
    throw EInvalidOperation("Class " + m_ClassName + " cannot be created " + how);
}

namespace {

struct CaseInsensitiveLess {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const {
        return std::ranges::lexicographical_compare(a, b, [](char x, char y) {
            return static_cast<unsigned char>(FoldCase(x)) <
                   static_cast<unsigned char>(FoldCase(y));
        });
    }
};

std::map<std::string, const TMetaClass*, CaseInsensitiveLess>& classRegistry() {
    static std::map<std::string, const TMetaClass*, CaseInsensitiveLess> registry;
    return registry;
}

} // namespace

void RegisterClass(const TMetaClass& cls) {
    auto [it, inserted] = classRegistry().emplace(cls.ClassName(), &cls);
    // Registering the same object again does nothing. Another object whose name matches in any
    // case throws.
    if (!inserted && it->second != &cls) {
        throw EFilerError("A class named " + cls.ClassName() + " already exists");
    }
}

void UnRegisterClass(const TMetaClass& cls) {
    auto it = classRegistry().find(cls.ClassName());
    // Only the entry for this very object is removed. A different class registered under that name
    // stays.
    if (it != classRegistry().end() && it->second == &cls) {
        classRegistry().erase(it);
    }
}

const TMetaClass* GetClass(std::string_view name) {
    auto it = classRegistry().find(name);
    return it == classRegistry().end() ? nullptr : it->second;
}

const TMetaClass& FindClass(std::string_view name) {
    const TMetaClass* cls = GetClass(name);
    if (cls == nullptr) {
        throw EClassNotFound("Class " + std::string(name) + " not found");
    }
    return *cls;
}

} // namespace vcl
