// The host's fast calls: small questions and actions that answer at once (is a document
// modified, can the sheet undo, what state has a command, what is a host preference inside
// the engine, ...). Each exchanges its data through a record the caller owns; the records
// below lay their fields out in the order the host writes them. PlvFastCall itself is
// declared with the engine portal, which routes every id with bit 0x80000 to it.
#pragma once

#include <cstdint>

#include "foundation/KwzSlot.h"
#include "foundation/KwzTypes.h"

class CKwzParameterSet;
class IPlvBook;
class IPlvMapView;
class IPlvMarker;
class IPlvSheet;
class CPlvNeuron;
struct _GUID;

// The ids of the fast calls.
enum : uint64_t {
    PLVFAST_MOVE_SHEET = 0x8000D,
    PLVFAST_DELETE_SHEET = 0x8000E,
    PLVFAST_NEW_SHEET = 0x80010,
    PLVFAST_SET_SHEET_TITLE = 0x80011,
    PLVFAST_IMPORT = 0x80012,
    PLVFAST_KEEP_ONE_SHEET = 0x80013,
    PLVFAST_SET_OPTION = 0x80016,
    PLVFAST_BOOK_MODIFIED = 0x180001,
    PLVFAST_CAN_UNDO = 0x180002,
    PLVFAST_CAN_REDO = 0x180003,
    PLVFAST_AXON_STATE = 0x180004,
    PLVFAST_MODES = 0x180005,
    PLVFAST_PACKED_COLOR = 0x180006,
    PLVFAST_TOPIC_LIST_PARENT = 0x180007,
    PLVFAST_SHEET_BY_GUID = 0x180008,
    PLVFAST_TOPIC_TEXT = 0x180009,
    PLVFAST_CENTRAL_TITLE = 0x180023,
    PLVFAST_OPEN_BY_PATH = 0x18000A,
    PLVFAST_CLOSE_BOOK = 0x18000B,
    PLVFAST_GO_TO_TOPIC = 0x18000C,
    PLVFAST_START_TEXT_EDIT = 0x180014,
    PLVFAST_GET_OPTION = 0x180015,
    PLVFAST_RELEASE_STRING = 0x180017,
    PLVFAST_SUSPEND_UNDO = 0x180019,
    PLVFAST_HANDLERS_CHANGED = 0x18001A,
    PLVFAST_CLEAR_HANDLERS_CHANGE = 0x18001B,
    PLVFAST_PICTURE_SIZE = 0x18001C,
    PLVFAST_PICTURE_FILE = 0x18001D,
    PLVFAST_LENGTH = 0x18001E,
    PLVFAST_MAKE_PICTURE_COPY = 0x18001F,
    PLVFAST_REMOVE_PICTURE_COPY = 0x180020,
    PLVFAST_BOUNDARY_INFO = 0x180021,
    PLVFAST_CHAR_SHAPE_ITEM = 0x180022,
    PLVFAST_TIMER = 0x180025,
    PLVFAST_HAS_SIGN = 0x180026,
    PLVFAST_EXPORT_PICTURE = 0x180027,
    PLVFAST_MAP_SIZE = 0x180029,
    PLVFAST_PAINT_MAP = 0x180030,
    PLVFAST_DESTROY_VIEW = 0x180031,
    PLVFAST_THEME_COLOR_INDEX = 0x180032,
    PLVFAST_LAYOUT_SHEET = 0x180033,
    PLVFAST_TOPIC_RECT = 0x180034,
    PLVFAST_CARET_KIND = 0x180035,
    PLVFAST_SEL_COUNT = 0x180036,
    PLVFAST_MILLIMETRES = 0x180037,
    PLVFAST_EXPAND_PATH = 0x180038,
    PLVFAST_READ_THEME = 0x180039,
    PLVFAST_RELEASE_THEME = 0x18003A,
    // The pointer mode whose clicks the window's view waits for, into a 32-bit integer (1
    // the format painter, 2 a floating topic or picture, 3 a relationship; 0 none), and
    // the end of that mode.
    PLVFAST_POINTER_MODE = 0x18003B,
    PLVFAST_END_POINTER_MODE = 0x18003C,
    // Whether the window's view still holds a request for the topic text editor, into a
    // 32-bit integer (1 from the start of an edit until its paint opens the editor or gives
    // the request up, the caret having nothing to edit; 0 after), and the request given up.
    PLVFAST_TEXT_EDIT_PENDING = 0x18003D,
    PLVFAST_END_TEXT_EDIT = 0x18003E,
    // One undo step of the window's sheet around the commands the window sends for one
    // choice of the person: opened with p set, closed with p 0.
    PLVFAST_UNDO_STEP = 0x18003F,
};

// The host answers whether the application is quitting: pointer to a byte it sets.
inline constexpr uint32_t PLV_FRAMEAPI_IS_TERMINATING = 0x42025;

// The thing a fast call asks about is absent (no icon marker, no caret topic).
inline constexpr PRESULT PLVFAST_E_ABSENT = static_cast<PRESULT>(0x80004007u);

struct PLVSHEETMOVE {
    uint32_t bookID;
    uint32_t sheetID;  // on a copy, out: the new sheet's id
    uint32_t index;
};

struct PLVNEWSHEET {
    uint32_t bookID;
    uint32_t sheetID;  // out
    const wchar_t* title;
    uint32_t titleLength;
    const wchar_t* templatePath;
    uint32_t templateLength;
};

struct PLVSHEETTITLE {
    uint32_t bookID;
    uint32_t sheetID;
    const wchar_t* title;
    uint32_t titleLength;
};

struct PLVIMPORT {
    const wchar_t* path;
    uint32_t bookID;
};

// Kinds of a site option.
inline constexpr uint32_t PLVOPTION_STRING = 1;
inline constexpr uint32_t PLVOPTION_FLAG = 2;
inline constexpr uint32_t PLVOPTION_INTEGER = 3;

struct PLVSITEOPTION {
    uint32_t typeID;
    uint32_t kind;
    uint32_t mask;  // flag kind only
    const wchar_t* text;
    uint32_t textLength;
    // The integer, the flag as 0 or 1, or the handle of a text read.
    uint32_t value;
};

// Parts of a command state the host wants.
inline constexpr uint32_t PLVAXONSTATE_ENABLE = 1;
inline constexpr uint32_t PLVAXONSTATE_SELECT = 2;
inline constexpr uint32_t PLVAXONSTATE_TEXT = 8;

struct PLVAXONSTATE {
    uint8_t enable;
    uint8_t select;
    uint8_t spare[2];
    uint32_t wanted;
    int64_t result;
};

struct PLVMODES {
    uint32_t editMode;
    uint32_t selectionMode;
};

struct PLVPACKEDCOLOR {
    uint64_t packed;
    uint32_t color;  // out, 0x00BBGGRR
};

struct PLVSHEETGUID {
    const _GUID* sheetUUID;
    uint32_t sheetID;  // out
};

struct PLVTOPICTEXT {
    const _GUID* sheetUUID;
    const _GUID* topicGUID;
    const wchar_t* text;  // out
    uint32_t length;      // out
    uint32_t sheetID;     // out
};

struct PLVOPENBYPATH {
    const wchar_t* path;
    uint32_t bookID;  // out
};

struct PLVTEXTHANDLE {
    const wchar_t* text;
    int64_t length;
    int64_t handle;
};

struct PLVPICTURESIZE {
    int64_t width;   // out
    int64_t height;  // out
};

struct PLVPICTURECOPY {
    const wchar_t* path;
    int64_t pathLength;   // not read
    const wchar_t* copy;  // out
    uint32_t handle;      // out
};

struct PLVBOUNDARYINFO {
    int64_t first;   // out
    int64_t second;  // out
};

struct PLVMAPSIZE {
    uint32_t width;   // out, pixels
    uint32_t height;  // out, pixels
};

// Kinds of the length conversion 0x18001E.
inline constexpr uint64_t PLVLENGTH_TO_USER = 1;
inline constexpr uint64_t PLVLENGTH_FROM_USER = 2;
inline constexpr uint64_t PLVLENGTH_TO_PIXELS = 3;

struct PLVTOPICRECT {
    int32_t left;    // out
    int32_t top;     // out
    int32_t right;   // out
    int32_t bottom;  // out
};

struct PLVEXPORTSIZE {
    int32_t maxWidth;
    int32_t maxHeight;
};

struct PLVPATH {
    const wchar_t* path;
    int64_t length;
};

struct PLVTHEMEDESCRIPTION {
    const wchar_t* path;
    uint32_t id;  // out
    PLVTEXTHANDLE keyword;
    PLVTEXTHANDLE filePath;
    PLVTEXTHANDLE previewPath;
};

// The view of the window, or for window 0 the view the user last worked in (the one the
// pointer motion is bound to); null when there is none.
IPlvMapView* PlvFindActiveView(uint64_t windowID);

// The first sheet of the engine, in container order, with the UUID or the id; null for
// none.
IPlvSheet* PlvFindSheetByGUID(const _GUID& uuid);
IPlvSheet* PlvFindSheetByID(uint32_t sheetID);
// The topic of the sheet's map with the instance GUID, found in every branch container
// of the map; null for none, for the null GUID, or when the sheet has no controller and
// cannot make one. The caller gets no reference.
CPlvNeuron* PlvFindTopicByGUID(IPlvSheet* sheet, const _GUID& guid);
// The same lookup in the map of a controller the caller holds.
CPlvNeuron* PlvFindMapTopicByGUID(IPlvMarker* marker, const _GUID& guid);

// The print panel's translation of a book's print settings, supplied by the command layer:
// fill a panel set (id 543) from the book, and check a panel set and give it to the book.
// Until it is installed both print-information texts answer false.
struct PLVPRINTINFOTABLE {
    bool (*fill)(IPlvBook* book, CKwzParameterSet& panel);
    bool (*apply)(IPlvBook* book, const CKwzParameterSet& panel);
};
struct PlvPrintInfoProc : KwzSlot<PLVPRINTINFOTABLE, PlvPrintInfoProc> {};

// Entry functions of the flat interface.
extern "C" {
// The book's print settings in the print panel's numbering as parameter-set XML text,
// kept under *handle until the host releases it; false (a null text, handle 0) without
// the panel's translation, for no such book, a panel set that cannot be filled, or a text
// the string store refuses. One call's text is the other's input.
bool PlvGetPrintInfoXML(uint32_t bookID, const wchar_t** text, uint32_t* handle);
// Applies a print panel set given as parameter-set XML text to the book; false without
// the panel's translation, for no such book, a text that is no parameter set, a set that
// is no print panel set, or one the translation refuses (a value out of bounds).
bool PlvSetPrintInfoXML(uint32_t bookID, const wchar_t* text);
}
