/*
 * Keeps the properties and names of one section and turns them into, or rebuilds them from, a
 * single block of bytes. Properties are found by a linear search for their id, and adding goes
 * through that search, so an id occurs once. Property 0 is special: its entry in m_properties only
 * gives the dictionary a row in the property table, while the content lives in m_dictionary and
 * m_name. Writing and reading therefore send id 0 through the dictionary methods instead of the
 * property's own.
 */
#include "storage/property/CKwzPropertySection.h"

#include <algorithm>
#include <cwctype>

#include "storage/cfb/PoleByteAccess.h"
#include "storage/property/KwzPropertyIO.h"
#include "storage/stream/CKwzBufIO.h"

namespace {

constexpr uint32_t kDictionaryId = 0;
// Section header: size and property count.
constexpr uint32_t kHeaderSize = 8;
// Property table entry: id and offset.
constexpr uint32_t kTableEntrySize = 8;

}  // namespace

CKwzPropertySection::CKwzPropertySection(const _GUID& formatId) : m_formatId(formatId) {}

bool CKwzPropertySection::Set(uint32_t id, const void* value, uint32_t type)
{
    if (CKwzProperty* existing = GetProperty(id))
        return existing->Set(id, value, type);
    // Appended only once its value is set, so an unsupported type adds nothing. An existing
    // property, handled above, loses its old value in that case.
    auto created = std::make_unique<CKwzProperty>();
    if (!created->Set(id, value, type))
        return false;
    m_properties.push_back(std::move(created));
    return true;
}

bool CKwzPropertySection::Set(uint32_t id, const void* value)
{
    CKwzProperty* existing = GetProperty(id);
    return existing != nullptr && existing->GetType() != 0 && existing->SetValue(value);
}

const void* CKwzPropertySection::Get(uint32_t id, uint32_t* size) const
{
    if (const CKwzProperty* property = GetProperty(id))
        return property->Get(size);
    if (size != nullptr)
        *size = 0;
    return nullptr;
}

CKwzProperty* CKwzPropertySection::GetProperty(uint32_t id) const
{
    // The section keeps ownership. Each property is allocated on its own, so the pointer stays
    // valid while others are added, until this one is removed.
    for (const auto& property : m_properties)
        if (property->GetID() == id)
            return property.get();
    return nullptr;
}

void CKwzPropertySection::AddProperty(const CKwzProperty& property)
{
    if (CKwzProperty* existing = GetProperty(property.GetID())) {
        *existing = property;
        return;
    }
    m_properties.push_back(std::make_unique<CKwzProperty>(property));
}

void CKwzPropertySection::Remove(uint32_t id)
{
    std::erase_if(m_properties, [id](const auto& property) { return property->GetID() == id; });
}

void CKwzPropertySection::RemoveAll()
{
    m_properties.clear();
}

void CKwzPropertySection::SetSectionName(const wchar_t* name)
{
    // One byte is left for the terminator: at most 254 bytes of text, 255 with it.
    m_name = KwzPropToMultiByte(name, kMaxNameBytes - 1);
}

std::string CKwzPropertySection::NameKey(const wchar_t* name)
{
    // Lower-casing before the conversion makes names match in any letter case: "Title" and "TITLE"
    // share one key. A null name gives the empty key, which SetPropertyName refuses.
    std::wstring lower = name != nullptr ? name : L"";
    for (wchar_t& c : lower)
        c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
    return KwzPropToMultiByte(lower.c_str(), lower.size() * 4);
}

bool CKwzPropertySection::SetPropertyName(uint32_t id, const wchar_t* name)
{
    const std::string key = NameKey(name);
    // A key of 254 bytes is accepted and one of 255 refused; unlike the section name it is not
    // cut.
    if (key.empty() || key.size() + 1 > kMaxNameBytes)
        return false;
    m_dictionary[key] = id;
    return true;
}

bool CKwzPropertySection::GetPropertyId(const wchar_t* name, uint32_t* id) const
{
    const auto found = m_dictionary.find(NameKey(name));
    if (found == m_dictionary.end())
        return false;
    if (id != nullptr)
        *id = found->second;
    return true;
}

void CKwzPropertySection::BuildDictionary(std::vector<uint8_t>& out) const
{
    // One more than the names, for the section name, which goes first under id 0. ReadDictionary
    // takes the first entry with id 0 as the section name, so this order must stay.
    KwzPropAppendU32(out, static_cast<uint32_t>(m_dictionary.size() + 1));
    auto entry = [&out](uint32_t id, const std::string& name) {
        KwzPropAppendU32(out, id);
        KwzPropAppendU32(out, static_cast<uint32_t>(name.size() + 1));
        out.insert(out.end(), name.begin(), name.end());
        out.push_back(0);
    };
    entry(kDictionaryId, m_name);
    for (const auto& [name, id] : m_dictionary)
        entry(id, name);
    KwzPropPad(out);
}

bool CKwzPropertySection::BuildStreamForm(std::vector<uint8_t>& out)
{
    // Has to happen before the properties are counted, because every offset below depends on that
    // count.
    if (GetProperty(kDictionaryId) == nullptr)
        Set(kDictionaryId, nullptr, 0);
    const uint32_t count = static_cast<uint32_t>(m_properties.size());
    std::vector<uint8_t> values;
    std::vector<uint8_t> table;
    std::vector<uint8_t> form;
    for (const auto& property : m_properties) {
        KwzPropAppendU32(table, property->GetID());
        // Offsets count from the start of the section. With 2 properties the first value lies at 8
        // + 2 * 8 = 24; if it takes 8 bytes, the second lies at 32.
        KwzPropAppendU32(table, static_cast<uint32_t>(kHeaderSize + count * kTableEntrySize + values.size()));
        form.clear();
        if (property->GetID() == kDictionaryId)
            BuildDictionary(form);
        else if (!property->GetStreamForm(form))
            return false;
        values.insert(values.end(), form.begin(), form.end());
    }
    // From here on nothing can fail; an earlier failure leaves out, m_size and m_count as they
    // were.
    out.clear();
    KwzPropAppendU32(out, static_cast<uint32_t>(kHeaderSize + table.size() + values.size()));
    KwzPropAppendU32(out, count);
    out.insert(out.end(), table.begin(), table.end());
    out.insert(out.end(), values.begin(), values.end());
    m_size = static_cast<uint32_t>(out.size());
    m_count = count;
    return true;
}

bool CKwzPropertySection::WriteToStream(CKwzBufIO& stream)
{
    std::vector<uint8_t> form;
    if (!BuildStreamForm(form))
        return false;
    return stream.Write(form.data(), static_cast<uint32_t>(form.size())) == static_cast<int64_t>(form.size());
}

bool CKwzPropertySection::ReadFromStream(CKwzBufIO& stream, uint64_t& budget)
{
    // The offsets in the property table are relative to this position, not to the start of the
    // stream.
    const int64_t start = stream.GetPosition();
    uint32_t size = 0;
    uint32_t count = 0;
    if (start < 0 || !KwzPropReadU32(stream, size) || !KwzPropReadU32(stream, count))
        return false;
    m_size = size;
    m_count = count;
    const uint64_t tableBytes = uint64_t{count} * kTableEntrySize;
    // Checked before the table is allocated. A count of 3 means 24 table bytes and takes 32 from
    // the budget, header included.
    if (tableBytes > KwzPropRemaining(stream) || !KwzPropTakeBudget(budget, kHeaderSize + tableBytes))
        return false;
    std::vector<uint8_t> table(static_cast<size_t>(tableBytes));
    if (!KwzPropReadExact(stream, table.data(), static_cast<uint32_t>(table.size())))
        return false;
    for (uint32_t i = 0; i < count; ++i) {
        const uint8_t* row = table.data() + static_cast<size_t>(i) * kTableEntrySize;
        const uint32_t id = POLE::readU32(row);
        const uint64_t offset = static_cast<uint64_t>(start) + POLE::readU32(row + 4);
        if (!KwzPropSeekTo(stream, offset))
            return false;
        bool read = false;
        if (id == kDictionaryId) {
            // Gives the dictionary its entry among the properties, so that it keeps its place in
            // the order when the section is written again.
            if (GetProperty(kDictionaryId) == nullptr)
                Set(kDictionaryId, nullptr, 0);
            read = ReadDictionary(stream);
        } else {
            // Read into a temporary, so a value that fails never enters the section. If an id is
            // repeated in the table, the later value replaces the earlier one.
            CKwzProperty property(id);
            read = property.ReadFromStream(stream);
            if (read)
                AddProperty(property);
        }
        // Charges what was really read, from the offset to the position reached. Rows that point
        // at the same bytes pay for them each time, which bounds the work a table can cause.
        const int64_t end = stream.GetPosition();
        if (!read || end < 0 || !KwzPropTakeBudget(budget, static_cast<uint64_t>(end) - offset))
            return false;
    }
    return true;
}

bool CKwzPropertySection::ReadDictionary(CKwzBufIO& stream)
{
    uint32_t entries = 0;
    if (!KwzPropReadU32(stream, entries))
        return false;
    // Every entry takes at least its id and length.
    if (uint64_t{entries} * 8 > KwzPropRemaining(stream))
        return false;
    // Only the first entry with id 0 names the section; a later one is an ordinary name for id 0.
    bool named = false;
    char bytes[kMaxNameBytes];
    for (uint32_t i = 0; i < entries; ++i) {
        uint32_t id = 0;
        uint32_t length = 0;
        if (!KwzPropReadU32(stream, id) || !KwzPropReadU32(stream, length))
            return false;
        // The length must be checked before the read, since bytes has a fixed size.
        if (length > kMaxNameBytes || !KwzPropReadExact(stream, bytes, length))
            return false;
        std::wstring name;
        if (!KwzPropFromMultiByte(bytes, length, name))
            return false;
        if (id == kDictionaryId && !named) {
            named = true;
            SetSectionName(name.c_str());
        } else {
            // The result is ignored: a name that is empty or too long as a key is left out and
            // reading goes on.
            SetPropertyName(id, name.c_str());
        }
    }
    return true;
}
