// The keeper of the copies of attachments that the engine wrote and handed to other
// applications to open, as the binary-data items use it: an item whose copy was edited
// outside takes that copy as its current data.
#pragma once

#include <cstddef>
#include <cstdint>

#include "foundation/IUnknown.h"
#include "foundation/KwzSlot.h"

class IPlvOpenAttachmentFileManager : public IUnknown {
public:
    // Writes a copy of the data file under the file name for the sheet and the payload's
    // instance GUID, opens it in its application and answers the copy's path; null when
    // it cannot.
    virtual const wchar_t* WriteAttachmentFile(int32_t sheetID, const _GUID& dataGUID, const wchar_t* dataFile,
                                               const wchar_t* fileName) = 0;
    // Copies the path of the copy written for the payload with that instance GUID (at
    // most capacity characters with the terminator); false when there is none.
    virtual bool GetAttachmentFilePath(const _GUID& dataGUID, wchar_t* buffer, size_t capacity) = 0;
    // Forgets the copies written for the sheet and deletes their files.
    virtual void RemoveSheetFiles(int32_t sheetID) = 0;
    // Deletes every copy with the attachment folder and forgets them.
    virtual void DeleteAllFiles() = 0;
    // Marks the sheet and the data of every copy saved by another application since it
    // was written; always true.
    virtual bool UpdateChangedFiles() = 0;
};

// The making and the end of the engine's attachment manager: the view layer installs
// them, the engine makes its manager when it is built and ends it when it is taken down
// (the copies stay on disk).
struct PLVATTACHMENTMANAGERPROCS {
    IPlvOpenAttachmentFileManager* (*make)() = nullptr;
    void (*destroy)(IPlvOpenAttachmentFileManager* manager) = nullptr;
};
struct PlvAttachmentManagerProcs : KwzSlot<PLVATTACHMENTMANAGERPROCS, PlvAttachmentManagerProcs> {};

// The engine's attachment manager as the binary-data items find it: the engine installs
// its manager when it makes it and takes it out before ending it.
struct PlvOpenAttachmentFilesSlot : KwzSlot<IPlvOpenAttachmentFileManager*, PlvOpenAttachmentFilesSlot> {};
