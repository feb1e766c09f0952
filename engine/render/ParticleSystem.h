#pragma once
// CPU particles drawn as quads facing -z (towards the cameras that look along
// +z): emitted at a rate or in bursts from a point, a sphere or the vertices
// of a skinned mesh, moving at their start speed, coloured over their
// lifetime. Simulated in Update on the scaled frame time, or by Simulate.

#include <memory>
#include <vector>

#include "engine/EnumNames.h"
#include "engine/math/Color.h"
#include "engine/math/Gradient.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Renderer.h"

namespace engine {

class SkinnedMeshRenderer;

enum class ParticleSystemShapeType { Point, Sphere, SkinnedMeshRenderer };
enum class ParticleSystemSimulationSpace { Local, World };

template <>
struct EnumNames<ParticleSystemShapeType> {
    static constexpr EnumEntry<ParticleSystemShapeType> table[] = {
        {ParticleSystemShapeType::Point, "Point"},
        {ParticleSystemShapeType::Sphere, "Sphere"},
        {ParticleSystemShapeType::SkinnedMeshRenderer, "SkinnedMeshRenderer"}};
};
template <>
struct EnumNames<ParticleSystemSimulationSpace> {
    static constexpr EnumEntry<ParticleSystemSimulationSpace> table[] = {
        {ParticleSystemSimulationSpace::Local, "Local"}, {ParticleSystemSimulationSpace::World, "World"}};
};

struct Particle {
    Vector3 position;
    Vector3 velocity;
    float startLifetime = 1.0f;
    float remainingLifetime = 1.0f;
    float startSize = 1.0f;
    Color startColor = Color::white;
};

class ParticleSystem : public Renderer {
public:
    struct MainModule {
        float duration = 5.0f;
        bool loop = true;
        float startLifetime = 5.0f;
        float startSpeed = 5.0f;
        float startSize = 1.0f;
        Color startColor = Color::white;
        float gravityModifier = 0.0f;
        int maxParticles = 1000;
        bool playOnAwake = true;
        ParticleSystemSimulationSpace simulationSpace = ParticleSystemSimulationSpace::Local;

        static void DescribeFields(FieldList<MainModule>& f);
    } main;
    struct EmissionModule {
        bool enabled = true;
        // Particles per second while playing.
        float rateOverTime = 10.0f;

        static void DescribeFields(FieldList<EmissionModule>& f);
    } emission;
    struct ShapeModule {
        ParticleSystemShapeType shapeType = ParticleSystemShapeType::Point;
        float radius = 1.0f;
        // Stretches the emission shape per axis.
        Vector3 scale{1.0f, 1.0f, 1.0f};
        Handle<SkinnedMeshRenderer> skinnedMeshRenderer;

        static void DescribeFields(FieldList<ShapeModule>& f);
    } shape;
    struct ColorOverLifetimeModule {
        bool enabled = false;
        Gradient color;

        static void DescribeFields(FieldList<ColorOverLifetimeModule>& f);
    } colorOverLifetime;

    void Play();
    // Stops emitting; live particles finish unless cleared.
    void Stop(bool clear = false);
    void Clear() { m_particles.clear(); }
    bool isPlaying() const { return m_playing; }
    bool isEmitting() const { return m_playing && emission.enabled; }
    float time() const { return m_time; }
    // Emits count particles now, playing or not (the emission switch aside).
    void Emit(int count);
    // Advances by dt seconds.
    void Simulate(float dt);

    int particleCount() const { return static_cast<int>(m_particles.size()); }
    const std::vector<Particle>& particles() const { return m_particles; }
    // The particle's colour now: its start colour times colour over lifetime.
    Color CurrentColor(const Particle& p) const;

    // A quad per live particle, rebuilt on each call (kept while there are none).
    Mesh* GetMesh() const override;

    static void DescribeFields(FieldList<ParticleSystem>& f);

protected:
    void Awake() override;
    void Update() override;

private:
    void EmitOne();

    std::vector<Particle> m_particles;
    bool m_playing = false;
    float m_time = 0.0f;
    float m_emitCarry = 0.0f;
    mutable std::unique_ptr<Mesh> m_mesh;
    mutable bool m_meshBuiltEmpty = false;
    mutable struct {
        std::vector<Vector3> vertices;
        std::vector<Color> colors;
        std::vector<Vector2> uvs;
        std::vector<int> triangles;
    } m_scratch;
};

namespace detail {
inline const RegisterType<ParticleSystem, Renderer> particleSystemRegistration{"engine::ParticleSystem"};
} // namespace detail

} // namespace engine
