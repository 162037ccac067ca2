#include "engine/text/list/CPlvList.h"

#include <gtest/gtest.h>

#include "engine/text/ctrl/PLVCTRLLINKINFO.h"
#include "engine/text/field/CPlvFieldEnd.h"
#include "tests/engine/text/support/PlvListDoubles.h"

namespace {

class ListLinkTest : public ::testing::Test {
protected:
    // The in-field flags of the paragraphs, as '1' and '0'.
    static std::string InField(const TestList& list)
    {
        std::string flags;
        for (uint32_t n = 0; n < list._GetParaCount(); ++n)
            flags += list.Para(n)->_GetInField() ? '1' : '0';
        return flags;
    }
    // The editable flags of the field ends of a paragraph, in order.
    static std::string EndFlags(const CPlvPara* para)
    {
        std::string flags;
        for (uint32_t i = 0; i < para->_GetCharCount(); i += KwzCellGroupSize(para->_GetChar(i)))
            if (para->_GetChar(i) == KWZ_CH_FIELDEND)
                flags += CPlvFieldEnd(*para->_GetCtrlCh(i))._GetEditable() ? 'e' : '-';
        return flags;
    }

    ParaShapeEnv env;
};

TEST_F(ListLinkTest, RefreshNumbersOnceUntilTheNextEdit)
{
    TestList list;
    FillList(list, nullptr, L"a|b|c");
    list._UpdateParaInfo();
    EXPECT_EQ(list.Para(1)->_GetParaNum(), 1u);
    EXPECT_EQ(list.Para(2)->_GetParaNum(), 2u);
    list.Para(2)->_SetParaNum(7);
    list._UpdateParaInfo();
    EXPECT_EQ(list.Para(2)->_GetParaNum(), 7u);
    list._Invalidate(KWZ_LISTUPDATE_PARAINFO, 0, nullptr);
    list._UpdateParaInfo();
    EXPECT_EQ(list.Para(2)->_GetParaNum(), 2u);
}

TEST_F(ListLinkTest, FieldNesting)
{
    struct Case {
        const wchar_t* text;
        const char* inField;
        bool editableState;
        const char* endsOfLast;
    };
    const Case cases[] = {
        {L"a|[!b|c|d]e|f", "01110", true, ""},
        {L"a|[!b|c|d]e", "0111", true, "e"},
        {L"[b|c]", "11", false, "-"},
        // An unmatched begin: only the matched field counts, and an unmatched editable
        // begin does not make the list editable.
        {L"[!a|b|[c]", "001", false, "-"},
        {L"[!a|b|[!c]", "001", true, "e"},
        // An end without a begin is never editable.
        {L"a]|b", "00", false, ""},
        {L"[!a[b]c]", "1", true, "-e"},
    };
    for (const Case& c : cases) {
        TestList list;
        FillList(list, nullptr, c.text);
        list._UpdateParaInfo();
        EXPECT_EQ(InField(list), c.inField) << testing::PrintToString(std::wstring(c.text));
        EXPECT_EQ(list._HasMatchedEditableField(), c.editableState) << testing::PrintToString(std::wstring(c.text));
        EXPECT_EQ(EndFlags(list.Para(list._GetParaCount() - 1)), c.endsOfLast)
            << testing::PrintToString(std::wstring(c.text));
    }
}

TEST_F(ListLinkTest, FieldsNestedPastThirtyTwoLevels)
{
    const int depth = 40;
    std::wstring text;
    for (int k = 0; k < depth; ++k)
        text += L"[!";
    text += L"x";
    for (int k = 0; k < depth; ++k)
        text += L"]";
    TestList list;
    FillList(list, nullptr, text);
    list._UpdateParaInfo();
    // Ends close the innermost field first: the 8 ends of fields deeper than 32 levels
    // are not editable, the 32 outer ones are.
    // Made by appending: GCC 12 at -O2 takes a sum of strings made in place for a write
    // past the first one's buffer (-Warray-bounds).
    std::string expected(8, '-');
    expected.append(32, 'e');
    EXPECT_EQ(EndFlags(list.Para(0)), expected);
    EXPECT_TRUE(list._HasMatchedEditableField());
}

TEST_F(ListLinkTest, LinkPassChainsListsAndControlsInDocumentOrder)
{
    CPlvMarkerNerve nerve;
    CPlvRootNerveCtx* ctx = nerve._GetRootNerveCtx();
    TestOwner mainOwner;
    TestList main;
    FillList(main, &mainOwner, L"a[b]|c");
    // A control in the second paragraph owns a nested list with a field of its own.
    auto* inner = new TestOwner(&TestOwner::s_shapeInfo);
    TestList nested;
    inner->m_lists = {&nested};
    FillList(nested, inner, L"[x]");
    main._InsertCtrlEx(main.Para(1), 0, inner);
    auto* outerField = static_cast<TestField*>(main.Para(0)->_GetCtrl(1));
    auto* innerField = static_cast<TestField*>(nested.Para(0)->_GetCtrl(0));

    PLVCTRLLINKINFO info;
    info.m_pCtx = ctx;
    EXPECT_FALSE(main._UpdateCtrlLink(&info));
    EXPECT_EQ(main._GetListID(), 0u);
    EXPECT_EQ(nested._GetListID(), 1u);
    EXPECT_EQ(main._GetNextList(), &nested);
    EXPECT_EQ(nested._GetPrevList(), &main);
    EXPECT_EQ(info.m_nNesting, 0);
    EXPECT_NE(main._GetListUUID(), _GUID{});
    EXPECT_NE(nested._GetListUUID(), main._GetListUUID());
    EXPECT_EQ(ctx->m_ctrlCodeMask, (1u << 3) | (1u << 4) | (1u << 11) | (1u << 13));
    // Chain: the outer field, the inner owner, then the nested list's field.
    EXPECT_EQ(ctx->m_linkHead, outerField);
    EXPECT_EQ(outerField->_GetNextLink(), inner);
    EXPECT_EQ(inner->_GetNextLink(), innerField);
    EXPECT_EQ(innerField->_GetPrevLink(), inner);
    EXPECT_EQ(ctx->m_linkTail, innerField);
    // Field begins got ids (bit 30 marks the pass), distinct from each other.
    EXPECT_TRUE(PlvIsAssignedID(outerField->_GetItemID()));
    EXPECT_NE(outerField->_GetItemID() & 0x40000000u, 0u);
    EXPECT_NE(outerField->_GetItemID(), innerField->_GetItemID());

    // A second pass over the unchanged map gives the same answers.
    const _GUID guid = main._GetListUUID();
    const uint32_t id = outerField->_GetItemID();
    ctx->m_linkHead = ctx->m_linkTail = nullptr;
    PLVCTRLLINKINFO again;
    again.m_pCtx = ctx;
    main._UpdateCtrlLink(&again);
    EXPECT_EQ(main._GetListUUID(), guid);
    EXPECT_EQ(outerField->_GetItemID(), id);
    EXPECT_EQ(nested._GetListID(), 1u);
    nested._ReleaseList(nullptr);
}

TEST_F(ListLinkTest, EditabilityOfPositions)
{
    TestList list;
    // Cells: 0 'a', 1-8 editable begin, 9 'b', 10-17 end, 18 'c', 19-26 plain begin,
    // 27 'd', 28-35 end, 36 end mark.
    FillList(list, nullptr, L"a[!b]c[d]");
    CKwzPara* para = list._GetHeadPara();
    struct Case {
        uint32_t index;
        bool editable;
    };
    const Case cases[] = {{0, false}, {9, true}, {10, true}, {18, false}, {27, false}};
    for (const Case& c : cases)
        EXPECT_EQ(list._IsEditablePos(para, c.index), c.editable) << c.index;
    EXPECT_TRUE(list._HasEditable());
    EXPECT_TRUE(list._IsDeletableRange(para, 9, 10));
    EXPECT_FALSE(list._IsDeletableRange(para, 27, 28));
    // A range that takes in a whole editable field may go.
    EXPECT_TRUE(list._IsDeletableRange(para, 0, 19));

    TestList plain;
    FillList(plain, nullptr, L"a[b]c");
    EXPECT_FALSE(plain._HasEditable());
    EXPECT_FALSE(plain._IsEditablePos(plain._GetHeadPara(), 9));
    EXPECT_FALSE(plain._IsDeletableRange(plain._GetHeadPara(), 0, 1));
}

TEST_F(ListLinkTest, TextInAShapeObjectIsAsEditableAsItsPlace)
{
    TestList outer;
    FillList(outer, nullptr, L"[!a]");
    auto* shape = new TestOwner(&TestOwner::s_shapeInfo);
    TestList text(0x20);
    shape->m_lists = {&text, nullptr};
    FillList(text, shape, L"xy");
    CKwzPara* para = outer._GetHeadPara();
    outer._InsertCtrlEx(para, 9, shape);  // inside the editable field
    EXPECT_TRUE(text._IsEditablePos(text._GetHeadPara(), 0));
    outer._RemoveText(CKwzParaPos(para, 9), KWZ_CTRL_CHAR_UNITS, KWZ_TEXTCHANGE_REMOVE);
    outer._InsertCtrlEx(para, 0, shape);  // before the field
    EXPECT_FALSE(text._IsEditablePos(text._GetHeadPara(), 0));
    text._ReleaseList(nullptr);
}

}  // namespace
