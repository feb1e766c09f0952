#pragma once
// Field lists: every serialisable type lists its fields once, in declaration
// order, and everything that walks fields by name (JSON, templates, inspectors,
// by-name value binding, undo snapshots) reads that one list.
//
// A type opts in with a static DescribeFields taking a FieldList of itself:
//
//     struct Note {
//         float time = 0.0f;
//         std::uint8_t type = 0;
//         static void DescribeFields(engine::FieldList<Note>& f) {
//             f.Add("time", &Note::time);
//             f.Add("type", &Note::type).With<engine::TooltipAttribute>("Note kind");
//         }
//     };
//
// A derived type lists its base first: `f.Base<BaseType>();` (the base must
// itself have DescribeFields). FieldsOf<T>() builds the list once and caches it.
//
// A type without its own DescribeFields has exactly its nearest base's fields.
//
// By-name typed access: `int* p = engine::FieldPointer<int>(note, "type")` is
// null when there is no such field or its declared type is not exactly int.
// Through the erased FieldInfo: As<V>(owner), ReadAny / WriteAny (std::any of
// exactly the declared type), CopyValue and ValuesEqual (snapshots).
//
// Hooks: a type's OnBeforeSerialize() and OnAfterDeserialize() run around JSON
// writes and reads (Json.h); a type's engine::Status CheckAfterDeserialize()
// may refuse what was read, which fails the read. Fields marked NonSerialized are listed but never
// written or read.

#include <any>
#include <cmath>
#include <concepts>
#include <cstddef>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

// Only the declarations of the JSON types: the JSON code of field lists is in
// JsonTraits.h, included by the sources that read or write JSON (through Json.h).
#include <nlohmann/json_fwd.hpp>

#include "engine/Status.h"

namespace engine {

// The JSON value type used throughout: members keep their insertion order.
using Json = nlohmann::ordered_json;

class Object;
class JsonView;
struct JsonWriteContext;
struct JsonReadContext;

// How one value type reads and writes itself. Specialised for the built-in
// value kinds in JsonTraits.h; a type with DescribeFields is a record and needs
// no specialisation. Other types may specialise it:
//   static void Write(const V&, Json& out, JsonWriteContext&);
//   static bool Read(V&, const Json& in, JsonReadContext&);   // false: ctx.error says why
// and may add a read in place from a large text, with the same results:
//   static bool Read(V&, const JsonView& in, JsonReadContext&);
// (without it, such a value is first copied into a tree).
template <class V, class Enable = void>
struct JsonTraits;

// Base of the markers that tell an inspector how to draw a field. They carry
// data only; nothing at run time depends on them.
class PropertyAttribute {
public:
    virtual ~PropertyAttribute() = default;
};

class TooltipAttribute : public PropertyAttribute {
public:
    explicit TooltipAttribute(std::string text) : tooltip(std::move(text)) {}
    std::string tooltip;
};

class RangeAttribute : public PropertyAttribute {
public:
    RangeAttribute(float minValue, float maxValue) : min(minValue), max(maxValue) {}
    float min;
    float max;
};

// Fields that are listed (so they are reachable by name) but never written to
// or read from JSON: run-time state that tools or bindings still want by name.
class NonSerializedAttribute : public PropertyAttribute {};

// One field of a type, with its value type erased. `owner` pointers always point
// at an object of the type whose list holds this field.
class FieldInfo {
public:
    FieldInfo(std::string name, std::type_index valueType) : name(std::move(name)), valueType(valueType) {}
    virtual ~FieldInfo() = default;
    FieldInfo(const FieldInfo&) = delete;
    FieldInfo& operator=(const FieldInfo&) = delete;

    const std::string& Name() const { return name; }
    // The declared type of the field, exactly (no decay, no conversion).
    std::type_index ValueType() const { return valueType; }
    template <class V>
    bool Is() const { return valueType == std::type_index(typeid(V)); }

    virtual void* Address(void* owner) const = 0;
    const void* Address(const void* owner) const { return Address(const_cast<void*>(owner)); }

    // Typed pointer to the field of owner; null unless the declared type is exactly V.
    template <class V>
    V* As(void* owner) const { return owner && Is<V>() ? static_cast<V*>(Address(owner)) : nullptr; }
    template <class V>
    const V* As(const void* owner) const { return owner && Is<V>() ? static_cast<const V*>(Address(owner)) : nullptr; }

    virtual void WriteJson(const void* owner, Json& out, JsonWriteContext& context) const = 0;
    // Overwrites the field from `in`; false (with context.error set) on a value of the wrong kind.
    virtual bool ReadJson(void* owner, const Json& in, JsonReadContext& context) const = 0;
    // The same from a value of a large text read in place (JsonView.h).
    // (A name of its own: overloads would weigh conversions of an incomplete type.)
    virtual bool ReadJsonInPlace(void* owner, const JsonView& in, JsonReadContext& context) const = 0;
    // Copies the field's value from one owner to another when the value type is copyable.
    virtual bool CopyValue(const void* fromOwner, void* toOwner) const = 0;
    // Compares the two owners' values; false when the value type has no equality.
    virtual bool ValuesEqual(const void* a, const void* b) const = 0;

    // The value as a std::any holding a V; and a write from one (false unless
    // it holds exactly V and V is copyable).
    virtual std::any ReadAny(const void* owner) const = 0;
    virtual bool WriteAny(void* owner, const std::any& value) const = 0;
    // Equality of two values given as std::any (two empty ones are equal; a
    // value not of this field's type equals nothing).
    virtual bool AnyValuesEqual(const std::any& a, const std::any& b) const = 0;

    bool Serialized() const { return !HasAttribute<NonSerializedAttribute>(); }

    const std::vector<std::shared_ptr<const PropertyAttribute>>& Attributes() const { return attributes; }
    template <class A>
    const A* GetAttribute() const {
        for (const auto& attribute : attributes)
            if (auto* typed = dynamic_cast<const A*>(attribute.get())) return typed;
        return nullptr;
    }
    template <class A>
    bool HasAttribute() const { return GetAttribute<A>() != nullptr; }
    void AddAttribute(std::shared_ptr<const PropertyAttribute> attribute) {
        if (attribute) attributes.push_back(std::move(attribute));
    }

private:
    std::string name;
    std::type_index valueType;
    std::vector<std::shared_ptr<const PropertyAttribute>> attributes;
};

// The type-erased list of one type's fields, base fields first.
class FieldListBase {
public:
    FieldListBase() = default;
    FieldListBase(const FieldListBase&) = delete;
    FieldListBase& operator=(const FieldListBase&) = delete;
    virtual ~FieldListBase() = default;

    const std::vector<std::shared_ptr<const FieldInfo>>& All() const { return fields; }
    std::size_t Count() const { return fields.size(); }
    // The first field named exactly `name`, or null.
    const FieldInfo* Find(std::string_view name) const {
        for (const auto& field : fields)
            if (field->Name() == name) return field.get();
        return nullptr;
    }

    // The owner type's hooks, run around JSON reads and writes (null when it has none).
    void (*beforeWrite)(void* owner) = nullptr;
    void (*afterRead)(void* owner) = nullptr;
    // Refuses a read whose values are unusable as a whole (the reader then keeps nothing of it).
    Status (*checkRead)(void* owner) = nullptr;

protected:
    std::vector<std::shared_ptr<const FieldInfo>> fields;
};

namespace detail {
template <class T>
concept HasDescribeFields = requires { &T::DescribeFields; };
}

// A type with a field list (a record as far as JSON is concerned).
template <class T>
concept Described = detail::HasDescribeFields<T>;

template <class T>
class FieldList;

template <Described T>
const FieldList<T>& FieldsOf();

namespace detail {

// Copyable through and through: std::vector and friends declare copies for
// every element type, so their own traits cannot be trusted.
template <class V>
struct DeepCopyable : std::bool_constant<std::is_copy_constructible_v<V> && std::is_copy_assignable_v<V>> {};
template <class E, class A>
struct DeepCopyable<std::vector<E, A>> : DeepCopyable<E> {};
template <class E>
struct DeepCopyable<std::optional<E>> : DeepCopyable<E> {};
template <class K, class E, class C, class A>
struct DeepCopyable<std::map<K, E, C, A>> : DeepCopyable<E> {};
template <class E, class D>
struct DeepCopyable<std::unique_ptr<E, D>> : std::false_type {};

template <class V>
bool CopyIfPossible(const V& from, V& to) {
    if constexpr (DeepCopyable<V>::value) {
        to = from;
        return true;
    } else {
        (void)from;
        (void)to;
        return false;
    }
}

template <class V>
bool EqualIfPossible(const V& a, const V& b);

template <class O, class V>
class MemberField final : public FieldInfo {
public:
    MemberField(std::string name, V O::*member) : FieldInfo(std::move(name), typeid(V)), member(member) {}
    void* Address(void* owner) const override { return &(static_cast<O*>(owner)->*member); }
    // Defined in JsonTraits.h: made wherever a source that includes it builds the
    // list (a field list whose owner is never read or written as JSON by any
    // source would fail to link).
    void WriteJson(const void* owner, Json& out, JsonWriteContext& context) const override;
    bool ReadJson(void* owner, const Json& in, JsonReadContext& context) const override;
    bool ReadJsonInPlace(void* owner, const JsonView& in, JsonReadContext& context) const override;
    bool CopyValue(const void* fromOwner, void* toOwner) const override {
        return CopyIfPossible(static_cast<const O*>(fromOwner)->*member, static_cast<O*>(toOwner)->*member);
    }
    bool ValuesEqual(const void* a, const void* b) const override {
        return EqualIfPossible(static_cast<const O*>(a)->*member, static_cast<const O*>(b)->*member);
    }
    std::any ReadAny(const void* owner) const override {
        if constexpr (DeepCopyable<V>::value) return std::any(static_cast<const O*>(owner)->*member);
        else return std::any();
    }
    bool AnyValuesEqual(const std::any& a, const std::any& b) const override {
        if (!a.has_value() || !b.has_value()) return a.has_value() == b.has_value();
        const V* x = std::any_cast<V>(&a);
        const V* y = std::any_cast<V>(&b);
        return x && y && EqualIfPossible(*x, *y);
    }
    bool WriteAny(void* owner, const std::any& value) const override {
        if constexpr (DeepCopyable<V>::value) {
            const V* typed = std::any_cast<V>(&value);
            if (!typed) return false;
            static_cast<O*>(owner)->*member = *typed;
            return true;
        } else {
            return false;
        }
    }

private:
    V O::*member;
};

// A base type's field seen from a derived owner: the owner pointer is moved to
// the base subobject first.
template <class D, class B>
class InheritedField final : public FieldInfo {
public:
    explicit InheritedField(std::shared_ptr<const FieldInfo> inner)
        : FieldInfo(inner->Name(), inner->ValueType()), inner(std::move(inner)) {
        for (const auto& attribute : this->inner->Attributes()) AddAttribute(attribute);
    }
    void* Address(void* owner) const override { return inner->Address(Up(owner)); }
    void WriteJson(const void* owner, Json& out, JsonWriteContext& context) const override {
        inner->WriteJson(Up(const_cast<void*>(owner)), out, context);
    }
    bool ReadJson(void* owner, const Json& in, JsonReadContext& context) const override {
        return inner->ReadJson(Up(owner), in, context);
    }
    bool ReadJsonInPlace(void* owner, const JsonView& in, JsonReadContext& context) const override {
        return inner->ReadJsonInPlace(Up(owner), in, context);
    }
    bool CopyValue(const void* fromOwner, void* toOwner) const override {
        return inner->CopyValue(Up(const_cast<void*>(fromOwner)), Up(toOwner));
    }
    bool ValuesEqual(const void* a, const void* b) const override {
        return inner->ValuesEqual(Up(const_cast<void*>(a)), Up(const_cast<void*>(b)));
    }
    std::any ReadAny(const void* owner) const override { return inner->ReadAny(Up(const_cast<void*>(owner))); }
    bool WriteAny(void* owner, const std::any& value) const override { return inner->WriteAny(Up(owner), value); }
    bool AnyValuesEqual(const std::any& a, const std::any& b) const override { return inner->AnyValuesEqual(a, b); }

private:
    static void* Up(void* owner) { return static_cast<B*>(static_cast<D*>(owner)); }
    std::shared_ptr<const FieldInfo> inner;
};

template <class F>
struct DescribeOwner;
template <class B>
struct DescribeOwner<void (*)(FieldList<B>&)> {
    using type = B;
};

template <class T>
concept HasBeforeWrite = requires(T& t) { t.OnBeforeSerialize(); };
template <class T>
concept HasAfterRead = requires(T& t) { t.OnAfterDeserialize(); };
template <class T>
concept HasReadCheck = requires(T& t) {
    { t.CheckAfterDeserialize() } -> std::same_as<Status>;
};

} // namespace detail

// Returned by FieldList::Add to attach attributes to the field just added.
class FieldBuilder {
public:
    explicit FieldBuilder(FieldInfo& field) : field(field) {}
    template <class A, class... Args>
    FieldBuilder& With(Args&&... args) {
        field.AddAttribute(std::make_shared<const A>(std::forward<Args>(args)...));
        return *this;
    }
    FieldBuilder& With(std::shared_ptr<const PropertyAttribute> attribute) {
        field.AddAttribute(std::move(attribute));
        return *this;
    }
    FieldBuilder& Tooltip(std::string text) { return With<TooltipAttribute>(std::move(text)); }
    FieldBuilder& Range(float min, float max) { return With<RangeAttribute>(min, max); }
    FieldBuilder& NonSerialized() { return With<NonSerializedAttribute>(); }

private:
    FieldInfo& field;
};

// The field list of T, filled by T::DescribeFields.
template <class T>
class FieldList final : public FieldListBase {
public:
    FieldList() {
        if constexpr (detail::HasBeforeWrite<T>)
            beforeWrite = [](void* owner) { static_cast<T*>(owner)->OnBeforeSerialize(); };
        if constexpr (detail::HasAfterRead<T>)
            afterRead = [](void* owner) { static_cast<T*>(owner)->OnAfterDeserialize(); };
        if constexpr (detail::HasReadCheck<T>)
            checkRead = [](void* owner) { return static_cast<T*>(owner)->CheckAfterDeserialize(); };
        else
            static_assert(!requires { &T::CheckAfterDeserialize; },
                          "CheckAfterDeserialize must be `engine::Status CheckAfterDeserialize()`");
    }

    // Adds a field; `member` may belong to T or to one of its bases.
    template <class O, class V>
        requires std::is_base_of_v<O, T>
    FieldBuilder Add(std::string name, V O::*member) {
        std::shared_ptr<FieldInfo> field;
        if constexpr (std::is_same_v<O, T>)
            field = std::make_shared<detail::MemberField<T, V>>(std::move(name), member);
        else
            field = std::make_shared<detail::InheritedField<T, O>>(
                std::make_shared<detail::MemberField<O, V>>(std::move(name), member));
        fields.push_back(field);
        return FieldBuilder(*field);
    }

    // Appends every field of base B (which must list its own fields).
    template <Described B>
        requires std::is_base_of_v<B, T> && (!std::is_same_v<B, T>)
    void Base() {
        for (const auto& field : FieldsOf<B>().All())
            fields.push_back(std::make_shared<detail::InheritedField<T, B>>(field));
    }

    // Typed access through the list.
    template <class V>
    V* Get(T& owner, std::string_view name) const {
        const FieldInfo* field = Find(name);
        return field ? field->As<V>(static_cast<void*>(&owner)) : nullptr;
    }
    template <class V>
    const V* Get(const T& owner, std::string_view name) const {
        const FieldInfo* field = Find(name);
        return field ? field->As<V>(static_cast<const void*>(&owner)) : nullptr;
    }
};

// The cached field list of T (built on first use; thread-safe).
template <Described T>
const FieldList<T>& FieldsOf() {
    static const FieldList<T>* const list = [] {
        auto* made = new FieldList<T>();
        // A type without its own DescribeFields has exactly its base's fields.
        using Owner = typename detail::DescribeOwner<decltype(&T::DescribeFields)>::type;
        if constexpr (std::is_same_v<Owner, T>) T::DescribeFields(*made);
        else made->template Base<Owner>();
        return made;
    }();
    return *list;
}

// Typed pointer to the field `name` of a described object; null when there is no
// such field or its declared type is not exactly V.
template <class V, Described T>
V* FieldPointer(T& owner, std::string_view name) {
    return FieldsOf<T>().template Get<V>(owner, name);
}
template <class V, Described T>
const V* FieldPointer(const T& owner, std::string_view name) {
    return FieldsOf<T>().template Get<V>(owner, name);
}

// Copies every listed field of `from` onto `to` (fields whose type cannot be
// copied are skipped). Used for snapshots.
template <Described T>
void CopyFields(const T& from, T& to) {
    for (const auto& field : FieldsOf<T>().All()) field->CopyValue(&from, &to);
}

namespace detail {
template <class V>
struct IsVector : std::false_type {};
template <class E, class A>
struct IsVector<std::vector<E, A>> : std::true_type {};
template <class V>
struct IsOptional : std::false_type {};
template <class E>
struct IsOptional<std::optional<E>> : std::true_type {};
template <class V>
struct IsOwningPointer : std::false_type {};
template <class E>
struct IsOwningPointer<std::shared_ptr<E>> : std::true_type {};
template <class E, class D>
struct IsOwningPointer<std::unique_ptr<E, D>> : std::true_type {};
template <class V>
struct IsMap : std::false_type {};
template <class K, class E, class C, class A>
struct IsMap<std::map<K, E, C, A>> : std::true_type {};

// Value equality that looks through containers, so an element type without
// operator== makes only that comparison false instead of failing to compile
// (std::vector's operator== is declared for every element type).
template <class V>
bool EqualIfPossible(const V& a, const V& b) {
    if constexpr (IsVector<V>::value) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (!EqualIfPossible<typename V::value_type>(a[i], b[i])) return false;
        return true;
    } else if constexpr (IsOptional<V>::value) {
        if (a.has_value() != b.has_value()) return false;
        return !a.has_value() || EqualIfPossible<typename V::value_type>(*a, *b);
    } else if constexpr (IsOwningPointer<V>::value) {
        if (!a || !b) return !a && !b;
        return a == b || EqualIfPossible<typename V::element_type>(*a, *b);
    } else if constexpr (IsMap<V>::value) {
        if (a.size() != b.size()) return false;
        for (auto x = a.begin(), y = b.begin(); x != a.end(); ++x, ++y)
            if (!(x->first == y->first) || !EqualIfPossible<typename V::mapped_type>(x->second, y->second))
                return false;
        return true;
    } else if constexpr (requires { { a == b } -> std::convertible_to<bool>; }) {
        return a == b;
    } else if constexpr (Described<V>) {
        for (const auto& field : FieldsOf<V>().All())
            if (!field->ValuesEqual(&a, &b)) return false;
        return true;
    } else {
        return false;
    }
}
} // namespace detail

// The value rules of field lists, for other by-name access (reflection, inspectors):
// whether a value type can be copied through and through (containers included),
// and equality that is false where an element type has no operator==.
template <class V>
inline constexpr bool IsDeepCopyable = detail::DeepCopyable<V>::value;

template <class V>
bool ValuesEqualIfPossible(const V& a, const V& b) {
    return detail::EqualIfPossible<V>(a, b);
}

} // namespace engine
