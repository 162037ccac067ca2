// The shape part of a topic master: the drawing shapes of the topic and of its branch
// line, held as counted ids of the drawing library's shared shape table (1 its default
// shape, 0 no shape).
#pragma once

#include <cstdint>

class CKwzDataBlock;
class CKwzParameterSet;
class CKwzXMLBlock;
class CPlvNeuron;
class IKwzShapeMapperCtx;
class IPresentShape;

class CPlvMasterNeuronShape {
public:
    CPlvMasterNeuronShape() = default;
    ~CPlvMasterNeuronShape() { _Clear(); }
    CPlvMasterNeuronShape(const CPlvMasterNeuronShape&) = delete;
    CPlvMasterNeuronShape& operator=(const CPlvMasterNeuronShape&) = delete;

    // Both ids 1.
    bool _Init();
    // Releases the ids other than 0 and 1 and sets both to 1.
    void _Clear();
    void _Reset()
    {
        _Clear();
        _Init();
    }
    bool _Copy(const CPlvMasterNeuronShape& other);

    uint32_t _GetNeuronShapeID() const { return m_neuronShape; }
    uint32_t _GetFiberShapeID() const { return m_fiberShape; }
    // The references move from the old id to the new one.
    void _SetNeuronShapeID(uint32_t id);
    void _SetFiberShapeID(uint32_t id);
    IPresentShape* _GetNeuronShape() const;
    IPresentShape* _GetFiberShape() const;

    // A shape's parameter set (type 16392). Setting one that changes nothing keeps the
    // id; otherwise the master names the equal shared shape and releases the old one.
    bool _GetNeuronShapeSet(CKwzParameterSet& set) const;
    bool _SetNeuronShapeSet(CKwzParameterSet& set);
    bool _GetFiberShapeSet(CKwzParameterSet& set) const;
    bool _SetFiberShapeSet(CKwzParameterSet& set);

    // Both ids from the topic's topic shape and branch line.
    bool _FillInfo(const CPlvNeuron* topic);
    // The topic's topic shape or branch line is another.
    bool _IsOverridden(const CPlvNeuron* topic) const;

    // Record 61, one level below the caller's: the two ids through the block's mapper,
    // id 0 as 0xFFFFFFFF.
    bool _Serialize(CKwzDataBlock& block);
    // "m:topicShape", with the ids only when the block has a mapper.
    void _SerializePLVX(CKwzXMLBlock& block);
    // Notes both shapes, with what they use, with the collector of a save.
    void _CollectShapeIDs(IKwzShapeMapperCtx& mapper) const;

private:
    uint32_t m_neuronShape = 1;
    uint32_t m_fiberShape = 1;
};
