// TypeRegistry: registering types by name, creating their objects and testing their bases.
#include "engine/content/TypeRegistry.h"

#include <map>
#include <unordered_map>

#include "engine/Log.h"
#include "engine/Object.h"

namespace engine {
namespace {

// Keeps one process-wide table of type descriptions, indexed by C++ type, full name and simple
// name, and answers lookups and base-type questions from it. Add stores an entry once and returns
// a pointer that stays valid, because entries live on the heap and are not removed. A base link
// holds only a C++ type, so IsA and CastTo look each base up at the time of the call, which lets a
// base be registered after the type derived from it. One mutex guards the table.
struct RegisteredTypes {
    std::mutex mutex;
    std::vector<std::unique_ptr<TypeInfo>> types;
    std::unordered_map<std::type_index, const TypeInfo*> byType;
    std::map<std::string, const TypeInfo*, std::less<>> byFullName;
    std::map<std::string, std::vector<const TypeInfo*>, std::less<>> bySimpleName;
};

// Built on first use, so registrations from static initialisers in any order work.
RegisteredTypes& TheRegistry() {
    // Not deleted, so lookups made while other statics are being destroyed still find the table
    // intact.
    static RegisteredTypes* registry = new RegisteredTypes();
    return *registry;
}

// The caller must hold the mutex. It is not taken here because Add and Bases call this with it
// held, and std::mutex cannot be locked twice by one thread.
const TypeInfo* FindLocked(RegisteredTypes& registry, std::type_index type) {
    auto it = registry.byType.find(type);
    return it == registry.byType.end() ? nullptr : it->second;
}

void DestroyNothing(void*) {}

} // namespace

std::unique_ptr<void, void (*)(void*)> TypeInfo::Create() const {
    // The deleter is a plain function pointer, so even the empty result carries a callable one.
    if (!create || !destroy) return {nullptr, &DestroyNothing};
    return {create(), destroy};
}

std::unique_ptr<Object> TypeInfo::CreateObject() const {
    if (!create || !toObject) return nullptr;
    return std::unique_ptr<Object>(toObject(create()));
}

std::vector<const TypeInfo*> TypeInfo::Bases() const {
    RegisteredTypes& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    std::vector<const TypeInfo*> result;
    for (const auto& link : bases)
        if (auto* base = FindLocked(registry, link.type)) result.push_back(base);
    return result;
}

bool TypeInfo::IsA(const TypeInfo& other) const {
    if (this == &other) return true;
    // Find releases the mutex before the recursion starts, so no lock is held while climbing the
    // bases.
    for (const auto& link : bases)
        if (const TypeInfo* base = TypeRegistry::Find(link.type); base && base->IsA(other)) return true;
    return false;
}

// Climbs depth first, shifting the pointer one level per link. With C deriving from B and B from
// A, a cast from C to A first runs C's upcast to B, then B's entry runs its upcast to A. If the
// target can be reached by two paths, the base listed first wins.
void* TypeInfo::CastTo(void* object, const TypeInfo& target) const {
    if (!object) return nullptr;
    if (this == &target) return object;
    for (const auto& link : bases) {
        const TypeInfo* base = TypeRegistry::Find(link.type);
        if (!base) continue;
        if (void* cast = base->CastTo(link.upcast(object), target)) return cast;
    }
    return nullptr;
}

const TypeInfo* TypeRegistry::Add(std::unique_ptr<TypeInfo> info) {
    RegisteredTypes& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    if (const TypeInfo* existing = FindLocked(registry, info->cppType)) {
        if (existing->fullName != info->fullName)
            Log::Error("Type registered twice under different names: " + existing->fullName + ", " +
                       info->fullName);
        return existing;
    }
    if (registry.byFullName.count(info->fullName)) {
        Log::Error("Type name already registered for another type: " + info->fullName);
        return nullptr;
    }
    // Taken before the move below, which leaves info null.
    const TypeInfo* added = info.get();
    registry.byType.emplace(info->cppType, added);
    registry.byFullName.emplace(info->fullName, added);
    registry.bySimpleName[info->simpleName].push_back(added);
    registry.types.push_back(std::move(info));
    return added;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) {
    RegisteredTypes& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    // The full name goes first, so a type registered without a namespace is found even when others
    // share its simple name.
    if (auto it = registry.byFullName.find(name); it != registry.byFullName.end()) return it->second;
    if (auto it = registry.bySimpleName.find(name); it != registry.bySimpleName.end() && it->second.size() == 1)
        return it->second.front();
    return nullptr;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) {
    RegisteredTypes& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    return FindLocked(registry, type);
}

const TypeInfo* TypeRegistry::OfObject(const Object& object) {
    return Find(std::type_index(typeid(object)));
}

std::vector<const TypeInfo*> TypeRegistry::All() {
    RegisteredTypes& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    std::vector<const TypeInfo*> result;
    for (const auto& type : registry.types) result.push_back(type.get());
    return result;
}

} // namespace engine
