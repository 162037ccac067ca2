// A text list of several pages for the page-loop tests: pages of a paper the test sets,
// one column descriptor per page, the section nodes its column definitions make, and
// paragraphs given as texts; a nerve of a sheet's map stands for the container the run
// is bound to.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/format/CPlvFormatter.h"
#include "engine/format/PlvFormatting.h"
#include "engine/model/nerve/CPlvRootNerveCtx.h"
#include "engine/model/shape/CPlvGenShapeObject.h"
#include "engine/text/coldef/CPlvColDef.h"
#include "engine/text/coldef/CPlvColDefNode.h"
#include "engine/text/coldef/CPlvColDes2.h"
#include "engine/text/ctrl/PLVCTRLLINKINFO.h"
#include "engine/text/list/CPlvArray2.h"
#include "engine/text/list/CPlvScMpList.h"
#include "engine/text/para/CPlvPara.h"
#include "tests/engine/model/support/TopicMapFixture.h"
#include "tests/engine/text/support/PlvListDoubles.h"
#include "tests/engine/text/support/PresentTextDoubles.h"

// Formats through the formatter, as the entry the engine installs does (captions format
// themselves through it).
inline int32_t FormatThroughEntry(CPlvList* list, uint32_t mode, int32_t first, CPlvUserPgnCtx* ctx, void* breaks)
{
    return PlvDoListFormatting(list, mode, static_cast<uint32_t>(first), ctx, breaks);
}

// Paginates through the formatter, as the entry the engine installs does.
inline bool PaginateThroughFormatter(CPlvList* list, int32_t page, CKwzPara* para, void* breaks, int32_t first,
                                     int32_t second)
{
    return PlvDoPaginateTo(list, static_cast<uint32_t>(page), para, breaks, static_cast<int8_t>(first != 0),
                           static_cast<int8_t>(second != 0));
}

// A picture that knows the map it stands in, as one in a topic's text does through its
// topic: its caption is laid out for that map's container.
class MapPicture : public CPlvGenShapeObject {
public:
    explicit MapPicture(CPlvNerve* nerve) : m_nerve(nerve) {}
    CPlvNerve* _GetOwnerNerve() override { return m_nerve; }

private:
    CPlvNerve* m_nerve;
};

class PagedList : public CPlvScMpList<CPlvColDes2<PLVCOLLO>> {
public:
    ~PagedList() override { _ReleaseList(nullptr); }
    uint32_t _GetListAbleMask() const override { return m_mask; }
    CPlvArray2<CPlvColDefNode>* _GetColDefNodes() override { return &m_nodes; }
    // Every division takes the test's definition when it sets one.
    CPlvColDef* _GetColDef(CKwzPara* para) override
    {
        return m_colDef != nullptr ? m_colDef : CPlvScMpList::_GetColDef(para);
    }
    bool _GetPaperInfo(int32_t, int32_t* width, int32_t* height, int32_t* margins) override
    {
        *width = m_width;
        *height = m_height;
        for (int i = 0; i < 4; ++i)
            margins[i] = 0;
        return true;
    }

    // Top level, paginated.
    uint32_t m_mask = 0x12;
    int32_t m_width = 2000;
    int32_t m_height = 5000;
    CPlvColDef* m_colDef = nullptr;
    CPlvArray2<CPlvColDefNode> m_nodes;
};

class PagedFixture : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(services._IsReady()); }

    // The list's paragraphs, one per text; the pages dropped.
    void Texts(const std::vector<std::wstring>& texts) { Fill(list, texts); }
    void Fill(PagedList& target, const std::vector<std::wstring>& texts)
    {
        target._ReleaseList(nullptr);
        target._Init(nullptr, &owner);
        CKwzPara* last = nullptr;
        for (const std::wstring& text : texts) {
            CKwzPara* para = last == nullptr ? target._GetHeadPara() : target._CreatePara();
            if (last != nullptr) {
                static_cast<CPlvPara*>(para)->_Reset();
                target._InsertPara(nullptr, last, para);
            }
            for (wchar_t ch : text) {
                const wchar_t cell[2] = {ch, 0};
                para->_InsertText(para->_GetCharCount() - 1, 1, cell, false);
            }
            last = para;
        }
        target._UpdateParaInfo();
        target._ResetPagination(0);
    }
    // A picture anchored at the cell of the paragraph (the head one by default), sized
    // w × h.
    CPlvGenShapeObject* Picture(uint32_t index, int32_t w, int32_t h, CKwzPara* para = nullptr)
    {
        auto* shape = new CPlvGenShapeObject;
        EXPECT_TRUE(shape->_InitCtrl(nullptr, nullptr));
        shape->_SetWidth(w);
        shape->_SetHeight(h);
        EXPECT_TRUE(list._InsertCtrlEx(para != nullptr ? para : list._GetHeadPara(), index, shape));
        return shape;
    }
    // The list's text belongs to the map, whose control chain holds its controls after a
    // link pass.
    void LinkToMap()
    {
        owner.m_nerve = &map.nerve;
        list._UpdateParaInfo();
        PLVCTRLLINKINFO link;
        link.m_pCtx = map.nerve._GetRootNerveCtx();
        list._UpdateCtrlLink(&link);
    }
    // Runs the page loop as the list entry does, with the map's nerve bound.
    int Run(uint32_t flags, uint32_t target = PLVTARGET_NONE) { return RunOn(list, flags, target); }
    int RunOn(PagedList& paged, uint32_t flags, uint32_t target = PLVTARGET_NONE)
    {
        formatter._SetList(&paged);
        formatter._SetNerve(&map.nerve);
        formatter.m_requestFlags = flags;
        formatter.m_target = target;
        const int prepared = formatter._PrepareFormatting();
        return prepared != 0 ? prepared : formatter._Paginate(true);
    }
    // The paragraph numbers and positions every page's column starts and ends at.
    struct Span {
        uint32_t startPara;
        uint32_t start;
        uint32_t endPara;
        uint32_t end;
        int32_t extent;
    };
    std::vector<Span> Pages()
    {
        std::vector<Span> pages;
        for (uint32_t i = 0; i < list._GetColDesCount(); ++i) {
            const PLVCOLLO& col = list._GetColDes(i)->_GetColLayout(0, 0);
            pages.push_back({col.m_start._GetPara() != nullptr ? col.m_start._GetPara()->_GetParaNum() : 0,
                             col.m_start._GetPos(),
                             col.m_end._GetPara() != nullptr ? col.m_end._GetPara()->_GetParaNum() : 0,
                             col.m_end._GetPos(), col.m_nExtent});
        }
        return pages;
    }

    ParaShapeEnv env;
    ScriptedDesigner designer;
    PresentServices services{&designer};
    TestOwner owner;
    PagedList list;
    TopicMap map;
    CPlvFormatter formatter;
};
