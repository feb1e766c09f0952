#pragma once
// The visual state of one section start note, and the score counter several of them float.
#include <array>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/math/Color.h"
#include "render/particles/ActiveParticle.h"

namespace engine {
class Animation;
class AudioLowPassFilter;
class AudioSource;
class GameObject;
class TrailRenderer;
class Transform;
} // namespace engine

namespace vurn {

class BonedMeshStrip;
class ScoreOverTimeEffect;
class PlayState;
struct Note;

// A floating score counter: an instance of the score-over-time feedback
// template playing "InScoreSection", popped with "GotScore"; the HUD's
// pop-up component on it shows the count and the score.
struct SectionScoreCounter {
    engine::Handle<engine::Animation> animation;
    engine::Handle<ScoreOverTimeEffect> effect;
    engine::Color color;
    int count = 0;
    int score = 0;
    bool gotScore = false;

    bool Exists() const { return animation.Get() != nullptr; }
    void SetCount(int value);
    // "InScoreSection" on the template; nothing when no counter plays.
    static SectionScoreCounter Start(const PlayState& playState, engine::Color color);
    // The final score shown, "GotScore" played, and the counter let go.
    void PopWithScore(int finalScore);
    void StopAnimation();
};

// One section start note's visuals, kept while the note needs them.
class NoteVisualState {
public:
    virtual ~NoteVisualState() = default;

    int noteIndex = -1;
    int sectionIndex = -1;
    // The frame count up to which it is kept.
    int requiredOnFrame = -1;

    virtual void Init(PlayState& playState, int _noteIndex);
    virtual void Update(PlayState& playState) = 0;
    virtual void Destroy(PlayState& playState) = 0;

    void RequireThisFrame();
    bool IsRequiredThisFrame() const;
};

// The spin section: its particle, score counter and target animation.
class SpinVisualState : public NoteVisualState {
public:
    struct TargetAnimation {
        engine::Handle<engine::Animation> animation;
        std::string clipName;
        float startAtTime = 0.0f;
        float killAtTime = 0.0f;
    };

    bool hasCreatedInitialFeedback = false;
    // Track time at which the spin first went the player's way; 0 until then and while failed.
    float firstReceivedPositiveFeedbackAtTime = 0.0f;
    SectionScoreCounter scoreOverTimeEffect;
    ActiveParticle particle;
    bool hasSpawnedParticle = false;
    TargetAnimation targetAnimation;
    bool hasSetTargetTimes = false;
    // The wheel's spin feedback amount of the previous update.
    float prevSpinFeedbackAmount = 0.0f;

    void Init(PlayState& playState, int _noteIndex) override;
    void Update(PlayState& playState) override;
    void Destroy(PlayState& playState) override;

private:
    void CreateTargetAnimation(PlayState& playState, const Note& closing, int direction);
    void UpdateTargetAnimation(PlayState& playState, float t, float end, bool failed);
    std::vector<engine::Transform*> m_transforms;
};

// The scratch section's score counter.
class ScratchVisualState : public NoteVisualState {
public:
    SectionScoreCounter scoreOverTimeEffect;

    void Init(PlayState& playState, int _noteIndex) override;
    void Update(PlayState& playState) override;
    void Destroy(PlayState& playState) override;
};

// The freestyle hold: its hold particle, glowing edge strips and counter.
class FreestyleVisualState : public NoteVisualState {
public:
    // The emission rates of a particle's systems as the asset made them; -1 until read.
    using BaseRates = std::array<float, 8>;
    static constexpr BaseRates kUnread{-1.0f, -1.0f, -1.0f, -1.0f, -1.0f, -1.0f, -1.0f, -1.0f};

    struct EdgeParticleContainer {
        bool hasBeenCreated = false;
        engine::Handle<BonedMeshStrip> edgeStrip;
        ActiveParticle activeParticle;
        BaseRates baseRates = kUnread;
    };

    bool hasCreatedParticle = false;
    ActiveParticle activeParticle;
    engine::Handle<engine::TrailRenderer> trailRenderer;
    bool lookedUpTrailRenderer = false;
    SectionScoreCounter scoreOverTimeEffect;
    bool hasPlayedFailEffect = false;
    EdgeParticleContainer leftStrip;
    EdgeParticleContainer rightStrip;
    BaseRates baseRates = kUnread;

    // The hold particle's colour: white, pulsing towards red as the grab
    // leaves the band. A band of width 0 takes the distance term as 0.
    static engine::Color HoldColor(float killTimer, bool perfect, float bandCentre, float bandWidth, float grabbed,
                                   float t);

    void Init(PlayState& playState, int _noteIndex) override;
    void Update(PlayState& playState) override;
    void Destroy(PlayState& playState) override;

private:
    void CreateEdgeStrips(PlayState& playState, float leadIn);
    void LayStrips(PlayState& playState, float from, float to, float leadIn);
    void UpdateHoldParticle(PlayState& playState, float t);
};

// The checkpoint bonus: a rising loop with a low-pass sweep.
class CheckpointVisualState : public NoteVisualState {
public:
    static constexpr float kMinCutoff = 1000.0f;
    static constexpr float kMaxCutoff = 22000.0f;
    // Hertz per second.
    static constexpr float kCutoffSpeed = 10000.0f;

    engine::Handle<engine::AudioSource> buildupSound;
    engine::Handle<engine::AudioLowPassFilter> buildupLowPassFilter;

    // The cutoff moved towards the target by at most kCutoffSpeed × dt.
    static float StepCutoff(float cutoff, float target, float dt);

    void Init(PlayState& playState, int _noteIndex) override;
    void Update(PlayState& playState) override;
    void Destroy(PlayState& playState) override;
};

} // namespace vurn
