// The process's pointer motions: made once in their fixed order, each bound with its own
// gesture handler, every binding handed back when the drawing library goes and made
// afresh by the next accessor call.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "drawing/IPresentGesture.h"
#include "drawing/facade/CPresentEngine.h"
#include "engine/model/PlvPresentFacade.h"
#include "engine/shell/core/CPlvEngine.h"
#include "engine/view/PlvViewInstall.h"
#include "engine/view/motion/CPlvDefaultMotion.h"
#include "engine/view/motion/CPlvFloatingTopicMotion.h"
#include "engine/view/motion/CPlvFormatPainterMotion.h"
#include "engine/view/motion/CPlvMotion.h"
#include "engine/view/motion/CPlvMotionHelper.h"
#include "engine/view/motion/CPlvRelationshipMotion.h"
#include "engine/view/motion/CPlvSomaDraggerMotion.h"
#include "engine/view/motion/CPlvSomaPictureResizerMotion.h"
#include "engine/view/motion/CPlvSomaRelationshipRetouchMotion.h"
#include "engine/view/motion/CPlvTopicDraggerMotion.h"
#include "engine/view/motion/CPlvTopicMotion.h"
#include "engine/view/motion/CPlvTopicResizerMotion.h"
#include "tests/drawing/support/PresentFacadeDoubles.h"
#include "tests/engine/view/support/MotionDoubles.h"
#include "tests/engine/view/support/ViewWorld.h"

namespace {

// One row per accessor: the tests walk the table to call it, and compare the handler kind with the
// kinds the gesture double records when motions are bound. The name serves to label a failing row.
struct Singleton {
    const char* name;
    // A plain function pointer. The table's lambdas capture nothing, so they convert to it, and
    // each widens its accessor's own return type to the common base.
    CPlvMotion* (*accessor)();
    uint8_t handlerKind;
};

// In the order the process makes them.
const Singleton kSingletons[] = {
    {"default", []() -> CPlvMotion* { return PlvGetDefaultMotion(); }, PLVMOTION_HANDLER_GENERAL},
    {"topic", []() -> CPlvMotion* { return PlvGetTopicMotion(); }, PLVMOTION_HANDLER_NONE},
    {"topic resizer", []() -> CPlvMotion* { return PlvGetTopicResizerMotion(); }, PLVMOTION_HANDLER_EDITOR},
    {"topic dragger", []() -> CPlvMotion* { return PlvGetTopicDraggerMotion(); }, PLVMOTION_HANDLER_GENERAL},
    {"item dragger", []() -> CPlvMotion* { return PlvGetSomaDraggerMotion(); }, PLVMOTION_HANDLER_GENERAL},
    {"picture resizer", []() -> CPlvMotion* { return PlvGetSomaPictureResizerMotion(); }, PLVMOTION_HANDLER_EDITOR},
    {"relationship", []() -> CPlvMotion* { return PlvGetRelationshipMotion(); }, PLVMOTION_HANDLER_GENERAL},
    {"relationship retouch", []() -> CPlvMotion* { return PlvGetSomaRelationshipRetouchMotion(); },
     PLVMOTION_HANDLER_EDITOR},
    {"format painter", []() -> CPlvMotion* { return PlvGetFormatPainterMotion(); }, PLVMOTION_HANDLER_GENERAL},
    {"floating topic", []() -> CPlvMotion* { return PlvGetFloatingTopicMotion(); }, PLVMOTION_HANDLER_GENERAL},
};

class MotionSingletonsTest : public testing::Test {
protected:
    MotionSingletonsTest()
    {
        // The designer goes in before the engine double is published, so an accessor that reaches
        // the engine finds the scripted gesture behind it.
        present.designer = &designer;
        world.engine.presentEngine = &present;
        // Bindings an earlier test left are let go before this gesture counts.
        PlvReleasePresentMotions();
        // The release just above may itself be recorded here; clearing the list leaves it to hold
        // what the test body releases.
        designer.gesture.freed.clear();
    }
    ~MotionSingletonsTest() override
    {
        // This body runs before any member is destroyed, so the helper is emptied and the bindings
        // are released while the scripted gesture they came from still exists.
        CPlvMotionHelper::_Get()._Clear();
        PlvReleasePresentMotions();
        // Members are destroyed in reverse order, the engine double before the world. Without this
        // line the world's engine would still point at the destroyed double while the world is
        // torn down.
        world.engine.presentEngine = world.drawing.engine;
    }

    ViewWorld world;
    // Declared after the world because it wraps the designer that PlvGetPresentDesigner() answers
    // at that moment, once the world has been built.
    ScriptedDesigner designer{PlvGetPresentDesigner()};
    PresentEngineDouble present;
};

TEST_F(MotionSingletonsTest, MadeInOrderAndBoundWithTheirHandlers)
{
    // Held as a reference, so motions made by the accessor calls in the loop show up in it.
    const std::vector<CPlvMotion*>& made = CPlvMotion::_GetMotions();
    std::vector<uint8_t> kinds;
    // Starts at -1 so that index 0 passes for the first motion. Positions must rise but need not
    // be adjacent, which leaves room for other motions in the list.
    ptrdiff_t previous = -1;
    for (const Singleton& singleton : kSingletons) {
        CPlvMotion* motion = singleton.accessor();
        ASSERT_NE(motion, nullptr) << singleton.name;
        ASSERT_NE(motion->GetPresentMotion(), nullptr) << singleton.name;
        EXPECT_EQ(motion->GetPresentMotion()->GetHostMotion(), motion) << singleton.name;
        EXPECT_EQ(singleton.accessor(), motion) << singleton.name << ": one motion per process";
        const auto at = std::find(made.begin(), made.end(), motion) - made.begin();
        EXPECT_GT(at, previous) << singleton.name << " is made after the one before it";
        previous = at;
        kinds.push_back(singleton.handlerKind);
    }
    // Comparing the whole vector checks order and number together: ten rows give ten kinds, and if
    // the second accessor call of a row bound again, an extra entry would break the match.
    EXPECT_EQ(designer.gesture.handlerKinds, kinds) << "bound once each, with its handler";
}

TEST_F(MotionSingletonsTest, EveryBindingIsReleasedAndTheNextAccessorCallBindsAfresh)
{
    // Kept as addresses for comparison; the pointers are not followed after the release.
    std::vector<IPresentMotion*> bound;
    for (const Singleton& singleton : kSingletons)
        bound.push_back(singleton.accessor()->GetPresentMotion());

    PlvReleasePresentMotions();
    for (IPresentMotion* motion : bound)
        EXPECT_NE(std::find(designer.gesture.freed.begin(), designer.gesture.freed.end(), motion),
                  designer.gesture.freed.end());
    for (const Singleton& singleton : kSingletons) {
        CPlvMotion* motion = singleton.accessor();
        ASSERT_NE(motion, nullptr) << singleton.name;
        // Searches among the old bindings of the whole table, so a motion that took over another
        // motion's released binding would fail too.
        EXPECT_EQ(std::find(bound.begin(), bound.end(), motion->GetPresentMotion()), bound.end())
            << singleton.name << " keeps a released binding";
    }
}

TEST_F(MotionSingletonsTest, WithoutADrawingLibraryNothingIsBound)
{
    // The fixture's constructor has already released earlier bindings, so an accessor cannot
    // answer with one of those. With no engine to bind through it must return null, not a motion
    // without a binding.
    world.engine.presentEngine = nullptr;
    for (const Singleton& singleton : kSingletons)
        EXPECT_EQ(singleton.accessor(), nullptr) << singleton.name;
}

// The real engine and drawing library from start to end: the library's start installs
// the default motion as the gesture's, and the engine's end hands every binding back
// before the library goes, so that the next engine starts clean.
TEST(MotionSingletonsOfTheEngine, TheEngineInstallsTheDefaultMotionAndReleasesEveryBinding)
{
    ASSERT_EQ(g_pPlvEngine, nullptr);
    // Bindings an earlier test left to its own gesture are forgotten.
    PlvReleasePresentMotions();
    // Runs before the engine is constructed, because the default motion is expected to be in place
    // as soon as the constructor returns.
    PlvViewInstall();
    {
        CPlvEngine engine;
        IPresentGesture* gesture = PlvGetPresentGesture();
        ASSERT_NE(gesture, nullptr);
        CPlvDefaultMotion* standard = PlvGetDefaultMotion();
        ASSERT_NE(standard, nullptr);
        EXPECT_EQ(gesture->GetCurrentMotion(), standard->GetPresentMotion());
        EXPECT_EQ(CPlvMotionHelper::_Get()._GetDefaultMotion(), standard);
        for (const Singleton& singleton : kSingletons)
            ASSERT_NE(singleton.accessor(), nullptr) << singleton.name;
    }
    // The closing brace above has ended the engine, so the checks from here on see what its end
    // left behind.
    EXPECT_EQ(PresentGetEngine(), nullptr);
    // The motion objects outlive the engine and stay in the list; what they lose is their binding.
    for (CPlvMotion* motion : CPlvMotion::_GetMotions())
        EXPECT_EQ(motion->GetPresentMotion(), nullptr);
    {
        CPlvEngine again;
        IPresentGesture* gesture = PlvGetPresentGesture();
        ASSERT_NE(gesture, nullptr);
        // Rules out null first, so that the comparison below cannot pass by matching null with
        // null.
        EXPECT_NE(gesture->GetCurrentMotion(), nullptr);
        EXPECT_EQ(gesture->GetCurrentMotion(), PlvGetDefaultMotion()->GetPresentMotion());
    }
    // The helper is shared by the whole process, so it is emptied here to leave no motion for the
    // tests that follow.
    CPlvMotionHelper::_Get()._Clear();
}

}  // namespace
