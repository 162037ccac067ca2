// The reader of a MindManager package (".mmap": a zip of XML parts whose "Document.xml"
// holds the map under the root "ap:Map"): it rebuilds the map topic by topic in a new
// sheet of the book through that sheet's editing controller, as the editing commands
// would. One importer serves one call of its filter item.
//
// The passes run in a fixed order, styles, marker sets, the topic tree, relationships,
// each only while the ones before succeeded, and then always the link pass. A topic's
// settings, text and notes that cannot be read are left out and the rest of the map is
// still read; only a topic that cannot be created stops the walk above it.
#pragma once

#include <array>
#include <cstddef>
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
#include "filters/library/PlvImportTyping.h"
#include "filters/mindmanager/InheritedBranchStyle.h"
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

class MindManagerImport {
public:
    // A hyperlink of a topic, kept until the whole tree is read.
    struct HyperlinkInfo {
        bool absolute = false;
        std::wstring url;
        CPlvNeuron* topic = nullptr;
    };
    // One comment of a topic, its date as the user's locale shows it.
    struct CommentInfo {
        std::wstring text;
        std::wstring date;
        std::wstring author;
    };
    // The task attributes of a topic as written; duration hours of 0 are dropped.
    struct TaskInfo {
        bool hasTask = false;
        std::wstring percentage;
        std::wstring priority;
        std::wstring durationUnit;
        std::wstring durationHours;
        std::wstring startDate;
        std::wstring deadline;
    };
    // An attached file: the name it is stored under and the package part holding it.
    struct AttachmentInfo {
        std::wstring name;
        std::wstring payload;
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
    // The topic ids a relationship runs from (0) and to (1).
    using RelationshipEnds = std::array<std::wstring, 2>;
    // A note's text as its XHTML is read, with its runs.
    struct NoteText {
        std::wstring text;
        ParaInfo para;
    };

    // ---- Package and document
    bool _OpenPackage(const wchar_t* path);
    void _ClosePackage();
    bool _HasPart(const wchar_t* name);
    bool _LoadPart(const wchar_t* name);
    void _ReleaseDocument();
    bool _LoadMapperTables();
    void _LoadTexts();
    bool _RunPasses();

    // ---- The passes; a map without styles or marker sets has nothing for their passes.
    bool _ReadStyleGroup(IKWZXMLElement* map);
    bool _ReadMarkersSetGroup(IKWZXMLElement* map);
    bool _ReadOneTopic(IKWZXMLElement* map, InheritedBranchStyle& style);
    bool _ReadRelationships(IKWZXMLElement* map);
    void _ResolveHyperlinks();

    // ---- Relationships and links
    bool _ReadRelationship(IKWZXMLElement* element);
    bool _ReadRelationshipFormat(IKWZXMLElement* element, RelationshipEnds& ends, CKwzParameterSet& relationship,
                                 CKwzParameterSet& line, CKwzParameterSet& fill);
    bool _ReadRelationshipEnd(IKWZXMLElement* group, RelationshipEnds& ends, CKwzParameterSet& line);
    // Makes the relationship on its start topic and keeps it in currentCtrl; false, and
    // currentCtrl null, when it cannot be made whole.
    bool _InsertRelationship(const RelationshipEnds& ends, CKwzParameterSet& relationship, CKwzParameterSet& format);
    bool _ReadRelationshipCallouts(IKWZXMLElement* element);
    // A "#xpointer" link to the topic its quoted id names, as "{sheet}|{topic}", with that
    // topic's title as the text; false when the id names no topic with a title box.
    bool _ResolveTopicLink(std::wstring& link, std::wstring& text);
    // The first line of the topic's title, blanks before it dropped; at most 100 visible
    // characters and capacity - 1 in all.
    static std::wstring _GetTopicTitle(const CPlvNeuron* topic, size_t capacity);
    static std::wstring _StripQuotes(const std::wstring& text);
    // The hyperlink item's description; empty for an unknown kind.
    static std::wstring _MakeHyperlinkText(const std::wstring& link, bool absolute, uint32_t kind,
                                           const std::wstring& subject, const std::wstring& text);
    bool _ReadHyperlink(IKWZXMLElement* element, CPlvNeuron* topic);
    // Inserts a field item into the caret topic: 0 a hyperlink, 1 a bookmark, 2 a label,
    // 3 a comment, each but the bookmark holding the text.
    bool _InsertFieldItem(uint32_t kind, const std::wstring& text);

    // ---- Topic items; each answers whether its own item was made
    bool _ReadIconsGroup(IKWZXMLElement* element, CPlvNeuron* topic);
    // The icon names in order; false when the last custom icon met could not be made.
    bool _ReadIcons(IKWZXMLElement* element, std::vector<std::wstring>& names);
    bool _RegisterCustomIcon(const std::wstring& signature, const std::wstring& name, const wchar_t* uri);
    // The import's one sign of icons nothing else names; null when it cannot be made.
    _GUID _UnknownIconSign();
    bool _InsertIconMarker(const _GUID& sign);
    bool _ReadTextLabels(IKWZXMLElement* element, CPlvNeuron* topic);
    // The sign of the label, made in the import's label group at the first need.
    _GUID _LabelSign(const std::wstring& name);
    bool _ReadTaskResources(IKWZXMLElement* element, CPlvNeuron* topic);
    bool _ReadTaskInfo(IKWZXMLElement* element, CPlvNeuron* topic);
    static TaskInfo _ReadTaskAttributes(IKWZXMLElement* element);
    bool _WriteTask(const TaskInfo& info, CPlvNeuron* topic);
    // An icon marker of the progress or priority sign the text maps to; an unmapped
    // text makes nothing and answers true.
    bool _InsertTaskSign(const std::wstring& text, uint32_t group);
    void _EnsureBuiltInSign(const _GUID& sign, const _GUID& group);
    bool _ReadTopicBookmark(IKWZXMLElement* element, CPlvNeuron* topic);
    bool _ReadBookmark(IKWZXMLElement* element, CPlvNeuron* topic);
    bool _ReadComments(IKWZXMLElement* element, CPlvNeuron* topic);
    static std::vector<CommentInfo> _ReadCommentList(IKWZXMLElement* element);
    static std::wstring _CommentsToXML(const std::vector<CommentInfo>& comments);
    CPlvCtrl* _GetTopicItem(CPlvNeuron* topic, uint32_t ctrlID);
    bool _ReadOneImage(IKWZXMLElement* element, CPlvNeuron* topic);
    bool _ReadOneBoundary(IKWZXMLElement* element, CPlvNeuron* topic);
    bool _ReadBoundaryShape(IKWZXMLElement* boundary, CKwzParameterSet& set);
    // Makes the boundary on the caret topic and keeps it in currentCtrl.
    bool _InsertBoundary(CKwzParameterSet& set);
    bool _ReadBoundaryFormat(IKWZXMLElement* boundary);
    bool _ApplyItemFormat(CKwzParameterSet& format);
    bool _ReadAttachmentGroup(IKWZXMLElement* element, CPlvNeuron* topic);
    // The files in order up to the first that brings the parts' recorded sizes over the
    // limit, each under a plain file name.
    std::vector<AttachmentInfo> _ReadAttachments(IKWZXMLElement* element);
    bool _InsertAttachments(const std::vector<AttachmentInfo>& files, CPlvNeuron* topic);
    static _GUID BuiltInGroup(uint32_t first);

    // ---- Background
    bool _ReadBackgroundFill(IKWZXMLElement* group);
    bool _ReadBackgroundImage(IKWZXMLElement* group);
    bool _ReadPicturePlacement(IKWZXMLElement* image, CKwzParameterSet& picture);

    // ---- Marker sets: each definition that cannot be read is passed over
    void _ReadIconMarkersSets(IKWZXMLElement* group);
    void _ReadIconMarkers(IKWZXMLElement* group);
    void _ReadIconMarker(IKWZXMLElement* icon);
    // The progress markers, or the priority markers.
    void _ReadTaskMarkers(IKWZXMLElement* group, bool percentage);
    void _ReadTaskMarker(IKWZXMLElement* element, bool percentage);
    void _ReadTextLabelMarkersSets(IKWZXMLElement* group);
    void _ReadTextLabelMarkers(IKWZXMLElement* set, const _GUID& group);
    void _ReadTaskResourceMarkers(IKWZXMLElement* group);
    bool _RenameSignGroup(const _GUID& group, const std::wstring& name);
    // True also when the sheet has no such sign.
    bool _RenameSign(const _GUID& sign, const std::wstring& name);

    // ---- Signs and groups, made through the sheet's sign handler; each answers false
    // when nothing could be tried (no group), true with out unchanged when the sign was
    // refused.
    bool _NewTextMarkerGroup(_GUID& out, const std::wstring& name);
    bool _NewIconMarkerGroup(_GUID& out, const std::wstring& name);
    bool _NewSignInGroup(const _GUID& group, _GUID& out, const std::wstring& text);
    bool _NewUnknownIconSign(_GUID& out, const std::wstring& name, const wchar_t* path);
    // A picture sign of the package part the address names, in the import's icon group.
    bool _NewCustomIconSign(_GUID& out, const std::wstring& name, const wchar_t* uri);
    bool _NewPictureSign(_GUID& out, const std::wstring& name, const wchar_t* path);
    bool _HasSign(const _GUID& sign);

    // ---- The topic tree
    void _ReadCentralBranchStyle(IKWZXMLElement* topic, InheritedBranchStyle& style);
    bool _ReadTopic(IKWZXMLElement* element, uint32_t kind, InheritedBranchStyle style);
    bool _ReadRootFloatingTopics(IKWZXMLElement* central, const InheritedBranchStyle& style);
    bool _ReadFloatingTopics(IKWZXMLElement* element, uint32_t kind, const InheritedBranchStyle& style);
    bool _ReadSubTopics(IKWZXMLElement* element, const InheritedBranchStyle& style);
    bool _ReadTopicId(IKWZXMLElement* element, std::wstring& id);
    CPlvNeuron* _CreateTopic(uint32_t kind, CKwzParameterSet& properties);
    // A callout topic of the central topic with a callout item on the anchor: for a
    // relationship's callout tied to the anchor's item in currentCtrl, for a boundary's
    // label tied to nothing.
    CPlvNeuron* _CreateLinkedCallout(CPlvNeuron* anchor, CKwzParameterSet& properties, uint32_t kind);
    void _ApplyTopicSets(TopicSets& sets);
    void _ReadTopicContent(IKWZXMLElement* element, CPlvNeuron* topic);

    // ---- Layout and shapes
    void _ReadTopicSettings(IKWZXMLElement* element, TopicSets& sets, InheritedBranchStyle& style);
    bool _ReadCollapsed(IKWZXMLElement* element, TopicSets& sets);
    bool _ReadDistanceFromParent(IKWZXMLElement* element, TopicSets& sets);
    bool _ReadDistanceBetweenSiblings(IKWZXMLElement* element, TopicSets& sets);
    bool _ReadSubTopicsGrowth(IKWZXMLElement* element, TopicSets& sets);
    bool _ReadConnectionStyle(IKWZXMLElement* element, TopicSets& sets, InheritedBranchStyle& style);
    bool _ReadConnectionPoint(IKWZXMLElement* element, TopicSets& sets);
    bool _ReadSubTopicShape(IKWZXMLElement* element, TopicSets& sets, InheritedBranchStyle& style);
    bool _ReadImageShape(IKWZXMLElement* element, TopicSets& sets);
    bool _ReadMargins(IKWZXMLElement* element, TopicSets& sets);
    bool _ReadTopicLayout(IKWZXMLElement* element, TopicSets& sets);
    bool _ReadOffset(IKWZXMLElement* element, TopicSets& sets);
    bool _ReadCalloutShape(IKWZXMLElement* element, TopicSets& sets);
    bool _ReadColors(IKWZXMLElement* element, TopicSets& sets, InheritedBranchStyle& style);
    bool _ReadNumbering(IKWZXMLElement* element, TopicSets& sets);
    bool _ApplyInheritedLineStyle(const InheritedBranchStyle& style, TopicSets& sets);
    // The topic's shape format or branch line format, read from the topic at the first
    // need; null when it cannot be had.
    CKwzParameterSet* _Format(TopicSets& sets, bool branch);
    bool _WriteLength(IKWZXMLElement* element, const wchar_t* name, uint32_t item, uint16_t type, TopicSets& sets);
    bool _WriteProperty(TopicSets& sets, uint32_t item, uint16_t type, int64_t value);
    bool _WriteLinePaint(CKwzParameterSet* format, bool painted, uint64_t color);
    uint32_t _NumberingStyle(wchar_t letter) const;

    // ---- Text and fonts
    bool _ReadTopicText(IKWZXMLElement* element, CPlvNeuron* topic);
    bool _ParseTopicText(IKWZXMLElement* element, bool& plainTextAbsent, std::wstring& text,
                         std::vector<ParaInfo>& paras, FontInfo& base);
    void _ReadFontAttributes(IKWZXMLElement* element, FontInfo& font);
    bool _ApplyTopicText(CPlvNeuron* topic, bool plainTextAbsent, const std::wstring& text,
                         const std::vector<ParaInfo>& paras, const FontInfo& base);
    bool _TypeRuns(const std::wstring& text, const ParaInfo& para, const CKwzParameterSet& base);
    const std::wstring& _ResolveFontName(const std::wstring& face);
    PLVIMPORTFONT _ImportFont(const FontInfo& font);
    bool _BaseFormat(const FontInfo& font, CKwzParameterSet& base);
    // Puts the typing controller at the start of the item's text.
    bool _EnterText(CPlvCtrl* item);

    // ---- Notes
    bool _ReadNotesGroup(IKWZXMLElement* element, CPlvNeuron* topic);
    bool _ReadNotesText(IKWZXMLElement* element, NoteText& note);
    bool _InsertNote(CPlvNeuron* topic, const NoteText& note);
    bool _ReadXhtmlBody(IKWZXMLElement* html, NoteText& note);
    bool _ReadXhtmlParagraph(IKWZXMLElement* element, NoteText& note);
    bool _ReadXhtmlList(IKWZXMLElement* element, NoteText& note);
    bool _ReadXhtmlListItem(IKWZXMLElement* element, NoteText& note);
    bool _ReadXhtmlBlockquote(IKWZXMLElement* element, NoteText& note);
    bool _ReadXhtmlTable(IKWZXMLElement* element, NoteText& note);
    bool _ReadXhtmlRun(IKWZXMLElement* element, FontInfo format, NoteText& note);
    bool _ReadXhtmlAnchor(IKWZXMLElement* element, NoteText& note);
    bool _ReadXhtmlInline(IKWZXMLElement* element, NoteText& note, bool& read);
    void _AppendRunText(const wchar_t* text, const FontInfo& format, NoteText& note);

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
