// What the readers of one MindManager package share while they rebuild its map: the
// package and its document, the sheet being filled and its controllers, the ids and signs
// met so far and the links waiting for the whole tree. MindManagerImport owns it and hands
// it to each of its readers.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "filters/library/CImportFaces.h"
#include "filters/library/CImportLimits.h"
#include "filters/library/CImportPackage.h"
#include "filters/library/PVResourceMapper.h"
#include "foundation/CKwzComPtr.h"
#include "foundation/KwzTypes.h"
#include "params/sets/CKwzParameterSet.h"
#include "storage/xml/IKWZXMLDocument.h"

class CImportTargetSheet;
class CPlvBook;
class CPlvCtrl;
class CPlvNeuron;
class IKWZXMLElement;
class IPlvMarker;

struct MindManagerImportState {
    // A hyperlink of a topic, kept until the whole tree is read.
    struct HyperlinkInfo {
        bool absolute = false;
        std::wstring url;
        CPlvNeuron* topic = nullptr;
    };
    // One font run of a text, or a text's base font. Flags say what it sets.
    struct FontInfo {
        static constexpr uint32_t kBold = 0x1;
        static constexpr uint32_t kItalic = 0x2;
        static constexpr uint32_t kUnderline = 0x4;
        static constexpr uint32_t kStrikeout = 0x8;
        static constexpr uint32_t kColor = 0x10;
        static constexpr uint32_t kSize = 0x40;
        static constexpr uint32_t kFace = 0x80;

        uint32_t flags = 0;
        uint64_t color = 0;
        std::wstring face;
        // In 1/100 point.
        int32_t size = 0;
        // The first and the last character (inclusive) of the run.
        int32_t from = 0;
        int32_t to = -1;
    };
    // One text with its runs, each under the index of its first character.
    struct ParaInfo {
        static constexpr uint32_t kAlignment = 0x1;

        uint32_t flags = 0;
        uint32_t alignment = 0;
        std::map<int32_t, FontInfo> runs;
    };
    // The four sets a topic's settings are written into; the shape formats are read from
    // the topic only when a reader needs them, and each set is applied only when a reader
    // wrote into it.
    struct TopicSets {
        CPlvNeuron* topic = nullptr;
        CKwzParameterSet properties;
        CKwzParameterSet numbering;
        CKwzParameterSet shape;
        CKwzParameterSet branch;
        bool propertiesChanged = false;
        bool shapeChanged = false;
        bool branchChanged = false;
    };
    // The creation kind of a relationship's callout topic.
    static constexpr uint32_t kRelationshipCallout = 4;
    // The creation kind of a boundary's label topic.
    static constexpr uint32_t kBoundaryLabel = 5;

    MindManagerImportState();
    ~MindManagerImportState();
    MindManagerImportState(const MindManagerImportState&) = delete;
    MindManagerImportState& operator=(const MindManagerImportState&) = delete;

    CImportPackage package;
    // What one Import may still make.
    std::optional<CImportLimits> limits;
    CKwzComPtr<IKWZXMLDocument> document;
    CKwzComPtr<IKWZXMLElement> root;
    // The sheet being filled and its editing controller, for one Import.
    std::unique_ptr<CImportTargetSheet> target;
    IPlvMarker* marker = nullptr;
    // A controller of the same sheet that types the texts, so that the import's
    // controller never leaves the topics for a text (one reference held).
    IPlvMarker* typist = nullptr;
    // The relationship or boundary an item reader has just made, for its callouts.
    CPlvCtrl* currentCtrl = nullptr;
    bool initialised = false;
    uint32_t currentKind = 0;
    std::set<CPlvNeuron*> noConnectionTopics;
    std::vector<CPlvNeuron*> parentStack;
    std::map<std::wstring, CPlvNeuron*> topicsById;
    std::map<std::wstring, _GUID> textLabelSigns;
    std::map<std::wstring, _GUID> resourceSigns;
    std::map<std::wstring, _GUID> customIconSigns;
    std::map<wchar_t, uint32_t> numberingLetters;
    std::vector<HyperlinkInfo> pendingLinks;
    PVResourceMapper mapper;
    _GUID iconMarkerGroup{};
    _GUID textMarkerGroup{};
    _GUID unknownIconSign{};
    std::wstring iconMarkerGroupName;
    std::wstring textMarkerGroupName;
    std::wstring unknownIconName;
    std::wstring defaultIconName;
    std::wstring unknownIconPath;
    uint64_t attachMaxSize = 0;
    CPlvBook* book = nullptr;
    // Faces resolved once per name for the import.
    CImportFaces faces;
};
