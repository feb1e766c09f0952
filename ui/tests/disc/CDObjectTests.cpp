// Tests of the song disc: price and case by cost and purchase, the unlock
// animation and its sound, the album art, and the track image set-up.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "chart/TrackInfoAssetReference.h"
#include "chart/lists/TrackListHelpers.h"
#include "chart/metadata/MetadataHandle.h"
#include "chart/metadata/MetadataHandleServices.h"
#include "engine/animation/Animator.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/content/Sprite.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/testing/SceneTest.h"
#include "engine/text/RichTextMesh.h"
#include "engine/ui/RawImage.h"
#include "framework/assets/IMultiAssetSaveFile.h"
#include "framework/game/ISoundEffectPlayer.h"
#include "framework/game/SoundEffectAssets.h"
#include "playerdata/PlayerServiceManager.h"
#include "playerdata/PlayerValueHelper.h"
#include "playerdata/save/MemoryProvider.h"
#include "ui/disc/CDObject.h"
#include "ui/disc/SetRawImageFromRenderTexture.h"
#include "chart/tests/TrackListTestSupport.h"
#include "ui/tests/disc/RenderToTextureTestSupport.h"

namespace vurn {
namespace {

// Drives the song disc through its price, case, unlock and album art, using a track in a test list
// and fakes in process-wide slots. A test that needs a track calls MakeTrack first, because it
// fills the shared metadata handle that SetBought writes through; then it builds the disc and
// steps frames. Changing the purchase value between two steps is what starts an unlock. The last
// test instead goes through the image set-up and a fake render-to-texture system, which copies the
// disc template and tells the copy its track.
struct Fallback : IFallbackAlbumArt {
    engine::Sprite* FallbackAlbumArt() override { return sprite; }
    engine::Sprite* sprite = nullptr;
};

// One object is both the maker and the player it hands out, so sounds played through the installed
// maker land in the vectors the tests read. It records the first clip of an effect, so an effect
// must have at least one clip.
struct CountingSounds : ISoundEffectPlayer, ISoundEffectPlayerMaker {
    engine::AudioSource* PlayOneShot(const SoundEffect& effect, float volume) override {
        played.push_back(effect.clips.front());
        volumes.push_back(volume);
        return nullptr;
    }
    ISoundEffectPlayer* MakeSoundEffectPlayer() override { return this; }
    std::vector<std::string> played;
    std::vector<float> volumes;
};

class CDObjectTest : public chart_testing::TrackListTest {
protected:
    void SetUp() override {
        TrackListTest::SetUp();
        InstallPrimary();
        fallback->sprite = art.get();
        engine::ProcessInstance<IFallbackAlbumArt>::Install(fallback);
        engine::ProcessInstance<ISoundEffectPlayerMaker>::Install(sounds);
        engine::GameObject* owner = engine::GameObject::CreateDetached("Sound Effect Assets");
        auto* assets = owner->AddComponent<SoundEffectAssets>();
        // The clip name is the value the unlock test looks for in the recorded sounds.
        assets->coinTrackUnlockOpenSound = SoundEffect{0.0f, "", {"coin unlock"}};
        SoundEffectAssets::SetInstance(assets);
    }
    void TearDown() override {
        // Drops the track's handle before the base class takes down the lists it came from.
        handle.reset();
        engine::ProcessInstance<IFallbackAlbumArt>::Clear();
        engine::ProcessInstance<ISoundEffectPlayerMaker>::Clear();
        engine::ProcessInstance<ISceneObjectsToRenderTexture>::Clear();
        engine::ProcessInstance<SoundEffectAssets>::Clear();
        TrackListTest::TearDown();
    }

    // A loaded track of this id and coin cost in the primary list.
    void MakeTrack(int id, int cost, bool bought) {
        // The track has to be in the list before it can be looked up, and the handle has to be
        // there before the cost and the purchase are written through it. A failed ASSERT here
        // returns from this helper only, not from the calling test.
        AddTrack(*primary, "Song " + std::to_string(id), id, 0, "Song");
        handle = TrackListHelpers::GetTrackById(primary.get(), id);
        ASSERT_NE(handle, nullptr);
        handle->TrackInfoMetadata()->tourLevelInfo.coinCost = cost;
        SetBought(bought);
    }
    // Needs the handle from MakeTrack. Called with true between two steps, it stands for a
    // purchase made while the disc is on show.
    void SetBought(bool bought) { PlayerValueHelper::SetValue(handle->PlayerValues()->HasBeenPurchased.get(), bought); }

    // The disc as its template has it: the disc mesh, a case and a price label below it, an animator.
    CDObject* MakeDisc() {
        engine::GameObject* root = Make("CD Object");
        auto* renderer = root->AddComponent<engine::MeshRenderer>();
        auto* animator = root->AddComponent<engine::Animator>();
        animator->controller = "Animators/CD Object";
        engine::GameObject* box = Make("Case", root->transform());
        engine::GameObject* price = Make("Price", root->transform());
        // The animator is not assigned below, yet the tests read it from the disc, so the disc is
        // expected to find it itself. It is already on the same object when the disc is added.
        auto* disc = root->AddComponent<CDObject>();
        disc->meshRenderer = renderer;
        disc->caseObject = box;
        disc->priceText = price->AddComponent<engine::RichTextMesh>();
        return disc;
    }
    // Does by hand what a render-to-texture system does with its copy: it passes the key and a
    // handle to SetupObject. MakeTrack with the same id comes first in the tests, so that the key
    // leads to a loaded track.
    CDObject* SetUpDisc(int id) {
        CDObject* disc = MakeDisc();
        disc->SetupObject(TrackRenderObjectKey::GetUniqueKey(id).get(), renderHandle);
        return disc;
    }
    // Reads the object's own active flag, so an inactive parent would not change the answer.
    static bool CaseShown(const CDObject* disc) { return disc->caseObject.Get()->activeSelf(); }
    static bool PriceShown(const CDObject* disc) { return disc->priceText.Get()->gameObject()->activeSelf(); }

    // Declared before art, which is built from its address; members are destroyed in reverse
    // order, so the texture also outlives the sprite.
    engine::Texture2D artTexture{4, 4, engine::TextureFormat::RGBA32};
    std::unique_ptr<engine::Sprite> art = engine::Sprite::Create(&artTexture, {0, 0, 4, 4}, {0.5f, 0.5f}, 100);
    std::shared_ptr<MetadataHandle> handle;
    ObjectRenderedToTextureHandle renderHandle;
    std::shared_ptr<Fallback> fallback = std::make_shared<Fallback>();
    std::shared_ptr<CountingSounds> sounds = std::make_shared<CountingSounds>();
};

TEST_F(CDObjectTest, AFreeDiscShowsNoCaseAndNoPriceAndTheFallbackArt) {
    MakeTrack(31, 0, false);
    CDObject* disc = SetUpDisc(31);
    Step(3);
    EXPECT_FALSE(CaseShown(disc));
    EXPECT_FALSE(PriceShown(disc));
    EXPECT_EQ(disc->state.trackId, 31);
    ASSERT_NE(disc->materialPropertyBlock(), nullptr);
    EXPECT_EQ(disc->materialPropertyBlock()->GetTexture(CDObject::BaseMap), &artTexture);
    EXPECT_EQ(disc->albumArtInUse.Get(), art.get());
}

TEST_F(CDObjectTest, BuyingWhileShownOpensTheCaseOnceAndCountsAsUnlockingUntilAfterTheAnimation) {
    MakeTrack(32, 5, false);
    CDObject* disc = SetUpDisc(32);
    // The disc must first see the track as not bought. A purchase already there at the first load
    // does not count as an unlock, as the next test shows.
    Step();
    EXPECT_TRUE(CaseShown(disc));
    EXPECT_TRUE(PriceShown(disc));
    EXPECT_EQ(disc->priceText.Get()->text(), "<sprite=\"TourSprites\" name=\"Coin\" tint=1> 5");
    EXPECT_FALSE(CDObject::IsPerformingShowingUnlockForTrack(32));

    SetBought(true);
    // A single step is enough for the disc to notice the purchase, play the sound and put the
    // animator into "OpenCase".
    Step();
    EXPECT_EQ(sounds->played, std::vector<std::string>{"coin unlock"});
    EXPECT_EQ(sounds->volumes, std::vector<float>{1.0f});
    EXPECT_TRUE(CaseShown(disc));
    EXPECT_TRUE(CDObject::IsPerformingShowingUnlockForTrack(32));
    engine::Animator* animator = disc->animator.Get();
    ASSERT_NE(animator, nullptr);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("OpenCase"));

    // Runs while in "OpenCase" (0.6 s) and for 0.3 s after it left.
    float leftAt = -1.0f;
    // Minus one stands for not yet seen, for both times. If the unlock never ends within the loop,
    // the difference checked below is negative and the test fails.
    float unlockEndedAt = -1.0f;
    // The expected run is 0.6 s + 0.3 s = 0.9 s, about 54 frames at 60 a second; the limit of 120
    // stops the loop if the unlock never ends.
    for (int frame = 0; frame < 120 && unlockEndedAt < 0.0f; ++frame) {
        Step();
        const float now = engine::Time::unscaledTime();
        if (leftAt < 0.0f && !animator->GetCurrentAnimatorStateInfo(0).IsName("OpenCase")) leftAt = now;
        if (!CDObject::IsPerformingShowingUnlockForTrack(32)) unlockEndedAt = now;
        // Shown while the case still shrinks.
        if (leftAt < 0.0f) {
            EXPECT_TRUE(CaseShown(disc)) << now;
        }
    }
    ASSERT_GT(leftAt, 0.0f);
    // Both times are sampled once a step, so each can be late by up to a frame. The tolerance is
    // one and a half frames of 1/60 s, or 0.025 s.
    EXPECT_NEAR(unlockEndedAt - leftAt, 0.3f, 1.5f / 60.0f);
    EXPECT_FALSE(CaseShown(disc));
    // Opening takes away the case alone; the price label is still active once the track is bought.
    EXPECT_TRUE(PriceShown(disc));
    // The sound belongs to the moment of purchase: the later frames, still bought, must not play
    // it again.
    EXPECT_EQ(sounds->played.size(), 1u);
}

TEST_F(CDObjectTest, ATrackBoughtBeforeItsDiscFirstLoadsShowsNoCaseAndNeverUnlocks) {
    MakeTrack(33, 5, true);
    CDObject* disc = SetUpDisc(33);
    Step(40);
    EXPECT_FALSE(CaseShown(disc));
    // The purchase is marked as seen although no animation ran, which is why the later steps do
    // not take it for a new one.
    EXPECT_TRUE(disc->state.hasSeenPurchase);
    EXPECT_TRUE(sounds->played.empty());
    EXPECT_FALSE(CDObject::IsPerformingShowingUnlockForTrack(33));
    EXPECT_TRUE(disc->animator.Get()->GetCurrentAnimatorStateInfo(0).IsName("Closed"));
}

TEST_F(CDObjectTest, ADiscWithoutATrackKeyShowsOnlyTheFallbackArt) {
    // A valid key of another type. The disc must tell it from a track key and leave its own key
    // null and its track id 0, and not treat it as a track.
    struct OtherKey : IUniqueRenderObjectKey {
        std::string Name() const override { return "Other"; }
    } other;
    CDObject* disc = MakeDisc();
    disc->SetupObject(&other, renderHandle);
    Step();
    EXPECT_EQ(disc->trackKey, nullptr);
    EXPECT_EQ(disc->state.trackId, 0);
    EXPECT_FALSE(CaseShown(disc));
    EXPECT_FALSE(PriceShown(disc));
    EXPECT_EQ(disc->albumArtInUse.Get(), art.get());
}

// Holds a raw pointer to the template; the test keeps ownership in a local.
struct DiscTemplate : ITourDiscTemplate {
    engine::ObjectTemplate* Disc3dIcon() override { return disc; }
    engine::ObjectTemplate* disc = nullptr;
};

TEST_F(CDObjectTest, SetupTrackSharesOneDiscPerTrackAndClearsTheImageWithoutALoadedTrack) {
    auto system = std::make_shared<testing::FakeRenderToTexture>();
    engine::ProcessInstance<ISceneObjectsToRenderTexture>::Install(system);
    auto discTemplate = std::make_shared<DiscTemplate>();
    std::unique_ptr<engine::ObjectTemplate> made = engine::ObjectTemplate::FromObject(*MakeDisc()->gameObject());
    discTemplate->disc = made.get();
    engine::ProcessInstance<ITourDiscTemplate>::Install(discTemplate);
    MakeTrack(34, 5, false);

    std::vector<SetRawImageFromRenderTexture*> images;
    for (int i = 0; i < 2; ++i) {
        engine::GameObject* object = MakeRect("Image")->gameObject();
        object->AddComponent<engine::RawImage>();
        images.push_back(object->AddComponent<SetRawImageFromRenderTexture>());
        // The fake system finds handles by template and key address. Both images share a handle
        // only because GetUniqueKey gives the same key object for id 34 each time.
        CDObjectExtenstions::SetupTrack(images.back(), handle.get());
    }
    ASSERT_NE(images[0]->handle(), nullptr);
    EXPECT_EQ(images[0]->handle(), images[1]->handle());
    EXPECT_EQ(images[0]->uniqueKeyOverride, TrackRenderObjectKey::GetUniqueKey(34));
    // The rendered copy was told its track.
    const auto* rendered = images[0]->handle()->ObjectBeingRendered.Get()->GetComponent<CDObject>();
    ASSERT_NE(rendered, nullptr);
    EXPECT_EQ(rendered->state.trackId, 34);

    // Refers to a track that was not added to the list, so there is no loaded track information to
    // show.
    MetadataHandle unloaded{TrackInfoAssetReference("CUSTOM", "Missing")};
    CDObjectExtenstions::SetupTrack(images[0], &unloaded);
    EXPECT_FALSE(images[0]->enabled());
    // The override stays on but holds nothing, so the image is explicitly empty. The old key is
    // dropped with it.
    EXPECT_TRUE(images[0]->useAssetOverride);
    EXPECT_EQ(images[0]->assetOverride.Get(), nullptr);
    EXPECT_EQ(images[0]->uniqueKeyOverride, nullptr);
    EXPECT_FALSE(images[0]->rawImage.Get()->enabled());
    // The shared handle had two targets; clearing the first image removes its own entry and leaves
    // the other display registered.
    EXPECT_EQ(images[1]->handle()->renderTargets().size(), 1u);
    // A missing image setter is ignored.
    CDObjectExtenstions::SetupTrack(nullptr, handle.get());
    engine::ProcessInstance<ITourDiscTemplate>::Clear();
}

} // namespace
} // namespace vurn
