// Packing bundles and the manifest bundle from folders of asset files.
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
#include "engine/content/Json.h"
#include "engine/platform/FileSystem.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Every entry gets this time stamp, so packing the same files twice gives the
// same bytes (and the same version hash).
constexpr time_t FixedEntryTime = 1577836800; // 2020-01-01

// One file of the archive to be: its path inside the archive, with "/" as separator, and its
// content. The archive code borrows the content instead of copying it, so the entries must stay
// alive and unchanged until the archive is closed.
struct PackEntry {
    std::string file;
    std::string bytes;
};

// The archive bytes of `entries` (in the given order).
Result<std::string> Archive(const std::vector<PackEntry>& entries) {
    using Packed = Result<std::string>;
    // Holds errors for as long as there is no archive object to ask; once the archive is open,
    // `fail` takes its messages from there.
    zip_error_t zipError;
    zip_error_init(&zipError);
    zip_source_t* source = zip_source_buffer_create(nullptr, 0, 0, &zipError);
    if (!source) return Packed::Failure(ErrorCode::Failed, detail::ZipErrorText(&zipError));
    // On success the archive takes over the reference to `source`; on failure the caller still
    // holds it, hence the free below.
    zip_t* archive = zip_open_from_source(source, ZIP_TRUNCATE, &zipError);
    if (!archive) {
        zip_source_free(source);
        return Packed::Failure(ErrorCode::Failed, detail::ZipErrorText(&zipError));
    }
    zip_error_fini(&zipError);
    // This second reference keeps the buffer alive, because closing or discarding the archive
    // drops the archive's own one.
    zip_source_keep(source); // read back after zip_close

    // The message has to be built first, since discarding destroys the archive that holds the
    // error text. The discard gives up the archive's reference to the buffer and the free gives up
    // the one kept above.
    auto fail = [&](std::string message) {
        Packed failed = Packed::Failure(ErrorCode::Failed, std::move(message) + ": " + zip_strerror(archive));
        zip_discard(archive);
        zip_source_free(source);
        return failed;
    };
    for (const auto& entry : entries) {
        // The final 0 tells libzip not to free the bytes. It reads them when the archive is
        // closed, not here.
        zip_source_t* data = zip_source_buffer(archive, entry.bytes.data(), entry.bytes.size(), 0);
        if (!data) return fail("cannot add " + entry.file);
        zip_int64_t index = zip_file_add(archive, entry.file.c_str(), data, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            // A successful add hands `data` to the archive; after a failed one it still belongs to
            // this function.
            zip_source_free(data);
            return fail("cannot add " + entry.file);
        }
        // Without a fixed time the entry would carry a time that differs from run to run, and so
        // would the hash of the archive.
        zip_file_set_mtime(archive, static_cast<zip_uint64_t>(index), FixedEntryTime, 0);
    }
    // Here the archive is actually written into the buffer. A failed close leaves the archive
    // open, so `fail` can still discard it; after a successful one `archive` must not be touched
    // again.
    if (zip_close(archive) != 0) return fail("cannot write the archive");

    std::string out;
    bool ok = zip_source_open(source) == 0;
    if (ok) {
        zip_source_seek(source, 0, SEEK_END);
        // The position at the end is the size. It is negative on error, in which case nothing is
        // allocated and the check below fails before reading.
        zip_int64_t size = zip_source_tell(source);
        zip_source_seek(source, 0, SEEK_SET);
        out.assign(size > 0 ? static_cast<size_t>(size) : 0, '\0');
        ok = size >= 0 && zip_source_read(source, out.data(), out.size()) == size;
        zip_source_close(source);
    }
    zip_source_free(source);
    if (!ok) return Packed::Failure(ErrorCode::Failed, "cannot read the archive back");
    return Packed::Success(std::move(out));
}

// Writes `bytes` to `path` unless the file already holds exactly them.
Status WriteIfChanged(const std::string& path, const std::string& bytes) {
    auto existing = FileSystem::ReadAllText(path);
    // A file that cannot be read, for instance because it does not exist yet, counts as changed
    // and goes on to be written.
    if (existing && existing.value == bytes) return {};
    Status status;
    // A bare file name has an empty parent path and needs no folder. If creating the folder fails,
    // the write is skipped and that status is returned.
    if (auto folder = fs::path(path).parent_path(); !folder.empty()) status = FileSystem::CreateDirectory(folder.string());
    if (status) status = FileSystem::ReplaceAtomically(path, bytes);
    return status;
}

bool Hidden(const fs::path& path) {
    auto name = path.filename().string();
    return !name.empty() && name.front() == '.';
}

// The suffix is matched with its case and needs something before it: "ui_b" is a bundle folder,
// "_b" and "UI_B" are not.
bool IsBundleFolderName(const std::string& name) {
    return name.size() > 2 && name.ends_with("_b") && name.front() != '.';
}

std::string Lower(std::string text) {
    // The lambda takes an unsigned char because std::tolower is undefined for negative values,
    // which plain chars of non-ASCII text can be.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The case of the extension does not matter, so "Icon.PNG" counts as an image. The content is not
// looked at.
bool IsImageFile(const std::filesystem::path& path) {
    std::string extension = path.extension().string();
    for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return extension == ".png" || extension == ".jpg" || extension == ".jpeg";
}

// The asset an asset file declares, or false for a file that loads raw.
bool AssetFileHeader(const std::string& bytes, std::string& type, std::string& name) {
    auto parsed = ParseJson(bytes);
    const Json& document = parsed.value;
    if (!parsed || !document.is_object()) return false;
    auto typeIt = document.find("type");
    // An asset file needs both a string "type" and a "data" member. Any other JSON is refused
    // before the outputs are touched, so the caller can pack it as a raw file.
    if (typeIt == document.end() || !typeIt->is_string() || !document.contains("data")) return false;
    type = typeIt->get<std::string>();
    // The name is optional; when it is missing or not a string, `name` is left as it was and the
    // caller falls back to the file name.
    auto nameIt = document.find("name");
    if (nameIt != document.end() && nameIt->is_string()) name = nameIt->get<std::string>();
    return true;
}

// The last step shared by ordinary bundles and the manifest bundle: it puts the index in front of
// the files, archives them, and hashes the archive in memory. The hash is therefore the same
// whether or not the output file had to be rewritten.
Result<Hash128> PackEntries(const std::string& bundleName, std::vector<PackEntry> files, nlohmann::json assets,
                            const std::string& outputFile) {
    nlohmann::json index = nlohmann::json::object();
    index["format"] = bundleformat::FormatVersion;
    index["name"] = bundleName;
    index["assets"] = std::move(assets);
    // nlohmann::json keeps object keys sorted, so the index text depends on its values alone and
    // not on the order they were set in.
    files.insert(files.begin(), PackEntry{bundleformat::IndexEntry, index.dump()});

    auto bytes = Archive(files);
    if (!bytes) return Result<Hash128>::Failure(bytes.status.error, "bundle " + bundleName + ": " + bytes.status.message);
    if (Status written = WriteIfChanged(outputFile, bytes.value); !written)
        return Result<Hash128>::Failure(std::move(written));
    return Result<Hash128>::Success(Hash128::Compute(bytes.value));
}

} // namespace

// Works in three passes: collect the paths, sort them by relative name, then read and classify
// each file while building the index beside the entries. All content is held in memory until the
// archive is written.
Result<Hash128> PackBundle(const std::string& folder, const std::string& bundleName, const std::string& outputFile) {
    using Packed = Result<Hash128>;
    std::error_code fsError;
    if (!fs::is_directory(folder, fsError))
        return Packed::Failure(ErrorCode::NotFound, "bundle " + bundleName + ": " + folder + " is not a folder");
    std::vector<fs::path> paths;
    // A listing error ends the loop through `fsError`, which is checked after it, so a partial
    // listing is never packed.
    for (auto it = fs::recursive_directory_iterator(folder, fsError); !fsError && it != fs::end(it);
         it.increment(fsError)) {
        const fs::path& path = it->path();
        if (Hidden(path) || (it->is_directory() && IsBundleFolderName(path.filename().string()))) {
            // Skipping a folder's own entry would not keep its contents out; the iterator must
            // also be told not to descend into it.
            if (it->is_directory()) it.disable_recursion_pending();
            continue;
        }
        // The description is left out at the top level alone; a "bundle.json" deeper down is
        // packed like other files.
        if (it.depth() == 0 && path.filename() == "bundle.json") continue;
        if (it->is_regular_file()) paths.push_back(path);
    }
    if (fsError)
        return Packed::Failure(ErrorCode::IoError, "bundle " + bundleName + ": cannot list " + folder + ": " +
                                                       fsError.message());
    std::vector<std::pair<std::string, fs::path>> files;
    for (const auto& path : paths) files.emplace_back(fs::relative(path, folder).generic_string(), path);
    // Directory iteration has no defined order. Sorting by relative path fixes the order of
    // entries and index, which the stable hash relies on.
    std::sort(files.begin(), files.end());

    std::vector<PackEntry> entries;
    nlohmann::json assets = nlohmann::json::array();
    std::set<std::pair<std::string, std::string>> seen;
    for (const auto& [relative, path] : files) {
        auto read = FileSystem::ReadAllText(path.string());
        if (!read) return Packed::Failure(read.status.error, "bundle " + bundleName + ": " + read.status.message);
        PackEntry entry{relative, std::move(read.value)};
        std::string type, name;
        // The header is read for ".json" files only; for the others `type` and `name` stay empty
        // and are filled in below.
        bool raw = !(path.extension() == ".json" && AssetFileHeader(entry.bytes, type, name));
        if (raw) type = IsImageFile(path) ? bundleformat::ImageAssetType : bundleformat::RawAssetType;
        if (name.empty()) name = path.stem().string();
        // The key is name and type together, and folders do not count. "a/icon.png" and
        // "b/icon.jpg" both become the texture "icon" and are refused, while "icon.png" and
        // "icon.txt" can share a bundle because their types differ.
        if (!seen.emplace(name, type).second)
            return Packed::Failure(ErrorCode::AlreadyExists,
                                   "bundle " + bundleName + ": two assets named " + name + " of type " + type);
        // "file" repeats the entry's path in the archive, which links the index to the content.
        assets.push_back({{"name", name}, {"type", type}, {"file", relative}, {"raw", raw}});
        entries.push_back(std::move(entry));
    }
    return PackEntries(bundleName, std::move(entries), std::move(assets), outputFile);
}

Status WriteManifestBundle(const std::vector<PackedBundle>& bundles, const std::string& outputFolder,
                           const std::string& platformName) {
    AssetBundleManifest manifest;
    manifest.SetName(bundleformat::ManifestAssetName);
    for (const auto& bundle : bundles)
        manifest.bundles.push_back({bundle.name, bundle.hash.ToString(), bundle.dependencies});
    // Sorted by name so that the manifest's bytes, and with them its hash, do not depend on the
    // order the caller lists the bundles in.
    std::sort(manifest.bundles.begin(), manifest.bundles.end(),
              [](const auto& a, const auto& b) { return a.name < b.name; });

    std::string file = std::string(bundleformat::ManifestAssetName) + ".json";
    std::vector<PackEntry> entries{{file, WriteAssetJson(manifest)}};
    // Empty text is how a failed WriteAssetJson shows here, so it is caught before an empty asset
    // gets packed.
    if (entries.front().bytes.empty()) return Status::Failure("the manifest type is not registered");
    nlohmann::json assets = nlohmann::json::array();
    assets.push_back({{"name", bundleformat::ManifestAssetName},
                      {"type", "engine::AssetBundleManifest"},
                      {"file", file},
                      {"raw", false}});
    // The bundle is named after the platform, both in its index and as a file. Its hash is dropped
    // and just the status is passed on.
    return PackEntries(platformName, std::move(entries), std::move(assets),
                       (fs::path(outputFolder) / platformName).string())
        .status;
}

// Finds and checks the bundle folders first, then packs them one by one, and writes the manifest
// last because it needs the hashes. The first failure ends the build: bundles packed before it
// stay in the output folder, and the manifest is not written.
Result<std::vector<PackedBundle>> BuildBundles(const std::string& assetsRoot, const std::string& outputFolder,
                                               const std::string& platformName) {
    using Built = Result<std::vector<PackedBundle>>;
    std::vector<PackedBundle> built;
    std::error_code fsError;
    std::vector<std::pair<std::string, fs::path>> folders; // bundle name, folder
    // A missing assets folder packs no bundles but still gets a manifest.
    bool haveRoot = fs::is_directory(assetsRoot, fsError);
    // The folder test may leave an error behind for a missing root, which the check after the
    // listing would take for a failed listing.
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
    if (fsError) return Built::Failure(ErrorCode::IoError, "cannot list " + assetsRoot + ": " + fsError.message());
    // Sorting gives a repeatable build order and puts equal names side by side, so comparing
    // neighbours finds duplicates. They can arise because names are lowered: "UI_b" and "ui_b" may
    // both exist on a case-sensitive file system.
    std::sort(folders.begin(), folders.end());
    for (size_t i = 0; i < folders.size(); ++i) {
        const std::string& name = folders[i].first;
        if (i + 1 < folders.size() && folders[i + 1].first == name)
            return Built::Failure(ErrorCode::AlreadyExists, "two bundle folders give the bundle name " + name);
        // A bundle's file would have to be a folder for the nested one.
        if (i + 1 < folders.size() && folders[i + 1].first.starts_with(name + "/"))
            return Built::Failure(ErrorCode::InvalidArgument,
                                  "bundle folder " + folders[i + 1].first + " lies inside bundle folder " + name);
    }

    // All names are gathered before packing starts, so a bundle can depend on one that is packed
    // after it.
    std::set<std::string> names;
    for (const auto& folder : folders) names.insert(folder.first);
    for (const auto& [name, folder] : folders) {
        PackedBundle bundle{name, {}, {}};
        fs::path description = folder / "bundle.json";
        if (fs::exists(description, fsError)) {
            auto text = FileSystem::ReadAllText(description.string());
            if (!text) return Built::Failure(std::move(text.status));
            auto parsed = ParseJson(text.value);
            const Json& json = parsed.value;
            // A missing "dependencies" member gives the end iterator and means no dependencies; if
            // it is present, it must be an array.
            auto deps = json.is_object() ? json.find("dependencies") : json.end();
            if (!parsed || !json.is_object() || (deps != json.end() && !deps->is_array()))
                return Built::Failure(ErrorCode::BadData,
                                      description.string() + ": expected {\"dependencies\": [bundle names]}");
            if (deps != json.end()) {
                for (const auto& dep : *deps) {
                    if (!dep.is_string())
                        return Built::Failure(ErrorCode::BadData,
                                              description.string() + ": a dependency is not a bundle name");
                    // Lowered like the bundle names themselves, so a dependency may be written
                    // with the folder's own case.
                    std::string depName = Lower(dep.get<std::string>());
                    if (depName == name || !names.contains(depName))
                        return Built::Failure(ErrorCode::BadData, description.string() + ": " + depName +
                                                                      " is not another bundle of this build");
                    // Repeated names are dropped and the first mention keeps its place.
                    if (std::find(bundle.dependencies.begin(), bundle.dependencies.end(), depName) ==
                        bundle.dependencies.end())
                        bundle.dependencies.push_back(depName);
                }
            }
        }
        // The name may contain "/": "ui/menu_b" goes to the file "menu_b" in the sub-folder "ui"
        // of the output, which is created when the file is written.
        auto packed = PackBundle(folder.string(), name, (fs::path(outputFolder) / name).string());
        if (!packed) return Built::Failure(std::move(packed.status));
        bundle.hash = packed.value;
        built.push_back(std::move(bundle));
    }
    if (Status manifest = WriteManifestBundle(built, outputFolder, platformName); !manifest)
        return Built::Failure(std::move(manifest));
    return Built::Success(std::move(built));
}

} // namespace engine
