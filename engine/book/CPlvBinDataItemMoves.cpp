// The moves of an item's data between its local copy, the streams of its storage and
// the entries of a document's package. A failed read, write or copy leaves the item in
// state 2, and every move refuses an item in state 2 on either side, so a failed payload
// is never written over good data. A move into a package answers false for an embedding
// whose data it cannot write, so that the save is refused rather than the payload lost.
#include <fcntl.h>

#include "engine/book/CPlvBinDataItem.h"
#include "engine/book/CPlvBinDataStorage.h"
#include "engine/book/PlvBinDataPaths.h"
#include "engine/files/IPlvNativeFile.h"
#include "engine/model/nerve/CPlvXMLBlock.h"
#include "foundation/KwzFile.h"
#include "storage/cfb/CKwzStream.h"
#include "storage/stream/KwzStreamCopy.h"

namespace {

bool HasPassword(const wchar_t* password)
{
    return password != nullptr && password[0] != 0;
}

// A new, empty, owner-only file at path in place of whatever was there; never
// written through a link.
bool CreateEmptyFile(const wchar_t* path)
{
    _IntWunlink(path);
    const int descriptor = _IntWopen(path, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    return descriptor >= 0 && _IntClose(descriptor) == 0;
}

}  // namespace

bool CPlvBinDataItem::CurrentDataFile(CKwzStringW& out)
{
    // An item that never had a local copy has no data here: asking for its name would
    // only make an empty file.
    return m_tempFileNumber != 0 && _GetTempFilePath(out, true) && PlvIsRegularFile(out);
}

bool CPlvBinDataItem::WriteStream(CPlvBinDataItem& source, const wchar_t* password, int32_t version)
{
    CKwzStringW file;
    if (!_IsEmbedding() || m_storage == nullptr || !source.CurrentDataFile(file))
        return false;
    CKwzStringW name;
    _GetContentName(name);
    CKwzStream stream;
    if (!m_storage->_OpenStream(name, _GetCmp(), stream, true, password, version))
        return false;
    const bool copied = KwzCopyFileToStream(stream, file);
    m_storage->_CloseStream(stream);
    if (copied)
        _SetStored(true);
    return copied;
}

bool CPlvBinDataItem::_LoadFromStorage(const wchar_t* password, int32_t version)
{
    if (_IsOnline())
        return false;
    if (_IsLink() || _IsTempStorage() || _GetState() == PLVBINDATA_STATE_LOADED)
        return true;
    if (_GetState() == PLVBINDATA_STATE_FAILED)
        return false;
    CKwzStringW name;
    CKwzStringW local;
    CKwzStream stream;
    _GetContentName(name);
    if (_IsStored() && _IsEmbedding() && m_storage != nullptr && _GetTempFilePath(local, false) &&
        m_storage->_OpenStream(name, _GetCmp(), stream, false, password, version)) {
        _IntWunlink(local);
        const bool copied = KwzCopyStreamToFile(stream, local);
        m_storage->_CloseStream(stream);
        if (copied) {
            _SetState(PLVBINDATA_STATE_LOADED);
            _SetModified(false);
            return true;
        }
    }
    _SetState(PLVBINDATA_STATE_FAILED);
    return false;
}

bool CPlvBinDataItem::_SaveToStorage(const wchar_t* password, int32_t version)
{
    if (_IsLink() || _IsTempStorage() || _GetState() == PLVBINDATA_STATE_NONE || (_IsStored() && !_IsModified()))
        return true;
    if (_GetState() == PLVBINDATA_STATE_FAILED || !WriteStream(*this, password, version)) {
        _SetState(PLVBINDATA_STATE_FAILED);
        return false;
    }
    _SetModified(HasPassword(password));
    return true;
}

bool CPlvBinDataItem::_TakeOverTempFile(CPlvBinDataItem& source, const wchar_t* password, int32_t version)
{
    if (_IsOnline() || _IsLink())
        return true;
    if (_GetState() == PLVBINDATA_STATE_FAILED || source._GetState() == PLVBINDATA_STATE_FAILED ||
        !source._LoadFromStorage(password, version))
        return false;
    if (_IsEmbedding()) {
        _DeleteTempFile(false);
        m_tempFileNumber = source.m_tempFileNumber;
        source.m_tempFileNumber = 0;
    }
    source._SetState(PLVBINDATA_STATE_NONE);
    _SetState(PLVBINDATA_STATE_LOADED);
    _SetModified(true);
    return true;
}

bool CPlvBinDataItem::_TransferData(CPlvBinDataItem& source, const wchar_t* sourcePassword, const wchar_t* destPassword,
                                    int32_t sourceVersion, int32_t destVersion)
{
    if (_IsLink())
        return true;
    if (_GetState() == PLVBINDATA_STATE_FAILED || source._GetState() == PLVBINDATA_STATE_FAILED)
        return false;
    if (source._IsStored() && !source._IsModified())
        return _TakeOverTempFile(source, sourcePassword, sourceVersion) && _SaveToStorage(destPassword, destVersion);
    // The source's local copy is the current data.
    if (_GetState() == PLVBINDATA_STATE_LOADED)
        _DeleteTempFile(false);
    bool moved = false;
    if (_IsTempStorage()) {
        CKwzStringW file;
        moved = _IsEmbedding() && source.CurrentDataFile(file) && WriteLocalCopy(file);
        if (moved)
            _SetState(PLVBINDATA_STATE_LOADED);
    } else {
        moved = WriteStream(source, destPassword, destVersion);
        if (moved) {
            _SetState(PLVBINDATA_STATE_NONE);
            _SetModified(false);
        }
    }
    if (!moved)
        _SetState(PLVBINDATA_STATE_FAILED);
    return moved;
}

bool CPlvBinDataItem::_LoadFromPackage(CPlvXMLBlock& block)
{
    const uint8_t state = _GetState();
    if (_IsLink() || _IsTempStorage() || state == PLVBINDATA_STATE_LOADED || state == PLVBINDATA_STATE_FAILED)
        return false;
    IPlvNativeFile* file = block._GetMainCtx();
    CKwzStringW entry;
    CKwzStringW local;
    _GetEntryName(entry);
    if (_IsStored() && _IsEmbedding() && file != nullptr && file->HasContentEntry(entry) &&
        _GetTempFilePath(local, false) && CreateEmptyFile(local)) {
        if (file->ExtractContentEntry(entry, local)) {
            _SetState(PLVBINDATA_STATE_LOADED);
            _SetModified(false);
            return true;
        }
        _IntWunlink(local);
    }
    _SetState(PLVBINDATA_STATE_FAILED);
    return false;
}

bool CPlvBinDataItem::_SaveToPackage(CPlvXMLBlock& block)
{
    const uint8_t state = _GetState();
    if (_IsLink() || _IsTempStorage())
        return true;
    // An embedding with no data to write fails the save: a document naming an entry it
    // lacks would lose the payload without a word.
    if (state == PLVBINDATA_STATE_FAILED)
        return !_IsEmbedding();
    if (state == PLVBINDATA_STATE_NONE || (_IsStored() && !_IsModified()))
        return !_IsEmbedding() || _IsStored();
    if (_IsEmbedding() && !AddToPackage(block, *this))
        return false;
    _SetStored(true);
    return true;
}

bool CPlvBinDataItem::AddToPackage(CPlvXMLBlock& block, CPlvBinDataItem& source)
{
    IPlvNativeFile* file = block._GetMainCtx();
    CKwzStringW current;
    CKwzStringW entry;
    _GetEntryName(entry);
    if (file == nullptr || !source.CurrentDataFile(current) || !file->AddContentFile(entry, current)) {
        _SetState(PLVBINDATA_STATE_FAILED);
        return false;
    }
    return true;
}

bool CPlvBinDataItem::_TransferToPackage(CPlvXMLBlock& block, CPlvBinDataItem& source)
{
    if (_IsLink())
        return true;
    if (_GetState() == PLVBINDATA_STATE_FAILED || source._GetState() == PLVBINDATA_STATE_FAILED)
        return !_IsEmbedding();
    if (source._IsStored() && !source._IsModified()) {
        if (_TakeOverTempFile(source, nullptr, 0))
            return _SaveToPackage(block);
        _SetState(PLVBINDATA_STATE_FAILED);
        return !_IsEmbedding();
    }
    if (_GetState() == PLVBINDATA_STATE_LOADED)
        _DeleteTempFile(false);
    if (_IsTempStorage()) {
        CKwzStringW file;
        if (_IsEmbedding() && (!source.CurrentDataFile(file) || !WriteLocalCopy(file) || !AddToPackage(block, *this))) {
            _SetState(PLVBINDATA_STATE_FAILED);
            return false;
        }
        _SetState(PLVBINDATA_STATE_LOADED);
        return true;
    }
    if (_IsEmbedding() && !AddToPackage(block, source))
        return false;
    _SetState(PLVBINDATA_STATE_NONE);
    _SetStored(true);
    _SetModified(false);
    return true;
}
