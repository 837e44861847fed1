// Run-time class information: TObject, metaclass objects and the per-class tables of published
// properties and methods that the stored-description reader and writer work through.
#pragma once

#include <any>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace vcl {

class TMetaClass;
class TComponent;
class TCollection;
class TCollectionItem;
struct TMethodInfo;

class TObject {
public:
    TObject() = default;
    TObject(const TObject&) = delete;
    TObject& operator=(const TObject&) = delete;
    virtual ~TObject() = default;

    static const TMetaClass& StaticClass();
    [[nodiscard]] virtual const TMetaClass& ClassType() const { return StaticClass(); }
    [[nodiscard]] std::string ClassName() const;
    [[nodiscard]] bool InheritsFrom(const TMetaClass& cls) const;
    template <class T> [[nodiscard]] bool Is() const { return InheritsFrom(T::StaticClass()); }
    // A published method of this object's class (or a base class) by name, case-insensitive.
    [[nodiscard]] const TMethodInfo* MethodAddress(std::string_view name) const;
};

using TNotifyEvent = std::function<void(TObject* sender)>;

// Declares the class-identity members of a class that has its own metaclass object.
#define VCL_DECLARE_CLASS(ClassName_)                                                              \
public:                                                                                            \
    static const ::vcl::TMetaClass& StaticClass();                                                 \
    [[nodiscard]] const ::vcl::TMetaClass& ClassType() const override {                            \
        return StaticClass();                                                                      \
    }

enum class TTypeKind : std::uint8_t {
    tkInteger,
    tkInt64,
    tkEnumeration,
    tkBool,
    tkSet,
    tkFloat,
    tkString,
    tkClass,
    tkMethod,
};

// Names of an enumeration's values, in value order from zero.
struct TEnumInfo {
    std::string Name;
    std::vector<std::string> Names;

    [[nodiscard]] int ValueOf(std::string_view ident) const; // -1 when unknown
};

// Identifiers for some integer values of a type (named colours, character sets).
struct TIdentMap {
    bool (*ToIdent)(std::int64_t value, std::string& ident);
    bool (*FromIdent)(std::string_view ident, std::int64_t& value);
};

struct TPropInfo {
    std::string Name;
    TTypeKind Kind = TTypeKind::tkInteger;
    const TEnumInfo* EnumType = nullptr; // tkEnumeration, tkSet
    const TIdentMap* IdentMap = nullptr; // tkInteger written as an identifier where one exists
    // tkClass: the class of the value, given directly or, for a class that publishes a
    // reference to its own kind, by a function called after static initialisation.
    const TMetaClass* ClassObject = nullptr;
    const TMetaClass& (*ClassFunction)() = nullptr;
    bool IsReference = false; // tkClass: a component reference, not an owned value
    bool HasDefault = false;  // ordinals: written only when different from Default
    std::int64_t DefaultValue = 0;
    std::function<bool(const TObject&)> StoredIf;

    std::function<std::int64_t(const TObject&)> GetOrd;
    std::function<void(TObject&, std::int64_t)> SetOrd;
    std::function<long double(const TObject&)> GetFloat;
    std::function<void(TObject&, long double)> SetFloat;
    std::function<std::string(const TObject&)> GetStr;
    std::function<void(TObject&, const std::string&)> SetStr;
    std::function<TObject*(const TObject&)> GetObj;
    std::function<void(TObject&, TObject*)> SetObj;
    std::function<bool(const TObject&)> HasMethod;
    std::function<void(TObject&, const std::any&)> SetMethod; // empty any clears; bad type throws

    TPropInfo& Default(std::int64_t value) {
        HasDefault = true;
        DefaultValue = value;
        return *this;
    }
    TPropInfo& Stored(bool stored) {
        StoredIf = [stored](const TObject&) { return stored; };
        return *this;
    }
    template <class F>
    requires std::is_invocable_r_v<bool, F, const TObject&> TPropInfo& Stored(F storedIf) {
        StoredIf = std::move(storedIf);
        return *this;
    }
    TPropInfo& Idents(const TIdentMap& map) {
        IdentMap = &map;
        return *this;
    }
    [[nodiscard]] const TMetaClass& ClassRef() const {
        return ClassObject != nullptr ? *ClassObject : ClassFunction();
    }
    [[nodiscard]] bool IsStored(const TObject& instance) const {
        return !StoredIf || StoredIf(instance);
    }
};

// A published method: makes an event handler bound to an instance of the declaring class.
struct TMethodInfo {
    std::string Name;
    std::function<std::any(TObject&)> Bind;
};

template <class C> class TPublisher;

class TMetaClass {
public:
    TMetaClass(std::string name, const TMetaClass* parent);
    TMetaClass(const TMetaClass&) = delete;
    TMetaClass& operator=(const TMetaClass&) = delete;
    virtual ~TMetaClass() = default;

    [[nodiscard]] const std::string& ClassName() const { return m_ClassName; }
    [[nodiscard]] const TMetaClass* ClassParent() const { return m_ClassParent; }
    [[nodiscard]] bool InheritsFrom(const TMetaClass& other) const;

    // Published properties in declaration order, base class first.
    [[nodiscard]] const std::vector<const TPropInfo*>& Properties() const { return m_AllProps; }
    // The property of that name in any case, through an index made once with the tables.
    [[nodiscard]] const TPropInfo* FindProperty(std::string_view name) const;
    [[nodiscard]] const TMethodInfo* FindMethod(std::string_view name) const;

    // Virtual constructors; each raises EInvalidOperation when the class cannot be made that way.
    // NewComponent with an owner gives a component the owner owns; without one the caller owns it.
    [[nodiscard]] virtual TComponent* NewComponent(TComponent* owner) const;
    [[nodiscard]] virtual TCollectionItem* NewItem(TCollection& collection) const;
    [[nodiscard]] virtual std::unique_ptr<TObject> NewObject() const;

protected:
    // Finishes the tables; called once by the constructor of the concrete metaclass.
    void PublishDone();
    [[noreturn]] void CannotCreate(const char* how) const;

    std::vector<TPropInfo> m_OwnProps;
    std::vector<TMethodInfo> m_OwnMethods;

private:
    // Names compared as SameText compares them.
    struct TNameHash {
        std::size_t operator()(std::string_view name) const;
    };
    struct TNameEqual {
        bool operator()(std::string_view a, std::string_view b) const;
    };

    std::string m_ClassName;
    const TMetaClass* m_ClassParent;
    std::vector<const TPropInfo*> m_AllProps;
    // Keys view the names of the tables' own entries, which never move once published.
    std::unordered_map<std::string_view, const TPropInfo*, TNameHash, TNameEqual> m_PropIndex;
};

// Registers published properties and methods of class C.
template <class C> class TPublisher {
public:
    TPublisher(std::vector<TPropInfo>& props, std::vector<TMethodInfo>& methods)
        : m_Props(props), m_Methods(methods) {}

    template <class G, class S> TPropInfo& Integer(std::string name, G get, S set) {
        return AddOrdinal(std::move(name), TTypeKind::tkInteger, get, set);
    }
    template <class G, class S> TPropInfo& Int64(std::string name, G get, S set) {
        return AddOrdinal(std::move(name), TTypeKind::tkInt64, get, set);
    }
    template <class G, class S> TPropInfo& Bool(std::string name, G get, S set) {
        return AddOrdinal(std::move(name), TTypeKind::tkBool, get, set);
    }
    template <class G, class S>
    TPropInfo& Enum(std::string name, const TEnumInfo& type, G get, S set) {
        TPropInfo& p = AddOrdinal(std::move(name), TTypeKind::tkEnumeration, get, set);
        p.EnumType = &type;
        return p;
    }
    // A TSet<E> property; the set's bits are the element indices of `type`.
    template <class G, class S>
    TPropInfo& Set(std::string name, const TEnumInfo& type, G get, S set) {
        using SetT = std::decay_t<std::invoke_result_t<G, const C&>>;
        TPropInfo& p = AddProp(std::move(name), TTypeKind::tkSet);
        p.EnumType = &type;
        p.GetOrd = [get](const TObject& o) {
            return static_cast<std::int64_t>(std::invoke(get, static_cast<const C&>(o)).Bits());
        };
        p.SetOrd = [set](TObject& o, std::int64_t v) {
            std::invoke(set, static_cast<C&>(o), SetT::FromBits(static_cast<std::uint64_t>(v)));
        };
        return p;
    }
    template <class G, class S> TPropInfo& Float(std::string name, G get, S set) {
        using V = std::decay_t<std::invoke_result_t<G, const C&>>;
        TPropInfo& p = AddProp(std::move(name), TTypeKind::tkFloat);
        p.GetFloat = [get](const TObject& o) {
            return static_cast<long double>(std::invoke(get, static_cast<const C&>(o)));
        };
        p.SetFloat = [set](TObject& o, long double v) {
            std::invoke(set, static_cast<C&>(o), static_cast<V>(v));
        };
        return p;
    }
    template <class G, class S> TPropInfo& String(std::string name, G get, S set) {
        TPropInfo& p = AddProp(std::move(name), TTypeKind::tkString);
        p.GetStr = [get](const TObject& o) {
            return std::string(std::invoke(get, static_cast<const C&>(o)));
        };
        p.SetStr = [set](TObject& o, const std::string& v) {
            std::invoke(set, static_cast<C&>(o), v);
        };
        return p;
    }
    // An owned persistent value (a font, a string list, a collection) whose own properties are
    // stored under this property's name.
    template <class G> TPropInfo& Object(std::string name, const TMetaClass& type, G get) {
        TPropInfo& p = AddObject(std::move(name), get);
        p.ClassObject = &type;
        return p;
    }
    // A reference to a component, stored by name and resolved after reading.
    template <class G, class S>
    TPropInfo& Component(std::string name, const TMetaClass& type, G get, S set) {
        TPropInfo& p = AddReference(std::move(name), get, set);
        p.ClassObject = &type;
        return p;
    }
    // The same, for a class whose metaclass is still being built (a reference to its own kind).
    template <class G, class S>
    TPropInfo& Component(std::string name, const TMetaClass& (*type)(), G get, S set) {
        TPropInfo& p = AddReference(std::move(name), get, set);
        p.ClassFunction = type;
        return p;
    }
    // An event: a std::function member, stored as the name of a published method of the root.
    template <class G, class S> TPropInfo& Event(std::string name, G get, S set) {
        using F = std::decay_t<std::invoke_result_t<G, const C&>>;
        TPropInfo& p = AddProp(std::move(name), TTypeKind::tkMethod);
        p.HasMethod = [get](const TObject& o) {
            return static_cast<bool>(std::invoke(get, static_cast<const C&>(o)));
        };
        p.SetMethod = [set](TObject& o, const std::any& v) {
            std::invoke(set, static_cast<C&>(o), v.has_value() ? std::any_cast<F>(v) : F());
        };
        return p;
    }
    template <class R, class... A> void Method(std::string name, R (C::*method)(A...)) {
        m_Methods.push_back({std::move(name), [method](TObject& o) {
                                 C* self = static_cast<C*>(&o);
                                 return std::any(
                                     std::function<R(A...)>([self, method](A... args) -> R {
                                         return (self->*method)(std::forward<A>(args)...);
                                     }));
                             }});
    }

private:
    template <class G> TPropInfo& AddObject(std::string name, G get) {
        TPropInfo& p = AddProp(std::move(name), TTypeKind::tkClass);
        p.GetObj = [get](const TObject& o) -> TObject* {
            return std::invoke(get, static_cast<const C&>(o));
        };
        return p;
    }
    template <class G, class S> TPropInfo& AddReference(std::string name, G get, S set) {
        using V = std::decay_t<std::invoke_result_t<G, const C&>>;
        TPropInfo& p = AddObject(std::move(name), get);
        p.IsReference = true;
        p.SetObj = [set](TObject& o, TObject* v) {
            std::invoke(set, static_cast<C&>(o), static_cast<V>(v));
        };
        return p;
    }
    TPropInfo& AddProp(std::string name, TTypeKind kind) {
        TPropInfo& p = m_Props.emplace_back();
        p.Name = std::move(name);
        p.Kind = kind;
        return p;
    }
    template <class G, class S>
    TPropInfo& AddOrdinal(std::string name, TTypeKind kind, G get, S set) {
        using V = std::decay_t<std::invoke_result_t<G, const C&>>;
        TPropInfo& p = AddProp(std::move(name), kind);
        p.GetOrd = [get](const TObject& o) {
            return static_cast<std::int64_t>(std::invoke(get, static_cast<const C&>(o)));
        };
        p.SetOrd = [set](TObject& o, std::int64_t v) {
            std::invoke(set, static_cast<C&>(o), static_cast<V>(v));
        };
        return p;
    }

    std::vector<TPropInfo>& m_Props;
    std::vector<TMethodInfo>& m_Methods;
};

// The metaclass of class T: its tables and its virtual constructors. Base lets a registry of its
// own (theme classes, skin filters) add class-level virtual operations and still reuse these.
template <class T, class Base = TMetaClass> class TClassOf : public Base {
public:
    template <class Publish>
    TClassOf(std::string name, const TMetaClass* parent, Publish publish)
        : Base(std::move(name), parent) {
        TPublisher<T> publisher(this->m_OwnProps, this->m_OwnMethods);
        publish(publisher);
        this->PublishDone();
    }
    TClassOf(std::string name, const TMetaClass* parent)
        : TClassOf(std::move(name), parent, [](TPublisher<T>&) {}) {}

    [[nodiscard]] TComponent* NewComponent(TComponent* owner) const override {
        if constexpr (std::is_constructible_v<T, TComponent*> && !std::is_abstract_v<T>) {
            return new T(owner); // registered with `owner` by the constructor
        } else {
            this->CannotCreate("as a component");
        }
    }
    [[nodiscard]] TCollectionItem* NewItem(TCollection& collection) const override {
        if constexpr (std::is_constructible_v<T, TCollection*> && !std::is_abstract_v<T>) {
            return new T(&collection); // registered with `collection` by the constructor
        } else {
            this->CannotCreate("as a collection item");
        }
    }
    [[nodiscard]] std::unique_ptr<TObject> NewObject() const override {
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
            return std::make_unique<T>();
        } else {
            this->CannotCreate("without arguments");
        }
    }
};

// The process-wide registry of classes that stored descriptions may name.
void RegisterClass(const TMetaClass& cls);
void UnRegisterClass(const TMetaClass& cls);
[[nodiscard]] const TMetaClass* GetClass(std::string_view name);
[[nodiscard]] const TMetaClass& FindClass(std::string_view name); // raises EClassNotFound

[[nodiscard]] bool SameText(std::string_view a, std::string_view b);

} // namespace vcl
