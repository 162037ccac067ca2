// The reader of a MindManager package (".mmap": a zip of XML parts whose "Document.xml"
// holds the map under the root "ap:Map"): it rebuilds the map topic by topic in a new
// sheet of the book through that sheet's editing controller, as the editing commands
// would. One importer serves one call of its filter item.
//
// The passes run in a fixed order, styles, marker sets, the topic tree, relationships,
// each only while the ones before succeeded, and then always the link pass. A topic's
// settings, text and notes that cannot be read are left out and the rest of the map is
// still read; only a topic that cannot be created stops the walk above it.
//
// Each theme of the file has its reader (styles, marker sets, the topic tree with its
// settings, texts, notes, items, files and boundaries, relationships and links); this
// class owns them with the state they share and runs the passes.
#pragma once

#include <cstdint>

#include "filters/mindmanager/InheritedBranchStyle.h"
#include "filters/mindmanager/MindManagerImportBoundaries.h"
#include "filters/mindmanager/MindManagerImportFiles.h"
#include "filters/mindmanager/MindManagerImportItems.h"
#include "filters/mindmanager/MindManagerImportLinks.h"
#include "filters/mindmanager/MindManagerImportMarkers.h"
#include "filters/mindmanager/MindManagerImportNotes.h"
#include "filters/mindmanager/MindManagerImportSettings.h"
#include "filters/mindmanager/MindManagerImportState.h"
#include "filters/mindmanager/MindManagerImportStyles.h"
#include "filters/mindmanager/MindManagerImportText.h"
#include "filters/mindmanager/MindManagerImportTree.h"

class CPlvBook;
class IKWZXMLElement;

class MindManagerImport {
public:
    MindManagerImport();
    virtual ~MindManagerImport();
    MindManagerImport(const MindManagerImport&) = delete;
    MindManagerImport& operator=(const MindManagerImport&) = delete;

    // Loads the resource tables and the library's texts; false when the tables do not
    // load.
    bool Init();
    // Whether the file is a MindManager package: the extension ".mmap" in any ASCII
    // case, the document (plain or encrypted) and the four schema parts.
    bool Discovery(const wchar_t* path);
    // Reads the package into a new titled sheet of the book.
    bool Import(CPlvBook* book, const wchar_t* path);
    // Lets the document and the package go (also from the destructor).
    void Cleanup();

    // The packed colour of an AARRGGBB text (unreadable: 0) and, when asked, its
    // transparency in thousandths.
    static uint64_t _ParseColor(const wchar_t* text, uint16_t* transparency = nullptr);
    // Seconds since 1970, local time, of a text of six numbers between 'T', '-' and ':';
    // 0 for any other text.
    static int64_t _ParseDateTime(const wchar_t* text);
    // Millimetres to 1/7200 inch.
    static int32_t _MillimetresToUnits(double millimetres);
    // A point size text to 1/100 point; 0 for no number.
    static int32_t _PointsToCharHeight(const wchar_t* text);

private:
    bool _OpenPackage(const wchar_t* path);
    void _ClosePackage();
    bool _HasPart(const wchar_t* name);
    bool _LoadPart(const wchar_t* name);
    void _ReleaseDocument();
    bool _LoadMapperTables();
    void _LoadTexts();
    bool _RunPasses();
    bool _ReadOneTopic(IKWZXMLElement* map, InheritedBranchStyle& style);

    MindManagerImportState m_state;
    MindManagerImportStyles m_styles{m_state};
    MindManagerImportFiles m_files{m_state};
    MindManagerImportSettings m_settings{m_state};
    MindManagerImportText m_text{m_state};
    MindManagerImportNotes m_notes{m_state, m_text};
    // The boundary and link readers read the label and callout topics through the tree
    // reader, which is made after them: they only keep the reference until a pass runs.
    MindManagerImportBoundaries m_boundaries{m_state, m_tree};
    MindManagerImportLinks m_links{m_state, m_tree};
    MindManagerImportItems m_items{m_state, m_links};
    MindManagerImportMarkers m_markers{m_state, m_items};
    MindManagerImportTree m_tree{m_state, m_boundaries, m_files, m_items, m_links, m_notes, m_settings, m_text};
};
