// One binary payload of a book: a picture, an attached file, a sign image. The item
// keeps its data in a local copy in the engine's temporary folder, in the stored
// payload of its storage (an entry of the document's package, or a stream of a compound
// storage), or outside the book as a link to a file the user keeps. It knows its kind,
// state and flags, moves its data between those places, and writes and reads itself as
// record 19 and the element "m:content".
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/book/IPlvBinDataManager.h"
#include "foundation/CKwzRect.h"
#include "foundation/CKwzStringW.h"
#include "foundation/KwzTypes.h"

class CPlvBinDataStorage;
class CPlvDataBlock;
class CPlvXMLBlock;

// States (bits 0-3 of the state byte).
inline constexpr uint8_t PLVBINDATA_STATE_NONE = 0;    // no local copy
inline constexpr uint8_t PLVBINDATA_STATE_LOADED = 1;  // local copy present; a link's target found
inline constexpr uint8_t PLVBINDATA_STATE_FAILED = 2;  // a move failed; every later move refuses the item
inline constexpr uint8_t PLVBINDATA_STATE_NOFILE = 3;  // a link reported as having no file
inline constexpr uint8_t PLVBINDATA_STATE_EDITED = 4;  // the copy opened in another application is current
inline constexpr uint8_t PLVBINDATA_STATE_MASK = 0x0F;
// Flags of the state byte.
inline constexpr uint8_t PLVBINDATA_STORED = 0x10;    // the storage holds the payload under the content id
inline constexpr uint8_t PLVBINDATA_MODIFIED = 0x20;  // the local copy is newer than the stored payload

// The record of an item in both document forms.
inline constexpr uint32_t PLV_TAG_BINDATA = 19;
// The longest path kept from a file or an outside caller.
inline constexpr long PLVBINDATA_MAX_PATH = 1023;

class CPlvBinDataItem {
public:
    // Empty strings, dimension -1 x -1, then _Reset.
    CPlvBinDataItem();
    // Deletes the local copy.
    ~CPlvBinDataItem();
    CPlvBinDataItem(const CPlvBinDataItem&) = delete;
    CPlvBinDataItem& operator=(const CPlvBinDataItem&) = delete;

    // Every field back to empty (references 0, so the slot is free), except the user id
    // and the source time.
    void _Reset();

    // ---- Identity and kind --------------------------------------------------------------
    uint16_t _GetType() const { return m_type & PLVBINDATA_TYPE_MASK; }
    uint16_t _GetCmp() const { return m_type & PLVBINDATA_CMP_MASK; }
    uint16_t _GetTypeWord() const { return m_type; }
    void _SetTypeWord(uint16_t type) { m_type = type; }
    bool _IsLink() const { return _GetType() == PLVBINDATA_TYPE_LINK; }
    bool _IsEmbedding() const { return _GetType() == PLVBINDATA_TYPE_EMBED; }
    bool _IsOnline() const { return _GetType() == PLVBINDATA_TYPE_ONLINE; }
    const _GUID& _GetInstUUID() const { return m_instUUID; }
    void _SetInstUUID(const _GUID& guid) { m_instUUID = guid; }
    uint32_t _GetUserID() const { return m_userID; }
    void _SetUserID(uint32_t id) { m_userID = id; }
    const _GUID& _GetResourceGUID() const { return m_resourceGUID; }
    void _SetResourceGUID(const _GUID& guid) { m_resourceGUID = guid; }
    const CKwzStringW& _GetPath() const { return m_path; }
    // At most PLVBINDATA_MAX_PATH characters are kept; false when out of memory.
    bool _SetPath(const wchar_t* path);
    // Exactly this path, whose _PathHash is hash: look-ups over many items compare the
    // hashes first.
    bool _IsPath(const wchar_t* path, size_t hash) const { return m_pathHash == hash && m_path.Compare(path) == 0; }
    static size_t _PathHash(const wchar_t* path);
    const CKwzStringW& _GetFormat() const { return m_format; }
    bool _SetFormat(const wchar_t* format) { return m_format = format; }
    int64_t _GetSourceTime() const { return m_sourceTime; }
    void _SetSourceTime(int64_t seconds) { m_sourceTime = seconds; }
    const CKwzSize& _GetKeptDimension() const { return m_dimension; }
    void _SetDimension(const CKwzSize& size) { m_dimension = size; }

    // ---- Place, references and state -----------------------------------------------------
    uint16_t _GetItemIndex() const { return m_itemIndex; }
    uint16_t _GetStorageIndex() const { return m_storageIndex; }
    bool _IsTempStorage() const { return m_storageIndex == 1; }
    // The storage that holds the item; null for a prototype.
    CPlvBinDataStorage* _GetStorage() const { return m_storage; }
    int32_t _GetRefCount() const { return m_refCount; }
    uint16_t _GetContentID() const { return m_contentID; }
    uint8_t _GetState() const { return m_state & PLVBINDATA_STATE_MASK; }
    void _SetState(uint8_t state)
    {
        m_state = static_cast<uint8_t>((m_state & ~PLVBINDATA_STATE_MASK) | (state & 0x0F));
    }
    bool _IsStored() const { return (m_state & PLVBINDATA_STORED) != 0; }
    void _SetStored(bool on) { SetFlag(PLVBINDATA_STORED, on); }
    bool _IsModified() const { return (m_state & PLVBINDATA_MODIFIED) != 0; }
    void _SetModified(bool on) { SetFlag(PLVBINDATA_MODIFIED, on); }

    // ---- Names and files ---------------------------------------------------------------
    // "content%04X" of the content id, then "." and the format when there is one.
    void _GetContentName(CKwzStringW& out) const;
    // The package entry: "map/content/" and the content name.
    void _GetEntryName(CKwzStringW& out) const;
    // The local copy's name, choosing (and creating, owner-only) a fresh name on first
    // use. With current set, an item edited outside names the copy the attachment opener
    // wrote instead, when that file exists. False for online items and when no name
    // could be had.
    bool _GetTempFilePath(CKwzStringW& out, bool current);
    // Removes the local copy (never a link planted in its place) and forgets its name;
    // then _Reset when asked.
    void _DeleteTempFile(bool reset);
    // The file that holds the data now (a link's target, an embedding's local copy made
    // from the stored payload when needed); only a regular file counts. out, when given,
    // gets its path, or an empty text when the answer is false.
    bool _GetFile(CKwzStringW* out, bool current);
    // The picture's size in 1/7200 inch, measured through the drawing designer once.
    bool _GetDimension(CKwzSize& out);

    // ---- Moves between the local copy and the storage's streams ------------------------
    bool _LoadFromStorage(const wchar_t* password, int32_t version);
    bool _SaveToStorage(const wchar_t* password, int32_t version);
    // The source's local copy becomes this item's.
    bool _TakeOverTempFile(CPlvBinDataItem& source, const wchar_t* password, int32_t version);
    // This item takes over the data of an item of another storage.
    bool _TransferData(CPlvBinDataItem& source, const wchar_t* sourcePassword, const wchar_t* destPassword,
                       int32_t sourceVersion, int32_t destVersion);

    // ---- Moves through the package of the block's document file ------------------------
    bool _LoadFromPackage(CPlvXMLBlock& block);
    // Both answer whether the package has the payload, or needs none (a link, an item
    // of no data of its own); false for an embedding whose data is missing or failed.
    bool _SaveToPackage(CPlvXMLBlock& block);
    bool _TransferToPackage(CPlvXMLBlock& block, CPlvBinDataItem& source);

    // ---- Stored forms ----------------------------------------------------------------
    // Record 19 in the block's direction.
    void _Serialize(CPlvDataBlock& block);
    // "m:content": written as a child of the block's parent element, read from the
    // parent element itself.
    void _SerializePLVX(CPlvXMLBlock& block);

private:
    friend class CPlvBinDataStorage;

    void SetFlag(uint8_t flag, bool on) { m_state = static_cast<uint8_t>(on ? (m_state | flag) : (m_state & ~flag)); }
    // Keeps the storage's count of content ids in step.
    void SetContentID(uint16_t id);
    // The local copy made anew from the file at source; false (state unchanged) when
    // the copy cannot be made.
    bool WriteLocalCopy(const wchar_t* source);
    // The file holding the data now, when the item has a local copy (the copy opened
    // outside, in state 4) and it is a regular file.
    bool CurrentDataFile(CKwzStringW& out);
    // The source's current file added to the block's package under this item's entry
    // name; state 2 when it cannot be.
    bool AddToPackage(CPlvXMLBlock& block, CPlvBinDataItem& source);
    // The source's current file written into this item's stream; sets the stored flag.
    bool WriteStream(CPlvBinDataItem& source, const wchar_t* password, int32_t version);
    // A link read with a document: its target found again beside the document.
    void ResolveLink(const wchar_t* document);
    // The link's path checked against the file system: state 1 or 2.
    bool FindLinkTarget();

    _GUID m_instUUID{};
    uint32_t m_userID = 0;
    uint16_t m_itemIndex = 0;
    uint16_t m_storageIndex = 0;
    // Any number of ids may share an item, so the count is wider than an index.
    int32_t m_refCount = 0;
    uint16_t m_type = 0;
    uint16_t m_contentID = 0;
    uint8_t m_state = 0;
    _GUID m_resourceGUID{};
    CKwzStringW m_path;
    size_t m_pathHash = 0;
    CKwzStringW m_format;
    CKwzSize m_dimension{-1, -1};
    int64_t m_sourceTime = 0;
    uint64_t m_tempFileNumber = 0;
    CPlvBinDataStorage* m_storage = nullptr;
};
