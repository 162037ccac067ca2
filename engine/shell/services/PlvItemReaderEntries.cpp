/*
 * Passes calls made with a window id on to the item reader services and turns the texts they hand
 * out into text records with a length. Texts go out through one helper that checks the record and
 * handle, runs the service call and sets the length; list entries go through a second helper that
 * adds cursor handling on top of it. Texts coming in are first copied into strings of their own,
 * so the services get terminated text. Nothing is kept between calls: a list's position lives in
 * the caller's cursor, and a text's handle goes straight to the caller.
 */
#include "engine/shell/services/PlvItemReaderEntries.h"

#include <limits>
#include <string>

#include "engine/shell/host/PlvHostTexts.h"
#include "engine/shell/services/PlvItemReaderServices.h"

namespace {

// A file name crosses in a path buffer of 1024 characters.
constexpr int64_t kNameLimit = 1023;
// Hyperlink fields and parameter-set texts are read to their full length.
constexpr int64_t kWholeText = std::numeric_limits<int64_t>::max();

// Runs the body that hands a text out into the record, then sets the record's length.
template <class Body>
PRESULT HandOut(PLVTEXTRECORD* record, uint32_t* handle, Body body)
{
    // Checked before body runs, so the lambdas below can pass handle on without testing it
    // themselves.
    if (record == nullptr || handle == nullptr)
        return KWZ_E_POINTER;
    // A body that fails without setting a text leaves null here, not a pointer from an earlier
    // call. The handle is not reset, so after a failure it holds whatever the body left in it.
    record->text = nullptr;
    const PRESULT answer = body(&record->text);
    // Runs after a failure too, so the record does not keep the length of an earlier text beside
    // its new pointer.
    PlvSetRecordLength(record);
    return answer;
}

// The same for a list entry: the cursor goes through a local and is copied back.
template <class Next>
PRESULT HandOutNext(uint32_t* cursor, PLVTEXTRECORD* record, uint32_t* handle, Next next)
{
    if (cursor == nullptr)
        return KWZ_E_POINTER;
    // The cursor is written back whatever the answer is. If it comes in as 3 and next moves it to
    // 4, the caller gets 4 even with a failure answer; if record or handle is null, next never
    // runs and the caller gets 3 back.
    uint32_t at = *cursor;
    const PRESULT answer = HandOut(record, handle, [&](const wchar_t** text) { return next(&at, text); });
    *cursor = at;
    return answer;
}

}  // namespace

PRESULT PlvNotifyTaskInfo(int32_t windowID, int32_t* priority, double* startDate, double* dueDate,
                          int16_t* completionRate, int32_t* duration, int16_t* durationUnit)
{
    // All six outputs are required, and the check comes before the service call, so a missing one
    // means nothing is read or written.
    if (priority == nullptr || startDate == nullptr || dueDate == nullptr || completionRate == nullptr ||
        duration == nullptr || durationUnit == nullptr)
        return KWZ_E_POINTER;
    PLVTASKINFO info{};
    const PRESULT answer = PlvGetTaskInfo(windowID, &info);
    // Only KWZ_S_OK copies the values; with any other answer, a positive one included, the
    // caller's six variables stay as they were.
    if (answer == KWZ_S_OK) {
        *priority = info.priority;
        *startDate = info.startDate;
        *dueDate = info.dueDate;
        *completionRate = info.completionRate;
        *duration = info.duration;
        *durationUnit = info.durationUnit;
    }
    return answer;
}

uint32_t PlvNotifyEnumResource(int32_t windowID)
{
    return PlvEnumResource(windowID);
}

PRESULT PlvNotifyNextResource(int32_t windowID, uint32_t* cursor, PLVTEXTRECORD* text, uint32_t* handle)
{
    // The handle goes in twice: as an argument for the null check, and captured by the lambda,
    // which hands it to the service. Capturing by reference is fine because the lambda runs only
    // during this call.
    return HandOutNext(cursor, text, handle,
                       [&](uint32_t* at, const wchar_t** out) { return PlvNextResource(windowID, at, out, handle); });
}

uint32_t PlvNotifyEnumTextMarker(int32_t windowID)
{
    return PlvEnumTextMarker(windowID);
}

PRESULT PlvNotifyNextTextMarker(int32_t windowID, uint32_t* cursor, PLVTEXTRECORD* text, uint32_t* handle)
{
    return HandOutNext(cursor, text, handle,
                       [&](uint32_t* at, const wchar_t** out) { return PlvNextTextMarker(windowID, at, out, handle); });
}

uint32_t PlvNotifyEnumSignGroup(int32_t windowID)
{
    return PlvEnumSignGroup(windowID);
}

PRESULT PlvNotifyNextSignGroup(int32_t windowID, uint32_t* cursor, PLVTEXTRECORD* text, uint32_t* handle)
{
    return HandOutNext(cursor, text, handle,
                       [&](uint32_t* at, const wchar_t** out) { return PlvNextSignGroup(windowID, at, out, handle); });
}

PRESULT PlvNotifySignGroup(int32_t windowID, const wchar_t* groupGUID, PLVTEXTRECORD* name, uint32_t* handle,
                           uint32_t* type)
{
    // The type pointer reaches the service only through the body, so a null name or handle returns
    // KWZ_E_POINTER with type unwritten.
    return HandOut(name, handle,
                   [&](const wchar_t** out) { return PlvGetSignGroup(windowID, groupGUID, out, handle, type); });
}

uint32_t PlvNotifyEnumSign(int32_t windowID, const wchar_t* groupGUID)
{
    return PlvEnumSign(windowID, groupGUID);
}

PRESULT PlvNotifyNextSign(int32_t windowID, const wchar_t* groupGUID, uint32_t* cursor, PLVTEXTRECORD* text,
                          uint32_t* handle)
{
    return HandOutNext(cursor, text, handle, [&](uint32_t* at, const wchar_t** out) {
        return PlvNextSign(windowID, groupGUID, at, out, handle);
    });
}

PRESULT PlvNotifySignKeyword(int32_t windowID, const wchar_t* groupGUID, const wchar_t* signGUID, PLVTEXTRECORD* text,
                             uint32_t* handle)
{
    return HandOut(text, handle,
                   [&](const wchar_t** out) { return PlvGetSignKeyword(windowID, groupGUID, signGUID, out, handle); });
}

PRESULT PlvNotifySignPicturePath(int32_t windowID, const wchar_t* signGUID, PLVTEXTRECORD* text, uint32_t* handle)
{
    return HandOut(text, handle,
                   [&](const wchar_t** out) { return PlvGetSignPicturePath(windowID, signGUID, out, handle); });
}

PRESULT PlvNotifySignByPicturePath(int32_t windowID, const wchar_t* path, PLVTEXTRECORD* text, uint32_t* handle)
{
    return HandOut(text, handle,
                   [&](const wchar_t** out) { return PlvFindSignByPicturePath(windowID, path, out, handle); });
}

PRESULT PlvNotifyHyperlink(int32_t windowID, uint32_t* type, int32_t* option, PLVTEXTRECORD* link, uint32_t* linkHandle,
                           PLVTEXTRECORD* subject, uint32_t* subjectHandle, PLVTEXTRECORD* text, uint32_t* textHandle)
{
    if (type == nullptr || option == nullptr || link == nullptr || linkHandle == nullptr || subject == nullptr ||
        subjectHandle == nullptr || text == nullptr || textHandle == nullptr)
        return KWZ_E_POINTER;
    // The service works on copies that start with the caller's values, so it can read them as
    // input while a failure leaves the caller's type and option unchanged.
    uint32_t readType = *type;
    int32_t readOption = *option;
    PLVHYPERLINKTEXTS texts{};
    const PRESULT answer = PlvGetHyperlink(windowID, &readType, &readOption, &texts);
    // Only negative answers stop here; a positive one still hands out the results and is returned
    // as it is. On failure the three records and handles are untouched, unlike in HandOut, which
    // clears the text first.
    if (answer < 0)
        return answer;
    *type = readType;
    *option = readOption;
    const std::pair<PLVTEXTRECORD*, const wchar_t*> records[] = {
        {link, texts.link}, {subject, texts.subject}, {text, texts.text}};
    for (const auto& [record, handed] : records) {
        // The pointer must be stored before the length is set, since PlvSetRecordLength is given
        // only the record.
        record->text = handed;
        PlvSetRecordLength(record);
    }
    *linkHandle = texts.linkHandle;
    *subjectHandle = texts.subjectHandle;
    *textHandle = texts.textHandle;
    return answer;
}

PRESULT PlvNotifyMakeHyperlinkText(PLVTEXTRECORD* description, uint32_t* handle, uint32_t type, int32_t option,
                                   const PLVTEXTRECORD* link, const PLVTEXTRECORD* subject, const PLVTEXTRECORD* text)
{
    // The copies are made before HandOut clears description->text, so the inputs are still read
    // correctly if description is the same record as one of them. They outlive the service call,
    // which runs inside HandOut.
    const std::wstring linkText = PlvRecordText(link, kWholeText);
    const std::wstring subjectText = PlvRecordText(subject, kWholeText);
    const std::wstring shownText = PlvRecordText(text, kWholeText);
    return HandOut(description, handle, [&](const wchar_t** out) {
        return PlvMakeHyperlinkText(out, handle, type, option, linkText.c_str(), subjectText.c_str(),
                                    shownText.c_str());
    });
}

PRESULT PlvNotifySetHyperlink(int32_t windowID, const PLVTEXTRECORD* xml)
{
    if (xml == nullptr || xml->text == nullptr)
        return KWZ_E_POINTER;
    // The temporary string lives until the end of this statement, so its pointer stays valid for
    // the whole call.
    return PlvSetHyperlink(windowID, PlvRecordText(xml, kWholeText).c_str());
}

PRESULT PlvNotifyAttachmentCount(int32_t windowID, int32_t* count)
{
    return PlvGetAttachmentCount(windowID, count);
}

PRESULT PlvNotifyAttachmentPath(int32_t windowID, int32_t index, PLVTEXTRECORD* text, uint32_t* handle)
{
    return HandOut(text, handle,
                   [&](const wchar_t** out) { return PlvGetAttachmentPath(windowID, index, out, handle); });
}

PRESULT PlvNotifyAttachmentFile(int32_t windowID, int32_t index, const PLVTEXTRECORD* name, PLVTEXTRECORD* text,
                                uint32_t* handle)
{
    if (name == nullptr || name->text == nullptr)
        return KWZ_E_POINTER;
    // The limit of 1023 leaves room for the terminator in 1024 characters. As above, the name is
    // read before HandOut resets the output record, so both may be the same record.
    const std::wstring fileName = PlvRecordText(name, kNameLimit);
    return HandOut(text, handle, [&](const wchar_t** out) {
        return PlvGetAttachmentFile(windowID, index, fileName.c_str(), out, handle);
    });
}

PRESULT PlvNotifyAttachmentDataID(int32_t windowID, int32_t index, uint32_t* id)
{
    // No text is handed out here, so there is no record to clear or measure, and the service's
    // answer is returned directly.
    return PlvGetAttachmentDataID(windowID, index, id);
}
