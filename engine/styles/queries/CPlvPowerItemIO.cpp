// The stored forms of a saved query: record 71 and the element "m:powerItem" with its
// criteria-group markers and the four criteria elements.
#include <algorithm>
#include <cwchar>
#include <iterator>
#include <utility>

#include "engine/styles/queries/CPlvPowerItem.h"
#include "foundation/CKwzComPtr.h"
#include "storage/archive/CKwzDataBlock.h"
#include "storage/archive/CKwzXMLBlock.h"

namespace {

constexpr uint32_t kTagItem = 71;
// The most list entries an XML count adds beyond the elements that carry them.
constexpr uint32_t kMaxPadding = 16;
constexpr uint32_t kMaxCount = 0xFFFF;
// Bytes of the fields that follow the review types: matching mode and criteria groups.
constexpr int64_t kTrailerSize = 5;

// The row with a null name ends each of these tables. The value cannot serve for that, as 0 is a
// real entry in kCompareTokens and kMatchTokens. WriteTokenBits also writes its elements in row
// order.
const tagENUMLIST kGroupTokens[] = {
    {PLVPOWER_GROUP_MARKER, L"MapMarker"},
    {PLVPOWER_GROUP_TASK, L"TaskInfo"},
    {PLVPOWER_GROUP_REVIEW, L"Review"},
    {PLVPOWER_GROUP_OTHER, L"OtherCtrl"},
    {0, nullptr},
};
const tagENUMLIST kCompareTokens[] = {
    {0, L"None"}, {1, L"Greater"}, {2, L"Less"}, {3, L"Equal"}, {0, nullptr},
};
const tagENUMLIST kMatchTokens[] = {
    {0, L"MatchAny"},
    {1, L"MatchAll"},
    {0, nullptr},
};
const tagENUMLIST kOtherTokens[] = {
    {PLVPOWER_OTHER_HYPERLINK, L"Hyperlink"},   {PLVPOWER_OTHER_NOTE, L"Note"},   {PLVPOWER_OTHER_LABEL, L"Label"},
    {PLVPOWER_OTHER_ATTACHMENT, L"Attachment"}, {PLVPOWER_OTHER_ALERT, L"Alert"}, {0, nullptr},
};

// Reads a stored name of count units, keeping the first 60 up to a zero unit.
void ReadName(CKwzDataBlock& block, wchar_t* name)
{
    // The stored count may differ from 60. A count of 10 fills ten units and leaves the rest zero;
    // a count of 64 keeps 60 and steps over (64 - 60) * 4 = 16 bytes, so the next field is read
    // from its own place.
    uint32_t count = 0;
    block >> count;
    std::fill(name, name + PLVPOWER_NAME_MAX + 1, L'\0');
    const uint32_t kept = std::min(count, PLVPOWER_NAME_MAX);
    for (uint32_t i = 0; i < kept; ++i)
        block >> name[i];
    std::fill(std::find(name, name + kept, L'\0'), name + kept, L'\0');
    // Widened before the multiplication, since a large 32-bit count times 4 would wrap. The skip
    // is also held to what remains of the record, whatever the count claims.
    const int64_t rest = (int64_t{count} - kept) * 4;
    if (rest > 0)
        block._Skip(std::min(rest, block._GetRemainRecordSize()));
}

// A stored count whose entries take at least entrySize bytes each: false when the
// record, or the data behind it, cannot hold them.
bool ReadCount(CKwzDataBlock& block, int64_t entrySize, uint32_t& count)
{
    // Called before the lists are resized, so a damaged count cannot ask for a huge allocation.
    // The product is taken in 64 bits: 0xFFFFFFFF entries of 16 bytes make 68719476720 bytes and
    // not a small wrapped number.
    block >> count;
    return block._HasRemain(int64_t{count} * entrySize);
}

// The bits whose tokens name an element below element.
uint32_t ReadTokenBits(CKwzXMLBlock& block, IKWZXMLElement* element, const tagENUMLIST* table)
{
    uint32_t bits = 0;
    for (const tagENUMLIST* row = table; row->name != nullptr; ++row) {
        if (block.ReadElementNS(element, row->name))
            bits |= row->value;
    }
    return bits;
}

// The inverse of ReadTokenBits over the same table. A bit without a row leaves no element, so a
// new flag needs a row in its table to survive storing as XML.
void WriteTokenBits(CKwzXMLBlock& block, IKWZXMLElement* element, const tagENUMLIST* table, uint32_t bits)
{
    for (const tagENUMLIST* row = table; row->name != nullptr; ++row) {
        if ((bits & row->value) != 0)
            block.WriteElementNS(element, row->name);
    }
}

// The pointer answered is borrowed from holder and must not be used after holder is assigned again
// or goes out of scope. A null list, an index past the end and a node that is no element give
// null.
IKWZXMLElement* ElementAt(IKWZXMLNodeList* list, uint32_t index, CKwzComPtr<IKWZXMLNode>& holder)
{
    holder = list != nullptr && index < list->getLength() ? list->item(static_cast<int32_t>(index)) : nullptr;
    return dynamic_cast<IKWZXMLElement*>(static_cast<IKWZXMLNode*>(holder));
}

// The first element of that name below element, held by holder.
IKWZXMLElement* FirstElement(IKWZXMLElement* element, const wchar_t* name, CKwzComPtr<IKWZXMLNode>& holder)
{
    CKwzComPtr<IKWZXMLNodeList> list(element->getElementsByTagName(name));
    return ElementAt(list, 0, holder);
}

// A list read from a count ("m:size") and the elements that carry its entries: the
// count, bounded by the elements present and a little more, sets the length; new
// entries are empty; entry k is read from the k-th element.
template <class T, class Read>
void ReadList(CKwzXMLBlock& block, IKWZXMLElement* element, const wchar_t* entryName, std::vector<T>& list, Read read)
{
    uint32_t size = 0;
    block.GetAttribute(element, L"m:size", size, 0u, kMaxCount);
    CKwzComPtr<IKWZXMLNodeList> entries(element->getElementsByTagName(entryName));
    const uint32_t present = entries ? entries->getLength() : 0;
    // With two elements present, a size of 5 gives five entries, the last three being padding that
    // the loop below does not visit; a size of 1000 gives 2 + 16 = 18; a size of 1 drops the
    // second element.
    list.resize(std::min(size, present + kMaxPadding));
    for (uint32_t k = 0; k < std::min<size_t>(list.size(), present); ++k) {
        CKwzComPtr<IKWZXMLNode> holder;
        if (IKWZXMLElement* entry = ElementAt(entries, k, holder))
            read(entry, list[k]);
    }
}

// Hangs the new element below parent at once; the caller fills it afterwards. Null when creation
// fails, and the caller then leaves that section out.
IKWZXMLElement* AppendElement(CKwzXMLBlock& block, IKWZXMLElement* parent, const wchar_t* name,
                              CKwzComPtr<IKWZXMLElement>& holder)
{
    holder = block.CreateElementNS(name);
    if (holder)
        parent->appendChild(holder);
    return holder;
}

}  // namespace

// Both directions run through the same fields in the same order, and nothing in the record names
// them, so a change on one side needs its match on the other. Reading works on a copy and hands it
// over at the end: a false answer leaves the query's fields untouched.
bool CPlvPowerItem::_Serialize(CKwzDataBlock& block)
{
    if (block.IsStoring()) {
        block.IncLevel();
        block.BeginRecord(kTagItem);
        block << PLVPOWER_NAME_MAX;
        for (uint32_t i = 0; i < PLVPOWER_NAME_MAX; ++i)
            block << m_props.name[i];
        block << m_props.markerMatch;
        for (uint64_t date : {m_props.startFrom, m_props.startTo, m_props.endFrom, m_props.endTo})
            block._WriteQWord(date);
        block << m_props.durationCompare << m_props.duration;
        block << static_cast<long long>(m_props.reviewFrom) << static_cast<long long>(m_props.reviewTo);
        block << m_props.otherItems << m_props.otherMatch;
        block << static_cast<uint32_t>(m_props.markers.size());
        for (const _GUID& marker : m_props.markers)
            block << marker;
        block << static_cast<uint32_t>(m_props.reviewTypes.size());
        for (const CKwzStringW& type : m_props.reviewTypes)
            block.WriteString(type, -1);
        // These two stay last: the reader takes them only if at least kTrailerSize bytes remain
        // after the review types.
        block << m_props.matchingMode << m_props.groups;
        const bool written = block.EndRecord();
        block.DecLevel();
        return written;
    }
    if (block.ReadRecord(kTagItem) != kTagItem)
        return false;
    // Starting from the present values means that fields a shorter record does not hold keep what
    // the query had.
    PLVPOWERITEMPROPS read = m_props;
    ReadName(block, read.name);
    block >> read.markerMatch;
    for (uint64_t* date : {&read.startFrom, &read.startTo, &read.endFrom, &read.endTo})
        *date = block._ReadQWord();
    block >> read.durationCompare >> read.duration;
    long long reviewFrom = 0;
    long long reviewTo = 0;
    block >> reviewFrom >> reviewTo >> read.otherItems >> read.otherMatch;
    read.reviewFrom = reviewFrom;
    read.reviewTo = reviewTo;
    uint32_t count = 0;
    if (!ReadCount(block, sizeof(_GUID), count))
        return false;
    read.markers.resize(count);
    for (_GUID& marker : read.markers)
        block >> marker;
    // Each text takes at least its two-byte length.
    if (!ReadCount(block, 2, count))
        return false;
    read.reviewTypes.resize(count);
    for (CKwzStringW& type : read.reviewTypes) {
        if (!block._ReadStringW(type))
            return false;
    }
    // A record that ends after the review types is accepted; matching mode and groups then stay as
    // copied from m_props.
    if (block._GetRemainRecordSize() >= kTrailerSize)
        block >> read.matchingMode >> read.groups;
    if (!block.EndRecord())
        return false;
    m_props = std::move(read);
    return true;
}

// Unlike _Serialize, this fills m_props directly and reports nothing. The index counts only when
// reading, where it picks the element from the node list that CPlvPowerQueryManager sets on the
// block; when storing, the query goes below the block's parent element.
void CPlvPowerItem::_SerializePLVX(CKwzXMLBlock& block, uint32_t index)
{
    if (block.IsStoring()) {
        IKWZXMLElement* parent = block._GetParentElement();
        CKwzComPtr<IKWZXMLElement> item(block.CreateElementNS(L"m:powerItem"));
        if (!item || parent == nullptr)
            return;
        block.SetAttribute(item, L"m:queryExecMatching", uint32_t{m_props.matchingMode});
        block.SetAttribute(item, L"m:nameSize", PLVPOWER_NAME_MAX);
        block.SetAttributeNS(item, L"m:name", m_props.name);
        WriteTokenBits(block, item, kGroupTokens, m_props.groups);

        // One holder serves the four sections in turn. They are written whatever m_props.groups
        // says, so the criteria of a group whose bit is off are kept as well.
        CKwzComPtr<IKWZXMLElement> holder;
        if (IKWZXMLElement* markers = AppendElement(block, item, L"m:powerMapMarker", holder)) {
            block.SetAttribute(markers, L"m:match", uint32_t{m_props.markerMatch});
            block.SetAttribute(markers, L"m:size", static_cast<uint32_t>(m_props.markers.size()));
            for (const _GUID& marker : m_props.markers)
                block.WriteElementNS(markers, L"m:uuid", L"m:val", marker);
        }
        if (IKWZXMLElement* task = AppendElement(block, item, L"m:powerTask", holder)) {
            // The unsigned dates travel as signed attributes and are cast back on reading, so the
            // bits survive: a date with all bits set is passed as -1 and becomes the same date
            // again.
            block.SetAttribute(task, L"m:startTimeFrom", static_cast<int64_t>(m_props.startFrom));
            block.SetAttribute(task, L"m:startTimeTo", static_cast<int64_t>(m_props.startTo));
            block.SetAttribute(task, L"m:endTimeFrom", static_cast<int64_t>(m_props.endFrom));
            block.SetAttribute(task, L"m:endTimeTo", static_cast<int64_t>(m_props.endTo));
            block.SetAttribute(task, L"m:durationCompare", kCompareTokens, m_props.durationCompare);
            block.SetAttribute(task, L"m:duration", m_props.duration);
        }
        if (IKWZXMLElement* review = AppendElement(block, item, L"m:powerReview", holder)) {
            block.SetAttribute(review, L"m:reviewTimeFrom", m_props.reviewFrom);
            block.SetAttribute(review, L"m:reviewTimeTo", m_props.reviewTo);
            block.SetAttribute(review, L"m:size", static_cast<uint32_t>(m_props.reviewTypes.size()));
            for (const CKwzStringW& type : m_props.reviewTypes)
                block.WriteElementNS(review, L"m:type", L"m:val", static_cast<const wchar_t*>(type));
        }
        if (IKWZXMLElement* other = AppendElement(block, item, L"m:powerOther", holder)) {
            block.SetAttribute(other, L"m:match", kMatchTokens, m_props.otherMatch);
            WriteTokenBits(block, other, kOtherTokens, m_props.otherItems);
        }
        parent->appendChild(item);
        return;
    }
    CKwzComPtr<IKWZXMLNode> itemHolder;
    // Null for an index beyond the elements present, which happens for the queries the manager
    // adds as padding; those stay as they are.
    IKWZXMLElement* item = ElementAt(block._GetNodeList(), index, itemHolder);
    if (item == nullptr)
        return;
    block.GetAttribute(item, L"m:queryExecMatching", m_props.matchingMode, 0, 0);
    if (const wchar_t* name = block.GetAttributeNS(item, L"m:name"))
        _SetName(name);
    m_props.groups |= ReadTokenBits(block, item, kGroupTokens);

    // Reassigned by each FirstElement call, so the element pointers below are confined to their
    // own if block.
    CKwzComPtr<IKWZXMLNode> holder;
    if (IKWZXMLElement* markers = FirstElement(item, L"m:powerMapMarker", holder)) {
        block.GetAttribute(markers, L"m:match", m_props.markerMatch, 0, 0);
        ReadList(block, markers, L"m:uuid", m_props.markers,
                 [&](IKWZXMLElement* entry, _GUID& marker) { block.GetAttributeUUID(entry, L"m:val", marker); });
    }
    if (IKWZXMLElement* task = FirstElement(item, L"m:powerTask", holder)) {
        int64_t value = 0;
        block.GetAttribute(task, L"m:startTimeFrom", value, 0, 0);
        m_props.startFrom = static_cast<uint64_t>(value);
        block.GetAttribute(task, L"m:startTimeTo", value, 0, 0);
        m_props.startTo = static_cast<uint64_t>(value);
        block.GetAttribute(task, L"m:endTimeFrom", value, 0, 0);
        m_props.endFrom = static_cast<uint64_t>(value);
        block.GetAttribute(task, L"m:endTimeTo", value, 0, 0);
        m_props.endTo = static_cast<uint64_t>(value);
        // A comparison token, or the duration that earlier documents kept here.
        uint32_t duration = 0;
        // The value is tried as a token first. "Less" sets durationCompare to 2; a number such as
        // 480 matches no row, so the second read takes it as the duration.
        if (!block.GetAttribute(task, L"m:durationCompare", kCompareTokens, m_props.durationCompare) &&
            block.GetAttribute(task, L"m:durationCompare", duration, 0u, 0u))
            m_props.duration = duration;
        // Comes after the fallback, so that a document with its own "m:duration" has the last
        // word.
        if (block.GetAttribute(task, L"m:duration", duration, 0u, 0u))
            m_props.duration = duration;
    }
    if (IKWZXMLElement* review = FirstElement(item, L"m:powerReview", holder)) {
        block.GetAttribute(review, L"m:reviewTimeFrom", m_props.reviewFrom, 0, 0);
        block.GetAttribute(review, L"m:reviewTimeTo", m_props.reviewTo, 0, 0);
        ReadList(block, review, L"m:type", m_props.reviewTypes, [&](IKWZXMLElement* entry, CKwzStringW& type) {
            if (const wchar_t* text = block.GetAttributeNS(entry, L"m:val"))
                type = text;
        });
    }
    if (IKWZXMLElement* other = FirstElement(item, L"m:powerOther", holder)) {
        block.GetAttribute(other, L"m:match", kMatchTokens, m_props.otherMatch);
        m_props.otherItems |= ReadTokenBits(block, other, kOtherTokens);
    }
}
