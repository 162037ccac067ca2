// The ids the engine, the commands, the importers and the host exchange by number: the
// kinds of parameter sets, the items read inside them, and the host's notify services.
// Each id has one name here, and every user takes it from here, so a mistyped id can no
// longer agree with a copy of itself elsewhere. It sits with the parameter sets because
// the lowest users (the drawing records) may include nothing higher.
#pragma once

#include <cstdint>

// Parameter-set kinds: the set id a set is made with (KwzCreateParameterSet,
// CreateItemSet) and answers with GetSetID.
inline constexpr uint32_t PLVSET_THEME_COLOR = 513;        // a theme colour scheme
inline constexpr uint32_t PLVSET_THEME_COLOR_ITEM = 514;   // one scheme; a scheme request
inline constexpr uint32_t PLVSET_CHAR_SHAPE = 515;         // character properties
inline constexpr uint32_t PLVSET_TAB_DEF = 520;            // a paragraph's tab stops
inline constexpr uint32_t PLVSET_PARA_SHAPE = 521;         // paragraph properties
inline constexpr uint32_t PLVSET_SIGN = 524;               // a sign of the sign manager
inline constexpr uint32_t PLVSET_SIGN_GROUP = 525;         // a group of signs
inline constexpr uint32_t PLVSET_SOMA = 526;               // an item's kept properties
inline constexpr uint32_t PLVSET_ICON_MARKER = 527;        // an icon marker
inline constexpr uint32_t PLVSET_TEXT_MARKER = 528;        // a text marker
inline constexpr uint32_t PLVSET_TASK = 530;               // a task, nested in a resource
inline constexpr uint32_t PLVSET_RESOURCE = 531;           // a resource and its task
inline constexpr uint32_t PLVSET_TASK_INFO = 532;          // the task information of topics
inline constexpr uint32_t PLVSET_TOPIC = 538;              // topic properties; topic insertion
inline constexpr uint32_t PLVSET_PICTURE = 539;            // a picture item
inline constexpr uint32_t PLVSET_FIELD = 540;              // a field: hyperlink, bookmark, label
inline constexpr uint32_t PLVSET_NUMBERING = 541;          // outline numbering
inline constexpr uint32_t PLVSET_BULLET = 542;             // a paragraph's bullet
inline constexpr uint32_t PLVSET_PRINT_INFO = 543;         // a book's print settings
inline constexpr uint32_t PLVSET_PRINT = 544;              // the print panel's last settings
inline constexpr uint32_t PLVSET_GRID = 545;               // the sheet's grid
inline constexpr uint32_t PLVSET_RELATIONSHIP = 546;       // a relationship
inline constexpr uint32_t PLVSET_BOUNDARY = 547;           // a boundary
inline constexpr uint32_t PLVSET_CALLOUT = 550;            // a callout's link
inline constexpr uint32_t PLVSET_ENGINE_SETTINGS = 551;    // pointer mode and engine settings
inline constexpr uint32_t PLVSET_NOTE = 554;               // a note
inline constexpr uint32_t PLVSET_ATTACHMENT = 555;         // an attachment
inline constexpr uint32_t PLVSET_FIND_REPLACE = 556;       // find and replace
inline constexpr uint32_t PLVSET_RANGE_TAG = 557;          // a range tag of kind 129 or 130
inline constexpr uint32_t PLVSET_RANGE_TAG_KIND2 = 558;    // a range tag of kind 2
inline constexpr uint32_t PLVSET_CTRL_PROPERTY = 560;      // a text control's properties
inline constexpr uint32_t PLVSET_TEXT_LIST = 562;          // a text list (note, text box)
inline constexpr uint32_t PLVSET_SORT = 563;               // sort options
inline constexpr uint32_t PLVSET_CAPTION = 564;            // a shape object's caption
inline constexpr uint32_t PLVSET_CTRL = 565;               // control properties and lock
inline constexpr uint32_t PLVSET_SOMA_COMMAND = 574;       // a framed control's command
inline constexpr uint32_t PLVSET_VIEW = 575;               // view properties
inline constexpr uint32_t PLVSET_FLOATING_PICTURE = 576;   // a floating topic's picture
inline constexpr uint32_t PLVSET_DOC_SUMMARY = 577;        // a book's summary
inline constexpr uint32_t PLVSET_PLACEMENT = 578;          // a pop-over's rectangle
inline constexpr uint32_t PLVSET_HOST_FONT_LIST = 12284;   // the host's font names
inline constexpr uint32_t PLVSET_SHEET = 12285;            // a sheet's own settings
inline constexpr uint32_t PLVSET_BOOK = 12286;             // a book's own settings
inline constexpr uint32_t PLVSET_HYPERLINK = 12291;        // a hyperlink paste
inline constexpr uint32_t PLVSET_COMPOUND = 12292;         // a compound dialog's set
inline constexpr uint32_t PLVSET_SIGN_REQUEST = 12293;     // a sign asked for by picture
inline constexpr uint32_t PLVSET_ATTACHMENT_FILE = 12294;  // an attached file to remove
inline constexpr uint32_t PLVSET_PICTURE_INSERT = 12298;   // a picture insertion
inline constexpr uint32_t PLVSET_TEXT_IMPORT = 12299;      // text import and export options
inline constexpr uint32_t PLVSET_FORMAT = 12301;           // the format painter's format
inline constexpr uint32_t PLVSET_SYMBOL = 12308;           // symbol input
inline constexpr uint32_t PLVSET_TEXT = 12310;             // title and note text exchange
// The drawing shape of a topic, line, boundary, relationship, picture or background, and
// the sets nested in it.
inline constexpr uint32_t PLVSET_GRADIENT = 0x4000;
inline constexpr uint32_t PLVSET_TEXTURE = 0x4001;
inline constexpr uint32_t PLVSET_HATCH = 0x4002;
inline constexpr uint32_t PLVSET_FILL = 0x4003;
inline constexpr uint32_t PLVSET_LINE = 0x4004;
inline constexpr uint32_t PLVSET_SHADOW = 0x4005;
inline constexpr uint32_t PLVSET_3D_FORMAT = 0x4006;
inline constexpr uint32_t PLVSET_SHAPE_PICTURE = 0x4007;
inline constexpr uint32_t PLVSET_SHAPE = 0x4008;
inline constexpr uint32_t PLVSET_TEXT_EXPORT = 0x6000;

// Items of the topic properties (PLVSET_TOPIC), which a topic master's form shares.
inline constexpr uint32_t PLVTOPIC_ITEM_WIDTH = 0x4001;
inline constexpr uint32_t PLVTOPIC_ITEM_HEIGHT = 0x4002;
inline constexpr uint32_t PLVTOPIC_ITEM_MARGIN_LEFT = 0x4003;
inline constexpr uint32_t PLVTOPIC_ITEM_MARGIN_RIGHT = 0x4004;
inline constexpr uint32_t PLVTOPIC_ITEM_MARGIN_TOP = 0x4005;
inline constexpr uint32_t PLVTOPIC_ITEM_MARGIN_BOTTOM = 0x4006;
inline constexpr uint32_t PLVTOPIC_ITEM_CATALOG = 0x4007;  // the topic's shape
inline constexpr uint32_t PLVTOPIC_ITEM_GROWTH_DIR = 0x4008;
inline constexpr uint32_t PLVTOPIC_ITEM_FIBER_CATALOG = 0x4009;  // the branch line's shape
inline constexpr uint32_t PLVTOPIC_ITEM_OUTLINE = 0x400C;
inline constexpr uint32_t PLVTOPIC_ITEM_OUTLINE_DEPTH = 0x400D;
inline constexpr uint32_t PLVTOPIC_ITEM_FIBER_ANCHOR = 0x400E;
inline constexpr uint32_t PLVTOPIC_ITEM_NOTE_UNROLL = 0x400F;
inline constexpr uint32_t PLVTOPIC_ITEM_GROWTH_SPLIT = 0x4010;
inline constexpr uint32_t PLVTOPIC_ITEM_USER_LAYOUT = 0x4011;  // sized by hand
inline constexpr uint32_t PLVTOPIC_ITEM_COLLAPSED = 0x4012;    // 1 collapsed, 0 expanded
// Where the topic stands from its parent; a floating topic's x and y.
inline constexpr uint32_t PLVTOPIC_ITEM_HORZ_OFFSET = 0x4013;
inline constexpr uint32_t PLVTOPIC_ITEM_VERT_OFFSET = 0x4014;
inline constexpr uint32_t PLVTOPIC_ITEM_SPACING_PARENT = 0x4015;
inline constexpr uint32_t PLVTOPIC_ITEM_SPACING_SIBLINGS = 0x4016;
inline constexpr uint32_t PLVTOPIC_ITEM_PICTURE_WRAP = 0x4017;
inline constexpr uint32_t PLVTOPIC_ITEM_PICTURE_HORZ = 0x4018;
inline constexpr uint32_t PLVTOPIC_ITEM_PICTURE_VERT = 0x4019;
inline constexpr uint32_t PLVTOPIC_ITEM_AUTO_WRAP = 0x401A;
inline constexpr uint32_t PLVTOPIC_ITEM_WRAP_WIDTH = 0x401B;
// The outline numbering's state: a nested PLVSET_NUMBERING set.
inline constexpr uint32_t PLVTOPIC_ITEM_OUTLINE_SHAPE = 0x401C;

// Items of a sign (PLVSET_SIGN) and of a sign group (PLVSET_SIGN_GROUP).
inline constexpr uint32_t PLVSIGN_ITEM_GUID = 0x4000;
inline constexpr uint32_t PLVSIGN_ITEM_TYPE = 0x4001;
inline constexpr uint32_t PLVSIGN_ITEM_TEXT = 0x4002;  // keyword, or a group's name
inline constexpr uint32_t PLVSIGN_ITEM_IMAGE = 0x4003;

// Items of an icon marker (PLVSET_ICON_MARKER): the sign's GUID, its picture as binary
// data, its keyword.
inline constexpr uint32_t PLVICONMARKER_ITEM_SIGN = 0x4000;
inline constexpr uint32_t PLVICONMARKER_ITEM_IMAGE = 0x4001;
inline constexpr uint32_t PLVICONMARKER_ITEM_KEYWORD = 0x4002;

// Item of a text marker (PLVSET_TEXT_MARKER): the signs, an array of GUIDs.
inline constexpr uint32_t PLVTEXTMARKER_ITEM_SIGNS = 0x4001;

// Items of a resource (PLVSET_RESOURCE): the resources (an array of GUIDs) and the task
// (a nested PLVSET_TASK set), and the task's own items.
inline constexpr uint32_t PLVSOMARESOURCE_ITEM_RESOURCES = 0x4001;
inline constexpr uint32_t PLVSOMARESOURCE_ITEM_TASK = 0x4002;
inline constexpr uint32_t PLVTASK_ITEM_START = 0x4001;
inline constexpr uint32_t PLVTASK_ITEM_DUE = 0x4002;
inline constexpr uint32_t PLVTASK_ITEM_UNIT = 0x4003;
inline constexpr uint32_t PLVTASK_ITEM_DURATION = 0x4004;
inline constexpr uint32_t PLVTASK_ITEM_RATE = 0x4005;

// Items of an attachment (PLVSET_ATTACHMENT): the files' binary data and their names.
inline constexpr uint32_t PLVSOMAATTACHMENT_ITEM_FILES = 0x4001;
inline constexpr uint32_t PLVSOMAATTACHMENT_ITEM_PATHS = 0x4002;
// Item of PLVSET_ATTACHMENT_FILE: the file to remove, by its binary-data reference.
inline constexpr uint32_t PLVATTACHMENTFILE_ITEM_DATA = 0x7003;

// The host's notify services: the ids the frame opens the notify portal with, which the
// bridge routes to the engine's flat entry functions.
inline constexpr uint64_t PLVNOTIFY_OPEN_BOOK = 0x22003;
inline constexpr uint64_t PLVNOTIFY_CLOSE_BOOK = 0x22004;
inline constexpr uint64_t PLVNOTIFY_SHEET_LIST = 0x22005;
inline constexpr uint64_t PLVNOTIFY_SHEET_TITLE = 0x22007;
inline constexpr uint64_t PLVNOTIFY_SELECT_SHEET = 0x22008;
inline constexpr uint64_t PLVNOTIFY_CREATE_VIEW = 0x2200A;
inline constexpr uint64_t PLVNOTIFY_SELECTED_SHEET = 0x2200D;
inline constexpr uint64_t PLVNOTIFY_TASK_INFO = 0x22012;
inline constexpr uint64_t PLVNOTIFY_SIGN_GROUPS = 0x22013;
inline constexpr uint64_t PLVNOTIFY_SIGN_ITEMS = 0x22014;
inline constexpr uint64_t PLVNOTIFY_NEW_BOOK = 0x22019;
inline constexpr uint64_t PLVNOTIFY_SAVE_BOOK = 0x2201A;
inline constexpr uint64_t PLVNOTIFY_RELATIONSHIP_VALUE = 0x22021;
inline constexpr uint64_t PLVNOTIFY_TEXT_MARKERS = 0x22022;
inline constexpr uint64_t PLVNOTIFY_ICON_MARKER_PATH = 0x22023;
inline constexpr uint64_t PLVNOTIFY_ICON_MARKER_OF_PATH = 0x22024;
inline constexpr uint64_t PLVNOTIFY_THEME_COLOR_LIST = 0x22025;
inline constexpr uint64_t PLVNOTIFY_APPLY_THEME_COLOR = 0x22026;
inline constexpr uint64_t PLVNOTIFY_ATTACHMENT_LIST = 0x22028;
inline constexpr uint64_t PLVNOTIFY_ATTACHMENT = 0x22029;
inline constexpr uint64_t PLVNOTIFY_BOOK_TOPIC_LIST = 0x22038;
// The sheets of a book just opened or made, with the selected one shown.
inline constexpr uint64_t PLVNOTIFY_OPENED_SHEETS = 0x22039;
