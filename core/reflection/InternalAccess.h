#pragma once
// Named member access for tool code: an accessor class names a target type
// (its own name without "Access", looked up in a code library, or a type given
// outright) and declares handle fields whose names are the target's member
// names. Binding fills every handle whose member exists; reads and writes
// through a handle act on the accessor's CurrentObject.
//
//     class PlayerAccess : public vurn::InternalAccess::AccessType {
//     public:
//         vurn::InternalAccess::ValueHandle<int> health;       // Player's "health"
//         vurn::InternalAccess::MethodHandle heal;             // bound by name via copyFrom "Heal"
//         const char* LookInAssembly() const override { return vurn::CodeLibraries::Game; }
//     };
//     inline const bool playerAccessReflected = vurn::Reflect<PlayerAccess>("vurn", "PlayerAccess")
//         .Field("health", &PlayerAccess::health)
//         .Field("heal", &PlayerAccess::heal, "Heal")
//         .Done();
//
// Accessors are made with InternalAccess::Make<T>() (or through AccessInfo<T>),
// which binds their instance handles once construction is complete: a C++ base
// constructor cannot yet see the derived class's handle fields.

#include <any>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/reflection/ReflectionRegistry.h"
#include "core/values/ConstructorUtils.h"
#include "engine/content/Fields.h"

namespace vurn {

class InternalAccess {
public:
    // Set once the static handles have been bound.
    static bool hasAssignedStatics;

    class IObjectContext {
    public:
        virtual ~IObjectContext() = default;
        // The object that instance handles act on (null when none).
        virtual void* CurrentObject() const = 0;
    };

    class AccessType : public IObjectContext, public InternalAccessDetail::AccessTypeBase {
    public:
        AccessType() = default;
        AccessType(const AccessType&) = delete;
        AccessType& operator=(const AccessType&) = delete;

        void* CurrentObject() const override { return currentObject; }
        void SetCurrentObject(void* object) { currentObject = object; }

        // The library in which to find the target type (null when none).
        virtual const char* LookInAssembly() const = 0;
        // The target type: by default the type of LookInAssembly named after this
        // accessor without its "Access" suffix.
        virtual const ReflectedType* ActualType() const;

        void SetStaticFields() { SetFields(true); }
        void SetFields(bool doStatics) override;

        // Present with a present CurrentObject.
        explicit operator bool() const { return currentObject != nullptr; }

        // The target type, set by binding.
        const ReflectedType* type = nullptr;

    private:
        void* currentObject = nullptr;
    };

    // An accessor whose target type is T itself.
    template <class T>
    class AccessTypeOf : public AccessType {
    public:
        const char* LookInAssembly() const override { return nullptr; }
        const ReflectedType* ActualType() const override { return ReflectionRegistry::Of<T>(); }
    };

    // An accessor of static members of a type it names outright.
    class StaticAccessType : public AccessType {
    public:
        virtual const ReflectedType* StaticType() const = 0;
        const char* LookInAssembly() const override { return nullptr; }
        const ReflectedType* ActualType() const override { return StaticType(); }
    };

    // A bound member: a field, a property or a method of the target type.
    class ReflectionMember : public InternalAccessDetail::ReflectionMemberBase {
    public:
        bool isAssigned = false;
        bool isStatic = false;
        const IObjectContext* objectContext = nullptr;
        const ReflectedMember* memberInfo = nullptr;

        // The object to act on: null for a static handle (true), else the
        // context's CurrentObject (true when present).
        bool TryGetObject(void*& obj) const;
        bool TryGetValue(std::any& outValue) const;
        // True without writing when the member already holds `value`.
        bool TrySetValue(const std::any& value) const;
    };

    template <class T>
    class ReflectionValue : public ReflectionMember {
    public:
        T Get() const {
            std::any value;
            if (!TryGetValue(value)) return T{};
            const T* typed = std::any_cast<T>(&value);
            return typed ? *typed : T{};
        }
        operator T() const { return Get(); }
    };

    class ReflectionMethod : public ReflectionMember {};

    template <class TAccess>
    class ReflectionAccessedValue : public ReflectionMember {
    public:
        // The accessor (made on first use) acting on the member's current value.
        std::shared_ptr<TAccess> Access() {
            if (!_access) _access = InternalAccess::Make<TAccess>();
            void* obj = nullptr;
            void* value = nullptr;
            if (memberInfo && memberInfo->objectOf && TryGetObject(obj) && (obj || isStatic))
                value = memberInfo->objectOf(obj);
            _access->SetCurrentObject(value);
            return _access;
        }
        explicit operator bool() const { return objectContext && objectContext->CurrentObject(); }

        std::shared_ptr<TAccess> _access;
    };

    // How accessor classes hold their handles: missing (null) until bound.
    template <class T>
    using ValueHandle = std::shared_ptr<ReflectionValue<T>>;
    using MethodHandle = std::shared_ptr<ReflectionMethod>;
    template <class TAccess>
    using AccessedValueHandle = std::shared_ptr<ReflectionAccessedValue<TAccess>>;

    // Marks a handle field whose target member has another name. The name is
    // also given when the field is registered (ReflectBuilder::Field's copyFrom).
    class ReferenceMemberNameAttribute : public engine::PropertyAttribute {
    public:
        explicit ReferenceMemberNameAttribute(std::string copyFrom) : copyFrom(std::move(copyFrom)) {}
        std::string copyFrom;
    };

    // The accessor type's simple name without a trailing "Access".
    static std::string GetAccessActualTypeName(const ReflectedType* accessType);
    static std::string GetAccessActualTypeName(std::string_view accessTypeName);
    // The first type of the library whose simple name is exactly `name`.
    static const ReflectedType* GetTypeFromName(std::string_view name, const char* library);
    // Binds the static handles of every accessor of the game library, once per run.
    static void AssignStatics();

    // A new accessor with its instance handles bound.
    template <class T>
    static std::shared_ptr<T> Make() {
        auto made = std::make_shared<T>();
        made->SetFields(false);
        return made;
    }
};

class EngineAccessType : public InternalAccess::AccessType {
public:
    const char* LookInAssembly() const override { return CodeLibraries::Engine; }
};

struct ReflectionValueHelper {
    template <class T>
    static T GetValue(const InternalAccess::ValueHandle<T>& reflectionValue) {
        return reflectionValue ? reflectionValue->Get() : T{};
    }
    template <class T>
    static bool SetValue(const InternalAccess::ValueHandle<T>& reflectionValue, const T& value) {
        return reflectionValue && reflectionValue->TrySetValue(std::any(value));
    }
    template <class TAccess>
    static std::shared_ptr<TAccess> GetAccess(const InternalAccess::AccessedValueHandle<TAccess>& reflectionValue) {
        return reflectionValue ? reflectionValue->Access() : nullptr;
    }

    static bool TryInvokeMethod(const InternalAccess::MethodHandle& reflectionMethod, std::any& returnValue,
                                const std::vector<std::any>& parameters = {});
    // The result, or an empty value when the call is not possible.
    static std::any Invoke(const InternalAccess::MethodHandle& reflectionMethod,
                           const std::vector<std::any>& parameters = {});
    template <class T>
    static T InvokeMethodOrReturnDefault(const InternalAccess::MethodHandle& reflectionMethod,
                                         const std::vector<std::any>& parameters = {}) {
        std::any result;
        if (!TryInvokeMethod(reflectionMethod, result, parameters)) return T{};
        const T* typed = std::any_cast<T>(&result);
        return typed ? *typed : T{};
    }
};

// One lazily made T per type.
template <class T>
struct AccessInfo {
    static inline std::shared_ptr<T> s_info;
    static T& Info() {
        if (ConstructorUtils::TryCreateIfNull(s_info)) {
            if constexpr (std::is_base_of_v<InternalAccess::AccessType, T>) s_info->SetFields(false);
        }
        return *s_info;
    }
};

// The text of the system clipboard.
struct ClipboardValuesUtility {
    static std::string systemCopyBuffer();
    static void SetSystemCopyBuffer(const std::string& text);
};

} // namespace vurn
