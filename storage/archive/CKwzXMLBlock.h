// The XML counterpart of the binary record block: every persistent class writes and
// reads its elements and attributes through one block, which branches nothing itself
// but gives the fixed text forms of values (decimal and hexadecimal integers, booleans,
// enumeration names, GUIDs, lengths with unit suffixes, lengths in characters, times,
// dates, doubles with a chosen precision).
//
// The block works on a document, a parent element and a node list that its user sets;
// it never adds or drops references when these are set. Only the element-path cache
// holds references of its own, until _ReleasePath (or the block's end) lets them go.
// Nothing here throws: failures show in the results, and the serialisers above decide
// whether to raise the archive error.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <type_traits>
#include <vector>

#include "foundation/CKwzStringW.h"
#include "foundation/KwzPlatform.h"
#include "storage/xml/IKWZXMLDocument.h"

class IKwzShapeMapperCtx;

// One row of a table mapping enumerated values to vocabulary names; a row with a null
// name ends the table.
struct tagENUMLIST {
    uint32_t value;
    const wchar_t* name;
};

// What _GetEnumListItemId answers for a name the table does not hold.
inline constexpr uint32_t KWZ_ENUMLIST_NO_ID = 0xFFFFFFF0u;

// Characters a namespace URI keeps.
inline constexpr size_t KWZ_XMLBLOCK_URI_MAX = 1024;

class CKwzXMLBlock {
public:
    CKwzXMLBlock();
    // Releases what the element-path cache still holds. Virtual: document transfers
    // derive their blocks from this one.
    virtual ~CKwzXMLBlock();
    CKwzXMLBlock(const CKwzXMLBlock&) = delete;
    CKwzXMLBlock& operator=(const CKwzXMLBlock&) = delete;

    // ---- State ------------------------------------------------------------------------
    // 1 read, 2 write (only the low two bits count; 0 also writes).
    void SetAccessMode(uint32_t mode);
    bool IsStoring() const;
    void _SetXMLDoc(IKWZXMLDocument* document) { m_document = document; }
    IKWZXMLDocument* _GetXMLDoc() const { return m_document; }
    // Each answers what was set before.
    IKWZXMLElement* _SetParentElement(IKWZXMLElement* element);
    IKWZXMLElement* _GetParentElement() const { return m_parent; }
    IKWZXMLNodeList* _SetNodeList(IKWZXMLNodeList* list);
    IKWZXMLNodeList* _GetNodeList() const { return m_nodeList; }
    // The document's id mapper, only kept here for the serialisers; never called.
    void SetShapeMapperCtx(IKwzShapeMapperCtx* mapper) { m_mapper = mapper; }
    IKwzShapeMapperCtx* GetShapeMapperCtx() const { return m_mapper; }
    // Keeps at most KWZ_XMLBLOCK_URI_MAX characters; null empties it.
    void SetNameSpaceURI(const wchar_t* uri);
    void SetUseNameSpace(bool use) { m_useNameSpace = use; }

    // ---- Creation (storing) -----------------------------------------------------------
    // A new detached element holding one reference for the caller; null without a
    // document. In namespace mode the namespace-aware creation is used, which this DOM
    // does not support, so nothing is made.
    IKWZXMLElement* CreateElementNS(const wchar_t* name);
    void SetAttributeNS(IKWZXMLElement* element, const wchar_t* name, const wchar_t* text);
    // The attribute's text, null when missing or empty.
    const wchar_t* GetAttributeNS(IKWZXMLElement* element, const wchar_t* name);

    // Each appends one new element to parent; a null parent gets nothing.
    void WriteElementNS(IKWZXMLElement* parent, const wchar_t* name);
    // Named by the table's name of value; nothing when the table has none.
    void WriteElementNS(IKWZXMLElement* parent, const tagENUMLIST* table, uint32_t value);
    // An element carrying one attribute.
    void WriteElementNS(IKWZXMLElement* parent, const wchar_t* name, const wchar_t* attribute, const wchar_t* text);
    void WriteElementNS(IKWZXMLElement* parent, const wchar_t* name, const wchar_t* attribute, int32_t value);
    void WriteElementNS(IKWZXMLElement* parent, const wchar_t* name, const wchar_t* attribute, const _GUID& guid);
    void WriteElementNS(IKWZXMLElement* parent, const wchar_t* name, const wchar_t* attribute, const tagENUMLIST* table,
                        uint32_t value);
    // An element holding the text (as a CDATA section when asked); nothing at all for a
    // null text or one of white space only.
    void WriteTextElementNS(IKWZXMLElement* parent, const wchar_t* name, const wchar_t* text, bool cdata);
    void WriteIntegerElementNS(IKWZXMLElement* parent, const wchar_t* name, int32_t value);
    // "YYYY-MM-DDThh:mm:ssZ" in UTC, whole seconds; nothing for the zero file time or a
    // time outside the years 1601 to 30827 that file times can hold.
    void WriteTimeElementNS(IKWZXMLElement* parent, const wchar_t* name, const _FILETIME& time);
    // A time (value 0 or more, seconds since 1970) as a time element named name below
    // element; a preset (top bit set) as the attribute name of element, holding the
    // table's name of the low 32 bits.
    void WriteElementDate(IKWZXMLElement* element, const wchar_t* name, const tagENUMLIST* table, int64_t value);

    // ---- Attribute writers (nothing for a null element) --------------------------------
    void SetAttribute(IKWZXMLElement* element, const wchar_t* name, bool value);
    void SetAttribute(IKWZXMLElement* element, const wchar_t* name, int32_t value);
    void SetAttribute(IKWZXMLElement* element, const wchar_t* name, uint32_t value);
    // Lower-case hexadecimal, "-" before the magnitude of a negative value.
    void SetAttribute(IKWZXMLElement* element, const wchar_t* name, int64_t value);
    // precision digits behind the point; six when precision is not positive.
    void SetAttribute(IKWZXMLElement* element, const wchar_t* name, double value, int precision);
    void SetAttribute(IKWZXMLElement* element, const wchar_t* name, const tagENUMLIST* table, uint32_t value);
    // specialText when value equals specialValue, else the decimal value.
    void SetAttribute(IKWZXMLElement* element, const wchar_t* name, uint32_t value, const wchar_t* specialText,
                      uint32_t specialValue);
    void SetAttributeUUID(IKWZXMLElement* element, const wchar_t* name, const _GUID& guid);
    // _PlvUnitToString (value, unit); nothing for an unknown unit.
    void SetAttributeUNIT(IKWZXMLElement* element, const wchar_t* name, int32_t value, int unit);
    // Bit 0 set: (value >> 1) hundredths of a character as "%.2fch"; clear: the length
    // value >> 1 in unit.
    void SetAttributeURC(IKWZXMLElement* element, const wchar_t* name, int32_t value, int unit);

    // ---- Attribute readers (a missing or empty attribute answers false) ----------------
    // Unless said otherwise out is 0 first, and a range whose minimum equals its maximum
    // does not clamp.
    // "true" or "false" in any letter case; any other text answers false.
    bool GetAttribute(IKWZXMLElement* element, const wchar_t* name, bool& out);
    bool GetAttribute(IKWZXMLElement* element, const wchar_t* name, int32_t& out, int32_t min, int32_t max);
    // Unsigned decimal, cut to the width before clamping.
    bool GetAttribute(IKWZXMLElement* element, const wchar_t* name, uint32_t& out, uint32_t min, uint32_t max);
    bool GetAttribute(IKWZXMLElement* element, const wchar_t* name, uint16_t& out, uint16_t min, uint16_t max);
    bool GetAttribute(IKWZXMLElement* element, const wchar_t* name, uint8_t& out, uint8_t min, uint8_t max);
    // Hexadecimal; a "-" gives the two's-complement value.
    bool GetAttribute(IKWZXMLElement* element, const wchar_t* name, int64_t& out, int64_t min, int64_t max);
    bool GetAttribute(IKWZXMLElement* element, const wchar_t* name, double& out, double min, double max);
    // The value of the row whose name equals the text exactly; out is left as it was
    // when there is none.
    bool GetAttribute(IKWZXMLElement* element, const wchar_t* name, const tagENUMLIST* table, uint32_t& out);
    bool GetAttribute(IKWZXMLElement* element, const wchar_t* name, const tagENUMLIST* table, uint16_t& out);
    bool GetAttribute(IKWZXMLElement* element, const wchar_t* name, const tagENUMLIST* table, uint8_t& out);
    // specialValue for specialText in any letter case, else the unsigned decimal value.
    // (A template, so that a literal 0 as minimum picks the clamping reader above.)
    template <class Text>
    requires std::is_pointer_v<Text> && std::is_convertible_v<Text, const wchar_t*>
    bool GetAttribute(IKWZXMLElement* element, const wchar_t* name, uint32_t& out, Text specialText,
                      uint32_t specialValue)
    {
        return GetAttributeSpecial(element, name, out, specialText, specialValue);
    }
    // The null GUID first; text too short for a GUID leaves it null and still answers true.
    bool GetAttributeUUID(IKWZXMLElement* element, const wchar_t* name, _GUID& out);
    // A length with its unit suffix in engine units; out is left as it was when the
    // attribute is missing.
    bool GetAttributeUNIT(IKWZXMLElement* element, const wchar_t* name, int32_t& out, int32_t min, int32_t max);
    bool GetAttributeUNIT(IKWZXMLElement* element, const wchar_t* name, int64_t& out, int64_t min, int64_t max);
    bool GetAttributeUNIT(IKWZXMLElement* element, const wchar_t* name, int16_t& out, int16_t min, int16_t max);
    // A text holding "ch" gives (hundredths of a character) × 2 + 1; any other text the
    // length shifted left by one. out is left as it was when the attribute is missing.
    bool GetAttributeURC(IKWZXMLElement* element, const wchar_t* name, int32_t& out);

    // ---- Readers by element ------------------------------------------------------------
    // The elements looked at are the descendants of parent with exactly that tag name,
    // the first being the first in document order. A null parent has none.
    bool ReadElementNS(IKWZXMLElement* parent, const wchar_t* name);
    // False also when the table has no name for value.
    bool ReadElementNS(IKWZXMLElement* parent, const tagENUMLIST* table, uint32_t value);
    // The attribute's text of the first such element, or null; valid until the next
    // call of this reader.
    const wchar_t* ReadElementNS(IKWZXMLElement* parent, const wchar_t* name, const wchar_t* attribute);
    // The attribute readers above on the first such element; false, out untouched, when
    // there is none.
    bool ReadElementNS(IKWZXMLElement* parent, const wchar_t* name, const wchar_t* attribute, int32_t& out, int32_t min,
                       int32_t max);
    bool ReadElementNS(IKWZXMLElement* parent, const wchar_t* name, const wchar_t* attribute, bool& out);
    // The text of the first such element (empty when it has none), cut to size - 1
    // characters. False, buffer untouched, when there is no such element, and for a null
    // buffer or a size of 1 or less.
    bool ReadTextElementNS(IKWZXMLElement* parent, const wchar_t* name, wchar_t* buffer, size_t size);
    bool ReadTextElementNS(IKWZXMLElement* parent, const wchar_t* name, CKwzStringW& out);
    // out is the zero file time first. No such element: true. Otherwise the text must
    // hold "%d-%d-%dT%d:%d:%dZ" with fields of a calendar time between the years 1601
    // and 30827; false (time 0) when it does not.
    bool ReadTimeElementNS(IKWZXMLElement* parent, const wchar_t* name, _FILETIME& out);
    // The attribute name of element read through table gives that preset; else a valid
    // time element name below element gives its time; else preset 0 (no date).
    void ReadElementDate(IKWZXMLElement* element, const wchar_t* name, const tagENUMLIST* table, int64_t& out);
    // Some element of that name below parent has a parent node whose name equals
    // parent's tag name.
    bool ChildElementExist(IKWZXMLElement* parent, const wchar_t* name);
    // Every character is space, tab, line feed or carriage return (true for an empty or
    // null text). length -1: up to the terminator.
    static bool IsStringWithOnlyWhiteSpace(const wchar_t* text, int length = -1);

    // ---- Enumeration tables ------------------------------------------------------------
    // The name of the first row with value, or null.
    static const wchar_t* _GetEnumListItemToken(const tagENUMLIST* table, uint32_t value);
    // The value of the first row whose name equals name exactly, or KWZ_ENUMLIST_NO_ID.
    static uint32_t _GetEnumListItemId(const tagENUMLIST* table, const wchar_t* name);

    // ---- Lengths -----------------------------------------------------------------------
    // The text of a length in unit, kept in the block until the next call; null for a
    // unit outside 0 to 7.
    const wchar_t* _PlvUnitToString(int32_t value, int unit);
    // The unit code of the suffix behind the number, -1 for none or an unknown one.
    static int _GetUnitType(const wchar_t* text);
    // The engine length of the number at the start of text, read in unit; 0 for an
    // unknown unit.
    static int32_t _StringToPlvUnit(const wchar_t* text, int unit);

    // ---- Element paths for importers ---------------------------------------------------
    // From start, the first element of each name in turn below the one before. Answers
    // the last element (holding a reference for the caller) and keeps what the walk took
    // under key until _ReleasePath (key); null, keeping nothing, when a step finds none.
    // An empty path answers start itself, with a reference added for the caller.
    IKWZXMLElement* _FindElementByPath(IKWZXMLElement* start, const std::vector<const wchar_t*>& names, uint32_t& key);
    // Releases, last first, what the walk of key kept; false for a key never handed out.
    // Keys are not reused.
    bool _ReleasePath(uint32_t key);
    // The first element child (the first element sibling after element) with that tag
    // name, holding a reference for the caller; null when there is none.
    static IKWZXMLElement* _FindChildElement(IKWZXMLNode* parent, const wchar_t* name);
    static IKWZXMLElement* _FindNextSiblingElement(IKWZXMLNode* element, const wchar_t* name);

private:
    bool GetAttributeSpecial(IKWZXMLElement* element, const wchar_t* name, uint32_t& out, const wchar_t* specialText,
                             uint32_t specialValue);
    bool UsesNameSpace() const { return m_useNameSpace && m_nameSpaceURI[0] != 0; }
    // The first descendant of parent named name, holding a reference; null when none.
    static IKWZXMLElement* FirstElement(IKWZXMLElement* parent, const wchar_t* name);
    // Creates name, lets fill (when given) work on it, and appends it to parent.
    template <class Fill>
    void AppendElement(IKWZXMLElement* parent, const wchar_t* name, Fill fill);
    void AppendTextElement(IKWZXMLElement* parent, const wchar_t* name, const wchar_t* text, bool cdata);
    template <class T>
    bool GetUnsigned(IKWZXMLElement* element, const wchar_t* name, T& out, T min, T max);
    template <class T>
    bool GetEnum(IKWZXMLElement* element, const wchar_t* name, const tagENUMLIST* table, T& out);
    template <class T>
    bool GetUnit(IKWZXMLElement* element, const wchar_t* name, T& out, T min, T max);

    bool m_useNameSpace = false;
    wchar_t m_nameSpaceURI[KWZ_XMLBLOCK_URI_MAX + 1] = {};
    wchar_t m_unitText[1024] = {};
    uint8_t m_accessMode = 0;
    IKwzShapeMapperCtx* m_mapper = nullptr;
    IKWZXMLDocument* m_document = nullptr;
    IKWZXMLElement* m_parent = nullptr;
    IKWZXMLNodeList* m_nodeList = nullptr;
    CKwzStringW m_readText;
    std::map<uint32_t, std::vector<IUnknown*>> m_pathCache;
};
