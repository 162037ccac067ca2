#include "frame/media/RVMPanelController.h"

#include <QFileInfo>

#include "app/Config.h"
#include "app/RVAlert.h"
#include "app/bridge/PlvEnginePath.h"
#include "app/bridge/PortalManager.h"
#include "engine/book/IPlvBinDataManager.h"
#include "engine/shell/IPlvEngine.h"
#include "engine/shell/PlvEngineLocator.h"
#include "engine/shell/host/PlvEngineApi.h"
#include "frame/media/RVMPanelDelegate.h"
#include "frame/properties/colour/RVCurrentWindow.h"
#include "frame/views/BrowserThumbnailLoader.h"
#include "params/sets/CKwzParameterSet.h"

namespace {

const QString kPictureUnreadable = QStringLiteral("RVALERT_PICTURE_UNREADABLE");
// The side the check decodes at: the decoders shrink while they read where they can.
constexpr int kCheckSide = 64;

std::unique_ptr<RVMPanelController>& Shared()
{
    static std::unique_ptr<RVMPanelController> shared;
    return shared;
}

// The nested set under the item, made with the set id.
bool CreateNested(CKwzParameterSet& outer, uint32_t item, uint32_t setID, CKwzParameterSet& inner)
{
    return outer.CreateItemSet(item, setID, inner);
}

}  // namespace

RVMPanelController* RVMPanelController::sharedPanelController()
{
    if (!Shared())
        Shared() = std::make_unique<RVMPanelController>();
    return Shared().get();
}

void RVMPanelController::cleanupSharedPanelController()
{
    Shared().reset();
}

bool RVMPanelController::_pictureDidSelected(const QString& path)
{
    if (m_delegate != nullptr) {
        m_delegate->pictureDidSelected(path);
        return true;
    }
    return CheckPicture(path) && SendInsertion(path);
}

void RVMPanelController::_removePicture()
{
    if (m_delegate != nullptr) {
        m_delegate->removePicture();
        return;
    }
    PortalManager::openAxonPortal(kPictureDeleteAxon, RVCurrentWindow::activeWindowID(), 0, 0);
}

bool RVMPanelController::CheckPicture(const QString& path)
{
    const BrowserThumbnailLoader::Decoded decoded = BrowserThumbnailLoader::decode(path, kCheckSide);
    if (!decoded.image.isNull())
        return true;
    const QString message =
        RVLocalResString(QStringLiteral("RVALERT_MESSAGE_PICTURE_UNREADABLE")).arg(QFileInfo(path).fileName());
    RVAlert::runModal(kPictureUnreadable, message, decoded.error);
    return false;
}

// The payload item keeps its own reference to the file's data; the adder's is given back
// at once, so nothing is left behind when the command is refused.
bool RVMPanelController::SendInsertion(const QString& path)
{
    CKwzParameterSet set(KwzCreateParameterSet(kPictureInsertSet), false);
    CKwzParameterSet shape;
    CKwzParameterSet picture;
    if (set.IsEmpty() || !CreateNested(set, kItemShape, kShapeSet, shape) ||
        !CreateNested(shape, kItemPicture, kPictureSet, picture))
        return false;
    const uint32_t payload = PlvBinDataAddFile(PlvEnginePath(path).c_str());
    if (payload == 0)
        return false;
    IPlvEngine* engine = PlvGetEngineInline();
    const bool stored = engine != nullptr && picture.SetBinData(kItemImage, payload, engine->_GetBinDataManager());
    PlvBinDataRelease(payload);
    if (!stored)
        return false;
    PortalManager::openAxonOnApply(kPictureInsertAxon, RVCurrentWindow::activeWindowID(), set);
    return true;
}
