/*
 * Keeps an attachment item's payload references and path texts in two lists and carries them
 * between parameter sets, the binary record and XML. Each way in builds new lists beside the old
 * ones and swaps them in once they are complete, so input that is absent or refused leaves the
 * item's lists as they were. The small item's own data is handled by the base class, which the
 * save and load code calls before touching the lists. Live payload ids turn into file ids on the
 * way out and back through _TakeFileID on the way in, both by the mapper that _EnumBinData fills.
 */
#include "engine/model/soma/CPlvSomaAttachment.h"

#include <algorithm>
#include <new>

#include "engine/book/IPlvBinDataManager.h"
#include "engine/files/IKwzShapeMapperCtx.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "engine/text/ctrl/PlvXMLParentScope.h"
#include "foundation/CKwzComPtr.h"
#include "params/PlvHostIds.h"
#include "params/sets/CKwzParam.h"
#include "params/sets/CKwzParameterArray.h"
#include "params/sets/CKwzParameterSet.h"
#include "storage/archive/CKwzArchive.h"
#include "storage/archive/CKwzDataBlock.h"
#include "storage/archive/CKwzXMLBlock.h"
#include "storage/xml/IKWZXMLElement.h"

namespace {
// Last-error codes: a save that cannot be done, bad data.
constexpr uint32_t kAttachmentItemID = 11;
constexpr _GUID kAttachmentSign{0x06, 0, 0, {}};
// Invalid-map flag of the topic.
constexpr uint32_t kInvalidMap = 0x100;
// Bytes a count, a file number and the shortest path take in record 84.
constexpr int64_t kCountBytes = 4;
constexpr int64_t kFileBytes = 2;
constexpr int64_t kPathBytes = 2;
// The most entries the XML form reads.
constexpr uint32_t kMaxXmlCount = 65535;

CPlvCtrl* MakeAttachment(const PLVCTRLINFO*)
{
    auto* item = new (std::nothrow) CPlvSomaAttachment;
    // A failed allocation gives null here instead of an exception. The pointer leaves by way of
    // CPlvSomaComponent, and _Clone casts back through the same steps.
    return item != nullptr ? static_cast<CPlvSomaComponent*>(item) : nullptr;
}

// The number of elements a set's array gives the item; 0 when it gives nothing.
int64_t SetCount(const CKwzParameterArray& array)
{
    // An array of 300 elements counts as 256. Zero or a negative count passes through unchanged,
    // so callers test for it before they convert to an unsigned size.
    return std::min(array.GetCount(), PLVSOMAATTACHMENT_MAX_SET);
}
}  // namespace

const PLVCTRLINFO* CPlvSomaAttachment::_ClassInfo()
{
    // Built on the first call and kept for the life of the process, so every caller gets the same
    // address.
    static const PLVCTRLINFO info = PlvMakeCtrlInfo(PLVCTRLID_ATTACHMENT, MakeAttachment);
    return &info;
}

CPlvSomaAttachment::CPlvSomaAttachment() : CPlvSomaMini(kAttachmentSign)
{
    _SetItemID(kAttachmentItemID);
}

CPlvSomaAttachment::~CPlvSomaAttachment() = default;

PRESULT CPlvSomaAttachment::QueryInterface(const _GUID& iid, void** object)
{
    return CPlvSomaMini::QueryInterface(iid, object);
}

bool CPlvSomaAttachment::_InitCtrl(CPlvRootNerveCtx* ctx, IKwzParameterSet* set)
{
    // The base starts without the set. Defaults follow and the set's values come last, so they
    // override the defaults.
    if (!CPlvSomaMini::_InitCtrl(ctx, nullptr))
        return false;
    CPlvSomaMini::_SetDefault(ctx, set);
    // No creation set counts as success: the item keeps its defaults and empty lists.
    if (set == nullptr)
        return true;
    CKwzParameterSet wrapper(set, true);
    return _SetProperty(wrapper);
}

void CPlvSomaAttachment::_ReleaseCtrl(CPlvRootNerveCtx* ctx)
{
    // Destroying the elements is what gives up the payload references; the lists stay usable
    // afterwards.
    m_files.clear();
    m_paths.clear();
    CPlvSomaMini::_ReleaseCtrl(ctx);
}

CPlvCtrl* CPlvSomaAttachment::_Clone(CPlvRootNerveCtx* ctx)
{
    CPlvCtrl* ctrl = CPlvSomaMini::_Clone(ctx);
    if (ctrl == nullptr)
        return nullptr;
    // The cast relies on the base's clone having made an object of this very class.
    auto* copy = static_cast<CPlvSomaAttachment*>(static_cast<CPlvSomaComponent*>(ctrl));
    copy->m_files = m_files;
    copy->m_paths.resize(m_paths.size());
    for (std::size_t i = 0; i < m_paths.size(); ++i) {
        // A copy that tests false while its source holds text means the text could not be copied.
        // An empty source may test false as well and is no failure. The half-made copy is released
        // before it is deleted, so its references go too.
        if (!(copy->m_paths[i] = m_paths[i]) && !m_paths[i].IsEmpty()) {
            copy->_ReleaseCtrl(ctx);
            delete copy;
            return nullptr;
        }
    }
    return copy;
}

uint32_t CPlvSomaAttachment::_GetFileBinDataID(int32_t index) const
{
    // The sign is tested before the cast, as -1 would become a huge unsigned index. With two
    // files, index 2 gives 0.
    return index >= 0 && index < _GetFileCount() ? static_cast<uint32_t>(m_files[static_cast<std::size_t>(index)]) : 0;
}

const wchar_t* CPlvSomaAttachment::_GetFilePath(int32_t index) const
{
    // Bounded by the path count, not the file count, because the lists may differ in length: with
    // three files and two paths, index 2 gives null. The text belongs to the item and must not be
    // kept once the paths change.
    return index >= 0 && index < _GetPathCount() ? static_cast<const wchar_t*>(m_paths[static_cast<std::size_t>(index)])
                                                 : nullptr;
}

// ---- Parameter sets ------------------------------------------------------------------

bool CPlvSomaAttachment::_ExchangeBinData(CKwzParameterSet& set, bool fill)
{
    if (fill) {
        // An empty list creates no array item, which _ExchangeBinData takes as "no change" when
        // such a set is applied.
        if (m_files.empty())
            return true;
        CKwzParameterArray array;
        if (!set.CreateItemArray(PLVSOMAATTACHMENT_ITEM_FILES, static_cast<int64_t>(m_files.size()), array))
            return false;
        for (std::size_t i = 0; i < m_files.size(); ++i) {
            CKwzParam element;
            element.InitBinData(m_files[i], CPlvBinData::GetMan(), false);
            array.SetItemValue(static_cast<int64_t>(i), element);
        }
        return true;
    }
    CKwzParameterArray array;
    // A missing or empty array leaves the present files alone, so a set cannot be used to clear
    // them.
    if (!set.GetItemArray(PLVSOMAATTACHMENT_ITEM_FILES, array) || SetCount(array) <= 0)
        return true;
    std::vector<CPlvBinData> files(static_cast<std::size_t>(SetCount(array)));
    for (std::size_t i = 0; i < files.size(); ++i)
        files[i]._Assign(array.GetItemParam(static_cast<int64_t>(i))->GetBinData());
    // The old references go when the local list is destroyed, after the new ones were taken, so a
    // payload in both lists stays held throughout.
    m_files.swap(files);
    return true;
}

bool CPlvSomaAttachment::_ExchangePaths(CKwzParameterSet& set, bool fill)
{
    if (fill) {
        if (m_paths.empty())
            return true;
        CKwzParameterArray array;
        if (!set.CreateItemArray(PLVSOMAATTACHMENT_ITEM_PATHS, static_cast<int64_t>(m_paths.size()), array))
            return false;
        for (std::size_t i = 0; i < m_paths.size(); ++i) {
            CKwzParam element(static_cast<const wchar_t*>(m_paths[i]));
            array.SetItemValue(static_cast<int64_t>(i), element);
        }
        return true;
    }
    CKwzParameterArray array;
    if (!set.GetItemArray(PLVSOMAATTACHMENT_ITEM_PATHS, array) || SetCount(array) <= 0)
        return true;
    // Sized by the capped count, so elements from index 256 on are not read.
    std::vector<CKwzStringW> paths(static_cast<std::size_t>(SetCount(array)));
    for (std::size_t i = 0; i < paths.size(); ++i)
        paths[i] = array.GetItemParam(static_cast<int64_t>(i))->GetString();
    m_paths.swap(paths);
    return true;
}

bool CPlvSomaAttachment::_SetProperty(CKwzParameterSet& set)
{
    // Both lists are exchanged before the base sees the set, so a false result does not mean that
    // the item is unchanged.
    _ExchangeBinData(set, false);
    _ExchangePaths(set, false);
    if (!CPlvSomaMini::_SetProperty(set))
        return false;
    // An item outside a topic has nothing to mark and still succeeds.
    if (CPlvNeuron* topic = _GetParentNeuron())
        topic->_SetInvalidFlags(kInvalidMap, false);
    return true;
}

bool CPlvSomaAttachment::_GetProperty(CKwzParameterSet& set)
{
    _ExchangeBinData(set, true);
    _ExchangePaths(set, true);
    return CPlvSomaMini::_GetProperty(set);
}

void CPlvSomaAttachment::_EnumBinData(IKwzShapeMapperCtx* mapper)
{
    CPlvSomaMini::_EnumBinData(mapper);
    if (mapper == nullptr)
        return;
    // Registers the ids under the same map kind that _WriteRecord and _WriteElement look up, so
    // this has to run before a save that uses the mapper.
    for (const CPlvBinData& file : m_files)
        mapper->AddID(KWZ_IDMAP_BINDATA, file);
}

void CPlvSomaAttachment::_TakeFileID(CPlvBinData& file, IKwzShapeMapperCtx* mapper, uint32_t fileID)
{
    // File id 0 stands for no payload and is not looked up; the entry keeps its place in the list
    // with id 0.
    const uint32_t id = fileID != 0 ? KwzFromFileID(mapper, KWZ_IDMAP_BINDATA, fileID) : 0;
    file.Assign(id, mapper == nullptr);
}

// ---- Binary form ---------------------------------------------------------------------

void CPlvSomaAttachment::_Archive(CKwzDataBlock& block, bool header)
{
    CPlvSomaMini::_Archive(block, header);
    if (header || !_BeginKindRecord(block, PLVSOMAATTACHMENT_RECORD))
        return;
    IKwzShapeMapperCtx* mapper = block.GetShapeMapperCtx();
    // The helpers report whether the record is whole. Their answer goes to _EndKindRecord even
    // when it is false, so that a record once begun is also ended.
    const bool whole = block.IsStoring() ? _WriteRecord(block, mapper) : _ReadRecord(block, mapper);
    if (_EndKindRecord(block, whole) && !block.IsStoring())
        CPlvSomaMini::_SetDefault(nullptr, nullptr);
}

bool CPlvSomaAttachment::_WriteRecord(CKwzDataBlock& block, IKwzShapeMapperCtx* mapper)
{
    // A longer path would come back cut: the save fails instead.
    const bool fits = std::all_of(m_paths.begin(), m_paths.end(), [](const CKwzStringW& path) {
        return path.GetLength() <= CKwzArchive::kMaxStringLength;
    });
    // Layout: a 4-byte count, 2 bytes per file, a 4-byte count, then the paths. Two files put the
    // first path at byte 4 + 4 + 4 = 12.
    block << static_cast<int>(m_files.size());
    for (const CPlvBinData& file : m_files)
        block << static_cast<unsigned short>(KwzToFileID(mapper, KWZ_IDMAP_BINDATA, file));
    block << static_cast<int>(m_paths.size());
    for (std::size_t i = 0; fits && i < m_paths.size(); ++i)
        block.WriteString(m_paths[i], -1);
    return fits;
}

bool CPlvSomaAttachment::_ReadRecord(CKwzDataBlock& block, IKwzShapeMapperCtx* mapper)
{
    int fileCount = 0;
    if (block._GetRemainRecordSize() < kCountBytes)
        return false;
    block >> fileCount;
    // Three files need 3 * 2 + 4 = 10 more bytes: their ids and the path count behind them. The
    // product is 64-bit and cannot overflow, and the test precedes the allocation, so a damaged
    // count cannot ask for a huge list.
    if (fileCount < 0 || block._GetRemainRecordSize() < fileCount * kFileBytes + kCountBytes)
        return false;
    std::vector<CPlvBinData> files(static_cast<std::size_t>(fileCount));
    for (CPlvBinData& file : files) {
        unsigned short fileID = 0;
        block >> fileID;
        _TakeFileID(file, mapper, fileID);
    }
    int pathCount = 0;
    block >> pathCount;
    // Only the least size can be tested here, so five paths need 10 bytes. _ReadStringW reports a
    // text that does not fit.
    if (pathCount < 0 || block._GetRemainRecordSize() < pathCount * kPathBytes)
        return false;
    std::vector<CKwzStringW> paths(static_cast<std::size_t>(pathCount));
    for (CKwzStringW& path : paths) {
        if (!block._ReadStringW(path))
            return false;
    }
    m_files.swap(files);
    m_paths.swap(paths);
    return true;
}

// ---- XML form ------------------------------------------------------------------------

void CPlvSomaAttachment::_XMLArchive(CKwzXMLBlock& block)
{
    IKwzShapeMapperCtx* mapper = block.GetShapeMapperCtx();
    if (block.IsStoring()) {
        CKwzComPtr<IKWZXMLElement> attachment = _NewKindElement(block, L"m:attachment");
        if (!attachment)
            return;
        {
            // The braces matter: the base writes its element inside the attachment, and the scope
            // has to end before the attachment itself is appended to the outer parent.
            PlvXMLParentScope inside(block, attachment);
            CPlvSomaMini::_XMLArchive(block);
            _WriteElement(block, attachment, mapper);
        }
        _AppendKindElement(block, attachment);
        return;
    }
    if (CKwzComPtr<IKWZXMLElement> attachment = _FindKindElement(block, L"m:attachment")) {
        {
            PlvXMLParentScope inside(block, attachment);
            CPlvSomaMini::_XMLArchive(block);
        }
        CKwzComPtr<IKWZXMLElement> data(CKwzXMLBlock::_FindChildElement(attachment, L"m:attachmentData"));
        if (data)
            _ReadElement(block, data, mapper);
    }
    // Unlike the binary load, this runs even when the element was not found.
    CPlvSomaMini::_SetDefault(nullptr, nullptr);
}

void CPlvSomaAttachment::_WriteElement(CKwzXMLBlock& block, IKWZXMLElement* attachment, IKwzShapeMapperCtx* mapper)
{
    CKwzComPtr<IKWZXMLElement> data(block.CreateElementNS(L"m:attachmentData"));
    if (!data)
        return;
    block.SetAttribute(data, L"m:dataCount", static_cast<uint32_t>(m_files.size()));
    for (const CPlvBinData& file : m_files) {
        CKwzComPtr<IKWZXMLElement> element(block.CreateElementNS(L"m:data"));
        // The data element is attached only by the last statement, so an early return drops it
        // whole and no count is stored without its entries.
        if (!element)
            return;
        block.SetAttribute(element, L"m:val", KwzToFileID(mapper, KWZ_IDMAP_BINDATA, file));
        data->appendChild(element);
    }
    block.SetAttribute(data, L"m:pathCount", static_cast<uint32_t>(m_paths.size()));
    for (const CKwzStringW& path : m_paths) {
        CKwzComPtr<IKWZXMLElement> element(block.CreateElementNS(L"m:path"));
        if (!element)
            return;
        element->setAttribute(L"m:val", path);
        data->appendChild(element);
    }
    attachment->appendChild(data);
}

void CPlvSomaAttachment::_ReadElement(CKwzXMLBlock& block, IKWZXMLElement* data, IKwzShapeMapperCtx* mapper)
{
    uint32_t count = 0;
    block.GetAttribute(data, L"m:dataCount", count, 0, kMaxXmlCount);
    // The count sets the length and the elements fill it in order. A count of 3 with two elements
    // leaves the third entry empty; a count of 2 with three elements ignores the last.
    std::vector<CPlvBinData> files(count);
    CKwzComPtr<IKWZXMLElement> element(CKwzXMLBlock::_FindChildElement(data, L"m:data"));
    for (std::size_t i = 0; i < files.size() && element; ++i) {
        uint16_t fileID = 0;
        block.GetAttribute(element, L"m:val", fileID, 0, 0xFFFF);
        _TakeFileID(files[i], mapper, fileID);
        element = CKwzXMLBlock::_FindNextSiblingElement(element, L"m:data");
    }
    // Cleared so that the file count cannot pass for a path count.
    count = 0;
    block.GetAttribute(data, L"m:pathCount", count, 0, kMaxXmlCount);
    std::vector<CKwzStringW> paths(count);
    element = CKwzXMLBlock::_FindChildElement(data, L"m:path");
    for (std::size_t i = 0; i < paths.size() && element; ++i) {
        // A path element without a value still uses up its index, so later paths stay beside their
        // files.
        if (element->hasAttribute(L"m:val"))
            paths[i] = element->getAttribute(L"m:val");
        element = CKwzXMLBlock::_FindNextSiblingElement(element, L"m:path");
    }
    m_files.swap(files);
    m_paths.swap(paths);
}
