#pragma once
// The well-known states, bound by name to the objects of the state-hierarchy
// template. Every helper treats an empty field as an inactive state.

#include <memory>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "framework/states/ConcreteGameStates.h"
#include "framework/states/GameState.h"
#include "framework/states/LoadIntoPlayingGameState.h"

namespace vurn {

class GameStates {
public:
    template <class T>
    using Field = engine::Handle<T>;

    static inline Field<RootGameState> Root;
    static inline Field<PlayingGameRootGameState> PlayingGameRoot;
    static inline Field<GameState> WorldMenu;
    static inline Field<GameState> LevelSelect;
    static inline Field<GameState> Options;
    static inline Field<::vurn::LoadIntoPlayingGameState> LoadIntoPlayingGameState;
    static inline Field<PlayingTrackContainerGameState> PlayingTrackContainer;
    static inline Field<PausedTrackGameState> PausedTrack;
    static inline Field<PlayingTrackGameState> PlayingTrack;
    static inline Field<PlayingTrackGameState> PlayingGameplayTrack;
    static inline Field<PlayingTrackGameState> PlayingTweakSettingsTrack;
    static inline Field<GameState> UnpausingTrack;
    static inline Field<LevelCompleteGameState> LevelComplete;
    static inline Field<GameState> SongCompleted;
    static inline Field<GameState> Failed;
    static inline Field<GameState> CalibrateCompleted;
    static inline Field<EditingTrackGameState> EditingTrack;
    static inline Field<GameState> TrackEditor;
    static inline Field<GameState> ClipInfoEditor;
    static inline Field<GameState> ClipSectionEditor;
    static inline Field<GameState> NoteEditor;
    static inline Field<GameState> VisualEditor;
    static inline Field<GameState> TrackTurnEditor;
    static inline Field<GameState> FeverTimeEditor;
    static inline Field<GameState> TourShop;
    static inline Field<GameState> TourCareer;
    static inline Field<GameState> ItemSelectMenu;
    static inline Field<GameState> ContinueMenu;
    static inline Field<GameState> ReviveState;
    static inline Field<GameState> DailyMenu;
    static inline Field<GameState> SongCollectionsMenu;
    static inline Field<GameState> MailboxMenu;

    // One public field, by name.
    struct NamedField {
        const char* name;
        // The state in the field, null when empty.
        GameState* (*get)();
        // Stores the state when it is an instance of the field's type; false otherwise.
        bool (*set)(GameState* state);
        // A new state of the field's type, for an object that has none.
        std::unique_ptr<GameState> (*create)();
        void (*reset)();
    };
    static const std::vector<NamedField>& Fields();
    // Null when no field has that name.
    static const NamedField* FindField(const std::string& name);
    // Empties every field.
    static void Clear();

    static bool IsActive(const GameState* state) { return state && state->IsActive(); }
    static bool ShouldBeActive(const GameState* state) { return state && state->ShouldBeActive(); }
    static bool IsAndShouldBeActive(const GameState* state) {
        return state && state->IsActive() && state->ShouldBeActive();
    }
    static IVurnMenuGroup* GetMenuGroup(const GameState* state) { return state ? state->menuGroup() : nullptr; }
    static IVurnMenu* GetMenu(const GameState* state) { return GetMenu<IVurnMenu>(state); }
    // The first menu of the state's group that is a T.
    template <class T>
    static T* GetMenu(const GameState* state) {
        IVurnMenuGroup* group = GetMenuGroup(state);
        if (!group) return nullptr;
        for (const auto& menu : group->menus())
            if (T* found = dynamic_cast<T*>(menu.Get())) return found;
        return nullptr;
    }
    template <class T>
    static bool TryGetMenu(const GameState* state, T*& menu) {
        menu = GetMenu<T>(state);
        return menu != nullptr;
    }
    template <class T>
    static bool TryGetActiveMenu(const GameState* state, T*& menu) {
        menu = nullptr;
        if (!IsActive(state)) return false;
        return TryGetMenu(state, menu);
    }
    template <class T>
    static bool TryGetMenuInParent(const GameState* state, T*& menu) {
        menu = nullptr;
        for (const GameState* s = state; s; s = s->parent())
            if (TryGetMenu(s, menu)) return true;
        return false;
    }
    static bool IsChildOfOrThis(const GameState* child, const GameState* parent);
};

} // namespace vurn
