/*
 * Checks that a text marker keeps a list of sign GUIDs and builds its text from the keywords and
 * groups the sheet's catalogue holds for them. Signs are sorted by group, one line per group, and
 * each listed sign counts as a use in the catalogue. The text is rebuilt when the list, a listed
 * sign or the display flags change and the marker is updated. Without a sheet a loaded marker
 * keeps just the GUIDs until a later _SetProperty, and cloning copies missing signs into the
 * target sheet's general text group.
 */
#include "engine/model/sign/CPlvTextMarker.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/book/CPlvSheetContainer.h"
#include "engine/text/para/CKwzPara.h"
#include "params/PlvHostIds.h"
#include "params/sets/CKwzParameterArray.h"
#include "params/sets/CKwzParameterSet.h"
#include "tests/engine/model/support/SignedMap.h"
#include "tests/engine/support/SignTestKit.h"
#include "tests/engine/text/support/TextLayoutFormatter.h"

namespace {

// An empty list still creates the array, with length 0. That is a different input from a set
// without the item, and one the marker has to accept.
CKwzParameterSet SignsSet(const std::vector<_GUID>& signs)
{
    CKwzParameterSet set(KwzCreateParameterSet(0), false);
    CKwzParameterArray array;
    EXPECT_TRUE(set.CreateItemArray(PLVTEXTMARKER_ITEM_SIGNS, static_cast<int64_t>(signs.size()), array));
    for (size_t i = 0; i < signs.size(); ++i)
        array.SetGUID(static_cast<int64_t>(i), signs[i]);
    return set;
}

// The first GUID field is enough to tell test signs apart, as TestGuid puts its number there:
// TestGuid(21) reads back as 21.
std::vector<uint32_t> Firsts(const CPlvTextMarker& marker)
{
    std::vector<uint32_t> firsts;
    for (const auto& item : marker._GetSigns())
        firsts.push_back(item.sign.Data1);
    return firsts;
}

class TextMarkerTest : public ::testing::Test, public SignedMap {
protected:
    TextMarkerTest()
    {
        // Group 10 comes before group 20, and this order, not the order in which a test lists its
        // signs, decides the order of the lines.
        AddUserGroup(own.signs, 10, PLVSIGN_TYPE_TEXT, {11});
        AddUserGroup(own.signs, 20, PLVSIGN_TYPE_TEXT, {21, 22});
    }
    CPlvTextMarker* Attach(const std::vector<uint32_t>& signs, CPlvNeuron* topic = nullptr)
    {
        std::vector<_GUID> guids;
        for (uint32_t sign : signs)
            guids.push_back(TestGuid(sign));
        CKwzParameterSet set = SignsSet(guids);
        return AttachItem<CPlvTextMarker>(topic != nullptr ? topic : head, &set);
    }
    static std::wstring Text(CPlvTextMarker& marker)
    {
        wchar_t buffer[256];
        EXPECT_TRUE(marker.GetText(buffer, 256));
        return buffer;
    }
    // The head paragraph's characters, as the item shows them.
    static std::wstring Shown(CPlvTextMarker& marker)
    {
        CKwzPara* head = marker._GetTextList()._GetHeadPara();
        std::wstring text;
        // Leaves out the paragraph's last character, which is not part of the text. Writing i + 1
        // < count also copes with a count of 0, where an unsigned count - 1 would wrap round.
        for (uint32_t i = 0; head != nullptr && i + 1 < head->_GetCharCount(); ++i)
            text += static_cast<wchar_t>(head->_GetChar(i));
        return text;
    }
};

TEST_F(TextMarkerTest, OneLinePerGroupInTheGroupsOrder)
{
    // Given as 21, 11, 22, the signs are kept as 11, 21, 22: group 10 first, then both signs of
    // group 20 on one line, joined by a comma.
    CPlvTextMarker* marker = Attach({21, 11, 22});
    EXPECT_EQ(Firsts(*marker), (std::vector<uint32_t>{11, 21, 22}));
    EXPECT_EQ(Shown(*marker), L"group 10 : k11\ngroup 20 : k21, k22");
    EXPECT_EQ(Text(*marker), Shown(*marker));
    EXPECT_EQ(Refs(TestGuid(21)), 1u);
    EXPECT_EQ(marker->_GetItemID(), 4u);

    // With this flag the rebuilt text drops the group titles, so "group 10 : k11" becomes "k11".
    sheet._SetShowHideFlag(0x10000000);
    ASSERT_TRUE(marker->_UpdateText(&own.signs));
    EXPECT_EQ(Shown(*marker), L"k11\nk21, k22");
}

TEST_F(TextMarkerTest, GeneralSignsHaveNoTitleAndUnknownSignsNoText)
{
    // A sign of the general group sorts behind those of the user groups and shows its keyword
    // without a title.
    own.signs._GetGeneralTextMarkerGroup()->_InsertSignItem(TestGuid(31), L"loose");
    CPlvTextMarker* marker = Attach({31, 99, 11});
    // The unknown sign sorts first (-1) and shows nothing, not even a line break.
    EXPECT_EQ(Firsts(*marker), (std::vector<uint32_t>{99, 11, 31}));
    EXPECT_EQ(Shown(*marker), L"group 10 : k11\nloose");

    // Search texts: the keywords the controller's sheet knows, in list order, no titles.
    std::vector<CKwzStringW> texts{CKwzStringW(L"kept")};
    // Without a controller there is no catalogue to ask: the call fails and leaves the caller's
    // list as it was. The successful call below replaces the old entry instead of adding to it.
    EXPECT_FALSE(marker->_GetDisplayTexts(texts, nullptr));
    ASSERT_EQ(texts.size(), 1u);
    ASSERT_TRUE(marker->_GetDisplayTexts(texts, &own.marker));
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_STREQ(texts[0], L"k11");
    EXPECT_STREQ(texts[1], L"loose");
}

TEST_F(TextMarkerTest, TakingSignsFromASet)
{
    CPlvTextMarker* marker = Attach({11});
    // The rows run in order on one marker, so each starts from the result of the one before: sign
    // 11 survives the empty array, 256 entries of sign 21 replace it, and the null GUID then
    // clears them.
    struct Row {
        const char* name;
        std::vector<_GUID> signs;
        size_t count;
    } rows[] = {
        {"an empty array changes nothing", {}, 1},
        {"300 keep the first 256", std::vector<_GUID>(300, TestGuid(21)), 256},
        {"one null GUID clears", {_GUID{}}, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CKwzParameterSet set = SignsSet(row.signs);
        ASSERT_TRUE(marker->_SetProperty(set));
        EXPECT_EQ(marker->GetSignCount(), row.count);
    }
    EXPECT_EQ(Refs(TestGuid(11)), 0u);
    // The 256 entries of sign 21 have given back their uses too, not just one of them.
    EXPECT_EQ(Refs(TestGuid(21)), 0u);
}

TEST_F(TextMarkerTest, CursorAndBufferEdges)
{
    CPlvTextMarker* marker = Attach({11});
    // The cursor is read and written by each call. With one sign, 1 yields that sign and sets the
    // cursor to 0, and a call with 0 yields the null GUID.
    uint32_t cursor = 1;
    EXPECT_EQ(marker->GetNextSign(&cursor), TestGuid(11));
    EXPECT_EQ(cursor, 0u);
    EXPECT_EQ(marker->GetNextSign(&cursor), _GUID{});
    wchar_t buffer[6];
    // The filler makes a write past the given size visible: with size 5 the call may store four
    // characters and the terminator, so buffer[5] must still be '#'.
    std::wmemset(buffer, L'#', 6);
    ASSERT_TRUE(marker->GetText(buffer, 5));
    EXPECT_STREQ(buffer, L"grou");
    EXPECT_EQ(buffer[5], L'#');
    // Size 0 has no room even for the terminator, so the call fails.
    EXPECT_FALSE(marker->GetText(buffer, 0));
    // This marker was never put under a topic, and its text cannot be fetched.
    CPlvTextMarker loose;
    EXPECT_FALSE(loose.GetText(buffer, 6));
}

TEST_F(TextMarkerTest, RenamesAndHidingReachTheMarkers)
{
    CPlvTextMarker* marker = Attach({22});
    own.signs._GetSignItem(TestGuid(22))->_SetKeyword(L"renamed");
    nerve._ApplySignChange(&own.signs, TestGuid(22), 1, false);
    EXPECT_EQ(Shown(*marker), L"group 20 : renamed");
    // A change of another sign leaves the marker alone.
    own.signs._GetSignItem(TestGuid(22))->_SetKeyword(L"again");
    // The keyword of sign 22 has changed, but the notice names sign 11, which this marker does not
    // list. The old text staying proves that nothing was rebuilt.
    EXPECT_FALSE(marker->_OnSignChanged(&own.signs, TestGuid(11), 1));
    EXPECT_EQ(Shown(*marker), L"group 20 : renamed");

    TextLayoutFormatter formatter;
    CKwzSize size(0, 0);
    ASSERT_TRUE(marker->_Layout(nullptr, 0, 100000, &size, false, nullptr));
    // One line of text plus a fixed 100. With the flag set below the line goes and the 100 remain.
    EXPECT_EQ(size.cy, TextLayoutFormatter::kLineHeight + 100);
    EXPECT_EQ(marker->_GetRect(0).Height(), size.cy);
    sheet._SetShowHideFlag(0x10);
    ASSERT_TRUE(marker->_Layout(nullptr, 0, 100000, &size, false, nullptr));
    EXPECT_EQ(size.cy, 100);
}

TEST_F(TextMarkerTest, StoredFormsCountUsesAndRebuildTheText)
{
    CPlvTextMarker* written = Attach({22, 11});
    for (StoredForm form : {StoredForm::Binary, StoredForm::Xml}) {
        SCOPED_TRACE(form == StoredForm::Binary ? "binary" : "xml");
        auto* read = new CPlvTextMarker;
        // The marker is placed in the map before it is read, and it stays there after the pass.
        // Sign 11 therefore ends at three uses: one for the written marker and one for each form
        // read.
        nerve._InsertSubSoma(Ctx(), Add(head, 2, "R"), nullptr, read);
        RoundTripForSheet(form, *written, *read);
        EXPECT_EQ(Firsts(*read), (std::vector<uint32_t>{11, 22}));
        EXPECT_EQ(Shown(*read), L"group 10 : k11\ngroup 20 : k22");
    }
    EXPECT_EQ(Refs(TestGuid(11)), 3u);
}

TEST_F(TextMarkerTest, ReadWithoutSheetBuildsItsTextLater)
{
    CPlvTextMarker* written = Attach({11});
    auto* read = new CPlvTextMarker;
    nerve._InsertSubSoma(Ctx(), Add(head, 2, "R"), nullptr, read);
    LoadItemXml(SavedItemXml(*written), *read);
    // The key stays -1 while no catalogue has been asked for the sign's group, and no paragraph
    // exists yet.
    EXPECT_EQ(read->_GetSigns()[0].key, -1);
    EXPECT_EQ(read->_GetTextList()._GetHeadPara(), nullptr);
    CKwzParameterSet set = SignsSet({TestGuid(21)});
    // The marker sits in a map with a sheet, so taking a new list resolves the sign and builds the
    // text.
    ASSERT_TRUE(read->_SetProperty(set));
    EXPECT_EQ(Shown(*read), L"group 20 : k21");
}

// A count the record cannot hold is bad data, not a huge allocation.
TEST_F(TextMarkerTest, LyingCountReadsAsBadData)
{
    CPlvTextMarker* written = Attach({11});
    Bytes bytes = SavedItem(*written);
    const _GUID sign = TestGuid(11);
    // Finds the count by its neighbour: the sign's GUID is the first list entry, and the four
    // bytes before it hold the number of entries.
    auto at = std::search(bytes.begin(), bytes.end(), reinterpret_cast<const uint8_t*>(&sign),
                          reinterpret_cast<const uint8_t*>(&sign) + sizeof sign);
    ASSERT_NE(at, bytes.end());
    const uint32_t lie = 0x7FFFFFFF;
    std::memcpy(&*(at - 4), &lie, sizeof lie);
    auto* read = new CPlvTextMarker;
    nerve._InsertSubSoma(Ctx(), Add(head, 2, "R"), nullptr, read);
    LoadForSheet(bytes, *read);
    EXPECT_EQ(read->GetSignCount(), 0u);
    // The one use left is the written marker's; the rejected record added none.
    EXPECT_EQ(Refs(sign), 1u);
}

TEST_F(TextMarkerTest, CloneIntoAnotherSheetCopiesMissingSigns)
{
    CPlvTextMarker* marker = Attach({21, 11});
    BaseComObject<CPlvSheet> otherSheet;
    CPlvSheetNerve otherMap(&otherSheet);
    ASSERT_TRUE(otherMap._Init(nullptr, nullptr));
    SignedSheet other(otherSheet, &otherMap);
    CPlvCtrl* copy = marker->_Clone(otherMap._GetRootNerveCtx());
    ASSERT_NE(copy, nullptr);
    auto* cloned = static_cast<CPlvTextMarker*>(static_cast<CPlvSomaComponent*>(copy));
    EXPECT_EQ(Firsts(*cloned), Firsts(*marker));
    CPlvSignGroup* general = other.signs._GetGeneralTextMarkerGroup();
    // Signs 21 and 11 come from different groups in the source, yet both copies land in the
    // target's general group.
    EXPECT_EQ(general->_GetCount(), 2u);
    EXPECT_EQ(other.signs._GetSignItem(TestGuid(21))->_GetReferCount(), 1u);
    // The clone is released with the root context of its own map, not the source's, and before the
    // delete, since it needs a live object.
    cloned->_ReleaseCtrl(otherMap._GetRootNerveCtx());
    delete cloned;
}

TEST_F(TextMarkerTest, CloneIntoASheetWithoutAControllerCopiesThroughOneTheEngineMakes)
{
    CPlvTextMarker* marker = Attach({21, 11});
    for (const bool engineMakesOne : {true, false}) {
        SCOPED_TRACE(engineMakesOne ? "the engine makes a controller" : "the engine makes none");
        CPlvSheetContainer container(&present.engine);
        BaseComObject<CPlvSheet> otherSheet;
        otherSheet._SetSheetContainer(&container);
        CPlvSheetNerve otherMap(&otherSheet);
        ASSERT_TRUE(otherMap._Init(nullptr, nullptr));
        SignedSheet other(otherSheet, &otherMap, false);
        // With null the engine makes no controller. Cloning still succeeds and returns a marker,
        // but no sign reaches the target's catalogue, so its general group stays at 0.
        present.engine.madeMarker = engineMakesOne ? &other.marker : nullptr;
        CPlvCtrl* copy = marker->_Clone(otherMap._GetRootNerveCtx());
        present.engine.madeMarker = nullptr;
        ASSERT_NE(copy, nullptr);
        auto* cloned = static_cast<CPlvTextMarker*>(static_cast<CPlvSomaComponent*>(copy));
        EXPECT_EQ(other.signs._GetGeneralTextMarkerGroup()->_GetCount(), engineMakesOne ? 2u : 0u);
        cloned->_ReleaseCtrl(otherMap._GetRootNerveCtx());
        delete cloned;
    }
}

}  // namespace
