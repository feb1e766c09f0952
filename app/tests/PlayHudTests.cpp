// Tests of a play with its HUD: the game start makes it under the play screen
// canvas, the conductor's values reach it, and the pause panel's continue and
// home act on the play.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/PlaySession.h"
#include "engine/ProcessInstance.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "framework/game/BuildSettingsSystem.h"
#include "framework/game/TourGameStartSeam.h"
#include "play/PlayState.h"
#include "play/Track.h"
#include "render/effects/TrackParticles.h"
#include "render/hud/Hud.h"
#include "render/hud/HudGameStart.h"
#include "render/hud/PauseMenuInfo.h"
#include "render/hud/TrackInfoSetter.h"
#include "render/track/TrackScreenCanvas.h"
#include "ui/text/TextCharacter.h"
#include "ui/text/TextNumber.h"
#include "ui/widgets/MenuAlbumCover.h"

namespace vurn {
namespace {

PlaySession::Options HudPlay() {
    PlaySession::Options options;
    options.computerPlayer = true;
    options.hud = true;
    return options;
}

void StepSeconds(PlaySession& session, double seconds) {
    const int frames = static_cast<int>(seconds * PlaySession::FramesPerSecond);
    for (int i = 0; i < frames && session.StepFrame(); ++i) {}
}

PauseMenuInfo* PausePanel() {
    auto* start = dynamic_cast<HudGameStart*>(engine::ProcessInstance<ITourGameStart>::Get());
    return start ? start->PausePanel() : nullptr;
}

// The whole path of the HUD in a play: the tour settings' game start, the
// screen canvas, and the numbers, medals and particles of a running play.
TEST(PlayHudTest, TheGameStartPutsTheHudOnTheScreenCanvasAndThePlayFillsIt) {
    PlaySession session(HudPlay());
    ASSERT_TRUE(session.Start());
    Hud* hud = Hud::Instance();
    ASSERT_NE(hud, nullptr) << "the game start made no HUD";
    TrackScreenCanvas* canvas = hud->ScreenCanvas();
    ASSERT_NE(canvas, nullptr);
    ASSERT_TRUE(canvas->hudContainer);
    EXPECT_EQ(hud->transform()->parent(), canvas->hudContainer->transform());

    // The gameplay particles' references come from the build settings.
    StepSeconds(session, 12.0);
    ASSERT_FALSE(session.Ended());
    TrackParticles* particles = TrackParticles::Installed();
    ASSERT_NE(particles, nullptr);
    EXPECT_TRUE(particles->particles) << "the particle references template did not load";
    PlayState& p = *session.FirstPlayState();
    EXPECT_TRUE(canvas->hudContainer->activeInHierarchy());
    EXPECT_GT(hud->hudAlpha->alpha(), 0.9f);
    ASSERT_GT(p.totalScore(), 0);
    EXPECT_EQ(hud->score->desiredNumber, p.totalScore());
    EXPECT_EQ(hud->comboText->desiredNumber, p.combo());

    // The score's digits hang below the pause button, none of them under it.
    engine::GameObject* pause = engine::GameObject::Find("PauseButton");
    auto* button = pause ? dynamic_cast<engine::RectTransform*>(pause->transform()) : nullptr;
    ASSERT_NE(button, nullptr);
    engine::Vector3 corners[4];
    button->GetWorldCorners(corners);
    const float buttonBottom = std::min({corners[0].y, corners[1].y, corners[2].y, corners[3].y});
    ASSERT_FALSE(hud->score->_digits.empty());
    for (const auto& handle : hud->score->_digits) {
        TextCharacter* digit = handle.Get();
        ASSERT_NE(digit, nullptr);
        const float top = digit->transform()->position().y + 0.5f * digit->FontSize() * digit->transform()->lossyScale().y;
        EXPECT_LE(top, buttonBottom + 1e-3f) << "a score digit runs under the pause button";
    }

    // The medal row takes the build settings' sprites and fills towards the first medal.
    const BuildSettingsTour* tour = BuildSettingsTour::Instance();
    ASSERT_NE(tour, nullptr);
    ASSERT_FALSE(tour->tourMedalFilledSprites.empty());
    ASSERT_FALSE(hud->medals.empty());
    engine::Image* first = hud->medals[0].image.Get();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->sprite(), tour->tourMedalFilledSprites[0].Get());
    EXPECT_GT(first->fillAmount(), 0.0f);
}

// Pause shows the panel and holds the track; continue is the panel's resume;
// home ends the session with the result as it stood, unfinished.
TEST(PlayHudTest, PauseShowsThePanelContinueResumesAndQuitEndsUnfinished) {
    PlaySession session(HudPlay());
    ASSERT_TRUE(session.Start());
    StepSeconds(session, 5.0);
    PauseMenuInfo* panel = PausePanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->gameObject()->activeInHierarchy());

    // Continue and quit do nothing while playing.
    session.PressContinue();
    session.PressQuit();
    EXPECT_FALSE(session.Ended());

    session.PressPause();
    StepSeconds(session, 1.0);
    ASSERT_TRUE(Track::IsPaused());
    EXPECT_TRUE(panel->gameObject()->activeInHierarchy());
    EXPECT_GT(panel->InAmount(), 0.9f);
    const float heldAt = Track::Instance()->currentAudioTrackTime;
    StepSeconds(session, 1.0);
    EXPECT_FLOAT_EQ(Track::Instance()->currentAudioTrackTime, heldAt);

    session.PressContinue();
    StepSeconds(session, 6.0);
    ASSERT_FALSE(session.Ended());
    EXPECT_TRUE(Track::IsPlaying());
    EXPECT_GT(Track::Instance()->currentAudioTrackTime, heldAt);
    EXPECT_FALSE(panel->gameObject()->activeInHierarchy()) << "the panel did not slide out";

    session.PressPause();
    StepSeconds(session, 0.5);
    ASSERT_TRUE(Track::IsPaused());
    const int judgedBefore = session.Result().judged;
    session.PressQuit();
    EXPECT_TRUE(session.Ended());
    EXPECT_FALSE(session.StepFrame());
    const PlayResult result = session.Result();
    EXPECT_EQ(result.result, "unfinished");
    EXPECT_GT(result.judged, 0);
    EXPECT_EQ(result.judged, judgedBefore);
}

// The panel shown at the first pause has the track's album art on its cover, though the art starts
// loading only when the panel first asks for it; the build settings' album cover template is there.
TEST(PlayHudTest, TheFirstPauseShowsTheTracksAlbumArtOnThePanelsCover) {
    PlaySession session(HudPlay());
    ASSERT_TRUE(session.Start());
    StepSeconds(session, 2.0);
    PauseMenuInfo* panel = PausePanel();
    ASSERT_NE(panel, nullptr);
    session.PressPause();
    StepSeconds(session, 1.0);
    ASSERT_TRUE(Track::IsPaused());
    TrackInfoSetter* setter = panel->setter.Get();
    ASSERT_NE(setter, nullptr);
    MenuAlbumCover* cover = setter->albumCover.Get();
    ASSERT_NE(cover, nullptr);
    ASSERT_NE(cover->coverImage.Get(), nullptr);
    const engine::Sprite* art = cover->coverImage->sprite();
    ASSERT_NE(art, nullptr) << "the cover shows no art";
    EXPECT_NE(art->GetName().find("Built In Song Album Art"), std::string::npos) << art->GetName();
    // The build settings' album cover template, whose title a track's title offset is measured by, has loaded.
    BuildSettingsAsset* settings = BuildSettingsAsset::Instance();
    ASSERT_NE(settings, nullptr);
    // A song's cover does not measure by it, so it loads when first asked for.
    engine::ObjectTemplate* made = settings->albumCoverTemplate.asset();
    for (int frame = 0; frame < 120 && !made; ++frame) {
        session.StepFrame();
        made = settings->albumCoverTemplate.asset();
    }
    ASSERT_NE(made, nullptr) << "the album cover template did not load";
    const MenuAlbumCover* templateCover = made->Root()->GetComponentInChildren<MenuAlbumCover>(true);
    ASSERT_NE(templateCover, nullptr);
    EXPECT_NE(templateCover->title.Get(), nullptr);
}

engine::Button* PanelButton(PauseMenuInfo& panel, const std::string& name) {
    for (engine::Button* button : panel.gameObject()->GetComponentsInChildren<engine::Button>(true))
        if (button->gameObject()->name() == name) return button;
    return nullptr;
}

// Clicking the panel's buttons: resume continues; home leaves for the world
// menu, and the session ends with the result read before the play let go.
TEST(PlayHudTest, ThePanelsResumeAndHomeButtonsActOnThePlay) {
    PlaySession session(HudPlay());
    ASSERT_TRUE(session.Start());
    StepSeconds(session, 4.0);
    session.PressPause();
    StepSeconds(session, 1.0);
    PauseMenuInfo* panel = PausePanel();
    ASSERT_NE(panel, nullptr);
    engine::Button* resume = PanelButton(*panel, "Resume");
    engine::Button* home = PanelButton(*panel, "Home");
    ASSERT_TRUE(resume && home);

    resume->Press();
    StepSeconds(session, 2.0);
    EXPECT_TRUE(Track::IsPlaying());

    session.PressPause();
    StepSeconds(session, 1.0);
    ASSERT_TRUE(Track::IsPaused());
    const int judged = session.Result().judged;
    home->Press();
    for (int frame = 0; frame < 30 && session.StepFrame(); ++frame) {}
    ASSERT_TRUE(session.Ended()) << "home did not leave the play";
    const PlayResult result = session.Result();
    EXPECT_EQ(result.result, "unfinished");
    EXPECT_EQ(result.judged, judged);
    EXPECT_GT(result.judged, 0);
}

// The panel's replay restarts the play from its start with a fresh play state:
// the session goes on with the new play, which ends as a first play does.
TEST(PlayHudTest, ThePanelsReplayPlaysTheTrackAgainToTheFirstPlaysResult) {
    PlaySession::Options options = HudPlay();
    options.difficulty = "Easy";
    engine::Result<PlayResult> first = PlaySession(options).Run();
    ASSERT_TRUE(first) << first.status.message;

    PlaySession session(options);
    ASSERT_TRUE(session.Start());
    StepSeconds(session, 6.0);
    session.PressPause();
    StepSeconds(session, 1.0);
    ASSERT_GT(session.Result().judged, 0);
    PauseMenuInfo* panel = PausePanel();
    ASSERT_NE(panel, nullptr);
    engine::Button* replay = PanelButton(*panel, "Replay");
    ASSERT_NE(replay, nullptr);
    replay->Press();
    // Through the load and the item select menu to the new play's first frames: nothing judged yet.
    const int limit = 120 * PlaySession::FramesPerSecond;
    int frame = 0;
    for (; frame < limit && session.StepFrame() && !(Track::IsPlaying() && session.PlayFrames() > 0); ++frame) {}
    ASSERT_TRUE(Track::IsPlaying()) << "the replay did not start the play again";
    EXPECT_EQ(session.Result().judged, 0);
    for (; frame < limit && session.StepFrame(); ++frame) {}
    ASSERT_TRUE(session.Ended()) << "the replayed play did not end";
    EXPECT_EQ(session.Result().ToJsonLine(), first.value.ToJsonLine());
}

} // namespace
} // namespace vurn
