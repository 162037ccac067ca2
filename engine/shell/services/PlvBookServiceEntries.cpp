/*
 * Adapts the host's flat calls to the book, sheet, view and topic-list services. An entry tests
 * the pointers it needs itself, turns text records into strings with Text and unpacks buffer and
 * rectangle records into separate arguments; ids go on unchecked, and the service behind looks
 * them up. The entries hold no state of their own, but two paths depend on order: an open clears
 * the count of left-out files that PlvNotifyLeftOutFiles reads afterwards, and the topic list has
 * to begin before its next calls.
 */
#include "engine/shell/services/PlvBookServiceEntries.h"

#include <cwchar>
#include <string>

#include "engine/book/PlvLeftOutFiles.h"
#include "engine/shell/host/PlvHostTexts.h"
#include "engine/shell/services/CPlvScanNeuronTree.h"
#include "engine/shell/services/PlvBookServices.h"

namespace {

// Characters a text record may bring in: the services' buffers hold 1024.
constexpr int64_t kTextLimit = 1023;

// Returns a string of its own, so the pointer from c_str() holds until the end of the calling
// statement when it is used as a temporary.
std::wstring Text(const PLVTEXTRECORD* record)
{
    return PlvRecordText(record, kTextLimit);
}

}  // namespace

PRESULT PlvNotifyOpenBook(const PLVTEXTRECORD* path, uint32_t* bookID, const wchar_t* filterID, bool editHold)
{
    // Cleared ahead of the argument test, so a refused open also leaves the count at 0 and not at
    // that of an earlier file.
    PlvLeftOutFiles::Clear();
    if (path == nullptr || bookID == nullptr)
        return KWZ_E_POINTER;
    return PlvOpenBook(Text(path).c_str(), bookID, filterID, editHold);
}

uint32_t PlvNotifyLeftOutFiles()
{
    return PlvLeftOutFiles::Count();
}

PRESULT PlvNotifyCloseBook(uint32_t bookID)
{
    return PlvCloseBook(bookID);
}

uint32_t PlvNotifyEnumSheet(uint32_t bookID)
{
    return PlvEnumSheet(bookID);
}

uint32_t PlvNotifyNextSheet(uint32_t bookID, uint32_t* cursor)
{
    // The answer is an id here, so the error code has to be cast to the unsigned return type.
    if (cursor == nullptr)
        return static_cast<uint32_t>(KWZ_E_POINTER);
    return PlvNextSheetID(bookID, *cursor);
}

PRESULT PlvNotifySheetCount(uint32_t bookID, uint32_t* count)
{
    return count != nullptr ? PlvGetSheetCount(bookID, count) : KWZ_E_POINTER;
}

PRESULT PlvNotifySelectedSheet(uint32_t bookID, PLVTEXTBUFFER* title, uint32_t* sheetID)
{
    // Without a title record both pointers go on as null, which PlvGetSelectedSheet takes as no
    // title wanted.
    return PlvGetSelectedSheet(bookID, title != nullptr ? title->text : nullptr,
                               title != nullptr ? &title->length : nullptr, sheetID);
}

PRESULT PlvNotifySheetTitle(uint32_t bookID, PLVTEXTBUFFER* title, uint32_t sheetID)
{
    if (title == nullptr)
        return KWZ_E_POINTER;
    return PlvGetSheetTitle(bookID, title->text, &title->length, sheetID);
}

PRESULT PlvNotifySelectSheet(uint32_t bookID, uint32_t sheetID)
{
    return PlvSelectSheet(bookID, sheetID);
}

PRESULT PlvNotifyCreateView(uint32_t bookID, uint32_t sheetID, int32_t windowID, const PLVVIEWRECT* rect,
                            int32_t* viewID)
{
    if (rect == nullptr || viewID == nullptr)
        return KWZ_E_POINTER;
    return PlvCreateView(bookID, sheetID, windowID, rect->x, rect->y, rect->width, rect->height, viewID);
}

PRESULT PlvNotifyDestroyView(uint32_t bookID, uint32_t sheetID, int32_t viewID)
{
    return PlvDestroyView(bookID, sheetID, viewID);
}

PRESULT PlvNotifyThumbnail(const PLVTEXTRECORD* document, const PLVTEXTRECORD* destination, int32_t* type)
{
    return PlvNotifySheetThumbnail(document, destination, 0, type);
}

PRESULT PlvNotifySheetThumbnail(const PLVTEXTRECORD* document, const PLVTEXTRECORD* destination, int32_t index,
                                int32_t* type)
{
    if (document == nullptr || destination == nullptr)
        return KWZ_E_POINTER;
    return PlvGetThumbnail(Text(document).c_str(), Text(destination).c_str(), index, type);
}

uint64_t PlvNotifyTempFileName(const PLVTEXTRECORD* folder, const PLVTEXTRECORD* prefix, uint64_t number,
                               const PLVTEXTRECORD* extension, PLVTEXTBUFFER* buffer)
{
    if (folder == nullptr || prefix == nullptr || extension == nullptr || buffer == nullptr)
        return 0;
    // A folder record without text is passed on as null and not as an empty string, so the body
    // can tell the two apart.
    const std::wstring folderText = Text(folder);
    return PlvGetTempFileName(folder->text != nullptr ? folderText.c_str() : nullptr, Text(prefix).c_str(), number,
                              Text(extension).c_str(), buffer->text, &buffer->length);
}

PRESULT PlvNotifyDeleteSheet(uint32_t bookID, uint32_t sheetID)
{
    return PlvDeleteSheet(bookID, sheetID);
}

PRESULT PlvNotifyNewSheet(uint32_t bookID, const PLVTEXTRECORD* title, uint32_t* sheetID)
{
    if (title == nullptr || sheetID == nullptr)
        return KWZ_E_POINTER;
    // A record without text gives a null title, which leaves the new sheet the title its template
    // brings; an empty string would be set as the title.
    const std::wstring text = Text(title);
    return PlvNewSheetFromTemplate(bookID, title->text != nullptr ? text.c_str() : nullptr, nullptr, sheetID);
}

PRESULT PlvNotifyMoveSheet(uint32_t bookID, uint32_t sheetID, uint32_t index)
{
    return PlvMoveSheet(bookID, sheetID, index);
}

PRESULT PlvNotifySetSheetTitle(uint32_t bookID, const PLVTEXTRECORD* title, uint32_t sheetID)
{
    if (title == nullptr)
        return KWZ_E_POINTER;
    return PlvSetSheetTitle(bookID, Text(title).c_str(), sheetID);
}

PRESULT PlvNotifyNewBook(const PLVTEXTRECORD* theme, uint32_t* bookID)
{
    if (bookID == nullptr)
        return KWZ_E_POINTER;
    const std::wstring path = Text(theme);
    return PlvNewBookFromTheme(bookID, theme != nullptr ? path.c_str() : nullptr);
}

PRESULT PlvNotifySaveBook(uint32_t bookID, const PLVTEXTRECORD* path, uint32_t forced, const wchar_t* filterID)
{
    const std::wstring text = Text(path);
    // The word holds two separate bits: 1 gives forced alone, 2 copy alone and 3 both.
    return PlvSaveBook(bookID, path != nullptr ? text.c_str() : nullptr, (forced & PLVSAVE_FORCED) != 0, filterID,
                       (forced & PLVSAVE_COPY) != 0);
}

uint16_t PlvNotifyBookFlags(uint32_t bookID)
{
    return PlvGetBookFlags(bookID);
}

PRESULT PlvNotifySheetGUID(uint32_t bookID, uint32_t sheetID, _GUID* guid)
{
    return guid != nullptr ? PlvGetSheetGUID(bookID, sheetID, guid) : KWZ_E_POINTER;
}

PRESULT PlvNotifyTopicListBegin(uint32_t bookID, uint32_t sheetID)
{
    return PlvTopicListBegin(bookID, sheetID);
}

PRESULT PlvNotifyTopicListNext(PLVTEXTRECORD* text, uint32_t* handle, _GUID* guid)
{
    if (text == nullptr || handle == nullptr)
        return KWZ_E_POINTER;
    // Moving and reading are one step here, so a failed read below has already used up its topic
    // and the next call goes on with the one after.
    if (PlvTopicListNext() != KWZ_S_OK)
        return KWZ_E_ABORT;
    const PRESULT result = PlvTopicListCurrent(&text->text, handle, guid);
    // The text pointer is measured only after a success; on a failure the length is 0.
    text->length = result == KWZ_S_OK ? static_cast<int64_t>(std::wcslen(text->text)) : 0;
    return result;
}

void PlvNotifyTopicListEnd()
{
    PlvTopicListEnd();
}
