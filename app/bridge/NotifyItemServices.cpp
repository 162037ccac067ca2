/*
 * Each service reads its arguments from the dataset under fixed keys, asks the engine, and writes
 * the answers back into the same dataset. Engine lists are walked by cursor, and every text the
 * engine hands out is copied and its handle given back before the result code is looked at. The
 * return value is an engine code or one of the class's own codes, and for a list it is generally
 * the code of the last step, so single entries can fail without showing in it.
 */
#include "app/bridge/NotifyItemServices.h"

#include <QFileInfo>
#include <QVariantList>
#include <QVariantMap>
#include <optional>
#include <string>

#include "app/bridge/MindDataset.h"
#include "app/bridge/PlvEnginePath.h"
#include "app/bridge/PlvEngineText.h"
#include "app/bridge/PlvResult.h"
#include "engine/shell/host/PlvParameterSetBridge.h"
#include "engine/shell/services/PlvItemReaderEntries.h"
#include "engine/shell/services/PlvSelectionEntries.h"
#include "params/PlvHostIds.h"
#include "params/sets/CKwzParameterSet.h"

namespace {

// The colours a scheme shows in the user interface: items 16387 to 16394 of its set.
constexpr uint32_t kFirstShownColor = 16387;
constexpr uint32_t kShownColors = 8;

// The id is cut to its low 32 bits, so a negative id stored as a signed number survives the trip
// through getUInt. A missing key gives window 0.
int32_t WindowOf(const MindDataset& dataset, const char* key)
{
    return static_cast<int32_t>(dataset.getUInt(QString::fromLatin1(key)));
}

// Walks an engine list from its first cursor; step reads the entry at the cursor and
// moves it on. The answer is the code of the last step, start when there was none. A
// step that leaves the cursor where it was ends the walk, so no list runs without end.
template <class Step>
int64_t Walk(uint32_t cursor, int64_t start, Step step)
{
    int64_t result = start;
    while (cursor != 0) {
        const uint32_t at = cursor;
        // A failed step does not end the walk as long as it moves the cursor; only a cursor of 0
        // or one that stands still does. The code of an earlier failure is therefore replaced by
        // that of the next step.
        result = step(cursor);
        if (cursor == at)
            break;
    }
    return result;
}

// One text of an engine list: appended when handed out, its handle given back either way.
template <class Next>
int64_t TakeEach(uint32_t cursor, int64_t start, QVariantList& into, Next next)
{
    return Walk(cursor, start, [&](uint32_t& at) {
        // Record and handle start empty for every step, so a step that fills in nothing can't hand
        // back the previous entry's text or handle a second time.
        PLVTEXTRECORD text{};
        uint32_t handle = 0;
        const int64_t result = next(&at, &text, &handle);
        const QString copy = PlvTakeEngineText(text, handle);
        if (PlvSucceeded(result))
            into.append(copy);
        return result;
    });
}

// Pass the code of the work done before as start: it is returned unchanged when the window has no
// resources.
int64_t AppendResources(int32_t window, int64_t start, QVariantList& into)
{
    return TakeEach(PlvNotifyEnumResource(window), start, into, [&](uint32_t* at, PLVTEXTRECORD* text, uint32_t* h) {
        return PlvNotifyNextResource(window, at, text, h);
    });
}

// The engine's answer of a text question; none when it failed.
template <class Ask>
std::optional<QString> TakeAnswer(Ask ask)
{
    PLVTEXTRECORD text{};
    uint32_t handle = 0;
    const int64_t result = ask(&text, &handle);
    // The text is taken before the code is checked, so that a handle delivered along with a
    // failure is still given back.
    QString copy = PlvTakeEngineText(text, handle);
    if (PlvFailed(result))
        return std::nullopt;
    // An empty text from a successful call counts as an answer; only a failing code gives none.
    return copy;
}

// The engine's answer of a text question, written under key on success.
template <class Ask>
int64_t AskText(MindDataset& dataset, const char* key, Ask ask)
{
    int64_t result = 0;
    const std::optional<QString> answer = TakeAnswer([&](PLVTEXTRECORD* text, uint32_t* handle) {
        // The code is captured here because TakeAnswer returns only the text. On failure the key
        // is not touched and keeps whatever the caller had stored, which attachment relies on.
        result = ask(text, handle);
        return result;
    });
    if (answer)
        dataset.setString(QString::fromLatin1(key), *answer);
    return result;
}

// The list is either empty, when the XML can't be read, or holds exactly eight colours in id
// order. themeColorList uses the empty case to tell an unreadable scheme from a readable one.
QVariantList ShownColors(const QString& schemeXML)
{
    CKwzParameterSet scheme;
    if (!PlvParameterSetFromXMLString(schemeXML.toStdWString().c_str(), scheme, nullptr))
        return {};
    QVariantList colors;
    for (uint32_t id = kFirstShownColor; id < kFirstShownColor + kShownColors; ++id)
        colors.append(QVariant::fromValue<quint64>(scheme.GetUInt64(id)));
    return colors;
}

}  // namespace

// The cases here must match those of call: an id listed only here would pass this test and then
// come back as kUnserved.
bool NotifyItemServices::serves(uint64_t serviceID)
{
    switch (serviceID) {
        case PLVNOTIFY_TASK_INFO:
        case PLVNOTIFY_SIGN_GROUPS:
        case PLVNOTIFY_SIGN_ITEMS:
        case PLVNOTIFY_RELATIONSHIP_VALUE:
        case PLVNOTIFY_TEXT_MARKERS:
        case PLVNOTIFY_ICON_MARKER_PATH:
        case PLVNOTIFY_ICON_MARKER_OF_PATH:
        case PLVNOTIFY_THEME_COLOR_LIST:
        case PLVNOTIFY_APPLY_THEME_COLOR:
        case PLVNOTIFY_ATTACHMENT_LIST:
        case PLVNOTIFY_ATTACHMENT: return true;
        default: return false;
    }
}

int64_t NotifyItemServices::call(uint64_t serviceID, MindDataset& dataset)
{
    switch (serviceID) {
        case PLVNOTIFY_TASK_INFO: return taskInfo(dataset);
        case PLVNOTIFY_SIGN_GROUPS: return signGroups(dataset);
        case PLVNOTIFY_SIGN_ITEMS: return signItems(dataset);
        case PLVNOTIFY_RELATIONSHIP_VALUE: return relationshipValue(dataset);
        case PLVNOTIFY_TEXT_MARKERS: return textMarkers(dataset);
        case PLVNOTIFY_ICON_MARKER_PATH: return iconMarkerPath(dataset);
        case PLVNOTIFY_ICON_MARKER_OF_PATH: return iconMarkerOfPath(dataset);
        case PLVNOTIFY_THEME_COLOR_LIST: return themeColorList(dataset);
        case PLVNOTIFY_APPLY_THEME_COLOR: return applyThemeColor(dataset);
        case PLVNOTIFY_ATTACHMENT_LIST: return attachmentList(dataset);
        case PLVNOTIFY_ATTACHMENT: return attachment(dataset);
        default: return kUnserved;
    }
}

// The task fields and the resource list are independent: when the task query fails, its fields are
// left as they were, but the resources are still listed and their array is written. The returned
// code is that of the last resource step, or of the task query when there are no resources.
int64_t NotifyItemServices::taskInfo(MindDataset& dataset)
{
    const int32_t window = WindowOf(dataset, "GetCurrentTaskInfoWindowID");
    int32_t priority = 0;
    double start = 0.0;
    double due = 0.0;
    int16_t complete = 0;
    int32_t duration = 0;
    int16_t unit = 0;
    const int64_t result = PlvNotifyTaskInfo(window, &priority, &start, &due, &complete, &duration, &unit);
    if (PlvSucceeded(result)) {
        // The unsigned casts keep the width of the engine's field, so a priority of -1 is stored
        // as 4294967295 and not as a 64-bit pattern. The completion value below is stored signed
        // instead.
        dataset.setUInt(QStringLiteral("GetCurrentTaskInfoPriority"), static_cast<uint32_t>(priority));
        dataset.setInt(QStringLiteral("GetCurrentTaskInfoComplete"), complete);
        dataset.setUInt(QStringLiteral("GetCurrentTaskInfoDuration"), static_cast<uint32_t>(duration));
        dataset.setUInt(QStringLiteral("GetCurrentTaskInfoDurationType"), static_cast<uint16_t>(unit));
        dataset.setDouble(QStringLiteral("GetCurrentTaskInfoStartDate"), start);
        dataset.setDouble(QStringLiteral("GetCurrentTaskInfoDueDate"), due);
    }
    QVariantList resources;
    const int64_t last = AppendResources(window, result, resources);
    dataset.setArray(QStringLiteral("GetCurrentTaskInfoResources"), resources);
    return last;
}

// Text markers and resources end up in one array, markers first. The markers' code is passed on as
// the start of the resource walk, so kNoArgument is returned only if neither list yields a step or
// a step itself answers it.
int64_t NotifyItemServices::textMarkers(MindDataset& dataset)
{
    const int32_t window = WindowOf(dataset, "GetCurrentTextMarkerWindowID");
    QVariantList markers;
    int64_t result = TakeEach(PlvNotifyEnumTextMarker(window), kNoArgument, markers,
                              [&](uint32_t* at, PLVTEXTRECORD* text, uint32_t* handle) {
                                  return PlvNotifyNextTextMarker(window, at, text, handle);
                              });
    result = AppendResources(window, result, markers);
    dataset.setArray(QStringLiteral("GetCurrentTextMarkerMarkers"), markers);
    return result;
}

// This takes two passes: the walk first collects the GUIDs, then each group is asked for its name
// and type. A group whose name query fails is left out of the list, but that failure does not
// change the returned code, which belongs to the walk.
int64_t NotifyItemServices::signGroups(MindDataset& dataset)
{
    const int32_t window = WindowOf(dataset, "GetSignGroupListWindowID");
    QVariantList guids;
    const int64_t result = TakeEach(PlvNotifyEnumSignGroup(window), kNoArgument, guids,
                                    [&](uint32_t* at, PLVTEXTRECORD* text, uint32_t* handle) {
                                        return PlvNotifyNextSignGroup(window, at, text, handle);
                                    });
    QVariantList groups;
    for (const QVariant& guid : guids) {
        // The wide copy is a named local because the engine call receives a bare pointer into it.
        const std::wstring key = guid.toString().toStdWString();
        uint32_t type = 0;
        const std::optional<QString> name = TakeAnswer([&](PLVTEXTRECORD* text, uint32_t* handle) {
            return PlvNotifySignGroup(window, key.c_str(), text, handle, &type);
        });
        if (name)
            groups.append(QVariantMap{{QStringLiteral("SIGN_MARKER_KEY_GUID"), guid},
                                      {QStringLiteral("SIGN_MARKER_KEY_NAME"), *name},
                                      {QStringLiteral("SIGN_MARKER_KEY_TYPE"), QVariant::fromValue<quint64>(type)}});
    }
    dataset.setArray(QStringLiteral("GetSignGroupListSignGroupList"), groups);
    return result;
}

int64_t NotifyItemServices::signItems(MindDataset& dataset)
{
    const int32_t window = WindowOf(dataset, "GetSignItemListWindowID");
    const std::wstring group = PlvEngineString(dataset.getString(QStringLiteral("GetSignItemListGroupGuid")));
    // The cursor is 32 bits wide, so the failure code is compared in its 32-bit form. The check
    // must come before the walk, which would otherwise take the code for a cursor. On this early
    // return the list key is not written.
    const uint32_t first = PlvNotifyEnumSign(window, group.c_str());
    // The engine answers its failure code in place of a cursor for an unknown group.
    if (first == static_cast<uint32_t>(kAborted))
        return kAborted;
    QVariantList guids;
    const int64_t result =
        TakeEach(first, kNoArgument, guids, [&](uint32_t* at, PLVTEXTRECORD* text, uint32_t* handle) {
            return PlvNotifyNextSign(window, group.c_str(), at, text, handle);
        });
    QVariantList signs;
    // As with the groups, a sign without a readable name is dropped and the walk's code stands.
    // The group GUID goes along with each query, next to the sign's own.
    for (const QVariant& guid : guids) {
        const std::wstring sign = guid.toString().toStdWString();
        const std::optional<QString> name = TakeAnswer([&](PLVTEXTRECORD* text, uint32_t* handle) {
            return PlvNotifySignKeyword(window, group.c_str(), sign.c_str(), text, handle);
        });
        if (name)
            signs.append(QVariantMap{{QStringLiteral("SIGN_MARKER_KEY_GUID"), guid},
                                     {QStringLiteral("SIGN_MARKER_KEY_NAME"), *name}});
    }
    dataset.setArray(QStringLiteral("GetSignItemListSignItemList"), signs);
    return result;
}

// On success the path is stored under its own key; on failure that key stays as it was and the
// engine's code tells the caller. iconMarkerOfPath is the reverse lookup, from a picture path to a
// GUID.
int64_t NotifyItemServices::iconMarkerPath(MindDataset& dataset)
{
    const int32_t window = WindowOf(dataset, "GetIconMarkerPathWindowID");
    const std::wstring sign = PlvEngineString(dataset.getString(QStringLiteral("GetIconMarkerPathGUID")));
    return AskText(dataset, "GetIconMarkerPathPath", [&](PLVTEXTRECORD* text, uint32_t* handle) {
        return PlvNotifySignPicturePath(window, sign.c_str(), text, handle);
    });
}

int64_t NotifyItemServices::iconMarkerOfPath(MindDataset& dataset)
{
    const int32_t window = WindowOf(dataset, "IsExistIconMarkerWindowID");
    // The argument is a file path, so it is converted with PlvEnginePath and not with
    // PlvEngineString, which serves the GUIDs.
    const std::wstring path = PlvEnginePath(dataset.getString(QStringLiteral("IsExistIconMarkerPath")));
    return AskText(dataset, "IsExistIconMarkerGUID", [&](PLVTEXTRECORD* text, uint32_t* handle) {
        return PlvNotifySignByPicturePath(window, path.c_str(), text, handle);
    });
}

int64_t NotifyItemServices::relationshipValue(MindDataset& dataset)
{
    int32_t value = 0;
    const int64_t result = PlvNotifyRelationshipProperty(WindowOf(dataset, "GetCurrentModeWindowID"), &value);
    // The value is stored only on success, so after a failure the caller may still find an older
    // mode value under this key.
    if (PlvSucceeded(result))
        dataset.setUInt(QStringLiteral("GetCurrentModeModeValue"), static_cast<uint32_t>(value));
    return result;
}

// One entry is appended per index whatever the outcome, so a position in the list can be used as
// the ThemeColorIndex that applyThemeColor reads. If scheme 1 of 3 can't be read, the list still
// has three entries, with an empty map in the middle. The code returned is that of the last
// scheme, or 0 when there are none.
int64_t NotifyItemServices::themeColorList(MindDataset& dataset)
{
    const int32_t count = PlvNotifyThemeColorSchemeCount();
    QVariantList schemes;
    int64_t result = 0;
    for (int32_t index = 0; index < count; ++index) {
        PLVTEXTRECORD name{};
        PLVTEXTRECORD colors{};
        uint32_t nameHandle = 0;
        uint32_t colorsHandle = 0;
        // The engine call fills this value too, but it is not passed on to the dataset.
        int32_t free = 0;
        result = PlvNotifyThemeColorScheme(index, &name, &nameHandle, &colors, &colorsHandle, &free);
        // Both texts are taken before the code is checked, since each has its own handle to give
        // back.
        const QString schemeName = PlvTakeEngineText(name, nameHandle);
        const QString schemeXML = PlvTakeEngineText(colors, colorsHandle);
        QVariantMap scheme;
        // A scheme whose colours do not read stays an empty entry, keeping the indexes.
        if (PlvSucceeded(result)) {
            const QVariantList shown = ShownColors(schemeXML);
            if (!shown.isEmpty())
                scheme = QVariantMap{{QStringLiteral("NAME"), schemeName}, {QStringLiteral("COLORS"), shown}};
        }
        schemes.append(scheme);
    }
    dataset.setArray(QStringLiteral("ThemeColorList"), schemes);
    return result;
}

int64_t NotifyItemServices::applyThemeColor(MindDataset& dataset)
{
    // A missing index reads as 0 and so asks for the first scheme.
    return PlvNotifyApplyThemeColorScheme(WindowOf(dataset, "ThemeColorWindowID"),
                                          static_cast<int32_t>(dataset.getUInt(QStringLiteral("ThemeColorIndex"))));
}

int64_t NotifyItemServices::attachmentList(MindDataset& dataset)
{
    const int32_t window = WindowOf(dataset, "AttachmentWindowID");
    int32_t count = 0;
    const int64_t counted = PlvNotifyAttachmentCount(window, &count);
    // A failed count returns before anything is written, so neither the count nor the list key
    // changes.
    if (PlvFailed(counted))
        return counted;
    QVariantList names;
    int64_t result = 0;
    for (int32_t index = 0; index < count; ++index) {
        PLVTEXTRECORD text{};
        uint32_t handle = 0;
        result = PlvNotifyAttachmentPath(window, index, &text, &handle);
        const QString name = PlvTakeEngineText(text, handle);
        // Failed entries are skipped while AttachmentCount keeps the engine's number. With a count
        // of 3 and a failure at index 1, the list holds two names, and the second one belongs to
        // index 2.
        if (PlvSucceeded(result))
            names.append(name);
    }
    dataset.setInt(QStringLiteral("AttachmentCount"), count);
    dataset.setArray(QStringLiteral("AttachmentList"), names);
    return result;
}

// AttachmentPath is both input and output: it holds the wanted target on entry and the path the
// engine answered after a successful file call.
int64_t NotifyItemServices::attachment(MindDataset& dataset)
{
    const int32_t window = WindowOf(dataset, "AttachmentWindowID");
    const auto index = static_cast<int32_t>(dataset.getUInt(QStringLiteral("AttachmentIndex")));
    const std::wstring target = PlvEnginePath(dataset.getString(QStringLiteral("AttachmentPath")));
    // The record only points into target, so target has to stay alive and unchanged until the file
    // call has returned.
    const PLVTEXTRECORD name{target.c_str(), static_cast<int64_t>(target.size())};
    // The code of this call is not kept. If it fails, AttachmentPath still holds the requested
    // path, and the file check at the end decides the outcome.
    AskText(dataset, "AttachmentPath", [&](PLVTEXTRECORD* text, uint32_t* handle) {
        return PlvNotifyAttachmentFile(window, index, &name, text, handle);
    });
    uint32_t binID = 0;
    // The data id is asked for even when the file call failed, and a failure here is returned
    // before the file check is reached.
    const int64_t result = PlvNotifyAttachmentDataID(window, index, &binID);
    if (PlvFailed(result))
        return result;
    dataset.setInt(QStringLiteral("AttachmentBinID"), binID);
    const QString written = dataset.getString(QStringLiteral("AttachmentPath"));
    // Success needs a regular file at the path now stored; a directory or an empty path gives
    // kMissingFile. AttachmentBinID has already been written by then, so it is present in that
    // case too.
    return QFileInfo(written).isFile() ? result : kMissingFile;
}
