// What the XMind readers share while a package is read: the package, its styles and the
// resource names (for the whole import), the links between topics and the titles they
// show (until every sheet is read), and the state of the sheet being filled (its
// editing controller, its topics by XMind id, the line values its topics pass down, and
// the signs made for it).
#pragma once

#include <map>
#include <string>
#include <vector>

#include "foundation/KwzTypes.h"

class CImportLimits;
class CImportPackage;
class CPlvNeuron;
class IPlvMarker;
class IPlvSheet;
class PVResourceMapper;
class XMindStyles;

// A link to a topic of the package ("xmind:#id"), made once every sheet is read.
struct XMindPendingLink {
    std::wstring target;
    IPlvMarker* marker = nullptr;
    CPlvNeuron* topic = nullptr;
};

struct XMindShared {
    CImportPackage* package = nullptr;
    // What the import may still make.
    CImportLimits* limits = nullptr;
    const XMindStyles* styles = nullptr;
    const PVResourceMapper* mapper = nullptr;
    // XMind topic id to "{sheet GUID}|{topic GUID}".
    std::map<std::wstring, std::wstring> topicLinks;
    // XMind topic id to the topic's title.
    std::map<std::wstring, std::wstring> titles;
    std::vector<XMindPendingLink> pendingLinks;
    // The "docgroups" texts of the signs the import makes for what it does not know.
    std::wstring unknownIconPath;
    std::wstring unknownIconGroupName;
    std::wstring labelGroupName;
    std::wstring unknownIconName;
};

struct XMindSheet {
    XMindShared* shared = nullptr;
    IPlvSheet* sheet = nullptr;
    IPlvMarker* marker = nullptr;
    // XMind topic id to the topic read from it.
    std::map<std::wstring, CPlvNeuron*> topics;
    // The "line-color" and "line-width" values of the ancestors that have their own.
    std::vector<std::wstring> lineColors;
    std::vector<std::wstring> lineWidths;
    // Signs made for this sheet, by label text and by assignee name.
    std::map<std::wstring, _GUID> labelSigns;
    std::map<std::wstring, _GUID> assigneeSigns;
    _GUID unknownIconSign{};
    _GUID unknownIconGroup{};
    _GUID labelGroup{};
};
