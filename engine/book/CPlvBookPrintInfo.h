// How a book is printed: layout method, paper, margins, orientation, pages across and
// down, zoom, and an optional header and footer line with its own character shape and
// alignment. The print command exchanges it as parameter set 543; documents store it as
// record 32 and the element "cp:printInfo", the shapes renumbered through the file's id
// mapper.
#pragma once

#include <cstdint>

#include "foundation/CKwzStringW.h"
#include "foundation/IUnknown.h"

class CKwzDataBlock;
class CKwzParameterSet;
class CKwzXMLBlock;
class CPlvBook;
class CPlvCharShape;
class IKwzParameterSet;
class IKwzShapeMapperCtx;

class IPlvBookPrintInfo : public IUnknown {
public:
    // Writes every setting into the set (a new set of type 543 when it is empty, another
    // type retyped); false without a set.
    virtual bool GetParameterSet(IKwzParameterSet* set) = 0;
    // Takes the settings a set of type 543 holds and marks the book changed; false for
    // no set or another type.
    virtual bool SetParameterSet(IKwzParameterSet* set) = 0;
    // Every setting back to its default (A4 portrait, half-inch margins).
    virtual void Clear() = 0;

    virtual ~IPlvBookPrintInfo() = default;
};

// Layout methods.
inline constexpr uint8_t PLVPRINT_NORMAL = 0;
inline constexpr uint8_t PLVPRINT_FITSIZE = 1;
inline constexpr uint8_t PLVPRINT_HALFPAGE = 2;
inline constexpr uint8_t PLVPRINT_SPAN = 3;

// The character shape id of no shape.
inline constexpr uint32_t PLVPRINT_NO_SHAPE = 0xFFFFFFFF;

class CPlvBookPrintInfo : public IPlvBookPrintInfo {
public:
    CPlvBookPrintInfo();
    // Releases both character shapes.
    ~CPlvBookPrintInfo() override;
    CPlvBookPrintInfo(const CPlvBookPrintInfo&) = delete;
    CPlvBookPrintInfo& operator=(const CPlvBookPrintInfo&) = delete;

    // Held by its book: no counting, no other interfaces.
    PRESULT QueryInterface(const _GUID& iid, void** object) override;
    uint64_t AddRef() override { return 1; }
    uint64_t Release() override { return 1; }
    bool GetParameterSet(IKwzParameterSet* set) override;
    bool SetParameterSet(IKwzParameterSet* set) override;
    void Clear() override;

    void _SetOwner(CPlvBook* book) { m_owner = book; }

    // The header's (header set) or the footer's character shape id; PLVPRINT_NO_SHAPE for
    // none.
    uint32_t _GetCharShapeID(bool header) const { return header ? m_headerShape : m_footerShape; }
    // Holds a reference on the new id (unless none) and releases the old one.
    void _SetCharShapeID(bool header, uint32_t id);
    const CPlvCharShape* _GetCharShape(bool header) const;
    // Holds the shared table's entry equal to the shape (added when needed).
    bool _SetCharShape(bool header, const CPlvCharShape& shape);
    void _SetPrintHeader(int8_t value) { m_printHeader = value; }
    void _SetPrintFooter(int8_t value) { m_printFooter = value; }

    // Record 32, one level down; the shape ids read wait for _RemapCharShapeIDs.
    bool _Serialize(CKwzDataBlock& block);
    // The element "cp:printInfo" below the block's parent element.
    void _SerializePLVX(CKwzXMLBlock& block);
    // After a read: the shapes of the file ids read, through the mapper.
    void _RemapCharShapeIDs(IKwzShapeMapperCtx* mapper);
    // Before a write: the shapes in use, told to the mapper.
    void _EnumShapeIDs(IKwzShapeMapperCtx* mapper) const;

    uint8_t m_method = PLVPRINT_NORMAL;
    int32_t m_height = 0;
    int32_t m_width = 0;
    int32_t m_margins[4] = {};  // left, right, top, bottom
    uint16_t m_orientation = 1;
    uint8_t m_pagesAcross = 1;
    uint8_t m_pagesDown = 1;
    uint32_t m_zoom = 0;
    int32_t m_printHeader = 0;
    int32_t m_printFooter = 0;
    int32_t m_headerAlign = 1;
    CKwzStringW m_headerText;
    int32_t m_headerFileID = -1;
    int32_t m_footerAlign = 1;
    CKwzStringW m_footerText;
    int32_t m_footerFileID = -1;
    int32_t m_further[3] = {};

private:
    // The shape item of the set applied to the header's or footer's shape: a nested set
    // on top of the shape held (or the table's first), any other item none; nothing
    // without the item.
    void _TakeShape(const CKwzParameterSet& set, uint32_t item, bool header);
    void _WriteXML(CKwzXMLBlock& block);
    void _ReadXML(CKwzXMLBlock& block);

    CPlvBook* m_owner = nullptr;
    uint32_t m_headerShape = PLVPRINT_NO_SHAPE;
    uint32_t m_footerShape = PLVPRINT_NO_SHAPE;
};
