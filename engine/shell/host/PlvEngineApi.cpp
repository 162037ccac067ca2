#include "engine/shell/host/PlvEngineApi.h"

#include <cwchar>
#include <memory>
#include <new>
#include <string>
#include <utility>

#include "engine/book/IPlvBinDataManager.h"
#include "engine/edit/CPlvMarker.h"
#include "engine/files/filter/PlvFilesInstall.h"
#include "engine/layout/PlvMapFormatting.h"
#include "engine/select/scan/PlvListParaScan.h"
#include "engine/shell/PlvEngineLocator.h"
#include "engine/shell/core/CDummyPlvEngineSite.h"
#include "engine/shell/core/CPlvEngine.h"
#include "engine/styles/colors/CPlvThemeColor.h"
#include "engine/text/char/CPlvCharShapeTbl.h"
#include "engine/text/char/PlvShapeTbls.h"
#include "engine/text/coldef/CPlvColDef.h"
#include "engine/text/numbering/CPlvBulletShape.h"
#include "engine/text/numbering/CPlvNumberingShape.h"
#include "engine/text/para/CPlvParaShape.h"
#include "engine/text/para/CPlvTabDef.h"
#include "engine/undo/PlvUndoInstall.h"
#include "engine/view/PlvViewInstall.h"
#include "engine/view/attach/PlvAttachInstall.h"
#include "foundation/KwzPathVar.h"

namespace {

// The engine and its site, from start-up to shut-down.
struct PlvRunningEngine {
    std::unique_ptr<CDummyPlvEngineSite> site;
    std::unique_ptr<CPlvEngine> engine;
    PRESULT initResult = KWZ_S_OK;
};

PlvRunningEngine& Running()
{
    static PlvRunningEngine running;
    return running;
}

IPlvBinDataManager* BinDataManager()
{
    IPlvEngine* engine = PlvGetEngineInline();
    return engine != nullptr ? engine->_GetBinDataManager() : nullptr;
}

}  // namespace

void PlvInstallHostTable(const VeroRareZorezezar& host)
{
    PlvHostTable::Install(host);
    PlvFrameApiProc::Install(host.dispatcher);
    PlvLoadStringProc::Install(host.loadString);
    PlvGetFontListProc::Install(host.getFontList);
    PlvDrawGridLinesProc::Install(host.drawGridLines);
}

void PlvBindHostPaths(const VeroRareZorezezar& host)
{
    // The engine's registry files belong with the user: in the temporary folder another
    // user could read or plant them, and they would vanish with it.
    const bool hasUserFolder = host.usrPath != nullptr && host.usrPath[0] != L'\0';
    const wchar_t* userData = hasUserFolder ? host.usrPath : host.tmpPath;
    const std::pair<const wchar_t*, const wchar_t*> bindings[] = {
        {L"Temp", host.tmpPath}, {L"App", host.appPath},           {L"ProgramInfo", userData},
        {L"UserData", userData}, {L"Contents", host.contentsPath}, {L"Present", host.presentPath},
    };
    for (const auto& [name, path] : bindings) {
        _IntRemovePathVar(name);
        if (path == nullptr || path[0] == L'\0')
            continue;
        std::wstring value = path;
        _IntStripTrailingSeparator(value.data());
        value.resize(std::wcslen(value.c_str()));
        _IntAddPathVar(name, value.c_str());
    }
}

int32_t PlvInitShapeTables()
{
    if (PlvGetDefaultColDef() == nullptr)
        return -1;
    const bool filled = GetPlvThemeColorTbl()->_Init() && GetPlvCharShapeTbl()->_Init() && GetPlvTabDefTbl()->_Init() &&
                        GetPlvNumberingShapeTbl()->_Init() && GetPlvBulletShapeTbl()->_Init() &&
                        GetPlvParaShapeTbl()->_Init();
    return filled ? 0 : -1;
}

void PlvExitShapeTables()
{
    GetPlvParaShapeTbl()->_Exit();
    GetPlvBulletShapeTbl()->_Exit();
    GetPlvNumberingShapeTbl()->_Exit();
    GetPlvTabDefTbl()->_Exit();
    GetPlvCharShapeTbl()->_Exit();
}

void PlvInstallEngineLayers()
{
    // The topics ask for their map's layout and the sheets make their formatters
    // through slots the layout fills.
    PlvInstallMapLayout();
    // Every sheet made from now on gets its undo manager, and the item kinds its history
    // records are known by their type codes.
    PlvUndoInstall();
    // Sheets and views get their editing controllers through the engine's maker.
    PlvInstallMarkerMaker();
    // The numbering pass reads a list's paragraphs with the text scan, captions and text
    // boxes where they stand.
    PlvInstallListParaScan();
    // A new sheet gets its view container, and the pointer its motions.
    PlvViewInstall();
    // Attachments open through their file manager.
    PlvAttachInstall();
    // Books open and save through the filter manager.
    PlvFilesInstall();
}

PRESULT PlvEngineInit(const VeroRareZorezezar* host)
{
    if (host == nullptr)
        return KWZ_E_POINTER;
    PlvRunningEngine& running = Running();
    if (running.engine != nullptr)
        return KWZ_E_ABORT;
    PlvInstallHostTable(*host);
    PlvBindHostPaths(*host);
    // Before the engine object: it takes its filter manager's maker when it is made.
    PlvInstallEngineLayers();
    running.site.reset(new (std::nothrow) CDummyPlvEngineSite);
    if (running.site == nullptr)
        return KWZ_E_ABORT;
    PlvInitShapeTables();
    running.engine.reset(new (std::nothrow) CPlvEngine);
    if (running.engine == nullptr) {
        running.site.reset();
        return KWZ_E_ABORT;
    }
    running.initResult = running.engine->_Initialize();
    running.engine->SetSite(running.site.get());
    running.site->SetEngine(running.engine.get());
    // The drawing library seeds the fixed entries of its record tables when it starts;
    // a book read before that (the first template) would take those places with its own
    // records, and every shape of the map would then name the wrong one.
    running.engine->GetPresentEngine();
    return KWZ_S_OK;
}

PRESULT PlvEngineTerminate()
{
    PlvRunningEngine& running = Running();
    if (running.site != nullptr)
        PlvGetDefaultColDef(true);
    if (running.engine != nullptr) {
        if (PLVENGINESTOPPROC stop = PlvEngineStopProc::Get())
            stop();
        if (PLVENGINEEXITPROC exit = PlvEngineExitProc::Get())
            exit();
        running.engine.reset();
        running.site->SetEngine(nullptr);
    }
    running.site.reset();
    running.initResult = KWZ_S_OK;
    return KWZ_S_OK;
}

CDummyPlvEngineSite* PlvGetEngineSiteObject()
{
    return Running().site.get();
}

PRESULT PlvGetEngineInitResult()
{
    return Running().initResult;
}

uint32_t PlvBinDataAddFile(const wchar_t* path)
{
    IPlvBinDataManager* manager = BinDataManager();
    return manager != nullptr && path != nullptr ? manager->AddFile(path, 0, true) : 0;
}

void PlvBinDataRelease(uint32_t id)
{
    if (IPlvBinDataManager* manager = BinDataManager())
        manager->ReleaseData(id);
}

uint32_t PlvBinDataAddRef(uint32_t id)
{
    IPlvBinDataManager* manager = BinDataManager();
    return manager != nullptr && id != 0 ? manager->AddRefData(id) : 0;
}

bool PlvBinDataIsEqual(uint32_t a, uint32_t b)
{
    IPlvBinDataManager* manager = BinDataManager();
    return manager != nullptr && manager->IsEquivalent(a, b);
}
