// The set ids of the parameter sets the commands make for themselves and exchange with
// the user interface. The sets the engine's handlers answer keep the names the engine
// gives them (PLV_CHARSHAPE_SET, PLV_PARASHAPE_SET, PLV_PRESENTSHAPE_SET,
// PLV_TOPICINFO_SET, PLV_ENGINE_SETTINGS_SET, PLVFNR_SET).
#pragma once

#include <cstdint>

// The print panel's last settings, kept in the command data store.
inline constexpr uint32_t PLVAXON_SET_PRINT = 544;
// The sort command's last settings, kept in the command data store.
inline constexpr uint32_t PLVAXON_SET_SORT = 563;
// Where a note or pop-over stands in the view: top, left, right, bottom and a growth word.
inline constexpr uint32_t PLVAXON_SET_PLACEMENT = 578;
// A text marker's and an attachment's own properties.
inline constexpr uint32_t PLVAXON_SET_TEXT_MARKER = 528;
inline constexpr uint32_t PLVAXON_SET_ATTACHMENT = 555;
// The attached file the attachment pop-over asks to remove, by its binary-data reference.
inline constexpr uint32_t PLVAXON_SET_ATTACHMENT_FILE = 12294;
inline constexpr uint32_t PLVAXON_ITEM_ATTACHMENT_FILE = 0x7003;
// A hyperlink paste's and a picture insertion's sets.
inline constexpr uint32_t PLVAXON_SET_HYPERLINK = 12291;
inline constexpr uint32_t PLVAXON_SET_PICTURE = 12298;
// The format painter's format set, and its one kept copy in the command data store.
inline constexpr uint32_t PLVAXON_SET_FORMAT = 12301;
// Symbol input: the character properties at the caret and the text to type.
inline constexpr uint32_t PLVAXON_SET_SYMBOL = 12308;
// Title and note exchange: the text, and for a note where it stands.
inline constexpr uint32_t PLVAXON_SET_TEXT = 12310;
