// Copies of attached files handed to the host to open: each copy lies in a numbered
// sub-folder of the attachment folder under the temporary folder, under the
// attachment's own file name. The manager remembers every copy with its sheet, the
// instance GUID of its binary data and its file status, so that opening the same data
// again reuses the copy while it exists, and a copy another application has saved is
// noticed: its sheet is marked modified and its data takes the copy as current.
//
// Names come from documents: only their last component is used, names that cannot be
// made safe are refused, folders are made owner-only, copies are created exclusively
// without following links, and a copy must lie inside the attachment folder.
#pragma once

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <list>
#include <string>

#include "engine/view/IPlvOpenAttachmentFileManager.h"
#include "foundation/KwzTypes.h"

class CPlvOpenAttachmentFileManager : public IPlvOpenAttachmentFileManager {
public:
    // Characters of the attachment folder and of a copy's path, terminator included.
    static constexpr size_t kPathSize = 1024;
    // Numbered sub-folders tried for one name: 0 to kMaxNumber.
    static constexpr int kMaxNumber = 64;

    // One written copy.
    struct GARBAGE {
        int32_t sheetID;
        _GUID dataGUID;
        std::wstring path;
        // The path in the form the file system takes, made once: every check stats it.
        std::string narrowPath;
        // The copy's status when it was written or last found changed, at full
        // resolution: an edit within the same second still differs.
        timespec modified;
        int64_t size;
    };

    CPlvOpenAttachmentFileManager();
    ~CPlvOpenAttachmentFileManager() override = default;
    CPlvOpenAttachmentFileManager(const CPlvOpenAttachmentFileManager&) = delete;
    CPlvOpenAttachmentFileManager& operator=(const CPlvOpenAttachmentFileManager&) = delete;

    // Not reference counted: the engine miscellany holds the one manager.
    PRESULT QueryInterface(const _GUID& iid, void** object) override;
    uint64_t AddRef() override { return 1; }
    uint64_t Release() override { return 1; }

    // The path of an existing copy of the data, else a new copy of dataFile in the
    // lowest free numbered folder; null when nothing safe could be written.
    const wchar_t* WriteAttachmentFile(int32_t sheetID, const _GUID& dataGUID, const wchar_t* dataFile,
                                       const wchar_t* fileName) override;
    // The path of the first copy of the data whose file exists; false when there is
    // none or it does not fit capacity characters with the terminator.
    bool GetAttachmentFilePath(const _GUID& dataGUID, wchar_t* buffer, size_t capacity) override;
    // Deletes every copy and every copy's sheet entry.
    void RemoveSheetFiles(int32_t sheetID) override;
    // Removes the attachment folder's whole tree (links themselves, never what they
    // name) and forgets every copy.
    void DeleteAllFiles() override;
    // Marks the sheet and the data of every copy changed since it was written or last
    // noticed, and whose file holds at least one byte. Always true.
    bool UpdateChangedFiles() override;

    const wchar_t* _GetAttachmentFolder() const { return m_folder.c_str(); }
    const std::list<GARBAGE>& _GetFiles() const { return m_files; }

    // The file name reduced to its last component; empty when none is left that is safe.
    static std::wstring _SafeFileName(const wchar_t* fileName);

private:
    const GARBAGE* _FindByGUID(const _GUID& dataGUID) const;
    // Makes the owner-only numbered folder n and answers the copy's path in it; false
    // when it does not fit, cannot be made or does not lie inside the attachment folder.
    bool _MakeFilePath(const std::wstring& fileName, int number, std::wstring& path) const;
    int32_t _GetSheetIDByPath(const std::wstring& path) const;
    _GUID _GetGUIDByPath(const std::wstring& path) const;
    static void _MarkAttachmentChanged(int32_t sheetID, const _GUID& dataGUID);

    std::wstring m_folder;  // empty when the folder does not fit kPathSize
    std::wstring m_prefix;
    std::list<GARBAGE> m_files;
};
