/*
 * Supplies a loading handle that changes state only when its public flags permit, and that counts
 * the steps it is given. With the flags at their defaults, one Loading step ends in Loaded and one
 * Destroying step in Destroyed; clearing a flag holds the handle in that state until a later step
 * finds it set. The custom file touches no disk and serves as an identity to which a reference can
 * be bound.
 */
#pragma once
// A loading handle whose steps the test scripts, and a custom file to bind it to.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/assets/AssetLoadingSystem.h"
#include "framework/assets/IMultiAssetSaveFile.h"
#include "framework/assets/LoadingHandle.h"
#include "playerdata/save/ISaveDataFile.h"

namespace vurn {

class ScriptedHandle : public LoadingHandleOf<ScriptedHandle> {
public:
    static constexpr HandlePoolKind PoolKind = HandlePoolKind::Metadata;

    ScriptedHandle() = default;
    explicit ScriptedHandle(std::string handleContent) : content(std::move(handleContent)) {}
    bool MatchesContent(const std::string& other) const { return other == content; }

    std::string content;
    bool readyToLoad = true;
    bool finishesDestroying = true;
    // Not owned: a pointer here must stay valid for as long as the handle may take another Loading
    // step.
    std::vector<AssetReference<>*> referencesToRecord;

    int loadingSteps = 0;
    int enterLoadedCalls = 0;
    int destroyingSteps = 0;
    int usedAssetReferenceChangedCalls = 0;

    HandleIssue GetIssueTypeForAssetReference(AssetReference<>*) override { return HandleIssue::None; }
    void EnterLoaded() override { ++enterLoadedCalls; }
    void Loading() override {
        ++loadingSteps;
        // Recorded before SetState, because a reference added once the handle is Loaded is not
        // taken.
        for (AssetReference<>* reference : referencesToRecord) AddUsedAssetReference(reference);
        if (readyToLoad) SetState(HandleState::Loaded);
    }
    void Destroying() override {
        ++destroyingSteps;
        if (finishesDestroying) SetState(HandleState::Destroyed);
    }
    // Passes straight on to Loading, so with readyToLoad set a reload is back in Loaded within the
    // same call.
    void Reloading() override { SetState(HandleState::Loading); }
    void UsedAssetReferenceChanged() override {
        ++usedAssetReferenceChangedCalls;
        ReloadIfPossible();
    }
};

class FakeCustomFile : public IMultiAssetSaveFile, public ISaveDataFile {
public:
    bool dirty = false;

    void MarkDirty() override { dirty = true; }
    bool IsDirty() const override { return dirty; }
    // Saving is what clears the flag.
    bool WriteToDiskIfDirty(bool) override { return std::exchange(dirty, false); }
    void ResetData() override {}
    void ReadFromDisk() override {}
    void Delete(bool) override {}
    std::string FilePath() const override { return "Custom Track.qvbn"; }
    int FileHash() const override { return 0; }
    std::string FileNameNoExtension() const override { return "Custom Track"; }
    engine::Object* GetAsset(const engine::TypeInfo*, std::string_view) override { return nullptr; }
};

} // namespace vurn
