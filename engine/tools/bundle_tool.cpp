// bundle_tool <assets folder> <output folder> [platform name]
// Packs each "_b" folder of the assets into a bundle and writes the manifest
// bundle (named after the platform, the running one's by default) listing them.
#include <cstdio>
#include <string>

#include "engine/application/Application.h"
#include "engine/bundles/BundleBuilder.h"

int main(int argc, char** argv) {
    if (argc < 3 || argc > 4) {
        std::fprintf(stderr, "usage: %s <assets folder> <output folder> [platform name]\n", argv[0]);
        return 2;
    }
    std::string platform = argc == 4 ? argv[3] : engine::Application::platformName();
    auto built = engine::BuildBundles(argv[1], argv[2], platform);
    if (!built) {
        std::fprintf(stderr, "bundle_tool: %s\n", built.status.message.c_str());
        return 1;
    }
    std::printf("bundle_tool: %zu bundles and manifest %s in %s\n", built.value.size(), platform.c_str(), argv[2]);
    return 0;
}
