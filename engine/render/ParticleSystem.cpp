// ParticleSystem: emitting, simulating and building the particles' quad mesh.
#include "engine/render/ParticleSystem.h"

#include <algorithm>

#include "engine/content/Json.h"
#include "engine/math/Random.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

namespace engine {

// Each frame's Update runs Simulate, which moves and ages the live particles, drops the expired
// ones and then, while playing, turns elapsed time into new ones through Emit and EmitOne.
// m_particles is the state they share, and GetMesh turns it into quads on request without changing
// it. Play and Stop only switch the timed emission, so particles already out go on moving after a
// Stop. A direct Emit works in either state, bound only by maxParticles.
void ParticleSystem::Awake() {
    // Room for its most particles while it is made, so emitting allocates nothing.
    m_particles.reserve(static_cast<std::size_t>(std::max(0, main.maxParticles)));
    if (main.playOnAwake) Play();
}

void ParticleSystem::Update() { Simulate(Time::deltaTime()); }

// Restarts the clock and the carry only from a stopped state; calling it while already playing
// changes nothing.
void ParticleSystem::Play() {
    if (!m_playing) {
        m_time = 0.0f;
        m_emitCarry = 0.0f;
    }
    m_playing = true;
}

void ParticleSystem::Stop(bool clear) {
    m_playing = false;
    if (clear) Clear();
}

void ParticleSystem::EmitOne() {
    // The cap is checked for each particle, so a burst too large for it is cut short. A cap of
    // zero or less emits nothing, and lowering it later leaves live particles alone.
    if (static_cast<int>(m_particles.size()) >= main.maxParticles) return;
    Particle p;
    Vector3 direction = Vector3::up;
    switch (shape.shapeType) {
    case ParticleSystemShapeType::Point: break;
    case ParticleSystemShapeType::Sphere: {
        Vector3 d(Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f));
        // A draw too close to zero has no usable direction, so it falls back to up.
        direction = d.sqrMagnitude() > 1e-6f ? d.normalized() : Vector3::up;
        // Scale stretches the position only; the direction of flight keeps its unit length.
        p.position = Vector3::Scale(direction * (shape.radius * Random::value()), shape.scale);
        break;
    }
    case ParticleSystemShapeType::SkinnedMeshRenderer:
        // Without a renderer or baked vertices the particle is still emitted, at its default
        // position. Direction stays up in this case.
        if (const SkinnedMeshRenderer* skin = shape.skinnedMeshRenderer.Get()) {
            Mesh baked;
            skin->BakeMesh(baked);
            if (baked.vertexCount() > 0) {
                const int v = Random::Range(0, baked.vertexCount());
                // The skin's local point, into this system's space.
                const Vector3 world = skin->localToWorldMatrix().MultiplyPoint3x4(baked.vertices()[static_cast<std::size_t>(v)]);
                p.position = transform() ? transform()->InverseTransformPoint(world) : world;
            }
        }
        break;
    }
    // Each shape above yields a local position, so this one step serves them all. Particles in
    // World space then stay behind when the transform moves.
    if (main.simulationSpace == ParticleSystemSimulationSpace::World && transform()) {
        p.position = transform()->TransformPoint(p.position);
        direction = transform()->TransformDirection(direction);
    }
    p.velocity = direction * main.startSpeed;
    // The floor keeps the lifetime above zero, because CurrentColor divides by it.
    p.startLifetime = p.remainingLifetime = std::max(main.startLifetime, 1e-4f);
    p.startSize = main.startSize;
    p.startColor = main.startColor;
    m_particles.push_back(p);
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) EmitOne();
}

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0.0f) return;
    const Vector3 gravity = Vector3(0.0f, -9.81f, 0.0f) * main.gravityModifier;
    for (Particle& p : m_particles) {
        p.remainingLifetime -= dt;
        // Velocity changes before position, so this step's gravity already counts in the move.
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
    }
    // Expired particles go before emission, which frees their places under the cap for new ones in
    // the same step.
    std::erase_if(m_particles, [](const Particle& p) { return p.remainingLifetime <= 0.0f; });
    if (!m_playing) return;
    const float before = m_time;
    m_time += dt;
    float emitting = dt;
    if (!main.loop && m_time >= main.duration) {
        // Only the part of the step inside the duration emits: with duration 5, a step of 0.25
        // from 4.75 counts whole, while one from 5 or later counts as 0.
        emitting = std::max(0.0f, main.duration - before);
        m_playing = false;
    }
    if (emission.enabled && emission.rateOverTime > 0.0f) {
        m_emitCarry += emitting * emission.rateOverTime;
        // The fraction is carried over so low rates aren't lost: at rate 10, a step of 0.25 gives
        // 2.5, which emits 2 and keeps 0.5; the next gives 3.0 and emits 3.
        const int count = static_cast<int>(m_emitCarry);
        m_emitCarry -= static_cast<float>(count);
        Emit(count);
    }
}

Color ParticleSystem::CurrentColor(const Particle& p) const {
    if (!colorOverLifetime.enabled) return p.startColor;
    // Age runs from 0 at birth to 1 at the end: a lifetime of 5 with 4 remaining gives 0.2.
    const float age = 1.0f - p.remainingLifetime / p.startLifetime;
    return p.startColor * colorOverLifetime.color.Evaluate(std::clamp(age, 0.0f, 1.0f));
}

Mesh* ParticleSystem::GetMesh() const {
    if (!m_mesh) m_mesh = std::make_unique<Mesh>("Particles");
    // No particles give the same empty mesh every time: a resting system (most, most of the time) builds none.
    if (m_particles.empty() && m_meshBuiltEmpty) return m_mesh.get();
    m_meshBuiltEmpty = m_particles.empty();
    // Built in kept lists and copied into the mesh's kept arrays: a warm frame allocates nothing.
    std::vector<Vector3>& vertices = m_scratch.vertices;
    std::vector<Color>& colors = m_scratch.colors;
    std::vector<Vector2>& uvs = m_scratch.uvs;
    std::vector<int>& tris = m_scratch.triangles;
    vertices.clear();
    colors.clear();
    uvs.clear();
    tris.clear();
    const bool world = main.simulationSpace == ParticleSystemSimulationSpace::World && transform();
    for (const Particle& p : m_particles) {
        const int base = static_cast<int>(vertices.size());
        // The mesh is in local space, so World positions are brought back through the current
        // transform.
        const Vector3 c = world ? transform()->InverseTransformPoint(p.position) : p.position;
        const float h = p.startSize * 0.5f;
        vertices.insert(vertices.end(), {c + Vector3(-h, -h, 0), c + Vector3(h, h, 0), c + Vector3(h, -h, 0),
                                         c + Vector3(-h, h, 0)});
        const Color color = CurrentColor(p);
        colors.insert(colors.end(), {color, color, color, color});
        uvs.insert(uvs.end(), {Vector2(0, 0), Vector2(1, 1), Vector2(1, 0), Vector2(0, 1)});
        // Both triangles share the diagonal from corner 0 to corner 1 and wind the same way. The
        // third particle has base 8 and gets 8, 9, 10 and 9, 8, 11.
        tris.insert(tris.end(), {base, base + 1, base + 2, base + 1, base, base + 3});
    }
    m_mesh->Clear();
    m_mesh->AssignVertices(vertices);
    m_mesh->AssignColors(colors);
    m_mesh->AssignUVs(0, uvs);
    (void)m_mesh->AssignTriangles(tris);  // indices of the quads just made
    m_mesh->RecalculateBounds();
    return m_mesh.get();
}

void ParticleSystem::MainModule::DescribeFields(FieldList<MainModule>& f) {
    f.Add("duration", &MainModule::duration);
    f.Add("loop", &MainModule::loop);
    f.Add("startLifetime", &MainModule::startLifetime);
    f.Add("startSpeed", &MainModule::startSpeed);
    f.Add("startSize", &MainModule::startSize);
    f.Add("startColor", &MainModule::startColor);
    f.Add("gravityModifier", &MainModule::gravityModifier);
    f.Add("maxParticles", &MainModule::maxParticles);
    f.Add("playOnAwake", &MainModule::playOnAwake);
    f.Add("simulationSpace", &MainModule::simulationSpace);
}

void ParticleSystem::EmissionModule::DescribeFields(FieldList<EmissionModule>& f) {
    f.Add("enabled", &EmissionModule::enabled);
    f.Add("rateOverTime", &EmissionModule::rateOverTime);
}

void ParticleSystem::ShapeModule::DescribeFields(FieldList<ShapeModule>& f) {
    f.Add("shapeType", &ShapeModule::shapeType);
    f.Add("radius", &ShapeModule::radius);
    f.Add("scale", &ShapeModule::scale);
    f.Add("skinnedMeshRenderer", &ShapeModule::skinnedMeshRenderer);
}

void ParticleSystem::ColorOverLifetimeModule::DescribeFields(FieldList<ColorOverLifetimeModule>& f) {
    f.Add("enabled", &ColorOverLifetimeModule::enabled);
    f.Add("color", &ColorOverLifetimeModule::color);
}

// Lists the settings after those of Renderer; the live particles, clock and carry are left out as
// running state.
void ParticleSystem::DescribeFields(FieldList<ParticleSystem>& f) {
    f.Base<Renderer>();
    f.Add("main", &ParticleSystem::main);
    f.Add("emission", &ParticleSystem::emission);
    f.Add("shape", &ParticleSystem::shape);
    f.Add("colorOverLifetime", &ParticleSystem::colorOverLifetime);
}

} // namespace engine
