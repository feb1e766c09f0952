#pragma once
// The track strip: the track drawn as a solid strip along the simulated track path, with an
// obstruction strip over part of it, two health-bar strips along its outer edges, flags that mark
// the health level on them and the health number riding on them. Placed per camera render.
#include <memory>
#include <span>
#include <vector>

#include "chart/SplinePathData.h"
#include "chart/TranslationReference.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/content/TypeRegistry.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/ShaderProperties.h"
#include "engine/scene/Component.h"
#include "engine/text/RichTextMesh.h"
#include "play/ITrackStrip.h"
#include "render/strips/BonedMeshStrip.h"

namespace vurn {

class TrackRenderSetupAndState;

class Spline : public engine::MonoBehaviour, public ITrackStrip {
public:
    using RowStripVert = BonedMeshStrip::RowStripVert;

    static constexpr float Length = 2.0f;
    static constexpr int SimulationRatePerSecond = 30;
    static constexpr float SimulationDT = 1.0f / 30.0f;
    static constexpr float StartOffset = 10.0f;
    static constexpr int MainRows = 17, OuterRows = 9, FlagRows = 3;

    engine::Handle<engine::Material> trackObstructerMaterial;
    engine::Handle<engine::ObjectTemplate> healthTextsTemplate;
    engine::Handle<engine::GameObject> healthTextsInstance;
    std::vector<engine::Handle<engine::RichTextMesh>> healthTexts;
    int prevHealthTextsNumber = -1;
    engine::Handle<BonedMeshStrip> bonedMeshStrip, trackObstructerMeshStrip, outerBoneStrip, flagBoneStrip;
    int faceSubdivisions = 10;
    float faceAngleMin = -30.0f;
    float faceAngleMax = 30.0f;
    float speed = 0.0f;
    float outerStripCloseOutsideAngleOffset = 0.0f;
    float outerStripCloseInsideAngleOffset = 0.0f;
    float outerStripFarOutsideAngleOffset = 0.0f;
    float outerStripFarInsideAngleOffset = 0.0f;
    float outerStripLengthAsPercentOfTrack = 0.5f;
    float flagOutsideAngleOffset = 15.0f;
    float flagOutsideHeightFactor = 1.0f;
    float flagHeightPerPoint = 0.025f;
    float flagLengthFactor = 1.0f / 12.0f;
    engine::Handle<engine::Transform> healthTextDefaultTransform;
    float flagBlendDuration = 0.0f;
    float meshMadeForTilt = -1.0f;
    engine::RenderTexture* trackTexture = nullptr;
    engine::Handle<engine::Material> splineMaterial, outerSpineMaterial, flagMaterial;
    std::unique_ptr<engine::MaterialPropertyBlock> splineMaterialProperties, outerSplineMaterialProperties,
        flagMaterialProperties;
    engine::Vector3 healthBarOffset;
    engine::Vector3 targetBarOffset;
    float healthBarUpTime = 0.0f;
    float healthBarDownTime = 0.0f;
    bool healthRestoreScaleEffectIsPlaying = false;
    engine::Handle<engine::AudioSource> restoringSound;
    bool healthStartScaleEffectIsPlaying = false;
    TranslationReference healthTextFormat{"HP_Int"};

    // The one strip of the game scene while it lives; null otherwise.
    static Spline* Instance();
    // The camera tilt the strips are built for: the tuning's wheel camera angle (35 without one).
    static float Tilt();
    float tilt() const { return Tilt(); }
    float CurrentOffset() const { return m_currentOffset; }
    void CurrentOffset(float value) { m_currentOffset = value; }
    int vertsPerSubdivision() const { return faceSubdivisions + 7; }
    int trisPerFaceSubdivision() const { return 2 * faceSubdivisions + 6; }

    // Places every strip for one camera render and sets its health colours.
    void UpdateSpline(TrackRenderSetupAndState& renderSetupAndState);
    void HealthRestoreScaleEffect(float duration) override;
    void HealthScaleEffectOnStart();
    float GetScaleAtOuterBonePoint(float bonePosition) const;
    // Rebuilds the four cross-sections when the tilt moved since they were built.
    void UpdateMeshBuffers();
    std::vector<RowStripVert> GenerateVerts(std::vector<int>& triangles, engine::Quaternion rotateCircle, float radius) const;
    static RowStripVert GetVertForAngle(engine::Quaternion rotation, float a, float u, engine::Vector3 offset, float radius);
    static void AddQuad(std::vector<int>& indices, int a, int b, int c, int d);
    static void AddQuad(std::vector<int>& indices, int baseVert, int stride);
    static engine::Vector3 GetTangent(float t, engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2, engine::Vector3 p3);
    void Cleanup() {}

    float HealthBarUpTime() override { return healthBarUpTime; }
    float HealthBarDownTime() override { return healthBarDownTime; }

    // One element of the track path simulation's turn list (the chart's own record).
    using TrackTurnAndContext = vurn::TrackTurnAndContext;

    static void DescribeFields(engine::FieldList<Spline>& f);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    // Fields shown per camera render: the health target, the start-up curve's value and time.
    struct HealthFrame {
        float h = 0.0f, M = 0.0f, u = 0.0f;
    };
    HealthFrame UpdateHealth(TrackRenderSetupAndState& state, float t) const;
    void PlaceMainStrips(TrackRenderSetupAndState& state, float t);
    float PlaceOuterStrips(TrackRenderSetupAndState& state, float t);
    void UpdateHealthTexts(TrackRenderSetupAndState& state, const HealthFrame& frame, float t);
    void PlaceFlags(TrackRenderSetupAndState& state, const HealthFrame& frame, float t, float k);
    void SetHealthColors(TrackRenderSetupAndState& state, const HealthFrame& frame);
    void ShowStrips(TrackRenderSetupAndState& state);
    BonedMeshStrip* MakeChildStrip(const char* name, int points);
    engine::Material* DefaultMaterial(const char* shaderName);

    float m_currentOffset = 0.0f;
    std::vector<std::unique_ptr<engine::Material>> m_defaultMaterials;
};

namespace detail {
inline const engine::RegisterType<Spline, engine::MonoBehaviour> splineType{"vurn::Spline"};
} // namespace detail

} // namespace vurn
