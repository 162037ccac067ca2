/*
 * Joins the interface, the portal manager and the engine bridge. Interface events enter through
 * the handler methods and go straight to the bridge. Notify ids enter through performOperation,
 * which turns an operation's name from the portal map into a member call, and these operations ask
 * the engine through Service. In the other direction the engine's host messages arrive at
 * callback, which passes them to the current application site, the timers or a sheet view.
 * Operations take their input from a MindDataset and answer in it, with OpenedBookID naming the
 * book. initialize has to run first, as it makes the configuration, the portal link and the
 * bridge.
 */
#include "app/core/App.h"

#include <cstring>
#include <utility>

#include "app/alerts/RVPasswordPrompt.h"
#include "app/bridge/MindDataset.h"
#include "app/bridge/PlvResult.h"
#include "app/bridge/PortalManager.h"
#include "app/bridge/ViewInfoDelegate.h"
#include "app/bridge/ViroVozOredav.h"
#include "app/core/RVApplicationSite.h"
#include "engine/book/PlvPasswordPrompt.h"
#include "engine/shell/FrameApiDispatcher.h"
#include "engine/shell/host/PlvFastCall.h"
#include "params/PlvHostIds.h"
#include "params/sets/CKwzParameterSet.h"

namespace {

// Ties each notify id to the name of the operation that serves it. The names are plain text, so
// the compiler does not catch a misspelt one: each must also stand in kOperations, or
// performOperation answers kUnserved for it. The row with a null name marks the end, since
// setPortalmap gets a pointer without a length.
constexpr PORTAL_MAP_ kPortalMap[] = {
    {PLVNOTIFY_OPEN_BOOK, 0, "onOpenBook_"},
    {PLVNOTIFY_SHEET_TITLE, 0, "onGetSheetTitle_"},
    {PLVNOTIFY_SELECTED_SHEET, 0, "onGetSelectedSheetID_"},
    {PLVNOTIFY_SELECT_SHEET, 0, "onSelectSheet_"},
    {PLVNOTIFY_NEW_BOOK, 0, "onNewBook_"},
    {PLVNOTIFY_OPENED_SHEETS, 0, "onSheetList_"},
    {PLVNOTIFY_CLOSE_BOOK, 0, "callCommonPortalFunction__"},
    {PLVNOTIFY_SAVE_BOOK, 0, "callCommonPortalFunction__"},
    {PLVNOTIFY_SHEET_LIST, 0, "callCommonPortalFunction__"},
    {PLVNOTIFY_CREATE_VIEW, 0, "callCommonPortalFunction__"},
    {PLVNOTIFY_ATTACHMENT_LIST, 0, "callCommonPortalFunction__"},
    {PLVNOTIFY_ATTACHMENT, 0, "callCommonPortalFunction__"},
    {PLVNOTIFY_BOOK_TOPIC_LIST, 0, "callCommonPortalFunction__"},
    {PLVNOTIFY_SIGN_GROUPS, 0, "onCommonEngineService_"},
    {PLVNOTIFY_SIGN_ITEMS, 0, "onCommonEngineService_"},
    {PLVNOTIFY_ICON_MARKER_PATH, 0, "onCommonEngineService_"},
    {PLVNOTIFY_ICON_MARKER_OF_PATH, 0, "onCommonEngineService_"},
    {PLVNOTIFY_RELATIONSHIP_VALUE, 0, "onCommonEngineService_"},
    {PLVNOTIFY_TASK_INFO, 0, "onCommonEngineService_"},
    {PLVNOTIFY_TEXT_MARKERS, 0, "onCommonEngineService_"},
    {PLVNOTIFY_THEME_COLOR_LIST, 0, "onCommonEngineService_"},
    {PLVNOTIFY_APPLY_THEME_COLOR, 0, "onCommonEngineService_"},
    {0, 0, nullptr},
};

using Operation = int64_t (App::*)(uint64_t, MindDataset&);
struct NamedOperation {
    const char* name;
    Operation operation;
};
constexpr NamedOperation kOperations[] = {
    {"onOpenBook_", &App::onOpenBook_},
    {"onNewBook_", &App::onNewBook_},
    {"onSheetList_", &App::onSheetList_},
    {"onGetSheetTitle_", &App::onGetSheetTitle_},
    {"onGetSelectedSheetID_", &App::onGetSelectedSheetID_},
    {"onSelectSheet_", &App::onSelectSheet_},
    {"callCommonPortalFunction__", &App::callCommonPortalFunction__},
    {"onCommonEngineService_", &App::onCommonEngineService_},
};

// Compares characters and not addresses, so an equal name held elsewhere matches too. A null or
// unknown name gives null; a found entry lies in a constant table and stays valid while the
// program runs.
const NamedOperation* FindOperation(const char* name)
{
    for (const NamedOperation& entry : kOperations)
        if (name != nullptr && std::strcmp(entry.name, name) == 0)
            return &entry;
    return nullptr;
}

// Moves a book id the engine answered to the key the sheet list reads.
void MoveBookID(MindDataset& dataset, const QString& from)
{
    dataset.setUInt(QStringLiteral("OpenedBookID"), dataset.getUInt(from));
    dataset.remove(from);
}

}  // namespace

App::App(const Config::Places& places) : m_places(places) {}

App::~App()
{
    // Detached first, because the handlers below use m_engine without a null check and no portal
    // may reach them once the bridge is gone. m_portal is null when initialize never ran.
    if (m_portal != nullptr)
        m_portal->setPortalContainer(nullptr, nullptr);
    m_portal = nullptr;
    // The engine runs on folders named by the configuration, and the temporary one is deleted from
    // disk together with it, so the engine must stop before m_cfg goes.
    m_engine.reset();
    PlvPasswordPrompt::Install(nullptr);
    m_cfg.reset();
}

bool App::initialize()
{
    m_cfg = std::make_unique<Config>(m_places);
    PlvPasswordPrompt::Install(&RVPasswordPrompt::ask);
    m_portal = &PortalManager::defaultPortalManager();
    m_portal->setPortalContainer(this, this);
    initPortal();
    // After a failed start the configuration, the portal link and the bridge object remain, but
    // the preferences are not opened and the defaults stay empty.
    if (!initEngine_())
        return false;
    m_cfg->initialize();
    return true;
}

bool App::initEngine_()
{
    m_engine = std::make_unique<ViroVozOredav>();
    // Set before the start, so that host callbacks find this object as soon as current() answers
    // the bridge.
    m_engine->setDelegate(this);
    ViroVozOredav::Folders folders;
    folders.tmpPath = m_cfg->tmpFolder();
    folders.appPath = m_cfg->appFolder();
    folders.usrPath = m_cfg->usrFolder();
    folders.contentPath = m_cfg->contentFolder();
    folders.presentPath = m_cfg->presentFolder();
    return m_engine->initEngine(folders);
}

void App::initPortal()
{
    m_portal->setPortalmap(portalMap());
}

const PORTAL_MAP_* App::portalMap()
{
    return kPortalMap;
}

ViewInfoDelegate* App::viewFromWindowID(uint64_t windowID)
{
    RVApplicationSite* application = RVApplicationSite::current();
    return application != nullptr ? application->viewFromWindowID(windowID) : nullptr;
}

// The pointer's type depends on the code: an int32_t for a hint, one byte for the terminating
// question, a record for texts and timers. A message that lacks the site or pointer it needs does
// nothing yet is still answered, and a code without a case gets kUnserved.
int64_t App::callback(uint32_t code, void* pointer, uint64_t word)
{
    RVApplicationSite* application = RVApplicationSite::current();
    switch (code) {
        case PLV_FRAMEAPI_UPDATE_UI:
            if (application != nullptr)
                application->updateWindowUI(word);
            return 0;
        case PLV_FRAMEAPI_SCHEDULE_FORMAT:
            if (application != nullptr)
                application->refreshScheduleFormatting(word);
            return 0;
        case PLV_FRAMEAPI_SHOW_HINT:
            if (application != nullptr && pointer != nullptr)
                application->showMessage(word, *static_cast<const int32_t*>(pointer));
            return 0;
        case RVOSDSTRING_MESSAGE:
            if (application != nullptr && pointer != nullptr)
                ShowOSDStrings(*application, word, *static_cast<const RVOSDSTRING*>(pointer));
            return 0;
        case PLV_FRAMEAPI_TIMER:
            if (pointer != nullptr)
                m_timers.createTimer(word, *static_cast<const PLVTIMERRECORD*>(pointer));
            return 1;
        case PLV_FRAMEAPI_IS_TERMINATING:
            // Exactly one byte is written. Without a site it is 0, so a missing site does not read
            // as a closing program.
            if (pointer != nullptr)
                *static_cast<uint8_t*>(pointer) = application != nullptr && application->isTerminating() ? 1 : 0;
            return 0;
        case PLV_FRAMEAPI_SCROLL_ZOOM:
        case PLV_FRAMEAPI_GET_SCROLL_POINT:
        case PLV_FRAMEAPI_GET_ZOOM:
        case PLV_FRAMEAPI_SET_ZOOM:
        case PLV_FRAMEAPI_GET_MOUSE_POINT: return ServeViewMessage(code, pointer, viewFromWindowID(word));
        default: return kUnserved;
    }
}

void App::ShowOSDStrings(RVApplicationSite& application, uint64_t windowID, const RVOSDSTRING& record)
{
    // The length decides how much is read, so the characters need no terminating zero. Null or
    // length 0 gives an empty string.
    const auto text = [](const wchar_t* characters, uint64_t length) {
        return characters != nullptr && length != 0
                   ? QString::fromWCharArray(characters, static_cast<qsizetype>(length))
                   : QString();
    };
    application.showMessage(windowID, text(record.message, record.messageLength),
                            text(record.comment, record.commentLength), kOSDStringSeconds);
}

// The messages of a sheet view; without one the scroll answers 0 and the others refuse.
int64_t App::ServeViewMessage(uint32_t code, void* pointer, ViewInfoDelegate* view)
{
    if (view == nullptr || pointer == nullptr)
        return code == PLV_FRAMEAPI_SCROLL_ZOOM ? 0 : kNoView;
    switch (code) {
        case PLV_FRAMEAPI_SCROLL_ZOOM: {
            const auto* record = static_cast<const PLVSCROLLZOOMRECORD*>(pointer);
            view->scrollZoomWindowXY(record->x, record->y, record->flag != 0);
            return 1;
        }
        // Zoom crosses in thousandths: a scale of 1.5 is written as 1500, and the cast drops what
        // is smaller. Setting 1500 gives 1.5 back.
        case PLV_FRAMEAPI_GET_ZOOM:
            // The engine's value is 32 bits wide: a wider write would run past it.
            *static_cast<uint32_t*>(pointer) = static_cast<uint32_t>(view->zoomScale() * 1000.0);
            return 0;
        case PLV_FRAMEAPI_SET_ZOOM:
            view->setZoomScale(
                static_cast<double>(static_cast<float>(*static_cast<const uint32_t*>(pointer)) / 1000.0f));
            return 0;
        default: {
            const QPointF point =
                code == PLV_FRAMEAPI_GET_SCROLL_POINT ? view->getEngineScrollPoint() : view->getEngineMousePoint();
            // Fills two 64-bit slots, x then y, from coordinates cut towards zero: 12.7 and -3.7
            // become 12 and -3.
            auto* out = static_cast<int64_t*>(pointer);
            out[0] = static_cast<int32_t>(point.x());
            out[1] = static_cast<int32_t>(point.y());
            return 0;
        }
    }
}

int64_t App::callbackDataset(uint32_t, void*)
{
    return kNoView;
}

int64_t App::onPaint(uint64_t portalID, uint64_t windowID, CGraphicsContext* context)
{
    return m_engine->sendEnginePortal(portalID, windowID, context, nullptr);
}

int64_t App::onFastPortal(uint64_t portalID, uint64_t windowID, uint64_t param, void* pointer)
{
    return m_engine->sendEnginePortal(portalID, windowID, reinterpret_cast<void*>(static_cast<uintptr_t>(param)),
                                      pointer);
}

int64_t App::onEventHandler(uint64_t eventID, uint64_t windowID, void* wParam, void* lParam)
{
    return m_engine->sendEnginePortal(eventID, windowID, wParam, lParam);
}

int64_t App::onAxonHandler(uint64_t axonID, uint64_t windowID, void* wParam, void* lParam)
{
    return m_engine->sendAxonPortal(axonID, windowID, wParam, lParam);
}

int64_t App::onAxonOnInitialize(uint64_t axonID, uint64_t windowID, CKwzParameterSet& paramSet)
{
    return m_engine->axonOnInitialize(axonID, windowID, paramSet);
}

int64_t App::onAxonOnApply(uint64_t axonID, uint64_t windowID, const CKwzParameterSet& paramSet)
{
    return m_engine->axonOnApply(axonID, windowID, paramSet);
}

int64_t App::onAxonOnFinalize(uint64_t axonID, uint64_t windowID, CKwzParameterSet paramSet)
{
    // Moves the by-value argument on instead of copying it, so this frame need not keep a second
    // hold on the set while the dialogue ends.
    return m_engine->axonOnFinalize(axonID, windowID, std::move(paramSet));
}

bool App::respondsToOperation(const char* operation) const
{
    return FindOperation(operation) != nullptr;
}

int64_t App::performOperation(const char* operation, uint64_t portalID, MindDataset& dataset)
{
    const NamedOperation* entry = FindOperation(operation);
    return entry != nullptr ? (this->*entry->operation)(portalID, dataset) : PortalManager::kUnserved;
}

// Uses the current bridge and not m_engine, so it can be static; it answers kAborted until an
// engine has started and again after release.
int64_t App::Service(uint64_t serviceID, MindDataset* dataset, uint64_t param, uint64_t book)
{
    ViroVozOredav* bridge = ViroVozOredav::current();
    return bridge != nullptr ? bridge->callService(serviceID, dataset, param, book) : PortalManager::kAborted;
}

int64_t App::callCommonPortalFunction__(uint64_t serviceID, MindDataset& dataset)
{
    return Service(serviceID, &dataset, 0, dataset.getUInt(QStringLiteral("OpenedBookID")));
}

int64_t App::onCommonEngineService_(uint64_t serviceID, MindDataset& dataset)
{
    // These services get no book id. A success code other than 0 becomes 0, while a failure code
    // passes unchanged.
    const int64_t result = Service(serviceID, &dataset, 0, 0);
    return PlvFailed(result) ? result : 0;
}

int64_t App::onGetSheetTitle_(uint64_t serviceID, MindDataset& dataset)
{
    // The key speaks of an index, but the sheet id goes in unchanged. The title is read back from
    // GetSheetTitleResult in openNewBookInternal_.
    dataset.setUInt(QStringLiteral("GetSheetTitleFromSheetIndex"), dataset.getUInt(QStringLiteral("SheetID")));
    return callCommonPortalFunction__(serviceID, dataset);
}

int64_t App::onGetSelectedSheetID_(uint64_t serviceID, MindDataset& dataset)
{
    // The address of this local goes out as the service's parameter, so the answer lands here and
    // the address is good only during the call. On failure SelectedSheetID is not written, and the
    // returned code tells.
    uint64_t sheet = 0;
    const int64_t result = Service(serviceID, &dataset, reinterpret_cast<uintptr_t>(&sheet),
                                   dataset.getUInt(QStringLiteral("OpenedBookID")));
    if (!PlvFailed(result))
        dataset.setInt(QStringLiteral("SelectedSheetID"), static_cast<int64_t>(sheet));
    return result;
}

int64_t App::onSelectSheet_(uint64_t serviceID, MindDataset& dataset)
{
    // A switch asked for while the portal manager is busy is turned down before the engine hears
    // of it.
    if (m_portal != nullptr && m_portal->isBusy())
        return PortalManager::kAborted;
    const uint64_t sheet = dataset.getUInt(QStringLiteral("SheetID"));
    return Service(serviceID, &dataset, sheet, dataset.getUInt(QStringLiteral("OpenedBookID")));
}

int64_t App::onOpenBook_(uint64_t, MindDataset& dataset)
{
    const int64_t result = Service(PLVNOTIFY_OPEN_BOOK, &dataset, 0, 0);
    if (PlvFailed(result))
        return result;
    // The id must move before the next call, which looks for the book under OpenedBookID.
    // onNewBook_ does the same from DocumentBookID.
    MoveBookID(dataset, QStringLiteral("OpenBookID"));
    return openNewBookInternal_(dataset);
}

int64_t App::onNewBook_(uint64_t serviceID, MindDataset& dataset)
{
    const int64_t result = Service(serviceID, &dataset, 0, 0);
    if (PlvFailed(result))
        return result;
    MoveBookID(dataset, QStringLiteral("DocumentBookID"));
    return openNewBookInternal_(dataset);
}

int64_t App::onSheetList_(uint64_t, MindDataset& dataset)
{
    return openNewBookInternal_(dataset);
}

int64_t App::openNewBookInternal_(MindDataset& dataset)
{
    // Comes before the ids are read below, because this service supplies OpenedBookSheetList. Its
    // code is not used; an empty list is what makes the answer 0.
    callCommonPortalFunction__(PLVNOTIFY_SHEET_LIST, dataset);
    const int64_t selected = onGetSelectedSheetID_(PLVNOTIFY_SELECTED_SHEET, dataset);
    const QVariantList ids = dataset.getArray(QStringLiteral("OpenedBookSheetList"));
    // The title queries run on a dataset of their own, which keeps their keys out of the caller's.
    MindDataset scratch;
    scratch.setUInt(QStringLiteral("OpenedBookID"), dataset.getUInt(QStringLiteral("OpenedBookID")));
    QVariantList titles;
    // Titles keep the order and number of the ids: ids 7 and 9 give two titles, the first for 7.
    for (const QVariant& id : ids) {
        scratch.setUInt(QStringLiteral("SheetID"), id.toULongLong());
        onGetSheetTitle_(PLVNOTIFY_SHEET_TITLE, scratch);
        titles.append(scratch.getString(QStringLiteral("GetSheetTitleResult")));
    }
    dataset.setArray(QStringLiteral("OpenedBookSheetTitles"), titles);
    // An open book with no sheets listed answers 0, as does one whose active sheet could not be
    // had; the lists are in the dataset even then.
    return !PlvFailed(selected) && !ids.isEmpty() ? 1 : 0;
}
