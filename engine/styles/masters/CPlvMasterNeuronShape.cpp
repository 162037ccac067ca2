/*
 * Keeps two references into the shared table of drawing shapes, one for a topic and one for its
 * branch line, and carries them between topics, parameter sets and files. Because the ids are
 * counted, they change through helpers that move the reference along with the id; only _Clear
 * assigns them directly, right after releasing them. Table ids do not go to a file as they are:
 * both stored forms translate them through the block's mapper, and _CollectShapeIDs notes the
 * shapes in use with the mapper of a save.
 */
#include "engine/styles/masters/CPlvMasterNeuronShape.h"

#include "drawing/IPresentShape.h"
#include "drawing/PlvPresentShapes.h"
#include "engine/files/IKwzShapeMapperCtx.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/styles/masters/PlvMasterIO.h"
#include "engine/styles/masters/PlvMasterShapes.h"
#include "storage/archive/CKwzDataBlock.h"
#include "storage/archive/CKwzXMLBlock.h"

namespace {

constexpr uint32_t kTagShape = 61;

}  // namespace

// Goes through the setters, so ids held before give up their references and a part already in use
// can be initialised again.
bool CPlvMasterNeuronShape::_Init()
{
    _SetNeuronShapeID(1);
    _SetFiberShapeID(1);
    return true;
}

// The references are given back first, so the fields are then assigned directly; a setter here
// would release the old ids a second time. Ending at 1, which is not released, lets the destructor
// follow an earlier _Clear.
void CPlvMasterNeuronShape::_Clear()
{
    PlvReleaseShape(m_neuronShape);
    PlvReleaseShape(m_fiberShape);
    m_neuronShape = 1;
    m_fiberShape = 1;
}

// Shares the other part's shapes instead of duplicating them: this part takes references of its
// own to the same ids.
bool CPlvMasterNeuronShape::_Copy(const CPlvMasterNeuronShape& other)
{
    _SetNeuronShapeID(other.m_neuronShape);
    _SetFiberShapeID(other.m_fiberShape);
    return true;
}

void CPlvMasterNeuronShape::_SetNeuronShapeID(uint32_t id)
{
    PlvMoveShapeRef(m_neuronShape, id);
}

void CPlvMasterNeuronShape::_SetFiberShapeID(uint32_t id)
{
    PlvMoveShapeRef(m_fiberShape, id);
}

IPresentShape* CPlvMasterNeuronShape::_GetNeuronShape() const
{
    return PlvGetShape(m_neuronShape);
}

IPresentShape* CPlvMasterNeuronShape::_GetFiberShape() const
{
    return PlvGetShape(m_fiberShape);
}

bool CPlvMasterNeuronShape::_GetNeuronShapeSet(CKwzParameterSet& set) const
{
    return PlvMasterGetShapeSet(m_neuronShape, set);
}

// An edit moves this master to another table entry and does not alter the one it had, so other
// holders of the old id keep their shape.
bool CPlvMasterNeuronShape::_SetNeuronShapeSet(CKwzParameterSet& set)
{
    return PlvMasterSetShapeSet(m_neuronShape, set);
}

bool CPlvMasterNeuronShape::_GetFiberShapeSet(CKwzParameterSet& set) const
{
    return PlvMasterGetShapeSet(m_fiberShape, set);
}

bool CPlvMasterNeuronShape::_SetFiberShapeSet(CKwzParameterSet& set)
{
    return PlvMasterSetShapeSet(m_fiberShape, set);
}

bool CPlvMasterNeuronShape::_Serialize(CKwzDataBlock& block)
{
    IKwzShapeMapperCtx* mapper = block.GetShapeMapperCtx();
    block.IncLevel();
    bool done = false;
    if (block.IsStoring()) {
        block.BeginRecord(kTagShape);
        block << PlvShapeIDToFile(mapper, m_neuronShape) << PlvShapeIDToFile(mapper, m_fiberShape);
        done = block.EndRecord();
    } else if (block.ReadRecord(kTagShape) == kTagShape) {
        // Both ids wait in locals until EndRecord succeeds; a broken record changes neither shape.
        uint32_t neuron = 0;
        uint32_t fiber = 0;
        block >> neuron >> fiber;
        done = block.EndRecord();
        if (done) {
            _SetNeuronShapeID(PlvShapeIDFromFile(mapper, neuron));
            _SetFiberShapeID(PlvShapeIDFromFile(mapper, fiber));
        }
    }
    block.DecLevel();
    return done;
}

void CPlvMasterNeuronShape::_SerializePLVX(CKwzXMLBlock& block)
{
    IKwzShapeMapperCtx* mapper = block.GetShapeMapperCtx();
    IKWZXMLElement* parent = block._GetParentElement();
    if (parent == nullptr)
        return;
    if (block.IsStoring()) {
        CKwzComPtr<IKWZXMLElement> shape(block.CreateElementNS(L"m:topicShape"));
        if (!shape)
            return;
        // Without a mapper the element is still written, but with no ids.
        if (mapper != nullptr) {
            block.SetAttribute(shape, L"m:topicShapeID", PlvShapeIDToFile(mapper, m_neuronShape), PLVFILEID_NONE_TEXT,
                               PLVFILEID_NONE);
            block.SetAttribute(shape, L"m:fiberShapeID", PlvShapeIDToFile(mapper, m_fiberShape), PLVFILEID_NONE_TEXT,
                               PLVFILEID_NONE);
        }
        parent->appendChild(shape);
        return;
    }
    CKwzComPtr<IKWZXMLNode> holder;
    IKWZXMLElement* shape = PlvFindElement(parent, L"m:topicShape", holder);
    if (shape == nullptr || mapper == nullptr)
        return;
    // The locals start at 0, and whatever they hold after the two reads is translated and set, so
    // both ids are replaced together.
    uint32_t neuron = 0;
    uint32_t fiber = 0;
    block.GetAttribute(shape, L"m:topicShapeID", neuron, PLVFILEID_NONE_TEXT, PLVFILEID_NONE);
    block.GetAttribute(shape, L"m:fiberShapeID", fiber, PLVFILEID_NONE_TEXT, PLVFILEID_NONE);
    _SetNeuronShapeID(PlvShapeIDFromFile(mapper, neuron));
    _SetFiberShapeID(PlvShapeIDFromFile(mapper, fiber));
}

void CPlvMasterNeuronShape::_CollectShapeIDs(IKwzShapeMapperCtx& mapper) const
{
    PlvCollectShapeRecords(mapper, m_neuronShape);
    PlvCollectShapeRecords(mapper, m_fiberShape);
    // Id 0 names no shape and is left out, while the default 1 is added like any other: ids 1 and
    // 0 add just the 1.
    for (uint32_t id : {m_neuronShape, m_fiberShape}) {
        if (id != 0)
            mapper.AddID(KWZ_IDMAP_DRAWSHAPE, id);
    }
}

bool CPlvMasterNeuronShape::_FillInfo(const CPlvNeuron* topic)
{
    if (topic == nullptr)
        return false;
    _SetNeuronShapeID(topic->_GetPresentShapeID(PLVNEURON_SHAPE_TOPIC));
    _SetFiberShapeID(topic->_GetPresentShapeID(PLVNEURON_SHAPE_FIBER));
    return true;
}

// Compares ids, not shape contents. A null topic counts as not overridden.
bool CPlvMasterNeuronShape::_IsOverridden(const CPlvNeuron* topic) const
{
    return topic != nullptr && (topic->_GetPresentShapeID(PLVNEURON_SHAPE_TOPIC) != m_neuronShape ||
                                topic->_GetPresentShapeID(PLVNEURON_SHAPE_FIBER) != m_fiberShape);
}
