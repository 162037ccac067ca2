#include "frame/popups/RVSomaPopHyperlink.h"

#include <QPushButton>

#include "app/RVDocument.h"
#include "app/RVSheet.h"
#include "app/bridge/FrameGuidUtil.h"
#include "app/bridge/PlvResult.h"
#include "app/bridge/PortalManager.h"
#include "engine/shell/host/PlvFastCall.h"
#include "frame/RVFrameController.h"
#include "frame/command/RVAxonTable.h"
#include "frame/popups/RVSomaHyperlink_info.h"
#include "frame/views/RVLinkTextField.h"
#include "frame/window/RVFrameActions.h"

namespace {

const QString kLinkRow = QStringLiteral("ID_RV_HYPERLINK");
const QString kTypeRow = QStringLiteral("ID_RV_HYPERLINK_TYPE");
const QString kArgRow = QStringLiteral("ID_RV_HYPERLINK_ARG");
const QString kTopicTextRow = QStringLiteral("ID_RV_HYPERLINK_TEXT");
const QString kRectRow = QStringLiteral("ID_RV_HYPERLINK_POPOVER_RECT");
const QString kMailto = QStringLiteral("mailto:");
constexpr int kMargin = 5;

}  // namespace

RVSomaPopHyperlink::RVSomaPopHyperlink(QWidget* parent) : RVSomaPop(parent), m_linkInfo(new RVSomaHyperlink_info(this))
{
    m_linkInfo->move(kMargin, kMargin);
    resize(sizeHint());
    connect(m_linkInfo->btnDelete(), &QPushButton::clicked, this, &RVSomaPopHyperlink::onDelete);
}

bool RVSomaPopHyperlink::loadDataFromParamset(RVParamsetTableItem* paramset, RVFrameController* frameController)
{
    if (!RVSomaPop::loadDataFromParamset(paramset, frameController))
        return false;
    RVAxonTable& table = frameController->axonTable();
    const QString link = table.item(kLinkRow) != nullptr ? table.item(kLinkRow)->text().trimmed() : QString();
    const int64_t type = linkType();
    const std::optional<QString> shown = ShownText(type, link);
    if (!shown)
        return false;
    if (type == File || type == Folder || type == OtherMap)
        m_linkInfo->link()->setFilelink(shown->trimmed());
    else
        m_linkInfo->link()->setHyperlink(shown->trimmed());
    return true;
}

QPointF RVSomaPopHyperlink::popupPoint() const
{
    RVAxonTableItem* row = frameController() != nullptr ? frameController()->axonTable().item(kRectRow) : nullptr;
    if (row == nullptr)
        return {};
    const QRectF rect = row->rectValue();
    return QPointF(rect.x() + rect.width(), rect.y());
}

QSize RVSomaPopHyperlink::sizeHint() const
{
    return m_linkInfo->size() + QSize(2 * kMargin, 2 * kMargin);
}

int64_t RVSomaPopHyperlink::linkType() const
{
    RVAxonTableItem* row = frameController() != nullptr ? frameController()->axonTable().item(kTypeRow) : nullptr;
    return row != nullptr ? row->intValue() : 0;
}

std::optional<uint32_t> RVSomaPopHyperlink::sheetOfReference(const QString& reference)
{
    const _GUID sheet = FrameGuidUtil::GUIDFromNSString(reference.section(QLatin1Char('|'), 0, 0));
    PLVSHEETGUID record{&sheet, 0};
    if (PlvFailed(PortalManager::onFastCall(PLVFAST_SHEET_BY_GUID, 0, 0, &record)))
        return std::nullopt;
    return record.sheetID;
}

void RVSomaPopHyperlink::onDelete()
{
    if (frameController() != nullptr)
        frameController()->frameActions().onSomaDelete(this);
}

std::optional<QString> RVSomaPopHyperlink::ShownText(int64_t type, const QString& link) const
{
    RVAxonTable& table = frameController()->axonTable();
    const QString topic = table.item(kTopicTextRow) != nullptr ? table.item(kTopicTextRow)->text() : QString();
    // A topic of this map is carried by its reference alone.
    if (type == ThisMap) {
        const QString reference = table.item(kArgRow) != nullptr ? table.item(kArgRow)->text() : QString();
        const std::optional<uint32_t> sheetID = sheetOfReference(reference);
        RVSheet* sheet = sheetID ? frameController()->documentX()->sheetFromID(*sheetID) : nullptr;
        if (sheet != nullptr)
            return sheet->title() + QStringLiteral(" - ") + topic;
    }
    if (link.isEmpty())
        return std::nullopt;
    if (type == OtherMap && !topic.isEmpty())
        return link + QStringLiteral(" - ") + topic;
    if (type == EMail && link.size() > kMailto.size() && link.startsWith(kMailto))
        return link.mid(kMailto.size());
    return link;
}
