/*
 * Routes a service id to one engine call and carries arguments and answers between the dataset and
 * that call. The dispatcher first handles the three services that need no dataset, then offers the
 * id to NotifyItemServices, and last picks one of the private methods. Texts for the engine are
 * kept in local wide strings, because the records passed along only point into them. Result codes
 * go back to the caller as the engine gave them, except where a method has its own answer for a
 * missing argument or an empty list. The topic list is built from the same dataset key that the
 * sheet list fills.
 */
#include "app/bridge/NotifyServices.h"

#include <QFileInfo>
#include <QRectF>
#include <string>
#include <vector>

#include "app/bridge/BookTopicList.h"
#include "app/bridge/FrameStringUtil.h"
#include "app/bridge/MindDataset.h"
#include "app/bridge/NotifyItemServices.h"
#include "app/bridge/PlvEnginePath.h"
#include "app/bridge/PlvResult.h"
#include "engine/shell/services/PlvBookServiceEntries.h"
#include "params/PlvHostIds.h"

namespace {

// 0x22038 given no sheets.
constexpr int64_t kNoTopicList = 0x80004009;
// The title buffer of 0x22007: at most 255 characters and the terminator.
constexpr int kTitleCapacity = 256;

// One extension with its filter ids for opening and saving; an empty id means the table names no
// filter for that direction.
struct FilterRow {
    const char* extension;
    const char* open;
    const char* save;
};
// A path ending in .xmind opens with XMIND but gives an empty id for saving, which FilterOrNull
// passes on as null; .qdmt is the other way round.
constexpr FilterRow kFilters[] = {
    {"mmap", "MINDMANAGER", ""}, {"mm", "FREEMIND", ""}, {"xmind", "XMIND", ""},
    {"txt", "TEXT", "TEXT"},     {"qdm", "QDM", "QDM"},  {"qdmt", "", "QDMT"},
};

QString Filter(const QString& path, bool save)
{
    // The suffix is what follows the last dot, so plan.v2.mm gives mm and finds FREEMIND, while
    // plan.MM matches no row.
    const QString extension = QFileInfo(path).suffix();
    for (const FilterRow& row : kFilters)
        if (extension == QLatin1String(row.extension))
            return QString::fromLatin1(save ? row.save : row.open);
    return QString();
}

// The engine's text record of a wide text, which must outlive the call.
PLVTEXTRECORD Record(const std::wstring& text)
{
    return PLVTEXTRECORD{text.c_str(), static_cast<int64_t>(text.size())};
}

// The pointer borrows from the argument, so the string must stay alive and unchanged until the
// engine call returns.
const wchar_t* FilterOrNull(const std::wstring& filter)
{
    return filter.empty() ? nullptr : filter.c_str();
}

}  // namespace

QString NotifyServices::filterForOpen(const QString& path)
{
    return Filter(path, false);
}

QString NotifyServices::filterForSave(const QString& path)
{
    return Filter(path, true);
}

int64_t NotifyServices::call(uint64_t serviceID, MindDataset* dataset, uint64_t param, uint64_t book)
{
    // Book ids are 32 bits wide in the engine; the upper half of the 64-bit argument is dropped.
    const auto id = static_cast<uint32_t>(book);
    if (serviceID == PLVNOTIFY_CLOSE_BOOK)
        return PlvNotifyCloseBook(id);
    if (serviceID == PLVNOTIFY_SELECT_SHEET)
        return PlvNotifySelectSheet(id, static_cast<uint32_t>(param));
    if (serviceID == PLVNOTIFY_SELECTED_SHEET)
        return selectedSheet(param, book);
    // From here on each service reads or writes the dataset, so a null one is refused as unserved
    // before it is dereferenced.
    if (dataset == nullptr)
        return kUnserved;
    if (NotifyItemServices::serves(serviceID))
        return NotifyItemServices::call(serviceID, *dataset);
    switch (serviceID) {
        case PLVNOTIFY_OPEN_BOOK: return openBook(*dataset);
        case PLVNOTIFY_NEW_BOOK: return newBook(*dataset);
        case PLVNOTIFY_SAVE_BOOK: return saveBook(*dataset, book);
        case PLVNOTIFY_SHEET_LIST: return sheetList(*dataset, book);
        case PLVNOTIFY_SHEET_TITLE: return sheetTitle(*dataset, book);
        case PLVNOTIFY_CREATE_VIEW: return createView(*dataset, book);
        case PLVNOTIFY_BOOK_TOPIC_LIST: return bookTopicList(*dataset, book);
        default: return kUnserved;
    }
}

int64_t NotifyServices::openBook(MindDataset& dataset)
{
    const QString path = dataset.getString(QStringLiteral("OpenBookPath"));
    if (path.isEmpty())
        return kNoArgument;
    // Both strings live in locals until the return, since the record and the filter argument hold
    // bare pointers into them.
    const std::wstring wide = PlvEnginePath(path);
    const std::wstring filter = PlvEngineString(filterForOpen(path));
    const PLVTEXTRECORD record = Record(wide);
    uint32_t bookID = 0;
    const int64_t result =
        PlvNotifyOpenBook(&record, &bookID, FilterOrNull(filter), dataset.getBool(QStringLiteral("OpenBookEditHold")));
    if (PlvSucceeded(result))
        dataset.setUInt(QStringLiteral("OpenBookID"), bookID);
    // Written after a failed open too, whereas the book id is stored only on success.
    dataset.setUInt(QStringLiteral("OpenBookLeftOutFiles"), PlvNotifyLeftOutFiles());
    return result;
}

int64_t NotifyServices::newBook(MindDataset& dataset)
{
    const std::wstring theme = PlvEnginePath(dataset.getString(QStringLiteral("ThemePath")));
    const PLVTEXTRECORD record = Record(theme);
    uint32_t bookID = 0;
    // Without a theme path the engine gets a null record rather than a record of length 0.
    const int64_t result = PlvNotifyNewBook(theme.empty() ? nullptr : &record, &bookID);
    // Stored whatever the result: it stays 0 unless the engine set it, so the result code tells
    // whether the id counts.
    dataset.setUInt(QStringLiteral("DocumentBookID"), bookID);
    return result;
}

int64_t NotifyServices::saveBook(MindDataset& dataset, uint64_t book)
{
    const QString path = dataset.getString(QStringLiteral("DocumentBookPath"));
    const std::wstring wide = PlvEnginePath(path);
    const std::wstring filter = PlvEngineString(filterForSave(path));
    const PLVTEXTRECORD record = Record(wide);
    // The two switches are independent bits joined in the call below; with neither set the flags
    // are 0.
    const uint32_t forced = dataset.getBool(QStringLiteral("DocumentForceSave")) ? PLVSAVE_FORCED : 0;
    const uint32_t copy = dataset.getBool(QStringLiteral("DocumentCopySave")) ? PLVSAVE_COPY : 0;
    return PlvNotifySaveBook(static_cast<uint32_t>(book), &record, forced | copy, FilterOrNull(filter));
}

int64_t NotifyServices::sheetList(MindDataset& dataset, uint64_t book)
{
    const auto id = static_cast<uint32_t>(book);
    QVariantList sheets;
    uint32_t cursor = PlvNotifyEnumSheet(id);
    // The engine moves the cursor on and a cursor of 0 ends the walk. A sheet id of 0 or
    // 0xFFFFFFFF ends it as well, keeping the sheets gathered so far.
    while (cursor != 0) {
        const uint32_t sheet = PlvNotifyNextSheet(id, &cursor);
        if (sheet == 0 || sheet == 0xFFFFFFFF)
            break;
        sheets.append(QVariant::fromValue<quint64>(sheet));
    }
    // An empty list is stored too, replacing what an earlier call left under this key, and is then
    // answered with a failure code.
    dataset.setArray(QStringLiteral("OpenedBookSheetList"), sheets);
    return sheets.isEmpty() ? 0x80004004 : 0;
}

int64_t NotifyServices::sheetTitle(MindDataset& dataset, uint64_t book)
{
    std::vector<wchar_t> buffer(kTitleCapacity, L'\0');
    // The engine is told of 255 characters, one less than the zero-filled buffer holds, which
    // leaves the last place for the terminator.
    PLVTEXTBUFFER title{buffer.data(), kTitleCapacity - 1};
    const auto sheet = static_cast<uint32_t>(dataset.getUInt(QStringLiteral("GetSheetTitleFromSheetIndex")));
    const int64_t result = PlvNotifySheetTitle(static_cast<uint32_t>(book), &title, sheet);
    if (PlvSucceeded(result)) {
        // The reported length is capped at 255, so a longer one cannot read past the buffer.
        // Doubled ampersands become single ones: R&&D is shown as R&D.
        QString text = PlvPlatformString(buffer.data(), std::min<int64_t>(title.length, kTitleCapacity - 1));
        // The windows know a sheet by the title they show.
        dataset.setString(QStringLiteral("GetSheetTitleResult"),
                          FrameStringUtil::shownText(text.replace(QStringLiteral("&&"), QStringLiteral("&"))));
    }
    return result;
}

int64_t NotifyServices::createView(MindDataset& dataset, uint64_t book)
{
    const auto* rect = static_cast<const QRectF*>(dataset.getPointer(QStringLiteral("CreateViewClientRect")));
    // Coordinates lose their fraction, so a width of 800.9 becomes 800; with no rectangle in the
    // dataset the engine gets one of all zeros.
    const PLVVIEWRECT area =
        rect != nullptr ? PLVVIEWRECT{static_cast<int32_t>(rect->x()), static_cast<int32_t>(rect->y()),
                                      static_cast<int32_t>(rect->width()), static_cast<int32_t>(rect->height())}
                        : PLVVIEWRECT{0, 0, 0, 0};
    int32_t viewID = 0;
    const int64_t result = PlvNotifyCreateView(
        static_cast<uint32_t>(book), static_cast<uint32_t>(dataset.getUInt(QStringLiteral("CreateViewSheetID"))),
        static_cast<int32_t>(dataset.getUInt(QStringLiteral("CreateViewWindowID"))), &area, &viewID);
    if (PlvSucceeded(result))
        dataset.setUInt(QStringLiteral("CreateViewViewID"), static_cast<uint32_t>(viewID));
    return result;
}

int64_t NotifyServices::selectedSheet(uint64_t param, uint64_t book)
{
    // The parameter carries the address of a 64-bit variable of the caller, which must be that
    // wide because the 32-bit sheet id is widened when stored. A null address is allowed, and
    // after a failure the variable is left untouched.
    auto* answer = reinterpret_cast<uint64_t*>(static_cast<uintptr_t>(param));
    uint32_t sheet = 0;
    const int64_t result = PlvNotifySelectedSheet(static_cast<uint32_t>(book), nullptr, &sheet);
    if (answer != nullptr && PlvSucceeded(result))
        *answer = sheet;
    return result;
}

int64_t NotifyServices::bookTopicList(MindDataset& dataset, uint64_t book)
{
    // The sheets come from the dataset, so the sheet list service, or the caller, must have filled
    // this key beforehand.
    const std::optional<QVariantList> list =
        BookTopicList::topicListFromBookID(book, dataset.getArray(QStringLiteral("OpenedBookSheetList")));
    if (!list)
        return kNoTopicList;
    dataset.setArray(QStringLiteral("GetBookTopicListTopicList"), *list);
    return 0;
}
