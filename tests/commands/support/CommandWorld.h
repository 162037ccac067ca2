// The engine as the commands meet it, headless: started on the fake host table with
// "${App}" and "${Temp}" in a private folder and the command table installed; a book of
// one sheet whose map is built from a small outline, and a view of that sheet in window 1
// whose editing controller the commands are bound to. The world runs a command by id or
// applies a set to it, undoes one step, and reads the book's saved form (the native
// package, every entry but the core properties and the thumbnails) so that an undo can be
// compared byte for byte (SavedForm.h). Shared by the command tests, benchmarks and the
// fuzz target.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/shell/FrameApiImage.h"
#include "params/axon/CKwzAxonState.h"
#include "params/sets/CKwzParameterSet.h"
#include "tests/engine/support/FakeHostTable.h"
#include "tests/support/PlvTempFolder.h"

// Topic properties the command tests set and read: the shape catalogue and two of its
// figures.
inline constexpr uint32_t kEllipse = 5;
inline constexpr uint32_t kHexagon = 4;

class CPlvMarker;
class CPlvNeuron;
class CPlvCtrl;
class CPlvList;
class CPlvRange;
class CPlvSomaComponent;
class IKwzParameterSet;
class IPlvBook;
class IPlvEngine;
class IPlvMapView;
class IPlvSheet;
class IPlvUndoManager;

// The package's entries by name with their bytes.
using PlvSavedForm = std::map<std::wstring, std::string>;

class CommandWorld {
public:
    // The outline holds one topic per line, its depth in leading tabs: the first line is
    // the central topic's title, lines one tab deep its main topics, and so on. Building
    // the map records no undo step; the caret ends on the central topic.
    explicit CommandWorld(const std::wstring& outline = L"Central\n\tA\n\tB\n\tC");
    // The engine started with the folder as the host's contents folder, which the engine
    // binds to "${Contents}" as the application's host has it; unbound with the world.
    CommandWorld(const std::wstring& outline, const std::wstring& contents);
    // A new map from the default template of the built contents folder (its theme, its
    // masters and its signs), as the application starts one, with the outline built on it.
    struct FromDefaultTemplate {};
    CommandWorld(FromDefaultTemplate, const std::wstring& outline);
    ~CommandWorld();
    CommandWorld(const CommandWorld&) = delete;
    CommandWorld& operator=(const CommandWorld&) = delete;

    // ---- The map ---------------------------------------------------------------------
    CPlvNeuron* Central() const;
    // The first topic in tree order whose title is the text; null when none is.
    CPlvNeuron* Topic(const std::wstring& title) const;
    // The topic's title: its paragraphs joined by '|', a tab as '\t'.
    static std::wstring Title(const CPlvNeuron* topic);
    // Every cell of the list's paragraphs in order.
    static std::vector<uint32_t> Cells(CPlvList* list);
    // The titles of the topic's children in order.
    static std::vector<std::wstring> Children(const CPlvNeuron* topic);
    // Replaces the topic's title through a controller without recording undo.
    void SetTitle(CPlvNeuron* topic, const std::wstring& title);

    // ---- Building without recording undo ------------------------------------------------
    // Runs the step with the sheet's history suspended.
    template <class Step>
    auto Unrecorded(Step step)
    {
        Suspend(true);
        auto result = step();
        Suspend(false);
        return result;
    }
    // A floating topic of the central topic, a callout of the topic; null on failure.
    CPlvNeuron* AddFloating(const std::wstring& title);
    CPlvNeuron* AddCallout(CPlvNeuron* topic, const std::wstring& title);
    // An item of the control id on the topic with the set (or none); null on failure.
    CPlvSomaComponent* AddItem(CPlvNeuron* topic, uint32_t ctrlID, IKwzParameterSet* set = nullptr);
    // A note holding the text (paragraphs split at '|').
    CPlvSomaComponent* AddNote(CPlvNeuron* topic, const std::wstring& text);
    // A boundary around the topic, a relationship from one topic to another.
    CPlvSomaComponent* AddBoundary(CPlvNeuron* topic);
    CPlvSomaComponent* AddRelationship(CPlvNeuron* from, CPlvNeuron* to);
    // An icon marker showing the sign on the topic.
    CPlvSomaComponent* AddIconMarker(CPlvNeuron* topic, const _GUID& sign);
    // A hyperlink of the type and address on the topic.
    CPlvSomaComponent* AddHyperlink(CPlvNeuron* topic, uint32_t type, const std::wstring& link);
    // A file of the folder holding the text, embedded as binary data of the engine; the
    // caller holds one reference to the id (0 on failure).
    uint32_t AddFileData(const std::wstring& name, const std::string& text);
    // An attachment set (files and names) of the files, each embedded under its name.
    CKwzParameterSet AttachmentSet(const std::vector<std::wstring>& names);
    // A PNG image embedded as binary data whose natural size is the one given (1/7200
    // inch); the caller holds one reference to the id (0 on failure).
    uint32_t AddImage(const std::wstring& name, int64_t width, int64_t height);
    // A picture command's set whose drawing shape shows the image of the binary-data id.
    CKwzParameterSet PictureSet(uint32_t imageID);
    // A picture update set that gives pictures the size (1/7200 inch).
    static CKwzParameterSet PictureSizeSet(uint32_t width, uint32_t height);
    // The set of a new image of the size, the image's own reference given up.
    CKwzParameterSet NewPictureSet(const std::wstring& name, int64_t width, int64_t height);
    // The topic's attachment set (files and names); a set without them when it has none.
    CKwzParameterSet Attachment(CPlvNeuron* topic);
    // The names an attachment lists, in order.
    std::vector<std::wstring> AttachedNames(CPlvNeuron* topic);
    // The request the attachment pop-over makes to remove the topic's file at the index:
    // a new reference to that file's payload; empty when there is none.
    CKwzParameterSet AttachedFileRequest(CPlvNeuron* topic, int64_t index);
    // A sign group of the sheet (type bits, name) and a sign with a picture in a group,
    // made without recording undo; the zero GUID on failure.
    _GUID AddSignGroup(const std::wstring& name, uint32_t type);
    // The sign takes the GUID given unless it is the zero GUID.
    _GUID AddSign(const _GUID& group, const std::wstring& name, const _GUID& guid = {});
    // The sheet's reserved priority group (made exclusive when missing) holding
    // "Priority1" to "Priority9" under the built-in signs' GUIDs; false on failure.
    bool AddPrioritySigns();
    // An inline object at the cell of the title's first paragraph, holding the caption's
    // paragraphs (split at '|') when it is not empty; null on failure.
    CPlvCtrl* AddInlineObject(CPlvNeuron* topic, uint32_t cell, const std::wstring& caption);
    // The title's cells [from, to) of its first paragraph made bold.
    bool Bold(CPlvNeuron* topic, uint32_t from, uint32_t to);
    // Applies the topic properties item by item (type code 6) to the topic.
    bool SetTopicProperty(CPlvNeuron* topic, uint32_t item, uint32_t value);
    // The topic sized by hand to the box (in the topic's units), as a drag leaves it.
    bool SizeByHand(CPlvNeuron* topic, int32_t width, int32_t height);

    // ---- The caret and the selection ------------------------------------------------
    // Topic editing with the caret on the topic and nothing selected.
    void Caret(CPlvNeuron* topic);
    // The topics selected in order, the caret on the last.
    void Select(const std::vector<CPlvNeuron*>& topics);
    // Text editing at the start of the topic's title.
    void EnterTitle(CPlvNeuron* topic);
    // The cells [from, to) of the topic's first title paragraph selected in text editing.
    void SelectTitleText(CPlvNeuron* topic, uint32_t from, uint32_t to);
    // Topic editing with the caret on the topic's item (as a click on the item leaves it).
    void CaretOnItem(CPlvNeuron* topic, CPlvCtrl* item);
    // A boundary or relationship selected alone (topic editing ends).
    void SelectItem(CPlvSomaComponent* item);

    // ---- Commands ----------------------------------------------------------------------
    // The manager's full run on the view's controller.
    int32_t Run(uint32_t id);
    // The dialogue's initialise step: the filled set, empty when it failed.
    CKwzParameterSet Initialize(uint32_t id);
    // The dialogue's apply step with the set.
    bool Apply(uint32_t id, const CKwzParameterSet& set);
    // The enable and select states the menus would read for the id.
    int32_t EnableState(uint32_t id);
    int32_t SelectState(uint32_t id);
    // The host's ways in, for the world's window: a menu's run of the id (true when the
    // portal reports success), a panel's read of the id's set (empty when refused), and a
    // panel's apply of a set.
    bool Send(uint32_t id);
    CKwzParameterSet PortalRead(uint32_t id);
    bool PortalApply(uint32_t id, const CKwzParameterSet& set);

    // ---- Undo and the saved form -----------------------------------------------------
    IPlvUndoManager* Undo() const;
    int32_t UndoCount() const;
    bool UndoOne();
    bool RedoOne();
    // Lays the map out as the host has the engine do after a change.
    void LayOut();
    // Writes the book as a native package at the path.
    bool SaveBook(const std::wstring& path);
    // The saved form of the laid-out map; empty when the book could not be saved.
    PlvSavedForm Saved();
    // The on-screen hints the host was asked to show, in order.
    std::vector<int32_t> Hints() const;

    PlvTempFolder folder;
    std::wstring folderPath;
    std::wstring contentsPath;
    VeroRareZorezezar table;
    FakeHostTable host;
    IPlvEngine* engine = nullptr;
    IPlvBook* book = nullptr;
    IPlvSheet* sheet = nullptr;
    IPlvMapView* view = nullptr;
    CPlvMarker* marker = nullptr;
    CPlvRange* range = nullptr;

private:
    CommandWorld(const std::wstring& outline, const std::wstring& contents, bool fromTemplate);
    void Build(const std::wstring& outline);
    void Suspend(bool suspend);
    // The state record of the query (AXON_QUERY_*) for the id on the view's controller.
    CKwzAxonState QueryState(uint32_t id, uint32_t query);
    // Types the text at the caret: '|' starts a paragraph, a tab is a tab.
    void TypeParagraphs(const std::wstring& text);
    int m_saves = 0;
};
