// BindingMenuScreen: the binding menu's own canvas, made once from its template.
#include "playmenus/binding/BindingMenuScreen.h"

#include "engine/Log.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/content/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "playmenus/binding/InteractiveInputBindingMenu.h"

namespace vurn {

namespace {

// One handle, kept for the whole process, is shared by Open, which fills it on first use, and
// Current, which only reads it. Open builds a canvas, puts the menu from the template under it and
// from then on shows that same menu again.
engine::Handle<InteractiveInputBindingMenu>& BindingScreenMenu() {
    static engine::Handle<InteractiveInputBindingMenu> menu;
    return menu;
}

} // namespace

InteractiveInputBindingMenu* BindingMenuScreen::Current() { return BindingScreenMenu().Get(); }

InteractiveInputBindingMenu* BindingMenuScreen::Open() {
    engine::Handle<InteractiveInputBindingMenu>& menu = BindingScreenMenu();
    if (!menu) {
        auto* made = engine::Resources::Load<engine::ObjectTemplate>("Binding Menu");
        // The template is checked before the screen is created, so this failure leaves nothing to
        // clean up and the next Open tries again.
        if (!made) {
            engine::Log::Error("The binding menu's template \"Binding Menu\" is missing: the menu cannot open");
            return nullptr;
        }
        engine::GameObject* screen = engine::GameObject::Create("Binding Menu Screen");
        screen->AddComponent<engine::RectTransform>();
        auto* canvas = screen->AddComponent<engine::Canvas>();
        canvas->SetRenderMode(engine::RenderMode::ScreenSpaceOverlay);
        canvas->SetOverrideSorting(true);
        canvas->SetSortingOrder(SortingOrder);
        auto* scaler = screen->AddComponent<engine::CanvasScaler>();
        scaler->uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
        scaler->referenceResolution = {1080.0f, 1920.0f};
        // Halfway between 0 and 1, width and height weigh equally in the scaling.
        scaler->matchWidthOrHeight = 0.5f;
        screen->AddComponent<engine::GraphicRaycaster>();
        // The handle outlives scene changes, so the screen it points into must survive them as
        // well.
        engine::DontDestroyOnLoad(screen);
        engine::GameObject* object = engine::Instantiate(made, screen->transform());
        menu = object ? object->GetComponent<InteractiveInputBindingMenu>() : nullptr;
        if (!menu) {
            engine::Log::Error("The binding menu's template \"Binding Menu\" holds no binding menu");
            // The screen is already exempt from scene unloading, so without this each failed
            // attempt would leave another empty canvas behind.
            engine::Destroy(screen);
            return nullptr;
        }
    }
    // New and reused menus both pass here; the object is activated first so that OpenMenu runs on
    // an active one.
    menu->gameObject()->SetActive(true);
    menu->OpenMenu(false);
    return menu.Get();
}

} // namespace vurn
