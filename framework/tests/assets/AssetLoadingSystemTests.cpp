// Tests of the loading system: borrowing and returning handles and their lifetimes.
#include <gtest/gtest.h>

#include <thread>

#include "engine/testing/LogCapture.h"
#include "engine/testing/SceneTest.h"
#include "framework/assets/CustomSaveDataChanges.h"
#include "framework/tests/assets/LoadingHandleTestSupport.h"

namespace vurn {
namespace {

using HS = HandleState;
using engine::LogLevel;

// A record type of custom files with its own listed change event, as the chart types have.
template <int N>
class FakeRecord : public engine::Object, public ICustomSaveData {
public:
    // Static, so every record of one N shares a single event, while FakeRecord<0> and
    // FakeRecord<1> have separate ones. That lets one test count the subscribers of a type no
    // other test lists.
    static inline engine::Event<FakeRecord&> OnFakeRecordChanged;
    std::shared_ptr<IMultiAssetSaveFile> file;

    void OnFirstLoaded(const std::shared_ptr<IMultiAssetSaveFile>& from) override { file = from; }
    std::shared_ptr<IMultiAssetSaveFile> CustomFile() const override { return file; }
    // Marks the file before raising, so a handler already sees it as unsaved. A record with no
    // file still raises; the system must then find no file to wait for.
    void SetDirty() {
        if (file) file->MarkDirty();
        OnFakeRecordChanged.Raise(*this);
    }
};
using FakeChart = FakeRecord<0>;
// Stays listed for the rest of the run because it has namespace scope, unlike the scoped listing
// used for the late record type below.
const CustomSaveDataChanges::Listed<FakeChart> fakeChartListed{FakeChart::OnFakeRecordChanged};

class AssetLoadingSystemTest : public engine::testing::SceneTest {
protected:
    // Nothing steps the system by itself here: the tests call Update by hand. It sits in a shared
    // pointer so that a test can end it early with reset().
    std::shared_ptr<AssetLoadingSystem> system = std::make_shared<AssetLoadingSystem>();
};

// Counts run 2, 1, 0 for "track a". Reaching 0 changes nothing at once; the next Update destroys
// the handle. The local shared pointers keep the object readable after the pool has dropped it.
TEST_F(AssetLoadingSystemTest, BorrowedHandleLivesUntilTheUpdateAfterItsLastReturn) {
    auto first = system->BorrowHandle<ScriptedHandle>(std::string("track a"));
    auto second = system->BorrowHandle<ScriptedHandle>(std::string("track a"));
    EXPECT_EQ(first, second);
    EXPECT_EQ(first->State(), HS::Unloaded);
    EXPECT_EQ(system->BorrowCount(first.get()), 2);
    EXPECT_NE(system->BorrowHandle<ScriptedHandle>(std::string("track b")), first);

    system->ReturnHandle(first.get());
    system->Update();
    EXPECT_EQ(system->BorrowCount(first.get()), 1);
    EXPECT_FALSE(first->IsDestroyingOrDestroyed());

    system->ReturnHandle(first.get());
    EXPECT_EQ(first->State(), HS::Unloaded);
    system->Update();
    EXPECT_EQ(first->State(), HS::Destroyed);
    // -1 means the pool doesn't hold the handle, as opposed to 0, which means it is pooled without
    // a borrower.
    EXPECT_EQ(system->BorrowCount(first.get()), -1);
    // The entry left is "track b": its returned pointer was discarded, but its borrow was never
    // given back, so it stays pooled.
    EXPECT_EQ(system->metadataHandleRefs().size(), 1u);
    EXPECT_TRUE(system->playableHandleRefs().empty());
}

// A pool left with nothing to step for a few updates still steps what comes later.
TEST_F(AssetLoadingSystemTest, WorkArrivingAfterIdleUpdatesIsStepped) {
    auto handle = system->BorrowHandle<ScriptedHandle>(std::string("track a"));
    system->Update();
    system->Update();
    handle->readyToLoad = false;
    // LoadIfNeeded takes the first loading step itself, which gives 1 before any Update; the
    // Update after it makes 2.
    handle->LoadIfNeeded();
    EXPECT_EQ(handle->loadingSteps, 1);
    system->Update();
    EXPECT_EQ(handle->loadingSteps, 2);
    handle->readyToLoad = true;
    // The first of these updates takes step 3 and ends the load; the other two must add none, so
    // the count stays at 3.
    system->Update();
    system->Update();
    system->Update();
    EXPECT_EQ(handle->State(), HS::Loaded);
    EXPECT_EQ(handle->loadingSteps, 3);

    handle->readyToLoad = false;
    // The reload and the single Update after it add two steps, from 3 to 5, since the handle isn't
    // ready and keeps loading.
    handle->ReloadIfPossible();
    system->Update();
    EXPECT_EQ(handle->loadingSteps, 5);

    handle->readyToLoad = true;
    system->Update();
    system->Update();
    system->ReturnHandle(handle.get());
    system->Update();
    EXPECT_EQ(handle->State(), HS::Destroyed);
    EXPECT_TRUE(system->metadataHandleRefs().empty());
}

// The second return finds the count at 0, logs an error and leaves it there. Were it to fall to
// -1, the next borrow would only bring it back to 0, and Update would destroy a handle still in
// use.
TEST_F(AssetLoadingSystemTest, AnUnmatchedReturnIsLoggedAndDoesNotDestroyALaterBorrowersHandle) {
    engine::testing::LogCapture log;
    auto handle = system->BorrowHandle<ScriptedHandle>(std::string("track a"));
    system->ReturnHandle(handle.get());
    system->ReturnHandle(handle.get());
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 1);
    EXPECT_EQ(system->BorrowCount(handle.get()), 0);

    // Borrowed again before any Update, the unborrowed handle is still in the pool and is handed
    // out again; its count of 1 then carries it through the Update.
    EXPECT_EQ(system->BorrowHandle<ScriptedHandle>(std::string("track a")), handle);
    system->Update();
    EXPECT_EQ(system->BorrowCount(handle.get()), 1);
    EXPECT_FALSE(handle->IsDestroyingOrDestroyed());

    // A handle the pool never made is ignored in both directions without a log entry, so the error
    // count stays at 1.
    ScriptedHandle notPooled;
    system->ReturnHandle(&notPooled);
    system->BorrowHandle(&notPooled);
    EXPECT_EQ(system->BorrowCount(&notPooled), -1);
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 1);
}

TEST_F(AssetLoadingSystemTest, ContentBorrowedWhileItsHandleIsDestroyingGetsANewHandle) {
    auto old = system->BorrowHandle<ScriptedHandle>(std::string("track a"));
    // Holds the handle in Destroying across updates, the state in which it must not be lent out
    // again.
    old->finishesDestroying = false;
    system->ReturnHandle(old.get());
    system->Update();
    EXPECT_EQ(old->State(), HS::Destroying);

    auto fresh = system->BorrowHandle<ScriptedHandle>(std::string("track a"));
    EXPECT_NE(fresh, old);
    // Both entries name the same content: the old one stays pooled until its destruction ends, so
    // the lookup has to pass over it.
    EXPECT_EQ(system->metadataHandleRefs().size(), 2u);
    old->finishesDestroying = true;
    system->Update();
    ASSERT_EQ(system->metadataHandleRefs().size(), 1u);
    EXPECT_EQ(system->metadataHandleRefs()[0].handle, fresh);
}

TEST_F(AssetLoadingSystemTest, ChangeHandleReturnsTheOldAndBorrowsTheNew) {
    auto a = system->BorrowHandle<ScriptedHandle>(std::string("a"));
    auto b = system->BorrowHandle<ScriptedHandle>(std::string("b"));
    std::shared_ptr<ScriptedHandle> field = a;
    // Stands for the field's own borrow, as copying the pointer into `field` counts nothing. So
    // `a` starts at 2 and `b` at 1; the change to `b` makes them 1 and 2, and the change to null
    // takes `b` back to 1.
    system->BorrowHandle(a.get());

    EXPECT_FALSE(system->ChangeHandle(field, a));
    EXPECT_EQ(system->BorrowCount(a.get()), 2);
    EXPECT_TRUE(system->ChangeHandle(field, b));
    EXPECT_EQ(field, b);
    EXPECT_EQ(system->BorrowCount(a.get()), 1);
    EXPECT_EQ(system->BorrowCount(b.get()), 2);
    EXPECT_TRUE(system->ChangeHandle(field, std::shared_ptr<ScriptedHandle>()));
    EXPECT_EQ(field, nullptr);
    EXPECT_EQ(system->BorrowCount(b.get()), 1);
}

TEST_F(AssetLoadingSystemTest, HandlesOfACustomFileAreToldOnceAfterItIsSaved) {
    auto file = std::make_shared<FakeCustomFile>();
    AssetReference<> custom("CUSTOM", "TrackData_0");
    custom.SetCustomFile(file);
    AssetReference<> builtIn("tour/a_b", "Track");

    auto first = system->BorrowHandle<ScriptedHandle>(std::string("a"));
    auto second = system->BorrowHandle<ScriptedHandle>(std::string("b"));
    first->LoadIfNeeded();
    second->LoadIfNeeded();
    system->BindHandleToAssetRef(*first, custom);
    // Binding the same pair twice must count as one binding, or the handle would be told twice for
    // a single save.
    system->BindHandleToAssetRef(*first, custom);
    system->BindHandleToAssetRef(*second, custom);
    system->BindHandleToAssetRef(*second, builtIn);

    system->Init(nullptr);
    FakeChart chart;
    chart.OnFirstLoaded(file);
    FakeChart builtInChart;
    // Two changes of one file leave one entry in saveFilesChanged, and the record without a file
    // adds none. While the file is dirty, Update keeps the entry and tells nobody.
    chart.SetDirty();
    chart.SetDirty();
    builtInChart.SetDirty();
    system->Update();
    EXPECT_EQ(first->usedAssetReferenceChangedCalls, 0);
    EXPECT_EQ(system->saveFilesChanged.size(), 1u);

    // Clearing the flag plays the part of a save. The next Update tells each bound handle once and
    // drops the entry, so the Update after that tells nobody.
    file->dirty = false;
    system->Update();
    EXPECT_EQ(first->usedAssetReferenceChangedCalls, 1);
    EXPECT_EQ(second->usedAssetReferenceChangedCalls, 1);
    EXPECT_EQ(first->enterLoadedCalls, 2);
    system->Update();
    EXPECT_EQ(first->usedAssetReferenceChangedCalls, 1);

    // Only the custom binding goes. The next save then reaches `first` alone, whose count rises to
    // 2 while that of `second` stays at 1.
    system->UnbindHandleFromAssetRef(*second, custom);
    chart.SetDirty();
    file->dirty = false;
    system->Update();
    EXPECT_EQ(first->usedAssetReferenceChangedCalls, 2);
    EXPECT_EQ(second->usedAssetReferenceChangedCalls, 1);

    // A change to a file that was already saved waits for nothing and tells nobody.
    FakeChart::OnFakeRecordChanged.Raise(chart);
    EXPECT_TRUE(system->saveFilesChanged.empty());

    // After Shutdown the system hears no more changes.
    system->Shutdown();
    chart.SetDirty();
    EXPECT_TRUE(system->saveFilesChanged.empty());
    file->dirty = false;
    system->Update();
    EXPECT_EQ(first->usedAssetReferenceChangedCalls, 2);
}

TEST_F(AssetLoadingSystemTest, ARecordTypeListedLaterIsHeardAndAnEndedSystemHearsNothing) {
    using LateRecord = FakeRecord<1>;
    auto file = std::make_shared<FakeCustomFile>();
    LateRecord record;
    record.OnFirstLoaded(file);
    system->Init(nullptr);
    {
        // Listed after Init, yet the running system must still hear it. The end of the block
        // destroys the listing and with it the subscription.
        const CustomSaveDataChanges::Listed<LateRecord> listed{LateRecord::OnFakeRecordChanged};
        record.SetDirty();
        EXPECT_EQ(system->saveFilesChanged.size(), 1u);
    }
    // No longer listed: the event reaches nobody.
    EXPECT_EQ(LateRecord::OnFakeRecordChanged.SubscriberCount(), 0);

    // A system destroyed without Shutdown leaves no handler behind.
    const int before = FakeChart::OnFakeRecordChanged.SubscriberCount();
    // The destructor has to unsubscribe without Shutdown. The count is compared with the one taken
    // just before, so other subscribers don't matter.
    system.reset();
    EXPECT_EQ(FakeChart::OnFakeRecordChanged.SubscriberCount(), before - 1);
}

// A reference that reports its unload, to see the order of the queue.
class OrderedUnloadReference : public AssetReference<> {
public:
    OrderedUnloadReference(std::string name, std::vector<std::string>* unloads)
        : AssetReference<>("test/queue_b", std::move(name)), log(unloads) {}
    std::vector<std::string>* log;

protected:
    // With these two answers the first AttemptLoad already succeeds, with no bundle or frame
    // needed.
    AssetLoadState StartLoading() override { return AssetLoadState::Loading; }
    AssetLoadState CheckIfLoaded() override { return AssetLoadState::Loaded; }
    void OnBeforeUnload() override { log->push_back(AssetName()); }
};

TEST_F(AssetLoadingSystemTest, ReferencesQueuedFromAnotherThreadAreUnloadedInOrderByTheNextUpdate) {
    // Declared before the references because each of them writes to it through a plain pointer
    // when it unloads.
    std::vector<std::string> unloads;
    std::vector<std::unique_ptr<AssetReference<>>> references;
    for (const char* name : {"one", "two", "three"}) {
        references.push_back(std::make_unique<OrderedUnloadReference>(name, &unloads));
        ASSERT_TRUE(references.back()->AttemptLoad());
    }
    std::thread worker([&] {
        // The queue takes ownership, which leaves null pointers in the vector. Queuing must not
        // unload on the worker thread: the log is still empty after the join and fills, in queue
        // order, during Update.
        for (auto& reference : references) system->QueueAssetReferenceForUnload(std::move(reference));
    });
    worker.join();
    EXPECT_TRUE(unloads.empty());
    system->Update();
    EXPECT_EQ(unloads, (std::vector<std::string>{"one", "two", "three"}));
}

} // namespace
} // namespace vurn
