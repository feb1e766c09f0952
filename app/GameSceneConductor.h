#pragma once
// The game scene's conductor until the game scene template carries it: a
// "Track" object with the conductor, a container of the wheels holding the
// main wheel (a copy of the shipped wheel template of "common/wheel_b") and
// the parent of the timing grades above it, a camera container the conductor
// carries along the path holding the camera rig ("Main Camera Rig"), and
// beside it the track strip ("Track Strip"), copies of those resources, when
// the scene has none of its own; and the item select state's menu group with
// its menu, which a play opens on. A play started from the command line puts
// them in once the start-up has reached the world menu.

#include <memory>
#include <string>

#include "engine/Fwd.h"
#include "engine/Status.h"
#include "framework/assets/SceneObjectAssetReference.h"

namespace vurn {

class GameSceneConductor {
public:
    // The wheel template: the shipped one unless a test names another.
    GameSceneConductor(std::string wheelBundle = "common/wheel_b", std::string wheelAsset = "Wheel");
    ~GameSceneConductor();

    // Asked once per frame: true once the scene has a conductor (its own, or
    // one made here from the wheel template once that and the tuning's wheel
    // visuals and wedge templates have loaded); a failure when the wheel
    // template cannot load or makes no wheel, and then nothing made is left.
    engine::Result<bool> EnsureConductor();

private:
    // A copy of the resource template `name` unless `present`; a failure when the resource is missing.
    static engine::Status EnsureFromResource(bool present, const char* name, engine::Transform* parent = nullptr);
    // The wheel makes its visuals and wedges once, when it wakes: true once the
    // tuning's templates for them have loaded or failed (a failed one is left out).
    static bool WheelVisualTemplatesSettled();
    // The "Track" object with its wheel, camera rig and conductor, or a failure with nothing left behind.
    static engine::Status MakeConductor(const engine::ObjectTemplate& wheelTemplate);
    // The scene's track editor, under the conductor, unless the scene brought one.
    static engine::Status EnsureTrackEditor(engine::Transform* conductor);
    // Once: the item select menu unless the scene has one (without it a play is confirmed at once).
    void EnsureItemSelectMenu();

    std::string m_wheelBundle;
    std::string m_wheelAsset;
    std::unique_ptr<SceneObjectAssetReference> m_wheelTemplate;
    bool m_itemSelectMenuPlaced = false;
};

} // namespace vurn
