#pragma once
// JSON forms of the built-in value kinds, and the JSON code of field lists.
// Included by Json.h, which sources that read or write JSON include, and by
// headers that specialise JsonTraits with inline code; Fields.h itself sees only
// the JSON declarations.
//
//   bool, integers           JSON booleans and integers (enums as their integer)
//   float, double            numbers written so they read back bit-exact;
//                            NaN and the infinities as "NaN", "Infinity", "-Infinity"
//   std::string              strings
//   std::vector<V>           arrays (a read replaces the whole vector)
//   std::map<std::string, V> objects (a read replaces the whole map)
//   std::optional<V>, std::shared_ptr<V>, std::unique_ptr<V>   null when empty
//   Color, Color32           {"r","g","b","a"}
//   Vector2/3/4, Quaternion, Vector2Int, Rect, RectInt   {"x","y",...}
//   Handle<T>                a reference, written through the context
//                            (by default {"instanceID": id}, 0 for none);
//                            a built-in resource as {"resource": "<name>"}
//                            in any context, loaded as a T when read
//   described records        objects with their fields in declaration order;
//                            a read overwrites only the members present

#include <charconv>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Object.h"
#include "engine/content/Fields.h"
#include "engine/content/JsonView.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "engine/math/RectInt.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector2Int.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

// JSON has no NaN or infinities; they are stored as the texts "NaN",
// "Infinity" and "-Infinity". Writes that text when `value` is not finite;
// false, with `out` untouched, when it is finite.
template <std::floating_point F>
bool WriteNonFiniteJson(F value, Json& out) {
    if (std::isnan(value)) out = "NaN";
    else if (std::isinf(value)) out = value > 0 ? "Infinity" : "-Infinity";
    else return false;
    return true;
}
// Reads one of those texts; false, with `value` untouched, for any other text.
template <std::floating_point F>
bool ReadNonFiniteJson(std::string_view text, F& value) {
    if (text == "NaN") value = std::numeric_limits<F>::quiet_NaN();
    else if (text == "Infinity") value = std::numeric_limits<F>::infinity();
    else if (text == "-Infinity") value = -std::numeric_limits<F>::infinity();
    else return false;
    return true;
}


// The live asset, or scene object or component in a scene, with this instance
// id; null when none (objects of templates are not found).
Object* FindLiveObjectByInstanceID(int instanceId);

namespace detail {
// An object id from JSON: false for anything but an integer that fits an int,
// so an oversized id never wraps onto another object's.
inline bool ReadObjectId(const Json& in, int& id) {
    if (in.is_number_unsigned()) {
        if (in.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return false;
    } else if (!in.is_number_integer() || in.get<std::int64_t>() < std::numeric_limits<int>::min() ||
               in.get<std::int64_t>() > std::numeric_limits<int>::max()) {
        return false;
    }
    id = in.get<int>();
    return true;
}
} // namespace detail

struct JsonWriteContext {
    // How a reference to an engine object is written; null object for an empty
    // reference. Unset: {"instanceID": id}, with 0 for none.
    std::function<Json(const Object* object)> writeReference;

    Json WriteReference(const Object* object) const {
        if (writeReference) return writeReference(object);
        Json out = Json::object();
        out["instanceID"] = object ? object->GetInstanceID() : 0;
        return out;
    }
};

struct JsonReadContext {
    // Resolves the JSON of a reference to an object (null for none); a failure
    // for a reference that is malformed. Unset: {"instanceID": id} resolved
    // among live objects (FindLiveObjectByInstanceID); an id that matches
    // nothing reads as none.
    std::function<Result<Object*>(const Json& in)> resolveReference;

    // Message and member path of the first failure.
    std::string error;
    std::string errorPath;

    bool Fail(std::string message) {
        error = std::move(message);
        errorPath.clear();
        return false;
    }
    // Prefixes the failing member's name as the failure passes up.
    bool FailIn(std::string_view member) {
        if (errorPath.empty() || errorPath.front() == '[')
            errorPath = std::string(member) + errorPath;
        else
            errorPath = std::string(member) + "." + errorPath;
        return false;
    }
    std::string FullError() const { return errorPath.empty() ? error : "'" + errorPath + "': " + error; }

    bool ResolveReference(const Json& in, Object*& out) {
        out = nullptr;
        if (resolveReference) {
            auto resolved = resolveReference(in);
            if (!resolved) return Fail(resolved.status.message.empty() ? "bad reference" : resolved.status.message);
            out = resolved.value;
            return true;
        }
        if (in.is_null()) return true;
        if (!in.is_object()) return Fail("expected a reference object");
        auto it = in.find("instanceID");
        if (it == in.end()) return true;
        int id = 0;
        if (!detail::ReadObjectId(*it, id)) return Fail("expected an integer instanceID");
        out = id != 0 ? FindLiveObjectByInstanceID(id) : nullptr;
        return true;
    }
};

// Keeps the objects that a write referred to, so a later read in the same run
// finds exactly those objects again, wherever they live (snapshots, copies).
// The referenced objects must outlive the read; destroyed ones read as none.
class ObjectReferenceTable {
public:
    JsonWriteContext Writer() {
        JsonWriteContext context;
        context.writeReference = [this](const Object* object) {
            Json out = Json::object();
            out["instanceID"] = object ? object->GetInstanceID() : 0;
            if (object) objects[object->GetInstanceID()] = Handle<Object>(const_cast<Object*>(object));
            return out;
        };
        return context;
    }
    JsonReadContext Reader() const {
        JsonReadContext context;
        context.resolveReference = [this](const Json& in) {
            Object* out = nullptr;
            auto it = in.is_object() ? in.find("instanceID") : in.end();
            int id = 0;
            if (it != in.end() && detail::ReadObjectId(*it, id))
                if (auto found = objects.find(id); found != objects.end()) out = found->second.Get();
            return Result<Object*>::Success(out);
        };
        return context;
    }

private:
    std::map<int, Handle<Object>> objects;
};

namespace detail {
const char* JsonKindName(const Json& value);

// "[i]", the path step of an array element; appended step by step because g++ 12
// warns falsely (-Wrestrict) on "[" + std::to_string(i).
inline std::string IndexText(std::size_t i) {
    std::string text = "[";
    text += std::to_string(i);
    text += ']';
    return text;
}

inline bool WrongKind(JsonReadContext& context, const char* expected, const Json& in) {
    return context.Fail(std::string("expected ") + expected + ", found " + JsonKindName(in));
}
inline bool WrongKind(JsonReadContext& context, const char* expected, const JsonView& in) {
    return context.Fail(std::string("expected ") + expected + ", found " + JsonKindName(in));
}

// The same questions of a tree value and of a value read in place, so that one
// reading of each kind serves both.
inline bool IsUnsignedNumber(const Json& in) { return in.is_number_unsigned(); }
inline bool IsIntegerNumber(const Json& in) { return in.is_number_integer(); }
inline bool IsFloatNumber(const Json& in) { return in.is_number_float(); }
inline bool IsNumber(const Json& in) { return in.is_number(); }
inline std::uint64_t UnsignedOf(const Json& in) { return in.get<std::uint64_t>(); }
inline std::int64_t IntegerOf(const Json& in) { return in.get<std::int64_t>(); }
inline double NumberOf(const Json& in) { return in.get<double>(); }
inline bool IsUnsignedNumber(const JsonView& in) { return in.IsUnsigned(); }
inline bool IsIntegerNumber(const JsonView& in) { return in.IsNegativeInteger() || in.IsUnsigned(); }
inline bool IsFloatNumber(const JsonView& in) { return in.IsFloat(); }
inline bool IsNumber(const JsonView& in) { return in.IsNumber(); }
inline std::uint64_t UnsignedOf(const JsonView& in) { return in.Uint64(); }
inline std::int64_t IntegerOf(const JsonView& in) { return in.Int64(); }
inline double NumberOf(const JsonView& in) { return in.Number(); }

// A value read in place through its type's own reading of one, or else
// through a tree copied from it (same results, more work).
static_assert(!std::is_convertible_v<const JsonView&, Json>, "a view must never pass for a tree");
template <class V>
bool ReadInPlace(V& value, const JsonView& in, JsonReadContext& context);

template <class T, class In>
bool ReadInteger(T& value, const In& in, JsonReadContext& context) {
    if (IsUnsignedNumber(in)) {
        auto v = UnsignedOf(in);
        if (v > static_cast<std::uint64_t>(std::numeric_limits<T>::max())) return context.Fail("integer out of range");
        value = static_cast<T>(v);
        return true;
    }
    if (IsIntegerNumber(in)) {
        auto v = IntegerOf(in);
        if constexpr (std::is_unsigned_v<T>) {
            if (v < 0) return context.Fail("integer out of range");
            if (static_cast<std::uint64_t>(v) > static_cast<std::uint64_t>(std::numeric_limits<T>::max()))
                return context.Fail("integer out of range");
        } else {
            if (v < static_cast<std::int64_t>(std::numeric_limits<T>::min()) ||
                v > static_cast<std::int64_t>(std::numeric_limits<T>::max()))
                return context.Fail("integer out of range");
        }
        value = static_cast<T>(v);
        return true;
    }
    if (IsFloatNumber(in)) {
        double v = NumberOf(in);
        // T's bounds as exact doubles: max() itself rounds up to 2^digits for 64-bit T.
        const double limit = std::ldexp(1.0, std::numeric_limits<T>::digits);
        const double lowest = std::is_signed_v<T> ? -limit : 0.0;
        if (std::floor(v) != v || v < lowest || v >= limit) return context.Fail("expected an integer");
        value = static_cast<T>(v);
        return true;
    }
    return WrongKind(context, "an integer", in);
}

template <class F>
void WriteFloat(F value, Json& out) {
    if (WriteNonFiniteJson(value, out)) return;
    if constexpr (std::is_same_v<F, float>) {
        // The shortest decimal that reads back as this float, stored as the
        // double of that decimal so the text stays short.
        char buffer[32];
        auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
        double shortest = 0.0;
        std::from_chars(buffer, result.ptr, shortest);
        out = shortest;
    } else {
        out = static_cast<double>(value);
    }
}

template <class F, class In>
bool ReadFloat(F& value, const In& in, JsonReadContext& context) {
    if (IsNumber(in)) {
        double read = NumberOf(in);
        F narrowed = static_cast<F>(read);
        if (std::isinf(narrowed) && std::isfinite(read)) return context.Fail("number out of range");
        value = narrowed;
        return true;
    }
    if constexpr (std::is_same_v<In, Json>) {
        if (in.is_string() && ReadNonFiniteJson(in.template get_ref<const std::string&>(), value)) return true;
    } else {
        if (in.IsString() && ReadNonFiniteJson(in.String(), value)) return true;
    }
    return WrongKind(context, "a number", in);
}

// Small value structs written as objects of named components.
template <class S, class C, std::size_t N>
struct ComponentsTraits {
    static void Write(const S& value, Json& out, JsonWriteContext& context,
                      const std::pair<const char*, C S::*> (&parts)[N]) {
        out = Json::object();
        for (const auto& [name, member] : parts) JsonTraits<C>::Write(value.*member, out[name], context);
    }
    static bool Read(S& value, const Json& in, JsonReadContext& context,
                     const std::pair<const char*, C S::*> (&parts)[N]) {
        if (!in.is_object()) return WrongKind(context, "an object", in);
        S copy = value;
        for (const auto& [name, member] : parts) {
            auto it = in.find(name);
            if (it != in.end() && !JsonTraits<C>::Read(copy.*member, *it, context)) return context.FailIn(name);
        }
        value = copy;
        return true;
    }
    static bool Read(S& value, const JsonView& in, JsonReadContext& context,
                     const std::pair<const char*, C S::*> (&parts)[N]) {
        if (!in.IsObject()) return WrongKind(context, "an object", in);
        S copy = value;
        for (const auto& [name, member] : parts) {
            JsonView part;
            if (in.Find(name, part) && !JsonTraits<C>::Read(copy.*member, part, context)) return context.FailIn(name);
        }
        value = copy;
        return true;
    }
};

} // namespace detail

template <>
struct JsonTraits<bool> {
    static void Write(bool value, Json& out, JsonWriteContext&) { out = value; }
    static bool Read(bool& value, const Json& in, JsonReadContext& context) {
        if (!in.is_boolean()) return detail::WrongKind(context, "a boolean", in);
        value = in.get<bool>();
        return true;
    }
    static bool Read(bool& value, const JsonView& in, JsonReadContext& context) {
        if (!in.IsBoolean()) return detail::WrongKind(context, "a boolean", in);
        value = in.Boolean();
        return true;
    }
};

template <class T>
struct JsonTraits<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static void Write(T value, Json& out, JsonWriteContext&) {
        if constexpr (std::is_signed_v<T>) out = static_cast<std::int64_t>(value);
        else out = static_cast<std::uint64_t>(value);
    }
    static bool Read(T& value, const Json& in, JsonReadContext& context) { return detail::ReadInteger(value, in, context); }
    static bool Read(T& value, const JsonView& in, JsonReadContext& context) {
        return detail::ReadInteger(value, in, context);
    }
};

template <class T>
struct JsonTraits<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static void Write(T value, Json& out, JsonWriteContext&) { detail::WriteFloat(value, out); }
    static bool Read(T& value, const Json& in, JsonReadContext& context) { return detail::ReadFloat(value, in, context); }
    static bool Read(T& value, const JsonView& in, JsonReadContext& context) { return detail::ReadFloat(value, in, context); }
};

template <class E>
struct JsonTraits<E, std::enable_if_t<std::is_enum_v<E>>> {
    using U = std::underlying_type_t<E>;
    static void Write(E value, Json& out, JsonWriteContext& context) {
        JsonTraits<U>::Write(static_cast<U>(value), out, context);
    }
    template <class In>
    static bool Read(E& value, const In& in, JsonReadContext& context) {
        U raw{};
        if (!JsonTraits<U>::Read(raw, in, context)) return false;
        value = static_cast<E>(raw);
        return true;
    }
};

template <>
struct JsonTraits<std::string> {
    static void Write(const std::string& value, Json& out, JsonWriteContext&) { out = value; }
    static bool Read(std::string& value, const Json& in, JsonReadContext& context) {
        if (!in.is_string()) return detail::WrongKind(context, "a string", in);
        value = in.get<std::string>();
        return true;
    }
    static bool Read(std::string& value, const JsonView& in, JsonReadContext& context) {
        if (!in.IsString()) return detail::WrongKind(context, "a string", in);
        value = std::string(in.String());
        return true;
    }
};

template <class V, class A>
struct JsonTraits<std::vector<V, A>> {
    static void Write(const std::vector<V, A>& value, Json& out, JsonWriteContext& context) {
        out = Json::array();
        for (const auto& element : value) {
            Json item;
            if constexpr (std::is_same_v<V, bool>) JsonTraits<bool>::Write(static_cast<bool>(element), item, context);
            else JsonTraits<V>::Write(element, item, context);
            out.push_back(std::move(item));
        }
    }
    static bool Read(std::vector<V, A>& value, const Json& in, JsonReadContext& context) {
        if (!in.is_array()) return detail::WrongKind(context, "an array", in);
        std::vector<V, A> read;
        read.reserve(in.size());
        for (std::size_t i = 0; i < in.size(); ++i) {
            if constexpr (std::is_same_v<V, bool>) {
                bool element = false;
                if (!JsonTraits<bool>::Read(element, in[i], context)) return context.FailIn(detail::IndexText(i));
                read.push_back(element);
            } else {
                read.emplace_back();
                if (!JsonTraits<V>::Read(read.back(), in[i], context))
                    return context.FailIn(detail::IndexText(i));
            }
        }
        value = std::move(read);
        return true;
    }
    static bool Read(std::vector<V, A>& value, const JsonView& in, JsonReadContext& context) {
        if (!in.IsArray()) return detail::WrongKind(context, "an array", in);
        std::vector<V, A> read;
        read.reserve(in.SizeHint());
        std::size_t i = 0;
        for (const JsonView item : in) {
            if constexpr (std::is_same_v<V, bool>) {
                bool element = false;
                if (!JsonTraits<bool>::Read(element, item, context)) return context.FailIn(detail::IndexText(i));
                read.push_back(element);
            } else {
                read.emplace_back();
                if (!detail::ReadInPlace(read.back(), item, context)) return context.FailIn(detail::IndexText(i));
            }
            ++i;
        }
        value = std::move(read);
        return true;
    }
};

template <class V, class C, class A>
struct JsonTraits<std::map<std::string, V, C, A>> {
    static void Write(const std::map<std::string, V, C, A>& value, Json& out, JsonWriteContext& context) {
        out = Json::object();
        for (const auto& [key, element] : value) JsonTraits<V>::Write(element, out[key], context);
    }
    static bool Read(std::map<std::string, V, C, A>& value, const Json& in, JsonReadContext& context) {
        if (!in.is_object()) return detail::WrongKind(context, "an object", in);
        std::map<std::string, V, C, A> read;
        for (auto it = in.begin(); it != in.end(); ++it)
            if (!JsonTraits<V>::Read(read[it.key()], it.value(), context)) return context.FailIn(it.key());
        value = std::move(read);
        return true;
    }
    static bool Read(std::map<std::string, V, C, A>& value, const JsonView& in, JsonReadContext& context) {
        if (!in.IsObject()) return detail::WrongKind(context, "an object", in);
        std::map<std::string, V, C, A> read;
        for (auto it = in.begin(); it != in.end(); ++it) {
            auto [slot, added] = read.try_emplace(std::string(it.Key()));
            // The tree keeps a repeated key once, where it first stood, with its
            // last value: that reading is left to the tree.
            if (!added) return context.Fail("a repeated key");
            if (!detail::ReadInPlace(slot->second, *it, context)) return context.FailIn(slot->first);
        }
        value = std::move(read);
        return true;
    }
};

namespace detail {
inline bool IsNullValue(const Json& in) { return in.is_null(); }
inline bool IsNullValue(const JsonView& in) { return in.IsNull(); }
template <class V>
bool ReadValue(V& value, const Json& in, JsonReadContext& context) {
    return JsonTraits<V>::Read(value, in, context);
}
template <class V>
bool ReadValue(V& value, const JsonView& in, JsonReadContext& context) {
    return ReadInPlace(value, in, context);
}
} // namespace detail

template <class V>
struct JsonTraits<std::optional<V>> {
    static void Write(const std::optional<V>& value, Json& out, JsonWriteContext& context) {
        if (value) JsonTraits<V>::Write(*value, out, context);
        else out = nullptr;
    }
    template <class In>
    static bool Read(std::optional<V>& value, const In& in, JsonReadContext& context) {
        if (detail::IsNullValue(in)) {
            value.reset();
            return true;
        }
        // Whole reads are made failure-safe by the caller (Json.h).
        const bool wasEmpty = !value.has_value();
        if (wasEmpty) value.emplace();
        if (detail::ReadValue(*value, in, context)) return true;
        if (wasEmpty) value.reset();
        return false;
    }
};

// Owning pointers: a read into a present pointee overwrites it in place.
template <class P, class V>
struct PointerJsonTraits {
    static void Write(const P& value, Json& out, JsonWriteContext& context) {
        if (value) JsonTraits<V>::Write(*value, out, context);
        else out = nullptr;
    }
    template <class In>
    static bool Read(P& value, const In& in, JsonReadContext& context) {
        if (detail::IsNullValue(in)) {
            value.reset();
            return true;
        }
        if (value) return detail::ReadValue(*value, in, context);
        P made(new V());
        if (!detail::ReadValue(*made, in, context)) return false;
        value = std::move(made);
        return true;
    }
};
template <class V>
struct JsonTraits<std::shared_ptr<V>> : PointerJsonTraits<std::shared_ptr<V>, V> {};
template <class V>
struct JsonTraits<std::unique_ptr<V>> : PointerJsonTraits<std::unique_ptr<V>, V> {};

namespace detail {
// The built-in resource name an object was loaded under; null for any other object.
const std::string* ResourceNameOf(const Object* object);
inline bool IsResourceReference(const Json& in) { return in.is_object() && in.contains("resource"); }
// {"resource": name} as the resource of that name loaded as `type`; a missing
// resource, one of another type or a malformed reference fails the read.
bool ResolveResourceReference(const Json& in, std::type_index type, Object*& out, JsonReadContext& context);
} // namespace detail

template <class T>
struct JsonTraits<Handle<T>> {
    static void Write(const Handle<T>& value, Json& out, JsonWriteContext& context) {
        if (const std::string* resource = detail::ResourceNameOf(value.Get())) {
            out = Json::object();
            out["resource"] = *resource;
            return;
        }
        out = context.WriteReference(value.Get());
    }
    static bool Read(Handle<T>& value, const Json& in, JsonReadContext& context) {
        Object* object = nullptr;
        // Resources are found by name the same way wherever the reference stands.
        if (detail::IsResourceReference(in)) {
            if (!detail::ResolveResourceReference(in, typeid(T), object, context)) return false;
        } else if (!context.ResolveReference(in, object)) {
            return false;
        }
        if (object) {
            T* typed = dynamic_cast<T*>(object);
            if (!typed) return context.Fail("reference to an object of the wrong type");
            value = Handle<T>(typed);
        } else {
            value = Handle<T>();
        }
        return true;
    }
};

#define VURN_COMPONENT_TRAITS(S, C, ...)                                                                   \
    template <>                                                                                           \
    struct JsonTraits<S> {                                                                                \
        static constexpr std::pair<const char*, C S::*> parts[] = {__VA_ARGS__};                          \
        static void Write(const S& value, Json& out, JsonWriteContext& context) {                         \
            detail::ComponentsTraits<S, C, std::size(parts)>::Write(value, out, context, parts);         \
        }                                                                                                 \
        template <class In>                                                                               \
        static bool Read(S& value, const In& in, JsonReadContext& context) {                             \
            return detail::ComponentsTraits<S, C, std::size(parts)>::Read(value, in, context, parts);    \
        }                                                                                                 \
    };
VURN_COMPONENT_TRAITS(Color, float, {"r", &Color::r}, {"g", &Color::g}, {"b", &Color::b}, {"a", &Color::a})
VURN_COMPONENT_TRAITS(Color32, std::uint8_t, {"r", &Color32::r}, {"g", &Color32::g}, {"b", &Color32::b},
                      {"a", &Color32::a})
VURN_COMPONENT_TRAITS(Vector2, float, {"x", &Vector2::x}, {"y", &Vector2::y})
VURN_COMPONENT_TRAITS(Vector3, float, {"x", &Vector3::x}, {"y", &Vector3::y}, {"z", &Vector3::z})
VURN_COMPONENT_TRAITS(Vector4, float, {"x", &Vector4::x}, {"y", &Vector4::y}, {"z", &Vector4::z}, {"w", &Vector4::w})
VURN_COMPONENT_TRAITS(Quaternion, float, {"x", &Quaternion::x}, {"y", &Quaternion::y}, {"z", &Quaternion::z},
                      {"w", &Quaternion::w})
VURN_COMPONENT_TRAITS(Vector2Int, int, {"x", &Vector2Int::x}, {"y", &Vector2Int::y})
VURN_COMPONENT_TRAITS(Rect, float, {"x", &Rect::x}, {"y", &Rect::y}, {"width", &Rect::width},
                      {"height", &Rect::height})
VURN_COMPONENT_TRAITS(RectInt, int, {"x", &RectInt::x}, {"y", &RectInt::y}, {"width", &RectInt::width},
                      {"height", &RectInt::height})
#undef VURN_COMPONENT_TRAITS

// Writes and reads the listed fields of an object through its (erased) list.
void WriteFieldsJson(const FieldListBase& fields, const void* owner, Json& out, JsonWriteContext& context);
bool ReadFieldsJson(const FieldListBase& fields, void* owner, const Json& in, JsonReadContext& context);
bool ReadFieldsJson(const FieldListBase& fields, void* owner, const JsonView& in, JsonReadContext& context);

template <Described T>
struct JsonTraits<T> {
    static void Write(const T& value, Json& out, JsonWriteContext& context) {
        WriteFieldsJson(FieldsOf<T>(), &value, out, context);
    }
    static bool Read(T& value, const Json& in, JsonReadContext& context) {
        return ReadFieldsJson(FieldsOf<T>(), &value, in, context);
    }
    static bool Read(T& value, const JsonView& in, JsonReadContext& context) {
        return ReadFieldsJson(FieldsOf<T>(), &value, in, context);
    }
};

template <class V>
bool detail::ReadInPlace(V& value, const JsonView& in, JsonReadContext& context) {
    if constexpr (requires { JsonTraits<V>::Read(value, in, context); }) {
        return JsonTraits<V>::Read(value, in, context);
    } else {
        Json tree;
        CopyToTree(in, tree);
        return JsonTraits<V>::Read(value, tree, context);
    }
}

// The JSON code of listed fields (declared in Fields.h).
template <class O, class V>
void detail::MemberField<O, V>::WriteJson(const void* owner, Json& out, JsonWriteContext& context) const {
    JsonTraits<V>::Write(static_cast<const O*>(owner)->*member, out, context);
}
template <class O, class V>
bool detail::MemberField<O, V>::ReadJson(void* owner, const Json& in, JsonReadContext& context) const {
    return JsonTraits<V>::Read(static_cast<O*>(owner)->*member, in, context);
}
template <class O, class V>
bool detail::MemberField<O, V>::ReadJsonInPlace(void* owner, const JsonView& in, JsonReadContext& context) const {
    return ReadInPlace(static_cast<O*>(owner)->*member, in, context);
}

} // namespace engine
