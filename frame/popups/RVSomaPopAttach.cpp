/*
 * Lists a topic's attachments as rows and turns clicks on them into engine requests. controlLayout
 * reads the names from the engine and fits the rows to them; it runs on loading, after files are
 * added and, one turn later, after a deletion, so the rows follow the engine's list. dispatch asks
 * the engine for a row's file and payload id, then opens, copies or deletes. The steps that run a
 * dialog or an alert keep the pop-up from closing meanwhile and make its window active again
 * afterwards.
 */
#include "frame/popups/RVSomaPopAttach.h"

#include <QFileInfo>
#include <QFrame>
#include <QMetaObject>
#include <QPointer>
#include <QPushButton>
#include <QUrl>

#include "app/alerts/RVAlert.h"
#include "app/bridge/MindDataset.h"
#include "app/bridge/PlvResult.h"
#include "app/bridge/PortalManager.h"
#include "app/bridge/ViroVozOredav.h"
#include "app/core/Config.h"
#include "engine/book/IPlvBinDataManager.h"
#include "frame/RVFrameController.h"
#include "frame/RVWindow.h"
#include "frame/command/RVAxonTable.h"
#include "frame/panels/RVUrl.h"
#include "frame/popups/RVSomaAttachResource.h"
#include "frame/views/RVFileCopy.h"
#include "frame/views/RVLinkTextField.h"
#include "params/PlvHostIds.h"
#include "params/sets/IKwzParameterSet.h"
#include "platform/ui/CNotificationCenter.h"
#include "platform/ui/PlvDialogRunner.h"

namespace {

constexpr uint64_t kAttachmentDataset = 0x2023;
constexpr uint64_t kDeleteAxon = 0x8113;
constexpr int kBottomMargin = 10;
const QString kListRow = QStringLiteral("ID_RV_ATTACHMENTLIST");
const QString kRectRow = QStringLiteral("ID_RV_ATTACH_POPOVER_RECT");
const QString kAnchorSet = QStringLiteral("ID_AXON_FRAME_MANAGE_ATTACHMENTS");

CKwzParameterSet NewAddSet()
{
    return CKwzParameterSet(KwzCreateParameterSet(PLVSET_ATTACHMENT), false);
}

}  // namespace

RVSomaPopAttach::RVSomaPopAttach(QWidget* parent)
    : RVSomaPop(parent),
      m_addButton(new QPushButton(QStringLiteral("+"), this)),
      m_underLine(new QFrame(this)),
      m_cellContainer(new QWidget(this))
{
    m_addButton->setToolTip(RVLocalResString(QStringLiteral("ID_AXON_ATTACHMENT_INSERT_RIBBON")));
    m_addButton->setGeometry(kWidth - 30, 2, 28, kHeaderHeight - 6);
    m_underLine->setFrameShape(QFrame::HLine);
    m_underLine->setGeometry(0, kHeaderHeight - 2, kWidth, 2);
    m_cellContainer->setGeometry(0, kHeaderHeight, kWidth, 0);
    resize(kWidth, kHeaderHeight + kBottomMargin);
    connect(m_addButton, &QPushButton::clicked, this, &RVSomaPopAttach::addAttachment);
}

bool RVSomaPopAttach::loadDataFromParamset(RVParamsetTableItem* paramset, RVFrameController* frameController)
{
    // The base class's load is not used, because the names come from a separate engine request and
    // not from the set row. The row and window must still be remembered first, since addAttachment
    // and WindowID read them.
    remember(paramset, frameController);
    if (paramset == nullptr || frameController == nullptr)
        return false;
    controlLayout();
    // With no attachments the file panel opens at once. If there is still no row after it, say
    // because the panel was cancelled, the load fails and the pop-up must not show. When files
    // were added, a later load finds rows and does not ask again.
    if (!HasShownRow()) {
        addAttachment();
        if (!HasShownRow())
            return false;
    }
    RefreshAnchor();
    return true;
}

QPointF RVSomaPopAttach::popupPoint() const
{
    RVAxonTableItem* row = frameController() != nullptr ? frameController()->axonTable().item(kRectRow) : nullptr;
    if (row == nullptr)
        return {};
    const QRectF rect = row->rectValue();
    // The pop-up points at the rectangle's top right corner: x 100, y 40 and width 16 give (116,
    // 40).
    return QPointF(rect.x() + rect.width(), rect.y());
}

void RVSomaPopAttach::controlLayout()
{
    // A refused request counts as an empty list here, so it too closes the pop-up.
    const QStringList names = AttachmentNames().value_or(QStringList());
    for (qsizetype i = 0; i < names.size(); ++i) {
        // Rows are reused by position, so index and name are set on each pass: after a deletion
        // the same row stands for the next attachment.
        RVSomaAttachResource* row = RowAt(static_cast<size_t>(i));
        row->setIndex(i);
        row->link()->setHyperlink(names[i].trimmed());
    }
    if (names.isEmpty())
        close(false);
    for (size_t i = 0; i < m_rows.size(); ++i)
        m_rows[i]->setVisible(static_cast<qsizetype>(i) < names.size());
    // The height is header, rows and bottom margin; with no names it is 30 + 0 + 10 = 40.
    const int rowsHeight = static_cast<int>(names.size()) * RVSomaAttachResource::kRowHeight;
    m_cellContainer->resize(kWidth, rowsHeight);
    const QSize fitted(kWidth, kHeaderHeight + rowsHeight + kBottomMargin);
    resize(fitted);
    // The resize changes only this widget; the notice carries the same size to whatever shows it.
    CNotificationCenter::Default().Post(QStringLiteral("kRVPopoverContentResize"), this,
                                        {{QStringLiteral("kRVPopoverContentResize"), QSizeF(fitted)}});
}

void RVSomaPopAttach::dispatch(int action, RVSomaAttachResource* row)
{
    // The dataset travels both ways: it goes out with the window, the index and the shown name,
    // and comes back with the stored path. After a refusal the path may still be the name that was
    // sent, so present also requires an answer.
    MindDataset dataset(kAttachmentDataset);
    dataset.setUInt(QStringLiteral("AttachmentWindowID"), WindowID());
    dataset.setUInt(QStringLiteral("AttachmentIndex"), static_cast<uint64_t>(row->index()));
    dataset.setString(QStringLiteral("AttachmentPath"), row->link()->url());
    const bool answered = PlvSucceeded(PortalManager::openNotifyPortal(PLVNOTIFY_ATTACHMENT, dataset));
    // Paths stored on other systems may use backslashes.
    QString path = dataset.getString(QStringLiteral("AttachmentPath"));
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const bool present = answered && !path.isEmpty() && QFileInfo(path).isFile();
    if (action == RVSomaAttachResource::Delete) {
        // Deleting needs only the payload's id, which a missing file still has.
        if (dataset.contains(QStringLiteral("AttachmentBinID")))
            DeleteRow(row, dataset.getInt(QStringLiteral("AttachmentBinID")));
    } else if (!present) {
        ShowBroken();
    } else if (action == RVSomaAttachResource::Open) {
        RVUrl::gotoUrl(path);
    } else if (action == RVSomaAttachResource::SaveAs) {
        SaveCopy(path, row->link()->url());
    }
}

void RVSomaPopAttach::addAttachment()
{
    if (paramset() == nullptr || frameController() == nullptr)
        return;
    // The panel runs its own event loop, and the pop-up must not close under it.
    setDisableClose(true);
    const QStringList chosen = PlvDialogRunner::Current().OpenFileNames(this, QString(), QString());
    // A cancelled panel gives an empty list, and folders are dropped, so it can happen that
    // nothing is sent.
    QVariantList files;
    for (const QString& path : chosen)
        if (QFileInfo(path).isFile())
            files.append(QUrl::fromLocalFile(path));
    RVAxonTableItem* list = frameController()->axonTable().item(kListRow);
    if (!files.isEmpty() && list != nullptr) {
        // A fresh set carries only these files.
        paramset()->setParameterset(NewAddSet());
        // The order matters: fresh set, then the files, then apply. Filling the list before the
        // swap would leave the files out of the set that is applied.
        list->setArray(files);
        paramset()->apply();
        // The files' payloads go with the set now, while the engine that keeps them lives.
        paramset()->setParameterset(NewAddSet());
        // Reads the names back from the engine, so the rows show what was really attached.
        controlLayout();
    }
    setDisableClose(false);
    TakeKeyAgain();
}

std::optional<QStringList> RVSomaPopAttach::AttachmentNames() const
{
    MindDataset dataset(kAttachmentDataset);
    dataset.setUInt(QStringLiteral("AttachmentWindowID"), WindowID());
    // Tells a refused request (no value) apart from a topic without attachments (an empty list).
    if (PlvFailed(PortalManager::openNotifyPortal(PLVNOTIFY_ATTACHMENT_LIST, dataset)))
        return std::nullopt;
    QStringList names;
    for (const QVariant& name : dataset.getArray(QStringLiteral("AttachmentList")))
        names.append(name.toString());
    return names;
}

RVSomaAttachResource* RVSomaPopAttach::RowAt(size_t index)
{
    // Makes rows until the index exists and connects each once. Asking for index 2 with one row
    // present adds two, at one and two row heights from the top. Rows are never taken out of the
    // list, so a returned pointer stays usable while the pop-up lives.
    while (m_rows.size() <= index) {
        auto* row = new RVSomaAttachResource(m_cellContainer);
        row->setGeometry(0, static_cast<int>(m_rows.size()) * RVSomaAttachResource::kRowHeight, kWidth,
                         RVSomaAttachResource::kRowHeight);
        connect(row, &RVSomaAttachResource::dispatch, this, &RVSomaPopAttach::dispatch);
        m_rows.push_back(row);
    }
    return m_rows[index];
}

void RVSomaPopAttach::DeleteRow(RVSomaAttachResource* row, int64_t binID)
{
    setDisableClose(true);
    // Only the first button deletes; any other answer leaves the attachment alone.
    if (RVAlert::runModal(QStringLiteral("RVALERT_ATTACH_DELETE")) == RVAlert::kFirstButton) {
        CKwzParameterSet set(KwzCreateParameterSet(PLVSET_ATTACHMENT_FILE), false);
        set.SetBinData(PLVATTACHMENTFILE_ITEM_DATA, static_cast<uint32_t>(binID), ViroVozOredav::binDataManager());
        PortalManager::openAxonOnApply(kDeleteAxon, WindowID(), set);
        // The row disappears at once, but the new layout is queued, so it runs after the row's own
        // signal has returned. Deleting the last attachment makes that layout find no names and
        // close the pop-up.
        row->hide();
        QPointer<RVSomaPopAttach> self(this);
        QMetaObject::invokeMethod(
            this,
            [self] {
                if (self != nullptr)
                    self->controlLayout();
            },
            Qt::QueuedConnection);
    }
    setDisableClose(false);
    TakeKeyAgain();
}

void RVSomaPopAttach::SaveCopy(const QString& path, const QString& name)
{
    setDisableClose(true);
    const QString suffix = QFileInfo(path).suffix();
    // "report.txt" gives the filter "*.txt"; a file without a suffix gets no filter.
    const QString filter = suffix.isEmpty() ? QString() : QStringLiteral("*.%1").arg(suffix);
    const QString target = PlvDialogRunner::Current().SaveFileName(this, QString(), name, filter);
    // The copy replaces the chosen file only once whole, and says so when it fails.
    if (!target.isEmpty())
        RVFileCopy::copy(path, target);
    setDisableClose(false);
    TakeKeyAgain();
}

void RVSomaPopAttach::ShowBroken()
{
    setDisableClose(true);
    RVAlert::runModalSheet(QStringLiteral("RVALERT_LINK_ATTACH_BROKEN"),
                           frameController() != nullptr ? frameController()->window() : nullptr);
    setDisableClose(false);
    TakeKeyAgain();
}

bool RVSomaPopAttach::HasShownRow() const
{
    // isHidden reads the row's own flag. isVisible would be false for each row while the pop-up
    // itself is still hidden, as it is during loading. Rows are shown from the front, so the first
    // one answers for all.
    return !m_rows.empty() && !m_rows.front()->isHidden();
}

void RVSomaPopAttach::RefreshAnchor()
{
    // Needs a window; the caller has checked it.
    frameController()->axonTable().openParametsetState(kAnchorSet);
}

void RVSomaPopAttach::TakeKeyAgain()
{
    // During loading the pop-up is not on screen yet, and window() could be the map's window, so
    // nothing is activated then.
    if (isVisible())
        window()->activateWindow();
}

uint64_t RVSomaPopAttach::WindowID() const
{
    return frameController() != nullptr ? frameController()->axonTable().activeWindowID() : 0;
}
