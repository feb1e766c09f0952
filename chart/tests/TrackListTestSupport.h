#pragma once
// Track lists over track infos held in memory, with a game whose only system
// is the asset loading system, and a primary list named by build settings.

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "chart/TrackInfo.h"
#include "chart/lists/TrackList.h"
#include "chart/lists/TrackListManager.h"
#include "chart/metadata/MetadataHandle.h"
#include "engine/ProcessInstance.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/SceneTest.h"
#include "framework/assets/AssetLoadingSystem.h"
#include "framework/assets/IMultiAssetSaveFile.h"
#include "framework/game/BuildSettingsSystem.h"
#include "framework/game/Game.h"
#include "playerdata/PlayerServiceManager.h"
#include "playerdata/save/MemoryProvider.h"

namespace vurn::chart_testing {

// A custom file lending track infos and track lists by name.
class TrackListFile : public IMultiAssetSaveFile {
public:
    void MarkDirty() override {}
    std::string FileNameNoExtension() const override { return "Tracks"; }
    engine::Object* GetAsset(const engine::TypeInfo*, std::string_view name) override {
        if (auto info = infos.find(std::string(name)); info != infos.end()) return info->second.get();
        if (auto list = lists.find(std::string(name)); list != lists.end()) return list->second;
        return nullptr;
    }

    std::map<std::string, std::unique_ptr<TrackInfo>> infos;
    std::map<std::string, TrackList*> lists;
};

class TrackListTest : public engine::testing::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        PlayerServiceManager::PlatformServiceTypes() = {
            PlayerServiceManager::ServiceType::Of<MemoryProvider>("vurn::MemoryProvider")};
        PlayerServiceManager::CreateInstance();
        Game::SetSystemsInstallerForTests([](Game& game) { game.AddGameSystem<AssetLoadingSystem>(); });
        ASSERT_NE(Game::Create(), nullptr);
        Game::SetSystemsInstallerForTests({});
        system = AssetLoadingSystem::Instance();
        ASSERT_NE(system, nullptr);
    }
    void TearDown() override {
        // Lists give their borrows back while the loading system is still there.
        primary.reset();
        other.reset();
        engine::ProcessInstance<BuildSettingsAsset>::Clear();
        SceneTest::TearDown();
        PlayerServiceManager::PlatformServiceTypes().clear();
    }

    // A track info of the file, listed at the end of the list.
    TrackInfo& AddTrack(TrackList& list, const std::string& name, int id, int order, const std::string& title,
                        TrackUnlockType unlockType = TrackUnlockType::LevelUp) {
        auto info = std::make_unique<TrackInfo>(name);
        info->trackId = id;
        info->trackOrder = order;
        info->title = title;
        info->unlockType = unlockType;
        TrackInfo& added = *info;
        file->infos[name] = std::move(info);
        TrackInfoAssetReference reference("CUSTOM", name);
        reference.SetCustomFile(file);
        list.tracks.push_back(reference);
        return added;
    }

    // Build settings whose primary list is `primary`.
    void InstallPrimary() {
        file->lists["Primary"] = primary.get();
        engine::GameObject* object = engine::GameObject::Create("Build Settings");
        auto* settings = object->AddComponent<BuildSettingsAsset>();
        settings->primaryTracklist = AssetReference<>("CUSTOM", "Primary");
        settings->primaryTracklist.SetCustomFile(file);
        BuildSettingsAsset::SetInstance(settings);
    }

    // A track info that was missing when its handle first looked is looked for
    // again, as a bundle that arrives late would be.
    void RetryLoad(const TrackInfoAssetReference& reference) {
        std::shared_ptr<MetadataHandle> handle = system->BorrowHandle<MetadataHandle>(reference);
        handle->TrackInfoRef()->Unload();
        system->ReturnHandle(handle.get());
    }

    static std::vector<std::string> Titles(const MetadataHandleArray& handles) {
        std::vector<std::string> titles;
        for (const auto& handle : handles)
            titles.push_back(handle && handle->TrackInfoMetadata() ? handle->TrackInfoMetadata()->title : "<none>");
        return titles;
    }

    std::shared_ptr<TrackListFile> file = std::make_shared<TrackListFile>();
    std::unique_ptr<TrackList> primary = std::make_unique<TrackList>("Primary");
    std::unique_ptr<TrackList> other = std::make_unique<TrackList>("Other");
    AssetLoadingSystem* system = nullptr;
};

}  // namespace vurn::chart_testing
