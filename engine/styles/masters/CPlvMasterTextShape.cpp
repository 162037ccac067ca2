/*
 * Holds a paragraph shape, a character shape and a default text, and moves them between topics,
 * parameter sets and the two stored forms. Both ids are counted handles, so a plain assignment
 * also moves the reference and no separate release is needed. Shape edits are made on a context
 * built from the shared shape, and only a changed one is turned into another id. The override
 * tests walk the topic's main text, whose paragraphs form a ring. _Serialize wraps _SerializeBody
 * in a record, and the body can also stand inside another master's record.
 */
#include "engine/styles/masters/CPlvMasterTextShape.h"

#include "engine/files/IKwzShapeMapperCtx.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/styles/masters/PlvMasterIO.h"
#include "engine/styles/masters/PlvMasterText.h"
#include "engine/text/char/CPlvCharShapeCtx.h"
#include "engine/text/list/CPlvList.h"
#include "engine/text/para/CKwzPara.h"
#include "engine/text/para/CPlvPara.h"
#include "engine/text/para/CPlvParaShapeCtx.h"
#include "params/sets/CKwzParameterSet.h"
#include "storage/archive/CKwzDataBlock.h"
#include "storage/archive/CKwzXMLBlock.h"
#include "storage/xml/IKWZXMLDocument.h"

namespace {

constexpr uint32_t kTagText = 62;
// Texts in the binary form have no length limit of their own.
constexpr int kNoLimit = -1;

}  // namespace

// Nothing to set up, as construction and _Clear both leave the starting state. It does not reset a
// part in use; _Reset clears first for that reason.
bool CPlvMasterTextShape::_Init()
{
    return true;
}

void CPlvMasterTextShape::_Clear()
{
    m_paraShape = 0;
    m_charShape = 0;
    m_subtext.Empty();
}

// The result is that of the text assignment alone. Both ids have moved by then, so a caller who
// gets false already holds the other part's shapes.
bool CPlvMasterTextShape::_Copy(const CPlvMasterTextShape& other)
{
    m_paraShape = other.m_paraShape;
    m_charShape = other.m_charShape;
    return m_subtext = other.m_subtext;
}

// Null is turned away before the assignment, so the default text stays as it was.
bool CPlvMasterTextShape::_SetSubtext(const wchar_t* text)
{
    return text != nullptr && (m_subtext = text);
}

// ---- Parameter sets ---------------------------------------------------------------------------

bool CPlvMasterTextShape::_GetCharShapeSet(CKwzParameterSet& set) const
{
    const CPlvCharShape* shape = _GetCharShape();
    if (shape == nullptr || set.IsEmpty())
        return false;
    CPlvCharShapeCtx ctx(*shape);
    return ctx._GetParameterSet(set);
}

// The edit is made on a context, not in the table entry, because other texts may hold the same id.
// A refused set gives false, a set that changes nothing gives true without asking the table, and
// otherwise _New has to find or add the shape and its answer is the result.
bool CPlvMasterTextShape::_SetCharShapeSet(CKwzParameterSet& set)
{
    const CPlvCharShape* shape = _GetCharShape();
    if (shape == nullptr || set.IsEmpty())
        return false;
    CPlvCharShapeCtx ctx(*shape);
    bool unchanged = false;
    if (!ctx._SetParameterSet(set, &unchanged))
        return false;
    return unchanged || m_charShape._New(ctx);
}

bool CPlvMasterTextShape::_GetParaShapeSet(CKwzParameterSet& set) const
{
    const CPlvParaShape* shape = _GetParaShape();
    if (shape == nullptr || set.IsEmpty())
        return false;
    CPlvParaShapeCtx ctx(*shape);
    return ctx._GetParameterSet(set);
}

// Same steps as for the character shape. The set must go into the context before _New, which takes
// the paragraph shape from it.
bool CPlvMasterTextShape::_SetParaShapeSet(CKwzParameterSet& set)
{
    const CPlvParaShape* shape = _GetParaShape();
    if (shape == nullptr || set.IsEmpty())
        return false;
    CPlvParaShapeCtx ctx(*shape);
    bool unchanged = false;
    if (!ctx._SetParameterSet(set, &unchanged))
        return false;
    return unchanged || m_paraShape._New(ctx);
}

// ---- Topics -----------------------------------------------------------------------------------

bool CPlvMasterTextShape::_FillInfo(const CPlvNeuron* topic)
{
    const CPlvList* list = topic != nullptr ? topic->_GetMainTextList() : nullptr;
    uint32_t paraShape = 0;
    uint32_t charShape = 0;
    // Having no head paragraph ids to take counts as success, and the master keeps its ids and
    // text.
    if (!PlvGetHeadParaShapeIDs(list, paraShape, charShape))
        return true;
    m_paraShape = paraShape;
    m_charShape = charShape;
    // Just the head paragraph gives the default text. A topic with paragraphs A, B and C leaves
    // "A" here, and _IsSubtextOverridden then reports that same topic as overridden, because it
    // has more than one paragraph.
    CKwzStringW text;
    return PlvGetParaPlainText(*list->_GetHeadPara(), text) && (m_subtext = text);
}

// The range covers the paragraph from 0 to its character count, so one character with another
// shape is enough. A null paragraph is not overridden.
bool CPlvMasterTextShape::_IsCharShapeOverridden(CKwzPara* para, uint32_t charShapeID)
{
    return para != nullptr && !para->_IsCharShape(0, para->_GetCharCount(), charShapeID);
}

bool CPlvMasterTextShape::_IsTextShapeOverridden(const CPlvNeuron* topic) const
{
    const CPlvList* list = topic != nullptr ? topic->_GetMainTextList() : nullptr;
    CKwzPara* head = list != nullptr ? list->_GetHeadPara() : nullptr;
    if (head == nullptr)
        return false;
    CKwzPara* para = head;
    // The last paragraph links back to the head, so the walk ends on returning there. The test has
    // to stand at the end: in a text of one paragraph the head is its own next, and a test at the
    // start would check nothing.
    do {
        if (static_cast<CPlvPara*>(para)->_GetParaShapeID() != m_paraShape || _IsCharShapeOverridden(para, m_charShape))
            return true;
        para = para->_GetNext();
    } while (para != head);
    return false;
}

bool CPlvMasterTextShape::_IsSubtextOverridden(const CPlvNeuron* topic) const
{
    const CPlvList* list = topic != nullptr ? topic->_GetMainTextList() : nullptr;
    const CKwzPara* head = list != nullptr ? list->_GetHeadPara() : nullptr;
    if (head == nullptr)
        return false;
    // A single paragraph is its own next, so any other link means at least two paragraphs, and no
    // text needs comparing.
    if (head->_GetNext() != head)
        return true;
    CKwzStringW text;
    PlvGetParaPlainText(*head, text);
    return text != m_subtext;
}

// ---- Stored forms -----------------------------------------------------------------------------

bool CPlvMasterTextShape::_Serialize(CKwzDataBlock& block)
{
    block.IncLevel();
    bool done = false;
    if (block.IsStoring()) {
        block.BeginRecord(kTagText);
        _SerializeBody(block);
        done = block.EndRecord();
    } else if (block.ReadRecord(kTagText) == kTagText) {
        _SerializeBody(block);
        done = block.EndRecord();
    }
    block.DecLevel();
    return done;
}

// Deals with the fields only, leaving level and record to the caller, which lets
// CPlvTextMarkerMaster place the text after its shape id in one record.
void CPlvMasterTextShape::_SerializeBody(CKwzDataBlock& block)
{
    IKwzShapeMapperCtx* mapper = block.GetShapeMapperCtx();
    if (block.IsStoring()) {
        // The paragraph id takes 16 bits and the character id 32, matching the types of the locals
        // in the reading half; file ids for paragraphs must fit 65535.
        block << static_cast<uint16_t>(KwzToFileID(mapper, KWZ_IDMAP_PARASHAPE, m_paraShape))
              << KwzToFileID(mapper, KWZ_IDMAP_CHARSHAPE, m_charShape);
        block.WriteString(m_subtext, kNoLimit);
        return;
    }
    // Nothing is assigned until the string has been read, so a failed read keeps both ids and the
    // text together.
    uint16_t paraShape = 0;
    uint32_t charShape = 0;
    CKwzStringW subtext;
    block >> paraShape >> charShape;
    if (!block._ReadStringW(subtext))
        return;
    m_paraShape = KwzFromFileID(mapper, KWZ_IDMAP_PARASHAPE, paraShape);
    m_charShape = KwzFromFileID(mapper, KWZ_IDMAP_CHARSHAPE, charShape);
    m_subtext = subtext;
}

void CPlvMasterTextShape::_SerializePLVX(CKwzXMLBlock& block)
{
    IKwzShapeMapperCtx* mapper = block.GetShapeMapperCtx();
    IKWZXMLElement* parent = block._GetParentElement();
    if (parent == nullptr)
        return;
    if (block.IsStoring()) {
        CKwzComPtr<IKWZXMLElement> text(block.CreateElementNS(L"m:topicMasterText"));
        if (!text)
            return;
        if (mapper != nullptr) {
            block.SetAttribute(text, L"m:paraShapeID", mapper->GetIndex(KWZ_IDMAP_PARASHAPE, m_paraShape),
                               PLVFILEID_NONE_TEXT, PLVFILEID_NONE);
            block.SetAttribute(text, L"m:charShapeID", mapper->GetIndex(KWZ_IDMAP_CHARSHAPE, m_charShape),
                               PLVFILEID_NONE_TEXT, PLVFILEID_NONE);
        }
        CKwzComPtr<IKWZXMLElement> subtext(block.CreateElementNS(L"m:subtext"));
        IKWZXMLDocument* document = block._GetXMLDoc();
        if (subtext && document != nullptr) {
            CKwzComPtr<IKWZXMLText> node(document->createTextNode(m_subtext));
            if (node)
                subtext->appendChild(node);
            text->appendChild(subtext);
        }
        parent->appendChild(text);
        return;
    }
    CKwzComPtr<IKWZXMLNode> holder;
    IKWZXMLElement* text = PlvFindElement(parent, L"m:topicMasterText", holder);
    if (text == nullptr)
        return;
    // Without a mapper the ids cannot be translated and stay as they are, but the text below is
    // still read.
    if (mapper != nullptr) {
        uint32_t paraShape = 0;
        uint32_t charShape = 0;
        block.GetAttribute(text, L"m:paraShapeID", paraShape, PLVFILEID_NONE_TEXT, PLVFILEID_NONE);
        block.GetAttribute(text, L"m:charShapeID", charShape, PLVFILEID_NONE_TEXT, PLVFILEID_NONE);
        m_paraShape = mapper->GetID(KWZ_IDMAP_PARASHAPE, paraShape);
        m_charShape = mapper->GetID(KWZ_IDMAP_CHARSHAPE, charShape);
    }
    CKwzComPtr<IKWZXMLNode> subtextHolder;
    IKWZXMLElement* subtext = PlvFindElement(text, L"m:subtext", subtextHolder);
    CKwzComPtr<IKWZXMLNode> first(subtext != nullptr ? subtext->getFirstChild() : nullptr);
    // Takes a leading text node only. If "m:subtext" is absent or has no child, the present
    // default text stays.
    if (first && first->getNodeType() == KWZXML_TEXT_NODE)
        m_subtext = first->getNodeValue();
}

// Both ids are added without a test for 0, unlike drawing shapes, where 0 stands for no shape.
void CPlvMasterTextShape::_CollectShapeIDs(IKwzShapeMapperCtx& mapper) const
{
    mapper.AddID(KWZ_IDMAP_PARASHAPE, m_paraShape);
    mapper.AddID(KWZ_IDMAP_CHARSHAPE, m_charShape);
}
