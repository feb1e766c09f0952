// The wheel's particle colours: the blend of a note colour, recoloured through the particle pool's rule.
#include "render/particles/WheelParticleColorsFromBlends.h"

#include <memory>

#include "engine/ProcessInstance.h"
#include "render/colors/GameplayColorBlend.h"
#include "render/colors/GameplayColorBlender.h"
#include "render/particles/ParticlesPool.h"

namespace vurn {

// Lets the wheel recolour its particles by the same gradient rule as the pool's instances and hear
// of note colour changes. Install hands the process one shared object; a colour kind without a
// blend leaves the system as it is.
void WheelParticleColorsFromBlends::ReplaceParticleColours(engine::ParticleSystem& system, NoteColorType type) {
    if (const GameplayColorBlend* blend = GameplayColorBlend::ColorBlendForNoteColorType(type))
        ParticlesPool::ReplaceParticleColours(&system, &blend->particleColorReplacements);
}

engine::EventSubscription WheelParticleColorsFromBlends::SubscribeNoteColorChanged(
    std::function<void(NoteColorType)> changed) {
    return GameplayColorBlender::OnNoteColorChanged().SubscribeScoped(std::move(changed));
}

void WheelParticleColorsFromBlends::Install() {
    // A local static, so repeated calls install the same object.
    static const auto colors = std::make_shared<WheelParticleColorsFromBlends>();
    engine::ProcessInstance<IWheelParticleColors>::Install(colors);
}

} // namespace vurn
