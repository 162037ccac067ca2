// One section of a property set: properties keyed by 32-bit ids in insertion order,
// under a format id, with a dictionary of property names and a section name.
//
// The stream form is written front to back (section header, property table, values),
// its offsets worked out before the first byte goes out, so any byte stream can take
// it, compound-file streams included; reading seeks to every offset the tables give.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "foundation/KwzTypes.h"
#include "storage/property/CKwzProperty.h"

class CKwzBufIO;

class CKwzPropertySection {
public:
    // Dictionary names hold at most this many bytes, the terminator included.
    static constexpr size_t kMaxNameBytes = 255;

    explicit CKwzPropertySection(const _GUID& formatId = _GUID{});

    void SetFormatID(const _GUID& formatId) { m_formatId = formatId; }
    const _GUID& GetFormatID() const { return m_formatId; }
    // Bytes of the whole section and its property count as last written or read.
    uint32_t GetSize() const { return m_size; }
    uint32_t GetCount() const { return m_count; }

    // Updates the property of that id or appends a new one.
    bool Set(uint32_t id, const void* value, uint32_t type);
    // Only an existing property of a non-empty type.
    bool Set(uint32_t id, const void* value);
    const void* Get(uint32_t id, uint32_t* size) const;
    CKwzProperty* GetProperty(uint32_t id) const;
    // A copy of the property replaces the one of the same id or is appended.
    void AddProperty(const CKwzProperty& property);
    void Remove(uint32_t id);
    void RemoveAll();

    // Stored as multibyte text, cut to whole characters within the name limit.
    void SetSectionName(const wchar_t* name);
    const std::string& GetSectionName() const { return m_name; }
    // The dictionary, keyed by the lower-cased multibyte name: a new name is added,
    // an existing one takes the new id. False for an empty or too long name.
    bool SetPropertyName(uint32_t id, const wchar_t* name);
    bool GetPropertyId(const wchar_t* name, uint32_t* id) const;

    // The whole section in stream form; property 0 (the dictionary) is added first
    // when missing. False for a property of an unsupported type.
    bool BuildStreamForm(std::vector<uint8_t>& out);
    bool WriteToStream(CKwzBufIO& stream);
    // The section at the stream's position, taking the bytes read (property table,
    // values and dictionary) from the budget; false once they exceed it. What was read
    // before a failure stays. The sections and values of a set never share
    // bytes, so a set's whole read fits in its stream's length, however its offsets
    // point.
    bool ReadFromStream(CKwzBufIO& stream, uint64_t& budget);

private:
    void BuildDictionary(std::vector<uint8_t>& out) const;
    bool ReadDictionary(CKwzBufIO& stream);
    static std::string NameKey(const wchar_t* name);

    _GUID m_formatId;
    uint32_t m_size = 0;
    uint32_t m_count = 0;
    std::vector<std::unique_ptr<CKwzProperty>> m_properties;
    std::map<std::string, uint32_t> m_dictionary;
    std::string m_name;
};
