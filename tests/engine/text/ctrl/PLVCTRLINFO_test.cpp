/*
 * Checks the records that describe control kinds: the fixed table they draw on, the registry that
 * finds them by id, and the text shown to users. PlvMakeCtrlInfo builds a record from an id and a
 * factory, _Register makes it findable, and _Create runs the factory on the record. The registry
 * is shared by the whole process, so a test that registers a record has to take it out again.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "engine/shell/PlvLoadString.h"
#include "engine/text/ctrl/CPlvCtrl.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"

namespace {

class KindCtrl : public CPlvCtrl {
public:
    explicit KindCtrl(const PLVCTRLINFO* info) : m_info(info) {}
    const PLVCTRLINFO* _GetCtrlInfo() const override { return m_info; }

private:
    // Kept as a pointer, so the record must outlive the control; the tests use static records.
    const PLVCTRLINFO* m_info;
};

CPlvCtrl* MakeKind(const PLVCTRLINFO* info)
{
    return new KindCtrl(info);
}
CPlvCtrl* FailKind(const PLVCTRLINFO*)
{
    return nullptr;
}

// The host's string table of these tests: one name key and nothing else.
bool HostStrings(const char* table, const char* key, wchar_t* buffer, int capacity)
{
    // A false answer sends _GetUserDesc to its fallback, the id in braces.
    if (std::strcmp(table, "engine") != 0 || std::strcmp(key, "ENGINE_IDS_SOMA_NOTE") != 0)
        return false;
    std::wcsncpy(buffer, L"Note", static_cast<size_t>(capacity));
    return true;
}

}  // namespace

TEST(PLVCTRLINFO, KindTableHoldsTheTwentyThreeKinds)
{
    std::set<uint32_t> ids;
    for (const PLVCTRLKIND& kind : g_plvCtrlKinds) {
        // A repeated id would leave the set smaller than PLVCTRL_KIND_COUNT.
        ids.insert(kind.ctrlID);
        ASSERT_NE(kind.nameKey, nullptr);
        EXPECT_EQ(PlvFindCtrlKind(kind.ctrlID), &kind);
        // Fields stand on character 3 and nothing else does.
        EXPECT_EQ(PlvIsFieldCtrlID(kind.ctrlID), kind.ctrlCh == PLVCTRLCH_FIELD);
        // Items and the topic component are the soma components.
        EXPECT_EQ((kind.propertyFlags & PLVCTRL_PROP_SOMA) != 0, (kind.ctrlID >> 16) == ('#' << 8 | 's'));
    }
    EXPECT_EQ(ids.size(), PLVCTRL_KIND_COUNT);
    EXPECT_EQ(PLVCTRLID_TEXTBOX, 0x23736F31u);
    EXPECT_EQ(PlvFindCtrlKind(PLVCTRLID_COLDEF)->ctrlCh, 2u);
    EXPECT_EQ(PlvFindCtrlKind(PLVCTRLID_COLDEF)->propertyFlags, PLVCTRL_PROP_SNAPSHOT);
    EXPECT_EQ(PlvFindCtrlKind(PLVCTRLID_FIELD_DATE)->propertyFlags, 0x8000000u);
    EXPECT_EQ(PlvFindCtrlKind(PLVCTRLID_FIELD_UNKNOWN)->propertyFlags, 0u);
    // The ids #so< and #so0 show that the soma prefix alone makes no kind.
    for (uint32_t unknown : {PlvMakeCtrlID("#so<"), PlvMakeCtrlID("$unk"), PlvMakeCtrlID("$pic"), PlvMakeCtrlID("$ole"),
                             PlvMakeCtrlID("#so0")})
        EXPECT_EQ(PlvFindCtrlKind(unknown), nullptr) << std::hex << unknown;
}

TEST(PLVCTRLINFO, FirstRegistrationWinsAndUnknownIdsAnswerNull)
{
    static const PLVCTRLINFO first = PlvMakeCtrlInfo(PlvMakeCtrlID("tst1"), MakeKind);
    // Same id as first but another factory, so a lookup that returned this record would be
    // noticed.
    static const PLVCTRLINFO second = PlvMakeCtrlInfo(PlvMakeCtrlID("tst1"), FailKind);
    EXPECT_EQ(PLVCTRLINFO::_Lookup(PlvMakeCtrlID("tst1")), nullptr);
    EXPECT_TRUE(PLVCTRLINFO::_Register(&first));
    EXPECT_FALSE(PLVCTRLINFO::_Register(&second));
    EXPECT_FALSE(PLVCTRLINFO::_Register(nullptr));
    EXPECT_EQ(PLVCTRLINFO::_Lookup(PlvMakeCtrlID("tst1")), &first);
    EXPECT_EQ(PLVCTRLINFO::_Lookup(PlvMakeCtrlID("$unk")), nullptr);
    EXPECT_EQ(PLVCTRLINFO::_Lookup(0), nullptr);
    EXPECT_FALSE(PLVCTRLINFO::_Unregister(&second));  // not the registered record

    CPlvCtrl* made = PLVCTRLINFO::_Lookup(PlvMakeCtrlID("tst1"))->_Create();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetCtrlID(), PlvMakeCtrlID("tst1"));
    delete made;
    EXPECT_EQ(second._Create(), nullptr);
    // Leaves the registry as it was found; the null lookup at the start of this test relies on
    // that when the test is repeated.
    EXPECT_TRUE(PLVCTRLINFO::_Unregister(&first));
    EXPECT_EQ(PLVCTRLINFO::_Lookup(PlvMakeCtrlID("tst1")), nullptr);
}

TEST(PLVCTRLINFO, RecordsTakeTheirFixedFieldsFromTheKindTable)
{
    static const PLVCTRLINFO coldef = PlvMakeCtrlInfo(PLVCTRLID_COLDEF, MakeKind);
    EXPECT_EQ(coldef._GetCtrlCh(), 2u);
    EXPECT_STREQ(coldef.m_nameKey, "ENGINE_IDS_CTRL_NAME_COLDEF");
    EXPECT_TRUE(!coldef._IsShapeComponent() && !coldef._IsSomaComponent());
    static const PLVCTRLINFO note = PlvMakeCtrlInfo(PLVCTRLID_NOTE, MakeKind);
    EXPECT_TRUE(note._IsSomaComponent());
    // An id outside the kind table still yields a record, with character 0 and no name key.
    static const PLVCTRLINFO stray = PlvMakeCtrlInfo(PlvMakeCtrlID("zz 1"), MakeKind);
    EXPECT_EQ(stray._GetCtrlCh(), 0u);
    EXPECT_EQ(stray.m_nameKey, nullptr);
}

TEST(PLVCTRLINFO, UserDescriptionComesFromTheStringTableElseTheIdInBraces)
{
    PlvLoadStringProc::Scoped texts(HostStrings);
    static const PLVCTRLINFO note = PlvMakeCtrlInfo(PLVCTRLID_NOTE, MakeKind);
    static const PLVCTRLINFO coldef = PlvMakeCtrlInfo(PLVCTRLID_COLDEF, MakeKind);
    static const PLVCTRLINFO shape = PlvMakeCtrlInfo(PLVCTRLID_GENSHAPEOBJECT, MakeKind);
    static const PLVCTRLINFO date = PlvMakeCtrlInfo(PLVCTRLID_FIELD_DATE, MakeKind);
    // The escape ends at z, which is no hex digit, so the id has four characters, the third with
    // the value 1.
    static const PLVCTRLINFO unnamed = PlvMakeCtrlInfo(PlvMakeCtrlID("ab\x01z"), MakeKind);
    // These first calls fix the texts, so they must run while HostStrings is installed.
    EXPECT_STREQ(note._GetUserDesc(), L"Note");
    // The coldef record has a name key that HostStrings does not know, while unnamed has no key;
    // both end in the braces form.
    EXPECT_STREQ(coldef._GetUserDesc(), L"{cold}");
    EXPECT_STREQ(shape._GetUserDesc(), L"{gso }");
    EXPECT_STREQ(date._GetUserDesc(), L"{%dte}");
    EXPECT_STREQ(unnamed._GetUserDesc(), L"{ab\x01z}");
    // Kept for the life of the process, whatever the string table says later.
    PlvLoadStringProc::Install(nullptr);
    EXPECT_STREQ(note._GetUserDesc(), L"Note");

    KindCtrl ctrl(&note);
    wchar_t buffer[PLVCTRL_USERDESC_SIZE];
    ctrl.GetUserDesc(buffer);
    EXPECT_STREQ(buffer, L"Note");
    ctrl.GetUserDesc(nullptr);
}
