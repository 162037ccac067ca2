// The binary-data side of a document's id mapping: which payloads a save writes and
// under which file ids, the content list that names them in the package, and the moves
// of their data between the book's storages and the document. A save collects data ids
// (_AddSavingID), builds the file map (_CreateFileMap), writes the list and the payloads
// and ends (_EndSave); a load reads the list, hands out data ids for file ids
// (_GetDataID), copies the payloads out of the package and ends (_EndLoad).
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_set>
#include <vector>

#include "engine/book/PLVBINDATA.h"

class CPlvBinDataManager;
class CPlvDataBlock;
class CPlvNativeFile;
class CPlvXMLBlock;

class CPlvBinDataMapper {
public:
    // One payload of the document: where it lies in the book and its item in the
    // document's storage (saving), or its item in the document and where the book keeps
    // it (loading).
    struct FILEMAP {
        PLVBINDATA source;
        PLVBINDATA target;
    };
    // File ids are 16-bit in the document: a save that needs more fails.
    static constexpr size_t kMaxEntries = 0xFFFF;

    explicit CPlvBinDataMapper(CPlvNativeFile* file);
    // Gives back the references the entries still hold.
    ~CPlvBinDataMapper();
    CPlvBinDataMapper(const CPlvBinDataMapper&) = delete;
    CPlvBinDataMapper& operator=(const CPlvBinDataMapper&) = delete;

    // ---- Collection ----------------------------------------------------------------------
    // Notes a non-zero data id whose payload the save writes.
    void _AddSavingID(uint32_t dataID);
    // The noted ids, ascending.
    const std::vector<uint32_t>& _GetSavingIDs();
    // The entry position of an address, or -1.
    int32_t _FindEntry(const PLVBINDATA& address) const;
    size_t _GetCount() const { return m_entries.size(); }
    const FILEMAP& _GetEntry(size_t index) const { return m_entries[index]; }
    uint16_t _GetFileStorageIndex() const { return m_fileStorage; }

    // Binds the document to the manager and makes one document item per payload the save
    // writes, in address order; throws the archive error when that fails or more than
    // kMaxEntries payloads are needed.
    void _CreateFileMap();
    // Saving: the file id (1-based entry position) of a data id; 0 for 0 and for ids the
    // save does not write.
    uint32_t _FindFileID(uint32_t dataID) const;
    // Loading: a new data id, with its reference, for a file id; 0 outside the list.
    uint32_t _GetDataID(uint32_t fileID);

    // "m:ContentList": written under the block's parent element when there are entries;
    // read from the block's parent element, which is the list.
    void _SerializeContentList(CPlvXMLBlock& block);
    // Every payload into the document's package, after the parts; false, at the first
    // payload whose data cannot be written, so that the save is refused.
    bool _WritePackageData(CPlvXMLBlock& block);
    // Every payload out of the package into the storage that keeps it; each embedding
    // the package cannot give is counted as left out (PlvLeftOutFiles).
    void _ReadPackageData(CPlvXMLBlock& block);
    // The compound-storage form: the entries' items as records, in the block's
    // direction (as many as the binary-data count read before); then the document's
    // storage takes the run's compression.
    void _ArchiveContent(CPlvDataBlock& block);
    // Every payload into the document's storage (compound save): an item already there
    // is stored again in place, any other copied over.
    void _WriteStorageData();
    // Every payload out of the document's storage into the one that keeps it.
    void _ReadStorageData();
    // After a save: unless the book has a password or the save is a copy (allowCopy lifts
    // that), the book's data ids move to the document's items when the document keeps its
    // storage beyond the run; then the entries' references go.
    void _EndSave(bool allowCopy);
    // After a load: the entries' references go; the data ids handed out keep theirs.
    void _EndLoad();
    // Whether the document's storage outlives the run, so that the book's ids may point
    // into it after a save (true unless told otherwise).
    void _SetStorageKept(bool kept) { m_storageKept = kept; }

    // The compress mode of the document's storage.
    void _SetCompressMode(bool on);
    bool _IsCompressMode();

private:
    // Binds the document's storage (and the book's own open compound storage) to the
    // manager and takes the run's password, copy flag and compression over.
    void _Prepare();
    void _Release();

    CPlvNativeFile* m_file;
    CPlvBinDataManager* m_manager;
    uint16_t m_sourceStorage = 0;
    uint16_t m_fileStorage = 0;
    const wchar_t* m_password = nullptr;
    bool m_asCopy = false;
    bool m_compressMismatch = false;
    bool m_storageKept = true;
    int32_t m_encryptVersion = 0;
    std::vector<FILEMAP> m_entries;
    std::unordered_set<uint32_t> m_savingSeen;
    std::vector<uint32_t> m_savingIDs;
    size_t m_savingSorted = 0;
};
