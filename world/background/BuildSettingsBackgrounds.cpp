// BuildSettingsBackgrounds: the build settings' background references, copied typed.
#include "world/background/BuildSettingsBackgrounds.h"

#include "chart/WorldReferences.h"
#include "framework/assets/AssetReferenceHelpers.h"
#include "framework/game/BuildSettingsSystem.h"

namespace vurn {

// Rebuilds the typed copies on demand: both getters call Refresh first, which does nothing while
// the installed settings are the ones last copied. A rebuild destroys the earlier copies, so a
// returned pointer must not be held across a change of settings.
BuildSettingsBackgrounds::BuildSettingsBackgrounds() = default;
// Defined here because unique_ptr needs the complete BackgroundAssetReference to delete it, and
// the header only declares that type.
BuildSettingsBackgrounds::~BuildSettingsBackgrounds() = default;

void BuildSettingsBackgrounds::Refresh() {
    BuildSettingsAsset* settings = BuildSettingsAsset::Instance();
    // The second half matters when both sides are null: a world-select copy still held then
    // belongs to settings that are gone and has to be dropped.
    if (settings == m_copiedFrom.Get() && (settings || !m_worldSelect)) return;
    m_copiedFrom = settings;
    m_worldSelect.reset();
    // m_debug points into the objects m_debugOwned owns, so the two lists are emptied and filled
    // together.
    m_debug.clear();
    m_debugOwned.clear();
    if (!settings) return;
    if (AssetReferenceHelpers::HasAsset(&settings->worldSelectBackground)) {
        m_worldSelect = std::make_unique<BackgroundAssetReference>();
        m_worldSelect->CopyFrom(&settings->worldSelectBackground);
    }
    for (const AssetReference<>& source : settings->debugBackgrounds) {
        m_debugOwned.push_back(std::make_unique<BackgroundAssetReference>());
        m_debugOwned.back()->CopyFrom(&source);
        m_debug.push_back(m_debugOwned.back().get());
    }
}

BackgroundAssetReference* BuildSettingsBackgrounds::WorldSelect() {
    Refresh();
    return m_worldSelect.get();
}

const std::vector<BackgroundAssetReference*>* BuildSettingsBackgrounds::Debug() {
    Refresh();
    return m_copiedFrom ? &m_debug : nullptr;
}

} // namespace vurn
