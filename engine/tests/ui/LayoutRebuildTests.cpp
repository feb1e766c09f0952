// When layout passes run: once per frame per root, before graphics, never in a steady frame.
#include <gtest/gtest.h>

#include <cstddef>
#include <new>

#include "engine/tests/ui/LayoutTestSupport.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/VertexHelper.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace engine::testing {
// Set, larger requests to operator new on this thread fail (AudioThreadTests.cpp
// replaces the operator for the whole test binary).
extern thread_local std::size_t t_allocationCap;
} // namespace engine::testing

namespace engine {
namespace {

using testing::LayoutTest;

// A column that counts its vertical passes.
class CountingColumn : public VerticalLayoutGroup {
public:
    int passes = 0;
    void SetLayoutVertical() override {
        ++passes;
        VerticalLayoutGroup::SetLayoutVertical();
    }
};

// Records the size of its rect each time it builds its mesh.
class SizeProbe : public Graphic {
public:
    std::vector<Vector2> seen;

protected:
    void OnPopulateMesh(VertexHelper& vh) override {
        seen.push_back(rectTransform()->rect().size());
        Graphic::OnPopulateMesh(vh);
    }
};

class LayoutRebuildTest : public LayoutTest {
protected:
    void SetUp() override {
        LayoutTest::SetUp();
        column = MakePanel("Column", Vector2(300.0f, 10.0f), canvas);
        group = column->gameObject()->AddComponent<CountingColumn>();
        group->SetSpacing(10.0f);
        group->SetChildForceExpandHeight(false);
        fitter = column->gameObject()->AddComponent<ContentSizeFitter>();
        fitter->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
        for (float h : {100.0f, 200.0f, 300.0f}) elements.push_back(MakeElement(column, -1.0f, h));
    }
    // Runs frames until a frame with no pass; how many frames had one.
    int Settle() {
        int frames = 0;
        for (int i = 0; i < 10; ++i) {
            const int before = group->passes;
            Step();
            if (group->passes == before) return frames;
            ++frames;
        }
        return frames;
    }

    RectTransform* column = nullptr;
    CountingColumn* group = nullptr;
    ContentSizeFitter* fitter = nullptr;
    std::vector<LayoutElement*> elements;
};

TEST_F(LayoutRebuildTest, OnePassPerFrameHoweverOftenItIsDirtied) {
    Step();
    EXPECT_EQ(group->passes, 1);
    EXPECT_FLOAT_EQ(column->rect().height, 620.0f);
    // The fitter resized the root group during its own pass: the group is
    // laid out once more the next frame, then nothing runs.
    EXPECT_EQ(Settle(), 1);
    const int settled = group->passes;
    Step(5);
    EXPECT_EQ(group->passes, settled);

    for (int i = 0; i < 5; ++i) {
        elements[0]->SetPreferredHeight(50.0f + 10.0f * i);
        elements[2]->SetMinHeight(10.0f * i);
        column->SetSizeDelta(Vector2(300.0f + i, column->sizeDelta().y));
    }
    EXPECT_EQ(LayoutRebuilder::pendingCount(), 1);
    Step();
    EXPECT_EQ(group->passes, settled + 1);
    EXPECT_FLOAT_EQ(column->rect().height, 610.0f);
    EXPECT_FLOAT_EQ(TopInset(elements[2]->rectTransform()), 310.0f);
    EXPECT_EQ(Settle(), 1);
}

// Wants to be as wide as half its parent's height (the parent's height is
// only known after the horizontal step).
class HalfParentHeightWide : public LayoutElement {
public:
    float preferredWidth() const override { return rectTransform()->parentRect().height * 0.5f; }
};

TEST_F(LayoutRebuildTest, ARootGroupResizedByItsOwnPassIsLaidOutAgainNextFrame) {
    group->SetChildForceExpandWidth(false);
    column->SetSizeDelta(Vector2(1000.0f, 10.0f));
    auto* wide = MakeRect("Wide", column)->gameObject()->AddComponent<HalfParentHeightWide>();
    wide->SetPreferredHeight(400.0f);
    Step();
    EXPECT_FLOAT_EQ(column->rect().height, 1030.0f);
    EXPECT_FLOAT_EQ(wide->rectTransform()->rect().width, 5.0f);  // from the height before the pass
    Step();
    EXPECT_FLOAT_EQ(wide->rectTransform()->rect().width, 515.0f);
    EXPECT_EQ(Settle(), 0);
}

TEST_F(LayoutRebuildTest, GraphicsBuildWithTheSizesTheLayoutGave) {
    auto* probe = elements[1]->gameObject()->AddComponent<SizeProbe>();
    auto* panelProbe = column->gameObject()->AddComponent<SizeProbe>();
    Step();
    ASSERT_EQ(probe->seen.size(), 1u);
    EXPECT_EQ(probe->seen[0], Vector2(300.0f, 200.0f));
    ASSERT_EQ(panelProbe->seen.size(), 1u);
    EXPECT_EQ(panelProbe->seen[0], Vector2(300.0f, 620.0f));

    // Marking a graphic's layout dirty marks the layout it sits in.
    Settle();
    probe->SetLayoutDirty();
    EXPECT_EQ(LayoutRebuilder::pendingCount(), 1);
    const int before = group->passes;
    Step();
    EXPECT_EQ(group->passes, before + 1);
}

TEST_F(LayoutRebuildTest, MarksGoToTheOutermostGroupAndOnlyWhereLayoutIs) {
    Settle();
    RectTransform* plain = MakePanel("Plain", Vector2(10.0f, 10.0f), canvas);
    LayoutRebuilder::MarkLayoutForRebuild(plain);
    LayoutRebuilder::MarkLayoutForRebuild(nullptr);
    EXPECT_EQ(LayoutRebuilder::pendingCount(), 0);

    // A column inside an element of the column: one root, the outer column.
    RectTransform* inner = elements[0]->rectTransform();
    inner->gameObject()->AddComponent<VerticalLayoutGroup>();
    RectTransform* leaf = MakeElement(inner, 10.0f, 10.0f)->rectTransform();
    Settle();
    LayoutRebuilder::MarkLayoutForRebuild(leaf);
    LayoutRebuilder::MarkLayoutForRebuild(inner);
    LayoutRebuilder::MarkLayoutForRebuild(elements[2]->rectTransform());
    EXPECT_EQ(LayoutRebuilder::pendingCount(), 1);
    const int before = group->passes;
    Step();
    EXPECT_EQ(group->passes, before + 1);
}

TEST_F(LayoutRebuildTest, ForcedRebuildLaysOutAtOnce) {
    Settle();
    elements[0]->SetPreferredHeight(150.0f);
    LayoutRebuilder::ForceRebuildLayoutImmediate(column);
    EXPECT_FLOAT_EQ(column->rect().height, 670.0f);
    EXPECT_FLOAT_EQ(TopInset(elements[1]->rectTransform()), 160.0f);
    LayoutRebuilder::ForceRebuildLayoutImmediate(nullptr);
}

TEST_F(LayoutRebuildTest, ARootDestroyedWhileWaitingIsDropped) {
    Settle();
    elements[0]->SetPreferredHeight(150.0f);
    EXPECT_EQ(LayoutRebuilder::pendingCount(), 1);
    DestroyImmediate(column->gameObject());
    EXPECT_EQ(LayoutRebuilder::pendingCount(), 0);
    Step();

    RectTransform* other = MakePanel("Other", Vector2(10.0f, 10.0f), canvas);
    auto* otherGroup = other->gameObject()->AddComponent<CountingColumn>();
    MakeElement(other, 10.0f, 10.0f);
    Step();
    EXPECT_EQ(otherGroup->passes, 1);
}

TEST_F(LayoutRebuildTest, MarkingAndPassesAllocateNothingOnceWarm) {
    Settle();
    auto changeAndRebuild = [&](float h) {
        elements[0]->SetPreferredHeight(h);
        column->SetSizeDelta(Vector2(h, column->sizeDelta().y));
        CanvasUpdateRegistry::PerformUpdate();
        LayoutRebuilder::ForceRebuildLayoutImmediate(column);
    };
    changeAndRebuild(120.0f);
    changeAndRebuild(130.0f);
    testing::t_allocationCap = 1;
    bool allocated = false;
    try {
        changeAndRebuild(140.0f);
    } catch (const std::bad_alloc&) {
        allocated = true;
    }
    testing::t_allocationCap = 0;
    EXPECT_FALSE(allocated);
    EXPECT_FLOAT_EQ(column->rect().height, 660.0f);
}

} // namespace
} // namespace engine
