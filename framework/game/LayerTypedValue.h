#pragma once
// A settings field whose type belongs to a layer above the framework. The
// framework keeps the authored value as it stands; the layer that owns the type
// reads it into that type on first use, and the typed value stays beside it.

#include <memory>
#include <typeindex>
#include <typeinfo>

#include "engine/content/Fields.h"

namespace vurn {

class LayerTypedValue {
public:
    // Null when nothing was authored.
    const engine::Json& Authored() const;
    void SetAuthored(const engine::Json& authored);

    // The value `read` made of the authored one, made on the first call (and
    // again when the authored value changes or another type is asked for).
    template <class T, class Read>
    const T& Resolve(Read&& read) const {
        if (!m_resolved || m_resolvedType != std::type_index(typeid(T))) {
            m_resolved = std::make_shared<T>(read(Authored()));
            m_resolvedType = typeid(T);
        }
        return *static_cast<const T*>(m_resolved.get());
    }

    friend bool operator==(const LayerTypedValue& a, const LayerTypedValue& b);

private:
    std::shared_ptr<const engine::Json> m_authored;
    // Shared by copies of the settings; read only.
    mutable std::shared_ptr<const void> m_resolved;
    mutable std::type_index m_resolvedType = typeid(void);
};

} // namespace vurn

namespace engine {
template <>
struct JsonTraits<vurn::LayerTypedValue> {
    static void Write(const vurn::LayerTypedValue& value, Json& out, JsonWriteContext& context);
    static bool Read(vurn::LayerTypedValue& value, const Json& in, JsonReadContext& context);
};
} // namespace engine
