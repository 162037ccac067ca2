/*
 * Carries shape records between the record tables and a file, in binary or XML form. For writing,
 * ids are noted with AddID, EndCollect sorts them and fixes the counts, and the records go out in
 * ascending id order, so that a record's file number is its 1-based place in its list. For
 * reading, new records are appended in file order, and the same place turns a file number back
 * into an id. Binary reading needs the counts before the tables. The mode tells whether a list may
 * be sorted and whether its ids hold references.
 */
#include "drawing/records/CKwzFilePresentationShapeMapper.h"

#include <algorithm>
#include <new>
#include <utility>

#include "drawing/records/CPresent3DFormat.h"
#include "drawing/records/CPresentColor.h"
#include "drawing/records/CPresentFill.h"
#include "drawing/records/CPresentGradient.h"
#include "drawing/records/CPresentHatch.h"
#include "drawing/records/CPresentLine.h"
#include "drawing/records/CPresentPicture.h"
#include "drawing/records/CPresentShadow.h"
#include "drawing/records/CPresentTexture.h"
#include "drawing/records/PresentRecordIO.h"
#include "drawing/records/PresentRecordTables.h"
#include "foundation/CKwzComPtr.h"
#include "foundation/KwzConvert.h"
#include "storage/archive/CKwzDataBlock.h"
#include "storage/archive/CKwzXMLBlock.h"
#include "storage/stream/KwzThrowMode.h"

namespace {

constexpr uint32_t kErrorMemory = 2;
// A list's index is its table's number less that of the gradient table; m_lists, m_counts and
// m_normalized are all indexed this way.
constexpr uint32_t kColorList = PRESENT_TBL_COLOR - PRESENT_TBL_GRADIENT;
constexpr uint32_t kFillList = PRESENT_TBL_FILL - PRESENT_TBL_GRADIENT;

uint32_t ListIndex(int32_t table)
{
    return static_cast<uint32_t>(table - PRESENT_TBL_GRADIENT);
}

// The number of records a list element asks for: none for a missing, empty or negative
// count; at most what is left of the table's bound.
uint32_t RequestedCount(IKWZXMLElement* list, uint32_t left)
{
    int64_t count = 0;
    if (!PresentGetDecimal(list, L"m:count", count) || count < 0)
        return 0;
    // The smaller value is picked in 64 bits before narrowing, so a count of 5000000000 becomes
    // what is left instead of wrapping to 705032704.
    return static_cast<uint32_t>(std::min<int64_t>(count, left));
}

// Reads one record of T (read answers false when it cannot) and appends its id, with the
// mapper's reference, to the list; false when nothing more can be read (a table that
// cannot grow raises the archive's error).
template <class T, class Read>
bool StoreRead(CKwzShapeTbl<T>* table, std::vector<uint32_t>& list, Read&& read)
{
    T record;
    if (!read(record))
        return false;
    const int32_t id = table->_New(record);
    if (id == -1) {
        KwzRaiseError(kErrorMemory);
        return false;
    }
    try {
        list.push_back(static_cast<uint32_t>(id));
    } catch (const std::bad_alloc&) {
        // The id is in no list yet, so the destructor could not find it; the reference is given
        // back here.
        table->_Dec(id);
        KwzRaiseError(kErrorMemory);
        return false;
    }
    return true;
}

// Sets the block's current element and node list for a scope and puts them back, also
// when a raised error leaves the scope.
class ScopedListElement {
public:
    // Each setter answers the value it replaces, and the members keep those for the destructor.
    ScopedListElement(CKwzXMLBlock& block, IKWZXMLElement* element, IKWZXMLNodeList* records)
        : m_block(block), m_parent(block._SetParentElement(element)), m_list(block._SetNodeList(records))
    {
    }
    ~ScopedListElement()
    {
        m_block._SetNodeList(m_list);
        m_block._SetParentElement(m_parent);
    }
    ScopedListElement(const ScopedListElement&) = delete;
    ScopedListElement& operator=(const ScopedListElement&) = delete;

private:
    CKwzXMLBlock& m_block;
    IKWZXMLElement* m_parent;
    IKWZXMLNodeList* m_list;
};

}  // namespace

// Calls f with each table's list index, table and XML names. The order matters twice: while
// reading, GetID can only answer for lists already filled, and in the binary form nothing but this
// order tells where one table ends and the next begins, so writing and reading must share it.
template <class F>
void CKwzFilePresentationShapeMapper::_ForEachTable(F&& f)
{
    // Every table before those whose records refer to it.
    f(kColorList, GetPresentColorTbl(), L"m:presentColorShapeList", L"m:presentColor");
    f(ListIndex(PRESENT_TBL_PICTURE), GetPresentPictureTbl(), L"m:presentPictureShapeList", L"m:presentPicture");
    f(ListIndex(PRESENT_TBL_GRADIENT), GetPresentGradientTbl(), L"m:presentGradientShapeList", L"m:presentGradient");
    f(ListIndex(PRESENT_TBL_TEXTURE), GetPresentTextureTbl(), L"m:presentTextureShapeList", L"m:presentTexture");
    f(ListIndex(PRESENT_TBL_HATCH), GetPresentHatchTbl(), L"m:presentHatchShapeList", L"m:presentHatch");
    f(kFillList, GetPresentFillTbl(), L"m:presentFillShapeList", L"m:presentFill");
    f(ListIndex(PRESENT_TBL_LINE), GetPresentLineTbl(), L"m:presentLineShapeList", L"m:presentLine");
    f(ListIndex(PRESENT_TBL_SHADOW), GetPresentShadowTbl(), L"m:presentShadowShapeList", L"m:presentShadow");
    f(ListIndex(PRESENT_TBL_3DFORMAT), GetPresent3DFormatTbl(), L"m:present3DShapeList", L"m:present3D");
}

CKwzFilePresentationShapeMapper::~CKwzFilePresentationShapeMapper()
{
    // Only reading takes references, one for each id that StoreRead appended. Ids noted by AddID
    // carry none, so releasing them here would take references that belong to others.
    if (m_mode != Mode::Reading)
        return;
    _ForEachTable([this](uint32_t index, auto* table, const wchar_t*, const wchar_t*) {
        for (uint32_t id : m_lists[index])
            table->_Dec(static_cast<int32_t>(id));
    });
}

IKwzShapeMapperCtx* CKwzFilePresentationShapeMapper::GetCtx(uint32_t level)
{
    if (level == 1)
        return this;
    return level == 0 ? m_main : nullptr;
}

uint32_t CKwzFilePresentationShapeMapper::GetIDMapCount(uint32_t index)
{
    // Only the low byte selects the count: 0x102 means the same as 2.
    index &= 0xFF;
    return index < kLists ? static_cast<uint32_t>(m_counts[index]) : 0;
}

void CKwzFilePresentationShapeMapper::SetIDMapCount(uint32_t index, uint32_t count)
{
    index &= 0xFF;
    if (index < kLists)
        m_counts[index] = static_cast<int32_t>(count);
}

// Null means the table is not kept here; GetID, GetIndex and AddID then turn to the main mapper.
std::vector<uint32_t>* CKwzFilePresentationShapeMapper::_ListOf(uint32_t table)
{
    if ((table >= PRESENT_TBL_GRADIENT && table <= PRESENT_TBL_3DFORMAT) || table == PRESENT_TBL_COLOR)
        return &m_lists[table - PRESENT_TBL_GRADIENT];
    return nullptr;
}

const std::vector<uint32_t>& CKwzFilePresentationShapeMapper::_GetList(uint32_t index)
{
    // Lists being read must stay in file order, since GetID takes the position for the file
    // number; sorting them would make references point at other records.
    if (m_mode != Mode::Reading)
        _Normalize(index);
    return m_lists[index];
}

uint32_t CKwzFilePresentationShapeMapper::GetID(uint32_t table, uint32_t number)
{
    std::vector<uint32_t>* list = _ListOf(table);
    if (!list)
        return KwzFromFileID(m_main, table, number);
    // File numbers start at 1, and 0 means no record. With the list {7, 12, 30}, number 2 gives
    // 12, while 0 and 4 both give 0.
    if (number == 0 || number > list->size())
        return 0;
    return (*list)[number - 1];
}

uint32_t CKwzFilePresentationShapeMapper::GetIndex(uint32_t table, uint32_t id)
{
    std::vector<uint32_t>* list = _ListOf(table);
    if (!list)
        return KwzToFileID(m_main, table, id);
    if (id == 0)
        return 0;
    // The binary search needs a sorted list. With {7, 12, 30}, id 12 gives 2, and id 20 stops at
    // 30, differs and gives 0. Numbers are final only once collecting is over, since a smaller id
    // added later shifts those behind it.
    _Normalize(table - PRESENT_TBL_GRADIENT);
    auto found = std::lower_bound(list->begin(), list->end(), id);
    return found != list->end() && *found == id ? static_cast<uint32_t>(found - list->begin()) + 1 : 0;
}

void CKwzFilePresentationShapeMapper::AddID(uint32_t table, uint32_t id)
{
    std::vector<uint32_t>* list = _ListOf(table);
    if (!list) {
        if (m_main)
            m_main->AddID(table, id);
        return;
    }
    if (table == PRESENT_TBL_FILL) {
        // A fill refers to its gradient, texture and hatch by id, so they are noted along with it
        // and get file numbers of their own. An id of 0 means the fill has none.
        if (const CPresentFill* fill = GetPresentFillTbl()->_Get(static_cast<int32_t>(id))) {
            for (auto [subTable, subId] : {std::pair<uint32_t, uint32_t>{PRESENT_TBL_GRADIENT, fill->m_gradient},
                                           {PRESENT_TBL_TEXTURE, fill->m_texture},
                                           {PRESENT_TBL_HATCH, fill->m_hatch}}) {
                if (subId != 0)
                    _Append(*_ListOf(subTable), subId);
            }
        }
    }
    _Append(*list, id);
    // Repeats are dropped whenever the list has doubled since, so that noting the same ids
    // over and over keeps the list small.
    const uint32_t index = table - PRESENT_TBL_GRADIENT;
    // After a pass that left 100 ids, the next one runs when the list reaches 1225 entries, so the
    // cost of sorting is spread over many calls.
    if (list->size() > 2 * m_normalized[index] + 1024)
        _Normalize(index);
}

void CKwzFilePresentationShapeMapper::_Append(std::vector<uint32_t>& list, uint32_t id)
{
    try {
        list.push_back(id);
    } catch (const std::bad_alloc&) {
        KwzRaiseError(kErrorMemory);
    }
}

void CKwzFilePresentationShapeMapper::_Normalize(uint32_t index)
{
    std::vector<uint32_t>& list = m_lists[index];
    // Between two passes the list only grows by appending, so an unchanged size means that nothing
    // was added.
    if (m_normalized[index] == list.size())
        return;
    std::sort(list.begin(), list.end());
    list.erase(std::unique(list.begin(), list.end()), list.end());
    m_normalized[index] = list.size();
}

void CKwzFilePresentationShapeMapper::EndCollect()
{
    m_mode = Mode::Writing;
    for (uint32_t index = 0; index < kLists; ++index) {
        // Places without a list here keep the count they were given by SetIDMapCount.
        if (_ListOf(index + PRESENT_TBL_GRADIENT)) {
            _Normalize(index);
            m_counts[index] = static_cast<int32_t>(m_lists[index].size());
        }
    }
}

void CKwzFilePresentationShapeMapper::SerializeCounts(CKwzDataBlock* block)
{
    for (int32_t& count : m_counts) {
        if (block->IsStoring()) {
            block->_WriteDWord(static_cast<uint32_t>(count));
        } else {
            const uint32_t read = block->_ReadDWord();
            // Bounded while still unsigned, so a huge value cannot turn negative in the cast.
            count = static_cast<int32_t>(std::min<uint32_t>(read, kMaxRecords));
        }
    }
}

void CKwzFilePresentationShapeMapper::SerializeTables(CKwzDataBlock* block)
{
    if (block->IsStoring()) {
        _ForEachTable([&](uint32_t index, auto* table, const wchar_t*, const wchar_t*) {
            for (uint32_t id : _GetList(index)) {
                if (auto* record = table->_Get(static_cast<int32_t>(id)))
                    record->_Serialize(*block);
            }
        });
        return;
    }
    // Set before the first record is stored, so that the destructor also releases what a read
    // broken off halfway has taken.
    m_mode = Mode::Reading;
    _ForEachTable([&](uint32_t index, auto* table, const wchar_t*, const wchar_t*) {
        std::vector<uint32_t>& list = m_lists[index];
        // The counts can also come from SetIDMapCount or the XML mapping, which do not bound them,
        // so a negative one is turned into 0 here.
        const uint32_t count = static_cast<uint32_t>(std::clamp<int32_t>(m_counts[index], 0, kMaxRecords));
        for (uint32_t j = 0; j < count && list.size() < kMaxRecords; ++j) {
            // A failed record ends only its own table: the return leaves the lambda, the records
            // already stored stay, and the next table is still tried.
            if (!StoreRead(table, list, [&](auto& record) { return record._Serialize(*block); }))
                return;
        }
    });
}

void CKwzFilePresentationShapeMapper::SerializeMappingPLVX(CKwzXMLBlock* block)
{
    // Name i belongs to m_counts[i], so the order must follow the list indexes, starting with the
    // gradient table.
    static const wchar_t* const kNames[] = {L"m:gradientCount", L"m:textureCount",  L"m:hatchCount",
                                            L"m:fillCount",     L"m:lineCount",     L"m:shadowCount",
                                            L"m:pictureCount",  L"m:format3DCount", L"m:shapeCount"};
    IKWZXMLElement* parent = block->_GetParentElement();
    if (block->IsStoring()) {
        CKwzComPtr<IKWZXMLElement> element = PresentAppendElement(*block, parent, L"m:presentMapping");
        for (size_t i = 0; element && i < std::size(kNames); ++i)
            block->SetAttribute(element, kNames[i], m_counts[i]);
        return;
    }
    CKwzComPtr<IKWZXMLElement> element = PresentFindElement(parent, L"m:presentMapping", 0);
    // Without the element the counts stay as they were.
    if (!element)
        return;
    for (size_t i = 0; i < std::size(kNames); ++i) {
        // Starts at 0 for each name, so one name's value cannot carry over to the next.
        int64_t count = 0;
        PresentGetDecimal(element, kNames[i], count);
        m_counts[i] = static_cast<int32_t>(count);
    }
}

template <class T>
void CKwzFilePresentationShapeMapper::_ReadList(CKwzXMLBlock& block, IKWZXMLElement* element, const wchar_t* recordName,
                                                uint32_t index, CKwzShapeTbl<T>* table)
{
    std::vector<uint32_t>& list = m_lists[index];
    // The bound holds for the whole list, not for one element: if an earlier element of the same
    // name stored 10 records, this one may add at most kMaxRecords - 10.
    const uint32_t left = kMaxRecords - static_cast<uint32_t>(std::min<size_t>(list.size(), kMaxRecords));
    const uint32_t count = RequestedCount(element, left);
    if (count == 0)
        return;
    CKwzComPtr<IKWZXMLNodeList> records(element->getElementsByTagName(recordName));
    const uint32_t present = records ? static_cast<uint32_t>(records->getLength()) : 0;
    // Records find themselves by their position j in the block's current node list, so the list
    // has to be in place before the first one is read.
    ScopedListElement scope(block, element, records);
    // Records missing from the element are read as default records.
    for (uint32_t j = 0; j < count; ++j) {
        if (!StoreRead(table, list, [&](T& record) {
                // The record's answer is not used: one that cannot be read still takes its place,
                // as a default does. With a count of 3 and two records present, the third is a
                // default, and later references keep their numbers.
                if (j < present)
                    record._SerializePLVX(block, j);
                return true;
            }))
            return;
    }
}

void CKwzFilePresentationShapeMapper::SerializeTablesPLVX(CKwzXMLBlock* block)
{
    IKWZXMLElement* current = block->_GetParentElement();
    if (block->IsStoring()) {
        _ForEachTable([&](uint32_t index, auto* table, const wchar_t* listName, const wchar_t*) {
            const std::vector<uint32_t>& list = _GetList(index);
            if (list.empty())
                return;
            // Created without a parent and attached only after the records are written, so a list
            // whose records add no nodes leaves no empty element behind.
            CKwzComPtr<IKWZXMLElement> element = PresentAppendElement(*block, nullptr, listName);
            if (!element)
                return;
            block->SetAttribute(element, L"m:count", static_cast<int32_t>(list.size()));
            for (size_t p = 0; p < list.size(); ++p) {
                // Records attach themselves to the block's current parent, so it is this list's
                // element during the call and the former one again afterwards.
                IKWZXMLElement* previous = block->_SetParentElement(element);
                // Writing passes the 1-based file number, the same one GetIndex answers for this
                // id; reading passes a 0-based position instead.
                if (auto* record = table->_Get(static_cast<int32_t>(list[p])))
                    record->_SerializePLVX(*block, static_cast<uint32_t>(p + 1));
                block->_SetParentElement(previous);
            }
            if (element->hasChildNodes() && current)
                current->appendChild(element);
        });
        return;
    }
    m_mode = Mode::Reading;
    if (!current)
        return;
    _ForEachTable([&](uint32_t index, auto* table, const wchar_t* listName, const wchar_t* recordName) {
        // Several elements of one name are read in turn into the same list, so the file numbers
        // run on from one to the next.
        CKwzComPtr<IKWZXMLNodeList> lists(current->getElementsByTagName(listName));
        const uint32_t listCount = lists ? lists->getLength() : 0;
        for (uint32_t l = 0; l < listCount; ++l) {
            CKwzComPtr<IKWZXMLNode> node(lists->item(static_cast<int32_t>(l)));
            // Nodes that are not elements give null and are skipped. The pointer is borrowed from
            // node, so it is good for this round of the loop only.
            auto* element = dynamic_cast<IKWZXMLElement*>(static_cast<IKWZXMLNode*>(node));
            if (element)
                _ReadList(*block, element, recordName, index, table);
        }
    });
}
