/*
 * Holds the menus' content as tables, turns each table into items through RVMenuBuilder, and then
 * makes one pass over the finished bar to hand out keys by matching command keys. That pass ends
 * append, so appendFileItems has to run before it for the File items to get their access keys, and
 * the File and Edit menus must be descendants of the bar to be found. Whether an item is enabled
 * is not decided here: the handlers set by validateOnShow ask about each command item whenever its
 * menu opens.
 */
#include "frame/menu/RVMainMenus.h"

#include <QKeySequence>
#include <QMenuBar>

#include "frame/command/RVAxonTableRows.h"
#include "frame/menu/RVMenuBuilder.h"
#include "frame/menu/RVMenuItem.h"
#include "frame/menu/RVWindowList.h"

namespace {

using A = RVMenuAction;

// The import item's tag picks the file type, the picture export item's its format.
const RVMenuTable kImportItems = {
    {"RVMENU_FILE_IMPORT_MMAP", A::ImportDocument, false, 0},
    {"RVMENU_FILE_IMPORT_XMIND", A::ImportDocument, false, 1},
    {"RVMENU_FILE_IMPORT_FREEMIND", A::ImportDocument, false, 2},
    {"RVMENU_FILE_IMPORT_TEXT", A::ImportDocument, false, 3},
};

// An empty entry has no key and becomes a separator; here it parts the five picture formats,
// tagged 1 to 5, from the text export, which has an action of its own.
const RVMenuTable kExportItems = {
    {"RVMENU_FILE_EXPORT_PNG", A::ExportImage, false, 1},  {"RVMENU_FILE_EXPORT_JPEG", A::ExportImage, false, 2},
    {"RVMENU_FILE_EXPORT_BMP", A::ExportImage, false, 3},  {"RVMENU_FILE_EXPORT_GIF", A::ExportImage, false, 4},
    {"RVMENU_FILE_EXPORT_TIFF", A::ExportImage, false, 5}, {},
    {"RVMENU_FILE_EXPORT_TEXT", A::ExportText, false, 0},
};

// The import and export tables must be defined above this one. An entry copies its nested table,
// and the tables of one source file are initialised from top to bottom, so a table defined further
// down would be copied before it was filled. The leading separator parts these items from what the
// File menu already holds.
const RVMenuTable kFileItems = {
    {},
    {"RVMENU_FILE_IMPORT", A::None, false, 0, kImportItems},
    {"RVMENU_FILE_EXPORT", A::None, false, 0, kExportItems},
    {},
    {"RVMENU_FILE_DOCUMENT_INFO", A::OrderFrontDocinfoPanel, false, 0},
};

// Both find items send the same action, so only their tags, 0 and 2, tell them apart. Likewise the
// items that send MenuAction are distinguished by the command id in the tag, which makes a wrong
// id run another command without any error here.
const RVMenuTable kEditItems = {
    {},
    {"ID_AXON_EDIT_CUT", A::Cut, false, 32816},
    {"ID_AXON_EDIT_COPY", A::Copy, false, 32818},
    {"ID_AXON_EDIT_PASTE", A::Paste, false, 32820},
    {"ID_AXON_EDIT_DELETE", A::Delete, false, 32852},
    {},
    {"ID_AXON_EDIT_SELECT_ALL", A::SelectAll, false, 32794},
    {"ID_AXON_EDIT_SELECT_SIBLING", A::MenuAction, false, 32795},
    {"ID_AXON_EDIT_SELECT_DESCENDANTS", A::MenuAction, false, 32796},
    {"ID_AXON_EDIT_SELECT_INVERT", A::MenuAction, false, 32797},
    {},
    {"ID_AXON_EDIT_FIND", A::OrderFrontFindPanel, false, 0},
    {"ID_AXON_EDIT_FIND_NEXT", A::OrderFrontFindPanel, false, 2},
    {"ID_AXON_EDIT_SORT", A::OrderFrontSortPanel, false, 32839},
};

// The boundary command itself draws nothing: a boundary is made in one of its shapes.
const RVMenuTable kBoundaryShapes = {
    {"ID_AXON_BOUNDARY_SHAPE_TRUMPET_AND_STRAIGHT", A::MenuAction, false, 34255},
    {"ID_AXON_BOUNDARY_SHAPE_TRUMPET_AND_ZIGZAG", A::MenuAction, false, 34256},
    {"ID_AXON_BOUNDARY_SHAPE_TRUMPET_AND_SCALLOPS", A::MenuAction, false, 34257},
    {"ID_AXON_BOUNDARY_SHAPE_TRUMPET_AND_WAVES", A::MenuAction, false, 34258},
    {"ID_AXON_BOUNDARY_SHAPE_TRUMPET_AND_CURVED", A::MenuAction, false, 34259},
    {},
    {"ID_AXON_BOUNDARY_SHAPE_POLYGON_AND_STRAIGHT", A::MenuAction, false, 34260},
    {"ID_AXON_BOUNDARY_SHAPE_POLYGON_AND_ZIGZAG", A::MenuAction, false, 34261},
    {"ID_AXON_BOUNDARY_SHAPE_POLYGON_AND_SCALLOPS", A::MenuAction, false, 34262},
    {"ID_AXON_BOUNDARY_SHAPE_POLYGON_AND_WAVES", A::MenuAction, false, 34263},
    {"ID_AXON_BOUNDARY_SHAPE_POLYGON_AND_CURVED", A::MenuAction, false, 34264},
    {},
    {"ID_AXON_BOUNDARY_SHAPE_RECTANGLE_AND_STRAIGHT", A::MenuAction, false, 34265},
    {"ID_AXON_BOUNDARY_SHAPE_RECTANGLE_AND_ZIGZAG", A::MenuAction, false, 34266},
    {"ID_AXON_BOUNDARY_SHAPE_RECTANGLE_AND_SCALLOPS", A::MenuAction, false, 34267},
    {"ID_AXON_BOUNDARY_SHAPE_RECTANGLE_AND_WAVES", A::MenuAction, false, 34268},
    {"ID_AXON_BOUNDARY_SHAPE_RECTANGLE_AND_CURVED", A::MenuAction, false, 34269},
};

// The boundary entry only opens kBoundaryShapes, which therefore has to be defined before this
// table. Its key still supplies the title, and GiveKeys later finds the item by that key, kept as
// the object name.
const RVMenuTable kInsertItems = {
    {"ID_AXON_INSERT_TOPIC", A::MenuAction, false, 33025},
    {"ID_AXON_INSERT_SUBTOPIC", A::MenuAction, false, 33029},
    {"ID_AXON_INSERT_TOPIC_BEFORE", A::MenuAction, false, 33026},
    {"ID_AXON_INSERT_PARENT_TOPIC", A::MenuAction, false, 33027},
    {},
    {"ID_AXON_INSERT_FLOATING_TOPIC", A::MenuAction, false, 33031},
    {"ID_AXON_INSERT_SOMA_CALLOUT", A::MenuAction, false, 33032},
    {},
    {"ID_AXON_RELATIONSHIP_INSERT", A::MenuAction, false, 33077},
    {"ID_AXON_BOUNDARY_INSERT", A::None, false, 0, kBoundaryShapes},
    {},
    // Each opens its pop-up on the selected topic, as the toolbar's items do.
    {"ID_AXON_NOTE_REPLACE_TEXT", A::SomaPopover, false, 33131},
    {"ID_AXON_FRAME_UPDATE_HYPERLINK", A::SomaPopover, false, 53341},
    {"ID_AXON_ATTACHMENT_INSERT_RIBBON", A::SomaPopover, false, 33040},
};

const RVMenuTable kGrowthDirections = {
    {"ID_AXON_GROWTH_DIRECTION_AUTOMATIC", A::MenuAction, false, 34048},
    {},
    {"ID_AXON_GROWTH_DIRECTION_MAP", A::MenuAction, false, 34049},
    {"ID_AXON_GROWTH_DIRECTION_MAP_RIGHT", A::MenuAction, false, 34050},
    {"ID_AXON_GROWTH_DIRECTION_MAP_LEFT", A::MenuAction, false, 34051},
    {},
    {"ID_AXON_GROWTH_DIRECTION_TREE_RIGHT", A::MenuAction, false, 34052},
    {"ID_AXON_GROWTH_DIRECTION_TREE_LEFT", A::MenuAction, false, 34053},
    {},
    {"ID_AXON_GROWTH_DIRECTION_CLASS_RIGHT", A::MenuAction, false, 34054},
    {"ID_AXON_GROWTH_DIRECTION_CLASS_LEFT", A::MenuAction, false, 34055},
    {},
    {"ID_AXON_GROWTH_DIRECTION_ORG_CHART_DOWN", A::MenuAction, false, 34056},
    {"ID_AXON_GROWTH_DIRECTION_ORG_CHART_UP", A::MenuAction, false, 34057},
    {"ID_AXON_GROWTH_DIRECTION_ORG_CHART_SPLIT", A::MenuAction, false, 34058},
};

// Bold and italic share one action and are told apart by their tags, 32780 and 32781, while
// underline and strikethrough each have an action of their own. The nested growth directions are
// copied in, so their table stands above.
const RVMenuTable kFormatItems = {
    {"ID_FRAME_FONT_DIALOG", A::OrderFrontFontPanel, false, RVAxonTableRows::kFontDialog},
    {"ID_FRAME_TEXT_COLOR", A::OrderFrontTextColor, false, 0},
    {},
    {"ID_AXON_CHAR_BOLD", A::FontTrait, false, 32780},
    {"ID_AXON_CHAR_ITALIC", A::FontTrait, false, 32781},
    {"ID_AXON_CHAR_UNDERLINE", A::Underline, false, 32782},
    {"ID_AXON_CHAR_STRIKETHROUGH", A::Strike, false, 32783},
    {},
    {"ID_AXON_ALIGNMENT_ALIGN_TEXT_LEFT", A::AlignLeft, false, 32872},
    {"ID_AXON_ALIGNMENT_ALIGN_TEXT_CENTER", A::AlignCenter, false, 32873},
    {"ID_AXON_ALIGNMENT_ALIGN_TEXT_RIGHT", A::AlignRight, false, 32874},
    {"ID_AXON_ALIGNMENT_ALIGN_TEXT_JUSTIFY", A::AlignJustified, false, 32871},
    {},
    {"ID_RIBBON_DEFAULT_POPUP_GROWTH_DIRECTION", A::None, false, 4869, kGrowthDirections},
};

const RVMenuTable kViewItems = {
    {"ID_AXON_ZOOM_ZOOM_100", A::Zoom100Scale, false, 33283},
    {"ID_AXON_ZOOM_ZOOM_FIT_MAP", A::MenuAction, false, 33286},
    {"ID_AXON_ZOOM_ZOOM_FIT_SELECTION", A::MenuAction, false, 33332},
    {},
    {"ID_AXON_DETAIL_COLLAPSE_MAP", A::MenuAction, false, 33311},
    {"ID_AXON_DETAIL_ALL_LEVEL", A::MenuAction, false, 33310},
    {"ID_AXON_DETAIL_COLLAPSE_TOPIC", A::MenuAction, false, 33307},
    {"ID_AXON_DETAIL_1_LEVEL", A::MenuAction, false, 33308},
    {},
    {"ID_AXON_DETAIL_BALANCE_MAP", A::MenuAction, false, 33313},
    {},
    {"RV_ID_AXON_EXPRESSION_GRID_SHOW", A::ShowHideGridline, false, 0},
};

// These items carry tag 0 because their actions alone say what to do. The list of open windows is
// added below them each time the menu opens and is not part of the table.
const RVMenuTable kWindowItems = {
    {"RVMENU_WINDOW_PROPERTY_SHOW", A::TogglePropertyContainer, false, 0},
    {"RVMENU_FULLSCREEN_ENTER", A::ToggleFullScreen, false, 0},
};

struct Shortcut {
    const char* key;
    // Named by purpose instead of by keys, so that Qt picks the platform's own binding; where the
    // platform has none, the item gets no shortcut.
    QKeySequence::StandardKey sequence;
};

// A sequence may stand here only once: when two enabled items in the same window hold the same
// shortcut, Qt reports it as ambiguous and triggers neither.
const Shortcut kShortcuts[] = {
    {"ID_AXON_EDIT_CUT", QKeySequence::Cut},
    {"ID_AXON_EDIT_COPY", QKeySequence::Copy},
    {"ID_AXON_EDIT_PASTE", QKeySequence::Paste},
    {"ID_AXON_EDIT_DELETE", QKeySequence::Delete},
    {"ID_AXON_EDIT_SELECT_ALL", QKeySequence::SelectAll},
    {"ID_AXON_CHAR_BOLD", QKeySequence::Bold},
    {"ID_AXON_CHAR_ITALIC", QKeySequence::Italic},
    {"ID_AXON_CHAR_UNDERLINE", QKeySequence::Underline},
    {"ID_AXON_EDIT_FIND", QKeySequence::Find},
    {"ID_AXON_EDIT_FIND_NEXT", QKeySequence::FindNext},
    {"RVMENU_FULLSCREEN_ENTER", QKeySequence::FullScreen},
};

// The map's own keys of the insertion commands (the map's key table), shown beside their
// items. The map's key handler runs them while the map has the focus; as the items' own
// shortcuts they act only inside the open menu, so that Return still reaches a text field.
struct MapKey {
    const char* key;
    Qt::Key sequence;
};

const MapKey kMapKeys[] = {
    {"ID_AXON_INSERT_TOPIC", Qt::Key_Return},
    {"ID_AXON_INSERT_SUBTOPIC", Qt::Key_Insert},
};

// The access keys of the items built from the tables: with the menu open by Alt and its
// letter, the item's letter runs it, as on any desktop. Each letter is unique within its
// menu, the frame's own items of the same menu counted; a title that lacks the letter
// (another language's) goes without one.
struct AccessKey {
    const char* key;
    // Looked for in the title without regard to case, so a capital here also finds a small letter.
    char letter;
};

// A letter may recur in another menu: F serves both ID_AXON_EDIT_FIND in Edit and
// ID_FRAME_FONT_DIALOG in Format. A command key may have only one row, because GiveKeys does not
// stop at a match and a second row would put a second ampersand into the title.
const AccessKey kAccessKeys[] = {
    {"RVMENU_FILE_IMPORT", 'I'},
    {"RVMENU_FILE_EXPORT", 'X'},
    {"RVMENU_FILE_DOCUMENT_INFO", 'D'},
    {"ID_AXON_EDIT_CUT", 'T'},
    {"ID_AXON_EDIT_COPY", 'C'},
    {"ID_AXON_EDIT_PASTE", 'P'},
    {"ID_AXON_EDIT_DELETE", 'D'},
    {"ID_AXON_EDIT_SELECT_ALL", 'A'},
    {"ID_AXON_EDIT_SELECT_SIBLING", 'B'},
    {"ID_AXON_EDIT_SELECT_DESCENDANTS", 'S'},
    {"ID_AXON_EDIT_SELECT_INVERT", 'I'},
    {"ID_AXON_EDIT_FIND", 'F'},
    {"ID_AXON_EDIT_FIND_NEXT", 'N'},
    {"ID_AXON_EDIT_SORT", 'O'},
    {"ID_AXON_INSERT_TOPIC", 'T'},
    {"ID_AXON_INSERT_SUBTOPIC", 'S'},
    {"ID_AXON_INSERT_TOPIC_BEFORE", 'B'},
    {"ID_AXON_INSERT_PARENT_TOPIC", 'P'},
    {"ID_AXON_INSERT_FLOATING_TOPIC", 'F'},
    {"ID_AXON_INSERT_SOMA_CALLOUT", 'C'},
    {"ID_AXON_RELATIONSHIP_INSERT", 'R'},
    {"ID_AXON_BOUNDARY_INSERT", 'O'},
    {"ID_AXON_NOTE_REPLACE_TEXT", 'N'},
    {"ID_AXON_FRAME_UPDATE_HYPERLINK", 'H'},
    {"ID_AXON_ATTACHMENT_INSERT_RIBBON", 'A'},
    {"ID_FRAME_FONT_DIALOG", 'F'},
    {"ID_FRAME_TEXT_COLOR", 'C'},
    {"ID_AXON_CHAR_BOLD", 'B'},
    {"ID_AXON_CHAR_ITALIC", 'I'},
    {"ID_AXON_CHAR_UNDERLINE", 'U'},
    {"ID_AXON_CHAR_STRIKETHROUGH", 'S'},
    {"ID_AXON_ALIGNMENT_ALIGN_TEXT_LEFT", 'L'},
    {"ID_AXON_ALIGNMENT_ALIGN_TEXT_CENTER", 'E'},
    {"ID_AXON_ALIGNMENT_ALIGN_TEXT_RIGHT", 'R'},
    {"ID_AXON_ALIGNMENT_ALIGN_TEXT_JUSTIFY", 'J'},
    {"ID_RIBBON_DEFAULT_POPUP_GROWTH_DIRECTION", 'G'},
    {"ID_AXON_ZOOM_ZOOM_100", 'A'},
    {"ID_AXON_ZOOM_ZOOM_FIT_MAP", 'F'},
    {"ID_AXON_ZOOM_ZOOM_FIT_SELECTION", 'S'},
    {"ID_AXON_DETAIL_COLLAPSE_MAP", 'C'},
    {"ID_AXON_DETAIL_ALL_LEVEL", 'E'},
    {"ID_AXON_DETAIL_COLLAPSE_TOPIC", 'T'},
    {"ID_AXON_DETAIL_1_LEVEL", 'O'},
    {"ID_AXON_DETAIL_BALANCE_MAP", 'B'},
};

// Builds one menu of the bar from its table and returns it for further additions. The bar becomes
// the menu's parent, which is what lets GiveKeys reach its items.
QMenu* AddMenu(QMenuBar& bar, const QString& title, const RVMenuTable& table)
{
    QMenu* menu = bar.addMenu(title);
    RVMenuBuilder::menuInit_(*menu, table);
    // Covers this level only; menuInit_ connects each nested menu itself.
    RVMenuBuilder::validateOnShow(*menu);
    return menu;
}

// Shortcuts, the map's keys and the access keys, each to the item of its key.
void GiveKeys(QMenuBar& bar)
{
    // The search is recursive, so items inside submenus are included, while plain actions of the
    // frame are passed over. It has to run once for a bar: a second pass would turn "Cu&t" into
    // "Cu&&t", which shows an ampersand and marks no letter.
    for (RVMenuItem* action : bar.findChildren<RVMenuItem*>()) {
        // A submenu's parent has an empty command key by now, so it cannot match and gets no
        // shortcut.
        for (const Shortcut& shortcut : kShortcuts)
            if (action->axonKey() == QLatin1String(shortcut.key))
                action->setShortcut(shortcut.sequence);
        // menuInit_ moves the key of a submenu's parent into its object name, so
        // ID_AXON_BOUNDARY_INSERT, for example, is found there and not in axonKey.
        const QString key = action->menu() != nullptr ? action->objectName() : action->axonKey();
        for (const AccessKey& access : kAccessKeys) {
            if (key != QLatin1String(access.key))
                continue;
            // The first occurrence counts, wherever it stands in a word: T in a title "Cut" is
            // found at 2 and gives "Cu&t", A in "Select All" is found at 7 and gives "Select
            // &All".
            const qsizetype at = action->text().indexOf(QLatin1Char(access.letter), 0, Qt::CaseInsensitive);
            if (at >= 0)
                action->setText(action->text().insert(at, QLatin1Char('&')));
        }
        for (const MapKey& mapKey : kMapKeys) {
            if (action->axonKey() == QLatin1String(mapKey.key)) {
                action->setShortcut(QKeySequence(mapKey.sequence));
                // Qt's default context is the whole window, where these keys would be taken from
                // the other widgets.
                action->setShortcutContext(Qt::WidgetShortcut);
            }
        }
    }
}

}  // namespace

void RVMainMenus::appendFileItems(QMenu& file)
{
    // The items are added at the end, so whatever should stand above them must already be in the
    // menu.
    RVMenuBuilder::menuInit_(file, kFileItems);
    RVMenuBuilder::validateOnShow(file);
}

// Meant to run once for a bar, after its File and Edit menus are in place. The Edit menu is passed
// in because it already exists; the others are created here, in the order in which they appear.
void RVMainMenus::append(QMenuBar& bar, QMenu& edit)
{
    RVMenuBuilder::menuInit_(edit, kEditItems);
    RVMenuBuilder::validateOnShow(edit);
    AddMenu(bar, QMenuBar::tr("&Insert"), kInsertItems);
    AddMenu(bar, QMenuBar::tr("F&ormat"), kFormatItems);
    AddMenu(bar, QMenuBar::tr("&View"), kViewItems);
    // The bar must already sit in its window: window() returns the topmost ancestor at this
    // moment, and the list checks the entry whose window is that very object.
    RVWindowList::follow(*AddMenu(bar, QMenuBar::tr("&Window"), kWindowItems), *bar.window());
    // Last, because only items that exist by now are given keys.
    GiveKeys(bar);
}
