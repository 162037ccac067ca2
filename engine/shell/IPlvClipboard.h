// The engine's own clipboard as the editing commands drive it: a copy fills a private
// sheet (the data source) and hands the host the copy's plain text and picture; a paste
// takes a data object over that sheet, which first takes in what another application put
// on the pasteboard since.
#pragma once

#include <cstdint>

#include "foundation/IUnknown.h"

class IPlvMarker;

// What a data object can be made over.
class IDataObject : public IUnknown {};

class IPlvDataSource : public IDataObject {
public:
    // The controller of the private sheet.
    virtual IPlvMarker* GetMarker() = 0;
    // Records the source controller; with copy set, replaces the private sheet's content
    // by the source's selection and hands its text and picture to the host. Answers the
    // data source with a reference for the caller. The third flag is not read.
    virtual IPlvDataSource* CopyFrom(bool copy, IPlvMarker* source, bool unused) = 0;
    // The controller most recently copied from; no reference.
    virtual IPlvMarker* GetSourceMarker() = 0;
};

class IPlvDataObject : public IUnknown {
public:
    // Holds the source (a reference added), forgetting the current controller and the
    // prepared flag; answers whether a source is now held.
    virtual bool SetDataSource(IDataObject* source) = 0;
    virtual int32_t Reserved() = 0;
    // Makes the source's private controller current, taking in newer pasteboard content
    // first. False without a source, and when newer pasteboard content could not be
    // taken in: the held copy then stays as it was.
    virtual bool Prepare(bool unused) = 0;
    // The controller whose sheet holds what is to be pasted; null before Prepare.
    virtual IPlvMarker* GetMarker() = 0;
    virtual bool IsPrepared() = 0;
    // The character (set 515) and paragraph (set 521) formats a paste applies: the topic
    // master's of the kind at level 1 when fromMaster, else the controller's current ones.
    virtual bool GetFormats(IPlvMarker* marker, bool fromMaster, int32_t topicKind) = 0;
    // The current controller's map turned into plain text and read back into it.
    virtual bool ConvertToText() = 0;
    // Empties the text of the current controller's current topic.
    virtual void ClearText() = 0;
};

class IPlvClipboard : public IUnknown {
public:
    // Marks a copy or cut as running (open) or ended; opening drops the held copy.
    virtual void OpenClipboard(bool open) = 0;
    virtual bool IsInternalCopyCut() = 0;
    // Nothing to paste: no held copy and nothing new on the pasteboard.
    virtual bool IsEmpty() = 0;
    // A new data source with an empty private sheet, held by the clipboard in place of
    // the old one; one reference for the caller. Null when it cannot be made.
    virtual IPlvDataSource* CreateDataSource() = 0;
    // A data object over the held copy (made empty when the pasteboard has new content
    // and nothing is held); one reference for the caller. Null when there is nothing to
    // paste.
    virtual IPlvDataObject* GetDataObject() = 0;
    // A new data source with an empty private sheet that the clipboard does not hold, for
    // topics in passage (a copy drag): the held copy stays what the user copied. One
    // reference for the caller; null when it cannot be made.
    virtual IPlvDataSource* CreateScratchSource() = 0;
};
