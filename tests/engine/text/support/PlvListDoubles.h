// A small list kind and a few controls for testing text lists before the real list
// kinds and field kinds exist: the list answers a capability mask given by the test
// and keeps no column descriptors; the owner control reports the branch container
// and anchor list the test gives it; the field counts its destructions.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/text/coldef/CPlvColDes.h"
#include "engine/text/ctrl/PLVCTRLINFO.h"
#include "engine/text/ctrl/PlvCtrlIDs.h"
#include "engine/text/field/CPlvFieldCtrl.h"
#include "engine/text/field/CPlvFieldEnd.h"
#include "engine/text/list/CPlvList.h"
#include "engine/text/para/CKwzParaPos.h"
#include "engine/text/para/CPlvPara.h"
#include "foundation/CKwzStringW.h"
#include "tests/engine/text/support/ParaShapeEnv.h"

class TestList : public CPlvList {
public:
    explicit TestList(uint32_t mask = 0x22) : m_mask(mask) {}
    ~TestList() override { _ReleaseList(nullptr); }

    uint32_t _GetListAbleMask() const override { return m_mask; }
    uint32_t _GetColDesCount() const override { return 0; }
    void _SetColDesCount(uint32_t) override {}
    CPlvColDes* _GetColDes(uint32_t) const override { return nullptr; }
    bool _GetPaperInfo(int32_t, int32_t* width, int32_t* height, int32_t* margins) override
    {
        *width = 7200;
        *height = 7200;
        for (int i = 0; i < 4; ++i)
            margins[i] = 0;
        return true;
    }

    CPlvPara* Para(uint32_t n) const
    {
        CKwzPara* para = _GetHeadPara();
        for (uint32_t i = 0; i < n; ++i)
            para = para->_GetNext();
        return static_cast<CPlvPara*>(para);
    }
    // The paragraphs' text, paragraphs separated by '|', controls as '<n>'.
    std::wstring Text() const
    {
        std::wstring text;
        CKwzPara* head = _GetHeadPara();
        CKwzPara* para = head;
        do {
            if (para != head)
                text += L'|';
            for (uint32_t i = 0; i + 1 < para->_GetCharCount(); i += KwzCellGroupSize(para->_GetChar(i))) {
                const uint32_t cell = para->_GetChar(i);
                if (cell < 32)
                    text += L"<" + std::to_wstring(cell) + L">";
                else
                    text += static_cast<wchar_t>(cell);
            }
            para = para->_GetNext();
        } while (para != head);
        return text;
    }

    uint32_t m_mask;
};

// Owns lists (as a text box or note owns its text) and stands for their place in a map.
class TestOwner : public CPlvCtrl {
public:
    static inline PLVCTRLINFO s_info{0, nullptr, PlvMakeCtrlID("#tso"), 0, nullptr, nullptr, {}};
    static inline PLVCTRLINFO s_shapeInfo{11, nullptr, PlvMakeCtrlID("#tsh"), 0, nullptr, nullptr, {}};

    explicit TestOwner(const PLVCTRLINFO* info = &s_info) : m_info(info) {}

    const PLVCTRLINFO* _GetCtrlInfo() const override { return m_info; }
    CPlvNerve* _GetOwnerNerve() override { return m_nerve; }
    CPlvList* _GetAnchorList() override { return m_anchorList; }
    CPlvPara* _GetAnchorPara() override { return m_anchorPara; }
    CPlvList* _GetFirstList(int) override { return m_lists.empty() ? nullptr : m_lists.front(); }
    CPlvList* _GetLastList(int) override { return m_lists.empty() ? nullptr : m_lists.back(); }
    CPlvList* _GetNextList(CPlvList* list, int) override
    {
        for (size_t i = 0; i + 1 < m_lists.size(); ++i)
            if (m_lists[i] == list)
                return m_lists[i + 1];
        return nullptr;
    }
    CPlvList* _GetPrevList(CPlvList* list, int) override
    {
        for (size_t i = 1; i < m_lists.size(); ++i)
            if (m_lists[i] == list)
                return m_lists[i - 1];
        return nullptr;
    }
    CPlvList* _GetSubList(int index) override
    {
        return index >= 0 && static_cast<size_t>(index) < m_lists.size() ? m_lists[static_cast<size_t>(index)]
                                                                         : CPlvCtrl::_GetSubList(index);
    }
    int _GetSubListIndex(CPlvList* list) override
    {
        for (size_t i = 0; i < m_lists.size(); ++i)
            if (m_lists[i] == list)
                return static_cast<int>(i);
        return -1;
    }
    void _SetAnchor(CPlvRootNerveCtx*, CPlvList* list, CPlvPara* para, int32_t, uint32_t flags) override
    {
        ++m_anchorCalls;
        m_anchorList = flags == 2 ? list : nullptr;
        m_anchorPara = flags == 2 ? para : nullptr;
    }

    const PLVCTRLINFO* m_info;
    CPlvNerve* m_nerve = nullptr;
    CPlvList* m_anchorList = nullptr;
    CPlvPara* m_anchorPara = nullptr;
    std::vector<CPlvList*> m_lists;
    int m_anchorCalls = 0;
};

// A field begin whose destruction the test can see.
class TestField : public CPlvFieldCtrl {
public:
    static inline PLVCTRLINFO s_info{3, nullptr, PlvMakeCtrlID("%tst"), 0, nullptr, nullptr, {}};
    static inline int s_destroyed = 0;

    explicit TestField(bool editable = false) { _SetEditable(editable); }
    ~TestField() override { ++s_destroyed; }
    const PLVCTRLINFO* _GetCtrlInfo() const override { return &s_info; }
};

// Writes text into a paragraph before its end mark: characters as themselves, '[' a
// field begin (editable when followed by '!', which is not written), ']' a field end.
inline void WriteText(CPlvList& list, CKwzPara* para, const std::wstring& text)
{
    for (size_t k = 0; k < text.size(); ++k) {
        const uint32_t at = para->_GetCharCount() - 1;
        if (text[k] == L'[') {
            const bool editable = k + 1 < text.size() && text[k + 1] == L'!';
            if (editable)
                ++k;
            list._InsertCtrlEx(para, at, new TestField(editable));
        } else if (text[k] == L']') {
            list._InsertTextBuf(para, at, KWZ_CTRL_CHAR_UNITS);
            list._WriteCtrlCh(nullptr, para, at, KWZ_CH_FIELDEND, nullptr, 0);
        } else {
            const wchar_t ch[2] = {text[k], 0};
            para->_InsertText(at, 1, ch, false);
        }
    }
}

// A list of paragraphs with the given texts ('|' separates paragraphs).
inline void FillList(TestList& list, CPlvCtrl* owner, const std::wstring& text)
{
    list._Init(nullptr, owner);
    CKwzPara* para = list._GetHeadPara();
    size_t from = 0;
    for (;;) {
        const size_t bar = text.find(L'|', from);
        WriteText(list, para, text.substr(from, bar == std::wstring::npos ? std::wstring::npos : bar - from));
        if (bar == std::wstring::npos)
            break;
        CKwzPara* next = list._CreatePara();
        static_cast<CPlvPara*>(next)->_Reset();
        list._InsertPara(nullptr, para, next);
        para = next;
        from = bar + 1;
    }
}

// Gives every field end of the list the test field's id, so that each pairs with the
// test field begin before it; "fixed" makes every field fixed.
inline void PairFieldEnds(TestList& list, bool fixed)
{
    for (uint32_t n = 0; n < list._GetParaCount(); ++n) {
        CPlvPara* para = list.Para(n);
        for (uint32_t i = 0; i < para->_GetCharCount(); i += KwzCellGroupSize(para->_GetChar(i))) {
            if (para->_GetChar(i) == KWZ_CH_FIELDEND)
                CPlvFieldEnd(*para->_GetCtrlCh(i))._Init(TestField::s_info.m_ctrlID & 0xFFFFFF);
            else if (para->_GetChar(i) == KWZ_CH_FIELDBEGIN && fixed)
                static_cast<CPlvFieldCtrl*>(para->_GetCtrl(i))->_SetAttributes(PLVFIELD_ATTR_FIXED);
        }
    }
    list._UpdateParaInfo();
}

// A list of n paragraphs of a few words each, as the benchmarks walk.
inline std::unique_ptr<TestList> MakeWordList(int n)
{
    auto list = std::make_unique<TestList>();
    list->_Init(nullptr, nullptr);
    CKwzPara* para = list->_GetHeadPara();
    for (int k = 0; k < n; ++k) {
        if (k > 0) {
            auto* next = static_cast<CPlvPara*>(list->_CreatePara());
            next->_Reset();
            list->_InsertPara(nullptr, para, next);
            para = next;
        }
        para->_InsertText(0, -1, L"a few words", false);
    }
    list->_UpdateParaInfo();
    return list;
}

// A chain of lists, each held by a control standing in the list before it.
class NestedLists {
public:
    // The outer list "outer" and depth lists "in" below it, each box at cell 1 of its host.
    explicit NestedLists(int depth)
    {
        lists.push_back(std::make_unique<TestList>());
        FillList(*lists[0], nullptr, L"outer");
        for (int k = 0; k < depth; ++k) {
            TestList& host = *lists.back();
            auto* owner = new TestOwner(&TestOwner::s_shapeInfo);
            host._InsertCtrlEx(host._GetHeadPara(), 1, owner);
            lists.push_back(std::make_unique<TestList>(0x0));
            FillList(*lists.back(), owner, L"in");
            owner->m_lists.push_back(lists.back().get());
        }
    }
    ~NestedLists()
    {
        while (!lists.empty())
            lists.pop_back();
    }
    TestList& Inner() { return *lists.back(); }

    std::vector<std::unique_ptr<TestList>> lists;
};
