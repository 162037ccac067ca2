/*
 * Checks a holder of four diagram handles against a designer double that counts releases and
 * reports a single handle as live. The fixture installs the double as the global designer, so what
 * the holder asks or releases there shows up in the double's fields. The handles are addresses of
 * the fixture's own ints and serve only for comparison; nothing here dereferences them.
 */
#include "engine/model/CPlvNeuronDiagrams.h"

#include <gtest/gtest.h>

#include "drawing/IPresentDesigner.h"

namespace {

class CountingDesigner : public IPresentDesigner {
public:
    void ReleaseObject(IPresentObject*, const void* owner) override
    {
        ++released;
        lastOwner = owner;
    }
    bool IsObjectLive(IPresentObject* object, const void*) override { return object == live; }
    IPresentObject* ImageOperationB(const wchar_t*, int32_t, int32_t, uint32_t) override { return nullptr; }
    bool MeasureImage(const wchar_t*, tagSIZE&, uint32_t, uint32_t) override { return false; }
    int released = 0;
    const void* lastOwner = nullptr;
    IPresentObject* live = nullptr;
};

class DiagramsTest : public ::testing::Test {
protected:
    DiagramsTest() { g_pPlvPresentDesigner = &designer; }
    // Runs before the members are destroyed, so the global does not outlive the designer it points
    // to.
    ~DiagramsTest() override { g_pPlvPresentDesigner = nullptr; }

    void FillAll()
    {
        for (int kind = 0; kind < 4; ++kind)
            diagrams._SetDiagram(Handle(kind), kind);
    }
    IPresentObject* Handle(int n) { return reinterpret_cast<IPresentObject*>(&handles[n]); }

    CountingDesigner designer;
    CPlvNeuronDiagrams diagrams;
    int handles[4] = {};
};

TEST_F(DiagramsTest, KindsOutsideOneToThreeShareSlotZero)
{
    EXPECT_EQ(diagrams._GetDiagram(2), nullptr);
    diagrams._SetDiagram(Handle(0), 7);
    EXPECT_EQ(diagrams._GetDiagram(0), Handle(0));
    EXPECT_EQ(diagrams._GetDiagram(-1), Handle(0));
    diagrams._SetDiagram(Handle(3), 3);
    EXPECT_EQ(diagrams._GetDiagram(3), Handle(3));
}

TEST_F(DiagramsTest, FreeModes)
{
    // (mode, handles kept, releases)
    for (auto [mode, kept, releases] : {std::tuple{2u, true, 0}, std::tuple{0u, true, 0}, std::tuple{4u, false, 0},
                                        std::tuple{5u, false, 0}, std::tuple{1u, false, 4}}) {
        // The handles are stored anew for each row because modes 4, 5 and 1 drop them. The count
        // is reset first, so the 0 in the second row also shows that storing a kept handle again
        // releases nothing.
        designer.released = 0;
        FillAll();
        diagrams._FreeDiagrams(mode);
        EXPECT_EQ(diagrams._GetDiagram(1) != nullptr, kept) << mode;
        EXPECT_EQ(diagrams._GetDiagram(0) != nullptr, kept) << mode;
        EXPECT_EQ(designer.released, releases) << mode;
    }
    EXPECT_EQ(designer.lastOwner, &diagrams);
}

TEST_F(DiagramsTest, ValidityAsksTheDesigner)
{
    FillAll();
    EXPECT_FALSE(diagrams._IsValid());
    designer.live = Handle(0);
    EXPECT_TRUE(diagrams._IsValid());
    // Slot 1 holds Handle(1), not the live Handle(0), so it is invalid although the set as a whole
    // counts as valid.
    EXPECT_FALSE(diagrams._IsDiagramValid(1));
    g_pPlvPresentDesigner = nullptr;
    EXPECT_FALSE(diagrams._IsValid());
    // Without a designer a release only forgets.
    diagrams._FreeDiagrams(1);
    EXPECT_EQ(diagrams._GetDiagram(1), nullptr);
    EXPECT_EQ(designer.released, 0);
}

}  // namespace
