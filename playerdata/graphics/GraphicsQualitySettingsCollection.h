#pragma once
// The records of every graphics level, indexed by level; the build settings
// name it and install it once it has loaded.
#include <vector>

#include "engine/ProcessInstance.h"
#include "engine/content/Asset.h"
#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"
#include "playerdata/graphics/GraphicsQualitySettings.h"

namespace vurn {

class GraphicsQualitySettingsCollection : public engine::Asset {
public:
    std::vector<GraphicsQualitySettings> graphicsSettings;

    // None before the build settings have installed one.
    static GraphicsQualitySettingsCollection* Instance() {
        return engine::ProcessInstance<GraphicsQualitySettingsCollection>::Get();
    }

    static void DescribeFields(engine::FieldList<GraphicsQualitySettingsCollection>& f);
};

namespace detail {
inline const engine::RegisterType<GraphicsQualitySettingsCollection, engine::Asset>
    graphicsQualitySettingsCollectionRegistration{"vurn::GraphicsQualitySettingsCollection"};
} // namespace detail

} // namespace vurn
