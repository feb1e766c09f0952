// Material: duplicating, properties and shader keywords.
#include "engine/render/Material.h"

#include <algorithm>

namespace engine {

Material::Material(Shader* shader) : Asset(shader ? shader->GetName() : std::string()), m_shader(shader) {}

std::unique_ptr<Material> Material::Duplicate(const Material& source) {
    auto copy = std::make_unique<Material>(source.GetName());
    copy->m_shader = source.m_shader;
    copy->m_properties = source.m_properties;
    copy->m_keywords = source.m_keywords;
    copy->enableInstancing = source.enableInstancing;
    copy->renderQueue = source.renderQueue;
    return copy;
}

bool Material::HasProperty(std::string_view name) const {
    const int id = PropertyToID(name);
    return m_properties.Has(id) || (m_shader && m_shader->HasProperty(id));
}

void Material::EnableKeyword(std::string_view keyword) {
    auto it = std::lower_bound(m_keywords.begin(), m_keywords.end(), keyword);
    if (it == m_keywords.end() || *it != keyword) m_keywords.insert(it, std::string(keyword));
}

void Material::DisableKeyword(std::string_view keyword) {
    auto it = std::lower_bound(m_keywords.begin(), m_keywords.end(), keyword);
    if (it != m_keywords.end() && *it == keyword) m_keywords.erase(it);
}

bool Material::IsKeywordEnabled(std::string_view keyword) const {
    return std::binary_search(m_keywords.begin(), m_keywords.end(), keyword);
}

} // namespace engine
