// A document: an open map file with its sheets in tab order, its properties, statistics
// and print settings, the path and filter it was read with and its modified state.
#pragma once

#include <cstdint>

#include "foundation/IUnknown.h"

class IKwzParameterSet;
class IPlvBookPrintInfo;
class IPlvBookStatistics;
class IPlvDocSummaryInfo;
class IPlvEngine;
class IPlvSheet;
class IPlvSheetContainer;

// Book flags (GetBookFlags).
inline constexpr uint16_t PLV_BOOK_EDITHOLD = 0x2;     // opened with "edithold": read-only
inline constexpr uint16_t PLV_BOOK_LOADING = 0x10;     // set by the document readers, cleared by the writers
inline constexpr uint16_t PLV_BOOK_COMPOUND = 0x1000;  // cleared by the compound-storage writer
inline constexpr uint16_t PLV_BOOK_SAVED = 0x2000;     // saved other than by autosave

// Characters of the fixed text buffers, terminator included.
inline constexpr uint32_t PLV_BOOK_PATH_SIZE = 1024;
inline constexpr uint32_t PLV_BOOK_FILTER_SIZE = 32;
inline constexpr uint32_t PLV_BOOK_PASSWORD_SIZE = 45;

class IPlvBook : public IUnknown {
public:
    // A new sheet of the container bound to this book, appended to the sheets; the first
    // sheet of a book becomes the active one. Null when the container cannot make one.
    virtual IPlvSheet* NewSheet(IPlvSheetContainer* container) = 0;
    // Releases the sheet with the id (-1: every sheet) and marks the book changed; an
    // unknown id changes nothing.
    virtual void DeleteSheet(int32_t sheetID) = 0;
    virtual uint32_t GetSheetCount() = 0;
    // The 1-based cursor: 1 when there is a sheet, else 0.
    virtual uint32_t EnumSheet() = 0;
    // The sheet at the cursor, which moves on (0 after the last); null and 0 out of range.
    virtual IPlvSheet* NextSheet(uint32_t& cursor) = 0;
    virtual IPlvSheet* GetSheet(uint32_t sheetID) = 0;
    virtual IPlvSheet* GetSheetByUUID(const _GUID& uuid) = 0;
    // Moves the sheet to the 0-based index; false for no sheet, an index past the last or
    // an unknown id.
    virtual bool MoveSheet(uint32_t target, uint32_t sheetID) = 0;
    // No sheet, or one sheet that is empty.
    virtual bool IsEmpty() = 0;
    // The two-bit state; with askSheets a state of 0 asks whether any sheet changed.
    virtual uint8_t IsModified(bool askSheets) = 0;
    // Stores the state's low two bits; with propagate (and a state other than 2) every
    // sheet takes the state too.
    virtual void SetModified(uint8_t state, bool propagate) = 0;
    // A sheet's map changed: the book is changed.
    virtual void MarkSheetChanged() = 0;
    // A sheet's undo or redo came back to the state it was saved in: the book is
    // unchanged again when no sheet and nothing of the book's own changed since.
    virtual void SheetReturnedToSaved() = 0;
    virtual IPlvEngine* GetEngine() = 0;
    // Clears every sheet, then resets the book to one empty sheet.
    virtual void Clear() = 0;
    virtual bool ResetAllViews() = 0;
    virtual uint32_t GetBookID() = 0;
    // Opens or inserts the file through the engine's filter manager. filterID (32
    // characters) may be null or empty: the filter manager then names the file's type
    // into it (into a local buffer for null).
    virtual bool Open(const wchar_t* path, wchar_t* filterID, const wchar_t* options) = 0;
    virtual bool Save(const wchar_t* path, const wchar_t* filterID, const wchar_t* options) = 0;
    virtual const wchar_t* GetPathName() = 0;
    // Keeps at most 1023 characters.
    virtual void SetPathName(const wchar_t* path) = 0;
    virtual IPlvBookStatistics* GetBookStatistics() = 0;
    virtual IPlvDocSummaryInfo* GetDocSummaryInfo() = 0;
    virtual IPlvBookPrintInfo* GetBookPrintInfo() = 0;
    // The book's set (no reference added).
    virtual IKwzParameterSet* GetParameterSet() = 0;
    // Merges the set into the book's and marks the book changed.
    virtual bool SetParameterSet(IKwzParameterSet* set) = 0;
    virtual const wchar_t* GetFilterName() = 0;
    // Keeps at most 31 characters.
    virtual void SetFilterName(const wchar_t* name) = 0;
    virtual const wchar_t* GetPassword() = 0;
    // Keeps at most 44 characters and marks the book changed.
    virtual void SetPassword(const wchar_t* password) = 0;
    // Runs the first sheet's command with the value; false when no command takes it.
    virtual bool RunSheetCommand(int8_t value) = 0;
    // Asks whether to open the file read-only; 0 when nobody answers.
    virtual uint32_t AskOpenReadOnly(const wchar_t* path, const wchar_t* lockUser) = 0;
    virtual uint8_t GetPasswordFlag() = 0;
    // 0 clears the flag and marks the book changed; other values do nothing.
    virtual void ClearPasswordFlag(int32_t value) = 0;
    virtual uint16_t GetBookFlags() = 0;
    virtual void SetBookFlags(uint16_t flags) = 0;
    virtual uint8_t GetSignatureFlag() = 0;
    virtual void SetSignatureFlag(uint8_t flag) = 0;
    // The first active sheet in tab order; null when none is.
    virtual IPlvSheet* GetActiveSheet() = 0;

    virtual ~IPlvBook() = default;
};
