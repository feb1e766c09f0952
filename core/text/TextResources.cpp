// TextResources: loading a named text resource through the installed loader or the resources folder.
#include "core/text/TextResources.h"

#include "engine/content/Asset.h"
#include "engine/content/Resources.h"

#include <mutex>

namespace vurn {
namespace {

std::mutex loaderMutex;
TextResources::Loader& CurrentLoader() {
    static TextResources::Loader loader;
    return loader;
}

bool IsPlainName(std::string_view name) {
    return !name.empty() && name.find('/') == std::string_view::npos && name.find('\\') == std::string_view::npos &&
           name.find('\0') == std::string_view::npos && name != "." && name != "..";
}

} // namespace

void TextResources::SetLoader(Loader loader) {
    std::lock_guard lock(loaderMutex);
    CurrentLoader() = std::move(loader);
}

std::optional<std::string> TextResources::Load(std::string_view name) {
    Loader loader;
    {
        std::lock_guard lock(loaderMutex);
        loader = CurrentLoader();
    }
    return loader ? loader(name) : LoadFromResourcesFolder(name);
}

std::optional<std::string> TextResources::LoadFromResourcesFolder(std::string_view name) {
    // Names are resource names, not paths.
    if (!IsPlainName(name)) return std::nullopt;
    if (auto* asset = engine::Resources::Load<engine::TextAsset>(name)) return asset->GetText();
    return std::nullopt;
}

} // namespace vurn
