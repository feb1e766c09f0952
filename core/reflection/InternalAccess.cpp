// InternalAccess: resolving accessor types to their targets and assigning their fields.
#include "core/reflection/InternalAccess.h"

#include "engine/application/Application.h"

namespace vurn {

// Links an accessor's handle fields to another type's members. SetFields resolves the target type,
// pairs fields with members by name and stores a new handle for each match. Later reads, writes
// and calls go through TryGetObject, which picks the object to act on and, on first use, also
// binds the static handles of the game library's accessors.
bool InternalAccess::hasAssignedStatics = false;

std::string InternalAccess::GetAccessActualTypeName(std::string_view accessTypeName) {
    constexpr std::string_view suffix = "Access";
    // One suffix is cut, with case respected: "PlayerAccess" gives "Player", while "Access" alone
    // gives an empty name.
    if (accessTypeName.ends_with(suffix)) accessTypeName.remove_suffix(suffix.size());
    return std::string(accessTypeName);
}

std::string InternalAccess::GetAccessActualTypeName(const ReflectedType* accessType) {
    return accessType ? GetAccessActualTypeName(accessType->Name()) : std::string();
}

const ReflectedType* InternalAccess::GetTypeFromName(std::string_view name, const char* library) {
    if (!library) return nullptr;
    for (const ReflectedType* type : ReflectionRegistry::TypesOf(library))
        if (type->Name() == name) return type;
    return nullptr;
}

const ReflectedType* InternalAccess::AccessType::ActualType() const {
    // typeid sees the most derived accessor only after its constructor has finished, and the
    // lookup fails unless that accessor is itself registered.
    const ReflectedType* own = ReflectionRegistry::Find(typeid(*this));
    if (!own) return nullptr;
    return GetTypeFromName(GetAccessActualTypeName(own), LookInAssembly());
}

void InternalAccess::AccessType::SetFields(bool doStatics) {
    type = ActualType();
    if (!type) return;
    const ReflectedType* own = ReflectionRegistry::Find(typeid(*this));
    if (!own) return;
    // Instance handle fields belong to the most derived object.
    void* self = dynamic_cast<void*>(this);
    for (const ReflectedMember& field : own->Members()) {
        if (field.kind != ReflectedMember::Kind::Field || field.isStatic != doStatics) continue;
        if (!field.makeHandle || !field.storeHandle) continue;
        const std::string& memberName = field.copyFrom.empty() ? field.name : field.copyFrom;
        // Static handle fields match only static members, and instance fields only instance
        // members.
        const ReflectedMember* member = type->FindMember(memberName, doStatics);
        if (!member) continue;
        auto made = field.makeHandle();
        auto* handle = dynamic_cast<ReflectionMember*>(made.get());
        if (!handle) continue;
        handle->memberInfo = member;
        // This is a bare pointer to the accessor, so an instance handle copied elsewhere must not
        // be used once the accessor is gone.
        handle->objectContext = doStatics ? nullptr : this;
        handle->isAssigned = true;
        handle->isStatic = doStatics;
        field.storeHandle(doStatics ? nullptr : self, made);
    }
}

void InternalAccess::AssignStatics() {
    if (hasAssignedStatics) return;
    // Set before the loop so that a handle used while accessors are being created returns at once
    // instead of starting the binding again. Accessors registered after this point are not picked
    // up.
    hasAssignedStatics = true;
    for (const ReflectedType* type : ReflectionRegistry::TypesOf(CodeLibraries::Game)) {
        // Only accessors are made: other registered types may do real work when constructed.
        if (type->IsGeneric() || !type->IsAccessType() || !type->CanCreate()) continue;
        // The instance is needed only for the SetFields call; static handles live in static fields
        // and carry no context, so they outlast it.
        std::shared_ptr<void> instance = type->Create();
        if (auto* access = type->AsAccessType(instance.get())) access->SetFields(true);
    }
}

bool InternalAccess::ReflectionMember::TryGetObject(void*& obj) const {
    AssignStatics();
    obj = nullptr;
    if (!isAssigned) return false;
    if (isStatic) return true;
    if (!objectContext) return false;
    obj = objectContext->CurrentObject();
    return obj != nullptr;
}

bool InternalAccess::ReflectionMember::TryGetValue(std::any& outValue) const {
    outValue.reset();
    void* obj = nullptr;
    if (!TryGetObject(obj) || !memberInfo) return false;
    if (memberInfo->kind == ReflectedMember::Kind::Method || !memberInfo->get) return false;
    outValue = memberInfo->get(obj);
    return true;
}

bool InternalAccess::ReflectionMember::TrySetValue(const std::any& value) const {
    std::any current;
    if (!TryGetValue(current)) return false;
    // A member must be readable to be set. Equality is tested before the setter is looked for, so
    // on a read-only int property holding 5, setting 5 gives true and setting 6 gives false.
    if (memberInfo->equals && memberInfo->equals(current, value)) return true;
    if (!memberInfo->set) return false;
    void* obj = nullptr;
    TryGetObject(obj);
    return memberInfo->set(obj, value);
}

bool ReflectionValueHelper::TryInvokeMethod(const InternalAccess::MethodHandle& reflectionMethod,
                                            std::any& returnValue, const std::vector<std::any>& parameters) {
    returnValue.reset();
    if (!reflectionMethod) return false;
    void* obj = nullptr;
    if (!reflectionMethod->TryGetObject(obj)) return false;
    const ReflectedMember* member = reflectionMethod->memberInfo;
    if (!member || member->kind != ReflectedMember::Kind::Method || !member->invoke) return false;
    // The call writes to a local so that returnValue stays empty if the call fails.
    std::any result;
    if (!member->invoke(obj, parameters, result)) return false;
    returnValue = std::move(result);
    return true;
}

std::any ReflectionValueHelper::Invoke(const InternalAccess::MethodHandle& reflectionMethod,
                                       const std::vector<std::any>& parameters) {
    std::any result;
    // A void method that ran also gives an empty value; use TryInvokeMethod to tell that from
    // failure.
    TryInvokeMethod(reflectionMethod, result, parameters);
    return result;
}

std::string ClipboardValuesUtility::systemCopyBuffer() { return engine::Application::systemCopyBuffer(); }

void ClipboardValuesUtility::SetSystemCopyBuffer(const std::string& text) {
    engine::Application::SetSystemCopyBuffer(text);
}

} // namespace vurn
