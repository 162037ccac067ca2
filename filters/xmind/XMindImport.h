// Reads an XMind package (".xmind": a zip whose "content.xml" holds the sheets and
// "styles.xml" the named styles) into the book, one new sheet from the default template
// for each sheet of the package, through an editing controller of each sheet. Links
// between topics are made once every sheet is read, so they may cross sheets. One
// importer serves one call of the XMind filter item.
#pragma once

#include <memory>
#include <vector>

#include "filters/library/CImportPackage.h"
#include "filters/library/PVResourceMapper.h"
#include "filters/xmind/XMindSheet.h"
#include "filters/xmind/XMindStyles.h"

class CImportTargetSheet;
class CPlvBook;
class IKWZXMLElement;

// The error key of a package whose map is kept in the later form ("content.json").
inline constexpr char PV_DOCGROUP_IDS_XMIND_LATER_FORM[] = "PV_DOCGROUP_IDS_XMIND_LATER_FORM";

class XMindImport {
public:
    XMindImport();
    ~XMindImport();
    XMindImport(const XMindImport&) = delete;
    XMindImport& operator=(const XMindImport&) = delete;

    // Loads the resource tables and the texts of the signs the import makes; false when
    // the tables do not load.
    bool Init();
    // Whether the path names an XMind package: the extension ".xmind" (any case) and a
    // zip package with a "content.xml".
    bool Discovery(const wchar_t* path);
    // Reads the package into new sheets of the book; true when at least one sheet was
    // read. A package of the later form fails with its own error key and adds nothing.
    bool Import(CPlvBook* book, const wchar_t* path);
    void Cleanup();

private:
    bool _ReadContent(CPlvBook* book, IKWZXMLElement* root);
    void _ReadSheet(IKWZXMLElement* element, XMindSheet& sheet);

    CImportPackage m_package;
    PVResourceMapper m_mapper;
    XMindStyles m_styles;
    XMindShared m_shared;
    bool m_initialised = false;
    // The sheets filled so far with their editing controllers, kept until the links
    // between topics are made.
    std::vector<std::unique_ptr<CImportTargetSheet>> m_targets;
};
