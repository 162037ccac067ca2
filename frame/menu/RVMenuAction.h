// The actions a menu item of the map window sends; the window's controller serves them
// and decides by them whether an item may run.
#pragma once

enum class RVMenuAction {
    None,
    MenuAction,
    Cut,
    Copy,
    Paste,
    Delete,
    SelectAll,
    AlignLeft,
    AlignRight,
    AlignCenter,
    AlignJustified,
    Underline,
    Strike,
    FontTrait,
    TopicEdit,
    SomaPopover,
    TabbarMenuAxon,
    SetThemeColor,
    ToggleMediaBrowser,
    ToggleBackground,
    OrderFrontFontPanel,
    Zoom100Scale,
    TogglePropertyContainer,
    ShowHideGridline,
    OrderFrontDocinfoPanel,
    OrderFrontFindPanel,
    OrderFrontSortPanel,
    ToggleMarker,
};
