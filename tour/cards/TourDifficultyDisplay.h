#pragma once
// The medal row of a track card: nine medals in three groups of three (easy,
// normal, hard) with a spacer between groups, filled from the first medal on
// by the track's total medals; every complete group and the next one show.
// The backing takes the colour of the difficulty the track would start from,
// whose name the label shows. Refreshed every frame; a medal whose state is
// unchanged is not touched.

#include <memory>
#include <vector>

#include "engine/Object.h"
#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/Component.h"

namespace vurn {

class GradientMeshEffect;
class MedalDisplay;
class MetadataHandle;
class TranslatedRichTextUI;

class TourDifficultyDisplay final : public engine::MonoBehaviour {
public:
    static constexpr int MedalsPerGroup = 3;
    static constexpr int GroupCount = 3;

    engine::Handle<GradientMeshEffect> backingGradient;
    engine::Handle<MedalDisplay> medalDisplayTemplate;
    engine::Handle<engine::Transform> medalContainer;
    std::vector<engine::Handle<engine::GameObject>> objectsToEnableWhenTrackHasBeenPlayed;
    engine::Handle<TranslatedRichTextUI> translation;
    bool showNothingWhenNotPlayed = false;
    bool alwaysShowAllMedals = false;
    float spacerSize = 5.0f;

    std::vector<engine::Handle<MedalDisplay>> medalDisplayInstances;
    std::vector<engine::Handle<engine::GameObject>> medalSpacers;

    ~TourDifficultyDisplay() override;

    const std::shared_ptr<MetadataHandle>& trackToDisplayFor() const { return m_track; }
    // Shows the row for the track (none clears it), borrowing its handle, and refreshes at once.
    void SetTrack(const std::shared_ptr<MetadataHandle>& track);
    void UpdateValues();

    static void DescribeFields(engine::FieldList<TourDifficultyDisplay>& f);

protected:
    void Awake() override;
    void Update() override { UpdateValues(); }
    void OnDestroy() override;

private:
    void BuildRow();
    void ShowStart(int start);

    std::shared_ptr<MetadataHandle> m_track;
    int m_labelStart = -1;
};

namespace detail {
inline const engine::RegisterType<TourDifficultyDisplay, engine::MonoBehaviour> tourDifficultyDisplayType{
    "vurn::TourDifficultyDisplay"};
} // namespace detail

} // namespace vurn
