// The command menus of a map window's menu bar: the document information of the File
// menu, the clipboard and selection commands of the Edit menu, and the Insert, Format,
// View and Window menus. Their command items run the engine's commands on the active
// sheet and grey out when the engine says a command cannot run; the Window menu shows and
// hides the property panel, takes the window in and out of full screen, and lists the
// open map windows.
#pragma once

class QMenu;
class QMenuBar;

class RVMainMenus {
public:
    // Appends to the Edit menu and adds the other menus to the bar.
    static void append(QMenuBar& bar, QMenu& edit);
    // Appends the import and export submenus and the document-information item, after a
    // separator, to the File menu.
    static void appendFileItems(QMenu& file);
};
