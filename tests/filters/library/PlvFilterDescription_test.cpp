// What a library filter writes into its description.
#include "filters/library/PlvFilterDescription.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "tests/engine/support/FakeHostTable.h"

namespace {

// Checks how a filter's fixed description and the host's texts are combined into the record handed
// to callers. The flags, keys and name are copied from this constant, while its last three strings
// are keys under which the host's texts are looked up. The caller must set the record's size
// first, because a record that is too small is not written to.
const PLVFILTERDESC kDesc{L"XMIND", 0x5, 0x10000117, 0x1000010E, 0x1000010E, "DESC_KEY", "PATTERN_KEY", "EXT_KEY"};

TEST(FilterDescription, TakesTheFixedIdAndTheHostsTexts)
{
    FakeHostTable host;
    host.strings = {{"DESC_KEY", L"Maps of another kind"}, {"PATTERN_KEY", L"*.xmind"}, {"EXT_KEY", L""}};
    tagKWZFILTERINFO info{};
    info.size = KWZFILTERINFO_SIZE;
    // A leftover value, so that the 0 expected below shows the field is cleared and not merely
    // skipped.
    info.clipboardFormat = 7;
    PlvFillFilterInfo(&info, kDesc);
    EXPECT_EQ(info.flags, 0x5u);
    EXPECT_EQ(info.orderKey, 0x10000117u);
    EXPECT_EQ(info.groupKey, 0x1000010Eu);
    EXPECT_EQ(info.typeKey, 0x1000010Eu);
    EXPECT_EQ(info.clipboardFormat, 0u);
    EXPECT_STREQ(info.name, L"XMIND");
    EXPECT_STREQ(info.displayName, L"Maps of another kind");
    EXPECT_STREQ(info.workFormat, L"QDM");
    EXPECT_STREQ(info.pattern, L"*.xmind");
    // A text the host does not have is empty.
    EXPECT_STREQ(info.extension, L"");
}

TEST(FilterDescription, CutsLongTextsAndLeavesASmallDescriptionAlone)
{
    FakeHostTable host;
    host.strings = {{"DESC_KEY", std::wstring(300, L'd')}, {"EXT_KEY", L".abcdefghij"}};
    tagKWZFILTERINFO info{};
    info.size = KWZFILTERINFO_SIZE;
    PlvFillFilterInfo(&info, kDesc);
    EXPECT_EQ(std::wstring(info.displayName), std::wstring(KWZFILTER_DISPLAY_SIZE - 1, L'd'));
    // The eleven characters given are cut to seven.
    EXPECT_STREQ(info.extension, L".abcdef");

    tagKWZFILTERINFO small{};
    // Fills the record with a recognisable pattern, so that a write to any field would show in the
    // comparison. The size is set afterwards, one below the accepted one.
    std::memset(&small, 0x5A, sizeof(small));
    small.size = KWZFILTERINFO_SIZE - 1;
    tagKWZFILTERINFO before = small;
    PlvFillFilterInfo(&small, kDesc);
    EXPECT_EQ(std::memcmp(&small, &before, sizeof(small)), 0);
    PlvFillFilterInfo(nullptr, kDesc);
}

}  // namespace
