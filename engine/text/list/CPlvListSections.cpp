// The section links of a text list: the table of column-definition nodes, one per
// section, rebuilt lazily from the paragraphs that start a section (break flag 0x2)
// when the list's section links are stale, and the lookup of the column definition
// that governs a paragraph. A list without section starts keeps an empty table, and
// every lookup falls back to the shared default definition.
#include "engine/text/list/CPlvList.h"

#include "engine/text/coldef/CPlvColDef.h"
#include "engine/text/coldef/CPlvColDefNode.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "engine/text/list/CPlvArray2.h"
#include "engine/text/para/CKwzPara.h"
#include "engine/text/para/CPlvPara.h"

namespace {
// The definition that leads the paragraph, else the shared default. A control of id
// "cold" made by another class record is not taken for a column definition.
CPlvColDef* LeadingColDef(CKwzPara* para)
{
    uint32_t index = 0;
    CPlvCtrl* ctrl = static_cast<CPlvPara*>(para)->_FindLeadingCtrl(PLVCTRLID_COLDEF, index);
    if (ctrl != nullptr && ctrl->_GetCtrlInfo() == &CPlvColDef::s_ctrlInfo)
        return static_cast<CPlvColDef*>(ctrl);
    return PlvGetDefaultColDef();
}
}  // namespace

bool CPlvList::_RebuildColDefNodes(CPlvArray2<CPlvColDefNode>& table) const
{
    table._Clear();
    CKwzPara* head = _GetHeadPara();
    CKwzPara* para = head;
    do {
        if (para == head || para->_HasBreak(PLVPARABREAK_SECTION)) {
            CPlvColDef* def = LeadingColDef(para);
            const bool isDefault = def == PlvGetDefaultColDef();
            // A section after the head needs the head's section in front of it.
            if (para != head && table._IsEmpty() && !_AddColDefNode(table, PlvGetDefaultColDef(), head))
                return false;
            if ((para != head || !isDefault) && !_AddColDefNode(table, def, para))
                return false;
        }
        para = para->_GetNext();
    } while (para != head);
    return true;
}

bool CPlvList::_UpdateSecDefLink() const
{
    _UpdateParaInfo();
    if ((_GetUpdateFlags() & KWZ_LISTUPDATE_SECTIONS) == 0)
        return true;
    // The table is a cache of the paragraphs, so a constant list may rebuild it.
    auto* self = const_cast<CPlvList*>(this);
    bool built = true;
    CPlvArray2<CPlvColDefNode>* table = self->_GetColDefNodes();
    if (table != nullptr && _GetHeadPara() != nullptr)
        built = _RebuildColDefNodes(*table);
    self->_SetUpdateFlags(_GetUpdateFlags() & static_cast<uint16_t>(~KWZ_LISTUPDATE_SECTIONS));
    return built;
}

bool CPlvList::_AddColDefNode(CPlvArray2<CPlvColDefNode>& table, CPlvColDef* def, CKwzPara* para) const
{
    const int32_t index = table._GetCount();
    if (!table._SetCount(index + 1))
        return false;
    if (!table[index]._Init(def, para, _GetHeadPara())) {
        table._SetCount(index);
        return false;
    }
    return true;
}

CPlvColDefNode* CPlvList::_GetColDefNode(const CKwzPara* para) const
{
    if (para == nullptr || !_UpdateSecDefLink())
        return nullptr;
    CPlvArray2<CPlvColDefNode>* table = const_cast<CPlvList*>(this)->_GetColDefNodes();
    if (table == nullptr || table->_IsEmpty())
        return nullptr;
    const uint32_t number = para->_GetParaNum();
    // The last node whose first paragraph is numbered at most number.
    int32_t low = 0;
    int32_t high = table->_GetCount() - 1;
    CPlvColDefNode* found = nullptr;
    while (low <= high) {
        const int32_t mid = low + (high - low) / 2;
        CPlvColDefNode& node = (*table)[mid];
        if (node._GetFirstPara()->_GetParaNum() <= number) {
            found = &node;
            low = mid + 1;
        } else {
            high = mid - 1;
        }
    }
    return found;
}

CPlvColDef* CPlvList::_GetColDef(CKwzPara* para)
{
    const CPlvColDefNode* node = _GetColDefNode(para);
    if (node != nullptr && node->_GetColDef() != nullptr)
        return node->_GetColDef();
    return PlvGetDefaultColDef();
}
