// DebugInputMapperGUI: the listening elements' lives, the polling of every
// controller, and the overlay's drawing in ImGui.
#include "debug/input/DebugInputMapperGUI.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>

#include "debug/panel/DebugOptionsPanel.h"
#include "engine/EnumNames.h"
#include "engine/application/Screen.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/imgui/ImGuiLayer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "framework/assets/AssetReferenceHelpers.h"
#include "framework/game/GlobalReferences.h"
#include "input/GameController.h"
#include "input/SerializableControls.h"
#include "play/Track.h"
#include "playerdata/PlayerServiceManager.h"
#include "text/TranslationSystem.h"

namespace vurn {
namespace {

using input_commands::ActionSets;
using input_commands::VurnCommands;

// Keeps two lists of recently used inputs and draws them as clickable buttons: keys bound to a
// command, and controls that the controllers report as used. Awake registers the object as the
// current instance and hooks Draw into the ImGui layer. Update gathers the controllers and calls
// Step, which polls them, drops what has expired and sorts the rest. Draw then reads the lists and
// changes an element's lock when its button is clicked. Elements of both lists take their ids from
// one shared counter, which gives the age order and the ImGui ids. Times are unscaled seconds, so
// the lists keep moving while the play is paused.
const engine::RegisterType<DebugInputMapperGUI, engine::MonoBehaviour> registration{"vurn::DebugInputMapperGUI"};

engine::Handle<DebugInputMapperGUI> g_instance;

template <class E>
std::vector<E> ValuesOf() {
    std::vector<E> values;
    for (const auto& entry : engine::EnumTable<E>()) values.push_back(entry.value);
    return values;
}

template <class E>
std::string NameOf(E value) {
    return std::string(engine::EnumToName(value));
}

// Taking the maximum means the deadline can move later but never earlier. Input at 3.0 sets it to
// 4.0.
void KeepAlive(DebugInputMapperGUI::InputListeningElement& element, float now) {
    element.keepUntilTime = std::max(element.keepUntilTime, now + DebugInputMapperGUI::KeepSeconds);
}

// Locked elements get their deadline renewed first, so an element unlocked later still has the
// rest of that second before it goes. The comparison is strict: with a deadline of 4.0 an element
// survives a step at exactly 4.0 and goes at 4.01.
template <class Element>
void Expire(std::vector<Element>& elements, float now) {
    for (Element& e : elements)
        if (e.locked) KeepAlive(e, now);
    std::erase_if(elements, [now](const Element& e) { return !e.locked && now > e.keepUntilTime; });
}

// Ids are handed out in rising order, so the smaller id is the older element. Sorting moves
// elements within the vector, so pointers from the lookup methods must not be kept across it.
template <class Element>
void SortByLockThenAge(std::vector<Element>& elements) {
    std::stable_sort(elements.begin(), elements.end(), [](const Element& a, const Element& b) {
        if (a.locked != b.locked) return a.locked;
        return a.inputId < b.inputId;
    });
}

// Every game controller of the input services.
void CollectControllers(std::vector<IGameController*>& out) {
    // Cleared before the manager is tested: Update reuses the same vector every frame, and without
    // a manager last frame's pointers would otherwise remain.
    out.clear();
    PlayerServiceManager* manager = PlayerServiceManager::Instance();
    if (!manager) return;
    for (IPlayerGameController* controller : manager->GetAllGameControllers())
        if (auto* game = dynamic_cast<IGameController*>(controller)) out.push_back(game);
}

ImVec4 ToImGui(engine::Color c) { return ImVec4(c.r, c.g, c.b, c.a); }

} // namespace

DebugInputMapperGUI* DebugInputMapperGUI::Instance() { return g_instance.Get(); }

DebugInputMapperGUI& DebugInputMapperGUI::GetOrCreate() {
    if (DebugInputMapperGUI* existing = Instance()) return *existing;
    engine::GameObject* object = engine::GameObject::Create(ObjectName);
    return *object->AddComponent<DebugInputMapperGUI>();
}

void DebugInputMapperGUI::Toggle() {
    DebugInputMapperGUI& overlay = GetOrCreate();
    overlay.SetDisplay(!overlay.display());
}

// The canvas is optional: without the global references, a loaded asset or a matching template it
// stays null, which is why its other uses test for null. It starts inactive to match the hidden
// state.
void DebugInputMapperGUI::Awake() {
    g_instance = engine::Handle<DebugInputMapperGUI>(this);
    if (GlobalReferences* references = GlobalReferences::Instance()) {
        engine::Object* asset = nullptr;
        if (AssetReferenceHelpers::TryGetLoadedAsset(&references->blockerCanvasTemplate, asset, true))
            if (auto* canvasTemplate = dynamic_cast<engine::ObjectTemplate*>(asset)) {
                blockerCanvas = engine::Instantiate(canvasTemplate);
                if (blockerCanvas) blockerCanvas->SetActive(false);
            }
    }
    if (engine::ImGuiLayer* layer = engine::ImGuiLayer::Current()) m_drawer = layer->AddDrawer([this] { Draw(); });
}

// The registered drawer captures this object, so it has to leave the layer before the object is
// gone. A drawer id of 0 means none was registered.
void DebugInputMapperGUI::OnDestroy() {
    if (engine::ImGuiLayer* layer = engine::ImGuiLayer::Current(); layer && m_drawer) layer->RemoveDrawer(m_drawer);
    if (blockerCanvas) engine::Destroy(blockerCanvas);
    blockerCanvas = nullptr;
}

void DebugInputMapperGUI::SetDisplay(bool show) {
    // Returning on an unchanged state keeps repeated calls from pausing the play again, and lets
    // Step call this with false on each frame the options panel is visible.
    if (show == m_display) return;
    m_display = show;
    if (!show) {
        if (blockerCanvas) blockerCanvas->SetActive(false);
        return;
    }
    if (Track* track = Track::Instance()) track->PauseGame();
    if (blockerCanvas) blockerCanvas->SetActive(true);
}

void DebugInputMapperGUI::Update() {
    static std::vector<IGameController*> controllers;
    CollectControllers(controllers);
    Step(engine::Time::unscaledTime(), controllers);
}

// Hiding goes through SetDisplay so that the blocking canvas goes down with the overlay. Polling
// comes before expiry so that input seen in this step renews its element first: a key held across
// a two-second gap between steps keeps its element and its id.
void DebugInputMapperGUI::Step(float now, std::span<IGameController* const> controllers) {
    if (DebugOptionsPanel* panel = DebugOptionsPanel::Instance(); panel && panel->IsPanelVisible()) SetDisplay(false);
    if (!m_display) return;
    PollAllKeys(now, controllers);
    Expire(activeMappedInputs, now);
    Expire(activeUnmappedInputs, now);
    SortActiveInputs();
}

void DebugInputMapperGUI::PollAllKeys(float now, std::span<IGameController* const> controllers) {
    // The enumerations are fixed, so their values are gathered once instead of on every poll.
    static const std::vector<VurnCommands> commands = ValuesOf<VurnCommands>();
    static const std::vector<ActionSets> actionSets = ValuesOf<ActionSets>();
    std::vector<std::unique_ptr<AbstractSerializableControl>> used;
    for (IGameController* controller : controllers) {
        if (!controller) continue;
        used.clear();
        controller->GetAllInputThatWasUsed(used);
        for (auto& control : used)
            if (control) GotInputForUnmappedControl(std::move(control), controller, now);
        for (VurnCommands command : commands)
            for (ActionSets set : actionSets)
                for (IKey* key : controller->GetKeyHandles(set, command)) {
                    if (!key) continue;
                    // One key can pass several of these tests in a poll; the first creates or
                    // finds its element and the others merely refresh it with the same time. The
                    // mouse and joystick tests compare squared lengths, so a stick must be pushed
                    // beyond about 0.71, while the plain value must exceed 0.5 in either
                    // direction.
                    if (key->IsPressed()) GotInputForMappedKey(key, set, command, now);
                    if (key->GetMouseDelta().sqrMagnitude() > InputThreshold) GotInputForMappedKey(key, set, command, now);
                    if (std::abs(key->Value()) > InputThreshold) GotInputForMappedKey(key, set, command, now);
                    if (key->GetJoystick().sqrMagnitude() > InputThreshold) GotInputForMappedKey(key, set, command, now);
                }
    }
}

DebugInputMapperGUI::MappedInputListeningElement* DebugInputMapperGUI::GetActiveMappedListeningElementForKey(
    const IKey* key) {
    for (MappedInputListeningElement& e : activeMappedInputs)
        if (e.key == key) return &e;
    return nullptr;
}

// Controls are matched by mapping and not by address, because a poll delivers them as freshly
// owned objects. The controller is compared too, so the same control on two controllers gives two
// elements.
DebugInputMapperGUI::UsedInputListeningElement* DebugInputMapperGUI::GetActiveUnmappedListeningElementForKey(
    const AbstractSerializableControl& control, const IGameController* controller) {
    for (UsedInputListeningElement& e : activeUnmappedInputs)
        if (e.gameController == controller && e.control && e.control->IsTheSameMapping(&control)) return &e;
    return nullptr;
}

// Elements are found by key alone. A key reached through several action sets or commands therefore
// has one element, labelled with the pair that was met first.
void DebugInputMapperGUI::GotInputForMappedKey(IKey* key, ActionSets actionSet, VurnCommands command, float now) {
    MappedInputListeningElement* element = GetActiveMappedListeningElementForKey(key);
    if (!element) {
        MappedInputListeningElement made;
        made.key = key;
        made.vurnCommand = command;
        made.actionSet = actionSet;
        made.firstGotInputAtTime = now;
        made.inputId = newInputId++;
        activeMappedInputs.insert(activeMappedInputs.begin(), made);
        // The address is taken after the insertion, which may have moved the vector's storage.
        element = &activeMappedInputs.front();
    }
    element->lastGotInputAtTime = now;
    KeepAlive(*element, now);
}

// Takes ownership of the control. A new element keeps it; when a matching element exists, the
// passed one is destroyed on return and the element's own control stays.
void DebugInputMapperGUI::GotInputForUnmappedControl(std::unique_ptr<AbstractSerializableControl> control,
                                                     IGameController* controller, float now) {
    // The lookup has to come before the move below, which leaves the parameter null.
    UsedInputListeningElement* element = GetActiveUnmappedListeningElementForKey(*control, controller);
    if (!element) {
        UsedInputListeningElement made;
        made.control = std::move(control);
        made.gameController = controller;
        made.firstGotInputAtTime = now;
        made.inputId = newInputId++;
        activeUnmappedInputs.insert(activeUnmappedInputs.begin(), std::move(made));
        element = &activeUnmappedInputs.front();
    }
    element->lastGotInputAtTime = now;
    KeepAlive(*element, now);
}

void DebugInputMapperGUI::SortActiveInputs() {
    SortByLockThenAge(activeMappedInputs);
    SortByLockThenAge(activeUnmappedInputs);
}

// The colour starts halfway to green at the moment of input and returns to the base over
// FreshSeconds: 0.1 seconds after input, fresh is 0.5 and t is 0.25. Opacity depends on the time
// left until the deadline: with 0.25 seconds left it is 0.25 / 0.5 = 0.5, and with half a second
// or more it is full. A locked element stays opaque because its deadline is renewed at each step.
engine::Color DebugInputMapperGUI::GetColorForActiveInput(const InputListeningElement& element, float now) {
    const engine::Color base = element.locked ? engine::Color(1.0f, 0.92f, 0.016f, 1.0f) : engine::Color::white;
    const float fresh = 1.0f - std::clamp((now - element.lastGotInputAtTime) / FreshSeconds, 0.0f, 1.0f);
    const float t = 0.5f * fresh;
    const engine::Color green = engine::Color::green;
    engine::Color c(base.r + (green.r - base.r) * t, base.g + (green.g - base.g) * t, base.b + (green.b - base.b) * t, 1.0f);
    c.a = std::clamp((element.keepUntilTime - now) / FadeSeconds, 0.0f, 1.0f);
    return c;
}

void DebugInputMapperGUI::Draw() {
    if (commandNames.empty())
        for (const auto& entry : engine::EnumTable<VurnCommands>()) commandNames.emplace_back(entry.name);
    if (!m_display) return;
    const float now = engine::Time::unscaledTime();
    const ImVec2 size(static_cast<float>(engine::Screen::width()) - 20.0f, static_cast<float>(engine::Screen::height()) - 20.0f);
    ImGui::SetNextWindowPos(ImVec2(10, 10));
    ImGui::SetNextWindowSize(size);
    ImGui::Begin("Input Debugger", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoSavedSettings);

    ImGui::BeginChild("Commands", ImVec2(420, size.y * 0.6f), true);
    for (int i = 0; i < static_cast<int>(commandNames.size()); ++i) {
        // The buttons in this loop share one label, and ImGui derives a widget's identity from its
        // label, so the index is pushed to tell them apart.
        ImGui::PushID(i);
        ImGui::Text("%d - %s", i, commandNames[static_cast<std::size_t>(i)].c_str());
        ImGui::SameLine(200);
        ImGui::TextUnformatted(":");
        ImGui::SameLine();
        if (ImGui::Button("???", ImVec2(200, 0))) focusInsertCommandIndex = i;
        ImGui::PopID();
    }
    // Nothing edits the commands yet: the focus does not outlast the draw.
    if (focusReplaceIndex < 0) focusInsertCommandIndex = -1;
    ImGui::EndChild();

    auto button = [now](InputListeningElement& element, const std::string& text) {
        ImGui::SameLine();
        // Two elements can carry the same text, so the id tells their buttons apart. Since both
        // streams draw from one counter, ids do not clash between them either.
        ImGui::PushID(element.inputId);
        ImGui::PushStyleColor(ImGuiCol_Text, ToImGui(GetColorForActiveInput(element, now)));
        const float width = std::max(150.0f, ImGui::CalcTextSize(text.c_str()).x + 16.0f);
        // A click changes the lock at once, but the order changes at the next step's sort, so the
        // list is not rearranged while it is being drawn.
        if (ImGui::Button(text.c_str(), ImVec2(width, 0))) element.locked = !element.locked;
        ImGui::PopStyleColor();
        ImGui::PopID();
    };
    ImGui::TextUnformatted("Mapped Input Stream: ");
    for (MappedInputListeningElement& e : activeMappedInputs)
        button(e, NameOf(e.actionSet) + "|" + NameOf(e.vurnCommand) + "|" + (e.key ? e.key->GetName() : std::string()));
    ImGui::TextUnformatted("Unmapped Input Stream: ");
    for (UsedInputListeningElement& e : activeUnmappedInputs) {
        std::string controllerName;
        if (e.gameController) {
            const std::string key = e.gameController->GetTranslationKeyOrName();
            TranslationSystem* translations = TranslationSystem::Instance();
            // Without a translation system the key itself is shown.
            controllerName = translations ? translations->GetTranslationOrKey(key) : key;
        }
        button(e, controllerName + "|" + (e.control ? e.control->Name() : std::string()));
    }
    ImGui::End();
}

} // namespace vurn
