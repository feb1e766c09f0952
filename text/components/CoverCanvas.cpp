// CoverCanvas: the cover card's stored references.
#include "text/components/CoverCanvas.h"

#include "engine/animation/Animation.h"
#include "engine/content/Json.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichTextUI.h"

namespace vurn {

// Pairs each member with the name it is listed under; a new member has to be added here as well as
// in the class. The compiler cannot catch swapped names: bestScore and bestCombo have the same
// handle type, so exchanging their strings would still build and cross the two texts. Defined here
// rather than in the header, where forward declarations of the interface types are enough.
void CoverCanvas::DescribeFields(engine::FieldList<CoverCanvas>& f) {
    f.Add("overallCanvasGroup", &CoverCanvas::overallCanvasGroup);
    f.Add("lockedCoverGraphic", &CoverCanvas::lockedCoverGraphic);
    f.Add("selectedAnimation", &CoverCanvas::selectedAnimation);
    f.Add("bestScoreContainer", &CoverCanvas::bestScoreContainer);
    f.Add("bestScore", &CoverCanvas::bestScore);
    f.Add("bestComboContainer", &CoverCanvas::bestComboContainer);
    f.Add("bestCombo", &CoverCanvas::bestCombo);
    f.Add("unlockAtLevelText", &CoverCanvas::unlockAtLevelText);
    f.Add("trackNameText", &CoverCanvas::trackNameText);
    f.Add("currentUnlockAtLevelNumber", &CoverCanvas::currentUnlockAtLevelNumber);
    f.Add("image", &CoverCanvas::image);
    f.Add("lineRenderer", &CoverCanvas::lineRenderer);
    f.Add("newTrackContainer", &CoverCanvas::newTrackContainer);
    f.Add("button", &CoverCanvas::button);
    f.Add("lockIcon", &CoverCanvas::lockIcon);
    f.Add("unlockIcon", &CoverCanvas::unlockIcon);
    f.Add("lockColor", &CoverCanvas::lockColor);
    f.Add("unlockColor", &CoverCanvas::unlockColor);
    // A nested struct rather than a handle: LockedMessage describes its own image and texts in its
    // own DescribeFields.
    f.Add("levelLockMessage", &CoverCanvas::levelLockMessage);
    f.Add("lockedMessageContainer", &CoverCanvas::lockedMessageContainer);
    f.Add("nameContainer", &CoverCanvas::nameContainer);
    // This list and the next hold images, while makeTextDifficultyColour holds texts, so their
    // entries cannot be exchanged.
    f.Add("selectedGradients", &CoverCanvas::selectedGradients);
    f.Add("makeDifficultyColour", &CoverCanvas::makeDifficultyColour);
    f.Add("makeTextDifficultyColour", &CoverCanvas::makeTextDifficultyColour);
    f.Add("unselectedDarkOverlay", &CoverCanvas::unselectedDarkOverlay);
    f.Add("displayingTextForTitle", &CoverCanvas::displayingTextForTitle);
}

} // namespace vurn
