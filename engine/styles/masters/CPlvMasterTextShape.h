// The text part of a master: the character and paragraph shapes a styled text takes,
// held as counted ids of the shared tables, and the default text of a new topic.
#pragma once

#include <cstdint>

#include "engine/text/char/CPlvCharShape.h"
#include "engine/text/para/CPlvParaShape.h"
#include "foundation/CKwzStringW.h"

class CKwzDataBlock;
class CKwzParameterSet;
class CKwzXMLBlock;
class CPlvNeuron;
class CKwzPara;
class IKwzShapeMapperCtx;

class CPlvMasterTextShape {
public:
    // Ids 0 and 0, no default text.
    CPlvMasterTextShape() = default;
    CPlvMasterTextShape(const CPlvMasterTextShape&) = delete;
    CPlvMasterTextShape& operator=(const CPlvMasterTextShape&) = delete;

    bool _Init();
    // Both ids back to 0 and the text emptied.
    void _Clear();
    void _Reset()
    {
        _Clear();
        _Init();
    }
    // Paragraph id, character id, then the text; false when the text cannot be copied.
    bool _Copy(const CPlvMasterTextShape& other);

    uint32_t _GetCharShapeID() const { return m_charShape; }
    uint32_t _GetParaShapeID() const { return m_paraShape; }
    // The references move from the old id to the new one.
    void _SetCharShapeID(uint32_t id) { m_charShape = id; }
    void _SetParaShapeID(uint32_t id) { m_paraShape = id; }
    CPlvCharShape* _GetCharShape() const { return m_charShape._Get(); }
    CPlvParaShape* _GetParaShape() const { return m_paraShape._Get(); }
    const CKwzStringW& _GetSubtext() const { return m_subtext; }
    // False for a null text or when memory runs out.
    bool _SetSubtext(const wchar_t* text);

    // The shape of the id into the set. Setting: a set that changes nothing keeps the
    // id; otherwise the part holds the equal shared shape (or a new entry). False, id
    // kept, when the set is refused or the table cannot take the shape.
    bool _GetCharShapeSet(CKwzParameterSet& set) const;
    bool _SetCharShapeSet(CKwzParameterSet& set);
    bool _GetParaShapeSet(CKwzParameterSet& set) const;
    bool _SetParaShapeSet(CKwzParameterSet& set);

    // The ids of the topic's head paragraph and the plain text of that paragraph.
    bool _FillInfo(const CPlvNeuron* topic);
    // Whether any character of the paragraph has another shape than charShapeID.
    static bool _IsCharShapeOverridden(CKwzPara* para, uint32_t charShapeID);
    // A paragraph of the topic's text with another paragraph shape, or a character of
    // another character shape.
    bool _IsTextShapeOverridden(const CPlvNeuron* topic) const;
    // The topic's text is more than one paragraph or its plain text differs from the
    // default text (exactly, letter case included).
    bool _IsSubtextOverridden(const CPlvNeuron* topic) const;
    bool _IsTextOverridden(const CPlvNeuron* topic) const
    {
        return _IsTextShapeOverridden(topic) || _IsSubtextOverridden(topic);
    }

    // Record 62, one level below the caller's.
    bool _Serialize(CKwzDataBlock& block);
    // Record 62's body inside the caller's record: the mapped paragraph id (16 bits),
    // the mapped character id and the text.
    void _SerializeBody(CKwzDataBlock& block);
    // "m:topicMasterText" with its "m:subtext"; ids only with a mapper.
    void _SerializePLVX(CKwzXMLBlock& block);
    // Notes the paragraph and character ids with the collector of a save.
    void _CollectShapeIDs(IKwzShapeMapperCtx& mapper) const;

private:
    CPlvCharShapeID m_charShape{0};
    CPlvParaShapeID m_paraShape{0};
    CKwzStringW m_subtext;
};
