// The caret's line moves on a laid-out page whose text holds captioned pictures: which
// pictures' captions the up and down moves may go into, with the caret validated as the
// formatter places it and moved through the caret's own commands.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/format/PlvListFormatting.h"
#include "engine/format/PlvPaginateTo.h"
#include "engine/format/PlvPosValidate.h"
#include "engine/model/nerve/CPlvCaretPos.h"
#include "engine/model/nerve/CPlvMapPos.h"
#include "engine/model/shape/CPlvGenShapeObject.h"
#include "engine/select/caret/CPlvCaret.h"
#include "engine/select/caret/PlvMapPosValidate.h"
#include "engine/text/list/CPlvCaption.h"
#include "tests/engine/format/support/PagedList.h"
#include "tests/engine/model/support/ShapeTestKinds.h"
#include "tests/engine/select/support/CaretView.h"
#include "tests/engine/select/support/RangeFixture.h"

namespace {

// Validates a text position as the formatter does for the caret: the top-level list and
// page that show it, and the caret record there.
bool ValidateText(CPlvMapPos& pos, IPlvMarkerCore* marker)
{
    CPlvNervePos nerve;
    CPlvListPos text;
    pos._GetVirtualPos(nerve, text);
    CPlvCaretPos& record = pos._GetCaretRecord();
    int32_t x = 0;
    int32_t y = 0;
    record.m_topList = PlvDoListPosValidate(text, marker, &record.m_topPage, &x, &y);
    if (record.m_topList == nullptr)
        return false;
    record._Calc(x, y, pos._GetCaretPos(), 0);
    return true;
}

class CaptionLineMovesTest : public PagedFixture {
protected:
    void SetUp() override
    {
        PagedFixture::SetUp();
        owner.m_nerve = &map.nerve;
        PlvFormatterCache::_Release(nullptr);
        list.m_width = 20000;
        list.m_height = 30000;
        Texts({L"abcd", L"efgh", L"ijkl", L"mnop"});
        view.marker = &marker;
        view.range = &range;
        view.Bands(1, 30000);
        range._SetEditMode(PLV_EDITMODE_TEXT);
    }
    void TearDown() override { PlvFormatterCache::_Release(nullptr); }
    // An inline picture at the start of the paragraph with a caption to its right that
    // holds the texts as paragraphs.
    CPlvGenShapeObject* Captioned(CKwzPara* para, const std::vector<std::wstring>& texts)
    {
        auto* shape = new MapPicture(&map.nerve);
        EXPECT_TRUE(shape->_InitCtrl(nullptr, nullptr));
        shape->_SetWidth(1000);
        shape->_SetHeight(1000);
        shape->_SetTreatAsChar(true);
        EXPECT_TRUE(list._InsertCtrlEx(para, 0, shape));
        EXPECT_TRUE(shape->_CreateList(false, PLVSO_SUBLIST_CAPTION, true, nullptr));
        CPlvCaption* caption = shape->_GetCaption();
        caption->_SetSide(PLVCAPTION_RIGHT);
        caption->_SetWidth(4000);
        CKwzPara* last = nullptr;
        for (const std::wstring& text : texts) {
            CKwzPara* cur = last == nullptr ? caption->_GetHeadPara() : caption->_CreatePara();
            if (last != nullptr) {
                static_cast<CPlvPara*>(cur)->_Reset();
                caption->_InsertPara(nullptr, last, cur);
            }
            for (wchar_t ch : text) {
                const wchar_t cell[2] = {ch, 0};
                cur->_InsertText(cur->_GetCharCount() - 1, 1, cell, false);
            }
            last = cur;
        }
        caption->_UpdateParaInfo();
        return shape;
    }
    void LayOut()
    {
        list._ResetPagination(0);
        ASSERT_EQ(Run(PLVREQ_MULTI_PAGE), PLVPAGE_END);
    }
    void CaretAt(CPlvList* in, uint32_t para, uint32_t index)
    {
        CKwzPara* at = in->_GetHeadPara();
        for (uint32_t i = 0; i < para; ++i)
            at = at->_GetNext();
        CPlvListPos2 pos;
        pos._Set(in, at, index);
        range._SetPosEx(pos);
        view.pending = 254;
        ASSERT_NE(caret._RefreshCaretPos(), nullptr);
    }
    CKwzPara* Para(uint32_t n) const
    {
        CKwzPara* para = list._GetHeadPara();
        for (uint32_t i = 0; i < n; ++i)
            para = para->_GetNext();
        return para;
    }
    // The caret's list ("text" or "caption"), paragraph and index.
    std::string Where(const CPlvList* in, uint32_t para, uint32_t index) const
    {
        return std::string(in == &list ? "text " : "caption ") + std::to_string(para) + "." + std::to_string(index);
    }
    std::string Caret()
    {
        const CPlvListPos2& pos = *range._GetPos();
        return Where(pos._GetList(), pos._GetPara()->_GetParaNum(), pos._GetPos());
    }
    // The view places the caret after the move, as after the controller's notice.
    void Settle()
    {
        view.pending = static_cast<uint16_t>(marker.updates.back().second);
        ASSERT_NE(caret._RefreshCaretPos(), nullptr);
    }

    PlvMapPosValidator::Scoped validator{&ValidateText};
    PlvListPaginator::Scoped paginator{&PaginateThroughFormatter};
    PlvListFormatter::Scoped formatterEntry{&FormatThroughEntry};
    RecordingMarker marker;
    TestableRange range{&marker};
    CaretView view;
    CPlvCaret caret{&view};
};

// Down from a caption's first line reaches its second, whatever the picture's wrap;
// down from its last line, which lies below the picture the caption stands beside,
// leaves the caption for the text below instead of finding the caret's own line again.
TEST_F(CaptionLineMovesTest, LineDownWalksACaptionLongerThanItsPictureAndLeavesIt)
{
    for (uint32_t wrap : {PLVSO_WRAP_TOP_BOTTOM, PLVSO_WRAP_SQUARE}) {
        Texts({L"abcd", L"efgh", L"ijkl", L"mnop"});
        CPlvGenShapeObject* a = Captioned(Para(0), {L"one", L"two"});
        a->_SetTextWrap(wrap);
        ASSERT_NO_FATAL_FAILURE(LayOut());
        ASSERT_NO_FATAL_FAILURE(CaretAt(a->_GetCaption(), 0, 1));
        ASSERT_TRUE(caret._DoCaretCommand(0, PLVCARET_CMD_LINE_DOWN)) << wrap;
        EXPECT_EQ(Caret(), Where(a->_GetCaption(), 1, 1)) << wrap;
        ASSERT_NO_FATAL_FAILURE(Settle());
        ASSERT_TRUE(caret._DoCaretCommand(0, PLVCARET_CMD_LINE_DOWN)) << wrap;
        EXPECT_EQ(Caret().substr(0, 7), "text 2.") << wrap << " " << Caret();
    }
}

// Leaving a caption downward, the caret goes into the caption of an inline picture
// further down only when that picture stands between lines of the text that holds the
// caret's caption (text wrap 1), or when its drawing's text can hold the caret; the
// caption of another inline picture is passed over for the text line below it.
TEST_F(CaptionLineMovesTest, OnlyCaptionsOfPicturesTheCaretMayEnterAreTaken)
{
    struct Case {
        const char* name;
        uint32_t wrap;
        bool textDrawing;
        bool intoCaption;
    };
    const Case cases[] = {
        {"between lines", PLVSO_WRAP_TOP_BOTTOM, false, true},
        {"square", PLVSO_WRAP_SQUARE, false, false},
        {"square with a text drawing", PLVSO_WRAP_SQUARE, true, true},
    };
    for (const Case& c : cases) {
        Texts({L"abcd", L"efgh", L"ijkl", L"mnop"});
        CPlvGenShapeObject* a = Captioned(Para(0), {L"one", L"two"});
        CPlvGenShapeObject* b = Captioned(Para(2), {L"three"});
        b->_SetTextWrap(c.wrap);
        if (c.textDrawing) {
            // A drawing whose text can hold the caret.
            auto* drawing = new TestShapeComponent;
            drawing->_InitCtrl(nullptr, nullptr);
            drawing->_InitSize(1000, 1000);
            drawing->m_hasText = true;
            b->_SetRootComponent(drawing);
        }
        ASSERT_NO_FATAL_FAILURE(LayOut());
        ASSERT_NO_FATAL_FAILURE(CaretAt(a->_GetCaption(), 1, 1));
        ASSERT_TRUE(caret._DoCaretCommand(0, PLVCARET_CMD_LINE_DOWN)) << c.name;
        const CPlvListPos2& pos = *range._GetPos();
        EXPECT_EQ(pos._GetList(), c.intoCaption ? static_cast<CPlvList*>(b->_GetCaption()) : &list) << c.name;
        EXPECT_EQ(pos._GetPara()->_GetParaNum(), c.intoCaption ? 0u : 2u) << c.name;
    }
}

}  // namespace
