// The command ids the code runs or registers by name: the interface between the user
// interface, the engine's pointer motions and the command table. Every layer may include
// it; the table's rows bind these ids to their command classes.
#pragma once

#include <cstdint>

// Test category.
inline constexpr uint32_t PLVAXON_GET_BOOK_PREVIEW = 6;

// Property dialogs and pop-ups.
inline constexpr uint32_t PLVAXON_TOPIC_SHAPE_DLG = 34246;
// Lookup compares whole numbers, so each id needs a row of its own, and no two commands may share
// a number: _IndexAxons keeps the first row of an id, and the second command would not be found
// through the index.
inline constexpr uint32_t PLVAXON_BRANCH_SHAPE_DLG = 34249;
inline constexpr uint32_t PLVAXON_RELATIONSHIP_DLG = 34250;
// Numbered well apart from 34250. A row for one isn't found through the other, so a change meant
// for both has to reach both rows.
inline constexpr uint32_t PLVAXON_RELATIONSHIP_DLG_RIBBON = 34158;
inline constexpr uint32_t PLVAXON_BOUNDARY_DLG = 34251;
inline constexpr uint32_t PLVAXON_IMAGE_DLG = 34271;
// Seven ids in a row, 40549 to 40555. PLVAXON_TOPIC_AUTOFIT and PLVAXON_INPUT_SYMBOL hold 40547
// and 40548 further down, so the block can't grow downwards.
inline constexpr uint32_t PLVAXON_CHAR_SHAPE_DLG = 40549;
inline constexpr uint32_t PLVAXON_PARA_SHAPE_DLG = 40550;
inline constexpr uint32_t PLVAXON_NEURON_SHAPE_DLG = 40551;
inline constexpr uint32_t PLVAXON_NEURON_PRESENT_DLG = 40552;
inline constexpr uint32_t PLVAXON_NEURON_BRANCH_DLG = 40553;
inline constexpr uint32_t PLVAXON_BRANCH_PRESENT_DLG = 40554;
inline constexpr uint32_t PLVAXON_BRANCH_ANCHOR_DLG = 40555;

// Style presentation: the apply commands and the relationship shapes.
inline constexpr uint32_t PLVAXON_PRESENTATION_TOPIC_APPLY = 34239;
inline constexpr uint32_t PLVAXON_PRESENTATION_BRANCH_APPLY = 34240;
inline constexpr uint32_t PLVAXON_PRESENTATION_BOUNDARY_APPLY = 34241;
inline constexpr uint32_t PLVAXON_PRESENTATION_RELATIONSHIP_APPLY = 34242;
inline constexpr uint32_t PLVAXON_RELATIONSHIP_SHAPE_FIRST = 34129;
// Only the ends of this range have names. Counting both, it spans four ids, 34129 to 34132; a
// search of this header for 34130 or 34131 finds no constant, so check new numbers against the
// ranges too.
inline constexpr uint32_t PLVAXON_RELATIONSHIP_SHAPE_LAST = 34132;

// Moving the caret and topics, aligning, sizing and spacing topics.
inline constexpr uint32_t PLVAXON_MOVE_FIRST = 33776;
// Eight ids with both ends counted, 33776 to 33783. PLVAXON_MOVE_TOPIC_PREV and
// PLVAXON_MOVE_TOPIC_NEXT lie outside, so a test against first and last doesn't catch them.
inline constexpr uint32_t PLVAXON_MOVE_LAST = 33783;
inline constexpr uint32_t PLVAXON_MOVE_TOPIC_PREV = 33618;
inline constexpr uint32_t PLVAXON_MOVE_TOPIC_NEXT = 33619;
inline constexpr uint32_t PLVAXON_ALIGN_FIRST = 33099;
// The aligning ids follow each other without a gap: 33099 to 33104 is six, 33105 to 33107 three,
// and 33108 is the distribute command. A range extended by one would run into the next, and 33098
// just below is PLVAXON_NEXT_ICON_MARKER.
inline constexpr uint32_t PLVAXON_ALIGN_LAST = 33104;
inline constexpr uint32_t PLVAXON_ALIGN_SIZE_FIRST = 33105;
inline constexpr uint32_t PLVAXON_ALIGN_SIZE_LAST = 33107;
inline constexpr uint32_t PLVAXON_ALIGN_DISTRIBUTE = 33108;

// Growth direction, theme colour and background.
inline constexpr uint32_t PLVAXON_GROWTH_FIRST = 34048;
// Eleven ids with both ends counted, 34048 to 34058; the nine between have no names here.
inline constexpr uint32_t PLVAXON_GROWTH_LAST = 34058;
inline constexpr uint32_t PLVAXON_BACKGROUND_PICTURE = 32773;
inline constexpr uint32_t PLVAXON_BACKGROUND_CLEAR = 32774;

// Document properties, print information, sorting, the grid and font sizes.
inline constexpr uint32_t PLVAXON_DOC_PROPERTIES = 53377;
// The highest id in this header. All of them fit a positive int32_t, so the manager's cast for
// GetLastAxonID keeps them apart from its -1.
inline constexpr uint32_t PLVAXON_PRINT_INFO = 53592;
inline constexpr uint32_t PLVAXON_SORT = 32839;
inline constexpr uint32_t PLVAXON_GRID_SHOW_HIDE = 33342;
// The number after 33342 is PLVAXON_GRID_SETTING, so this id can't be had by adding 1 to
// PLVAXON_GRID_SHOW_HIDE.
inline constexpr uint32_t PLVAXON_GRID_SHOW_HIDE_RIBBON = 33347;
inline constexpr uint32_t PLVAXON_GRID_SETTING = 33343;
inline constexpr uint32_t PLVAXON_FONT_SIZE_BIGGER = 53506;
inline constexpr uint32_t PLVAXON_FONT_SIZE_SMALLER = 53507;

// Special pastes.
inline constexpr uint32_t PLVAXON_PASTE_HYPERLINK = 32823;
inline constexpr uint32_t PLVAXON_PASTE_BITMAP = 32824;
inline constexpr uint32_t PLVAXON_PASTE_INSIDE = 32825;
inline constexpr uint32_t PLVAXON_PASTE_NOTE = 32826;
inline constexpr uint32_t PLVAXON_PASTE_CALLOUT = 32827;
// Stands apart from the run 32823 to 32827, so a test for special pastes by that range misses it.
inline constexpr uint32_t PLVAXON_PASTE_MULTILINE_SUBTOPICS = 32865;

// Text formats.
inline constexpr uint32_t PLVAXON_CHAR_BOLD = 32780;
inline constexpr uint32_t PLVAXON_CHAR_ITALIC = 32781;
inline constexpr uint32_t PLVAXON_CHAR_UNDERLINE = 32782;
inline constexpr uint32_t PLVAXON_CHAR_STRIKETHROUGH = 32783;
inline constexpr uint32_t PLVAXON_TEXT_SHAPE_DEFAULT = 32787;
// Justify comes first in the numbers: the offset from 32871 is 0 for justify, 1 for left, 2 for
// center and 3 for right.
inline constexpr uint32_t PLVAXON_ALIGNMENT_ALIGN_TEXT_JUSTIFY = 32871;
inline constexpr uint32_t PLVAXON_ALIGNMENT_ALIGN_TEXT_LEFT = 32872;
inline constexpr uint32_t PLVAXON_ALIGNMENT_ALIGN_TEXT_CENTER = 32873;
inline constexpr uint32_t PLVAXON_ALIGNMENT_ALIGN_TEXT_RIGHT = 32874;

// Undo and redo, clipboard copy, cut and paste.
inline constexpr uint32_t PLVAXON_UNDO = 32814;
inline constexpr uint32_t PLVAXON_REDO = 32815;
inline constexpr uint32_t PLVAXON_EDIT_CUT = 32816;
inline constexpr uint32_t PLVAXON_EDIT_COPY = 32818;
// Paste-again is numbered before paste, and 32817, between cut and copy, has no name here; use the
// constants rather than counting on from cut.
inline constexpr uint32_t PLVAXON_EDIT_PASTE_AGAIN = 32819;
inline constexpr uint32_t PLVAXON_EDIT_PASTE = 32820;

// Selection.
inline constexpr uint32_t PLVAXON_SELECT_ALL = 32794;
inline constexpr uint32_t PLVAXON_SELECT_SIBLING = 32795;
inline constexpr uint32_t PLVAXON_SELECT_DESCENDANTS = 32796;
inline constexpr uint32_t PLVAXON_SELECT_INVERT = 32797;
// The selection ids lie in two runs, 32794 to 32797 and 33538 to 33540, so no single range covers
// them without taking in other commands.
inline constexpr uint32_t PLVAXON_SELECT_CHILDREN = 33538;
inline constexpr uint32_t PLVAXON_SELECT_PARENT = 33539;
inline constexpr uint32_t PLVAXON_SELECT_SAME_LEVEL = 33540;

// Collapsing, expanding and levels.
inline constexpr uint32_t PLVAXON_EXPAND_TOPIC = 33303;
inline constexpr uint32_t PLVAXON_EXPAND_TOPIC_EDITING = 33304;
inline constexpr uint32_t PLVAXON_DETAIL_NEXT_LEVEL = 33305;
inline constexpr uint32_t PLVAXON_COLLAPSE_TOPIC = 33307;
inline constexpr uint32_t PLVAXON_SHOW_1_LEVEL = 33308;
inline constexpr uint32_t PLVAXON_SHOW_2_LEVEL = 33309;
inline constexpr uint32_t PLVAXON_EXPAND_ALL = 33310;
inline constexpr uint32_t PLVAXON_COLLAPSE_MAP = 33311;
// The list goes by subject, not by number: this id lies directly below PLVAXON_GRID_SHOW_HIDE at
// 33342, away from the other collapse commands.
inline constexpr uint32_t PLVAXON_COLLAPSE_EXPAND_TOPIC = 33341;
inline constexpr uint32_t PLVAXON_BALANCE_MAP = 33313;
inline constexpr uint32_t PLVAXON_SHOW_TASK_INFO = 33317;
inline constexpr uint32_t PLVAXON_SHOW_TASK_YEAR = 33335;
inline constexpr uint32_t PLVAXON_ZOOM_FIT_MAP = 33286;
inline constexpr uint32_t PLVAXON_ZOOM_FIT_SELECTION = 33332;

// Find and replace.
inline constexpr uint32_t PLVAXON_FIND_DIALOG = 32805;
inline constexpr uint32_t PLVAXON_FIND_NEXT = 32807;
inline constexpr uint32_t PLVAXON_FIND_BEGIN_COUNT = 32809;
inline constexpr uint32_t PLVAXON_FIND_RESET_COUNT = 32810;
inline constexpr uint32_t PLVAXON_REPLACE = 32811;
inline constexpr uint32_t PLVAXON_REPLACE_ALL = 32812;
inline constexpr uint32_t PLVAXON_REPLACE_DIALOG = 32813;

// Editing modes and deletion.
inline constexpr uint32_t PLVAXON_EDIT_TEXT_BOX = 32840;
inline constexpr uint32_t PLVAXON_DELETE = 32852;
inline constexpr uint32_t PLVAXON_CANCEL = 32856;
inline constexpr uint32_t PLVAXON_CANCEL_LEAVE_TEXT = 32857;
inline constexpr uint32_t PLVAXON_CANCEL_TEXT = 32858;
inline constexpr uint32_t PLVAXON_EDIT_MODE_TOGGLE = 32862;
inline constexpr uint32_t PLVAXON_DELETE_ALONE_TOPIC = 32863;
// This id and the two after it are numbered beside their inserting counterparts further down:
// 33080 inserts a boundary and 33081 deletes it; 33040 and 33041 add attachments, 33042 and 33043
// delete them.
inline constexpr uint32_t PLVAXON_DELETE_BOUNDARY = 33081;
inline constexpr uint32_t PLVAXON_DELETE_ATTACHMENT = 33042;
inline constexpr uint32_t PLVAXON_DELETE_ATTACHMENT_FILE = 33043;

// The format painter.
inline constexpr uint32_t PLVAXON_EDIT_FORMAT_COPY = 32832;
inline constexpr uint32_t PLVAXON_FORMAT_PASTE = 32833;
inline constexpr uint32_t PLVAXON_FORMAT_CLEAR = 32834;
inline constexpr uint32_t PLVAXON_FORMAT_INCLUDE_FONT = 32835;
inline constexpr uint32_t PLVAXON_EDIT_FORMAT_COPY_RIBBON = 32887;

// The theme colour scheme of the sheet, with its set and without an ask step.
inline constexpr uint32_t PLVAXON_THEME_COLOR_CHANGE = 0x8008;

// Topic insertion.
inline constexpr uint32_t PLVAXON_INSERT_TOPIC_RIBBON = 33024;
inline constexpr uint32_t PLVAXON_INSERT_TOPIC = 33025;
inline constexpr uint32_t PLVAXON_INSERT_TOPIC_BEFORE = 33026;
inline constexpr uint32_t PLVAXON_INSERT_PARENT_TOPIC = 33027;
inline constexpr uint32_t PLVAXON_INSERT_SUBTOPIC_RIBBON = 33028;
inline constexpr uint32_t PLVAXON_INSERT_SUBTOPIC = 33029;
inline constexpr uint32_t PLVAXON_INSERT_FLOATING_TOPIC = 33031;
inline constexpr uint32_t PLVAXON_INSERT_TOPIC_SELECTION_PARENT = 33087;
inline constexpr uint32_t PLVAXON_INSERT_MAIN_TOPIC = 33123;
// 0x8165 is 33125 in decimal, between PLVAXON_INSERT_MAIN_TOPIC at 33123 and
// PLVAXON_ADD_ICON_MARKER at 33126. Look for both notations before giving out a number;
// PLVAXON_THEME_COLOR_CHANGE, 0x8008, is 32776.
inline constexpr uint32_t PLVAXON_INSERT_FLOATING_PICTURE = 0x8165;

// Attached items the pointer motions run.
inline constexpr uint32_t PLVAXON_INSERT_ICON_MARKER = 33051;
inline constexpr uint32_t PLVAXON_DELETE_ICON_MARKER = 33052;
inline constexpr uint32_t PLVAXON_REMOVE_ALL_ICON_MARKERS = 33053;
inline constexpr uint32_t PLVAXON_ADD_ICON_MARKER = 33126;
inline constexpr uint32_t PLVAXON_REPLACE_ICON_MARKER = 33127;
inline constexpr uint32_t PLVAXON_NEXT_ICON_MARKER = 33098;
inline constexpr uint32_t PLVAXON_REMOVE_ALL_PRIORITY_ICON_MARKERS = 33088;
// The priorities 1 to 9, one id each.
inline constexpr uint32_t PLVAXON_ICON_MARKER_PRIORITY_1 = 33089;
// Priority n has the id 33088 + n, so priority 5 is 33093. 33088 itself removes all priority
// markers and 33098 is PLVAXON_NEXT_ICON_MARKER, which leaves no room for a tenth.
inline constexpr uint32_t PLVAXON_ICON_MARKER_PRIORITY_9 = 33097;
inline constexpr uint32_t PLVAXON_INSERT_TEXT_MARKER = 33054;
inline constexpr uint32_t PLVAXON_DELETE_TEXT_MARKER = 33055;
inline constexpr uint32_t PLVAXON_REMOVE_ALL_TEXT_MARKERS = 33056;
inline constexpr uint32_t PLVAXON_INSERT_RESOURCE = 33038;
inline constexpr uint32_t PLVAXON_DELETE_RESOURCE = 33039;
inline constexpr uint32_t PLVAXON_TASK_INFO = 33036;
// The numbers 33036 to 33056 are all taken, across several groups: task information, resources,
// attachments, sign groups and signs, then icon and text markers.
inline constexpr uint32_t PLVAXON_TASK_INFO_CLEAR = 33037;

// Callouts, boundaries and relationships.
inline constexpr uint32_t PLVAXON_INSERT_CALLOUT = 33032;
inline constexpr uint32_t PLVAXON_INSERT_RELATIONSHIP = 33077;
inline constexpr uint32_t PLVAXON_INSERT_BOUNDARY = 33080;
inline constexpr uint32_t PLVAXON_DIRECT_INSERT_RELATIONSHIP = 33129;
inline constexpr uint32_t PLVAXON_RELATIONSHIP_BEZIER = 33349;
inline constexpr uint32_t PLVAXON_RELATIONSHIP_STRAIGHT = 33350;
inline constexpr uint32_t PLVAXON_RELATIONSHIP_CURVED = 33351;
// The four ids 33349 to 33352 are separate from the four of the PLVAXON_RELATIONSHIP_SHAPE range
// at 34129 to 34132; neither set is found by a test for the other.
inline constexpr uint32_t PLVAXON_RELATIONSHIP_ANGLED = 33352;
// Boundary shapes (kind and line style) and callout balloons.
inline constexpr uint32_t PLVAXON_BOUNDARY_TRUMPET_STRAIGHT = 34255;
// Trumpet, polygon and rectangle form a grid of five line styles per kind: the id is 34255 + 5 *
// kind + style, with kinds counted from 0 and styles in the order straight, zigzag, scallops,
// waves, curved. Polygon waves is 34255 + 5 + 3 = 34263. A sixth style would collide with the next
// kind's first.
inline constexpr uint32_t PLVAXON_BOUNDARY_TRUMPET_ZIGZAG = 34256;
inline constexpr uint32_t PLVAXON_BOUNDARY_TRUMPET_SCALLOPS = 34257;
inline constexpr uint32_t PLVAXON_BOUNDARY_TRUMPET_WAVES = 34258;
inline constexpr uint32_t PLVAXON_BOUNDARY_TRUMPET_CURVED = 34259;
inline constexpr uint32_t PLVAXON_BOUNDARY_POLYGON_STRAIGHT = 34260;
inline constexpr uint32_t PLVAXON_BOUNDARY_POLYGON_ZIGZAG = 34261;
inline constexpr uint32_t PLVAXON_BOUNDARY_POLYGON_SCALLOPS = 34262;
inline constexpr uint32_t PLVAXON_BOUNDARY_POLYGON_WAVES = 34263;
inline constexpr uint32_t PLVAXON_BOUNDARY_POLYGON_CURVED = 34264;
inline constexpr uint32_t PLVAXON_BOUNDARY_RECTANGLE_STRAIGHT = 34265;
inline constexpr uint32_t PLVAXON_BOUNDARY_RECTANGLE_ZIGZAG = 34266;
inline constexpr uint32_t PLVAXON_BOUNDARY_RECTANGLE_SCALLOPS = 34267;
inline constexpr uint32_t PLVAXON_BOUNDARY_RECTANGLE_WAVES = 34268;
inline constexpr uint32_t PLVAXON_BOUNDARY_RECTANGLE_CURVED = 34269;
// The summary kind is outside that grid: its four ids, 34226 to 34229, have styles of their own,
// so the sum above can't reach them.
inline constexpr uint32_t PLVAXON_BOUNDARY_SUMMARY_ELBOW = 34226;
inline constexpr uint32_t PLVAXON_BOUNDARY_SUMMARY_SHEAREDELBOW = 34227;
inline constexpr uint32_t PLVAXON_BOUNDARY_SUMMARY_ARC = 34228;
inline constexpr uint32_t PLVAXON_BOUNDARY_SUMMARY_CURVE = 34229;
inline constexpr uint32_t PLVAXON_CALLOUT_ROUNDED_BALLOON = 34235;
inline constexpr uint32_t PLVAXON_CALLOUT_RECTANGLE_BALLOON = 34236;
inline constexpr uint32_t PLVAXON_CALLOUT_ELLIPSE_BALLOON = 34237;

// The sheet's sign groups and signs.
inline constexpr uint32_t PLVAXON_SIGN_GROUP_INSERT = 33044;
inline constexpr uint32_t PLVAXON_SIGN_GROUP_INSERT_RIBBON = 33045;
inline constexpr uint32_t PLVAXON_SIGN_GROUP_RENAME = 33046;
inline constexpr uint32_t PLVAXON_SIGN_GROUP_DELETE = 33047;
inline constexpr uint32_t PLVAXON_SIGN_ITEM_INSERT = 33048;
inline constexpr uint32_t PLVAXON_SIGN_ITEM_RENAME = 33049;
inline constexpr uint32_t PLVAXON_SIGN_ITEM_DELETE = 33050;

// Notes, hyperlinks, attachments and pictures on topics.
inline constexpr uint32_t PLVAXON_ADD_ATTACHMENT_RIBBON = 33040;
inline constexpr uint32_t PLVAXON_ADD_ATTACHMENT = 33041;
inline constexpr uint32_t PLVAXON_DELETE_HYPERLINK = 33066;
inline constexpr uint32_t PLVAXON_PICTURE_INSERT_RIBBON = 33067;
inline constexpr uint32_t PLVAXON_PICTURE_INSERT = 33068;
inline constexpr uint32_t PLVAXON_PICTURE_DELETE = 33069;
inline constexpr uint32_t PLVAXON_PICTURE_UPDATE = 33070;
inline constexpr uint32_t PLVAXON_INSERT_NOTE = 33071;
inline constexpr uint32_t PLVAXON_DELETE_NOTE = 33072;
inline constexpr uint32_t PLVAXON_NOTE_ROLL_UNROLL = 33132;
// This id and the next follow PLVAXON_EDIT_TEXT_BOX at 32840, not the other picture ids, which run
// from 33067 to 33070.
inline constexpr uint32_t PLVAXON_PICTURE_SAVE_AS = 32841;
inline constexpr uint32_t PLVAXON_RESET_PICTURE_SIZE = 32842;
inline constexpr uint32_t PLVAXON_TOPIC_AUTOFIT = 40547;
inline constexpr uint32_t PLVAXON_HYPERLINK = 53341;
inline constexpr uint32_t PLVAXON_MANAGE_ATTACHMENT = 53509;

// Text exchange with the user interface's editors, and symbol input.
inline constexpr uint32_t PLVAXON_TOPIC_REPLACE_TEXT = 33130;
// The next number, 33132, is PLVAXON_NOTE_ROLL_UNROLL, and 33129 below the pair is
// PLVAXON_DIRECT_INSERT_RELATIONSHIP, so a further text command needs a number from elsewhere.
inline constexpr uint32_t PLVAXON_NOTE_REPLACE_TEXT = 33131;
inline constexpr uint32_t PLVAXON_INPUT_SYMBOL = 40548;
