// The registry enters the built-in text kinds by itself: this program never registers
// them, yet creates them by id. Each run starts as a new process would, before the first
// lookup.
#include <gtest/gtest.h>

#include <memory>

#include "engine/text/coldef/CPlvColDef.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "engine/text/field/CPlvFieldDate.h"

namespace {

const PLVCTRLINFO g_path = PlvMakeCtrlInfo(PLVCTRLID_FIELD_PATH, nullptr);

class TextKinds : public ::testing::Test {
protected:
    void SetUp() override { PLVCTRLINFO::_ResetTextKinds(); }
    void TearDown() override
    {
        PLVCTRLINFO::_Unregister(&g_path);
        PLVCTRLINFO::_ResetTextKinds();
    }
};

}  // namespace

TEST_F(TextKinds, FirstLookupEntersTheBuiltInKindsAndKeepsEarlierRecords)
{
    ASSERT_TRUE(PLVCTRLINFO::_Register(&g_path));

    const PLVCTRLINFO* date = PLVCTRLINFO::_Lookup(PlvMakeCtrlID("%dte"));
    ASSERT_EQ(date, &CPlvFieldDate::s_ctrlInfo);
    std::unique_ptr<CPlvCtrl> made(date->_Create());
    ASSERT_NE(dynamic_cast<CPlvFieldDate*>(made.get()), nullptr);
    EXPECT_EQ(made->GetCtrlID(), PLVCTRLID_FIELD_DATE);
    EXPECT_EQ(PLVCTRLINFO::_Lookup(PLVCTRLID_FIELD_PATH), &g_path);
    EXPECT_EQ(PLVCTRLINFO::_Lookup(PlvMakeCtrlID("cold")), &CPlvColDef::s_ctrlInfo);
}
