// The plain text of one attached item, or of a topic's title as one line, as a paste
// into text and the hyperlink paste need it: a text box gives the first line of its text
// (at most 100 characters, runs of tabs and spaces kept as spaces, nothing before the
// first character), a label its text, a hyperlink its address, a comment its entries, a
// note its whole text, an attachment its file names, icon and text markers the keywords
// of their signs.
#pragma once

class CPlvAxonDataStore;
class CPlvCtrl;
class IPlvMarker;

// The most characters taken from a text box.
inline constexpr int PLVSOMATEXT_TEXTBOX_MAX = 100;

// The item's text, written into the store's text buffer (emptied first, and valid until
// the next call) except for a label's, which is the label's own text, and an icon
// marker's, which is its sign's keyword. Null for an item without text and for every
// other kind. The controller is one of the item's sheet: signs are found through its
// sign manager; the texts are read where they stand, the controller's caret untouched.
const wchar_t* PlvGetSomaText(CPlvAxonDataStore& store, CPlvCtrl* item, IPlvMarker* marker);
