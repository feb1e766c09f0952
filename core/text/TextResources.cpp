#include "core/text/TextResources.h"

#include "engine/platform/FileSystem.h"

#include <cstdlib>
#include <mutex>

#ifndef VURN_RESOURCES_DIR
#define VURN_RESOURCES_DIR "assets/resources"
#endif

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
    const std::string file = std::string(name) + ".txt";
    if (const char* streaming = std::getenv("VURN_STREAMING_ASSETS"); streaming && *streaming) {
        if (auto text = engine::FileSystem::ReadAllText(std::string(streaming) + "/resources/" + file))
            return std::move(text.value);
    }
    if (auto text = engine::FileSystem::ReadAllText(std::string(VURN_RESOURCES_DIR) + "/" + file))
        return std::move(text.value);
    return std::nullopt;
}

} // namespace vurn
