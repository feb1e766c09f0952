/*
 * Gives code named handles to the game's shared texts and finds the handle that belongs to an
 * enumeration value. One macro list drives the named part: expanded in the class it declares a
 * static member per entry, and expanded again in text/Strings.cpp it defines each member with its
 * own name as key. Callers use a member directly or ask a lookup, which returns a pointer to an
 * existing reference or null. Enumeration values take a separate path: a template reduces them to
 * a type and an integer, and a private function searches a dictionary that is built on first use.
 */
#pragma once
// The game's shared texts that code uses by name, and the translations of
// enumeration values.

#include <cstdint>
#include <typeindex>
#include <typeinfo>

#include "chart/TrackData.h"
#include "chart/TranslationReference.h"
#include "engine/EnumNames.h"
#include "framework/game/UnlockType.h"

// Every entry of Strings, in declaration order; the key of each is its name.
#define VURN_STRINGS_ENTRIES(X) \
    X(NewTrackLoading) \
    X(Difficulty) \
    X(DifficultyEasy) \
    X(DifficultyNormal) \
    X(DifficultyHard) \
    X(Tutorial) \
    X(EarnXMedalsOnYDifficulty) \
    X(LevelUp) \
    X(ReachLevelToUnlockSong) \
    X(OutOfHearts) \
    X(PlayerXP) \
    X(FullHealthBonus) \
    X(DailyExitWarning) \
    X(CalibrationExitWarning) \
    X(NextLeaderboard) \
    X(Accept) \
    X(MaxLevel) \
    X(Cancel) \
    X(DownloadingError) \
    X(ColorA) \
    X(ColorB) \
    X(ColorBeat) \
    X(ColorCCSpin) \
    X(ColorCSpin) \
    X(ColorScratch) \
    X(NotificationEnergyRefilledTitle) \
    X(NotificationEnergyRefilledBody) \
    X(ConfirmExitGame) \
    X(ExitGame) \
    X(NoMidi) \
    X(UI_Enabled) \
    X(UI_Disabled) \
    X(UI_Yes) \
    X(UI_No) \
    X(Track) \
    X(Artist) \
    X(Charter) \
    X(TrackEditor_HelpSymbol) \
    X(TrackEditor_Save) \
    X(TrackEditor_AudioClipHeading) \
    X(TrackEditor_TrackDataHeading) \
    X(TrackEditor_EditorMode) \
    X(TrackEditor_CurrentTime) \
    X(TrackEditor_CurrentBeat) \
    X(TrackEditor_ClapNotes) \
    X(TrackEditor_PlaybackSpeed) \
    X(TrackEditor_UnsavedChangesWarning) \
    X(EditSong) \
    X(Command_ChangeDifficulty) \
    X(NotEnoughCoin) \
    X(ADNotReady) \
    X(ADRewardReachedLimit) \
    X(Free) \
    X(GetRewardFailed) \
    X(NetworkError) \
    X(CopyUserIdToClipboard) \
    X(HP_Int) \
    X(RevivalHP) \
    X(TempHpText) \
    X(UpgradeCheck_Message_Soft) \
    X(UpgradeCheck_Message_Force) \
    X(CoinsMultiplied) \
    X(CrystalsMultiplied) \
    X(CoinsRewarded) \
    X(CrystalsRewarded) \
    X(DoubleCrystal) \
    X(DoubleCoin) \
    X(IntParam) \
    X(IntParamTwoDigit) \
    X(IntParamHP) \
    X(IntParamPlus) \
    X(IntParamPlusPercentage) \
    X(Feedback_Subject) \
    X(Feedback_Body) \
    X(Mailbox_Error_Received) \
    X(Mailbox_Error_Not_Active) \
    X(Mailbox_Error_Wrong_User) \
    X(Mailbox_Error_Expired) \
    X(TrackEditor_ToggleEditor) \
    X(TrackEditor_ToggleClapNotes) \
    X(TrackEditor_TogglePlayback) \
    X(TrackEditor_AddMatchNoteColor1) \
    X(TrackEditor_AddMatchNoteColor2) \
    X(TrackEditor_AddTapNoteColor1) \
    X(TrackEditor_AddTapNoteColor2) \
    X(TrackEditor_AddBeatNote) \
    X(TrackEditor_AddBeatEnd) \
    X(TrackEditor_AddSlideNoteStart) \
    X(TrackEditor_AddNoteEnd) \
    X(TrackEditor_AddSpinnerLeft) \
    X(TrackEditor_AddSpinnerRight) \
    X(TrackEditor_AddScratchSection) \
    X(TrackEditor_GotoNextMatchNote) \
    X(TrackEditor_GotoPreviousMatchNote) \
    X(TrackEditor_GotoNextTapNote) \
    X(TrackEditor_GotoPreviousTapNote) \
    X(TrackEditor_GotoNextBeatNote) \
    X(TrackEditor_GotoPreviousBeatNote) \
    X(TrackEditor_GotoNextSlideNote) \
    X(TrackEditor_GotoPreviousSlideNote) \
    X(TrackEditor_GotoNextSpinnerNote) \
    X(TrackEditor_GotoPreviousSpinnerNote) \
    X(TrackEditor_CopySelectedNotes) \
    X(TrackEditor_PasteCopiedNotes) \
    X(TrackEditor_MoveNotePosition) \
    X(TrackEditor_ChangeSelectedNoteType) \
    X(TrackEditor_MoveSelectionPosition) \
    X(TrackEditor_MoveNoteTime) \
    X(TrackEditor_SelectMultipleNotes) \
    X(TrackEditor_LargeMovement) \
    X(TrackEditor_JumpToNextNote) \
    X(TrackEditor_JumpToPreviousNote) \
    X(TrackEditor_SmallMovement) \
    X(TrackEditor_ChangeSelectedNoteColor) \
    X(TrackEditor_MirrorSelectedNotePosition) \
    X(TrackEditor_DeleteSelectedNotes) \
    X(TrackEditor_Undo) \
    X(TrackEditor_Redo) \
    X(TrackEditor_SelectAllNotes) \
    X(TrackEditor_QuantizeSelectedNotes) \
    X(TrackEditor_EvenlySpaceSelectedNotes) \
    X(TrackEditor_DecreasePlaybackSpeed) \
    X(TrackEditor_IncreasePlaybackSpeed) \
    X(TrackEditor_GoToPrevCue) \
    X(TrackEditor_GoToNextCue) \
    X(TrackEditor_CuePoint) \
    X(Dropdown_UnknownElement) \
    X(BeTheFirst) \
    X(SubmitToSeeScores) \
    X(Practice_LoopSection) \
    X(Practice_RestartSection) \
    X(PerfectFullComboPFC) \
    X(FullComboFC) \
    X(FileCorrupted) \
    X(FileMissing) \
    X(FileSaved) \
    X(FileSaveError) \
    X(FileUnsupported) \
    X(FileUpToDate) \
    X(FileResettingToDefault) \
    X(Miss) \
    X(Perfect) \
    X(NoteHitEarly) \
    X(NoteHitLate) \
    X(QuitDialog_Title) \
    X(QuitDialog_Desc) \
    X(QuitDialog_ConfirmButton) \
    X(Time_Day) \
    X(Time_Remaining) \
    X(Time_FreeAfter) \
    X(UnlockType_Title_NewTrack) \
    X(UnlockType_Title_IncreaseMaxHP) \
    X(UnlockType_Title_IncreaseRevialHP) \
    X(UnlockType_Title_IncreaseGoldBonus) \
    X(UnlockType_Title_IncreaseCrystalBonus) \
    X(UnlockType_Title_GetEnergy) \
    X(UnlockType_Title_GetRevialitem) \
    X(UnlockType_Title_GetShieldItem) \
    X(UnlockType_Title_GetGold) \
    X(UnlockType_Title_GetCrystal) \
    X(RewardAmount_MaxHp) \
    X(RewardAmount_RevivalHp) \
    X(RewardAmount_CrystalBonus) \
    X(RewardAmount_Energy) \
    X(RewardAmount_Revival) \
    X(RewardAmount_Shield) \
    X(RewardAmount_Gold) \
    X(RewardAmount_Crystal) \
    X(Mission_PlayThreeGames) \
    X(Mission_VisitShop) \
    X(SetList_FirstSteps) \
    X(SetListReq_Complete) \
    X(SetListReq_Streak) \
    X(SetList_NightShift) \
    X(SetListReq_Percentage) \
    X(SetListReq_FullCombo) \
    X(ItemSelectStartHint) \
    X(ItemSelectShield) \
    X(ItemSelectGoldMultiplier) \
    X(ItemSelectWatchAdForShield) \
    X(ResultsNewBest) \
    X(ResultsHome) \
    X(ResultsRetry) \
    X(ResultsRetryTrial) \
    X(ResultsNextSong) \
    X(ResultsDoubleReward) \
    X(ContinueTitle) \
    X(ContinueByAd) \
    X(ContinueFree) \
    X(ContinueByItem) \
    X(OptionsTitle) \
    X(OptionsMasterVolume) \
    X(OptionsAudioLatency) \
    X(OptionsCalibrate) \
    X(OptionsTweakGameplay) \
    X(OptionsGraphics) \
    X(GraphicsLevelLow) \
    X(GraphicsLevelMedium) \
    X(GraphicsLevelHigh) \
    X(OptionsBufferSize) \
    X(OptionsNoteTick) \
    X(OptionsHaptics) \
    X(OptionsClearNotes) \
    X(OptionsMidiEnable) \
    X(OptionsMidiSpeakers) \
    X(OptionsMidiSensitivity) \
    X(OptionsControls) \
    X(OptionsLanguage) \
    X(OptionsFeedback) \
    X(OptionsPrivacyPolicy) \
    X(OptionsTermsOfService) \
    X(OptionsUserId) \
    X(OptionsCopyUserId) \
    X(OptionsClose) \
    X(CareerLockedMessage) \
    X(GDPR_Title) \
    X(GDPR_Body) \
    X(GDPR_PrivacyPolicy) \
    X(GDPR_TermsService) \
    X(GDPR_Confirm) \
    X(Command_SpinWheel) \
    X(Command_GrabWheel) \
    X(Command_TapWheel) \
    X(Command_Beat) \
    X(Command_Submit) \
    X(Command_Cancel) \
    X(Command_ReplaySong) \
    X(Command_Pause) \
    X(Command_Exit) \
    X(Command_Context) \
    X(Command_SpinWheelLeft) \
    X(Command_SpinWheelRight) \
    X(BindingWizardClockwise) \
    X(BindingWizardCounterClockwise) \
    X(BindingWizardSpinCounterClockwise) \
    X(BindingWizardPressAButton) \
    X(BindingWizardAlreadyBound) \
    X(BindingWizardSpinAndSubmit) \
    X(BindingWizardSpinFiveTimes) \
    X(BindingWizardWaitingForInput) \
    X(KeyboardVideoGameController) \
    X(MouseVideoGameController) \
    X(BindingMenuNextProfile) \
    X(BindingMenuDefaults) \
    X(BindingWizardSensitivity) \
    X(SongButtons_Play) \
    X(SongButtons_Trial) \
    X(SongButtons_Retry) \
    X(SongButtons_UnlockLevel) \
    X(CoinsRequired_Title) \
    X(CoinsRequired_Message) \
    X(CoinsRequired_Shop) \
    X(CoinsRequired_Career) \
    X(DailyMenu_Tab_Rewards) \
    X(DailyMenu_Tab_Missions) \
    X(DailyMenu_Title_Rewards) \
    X(DailyMenu_Title_Missions) \
    X(DailyMenu_Day) \
    X(DailyMenu_MissionProgress) \
    X(DailyMenu_Claim) \
    X(DailyMenu_Received) \
    X(Offer_TempHp_Title) \
    X(Offer_TempHp_Message) \
    X(Offer_Energy_Title) \
    X(Offer_Energy_Message) \
    X(Offer_ExtraReward_Title) \
    X(Offer_ExtraReward_Message) \
    X(Offer_Confirm) \
    X(Offer_Close) \
    X(Rating_Title) \
    X(Rating_Hearts_Message) \
    X(Rating_Feedback_Message) \
    X(Rating_Feedback_Button) \
    X(Rating_HighRating_Message) \
    X(Rating_GoToRating_Button) \
    X(Rating_Close) \
    X(Upgrade_Button) \
    X(Upgrade_Ignore)

namespace vurn {

// The game's shared texts that code uses by name (Strings::NotEnoughCoin),
// one reference per key, the key being the entry's own name, each allowed to
// create its key as a placeholder. Entries live for the whole run. Main
// thread only.
class Strings {
public:
// Receives the names of the list one at a time, so NotEnoughCoin becomes a static member
// declaration of that name. It carries no key or value, because the object itself is defined by
// the matching macro in text/Strings.cpp, which walks the same list. A new text therefore needs a
// single new X(...) row, and declaration and definition both follow from it. The row must be a
// valid C++ identifier that no other row or member of the class uses. The macro is undefined right
// after use so that it does not leak into including files.
#define VURN_STRINGS_DECLARE(name) static TranslationReference name;
    // Renaming a row breaks the code that uses the old member at compile time, but the key changes
    // along with it and the compiler checks nothing there, so the translations must hold the new
    // key. A row listed in CacheCapacities has to be renamed there as well. Row order is the order
    // in which the objects are initialized; none of them reads another while being made, so rows
    // can be moved. In the list, each row but the last ends in a backslash: when appending one,
    // give the former last row its backslash, or the macro ends early.
    VURN_STRINGS_ENTRIES(VURN_STRINGS_DECLARE)
#undef VURN_STRINGS_DECLARE

    // The reference registered for an enumeration value (key: the type's
    // name, "_" and the value's name); null for a type not mapped or a value
    // without an entry. Only the editor's modes (EditorMode) are mapped.
    template <engine::NamedEnum E>
    static TranslationReference* TranslationForEnum(E value) {
        // The cast to a 64-bit integer mirrors the one MapEnum uses when it stores the values; if
        // the two differed, lookups could miss. EditorMode::VisualEditor, for instance, becomes
        // the type EditorMode with the number 2 and finds the reference keyed
        // "EditorMode_VisualEditor". Passing the NamedEnum constraint only makes the call compile:
        // the type must also be mapped in TranslatedEnumDictionary to yield a text, so callers
        // have to check for null. The body stays in the header because it is instantiated for the
        // caller's own E, while the dictionary remains private to the source file.
        return TranslationForEnumValue(std::type_index(typeid(E)), static_cast<std::int64_t>(value));
    }
    // The title of a reward or level grant; null for a value outside the kinds.
    static TranslationReference* GetTranslationForUnlockType(UnlockType unlockType);
    // The name of a difficulty: Easy and Normal their own, Hard for Hard,
    // Expert and QZ; null for any other.
    static TranslationReference* TranslationForDifficulty(TrackData::DifficultyType difficulty);

private:
    // Taking a type and a plain integer lets one compiled function serve any enumeration and keeps
    // the dictionary's types out of this header. It searches by type and then by value, and a miss
    // at either step gives null. The value is the enumerator's number, not its position in the
    // name table; nothing checks that it belongs to the type, so EditorMode with 6 simply finds
    // nothing, as its values end at 5. The dictionary owns the returned object and drops no
    // entries while the program runs, so callers may keep the pointer but must not delete it.
    static TranslationReference* TranslationForEnumValue(std::type_index type, std::int64_t value);
};

} // namespace vurn
