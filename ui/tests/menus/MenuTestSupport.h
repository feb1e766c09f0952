#pragma once
// Fakes of input mapping, the modal dialog, the world and the sound-effect
// player, and a fixture that makes menus on a fresh headless engine with the
// game-state manager's fakes in place.

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/EventSystem.h"
#include "framework/game/ISoundEffectPlayer.h"
#include "framework/game/SoundEffect.h"
#include "framework/game/SoundEffectAssets.h"
#include "framework/tests/states/StateTestSupport.h"
#include "input/tests/InputTestSupport.h"
#include "ui/menus/MenuInputSeams.h"
#include "ui/menus/ModalDialogSeam.h"
#include "ui/menus/VurnMenu.h"

namespace vurn::testing {

// Input mapping's commands and last controllers, scripted.
using FakeMenuInput = ScriptedInput;

class FakeModalDialog : public IModalMessageDialogState {
public:
    bool active = false;
    const IVurnMenu* menu = nullptr;
    bool IsActive() const override { return active; }
    const IVurnMenu* DialogMenu() const override { return menu; }
};

class RecordingWorld : public FakeWorld {
public:
    std::vector<engine::Component*> sceneCameras;
    void RegisterSceneCamera(engine::Component* camera) override { sceneCameras.push_back(camera); }
};

// Records the first clip of every effect played once; like the real player,
// an effect without clips plays nothing.
class RecordingSoundPlayer : public ISoundEffectPlayerMaker, public ISoundEffectPlayer {
public:
    std::vector<std::string> played;
    ISoundEffectPlayer* MakeSoundEffectPlayer() override { return this; }
    engine::AudioSource* PlayOneShot(const SoundEffect& soundEffect, float volumeMul) override {
        EXPECT_EQ(volumeMul, 1.0f);
        if (!soundEffect.clips.empty()) played.push_back(soundEffect.clips.front());
        return nullptr;
    }
};

class MenuTest : public StateTest {
protected:
    void SetUp() override {
        StateTest::SetUp();
        engine::ProcessInstance<IWorldServices>::Remove(&world);
        engine::ProcessInstance<IWorldServices>::InstallSelf(&recordingWorld);
        menuInput.Install();
        engine::ProcessInstance<IModalMessageDialogState>::InstallSelf(&dialog);
        engine::ProcessInstance<ISoundEffectPlayerMaker>::InstallSelf(&sounds);
        engine::GameObject* owner = engine::GameObject::CreateDetached("Sound Effect Assets");
        soundAssets.Reset(owner);
        SoundEffectAssets* assets = owner->AddComponent<SoundEffectAssets>();
        assets->backSound = SoundEffect{0.0f, "", {"SoundEffects/backSound"}};
        assets->forwardSound = SoundEffect{0.0f, "", {"SoundEffects/forwardSound"}};
        SoundEffectAssets::SetInstance(assets);
        eventSystem = Make("EventSystem")->AddComponent<engine::EventSystem>();
        canvas = MakeRect("Canvas");
    }
    void TearDown() override {
        StateTest::TearDown();
        soundAssets.Reset();
        engine::ProcessInstance<SoundEffectAssets>::Clear();
        engine::ProcessInstance<IWorldServices>::Remove(&recordingWorld);
        menuInput.Uninstall();
        engine::ProcessInstance<IModalMessageDialogState>::Remove(&dialog);
        engine::ProcessInstance<ISoundEffectPlayerMaker>::Remove(&sounds);
    }

    // A menu of type M on a rect object under parent (the canvas by default).
    template <class M = VurnMenu>
    M* MakeMenu(const std::string& name, engine::Transform* parent = nullptr) {
        return MakeRect(name, parent ? parent : canvas)->gameObject()->AddComponent<M>();
    }

    RecordingWorld recordingWorld;
    FakeMenuInput menuInput;
    FakeModalDialog dialog;
    RecordingSoundPlayer sounds;
    engine::TemplateTree soundAssets;
    engine::EventSystem* eventSystem = nullptr;
    engine::RectTransform* canvas = nullptr;
};

} // namespace vurn::testing
