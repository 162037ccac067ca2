// A concrete paragraph for the storage tests: it stores program line segments and
// holds its run ids in a table that only counts references, so every test can check
// that the runs give back exactly what they took.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "engine/text/ctrl/CPlvCtrlCh.h"
#include "engine/text/measure/CPlvLineSegBuf.h"
#include "engine/text/para/CKwzPara.h"
#include "foundation/CKwzStringW.h"
#include "tests/engine/text/support/CellRuns.h"

class CountingCharShapeTbl : public IKwzShapeTbl<IKwzCharShape> {
public:
    ~CountingCharShapeTbl() override = default;
    IKwzCharShape* _Get(int32_t) override { return nullptr; }
    int32_t _New(const IKwzCharShape&) override { return -1; }
    void _Inc(int32_t id) override { ++refs[id]; }
    void _Dec(int32_t id) override
    {
        if (--refs[id] == 0)
            ++freed[id];
        if (refs[id] < 0)
            ++overReleased;
    }
    void _Pack() override {}
    bool _Init() override { return true; }
    int32_t _Exit() override { return 0; }
    KWZPOSITION _Enum() override { return 0; }
    IKwzCharShape* _Next(KWZPOSITION&) override { return nullptr; }

    // References held per id; ids handed in without _Inc (taken over) count from 0.
    std::map<int32_t, int32_t> refs;
    // Times each id's count dropped to 0 (the real table frees the shape then).
    std::map<int32_t, int32_t> freed;
    int overReleased = 0;
};

class TestPara : public CKwzPara {
public:
    explicit TestPara(CountingCharShapeTbl& table) : m_table(table) {}
    ~TestPara() override
    {
        for (uint32_t k = 0; k < _GetCharShapeCount(); ++k)
            m_table._Dec(static_cast<int32_t>(_GetCharShapeBuf(k)->_GetID()));
    }

    CKwzLineSegBuf* _NextLineSeg(const CKwzLineSegBuf* seg) const override
    {
        return const_cast<CPlvLineSegBuf*>(static_cast<const CPlvLineSegBuf*>(seg) + 1);
    }
    uint32_t _GetLineSegIndex(const CKwzLineSegBuf* seg) const override
    {
        return static_cast<uint32_t>(static_cast<const CPlvLineSegBuf*>(seg) -
                                     static_cast<const CPlvLineSegBuf*>(_GetLineSegBuf(0)));
    }
    uint32_t _GetLineSegSize() const override { return sizeof(CPlvLineSegBuf); }
    IKwzShapeTbl<IKwzCharShape>* _GetCharShapeTbl() const override { return &m_table; }
    IKwzParaShape* _GetParaShape() const override { return nullptr; }
    IKwzCharShape* _GetCharShape(uint32_t) const override { return nullptr; }
    void _ReleaseCtrls(CPlvRootNerveCtx*, uint32_t, uint32_t) override {}
    KWZINLINEPREDICATE _GetInlinePredicate() const override { return nullptr; }
    bool _AppendCtrlText(uint32_t index, CKwzStringW& text) const override
    {
        // Marks where controls stand, so tests see the hook called in order.
        return _GetChar(index) == KWZ_CH_TAB ? (text += L'\u2192') : true;
    }

    // Builds the paragraph from text (13 is appended) with one run of shape 0.
    bool _Build(const std::vector<uint32_t>& cells)
    {
        m_table._Inc(0);  // the reference the paragraph takes over
        if (!_InitEmpty(0))
            return false;
        return cells.empty() || _InsertText(0, static_cast<int64_t>(cells.size()), cells.data(), false);
    }

    std::vector<std::pair<uint32_t, uint32_t>> RunList() const
    {
        std::vector<std::pair<uint32_t, uint32_t>> runs;
        for (uint32_t k = 0; k < _GetCharShapeCount(); ++k)
            runs.emplace_back(_GetCharShapeBuf(k)->_GetStart(), _GetCharShapeBuf(k)->_GetID());
        return runs;
    }

    struct Tag {
        uint32_t start, end, tag;
        bool operator==(const Tag&) const = default;
    };
    std::vector<Tag> TagList() const
    {
        std::vector<Tag> tags;
        for (uint32_t k = 0; k < _GetRangeTagCount(); ++k) {
            const CKwzRangeTagBuf* t = _GetRangeTagBuf(k);
            tags.push_back({t->_GetStart(), t->_GetEnd(), t->_GetTag()});
        }
        return tags;
    }

private:
    CountingCharShapeTbl& m_table;
};

// Cells of text: characters of a wide string.
inline std::vector<uint32_t> Cells(const wchar_t* text)
{
    std::vector<uint32_t> cells;
    for (; *text; ++text)
        cells.push_back(static_cast<uint32_t>(*text));
    return cells;
}

// The eight cells of a control group of code, with value 0 set to id.
inline std::vector<uint32_t> CtrlCells(uint32_t code, uint32_t id = 0)
{
    CPlvCtrlCh group;
    group._SetCtrlCh(code);
    group._SetCtrlID(id);
    return std::vector<uint32_t>(group.m_cells, group.m_cells + KWZ_CTRL_CHAR_UNITS);
}
