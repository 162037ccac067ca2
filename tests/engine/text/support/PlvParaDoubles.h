// Test stand-ins for the paragraph tests: a small list kind that records what the base
// asks of its kind, and an inline text control that counts its clones, releases and
// destructions and can be told to refuse a clone.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/text/ctrl/CPlvTextCtrl.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "engine/text/list/CKwzParaList.h"
#include "engine/text/para/CPlvPara.h"
#include "tests/engine/text/support/CellRuns.h"

struct CtrlLog {
    int clones = 0;
    int releases = 0;
    int destroyed = 0;
    // The clone with this number (counted from 0) fails; -1 never.
    int failAt = -1;
};

class TestTextCtrl : public CPlvTextCtrl {
public:
    explicit TestTextCtrl(CtrlLog& log, int tag = 0) : m_log(log), m_tag(tag) {}
    ~TestTextCtrl() override { ++m_log.destroyed; }

    const PLVCTRLINFO* _GetCtrlInfo() const override
    {
        static const PLVCTRLINFO info = PlvMakeCtrlInfo(PLVCTRLID_FIELD_DATE, nullptr);
        return &info;
    }
    CPlvCtrl* _Clone(CPlvRootNerveCtx*) override
    {
        if (m_log.failAt == m_log.clones++)
            return nullptr;
        auto* copy = new TestTextCtrl(m_log, m_tag + 100);
        copy->m_width = m_width;
        return copy;
    }
    void _ReleaseCtrl(CPlvRootNerveCtx*) override { ++m_log.releases; }
    int32_t _GetInlineWidth(const CPlvPara*, const CPlvCharShape*) override { return m_width; }
    bool _IsInline() override { return m_inline; }

    int _GetTag() const { return m_tag; }
    void _SetWidth(int32_t width) { m_width = width; }
    void _SetInline(bool on) { m_inline = on; }

private:
    CtrlLog& m_log;
    int m_tag;
    int32_t m_width = 0;
    bool m_inline = true;
};

// A list kind holding CPlvPara paragraphs; it destroys them with itself.
class TestParaList : public CKwzParaList {
public:
    struct Notice {
        uint32_t start, count;
        int mode;
        bool operator==(const Notice&) const = default;
    };

    ~TestParaList() override { _DeleteAllParas(nullptr); }

    uint32_t _GetListAbleMask() const override { return m_mask; }
    void _OnTextChanged(CPlvRootNerveCtx*, CKwzPara*, uint32_t start, uint32_t count, int mode) override
    {
        m_notices.push_back({start, count, mode});
    }
    bool _UpdateLink() override { return true; }
    CPlvColDef* _GetColDef(CKwzPara*) override { return nullptr; }
    bool _IsEditablePos(CKwzPara*, uint32_t) override { return true; }
    bool _IsDeletableRange(CKwzPara*, uint32_t, uint32_t) override { return true; }
    bool _HasEditable() override { return true; }
    CKwzPara* _CreatePara() override { return new CPlvPara; }
    bool _IsShapeText() const override { return m_shapeText; }
    int32_t _GetDirection() const override { return m_direction; }

    // A new paragraph with the text, linked at the end of the ring.
    CPlvPara* Append(const std::vector<uint32_t>& cells)
    {
        auto* para = static_cast<CPlvPara*>(_CreatePara());
        para->_Reset();
        if (!cells.empty())
            para->_InsertText(0, static_cast<int64_t>(cells.size()), cells.data(), false);
        _InsertPara(nullptr, _GetLastPara(), para);
        return para;
    }

    uint32_t m_mask = 0;
    bool m_shapeText = false;
    int32_t m_direction = 0;
    std::vector<Notice> m_notices;
};

inline std::vector<uint32_t> Text(const wchar_t* text)
{
    std::vector<uint32_t> cells;
    for (; *text; ++text)
        cells.push_back(static_cast<uint32_t>(*text));
    return cells;
}

// The eight cells of a control group; object-carrying codes get the control's pointer.
inline std::vector<uint32_t> Group(uint32_t code, CPlvCtrl* ctrl = nullptr, uint32_t zOrder = 0)
{
    CPlvCtrlCh group;
    group._SetCtrlCh(code);
    if (ctrl) {
        group._SetCtrlID(ctrl->_GetCtrlID());
        group._SetPtr(ctrl);
    } else {
        group._SetDWord(2, zOrder);
    }
    return std::vector<uint32_t>(group.m_cells, group.m_cells + KWZ_CTRL_CHAR_UNITS);
}
