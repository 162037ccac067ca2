/*
 * Turns the tab bar's signals and the tab menu's tags into changes of the document's sheets.
 * Closing, renaming and adding ask the document or the engine first and touch the tabs once that
 * succeeded; a drag runs the other way, since the bar has already moved the tab, and is undone on
 * refusal. One index addresses both the bar's tabs and the frame's tab items, so the two must stay
 * in the same order. Changes that went through end with the frame's updateUI_, except a drag.
 */
#include "frame/window/RVSheetTabs.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QMenu>
#include <QSignalBlocker>
#include <QToolButton>
#include <string>
#include <vector>

#include "app/alerts/RVAlert.h"
#include "app/alerts/RVBusyWindow.h"
#include "app/bridge/MindDataset.h"
#include "app/bridge/PlvResult.h"
#include "app/bridge/PortalManager.h"
#include "app/core/Config.h"
#include "app/core/RVApplicationSite.h"
#include "app/document/RVDocument.h"
#include "app/document/RVSheet.h"
#include "app/theme/RVThemeController.h"
#include "engine/shell/host/PlvFastCall.h"
#include "frame/RVFrameController.h"
#include "frame/RVSheetView.h"
#include "frame/RVTabviewItem.h"
#include "frame/RVWindow.h"
#include "frame/menu/RVContextMenu.h"
#include "frame/panels/RVMapMovePanel.h"
#include "frame/window/RVTabBar.h"
#include "params/PlvHostIds.h"
#include "platform/ui/CNotificationCenter.h"
#include "platform/ui/PlvDialogRunner.h"

namespace {

const QString kSheetFilter = QStringLiteral("Maps (*.qdm *.qdmt)");

}  // namespace

RVSheetTabs::RVSheetTabs(RVFrameController& frame, RVTabBar& bar)
    : m_frame(frame), m_bar(bar), m_themeController(RVThemeController::createController())
{
    connect(&m_bar, &QTabBar::tabCloseRequested, this, &RVSheetTabs::closeTab);
    connect(&m_bar, &QTabBar::tabMoved, this, &RVSheetTabs::OnTabMoved);
    connect(&m_bar, &RVTabBar::titleEdited, this, &RVSheetTabs::editedTabTitle);
    connect(&m_bar, &RVTabBar::menuRequested, this, &RVSheetTabs::ShowMenu);
}

RVSheetTabs::~RVSheetTabs() = default;

// The row is created without a parent, so the caller must place or own it. Adding the bar and the
// button to the layout makes both children of the row. The add button exists only from this call
// on; before it, addButton() is null.
QWidget* RVSheetTabs::barRow()
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_addButton = new QToolButton;
    m_addButton->setText(QStringLiteral("+"));
    m_addButton->setAutoRaise(true);
    m_addButton->setToolTip(RVLocalResString(QStringLiteral("FRAME_TABBAR_ADD_SHEET")));
    connect(m_addButton, &QToolButton::clicked, this, &RVSheetTabs::onAddNewMap);
    layout->addWidget(&m_bar, 1);
    layout->addWidget(m_addButton);
    return row;
}

// The frame must have a document whenever this is called, as the pointer is dereferenced
// unchecked.
RVDocument& RVSheetTabs::Document() const
{
    return *m_frame.documentX();
}

void RVSheetTabs::refreshCloseButtons()
{
    m_bar.setTabsClosable(m_bar.count() > 1);
}

bool RVSheetTabs::isAlreadySheetName(const QString& title) const
{
    for (const auto& sheet : Document().sheets())
        if (sheet->title() == title)
            return true;
    return false;
}

bool RVSheetTabs::onAddNewMap()
{
    if (m_themeController->showForWindow(m_frame.window()) != RVThemeController::kChosen)
        return false;
    const QString themePath = m_themeController->themePath();
    const QString word = RVLocalResString(QStringLiteral("FRAME_POP_SHEET_LIST_VIEW_MAP"));
    if (word.isEmpty())
        return false;
    // The search runs on a copy of the counter, so a refused sheet uses up no number. With the
    // counter at 2 and a sheet already named with the word and 2, the loop settles on 3 and leaves
    // number at 4 for the next sheet.
    uint64_t number = m_nextNewSheetCount;
    QString name;
    do
        name = QStringLiteral("%1 %2").arg(word).arg(number++);
    while (isAlreadySheetName(name));
    const std::shared_ptr<RVSheet> sheet = Document().newSheet(name, themePath);
    if (sheet == nullptr) {
        // A sheet is added from a theme of one map only: the engine refuses one of
        // several, whose other maps no tab would show.
        PlvDialogRunner::Current().ShowError(
            m_frame.window(), tr("The new map cannot be added"),
            tr("The theme \"%1\" cannot be added to this document: it cannot be read, or it holds more than one map.")
                .arg(m_themeController->themeName()));
        return false;
    }
    m_nextNewSheetCount = number;
    // The tab has to exist before selectSheet can show its sheet; the current item count as the
    // index makes it the last one.
    m_frame.insertNewTab(sheet, static_cast<int>(m_frame.tabItems().size()));
    m_frame.selectSheet(sheet->identifier());
    m_frame.updateUI_();
    return true;
}

bool RVSheetTabs::closeTab(int index)
{
    // The last remaining tab is refused here too, whatever the close buttons show.
    if (index < 0 || index >= static_cast<int>(m_frame.tabItems().size()) || m_bar.count() < 2)
        return false;
    if (RVAlert::runModalSheet(QStringLiteral("RVALERT_SHEET_DELETE"), m_frame.window()) != RVAlert::kFirstButton)
        return false;
    // The sheet is looked up through the tab item, so the document must delete it while that item
    // is still there.
    if (!Document().deleteSheet(m_frame.tabItems()[static_cast<size_t>(index)]->sheet()))
        return false;
    m_frame.removeTab(index);
    m_frame.updateUI_();
    return true;
}

bool RVSheetTabs::editedTabTitle(int index, const QString& title)
{
    if (index < 0 || index >= static_cast<int>(m_frame.tabItems().size()))
        return false;
    RVSheet* sheet = m_frame.tabItems()[static_cast<size_t>(index)]->sheet();
    for (const auto& other : Document().sheets()) {
        // The edited sheet itself is skipped, so confirming an unchanged title is not taken for a
        // duplicate.
        if (other.get() != sheet && other->title() == title) {
            // The alert is queued because this runs inside the editor's signal, possibly during
            // its focus change; the modal sheet opens only after that event has been handled.
            QMetaObject::invokeMethod(
                this,
                [this] {
                    RVAlert::runModalSheet(QStringLiteral("RVALERT_SHEET_RENAME_ALREADYEXIST"), m_frame.window());
                },
                Qt::QueuedConnection);
            return false;
        }
    }
    const std::wstring wide = title.toStdWString();
    // The record only points into wide, which must stay alive until the call returns.
    PLVSHEETTITLE record{Document().bookID(), sheet->identifier(), wide.c_str(), static_cast<uint32_t>(wide.size())};
    if (PlvFailed(PortalManager::onFastCall(PLVFAST_SET_SHEET_TITLE, 0, 0, &record)))
        return false;
    sheet->setTitle(title);
    m_bar.setTabText(index, title);
    m_bar.setTabToolTip(index, title);
    m_frame.updateUI_();
    return true;
}

void RVSheetTabs::OnTabMoved(int from, int to)
{
    // moveTab below emits tabMoved before it returns, so this method is entered again during the
    // undo; without the flag it would try the refused move backwards on the document.
    if (m_revertingMove)
        return;
    // The items follow the bar first, so that the item at to is the dragged one when the document
    // is asked. After a drag from 0 to 2, item 2 holds the sheet that was at 0.
    m_frame.moveTabItem(from, to);
    if (Document().moveSheet(m_frame.tabItems()[static_cast<size_t>(to)]->sheet(), to))
        return;
    m_revertingMove = true;
    m_bar.moveTab(to, from);
    m_frame.moveTabItem(to, from);
    m_revertingMove = false;
}

RVContextMenu* RVSheetTabs::tabMenu(int index)
{
    RVApplicationSite* controller = RVApplicationSite::current();
    if (index < 0 || index >= static_cast<int>(m_frame.tabItems().size()) || controller == nullptr)
        return nullptr;
    return controller->sharedTabbarMenu(m_frame.tabItems()[static_cast<size_t>(index)]->sheetView());
}

void RVSheetTabs::ShowMenu(int index, const QPoint& globalPoint)
{
    // The bar sends -1 for a click beside the tabs, which has no menu.
    if (index < 0)
        return;
    CNotificationCenter::Default().Post(QStringLiteral("kRVPopoverClosingMenuNotifier"));
    if (RVContextMenu* menu = tabMenu(index))
        menu->exec(globalPoint);
}

void RVSheetTabs::onTabbarMenuAxon(int64_t tag, int index)
{
    // The cases below index the frame's tab items without a check of their own, so this range test
    // has to come first.
    if (index < 0 || index >= m_bar.count())
        return;
    switch (tag) {
        case kInsertSheetsOfFile: InsertSheetsOfFile(index); break;
        case kMoveSheet:
            RVMapMovePanel().modalWithWindow(m_frame.window(), m_frame.tabItems()[static_cast<size_t>(index)].get());
            break;
        case kRenameSheet: m_bar.editTab(index); break;
        case kCloseOtherSheets: CloseOtherSheets(index); break;
        default: break;
    }
}

QString RVSheetTabs::onOpenFile_()
{
    const QString path = PlvDialogRunner::Current().OpenFileName(m_frame.window(), tr("Insert Sheets"), kSheetFilter);
    if (path.isEmpty())
        return QString();
    // A document that is still new has no file of its own to compare with.
    if (!Document().isNewDocument() && QFileInfo(path).absoluteFilePath() == Document().fileURL()) {
        RVAlert::runModalSheet(QStringLiteral("RVALERT_LINK_NOT_OPEN_CURRENTDOC"), m_frame.window());
        return QString();
    }
    return path;
}

bool RVSheetTabs::InsertSheetsOfFile(int index)
{
    const QString path = onOpenFile_();
    if (path.isEmpty())
        return false;
    const QFileInfo file(path);
    const std::wstring wide = file.absoluteFilePath().toStdWString();
    PLVIMPORT record{wide.c_str(), Document().bookID()};
    int64_t imported = 0;
    {
        const RVBusyWindow busy(file, tr("Inserting the sheets of \"%1\"...").arg(file.fileName()));
        imported = PortalManager::onFastCall(PLVFAST_IMPORT, 0, 0, &record);
    }
    if (PlvFailed(imported)) {
        PlvDialogRunner::Current().ShowError(m_frame.window(), tr("The sheets cannot be inserted"),
                                             tr("\"%1\" is not a map this program can open.").arg(path));
        return false;
    }
    insertSheets_(index);
    return true;
}

// Works on a copy of the sheet list and gives it to the document after the loop, so the lookup by
// identifier still sees the old list and picks out just the imported sheets. With sheets A, B, C
// and index 1, new sheets X and Y go in at 2 and 3, giving A, B, X, Y, C; the engine is told the
// same positions.
void RVSheetTabs::insertSheets_(int index)
{
    MindDataset dataset = Document().getNewParam();
    if (PlvFailed(PortalManager::openNotifyPortal(PLVNOTIFY_OPENED_SHEETS, dataset)))
        return;
    std::vector<std::shared_ptr<RVSheet>> sheets = Document().sheets();
    const int first = index + 1;
    int insertion = first;
    for (const std::shared_ptr<RVSheet>& sheet : Document().sheetsOf(dataset)) {
        if (Document().sheetFromID(sheet->identifier()) != nullptr)
            continue;
        sheets.insert(sheets.begin() + insertion, sheet);
        m_frame.insertNewTab(sheet, insertion);
        PLVSHEETMOVE record{Document().bookID(), sheet->identifier(), static_cast<uint32_t>(insertion)};
        PortalManager::onFastCall(PLVFAST_MOVE_SHEET, 0, 0, &record);
        ++insertion;
    }
    Document().setSheets(std::move(sheets));
    // With no new sheet insertion still equals first, and the selection stays as it is.
    if (insertion > first)
        SelectTab(first);
    m_frame.updateUI_();
}

void RVSheetTabs::rebuildTabs()
{
    // An open editor is dropped without handing on its text, which would otherwise rename
    // whichever sheet gets that index.
    m_bar.endEditMode(false);
    {
        // The old tabs' sheets are gone from the document: none of them is selected on the way.
        const QSignalBlocker quiet(&m_bar);
        // Going from the end keeps the lower indices valid while tabs disappear.
        for (int i = m_bar.count() - 1; i >= 0; --i)
            m_frame.removeTab(i);
    }
    // Numbering starts over with the rebuilt tabs; names already in use are still skipped by
    // onAddNewMap.
    m_nextNewSheetCount = 2;
    int index = 0;
    for (const std::shared_ptr<RVSheet>& sheet : Document().sheets())
        m_frame.insertNewTab(sheet, index++);
    if (RVSheet* active = Document().activeSheet())
        m_frame.selectSheet(active->identifier());
    m_frame.updateUI_();
}

bool RVSheetTabs::CloseOtherSheets(int index)
{
    if (RVAlert::runModalSheet(QStringLiteral("RVALERT_SHEET_ALL_DELETE"), m_frame.window()) != RVAlert::kFirstButton)
        return false;
    const int at = Document().indexFromSheet(m_frame.tabItems()[static_cast<size_t>(index)]->sheet());
    // A sheet the document does not list cannot be kept, so nothing is deleted.
    if (at < 0)
        return false;
    // A shared pointer of its own keeps the sheet alive while setSheets replaces the list it came
    // from.
    const std::shared_ptr<RVSheet> kept = Document().sheets()[static_cast<size_t>(at)];
    uint32_t keptID = kept->identifier();
    if (PlvFailed(PortalManager::onFastCall(PLVFAST_KEEP_ONE_SHEET, 0, Document().bookID(), &keptID)))
        return false;
    {
        // The other sheets are gone from the book: none of them is selected on the way.
        const QSignalBlocker quiet(&m_bar);
        for (int i = m_bar.count() - 1; i >= 0; --i)
            if (m_frame.tabItems()[static_cast<size_t>(i)]->sheet() != kept.get())
                m_frame.removeTab(i);
    }
    Document().setSheets({kept});
    Document().setActiveSheetID(keptID);
    // Signals were blocked during the removal, so the kept sheet is selected explicitly once the
    // document holds it alone.
    m_frame.selectSheet(keptID);
    m_frame.updateUI_();
    return true;
}

void RVSheetTabs::SelectTab(int index)
{
    if (index >= 0 && index < static_cast<int>(m_frame.tabItems().size()))
        m_frame.selectSheet(m_frame.tabItems()[static_cast<size_t>(index)]->sheet()->identifier());
}
