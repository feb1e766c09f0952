// The conductor's pre-pooling at start and the temporary-health explainer.
#include "chart/TranslationReference.h"
#include "engine/EnumNames.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/text/TextMesh.h"
#include "engine/tween/Tween.h"
#include "framework/assets/AssetReferenceHelpers.h"
#include "framework/game/Game.h"
#include "framework/game/StartupScene.h"
#include "framework/game/VurnPrePooler.h"
#include "play/GameplayVariables.h"
#include "play/ITrackParticles.h"
#include "play/Track.h"
#include "play/TrackShared.h"

namespace vurn {

namespace {
// Warms up copies of the feedback objects before a play needs them, and shows or hides the
// temporary-health explainer. PrePoolObjects feeds the pooler, then goes on to PrepoolAnimations,
// which hands scene objects and one template per accuracy to the particles layer. The explainer's
// two methods share one mover object: showing activates it and scales it up, hiding scales it down
// and deactivates it once the tween is over.
constexpr int kPrepooledCopies = 8;
}

void Track::PrePoolObjects() {
    VurnPrePooler* pooler = nullptr;
    if (Game::TryGetSystem(pooler) && pooler) {
        pooler->RegisterPooledObject(spinEffectTargetAnimationTemplate.Get());
        StartupScene::RegisterPooling();
        // Runs after both registrations, so the pools are made with what they added.
        pooler->RegeneratePools();
    }
    // Outside the test above, so the feedback copies are prepared even when there is no pooler.
    PrepoolAnimations();
}

void Track::PrepoolAnimations() {
    ITrackParticles& pools = trackshared::Layer<ITrackParticles>();
    const PlayState* first = FirstPlayState();
    engine::GameObject* timingFeedback = first ? pools.TrackTimingFeedbackObject(*first) : nullptr;
    for (engine::GameObject* object : {scoreOverTimeFeedbackObject.Get(), timingFeedback,
                                       healthLossFeedbackObject.Get(), multiplierFeedbackObject.Get()})
        if (object) pools.PrepoolFeedbackAnimation(object, nullptr, kPrepooledCopies);
    // Accuracies without a template are in the table too; PrepoolAccuracy drops them.
    for (const auto& entry : engine::EnumNames<NoteTimingAccuracy>::table) PrepoolAccuracy(entry.value, kPrepooledCopies);
}

void Track::PrepoolAccuracy(NoteTimingAccuracy accuracy, int copiesToPool) {
    const GameplayVariables* variables = GameplayVariables::Instance();
    if (!variables) return;
    const auto found = variables->GetAccuracySceneTemplate(accuracy);
    if (!found.sceneTemplate) return;
    // The reference is the tuning values' own; loading it fills its asset slot.
    auto* reference = const_cast<SceneObjectAssetReference*>(found.sceneTemplate);
    engine::ObjectTemplate* sceneTemplate = nullptr;
    if (!AssetReferenceHelpers::TryGetLoadedAsset(reference, sceneTemplate, true) || !sceneTemplate) return;
    trackshared::Layer<ITrackParticles>().PrepoolFeedbackAnimation(sceneTemplate,
                                                                  accuracyFeedbackParentTransform.Get(), copiesToPool);
}

void Track::ShowExplainTempHpText() {
    if (const PlayState* first = FirstPlayState()) {
        // The text layer's Strings.TempHpText, which play sits below.
        static TranslationReference tempHpTextTranslation{"TempHpText"};
        // The two numbers split the health: with health 130 and tempMaxHp 30 the text gets 100 and
        // 30.
        if (engine::TextMesh* text = tempHpText.Get())
            text->SetText(tempHpTextTranslation.Formatted(first->health() - first->tempMaxHp, first->tempMaxHp));
    }
    engine::GameObject* mover = explainTempHpTextMover.Get();
    if (!mover) return;
    if (!mover->activeSelf()) mover->SetActive(true);
    engine::Transform* transform = mover->transform();
    // The scale must be zero before the tween is made, or the object would stand at its old size
    // during the 0.6 second delay.
    transform->SetLocalScale(engine::Vector3::zero);
    engine::Tween::DOScale(*transform, engine::Vector3::one, 0.3f)
        ->SetDelay(0.6f)
        .SetEase(engine::Ease::OutBack)
        .SetUpdate(true);
}

void Track::HideExplainTempHpText() {
    engine::GameObject* mover = explainTempHpTextMover.Get();
    if (!mover) return;
    // The callback runs later, when the object may be gone. A handle then gives null and the
    // deactivation is skipped, where a captured pointer would dangle.
    engine::Handle<engine::GameObject> moverHandle(mover);
    engine::Tween::DOScale(*mover->transform(), engine::Vector3::zero, 0.3f)
        ->SetEase(engine::Ease::InBack)
        .SetUpdate(true)
        .OnComplete([moverHandle] {
            if (engine::GameObject* done = moverHandle.Get()) done->SetActive(false);
        });
}

} // namespace vurn
