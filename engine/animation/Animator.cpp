// Animator: its triggers, bools, floats and layer weights.
#include "engine/animation/Animator.h"

#include "engine/content/JsonTraits.h"

namespace engine {

void Animator::SetTrigger(std::string_view name) { m_triggers.emplace(name); }

void Animator::ResetTrigger(std::string_view name) {
    auto found = m_triggers.find(name);
    if (found != m_triggers.end()) m_triggers.erase(found);
}

bool Animator::IsTriggerSet(std::string_view name) const { return m_triggers.find(name) != m_triggers.end(); }

void Animator::SetBool(std::string_view name, bool value) {
    auto found = m_bools.find(name);
    if (found == m_bools.end()) m_bools.emplace(std::string(name), value);
    else found->second = value;
}

bool Animator::GetBool(std::string_view name) const {
    auto found = m_bools.find(name);
    return found != m_bools.end() && found->second;
}

void Animator::SetFloat(std::string_view name, float value) {
    auto found = m_floats.find(name);
    if (found == m_floats.end()) m_floats.emplace(std::string(name), value);
    else found->second = value;
}

float Animator::GetFloat(std::string_view name) const {
    auto found = m_floats.find(name);
    return found == m_floats.end() ? 0.0f : found->second;
}

int Animator::GetLayerIndex(std::string_view name) const {
    for (std::size_t i = 0; i < layerNames.size(); ++i)
        if (layerNames[i] == name) return static_cast<int>(i);
    return -1;
}

void Animator::SetLayerWeight(int layerIndex, float weight) {
    if (layerIndex < 0 || layerIndex >= static_cast<int>(layerNames.size())) return;
    m_layerWeights[layerIndex] = weight;
}

float Animator::GetLayerWeight(int layerIndex) const {
    if (layerIndex < 0 || layerIndex >= static_cast<int>(layerNames.size())) return 0.0f;
    auto found = m_layerWeights.find(layerIndex);
    if (found != m_layerWeights.end()) return found->second;
    return layerIndex == 0 ? 1.0f : 0.0f;
}

void Animator::DescribeFields(FieldList<Animator>& f) {
    f.Add("updateMode", &Animator::updateMode);
    f.Add("layerNames", &Animator::layerNames);
}

} // namespace engine
