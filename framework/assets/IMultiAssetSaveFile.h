#pragma once
// What asset references need of a custom file that holds named objects (a
// custom track bundle file): its objects by key, its name and a way to say
// "save me".

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/Object.h"
#include "engine/Status.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/Event.h"

namespace vurn {

class IMultiAssetSaveFile {
public:
    virtual ~IMultiAssetSaveFile() = default;
    virtual void MarkDirty() = 0;
    // Writes the file now when it has unsaved changes (force: even where it would
    // wait for its turn); true when written. A file that cannot write answers false.
    virtual bool WriteToDiskIfDirty(bool force) {
        (void)force;
        return false;
    }
    // The file's name without folder and extension.
    virtual std::string FileNameNoExtension() const = 0;
    // The full path of the file; empty for a file that lives only in memory.
    virtual std::string FilePath() const { return {}; }
    // The hash of the file's text as last read or written (0 before either).
    virtual std::int32_t FileHash() const { return 0; }
    // Moves the file to the next free name for `newFileNameWithoutExtension` in
    // its folder; the new name without extension. A file that cannot be renamed refuses.
    virtual engine::Result<std::string> Rename(const std::string& newFileNameWithoutExtension) {
        (void)newFileNameWithoutExtension;
        return engine::Result<std::string>::Failure(engine::ErrorCode::Unsupported, "this file cannot be renamed");
    }

    // Raised by a file after a write or rename that changed its name or hash,
    // with the name and hash it had before, so that what is kept under a key
    // made of them (a custom track's statistics) can follow the file.
    static inline engine::Event<IMultiAssetSaveFile&, const std::string&, std::int32_t> OnIdentityChanged;
    // The object stored under `name` when it is a `type` (or derives from it); null otherwise.
    virtual engine::Object* GetAsset(const engine::TypeInfo* type, std::string_view name) = 0;

    template <class T>
    T* GetAsset(std::string_view name) {
        return dynamic_cast<T*>(GetAsset(engine::TypeRegistry::Of<T>(), name));
    }
};

// Records that can live in a custom file: they know the file they came from
// (none for records of asset bundles) and raise a change event of their own
// type, listed in CustomSaveDataChanges.
class ICustomSaveData {
public:
    virtual ~ICustomSaveData() = default;
    virtual void OnFirstLoaded(const std::shared_ptr<IMultiAssetSaveFile>& file) = 0;
    virtual std::shared_ptr<IMultiAssetSaveFile> CustomFile() const = 0;
    virtual bool IsCustom() const { return CustomFile() != nullptr; }
};

} // namespace vurn
