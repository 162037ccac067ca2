// The registry enters the built-in text kinds by itself: this program never registers
// them, yet creates them by id.
#include <gtest/gtest.h>

#include <memory>

#include "engine/text/CPlvColDef.h"
#include "engine/text/CPlvFieldDate.h"
#include "engine/text/PlvCtrlKinds.h"

TEST(TextKinds, FirstLookupEntersTheBuiltInKindsAndKeepsEarlierRecords)
{
    static const PLVCTRLINFO path = PlvMakeCtrlInfo(PLVCTRLID_FIELD_PATH, nullptr);
    ASSERT_TRUE(PLVCTRLINFO::_Register(&path));

    const PLVCTRLINFO* date = PLVCTRLINFO::_Lookup(PlvMakeCtrlID("%dte"));
    ASSERT_EQ(date, &CPlvFieldDate::s_ctrlInfo);
    std::unique_ptr<CPlvCtrl> made(date->_Create());
    ASSERT_NE(dynamic_cast<CPlvFieldDate*>(made.get()), nullptr);
    EXPECT_EQ(made->GetCtrlID(), PLVCTRLID_FIELD_DATE);
    EXPECT_EQ(PLVCTRLINFO::_Lookup(PLVCTRLID_FIELD_PATH), &path);
    EXPECT_EQ(PLVCTRLINFO::_Lookup(PlvMakeCtrlID("cold")), &CPlvColDef::s_ctrlInfo);
}
