// The preference file as found in the persistent-data folder: loaded, read,
// changed and written back.
#include "engine/platform/FileSystem.h"
#include "engine/prefs/PlayerPrefs.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = (fuzz::FreshFolder() / "prefs.json").string();
    if (!engine::FileSystem::WriteAllText(path, fuzz::Text(data, size))) return 0;
    engine::PreferenceStore store(path);
    for (const char* key : {"a", "b", "volume", "name"}) {
        (void)store.GetInt(key);
        (void)store.GetFloat(key);
        (void)store.GetString(key);
    }
    store.SetInt("written", 1);
    (void)store.Save();
    // What was written reads back.
    engine::PreferenceStore reread(path);
    if (reread.GetInt("written") != 1) __builtin_trap();
    return 0;
}
