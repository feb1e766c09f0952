// GameStates: binding the well-known states by name and clearing them.
#include "framework/states/GameStates.h"

#include "engine/scene/Transform.h"

namespace vurn {

namespace {

// Builds one table entry per well-known state and answers name lookups and hierarchy questions
// over that table. The slot is a template argument, so the lambdas capture nothing, convert to the
// plain function pointers of the entry, and work directly on the static field. Lookup by name
// yields an entry, through which a caller reads, stores, creates or resets the field without
// knowing its type. Storing and resetting both report a path change to GameState, so a field
// assigned directly, past its entry, goes unreported.
template <class T, engine::Handle<T>* Slot>
GameStates::NamedField MakeField(const char* name) {
    return GameStates::NamedField{
        name,
        []() -> GameState* { return Slot->Get(); },
        [](GameState* state) {
            // The cast gives null for a state of another type and also for a null state, so
            // storing null fails and leaves the field as it was; only reset empties it.
            T* typed = dynamic_cast<T*>(state);
            if (!typed) return false;
            *Slot = typed;
            GameState::NotePathChanged();
            return true;
        },
        []() -> std::unique_ptr<GameState> { return std::make_unique<T>(); },
        []() {
            Slot->Reset();
            GameState::NotePathChanged();
        },
    };
}

} // namespace

const std::vector<GameStates::NamedField>& GameStates::Fields() {
    using S = GameStates;
    // Built once, on the first call, and constant afterwards, so pointers to its entries stay
    // valid. Several fields share a type, such as PlayingTrack and PlayingGameplayTrack, so the
    // name and not the type tells them apart.
    static const std::vector<NamedField> fields{
        MakeField<RootGameState, &S::Root>("Root"),
        MakeField<PlayingGameRootGameState, &S::PlayingGameRoot>("PlayingGameRoot"),
        MakeField<GameState, &S::WorldMenu>("WorldMenu"),
        MakeField<GameState, &S::LevelSelect>("LevelSelect"),
        MakeField<GameState, &S::Options>("Options"),
        MakeField<::vurn::LoadIntoPlayingGameState, &S::LoadIntoPlayingGameState>("LoadIntoPlayingGameState"),
        MakeField<PlayingTrackContainerGameState, &S::PlayingTrackContainer>("PlayingTrackContainer"),
        MakeField<PausedTrackGameState, &S::PausedTrack>("PausedTrack"),
        MakeField<PlayingTrackGameState, &S::PlayingTrack>("PlayingTrack"),
        MakeField<PlayingTrackGameState, &S::PlayingGameplayTrack>("PlayingGameplayTrack"),
        MakeField<PlayingTrackGameState, &S::PlayingTweakSettingsTrack>("PlayingTweakSettingsTrack"),
        MakeField<GameState, &S::UnpausingTrack>("UnpausingTrack"),
        MakeField<LevelCompleteGameState, &S::LevelComplete>("LevelComplete"),
        MakeField<GameState, &S::SongCompleted>("SongCompleted"),
        MakeField<GameState, &S::Failed>("Failed"),
        MakeField<GameState, &S::CalibrateCompleted>("CalibrateCompleted"),
        MakeField<EditingTrackGameState, &S::EditingTrack>("EditingTrack"),
        MakeField<GameState, &S::TrackEditor>("TrackEditor"),
        MakeField<GameState, &S::ClipInfoEditor>("ClipInfoEditor"),
        MakeField<GameState, &S::ClipSectionEditor>("ClipSectionEditor"),
        MakeField<GameState, &S::NoteEditor>("NoteEditor"),
        MakeField<GameState, &S::VisualEditor>("VisualEditor"),
        MakeField<GameState, &S::TrackTurnEditor>("TrackTurnEditor"),
        MakeField<GameState, &S::FeverTimeEditor>("FeverTimeEditor"),
        MakeField<GameState, &S::TourShop>("TourShop"),
        MakeField<GameState, &S::TourCareer>("TourCareer"),
        MakeField<GameState, &S::ItemSelectMenu>("ItemSelectMenu"),
        MakeField<GameState, &S::ContinueMenu>("ContinueMenu"),
        MakeField<GameState, &S::ReviveState>("ReviveState"),
        MakeField<GameState, &S::DailyMenu>("DailyMenu"),
        MakeField<GameState, &S::SongCollectionsMenu>("SongCollectionsMenu"),
        MakeField<GameState, &S::MailboxMenu>("MailboxMenu"),
    };
    return fields;
}

const GameStates::NamedField* GameStates::FindField(const std::string& name) {
    // A linear search with an exact, case-sensitive match: "Root" finds the first entry, "root"
    // finds none.
    for (const NamedField& field : Fields())
        if (name == field.name) return &field;
    return nullptr;
}

void GameStates::Clear() {
    for (const NamedField& field : Fields()) field.reset();
}

bool GameStates::IsChildOfOrThis(const GameState* child, const GameState* parent) {
    if (!child || !parent) return false;
    // The same state counts even when it has no transform; two different states need both
    // transforms for the test below.
    if (child == parent) return true;
    return child->transform() && parent->transform() && child->transform()->IsChildOf(parent->transform());
}

} // namespace vurn
