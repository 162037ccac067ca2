// The engine's binary-data manager as books, sheets, topic items, signs, shapes and the
// document files use it: payloads of every open book made from files, links and online
// placeholders, their kinds, states, files and sizes.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/book/IKwzBinDataManager.h"

class CKwzSize;

// Kinds (bits 0-3 of a payload's type word).
inline constexpr uint32_t PLVBINDATA_TYPE_LINK = 0;    // the data stays in the file the path names
inline constexpr uint32_t PLVBINDATA_TYPE_EMBED = 1;   // the book holds the data
inline constexpr uint32_t PLVBINDATA_TYPE_OBJECT = 2;  // carried and stored; its data never moves
inline constexpr uint32_t PLVBINDATA_TYPE_ONLINE = 3;  // placeholder for data that arrives later
inline constexpr uint32_t PLVBINDATA_TYPE_MASK = 0x000F;
// Compression (bits 4-5): 0 follows the storage's setting.
inline constexpr uint32_t PLVBINDATA_CMP_COMPRESS = 0x0010;
inline constexpr uint32_t PLVBINDATA_CMP_NONE = 0x0020;
inline constexpr uint32_t PLVBINDATA_CMP_MASK = 0x0030;
// GetDataFlags: the type word in bits 0-15 and the state in bits 16-19.
inline constexpr uint32_t PLVBINDATA_FLAGS_STATE_SHIFT = 16;

// Characters (with the terminator) of the path buffers the manager fills.
inline constexpr size_t PLVBINDATA_PATH_SIZE = 1024;

class IPlvBinDataManager : public IKwzBinDataManager {
public:
    // AddFile (path, 0, link): the target need not exist.
    virtual uint32_t AddLinkFile(const wchar_t* path) = 0;
    // AddFile (path, flags, embedding).
    virtual uint32_t AddEmbeddedFile(const wchar_t* path, uint32_t flags) = 0;
    // A new embedding that takes over the regular file the caller made for it (a part
    // extracted from a package): the file is moved to be the payload's local copy within
    // one file system, else copied there and removed, so its bytes are written once.
    // 0 on failure, the file left where it was.
    virtual uint32_t AddTakenFile(const wchar_t* path, uint32_t flags) = 0;
    // The file that holds the data now, the copy edited outside included; its path into
    // buffer (PLVBINDATA_PATH_SIZE characters) when one is given.
    virtual bool GetCurrentFile(uint32_t id, wchar_t* buffer) = 0;
    // The kind; 0xFFFFFFFF when the id names nothing.
    virtual uint32_t GetDataType(uint32_t id) = 0;
    // Type word and state (PLVBINDATA_FLAGS_STATE_SHIFT); 0 when the id names nothing.
    virtual uint32_t GetDataFlags(uint32_t id) = 0;
    // Sets the state to bits 16-19 of flags.
    virtual void SetDataFlags(uint32_t id, uint32_t flags) = 0;
    // For a payload that is no link and has its local copy: whether that copy is newer
    // than the stored data.
    virtual void SetModified(uint32_t id, bool modified) = 0;
    virtual uint32_t GetHeldID() = 0;
    // Iteration over the ids of links: the first; then the position given, moving the
    // position to the next (0 after the last).
    virtual uint32_t GetFirstLinkPosition() = 0;
    virtual uint32_t GetNextLink(uint32_t& position) = 0;
    // The target of a link; null for other kinds. Valid until the payload changes.
    virtual const wchar_t* GetLinkTarget(uint32_t id) = 0;
    // A link's new target; its state goes back to 0.
    virtual bool SetLinkTarget(uint32_t id, const wchar_t* path) = 0;
    // The payload's path, any kind; null when the id names nothing.
    virtual const wchar_t* GetDataPath(uint32_t id) = 0;
    // Online: the waiting text; embedding: a name in the temporary folder. Buffer of
    // PLVBINDATA_PATH_SIZE characters.
    virtual bool GetTempFileName(uint32_t id, wchar_t* buffer) = 0;
    // A link's path (true even when the file is gone); an embedding's local copy, made
    // from the stored data when needed. Buffer of PLVBINDATA_PATH_SIZE characters,
    // emptied when the answer is false.
    virtual bool GetFile(uint32_t id, wchar_t* buffer) = 0;
    virtual bool GetInstInfo(uint32_t id, _GUID* guid, uint32_t* userID) = 0;
    // holder = a new reference of id, the old one released; answers whether one is held.
    virtual bool AssignHolder(uint32_t& holder, uint32_t id) = 0;
    // Width and height in 1/7200 inch, measured from the file once.
    virtual bool GetDimension(uint32_t id, CKwzSize& size) = 0;
    virtual bool SetDimension(uint32_t id, const CKwzSize& size) = 0;
    // Look-ups; embedded true accepts every kind but links, false every kind but
    // embeddings. 0 when nothing fits.
    virtual uint32_t FindByPath(const wchar_t* path, bool embedded) = 0;
    virtual uint32_t FindByInstUUID(const _GUID& guid, bool embedded, bool skipOnline) = 0;
    // A new reference of the payload already made from the unchanged file, else a new
    // embedding (a copy of the file) or link. 0 on failure.
    virtual uint32_t AddFile(const wchar_t* path, uint32_t flags, bool embedded) = 0;
    // The payload that shows a library resource: one already made for it, a link to the
    // built-in catalogue's picture, or a link to the path given. 0 when none can be.
    virtual uint32_t AddResource(const _GUID& resource, const wchar_t* path) = 0;
    // A placeholder identified by the GUID and the caller's user id.
    virtual uint32_t AddOnline(uint32_t userID, const _GUID& guid) = 0;
    // The data of an online placeholder has arrived in the file: it becomes an embedding.
    virtual bool SetOnlineFile(const _GUID& guid, const wchar_t* path, uint32_t flags, const _GUID& resource) = 0;
    // Gives the payload the resource GUID when it exists, is not online and has none.
    virtual bool _SetResourceGUIDIfEmpty(uint32_t id, const _GUID& resource) = 0;
};
