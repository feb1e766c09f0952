#pragma once
// A clock the game reads through Time: scaled, unscaled and fixed times and deltas.

namespace vurn {

// A clock the game reads through Time. Values are seconds (32-bit floats).
class ITime {
public:
    virtual ~ITime() = default;

    virtual float time() const = 0;
    virtual float timeSinceLevelLoad() const = 0;
    virtual float unscaledTime() const = 0;
    virtual float fixedTime() const = 0;
    virtual float fixedUnscaledTime() const = 0;
    virtual float fixedUnscaledDeltaTime() const = 0;
    virtual float unscaledDeltaTime() const = 0;
    virtual float deltaTime() const = 0;
    virtual float timeScale() const = 0;
    virtual void SetTimeScale(float value) = 0;
};

// The engine's frame clock. The engine steps no fixed-time loop of its own, so
// its fixed-step values are those of the frame clock.
class EngineTimeImplementation final : public ITime {
public:
    static EngineTimeImplementation Instance;

    float time() const override;
    float timeSinceLevelLoad() const override;
    float unscaledTime() const override;
    float fixedTime() const override;
    float fixedUnscaledTime() const override;
    float fixedUnscaledDeltaTime() const override;
    float unscaledDeltaTime() const override;
    float deltaTime() const override;
    float timeScale() const override;
    void SetTimeScale(float value) override;
};

// Another clock seen through a factor. Its time scale is the engine's.
class ScaledTime final : public ITime {
public:
    float scale = 0.0f;
    ITime* baseImplementation = nullptr;

    float time() const override { return Scaled(&ITime::time); }
    float timeSinceLevelLoad() const override { return Scaled(&ITime::timeSinceLevelLoad); }
    float unscaledTime() const override { return Scaled(&ITime::unscaledTime); }
    float fixedTime() const override { return Scaled(&ITime::fixedTime); }
    float fixedUnscaledTime() const override { return Scaled(&ITime::fixedUnscaledTime); }
    float fixedUnscaledDeltaTime() const override { return Scaled(&ITime::fixedUnscaledDeltaTime); }
    float unscaledDeltaTime() const override { return Scaled(&ITime::unscaledDeltaTime); }
    float deltaTime() const override { return Scaled(&ITime::deltaTime); }
    float timeScale() const override;
    // Sets the engine's time scale, the one the getter reads.
    void SetTimeScale(float value) override;

private:
    float Scaled(float (ITime::*read)() const) const {
        return baseImplementation ? (baseImplementation->*read)() * scale : 0.0f;
    }
};

} // namespace vurn
