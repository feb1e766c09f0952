// The save file as found on disk: read (or moved aside), every kind of value
// taken out of it, saved objects built, and written back.
#include "engine/content/Asset.h"
#include "engine/platform/FileSystem.h"
#include "fuzz/FuzzSupport.h"
#include "playerdata/save/AllTypesSaveDataFile.h"
#include "playerdata/save/SaveDataFileInterfaces.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // A saved object needs a type on the saveable list to be built at all.
    vurn::SaveDataFileCommon::SaveableEngineObjectTypes().Allow<engine::TextAsset>();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = (fuzz::FreshFolder() / "offline_save_data.sav").string();
    if (!engine::FileSystem::WriteAllText(path, fuzz::Text(data, size))) return 0;
    vurn::AllTypesSaveDataFile file(path, false);
    for (const auto& value : file.AllPlayerValues()) (void)value->Value();
    for (const auto& value : file.AllDeviceValues()) (void)value->Value();
    for (const auto& value : file.AllStringValues()) (void)value->Value();
    for (const auto& value : file.AllJsonValues()) (void)value->Value();
    for (const auto& value : file.AllEngineObjects()) (void)value->Value();
    file.MarkDirty();
    (void)file.WriteToDiskIfDirty(true);
    return 0;
}
