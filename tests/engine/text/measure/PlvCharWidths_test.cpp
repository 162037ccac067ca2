/*
 * Checks how a measuring context is created and released. With a host screen it takes over that
 * screen and its resolution, and releasing it hands the screen back; otherwise it keeps the
 * library's own settings.
 */
#include "engine/text/measure/PlvCharWidths.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drawing/IPresentContext.h"
#include "tests/engine/support/FakeHostTable.h"
#include "tests/engine/text/support/PresentTextDoubles.h"

namespace {

class PlvPresentContextTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_services._IsReady()); }

    // The device pixels of one inch in engine units: the context's resolution.
    static int32_t PixelsPerInch(IPresentContext& context)
    {
        // The engine counts 7200 units to the inch, so converting that length yields the pixels
        // per inch.
        int32_t x = 7200;
        int32_t y = 0;
        context.LogicalToDevice(&x, &y);
        return x;
    }

    ScriptedDesigner m_designer;
    PresentServices m_services{&m_designer};
};

TEST_F(PlvPresentContextTest, MeasuresOnTheHostScreenAtItsResolutionAndGivesTheScreenBack)
{
    FakeHostTable host;
    host.dpi = 144;
    IPresentContext* context = PlvCreatePresentContext();
    ASSERT_NE(context, nullptr);
    EXPECT_EQ(context->GetNativeContext(), FakeHostTable::ScreenContext());
    EXPECT_EQ(PixelsPerInch(*context), 144);
    EXPECT_EQ(host.calls, std::vector<std::string>{"context"});

    PlvReleasePresentContext(context);
    EXPECT_EQ(host.calls, (std::vector<std::string>{"context", "release screen"}));
    EXPECT_EQ(m_designer.freed, 1);
}

TEST_F(PlvPresentContextTest, WithoutAScreenOrResolutionKeepsTheLibrarysOwn)
{
    VeroRareZorezezar table;
    // A resolution of 0 counts as none, so the context keeps the 132 it had from the test
    // designer.
    table.getDPI = [] { return 0; };
    FakeHostTable host(table);
    IPresentContext* context = PlvCreatePresentContext();
    ASSERT_NE(context, nullptr);
    EXPECT_EQ(context->GetNativeContext(), nullptr);
    EXPECT_EQ(PixelsPerInch(*context), 132);

    PlvReleasePresentContext(context);
    // No screen was taken, so the host sees no release, though the context itself is still freed.
    EXPECT_TRUE(host.calls.empty());
    EXPECT_EQ(m_designer.freed, 1);
    // Releasing null is allowed and frees nothing.
    PlvReleasePresentContext(nullptr);
    EXPECT_EQ(m_designer.freed, 1);
}

}  // namespace
