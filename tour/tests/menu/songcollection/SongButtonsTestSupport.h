/*
 * Puts a button group into a small world whose player level, downloads and shop are fields that a
 * test can set. The group finds the three fakes through process-wide slots, which SetUp fills and
 * TearDown empties, so they must not outlive the fixture. A test makes a song, builds a group,
 * binds the one to the other and then runs frames, changing a fake or a player value in between to
 * see the group react. The purchase state and the toasts are static and shared by all groups, so
 * they are reset around each test.
 */
#pragma once
// A fixture for the song buttons: a game-state tree with the load-into-play
// state, songs loaded from track infos held in memory, their downloads and
// the server facade faked, and a button group made by hand.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "chart/TrackInfo.h"
#include "chart/metadata/MetadataHandle.h"
#include "chart/metadata/MetadataHandleServices.h"
#include "chart/tests/TrackListTestSupport.h"
#include "engine/ProcessInstance.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "framework/assets/AssetLoadingSystem.h"
#include "framework/game/Game.h"
#include "progression/QelmoGMVurn.h"
#include "tour/menu/songcollection/SongDownloads.h"
#include "tour/menu/songcollection/SongInteractButtons.h"
#include "tour/menu/songcollection/UnlockConditionDisplay.h"
#include "tour/tests/menu/TourMenuTestSupport.h"
#include "ui/messages/ToastMessageManager.h"

namespace vurn::testing {

// The level is a plain field, so a test can change it between two frames.
class SongButtonsTour : public ITourProgress {
public:
    int PlayerLevel() override { return level; }
    int level = 1;
};

class FakeSongDownloads : public ISongDownloads {
public:
    // The defaults describe a song that is fully downloaded without errors, so a test needs to
    // mention downloads only when they matter.
    struct Song {
        float progress = 1.0f;
        bool error = false;
        int starts = 0;
    };
    // Keyed by the handle's address, with a default entry made at the first question. The fixture
    // keeps its songs alive during the test, so an address is not reused by a later song.
    std::map<const MetadataHandle*, Song> songs;

    float Progress(MetadataHandle& song) override { return songs[&song].progress; }
    bool HasErrors(MetadataHandle& song) override { return songs[&song].error; }
    // Only counts the request. Progress and error stay as the test set them, so a retried download
    // still fails until the test says otherwise.
    void Start(MetadataHandle& song) override { ++songs[&song].starts; }
};

// Sends nothing; keeps the callbacks of each unlock for the test to answer.
class FakeSongShop : public IQelmoGMVurn {
public:
    int coinsMenus = 0;
    int unlocksSent = 0;
    std::function<void(int)> onSuccess;
    std::function<void()> onFail;

    // The coin check itself is inherited and so uses the real gold and price. The menu is counted,
    // not shown, and only when coins are short and the caller asked for it.
    bool CheckHasCoinsToUnlockTrack(MetadataHandle& track, bool triggerCoinsRequiredMenu) override {
        if (HasCoinsToUnlockTrack(track)) return true;
        if (triggerCoinsRequiredMenu) ++coinsMenus;
        return false;
    }
    // Answers nothing by itself, so a purchase stays in flight until the test calls one of the
    // stored callbacks. It takes no gold and marks nothing as bought; the test does that when it
    // matters. A second unlock replaces the callbacks of the first.
    void UnlockCoinTrack(MetadataHandle&, std::function<void(int)> success, std::function<void()> fail) override {
        ++unlocksSent;
        onSuccess = std::move(success);
        onFail = std::move(fail);
    }
};

class SongButtonsTest : public TourMenuTest {
protected:
    void SetUp() override {
        TourMenuTest::SetUp();
        CreateManager({"Root", {{"WorldMenu"}, {"LoadIntoPlayingGameState"}}});
        // Limits the game to asset loading. The installer must be in place before Create, and it
        // is cleared right after so that a later Create is not limited too.
        Game::SetSystemsInstallerForTests([](Game& game) { game.AddGameSystem<AssetLoadingSystem>(); });
        ASSERT_NE(Game::Create(), nullptr);
        Game::SetSystemsInstallerForTests({});
        // The slots point at members of this fixture, so each needs its Remove in TearDown before
        // the members are destroyed.
        engine::ProcessInstance<ITourProgress>::InstallSelf(&tour);
        engine::ProcessInstance<ISongDownloads>::InstallSelf(&downloads);
        engine::ProcessInstance<IQelmoGMVurn>::InstallSelf(&shop);
        // An attempt left open by another test would never count as long enough ago and would
        // block the purchases of this one.
        SongInteractButtons::s_purchasingState() = {};
        ToastMessageManager::ResetStatics();
    }
    void TearDown() override {
        // The handles are let go while the game and the tour data still exist, before the base
        // class takes them down.
        songs.clear();
        engine::ProcessInstance<ITourProgress>::Remove(&tour);
        engine::ProcessInstance<ISongDownloads>::Remove(&downloads);
        engine::ProcessInstance<IQelmoGMVurn>::Remove(&shop);
        SongInteractButtons::s_purchasingState() = {};
        ToastMessageManager::ResetStatics();
        TourMenuTest::TearDown();
    }

    // A loaded song with its price and unlock level.
    std::shared_ptr<MetadataHandle> Song(int id, int coinCost, int unlockAtLevel,
                                         TrackUnlockType unlockType = TrackUnlockType::LevelUp) {
        const std::string name = "Song " + std::to_string(id);
        auto info = std::make_unique<TrackInfo>(name);
        info->trackId = id;
        info->title = name;
        info->unlockType = unlockType;
        // The info is filed in memory under the song's name, and the reference below is pointed at
        // this file. An id used twice in one test would replace the earlier info.
        file->infos[name] = std::move(info);
        TrackInfoAssetReference reference("CUSTOM", name);
        reference.SetCustomFile(file);
        auto handle = std::make_shared<MetadataHandle>(reference);
        // The metadata exists only once the handle has loaded, so price and unlock level are
        // written to it afterwards.
        handle->LoadIfNeeded();
        EXPECT_NE(handle->TrackInfoMetadata(), nullptr) << name;
        if (TrackInfoMetadata* metadata = handle->TrackInfoMetadata()) {
            metadata->tourLevelInfo.coinCost = coinCost;
            metadata->tourLevelInfo.unlockAtLevel = unlockAtLevel;
        }
        // Keeps the handle alive until TearDown, even when the test passes the result straight on,
        // and lets a test reach the newest song through songs.back().
        songs.push_back(handle);
        return handle;
    }
    static void SetPurchased(MetadataHandle& song, bool purchased) {
        PlayerValueHelper::SetValue(song.PlayerValues()->HasBeenPurchased.get(), purchased ? 1 : 0);
    }
    static void SetGold(int gold) { PlayerValueHelper::SetValue(TourData::Instance->Gold.get(), gold); }

    // Plain pointers into the scene, which owns the objects; they dangle once the group is
    // destroyed.
    struct Group {
        SongInteractButtons* buttons = nullptr;
        engine::CanvasGroup* canvasGroup = nullptr;
        engine::Button *retry = nullptr, *play = nullptr, *purchase = nullptr, *trial = nullptr;
        engine::Image* progress = nullptr;
        engine::GameObject* container = nullptr;
        UnlockConditionDisplay *coin = nullptr, *level = nullptr;

        // Reads the object's own switch and not that of its parents, so a button can count as
        // shown inside a group that is off or faded out.
        static bool Shown(const engine::Component* c) { return c->gameObject()->activeSelf(); }
        // Which buttons show: "play", "purchase trial", "retry", "bar" or "".
        std::string Controls() const {
            // Names are joined in the fixed order of the table below, so two visible buttons read
            // "purchase trial" and never the other way round.
            std::string shown;
            const std::pair<const char*, bool> parts[] = {{"retry", Shown(retry)},       {"play", Shown(play)},
                                                          {"purchase", Shown(purchase)}, {"trial", Shown(trial)},
                                                          {"bar", container->activeSelf()}};
            for (const auto& [name, on] : parts)
                if (on) shown += std::string(shown.empty() ? "" : " ") + name;
            return shown;
        }
    };

    // The group's scene, active at once (so it wires its buttons and snaps).
    Group MakeGroup(const std::string& name = "Song Buttons") {
        Group g;
        engine::RectTransform* root = MakeRect(name, canvas);
        // Off while it is being built: the group component wires its buttons when it is enabled,
        // and at that point the hookups must already be filled in.
        root->gameObject()->SetActive(false);
        g.canvasGroup = root->gameObject()->AddComponent<engine::CanvasGroup>();
        const auto button = [&](const char* label) { return MakeRect(label, root)->gameObject()->AddComponent<engine::Button>(); };
        g.retry = button("Retry");
        g.play = button("Play");
        g.purchase = button("Purchase");
        g.trial = button("Trial");
        g.container = MakeRect("Download", root)->gameObject();
        // The fill hangs under the container, so hiding the container hides the whole bar.
        g.progress = MakeRect("Fill", g.container->transform())->gameObject()->AddComponent<engine::Image>();
        g.coin = MakeRect("Coin Badge", root)->gameObject()->AddComponent<UnlockConditionDisplay>();
        g.level = MakeRect("Level Badge", root)->gameObject()->AddComponent<UnlockConditionDisplay>();
        g.buttons = root->gameObject()->AddComponent<SongInteractButtons>();
        SongInteractButtons::UIHookups& h = g.buttons->uiHookups;
        h.buttonsGroup = g.canvasGroup;
        h.retryDownloadButton = g.retry;
        h.playButton = g.play;
        h.purchaseButton = g.purchase;
        h.trialButton = g.trial;
        h.downloadProgress = g.progress;
        h.downloadContainer = g.container;
        h.coinConditionDisplay = g.coin;
        h.levelConditionDisplay = g.level;
        root->gameObject()->SetActive(true);
        return g;
    }

    SongButtonsTour tour;
    FakeSongDownloads downloads;
    FakeSongShop shop;
    std::shared_ptr<chart_testing::TrackListFile> file = std::make_shared<chart_testing::TrackListFile>();
    std::vector<std::shared_ptr<MetadataHandle>> songs;
};

} // namespace vurn::testing
