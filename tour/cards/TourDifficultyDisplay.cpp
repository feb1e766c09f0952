// TourDifficultyDisplay: the medal row of a track card.
#include "tour/cards/TourDifficultyDisplay.h"

#include <algorithm>

#include "chart/TrackData.h"
#include "chart/metadata/MetadataHandle.h"
#include "core/scene/SceneObjectUtils.h"
#include "engine/content/JsonTraits.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RichTextUI.h"
#include "playerdata/PlayerValueHelper.h"
#include "framework/game/BuildSettingsSystem.h"
#include "render/colors/BuildSettingsTourRendering.h"
#include "render/colors/MenuColors.h"
#include "render/gradients/GradientMeshEffect.h"
#include "text/Strings.h"
#include "text/components/TranslatedRichTextUI.h"
#include "tour/cards/MedalDisplay.h"

namespace vurn {

// Builds a row of medals once and then keeps it in step with a track's player values. Awake
// creates the medals and spacers through BuildRow; SetTrack swaps the held track, and
// UpdateValues, which also runs each frame, recomputes the totals and pushes them to the medals,
// spacers, backing and label. The per-frame pass stays light because MedalDisplay::SetState and
// ShowStart return early when their value is unchanged.
TourDifficultyDisplay::~TourDifficultyDisplay() = default;

void TourDifficultyDisplay::Awake() { BuildRow(); }

// Gives the track up through the same ChangeRefToThis call that took it, instead of just dropping
// the pointer.
void TourDifficultyDisplay::OnDestroy() { SetTrack(nullptr); }

void TourDifficultyDisplay::BuildRow() {
    MedalDisplay* original = medalDisplayTemplate.Get();
    engine::Transform* container = medalContainer.Get();
    // Without a template or container both lists stay empty, and the loops over them in
    // UpdateValues do nothing.
    if (!original || !container) return;
    for (int group = 0; group < GroupCount; ++group) {
        for (int i = 0; i < MedalsPerGroup; ++i)
            if (MedalDisplay* medal = engine::Instantiate(original, container)) medalDisplayInstances.emplace_back(medal);
        // No spacer follows the last group, so three groups get two spacers. Creating each one
        // straight after its group's medals puts it between the groups in the container.
        if (group == GroupCount - 1) break;
        engine::GameObject* spacer = engine::GameObject::Create("Spacer", nullptr, engine::TransformKind::Rect);
        auto* rect = static_cast<engine::RectTransform*>(spacer->transform());
        rect->SetSizeDelta({spacerSize, spacerSize});
        auto* layout = spacer->AddComponent<engine::LayoutElement>();
        layout->SetFlexibleWidth(0.0f);
        layout->SetMinWidth(spacerSize);
        rect->SetParent(container, false);
        medalSpacers.emplace_back(spacer);
    }
}

void TourDifficultyDisplay::SetTrack(const std::shared_ptr<MetadataHandle>& track) {
    MetadataHandleHelpers::ChangeRefToThis(track, m_track);
    UpdateValues();
}

void TourDifficultyDisplay::UpdateValues() {
    int earned = 0;
    bool played = false;
    int start = 0;
    if (MetadataHandle* track = m_track.get()) {
        const auto values = track->PlayerValues();
        if (values) {
            // Each stored value is limited to 0..3 before it is added. Only the sum counts
            // afterwards: values 3, 1, 0 and 1, 3, 0 both give 4 and fill the same four medals.
            for (const PlayerValuePtr& medals : values->Medals)
                earned += std::clamp(PlayerValueHelper::GetValue(medals.get(), 0), 0, MedalsPerGroup);
            played = PlayerValueHelper::GetValue(values->TotalTimesAttempted.get(), 0) > 0;
        }
        start = track->GetDefaultStartingCheckpoint();
    }
    for (const auto& object : objectsToEnableWhenTrackHasBeenPlayed) SceneObjectUtils::SetActiveIfNeeded(object, played);

    if (GradientMeshEffect* backing = backingGradient.Get())
        if (const MenuColors* menu = BuildSettingsTourRendering::GetMenuColors(BuildSettingsTour::Instance()))
            backing->ApplyColors(menu->DifficultyBackingColor(start));

    const int total = MedalsPerGroup * GroupCount;
    int shown = 0;
    // Rounds down to whole groups and adds one more: 0 earned shows 3, 4 earned shows 6, and 9
    // would give 12 but is capped at 9. An unplayed track with showNothingWhenNotPlayed shows
    // none, even when alwaysShowAllMedals is set.
    if (played || !showNothingWhenNotPlayed)
        shown = alwaysShowAllMedals ? total : std::min(total, earned / MedalsPerGroup * MedalsPerGroup + MedalsPerGroup);
    // Spacer i comes after group i and is switched on together with it, since shown is a multiple
    // of three.
    for (std::size_t i = 0; i < medalSpacers.size(); ++i)
        SceneObjectUtils::SetActiveIfNeeded(medalSpacers[i], static_cast<int>(i) < shown / MedalsPerGroup);
    for (std::size_t d = 0; d < medalDisplayInstances.size(); ++d) {
        MedalDisplay* medal = medalDisplayInstances[d].Get();
        if (!medal) continue;
        const int index = static_cast<int>(d);
        SceneObjectUtils::SetActiveIfNeeded(medal->gameObject(), index < shown);
        // The position gives the group: medal 4 is 4 / 3 = 1, the second difficulty. With 4 earned
        // it is the first one in the not-earned look.
        medal->SetState({index / MedalsPerGroup, index < earned});
    }
    ShowStart(start);
}

void TourDifficultyDisplay::ShowStart(int start) {
    TranslatedRichTextUI* label = translation.Get();
    // m_labelStart begins at -1, so a first start of 0 still sets the text. It is recorded only
    // once a label exists, so a label that turns up later is still filled.
    if (!label || start == m_labelStart) return;
    m_labelStart = start;
    // start counts from zero while the enum may not, hence the offset: 0 becomes Easy.
    const auto difficulty = static_cast<TrackData::DifficultyType>(start + static_cast<int>(TrackData::DifficultyType::Easy));
    if (const TranslationReference* name = Strings::TranslationForDifficulty(difficulty))
        TranslatedRichTextUIExtensions::SetTranslation(label, *name);
    else
        TranslatedRichTextUIExtensions::SetTranslation(label, TranslationReference{});
}

// The medal and spacer lists are absent because BuildRow creates their contents at run time.
void TourDifficultyDisplay::DescribeFields(engine::FieldList<TourDifficultyDisplay>& f) {
    f.Add("backingGradient", &TourDifficultyDisplay::backingGradient);
    f.Add("medalDisplayTemplate", &TourDifficultyDisplay::medalDisplayTemplate);
    f.Add("medalContainer", &TourDifficultyDisplay::medalContainer);
    f.Add("objectsToEnableWhenTrackHasBeenPlayed", &TourDifficultyDisplay::objectsToEnableWhenTrackHasBeenPlayed);
    f.Add("translation", &TourDifficultyDisplay::translation);
    f.Add("showNothingWhenNotPlayed", &TourDifficultyDisplay::showNothingWhenNotPlayed);
    f.Add("alwaysShowAllMedals", &TourDifficultyDisplay::alwaysShowAllMedals);
    f.Add("spacerSize", &TourDifficultyDisplay::spacerSize);
}

} // namespace vurn
