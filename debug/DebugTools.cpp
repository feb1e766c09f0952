// DebugTools: bringing the layer, the panel and the options up, and the tools' keys.
#include "debug/DebugTools.h"

#include "core/debug/DebugOptions.h"
#include "debug/VurnDebugPanelWrapper.h"
#include "debug/input/DebugInputMapperGUI.h"
#include "debug/panel/DebugOptionsPanel.h"
#include "engine/ProcessInstance.h"
#include "engine/imgui/ImGuiLayer.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCodes.h"
#include "engine/render/RenderPipeline.h"
#include "engine/scene/Engine.h"
#include "input/InputMappingSeams.h"
#include "server/offline/OfflineRequestManager.h"

namespace vurn {

std::unique_ptr<DebugTools> DebugTools::Start() {
    std::unique_ptr<DebugTools> tools(new DebugTools());
    tools->m_layer = std::make_unique<engine::ImGuiLayer>();
    // The pipeline is handed a bare pointer while `m_layer` keeps ownership, so the destructor has
    // to withdraw it.
    engine::RenderPipeline::SetImmediateOverlay(tools->m_layer.get());
    tools->m_panel = std::make_shared<DebugOptionsPanel>();
    engine::ProcessInstance<DebugOptionsPanel>::Install(tools->m_panel);
    // The same panel is registered a second time under its interface, and the destructor removes
    // both entries.
    engine::ProcessInstance<IInputDebugPanel>::Install(std::static_pointer_cast<IInputDebugPanel>(tools->m_panel));
    DebugOptionsPanel* panel = tools->m_panel.get();
    tools->m_layer->AddDrawer([panel] { panel->Draw(); });
    DebugOptions::Load();
    VurnDebugPanelWrapper::SetupConsole();
    VurnDebugPanelWrapper::ApplySettingsAfterLoad();
    OfflineRequestManager::developmentKeys = true;
    // The object lives on the heap, so this pointer stays good when the unique_ptr is returned to
    // the caller.
    DebugTools* raw = tools.get();
    // Subscribed last, once the layer and panel that Update dereferences exist.
    tools->m_frame = engine::Engine::onBeforeRender().SubscribeScoped([raw] { raw->Update(); });
    return tools;
}

// Members are still alive in this body, so the panel and layer pointers can be matched against
// what was installed.
DebugTools::~DebugTools() {
    OfflineRequestManager::developmentKeys = false;
    engine::ProcessInstance<IInputDebugPanel>::Remove(m_panel.get());
    engine::ProcessInstance<DebugOptionsPanel>::Remove(m_panel.get());
    // Clears the overlay only while it is still this layer; one set since then stays in place.
    if (engine::RenderPipeline::immediateOverlay() == m_layer.get()) engine::RenderPipeline::SetImmediateOverlay(nullptr);
}

void DebugTools::Update() {
    // Keys typed into the panel's fields are the panel's.
    if (m_layer->WantsKeyboard()) return;
    // Reached only when the layer does not want the keyboard, so neither F1 nor F2 toggles
    // anything during typing.
    if (engine::Input::GetKeyDown(engine::KeyCode::F1)) m_panel->ToggleVisible();
    if (engine::Input::GetKeyDown(engine::KeyCode::F2)) DebugInputMapperGUI::Toggle();
}

} // namespace vurn
