// The background asset: its chunk cycle, wrapped-mesh cache and dependent templates.
#include "chart/WorldReferences.h"

#include "core/math/MathUtils.h"
#include "engine/content/RuntimeAssets.h"

namespace vurn {

// Each key matches its member's name except "template", whose member is templateReference because
// template is a reserved word in C++.
void Background::BackgroundObject::DescribeFields(engine::FieldList<BackgroundObject>& f) {
    f.Add("time", &BackgroundObject::time);
    f.Add("onSphere", &BackgroundObject::onSphere);
    f.Add("centeredOnX", &BackgroundObject::centeredOnX);
    f.Add("centeredOnY", &BackgroundObject::centeredOnY);
    f.Add("inheritRotation", &BackgroundObject::inheritRotation);
    f.Add("scale", &BackgroundObject::scale);
    f.Add("rotation", &BackgroundObject::rotation);
    f.Add("offset", &BackgroundObject::offset);
    f.Add("template", &BackgroundObject::templateReference);
    f.Add("repeats", &BackgroundObject::repeats);
    f.Add("timePerRepeat", &BackgroundObject::timePerRepeat);
    f.Add("offsetPerRepeat", &BackgroundObject::offsetPerRepeat);
}

void Background::DescribeFields(engine::FieldList<Background>& f) {
    f.Base<LoadingHandleAsset>();
    f.Add("skyboxTexture", &Background::skyboxTexture);
    f.Add("lightingAnimation", &Background::lightingAnimation);
    f.Add("wrapAroundSphereOfSize", &Background::wrapAroundSphereOfSize);
    f.Add("_sphereXScale", &Background::_sphereXScale);
    f.Add("chunkLength", &Background::chunkLength);
    f.Add("chunks", &Background::chunks);
    f.Add("globalObjects", &Background::globalObjects);
    f.Add("backgroundObjects", &Background::backgroundObjects);
}

float Background::sphereXScale() const {
    // A stored value within 0.001 of zero counts as unset and reads as 2, so callers don't get a
    // zero scale: 0.0005 gives 2, 0.5 stays 0.5.
    return MathUtils::IsAbout(_sphereXScale, 0.0f, 0.001f) ? 2.0f : _sphereXScale;
}

const Background::BackgroundChunk* Background::GetChunkForIndex(int chunkIndex) const {
    if (chunks.empty()) return nullptr;
    // The index wraps round the list, so three chunks repeat without end: index 7 gives chunk 1.
    // The result points into chunks and dies with any change that moves its elements.
    return &chunks[static_cast<std::size_t>(MathUtils::Repeat(chunkIndex, static_cast<int>(chunks.size())))];
}

std::map<std::string, engine::Handle<engine::Mesh>>& Background::GetMeshCache(const SphereSizeSettings& forSettings) {
    // The map holds meshes for one set of sphere settings at a time. This check must come before
    // the next line overwrites the settings the cached meshes belong to.
    if (!_meshCacheIsForSettings.IsAbout(forSettings)) UnloadMeshCache();
    _meshCacheIsForSettings = forSettings;
    return _meshCache;
}

void Background::GetDependantAssets(std::vector<AssetReference<>*>& into) {
    // Appends to the list without clearing it. The pointers lead into this object's own vectors,
    // so they hold until one of those vectors is resized.
    for (SceneObjectAssetReference& reference : globalObjects) into.push_back(&reference);
    for (BackgroundChunk& chunk : chunks) into.push_back(&chunk.assetReference);
    for (BackgroundObject& object : backgroundObjects) into.push_back(&object.templateReference);
}

void Background::SignalChange() {
    LoadingHandleAsset::SignalChange();
    // Wrapped meshes depend on settings that may just have changed, so they are dropped and the
    // next GetMeshCache call starts from an empty map.
    UnloadMeshCache();
}

void Background::UnloadMeshCache() {
    for (auto& [name, mesh] : _meshCache)
        if (mesh) engine::RuntimeAssets::Destroy(mesh.Get());
    // Clearing follows the destruction so that no entry is left naming a destroyed mesh.
    _meshCache.clear();
}

void Background::UnloadBackgroundObjects() {
    // Chunk assets stay loaded here; UnloadBackgroundChunks releases them, so the two groups can
    // go at different times.
    for (SceneObjectAssetReference& reference : globalObjects) reference.Unload();
    for (BackgroundObject& object : backgroundObjects) object.templateReference.Unload();
}

void Background::UnloadBackgroundChunks() {
    for (BackgroundChunk& chunk : chunks) chunk.assetReference.Unload();
}

void Background::UnloadAll() {
    UnloadMeshCache();
    UnloadBackgroundObjects();
    UnloadBackgroundChunks();
}

void BackgroundAssetReference::OnBeforeLastUnload() {
    // The cast gives null when nothing is loaded or the asset is of another type, and then nothing
    // is unloaded.
    if (auto* background = dynamic_cast<Background*>(m_loadedAsset.Get())) background->UnloadAll();
}

}  // namespace vurn
