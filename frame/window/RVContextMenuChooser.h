// Which of the shared context menus a right click on a sheet gets: the map's empty-area
// menu when nothing is selected, the topic menu for a selected topic or another object
// that sits in the map (text box, picture, callout, boundary), the relationship menu for
// a relationship, and none while topic text is edited or when the selected object is an
// item of a topic (markers, labels, notes, hyperlinks, attachments), whose own pop-ups
// serve them.
#pragma once

#include <cstdint>

class RVContextMenu;
class RVApplicationSite;

class RVContextMenuChooser {
public:
    // What the engine's modes and first selected object's kind ask for; none (null) for
    // a refused query.
    static RVContextMenu* ctxMenu_(const RVApplicationSite& menus, uint64_t windowID);
    // The same with the application's shared menus; null before they exist.
    static RVContextMenu* ctxMenu_(uint64_t windowID);
    // Closes the map's context menus where one is open; the tab and toolbar menus stay.
    static void dismissCtxMenu_();
    // Whether a selected object of this kind gets the topic menu.
    static bool kindHasTopicMenu(uint32_t kind);
};
