// The colour wells of a window: at most one follows the colour panel, and a well that
// goes away leaves the window's list.
#include "frame/window/RVColorWells.h"

#include <gtest/gtest.h>

#include "frame/panels/RVColorWellHandle.h"

namespace {

// A well that activates itself as the panels' wells do: it registers, then binds.
class Well final : public RVColorWellHandle {
public:
    explicit Well(RVColorWells& wells) : m_wells(wells) {}
    void activate()
    {
        m_wells.addColorWell(*this);
        m_active = true;
    }
    bool isActive() const override { return m_active; }
    void deactivate() override { m_active = false; }

private:
    RVColorWells& m_wells;
    bool m_active = false;
};

TEST(RVColorWellsTest, ASecondActivatedWellDeactivatesTheFirst)
{
    RVColorWells wells;
    EXPECT_EQ(wells.activeColorWellCount(), 0u);
    Well first(wells);
    Well second(wells);
    first.activate();
    EXPECT_EQ(wells.activeColorWellCount(), 1u);
    second.activate();
    EXPECT_FALSE(first.isActive());
    EXPECT_TRUE(second.isActive());
    EXPECT_EQ(wells.activeColorWellCount(), 1u);
    first.activate();
    EXPECT_FALSE(second.isActive());
    EXPECT_EQ(wells.activeColorWellCount(), 1u) << "a registered well is not listed twice";
}

TEST(RVColorWellsTest, AWellThatGoesAwayLeavesTheList)
{
    RVColorWells wells;
    Well kept(wells);
    {
        Well gone(wells);
        gone.activate();
        EXPECT_EQ(wells.activeColorWellCount(), 1u);
    }
    EXPECT_EQ(wells.activeColorWellCount(), 0u);
    kept.activate();
    EXPECT_EQ(wells.activeColorWellCount(), 1u);
}

}  // namespace
