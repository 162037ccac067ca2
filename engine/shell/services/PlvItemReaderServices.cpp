/*
 * Answers the host's questions about the items on a window's caret topic and about the signs of
 * its sheet, and changes or inserts the topic's hyperlink. Item questions go from window ID to
 * view to a reader, mostly through SelectedSoma; sign questions go through MarkerOf and SignsOf,
 * and through GroupOf where a group is named. A reader is obtained from a getter and remembers the
 * controller of the view it was last asked about, so IsExistSoma has to run before _GetMarker in
 * every call. Texts leave through PlvHandOutText, GUIDs through HandOutGUID, which ends there too.
 */
#include "engine/shell/services/PlvItemReaderServices.h"

#include <string>

#include "engine/book/IPlvBinDataManager.h"
#include "engine/book/IPlvSheet.h"
#include "engine/model/sign/IPlvIconMarker.h"
#include "engine/model/soma/PlvTaskInfo.h"
#include "engine/shell/IPlvEngine.h"
#include "engine/shell/PlvEngineLocator.h"
#include "engine/shell/host/PlvEnginePortal.h"
#include "engine/shell/host/PlvHostTexts.h"
#include "engine/shell/host/PlvParameterSetBridge.h"
#include "engine/shell/services/CPlvSomaReaderHelper.h"
#include "engine/styles/IPlvFileSignManager.h"
#include "engine/styles/signs/CPlvSignManager.h"
#include "engine/text/ctrl/CPlvCtrl.h"
#include "engine/text/field/CPlvFieldParser.h"
#include "engine/view/IPlvOpenAttachmentFileManager.h"
#include "foundation/CKwzStringW.h"
#include "params/sets/CKwzParameterSet.h"

namespace {

// Dates of the task cross as doubles, 0.0 for a date that is not set.
double TaskDate(uint64_t date)
{
    // The marker value is tested before the conversion, otherwise it would reach the host as an
    // ordinary date number. A double holds whole numbers exactly only up to 2^53; larger dates
    // would be rounded.
    return date == PLVTASK_NO_DATE ? 0.0 : static_cast<double>(date);
}

// A window without a view sends null into PlvAsMarker, so callers look at the result and not at
// the view. SignsOf accepts a null marker for this reason.
IPlvMarker* MarkerOf(int32_t windowID)
{
    IPlvMapView* view = PlvFindViewByWindowID(windowID);
    return PlvAsMarker(view != nullptr ? view->_GetMarker() : nullptr);
}

// Every link of the chain may be null, which lets callers write SignsOf(MarkerOf(windowID)) and
// test once at the end.
IPlvSignManager* SignsOf(IPlvMarker* marker)
{
    IPlvSheet* sheet = marker != nullptr ? marker->_GetSheet() : nullptr;
    return sheet != nullptr ? sheet->GetSignManager() : nullptr;
}

// Null without an engine. The functions that fetch a file test it before use; PlvSetHyperlink
// passes it on to the XML reader as it is.
IPlvBinDataManager* BinData()
{
    IPlvEngine* engine = PlvGetEngineInline();
    return engine != nullptr ? engine->_GetBinDataManager() : nullptr;
}

// The group of the GUID text in the window's sheet: KWZ_S_OK with the group, or the
// text's refusal, or KWZ_E_ABORT without view or group.
PRESULT GroupOf(int32_t windowID, const wchar_t* groupGUID, IPlvSignGroup** group)
{
    *group = nullptr;
    _GUID guid{};
    // The text is read before the window is looked up, so a malformed GUID is refused with the
    // reader's own answer whatever the window is.
    if (const PRESULT read = PlvGUIDFromHostText(groupGUID, &guid); read != KWZ_S_OK)
        return read;
    IPlvSignManager* signs = SignsOf(MarkerOf(windowID));
    *group = signs != nullptr ? signs->FindGroup(guid) : nullptr;
    // The group may be used only after KWZ_S_OK; with every other answer it is null, because it
    // was cleared on entry.
    return *group != nullptr ? KWZ_S_OK : KWZ_E_ABORT;
}

// The answer is that of PlvHandOutText, so a text the store refuses fails the calling function as
// well.
PRESULT HandOutGUID(const _GUID& guid, const wchar_t** text, uint32_t* handle)
{
    return PlvHandOutText(PlvHostTextFromGUID(guid), text, handle);
}

// Both are required together: a text without its handle could never be released by the host.
bool HasOut(const void* text, const void* handle)
{
    return text != nullptr && handle != nullptr;
}

// The item of the reader's kind on the caret topic of the window's view, the reader
// keeping the view's controller; null without view, caret topic or item.
template <class Reader>
auto SelectedSoma(int32_t windowID, Reader& reader)
{
    IPlvMapView* view = PlvFindViewByWindowID(windowID);
    // IsExistSoma does two jobs here: it gives the reader this view's controller and tells whether
    // the item exists. The && keeps _GetMarker from being read before that has happened. The
    // return type follows the reader, for example IPlvSomaResource* for the resource reader and
    // IPlvSomaAttachment* for the attachment reader.
    return view != nullptr && reader.IsExistSoma(view) ? reader._GetSelectedSoma(reader._GetMarker()) : nullptr;
}

}  // namespace

// KWZ_E_ABORT covers both a window without a view and a topic without a note; the host cannot tell
// them apart from this answer.
PRESULT PlvIsNotePresent(int32_t windowID)
{
    IPlvMapView* view = PlvFindViewByWindowID(windowID);
    return view != nullptr && PlvGetNoteReader().IsExistSoma(view) ? KWZ_S_OK : KWZ_E_ABORT;
}

// KWZ_S_OK means that the task item exists, not that it lists any resource; PlvEnumResource asks
// for that separately with HasResource.
PRESULT PlvIsResourcePresent(int32_t windowID)
{
    IPlvMapView* view = PlvFindViewByWindowID(windowID);
    return view != nullptr && PlvGetResourceReader().IsExistSoma(view) ? KWZ_S_OK : KWZ_E_ABORT;
}

// Does not use SelectedSoma, because its null would mix up a missing view, which is KWZ_E_ABORT,
// with a missing task, which is a valid answer made of defaults.
PRESULT PlvGetTaskInfo(int32_t windowID, PLVTASKINFO* info)
{
    if (info == nullptr)
        return KWZ_E_POINTER;
    IPlvMapView* view = PlvFindViewByWindowID(windowID);
    if (view == nullptr)
        return KWZ_E_ABORT;
    CPlvResourceReader& reader = PlvGetResourceReader();
    // Called only to give the reader this view's controller; the result is not needed, since a
    // missing item shows as a null task below. Without this call both uses of _GetMarker would
    // work on the controller of an earlier question.
    reader.IsExistSoma(view);
    IPlvSomaResource* task = reader._GetSelectedSoma(reader._GetMarker());
    *info = PLVTASKINFO{0, 0.0, 0.0, -1, 0, 0};
    // Without a task the defaults stand, and the rate of -1 lets the host tell this from a task
    // whose rate is 0.
    if (task != nullptr) {
        info->startDate = TaskDate(task->GetStartDate());
        info->dueDate = TaskDate(task->GetDueDate());
        info->completionRate = static_cast<int16_t>(task->GetCompletionRate());
        info->duration = task->GetDuration();
        info->durationUnit = task->GetDurationUnit();
    }
    // Read outside the task branch because the priority comes from an icon marker and not from the
    // task item. A topic with priority marker 3 and no task answers {3, 0.0, 0.0, -1, 0, 0}.
    info->priority = PlvGetPriorityReader()._GetPriority(reader._GetMarker());
    return KWZ_S_OK;
}

uint32_t PlvEnumResource(int32_t windowID)
{
    IPlvSomaResource* task = SelectedSoma(windowID, PlvGetResourceReader());
    // The 1 is the first cursor value and not a count: a topic with three resources also answers
    // 1.
    return task != nullptr && task->HasResource() ? 1 : 0;
}

PRESULT PlvNextResource(int32_t windowID, uint32_t* cursor, const wchar_t** text, uint32_t* handle)
{
    if (cursor == nullptr || !HasOut(text, handle))
        return KWZ_E_POINTER;
    IPlvSomaResource* task = SelectedSoma(windowID, PlvGetResourceReader());
    if (task == nullptr)
        return KWZ_E_ABORT;
    // The cursor goes in by address and is moved by the item itself, so the host must pass the
    // same variable again to get the following entry.
    return HandOutGUID(task->GetNextResource(cursor), text, handle);
}

uint32_t PlvEnumTextMarker(int32_t windowID)
{
    IPlvTextMarker* marker = SelectedSoma(windowID, PlvGetTextMarkerReader());
    // A marker item that holds no signs answers 0 just like a missing item, so the host does not
    // start a walk.
    return marker != nullptr && marker->HasSigns() ? 1 : 0;
}

PRESULT PlvNextTextMarker(int32_t windowID, uint32_t* cursor, const wchar_t** text, uint32_t* handle)
{
    if (cursor == nullptr || !HasOut(text, handle))
        return KWZ_E_POINTER;
    IPlvTextMarker* marker = SelectedSoma(windowID, PlvGetTextMarkerReader());
    if (marker == nullptr)
        return KWZ_E_ABORT;
    // Works as in PlvNextResource: the item moves the cursor, and this function keeps no position
    // between calls.
    return HandOutGUID(marker->GetNextSign(cursor), text, handle);
}

uint32_t PlvEnumSignGroup(int32_t windowID)
{
    IPlvSignManager* signs = SignsOf(MarkerOf(windowID));
    // The manager's start value is passed on unchanged, and 0 stands for a missing view or sheet
    // too.
    return signs != nullptr ? signs->EnumGroup() : 0;
}

PRESULT PlvNextSignGroup(int32_t windowID, uint32_t* cursor, const wchar_t** text, uint32_t* handle)
{
    if (cursor == nullptr || !HasOut(text, handle))
        return KWZ_E_POINTER;
    IPlvSignManager* signs = SignsOf(MarkerOf(windowID));
    // Without a sign manager nothing touches the cursor, so it keeps the host's value although the
    // answer is KWZ_E_ABORT.
    IPlvSignGroup* group = signs != nullptr ? signs->GetNextGroup(*cursor) : nullptr;
    return group != nullptr ? HandOutGUID(*group->GetGUID(), text, handle) : KWZ_E_ABORT;
}

PRESULT PlvGetSignGroup(int32_t windowID, const wchar_t* groupGUID, const wchar_t** name, uint32_t* handle,
                        uint32_t* type)
{
    if (!HasOut(name, handle) || type == nullptr)
        return KWZ_E_POINTER;
    IPlvSignGroup* group = nullptr;
    // The group is found before type is written, so a failed lookup leaves the host's type as it
    // was.
    if (const PRESULT found = GroupOf(windowID, groupGUID, &group); found != KWZ_S_OK)
        return found;
    *type = group->GetType();
    // A group without a name is not a failure; it is handed out as an empty text. The type has
    // been written by then and stays even if the store refuses the name.
    const wchar_t* text = group->GetName();
    return PlvHandOutText(text != nullptr ? text : L"", name, handle);
}

uint32_t PlvEnumSign(int32_t windowID, const wchar_t* groupGUID)
{
    IPlvSignGroup* group = nullptr;
    const PRESULT found = GroupOf(windowID, groupGUID, &group);
    // Cursor and failure share one number, so a nonzero answer alone does not prove that there is
    // a sign. The host has to rule out the failure code before using the value as a cursor.
    return found == KWZ_S_OK ? group->EnumItem() : static_cast<uint32_t>(found);
}

PRESULT PlvNextSign(int32_t windowID, const wchar_t* groupGUID, uint32_t* cursor, const wchar_t** text,
                    uint32_t* handle)
{
    if (cursor == nullptr || !HasOut(text, handle))
        return KWZ_E_POINTER;
    IPlvSignGroup* group = nullptr;
    // The group is looked up again from its GUID for every sign, so a walk survives between calls
    // only in the host's cursor and ends with KWZ_E_ABORT once the group is gone.
    if (const PRESULT found = GroupOf(windowID, groupGUID, &group); found != KWZ_S_OK)
        return found;
    IPlvSignItem* sign = group->GetNextItem(*cursor);
    return sign != nullptr ? HandOutGUID(*sign->GetGUID(), text, handle) : KWZ_E_ABORT;
}

PRESULT PlvGetSignKeyword(int32_t windowID, const wchar_t* groupGUID, const wchar_t* signGUID, const wchar_t** text,
                          uint32_t* handle)
{
    if (!HasOut(text, handle))
        return KWZ_E_POINTER;
    _GUID guid{};
    if (const PRESULT read = PlvGUIDFromHostText(signGUID, &guid); read != KWZ_S_OK)
        return read;
    IPlvSignGroup* group = nullptr;
    if (const PRESULT found = GroupOf(windowID, groupGUID, &group); found != KWZ_S_OK)
        return found;
    // Searches this group only, while PlvGetSignPicturePath asks the manager and therefore needs
    // no group GUID.
    IPlvSignItem* sign = group->FindItem(guid);
    if (sign == nullptr)
        return KWZ_E_ABORT;
    // A sign without a keyword gives an empty text and KWZ_S_OK; KWZ_E_ABORT is left for a sign
    // that was not found.
    const wchar_t* keyword = sign->GetKeyword();
    return PlvHandOutText(keyword != nullptr ? keyword : L"", text, handle);
}

PRESULT PlvGetSignPicturePath(int32_t windowID, const wchar_t* signGUID, const wchar_t** text, uint32_t* handle)
{
    if (!HasOut(text, handle))
        return KWZ_E_POINTER;
    _GUID guid{};
    if (const PRESULT read = PlvGUIDFromHostText(signGUID, &guid); read != KWZ_S_OK)
        return read;
    IPlvMarker* marker = MarkerOf(windowID);
    IPlvSignManager* signs = SignsOf(marker);
    IPlvSignItem* sign = signs != nullptr ? signs->FindItem(guid) : nullptr;
    if (sign == nullptr)
        return KWZ_E_ABORT;
    // The picture's file: a payload read from a book is copied out to one first (its own
    // path is where it came from when it was added, which need not exist here).
    const wchar_t* path = nullptr;
    // Declared outside the branches because path may still point into it when the text is handed
    // out.
    wchar_t file[PLVBINDATA_PATH_SIZE] = {};
    // An ID of 0 means the sign has no picture data. The built-in icon list is then searched with
    // the same GUID.
    if (const uint32_t picture = sign->GetBinID(); picture != 0) {
        IPlvBinDataManager* data = BinData();
        path = data != nullptr && data->GetFile(picture, file) ? file : nullptr;
    } else {
        IPlvEngine* engine = PlvGetEngineInline();
        IPlvFileSignManager* icons = engine != nullptr ? engine->_GetIconFileManager() : nullptr;
        IPlvFileSignItem* icon = icons != nullptr ? icons->FindItem(guid) : nullptr;
        path = icon != nullptr ? icon->GetPath() : nullptr;
    }
    // A known sign whose file cannot be found gives an empty text, so the host must check for that
    // as well as for the answer.
    return PlvHandOutText(path != nullptr ? path : L"", text, handle);
}

PRESULT PlvFindSignByPicturePath(int32_t windowID, const wchar_t* path, const wchar_t** text, uint32_t* handle)
{
    if (path == nullptr || !HasOut(text, handle))
        return KWZ_E_POINTER;
    IPlvMarker* marker = MarkerOf(windowID);
    IPlvSignManager* signs = SignsOf(marker);
    IPlvSignItem* sign = signs != nullptr ? signs->FindItemByImagePath(path) : nullptr;
    if (sign == nullptr)
        return KWZ_E_ABORT;
    // Copied by value, so the comparisons in the walk below do not depend on the sign object.
    const _GUID guid = *sign->GetGUID();
    // The text goes out before the topic is searched. When no icon marker matches, the answer is
    // KWZ_E_ABORT but the host still holds a text and must release its handle.
    if (HandOutGUID(guid, text, handle) != KWZ_S_OK)
        return KWZ_E_ABORT;
    CPlvNeuron* topic = PlvGetCaretNeuron(marker);
    int32_t cursor = PlvFirstSomaCursor(topic);
    while (IPlvSoma* soma = PlvNextSomaOfKind(topic, cursor, PLVCTRLID_ICONMARKER)) {
        // The cast holds only because the walk asks for PLVCTRLID_ICONMARKER; a change of the kind
        // needs a change of the type here.
        auto* icon = static_cast<IPlvIconMarker*>(soma->GetKindInterface());
        if (icon != nullptr && icon->_GetSignGUID() == guid)
            return KWZ_S_OK;
    }
    return KWZ_E_ABORT;
}

PRESULT PlvGetHyperlink(int32_t windowID, uint32_t* type, int32_t* option, PLVHYPERLINKTEXTS* texts)
{
    if (type == nullptr || option == nullptr || texts == nullptr)
        return KWZ_E_POINTER;
    IPlvSomaHyperlink* hyperlink = SelectedSoma(windowID, PlvGetHyperlinkReader());
    if (hyperlink == nullptr)
        return KWZ_E_ABORT;
    CKwzStringW link;
    CKwzStringW subject;
    CKwzStringW text;
    // Type and option are parsed straight into the host's variables, before any text is handed
    // out.
    CPlvFieldParser::_ParseHyperlink(hyperlink->GetCommand(), *type, *option, link, subject, text);
    // All three texts are handed out before any answer is tested. Joining the calls with && would
    // skip the later ones and leave their fields unset. After KWZ_E_ABORT from here some handles
    // may still be held and need releasing.
    const PRESULT a = PlvHandOutText(static_cast<const wchar_t*>(link), &texts->link, &texts->linkHandle);
    const PRESULT b = PlvHandOutText(static_cast<const wchar_t*>(subject), &texts->subject, &texts->subjectHandle);
    const PRESULT c = PlvHandOutText(static_cast<const wchar_t*>(text), &texts->text, &texts->textHandle);
    return a == KWZ_S_OK && b == KWZ_S_OK && c == KWZ_S_OK ? KWZ_S_OK : KWZ_E_ABORT;
}

PRESULT PlvMakeHyperlinkText(const wchar_t** description, uint32_t* handle, uint32_t type, int32_t option,
                             const wchar_t* link, const wchar_t* subject, const wchar_t* text)
{
    if (!HasOut(description, handle))
        return KWZ_E_POINTER;
    CKwzStringW made;
    if (!CPlvFieldParser::_MakeHyperlink(made, type, option, link, subject, text))
        return KWZ_E_ABORT;
    // The string ends with this call, so the host must read the text kept under the handle.
    return PlvHandOutText(static_cast<const wchar_t*>(made), description, handle);
}

PRESULT PlvSetHyperlink(int32_t windowID, const wchar_t* xml)
{
    IPlvMarker* marker = MarkerOf(windowID);
    CPlvNeuron* topic = PlvGetCaretNeuron(marker);
    // The marker is used below without a further test, resting on the topic having been found
    // through it.
    if (topic == nullptr)
        return KWZ_E_ABORT;
    CKwzParameterSet set;
    // Read before anything is changed, so XML that cannot be read leaves topic and selection as
    // they were.
    if (!PlvParameterSetFromXMLString(xml, set, BinData()))
        return KWZ_E_ABORT;
    int32_t cursor = PlvFirstSomaCursor(topic);
    // Only the first hyperlink item is changed. It is named to the controller directly, so this
    // path needs no selection.
    if (IPlvSoma* hyperlink = PlvNextSomaOfKind(topic, cursor, PLVCTRLID_HYPERLINK)) {
        auto* ctrl = static_cast<CPlvCtrl*>(hyperlink->GetCtrl());
        return marker->_SetCtrlProperty(false, ctrl, set.GetInterface()) ? KWZ_S_OK : KWZ_E_ABORT;
    }
    IPlvRange* range = marker->_GetRange();
    // _InsertSoma is given no topic, so the selection decides where the new item goes and has to
    // be set first.
    range->_SelectNeuron(false, topic);
    return marker->_InsertSoma(false, PLVCTRLID_HYPERLINK, set.GetInterface(), 0) ? KWZ_S_OK : KWZ_E_ABORT;
}

PRESULT PlvGetAttachmentCount(int32_t windowID, int32_t* count)
{
    if (count == nullptr)
        return KWZ_E_POINTER;
    IPlvSomaAttachment* files = SelectedSoma(windowID, PlvGetAttachmentReader());
    // A topic without an attachment item answers KWZ_E_ABORT and not a count of 0; count is then
    // left unwritten.
    if (files == nullptr)
        return KWZ_E_ABORT;
    *count = files->GetFileCount();
    return KWZ_S_OK;
}

PRESULT PlvGetAttachmentPath(int32_t windowID, int32_t index, const wchar_t** text, uint32_t* handle)
{
    if (!HasOut(text, handle))
        return KWZ_E_POINTER;
    IPlvSomaAttachment* files = SelectedSoma(windowID, PlvGetAttachmentReader());
    // The index is not checked here; a null path from the item is what marks it as outside the
    // files.
    const wchar_t* path = files != nullptr ? files->GetFilePath(index) : nullptr;
    return path != nullptr ? PlvHandOutText(path, text, handle) : KWZ_E_ABORT;
}

PRESULT PlvGetAttachmentFile(int32_t windowID, int32_t index, const wchar_t* name, const wchar_t** text,
                             uint32_t* handle)
{
    if (name == nullptr || !HasOut(text, handle))
        return KWZ_E_POINTER;
    CPlvAttachmentReader& reader = PlvGetAttachmentReader();
    IPlvSomaAttachment* files = SelectedSoma(windowID, reader);
    if (files == nullptr)
        return KWZ_E_ABORT;
    // The reader still holds the controller that SelectedSoma gave it, which is why the reader is
    // kept in a local here.
    IPlvMarker* marker = reader._GetMarker();
    const uint32_t id = files->GetFileBinDataID(index);
    IPlvBinDataManager* data = BinData();
    IPlvEngine* engine = PlvGetEngineInline();
    IPlvOpenAttachmentFileManager* opener = engine != nullptr ? engine->_GetOpenAttachmentFileManager() : nullptr;
    IPlvSheet* sheet = marker->_GetSheet();
    wchar_t file[PLVBINDATA_PATH_SIZE] = {};
    _GUID uuid{};
    // Tested from left to right: the ID and the pointers come first, because GetFile and
    // GetInstInfo may run only with a real ID and a data manager.
    if (id == 0 || data == nullptr || opener == nullptr || sheet == nullptr || !data->GetFile(id, file) ||
        !data->GetInstInfo(id, &uuid, nullptr))
        return KWZ_E_ABORT;
    const wchar_t* copy = opener->WriteAttachmentFile(static_cast<int32_t>(sheet->GetSheetID()), uuid, file, name);
    return copy != nullptr ? PlvHandOutText(copy, text, handle) : KWZ_E_ABORT;
}

// Unlike PlvGetAttachmentFile, an ID of 0 still answers KWZ_S_OK, so the host must test the ID
// itself.
PRESULT PlvGetAttachmentDataID(int32_t windowID, int32_t index, uint32_t* id)
{
    if (id == nullptr)
        return KWZ_E_POINTER;
    IPlvSomaAttachment* files = SelectedSoma(windowID, PlvGetAttachmentReader());
    if (files == nullptr)
        return KWZ_E_ABORT;
    *id = files->GetFileBinDataID(index);
    return KWZ_S_OK;
}

PRESULT PlvGetPictureSize(int32_t windowID, int32_t* width, int32_t* height)
{
    if (width == nullptr || height == nullptr)
        return KWZ_E_POINTER;
    // SelectedSoma gives null for a missing view as well as for a missing picture, so both are
    // answered as 0 by 0.
    IPlvSomaPicture* picture = SelectedSoma(windowID, PlvGetPictureReader());
    *width = picture != nullptr ? picture->_GetItemWidth() : 0;
    *height = picture != nullptr ? picture->_GetItemHeight() : 0;
    return KWZ_S_OK;
}

PRESULT PlvGetPictureFile(int32_t windowID, const wchar_t** text, uint32_t* handle)
{
    if (!HasOut(text, handle))
        return KWZ_E_POINTER;
    IPlvMapView* view = PlvFindViewByWindowID(windowID);
    if (view == nullptr)
        return KWZ_E_ABORT;
    CPlvPictureReader& reader = PlvGetPictureReader();
    // Needed for the controller it leaves in the reader, as in PlvGetTaskInfo; a missing picture
    // shows as null below.
    reader.IsExistSoma(view);
    IPlvSomaPicture* picture = reader._GetSelectedSoma(reader._GetMarker());
    const uint32_t id = picture != nullptr ? picture->_GetImageBinDataID() : 0;
    IPlvBinDataManager* data = BinData();
    wchar_t file[PLVBINDATA_PATH_SIZE] = {};
    // The buffer starts empty, so an ID of 0 or a missing manager hands out an empty text. After a
    // failed GetFile it is emptied again, so nothing the call left in it reaches the host.
    if (id != 0 && data != nullptr && !data->GetFile(id, file))
        file[0] = L'\0';
    return PlvHandOutText(file, text, handle);
}
