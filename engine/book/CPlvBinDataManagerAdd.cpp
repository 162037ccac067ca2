// How payloads come into the manager: files embedded or linked, library resources,
// online placeholders and their arriving data, copies; and the look-ups that let the
// same file or resource be shared instead of added twice.
#include <cwchar>
#include <filesystem>
#include <optional>
#include <system_error>

#include "engine/book/CPlvBinDataManager.h"
#include "engine/book/PlvBinDataPaths.h"
#include "engine/styles/IPlvFileSignManager.h"
#include "foundation/KwzFile.h"
#include "foundation/KwzFsPath.h"
#include "foundation/KwzPath.h"
#include "foundation/KwzPathVar.h"

namespace {

// The mode of a payload's local copy.
constexpr mode_t kLocalMode = 0600;
// The signs of the built-in catalogue whose pictures are library files.
constexpr uint32_t kCatalogueFileSign = 0x01 | 0x10;
const wchar_t kOnlinePath[] = L"...";

bool FitsKind(const CPlvBinDataItem& item, bool embedded)
{
    return embedded ? !item._IsLink() : !item._IsEmbedding();
}

// The path cut to what an item keeps.
CKwzStringW KeptPath(const wchar_t* path)
{
    CKwzStringW kept;
    const long length = CKwzStringW::SafeStrlen(path);
    kept.Assign(path != nullptr ? path : L"", length < PLVBINDATA_MAX_PATH ? length : PLVBINDATA_MAX_PATH);
    return kept;
}

// The extension of path without its dot (empty when there is none); false when out of
// memory.
bool SetFormatOf(CPlvBinDataItem& item, const wchar_t* path)
{
    const CommonMain::Util::FilePath parts(path);
    wchar_t ext[KWZ_MAX_PATH] = {};
    parts._GetExt(ext, KWZ_MAX_PATH);
    return item._SetFormat(ext[0] == L'.' ? ext + 1 : L"");
}

// Makes the regular file at source the file at local: renamed within one file system,
// else copied and removed. local gets the mode of the manager's own copies.
bool TakeFile(const wchar_t* local, const wchar_t* source)
{
    const std::optional<std::filesystem::path> file = KwzFsPath(source != nullptr ? source : L"");
    std::error_code error;
    if (!file || !std::filesystem::is_regular_file(std::filesystem::symlink_status(*file, error)))
        return false;
    if (_IntWrename(source, local) == 0) {
        // Made private by the temporary-file service already; the mode only confirms it.
        _IntWchmod(local, kLocalMode);
        return true;
    }
    if (!_IntCopyFileNoFollow(local, source, kLocalMode))
        return false;
    _IntWunlink(source);
    return true;
}

}  // namespace

uint32_t CPlvBinDataManager::_FindByPath(const wchar_t* path, bool embedded)
{
    if (path == nullptr || path[0] == 0)
        return 0;
    const size_t hash = CPlvBinDataItem::_PathHash(path);
    int64_t now = 0;
    int asked = 0;  // 0 not yet, 1 known, -1 not a regular file
    for (uint32_t id = 1; id <= m_ids.size(); ++id) {
        CPlvBinDataItem* item = LiveItem(id);
        if (item == nullptr || item->_IsOnline() || !FitsKind(*item, embedded) || !item->_IsPath(path, hash))
            continue;
        if (asked == 0)
            asked = PlvIsRegularFile(path, &now) ? 1 : -1;
        if (asked == 1 && item->_GetSourceTime() == now)
            return id;
    }
    return 0;
}

uint32_t CPlvBinDataManager::_FindByInstUUID(const _GUID& guid, bool embedded, bool skipOnline)
{
    if (guid == _GUID{})
        return 0;
    for (uint32_t id = 1; id <= m_ids.size(); ++id) {
        CPlvBinDataItem* item = LiveItem(id);
        if (item != nullptr && !(skipOnline && item->_IsOnline()) && FitsKind(*item, embedded) &&
            item->_GetInstUUID() == guid)
            return id;
    }
    return 0;
}

uint32_t CPlvBinDataManager::_FindByResource(const _GUID& resource, const wchar_t* path)
{
    if (resource == _GUID{})
        return 0;
    IPlvFileSignManager* icons = PlvGetSignCatalogue();
    const bool catalogue = icons != nullptr && icons->FindItem(resource) != nullptr;
    const bool hasPath = path != nullptr && path[0] != 0;
    const size_t hash = CPlvBinDataItem::_PathHash(path);
    int64_t now = 0;
    const bool fileNow = hasPath && PlvIsRegularFile(path, &now);
    for (uint32_t id = 1; id <= m_ids.size(); ++id) {
        CPlvBinDataItem* item = LiveItem(id);
        if (item == nullptr || item->_IsOnline() || item->_GetResourceGUID() != resource)
            continue;
        if (catalogue)
            return id;
        if (!hasPath || !item->_IsPath(path, hash))
            continue;
        // A document's picture path is kept as a link; an embedding of the same file
        // serves while the file is unchanged.
        if (item->_IsLink() || (item->_IsEmbedding() && fileNow && item->_GetSourceTime() == now))
            return id;
    }
    return 0;
}

uint32_t CPlvBinDataManager::_NewLink(const wchar_t* path, const _GUID& resource)
{
    CPlvBinDataItem prototype;
    int64_t time = 0;
    PlvIsRegularFile(path, &time);
    prototype._SetTypeWord(PLVBINDATA_TYPE_LINK);
    prototype._SetSourceTime(time);
    prototype._SetResourceGUID(resource);
    if (!prototype._SetPath(path))
        return 0;
    const PLVBINDATA address = _NewTempItem(prototype);
    return address._IsNull() ? 0 : _AddID(address, false);
}

uint32_t CPlvBinDataManager::NewItemFromFile(const CPlvBinDataItem& prototype, const wchar_t* path, bool take)
{
    const PLVBINDATA address = _NewTempItem(prototype);
    CPlvBinDataItem* item = _GetItem(address);
    if (item == nullptr)
        return 0;
    CKwzStringW local;
    if (!item->_GetTempFilePath(local, false) ||
        !(take ? TakeFile(local, path) : _IntCopyFileNoFollow(local, path, kLocalMode))) {
        _DecRef(address, true);
        return 0;
    }
    item->_SetState(PLVBINDATA_STATE_LOADED);
    item->_SetStored(false);
    item->_SetModified(true);
    return _AddID(address, false);
}

uint32_t CPlvBinDataManager::_NewEmbedding(const wchar_t* path, uint32_t flags, const _GUID& resource, bool take)
{
    const CKwzStringW kept = KeptPath(path);
    int64_t time = 0;
    if (!PlvIsRegularFile(kept, &time))
        return 0;
    CPlvBinDataItem prototype;
    prototype._SetTypeWord(static_cast<uint16_t>((flags & ~PLVBINDATA_TYPE_MASK) | PLVBINDATA_TYPE_EMBED));
    prototype._SetSourceTime(time);
    prototype._SetResourceGUID(resource);
    if (!prototype._SetPath(kept) || !SetFormatOf(prototype, kept))
        return 0;
    return NewItemFromFile(prototype, kept, take);
}

uint32_t CPlvBinDataManager::AddFile(const wchar_t* path, uint32_t flags, bool embedded)
{
    if (const uint32_t found = _FindByPath(path, embedded))
        return _AddID(_GetData(found), true);
    return embedded ? _NewEmbedding(path, flags, _GUID{}) : _NewLink(path, _GUID{});
}

uint32_t CPlvBinDataManager::AddTakenFile(const wchar_t* path, uint32_t flags)
{
    // The file is the caller's own: no payload of another file can stand for it.
    return _NewEmbedding(path, flags, _GUID{}, true);
}

uint32_t CPlvBinDataManager::AddLinkFile(const wchar_t* path)
{
    return AddFile(path, 0, false);
}

uint32_t CPlvBinDataManager::AddEmbeddedFile(const wchar_t* path, uint32_t flags)
{
    return AddFile(path, flags, true);
}

uint32_t CPlvBinDataManager::AddResource(const _GUID& resource, const wchar_t* path)
{
    if (const uint32_t found = _FindByResource(resource, path))
        return _AddID(_GetData(found), true);
    IPlvFileSignManager* icons = PlvGetSignCatalogue();
    IPlvFileSignItem* sign = icons != nullptr ? icons->FindItem(resource) : nullptr;
    if (sign != nullptr && (sign->GetType() & kCatalogueFileSign) != 0) {
        wchar_t expanded[KWZ_EXPANDED_PATH_SIZE] = {};
        _IntExpandPath(sign->GetPath(), expanded);
        return _NewLink(expanded, resource);
    }
    // A path named by a document becomes a link: no file enters a book unless the user
    // chose it.
    if (path != nullptr && path[0] != 0 && std::wcscmp(path, kOnlinePath) != 0)
        return _NewLink(path, resource);
    return 0;
}

uint32_t CPlvBinDataManager::AddOnline(uint32_t userID, const _GUID& guid)
{
    if (const uint32_t found = _FindByInstUUID(guid, true, false))
        return _AddID(_GetData(found), true);
    CPlvBinDataItem prototype;
    prototype._SetTypeWord(PLVBINDATA_TYPE_ONLINE);
    prototype._SetInstUUID(guid);
    prototype._SetUserID(userID);
    if (!prototype._SetPath(kOnlinePath))
        return 0;
    const PLVBINDATA address = _NewTempItem(prototype);
    CPlvBinDataItem* item = _GetItem(address);
    if (item == nullptr)
        return 0;
    item->_SetState(PLVBINDATA_STATE_LOADED);
    item->_SetStored(false);
    item->_SetModified(true);
    return _AddID(address, false);
}

bool CPlvBinDataManager::SetOnlineFile(const _GUID& guid, const wchar_t* path, uint32_t flags, const _GUID& resource)
{
    const uint32_t id = _FindByInstUUID(guid, true, false);
    const CKwzStringW kept = KeptPath(path);
    int64_t time = 0;
    CPlvBinDataItem* item = id != 0 ? LiveItem(id) : nullptr;
    if (item == nullptr || !PlvIsRegularFile(kept, &time) || !item->_IsOnline())
        return false;
    item->_SetTypeWord(static_cast<uint16_t>((flags & ~PLVBINDATA_TYPE_MASK) | PLVBINDATA_TYPE_EMBED));
    item->_SetSourceTime(time);
    item->_SetResourceGUID(resource);
    CKwzStringW local;
    if (!item->_SetPath(kept) || !SetFormatOf(*item, kept) || !item->_GetTempFilePath(local, false) ||
        !_IntCopyFileNoFollow(local, kept, 0400))
        return false;
    item->_SetState(PLVBINDATA_STATE_LOADED);
    item->_SetStored(false);
    item->_SetModified(true);
    return true;
}

uint32_t CPlvBinDataManager::CopyData(uint32_t id)
{
    CPlvBinDataItem* old = LiveItem(id);
    if (old == nullptr)
        return 0;
    CPlvBinDataItem prototype;
    prototype._SetTypeWord(old->_GetTypeWord());
    prototype._SetResourceGUID(old->_GetResourceGUID());
    if (!prototype._SetPath(old->_GetPath()) || !prototype._SetFormat(old->_GetFormat()))
        return 0;
    const PLVBINDATA address = _NewTempItem(prototype);
    CPlvBinDataItem* copy = _GetItem(address);
    if (copy == nullptr)
        return 0;
    if (!copy->_TransferData(*old, nullptr, nullptr, 0, 0)) {
        _DecRef(address, true);
        return 0;
    }
    return _AddID(address, false);
}
