// MidiGameController: the driver's events into channel data, and the note, knob and knob-button key rules.
#include "input/MidiGameController.h"

#include <algorithm>

#include "core/math/MathUtils.h"
#include "engine/input/MidiDriver.h"
#include "input/SerializableControls.h"
#include "input/UserMappingStore.h"

namespace vurn {

using C = input_commands::VurnCommands;

// Collects MIDI events into per-channel arrays and derives key state from them. SetMidiDevice
// subscribes the handlers; they write into m_notes and m_knobs, and OnUpdateStart rolls that state
// over to the next frame. UpdateController lets the driver update before it reads the arrays
// through UpdateKey, so keys see the newest events. Mapping changes go to the base class and,
// while IsModifyingMapping is set, also to the user mapping store, whose answer decides
// WasModified.
MidiGameController::MidiGameController()
    : m_notes(std::make_unique<std::array<NoteChannelData, CHANNEL_COUNT>>()),
      m_knobs(std::make_unique<std::array<KnobChannelData, CHANNEL_COUNT>>()) {
    bindableCommands = {C::MidiWheelDelta, C::MidiGrabWheel, C::TapWheelButton, C::TapDrumButton,
                        C::Submit,         C::Cancel,        C::Context};
}

std::string MidiGameController::GetTranslationKeyOrName() { return "Midi " + (m_device ? m_device->name : ""); }

void MidiGameController::SetMidiDevice(std::shared_ptr<MidiDevice> device) {
    m_device = std::move(device);
    // A null device is stored but subscribes nothing, and Accepts then turns every event away. A
    // later device needs no new subscriptions, because the handlers compare each event's source
    // with the current m_device.
    if (!m_device || m_hasRegisteredDelegates) return;
    engine::MidiDriver& driver = engine::MidiDriver::Instance();
    // The handlers capture this, so the subscriptions are kept in a member and must not outlive
    // the controller.
    m_subscriptions.push_back(driver.controlChange.SubscribeScoped(
        [this](std::uint32_t s, int c, int k, int v) { OnControlChange(s, c, k, v); }));
    m_subscriptions.push_back(
        driver.noteOn.SubscribeScoped([this](std::uint32_t s, int c, int n, int v) { OnNoteOn(s, c, n, v); }));
    m_subscriptions.push_back(
        driver.noteOff.SubscribeScoped([this](std::uint32_t s, int c, int n) { OnNoteOff(s, c, n); }));
    m_subscriptions.push_back(driver.updateStart.SubscribeScoped([this] { OnUpdateStart(); }));
    m_hasRegisteredDelegates = true;
}

bool MidiGameController::Accepts(std::uint32_t source, int channel, int number) const {
    // A message outside 16 channels of 128 numbers names nothing these arrays hold.
    return m_device && source == m_device->midiId && channel >= 0 && channel < CHANNEL_COUNT && number >= 0 &&
           number < NOTE_COUNT;
}

void MidiGameController::OnControlChange(std::uint32_t source, int channel, int control, int value) {
    if (!Accepts(source, channel, control)) return;
    KnobChannelData& knobs = (*m_knobs)[static_cast<std::size_t>(channel)];
    knobs.knobWasMoved[static_cast<std::size_t>(control)] = true;
    // Values are appended rather than overwritten, because UpdateKey adds up every knob message
    // since the last reset. The mask keeps the value within 0 to 127.
    knobs.knobValue[static_cast<std::size_t>(control)].push_back(static_cast<std::uint8_t>(value & 0x7f));
}

void MidiGameController::OnNoteOn(std::uint32_t source, int channel, int note, int velocity) {
    if (!Accepts(source, channel, note)) return;
    NoteChannelData& notes = (*m_notes)[static_cast<std::size_t>(channel)];
    const auto n = static_cast<std::size_t>(note);
    notes.gotInputThisFrame[n] = true;
    notes.isNoteOn[n] = true;
    notes.noteOnVelocity[n] = static_cast<std::uint8_t>(velocity & 0x7f);
}

void MidiGameController::OnNoteOff(std::uint32_t source, int channel, int note) {
    if (!Accepts(source, channel, note)) return;
    NoteChannelData& notes = (*m_notes)[static_cast<std::size_t>(channel)];
    // gotInputThisFrame is left set on purpose: a note struck and released between two update
    // starts then reads isPressed false but isPressedThisFrame true, so a short tap is not lost.
    notes.isNoteOn[static_cast<std::size_t>(note)] = false;
    notes.noteOnVelocity[static_cast<std::size_t>(note)] = 0;
}

void MidiGameController::OnUpdateStart() {
    for (int c = 0; c < CHANNEL_COUNT; ++c) {
        NoteChannelData& notes = (*m_notes)[static_cast<std::size_t>(c)];
        // Copy the held state before new events change it. Unlike knob movement, isNoteOn is not
        // cleared here, since a held note lasts until its note-off.
        notes.noteWasOn = notes.isNoteOn;
        notes.gotInputThisFrame.fill(false);
        KnobChannelData& knobs = (*m_knobs)[static_cast<std::size_t>(c)];
        // This copy has to come before the loop below, which clears knobWasMoved. Only knobs that
        // moved have values to drop.
        knobs.knobWasMoving = knobs.knobWasMoved;
        for (std::size_t k = 0; k < NOTE_COUNT; ++k)
            if (knobs.knobWasMoved[k]) {
                knobs.knobValue[k].clear();
                knobs.knobWasMoved[k] = false;
            }
    }
}

void MidiGameController::UpdateKey(MidiKey& key) const {
    // Channel 16 reads every channel; a channel or number the arrays do not hold reads nothing.
    const int first = key.midiChannel == MidiKey::kAllChannels ? 0 : key.midiChannel;
    // Channel 16 gives the range 0 to 15; channel 3 gives 3 to 3. The check that follows must stay
    // ahead of the loops, as it keeps first, last and the note number within the arrays.
    const int last = key.midiChannel == MidiKey::kAllChannels ? CHANNEL_COUNT - 1 : key.midiChannel;
    if (key.noteNumber >= NOTE_COUNT || key.midiChannel > MidiKey::kAllChannels) {
        key.isPressed = key.wasPressed = key.isPressedThisFrame = false;
        key.value = 0.0f;
        return;
    }
    const auto n = static_cast<std::size_t>(key.noteNumber);
    if (!key.isKnob) {
        bool on = false, wasOn = false, input = false;
        std::uint8_t velocity = 0;
        for (int c = first; c <= last; ++c) {
            const NoteChannelData& notes = (*m_notes)[static_cast<std::size_t>(c)];
            on = on || notes.isNoteOn[n];
            wasOn = wasOn || notes.noteWasOn[n];
            input = input || notes.gotInputThisFrame[n];
            // Across several channels the strongest note wins: velocities 20 and 64 give 64, so
            // the key's value is 64 / 127, about 0.5.
            velocity = std::max(velocity, notes.noteOnVelocity[n]);
        }
        key.isPressed = on;
        key.wasPressed = wasOn;
        key.value = static_cast<float>(velocity) / 127.0f;
        key.isPressedThisFrame = input;
        return;
    }
    if (!key.isKnobButton) {
        bool moved = false, moving = false;
        float value = 0.0f;
        for (int c = first; c <= last; ++c) {
            const KnobChannelData& knobs = (*m_knobs)[static_cast<std::size_t>(c)];
            moved = moved || knobs.knobWasMoved[n];
            moving = moving || knobs.knobWasMoving[n];
            for (std::uint8_t b : knobs.knobValue[n]) {
                // Both encodings end as an offset around 64. Unsigned: 64 gives 0, 96 gives 32 /
                // 128 = 0.25 and 0 gives -0.5. Signed: 1 becomes -63, wraps to 65 and gives 1 /
                // 128, while 127 becomes 63 and gives -1 / 128. The steps are summed, so two
                // signed messages of 1 give 2 / 128.
                const int offset = key.isSigned ? MathUtils::Repeat(b - 64, 128) : b;
                value += static_cast<float>(offset - 64) / 128.0f;
            }
        }
        key.isPressed = moved;
        key.wasPressed = moving;
        // A knob counts as pressed this frame only when movement begins; while it keeps moving
        // from frame to frame, only isPressed stays true.
        key.isPressedThisFrame = moved && !moving;
        key.value = value;
        return;
    }
    // Start from the last known state, because a frame without messages must leave a held button
    // held. The last message decides pressed, while any remembers a press that was already
    // released: 127 then 0 gives pressed false, any true and value 0.
    bool pressed = key.isPressed, any = false;
    for (int c = first; c <= last; ++c)
        for (std::uint8_t b : (*m_knobs)[static_cast<std::size_t>(c)].knobValue[n]) {
            key.value = static_cast<float>(b) / 127.0f;
            pressed = b != 0;
            any = any || pressed;
        }
    key.isPressedThisFrame = any && !key.wasPressed;
    key.wasPressed = key.isPressed;
    key.isPressed = pressed;
}

void MidiGameController::UpdateController() {
    engine::MidiDriver::Instance().Update();
    for (const auto& key : keys) UpdateKey(*key);
}

void MidiGameController::GetAllInputThatWasUsed(
    std::vector<std::unique_ptr<AbstractSerializableControl>>& unmappedInput) {
    for (int c = 0; c < CHANNEL_COUNT; ++c)
        for (int n = 0; n < NOTE_COUNT; ++n) {
            const auto i = static_cast<std::size_t>(n);
            // Each control names the exact channel it was seen on, 0 to 15, and not the
            // all-channels value. A number that had both note and knob input yields two controls.
            auto add = [&](bool knob) {
                auto control = std::make_unique<MidiSerializableControl>();
                control->isKnob = knob;
                control->midiChannel = static_cast<std::uint8_t>(c);
                control->noteNumber = static_cast<std::uint8_t>(n);
                unmappedInput.push_back(std::move(control));
            };
            if ((*m_notes)[static_cast<std::size_t>(c)].gotInputThisFrame[i]) add(false);
            if ((*m_knobs)[static_cast<std::size_t>(c)].knobWasMoved[i]) add(true);
        }
}

IUserMappingStore& MidiGameController::Store() { return UserMappingStores::Midi(); }

void MidiGameController::MarkIf(bool changed) {
    if (IsModifyingMapping && changed) WasModified = true;
}

void MidiGameController::AddMapping(ActionSets actionSet, VurnCommands command, std::shared_ptr<IKey> key) {
    // The base class takes the binding whether or not an edit is open; the store hears of it only
    // during an edit and only for a MidiKey.
    BaseGameControllerWithKey::AddMapping(actionSet, command, key);
    auto* midi = dynamic_cast<MidiKey*>(key.get());
    if (midi && IsModifyingMapping) MarkIf(Store().AddMapping(*this, actionSet, command, midi));
}

void MidiGameController::RemoveMapping(ActionSets actionSet, VurnCommands command, const IKey* key) {
    // The store is told after the lists let go of the key.
    const auto keep = SharedKey(key);
    // This call may release the last other owner of the key; keep holds it alive for the cast and
    // the store call below.
    BaseGameControllerWithKey::RemoveMapping(actionSet, command, key);
    const auto* midi = dynamic_cast<const MidiKey*>(key);
    if (midi && IsModifyingMapping)
        MarkIf(Store().RemoveMapping(*this, actionSet, command, const_cast<MidiKey*>(midi)));
}

void MidiGameController::ModifyMapping(ActionSets actionSet, VurnCommands command, IKey* key) {
    auto* midi = dynamic_cast<MidiKey*>(key);
    if (midi && IsModifyingMapping) MarkIf(Store().ModifyMapping(*this, actionSet, command, midi));
}

void MidiGameController::ResetMappingsToDefaults() {
    if (!Store().ResetMappingsToDefaults(*this)) return;
    // Both flags are raised for the length of the save and lowered afterwards, which also ends an
    // edit that was open. If the store reports no reset, neither the flags nor the saved mappings
    // are touched.
    IsModifyingMapping = WasModified = true;
    SaveMapping();
    IsModifyingMapping = WasModified = false;
}

void MidiGameController::SaveMapping() { Store().SaveUserMappings(); }

} // namespace vurn
