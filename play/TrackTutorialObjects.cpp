// The conductor's tutorial objects, the tutorial texts riding the track and the time-left texts.
#include <cstdio>
#include <map>

#include "core/math/MathUtils.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "play/ITrackGameplay.h"
#include "play/ITrackHud.h"
#include "play/Track.h"
#include "play/TrackShared.h"

namespace vurn {

namespace {

// Spawns, animates and destroys tutorial objects, keeps the list of texts that ride the track, and
// formats time-left texts once per value. UpdateTutorialObjectState creates an object's copy when
// the time enters its window and destroys it when the time leaves, with the copy's handle kept in
// the play state. Texts sit in activeTrackAlignedObjects as shared pointers, and
// DestroyTutorialObjects clears both kinds for a play state.
std::map<int, std::string>& TimeLeftStrings() {
    static std::map<int, std::string> strings;
    return strings;
}

engine::Transform* WheelTransformOf(PlayState& playState) {
    Wheel* wheel = playState.wheel.Get();
    ITrackGameplay* gameplay = Track::Gameplay();
    return wheel && gameplay ? gameplay->WheelTransform(*wheel) : nullptr;
}

} // namespace

const std::string& Track::GetTimeLeftString(int timeLeft) {
    auto& strings = TimeLeftStrings();
    // The returned reference stays good when more texts are added, because a std::map does not
    // move its entries and nothing here erases them.
    if (auto found = strings.find(timeLeft); found != strings.end()) return found->second;
    // Minutes within the hour; whole hours are left out. For 3725 seconds this is 62 - 60 = 2 with
    // 5 seconds over, shown as 2:05.
    const int m = timeLeft / 60 - (timeLeft / 3600) * 60;
    const int s = timeLeft % 60;
    char text[96];
    std::snprintf(text, sizeof text, "<mspace=1em>%d</mspace>:<mspace=1em>%02d</mspace>", m, s);
    return strings.emplace(timeLeft, text).first->second;
}

bool Track::UpdateTutorialObjectState(PlayState& playState, const TrackData::TutorailObject& tutorialObject,
                                      PlayState::TutorialObjectState& tutorialState) {
    const float t = currentAudioTrackTime;
    const float start = tutorialObject.startTime;
    const float end = tutorialObject.endTime;
    // Both ends belong to the window. Time can leave it backwards too, as in a rewind; coming back
    // then makes a new copy.
    if (!(t >= start && t <= end)) {
        if (engine::GameObject* spawned = tutorialState.spawnedObject.Get()) engine::Destroy(spawned);
        tutorialState.spawnedObject.Reset();
        return false;
    }
    const bool demonstration = tutorialObject.isDemonstration;
    if (!tutorialState.spawnedObject.Get()) {
        if (const engine::ObjectTemplate* objectTemplate = tutorialObject.objectTemplate.Get())
            if (const engine::GameObject* root = objectTemplate->Root()) {
                engine::Transform* parent = demonstration ? WheelTransformOf(playState) : wheelContainer.Get();
                tutorialState.spawnedObject = engine::Handle<engine::GameObject>(engine::Instantiate(root, parent));
            }
    }
    engine::GameObject* spawned = tutorialState.spawnedObject.Get();
    // Still true without a copy, so the caller shows the object's title for the whole window.
    if (!spawned) return true;
    const float f = demonstration ? 0.35f : 0.2f;
    // One ramp grows the object after the start and the other shrinks it before the end. For a
    // window of 10 to 14 with f at 0.2 they run over 10 to 10.2 and 13.8 to 14.
    const float h = MathUtils::LinearMap(t, start, start + f, 0.0f, 1.0f) * MathUtils::LinearMap(t, end, end - f, 0.0f, 1.0f);
    engine::Transform* transform = spawned->transform();
    transform->SetLocalScale(engine::Vector3::one * h);
    if (!demonstration) {
        const engine::Quaternion tilt = engine::Quaternion::Euler(splineTilt, 0.0f, 0.0f);
        // Starts half a unit down in the tilted frame and reaches the parent's origin at full
        // size; at h = 0.5 it is a quarter unit down.
        transform->SetLocalPosition(tilt * (engine::Vector3::down * 0.5f) * (1.0f - h));
    }
    return true;
}

void Track::DestroyTutorialObjects(PlayState& playState) {
    // Must come before the clear, which drops the handles but not the scene objects.
    for (PlayState::TutorialObjectState& state : playState.tutorialObjects)
        if (engine::GameObject* spawned = state.spawnedObject.Get()) engine::Destroy(spawned);
    playState.tutorialObjects.clear();
    for (const auto& text : playState.tutorialTexts) RemoveAndDestroyTrackAlignedObject(text);
    playState.tutorialTexts.clear();
}

std::shared_ptr<Track::TrackAlignedObject> Track::AddTutorialText(const std::string& trackText, float time,
                                                                  engine::Color color, bool pauseAtFront) {
    auto aligned = std::make_shared<TrackAlignedObject>();
    aligned->trackTime = time;
    if (engine::GameObject* copy = engine::Instantiate(tutorialTextObject.Get())) {
        aligned->sceneObject = engine::Handle<engine::GameObject>(copy);
        aligned->transform = engine::Handle<engine::Transform>(copy->transform());
        trackshared::Layer<ITrackHud>().SetTutorialText(*copy, trackText, color);
    }
    aligned->pauseAtFront = pauseAtFront;
    activeTrackAlignedObjects.push_back(aligned);
    return aligned;
}

void Track::RemoveAndDestroyTrackAlignedObject(const std::shared_ptr<TrackAlignedObject>& trackAlignedObject) {
    // Runs from the back so that an erase does not shift entries still to be looked at.
    for (std::size_t i = activeTrackAlignedObjects.size(); i-- > 0;) {
        if (activeTrackAlignedObjects[i] != trackAlignedObject) continue;
        if (engine::GameObject* object = activeTrackAlignedObjects[i]->sceneObject.Get()) engine::Destroy(object);
        activeTrackAlignedObjects.erase(activeTrackAlignedObjects.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

const std::vector<engine::Handle<engine::ParticleSystem>>& BonusTunnel::particleSystems() {
    // The list is gathered on the first call only, so tunnelObject must be set by then; an empty
    // one leaves the list empty from then on.
    if (!m_filled) {
        m_filled = true;
        if (engine::GameObject* tunnel = tunnelObject.Get())
            for (engine::ParticleSystem* system : tunnel->GetComponentsInChildren<engine::ParticleSystem>(true))
                m_particleSystems.emplace_back(system);
    }
    return m_particleSystems;
}

} // namespace vurn
