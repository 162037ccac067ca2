// The encodings the text windows offer: their order, their names, and the pop-up that
// shows them.
#include "frame/panels/EncodingManager.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <map>
#include <string>

#include "foundation/KwzStringEncoding.h"
#include "frame/panels/EncodingPopUpButtonCell.h"

namespace {

// Checks the order of the offered encodings and how a pop-up is filled from them. The order test
// walks the list once, grouping entries by the family name cut from each display name: "Western
// (ISO Latin 1)" gives "Western", and a name without " (" stays whole. The pop-up test compares a
// cell's count with the same list, then refills it through the shared manager. The number passed
// in must be a known encoding, as the lookup's result is dereferenced unchecked.
std::string Family(uint32_t number)
{
    const std::string name = KwzFindStringEncoding(number)->displayName;
    return name.substr(0, name.find(" ("));
}

TEST(EncodingManagerTest, TheUnicodeFormsComeFirstByNumberThenEachScriptTogether)
{
    const std::vector<uint32_t>& list = EncodingManager::allAvailableStringEncodings();
    const std::vector<uint32_t> unicode = {KWZ_STRENC_UTF8,    KWZ_STRENC_UNICODE, KWZ_STRENC_UTF32, KWZ_STRENC_UTF16BE,
                                           KWZ_STRENC_UTF16LE, 0x98000100,         0x9C000100};
    // Stops the test on a short list, since the range and the index below reach up to entry
    // unicode.size().
    ASSERT_GT(list.size(), unicode.size());
    EXPECT_EQ(std::vector<uint32_t>(list.begin(), list.begin() + unicode.size()), unicode);
    EXPECT_EQ(list[unicode.size()], KWZ_STRENC_ASCII) << "Western comes first, by number";

    std::map<std::string, uint32_t> lastOf;
    std::string current;
    for (size_t i = unicode.size(); i < list.size(); ++i) {
        const std::string family = Family(list[i]);
        // The same family again means lastOf already holds its previous number, so the else branch
        // compares neighbours.
        if (family != current) {
            EXPECT_FALSE(lastOf.contains(family)) << family << " is split";
        } else {
            EXPECT_LT(lastOf[family], list[i]) << family << " out of number order";
        }
        lastOf[family] = list[i];
        current = family;
    }
    EXPECT_TRUE(lastOf.contains("Japanese"));
}

TEST(EncodingManagerTest, APopUpShowsDisplayNamesAndTellsItsSelection)
{
    EncodingPopUpButtonCell cell;
    EXPECT_EQ(cell.count(), static_cast<int>(EncodingManager::allAvailableStringEncodings().size()));
    EXPECT_EQ(cell.currentText(), QStringLiteral("Unicode (UTF-8)"));
    EXPECT_EQ(cell.encoding(), KWZ_STRENC_UTF8);

    // Made after the cell has filled itself, so only the refill's signals are counted.
    QSignalSpy changed(&cell, &QComboBox::currentIndexChanged);
    EncodingManager::sharedInstance().setupPopUpCell(cell, KWZ_STRENC_LATIN1);
    EXPECT_EQ(cell.currentText(), QStringLiteral("Western (ISO Latin 1)"));
    EXPECT_EQ(changed.count(), 1) << "the refilled pop-up's selection reaches its listener once";

    cell.selectEncoding(0x12345);
    EXPECT_EQ(cell.encoding(), KWZ_STRENC_UTF8) << "an unlisted number selects the first";
}

}  // namespace
