// The font list the engine asks the host for: the XML text of a parameter set that reads
// back into the names of every family and of the CJK ones, in the list's order.
#include "app/core/HostFontList.h"

#include <gtest/gtest.h>

#include <QStringList>

#include "app/core/App.h"
#include "engine/shell/FrameApiDispatcher.h"
#include "engine/shell/host/PlvParameterSetBridge.h"
#include "params/PlvHostIds.h"
#include "params/sets/CKwzParameterArray.h"
#include "params/sets/CKwzParameterSet.h"
#include "tests/app/support/AppWorld.h"

namespace {

// Checks the font list by parsing its XML again instead of comparing strings. Read turns the text
// into a parameter set, Names pulls one string array out of it by id, and ReadBack carries the set
// id and both name lists to the assertions. One test feeds hand-made entries from Font, the other
// starts an AppWorld and compares what the engine's call returns with the configuration's fonts.
struct ReadBack {
    uint32_t setID = 0;
    QStringList all;
    QStringList cjk;
};

// A null item becomes an empty name instead of being skipped, so the result keeps one entry per
// array position and a gap shows up in the comparison.
QStringList Names(const CKwzParameterSet& set, uint32_t id)
{
    QStringList names;
    CKwzParameterArray array(set.GetArray(id), true);
    for (int64_t i = 0; !array.IsEmpty() && i < array.GetCount(); ++i) {
        const tagKWZPARAM* item = array.GetItemParam(i);
        names.append(QString::fromWCharArray(item != nullptr ? item->GetString() : L""));
    }
    return names;
}

ReadBack Read(const std::wstring& text)
{
    CKwzParameterSet set;
    // Text that does not parse yields set id 0 and two empty lists. The "Empty" case therefore
    // depends on the id check, as its lists would match even then.
    if (!PlvParameterSetFromXMLString(text.c_str(), set, nullptr))
        return {};
    return ReadBack{set.GetSetID(), Names(set, HostFontList::kAllNames), Names(set, HostFontList::kCJKNames)};
}

QVariantMap Font(const QString& name, bool cjk)
{
    // The family name differs from the font name, so a list built from the wrong key would read
    // back "Alpha Family" where "Alpha" is expected.
    return QVariantMap{{"FONT_LIST_KEY_FAMILY_NAME", name + QStringLiteral(" Family")},
                       {"FONT_LIST_KEY_FONT_NAME", name},
                       {"FONT_LIST_KEY_IS_CJK", cjk}};
}

TEST(HostFontListTest, TheTextReadsBackIntoBothListsInOrder)
{
    const struct {
        const char* name;
        QVariantList fonts;
        QStringList all;
        QStringList cjk;
    } cases[] = {
        {"Mixed",
         {Font("Alpha", false), Font(QString::fromUtf8("\xe6\x98\x8e\xe6\x9c\x9d"), true), Font("Zeta & <Co>", false),
          Font("Gothic", true)},
         {"Alpha", QString::fromUtf8("\xe6\x98\x8e\xe6\x9c\x9d"), "Zeta & <Co>", "Gothic"},
         {QString::fromUtf8("\xe6\x98\x8e\xe6\x9c\x9d"), "Gothic"}},
        {"NoCJK", {Font("Alpha", false), Font("Beta", false)}, {"Alpha", "Beta"}, {}},
        {"Empty", {}, {}, {}},
    };
    for (const auto& c : cases) {
        const ReadBack back = Read(HostFontList::text(c.fonts));
        EXPECT_EQ(back.setID, PLVSET_HOST_FONT_LIST) << c.name;
        EXPECT_EQ(back.all, c.all) << c.name;
        EXPECT_EQ(back.cjk, c.cjk) << c.name;
    }
}

TEST(HostFontListTest, TheEngineGetsTheConfigurationsFonts)
{
    AppWorld world;
    ASSERT_TRUE(world.started);
    const QVariantList& fonts = world.controller->app()->getCfg()->fontList();
    QStringList expected;
    for (const QVariant& font : fonts)
        expected.append(font.toMap().value("FONT_LIST_KEY_FONT_NAME").toString());

    const wchar_t* text = nullptr;
    uint32_t length = 0;
    ASSERT_TRUE(FrameApiGetFontList(&text, &length));
    ASSERT_FALSE(expected.isEmpty()) << "the machine offers fonts";
    // The string is built from pointer and length, so the reported length must cover the whole XML
    // or the parse fails.
    const ReadBack back = Read(std::wstring(text, length));
    EXPECT_EQ(back.setID, PLVSET_HOST_FONT_LIST);
    EXPECT_EQ(back.all, expected);
}

}  // namespace
