#pragma once
// Authored pairs of a font name with its font and material; kept as data only.
#include <string>
#include <vector>

#include "engine/content/Asset.h"
#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"
#include "engine/render/Material.h"
#include "engine/text/RichText.h"

namespace vurn {

// Nothing reads it while the game runs: the font system names its fonts itself.
class FontToNameMappings : public engine::Asset {
public:
    struct Mapping {
        std::string name;
        engine::Handle<engine::RichTextFontAsset> font;
        engine::Handle<engine::Material> material;

        static void DescribeFields(engine::FieldList<Mapping>& f) {
            f.Add("name", &Mapping::name);
            f.Add("font", &Mapping::font);
            f.Add("material", &Mapping::material);
        }
    };

    std::vector<Mapping> mappings;

    static void DescribeFields(engine::FieldList<FontToNameMappings>& f) {
        f.Base<engine::Asset>();
        f.Add("mappings", &FontToNameMappings::mappings);
    }
};

namespace detail {
inline const engine::RegisterType<FontToNameMappings, engine::Asset> fontToNameMappingsRegistration{
    "vurn::FontToNameMappings"};
} // namespace detail

} // namespace vurn
