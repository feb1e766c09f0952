#pragma once
// A canvas to lay out in, and where a laid-out child sits in its parent.
#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/testing/SceneTest.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutElement.h"

namespace engine::testing {

class LayoutTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        canvas = MakeRect("Canvas");
        canvas->gameObject()->AddComponent<Canvas>();
    }

    // A fixed-size rect in the middle of parent (the canvas by default).
    static RectTransform* MakePanel(const char* name, Vector2 size, Transform* parent) {
        RectTransform* rect = MakeRect(name, parent);
        rect->SetSizeDelta(size);
        return rect;
    }
    // A child with a layout element; -1 leaves a size unset.
    static LayoutElement* MakeElement(Transform* parent, float preferredWidth, float preferredHeight,
                                      float flexibleWidth = -1.0f, float flexibleHeight = -1.0f) {
        RectTransform* rect = MakeRect("Element", parent);
        auto* e = rect->gameObject()->AddComponent<LayoutElement>();
        e->SetPreferredWidth(preferredWidth);
        e->SetPreferredHeight(preferredHeight);
        e->SetFlexibleWidth(flexibleWidth);
        e->SetFlexibleHeight(flexibleHeight);
        return e;
    }

    // How far the child's left edge lies right of its parent's left edge,
    // and its top edge below its parent's top edge.
    static float LeftInset(const RectTransform* child) {
        return child->localPosition().x + child->rect().xMin() - child->parentRect().xMin();
    }
    static float TopInset(const RectTransform* child) {
        return child->parentRect().yMax() - (child->localPosition().y + child->rect().yMax());
    }

    RectTransform* canvas = nullptr;
};

} // namespace engine::testing
