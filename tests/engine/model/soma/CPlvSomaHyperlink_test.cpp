// The hyperlink keeps its link type and sign in step with its command whenever the
// command is read or set through a parameter set, and shows its link and subject.
#include "engine/model/soma/CPlvSomaHyperlink.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/text/ctrl/CPlvCtrl.h"
#include "engine/text/field/CPlvFieldParser.h"
#include "foundation/KwzCharClass.h"
#include "params/PlvHostIds.h"
#include "params/sets/CKwzParameterSet.h"
#include "tests/support/XmlTestDoc.h"

namespace {

// Makes the command text with the parser that the product code offers for it. EXPECT_TRUE is used
// because ASSERT_TRUE cannot be used in a function that returns a value, so after a failure the
// text is still returned.
std::wstring Link(uint32_t type, const wchar_t* link, const wchar_t* subject = L"")
{
    CKwzStringW description;
    EXPECT_TRUE(CPlvFieldParser::_MakeHyperlink(description, type, 1, link, subject, L""));
    return static_cast<const wchar_t*>(description);
}

// Reduces the icon to the first number of its GUID, which is what the tables below list as the
// sign.
uint32_t SignOf(const CPlvSomaHyperlink& item)
{
    return item._GetIconGUID().Data1;
}

// A hyperlink read from the XML form of one whose command is the description.
std::unique_ptr<CPlvSomaHyperlink> ReadBack(const std::wstring& command)
{
    // The item is written and read again because reading is one of the ways that bring the type in
    // step with the command. The tests do not rely on _SetText doing so.
    CPlvSomaHyperlink written;
    written._SetText(command.c_str());
    XmlTestDoc out;
    written._XMLArchive(out.block);
    XmlTestDoc in(out.Out().c_str());
    auto read = std::make_unique<CPlvSomaHyperlink>();
    read->_XMLArchive(in.block);
    return read;
}

TEST(CPlvSomaHyperlink, TypeAndSignFollowTheCommand)
{
    struct Case {
        const char* name;
        std::wstring command;
        uint32_t type;
        uint32_t sign;
    };
    // The first three commands name a type and get its number and sign, such as 3 and 0x10 for a
    // mail link. A command without a type, or one that is no XML at all, gives type 0 and sign
    // 0x02, the sign a newly made hyperlink has.
    const Case cases[] = {
        {"email", Link(PLVLINK_EMAIL, L"mailto:ann@example.org"), 3, 0x10},
        {"map", Link(PLVLINK_MAP, L"other.map"), 1, 0x0F},
        {"current", Link(PLVLINK_CURRENT, L"{a}|{b}"), 6, 0x13},
        {"no_type", L"<hyperlink><link>x</link></hyperlink>", 0, 0x02},
        {"not_xml", L"http://example.org", 0, 0x02},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        auto read = ReadBack(row.command);
        EXPECT_EQ(read->_GetType(), row.type);
        EXPECT_EQ(SignOf(*read), row.sign);
    }

    // A command set through a parameter set brings its type at once.
    auto item = ReadBack(Link(PLVLINK_EMAIL, L"mailto:ann@example.org"));
    CKwzParameterSet set(KwzCreateParameterSet(PLVSET_CTRL_PROPERTY), false);
    set.SetString(PLVSOMAFIELD_ITEM_COMMAND, Link(PLVLINK_FOLDER, L"/home/ann").c_str());
    // No archive pass follows this call, so _SetProperty itself has to take the item from type 3
    // to type 5 and from sign 0x10 to 0x12.
    ASSERT_TRUE(item->_SetProperty(set));
    EXPECT_EQ(item->_GetType(), 5u);
    EXPECT_EQ(SignOf(*item), 0x12u);
}

TEST(CPlvSomaHyperlink, StoredTypeChangesNoSignUntilTheNextUpdate)
{
    auto item = ReadBack(Link(PLVLINK_WEB, L"https://example.org"));
    // _SetType stores a number and leaves the icon alone, so the sign remains the 0x0E of the web
    // link. _UpdateType then works from the command again, which still names a web link, and puts
    // the type back to 2.
    item->_SetType(PLVLINK_FILE);
    EXPECT_EQ(SignOf(*item), 0x0Eu);
    item->_UpdateType();
    EXPECT_EQ(item->_GetType(), 2u);
    EXPECT_EQ(SignOf(*item), 0x0Eu);

    // The binary form brings the type back as well, and a copy keeps it.
    std::unique_ptr<CPlvCtrl> copy(item->_Clone(nullptr));
    ASSERT_TRUE(copy);
    // The casts are unchecked and go down in two steps, through CPlvSomaComponent. They hold
    // because a clone has the class of the item it was made from.
    auto* link = static_cast<CPlvSomaHyperlink*>(static_cast<CPlvSomaComponent*>(copy.get()));
    EXPECT_EQ(link->_GetType(), 2u);
    EXPECT_EQ(SignOf(*link), 0x0Eu);
    copy->_ReleaseCtrl(nullptr);
}

// The texts come in a fixed order, link first and then the subject. Without a link nothing is
// shown, even when there is a subject: the empty_link row has "Hello" and still gives false and an
// empty list. Broken XML ends the same way.
TEST(CPlvSomaHyperlink, DisplayTextsAreTheLinkAndAnySubject)
{
    struct Case {
        const char* name;
        std::wstring command;
        bool shown;
        std::vector<std::wstring> texts;
    };
    const Case cases[] = {
        {"link_and_subject", Link(PLVLINK_EMAIL, L"mailto:a@b", L"Hello"), true, {L"mailto:a@b", L"Hello"}},
        {"link_alone", Link(PLVLINK_WEB, L"https://example.org"), true, {L"https://example.org"}},
        {"empty_link", Link(PLVLINK_WEB, L"", L"Hello"), false, {}},
        {"not_xml", L"<hyperlink>", false, {}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        CPlvSomaHyperlink item;
        item._SetText(row.command.c_str());
        std::vector<CKwzStringW> texts;
        EXPECT_EQ(item._GetDisplayTexts(texts, nullptr), row.shown);
        std::vector<std::wstring> got;
        for (const CKwzStringW& text : texts)
            got.emplace_back(static_cast<const wchar_t*>(text));
        EXPECT_EQ(got, row.texts);
    }
}

}  // namespace
