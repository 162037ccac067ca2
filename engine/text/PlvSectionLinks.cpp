/*
 * Keeps a list's table of column definition nodes, which mark where sections start, and finds the
 * definition that governs a paragraph. The table is rebuilt on demand: each lookup first calls
 * PlvUpdateSecDefLink, which does the work only while KWZ_LISTUPDATE_SECTIONS is set. The lookup
 * then searches by paragraph number, so nodes must stay in paragraph order, as the walk from the
 * head leaves them.
 */
#include "engine/text/PlvSectionLinks.h"

#include "engine/text/CKwzPara.h"
#include "engine/text/CPlvColDef.h"
#include "engine/text/CPlvList.h"
#include "engine/text/CPlvPara.h"
#include "engine/text/PlvCtrlKinds.h"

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

bool RebuildTable(CPlvArray2<CPlvColDefNode>& table, CKwzPara* head)
{
    table._Clear();
    CKwzPara* para = head;
    // The paragraphs form a ring, so the walk ends when it comes back to the head.
    do {
        if (para == head || para->_HasBreak(PLVPARABREAK_SECTION)) {
            CPlvColDef* def = LeadingColDef(para);
            const bool isDefault = def == PlvGetDefaultColDef();
            // A section after the head needs the head's section in front of it.
            if (para != head && table._IsEmpty() && !PlvAddColDefNode(table, PlvGetDefaultColDef(), head, head))
                return false;
            // A head with the default definition adds no node, so a list with a single default
            // section keeps an empty table and lookups fall back to the default.
            if ((para != head || !isDefault) && !PlvAddColDefNode(table, def, para, head))
                return false;
        }
        para = para->_GetNext();
    } while (para != head);
    return true;
}
}  // namespace

bool PlvUpdateSecDefLink(CPlvList& list)
{
    list._UpdateParaInfo();
    const uint16_t flags = list._GetUpdateFlags();
    if ((flags & KWZ_LISTUPDATE_SECTIONS) == 0)
        return true;
    bool built = true;
    CPlvArray2<CPlvColDefNode>* table = list._GetColDefNodes();
    if (table != nullptr && list._GetHeadPara() != nullptr)
        built = RebuildTable(*table, list._GetHeadPara());
    // The flags are read again so that other bits changed during the rebuild are kept.
    list._SetUpdateFlags(list._GetUpdateFlags() & static_cast<uint16_t>(~KWZ_LISTUPDATE_SECTIONS));
    return built;
}

bool PlvAddColDefNode(CPlvArray2<CPlvColDefNode>& table, CPlvColDef* def, CKwzPara* para, const CKwzPara* head)
{
    const int32_t index = table._GetCount();
    if (!table._SetCount(index + 1))
        return false;
    // The node is initialised in place after the table has grown; on failure the table shrinks
    // back, leaving no half-made node for a search to find.
    if (!table[index]._Init(def, para, head)) {
        table._SetCount(index);
        return false;
    }
    return true;
}

CPlvColDefNode* PlvGetColDefNode(CPlvList& list, const CKwzPara* para)
{
    if (para == nullptr || !PlvUpdateSecDefLink(list))
        return nullptr;
    CPlvArray2<CPlvColDefNode>* table = list._GetColDefNodes();
    if (table == nullptr || table->_IsEmpty())
        return nullptr;
    const uint32_t number = para->_GetParaNum();
    // The last node whose first paragraph is numbered at most number.
    int32_t low = 0;
    int32_t high = table->_GetCount() - 1;
    CPlvColDefNode* found = nullptr;
    // With first paragraphs numbered 0, 4 and 9 and number 6, the search takes node 4, rejects
    // node 9 and returns node 4. A number below the first node's gives null.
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

CPlvColDef* PlvGetListColDef(CPlvList& list, const CKwzPara* para)
{
    const CPlvColDefNode* node = PlvGetColDefNode(list, para);
    // A null paragraph, a failed update and an empty table all arrive here as a null node and get
    // the shared default.
    if (node != nullptr && node->_GetColDef() != nullptr)
        return node->_GetColDef();
    return PlvGetDefaultColDef();
}
