// Scheme files: colour texts, file names of user schemes, reading and writing.
#include "engine/styles/colors/PlvThemeColorFiles.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/styles/colors/CPlvThemeColorItem.h"
#include "params/PlvHostIds.h"
#include "params/sets/CKwzParameterSet.h"
#include "tests/engine/styles/support/StylesTestEnv.h"

namespace fs = std::filesystem;

// Colour texts are read as hexadecimal, with an optional minus sign or "0x", up to the first
// character that is no hex digit. Only the low 24 bits survive, and the fixed part
// 0x00FF0000FF000000 is put on top. "zz" and "" hold no digits and read as black instead of
// failing.
TEST(PlvThemeColorFiles, ColourTexts)
{
    // A negative text wraps within 24 bits: 0x1000000 - 0xE0B683 = 0x1F497D. "123456789" loses its
    // three leading digits the same way.
    const struct {
        const wchar_t* text;
        uint32_t rgb;
    } reads[] = {
        {L"1F497D", 0x1F497D},  {L"1F497Dzz", 0x1F497D}, {L"zz", 0},      {L"", 0},
        {L"-e0b683", 0x1F497D}, {L"-1", 0xFFFFFF},       {L"0x10", 0x10}, {L"123456789", 0x456789},
    };
    for (const auto& row : reads)
        EXPECT_EQ(PlvParseSchemeColor(row.text), 0x00FF0000FF000000ull | row.rgb) << "\"" << row.text << "\"";

    // Writing takes the low 32 bits as a signed number: 0xFF1F497D is -0xE0B683, so opaque colours
    // come out negative, while 0x00123456 has no FF on top and stays positive.
    const struct {
        uint64_t color;
        const wchar_t* text;
    } writes[] = {
        {0x00FF0000FFFFFFFFull, L"-1"},
        {0x00FF0000FF000000ull, L"-1000000"},
        {0x00FF0000FF1F497Dull, L"-e0b683"},
        {0x0000000000123456ull, L"123456"},
    };
    for (const auto& row : writes)
        EXPECT_EQ(std::wstring(PlvFormatSchemeColor(row.color)), row.text);
}

TEST(PlvThemeColorFiles, UserFileNamesStayApartAndInside)
{
    // "a/b" stands beside "a%2Fb" on purpose: a slash is written as %2F, so if the percent sign
    // were left alone both schemes would share one file and the second would overwrite the first.
    const wchar_t* names[] = {L"../x", L"a/b", L"a_b", L"a%2Fb", L"a\\b", L".hidden", L"..", L"%", L"%25", L"a.b"};
    std::set<std::wstring> files;
    for (const wchar_t* name : names) {
        // The wstring takes its copy while the returned temporary is still alive; a bare pointer
        // kept past this statement could dangle.
        const std::wstring file = PlvThemeColorFileName(name).operator const wchar_t*();
        EXPECT_EQ(file.find(L'/'), std::wstring::npos) << file;
        EXPECT_NE(file.front(), L'.') << file;
        files.insert(file);
    }
    // A set drops duplicates, so the sizes agree only if no two names gave the same file.
    EXPECT_EQ(files.size(), std::size(names));
    EXPECT_EQ(std::wstring(PlvThemeColorFileName(L"Blue")), L"Blue.xml");
}

class SchemeFiles : public SchemeFolders {};

TEST_F(SchemeFiles, ReadingTakesWhatTheFileNames)
{
    const fs::path file = m_builtIn / "odd.xml";
    // The root element's name does not matter to the loader: <scheme> is read here and
    // <themeColor> further down.
    WriteScheme(file,
                L"<scheme name=\"Odd\" free=\"true\"><accent3 val=\"111111\"/><accent3 val=\"222222\"/>"
                L"<dk1/><unknown val=\"333333\"/><folHlink val=\"zz\"/></scheme>");
    CPlvThemeColorItem item;
    ASSERT_TRUE(PlvLoadThemeColorFile(file.wstring().c_str(), L"odd.xml", PLV_THEMECOLOR_BUILTIN, item));
    EXPECT_EQ(std::wstring(item._GetName()), L"Odd");
    EXPECT_EQ(item._GetFlag(), PLV_THEMECOLOR_BUILTIN | PLV_THEMECOLOR_FREE);
    EXPECT_EQ(std::wstring(item._GetXMLPath()), file.wstring());
    const CPlvThemeColor* scheme = item._GetThemeColor();
    // Of two elements for the same colour the later one wins.
    EXPECT_EQ(scheme->_GetRawColor(6), 0x00FF0000FF222222ull);
    // A value that is present but unreadable gives opaque black, unlike <dk1/>, whose missing
    // value leaves a plain 0.
    EXPECT_EQ(scheme->_GetRawColor(11), 0x00FF0000FF000000ull);
    // Colours the file does not name, or names without a value, are 0.
    EXPECT_EQ(scheme->_GetRawColor(0), 0u);
    EXPECT_EQ(scheme->_GetRawColor(4), 0u);

    // Without "name" the entry name serves; "free" must be exactly "true".
    WriteScheme(file, L"<themeColor free=\"TRUE\"><dk1 val=\"1\"/></themeColor>");
    // The same item is loaded again, so the FREE flag from the first load has to be cleared and
    // not merely added to.
    ASSERT_TRUE(PlvLoadThemeColorFile(file.wstring().c_str(), L"odd.xml", PLV_THEMECOLOR_BUILTIN, item));
    EXPECT_EQ(std::wstring(item._GetName()), L"odd.xml");
    EXPECT_EQ(item._GetFlag(), PLV_THEMECOLOR_BUILTIN);

    PlvWriteFile(file, {});
    EXPECT_FALSE(PlvLoadThemeColorFile(file.wstring().c_str(), L"odd.xml", PLV_THEMECOLOR_BUILTIN, item));
    EXPECT_EQ(std::wstring(item._GetName()), L"odd.xml");
}

TEST_F(SchemeFiles, WrittenFilesReadBack)
{
    CPlvThemeColorItem item;
    CKwzParameterSet set(KwzCreateParameterSet(PLVSET_THEME_COLOR_ITEM), false);
    CKwzParameterSet colors;
    set.SetString(PLV_THEMECOLORITEM_NAME, L"../Mine");
    // The values set through this inner set reach the item although only the outer one is passed
    // to _SetProperties.
    set.CreateItemSet(PLV_THEMECOLORITEM_COLORS, PLVSET_THEME_COLOR, colors);
    colors.SetUInt64(0x4001, KWZ_PARAM_UINT64, 0x00FF0000FF1F497Dull);
    colors.SetUInt64(0x4002, KWZ_PARAM_UINT64, 0x00FF0000FFFFFFFFull);
    ASSERT_TRUE(item._SetProperties(set));
    ASSERT_TRUE(PlvWriteThemeColorFile(item));
    // Just the leading dot is escaped, since the second one cannot hide the file: "../Mine"
    // becomes "%2E", ".", "%2F", "Mine".
    const fs::path written = m_user / "%2E.%2FMine.xml";
    // Writing also records the new path in the item.
    EXPECT_EQ(std::wstring(item._GetXMLPath()), written.wstring());
    ASSERT_TRUE(fs::exists(written));
    std::wstring text;
    const std::vector<uint8_t> bytes = PlvReadFile(written);
    // Two bytes, low one first, make one UTF-16 character; an odd byte at the end would be
    // skipped.
    for (size_t i = 0; i + 1 < bytes.size(); i += 2)
        text += static_cast<wchar_t>(bytes[i] | (bytes[i + 1] << 8));
    EXPECT_NE(text.find(L"<themeColor name=\"../Mine\" free=\"true\""), std::wstring::npos) << text;
    EXPECT_NE(text.find(L"<dk1 val=\"-e0b683\""), std::wstring::npos) << text;
    EXPECT_NE(text.find(L"<lt1 val=\"-1\""), std::wstring::npos) << text;
    // A colour that was never set is 0 and is written as "0", which reads back as opaque black, so
    // an unset colour does not survive the round trip.
    EXPECT_NE(text.find(L"<folHlink val=\"0\""), std::wstring::npos) << text;

    CPlvThemeColorItem read;
    ASSERT_TRUE(PlvLoadThemeColorFile(written.wstring().c_str(), L"x", PLV_THEMECOLOR_CUSTOM, read));
    EXPECT_EQ(std::wstring(read._GetName()), L"../Mine");
    EXPECT_EQ(read._GetFlag(), PLV_THEMECOLOR_CUSTOM | PLV_THEMECOLOR_FREE);
    EXPECT_EQ(read._GetThemeColor()->_GetRawColor(0), 0x00FF0000FF1F497Dull);
    EXPECT_EQ(read._GetThemeColor()->_GetRawColor(1), 0x00FF0000FFFFFFFFull);
    // Files hold opaque RGB colours only.
    EXPECT_EQ(read._GetThemeColor()->_GetRawColor(2), 0x00FF0000FF000000ull);
}

TEST_F(SchemeFiles, FolderListsOnlyPlainFiles)
{
    WriteScheme(m_builtIn / "a.xml", L"<themeColor/>");
    fs::create_directories(m_builtIn / "sub");
    // The link points at a valid scheme file, so being a link is the one thing that can keep it
    // off the list.
    fs::create_symlink(m_builtIn / "a.xml", m_builtIn / "link.xml");
    const auto files = PlvListFolderFiles(L"${Contents}\\BuiltIn\\Theme\\Color\\");
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(std::wstring(files[0].name), L"a.xml");
    EXPECT_EQ(std::wstring(files[0].path), (m_builtIn / "a.xml").wstring());
    // A folder that does not exist gives an empty list, not an error.
    EXPECT_TRUE(PlvListFolderFiles(L"${Contents}\\missing\\").empty());
}
