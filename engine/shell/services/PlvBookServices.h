// The engine-side bodies of the host's book, sheet and view services: creating, opening,
// importing, saving and closing books, managing the sheets of a book, the views of host
// windows, the thumbnails stored in a document package and temporary file names. Each
// works only through the engine's interfaces, finds books by id in the book container
// and sheets by id inside their book, and answers 0, KWZ_E_ABORT when a book, sheet or
// view is missing or the operation fails, or KWZ_E_POINTER for a missing argument.
#pragma once

#include <cstdint>

#include "foundation/KwzTypes.h"

// Exact option texts of the book operations.
inline constexpr const wchar_t* PLV_OPTIONS_NEW_BOOK = L";template:true;default:true";
inline constexpr const wchar_t* PLV_OPTIONS_OPEN_BOOK = L";autosave:false;currentframe:true";
inline constexpr const wchar_t* PLV_OPTIONS_OPEN_BOOK_HOLD = L";autosave:false;currentframe:true;edithold:true";
inline constexpr const wchar_t* PLV_OPTIONS_IMPORT_BOOK = L";autosave:false;fitinsheet:true;currentframe:true";
inline constexpr const wchar_t* PLV_OPTIONS_NEW_SHEET = L"template:true;default:true;fitindefault:true;";
inline constexpr const wchar_t* PLV_OPTIONS_SAVE_BOOK = L"compress:false;backup:false;online:false;prvimage:true;";
// The save options when the user keeps a backup copy (site option 2, bit 0x2).
inline constexpr const wchar_t* PLV_OPTIONS_SAVE_BOOK_BACKUP =
    L"compress:false;backup:true;online:false;prvimage:true;";
inline constexpr const wchar_t* PLV_DEFAULT_TEMPLATE = L"${Contents}/Default.qdmt";
// Characters a title handed to the host may hold, terminator included.
inline constexpr size_t PLV_HOST_TITLE_SIZE = 256;

// A new book with the theme (null: the default) opened into it as a template. A book
// whose open fails is released again and no id is handed out.
PRESULT PlvNewBookFromTheme(uint32_t* bookID, const wchar_t* themePath);
// A new book with the file opened into it (filter id null or empty: detected); the book
// is then not modified. A book whose open fails is released again.
PRESULT PlvOpenBook(const wchar_t* path, uint32_t* bookID, const wchar_t* filterID, bool editHold);
// Opens the file into the book as further content; its flags word is kept. On success
// the book is modified; a failed import removes the sheets it added and leaves the
// modified states as they were.
PRESULT PlvImportIntoBook(const wchar_t* path, uint32_t bookID);
PRESULT PlvCloseBook(uint32_t bookID);
// The book was saved, but one of its sheets' thumbnails could not be drawn: the package
// holds none for it (a success all the same).
inline constexpr PRESULT PLV_S_SAVED_WITHOUT_THUMBNAIL = 1;

// Takes back attachment copies edited outside, then saves unless, unforced, the book is
// unchanged (0, nothing written) or was read by a filter other than the native ones.
// Without a filter id the book is saved in its own format: the one it was opened with,
// the native package for a new book. A save that could not draw a thumbnail answers
// PLV_S_SAVED_WITHOUT_THUMBNAIL.
//
// A copy (recovery copies, text export) is always written and leaves the book as it was:
// still changed, with its format and its file, so the user's own Save still writes.
PRESULT PlvSaveBook(uint32_t bookID, const wchar_t* path, bool forced, const wchar_t* filterID, bool copy = false);
// The book's flags word; 0 for no such book.
uint16_t PlvGetBookFlags(uint32_t bookID);

PRESULT PlvGetSheetCount(uint32_t bookID, uint32_t* count);
// The first active sheet: its id and, with a buffer (PLV_HOST_TITLE_SIZE characters),
// its title cut to 255 characters and that length.
PRESULT PlvGetSelectedSheet(uint32_t bookID, wchar_t* title, int64_t* length, uint32_t* sheetID);
// The 1-based sheet cursor: 1 when the book has sheets, else 0.
uint32_t PlvEnumSheet(uint32_t bookID);
// The id of the sheet at the cursor, which moves on (0 after the last); 0xFFFFFFFF for
// no such book.
uint32_t PlvNextSheetID(uint32_t bookID, uint32_t& cursor);
PRESULT PlvGetSheetGUID(uint32_t bookID, uint32_t sheetID, _GUID* guid);
PRESULT PlvGetSheetTitle(uint32_t bookID, wchar_t* buffer, int64_t* length, uint32_t sheetID);
PRESULT PlvSetSheetTitle(uint32_t bookID, const wchar_t* title, uint32_t sheetID);
// Marks the sheet active and every other sheet of its book inactive.
PRESULT PlvSelectSheet(uint32_t bookID, uint32_t sheetID);
// Adds the template's sheet (null: the default template) to the book, titled when a
// title is given. A template that does not open, or holds more than one sheet, adds
// nothing and answers KWZ_E_ABORT.
PRESULT PlvNewSheetFromTemplate(uint32_t bookID, const wchar_t* title, const wchar_t* templatePath, uint32_t* sheetID);
PRESULT PlvDeleteSheet(uint32_t bookID, uint32_t sheetID);
// Removes every other sheet; always 0.
PRESULT PlvKeepOneSheet(uint32_t bookID, uint32_t sheetID);
// Moves the sheet to the 0-based index. 0 when the sheet stands there afterwards;
// 0x80004004 without the book or the sheet, or for an index at or past the number of
// sheets, which leaves the order unchanged.
PRESULT PlvMoveSheet(uint32_t bookID, uint32_t sheetID, uint32_t index);
// A copy of the sheet in the target book, titled after the source with a number that
// makes it unique, moved to the index when it is in the source book. A copy that fails
// leaves no sheet behind.
PRESULT PlvCopySheet(uint32_t sourceBookID, uint32_t sourceSheetID, uint32_t targetBookID, uint32_t index,
                     uint32_t* newSheetID);

// The thumbnail stored for the sheet index of a document package, copied to the
// destination. With a type pointer the document's kind is written first (2 package,
// 1 compound book, 0 other) and anything but a package answers 0 with nothing written.
// A missing thumbnail answers KWZ_E_ABORT; what a failed extraction wrote is removed.
PRESULT PlvGetThumbnail(const wchar_t* document, const wchar_t* destination, int32_t index, int32_t* type);
// A temporary file name through the foundation (see _IntGetTempFileName) into buffer
// (1024 characters) with its length; answers that function's result.
uint64_t PlvGetTempFileName(const wchar_t* folder, const wchar_t* prefix, uint64_t number, const wchar_t* extension,
                            wchar_t* buffer, int64_t* length);

// The view of the window for the sheet, with the rectangle's origin and size; the
// book's modified state stays as it was although laying out the view marks the sheet.
PRESULT PlvCreateView(uint32_t bookID, uint32_t sheetID, int32_t windowID, int32_t x, int32_t y, int32_t width,
                      int32_t height, int32_t* viewID);
PRESULT PlvDestroyView(uint32_t bookID, uint32_t sheetID, int32_t viewID);
// KWZ_E_POINTER for window 0.
PRESULT PlvDestroyWindowView(int32_t windowID);
