#pragma once
// Image files among the built-in resources, decoded into textures (Resources.h
// describes the files and their sidecar of import settings).

#include <filesystem>
#include <memory>
#include <string>

#include "engine/Status.h"
#include "engine/content/Asset.h"
#include "engine/render/Texture.h"

namespace engine {

// How an image resource is sampled: its sidecar "<file>.json".
struct TextureImportSettings {
    FilterMode filterMode = FilterMode::Bilinear;
    TextureWrapMode wrapMode = TextureWrapMode::Clamp;

    static void DescribeFields(FieldList<TextureImportSettings>& f);
    Status CheckAfterDeserialize() const;
};

namespace detail {
// True for the types an image resource loads as: Texture2D and its base Texture.
bool IsImageResourceType(const TypeInfo& type);
// The texture of "<base>.png", ".jpg" or ".jpeg" under root with its sidecar's
// settings applied; NotFound when there is no such image, BadData when the
// image or its sidecar does not read.
Result<std::unique_ptr<Asset>> LoadImageResource(const std::filesystem::path& root, const std::string& base);
} // namespace detail

} // namespace engine
