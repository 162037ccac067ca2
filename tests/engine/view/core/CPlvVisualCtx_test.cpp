// The visual update context as a view receives it: what it repaints and whether it
// erases first.
#include "engine/view/core/CPlvVisualCtx.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/view/IPlvUpdateView.h"

namespace {

// Feeds visual update contexts to a view that only records, and checks which repaint each context
// turns into. _ApplyToView asks the context's _GetInvalidRect for an answer and a rectangle, then
// calls the view's _InvalidateRect or leaves it alone, and its result tells which. A context that
// does not override _GetInvalidRect repaints everything.
class RecordingView : public IPlvUpdateView {
public:
    struct Call {
        std::optional<CKwzRect> rect;
        bool erase;
    };
    bool _InvalidateRect(const tagRECT* rect, bool erase) override
    {
        // The rectangle is copied, since the pointer need not outlive the call. A null pointer
        // means the whole view and is kept as an empty optional.
        calls.push_back(Call{rect != nullptr ? std::optional<CKwzRect>(*rect) : std::nullopt, erase});
        return true;
    }
    std::vector<Call> calls;
};

// A visual change that narrows the repaint to a rectangle, or to nothing.
class NarrowCtx : public CPlvVisualCtx {
public:
    explicit NarrowCtx(int answer) : CPlvVisualCtx(static_cast<CPlvNerve*>(nullptr)), m_answer(answer) {}
    int _GetInvalidRect(IPlvUpdateView*, CKwzRect& rect, intptr_t argument) override
    {
        // The rectangle is filled in for every answer, so the answer alone decides whether it is
        // used. Its left side is the argument, which shows that the argument is passed through.
        rect = CKwzRect(argument, 0, argument + 100, 50);
        return m_answer;
    }

private:
    int m_answer;
};

TEST(CPlvVisualCtx, PlainContextErasesTheWholeView)
{
    // The address is only compared, never read.
    auto* list = reinterpret_cast<CPlvList*>(0x10);
    CPlvVisualCtx ctx(list);
    EXPECT_EQ(ctx._GetKind(), PLV_UPDATE_VISUAL);
    EXPECT_EQ(ctx._GetList(), list);
    EXPECT_EQ(ctx._GetNerve(), nullptr);
    RecordingView view;
    EXPECT_TRUE(ctx._ApplyToView(&view, nullptr, 7));
    ASSERT_EQ(view.calls.size(), 1u);
    EXPECT_FALSE(view.calls[0].rect.has_value());
    EXPECT_TRUE(view.calls[0].erase);
}

TEST(CPlvVisualCtx, NarrowedContextRepaintsItsRectangleOrNothing)
{
    RecordingView view;
    // Argument 300 gives the rectangle 300, 0, 400, 50.
    EXPECT_TRUE(NarrowCtx(PLV_INVALIDATE_RECT)._ApplyToView(&view, nullptr, 300));
    ASSERT_EQ(view.calls.size(), 1u);
    EXPECT_EQ(view.calls[0].rect, CKwzRect(300, 0, 400, 50));
    EXPECT_FALSE(view.calls[0].erase);
    // An unknown answer such as 3 or -1 counts as no repaint.
    for (int answer : {PLV_INVALIDATE_NONE, 3, -1})
        EXPECT_FALSE(NarrowCtx(answer)._ApplyToView(&view, nullptr, 0)) << answer;
    EXPECT_EQ(view.calls.size(), 1u);
}

}  // namespace
