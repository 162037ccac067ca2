/*
 * Joins one counted drawing shape with a text part and handles the two as a single master: the
 * shape half is done here and the text half is passed to m_text. In the binary form both halves
 * share one record, the shape id first and the text body after it; in XML they are two elements
 * under the same parent. Parameter sets carry them as three nested sets, for the shape, the
 * characters and the paragraph.
 */
#include "engine/styles/masters/CPlvTextMarkerMaster.h"

#include "drawing/IPresentShape.h"
#include "drawing/PlvPresentShapes.h"
#include "engine/files/IKwzShapeMapperCtx.h"
#include "engine/styles/masters/CPlvMasterNeuronShape.h"
#include "engine/styles/masters/PlvMasterIO.h"
#include "engine/styles/masters/PlvMasterShapes.h"
#include "params/PlvHostIds.h"
#include "params/sets/CKwzParameterSet.h"
#include "storage/archive/CKwzDataBlock.h"
#include "storage/archive/CKwzXMLBlock.h"

namespace {

// The marker's record shares the tag of a topic master's shape part.
constexpr uint32_t kTagMarker = 61;

}  // namespace

bool CPlvTextMarkerMaster::_Init()
{
    _SetTextmarkerShapeID(1);
    return m_text._Init();
}

// Leaves id 0, no shape, where _Init sets the default 1, so a cleared marker has no shape until
// one is set. Zeroing the field after the release also keeps a later setter from giving the same
// reference back twice.
void CPlvTextMarkerMaster::_Clear()
{
    PlvReleaseShape(m_shape);
    m_shape = 0;
    m_text._Clear();
}

bool CPlvTextMarkerMaster::_Copy(const CPlvTextMarkerMaster& other)
{
    _SetTextmarkerShapeID(other.m_shape);
    return m_text._Copy(other.m_text);
}

void CPlvTextMarkerMaster::_SetTextmarkerShapeID(uint32_t id)
{
    PlvMoveShapeRef(m_shape, id);
}

IPresentShape* CPlvTextMarkerMaster::_GetTextmarkerShape() const
{
    return PlvGetShape(m_shape);
}

bool CPlvTextMarkerMaster::_GetTextmarkerShapeSet(CKwzParameterSet& set) const
{
    return PlvMasterGetShapeSet(m_shape, set);
}

bool CPlvTextMarkerMaster::_SetTextmarkerShapeSet(CKwzParameterSet& set)
{
    return PlvMasterSetShapeSet(m_shape, set);
}

bool CPlvTextMarkerMaster::_GetParameterSet(CKwzParameterSet& set)
{
    if (set.IsEmpty())
        return false;
    // Reuses a nested set the caller already placed, emptied and set to the wanted type, or else
    // creates one. If creation fails, that item is skipped and the others are still filled.
    const auto fill = [&set](uint32_t item, uint32_t setType, auto get) {
        CKwzParameterSet nested;
        if (set.GetItemSet(item, nested))
            nested.RemoveAll(setType);
        else if (!set.CreateItemSet(item, setType, nested))
            return;
        get(nested);
    };
    fill(PLVMARKERMASTER_SHAPE, PLVSET_SHAPE, [this](CKwzParameterSet& s) { _GetTextmarkerShapeSet(s); });
    fill(PLVMARKERMASTER_CHAR_SHAPE, PLVSET_CHAR_SHAPE, [this](CKwzParameterSet& s) { _GetCharShapeSet(s); });
    fill(PLVMARKERMASTER_PARA_SHAPE, PLVSET_PARA_SHAPE, [this](CKwzParameterSet& s) { _GetParaShapeSet(s); });
    return true;
}

// Each nested set present is applied by itself and an absent one leaves its part alone. True says
// only that the set was not empty, not that every nested set was accepted.
bool CPlvTextMarkerMaster::_SetParameterSet(CKwzParameterSet& set)
{
    if (set.IsEmpty())
        return false;
    CKwzParameterSet nested;
    if (set.GetItemSet(PLVMARKERMASTER_SHAPE, nested))
        _SetTextmarkerShapeSet(nested);
    if (set.GetItemSet(PLVMARKERMASTER_CHAR_SHAPE, nested))
        _SetCharShapeSet(nested);
    if (set.GetItemSet(PLVMARKERMASTER_PARA_SHAPE, nested))
        _SetParaShapeSet(nested);
    return true;
}

bool CPlvTextMarkerMaster::_Serialize(CKwzDataBlock& block)
{
    IKwzShapeMapperCtx* mapper = block.GetShapeMapperCtx();
    block.IncLevel();
    bool done = false;
    if (block.IsStoring()) {
        block.BeginRecord(kTagMarker);
        // The body follows the id with nothing between them, so reading must take the 32-bit id
        // first and then the body.
        block << PlvShapeIDToFile(mapper, m_shape);
        m_text._SerializeBody(block);
        done = block.EndRecord();
    } else if (block.ReadRecord(kTagMarker) == kTagMarker) {
        uint32_t shape = 0;
        block >> shape;
        m_text._SerializeBody(block);
        done = block.EndRecord();
        // The shape id waits in a local until the record has ended well, so the reference does not
        // move for a broken one.
        if (done)
            _SetTextmarkerShapeID(PlvShapeIDFromFile(mapper, shape));
    }
    block.DecLevel();
    return done;
}

void CPlvTextMarkerMaster::_SerializePLVX(CKwzXMLBlock& block)
{
    IKwzShapeMapperCtx* mapper = block.GetShapeMapperCtx();
    IKWZXMLElement* parent = block._GetParentElement();
    if (parent == nullptr)
        return;
    if (block.IsStoring()) {
        // A shape element that cannot be made does not end the function; the text part is still
        // stored.
        if (CKwzComPtr<IKWZXMLElement> shape(block.CreateElementNS(L"m:topicMasterShape")); shape) {
            if (mapper != nullptr)
                block.SetAttribute(shape, L"m:shapeID", PlvShapeIDToFile(mapper, m_shape), PLVFILEID_NONE_TEXT,
                                   PLVFILEID_NONE);
            parent->appendChild(shape);
        }
    } else {
        CKwzComPtr<IKWZXMLNode> holder;
        IKWZXMLElement* shape = PlvFindElement(parent, L"m:topicMasterShape", holder);
        if (shape != nullptr && mapper != nullptr) {
            uint32_t id = 0;
            block.GetAttribute(shape, L"m:shapeID", id, PLVFILEID_NONE_TEXT, PLVFILEID_NONE);
            _SetTextmarkerShapeID(PlvShapeIDFromFile(mapper, id));
        }
    }
    // Runs for storing and reading alike, and also when the shape element or the mapper is absent,
    // because the text has its own element under the same parent.
    m_text._SerializePLVX(block);
}

void CPlvTextMarkerMaster::_CollectShapeIDs(IKwzShapeMapperCtx& mapper) const
{
    PlvCollectShapeRecords(mapper, m_shape);
    // A cleared marker has id 0 and adds no drawing shape, but its text ids are still noted.
    if (m_shape != 0)
        mapper.AddID(KWZ_IDMAP_DRAWSHAPE, m_shape);
    m_text._CollectShapeIDs(mapper);
}
