#pragma once
// Null-safe access to values: a missing value reads as the caller's default and
// ignores writes.

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>

#include "playerdata/BasePlayerValuesCollection.h"
#include "playerdata/PlayerValues.h"

namespace vurn {

class PlayerValueHelper {
public:
    // Per collection class, one shared instance without a context: its values
    // are null, so reads through it give defaults and writes do nothing.
    template <class T>
    struct EmptyValues {
        static const std::shared_ptr<T>& Empty() {
            static const std::shared_ptr<T> empty = std::make_shared<T>();
            return empty;
        }
    };

    static int GetValue(const IIntValue* value, int defaultValue) { return value ? value->Value() : defaultValue; }
    static void SetValue(IIntValue* value, int v) {
        if (value) value->Value(v);
    }
    static bool GetBoolValue(const IIntValue* value, bool defaultValue) {
        return value ? value->Value() != 0 : defaultValue;
    }
    static void SetValue(IIntValue* value, bool v) { SetValue(value, v ? 1 : 0); }
    static void SetMaxValue(IIntValue* value, int v) {
        if (value) value->Value(std::max(v, value->Value()));
    }
    // A sum past the int range stops at its end rather than wrapping round.
    static void AddValue(IIntValue* value, int v) {
        if (value) value->Value(SaturatedSum(value->Value(), v));
    }
    static void AddValue(IIntValue* value, int v, int min, int max) {
        if (value) value->Value(std::clamp(SaturatedSum(value->Value(), v), min, max));
    }
    // Null (an absent text) for a missing value.
    static std::optional<std::string> GetValue(const IPlayerStringValue* value) {
        if (!value) return std::nullopt;
        return value->Value();
    }
    static void SetValue(IPlayerStringValue* value, const std::string& v) {
        if (value) value->Value(v);
    }

    // The same for shared values.
    template <class V>
    static int GetValue(const std::shared_ptr<V>& value, int defaultValue)
        requires std::is_base_of_v<IIntValue, V>
    {
        return GetValue(static_cast<const IIntValue*>(value.get()), defaultValue);
    }
    template <class V>
    static void SetValue(const std::shared_ptr<V>& value, int v)
        requires std::is_base_of_v<IIntValue, V>
    {
        SetValue(static_cast<IIntValue*>(value.get()), v);
    }

    // The collection of a context, made and kept in the context on first use.
    template <class T>
    static std::shared_ptr<T> GetPlayerValues(IPlayerValueContext<T>* context) {
        if (!context) return EmptyValues<T>::Empty();
        if (auto existing = context->InternalPlayerValues()) return existing;
        // Asked too early: answer as for no context and bind nothing yet.
        if (!context->IsPlayerValueContextReady()) return EmptyValues<T>::Empty();
        auto made = std::make_shared<T>();
        made->Context(context);
        context->InternalPlayerValues(made);
        return made;
    }

    // The int of the collection's value under a local name; 0 when absent.
    template <class T>
    static int GetValue(IPlayerValueContext<T>* context, const std::string& fieldName) {
        const auto values = GetPlayerValues(context);
        auto found = values->allPlayerValues.find(fieldName);
        return found == values->allPlayerValues.end() ? 0 : GetValue(found->second.get(), 0);
    }

    // For sorting contexts by a field's value, ascending.
    template <class T>
    static int ComparePlayerValues(IPlayerValueContext<T>* a, IPlayerValueContext<T>* b,
                                   const std::string& fieldName) {
        return Saturated(static_cast<std::int64_t>(GetValue(a, fieldName)) - GetValue(b, fieldName));
    }

private:
    static int Saturated(std::int64_t v) {
        return static_cast<int>(std::clamp<std::int64_t>(v, std::numeric_limits<int>::min(),
                                                         std::numeric_limits<int>::max()));
    }
    static int SaturatedSum(int a, int b) { return Saturated(static_cast<std::int64_t>(a) + b); }
};

} // namespace vurn
