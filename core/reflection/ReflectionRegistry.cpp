// ReflectionRegistry: registering reflected types and finding them and their members.
#include "core/reflection/ReflectionRegistry.h"

#include <mutex>
#include <unordered_map>

namespace vurn {
namespace {

// Holds the registered types for the whole process: the vector owns them in registration order,
// the map indexes the same objects by C++ type, and one mutex guards both. Entries are never
// removed, so the pointers handed out stay valid after the lock is released.
struct Registry {
    std::mutex mutex;
    std::vector<std::unique_ptr<ReflectedType>> types;
    std::unordered_map<std::type_index, const ReflectedType*> byType;
};

Registry& TheRegistry() {
    // Created on first call, so registrations made during static initialization work in any order,
    // and never deleted, so lookups still work during static destruction.
    static Registry* registry = new Registry();
    return *registry;
}

} // namespace

const ReflectedMember* ReflectedType::FindMember(std::string_view memberName, bool statics) const {
    // The first match wins: if Base was called before a same-named instance member was added, the
    // inherited one is found.
    for (const ReflectedMember& member : members)
        if (member.isStatic == statics && member.name == memberName) return &member;
    // Instance members of bases are already copied in; statics are looked up there.
    if (statics)
        for (const ReflectedType* base : bases)
            if (const ReflectedMember* found = base->FindMember(memberName, true)) return found;
    return nullptr;
}

bool ReflectedType::DerivesFrom(const ReflectedType& other) const {
    if (this == &other) return true;
    for (const ReflectedType* base : bases)
        if (base->DerivesFrom(other)) return true;
    return false;
}

const ReflectedType* ReflectionRegistry::Find(std::type_index type) {
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    auto it = registry.byType.find(type);
    return it == registry.byType.end() ? nullptr : it->second;
}

std::vector<const ReflectedType*> ReflectionRegistry::TypesOf(std::string_view library) {
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    std::vector<const ReflectedType*> result;
    for (const auto& type : registry.types)
        if (type->Library() == library) result.push_back(type.get());
    return result;
}

const ReflectedType* ReflectionRegistry::Add(std::unique_ptr<ReflectedType> type) {
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    // A second registration of the same C++ type is dropped and Done returns false; equal names on
    // different types are both kept.
    if (registry.byType.count(type->CppType())) return nullptr;
    const ReflectedType* added = type.get();
    registry.byType.emplace(type->CppType(), added);
    registry.types.push_back(std::move(type));
    return added;
}

} // namespace vurn
