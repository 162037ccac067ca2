/*
 * Translates an item kind sent by the engine into a command key and has the pane service open that
 * command's pane. The lookup happens at once, but the service is called from a lambda posted to
 * the application object.
 */
#include "app/host/HostItemPane.h"

#include <QCoreApplication>
#include <QMetaObject>

#include "app/core/RVApplicationSite.h"
#include "app/services/PlvItemPaneService.h"

namespace {

constexpr uint32_t kHyperlinkItem = 0x23736F39;   // '#so9'
constexpr uint32_t kNoteItem = 0x23736F3A;        // '#so:'
constexpr uint32_t kAttachmentItem = 0x23736F3B;  // '#so;'

}  // namespace

QString HostItemPane::axonKeyOfKind(uint32_t kind)
{
    switch (kind) {
        case kHyperlinkItem: return QStringLiteral("ID_AXON_FRAME_UPDATE_HYPERLINK");
        case kNoteItem: return QStringLiteral("ID_AXON_NOTE_REPLACE_TEXT");
        case kAttachmentItem: return QStringLiteral("ID_AXON_ATTACHMENT_INSERT_RIBBON");
        default: return QString();
    }
}

int64_t HostItemPane::show(uint64_t windowID, const void* kind)
{
    // The kind is read now and only the key is captured, so the queued call never touches the
    // engine's pointer.
    const QString key = kind != nullptr ? axonKeyOfKind(*static_cast<const uint32_t*>(kind)) : QString();
    QCoreApplication* application = QCoreApplication::instance();
    if (key.isEmpty() || application == nullptr)
        return 0;
    QMetaObject::invokeMethod(
        application,
        [key, windowID] {
            // Site and window are looked up when the call runs, because either may have gone since
            // it was queued.
            RVApplicationSite* controller = RVApplicationSite::current();
            PlvItemPaneService::createWithAxonID(
                key, controller != nullptr ? controller->windowControllerFromID(windowID) : nullptr);
        },
        Qt::QueuedConnection);
    return 0;
}
