/*
 * Keeps the sections of a property set and moves the whole set to and from a stream. Calls for a
 * single property find the section by its format id and pass the work on to it. Writing builds the
 * header, section table and section bodies in memory and hands them over in one piece; reading
 * follows the section table, seeks to each section and lets all of them draw on one common byte
 * budget.
 */
#include "storage/property/CKwzPropertySet.h"

#include <algorithm>

#include "foundation/KwzPlatform.h"
#include "storage/cfb/PoleByteAccess.h"
#include "storage/property/KwzPropertyIO.h"
#include "storage/stream/CKwzBufIO.h"

namespace {

// Section table entry: format id and offset.
constexpr uint32_t kSectionEntrySize = 20;

}  // namespace

CKwzPropertySet::CKwzPropertySet() : CKwzPropertySet(_GUID{}) {}

// The version field holds 2 in its upper half and the low 16 bits of the system version in its
// lower half: 0x0105 there gives 0x00020105.
CKwzPropertySet::CKwzPropertySet(const _GUID& classId)
    : m_osVersion((2u << 16) + (_IntGetVersion() & 0xFFFF)), m_classId(classId)
{
}

CKwzPropertySection* CKwzPropertySet::AddSection(const _GUID& formatId)
{
    for (const auto& section : m_sections)
        if (section->GetFormatID() == formatId)
            return section.get();
    // The set owns the section. The pointer stays valid while more sections are added, until the
    // section is removed or the set is cleared or read again.
    m_sections.push_back(std::make_unique<CKwzPropertySection>(formatId));
    return m_sections.back().get();
}

CKwzPropertySection* CKwzPropertySet::GetSection(const _GUID& formatId) const
{
    // A zero format id stands for the first section here. AddSection and RemoveSection compare it
    // like any other id.
    if (formatId == _GUID{})
        return m_sections.empty() ? nullptr : m_sections.front().get();
    for (const auto& section : m_sections)
        if (section->GetFormatID() == formatId)
            return section.get();
    return nullptr;
}

void CKwzPropertySet::RemoveSection(const _GUID& formatId)
{
    const auto found = std::find_if(m_sections.begin(), m_sections.end(),
                                    [&](const auto& section) { return section->GetFormatID() == formatId; });
    if (found != m_sections.end())
        m_sections.erase(found);
}

bool CKwzPropertySet::Set(const _GUID& formatId, uint32_t id, const void* value, uint32_t type)
{
    // The section is created before the value is checked, so it stays even if the property is
    // refused.
    return AddSection(formatId)->Set(id, value, type);
}

bool CKwzPropertySet::Set(const _GUID& formatId, uint32_t id, const void* value)
{
    CKwzPropertySection* section = GetSection(formatId);
    return section != nullptr && section->Set(id, value);
}

const void* CKwzPropertySet::Get(const _GUID& formatId, uint32_t id, uint32_t* size) const
{
    if (const CKwzPropertySection* section = GetSection(formatId))
        return section->Get(id, size);
    if (size != nullptr)
        *size = 0;
    return nullptr;
}

CKwzProperty* CKwzPropertySet::GetProperty(const _GUID& formatId, uint32_t id) const
{
    const CKwzPropertySection* section = GetSection(formatId);
    return section != nullptr ? section->GetProperty(id) : nullptr;
}

void CKwzPropertySet::AddProperty(const _GUID& formatId, const CKwzProperty& property)
{
    AddSection(formatId)->AddProperty(property);
}

void CKwzPropertySet::Remove(const _GUID& formatId, uint32_t id)
{
    if (CKwzPropertySection* section = GetSection(formatId))
        section->Remove(id);
}

void CKwzPropertySet::RemoveAll()
{
    m_sections.clear();
}

bool CKwzPropertySet::WriteToStream(CKwzBufIO& stream)
{
    const uint32_t count = static_cast<uint32_t>(m_sections.size());
    std::vector<uint8_t> out;
    KwzPropAppendU16(out, m_byteOrder);
    KwzPropAppendU16(out, m_format);
    KwzPropAppendU32(out, m_osVersion);
    KwzPropAppendGuid(out, m_classId);
    KwzPropAppendU32(out, count);
    std::vector<uint8_t> table;
    std::vector<uint8_t> body;
    std::vector<uint8_t> form;
    for (const auto& section : m_sections) {
        // This may add property 0 to a section, which is why writing is not const. A section that
        // fails ends the call before a byte reaches the stream.
        if (!section->BuildStreamForm(form))
            return false;
        KwzPropAppendGuid(table, section->GetFormatID());
        // The header above takes 2 + 2 + 4 + 16 + 4 = 28 bytes, so with 2 sections the first one
        // starts at 28 + 2 * 20 = 68.
        KwzPropAppendU32(table, static_cast<uint32_t>(kHeaderSize + count * kSectionEntrySize + body.size()));
        body.insert(body.end(), form.begin(), form.end());
    }
    out.insert(out.end(), table.begin(), table.end());
    out.insert(out.end(), body.begin(), body.end());
    return stream.Write(out.data(), static_cast<uint32_t>(out.size())) == static_cast<int64_t>(out.size());
}

bool CKwzPropertySet::ReadFromStream(CKwzBufIO& stream)
{
    // The old sections go first, whatever follows; after a failure the set holds what was read up
    // to then.
    m_sections.clear();
    uint8_t header[kHeaderSize];
    if (!KwzPropReadExact(stream, header, kHeaderSize))
        return false;
    m_byteOrder = POLE::readU16(header);
    m_format = POLE::readU16(header + 2);
    m_osVersion = POLE::readU32(header + 4);
    m_classId = KwzPropGuidFromBytes(header + 8);
    const uint32_t count = POLE::readU32(header + 24);
    const uint64_t tableBytes = uint64_t{count} * kSectionEntrySize;
    // Sections never share bytes: together they read no more than the stream holds.
    uint64_t budget = KwzPropRemaining(stream);
    // Taking the table from the budget first also bounds the allocation below: 3 sections cost 60
    // bytes.
    if (!KwzPropTakeBudget(budget, tableBytes))
        return false;
    std::vector<uint8_t> table(static_cast<size_t>(tableBytes));
    if (!KwzPropReadExact(stream, table.data(), static_cast<uint32_t>(table.size())))
        return false;
    for (uint32_t i = 0; i < count; ++i) {
        const uint8_t* row = table.data() + static_cast<size_t>(i) * kSectionEntrySize;
        const uint32_t offset = POLE::readU32(row + 16);
        // The offset is used as a position in the stream with no start added, so the set has to
        // begin at position 0.
        if (!KwzPropSeekTo(stream, offset))
            return false;
        // Added before it is read, so a section that fails halfway stays with what it got. Format
        // ids are not compared here; if one is repeated, lookups find the earlier section.
        m_sections.push_back(std::make_unique<CKwzPropertySection>(KwzPropGuidFromBytes(row)));
        if (!m_sections.back()->ReadFromStream(stream, budget))
            return false;
    }
    return true;
}
