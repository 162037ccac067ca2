/*
 * Asks for a target map and a position, then moves or copies a sheet there. The dialog is filled
 * from the sorted list of open maps, run, and reduced to a Choice of two indexes and a flag.
 * Carrying out the choice splits three ways: within the sheet's own map, into another open map, or
 * into a newly made one. A move between maps is a copy followed by the removal of the source
 * sheet.
 */
#include "frame/panels/RVMapMovePanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QListWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <string>

#include "app/bridge/PlvResult.h"
#include "app/bridge/PortalManager.h"
#include "app/core/Config.h"
#include "app/core/RVApplicationSite.h"
#include "app/document/RVDocument.h"
#include "app/document/RVSheet.h"
#include "engine/shell/host/PlvFastCall.h"
#include "frame/RVFrameController.h"
#include "frame/RVTabviewItem.h"
#include "frame/window/RVSheetTabs.h"
#include "frame/window/RVTabBar.h"
#include "platform/ui/PlvDialogRunner.h"

RVMapMovePanel::RVMapMovePanel()
{
    Build();
}

void RVMapMovePanel::Build()
{
    setWindowTitle(tr("Move or Copy Sheet"));
    m_maps = new QComboBox(this);
    m_sheets = new QListWidget(this);
    m_copy = new QCheckBox(tr("Make a copy"), this);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_maps);
    layout->addWidget(m_sheets);
    layout->addWidget(m_copy);
    layout->addWidget(buttons);
    connect(m_maps, &QComboBox::currentIndexChanged, this, [this] { OnSelectMap(); });
    connect(m_sheets, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

// carryOut() sorts again after the dialog and uses the chosen index in that new list, so both
// sorts must give the same order. The stable sort keeps maps with equal titles in the order the
// application lists them.
std::vector<RVDocument*> RVMapMovePanel::sortedMaps()
{
    RVApplicationSite* controller = RVApplicationSite::current();
    std::vector<RVDocument*> maps = controller != nullptr ? controller->documents() : std::vector<RVDocument*>();
    std::stable_sort(maps.begin(), maps.end(),
                     [](const RVDocument* a, const RVDocument* b) { return a->title() < b->title(); });
    return maps;
}

void RVMapMovePanel::Fill(RVTabviewItem* item)
{
    m_mapList = sortedMaps();
    const RVDocument* source = item->sheet()->book();
    // Clearing and filling the box would otherwise call OnSelectMap() on the way. It is called
    // once below, when the selection is final.
    const QSignalBlocker blocker(m_maps);
    m_maps->clear();
    int selected = 0;
    for (size_t i = 0; i < m_mapList.size(); ++i) {
        m_maps->addItem(m_mapList[i]->title());
        if (m_mapList[i] == source)
            selected = static_cast<int>(i);
    }
    // This item's index equals the number of open maps, which is how OnSelectMap() and carryOut()
    // recognise a new map.
    m_maps->addItem(RVLocalResString(QStringLiteral("RV_MAP_MOVECOPY_NEWDOCUMENT")));
    m_maps->setCurrentIndex(selected);
    OnSelectMap();
    // A map's only sheet can be copied, never moved out.
    m_copy->setChecked(true);
    m_copy->setEnabled(source->sheets().size() >= 2);
}

void RVMapMovePanel::OnSelectMap()
{
    m_sheets->clear();
    const int index = m_maps->currentIndex();
    // Fails for the new-map item, which leaves only the "move to end" row in the list.
    if (index >= 0 && index < static_cast<int>(m_mapList.size()))
        for (const auto& sheet : m_mapList[static_cast<size_t>(index)]->sheets())
            m_sheets->addItem(sheet->title());
    // Row n means "before sheet n", so this last row equals the sheet count and means after them
    // all.
    m_sheets->addItem(RVLocalResString(QStringLiteral("RV_MAP_MOVECOPY_MOVE2END")));
    m_sheets->setCurrentRow(0);
}

bool RVMapMovePanel::modalWithWindow(QWidget* window, RVTabviewItem* item)
{
    if (item == nullptr || item->sheet() == nullptr || item->sheet()->book() == nullptr)
        return false;
    // Passing the flags keeps the dialog a window of its own; setParent() with the parent alone
    // would clear them and embed it.
    setParent(window, windowFlags());
    Fill(item);
    const bool accepted = PlvDialogRunner::Current().RunWindow(*this);
    const Choice choice{m_maps->currentIndex(), m_sheets->currentRow(), m_copy->isChecked()};
    // The document pointers are needed only while the dialog is open, so none are kept that could
    // outlive their maps.
    m_mapList.clear();
    return accepted && carryOut(item, choice);
}

bool RVMapMovePanel::carryOut(RVTabviewItem* item, const Choice& choice)
{
    RVDocument* source = item->sheet()->book();
    const std::vector<RVDocument*> maps = sortedMaps();
    // With three maps open, indexes 0 to 2 name them and 3 asks for a new one.
    if (choice.map >= 0 && choice.map < static_cast<int>(maps.size())) {
        RVDocument* target = maps[static_cast<size_t>(choice.map)];
        return target == source ? WithinMap(*target, item, choice) : IntoMap(*target, item, choice.row, choice.copy);
    }
    RVApplicationSite* controller = RVApplicationSite::current();
    // The new map is made as File > New makes one, from a chosen theme; when the chooser
    // is cancelled there is no map, and nothing is copied or moved.
    RVDocument* target = controller->makeUntitledDocumentOfType();
    if (target == nullptr)
        return false;
    // The row equals the new map's sheet count, so the sheet goes after those it was made with.
    return IntoMap(*target, item, static_cast<int>(target->sheets().size()), choice.copy);
}

// A copy is named with the window's word for a sheet and the first free number; a move
// goes through the tab bar, which carries it into the book.
bool RVMapMovePanel::WithinMap(RVDocument& map, RVTabviewItem* item, const Choice& choice)
{
    RVFrameController* frame = map.frameController();
    const int from = map.indexFromSheet(item->sheet());
    if (frame == nullptr || from < 0)
        return false;
    if (!choice.copy) {
        // The row counts the sheets with the moved one still in place, so a move to the right
        // lands one lower. In A B C D, moving B (from 1) before D (row 3) gives to = 2 and the
        // order A C B D.
        const int to = choice.row > from + 1 ? choice.row - 1 : choice.row;
        // Before itself or before its right neighbour is where the sheet already stands, so there
        // is nothing to move.
        if (choice.row == from || choice.row == from + 1 || to >= static_cast<int>(map.sheets().size()))
            return false;
        frame->sheetTabs().bar().moveTab(from, to);
        // Success is read from the book's own order, not assumed from the tab bar.
        return map.indexFromSheet(item->sheet()) == to;
    }
    const std::shared_ptr<RVSheet> copy = map.copyFromSheet(item->sheet(), choice.row);
    if (copy == nullptr)
        return false;
    const QString word = RVLocalResString(QStringLiteral("FRAME_POP_SHEET_LIST_VIEW_MAP"));
    uint64_t number = frame->sheetTabs().nextNewSheetCount();
    QString title;
    // If the count starts at 3 and the name with 3 is taken, the loop goes on to 4.
    do
        title = QStringLiteral("%1 %2").arg(word).arg(number++);
    while (frame->sheetTabs().isAlreadySheetName(title));
    const std::wstring wide = title.toStdWString();
    // The record points into the wide string, which must therefore live until the call returns.
    PLVSHEETTITLE record{map.bookID(), copy->identifier(), wide.c_str(), static_cast<uint32_t>(wide.size())};
    // The sheet object takes the title only after the engine accepted it, so the two agree. A
    // refusal does not undo the copy; its tab is still added.
    if (PlvSucceeded(PortalManager::onFastCall(PLVFAST_SET_SHEET_TITLE, 0, 0, &record)))
        copy->setTitle(title);
    frame->insertNewTab(copy, choice.row);
    return true;
}

bool RVMapMovePanel::IntoMap(RVDocument& target, RVTabviewItem* item, int row, bool copy)
{
    const std::shared_ptr<RVSheet> made = target.copyFromSheet(item->sheet(), row);
    if (made == nullptr || target.frameController() == nullptr)
        return false;
    target.frameController()->insertNewTab(made, row);
    // The source goes last, so a failed copy leaves the original sheet in its map.
    if (!copy)
        RemoveSource(item);
    return true;
}

void RVMapMovePanel::RemoveSource(RVTabviewItem* item)
{
    RVDocument* source = item->sheet()->book();
    RVFrameController* frame = source->frameController();
    const auto& items = frame->tabItems();
    const auto found = std::find_if(items.begin(), items.end(), [item](const auto& tab) { return tab.get() == item; });
    // The tab goes only after the book has given up the sheet. If the book refuses, the tab stays
    // and the sheet is then in both maps.
    if (found == items.end() || !source->deleteSheet(item->sheet()))
        return;
    frame->removeTab(static_cast<int>(found - items.begin()));
    frame->sheetTabs().refreshCloseButtons();
}
