/*
 * Looks up the particle system on its own object at start, then plays it and its child systems on
 * each press of L.
 */
#include "render/effects/BulletEffectTest.h"

#include "engine/input/Input.h"
#include "engine/input/InputCodes.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "render/effects/TrackEffect.h"

namespace vurn {



void BulletEffectTest::Start() { bulletPS = gameObject()->GetComponent<engine::ParticleSystem>(); }

void BulletEffectTest::Update() {
    if (engine::Input::GetKeyDown(engine::KeyCode::L)) PlayWithChildren(bulletPS.Get());
}

} // namespace vurn
