/*
 * Holds the parts of one cover card as plain public data, with no per-frame or enabling step of
 * its own. DescribeFields passes the members by name to the engine's field list, and the
 * registration at the end makes the class known to the engine under its full name. Handles start
 * out empty, so code that uses one has to test what Get() returns first, as LockedMessage does.
 */
#pragma once
// The references of a track cover card, set in the editor; the card's menu reads them.
#include <string>
#include <vector>

#include "engine/Fwd.h"
#include "engine/Object.h"
#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "text/components/LockedMessage.h"

namespace vurn {

class CoverCanvas : public engine::MonoBehaviour {
public:
    engine::Handle<engine::CanvasGroup> overallCanvasGroup;
    engine::Handle<engine::Graphic> lockedCoverGraphic;
    engine::Handle<engine::Animation> selectedAnimation;
    engine::Handle<engine::GameObject> bestScoreContainer;
    engine::Handle<engine::RichTextUI> bestScore;
    engine::Handle<engine::GameObject> bestComboContainer;
    engine::Handle<engine::RichTextUI> bestCombo;
    engine::Handle<engine::RichTextUI> unlockAtLevelText;
    engine::Handle<engine::RichTextUI> trackNameText;
    // A plain number beside the text handle above it; nothing in this class writes one from the
    // other, so code that changes the level has to update both.
    int currentUnlockAtLevelNumber = 0;
    engine::Handle<engine::Image> image;
    engine::Handle<engine::Graphic> lineRenderer;
    engine::Handle<engine::GameObject> newTrackContainer;
    engine::Handle<engine::Button> button;
    engine::Handle<engine::GameObject> lockIcon;
    engine::Handle<engine::GameObject> unlockIcon;
    engine::Color lockColor = engine::Color::white;
    engine::Color unlockColor = engine::Color::white;
    // Held by value, so it exists even when nothing was assigned; its ChangeMessageColor skips an
    // empty image or text.
    LockedMessage levelLockMessage;
    engine::Handle<engine::GameObject> lockedMessageContainer;
    engine::Handle<engine::GameObject> nameContainer;
    std::vector<engine::Handle<engine::Image>> selectedGradients;
    std::vector<engine::Handle<engine::Image>> makeDifficultyColour;
    std::vector<engine::Handle<engine::RichTextUI>> makeTextDifficultyColour;
    engine::Handle<engine::GameObject> unselectedDarkOverlay;
    std::string displayingTextForTitle;

    static void DescribeFields(engine::FieldList<CoverCanvas>& f);
};

namespace detail {
// An inline variable is one object however many source files include this header, so the class is
// registered once, when the program's static objects are set up.
inline const engine::RegisterType<CoverCanvas, engine::MonoBehaviour> coverCanvasRegistration{"vurn::CoverCanvas"};
} // namespace detail

} // namespace vurn
