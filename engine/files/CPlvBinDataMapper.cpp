/*
 * Ties the binary payloads of a book to the numbers they have in one document, and moves their
 * data between the storages involved. On a save the payload ids are collected first,
 * _CreateFileMap turns them into entries of a source and a target address, the content list and
 * the data are written from these, and _EndSave may point the ids at the new places. On a load the
 * content list creates the entries, the read methods fill the targets, and _GetDataID hands out
 * ids until _EndLoad. A file id is an entry's position plus one, so the entries must keep their
 * order in between.
 */
#include "engine/files/CPlvBinDataMapper.h"

#include <algorithm>
#include <cwchar>
#include <new>

#include "engine/book/CPlvBinDataItem.h"
#include "engine/book/CPlvBinDataManager.h"
#include "engine/book/CPlvBook.h"
#include "engine/book/PlvLeftOutFiles.h"
#include "engine/files/CPlvFileShapeMapper.h"
#include "engine/files/CPlvNativeFile.h"
#include "engine/model/nerve/CPlvDataBlock.h"
#include "engine/model/nerve/CPlvXMLBlock.h"
#include "foundation/CKwzComPtr.h"
#include "storage/cfb/CKwzStorage.h"
#include "storage/stream/KwzThrowMode.h"
#include "storage/xml/IKWZXMLElement.h"

namespace {
constexpr uint32_t kErrorMemory = 2;
// Last-error code of a payload the document cannot take (no storage, no item, too many).
constexpr uint32_t kErrorWrite = 10;
// Index of the temporary storage in the manager, used as the storage part of a payload address.
constexpr uint16_t kTempStorage = 1;
// Passed to _StgNewBinItem for items made while loading, where _CreateFileMap passes the file id
// instead.
constexpr uint16_t kNoContentID = 0xFFFF;

// The one order of addresses: the sort in _CreateFileMap and the search in _FindEntry must both
// use it.
bool AddressLess(const PLVBINDATA& a, const PLVBINDATA& b)
{
    return a._GetDiff(b) < 0;
}
}  // namespace

CPlvBinDataMapper::CPlvBinDataMapper(CPlvNativeFile* file) : m_file(file), m_manager(PlvBinMan()) {}

// Gives back the references when neither _EndSave nor _EndLoad ran; after one of them the map is
// empty and nothing is dropped twice. The file must outlive the mapper, as _Release asks it for
// its direction.
CPlvBinDataMapper::~CPlvBinDataMapper()
{
    _Release();
}

// Id 0 means no payload and is ignored, as is an id already collected.
void CPlvBinDataMapper::_AddSavingID(uint32_t dataID)
{
    if (dataID == 0 || !m_savingSeen.insert(dataID).second)
        return;
    try {
        m_savingIDs.push_back(dataID);
    } catch (const std::bad_alloc&) {
        // Takes the id out of the set again, so that the set and the list agree and a later call
        // can still add it.
        m_savingSeen.erase(dataID);
        KwzRaiseError(kErrorMemory);
    }
}

// Sorts only when ids were added since the last call. Ids are only ever appended, so comparing the
// counts is enough to notice that. _CreateFileMap relies on the order for its binary search.
const std::vector<uint32_t>& CPlvBinDataMapper::_GetSavingIDs()
{
    if (m_savingSorted != m_savingIDs.size()) {
        std::sort(m_savingIDs.begin(), m_savingIDs.end());
        m_savingSorted = m_savingIDs.size();
    }
    return m_savingIDs;
}

// Needs the entries in the order of their source addresses. _CreateFileMap sets up that order;
// entries made by a load stand in file order.
int32_t CPlvBinDataMapper::_FindEntry(const PLVBINDATA& address) const
{
    const auto at =
        std::lower_bound(m_entries.begin(), m_entries.end(), address,
                         [](const FILEMAP& entry, const PLVBINDATA& key) { return AddressLess(entry.source, key); });
    return at != m_entries.end() && at->source == address ? static_cast<int32_t>(at - m_entries.begin()) : -1;
}

// Finds the two storages and the settings that the later steps share. The source storage is the
// file's own unless the book has an open storage that is not temporary.
void CPlvBinDataMapper::_Prepare()
{
    if (m_manager == nullptr || m_file == nullptr) {
        KwzRaiseError(kErrorWrite);
        return;
    }
    m_fileStorage = m_manager->_FindStorage(m_file, true);
    if (m_fileStorage == 0) {
        KwzRaiseError(kErrorWrite);
        return;
    }
    m_sourceStorage = m_fileStorage;
    CPlvBook* book = m_file->_GetBook();
    CKwzStorage* own = book != nullptr && !book->_IsTempStorage() ? book->_GetStorage() : nullptr;
    if (own != nullptr && own->_GetIStorage() != nullptr) {
        m_sourceStorage = m_manager->_FindStorage(own, true);
        if (m_sourceStorage == 0) {
            KwzRaiseError(kErrorWrite);
            return;
        }
        // Looked up again after the book's storage was found, so that the index is the one valid
        // with both storages known to the manager.
        m_fileStorage = m_manager->_FindStorage(m_file, true);
    }
    const wchar_t* password = book != nullptr ? book->GetPassword() : nullptr;
    // An empty password becomes null, so the other methods need only test for null.
    m_password = password != nullptr && password[0] != L'\0' ? password : nullptr;
    m_asCopy = m_file->_AsCopy();
    // The mode -1 only asks for the storage's compression; 0 and 1 set it, as in _SetCompressMode.
    m_compressMismatch = m_file->_IsCompressing() != m_manager->_StgCompressMode(m_fileStorage, -1);
    m_encryptVersion = static_cast<int32_t>(m_file->_GetEncryptVer());
}

// Builds the map for a save: settles which payloads stay in the book's storage, makes one entry
// for each distinct payload and gives each entry a target in the file's storage. All ids must have
// been added before, since later ones get no entry.
void CPlvBinDataMapper::_CreateFileMap()
{
    const std::vector<uint32_t>& saving = _GetSavingIDs();
    if (saving.empty())
        return;
    _Prepare();
    if (!m_asCopy) {
        // What the book keeps in its own storage and the document does not take as it is
        // moves to the temporary storage first.
        uint32_t position = m_manager->_GetFirstID();
        while (position != 0) {
            uint32_t id = 0;
            // Moves position on to the next id before the item is touched, so moving the item does
            // not disturb the walk.
            const PLVBINDATA address = m_manager->_GetNextID(position, id);
            const CPlvBinDataItem* item = m_manager->_GetItem(address);
            // Payloads in other storages and links have nothing to move out of the book's storage.
            if (address.storage != m_sourceStorage || item == nullptr || item->_IsLink())
                continue;
            // A password moves every embedded payload out; without one, only those go that the
            // document does not save or whose compression follows a mode that differs from the
            // file's.
            if ((m_compressMismatch && item->_GetCmp() == 0) || m_password != nullptr ||
                !std::binary_search(saving.begin(), saving.end(), id))
                m_manager->_MoveToTemp(address);
        }
    }
    // Built apart from m_entries, which stays unchanged if memory runs out or there are too many
    // entries.
    std::vector<FILEMAP> entries;
    try {
        entries.reserve(saving.size());
        for (uint32_t id : saving) {
            const PLVBINDATA address = m_manager->_GetData(id);
            if (!address._IsNull())
                entries.push_back(FILEMAP{address, PLVBINDATA{}});
        }
    } catch (const std::bad_alloc&) {
        KwzRaiseError(kErrorMemory);
        return;
    }
    std::sort(entries.begin(), entries.end(),
              [](const FILEMAP& a, const FILEMAP& b) { return AddressLess(a.source, b.source); });
    // Several ids may share one payload, which is written once: if ids 3 and 8 have the same
    // address and 5 another, two entries remain and _FindFileID answers the same number for 3 and
    // 8.
    entries.erase(std::unique(entries.begin(), entries.end(),
                              [](const FILEMAP& a, const FILEMAP& b) { return a.source == b.source; }),
                  entries.end());
    // A file id beyond 16 bits would be written as another payload's.
    if (entries.size() > kMaxEntries) {
        KwzRaiseError(kErrorWrite);
        return;
    }
    m_entries = std::move(entries);
    for (size_t j = 0; j < m_entries.size(); ++j) {
        FILEMAP& entry = m_entries[j];
        // A payload already in the file's storage stays where it is. The added reference matches
        // the one _Release drops for each target.
        if (entry.source.storage == m_fileStorage) {
            entry.target = entry.source;
            m_manager->_IncRef(entry.source);
            continue;
        }
        const CPlvBinDataItem* source = m_manager->_GetItem(entry.source);
        // The new item gets the entry's file id, position plus one. A source without an item gives
        // 0 and ends the save with the same error as a refused item.
        const uint16_t item =
            source != nullptr ? m_manager->_StgNewBinItem(m_fileStorage, *source, false, static_cast<uint16_t>(j + 1))
                              : 0;
        if (item == 0) {
            KwzRaiseError(kErrorWrite);
            return;
        }
        entry.target = PLVBINDATA{m_fileStorage, item};
    }
    // Records the count where _ArchiveContent looks it up when the document is loaded.
    m_file->_GetShapeMapper().SetIDMapCount(KWZ_IDMAP_BINDATA, static_cast<uint32_t>(m_entries.size()));
}

// A payload without an entry gives -1 + 1 = 0, the number for no payload.
uint32_t CPlvBinDataMapper::_FindFileID(uint32_t dataID) const
{
    if (dataID == 0 || m_manager == nullptr)
        return 0;
    return static_cast<uint32_t>(_FindEntry(m_manager->_GetData(dataID)) + 1);
}

// File id 1 is the first entry. Numbers beyond the map and entries left without a target answer 0,
// so a bad number in a document leads to no payload.
uint32_t CPlvBinDataMapper::_GetDataID(uint32_t fileID)
{
    if (fileID == 0 || fileID > m_entries.size() || m_manager == nullptr)
        return 0;
    const PLVBINDATA& target = m_entries[fileID - 1].target;
    return target._IsNull() ? 0 : m_manager->_AddID(target, true);
}

// The block's parent element differs by direction: when storing it is the element that receives
// the new list, when loading it is the list itself, whose count is read from it.
void CPlvBinDataMapper::_SerializeContentList(CPlvXMLBlock& block)
{
    IKWZXMLElement* parent = block._GetParentElement();
    if (parent == nullptr || m_manager == nullptr)
        return;
    if (block.IsStoring()) {
        if (m_entries.empty())
            return;
        CKwzComPtr<IKWZXMLElement> list(block.CreateElementNS(L"m:ContentList"));
        if (!list)
            return;
        block.SetAttribute(list, L"m:count", static_cast<int32_t>(m_entries.size()));
        // The items write themselves below the block's parent element, so the list takes that role
        // for the loop and the former parent is put back afterwards.
        block._SetParentElement(list);
        for (const FILEMAP& entry : m_entries) {
            if (CPlvBinDataItem* item = m_manager->_GetItem(entry.target))
                item->_SerializePLVX(block);
        }
        block._SetParentElement(parent);
        if (list->hasChildNodes())
            parent->appendChild(list);
        return;
    }
    uint32_t count = 0;
    // A count that is missing, zero or refused by the range leaves the map as it was.
    if (!block.GetAttribute(parent, L"m:count", count, 0, kMaxEntries) || count == 0)
        return;
    _Prepare();
    try {
        m_entries.assign(count, FILEMAP{});
    } catch (const std::bad_alloc&) {
        KwzRaiseError(kErrorMemory);
        return;
    }
    // When the file's storage is itself the temporary one, the payloads can stay in it and need no
    // second item.
    const bool keepInFile = m_manager->_GetTempStorage() == m_manager->_GetStorage(m_fileStorage);
    size_t j = 0;
    // Other nodes are passed over without using up an entry. If the list holds fewer items than
    // its count, the remaining entries stay null, and _GetDataID answers 0 for them.
    for (CKwzComPtr<IKWZXMLNode> node(parent->getFirstChild()); node && j < count; node = node->getNextSibling()) {
        auto* element = node->getNodeType() == KWZXML_ELEMENT_NODE
                            ? dynamic_cast<IKWZXMLElement*>(static_cast<IKWZXMLNode*>(node))
                            : nullptr;
        if (element == nullptr || std::wcscmp(element->getTagName(), L"m:content") != 0)
            continue;
        CPlvBinDataItem read;
        block._SetParentElement(element);
        read._SerializePLVX(block);
        block._SetParentElement(parent);
        FILEMAP& entry = m_entries[j++];
        const uint16_t source = m_manager->_StgNewBinItem(m_fileStorage, read, true, kNoContentID);
        if (source == 0) {
            KwzRaiseError(kErrorWrite);
            return;
        }
        entry.source = PLVBINDATA{m_fileStorage, source};
        if (keepInFile) {
            entry.target = entry.source;
            // Source and target name the same item here, and _Release drops both after a load, so
            // the item needs a second reference.
            m_manager->_IncRef(entry.target);
            continue;
        }
        // Creates only the item in the temporary storage; _ReadPackageData brings its data.
        const uint16_t target = m_manager->_StgNewBinItem(kTempStorage, read, false, kNoContentID);
        if (target == 0) {
            KwzRaiseError(kErrorWrite);
            return;
        }
        entry.target = PLVBINDATA{kTempStorage, target};
    }
}

// True when there is nothing to embed, which includes a map of links only. Otherwise the first
// entry that fails ends the walk with false, and the entries after it are not written.
bool CPlvBinDataMapper::_WritePackageData(CPlvXMLBlock& block)
{
    if (m_manager == nullptr)
        return true;
    const bool anyData = std::any_of(m_entries.begin(), m_entries.end(), [this](const FILEMAP& entry) {
        const CPlvBinDataItem* item = m_manager->_GetItem(entry.target);
        return item != nullptr && !item->_IsLink();
    });
    if (!anyData)
        return true;
    for (const FILEMAP& entry : m_entries) {
        CPlvBinDataItem* target = m_manager->_GetItem(entry.target);
        CPlvBinDataItem* source = m_manager->_GetItem(entry.source);
        if (target == nullptr || source == nullptr)
            return false;
        // A target that shares the storage of its source already has the data and saves itself;
        // any other takes it from the source on the way into the package.
        const bool written = entry.source.storage == entry.target.storage ? target->_SaveToPackage(block)
                                                                          : target->_TransferToPackage(block, *source);
        if (!written)
            return false;
    }
    return true;
}

// Fills the targets that _SerializeContentList placed in another storage; entries whose source and
// target share a storage need no copy.
void CPlvBinDataMapper::_ReadPackageData(CPlvXMLBlock& block)
{
    if (m_manager == nullptr)
        return;
    for (const FILEMAP& entry : m_entries) {
        if (entry.source.storage == entry.target.storage)
            continue;
        CPlvBinDataItem* source = m_manager->_GetItem(entry.source);
        CPlvBinDataItem* target = m_manager->_GetItem(entry.target);
        if (source == nullptr || target == nullptr || !source->_IsStored())
            continue;
        // Both steps must succeed: the source takes its data from the package, then the target
        // takes it from the source.
        if (source->_LoadFromPackage(block) &&
            target->_TransferData(*source, m_password, m_password, m_encryptVersion, m_encryptVersion))
            continue;
        // A payload the package cannot give is told of, and the map opens without it. Its
        // item keeps no data, not even an empty local copy made by asking for its file,
        // so a save refuses it rather than write it empty.
        if (source->_IsEmbedding()) {
            target->_SetState(PLVBINDATA_STATE_FAILED);
            PlvLeftOutFiles::Note();
        }
    }
}

// The counterpart of _SerializeContentList for data blocks. The items follow one another without a
// count of their own, so on loading the shape mapper must already hold the number of payloads.
void CPlvBinDataMapper::_ArchiveContent(CPlvDataBlock& block)
{
    if (m_manager == nullptr)
        return;
    if (block.IsStoring()) {
        if (m_entries.empty())
            return;
        for (const FILEMAP& entry : m_entries)
            if (CPlvBinDataItem* item = m_manager->_GetItem(entry.target))
                item->_Serialize(block);
        _SetCompressMode(m_file->_IsCompressing());
        return;
    }
    const uint32_t count = std::min<uint32_t>(m_file->_GetShapeMapper().GetIDMapCount(KWZ_IDMAP_BINDATA), kMaxEntries);
    if (count == 0)
        return;
    _Prepare();
    try {
        m_entries.assign(count, FILEMAP{});
    } catch (const std::bad_alloc&) {
        KwzRaiseError(kErrorMemory);
        return;
    }
    // With a password or for a copy, the payloads get a second item in the temporary storage;
    // otherwise they stay in the file's storage and source and target are the same.
    const uint16_t keeping = m_password != nullptr || m_asCopy ? kTempStorage : m_fileStorage;
    for (FILEMAP& entry : m_entries) {
        CPlvBinDataItem read;
        read._Serialize(block);
        const uint16_t source = m_manager->_StgNewBinItem(m_fileStorage, read, true, kNoContentID);
        if (source == 0) {
            KwzRaiseError(kErrorWrite);
            return;
        }
        entry.source = PLVBINDATA{m_fileStorage, source};
        if (keeping == m_fileStorage) {
            entry.target = entry.source;
            m_manager->_IncRef(entry.target);
            continue;
        }
        const uint16_t target = m_manager->_StgNewBinItem(kTempStorage, read, false, kNoContentID);
        if (target == 0) {
            KwzRaiseError(kErrorWrite);
            return;
        }
        entry.target = PLVBINDATA{kTempStorage, target};
    }
    _SetCompressMode(m_file->_IsCompressing());
}

// Writes the payloads into the file's storage once _CreateFileMap has set the targets. Entries
// that lack an item are passed over.
void CPlvBinDataMapper::_WriteStorageData()
{
    if (m_manager == nullptr)
        return;
    for (const FILEMAP& entry : m_entries) {
        CPlvBinDataItem* target = m_manager->_GetItem(entry.target);
        CPlvBinDataItem* source = m_manager->_GetItem(entry.source);
        if (target == nullptr || source == nullptr)
            continue;
        if (entry.source.storage == entry.target.storage)
            target->_SaveToStorage(m_password, m_encryptVersion);
        else
            target->_TransferData(*source, nullptr, m_password, 0, m_encryptVersion);
    }
}

// Copies the payloads that _ArchiveContent gave a separate target; the others are used where they
// are.
void CPlvBinDataMapper::_ReadStorageData()
{
    if (m_manager == nullptr)
        return;
    for (const FILEMAP& entry : m_entries) {
        if (entry.source.storage == entry.target.storage)
            continue;
        CPlvBinDataItem* source = m_manager->_GetItem(entry.source);
        CPlvBinDataItem* target = m_manager->_GetItem(entry.target);
        if (source != nullptr && target != nullptr)
            target->_TransferData(*source, m_password, m_password, m_encryptVersion, m_encryptVersion);
    }
}

// After a save that keeps its storage and has no password, the book's ids move to the payloads in
// the saved file. A copy leaves them alone unless allowCopy is set. This has to come before
// _Release, which empties the map.
void CPlvBinDataMapper::_EndSave(bool allowCopy)
{
    if (m_manager != nullptr && !m_entries.empty() && m_storageKept && m_password == nullptr &&
        (!m_asCopy || allowCopy)) {
        for (uint32_t id : _GetSavingIDs()) {
            const int32_t at = _FindEntry(m_manager->_GetData(id));
            if (at < 0)
                continue;
            const PLVBINDATA target = m_entries[static_cast<size_t>(at)].target;
            // Ids whose payload is already in the target storage keep their address.
            if (m_manager->_GetData(id).storage != target.storage)
                m_manager->_SetID(id, target, false);
        }
    }
    _Release();
}

void CPlvBinDataMapper::_EndLoad()
{
    _Release();
}

// Drops the references the map holds. On a save these are the targets only, since the sources
// belong to the book; on a load both items were made for the map. The file must therefore still
// report the direction it had when the entries were built.
void CPlvBinDataMapper::_Release()
{
    if (m_manager == nullptr || m_file == nullptr) {
        m_entries.clear();
        return;
    }
    const bool saving = m_file->_IsStoring();
    for (const FILEMAP& entry : m_entries) {
        if (!saving && !entry.source._IsNull())
            m_manager->_DecRef(entry.source, false);
        if (!entry.target._IsNull())
            m_manager->_DecRef(entry.target, false);
    }
    // Emptying the map makes a second call harmless, such as the destructor's after _EndSave.
    m_entries.clear();
}

void CPlvBinDataMapper::_SetCompressMode(bool on)
{
    if (m_manager != nullptr)
        m_manager->_StgCompressMode(m_fileStorage, on ? 1 : 0);
}

// Asks the manager without changing the mode. The answer concerns the storage found by _Prepare,
// and is false without a manager.
bool CPlvBinDataMapper::_IsCompressMode()
{
    return m_manager != nullptr && m_manager->_StgCompressMode(m_fileStorage, -1);
}
