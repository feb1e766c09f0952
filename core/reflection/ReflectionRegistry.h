#pragma once
// Run-time member lookup by name: types that want to be reachable by tool code
// register their fields, properties and methods here, grouped by the code
// library they belong to ("engine" or "vurn"). Fields can be taken over from a
// type's field list (engine/content/Fields.h) so they are listed only once.
//
//     inline const bool playerReflected = vurn::Reflect<Player>("vurn", "Player")
//         .Fields()                                   // every listed field
//         .Field("secret", &Player::secret)           // or one at a time
//         .Property("Health", &Player::GetHealth, &Player::SetHealth)
//         .Method("Heal", &Player::Heal)
//         .StaticField("s_count", &Player::s_count)
//         .Done();
//
// Values travel as std::any holding exactly the member's declared type.

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/Object.h"
#include "engine/content/Fields.h"

namespace vurn {

// The library names used by this game's code.
struct CodeLibraries {
    static constexpr const char* Engine = "engine";
    static constexpr const char* Game = "vurn";
};

namespace InternalAccessDetail {
// Bases that let the registry recognise member handles and accessors without
// depending on InternalAccess.h.
class ReflectionMemberBase {
public:
    virtual ~ReflectionMemberBase() = default;
};
class AccessTypeBase {
public:
    virtual ~AccessTypeBase() = default;
    virtual void SetFields(bool doStatics) = 0;
};
} // namespace InternalAccessDetail

struct ReflectedMember {
    enum class Kind { Field, Property, Method };

    std::string name;
    Kind kind = Kind::Field;
    bool isStatic = false;
    std::type_index valueType = typeid(void);
    // Field and property reads and writes; owner is null for static members.
    std::function<std::any(void* owner)> get;
    std::function<bool(void* owner, const std::any& value)> set;
    // Equality of two values of the member's type (two empty values are equal).
    std::function<bool(const std::any& a, const std::any& b)> equals;
    // The object a value of this member refers to (a pointer's pointee, a
    // handle's object, a field's own storage), for accessors that act on it.
    std::function<void*(void* owner)> objectOf;
    // Methods: how many arguments they take.
    int parameterCount = 0;
    // Methods: false when the arguments do not fit.
    std::function<bool(void* owner, const std::vector<std::any>& parameters, std::any& result)> invoke;

    // For fields that hold a member handle (see InternalAccess.h): makes a
    // handle of the field's type and stores one into the field.
    std::function<std::shared_ptr<InternalAccessDetail::ReflectionMemberBase>()> makeHandle;
    std::function<void(void* owner, std::shared_ptr<InternalAccessDetail::ReflectionMemberBase>)> storeHandle;
    // The target member's name when it differs from the handle field's name.
    std::string copyFrom;
    // Markers for tools that show the member (see ReflectBuilder::With).
    std::vector<std::shared_ptr<const engine::PropertyAttribute>> attributes;

    template <class A>
    const A* GetAttribute() const {
        for (const auto& attribute : attributes)
            if (auto* typed = dynamic_cast<const A*>(attribute.get())) return typed;
        return nullptr;
    }
};

class ReflectedType {
public:
    const std::string& Name() const { return name; }
    const std::string& Library() const { return library; }
    std::type_index CppType() const { return cppType; }
    bool IsGeneric() const { return generic; }
    bool CanCreate() const { return static_cast<bool>(create); }
    // A new instance (owned by the caller as a void pointer with its deleter).
    // Accessors come back with their instance handles bound.
    std::shared_ptr<void> Create() const { return create ? create() : nullptr; }
    bool IsAccessType() const { return asAccessType != nullptr; }
    // For accessor types: the accessor inside an instance made by Create.
    InternalAccessDetail::AccessTypeBase* AsAccessType(void* instance) const {
        return asAccessType && instance ? asAccessType(instance) : nullptr;
    }

    // Members in registration order, inherited ones (from registered bases) first.
    const std::vector<ReflectedMember>& Members() const { return members; }
    // The first member named `name` that is static or not as asked.
    const ReflectedMember* FindMember(std::string_view memberName, bool statics) const;
    // True when this type is `other` or has it among its registered bases.
    bool DerivesFrom(const ReflectedType& other) const;

private:
    template <class T>
    friend class ReflectBuilder;
    friend class ReflectionRegistry;
    std::string name;
    std::string library;
    std::type_index cppType = typeid(void);
    bool generic = false;
    std::vector<const ReflectedType*> bases;
    std::vector<ReflectedMember> members;
    std::function<std::shared_ptr<void>()> create;
    InternalAccessDetail::AccessTypeBase* (*asAccessType)(void*) = nullptr;
};

class ReflectionRegistry {
public:
    static const ReflectedType* Find(std::type_index type);
    template <class T>
    static const ReflectedType* Of() { return Find(std::type_index(typeid(T))); }
    // The types of one library, in registration order.
    static std::vector<const ReflectedType*> TypesOf(std::string_view library);

private:
    template <class T>
    friend class ReflectBuilder;
    static const ReflectedType* Add(std::unique_ptr<ReflectedType> type);
};

namespace reflection_detail {

template <class V>
bool AnyEquals(const std::any& a, const std::any& b) {
    if (!a.has_value() || !b.has_value()) return a.has_value() == b.has_value();
    const V* x = std::any_cast<V>(&a);
    const V* y = std::any_cast<V>(&b);
    return x && y && engine::ValuesEqualIfPossible<V>(*x, *y);
}

template <class V>
concept PointerHandle = requires(V& v) {
    v.Get();
    requires std::is_pointer_v<decltype(v.Get())>;
};

template <class V>
void* ObjectOf(V& value) {
    if constexpr (std::is_pointer_v<V>) {
        return const_cast<void*>(static_cast<const void*>(value));
    } else if constexpr (PointerHandle<V>) {
        return const_cast<void*>(static_cast<const void*>(value.Get()));
    } else if constexpr (std::is_class_v<V>) {
        return &value;
    } else {
        return nullptr;
    }
}

template <class H>
struct HandleField : std::false_type {};
template <class H>
struct HandleField<std::shared_ptr<H>> : std::is_base_of<InternalAccessDetail::ReflectionMemberBase, H> {
    using Handle = H;
};

template <class V>
void AddHandleOps(ReflectedMember& member, std::function<V*(void*)> slot) {
    if constexpr (HandleField<V>::value) {
        using H = typename HandleField<V>::Handle;
        if constexpr (std::is_default_constructible_v<H>) {
            member.makeHandle = [] { return std::static_pointer_cast<InternalAccessDetail::ReflectionMemberBase>(std::make_shared<H>()); };
            member.storeHandle = [slot](void* owner, std::shared_ptr<InternalAccessDetail::ReflectionMemberBase> handle) {
                *slot(owner) = std::dynamic_pointer_cast<H>(handle);
            };
        }
    } else {
        (void)member;
        (void)slot;
    }
}

template <class R>
bool StoreResult(std::any& result, auto&& call) {
    if constexpr (std::is_void_v<R>) {
        call();
        result.reset();
    } else {
        result = std::any(call());
    }
    return true;
}

template <class... Args, std::size_t... I>
bool UnpackArguments(const std::vector<std::any>& parameters, std::tuple<std::decay_t<Args>...>& out,
                     std::index_sequence<I...>) {
    if (parameters.size() != sizeof...(Args)) return false;
    bool ok = true;
    ((ok = ok && [&] {
         using A = std::decay_t<Args>;
         const A* value = std::any_cast<A>(&parameters[I]);
         if (!value) return false;
         std::get<I>(out) = *value;
         return true;
     }()),
     ...);
    return ok;
}

} // namespace reflection_detail

template <class T>
class ReflectBuilder {
public:
    ReflectBuilder(std::string library, std::string name) : type(std::make_unique<ReflectedType>()) {
        type->library = std::move(library);
        type->name = std::move(name);
        type->cppType = typeid(T);
        if constexpr (std::is_base_of_v<InternalAccessDetail::AccessTypeBase, T>) {
            type->asAccessType = [](void* p) -> InternalAccessDetail::AccessTypeBase* { return static_cast<T*>(p); };
            if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
                type->create = [] {
                    auto made = std::make_shared<T>();
                    made->SetFields(false);
                    return std::static_pointer_cast<void>(made);
                };
        } else if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
            type->create = [] { return std::static_pointer_cast<void>(std::make_shared<T>()); };
        }
    }

    // Replaces the factory (types that need a step after construction).
    ReflectBuilder& Factory(std::function<std::shared_ptr<T>()> make) {
        type->create = [make] { return std::static_pointer_cast<void>(make()); };
        return *this;
    }
    ReflectBuilder& Generic() {
        type->generic = true;
        return *this;
    }

    // Takes over the members of a registered base (they are found on T too).
    template <class B>
        requires std::is_base_of_v<B, T>
    ReflectBuilder& Base() {
        const ReflectedType* base = ReflectionRegistry::Of<B>();
        if (!base) return *this;
        type->bases.push_back(base);
        for (const ReflectedMember& inherited : base->Members()) {
            if (inherited.isStatic) continue;  // statics stay with the type that declares them
            ReflectedMember member = inherited;
            auto up = [](void* owner) -> void* { return owner ? static_cast<B*>(static_cast<T*>(owner)) : nullptr; };
            if (inherited.get) member.get = [f = inherited.get, up](void* o) { return f(up(o)); };
            if (inherited.set) member.set = [f = inherited.set, up](void* o, const std::any& v) { return f(up(o), v); };
            if (inherited.objectOf) member.objectOf = [f = inherited.objectOf, up](void* o) { return f(up(o)); };
            if (inherited.invoke)
                member.invoke = [f = inherited.invoke, up](void* o, const std::vector<std::any>& p, std::any& r) {
                    return f(up(o), p, r);
                };
            if (inherited.storeHandle)
                member.storeHandle = [f = inherited.storeHandle, up](void* o, auto handle) { f(up(o), handle); };
            type->members.push_back(std::move(member));
        }
        return *this;
    }

    // Every field of T's field list, in its order.
    ReflectBuilder& Fields()
        requires engine::Described<T>
    {
        for (const auto& field : engine::FieldsOf<T>().All()) {
            const engine::FieldInfo* info = field.get();
            ReflectedMember member;
            member.name = info->Name();
            member.kind = ReflectedMember::Kind::Field;
            member.valueType = info->ValueType();
            member.get = [field](void* owner) { return owner ? field->ReadAny(owner) : std::any(); };
            member.set = [field](void* owner, const std::any& value) { return owner && field->WriteAny(owner, value); };
            member.equals = [field](const std::any& a, const std::any& b) { return field->AnyValuesEqual(a, b); };
            type->members.push_back(std::move(member));
        }
        return *this;
    }

    template <class V, class O>
        requires std::is_base_of_v<O, T>
    ReflectBuilder& Field(std::string name, V O::*field, std::string copyFrom = {}) {
        ReflectedMember member;
        member.name = std::move(name);
        member.kind = ReflectedMember::Kind::Field;
        member.valueType = typeid(V);
        member.copyFrom = std::move(copyFrom);
        auto slot = [field](void* owner) -> V* {
            return owner ? &(static_cast<O*>(static_cast<T*>(owner))->*field) : nullptr;
        };
        FillValueOps<V>(member, slot);
        reflection_detail::AddHandleOps<V>(member, slot);
        type->members.push_back(std::move(member));
        return *this;
    }

    template <class V>
    ReflectBuilder& StaticField(std::string name, V* field, std::string copyFrom = {}) {
        ReflectedMember member;
        member.name = std::move(name);
        member.kind = ReflectedMember::Kind::Field;
        member.isStatic = true;
        member.valueType = typeid(V);
        member.copyFrom = std::move(copyFrom);
        auto slot = [field](void*) -> V* { return field; };
        FillValueOps<V>(member, slot);
        reflection_detail::AddHandleOps<V>(member, slot);
        type->members.push_back(std::move(member));
        return *this;
    }

    // A property with a getter and an optional setter (member functions of T or a base).
    template <class G, class S = std::nullptr_t>
    ReflectBuilder& Property(std::string name, G getter, S setter = nullptr) {
        using V = std::decay_t<std::invoke_result_t<G, T&>>;
        ReflectedMember member;
        member.name = std::move(name);
        member.kind = ReflectedMember::Kind::Property;
        member.valueType = typeid(V);
        member.get = [getter](void* owner) {
            return owner ? std::any(std::invoke(getter, *static_cast<T*>(owner))) : std::any();
        };
        if constexpr (!std::is_same_v<S, std::nullptr_t>) {
            member.set = [setter](void* owner, const std::any& value) {
                const V* typed = std::any_cast<V>(&value);
                if (!owner || !typed) return false;
                std::invoke(setter, *static_cast<T*>(owner), *typed);
                return true;
            };
        }
        member.equals = &reflection_detail::AnyEquals<V>;
        member.objectOf = [getter](void* owner) -> void* {
            if (!owner) return nullptr;
            if constexpr (std::is_pointer_v<V>) return const_cast<void*>(static_cast<const void*>(std::invoke(getter, *static_cast<T*>(owner))));
            else return nullptr;
        };
        type->members.push_back(std::move(member));
        return *this;
    }

    // An instance method (a member function of T or a base).
    template <class R, class O, class... Args>
        requires std::is_base_of_v<O, T>
    ReflectBuilder& Method(std::string name, R (O::*method)(Args...)) {
        return AddMethod<R, Args...>(std::move(name), false, [method](void* owner, auto&&... args) -> R {
            return (static_cast<O*>(static_cast<T*>(owner))->*method)(std::forward<decltype(args)>(args)...);
        });
    }
    template <class R, class O, class... Args>
        requires std::is_base_of_v<O, T>
    ReflectBuilder& Method(std::string name, R (O::*method)(Args...) const) {
        return AddMethod<R, Args...>(std::move(name), false, [method](void* owner, auto&&... args) -> R {
            return (static_cast<const O*>(static_cast<T*>(owner))->*method)(std::forward<decltype(args)>(args)...);
        });
    }
    template <class R, class... Args>
    ReflectBuilder& StaticMethod(std::string name, R (*function)(Args...)) {
        return AddMethod<R, Args...>(std::move(name), true, [function](void*, auto&&... args) -> R {
            return function(std::forward<decltype(args)>(args)...);
        });
    }

    // A marker on the member registered last.
    template <class A, class... Args>
    ReflectBuilder& With(Args&&... args) {
        if (!type->members.empty())
            type->members.back().attributes.push_back(std::make_shared<const A>(std::forward<Args>(args)...));
        return *this;
    }

    // Registers the type; returns true when it was added.
    bool Done() { return ReflectionRegistry::Add(std::move(type)) != nullptr; }

private:
    template <class V, class Slot>
    static void FillValueOps(ReflectedMember& member, Slot slot) {
        member.get = [slot](void* owner) -> std::any {
            V* value = slot(owner);
            if (!value) return {};
            if constexpr (engine::IsDeepCopyable<V>) return std::any(*value);
            else return {};
        };
        member.set = [slot](void* owner, const std::any& value) -> bool {
            V* target = slot(owner);
            if constexpr (engine::IsDeepCopyable<V>) {
                const V* typed = std::any_cast<V>(&value);
                if (!target || !typed) return false;
                *target = *typed;
                return true;
            } else {
                return false;
            }
        };
        member.equals = &reflection_detail::AnyEquals<V>;
        member.objectOf = [slot](void* owner) -> void* {
            V* value = slot(owner);
            return value ? reflection_detail::ObjectOf(*value) : nullptr;
        };
    }

    template <class R, class... Args, class Call>
    ReflectBuilder& AddMethod(std::string name, bool isStatic, Call call) {
        ReflectedMember member;
        member.name = std::move(name);
        member.kind = ReflectedMember::Kind::Method;
        member.isStatic = isStatic;
        member.valueType = typeid(R);
        member.parameterCount = static_cast<int>(sizeof...(Args));
        member.invoke = [call, isStatic](void* owner, const std::vector<std::any>& parameters, std::any& result) {
            if (!owner && !isStatic) return false;
            std::tuple<std::decay_t<Args>...> arguments;
            if (!reflection_detail::UnpackArguments<Args...>(parameters, arguments, std::index_sequence_for<Args...>{}))
                return false;
            return reflection_detail::StoreResult<R>(result, [&]() -> R {
                return std::apply([&](auto&... a) -> R { return call(owner, a...); }, arguments);
            });
        };
        type->members.push_back(std::move(member));
        return *this;
    }

    std::unique_ptr<ReflectedType> type;
};

template <class T>
ReflectBuilder<T> Reflect(std::string library, std::string name) {
    return ReflectBuilder<T>(std::move(library), std::move(name));
}

} // namespace vurn
