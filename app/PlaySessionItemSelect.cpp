// PlaySession: the item select menu a play opens on, and its start.
#include <chrono>
#include <string>
#include <thread>

#include "app/PlaySession.h"
#include "chart/PlayableTrackData.h"
#include "engine/Log.h"
#include "engine/scene/Engine.h"
#include "framework/states/GameStates.h"
#include "input/InputMapping.h"
#include "play/PlayState.h"
#include "play/Track.h"
#include "playmenus/itemselect/ItemSelectMenu.h"

namespace vurn {

namespace {

// Virtual seconds a play without player input may wait for the menu to be ready.
constexpr int kItemSelectFrames = 120 * PlaySession::FramesPerSecond;
// Real time left to worker threads in each headless frame before the play runs.
constexpr auto kItemSelectFramePause = std::chrono::microseconds(200);

} // namespace

bool PlaySession::PlayRunning() const {
    const PlayState* playState = FirstPlayState();
    return GameStates::IsActive(GameStates::PlayingTrack.Get()) && playState && playState->trackData();
}

bool PlaySession::WaitingOnItemSelect() {
    if (!GameStates::IsAndShouldBeActive(GameStates::ItemSelectMenu.Get()) ||
        GameStates::ShouldBeActive(GameStates::PlayingTrack.Get()))
        return false;
    if (ItemSelectMenu::ActiveMenu()) return true;
    if (Track* track = Track::Instance()) track->ItemSelectConfirm();
    return false;
}

bool PlaySession::PlayerStartsFromItemSelect() const {
    // Without a window or scripted input no one can turn the wheel.
    const bool playerInput = m_window || m_options.itemSelectFrame;
    return playerInput && !m_options.computerPlayer && !m_options.playback;
}

void PlaySession::StepItemSelectFrame(bool waiting) {
    const bool playerStarts = PlayerStartsFromItemSelect();
    ItemSelectMenu* menu = waiting ? ItemSelectMenu::ActiveMenu() : nullptr;
    // No one to turn the wheel: the start is pressed once the menu is ready and its camera has arrived.
    if (menu && !playerStarts && menu->CanStartGame() && menu->isTrackAtRightTime) menu->StartGame();
    if (m_options.itemSelectFrame) m_options.itemSelectFrame();
    StepEngineFrame();
    // The keyboard's wheel keys belong to the play, so on the menu Return starts it (as a turn would).
    if (m_window && playerStarts && InputMapping::GetKeyDown(InputMapping::VurnCommands::Submit))
        if (ItemSelectMenu* shown = ItemSelectMenu::ActiveMenu(); shown && shown->CanStartGame() && shown->isTrackAtRightTime)
            shown->StartGame();
}

bool PlaySession::StepReplayFrame() {
    // The pause panel's replay loads the play again, which opens on its item select menu.
    const bool reloading = GameStates::ShouldBeActive(GameStates::LoadIntoPlayingGameState.Get()) ||
                           GameStates::IsActive(GameStates::LoadIntoPlayingGameState.Get());
    const bool waiting = !reloading && WaitingOnItemSelect();
    if (!reloading && !waiting) {
        if (!m_replaying || !PlayRunning()) return false;
        // The new play runs: its input and its frames start afresh.
        m_replaying = false;
        m_inputPrepared = false;
        m_playFrames = 0;
        return false;
    }
    if (!m_replaying) engine::Log::Info("Vurn: the play starts again");
    m_replaying = true;
    StepItemSelectFrame(waiting);
    return true;
}

engine::Status PlaySession::WaitOnItemSelect() {
    const bool playerStarts = PlayerStartsFromItemSelect();
    bool told = false;
    // A player in a window takes as long as they like; scripted input is given up on like the rest.
    const bool unlimited = playerStarts && m_window;
    for (int frame = 0; unlimited || frame < kItemSelectFrames; ++frame) {
        if (PlayRunning()) return {};
        const bool waiting = WaitingOnItemSelect();
        // Left for anything but the play (the menu's back): nothing is played.
        if (!waiting && !GameStates::ShouldBeActive(GameStates::PlayingTrack.Get()))
            return engine::Status::Failure("the item select menu was left without starting the play");
        ItemSelectMenu* menu = waiting ? ItemSelectMenu::ActiveMenu() : nullptr;
        if (menu && playerStarts && !told) {
            told = true;
            engine::Log::Info("Vurn: the item select menu is open; turn the wheel, press on it with the mouse or press Return to start");
        }
        if (!engine::Engine::IsRunning()) return engine::Status::Failure("the engine stopped on the item select menu");
        StepItemSelectFrame(waiting);
        if (m_quit) return engine::Status::Failure("the window was closed on the item select menu");
        if (!m_window) std::this_thread::sleep_for(kItemSelectFramePause);
    }
    return engine::Status::Failure(engine::ErrorCode::Failed, "gave up waiting for the item select menu to start the play after " +
                                                                  std::to_string(kItemSelectFrames / FramesPerSecond) +
                                                                  " s of game time");
}

} // namespace vurn
