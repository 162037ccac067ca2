/*
 * Manages where a payload's data lies: it names, creates and deletes the local copy, checks a
 * link's target and has the picture measured. _GetFile ties this together, answering with a link's
 * checked path or, for an embedding, with the local copy once _LoadFromStorage has succeeded. The
 * local copy is known by its number, 0 meaning none, and its name is rebuilt from number and
 * format when needed. An item held by a storage reports changes of its content id and its own
 * release to that storage.
 */
#include "engine/book/CPlvBinDataItem.h"

#include <functional>
#include <string_view>

#include "engine/book/CPlvBinDataStorage.h"
#include "engine/book/PlvBinDataPaths.h"
#include "engine/model/PlvPresentFacade.h"
#include "engine/view/IPlvOpenAttachmentFileManager.h"
#include "foundation/KwzFile.h"

namespace {

// Local copies live here under "${Temp}", named "QDM", a number and the format.
const wchar_t kLocalFolder[] = L"PloraVine1/Content/";
const wchar_t kLocalPrefix[] = L"QDM";
// The resolution in which pictures are measured: 1/7200 inch.
constexpr uint32_t kMeasureScale = 7200;

}  // namespace

CPlvBinDataItem::CPlvBinDataItem()
{
    _Reset();
}

CPlvBinDataItem::~CPlvBinDataItem()
{
    // Passing false leaves out _Reset, so a destroyed item makes no call to its storage.
    if (m_tempFileNumber != 0)
        _DeleteTempFile(false);
}

void CPlvBinDataItem::_Reset()
{
    // Both calls to the storage need m_storage and the old index, so they come before the fields
    // are cleared. The file number is dropped here without deleting the file; _DeleteTempFile has
    // to remove a local copy first.
    SetContentID(0);
    if (m_storage != nullptr)
        m_storage->_OnItemFreed(m_itemIndex);
    m_instUUID = _GUID{};
    m_itemIndex = 0;
    m_storageIndex = 0;
    m_refCount = 0;
    m_type = 0;
    m_tempFileNumber = 0;
    m_state = 0;
    m_resourceGUID = _GUID{};
    _SetPath(L"");
    m_format.Empty();
    m_dimension = CKwzSize(-1, -1);
    m_storage = nullptr;
}

bool CPlvBinDataItem::_SetPath(const wchar_t* path)
{
    const long length = CKwzStringW::SafeStrlen(path);
    const bool kept =
        m_path.Assign(path != nullptr ? path : L"", length < PLVBINDATA_MAX_PATH ? length : PLVBINDATA_MAX_PATH);
    // Hashes the text as kept, after any cut, so the hash agrees with m_path when _IsPath compares
    // them.
    m_pathHash = _PathHash(m_path);
    return kept;
}

size_t CPlvBinDataItem::_PathHash(const wchar_t* path)
{
    return std::hash<std::wstring_view>()(path != nullptr ? std::wstring_view(path) : std::wstring_view());
}

void CPlvBinDataItem::SetContentID(uint16_t id)
{
    // Told before the field changes, the storage gets both the old id and the new one.
    if (m_storage != nullptr)
        m_storage->_OnContentIDChange(m_contentID, id);
    m_contentID = id;
}

void CPlvBinDataItem::_GetContentName(CKwzStringW& out) const
{
    // Content id 26 with format "png" gives "content001A.png".
    out.Format(L"content%04X", static_cast<unsigned>(m_contentID));
    if (!m_format.IsEmpty()) {
        out += L'.';
        out += m_format;
    }
}

void CPlvBinDataItem::_GetEntryName(CKwzStringW& out) const
{
    CKwzStringW name;
    _GetContentName(name);
    out = L"map/content/";
    out += name;
}

bool CPlvBinDataItem::_GetTempFilePath(CKwzStringW& out, bool current)
{
    out.Empty();
    if (_IsOnline())
        return false;
    wchar_t name[PLVBINDATA_PATH_SIZE] = {};
    // The format is the name's extension, so the first use creates the very file the
    // local copy will be: the name is ours before anything is written to it.
    m_tempFileNumber = _IntGetTempFileName(kLocalFolder, kLocalPrefix, m_tempFileNumber, m_format, name);
    if (m_tempFileNumber == 0)
        return false;
    out = name;
    // Without an opener, a path from it or a regular file there, the item's own copy stays the
    // answer.
    if (current && _GetState() == PLVBINDATA_STATE_EDITED) {
        IPlvOpenAttachmentFileManager* opener = PlvOpenAttachmentFilesSlot::Get();
        wchar_t opened[PLVBINDATA_PATH_SIZE] = {};
        if (opener != nullptr && opener->GetAttachmentFilePath(m_instUUID, opened, PLVBINDATA_PATH_SIZE) &&
            PlvIsRegularFile(opened))
            out = opened;
    }
    return true;
}

void CPlvBinDataItem::_DeleteTempFile(bool reset)
{
    if (m_tempFileNumber != 0) {
        wchar_t name[PLVBINDATA_PATH_SIZE] = {};
        // The name depends on m_format, so the format must still be the one the copy was created
        // with.
        if (_IntGetTempFileName(kLocalFolder, kLocalPrefix, m_tempFileNumber, m_format, name) != 0)
            _IntWunlink(name);
        m_tempFileNumber = 0;
    }
    if (reset)
        _Reset();
}

bool CPlvBinDataItem::WriteLocalCopy(const wchar_t* source)
{
    CKwzStringW name;
    // Mode 0600 lets only the owner read and write the copy.
    return _GetTempFilePath(name, false) && _IntCopyFileNoFollow(name, source, 0600);
}

bool CPlvBinDataItem::FindLinkTarget()
{
    const bool found = PlvIsRegularFile(m_path);
    // Each check sets the state anew, so a failed link recovers once its target is back.
    _SetState(found ? PLVBINDATA_STATE_LOADED : PLVBINDATA_STATE_FAILED);
    return found;
}

bool CPlvBinDataItem::_GetFile(CKwzStringW* out, bool current)
{
    CKwzStringW path;
    bool found = false;
    if (_IsLink()) {
        // A link in state 3 is not looked for again.
        if (_GetState() != PLVBINDATA_STATE_NOFILE && FindLinkTarget())
            path = m_path;
        found = !path.IsEmpty();
    } else if (_IsEmbedding()) {
        // Loading comes first because it may have to make the local copy that the next two steps
        // name and check.
        found = _LoadFromStorage(nullptr, 0) && _GetTempFilePath(path, current) && PlvIsRegularFile(path);
    }
    if (out != nullptr) {
        if (found)
            *out = path;
        else
            out->Empty();
    }
    return found;
}

bool CPlvBinDataItem::_GetDimension(CKwzSize& out)
{
    // A width of -1 means not yet measured. A failed attempt leaves it so, and the next call tries
    // again.
    if (m_dimension.cx == -1) {
        CKwzStringW file;
        IPresentDesigner* designer = PlvGetPresentDesigner();
        CKwzSize measured(-1, -1);
        if (designer == nullptr || !_GetFile(&file, false) ||
            !designer->MeasureImage(file, measured, kMeasureScale, kMeasureScale))
            return false;
        m_dimension = measured;
    }
    out = m_dimension;
    return true;
}
