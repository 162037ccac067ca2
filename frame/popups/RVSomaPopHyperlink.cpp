/*
 * Switches a hyperlink pop-up between a face that shows the link and an editor that changes it,
 * both fed from the same rows of the window's command table. Loading fills the rows, decides
 * whether there is a link and picks the face and the editor's tab. Confirming the editor writes
 * the rows back, applies the set and loads again. m_hasLink records whether there is a link face
 * to return to, and m_loading keeps the editor's tab signal from switching faces halfway through a
 * load.
 */
#include "frame/popups/RVSomaPopHyperlink.h"

#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

#include "app/bridge/FrameGuidUtil.h"
#include "app/bridge/PlvResult.h"
#include "app/bridge/PortalManager.h"
#include "app/document/RVDocument.h"
#include "app/document/RVSheet.h"
#include "engine/shell/host/PlvFastCall.h"
#include "frame/RVFrameController.h"
#include "frame/command/RVAxonTable.h"
#include "frame/command/RVParamsetTableItem.h"
#include "frame/popups/RVSomaHyperlink_edit.h"
#include "frame/popups/RVSomaHyperlink_info.h"
#include "frame/views/RVLinkTextField.h"
#include "frame/window/RVFrameActions.h"
#include "platform/ui/CNotificationCenter.h"

namespace {

const QString kLinkRow = QStringLiteral("ID_RV_HYPERLINK");
const QString kTypeRow = QStringLiteral("ID_RV_HYPERLINK_TYPE");
const QString kArgRow = QStringLiteral("ID_RV_HYPERLINK_ARG");
const QString kTopicTextRow = QStringLiteral("ID_RV_HYPERLINK_TEXT");
const QString kRectRow = QStringLiteral("ID_RV_HYPERLINK_POPOVER_RECT");
const QString kMailto = QStringLiteral("mailto:");
constexpr int kMargin = 5;

}  // namespace

RVSomaPopHyperlink::RVSomaPopHyperlink(QWidget* parent)
    : RVSomaPop(parent), m_linkInfo(new RVSomaHyperlink_info(this)), m_linkEdit(new RVSomaHyperlink_edit(this))
{
    m_linkInfo->move(kMargin, kMargin);
    m_linkEdit->move(kMargin, kMargin);
    // Also gives the pop-up its first size, which depends on the face shown.
    ChangeView(false);
    connect(m_linkInfo->btnDelete(), &QPushButton::clicked, this, &RVSomaPopHyperlink::onDelete);
    connect(m_linkInfo->btnEdit(), &QPushButton::clicked, this, &RVSomaPopHyperlink::onEdit);
    connect(m_linkEdit, &RVSomaHyperlink_edit::okClicked, this, &RVSomaPopHyperlink::onEditComplete);
    connect(m_linkEdit, &RVSomaHyperlink_edit::cancelClicked, this, &RVSomaPopHyperlink::onCancel);
    connect(m_linkEdit->tabView(), &QTabWidget::currentChanged, this, &RVSomaPopHyperlink::tabViewDidSelectTabViewItem);
}

void RVSomaPopHyperlink::tabViewDidSelectTabViewItem(int tab)
{
    m_linkEdit->setViewSizeWithTabViewItem(static_cast<RVSomaHyperlink_edit::Tab>(tab));
    // setSelectedIndex can raise this signal during a load, when acting on it could turn to the
    // editor before the load has chosen a face. While the link face shows, only the editor's own
    // size is updated.
    if (editing() && !m_loading)
        changeViewSize(true);
}

bool RVSomaPopHyperlink::loadDataFromParamset(RVParamsetTableItem* paramset, RVFrameController* frameController)
{
    // The base fills the rows from the engine, so it must run before any row is read. A refusal
    // returns before m_loading is set, so the flag cannot stay on.
    if (!RVSomaPop::loadDataFromParamset(paramset, frameController))
        return false;
    m_loading = true;
    RVAxonTable& table = frameController->axonTable();
    const QString link = table.item(kLinkRow) != nullptr ? table.item(kLinkRow)->text().trimmed() : QString();
    const int64_t type = linkType();
    const std::optional<QString> shown = ShownText(type, link);
    // No text to show means no link yet, and the pop-up then opens on its editor.
    m_hasLink = shown.has_value();
    const RVSomaHyperlink_edit::Tab tab = EditorTab(type);
    if (shown && (tab == RVSomaHyperlink_edit::FileTab || type == OtherMap))
        m_linkInfo->link()->setFilelink(shown->trimmed());
    else if (shown)
        m_linkInfo->link()->setHyperlink(shown->trimmed());
    m_linkEdit->setInOtherMap(type == OtherMap);
    // The editor is filled and sized before ChangeView, which takes the pop-up's size from the
    // face it shows.
    m_linkEdit->setKVOs_(tab, table);
    m_linkEdit->setSelectedIndex(tab);
    m_linkEdit->setViewSizeWithTabViewItem(tab);
    ChangeView(!m_hasLink);
    m_loading = false;
    return true;
}

void RVSomaPopHyperlink::willShow()
{
    if (editing())
        m_linkEdit->setFirstResponder();
}

bool RVSomaPopHyperlink::editing() const
{
    // Reads the editor's own flag, which is right even while the whole pop-up is off screen;
    // isVisible would be false then.
    return !m_linkEdit->isHidden();
}

void RVSomaPopHyperlink::changeViewSize(bool edit)
{
    // Must come before the notice, which carries the size that ChangeView sets.
    ChangeView(edit);
    CNotificationCenter::Default().Post(QStringLiteral("kRVPopoverContentResize"), this,
                                        {{QStringLiteral("kRVPopoverContentResize"), QSizeF(size())}});
}

void RVSomaPopHyperlink::onEditComplete()
{
    if (paramset() == nullptr || frameController() == nullptr)
        return;
    m_linkEdit->setParameterSetFromKVOs_(frameController()->axonTable());
    // A refused set is treated like Cancel: back to the link if there was one, otherwise the
    // pop-up closes.
    if (!paramset()->apply()) {
        onCancel();
        return;
    }
    // Loading again updates m_hasLink from the engine, so a link that was emptied leaves the
    // editor open instead of showing a blank face.
    loadDataFromParamset(paramset(), frameController());
    changeViewSize(!m_hasLink);
}

void RVSomaPopHyperlink::onCancel()
{
    if (m_hasLink)
        changeViewSize(false);
    else
        close(false);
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
    const QWidget* shown = editing() ? static_cast<const QWidget*>(m_linkEdit) : m_linkInfo;
    // The margin counts on both sides: a face of 200 by 30 gives 210 by 40.
    return shown->size() + QSize(2 * kMargin, 2 * kMargin);
}

int64_t RVSomaPopHyperlink::linkType() const
{
    RVAxonTableItem* row = frameController() != nullptr ? frameController()->axonTable().item(kTypeRow) : nullptr;
    return row != nullptr ? row->intValue() : 0;
}

std::optional<uint32_t> RVSomaPopHyperlink::sheetOfReference(const QString& reference)
{
    // The sheet's id is the part before the first "|"; a reference without one is taken whole.
    const _GUID sheet = FrameGuidUtil::GUIDFromNSString(reference.section(QLatin1Char('|'), 0, 0));
    // The record points at the local id, which must outlive the call, and the engine writes
    // sheetID into it. No value comes back when the engine does not find the sheet.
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

void RVSomaPopHyperlink::ChangeView(bool edit)
{
    m_linkInfo->setVisible(!edit);
    m_linkEdit->setVisible(edit);
    // Comes after the visibility changes, because sizeHint asks editing() which face to measure.
    resize(sizeHint());
    // Focus is set on a later turn, and the editor as context cancels the call if it is destroyed
    // first.
    if (edit)
        QTimer::singleShot(0, m_linkEdit, &RVSomaHyperlink_edit::setFirstResponder);
}

RVSheet* RVSomaPopHyperlink::ReferencedSheet() const
{
    // Uses the window unchecked, so it may be called only after a successful base load.
    const RVAxonTableItem* row = frameController()->axonTable().item(kArgRow);
    const std::optional<uint32_t> sheetID = sheetOfReference(row != nullptr ? row->text() : QString());
    return sheetID ? frameController()->documentX()->sheetFromID(*sheetID) : nullptr;
}

RVSomaHyperlink_edit::Tab RVSomaPopHyperlink::EditorTab(int64_t type) const
{
    switch (type) {
        case OtherMap: return RVSomaHyperlink_edit::TopicTab;
        case EMail: return RVSomaHyperlink_edit::EMailTab;
        case File:
        case Folder: return RVSomaHyperlink_edit::FileTab;
        // A topic whose sheet is gone is shown, and edited, as its raw text.
        case ThisMap:
            // The sheet is looked up here and again in ShownText, so the tab and the shown text
            // agree on whether it still exists.
            return ReferencedSheet() != nullptr ? RVSomaHyperlink_edit::TopicTab : RVSomaHyperlink_edit::WebTab;
        default: return RVSomaHyperlink_edit::WebTab;
    }
}

std::optional<QString> RVSomaPopHyperlink::ShownText(int64_t type, const QString& link) const
{
    RVAxonTable& table = frameController()->axonTable();
    const QString topic = table.item(kTopicTextRow) != nullptr ? table.item(kTopicTextRow)->text() : QString();
    // A topic of this map is carried by its reference alone.
    if (RVSheet* sheet = type == ThisMap ? ReferencedSheet() : nullptr)
        return sheet->title() + QStringLiteral(" - ") + topic;
    // Comes after the check for a topic of this map, which may have no link text and still be a
    // link.
    if (link.isEmpty())
        return std::nullopt;
    // A link "plan" with the topic "Budget" shows as "plan - Budget".
    if (type == OtherMap && !topic.isEmpty())
        return link + QStringLiteral(" - ") + topic;
    // A bare "mailto:" is not longer than the prefix and is shown as it stands, since cutting it
    // would leave nothing; "mailto:ann" shows as "ann".
    if (type == EMail && link.size() > kMailto.size() && link.startsWith(kMailto))
        return link.mid(kMailto.size());
    return link;
}
