// The items of a map window's Help menu that lead away from the map: the introduction
// map and the web pages the window texts name. A page without an address is greyed out.
#pragma once

class QMenu;
class QWidget;

class RVHelpMenu {
public:
    static void append(QMenu& help, QWidget* window);

private:
    static void OpenIntroMap(QWidget* window);
    static void AddPage(QMenu& help, const char* title, int tag);
};
