// Tests of the selection helper (the modal message keeps the selection, the
// walk past inactive selectables is bounded) and of the fill amount's private
// material copy.
#include <gtest/gtest.h>

#include "engine/render/Material.h"
#include "engine/testing/SceneTest.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "text/widgets/EventSystemHelper.h"
#include "text/widgets/FillAmountPropertySetter.h"
#include "ui/menus/ModalDialogSeam.h"
#include "ui/menus/VurnMenu.h"

namespace vurn {
namespace {

// Reports itself active at all times. The test sets the menu, which lets the helper tell a request
// from the dialog itself from a request by another menu.
class QueuedDialog : public IModalMessageDialogState {
public:
    const IVurnMenu* menu = nullptr;
    bool IsActive() const override { return true; }
    const IVurnMenu* DialogMenu() const override { return menu; }
};

class CountingGraphic : public engine::Graphic {
public:
    int dirtied = 0;
    void SetMaterialDirty() override {
        // Counts first and then passes the call on, so the graphic still behaves as usual.
        ++dirtied;
        Graphic::SetMaterialDirty();
    }
};

using SelectionAndFillTest = engine::testing::SceneTest;

TEST_F(SelectionAndFillTest, AQueuedModalMessageKeepsTheSelectionUnlessTheDialogAsks) {
    Make("Events")->AddComponent<engine::EventSystem>();
    Step();
    engine::GameObject* first = Make("First");
    engine::GameObject* second = Make("Second");
    // No dialog is installed yet, so a request without a menu is accepted. This gives the later
    // refusal a selection to preserve.
    ASSERT_TRUE(EventSystemHelper::SetSelectedSceneObject(first, nullptr));
    QueuedDialog dialog;
    dialog.menu = MakeRect("Dialog")->gameObject()->AddComponent<VurnMenu>();
    auto* otherMenu = MakeRect("Menu")->gameObject()->AddComponent<VurnMenu>();
    // The seam now points at a local object, so it has to be removed again before the test
    // returns.
    engine::ProcessInstance<IModalMessageDialogState>::InstallSelf(&dialog);
    // A refused request returns false and leaves the earlier selection in place. The same request
    // made for the dialog's own menu goes through.
    EXPECT_FALSE(EventSystemHelper::SetSelectedSceneObject(second, otherMenu));
    EXPECT_EQ(engine::EventSystem::current()->currentSelectedGameObject(), first);
    EXPECT_TRUE(EventSystemHelper::SetSelectedSceneObject(second, dialog.menu));
    EXPECT_EQ(engine::EventSystem::current()->currentSelectedGameObject(), second);
    engine::ProcessInstance<IModalMessageDialogState>::Remove(&dialog);
}

TEST_F(SelectionAndFillTest, TheWalkToAnActiveNeighbourStopsAfterTenSteps) {
    auto* a = Make("A")->AddComponent<engine::Selectable>();
    auto* b = Make("B")->AddComponent<engine::Selectable>();
    auto* c = Make("C")->AddComponent<engine::Selectable>();
    engine::Navigation toB, toA;
    // A leads left to B and B leads up to A, both inactive. Ten steps is an even number, so the
    // walk ends back on A; an odd limit would end on B.
    toB.selectOnLeft = b;
    toA.selectOnUp = a;
    a->SetNavigation(toB);
    b->SetNavigation(toA);
    a->gameObject()->SetActive(false);
    b->gameObject()->SetActive(false);
    // A loop of inactive neighbours ends where ten steps leave it.
    EXPECT_EQ(EventSystemHelper::FindNextActive(a->gameObject()), a->gameObject());
    EXPECT_EQ(EventSystemHelper::FindNextActive(nullptr), nullptr);
    // Pointing A at the active C shows that the walk stops at the first active neighbour instead
    // of using up its ten steps.
    engine::Navigation toC;
    toC.selectOnLeft = c;
    a->SetNavigation(toC);
    EXPECT_EQ(EventSystemHelper::FindNextActive(a->gameObject()), c->gameObject());
    engine::GameObject* plain = Make("Plain");
    plain->SetActive(false);
    // Without a Selectable there is no neighbour to follow, so even an inactive object is returned
    // as it is.
    EXPECT_EQ(EventSystemHelper::FindNextActive(plain), plain);
}

TEST_F(SelectionAndFillTest, TheFillGoesIntoOneMaterialCopyDirtiedOnlyOnAChange) {
    engine::GameObject* object = MakeRect("Fill")->gameObject();
    auto* graphic = object->AddComponent<CountingGraphic>();
    auto* fill = object->AddComponent<FillAmountPropertySetter>();
    engine::Material base("Fill Material");
    engine::Material* copy = fill->GetModifiedMaterial(&base);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, &base);
    Step();
    // The count is taken after a step, so dirtying caused by the set-up is not mistaken for the
    // change of fill.
    const int before = graphic->dirtied;
    fill->fillAmount = 0.25f;
    Step();
    EXPECT_EQ(graphic->dirtied, before + 1);
    // Three more steps with the same fill must not dirty the graphic again.
    Step(3);
    EXPECT_EQ(graphic->dirtied, before + 1);
    engine::Material other("Other Material");
    // A different base material still yields the same copy, and the fill set earlier is present on
    // it. A pointer to the copy therefore stays good across this change of base.
    EXPECT_EQ(fill->GetModifiedMaterial(&other), copy);
    EXPECT_FLOAT_EQ(copy->GetFloat(FillAmountPropertySetter::FilledAmountProperty), 0.25f);
}

} // namespace
} // namespace vurn
