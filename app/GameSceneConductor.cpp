// GameSceneConductor: putting a conductor with its wheel into a game scene that has none.
#include "app/GameSceneConductor.h"

#include <utility>

#include "engine/Log.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/content/Resources.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/GameObject.h"
#include "framework/assets/AssetReferenceHelpers.h"
#include "framework/states/GameStates.h"
#include "editor/TrackEditorGUI.h"
#include "judging/Wheel.h"
#include "play/GameplayVariables.h"
#include "play/Track.h"
#include "playmenus/itemselect/ItemSelectMenuPlacement.h"
#include "render/strips/Spline.h"
#include "render/track/TrackRenderer.h"
#include "world/camera/MainCamera.h"

namespace vurn {
namespace {

// In the wheel container's space (its origin is the wheel's top on the path): a little above and ahead.
constexpr engine::Vector3 kTimingFeedbackPlace{0.0f, 0.12f, 0.1f};
// The section score counter above the grades: its pop-up's own drop (canvas units), the scale that
// gives its text the grades' size, and its height over the grades.
constexpr float kScoreCounterDrop = -12.0f;
constexpr float kScoreCounterScale = 0.5f;
constexpr float kScoreCounterRise = 0.4f;

} // namespace

GameSceneConductor::GameSceneConductor(std::string wheelBundle, std::string wheelAsset)
    : m_wheelBundle(std::move(wheelBundle)), m_wheelAsset(std::move(wheelAsset)) {}
GameSceneConductor::~GameSceneConductor() = default;

engine::Status GameSceneConductor::EnsureFromResource(bool present, const char* name, engine::Transform* parent) {
    if (present) return {};
    auto* templ = engine::Resources::Load<engine::ObjectTemplate>(name);
    if (!templ) return engine::Status::Failure(engine::ErrorCode::NotFound, std::string("the resource \"") + name + "\" is missing");
    if (!engine::Instantiate(templ, parent))
        return engine::Status::Failure(engine::ErrorCode::BadData, std::string("the resource \"") + name + "\" made nothing");
    engine::Log::Info(std::string("Vurn: the game scene has no ") + name + " of its own; the play put one in");
    return {};
}

bool GameSceneConductor::WheelVisualTemplatesSettled() {
    GameplayVariables* variables = GameplayVariables::Instance();
    if (!variables) return true;
    for (SceneObjectAssetReference* reference : {&variables->wheelVisualsTemplate, &variables->wheelWedgeTemplate})
        if (!reference->asset() && !AssetReferenceHelpers::HasErrorOrNoAsset(reference)) return false;
    return true;
}

engine::Result<bool> GameSceneConductor::EnsureConductor() {
    using R = engine::Result<bool>;
    // The strip shows the health bar.
    if (engine::Status strip = EnsureFromResource(Spline::Instance() != nullptr, "Track Strip"); !strip)
        return R::Failure(strip);
    EnsureItemSelectMenu();
    if (Track::Instance()) return R::Success(true);
    if (!m_wheelTemplate) m_wheelTemplate = std::make_unique<SceneObjectAssetReference>(m_wheelBundle, m_wheelAsset);
    engine::ObjectTemplate* wheelTemplate = m_wheelTemplate->asset();
    if (!wheelTemplate) {
        if (AssetReferenceHelpers::HasErrorOrNoAsset(m_wheelTemplate.get()))
            return R::Failure(engine::ErrorCode::NotFound,
                              "the wheel template \"" + m_wheelAsset + "\" of " + m_wheelBundle + " did not load");
        return R::Success(false);
    }
    if (!WheelVisualTemplatesSettled()) return R::Success(false);
    if (engine::Status made = MakeConductor(*wheelTemplate); !made) return R::Failure(made);
    engine::Log::Info("Vurn: the game scene has no conductor of its own; the play put one in");
    return R::Success(Track::Instance() != nullptr);
}

void GameSceneConductor::EnsureItemSelectMenu() {
    if (m_itemSelectMenuPlaced) return;
    m_itemSelectMenuPlaced = true;
    const GameState* state = GameStates::ItemSelectMenu.Get();
    if (!state || GameStates::GetMenuGroup(state)) return;
    if (ItemSelectMenuPlacement::Place())
        engine::Log::Info("Vurn: the game scene has no item select menu of its own; the play put one in");
}

engine::Status GameSceneConductor::EnsureTrackEditor(engine::Transform* conductor) {
    return EnsureFromResource(engine::ProcessInstance<TrackEditorGUI>::Get() != nullptr, "Track Editor", conductor);
}

engine::Status GameSceneConductor::MakeConductor(const engine::ObjectTemplate& wheelTemplate) {
    // Inactive while it is put together, so the conductor wakes with its wheel in place.
    engine::GameObject* object = engine::GameObject::Create("Track");
    object->SetActive(false);
    // A failure leaves nothing half made in the scene (the copies under it go with it).
    auto fail = [object](engine::Status status) {
        engine::DestroyImmediate(object);
        return status;
    };
    engine::GameObject* container = engine::GameObject::Create("Wheels", object->transform());
    // The conductor carries this along the path, a little behind the wheel; the rig sits in it at the
    // tuning's camera pose and gives the track renderer its cameras.
    engine::GameObject* cameraContainer = engine::GameObject::Create("Camera", object->transform());
    if (engine::Status rig = EnsureFromResource(MainCamera::Instance() != nullptr, "Main Camera Rig",
                                                cameraContainer->transform());
        !rig)
        return fail(rig);
    engine::GameObject* wheelObject = engine::Instantiate(&wheelTemplate, container->transform());
    Wheel* wheel = wheelObject ? wheelObject->GetComponent<Wheel>() : nullptr;
    if (!wheel) return fail(engine::Status::Failure(engine::ErrorCode::BadData, "the wheel template has no wheel"));
    // The timing grades pop up just above the wheel's top and face the camera, which the rig tilts by the tuning.
    engine::GameObject* feedback = engine::GameObject::Create("Timing Feedback", container->transform());
    feedback->transform()->SetLocalPositionAndRotation(
        kTimingFeedbackPlace,
        engine::Quaternion::AngleAxis(GameplayVariables::Current().wheelCamAngle, engine::Vector3::right));
    // The score counter over hold, spin and scratch sections: an inactive copy the feedback pool copies from,
    // beside the grades. Its pop-up sits itself 12 units below its parent's origin, as on a canvas, so
    // its parent is scaled down and raised by as much.
    engine::GameObject* counters = engine::GameObject::Create("Score Counters", feedback->transform());
    counters->transform()->SetLocalPosition({0.0f, -kScoreCounterDrop * kScoreCounterScale + kScoreCounterRise, 0.0f});
    counters->transform()->SetLocalScale(engine::Vector3::one * kScoreCounterScale);
    engine::GameObject* scoreCounter = nullptr;
    if (auto* counterTemplate = engine::Resources::Load<engine::ObjectTemplate>("Score Over Time Effect")) {
        scoreCounter = engine::Instantiate(counterTemplate, counters->transform());
        if (scoreCounter) scoreCounter->SetActive(false);
    }
    Track* track = object->AddComponent<Track>();
    track->scoreOverTimeFeedbackObject = engine::Handle<engine::GameObject>(scoreCounter);
    track->mainWheel = engine::Handle<Wheel>(wheel);
    // The results camera turns to the ship.
    track->spinAroundTarget = engine::Handle<engine::Transform>(wheelObject->transform());
    track->wheelContainer = engine::Handle<engine::Transform>(container->transform());
    track->cameraContainerTransform = engine::Handle<engine::Transform>(cameraContainer->transform());
    track->accuracyFeedbackParentTransform = engine::Handle<engine::Transform>(feedback->transform());
    // Draws the track for each camera that shows it (none until the camera rig gives one).
    object->AddComponent<TrackRenderer>();
    if (engine::Status editor = EnsureTrackEditor(object->transform()); !editor) return fail(editor);
    object->SetActive(true);
    return {};
}

} // namespace vurn
