/*
 * Shows a link as clickable text beside its edit and delete buttons and takes the user to the
 * link's target. A click enters at followLink, which picks one opener by the pop-up's link type
 * and then closes the pop-up unsaved. The openers read their text from the map window's command
 * table through RowText, so the pop-up must have been loaded first. Paths on disk are checked
 * before they are opened, and a bad one raises an alert. A topic is reached in two steps: its
 * sheet is selected in a window, then the engine is asked to go to the topic.
 */
#include "frame/popups/RVSomaHyperlink_info.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QTimer>
#include <QUrlQuery>
#include <string>

#include "app/alerts/RVAlert.h"
#include "app/bridge/PlvEnginePath.h"
#include "app/bridge/PlvResult.h"
#include "app/bridge/PortalManager.h"
#include "app/core/RVApplicationSite.h"
#include "app/document/RVDocument.h"
#include "engine/shell/host/PlvFastCall.h"
#include "frame/RVFrameController.h"
#include "frame/command/RVAxonTable.h"
#include "frame/panels/RVUrl.h"
#include "frame/popups/RVSomaPopHyperlink.h"
#include "frame/views/RVLinkTextField.h"
#include "platform/ui/PlvDialogRunner.h"

namespace {

const QString kMailto = QStringLiteral("mailto:");

}  // namespace

RVSomaHyperlink_info::RVSomaHyperlink_info(RVSomaPopHyperlink* paranet)
    : QWidget(paranet),
      m_paranet(paranet),
      m_link(new RVLinkTextField(this)),
      m_btnEdit(new QPushButton(tr("Edit"), this)),
      m_btnDelete(new QPushButton(tr("Delete"), this))
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_link, 1);
    layout->addWidget(m_btnEdit);
    layout->addWidget(m_btnDelete);
    // The pop-up works out its own size from this widget's size, so the size has to be set here
    // and not left to the layout.
    resize(RVSomaPopHyperlink::kInfoWidth, m_btnDelete->sizeHint().height());
    connect(m_link, &RVLinkTextField::textFieldClicked, this, &RVSomaHyperlink_info::followLink);
}

void RVSomaHyperlink_info::followLink()
{
    switch (m_paranet->linkType()) {
        case RVSomaPopHyperlink::OtherMap: openDoc_(); break;
        case RVSomaPopHyperlink::Web: openHyperLinkURL_(); break;
        case RVSomaPopHyperlink::EMail: openHyperLinkEMail_(); break;
        case RVSomaPopHyperlink::File: openHyperLinkFileSystem_(false); break;
        case RVSomaPopHyperlink::Folder: openHyperLinkFileSystem_(true); break;
        case RVSomaPopHyperlink::ThisMap: moveTopic_(); break;
        default: break;
    }
    // Comes after the opener, which still needs the pop-up's window and rows. It runs whether or
    // not the target could be opened, and for an unknown kind too; false keeps the parameter set
    // from being applied.
    m_paranet->close(false);
}

void RVSomaHyperlink_info::openDoc_()
{
    RVFrameController* window = m_paranet->frameController();
    RVApplicationSite* controller = RVApplicationSite::current();
    if (window == nullptr || controller == nullptr)
        return;
    const QString path = window->documentX()->relativePathToAbsPath(RowText(QStringLiteral("ID_RV_HYPERLINK")));
    // A result that still begins with a dot counts as unresolved: QFileInfo would read it against
    // the process's current directory, not the map's folder.
    if (path.isEmpty() || path.startsWith(QLatin1Char('.')) || !QFileInfo::exists(path)) {
        Alert(QStringLiteral("RVALERT_LINK_INVALID_PATH"));
        return;
    }
    QString error;
    if (controller->openDocumentURL(path, error) == nullptr) {
        PlvDialogRunner::Current().ShowError(this, tr("The map cannot be opened"), error);
        return;
    }
    const QString reference = RowText(QStringLiteral("ID_RV_HYPERLINK_ARG"));
    // The selection waits for a later turn of the event loop. It is tied to the application object
    // and holds its own copy of the reference, because followLink closes this pop-up right after
    // and the widget may be gone by then.
    if (!reference.isEmpty())
        QTimer::singleShot(0, QCoreApplication::instance(), [reference] { selectTopicOfReference(reference); });
}

bool RVSomaHyperlink_info::selectTopicOfReference(const QString& reference)
{
    RVApplicationSite* controller = RVApplicationSite::current();
    const std::optional<uint32_t> sheet = RVSomaPopHyperlink::sheetOfReference(reference);
    if (controller == nullptr || !sheet)
        return false;
    bool selected = false;
    // selectSheet stands left of the ||, so it runs for each open window even after one has
    // matched. Results of false, true, false leave selected true.
    for (RVDocument* document : controller->documents())
        if (document->frameController() != nullptr)
            selected = document->frameController()->selectSheet(*sheet) || selected;
    const std::wstring engineReference = PlvEngineString(reference);
    // The engine is asked only when some window took the sheet. The string is a named local so
    // that its buffer outlives the call.
    return selected && PlvSucceeded(PortalManager::onFastCall(PLVFAST_GO_TO_TOPIC, 0, 0,
                                                              const_cast<wchar_t*>(engineReference.c_str())));
}

void RVSomaHyperlink_info::moveTopic_()
{
    RVFrameController* window = m_paranet->frameController();
    const QString reference = RowText(QStringLiteral("ID_RV_HYPERLINK_ARG"));
    const std::optional<uint32_t> sheet = RVSomaPopHyperlink::sheetOfReference(reference);
    const std::wstring engineReference = PlvEngineString(reference);
    // The tests run left to right and stop at the first failure: the sheet must be known before it
    // is selected, and selected before the engine moves to the topic. Each failure ends in the
    // same alert.
    if (window == nullptr || !sheet || !window->selectSheet(*sheet) ||
        PlvFailed(PortalManager::onFastCall(PLVFAST_GO_TO_TOPIC, 0, 0, const_cast<wchar_t*>(engineReference.c_str()))))
        Alert(QStringLiteral("RVALERT_LINK_INVALID_TOPIC"));
}

void RVSomaHyperlink_info::openHyperLinkURL_()
{
    RVUrl::gotoWebUrl(RowText(QStringLiteral("ID_RV_HYPERLINK")));
}

void RVSomaHyperlink_info::openHyperLinkEMail_()
{
    RVUrl::gotoUrl(
        mailtoUrl(RowText(QStringLiteral("ID_RV_HYPERLINK")), RowText(QStringLiteral("ID_RV_HYPERLINK_MAIL_SUBJECT")))
            .toString(QUrl::FullyEncoded));
}

void RVSomaHyperlink_info::openHyperLinkFileSystem_(bool folder)
{
    RVFrameController* window = m_paranet->frameController();
    if (window == nullptr)
        return;
    // A relative link is read against the map's own file, never opened as it stands: a
    // map not saved yet has no place to read it against.
    const QString path = window->documentX()->relativePathToAbsPath(RowText(QStringLiteral("ID_RV_HYPERLINK")));
    const QFileInfo target(path);
    // A missing target is reported before a wrong kind. A file link (folder is false) whose path
    // is now a directory gives true != false and gets the second alert.
    if (path.isEmpty() || path.startsWith(QLatin1Char('.')) || !target.exists())
        Alert(QStringLiteral("RVALERT_LINK_INVALID_PATH"));
    else if (target.isDir() != folder)
        Alert(QStringLiteral("RVALERT_LINK_INVALID_DIR_PATH"));
    else
        RVUrl::gotoUrl(path);
}

QUrl RVSomaHyperlink_info::mailtoUrl(const QString& linkText, const QString& subject)
{
    // The scheme is set separately below, so a prefix left in place would appear twice:
    // "mailto:ann" and "ann" both give "ann". The match is case-sensitive.
    const QString addresses = linkText.startsWith(kMailto) ? linkText.mid(kMailto.size()) : linkText;
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    // The addresses are text, not an encoded path: a "%" in one stays a "%".
    url.setPath(addresses, QUrl::DecodedMode);
    if (!subject.isEmpty()) {
        QUrlQuery query;
        // Percent-encoding yields ASCII only, so reading it as Latin-1 loses nothing. "A & B" goes
        // in as "A%20%26%20B".
        query.addQueryItem(QStringLiteral("subject"), QString::fromLatin1(QUrl::toPercentEncoding(subject)));
        url.setQuery(query);
    }
    return url;
}

void RVSomaHyperlink_info::keyPressEvent(QKeyEvent* event)
{
    // Escape closes without saving, and the event still goes on to the base handler like any other
    // key.
    if (event->key() == Qt::Key_Escape)
        m_paranet->close(false);
    QWidget::keyPressEvent(event);
}

QString RVSomaHyperlink_info::RowText(const QString& key) const
{
    // A missing window and a missing row both read as empty text, so callers need no null checks
    // of their own.
    RVFrameController* window = m_paranet->frameController();
    RVAxonTableItem* row = window != nullptr ? window->axonTable().item(key) : nullptr;
    return row != nullptr ? row->text() : QString();
}

void RVSomaHyperlink_info::Alert(const QString& key) const
{
    // The alert runs its own event loop, during which the pop-up must refuse to close under it.
    // The flag is lifted before control returns to followLink, which then asks for the close
    // itself.
    m_paranet->setDisableClose(true);
    RVAlert::runModal(key);
    m_paranet->setDisableClose(false);
}
