// An OLE property set: a header (byte order, format, OS version, class id) and its
// sections keyed by format id, written to and read from a byte stream that starts at
// the set's first byte. Offsets in the stream count from that byte.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/KwzTypes.h"
#include "storage/property/CKwzPropertySection.h"

class CKwzBufIO;

class CKwzPropertySet {
public:
    // Byte order, format, OS version, class id, section count.
    static constexpr uint32_t kHeaderSize = 28;

    CKwzPropertySet();
    explicit CKwzPropertySet(const _GUID& classId);

    void SetClassID(const _GUID& classId) { m_classId = classId; }
    const _GUID& GetClassID() const { return m_classId; }
    uint16_t GetByteOrder() const { return m_byteOrder; }
    uint16_t GetFormat() const { return m_format; }
    uint32_t GetOSVersion() const { return m_osVersion; }
    size_t GetSectionCount() const { return m_sections.size(); }

    // The section of that format id, created when missing.
    CKwzPropertySection* AddSection(const _GUID& formatId);
    // The zero format id answers the first section.
    CKwzPropertySection* GetSection(const _GUID& formatId) const;
    void RemoveSection(const _GUID& formatId);

    // Creates the section when missing.
    bool Set(const _GUID& formatId, uint32_t id, const void* value, uint32_t type);
    bool Set(const _GUID& formatId, uint32_t id, const void* value);
    const void* Get(const _GUID& formatId, uint32_t id) const { return Get(formatId, id, nullptr); }
    const void* Get(const _GUID& formatId, uint32_t id, uint32_t* size) const;
    CKwzProperty* GetProperty(const _GUID& formatId, uint32_t id) const;
    // Creates the section when missing.
    void AddProperty(const _GUID& formatId, const CKwzProperty& property);
    void Remove(const _GUID& formatId, uint32_t id);
    void RemoveAll();

    // The whole set in one write; false when a property has an unsupported type or
    // the stream takes fewer bytes.
    bool WriteToStream(CKwzBufIO& stream);
    // Drops the sections, then reads the set; false at the first short read, unknown
    // type or offset outside the stream, keeping what was read before.
    bool ReadFromStream(CKwzBufIO& stream);

private:
    uint16_t m_byteOrder = 0xFFFE;
    uint16_t m_format = 0;
    uint32_t m_osVersion = 0;
    _GUID m_classId{};
    std::vector<std::unique_ptr<CKwzPropertySection>> m_sections;
};
