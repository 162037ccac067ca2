// Shared pieces of the stored-form tests of paragraphs and text lists: the shape tables
// and control kinds a stored paragraph needs, builders for fields and control groups,
// and a comparison of two paragraph rings by everything the stored forms keep.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/text/coldef/CPlvColDef.h"
#include "engine/text/ctrl/PLVCTRLINFO.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "engine/text/field/CPlvFieldCtrl.h"
#include "engine/text/field/CPlvFieldEnd.h"
#include "engine/text/field/CPlvFieldUnknown.h"
#include "engine/text/field/PlvFieldKinds.h"
#include "engine/text/list/CPlvList.h"
#include "engine/text/para/CPlvPara.h"
#include "tests/engine/text/support/ParaShapeEnv.h"

class ParaIOEnv {
public:
    ParaIOEnv()
    {
        PlvRegisterFieldKinds();
        PlvRegisterColDef();
    }

private:
    ParaShapeEnv m_shapes;
};

// A field of a registered kind with its code and attributes.
inline CPlvFieldCtrl* NewField(uint32_t kind, const wchar_t* code, bool editable, uint32_t zOrder, uint32_t itemID = 0)
{
    auto* field = static_cast<CPlvFieldCtrl*>(PLVCTRLINFO::_Lookup(kind)->_Create());
    field->_SetText(code);
    field->_SetEditable(editable);
    field->_SetZOrder(zOrder);
    field->_SetItemID(itemID);
    return field;
}

// The cells of a field end of the kind.
inline std::vector<uint32_t> FieldEndCells(uint32_t kind, uint32_t property, uint32_t flags, uint32_t zOrder)
{
    CPlvCtrlCh group;
    group._SetCtrlCh(KWZ_CH_FIELDEND);
    group._SetDWord(0, (property << 24) | (kind & 0xFFFFFF));
    group._SetDWord(1, flags);
    group._SetDWord(2, zOrder);
    return std::vector<uint32_t>(group.m_cells, group.m_cells + KWZ_CTRL_CHAR_UNITS);
}

// The tab group as the XML form makes it.
inline std::vector<uint32_t> TabCells()
{
    return {9, 32, 32, 32, 32, 32, 32, 9};
}

// Inserts cells before the paragraph end through the list, so that the controls of
// object groups are anchored; object groups take ctrls in order.
inline void AppendCells(CPlvList& list, CKwzPara* para, const std::vector<uint32_t>& cells,
                        const std::vector<CPlvCtrl*>& ctrls = {})
{
    const uint32_t at = para->_GetCharCount() - 1;
    list._InsertTextBuf(para, at, static_cast<uint32_t>(cells.size()));
    para->_FillTextBuf(at, cells.data(), static_cast<uint32_t>(cells.size()));
    size_t next = 0;
    for (uint32_t pos = at; pos < at + cells.size(); pos += KwzCellGroupSize(para->_GetChar(pos))) {
        if (KwzIsCtrlInMask(para->_GetChar(pos), KWZ_CTRLMASK_OBJECT))
            list._WriteCtrlCh(nullptr, para, pos, para->_GetChar(pos), ctrls.at(next++), 0);
    }
}

// What the stored forms keep of a control: its kind and, for fields, code and numbers.
inline std::wstring DescribeCtrl(CPlvCtrl* ctrl)
{
    if (ctrl == nullptr)
        return L"(none)";
    std::wstring text = std::to_wstring(ctrl->_GetCtrlID());
    if (auto* unknown = dynamic_cast<CPlvFieldUnknown*>(ctrl))
        text += L" file " + std::to_wstring(unknown->_GetFileCtrlID()) + L" byte " +
                std::to_wstring(unknown->_GetFieldAttr() >> 24);
    if (auto* def = dynamic_cast<CPlvColDef*>(ctrl)) {
        text += L" flags " + std::to_wstring(def->_GetFlags()) + L" gap " + std::to_wstring(def->_GetSameGap()) +
                L" options " + std::to_wstring(def->_GetProps().m_nOption1) + L"," +
                std::to_wstring(def->_GetProps().m_nOption2) + L"," + std::to_wstring(def->_GetProps().m_nOptionWord) +
                L" widths";
        for (uint32_t c = 0; c < def->_GetCount(); ++c)
            text += L" " + std::to_wstring(def->_GetWidth(c)) + L"/" + std::to_wstring(def->_GetGap(c));
    }
    if (auto* field = dynamic_cast<CPlvFieldCtrl*>(ctrl)) {
        const wchar_t* code = field->_GetText();
        text += L" code '" + std::wstring(code ? code : L"") + L"' attr " + std::to_wstring(field->_GetAttributes()) +
                L" z " + std::to_wstring(field->_GetZOrder()) + L" item " + std::to_wstring(field->_GetItemID());
    }
    return text;
}

// Everything of a paragraph that both stored forms keep, as one comparable text.
inline std::wstring DescribePara(CPlvPara* para)
{
    para->_FlushCharShapeBuf();
    std::wstring text = L"shape " + std::to_wstring(para->_GetParaShapeID()) + L" style " +
                        std::to_wstring(para->_GetParaStyle()) + L" break " +
                        std::to_wstring(para->_GetBreak() & 0x1C) + L" inst " + std::to_wstring(para->_GetInstID()) +
                        L"\ncells";
    const uint32_t count = para->_GetCharCount();
    for (uint32_t pos = 0; pos < count; pos += KwzCellGroupSize(para->_GetChar(pos))) {
        const uint32_t cell = para->_GetChar(pos);
        text += L' ' + std::to_wstring(cell);
        if (!KwzIsCtrlInMask(cell, KWZ_CTRLMASK_EXTENDED) || pos + 8 > count)
            continue;
        const CPlvCtrlCh* group = para->_GetCtrlCh(pos);
        const bool object = KwzIsCtrlInMask(cell, KWZ_CTRLMASK_OBJECT);
        text += L" [";
        for (int k = 1; k < 7; ++k) {
            // The object pointer differs from copy to copy; the object is described.
            if (!object || (k != 3 && k != 4))
                text += std::to_wstring(group->m_cells[k]) + L" ";
        }
        if (object)
            text += DescribeCtrl(para->_GetCtrl(pos));
        text += L"] " + std::to_wstring(group->m_cells[7]);
    }
    text += L"\nruns";
    for (uint32_t k = 0; k < para->_GetCharShapeCount(); ++k)
        text += L" " + std::to_wstring(para->_GetCharShapeBuf(k)->_GetStart()) + L":" +
                std::to_wstring(para->_GetCharShapeBuf(k)->_GetID());
    text += L"\ntags";
    for (uint32_t k = 0; k < para->_GetRangeTagCount(); ++k) {
        const CKwzRangeTagBuf* tag = para->_GetRangeTagBuf(k);
        if (tag->_GetType() < 128)
            text += L" " + std::to_wstring(tag->_GetStart()) + L"-" + std::to_wstring(tag->_GetEnd()) + L":" +
                    std::to_wstring(tag->_GetTag());
    }
    return text;
}

inline std::vector<std::wstring> DescribeList(const CKwzParaList& list)
{
    std::vector<std::wstring> paras;
    CKwzPara* head = list._GetHeadPara();
    if (head == nullptr)
        return paras;
    CKwzPara* para = head;
    do {
        paras.push_back(DescribePara(static_cast<CPlvPara*>(para)));
        para = para->_GetNext();
    } while (para != head);
    return paras;
}
