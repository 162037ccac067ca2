// The media browser's controller, one for the process: it turns the tabs' reports into
// commands on the map of the active document. A chosen picture is first decoded; one that
// does not decode (or whose file is gone) is refused with an alert naming the file and the
// decoder's explanation, and nothing reaches the engine. Otherwise the file becomes an
// engine payload inside the insertion set and the insert-picture command runs on the
// active sheet view (one undo step). Removing sends the delete-picture command there.
#pragma once

#include <QString>

#include <cstdint>
#include <memory>

#include "frame/media/RVMBaseViewControllerDelegate.h"

class RVMPanelDelegate;

class RVMPanelController final : public RVMBaseViewControllerDelegate {
public:
    static constexpr uint64_t kPictureInsertAxon = 0x812C;
    static constexpr uint64_t kPictureDeleteAxon = 0x812D;
    static constexpr uint32_t kPictureInsertSet = 0x300A;
    static constexpr uint32_t kItemShape = 0x7002;
    static constexpr uint32_t kShapeSet = 0x4008;
    static constexpr uint32_t kItemPicture = 0x7004;
    static constexpr uint32_t kPictureSet = 0x4007;
    static constexpr uint32_t kItemImage = 0x7000;

    static RVMPanelController* sharedPanelController();
    static void cleanupSharedPanelController();

    // Not owned; none lets the controller act on the map itself.
    void setDelegate(RVMPanelDelegate* delegate) { m_delegate = delegate; }
    RVMPanelDelegate* delegate() const { return m_delegate; }

    // Whether the picture went to the delegate or its command was sent.
    bool _pictureDidSelected(const QString& path) override;
    void _removePicture() override;

private:
    // Decodes the picture at thumbnail size; false, after telling the user, when it
    // cannot be read as a picture.
    static bool CheckPicture(const QString& path);
    static bool SendInsertion(const QString& path);

    RVMPanelDelegate* m_delegate = nullptr;
};
