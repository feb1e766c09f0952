#pragma once
// The gameplay colours' content among the built-in resources, by name:
// blenders are asset files, palettes are object templates whose root holds
// a GameplayColorPalette, textures are PNG files stored as "<name>.bytes".
#include <string_view>

namespace engine {
class Texture2D;
}

namespace vurn {

class GameplayColorBlender;
class GameplayColorPalette;

class GameplayColorResources {
public:
    // The base blender the global references name.
    static constexpr std::string_view kBaseBlender = "Gameplay Colors/Base Gameplay Color Blender";

    // The blender resource with its palettes loaded and sorted; null (logged)
    // when it is missing.
    static GameplayColorBlender* LoadBlender(std::string_view name);
    // The palette on the root of the template resource; null (logged) when missing.
    static GameplayColorPalette* LoadPalette(std::string_view name);
    // The decoded texture, made once and kept for the run; null (logged) when
    // missing or not an image.
    static engine::Texture2D* LoadTexture(std::string_view name);
};

} // namespace vurn
