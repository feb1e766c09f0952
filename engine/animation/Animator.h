#pragma once
// The animator component game code drives: named triggers, bools and floats,
// weighted layers named in its template, and whether it runs on scaled or
// unscaled time. It keeps the values it is given; no controller graph or clip
// is evaluated until animation playback exists.

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/EnumNames.h"
#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/Component.h"

namespace engine {

enum class AnimatorUpdateMode : std::int32_t { Normal = 0, AnimatePhysics = 1, UnscaledTime = 2 };

class Animator : public MonoBehaviour {
public:
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
    // The controller's layers in order; layer 0 is the base layer.
    std::vector<std::string> layerNames;

    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    // Set and not yet consumed by ResetTrigger.
    bool IsTriggerSet(std::string_view name) const;
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;

    // -1 when the controller has no layer of that name.
    int GetLayerIndex(std::string_view name) const;
    // Out-of-range layers are ignored (read as 0); the base layer starts at 1, the others at 0.
    void SetLayerWeight(int layerIndex, float weight);
    float GetLayerWeight(int layerIndex) const;

    static void DescribeFields(FieldList<Animator>& f);

private:
    std::set<std::string, std::less<>> m_triggers;
    std::map<std::string, bool, std::less<>> m_bools;
    std::map<std::string, float, std::less<>> m_floats;
    std::map<int, float> m_layerWeights;
};

template <>
struct EnumNames<AnimatorUpdateMode> {
    static constexpr EnumEntry<AnimatorUpdateMode> table[] = {{AnimatorUpdateMode::Normal, "Normal"},
                                                              {AnimatorUpdateMode::AnimatePhysics, "AnimatePhysics"},
                                                              {AnimatorUpdateMode::UnscaledTime, "UnscaledTime"}};
};

namespace detail {
inline const RegisterType<Animator, MonoBehaviour> animatorRegistration{"engine::Animator"};
} // namespace detail

} // namespace engine
