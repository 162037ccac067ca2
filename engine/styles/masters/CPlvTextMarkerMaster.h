// The style of text-marker and resource items: the drawing shape of the marker and the
// style of its text.
#pragma once

#include <cstdint>

#include "engine/styles/masters/CPlvMasterTextShape.h"

class CKwzDataBlock;
class CKwzParameterSet;
class CKwzXMLBlock;
class IKwzShapeMapperCtx;
class IPresentShape;

// Items of the whole item master's set, each holding one nested set.
inline constexpr uint32_t PLVMARKERMASTER_SHAPE = 0x4001;
inline constexpr uint32_t PLVMARKERMASTER_CHAR_SHAPE = 0x4002;
inline constexpr uint32_t PLVMARKERMASTER_PARA_SHAPE = 0x4003;

class CPlvTextMarkerMaster {
public:
    CPlvTextMarkerMaster() { _Init(); }
    ~CPlvTextMarkerMaster() { _Clear(); }
    CPlvTextMarkerMaster(const CPlvTextMarkerMaster&) = delete;
    CPlvTextMarkerMaster& operator=(const CPlvTextMarkerMaster&) = delete;

    // Marker shape 1, the text part's defaults.
    bool _Init();
    // Releases the marker shape (0 afterwards) and clears the text part.
    void _Clear();
    void _Reset()
    {
        _Clear();
        _Init();
    }
    bool _Copy(const CPlvTextMarkerMaster& other);

    uint32_t _GetTextmarkerShapeID() const { return m_shape; }
    // The reference moves from the old id to the new one.
    void _SetTextmarkerShapeID(uint32_t id);
    IPresentShape* _GetTextmarkerShape() const;
    CPlvMasterTextShape& _GetTextShape() { return m_text; }
    const CPlvMasterTextShape& _GetTextShape() const { return m_text; }

    bool _GetTextmarkerShapeSet(CKwzParameterSet& set) const;
    bool _SetTextmarkerShapeSet(CKwzParameterSet& set);
    bool _GetCharShapeSet(CKwzParameterSet& set) const { return m_text._GetCharShapeSet(set); }
    bool _SetCharShapeSet(CKwzParameterSet& set) { return m_text._SetCharShapeSet(set); }
    bool _GetParaShapeSet(CKwzParameterSet& set) const { return m_text._GetParaShapeSet(set); }
    bool _SetParaShapeSet(CKwzParameterSet& set) { return m_text._SetParaShapeSet(set); }
    // The marker shape, character and paragraph shapes as three nested sets.
    bool _GetParameterSet(CKwzParameterSet& set);
    bool _SetParameterSet(CKwzParameterSet& set);

    // One record 61: the mapped marker shape id and the body of record 62.
    bool _Serialize(CKwzDataBlock& block);
    // "m:topicMasterShape" and "m:topicMasterText".
    void _SerializePLVX(CKwzXMLBlock& block);
    void _CollectShapeIDs(IKwzShapeMapperCtx& mapper) const;

private:
    uint32_t m_shape = 0;
    CPlvMasterTextShape m_text;
};
