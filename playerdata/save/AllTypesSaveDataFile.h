#pragma once
// A save data file with one container per value kind. Every operation forwards
// to the container of its kind, giving this file as the records' file.

#include <string>
#include <typeindex>
#include <vector>

#include "playerdata/ValueProviders.h"
#include "playerdata/save/BaseSaveDataFile.h"
#include "playerdata/save/SaveDataContainers.h"

namespace vurn {

class AllTypesSaveDataFile : public BaseSaveDataFile,
                             public ISaveDataFileWithPlayerValues,
                             public ISaveDataFileWithDeviceValues,
                             public ISaveDataFileWithStringValues,
                             public ISaveDataFileWithJsonValues,
                             public ISaveDataFileWithAssets,
                             public SmallValuesProvider<AllTypesSaveDataFile>,
                             public JsonValuesProvider<AllTypesSaveDataFile> {
public:
    // Reads the file at path, or with create starts empty and deletes any file there.
    AllTypesSaveDataFile(std::string path, bool create);
    // Records handed out live on; their changes no longer reach this file.
    ~AllTypesSaveDataFile() override;

    // Each forwarded to the base: the file-kind interfaces name them again.
    void MarkDirty() override { BaseSaveDataFile::MarkDirty(); }
    bool WriteToDiskIfDirty(bool force) override { return BaseSaveDataFile::WriteToDiskIfDirty(force); }
    void ResetData() override { BaseSaveDataFile::ResetData(); }
    bool IsDirty() const override { return BaseSaveDataFile::IsDirty(); }
    void ReadFromDisk() override { BaseSaveDataFile::ReadFromDisk(); }
    void Delete(bool deleteBackup) override { BaseSaveDataFile::Delete(deleteBackup); }
    std::string FilePath() const override { return BaseSaveDataFile::FilePath(); }
    std::string FileNameNoExtension() const override { return BaseSaveDataFile::FileNameNoExtension(); }
    int FileHash() const override { return BaseSaveDataFile::FileHash(); }

    bool HasEngineObjectValueForKey(const std::string& key) override;
    void RemoveEngineObject(const std::string& key) override;
    void ChangeEngineObjectKey(const std::string& existingKey, const std::string& newKey) override;
    // Null for an empty key, and (logged) for a type that is not registered or
    // not on the saveable list, since it could never be read back.
    SaveableEngineObjectPtr GetEngineObject(const std::string& key, std::type_index type) override;
    std::vector<SaveableEngineObjectPtr> AllEngineObjects() override;
    void ChangeStringValueKey(const std::string& existingKey, const std::string& newKey);

protected:
    engine::Json ToFileJson() override;
    // Copies of the value records (engine objects refresh their text first).
    std::function<engine::Json()> SnapshotFileJson() override;
    engine::Status FromFileJson(const engine::Json& json) override;
    void SetFileAfterDeserialized() override;
    void ResetContainers() override;

    PlayerValuesInFileContainer playerValuesContainer;
    DeviceValuesInFileContainer deviceValuesContainer;
    StringValuesInFileContainer stringValuesContainer;
    LargeStringValuesInFileContainer largeStringValuesContainer;
    EngineObjectValuesInFileContainer engineObjectValuesContainer;

private:
    friend class SmallValuesProvider<AllTypesSaveDataFile>;
    friend class JsonValuesProvider<AllTypesSaveDataFile>;

    // A container as a store of this file: the records it makes belong to the file.
    template <class C>
    class InFile {
    public:
        InFile(C& container, AllTypesSaveDataFile& file) : container(container), file(file) {}
        bool Has(const std::string& key) const { return container.HasKey(key); }
        void Remove(const std::string& key) { file.Removed(container.RemoveValue(key)); }
        auto Get(const std::string& key) { return container.GetValue(key, &file); }
        auto All() const { return container.AllValues(); }

    private:
        C& container;
        AllTypesSaveDataFile& file;
    };
    template <class C>
    InFile<C> StoreOf(C& container) {
        return {container, *this};
    }
    auto Store(valuekind::Player) { return StoreOf(playerValuesContainer); }
    auto Store(valuekind::Device) { return StoreOf(deviceValuesContainer); }
    auto Store(valuekind::String) { return StoreOf(stringValuesContainer); }
    auto Store(valuekind::Json) { return StoreOf(largeStringValuesContainer); }

    // Removing reaches the disk with the next write.
    void Removed(bool removed) {
        if (removed) MarkDirty();
    }
};

} // namespace vurn
