// Spline: the track strip's life, its four cross-sections and its health effects.
#include "render/strips/Spline.h"

#include "core/math/MathUtils.h"
#include "engine/ProcessInstance.h"
#include "engine/content/Json.h"
#include "engine/content/Resources.h"
#include "engine/render/Shader.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"
#include "framework/game/SoundEffectAssets.h"
#include "play/GameplayVariables.h"
#include "play/Track.h"

namespace vurn {

namespace {
// Shapes the track's four strips from arcs of a tilted circle and animates the health bar's
// offset. Start finds or makes the materials and strips, and Update calls UpdateMeshBuffers, which
// rebuilds the cross-sections only when the tilt has changed. The vertex and quad helpers fill a
// row and an index pattern, which BonedMeshStrip::CreatePoints repeats along the bones. The two
// health effects move the shared healthBarOffset with tweens targeted at this object, so that
// OnDestroy can kill them.
const engine::Vector3 kDown(0.0f, -1.0f, 0.0f);

// Without the assets a default-made SoundEffect stands in, so callers can chain Play() with no
// null check of their own.
SoundEffect Named(const char* name) {
    const SoundEffectAssets* assets = SoundEffectAssets::Instance();
    return assets ? assets->GetSoundEffect(name) : SoundEffect{};
}
} // namespace

Spline* Spline::Instance() { return engine::ProcessInstance<Spline>::Get(); }

float Spline::Tilt() {
    const GameplayVariables* variables = GameplayVariables::Instance();
    return variables ? variables->wheelCamAngle : 35.0f;
}

void Spline::Awake() {
    // Registered twice, under its own type for Instance() and as the ITrackStrip; OnDestroy takes
    // back both.
    engine::ProcessInstance<Spline>::Install(this);
    engine::ProcessInstance<ITrackStrip>::InstallSelf(this);
}

// Parents the new object to the main strip, so bonedMeshStrip must be set first. It only records
// the row count; the rows are built by UpdateMeshBuffers.
BonedMeshStrip* Spline::MakeChildStrip(const char* name, int points) {
    engine::GameObject* object = engine::GameObject::Create(name);
    if (!object) return nullptr;
    object->transform()->SetParent(bonedMeshStrip->transform(), true);
    auto* strip = object->AddComponent<BonedMeshStrip>();
    strip->points = points;
    return strip;
}

// The material stays owned by m_defaultMaterials and callers get a plain pointer. Since the list
// holds unique_ptrs, that pointer stays valid when the list grows.
engine::Material* Spline::DefaultMaterial(const char* shaderName) {
    auto material = std::make_unique<engine::Material>(engine::Shader::Find(shaderName));
    material->SetName(shaderName);
    m_defaultMaterials.push_back(std::move(material));
    return m_defaultMaterials.back().get();
}

void Spline::Start() {
    // Until a scene sets them, the built-in resources serve.
    if (!healthTextsTemplate) healthTextsTemplate = engine::Resources::Load<engine::ObjectTemplate>("Track Health Texts");
    if (!splineMaterial) splineMaterial = DefaultMaterial("TrackStrip");
    if (!trackObstructerMaterial) trackObstructerMaterial = DefaultMaterial("TrackStrip");
    if (!outerSpineMaterial) outerSpineMaterial = DefaultMaterial("TrackHealthStrip");
    if (!flagMaterial) flagMaterial = DefaultMaterial("TrackHealthFlag");
    BonedMeshStrip* main = gameObject()->GetComponent<BonedMeshStrip>();
    if (!main) main = gameObject()->AddComponent<BonedMeshStrip>();
    bonedMeshStrip = main;
    main->points = MainRows;
    trackObstructerMeshStrip = MakeChildStrip("Track Obstructer", MainRows);
    // Hidden through its object, not its renderer, because UpdateMeshBuffers enables the renderer
    // after each build.
    if (BonedMeshStrip* s = trackObstructerMeshStrip.Get()) s->gameObject()->SetActive(false);
    outerBoneStrip = MakeChildStrip("OuterStrips", OuterRows);
    flagBoneStrip = MakeChildStrip("Flags", FlagRows);
    // Building here gives the strips their real rows, so a strip whose Start runs later finds its
    // bones present and skips the default row.
    UpdateMeshBuffers();
}

void Spline::Update() {
    UpdateMeshBuffers();
    // The conductor tilts its wheels by the strip's tilt (so the wheel faces the camera as the strip's
    // cross-sections do) and follows the strip's offset along the path.
    if (Track* track = Track::Instance()) {
        track->splineTilt = tilt();
        track->splineCurrentOffset = CurrentOffset();
    }
}

void Spline::OnDestroy() {
    engine::Tween::Kill(this);
    // The sound loops, and the tween that would have stopped it has just been killed, so it must
    // be stopped here.
    if (engine::AudioSource* sound = restoringSound.Get()) sound->Stop();
    engine::ProcessInstance<ITrackStrip>::Remove(this);
    engine::ProcessInstance<Spline>::Remove(this);
}

// Puts a vertex on a circle of `radius` at angle `a`, rotates it and then shifts it by `offset`.
// The normal comes from the chord between the points 0.5 to either side: with its z dropped, the
// chord d gives (-d.y, d.x, 0), normalised, so normals have no z part even on a tilted strip.
Spline::RowStripVert Spline::GetVertForAngle(engine::Quaternion rotation, float a, float u, engine::Vector3 offset, float radius) {
    const auto dir = [](float degrees) {
        const engine::Vector2 d = MathUtils::AngleToVector2(degrees);
        return engine::Vector3(d.x, d.y, 0.0f);
    };
    const engine::Vector3 plus = rotation * dir(a + 0.5f), minus = rotation * dir(a - 0.5f);
    const engine::Vector3 d(plus.x - minus.x, plus.y - minus.y, 0.0f);
    RowStripVert v;
    v.Vertex = rotation * (dir(a) * radius) + offset;
    v.Normal = engine::Vector3::Cross(engine::Vector3(0.0f, 0.0f, 1.0f), d).normalized();
    v.UV = engine::Vector2(u, 0.0f);
    return v;
}

// a and b are neighbours in one row, c and d their counterparts in the next. Both triangles share
// the edge between b and c and wind the same way.
void Spline::AddQuad(std::vector<int>& indices, int a, int b, int c, int d) { indices.insert(indices.end(), {a, c, b, b, c, d}); }

// Base 2 with stride 4 gives 2, 6, 3 and 3, 6, 7.
void Spline::AddQuad(std::vector<int>& indices, int baseVert, int stride) {
    AddQuad(indices, baseVert, baseVert + 1, baseVert + stride, baseVert + stride + 1);
}

// Runs de Casteljau's steps on a cubic Bézier curve and stops one short: the last two points span
// the tangent. At t = 0 this is the direction from p0 to p1, at t = 1 from p2 to p3.
engine::Vector3 Spline::GetTangent(float t, engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2, engine::Vector3 p3) {
    t = engine::Mathf::Clamp01(t);
    const auto lerp = [t](engine::Vector3 x, engine::Vector3 y) { return x + (y - x) * t; };
    const engine::Vector3 a = lerp(p0, p1), b = lerp(p1, p2), c = lerp(p2, p3);
    return (lerp(b, c) - lerp(a, b)).normalized();
}

// Appends to `triangles` without clearing it, so a caller that reuses the list must empty it first
// or the old quads stay in the pattern.
std::vector<Spline::RowStripVert> Spline::GenerateVerts(std::vector<int>& triangles, engine::Quaternion rotateCircle,
                                                        float radius) const {
    // At least one subdivision, as n divides the arc below.
    const int n = std::max(faceSubdivisions, 1);
    // The arc takes n + 1 vertices and the underside, left side and right side two each. With n =
    // 8 the stride is 15: arc 0 to 8, underside 9 and 10, left 11 and 12, right 13 and 14. Edge
    // positions are repeated because each flat face needs its own normal.
    const int stride = n + 7;
    // The centre is one unit down whatever the radius, so arcs of different radius are concentric:
    // the obstruction's 1.055 lies 0.055 outside the main strip's 1.
    const engine::Vector3 offset = rotateCircle * kDown;
    std::vector<RowStripVert> row;
    row.reserve(static_cast<std::size_t>(stride));
    for (int i = 0; i <= n; ++i) {
        const float f = static_cast<float>(i) / static_cast<float>(n);
        row.push_back(GetVertForAngle(rotateCircle, faceAngleMin + (faceAngleMax - faceAngleMin) * f, f, offset, radius));
    }
    const engine::Vector3 first = row.front().Vertex, last = row.back().Vertex;
    const engine::Vector3 drop = kDown * 0.03f;
    const engine::Vector3 left(-1.0f, 0.0f, 0.0f), right(1.0f, 0.0f, 0.0f);
    row.push_back({last + drop, kDown, {1, 0}});
    row.push_back({first + drop, kDown, {0, 0}});
    row.push_back({first + drop, left, {0, 0}});
    row.push_back({first, left, {0, 0}});
    row.push_back({last, right, {1, 0}});
    row.push_back({last + drop, right, {1, 0}});
    for (int i = 0; i < n; ++i) AddQuad(triangles, i, stride);
    AddQuad(triangles, n + 5, stride);
    AddQuad(triangles, n + 3, stride);
    AddQuad(triangles, n + 1, stride);
    return row;
}

void Spline::UpdateMeshBuffers() {
    const float t = tilt();
    // Only the tilt is compared, so a face angle or strip offset changed at run time shows up at
    // the next change of tilt. A rebuild destroys and recreates the bones, so transforms fetched
    // earlier are no longer valid.
    if (meshMadeForTilt == t) return;
    BonedMeshStrip *main = bonedMeshStrip.Get(), *obstruction = trackObstructerMeshStrip.Get(),
                   *outer = outerBoneStrip.Get(), *flags = flagBoneStrip.Get();
    // Leaves before the tilt is recorded, so the build is tried again on the next call.
    if (!main || !obstruction || !outer || !flags) return;
    const engine::Quaternion rot = engine::Quaternion::AngleAxis(t, engine::Vector3(1.0f, 0.0f, 0.0f));
    engine::Shader::SetGlobalMatrix("_WheelRotation", engine::Matrix4x4::Rotate(rot));
    meshMadeForTilt = t;
    const engine::Vector3 down = rot * kDown;

    std::vector<int> indices;
    std::vector<RowStripVert> row = GenerateVerts(indices, rot, 1.0f);
    main->CreatePoints(row, indices, {}, 0, -1.0f);
    indices.clear();
    row = GenerateVerts(indices, rot, 1.055f);
    obstruction->CreatePoints(row, indices, {}, 0, -1.0f);
    if (engine::SkinnedMeshRenderer* r = obstruction->skinnedMeshRenderer.Get()) {
        // CreatePoints has just disabled the renderer, so it is enabled again after every rebuild.
        // The other three strips' renderers are left disabled here.
        r->SetSharedMaterial(trackObstructerMaterial.Get());
        r->SetEnabled(true);
    }

    // Vertices 0 and 1 make the band at the minimum edge, 2 and 3 the one at the maximum edge,
    // with u going from 0 outside to 1 inside. Shifting by 0.999 instead of 1 raises the bands
    // 0.001 above the main strip's arc.
    const auto outerRow = [&](float outside, float inside) {
        return std::vector<RowStripVert>{GetVertForAngle(rot, faceAngleMin - outside, 0.0f, down * 0.999f, 1.0f),
                                         GetVertForAngle(rot, faceAngleMin + inside, 1.0f, down * 0.999f, 1.0f),
                                         GetVertForAngle(rot, faceAngleMax + outside, 0.0f, down * 0.999f, 1.0f),
                                         GetVertForAngle(rot, faceAngleMax - inside, 1.0f, down * 0.999f, 1.0f)};
    };
    // No quad starts at vertex 1, so the space between the two bands stays open. The flags reuse
    // this pattern because their row also has four vertices.
    std::vector<int> bands;
    AddQuad(bands, 0, 4);
    AddQuad(bands, 2, 4);
    const std::vector<RowStripVert> close = outerRow(outerStripCloseOutsideAngleOffset, outerStripCloseInsideAngleOffset);
    const std::vector<RowStripVert> far = outerRow(outerStripFarOutsideAngleOffset, outerStripFarInsideAngleOffset);
    // Rows 0 to 5 take the close shape and rows from 6 on the far one, so the width changes within
    // the single band between rows 5 and 6.
    outer->CreatePoints(close, bands, far, 6, -1.0f);

    // Dividing shortens the shift: a factor of 2 moves the outer flag edge down by 0.5 instead of
    // 1, which leaves it 0.5 higher than the inner edge's circle. A factor of 0 keeps the plain
    // shift.
    const engine::Vector3 flagDown = flagOutsideHeightFactor != 0.0f ? down / flagOutsideHeightFactor : down;
    // The inner flag edges use the close outer strip's outside angle, so the flags begin where
    // that strip ends.
    const std::vector<RowStripVert> flag = {
        GetVertForAngle(rot, faceAngleMin - flagOutsideAngleOffset, 0.0f, flagDown, 1.0f),
        GetVertForAngle(rot, faceAngleMin - outerStripCloseOutsideAngleOffset, 1.0f, down, 1.0f),
        GetVertForAngle(rot, faceAngleMax + outerStripCloseOutsideAngleOffset, 1.0f, down, 1.0f),
        GetVertForAngle(rot, faceAngleMax + flagOutsideAngleOffset, 0.0f, flagDown, 1.0f)};
    flags->CreatePoints(flag, bands, {}, 0, -1.0f);
}

// Moves the offset to targetBarOffset, holds it for `duration` and brings it back to zero. A call
// made while this runs is ignored.
void Spline::HealthRestoreScaleEffect(float duration) {
    if (healthRestoreScaleEffectIsPlaying) return;
    healthRestoreScaleEffectIsPlaying = true;
    (void)Named("healthBarUp").Play();
    // Kept in a handle because the looping sound has to be stopped later, by the fall's OnStart or
    // by OnDestroy.
    restoringSound = Named("healthRestoring").Play();
    if (engine::AudioSource* sound = restoringSound.Get()) sound->SetLoop(true);
    auto getter = [this] { return healthBarOffset; };
    auto setter = [this](engine::Vector3 v) { healthBarOffset = v; };
    engine::Tween::To(getter, setter, targetBarOffset, healthBarUpTime)
        ->SetEase(engine::Ease::OutElastic)
        .SetUpdate(true)
        .SetTarget(this)
        .OnComplete([this, duration, getter, setter] {
            // Created only once the rise has completed, so the two tweens never write the offset
            // together. The playing flag is released when the fall ends, not when it starts.
            engine::Tween::To(getter, setter, engine::Vector3(), healthBarDownTime)
                ->SetDelay(duration)
                .SetEase(engine::Ease::OutBounce)
                .SetUpdate(true)
                .SetTarget(this)
                .OnStart([this] {
                    if (engine::AudioSource* sound = restoringSound.Get()) sound->Stop();
                    restoringSound = nullptr;
                    (void)Named("healthBarDown").Play();
                })
                .OnComplete([this] { healthRestoreScaleEffectIsPlaying = false; });
        });
}

// The same rise and fall without sounds, and with a fixed delay of 1 before the fall.
void Spline::HealthScaleEffectOnStart() {
    if (healthStartScaleEffectIsPlaying) return;
    healthStartScaleEffectIsPlaying = true;
    auto getter = [this] { return healthBarOffset; };
    auto setter = [this](engine::Vector3 v) { healthBarOffset = v; };
    engine::Tween::To(getter, setter, targetBarOffset, healthBarUpTime)
        ->SetEase(engine::Ease::OutElastic)
        .SetTarget(this)
        .OnComplete([this, getter, setter] {
            engine::Tween::To(getter, setter, engine::Vector3(), healthBarDownTime)
                ->SetDelay(1.0f)
                .SetEase(engine::Ease::OutBounce)
                .SetTarget(this);
        });
}

void Spline::DescribeFields(engine::FieldList<Spline>& f) {
    f.Add("trackObstructerMaterial", &Spline::trackObstructerMaterial);
    f.Add("healthTextsTemplate", &Spline::healthTextsTemplate);
    f.Add("faceSubdivisions", &Spline::faceSubdivisions);
    f.Add("faceAngleMin", &Spline::faceAngleMin);
    f.Add("faceAngleMax", &Spline::faceAngleMax);
    f.Add("speed", &Spline::speed);
    f.Add("outerStripCloseOutsideAngleOffset", &Spline::outerStripCloseOutsideAngleOffset);
    f.Add("outerStripCloseInsideAngleOffset", &Spline::outerStripCloseInsideAngleOffset);
    f.Add("outerStripFarOutsideAngleOffset", &Spline::outerStripFarOutsideAngleOffset);
    f.Add("outerStripFarInsideAngleOffset", &Spline::outerStripFarInsideAngleOffset);
    f.Add("outerStripLengthAsPercentOfTrack", &Spline::outerStripLengthAsPercentOfTrack);
    f.Add("flagOutsideAngleOffset", &Spline::flagOutsideAngleOffset);
    f.Add("flagOutsideHeightFactor", &Spline::flagOutsideHeightFactor);
    f.Add("flagHeightPerPoint", &Spline::flagHeightPerPoint);
    f.Add("flagLengthFactor", &Spline::flagLengthFactor);
    f.Add("healthTextDefaultTransform", &Spline::healthTextDefaultTransform);
    f.Add("flagBlendDuration", &Spline::flagBlendDuration);
    f.Add("splineMaterial", &Spline::splineMaterial);
    f.Add("outerSpineMaterial", &Spline::outerSpineMaterial);
    f.Add("flagMaterial", &Spline::flagMaterial);
    f.Add("targetBarOffset", &Spline::targetBarOffset);
    f.Add("healthBarUpTime", &Spline::healthBarUpTime);
    f.Add("healthBarDownTime", &Spline::healthBarDownTime);
}

} // namespace vurn
