/*
 * Sets up the engine object, answers calls on it and takes it down again. Construction makes the
 * managers and puts them into slots and hooks for other layers; _Initialize then adds the parts
 * that can fail: colour schemes, settings, temporary storage and clipboard. From then on m_markers
 * is the central shared state: _NewMarker fills it, and update, reset and adjusting calls walk it,
 * picking controllers by their root nerve. The drawing facade, the XML factory and the sign
 * catalogue wait for their first request. The destructor relies on its order, since views,
 * controllers, sheets and books refer to one another.
 */
#include "engine/shell/core/CPlvEngine.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <new>
#include <string>
#include <utility>

#include "drawing/IPresentGesture.h"
#include "drawing/IPresentShapeCtx.h"
#include "drawing/PlvPresentShapes.h"
#include "drawing/facade/CPresentEngine.h"
#include "engine/book/CPlvBinDataManager.h"
#include "engine/book/CPlvBookContainer.h"
#include "engine/book/CPlvSheet.h"
#include "engine/book/CPlvSheetContainer.h"
#include "engine/book/IPlvBook.h"
#include "engine/edit/IPlvMarker.h"
#include "engine/model/PlvPresentFacade.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/nerve/CPlvTopicPos2.h"
#include "engine/model/nerve/PlvTempStorageSlot.h"
#include "engine/select/position/PlvPositionMoves.h"
#include "engine/shell/IPlvEngineSite.h"
#include "engine/shell/PlvEngineLocator.h"
#include "engine/shell/core/PlvCheckAxonState.h"
#include "engine/shell/host/PlvEngineApi.h"
#include "engine/shell/host/PlvEnginePortal.h"
#include "engine/shell/services/CPlvScanNeuronTree.h"
#include "engine/styles/colors/CPlvThemeColorManager.h"
#include "engine/styles/signs/CPlvFileSignManager.h"
#include "engine/text/list/CPlvList.h"
#include "engine/text/list/CPlvUpdateCtx.h"
#include "engine/undo/IPlvUndoManager.h"
#include "engine/view/IPlvMapView.h"
#include "engine/view/IPlvViewContainer.h"
#include "engine/view/core/CPlvVisualCtx.h"
#include "engine/view/motion/CPlvDefaultMotion.h"
#include "engine/view/motion/CPlvMotion.h"
#include "foundation/KwzFile.h"
#include "foundation/KwzPathVar.h"
#include "foundation/KwzPlatform.h"
#include "params/PlvHostIds.h"
#include "params/axon/CPlvAxonBase.h"
#include "params/axon/IKwzAxon.h"
#include "params/axon/PlvAxonEntry.h"
#include "params/sets/PlvBinDataManagerSlot.h"
#include "storage/xml/IKWZXML.h"

namespace {

// The temporary storage: "<temporary folder>/PloraVine1/TSTG<unique>.tmp".
constexpr const wchar_t* kTempStorageFolder = L"PloraVine1/";
constexpr const wchar_t* kTempStoragePrefix = L"TSTG";
constexpr const wchar_t* kTempStorageExtension = L"tmp";
constexpr uint32_t kStorageReadWrite = 0x12;
// The shape table's answer when it cannot take a shape.
constexpr uint32_t kNoShape = 0xFFFFFFFF;

// The folder of the temporary storage, made for the owner alone. An existing one must
// be a real folder of this user (not a link); it is then closed to everyone else.
bool PrepareTempStorageFolder()
{
    wchar_t wide[KWZ_EXPANDED_PATH_SIZE];
    // Without a bound "Temp" variable or with an empty expansion there is no folder to prepare,
    // and the caller gives up the storage.
    if (!_IntFindPathVar(L"Temp") || !_IntExpandPath(L"${Temp}/PloraVine1", wide) || wide[0] == L'\0')
        return false;
    // The system calls below take a narrow path. A plain cast is right for ASCII, where the
    // character and its single byte have the same value.
    std::string folder;
    for (const wchar_t* c = wide; *c != L'\0'; ++c) {
        if (static_cast<uint32_t>(*c) > 0x7F)
            return _IntEnsureFileDirectory((std::wstring(wide) + L"/").c_str());
        folder.push_back(static_cast<char>(*c));
    }
    // Success means that this call made the folder with owner-only rights, so the checks below
    // concern a folder that was there before.
    if (mkdir(folder.c_str(), 0700) == 0)
        return true;
    struct stat info {};
    // lstat describes a link itself and not its target, so a link fails the directory test even
    // when it points to a proper folder.
    if (lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != geteuid())
        return false;
    // The mask keeps the rights of group and others: 0755 & 077 is 055, so chmod runs, while 0700
    // & 077 is 0 and nothing needs changing.
    return (info.st_mode & 077) == 0 || chmod(folder.c_str(), 0700) == 0;
}

}  // namespace

namespace {

// The published engine's facade and sign catalogue, each made on its first request.
IPresentEngine* PublishedFacade()
{
    // The engine is looked up at the time of the call, so the installed hook holds no engine
    // pointer of its own and answers null when none is published.
    IPlvEngine* engine = PlvGetEngineInline();
    return engine != nullptr ? engine->GetPresentEngine() : nullptr;
}

IPlvFileSignManager* PublishedSignCatalogue()
{
    IPlvEngine* engine = PlvGetEngineInline();
    return engine != nullptr ? engine->_GetIconFileManager() : nullptr;
}

// Takes a service of this engine out of its slot; one another engine installed since
// stays.
template <class Slot, class T>
void Withdraw(T* value)
{
    if (Slot::Get() == value)
        Slot::Install(nullptr);
}

// The engine whose dispatch is installed.
CPlvEngine* s_updatedEngine = nullptr;

// A plain function, because the installed hook cannot carry an object: s_updatedEngine supplies
// the engine whose member takes the notice.
void DispatchUpdate(const CPlvUpdateCtx& ctx)
{
    if (s_updatedEngine != nullptr)
        s_updatedEngine->_OnUpdate(ctx);
}

// Whether the gesture's current motion works in a view: visual notices only matter then.
bool GestureHasView()
{
    IPresentGesture* gesture = PlvGetPresentGesture();
    IPresentMotion* motion = gesture != nullptr ? gesture->GetCurrentMotion() : nullptr;
    return motion != nullptr && motion->GetView() != nullptr;
}

// The view of the controller's sheet that the controller edits.
IPlvMapView* MapViewOf(IPlvMarker* marker)
{
    // The search goes through the sheet's view container, because the caller needs an IPlvMapView.
    // Null means that no view there has this controller.
    IPlvSheet* sheet = marker->_GetSheet();
    IPlvViewContainer* views = sheet != nullptr ? sheet->GetViewContainer() : nullptr;
    const int32_t count = views != nullptr ? views->GetViewCount() : 0;
    for (int32_t i = 0; i < count; ++i) {
        IPlvMapView* view = views->_GetViewAt(i);
        if (view != nullptr && view->_GetMarker() == marker)
            return view;
    }
    return nullptr;
}

}  // namespace

// The containers receive the engine pointer while the engine is still being built. The two maker
// pairs are copied, so the destructor ends each manager with the partner of the function that made
// it, even if other makers are installed later.
CPlvEngine::CPlvEngine()
    : m_binDataManager(std::make_unique<CPlvBinDataManager>()),
      m_bookContainer(std::make_unique<CPlvBookContainer>(this)),
      m_sheetContainer(std::make_unique<CPlvSheetContainer>(this)),
      m_themeColorManager(std::make_unique<CPlvThemeColorManager>()),
      m_filterProcs(PlvFilterManagerProcs::Get()),
      m_attachmentProcs(PlvAttachmentManagerProcs::Get())
{
    // Both functions must be present: a manager that could not be destroyed later is not made at
    // all.
    if (m_filterProcs.make != nullptr && m_filterProcs.destroy != nullptr)
        m_filterManager = m_filterProcs.make();
    if (m_attachmentProcs.make != nullptr && m_attachmentProcs.destroy != nullptr)
        m_attachmentManager = m_attachmentProcs.make();
    m_axonManager.RegisterModule(PlvGetAxonBase());
    m_axonManager._SetEngine(this);
    // Comes after the attachment manager is made, because its pointer is put into a slot here.
    _PublishServices();
    // Set before the dispatch goes in, so the first notice already finds its engine.
    s_updatedEngine = this;
    m_previousUpdate = PlvEngineUpdateProc::Install(&DispatchUpdate);
}

CPlvEngine::~CPlvEngine()
{
    // The update hook goes back first, so notices raised by the teardown below no longer reach
    // this engine's controllers.
    PlvEngineUpdateProc::Install(m_previousUpdate);
    s_updatedEngine = nullptr;
    // The held copy's private book and the host's topic list go while the containers
    // are whole.
    m_clipboard.reset();
    PlvTopicListEnd();
    // The views own their controllers: they go first, while their sheets are whole, and
    // take their controllers out of the list as they go. What the list still holds was
    // left behind by its callers.
    uint32_t cursor = m_sheetContainer->EnumSheet();
    while (IPlvSheet* sheet = m_sheetContainer->NextSheet(cursor))
        if (IPlvViewContainer* views = sheet->GetViewContainer())
            views->ReleaseViews(-1);
    // The swap empties m_markers before the first release. A controller that calls _RemoveMarker
    // on its way out then finds nothing there, and the vector being walked stays unchanged.
    std::vector<IPlvMarker*> markers;
    markers.swap(m_markers);
    for (IPlvMarker* marker : markers)
        marker->Release();
    // The earlier walk used up the cursor, so the sheets are enumerated afresh, now without their
    // views.
    cursor = m_sheetContainer->EnumSheet();
    while (IPlvSheet* sheet = m_sheetContainer->NextSheet(cursor))
        sheet->Clear();
    // Each book gives up its sheets before the containers let the books go.
    cursor = m_bookContainer->EnumBook();
    while (IPlvBook* book = m_bookContainer->NextBook(cursor))
        book->DeleteSheet(-1);
    m_axonManager.UnregisterModule(PlvGetAxonBase());
    // The library filters go back before the engine is gone.
    if (m_filterManager != nullptr)
        m_filterProcs.destroy(std::exchange(m_filterManager, nullptr));
    if (m_attachmentManager != nullptr) {
        // The slot is emptied before the manager is destroyed, so no lower layer can fetch a
        // pointer to a dead object.
        Withdraw<PlvOpenAttachmentFilesSlot>(m_attachmentManager);
        // The exchange clears the member before destroy runs, so the getter already answers null
        // during the destruction.
        m_attachmentProcs.destroy(std::exchange(m_attachmentManager, nullptr));
    }
    // The factory is released just when GetXML obtained one, which keeps InitXMLFactory and
    // ReleaseXMLFactory in step.
    if (m_xml != nullptr) {
        ReleaseXMLFactory();
        m_xml = nullptr;
    }
    m_iconFileManager.reset();
    PlvExitShapeTables();
    // Must come before the binary-data manager goes, because GetPresentEngine gave the drawing
    // engine that manager as its host.
    _ReleasePresentEngine();
    m_themeColorManager.reset();
    m_sheetContainer.reset();
    m_bookContainer.reset();
    Withdraw<PlvBinDataManagerSlot>(m_binDataManager.get());
    m_binDataManager.reset();
    // The binary-data manager was attached to this storage in _Initialize, so the storage is
    // closed after the manager is gone.
    _DeleteTempStorage();
    // Comes last, so that code run by the steps above can still reach the published engine.
    _WithdrawServices();
}

void CPlvEngine::_PublishServices()
{
    g_pPlvEngine = this;
    PlvAxonManagerSlot::Install(&m_axonManager);
    PlvBinDataManagerSlot::Install(m_binDataManager.get());
    PlvEngineFontListSlot::Install(&m_fontList);
    PlvOpenAttachmentFilesSlot::Install(m_attachmentManager);
    // These two hooks take functions, not objects: at this point m_presentEngine and
    // m_iconFileManager are still null, and a request through the hook makes them.
    PlvPresentEngineProc::Install(&PublishedFacade);
    PlvSignCatalogueProc::Install(&PublishedSignCatalogue);
    m_fontList._SetOpenMaps(m_bookContainer.get(), this);
}

void CPlvEngine::_WithdrawServices()
{
    m_fontList._SetOpenMaps(nullptr, nullptr);
    // If another engine has published itself since, its hooks use the very same functions, so
    // clearing them below would cut that engine off.
    if (g_pPlvEngine != this)
        return;
    g_pPlvEngine = nullptr;
    Withdraw<PlvAxonManagerSlot>(&m_axonManager);
    Withdraw<PlvEngineFontListSlot>(&m_fontList);
    Withdraw<PlvEngineSiteSlot>(m_site);
    PlvPresentEngineProc::Install(nullptr);
    PlvSignCatalogueProc::Install(nullptr);
}

// The pointer is kept as well as installed, so the withdrawal can tell whether the slot still
// holds this site. With null, ForwardToSite answers 0.
void CPlvEngine::SetSite(IPlvEngineSite* site)
{
    m_site = site;
    PlvEngineSiteSlot::Install(site);
}

PRESULT CPlvEngine::_Initialize()
{
    PRESULT result = KWZ_S_OK;
    // Keeps the first failure and ignores later ones: if the schemes and then the settings fail,
    // the answer stays KWZ_E_ABORT, though the remaining steps still run.
    const auto note = [&result](PRESULT failure) {
        if (result == KWZ_S_OK)
            result = failure;
    };
    if (!m_themeColorManager->Load())
        note(KWZ_E_ABORT);
    m_settings = KwzCreateParameterSet(PLVSET_ENGINE_SETTINGS);
    if (m_settings.IsEmpty())
        note(KWZ_E_OUTOFMEMORY);
    // The storage is attached only once it exists, so a storage that could not be made is noted
    // once, as KWZ_E_ABORT. An answer of 0 from the attachment counts as failure.
    if (!_CreateTempStorage())
        note(KWZ_E_ABORT);
    else if (m_binDataManager->_AttachTempStorage(&m_tempStorage) == 0)
        note(KWZ_E_OUTOFMEMORY);
    m_clipboard.reset(new (std::nothrow) CPlvClipboard(this));
    // A clipboard whose _Init fails is dropped, so GetClipboard answers null and not a half-made
    // object.
    if (m_clipboard == nullptr || !m_clipboard->_Init()) {
        m_clipboard.reset();
        note(KWZ_E_OUTOFMEMORY);
    }
    return result;
}

bool CPlvEngine::_CreateTempStorage()
{
    if (!PrepareTempStorageFolder())
        return false;
    // The name comes with its file, made exclusively and never through a link; the
    // storage then takes that file over.
    wchar_t path[KWZ_EXPANDED_PATH_SIZE];
    // Passing 0 asks for a new unique number. The number is kept, because _DeleteTempStorage
    // builds the same path from it; 0 in m_tempUnique stands for no file.
    m_tempUnique = _IntGetTempFileName(kTempStorageFolder, kTempStoragePrefix, 0, kTempStorageExtension, path);
    if (m_tempUnique == 0)
        return false;
    m_tempStorageOpen = m_tempStorage.Create(path, kStorageReadWrite, false);
    // The file already exists from the naming step, so it is removed here. Resetting the number
    // makes the later _DeleteTempStorage do nothing.
    if (!m_tempStorageOpen) {
        _IntWremove(path);
        m_tempUnique = 0;
        return false;
    }
    PlvTempStorageSlot::Install(&m_tempStorage);
    return true;
}

void CPlvEngine::_DeleteTempStorage()
{
    // Covers an engine whose _Initialize did not run or got no storage, and a second call, since
    // the number is set to 0 at the end.
    if (m_tempUnique == 0)
        return;
    // The slot is emptied first, then the storage is closed, and the file is removed last, when
    // the storage no longer uses it.
    Withdraw<PlvTempStorageSlot>(&m_tempStorage);
    m_tempStorage.Close();
    m_tempStorageOpen = false;
    wchar_t path[KWZ_EXPANDED_PATH_SIZE];
    if (_IntGetTempFileName(kTempStorageFolder, kTempStoragePrefix, m_tempUnique, kTempStorageExtension, path) != 0)
        _IntWremove(path);
    m_tempUnique = 0;
}

PRESULT CPlvEngine::QueryInterface(const _GUID&, void** object)
{
    // The caller's pointer is cleared even though the request is refused, so it does not keep an
    // undefined value.
    if (object != nullptr)
        *object = nullptr;
    return KWZ_E_NOINTERFACE;
}

int32_t CPlvEngine::ForwardToSite(uint32_t code, void* pointer, uint64_t word)
{
    return m_site != nullptr ? m_site->Request(code, pointer, word) : 0;
}

bool CPlvEngine::OnIdle(int32_t level)
{
    m_sheetContainer->OnIdle(level);
    // The answer depends on the level alone: true for 0 and 1, false from 2 on, whatever the
    // sheets did.
    return level < 2;
}

bool CPlvEngine::CheckAxonState(IPlvMarker* marker, uint32_t mask)
{
    return PlvCheckAxonState(marker, mask);
}

IKWZXML* CPlvEngine::GetXML()
{
    // A null factory is not remembered as a failure, so the next request tries again.
    if (m_xml == nullptr) {
        InitXMLFactory();
        m_xml = GetXMLFactory();
    }
    return m_xml;
}

IPresentEngine* CPlvEngine::GetPresentEngine()
{
    if (m_presentEngine != nullptr)
        return m_presentEngine;
    // The member is set before the library starts, so a request that comes back through the
    // published hook during startup gets this engine and does not make a second one. A failed
    // creation is tried again on the next request.
    m_presentEngine = CreatePresentEngine();
    if (m_presentEngine == nullptr)
        return nullptr;
    m_presentEngine->SetHost(m_binDataManager.get());
    // Without seeded tables or a running drawing engine the facade still serves, but no
    // motion takes the pointer.
    if (PresentStartup())
        PlvInstallDefaultMotion();
    return m_presentEngine;
}

bool CPlvEngine::CreatePresentShape(IKwzParameterSet* set, uint32_t& shapeID)
{
    // Set before anything can fail, so a caller that ignores a false answer still holds the
    // default shape 1.
    shapeID = 1;
    // Asking for the engine first matters: on the first call it creates the drawing engine before
    // the shape table is read. Shape 1 is the base on which the set's values are laid.
    IPresentShape* base = GetPresentEngine() != nullptr ? PlvGetShape(1) : nullptr;
    CPlvShapeCtxHolder ctx(base);
    // Starts as true, so the shape counts as unchanged unless SetParameterSet says otherwise. An
    // unchanged shape needs no table entry, and the caller stays with id 1.
    bool nothing = true;
    if (!ctx || !ctx->SetParameterSet(set, &nothing) || nothing)
        return false;
    // A full table makes no shape: the caller keeps the default one.
    const uint32_t id = PlvFindShape(ctx->GetPresentShape());
    if (id == kNoShape)
        return false;
    shapeID = id;
    return true;
}

bool CPlvEngine::GetPresentShape(uint32_t shapeID, IKwzParameterSet* set)
{
    IPresentShape* shape = GetPresentEngine() != nullptr ? PlvGetShape(shapeID) : nullptr;
    // A null shape leaves the holder empty, and the test below then answers false without touching
    // the set.
    CPlvShapeCtxHolder ctx(shape);
    return ctx && ctx->GetParameterSet(set);
}

bool CPlvEngine::ReleasePresentShape(uint32_t shapeID)
{
    // Id 0 skips the comparison below, because entry 0 is its proper answer. In a table of five
    // entries, id 9 would also yield entry 0 and is therefore refused before anything is released.
    if (GetPresentEngine() == nullptr)
        return false;
    // The table answers its entry 0 for an id beyond it.
    if (shapeID != 0 && PlvGetShape(shapeID) == PlvGetShape(0))
        return false;
    PlvReleaseShape(shapeID);
    return true;
}

void CPlvEngine::_ReleasePresentEngine()
{
    // The library is shut down only if a request had created its engine.
    if (m_presentEngine == nullptr)
        return;
    // The motions free theirs through the gesture, which goes with the library.
    PlvReleasePresentMotions();
    PresentShutdown();
    // Cleared and not deleted, because the shutdown above has already destroyed the object.
    m_presentEngine = nullptr;
}

uint32_t CPlvEngine::BeginAxon(const tagAxonCtx* ctx)
{
    // The command is tied to its sheet by id, not by pointer: EndAxon looks the sheet up again and
    // does nothing if the command removed it. Sheet ids are counted from 1, which leaves 0 to mean
    // that nothing was begun.
    IPlvSheet* sheet = ctx != nullptr && ctx->pMarker != nullptr ? ctx->pMarker->_GetSheet() : nullptr;
    if (sheet == nullptr)
        return 0;
    if (IPlvUndoManager* undo = sheet->GetUndoManager())
        undo->BeginRecord();
    return sheet->GetSheetID();
}

void CPlvEngine::EndAxon(uint32_t sheetId)
{
    if (sheetId == 0)
        return;
    // Closes the record opened by BeginAxon, so the two calls must be paired with the same id.
    if (IPlvSheet* sheet = m_sheetContainer->GetSheet(sheetId)) {
        if (IPlvUndoManager* undo = sheet->GetUndoManager())
            undo->EndRecord();
    }
}

IPlvBinDataManager* CPlvEngine::_GetBinDataManager()
{
    return m_binDataManager.get();
}

CKwzStorage* CPlvEngine::_GetTempStorage()
{
    // The storage is a member and exists even when it was not opened, so the flag decides whether
    // callers may have it.
    return m_tempStorageOpen ? &m_tempStorage : nullptr;
}

IPlvFileSignManager* CPlvEngine::_GetIconFileManager()
{
    if (m_iconFileManager == nullptr) {
        m_iconFileManager = std::make_unique<CPlvFileSignManager>();
        m_iconFileManager->Load();
    }
    return m_iconFileManager.get();
}

IPlvThemeColorManager* CPlvEngine::_GetThemeColorManager()
{
    return m_themeColorManager.get();
}

IPlvPaperList* CPlvEngine::_GetPaperList()
{
    return &m_paperList;
}

IPlvFontList* CPlvEngine::_GetFontList()
{
    return &m_fontList;
}

IPlvBookContainer* CPlvEngine::_GetBookContainer()
{
    return m_bookContainer.get();
}

IPlvSheetContainer* CPlvEngine::_GetSheetContainer()
{
    return m_sheetContainer.get();
}

CPlvRootNerve* CPlvEngine::_GetWindowRoot(int32_t windowID, IPlvMapView** view)
{
    // Cleared before the search, so a window id that matches no view leaves null in the caller's
    // variable along with the null answer.
    if (view != nullptr)
        *view = nullptr;
    uint32_t cursor = m_sheetContainer->EnumSheet();
    while (IPlvSheet* sheet = m_sheetContainer->NextSheet(cursor)) {
        IPlvViewContainer* views = sheet->GetViewContainer();
        const int32_t count = views != nullptr ? views->GetViewCount() : 0;
        for (int32_t i = 0; i < count; ++i) {
            IPlvMapView* candidate = views->_GetViewAt(i);
            if (candidate == nullptr || candidate->_GetWndID() != windowID)
                continue;
            if (view != nullptr)
                *view = candidate;
            // The cast relies on the container holding CPlvSheet objects.
            return static_cast<CPlvSheet*>(sheet)->_GetRootNerve();
        }
    }
    return nullptr;
}

IPlvMarker* CPlvEngine::_NewMarker(IPlvSheet* sheet, IPlvView* view, int kind, IPlvMarker* parent)
{
    PLVMARKERMAKER maker = PlvMarkerMaker::Get();
    // The maker is installed from outside the engine. If there is none, or it makes nothing, the
    // last error is set and the list stays as it was.
    IPlvMarker* marker = maker != nullptr ? maker(sheet, view, this, kind, parent) : nullptr;
    if (marker == nullptr) {
        _IntSetLastError(2);
        return nullptr;
    }
    // The list keeps the reference the maker gave.
    m_markers.push_back(marker);
    return marker;
}

bool CPlvEngine::_RemoveMarker(IPlvMarker* marker)
{
    // The entry is taken out without a release, so the reference the list held passes to the
    // caller. False means the controller was not listed and no reference changed hands.
    auto found = std::find(m_markers.begin(), m_markers.end(), marker);
    if (found == m_markers.end())
        return false;
    m_markers.erase(found);
    return true;
}

void CPlvEngine::_OnReset(CPlvRootNerve* root)
{
    // This walk uses iterators, so a controller's _OnReset must not add controllers to the list or
    // remove them.
    for (IPlvMarker* marker : m_markers)
        if (marker->_GetRootNerve() == root)
            marker->_OnReset();
}

void CPlvEngine::_OnUpdate(const CPlvUpdateCtx& ctx)
{
    CPlvRootNerve* root = ctx._GetRootNerve();
    if (root == nullptr)
        return;
    const bool visual = ctx._GetKind() == PLV_UPDATE_VISUAL;
    // Worked out once per notice, and the gesture is asked just for visual ones; other kinds reach
    // the controllers whether or not a gesture is under way.
    const bool viewsTakeIt = visual && GestureHasView();
    // Walking by index survives a vector that is reallocated when a controller is added during a
    // notice; the new one is then visited too.
    for (size_t i = 0; i < m_markers.size(); ++i) {
        IPlvMarker* marker = m_markers[i];
        if (marker->_GetRootNerve() != root)
            continue;
        if (!visual) {
            // The notices are the senders' temporaries; a controller may apply one to
            // its views, which changes the notice's own state.
            marker->_OnUpdate(const_cast<CPlvUpdateCtx*>(&ctx));
        } else if (viewsTakeIt && marker->_GetMarkerType() == PLV_MARKER_VIEW && marker->_GetView() != nullptr) {
            if (IPlvMapView* view = MapViewOf(marker))
                view->_OnUpdate(ctx);
        }
    }
}

void CPlvEngine::_DoAdjusting(int kind, const CPlvListPos& at, uint32_t count, IPlvMarker* marker)
{
    // The controller passed in serves to name the map. It is not left out below, so its own
    // position is adjusted with the others if it is listed.
    CPlvRootNerve* root = marker != nullptr ? marker->_GetRootNerve() : nullptr;
    if (root == nullptr)
        return;
    // By index: a controller's repair may not add or drop controllers, but the list is
    // read anew at every step all the same.
    for (size_t i = 0; i < m_markers.size(); ++i) {
        if (m_markers[i]->_GetRootNerve() == root)
            m_markers[i]->_DoAdjusting(kind, at, count);
    }
    // Registered positions are not owned, so they must be unregistered before they die. One that
    // lies in no list, or in another map's list, is left alone.
    for (CPlvListPos* pos : m_textPositions) {
        const CPlvList* list = pos->_GetList();
        if (list != nullptr && list->_GetRootNerve() == root)
            pos->_DoAdjusting(kind, at, count);
    }
}

void CPlvEngine::_DoAdjustingTopic(int kind, const CPlvNervePos& at, IPlvMarker* marker, CPlvSomaComponent* item)
{
    CPlvRootNerve* root = marker != nullptr ? marker->_GetRootNerve() : nullptr;
    if (root == nullptr)
        return;
    for (size_t i = 0; i < m_markers.size(); ++i) {
        if (m_markers[i]->_GetRootNerve() == root)
            m_markers[i]->_DoAdjustingTopic(kind, at, item);
    }
    // The repair stands last in the condition because it changes the position in place: positions
    // of other maps must be ruled out first. When it answers true, the caret is set anew for the
    // position.
    for (CPlvTopicPos2* pos : m_topicPositions) {
        CPlvNerve* nerve = pos->_GetNervePos()._GetNerve();
        if (nerve != nullptr && nerve->_GetRootNerve() == root &&
            PlvNervePosDoAdjustingTopic(pos->_GetNervePos(), kind, at))
            pos->_SetCaretBeginList();
    }
}

template <typename Pos>
bool CPlvEngine::_Register(std::vector<Pos*>& registry, Pos* pos)
{
    // Refusing duplicates keeps one entry per position, so a single _Unregister is enough. A
    // second registration of the same position answers false and adds nothing.
    if (pos == nullptr || std::find(registry.begin(), registry.end(), pos) != registry.end())
        return false;
    // Running out of memory becomes a false answer; push_back then leaves the registry as it was.
    try {
        registry.push_back(pos);
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

template <typename Pos>
bool CPlvEngine::_Unregister(std::vector<Pos*>& registry, Pos* pos)
{
    // Null and unknown positions are simply not found, as _Register lets no null in. The remaining
    // entries keep their order.
    auto found = std::find(registry.begin(), registry.end(), pos);
    if (found == registry.end())
        return false;
    registry.erase(found);
    return true;
}

// The registries' templates are defined here only, so their callers are too.
bool CPlvEngine::_RegisterTextPos(CPlvListPos* pos)
{
    return _Register(m_textPositions, pos);
}

bool CPlvEngine::_UnregisterTextPos(CPlvListPos* pos)
{
    return _Unregister(m_textPositions, pos);
}

bool CPlvEngine::_RegisterTopicPos(CPlvTopicPos2* pos)
{
    return _Register(m_topicPositions, pos);
}

bool CPlvEngine::_UnregisterTopicPos(CPlvTopicPos2* pos)
{
    return _Unregister(m_topicPositions, pos);
}

void CPlvEngine::_OnRemoveSheet(IPlvSheet* sheet)
{
    // Controllers are collected first and released after the list is settled, because a release
    // that reached _RemoveMarker would change m_markers in the middle of erase_if. Those without
    // the sheet-owned flag stay listed.
    std::vector<IPlvMarker*> released;
    std::erase_if(m_markers, [&](IPlvMarker* marker) {
        const bool goes =
            marker->_GetSheet() == sheet && (marker->_GetMarkerFlags() & PLV_MARKER_FLAG_SHEET_OWNED) != 0;
        if (goes)
            released.push_back(marker);
        return goes;
    });
    for (IPlvMarker* marker : released)
        marker->Release();
}

IPlvMarker* CPlvEngine::_NextMarker(int64_t& cursor)
{
    // The cursor starts at -1 from _EnumMarker, and 0 marks the end. With three controllers it
    // goes from -1 to 1, 2 and then 0, while entries 0, 1 and 2 are returned. Callers must stop at
    // 0, since another call with 0 begins again at the first entry.
    const size_t index = cursor == -1 ? 0 : static_cast<size_t>(cursor);
    // Also catches a cursor left beyond the end because the list shrank between two calls: with
    // two controllers left, cursor 2 gives null and ends the walk.
    if (cursor < -1 || index >= m_markers.size()) {
        cursor = 0;
        return nullptr;
    }
    cursor = index + 1 < m_markers.size() ? static_cast<int64_t>(index + 1) : 0;
    return m_markers[index];
}
