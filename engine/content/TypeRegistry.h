#pragma once
// The type registry: every type that is built from data by name (assets,
// components, records named in text) is registered once with its full name,
// its registered base types, a factory and its field list.
//
// Full names are C++ qualified names without a leading "::", e.g.
// "vurn::ClipInfo" or "engine::TextAsset"; the simple name is the part after
// the last "::" ("ClipInfo"). Lookups accept either; a simple name shared by two
// registered types finds neither (use the full name).
//
// Registration, typically next to the type in its header:
//
//     inline const engine::RegisterType<ClipInfo, engine::Asset> clipInfoType{"vurn::ClipInfo"};
//
// Bases listed must be registered themselves (they may be registered later).

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_set>
#include <vector>

#include "engine/content/Fields.h"

namespace engine {

class Object;

class TypeInfo {
public:
    const std::string& FullName() const { return fullName; }
    const std::string& SimpleName() const { return simpleName; }
    std::type_index CppType() const { return cppType; }

    // The registered direct bases (those registered so far).
    std::vector<const TypeInfo*> Bases() const;
    // True when this type is `other` or derives from it through registered bases.
    bool IsA(const TypeInfo& other) const;
    template <class T>
    bool IsA() const;

    // The field list, null for a type without one.
    const FieldListBase* Fields() const { return fields; }

    // Whether the factory can make one (not abstract, default-constructible).
    bool CanCreate() const { return create != nullptr; }
    // True when the type derives from engine::Object.
    bool IsObject() const { return toObject != nullptr; }

    // A new default instance, owned by the caller; null when it cannot be made.
    std::unique_ptr<void, void (*)(void*)> Create() const;
    // For engine object types: a new instance as an Object; null otherwise.
    std::unique_ptr<Object> CreateObject() const;

    // Moves a pointer to an object of exactly this type to its subobject of
    // `target` (this type or a registered base); null when not an `target`.
    void* CastTo(void* object, const TypeInfo& target) const;
    // The Object subobject of an object of exactly this type (null when not an Object type).
    Object* AsObject(void* object) const { return toObject && object ? toObject(object) : nullptr; }

private:
    friend class TypeRegistry;
    struct BaseLink {
        std::type_index type;
        void* (*upcast)(void*);
    };

    std::string fullName;
    std::string simpleName;
    std::type_index cppType = typeid(void);
    std::vector<BaseLink> bases;
    const FieldListBase* fields = nullptr;
    void* (*create)() = nullptr;
    void (*destroy)(void*) = nullptr;
    Object* (*toObject)(void*) = nullptr;
};

class TypeRegistry {
public:
    // Registers T under `fullName` (idempotent for the same T and name). Returns
    // the entry; a name already taken by another type is refused with an error
    // log and the existing entry of T (or null) is returned.
    template <class T, class... Bases>
    static const TypeInfo* Register(std::string fullName);

    // By full name, or by simple name when exactly one registered type has it.
    static const TypeInfo* Find(std::string_view name);
    static const TypeInfo* Find(std::type_index type);
    template <class T>
    static const TypeInfo* Of() { return Find(std::type_index(typeid(T))); }
    // The registered type of an engine object's exact dynamic type; null when
    // that type is not registered.
    static const TypeInfo* OfObject(const Object& object);

    static std::vector<const TypeInfo*> All();

private:
    static const TypeInfo* Add(std::unique_ptr<TypeInfo> info);
};

template <class T, class... Bases>
struct RegisterType {
    explicit RegisterType(std::string fullName) { info = TypeRegistry::Register<T, Bases...>(std::move(fullName)); }
    const TypeInfo* info = nullptr;
};

// A set of types that a reader may build from text. A type is allowed when it
// is on the list, or derives from a type added with AllowDerived.
class TypeAllowList {
public:
    TypeAllowList() = default;
    TypeAllowList(std::initializer_list<const TypeInfo*> types) {
        for (auto* type : types) Allow(type);
    }
    TypeAllowList& Allow(const TypeInfo* type) {
        if (type) exact.push_back(type);
        return *this;
    }
    TypeAllowList& AllowDerived(const TypeInfo* base) {
        if (base) derived.push_back(base);
        return *this;
    }
    template <class T>
    TypeAllowList& Allow() { return Allow(TypeRegistry::Of<T>()); }
    template <class T>
    TypeAllowList& AllowDerived() { return AllowDerived(TypeRegistry::Of<T>()); }

    bool Allows(const TypeInfo* type) const {
        if (!type) return false;
        for (auto* entry : exact)
            if (entry == type) return true;
        for (auto* base : derived)
            if (type->IsA(*base)) return true;
        return false;
    }

private:
    std::vector<const TypeInfo*> exact;
    std::vector<const TypeInfo*> derived;
};

template <class T>
bool TypeInfo::IsA() const {
    const TypeInfo* other = TypeRegistry::Of<T>();
    return other && IsA(*other);
}

template <class T, class... Bases>
const TypeInfo* TypeRegistry::Register(std::string fullName) {
    static_assert((std::is_base_of_v<Bases, T> && ...), "listed bases must be bases of the type");
    auto info = std::unique_ptr<TypeInfo>(new TypeInfo());
    auto split = fullName.rfind("::");
    info->simpleName = split == std::string::npos ? fullName : fullName.substr(split + 2);
    info->fullName = std::move(fullName);
    info->cppType = typeid(T);
    (info->bases.push_back(TypeInfo::BaseLink{typeid(Bases), [](void* p) -> void* {
         return static_cast<Bases*>(static_cast<T*>(p));
     }}),
     ...);
    if constexpr (Described<T>) info->fields = &FieldsOf<T>();
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
        info->create = []() -> void* { return new T(); };
    }
    info->destroy = [](void* p) { delete static_cast<T*>(p); };
    if constexpr (std::is_base_of_v<Object, T>) {
        info->toObject = [](void* p) -> Object* { return static_cast<Object*>(static_cast<T*>(p)); };
    }
    return Add(std::move(info));
}

} // namespace engine
