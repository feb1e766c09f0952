// LayerTypedValue: an authored value kept for the layer that owns its type.
#include "framework/game/LayerTypedValue.h"

#include "engine/content/JsonTraits.h"

namespace vurn {

const engine::Json& LayerTypedValue::Authored() const {
    // Static, so the returned reference stays valid when there is no authored value.
    static const engine::Json none;
    return m_authored ? *m_authored : none;
}

void LayerTypedValue::SetAuthored(const engine::Json& authored) {
    // A JSON null is stored as no pointer; anything else is copied once and then shared,
    // unchanged, by copies of this value.
    m_authored = authored.is_null() ? nullptr : std::make_shared<const engine::Json>(authored);
    // Without this reset, Resolve would keep returning the value made from the previous JSON.
    m_resolved.reset();
    m_resolvedType = typeid(void);
}

// The resolved value takes no part, so resolving one side does not change equality.
bool operator==(const LayerTypedValue& a, const LayerTypedValue& b) { return a.Authored() == b.Authored(); }

} // namespace vurn

namespace engine {

void JsonTraits<vurn::LayerTypedValue>::Write(const vurn::LayerTypedValue& value, Json& out, JsonWriteContext&) {
    out = value.Authored();
}

bool JsonTraits<vurn::LayerTypedValue>::Read(vurn::LayerTypedValue& value, const Json& in, JsonReadContext&) {
    value.SetAuthored(in);
    return true;
}

} // namespace engine
