// The flat-interface entries of the item reader and selection services: texts handed out
// with their lengths, cursors carried through and copied back, records read no further
// than their lengths, and missing records refused before a body runs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/model/soma/CPlvSomaHyperlink.h"
#include "engine/model/soma/CPlvSomaResource.h"
#include "engine/shell/host/PlvHostTexts.h"
#include "engine/shell/services/PlvItemReaderEntries.h"
#include "engine/shell/services/PlvSelectionEntries.h"
#include "engine/styles/resources/CPlvFontList.h"
#include "engine/text/field/CPlvFieldParser.h"
#include "foundation/CKwzStringW.h"
#include "params/PlvHostIds.h"
#include "params/sets/CKwzParameterArray.h"
#include "tests/engine/shell/support/WindowMap.h"
#include "tests/engine/support/HostFontListDouble.h"
#include "tests/engine/support/ScopedEngineFontList.h"

namespace {

// The text is copied before its handle is given back, so the returned string does not depend on
// the released handle. The copy takes exactly record.length characters: a length still at a
// caller's preset of -1 becomes a huge size_t, which the string constructor rejects by throwing.
// The checks are EXPECT ones because ASSERT macros cannot stand in a function that returns a
// value.
std::wstring Record(const PLVTEXTRECORD& record, uint32_t handle)
{
    EXPECT_NE(record.text, nullptr);
    const std::wstring text(record.text != nullptr ? record.text : L"", static_cast<size_t>(record.length));
    // The right-hand string stops at the terminator, so the sizes agree only when the length is
    // exact: for L"Alpha" it must be 5, and 4 or 6 fails.
    EXPECT_EQ(text.size(), std::wstring(record.text != nullptr ? record.text : L"").size()) << "the length is set";
    EXPECT_EQ(PlvReleaseStringHandle(handle), KWZ_S_OK);
    return text;
}

// GoogleTest builds a new fixture for each test, so a test may change the map, its signs or the
// caret range without affecting the next one.
class ServiceEntries : public ::testing::Test, public WindowMap {};

TEST_F(ServiceEntries, ListEntriesCarryTheCursorAndSetEveryLength)
{
    own.signs._GetResourceGroup()->_InsertSignItem(TestGuid(7), L"Alice");
    own.signs._GetResourceGroup()->_InsertSignItem(TestGuid(8), L"Bob");
    CKwzParameterSet set(KwzCreateParameterSet(0), false);
    CKwzParameterArray array;
    ASSERT_TRUE(set.CreateItemArray(PLVSOMARESOURCE_ITEM_RESOURCES, 2, array));
    array.SetGUID(0, TestGuid(7));
    array.SetGUID(1, TestGuid(8));
    AttachItem<CPlvSomaResource>(head, &set);

    uint32_t cursor = PlvNotifyEnumResource(kWindow);
    std::vector<std::wstring> read;
    // The cap of five ends the loop if the cursor never comes back as 0; the comparison below then
    // fails on the surplus texts instead of the test hanging.
    while (cursor != 0 && read.size() < 5) {
        PLVTEXTRECORD text{nullptr, -1};
        uint32_t handle = 0;
        ASSERT_EQ(PlvNotifyNextResource(kWindow, &cursor, &text, &handle), KWZ_S_OK);
        read.push_back(Record(text, handle));
    }
    EXPECT_EQ(read, (std::vector<std::wstring>{PlvHostTextFromGUID(TestGuid(7)), PlvHostTextFromGUID(TestGuid(8))}));

    // Missing cursors and records are refused before the body runs.
    PLVTEXTRECORD text{L"kept", 4};
    uint32_t handle = 0;
    // A nonzero value lets the check below tell an untouched cursor from one reset to 0.
    cursor = 1;
    EXPECT_EQ(PlvNotifyNextResource(kWindow, nullptr, &text, &handle), KWZ_E_POINTER);
    EXPECT_EQ(PlvNotifyNextResource(kWindow, &cursor, nullptr, &handle), KWZ_E_POINTER);
    EXPECT_EQ(PlvNotifyNextSignGroup(kWindow, &cursor, &text, nullptr), KWZ_E_POINTER);
    EXPECT_EQ(cursor, 1u);
    EXPECT_STREQ(text.text, L"kept");

    // A failed body leaves an empty record.
    EXPECT_EQ(PlvNotifyAttachmentPath(kWindow, 0, &text, &handle), KWZ_E_ABORT);
    EXPECT_EQ(text.text, nullptr);
    EXPECT_EQ(text.length, 0);
    int16_t rate = 0;
    double date = 0;
    int32_t value = 0;
    int16_t unit = 0;
    EXPECT_EQ(PlvNotifyTaskInfo(kWindow, &value, &date, &date, &rate, nullptr, &unit), KWZ_E_POINTER);
    // One variable serves both dates and another both values, since only the return code and the
    // rate are checked. The rate starts at 0, so -1 must come from the entry.
    ASSERT_EQ(PlvNotifyTaskInfo(kWindow, &value, &date, &date, &rate, &value, &unit), KWZ_S_OK);
    EXPECT_EQ(rate, -1) << "a task without a rate";
}

TEST_F(ServiceEntries, HyperlinkTextsCrossAsRecordsOfTheirLength)
{
    // The host's records are read no further than their lengths.
    const PLVTEXTRECORD link{L"http://a.example/tail", 16};
    const PLVTEXTRECORD subject{L"subject", 7};
    // A null text with a nonzero length has to be taken as empty: the third text comes back as L""
    // below.
    const PLVTEXTRECORD shown{nullptr, 3};
    PLVTEXTRECORD made{nullptr, 0};
    uint32_t madeHandle = 0;
    ASSERT_EQ(PlvNotifyMakeHyperlinkText(&made, &madeHandle, PLVLINK_WEB, 1, &link, &subject, &shown), KWZ_S_OK);
    const std::wstring description = Record(made, madeHandle);
    // The joined description is stored on the caret topic, so PlvNotifyHyperlink has to split it
    // into the three texts again.
    auto* item = AttachItem<CPlvSomaHyperlink>(head);
    item->_SetText(description.c_str());

    uint32_t type = 99;
    int32_t option = 99;
    PLVTEXTRECORD texts[3] = {};
    uint32_t handles[3] = {};
    ASSERT_EQ(PlvNotifyHyperlink(kWindow, &type, &option, &texts[0], &handles[0], &texts[1], &handles[1], &texts[2],
                                 &handles[2]),
              KWZ_S_OK);
    EXPECT_EQ(type, PLVLINK_WEB);
    EXPECT_EQ(option, 1);
    EXPECT_EQ(Record(texts[0], handles[0]), L"http://a.example") << "not read past its length";
    EXPECT_EQ(Record(texts[1], handles[1]), L"subject");
    EXPECT_EQ(Record(texts[2], handles[2]), L"");

    // Without a hyperlink nothing is copied back.
    range.neuron = nullptr;
    type = 99;
    option = 99;
    EXPECT_EQ(PlvNotifyHyperlink(kWindow, &type, &option, &texts[0], &handles[0], &texts[1], &handles[1], &texts[2],
                                 &handles[2]),
              KWZ_E_ABORT);
    EXPECT_EQ(type, 99u);
    EXPECT_EQ(option, 99);
    EXPECT_EQ(PlvNotifySetHyperlink(kWindow, nullptr), KWZ_E_POINTER);
}

TEST_F(ServiceEntries, FontNamesHaveALengthOnlyWhenHandedOut)
{
    ScopedHostFontList hostFonts({L"Alpha"});
    CPlvFontList fonts;
    // Locals are destroyed in reverse order, so this installation ends before the font list it
    // points to is gone.
    ScopedEngineFontList installed(&fonts);
    int64_t cursor = PlvNotifyEnumFontName();
    PLVTEXTRECORD text{nullptr, -1};
    uint32_t handle = 0;
    ASSERT_EQ(PlvNotifyNextFontName(&cursor, &text, &handle), KWZ_S_OK);
    EXPECT_EQ(Record(text, handle), L"Alpha");
    EXPECT_EQ(cursor, 0);
    text.length = -1;
    EXPECT_EQ(PlvNotifyNextFontName(&cursor, &text, &handle), KWZ_E_ABORT);
    EXPECT_EQ(text.length, -1) << "a refused call leaves the length";
    EXPECT_EQ(PlvNotifyNextFontName(&cursor, nullptr, &handle), KWZ_E_POINTER);
}

}  // namespace
