// The library's texts in the host's string table "docgroups": the filters' display
// names and patterns, sheet titles, and the two texts that carry a value. A key the host
// does not know reads as an empty text.
#pragma once

#include <cstdint>
#include <string>

class IKWZXMLDocument;

inline constexpr char PLV_DOCGROUPS_TABLE[] = "docgroups";
// Characters of a looked-up text, terminator included.
inline constexpr int PLV_DOCGROUP_TEXT_SIZE = 1024;
// Why an import refused a file whose XML breaks off or is broken partway: what could be
// read of it is never shown as the whole map.
inline constexpr char PV_DOCGROUP_IDS_DAMAGED_FILE[] = "PV_DOCGROUP_IDS_DAMAGED_FILE";
// The largest attached file an import takes when the host names no size.
inline constexpr uint64_t PLV_DOCGROUP_ATTACH_MAX_DEFAULT = 33554432;

// The text of the key; empty when the host has none.
std::wstring PlvDocGroupText(const char* key);
// The size in bytes of PV_DOCGROUP_IDS_ATTACHMAXSIZE: a positive decimal number and
// nothing else, else PLV_DOCGROUP_ATTACH_MAX_DEFAULT.
uint64_t PlvDocGroupAttachMaxSize();
// The picture file of the unknown-icon sign (PV_DOCGROUP_IDS_UNKNOWN_ICON_PATH), its
// path variables ("${Contents}") expanded; empty when the host names none, and then no
// such sign is made.
std::wstring PlvDocGroupUnknownIconPath();
// The title of a sheet an import makes (PV_DOCGROUP_IDS_EMPTY_SHEET_NAME).
std::wstring PlvDocGroupSheetTitle();
// Whether the document was read whole; when it was not (the text breaks off or is
// broken partway, or nests deeper than the reader takes), the refusal is reported by
// PV_DOCGROUP_IDS_DAMAGED_FILE.
bool PlvDocGroupReadWhole(IKWZXMLDocument* document);
