// The stored forms of a sheet's signs: records 67 (manager), 68 (group) and 69 (sign),
// each one level below the one before, and the element "m:signManager" with its
// "m:signGroup" and "m:signItem" elements. Pictures travel by their file ids through the
// document's id mapper. Only the group list is stored: holding groups, reference counts,
// delete marks and user values are not.
#include <algorithm>
#include <cwchar>

#include "engine/book/IPlvBinDataManager.h"
#include "engine/files/IKwzShapeMapperCtx.h"
#include "engine/styles/signs/CPlvSignManager.h"
#include "engine/styles/signs/PlvSignGeneration.h"
#include "foundation/CKwzComPtr.h"
#include "foundation/IKwzProgress.h"
#include "storage/archive/CKwzDataBlock.h"
#include "storage/archive/CKwzXMLBlock.h"
#include "storage/stream/KwzThrowMode.h"

namespace {

constexpr uint32_t kTagManager = 67;
constexpr uint32_t kTagGroup = 68;
constexpr uint32_t kTagSign = 69;
constexpr int32_t kProgressPerGroup = 5;
// Passed as the bound for counts read from XML attributes. The record form needs none, as each
// group and sign there must have a record of its own.
constexpr uint32_t kMaxCount = 0xFFFF;

// Writing and reading share this table, so each bit listed survives a round trip: a type of
// default and icon becomes the elements m:signTypeDefault and m:signTypeIcon. A bit without a row
// is lost in the XML form, while the records store the whole number.
const struct {
    uint32_t bit;
    const wchar_t* name;
} kTypeMarkers[] = {
    {PLVSIGN_TYPE_DEFAULT, L"m:signTypeDefault"}, {PLVSIGN_TYPE_ORDERED, L"m:signTypeGroup"},
    {PLVSIGN_TYPE_ICON, L"m:signTypeIcon"},       {PLVSIGN_TYPE_TEXT, L"m:signTypeText"},
    {PLVSIGN_TYPE_SYSTEM, L"m:signTypeSystem"},
};

// A 60-character text buffer as stored: its length (always 60) and 60 characters.
void WriteText(CKwzDataBlock& block, const wchar_t* text)
{
    block << static_cast<uint32_t>(PLVSIGN_TEXT_MAX);
    // Does not stop at a terminator, so the buffer must hold PLVSIGN_TEXT_MAX characters however
    // short the text is.
    for (size_t i = 0; i < PLVSIGN_TEXT_MAX; ++i)
        block << text[i];
}

// Reads a stored length and at most 60 of its characters; the characters beyond are
// skipped, as far as the record holds them.
void ReadText(CKwzDataBlock& block, wchar_t* text)
{
    uint32_t length = 0;
    block >> length;
    const uint32_t kept = std::min<uint32_t>(length, PLVSIGN_TEXT_MAX);
    for (uint32_t i = 0; i < kept; ++i)
        block >> text[i];
    // Clears what an earlier, longer text left behind: with a length of 5, everything from text[5]
    // on becomes zero.
    std::fill(text + kept, text + PLVSIGN_TEXT_SIZE, L'\0');
    // Counted in 64 bits, because a large stored length times the 4 bytes of a character would
    // overflow 32. A length of 100 keeps 60 characters and leaves 40, or 160 bytes, to skip.
    const int64_t rest = (int64_t{length} - kept) * 4;
    // The length comes from the document and may promise more than the record holds, hence the
    // cap.
    if (rest > 0)
        block._Skip(std::min(rest, block._GetRemainRecordSize()));
}

// At most 60 characters of an attribute's text into a text buffer; false when missing.
bool ReadTextAttribute(CKwzXMLBlock& block, IKWZXMLElement* element, const wchar_t* name, wchar_t* text)
{
    const wchar_t* value = block.GetAttributeNS(element, name);
    // The buffer is left alone, so a missing attribute keeps the text that was there.
    if (value == nullptr)
        return false;
    // wcsncpy adds no terminator to a text of PLVSIGN_TEXT_MAX characters or more; the fill zeroes
    // the places beyond its reach.
    std::fill(text, text + PLVSIGN_TEXT_SIZE, L'\0');
    std::wcsncpy(text, value, PLVSIGN_TEXT_MAX);
    return true;
}

// The presence of an element is the whole message; it carries no value.
void WriteTypeMarkers(CKwzXMLBlock& block, IKWZXMLElement* element, uint32_t type)
{
    for (const auto& marker : kTypeMarkers)
        if ((type & marker.bit) != 0)
            block.WriteElementNS(element, marker.name);
}

// The caller supplies the test for a marker, as signs and groups ask the block in different ways.
template <class Found>
uint32_t ReadTypeMarkers(Found found)
{
    uint32_t type = 0;
    for (const auto& marker : kTypeMarkers)
        if (found(marker.name))
            type |= marker.bit;
    return type;
}

// A new element, or the archive's error 2 when none can be made.
IKWZXMLElement* NewElement(CKwzXMLBlock& block, const wchar_t* name)
{
    IKWZXMLElement* element = block.CreateElementNS(name);
    if (element == nullptr)
        KwzRaiseError(2);
    return element;
}

// The elements of that name among element's descendants, in document order.
CKwzComPtr<IKWZXMLNodeList> Descendants(IKWZXMLElement* element, const wchar_t* name)
{
    return CKwzComPtr<IKWZXMLNodeList>(element != nullptr ? element->getElementsByTagName(name) : nullptr);
}

// The returned pointer borrows from holder and is valid as long as holder keeps the node. Null
// comes back for a missing list, an index past its end or a node that is not an element.
IKWZXMLElement* ElementAt(IKWZXMLNodeList* list, uint32_t index, CKwzComPtr<IKWZXMLNode>& holder)
{
    holder = list != nullptr && index < list->getLength() ? list->item(static_cast<int32_t>(index)) : nullptr;
    return dynamic_cast<IKWZXMLElement*>(static_cast<IKWZXMLNode*>(holder));
}

}  // namespace

// ---- Signs ---------------------------------------------------------------------------------

void CPlvSignItem::TakeStoredImage(IKwzShapeMapperCtx* mapper, uint32_t fileID)
{
    // _AssignDirect takes over the id as the mapper gives it, while _Assign adds a reference;
    // exchanging them would unbalance the picture's count.
    if (mapper != nullptr)
        m_props.image._AssignDirect(mapper->GetID(KWZ_IDMAP_BINDATA, fileID));
    else
        m_props.image._Assign(fileID);
    // Uses the sign's GUID, so both readers have to read it before they call this. Without a
    // picture the manager is not asked for at all.
    if (IPlvBinDataManager* manager = m_props.image != 0 ? CPlvBinData::GetMan() : nullptr)
        manager->_SetResourceGUIDIfEmpty(m_props.image, m_props.guid);
}

bool CPlvSignItem::_Serialize(CKwzDataBlock& block)
{
    IKwzShapeMapperCtx* mapper = block.GetShapeMapperCtx();
    if (block.IsStoring()) {
        block.IncLevel();
        block.BeginRecord(kTagSign);
        const uint32_t image = m_props.image;
        // 0 is stored for a sign without a picture, and the mapper is not consulted for it. The
        // reader treats 0 the same way.
        block << m_props.guid << m_props.type << (image != 0 ? KwzToFileID(mapper, KWZ_IDMAP_BINDATA, image) : 0u);
        WriteText(block, m_props.keyword);
        block << static_cast<int32_t>(m_props.imagePath.GetLength());
        // The string follows only when the length is not 0, and the reader decides by that length
        // whether to read one; the two conditions must stay matched.
        if (!m_props.imagePath.IsEmpty())
            block.WriteString(m_props.imagePath, -1);
        block.EndRecord();
        block.DecLevel();
        return true;
    }
    if (block.ReadRecord(kTagSign) != kTagSign)
        return false;
    uint32_t content = 0;
    int32_t pathLength = 0;
    // Same order as written above; the fields carry no names, so changing one side alone would
    // misread every field after it.
    block >> m_props.guid >> m_props.type >> content;
    // The GUID has just changed, and indexes built earlier may still hold the old one.
    PlvSignsChanged();
    ReadText(block, m_props.keyword);
    block >> pathLength;
    if (pathLength != 0)
        block._ReadStringW(m_props.imagePath);
    // An empty path or a content of 0 clears nothing here. The group's reader passes a newly made
    // sign, whose path and picture start out empty.
    if (content != 0)
        TakeStoredImage(mapper, content);
    return block.EndRecord();
}

void CPlvSignItem::_SerializePLVX(CKwzXMLBlock& block, IKWZXMLElement* element)
{
    IKwzShapeMapperCtx* mapper = block.GetShapeMapperCtx();
    if (block.IsStoring()) {
        IKWZXMLElement* parent = block._GetParentElement();
        CKwzComPtr<IKWZXMLElement> sign(NewElement(block, L"m:signItem"));
        if (!sign || parent == nullptr)
            return;
        block.SetAttributeUUID(sign, L"m:uuid", m_props.guid);
        const uint32_t image = m_props.image;
        block.SetAttribute(sign, L"m:contentID", image != 0 ? KwzToFileID(mapper, KWZ_IDMAP_BINDATA, image) : 0u);
        // The fixed buffer size, not the length of the keyword; the reader below does not use it.
        block.SetAttribute(sign, L"m:keywordLen", static_cast<uint32_t>(PLVSIGN_TEXT_MAX));
        block.SetAttributeNS(sign, L"m:name", m_props.keyword);
        if (!m_props.imagePath.IsEmpty())
            block.SetAttributeNS(sign, L"m:imagePath", m_props.imagePath);
        WriteTypeMarkers(block, sign, m_props.type);
        parent->appendChild(sign);
        return;
    }
    block.GetAttributeUUID(element, L"m:uuid", m_props.guid);
    // Here signs are filled while they may already sit in a listed group, so the index has to be
    // told about the new GUID.
    PlvSignsChanged();
    m_props.type = ReadTypeMarkers([&](const wchar_t* name) { return block.ReadElementNS(element, name); });
    uint32_t content = 0;
    // A content of 0 drops the picture the sign had; when the attribute cannot be had, the picture
    // stays.
    if (block.GetAttribute(element, L"m:contentID", content, 0u, 0u)) {
        if (content != 0)
            TakeStoredImage(mapper, content);
        else
            m_props.image._AssignDirect(0);
    }
    ReadTextAttribute(block, element, L"m:name", m_props.keyword);
    m_props.imagePath = block.GetAttributeNS(element, L"m:imagePath");
}

// ---- Groups --------------------------------------------------------------------------------

void CPlvSignGroup::_CollectBinData(IKwzShapeMapperCtx* mapper) const
{
    for (const auto& sign : m_signs)
        if (sign->_GetBinID() != 0 && mapper != nullptr)
            mapper->AddID(KWZ_IDMAP_BINDATA, sign->_GetBinID());
}

// Two answers when reading: false means there was no group record at all, while true with whole
// left false means the group was read but its signs broke off. The manager keeps such a partial
// group and then stops.
bool CPlvSignGroup::_Serialize(CKwzDataBlock& block, bool* whole)
{
    // Set first, so that every early return reports an incomplete group.
    if (whole != nullptr)
        *whole = false;
    if (block.IsStoring()) {
        block.IncLevel();
        block.BeginRecord(kTagGroup);
        block << _GetCount() << m_guid << m_props.type;
        WriteText(block, m_props.name);
        // Closed before the signs are written: they are records of their own that follow this one,
        // a level deeper through their own IncLevel.
        block.EndRecord();
        for (const auto& sign : m_signs)
            sign->_Serialize(block);
        block.DecLevel();
        return true;
    }
    if (block.ReadRecord(kTagGroup) != kTagGroup)
        return false;
    uint32_t count = 0;
    block >> count >> m_guid >> m_props.type;
    PlvSignsChanged();
    ReadText(block, m_props.name);
    if (!block.EndRecord())
        return true;
    // The count only bounds the loop: every sign is a record that must be there.
    for (uint32_t i = 0; i < count; ++i) {
        // Read into a local sign, so one that fails to read is not added. With a count of 5 and
        // three good sign records, the group ends up with three signs.
        CPlvSignItem sign;
        if (!sign._Serialize(block) || _AddSignItem(sign) == nullptr)
            return true;
    }
    if (whole != nullptr)
        *whole = true;
    return true;
}

void CPlvSignGroup::_SerializePLVX(CKwzXMLBlock& block, IKWZXMLElement* element)
{
    if (block.IsStoring()) {
        IKWZXMLElement* parent = block._GetParentElement();
        CKwzComPtr<IKWZXMLElement> group(NewElement(block, L"m:signGroup"));
        if (!group || parent == nullptr)
            return;
        block.SetAttribute(group, L"m:itemCount", _GetCount());
        block.SetAttributeUUID(group, L"m:uuid", m_guid);
        block.SetAttributeNS(group, L"m:name", m_props.name);
        WriteTypeMarkers(block, group, m_props.type);
        // Without an id mapper the signs are left out although m:itemCount still gives their
        // number; the reader copes because it also counts the elements.
        if (block.GetShapeMapperCtx() != nullptr) {
            // Signs append themselves to the block's parent element, so this group stands in as
            // parent while they are written. The old parent must be back before the next group is
            // written, or that one would be nested in this one.
            block._SetParentElement(group);
            for (const auto& sign : m_signs)
                sign->_SerializePLVX(block, nullptr);
            block._SetParentElement(parent);
        }
        parent->appendChild(group);
        return;
    }
    uint32_t count = 0;
    block.GetAttribute(element, L"m:itemCount", count, 0u, kMaxCount);
    block.GetAttributeUUID(element, L"m:uuid", m_guid);
    PlvSignsChanged();
    ReadTextAttribute(block, element, L"m:name", m_props.name);
    // The sign elements below hold markers of the same names, so the test asks for children of the
    // group element itself.
    m_props.type = ReadTypeMarkers([&](const wchar_t* name) { return block.ChildElementExist(element, name); });
    // A count beyond the sign elements would only add signs without a GUID.
    CKwzComPtr<IKWZXMLNodeList> elements = Descendants(element, L"m:signItem");
    const uint32_t present = elements ? elements->getLength() : 0;
    // The smaller number wins: a count of 3 with five elements gives three signs, and a count of 5
    // with three elements also gives three.
    m_signs.resize(std::min(count, present));
    for (uint32_t i = 0; i < m_signs.size(); ++i) {
        // Each slot gets a new sign, which discards any sign from before and ends pointers to it.
        // It is filled even if no element is found for it, since other loops use every entry
        // without a null test.
        m_signs[i] = std::make_unique<CPlvSignItem>();
        CKwzComPtr<IKWZXMLNode> holder;
        if (IKWZXMLElement* sign = ElementAt(elements, i, holder))
            m_signs[i]->_SerializePLVX(block, sign);
    }
}

// ---- The manager ---------------------------------------------------------------------------

void CPlvSignManager::_CollectBinData(IKwzShapeMapperCtx* mapper) const
{
    // Covers the listed groups alone, matching what is stored; pictures of held signs are not
    // added.
    for (const auto& group : m_groups)
        group->_CollectBinData(mapper);
}

void CPlvSignManager::_Serialize(CKwzDataBlock& block, IKwzProgress* progress)
{
    if (block.IsStoring()) {
        block.IncLevel();
        block.BeginRecord(kTagManager);
        block << _GetCount();
        block.EndRecord();
        for (const auto& group : m_groups) {
            group->_Serialize(block);
            if (progress != nullptr)
                progress->Advance(kProgressPerGroup);
        }
        block.DecLevel();
        return;
    }
    // Done before the first record is checked, so a failed read leaves an empty list rather than
    // the old one.
    _RemoveAll();
    if (block.ReadRecord(kTagManager) != kTagManager)
        return;
    uint32_t count = 0;
    block >> count;
    if (!block.EndRecord())
        return;
    // The count only bounds the loop: every group is a record that must be there.
    for (uint32_t i = 0; i < count; ++i) {
        CPlvSignGroup group;
        bool whole = false;
        // A partial group is appended as well; the test of whole comes after it has been counted
        // and the progress moved.
        if (!group._Serialize(block, &whole) || AppendGroup(group) == nullptr)
            return;
        // Set per group added, so a stored count of 0 leaves the flag as it was.
        _SetDirty(true);
        if (progress != nullptr)
            progress->Advance(kProgressPerGroup);
        // After a broken group the position of the next record cannot be relied on, so reading
        // ends here.
        if (!whole)
            return;
    }
}

void CPlvSignManager::_SerializePLVX(CKwzXMLBlock& block)
{
    IKWZXMLElement* parent = block._GetParentElement();
    if (block.IsStoring()) {
        CKwzComPtr<IKWZXMLElement> element(NewElement(block, L"m:signManager"));
        if (!element)
            return;
        block.SetAttribute(element, L"m:groupCount", _GetCount());
        // Group elements attach themselves to the block's current parent; the one saved at the top
        // is put back once they are written.
        block._SetParentElement(element);
        for (const auto& group : m_groups)
            group->_SerializePLVX(block, nullptr);
        block._SetParentElement(parent);
        if (parent != nullptr)
            parent->appendChild(element);
        return;
    }
    CKwzComPtr<IKWZXMLNodeList> managers = Descendants(parent, L"m:signManager");
    CKwzComPtr<IKWZXMLNode> holder;
    IKWZXMLElement* element = ElementAt(managers, 0, holder);
    // Nothing has been changed at this point, so without a manager element or an id mapper the
    // list stays as it is. Unlike the record reader, this one also leaves the holding groups
    // alone.
    if (element == nullptr || block.GetShapeMapperCtx() == nullptr)
        return;
    uint32_t count = 0;
    block.GetAttribute(element, L"m:groupCount", count, 0u, kMaxCount);
    if (m_groups.size() > count)
        m_groups.resize(count);
    // A count beyond the group elements would only add empty groups: a few bytes of a
    // wrapped count would cost thousands of them. Groups already there keep their
    // content when no element is left for them.
    CKwzComPtr<IKWZXMLNodeList> groups = Descendants(element, L"m:signGroup");
    // With a count of 4 and three group elements, a list of one grows to three groups, while a
    // list of four keeps its fourth group untouched.
    const uint32_t present = std::min(count, groups ? groups->getLength() : 0u);
    while (m_groups.size() < present)
        m_groups.push_back(std::make_unique<CPlvSignGroup>());
    PlvSignsChanged();
    for (uint32_t i = 0; i < present; ++i) {
        CKwzComPtr<IKWZXMLNode> groupHolder;
        // Existing groups are overwritten in place, so pointers to them stay valid while their
        // GUID, name and signs change.
        if (IKWZXMLElement* group = ElementAt(groups, i, groupHolder))
            m_groups[i]->_SerializePLVX(block, group);
    }
}
