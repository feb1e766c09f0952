#pragma once
// The engine's object-to-JSON serialiser, on the field lists of Fields.h.
//
// Writing is compact, members in declaration order. Reading overwrites an
// existing object: members missing from the text keep their values, members the
// type does not list are ignored, and a value of the wrong kind fails the read
// with a message naming the member ("'notes[2].time': expected a number, found
// string"). A failed FromJsonOverwrite leaves the object as it was (engine
// objects are put back from a snapshot of their listed fields).
//
// Hooks: a type's OnBeforeSerialize() runs before it is written and
// OnAfterDeserialize() after it is read (found by name, at every nesting level).
// Writing calls OnBeforeSerialize on the object written, so objects are never
// written through a truly const object whose hook changes it.
//
// A record that holds move-only values inside containers must delete its copy
// operations (std::vector declares copies for any element type), so that reads
// take the snapshot way below instead of copying.

#include <memory>
#include <string>
#include <string_view>

#include "engine/Status.h"
#include "engine/content/Fields.h"
#include "engine/content/JsonTraits.h"
#include "engine/content/TypeRegistry.h"

namespace engine {

// The one parse of JSON text for every reader of outside data. Refused (BadData)
// when the text is not JSON or holds a raw NUL byte (never valid JSON; the
// parser would stop there and drop the rest), and (OutOfRange) when it nests
// deeper than MaxJsonDepth, before any tree is built: copying or writing a
// tree recurses once per level.
inline constexpr int MaxJsonDepth = 2048;
Result<Json> ParseJson(std::string_view text);
// The same checks and parser into the unordered JSON type, for readers whose
// documents are large flat maps (the preference file).
Result<nlohmann::json> ParseJsonUnordered(std::string_view text);
// Compact text: no spaces or line breaks, UTF-8 kept as is.
std::string DumpJson(const Json& value);

template <class T>
Json ToJsonValue(const T& value, JsonWriteContext& context) {
    Json out;
    JsonTraits<T>::Write(value, out, context);
    return out;
}
template <class T>
Json ToJsonValue(const T& value) {
    JsonWriteContext context;
    return ToJsonValue(value, context);
}
template <class T>
std::string ToJson(const T& value) {
    return DumpJson(ToJsonValue(value));
}

// Overwrites `value` from parsed JSON. False with `context.FullError()` on failure
// (the field walker reports through its context, which builds the member path).
template <class T>
bool FromJsonOverwrite(const Json& in, T& value, JsonReadContext& context) {
    if constexpr (detail::DeepCopyable<T>::value) {
        T copy = value;
        if (!JsonTraits<T>::Read(copy, in, context)) return false;
        value = std::move(copy);
        return true;
    } else {
        // Engine objects cannot be copied: a failed read puts back what it changed
        // from a snapshot of the object's own JSON.
        ObjectReferenceTable references;
        JsonWriteContext snapshotWrite = references.Writer();
        Json snapshot;
        JsonTraits<T>::Write(value, snapshot, snapshotWrite);
        if (JsonTraits<T>::Read(value, in, context)) return true;
        JsonReadContext restore = references.Reader();
        JsonTraits<T>::Read(value, snapshot, restore);
        return false;
    }
}
template <class T>
Status FromJsonOverwrite(std::string_view text, T& value) {
    auto parsed = ParseJson(text);
    if (!parsed) return parsed.status;
    JsonReadContext context;
    if (FromJsonOverwrite(parsed.value, value, context)) return {};
    return Status::Failure(ErrorCode::BadData, context.FullError());
}

// Erased forms, for objects known by registered type.
Json ToJsonValue(const TypeInfo& type, const void* object, JsonWriteContext& context);
bool FromJsonOverwrite(const TypeInfo& type, void* object, const Json& in, JsonReadContext& context);
// The same from a value of a large text read in place, with the same results;
// a failed read may leave the object partly read (callers drop it or read the
// text again from a tree, which gives the failure its message).
bool FromJsonOverwrite(const TypeInfo& type, void* object, const JsonView& in, JsonReadContext& context);

// Engine objects by their registered dynamic type (an object whose exact type
// is not registered writes as null and refuses reads). A failed read puts the
// object back as it was.
Json ObjectToJsonValue(const Object& object, JsonWriteContext& context);
std::string ObjectToJson(const Object& object);
bool ObjectFromJsonOverwrite(Object& object, const Json& in, JsonReadContext& context);
Status ObjectFromJsonOverwrite(Object& object, std::string_view text);

// Builds a new object of the type named `typeName` (full or simple name) from
// `data`. Refused, with nothing built, when the type is unknown, not on
// `allowed`, not a `Base`, cannot be created, or the read fails.
template <class Base>
std::unique_ptr<Base> CreateFromJson(std::string_view typeName, const Json& data, const TypeAllowList& allowed,
                                     JsonReadContext& context);
template <class Base>
Result<std::unique_ptr<Base>> CreateFromJson(std::string_view typeName, const Json& data,
                                             const TypeAllowList& allowed) {
    JsonReadContext context;
    auto made = CreateFromJson<Base>(typeName, data, allowed, context);
    if (!made) return Result<std::unique_ptr<Base>>::Failure(ErrorCode::BadData, context.FullError());
    return Result<std::unique_ptr<Base>>::Success(std::move(made));
}

namespace detail {
// The checks of CreateFromJson; null with context.error set when refused.
const TypeInfo* ResolveCreatableType(std::string_view typeName, const TypeAllowList& allowed,
                                     const TypeInfo* base, JsonReadContext& context);
} // namespace detail

template <class Base>
std::unique_ptr<Base> CreateFromJson(std::string_view typeName, const Json& data, const TypeAllowList& allowed,
                                     JsonReadContext& context) {
    const TypeInfo* base = TypeRegistry::Of<Base>();
    if (!base) {
        context.Fail("the expected type is not registered");
        return nullptr;
    }
    const TypeInfo* type = detail::ResolveCreatableType(typeName, allowed, base, context);
    if (!type) return nullptr;
    if (type != base && !std::has_virtual_destructor_v<Base>) {
        context.Fail("type '" + type->FullName() + "' cannot be owned as '" + base->FullName() + "'");
        return nullptr;
    }
    auto raw = type->Create();
    if (!raw) {
        context.Fail("type '" + type->FullName() + "' cannot be created");
        return nullptr;
    }
    if (!FromJsonOverwrite(*type, raw.get(), data, context)) return nullptr;  // `raw` frees the partial object
    auto* typed = static_cast<Base*>(type->CastTo(raw.get(), *base));
    raw.release();
    return std::unique_ptr<Base>(typed);
}

} // namespace engine
