#pragma once
// A save file of named engine objects, each kept as the JSON text of a large
// text record beside it. Objects are built from their text at the first
// request, with references inside bound to this file. Only the types the file
// is made with are stored or built, under the file's own names for them.
// Files are owned through shared pointers: the objects' references hold the
// file weakly.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/assets/IMultiAssetSaveFile.h"
#include "playerdata/ValueProviders.h"
#include "playerdata/save/BaseSaveDataFile.h"
#include "playerdata/save/SaveDataContainers.h"

namespace vurn {

class MultiAssetSaveFile : public BaseSaveDataFile,
                           public IMultiAssetSaveFile,
                           public ISaveDataFileWithJsonValues,
                           public ISaveDataFileWithAssets,
                           public ISaveDataFileWithTypeNames,
                           public JsonValuesProvider<MultiAssetSaveFile>,
                           public std::enable_shared_from_this<MultiAssetSaveFile> {
public:
    // A type the file holds and the name the file gives it.
    struct StoredType {
        std::string name;
        const engine::TypeInfo* type = nullptr;
    };

    // Reads the file at path, or with create starts empty and deletes any file and backup there.
    MultiAssetSaveFile(std::string path, bool create, std::vector<StoredType> types);
    ~MultiAssetSaveFile() override;

    void MarkDirty() override { BaseSaveDataFile::MarkDirty(); }
    bool WriteToDiskIfDirty(bool force) override;
    void ResetData() override { BaseSaveDataFile::ResetData(); }
    bool IsDirty() const override { return BaseSaveDataFile::IsDirty(); }
    void ReadFromDisk() override { BaseSaveDataFile::ReadFromDisk(); }
    void Delete(bool deleteBackup) override { BaseSaveDataFile::Delete(deleteBackup); }
    std::string FilePath() const override { return BaseSaveDataFile::FilePath(); }
    std::string FileNameNoExtension() const override { return BaseSaveDataFile::FileNameNoExtension(); }
    int FileHash() const override { return BaseSaveDataFile::FileHash(); }
    engine::Result<std::string> Rename(const std::string& newFileNameWithoutExtension) override;

    using IMultiAssetSaveFile::GetAsset;
    engine::Object* GetAsset(const engine::TypeInfo* type, std::string_view name) override;
    // Stores the object under name, its text made at once, and marks the file
    // dirty. The caller keeps the object alive.
    void SetAsset(const std::string& name, engine::Object* object);
    template <class T>
    void SetAsset(const std::string& name, T* object) {
        SetAsset(name, static_cast<engine::Object*>(object));
    }
    // The same, the file keeping the object for as long as it lives.
    template <class T>
    T* SetAsset(const std::string& name, std::unique_ptr<T> object) {
        T* stored = object.get();
        keptObjects.push_back(std::move(object));
        SetAsset(name, stored);
        return stored;
    }

    bool HasEngineObjectValueForKey(const std::string& key) override;
    void RemoveEngineObject(const std::string& key) override;
    void ChangeEngineObjectKey(const std::string& existingKey, const std::string& newKey) override;
    // Created when missing for one of the file's types; null for an empty key or another type.
    SaveableEngineObjectPtr GetEngineObject(const std::string& key, std::type_index type) override;
    SaveableEngineObjectPtr GetEngineObject(const std::string& key, const engine::TypeInfo* type);
    std::vector<SaveableEngineObjectPtr> AllEngineObjects() override;

    std::string StoredTypeName(const engine::TypeInfo& type) const override;
    const engine::TypeInfo* TypeForStoredName(const std::string& name) const override;

    // The file's text as it would be written now.
    std::string SerializedText();

protected:
    // For a subclass that reads or creates the file itself (Open) once its own fields exist.
    MultiAssetSaveFile(std::string path, std::vector<StoredType> types);

    engine::Json ToFileJson() override;
    engine::Status FromFileJson(const engine::Json& json) override;
    void SetFileAfterDeserialized() override;
    void ResetContainers() override;
    bool SetsAsideUnreadableFiles() const override { return false; }

    // Raises the identity event when the name or hash differs from these.
    void AnnounceIfIdentityChanged(const std::string& oldName, int oldHash);

    EngineObjectValuesInFileContainer engineObjectValuesContainer;
    LargeStringValuesInFileContainer largeStringValuesContainer;

private:
    friend class JsonValuesProvider<MultiAssetSaveFile>;

    class JsonStore {
    public:
        explicit JsonStore(MultiAssetSaveFile& file) : file(file) {}
        bool Has(const std::string& key) const { return file.largeStringValuesContainer.HasKey(key); }
        void Remove(const std::string& key) {
            if (file.largeStringValuesContainer.RemoveValue(key)) file.MarkDirty();
        }
        auto Get(const std::string& key) { return file.largeStringValuesContainer.GetValue(key, &file); }
        auto All() const { return file.largeStringValuesContainer.AllValues(); }

    private:
        MultiAssetSaveFile& file;
    };
    JsonStore Store(valuekind::Json) { return JsonStore(*this); }

    // Runs work with this file as the one whose references are being read.
    template <class Work>
    auto AsDeserialisingFile(Work&& work);

    std::vector<StoredType> storedTypes;
    std::vector<std::unique_ptr<engine::Object>> keptObjects;
};

} // namespace vurn
