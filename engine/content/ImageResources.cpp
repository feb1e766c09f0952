// Image resources: PNG and JPEG files decoded into textures, with their import settings.
#include "engine/content/ImageResources.h"

#include <span>

#include "engine/content/Json.h"
#include "engine/platform/FileSystem.h"
#include "engine/render/Texture2D.h"

namespace engine {

// The names given here are the keys looked up in the sidecar's JSON; a sidecar with only
// "wrapMode" leaves filterMode at Bilinear.
void TextureImportSettings::DescribeFields(FieldList<TextureImportSettings>& f) {
    f.Add("filterMode", &TextureImportSettings::filterMode);
    f.Add("wrapMode", &TextureImportSettings::wrapMode);
}

// An enum can hold a number that matches no enumerator, so the values are compared one by one.
Status TextureImportSettings::CheckAfterDeserialize() const {
    if (filterMode != FilterMode::Point && filterMode != FilterMode::Bilinear && filterMode != FilterMode::Trilinear)
        return Status::Failure(ErrorCode::OutOfRange, "filterMode is 0 (point), 1 (bilinear) or 2 (trilinear)");
    if (wrapMode != TextureWrapMode::Repeat && wrapMode != TextureWrapMode::Clamp)
        return Status::Failure(ErrorCode::OutOfRange, "wrapMode is 0 (repeat) or 1 (clamp)");
    return {};
}

namespace detail {

bool IsImageResourceType(const TypeInfo& type) {
    const TypeInfo* texture2D = TypeRegistry::Of<Texture2D>();
    const TypeInfo* texture = TypeRegistry::Of<Texture>();
    // The two IsA tests bound the type from both sides: a class derived from Texture2D fails the
    // first, a base above Texture the second. If either type is unregistered, the answer is false.
    return texture2D && texture && texture2D->IsA(type) && type.IsA(*texture);
}

Result<std::unique_ptr<Asset>> LoadImageResource(const std::filesystem::path& root, const std::string& base) {
    using Made = Result<std::unique_ptr<Asset>>;
    // The order sets precedence: with both "star.png" and "star.jpg" present, the PNG is used. If
    // it fails to decode, the load ends with BadData and the JPEG is not tried.
    for (const char* extension : {".png", ".jpg", ".jpeg"}) {
        const std::string file = base + extension;
        auto bytes = FileSystem::ReadAllText((root / file).string());
        if (!bytes) continue;
        auto texture = std::make_unique<Texture2D>();
        // Only the last path component becomes the name: "ui/star" gives "star".
        texture->SetName(std::filesystem::path(base).filename().string());
        const std::string& data = bytes.value;
        // The size is passed explicitly because image bytes can contain zeros.
        const Status decoded = texture->LoadImage(
            std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(data.data()), data.size()));
        if (!decoded) return Made::Failure(ErrorCode::BadData, "image '" + file + "': " + decoded.message);
        TextureImportSettings settings;
        // The sidecar's name keeps the image extension, as in "star.png.json". Without one, the
        // default settings apply.
        if (auto sidecar = FileSystem::ReadAllText((root / (file + ".json")).string())) {
            auto parsed = ParseJson(sidecar.value);
            JsonReadContext context;
            if (!parsed) return Made::Failure(ErrorCode::BadData, "'" + file + ".json': " + parsed.status.message);
            if (!FromJsonOverwrite(parsed.value, settings, context))
                return Made::Failure(ErrorCode::BadData, "'" + file + ".json': " + context.FullError());
        }
        texture->SetFilterMode(settings.filterMode);
        texture->SetWrapMode(settings.wrapMode);
        texture->Apply();
        return Made::Success(std::move(texture));
    }
    // Reached only when none of the three files could be read.
    return Made::Failure(ErrorCode::NotFound, "no image '" + base + "'");
}

} // namespace detail
} // namespace engine
