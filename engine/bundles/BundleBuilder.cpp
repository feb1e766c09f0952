#include "engine/bundles/BundleBuilder.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <set>

#include <nlohmann/json.hpp>
#include <zip.h>

#include "engine/bundles/AssetBundleManifest.h"
#include "engine/bundles/BundleFormat.h"
#include "engine/bundles/ZipError.h"
#include "engine/content/AssetCodec.h"
#include "engine/platform/FileSystem.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Every entry gets this time stamp, so packing the same files twice gives the
// same bytes (and the same version hash).
constexpr time_t FixedEntryTime = 1577836800; // 2020-01-01

struct PackEntry {
    std::string file;
    std::string bytes;
};

// The archive bytes of `entries` (in the given order).
bool Archive(const std::vector<PackEntry>& entries, std::string& out, std::string& error) {
    zip_error_t zipError;
    zip_error_init(&zipError);
    zip_source_t* source = zip_source_buffer_create(nullptr, 0, 0, &zipError);
    if (!source) {
        error = detail::ZipErrorText(&zipError);
        return false;
    }
    zip_t* archive = zip_open_from_source(source, ZIP_TRUNCATE, &zipError);
    if (!archive) {
        zip_source_free(source);
        error = detail::ZipErrorText(&zipError);
        return false;
    }
    zip_error_fini(&zipError);
    zip_source_keep(source); // read back after zip_close

    auto fail = [&](std::string message) {
        error = std::move(message) + ": " + zip_strerror(archive);
        zip_discard(archive);
        zip_source_free(source);
        return false;
    };
    for (const auto& entry : entries) {
        zip_source_t* data = zip_source_buffer(archive, entry.bytes.data(), entry.bytes.size(), 0);
        if (!data) return fail("cannot add " + entry.file);
        zip_int64_t index = zip_file_add(archive, entry.file.c_str(), data, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            zip_source_free(data);
            return fail("cannot add " + entry.file);
        }
        zip_file_set_mtime(archive, static_cast<zip_uint64_t>(index), FixedEntryTime, 0);
    }
    if (zip_close(archive) != 0) return fail("cannot write the archive");

    bool ok = zip_source_open(source) == 0;
    if (ok) {
        zip_source_seek(source, 0, SEEK_END);
        zip_int64_t size = zip_source_tell(source);
        zip_source_seek(source, 0, SEEK_SET);
        out.assign(size > 0 ? static_cast<size_t>(size) : 0, '\0');
        ok = size >= 0 && zip_source_read(source, out.data(), out.size()) == size;
        zip_source_close(source);
    }
    zip_source_free(source);
    if (!ok) error = "cannot read the archive back";
    return ok;
}

// Writes `bytes` to `path` unless the file already holds exactly them.
bool WriteIfChanged(const std::string& path, const std::string& bytes, std::string& error) {
    auto existing = FileSystem::ReadAllText(path);
    if (existing && existing.value == bytes) return true;
    Status status;
    if (auto folder = fs::path(path).parent_path(); !folder.empty()) status = FileSystem::CreateDirectory(folder.string());
    if (status) status = FileSystem::ReplaceAtomically(path, bytes);
    if (!status) error = status.message;
    return status.Ok();
}

bool Hidden(const fs::path& path) {
    auto name = path.filename().string();
    return !name.empty() && name.front() == '.';
}

bool IsBundleFolderName(const std::string& name) {
    return name.size() > 2 && name.ends_with("_b") && name.front() != '.';
}

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The asset an asset file declares, or false for a file that loads raw.
bool AssetFileHeader(const std::string& bytes, std::string& type, std::string& name) {
    auto document = nlohmann::json::parse(bytes, nullptr, false);
    if (document.is_discarded() || !document.is_object()) return false;
    auto typeIt = document.find("type");
    if (typeIt == document.end() || !typeIt->is_string() || !document.contains("data")) return false;
    type = typeIt->get<std::string>();
    auto nameIt = document.find("name");
    if (nameIt != document.end() && nameIt->is_string()) name = nameIt->get<std::string>();
    return true;
}

bool PackEntries(const std::string& bundleName, std::vector<PackEntry> files, nlohmann::json assets,
                 const std::string& outputFile, Hash128& hash, std::string& error) {
    nlohmann::json index = nlohmann::json::object();
    index["format"] = bundleformat::FormatVersion;
    index["name"] = bundleName;
    index["assets"] = std::move(assets);
    files.insert(files.begin(), PackEntry{bundleformat::IndexEntry, index.dump()});

    std::string bytes;
    if (!Archive(files, bytes, error)) {
        error = "bundle " + bundleName + ": " + error;
        return false;
    }
    if (!WriteIfChanged(outputFile, bytes, error)) return false;
    hash = Hash128::Compute(bytes);
    return true;
}

} // namespace

bool PackBundle(const std::string& folder, const std::string& bundleName, const std::string& outputFile,
                Hash128& hash, std::string& error) {
    std::error_code fsError;
    if (!fs::is_directory(folder, fsError)) {
        error = "bundle " + bundleName + ": " + folder + " is not a folder";
        return false;
    }
    std::vector<fs::path> paths;
    for (auto it = fs::recursive_directory_iterator(folder, fsError); !fsError && it != fs::end(it);
         it.increment(fsError)) {
        const fs::path& path = it->path();
        if (Hidden(path) || (it->is_directory() && IsBundleFolderName(path.filename().string()))) {
            if (it->is_directory()) it.disable_recursion_pending();
            continue;
        }
        if (it.depth() == 0 && path.filename() == "bundle.json") continue;
        if (it->is_regular_file()) paths.push_back(path);
    }
    if (fsError) {
        error = "bundle " + bundleName + ": cannot list " + folder + ": " + fsError.message();
        return false;
    }
    std::vector<std::pair<std::string, fs::path>> files;
    for (const auto& path : paths) files.emplace_back(fs::relative(path, folder).generic_string(), path);
    std::sort(files.begin(), files.end());

    std::vector<PackEntry> entries;
    nlohmann::json assets = nlohmann::json::array();
    std::set<std::pair<std::string, std::string>> seen;
    for (const auto& [relative, path] : files) {
        auto read = FileSystem::ReadAllText(path.string());
        if (!read) {
            error = "bundle " + bundleName + ": " + read.status.message;
            return false;
        }
        PackEntry entry{relative, std::move(read.value)};
        std::string type, name;
        bool raw = !(path.extension() == ".json" && AssetFileHeader(entry.bytes, type, name));
        if (raw) type = bundleformat::RawAssetType;
        if (name.empty()) name = path.stem().string();
        if (!seen.emplace(name, type).second) {
            error = "bundle " + bundleName + ": two assets named " + name + " of type " + type;
            return false;
        }
        assets.push_back({{"name", name}, {"type", type}, {"file", relative}, {"raw", raw}});
        entries.push_back(std::move(entry));
    }
    return PackEntries(bundleName, std::move(entries), std::move(assets), outputFile, hash, error);
}

bool WriteManifestBundle(const std::vector<PackedBundle>& bundles, const std::string& outputFolder,
                         const std::string& platformName, std::string& error) {
    AssetBundleManifest manifest;
    manifest.SetName(bundleformat::ManifestAssetName);
    for (const auto& bundle : bundles)
        manifest.bundles.push_back({bundle.name, bundle.hash.ToString(), bundle.dependencies});
    std::sort(manifest.bundles.begin(), manifest.bundles.end(),
              [](const auto& a, const auto& b) { return a.name < b.name; });

    std::string file = std::string(bundleformat::ManifestAssetName) + ".json";
    std::vector<PackEntry> entries{{file, WriteAssetJson(manifest)}};
    if (entries.front().bytes.empty()) {
        error = "the manifest type is not registered";
        return false;
    }
    nlohmann::json assets = nlohmann::json::array();
    assets.push_back({{"name", bundleformat::ManifestAssetName},
                      {"type", "engine::AssetBundleManifest"},
                      {"file", file},
                      {"raw", false}});
    Hash128 hash;
    return PackEntries(platformName, std::move(entries), std::move(assets),
                       (fs::path(outputFolder) / platformName).string(), hash, error);
}

bool BuildBundles(const std::string& assetsRoot, const std::string& outputFolder, const std::string& platformName,
                  std::vector<PackedBundle>& built, std::string& error) {
    built.clear();
    std::error_code fsError;
    std::vector<std::pair<std::string, fs::path>> folders; // bundle name, folder
    // A missing assets folder packs no bundles but still gets a manifest.
    bool haveRoot = fs::is_directory(assetsRoot, fsError);
    fsError.clear();
    if (haveRoot) {
        for (auto it = fs::recursive_directory_iterator(assetsRoot, fsError); !fsError && it != fs::end(it);
             it.increment(fsError)) {
            if (!it->is_directory()) continue;
            if (Hidden(it->path())) {
                it.disable_recursion_pending();
                continue;
            }
            if (IsBundleFolderName(it->path().filename().string()))
                folders.emplace_back(Lower(fs::relative(it->path(), assetsRoot).generic_string()), it->path());
        }
    }
    if (fsError) {
        error = "cannot list " + assetsRoot + ": " + fsError.message();
        return false;
    }
    std::sort(folders.begin(), folders.end());
    for (size_t i = 0; i < folders.size(); ++i) {
        const std::string& name = folders[i].first;
        if (i + 1 < folders.size() && folders[i + 1].first == name) {
            error = "two bundle folders give the bundle name " + name;
            return false;
        }
        // A bundle's file would have to be a folder for the nested one.
        if (i + 1 < folders.size() && folders[i + 1].first.starts_with(name + "/")) {
            error = "bundle folder " + folders[i + 1].first + " lies inside bundle folder " + name;
            return false;
        }
    }

    std::set<std::string> names;
    for (const auto& folder : folders) names.insert(folder.first);
    for (const auto& [name, folder] : folders) {
        PackedBundle bundle{name, {}, {}};
        fs::path description = folder / "bundle.json";
        if (fs::exists(description, fsError)) {
            auto text = FileSystem::ReadAllText(description.string());
            if (!text) {
                error = text.status.message;
                return false;
            }
            auto json = nlohmann::json::parse(text.value, nullptr, false);
            auto deps = json.is_object() ? json.find("dependencies") : json.end();
            if (json.is_discarded() || !json.is_object() || (deps != json.end() && !deps->is_array())) {
                error = description.string() + ": expected {\"dependencies\": [bundle names]}";
                return false;
            }
            if (deps != json.end()) {
                for (const auto& dep : *deps) {
                    if (!dep.is_string()) {
                        error = description.string() + ": a dependency is not a bundle name";
                        return false;
                    }
                    std::string depName = Lower(dep.get<std::string>());
                    if (depName == name || !names.contains(depName)) {
                        error = description.string() + ": " + depName + " is not another bundle of this build";
                        return false;
                    }
                    if (std::find(bundle.dependencies.begin(), bundle.dependencies.end(), depName) ==
                        bundle.dependencies.end())
                        bundle.dependencies.push_back(depName);
                }
            }
        }
        if (!PackBundle(folder.string(), name, (fs::path(outputFolder) / name).string(), bundle.hash, error))
            return false;
        built.push_back(std::move(bundle));
    }
    return WriteManifestBundle(built, outputFolder, platformName, error);
}

} // namespace engine
