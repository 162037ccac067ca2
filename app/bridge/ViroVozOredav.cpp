#include "app/bridge/ViroVozOredav.h"

#include <utility>

#include "app/bridge/HostCallbacks.h"
#include "app/bridge/NotifyServices.h"
#include "app/bridge/PlvEnginePath.h"
#include "app/bridge/PlvResult.h"
#include "app/host/HostClipboard.h"
#include "commands/core/PlvAxonTable.h"
#include "engine/book/IPlvBinDataManager.h"
#include "engine/shell/IPlvEngine.h"
#include "engine/shell/PlvEngineLocator.h"
#include "engine/shell/host/PlvEngineApi.h"
#include "engine/shell/host/PlvEnginePortal.h"
#include "engine/shell/host/PlvParameterSetBridge.h"
#include "engine/shell/host/StringMapHandler.h"
#include "filters/library/PlvFiltersInstall.h"
#include "foundation/CKwzStringW.h"
#include "params/axon/PlvAxonIDs.h"
#include "params/sets/CKwzParameterSet.h"
#include "platform/ui/CNotificationCenter.h"

namespace {

constexpr uint64_t kNoUpdateBit = 0x100000;

ViroVozOredav*& Current()
{
    static ViroVozOredav* current = nullptr;
    return current;
}

const wchar_t* PathOrNull(const std::wstring& path)
{
    return path.empty() ? nullptr : path.c_str();
}

}  // namespace

ViroVozOredav::~ViroVozOredav()
{
    release();
}

ViroVozOredav* ViroVozOredav::current()
{
    return Current();
}

IKwzBinDataManager* ViroVozOredav::binDataManager()
{
    IPlvEngine* engine = PlvGetEngineInline();
    return engine != nullptr ? engine->_GetBinDataManager() : nullptr;
}

bool ViroVozOredav::initEngine(const Folders& folders)
{
    m_engine = std::make_unique<EngineInfo>();
    EngineInfo& info = *m_engine;
    HostCallbacks::fill(info.functions);
    info.appPath = PlvEnginePath(folders.appPath);
    info.tmpPath = PlvEnginePath(folders.tmpPath);
    info.usrPath = PlvEnginePath(folders.usrPath);
    info.contentsPath = PlvEnginePath(folders.contentPath);
    info.presentPath = PlvEnginePath(folders.presentPath);
    info.functions.appPath = PathOrNull(info.appPath);
    info.functions.tmpPath = PathOrNull(info.tmpPath);
    info.functions.usrPath = PathOrNull(info.usrPath);
    info.functions.contentsPath = PathOrNull(info.contentsPath);
    info.functions.presentPath = PathOrNull(info.presentPath);
    HostClipboard::start();
    HostClipboard::setTemporaryFolder(folders.tmpPath);
    // The commands register before the engine starts, so its first view finds them; the
    // foreign filters before its filter manager lists them, which it does once. Their
    // items link themselves into one list, so they are installed once per process.
    PlvInstallAxonTable();
    static const bool filtersInstalled = (PlvFiltersInstall(), true);
    (void)filtersInstalled;
    // The engine reads texts and asks the host while it starts (the default theme colour
    // set's name among them): the host's callbacks reach this bridge from the first call.
    ViroVozOredav* before = std::exchange(Current(), this);
    const bool started = PlvEngineInit(&info.functions) == KWZ_S_OK;
    if (!started) {
        Current() = before;
        m_engine.reset();
        return false;
    }
    m_isInited = true;
    return true;
}

void ViroVozOredav::release()
{
    if (m_engine)
        PlvEngineTerminate();
    m_engine.reset();
    m_delegate = nullptr;
    if (Current() == this)
        Current() = nullptr;
    m_isInited = false;
}

int64_t ViroVozOredav::sendEnginePortal(uint64_t portalID, uint64_t windowID, void* wParam, void* lParam)
{
    const int64_t result = PlvSendEnginePortal(portalID, windowID, wParam, lParam);
    if ((portalID & kNoUpdateBit) == 0 && PlvSucceeded(result))
        onUpateUI_();
    return result;
}

int64_t ViroVozOredav::sendAxonPortal(uint64_t axonID, uint64_t windowID, void* wParam, void* lParam)
{
    removeTextBox_();
    const int64_t result = PlvSendAxonPortal(static_cast<uint32_t>(axonID), windowID, wParam, lParam);
    if (PlvSucceeded(result))
        onUpateUI_();
    return result;
}

int64_t ViroVozOredav::axonOnInitialize(uint64_t axonID, uint64_t windowID, CKwzParameterSet& paramSet)
{
    PLVTEXTRECORD text{};
    uint32_t handle = 0;
    const int64_t result = PlvAxonPortalInitialize(static_cast<uint32_t>(axonID), windowID, &text, &handle);
    if (!PlvSucceeded(result))
        return result;
    // The reader leaves the caller's set as it was when the text is no parameter set.
    const bool read = text.text != nullptr && PlvParameterSetFromXMLString(text.text, paramSet, binDataManager());
    PlvReleaseStringHandle(handle);
    return read ? result : kFailed;
}

int64_t ViroVozOredav::axonOnApply(uint64_t axonID, uint64_t windowID, const CKwzParameterSet& paramSet)
{
    // The in-place title editor's own command must not close the editor it comes from.
    if (axonID != PLVAXON_TOPIC_REPLACE_TEXT)
        removeTextBox_();
    CKwzStringW xml;
    if (!PlvParameterSetToXMLString(paramSet, xml))
        return kFailed;
    const PLVTEXTRECORD text{static_cast<const wchar_t*>(xml), xml.GetLength()};
    const int64_t result = PlvAxonPortalApply(static_cast<uint32_t>(axonID), windowID, &text);
    if (PlvSucceeded(result))
        onUpateUI_();
    return result;
}

int64_t ViroVozOredav::axonOnFinalize(uint64_t axonID, uint64_t windowID, CKwzParameterSet paramSet)
{
    const int64_t result = PlvAxonPortalFinalize(static_cast<uint32_t>(axonID), windowID);
    paramSet = CKwzParameterSet();
    if (PlvSucceeded(result))
        onUpateUI_();
    return result;
}

int64_t ViroVozOredav::callService(uint64_t serviceID, MindDataset* dataset, uint64_t param, uint64_t paramExt)
{
    return NotifyServices::call(serviceID, dataset, param, paramExt);
}

void ViroVozOredav::removeTextBox_()
{
    CNotificationCenter::Default().Post(QStringLiteral("RemoveTextBoxNotification"));
}
