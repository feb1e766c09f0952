// GameSceneConductor: putting a conductor with its wheel into a game scene that has none.
#include "app/GameSceneConductor.h"

#include "engine/Log.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/scene/GameObject.h"
#include "framework/assets/AssetReferenceHelpers.h"
#include "judging/Wheel.h"
#include "play/Track.h"
#include "render/track/TrackRenderer.h"

namespace vurn {

GameSceneConductor::GameSceneConductor() = default;
GameSceneConductor::~GameSceneConductor() = default;

engine::Result<bool> GameSceneConductor::EnsureConductor() {
    using R = engine::Result<bool>;
    if (Track::Instance()) return R::Success(true);
    if (!m_wheelTemplate) m_wheelTemplate = std::make_unique<SceneObjectAssetReference>("common/wheel_b", "Wheel");
    engine::ObjectTemplate* wheelTemplate = m_wheelTemplate->asset();
    if (!wheelTemplate) {
        if (AssetReferenceHelpers::HasErrorOrNoAsset(m_wheelTemplate.get()))
            return R::Failure(engine::ErrorCode::NotFound, "the wheel template \"Wheel\" of common/wheel_b did not load");
        return R::Success(false);
    }
    // Inactive while it is put together, so the conductor wakes with its wheel in place.
    engine::GameObject* object = engine::GameObject::Create("Track");
    object->SetActive(false);
    engine::GameObject* container = engine::GameObject::Create("Wheels", object->transform());
    engine::GameObject* wheelObject = engine::Instantiate(wheelTemplate, container->transform());
    Wheel* wheel = wheelObject ? wheelObject->GetComponent<Wheel>() : nullptr;
    if (!wheel) return R::Failure(engine::ErrorCode::BadData, "the wheel template has no wheel");
    Track* track = object->AddComponent<Track>();
    track->mainWheel = engine::Handle<Wheel>(wheel);
    track->wheelContainer = engine::Handle<engine::Transform>(container->transform());
    // Draws the track for each camera that shows it (none until the camera rig gives one).
    object->AddComponent<TrackRenderer>();
    object->SetActive(true);
    engine::Log::Info("Vurn: the game scene has no conductor of its own; the play put one in");
    return R::Success(Track::Instance() != nullptr);
}

} // namespace vurn
