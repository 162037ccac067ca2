/*
 * Starts an engine on a fake host, builds one sheet from a tab-indented outline and lets tests run
 * commands on it. The constructor walks from book to sheet, view, marker and range, and the other
 * methods work through those pointers, so they need a start that succeeded. Helpers that prepare
 * content wrap their edits in Unrecorded, which leaves the undo count to the command under test.
 * Commands go straight to the marker or through the host portal, and results are read back as
 * titles, states, undo counts or the parts of a saved package.
 */
#include "tests/commands/support/CommandWorld.h"

#include <algorithm>
#include <filesystem>
#include <string>

#include "commands/core/PlvAxonTable.h"
#include "engine/book/CPlvBook.h"
#include "engine/book/IPlvBinDataManager.h"
#include "engine/book/IPlvBookContainer.h"
#include "engine/book/IPlvSheet.h"
#include "engine/edit/CPlvCharShapeHandler.h"
#include "engine/edit/CPlvMarker.h"
#include "engine/edit/CPlvTopicInfoObserver.h"
#include "engine/edit/IPlvSignManagerHandler.h"
#include "engine/edit/info/CPlvTopicInfoCtx.h"
#include "engine/files/CPlvxDocumentFile.h"
#include "engine/files/CPlvxDocumentSave.h"
#include "engine/files/filter/PlvFilesInstall.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/nerve/CPlvTopicPos2.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/shape/CPlvShapeObject.h"
#include "engine/model/soma/CPlvSomaAttachment.h"
#include "engine/model/soma/CPlvSomaComponent.h"
#include "engine/model/soma/CPlvSomaRelationship.h"
#include "engine/select/range/CPlvRange.h"
#include "engine/shell/FrameApiDispatcher.h"
#include "engine/shell/IPlvEngine.h"
#include "engine/shell/PlvEngineLocator.h"
#include "engine/shell/host/PlvEngineApi.h"
#include "engine/shell/host/PlvEnginePortal.h"
#include "engine/shell/host/PlvFastCall.h"
#include "engine/shell/host/PlvParameterSetBridge.h"
#include "engine/shell/services/PlvBookServices.h"
#include "engine/styles/signs/CPlvSignGroup.h"
#include "engine/styles/signs/CPlvSignManager.h"
#include "engine/text/char/CPlvCharShapeCtx.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "engine/text/field/CPlvFieldParser.h"
#include "engine/text/list/CPlvList.h"
#include "engine/text/para/CKwzPara.h"
#include "engine/text/para/CPlvPara.h"
#include "engine/undo/IPlvUndoManager.h"
#include "engine/view/IPlvMapView.h"
#include "engine/view/IPlvViewContainer.h"
#include "engine/view/PlvViewInstall.h"
#include "foundation/KwzPathVar.h"
#include "params/PlvHostIds.h"
#include "params/axon/CKwzAxonState.h"
#include "params/axon/IKwzAxon.h"
#include "params/axon/IKwzAxonManager.h"
#include "params/axon/PlvAxonEntry.h"
#include "params/sets/CKwzParameterArray.h"
#include "storage/zip/ZipResolver.h"
#include "tests/drawing/support/TestPictures.h"

namespace {

// The view is created under this number and the portal calls name it again, so both must use the
// same one.
constexpr int32_t kWindow = 1;

// The table keeps bare pointers into both strings, so they must outlive it and stay unchanged; the
// constructor therefore passes members, not temporaries. With empty contents the fake table's own
// contentsPath is left as it was.
VeroRareZorezezar HostTable(const std::wstring& folder, const std::wstring& contents)
{
    VeroRareZorezezar table = FakeHostTable::Complete();
    table.tmpPath = folder.c_str();
    table.appPath = folder.c_str();
    if (!contents.empty())
        table.contentsPath = contents.c_str();
    return table;
}

// The layers the engine's start-up does not install yet: views with their pointer modes,
// and the files that save and open books.
const VeroRareZorezezar& InstallLayers(const VeroRareZorezezar& table)
{
    // Called from the initializer of host, which puts these installs ahead of PlvEngineInit in the
    // constructor's body. The table is handed through unchanged to make that possible.
    PlvViewInstall();
    PlvFilesInstall();
    return table;
}

// The depth is the number of leading tabs: 0 names the central topic, 1 a topic directly below it.
struct OutlineLine {
    size_t depth;
    std::wstring title;
};

// Splits the outline at line breaks and counts leading tabs, so "Central\n\tC" gives depth 0 with
// "Central" and depth 1 with "C". Lines that are empty or hold only tabs are dropped, and tabs
// after the first other character stay in the title.
std::vector<OutlineLine> ParseOutline(const std::wstring& outline)
{
    std::vector<OutlineLine> lines;
    size_t start = 0;
    // The last line may lack a line break: end then becomes the size, start moves one past it and
    // the loop stops. An empty outline passes once and yields no lines.
    while (start <= outline.size()) {
        const size_t end = std::min(outline.find(L'\n', start), outline.size());
        const std::wstring line = outline.substr(start, end - start);
        const size_t depth = line.find_first_not_of(L'\t');
        if (depth != std::wstring::npos)
            lines.push_back({depth, line.substr(depth)});
        start = end + 1;
    }
    return lines;
}

}  // namespace

CommandWorld::CommandWorld(const std::wstring& outline) : CommandWorld(outline, std::wstring()) {}

CommandWorld::CommandWorld(const std::wstring& outline, const std::wstring& contents)
    : CommandWorld(outline, contents, false)
{
}

// Hands over the built contents folder together with the template flag, so the engine already has
// a contents path when the book is made from a theme.
CommandWorld::CommandWorld(FromDefaultTemplate, const std::wstring& outline)
    : CommandWorld(outline, PlvBuiltContents().wstring(), true)
{
}

// Members are initialized in the order they are declared, and table points into folderPath and
// contentsPath, so those two must be declared before it. When a step of the start fails, the
// constructor returns without building the outline and without throwing; a test sees it only in
// the pointers.
CommandWorld::CommandWorld(const std::wstring& outline, const std::wstring& contents, bool fromTemplate)
    : folderPath(folder.Path().wstring()),
      contentsPath(contents),
      table(HostTable(folderPath, contentsPath)),
      host(InstallLayers(table))
{
    if (PlvEngineInit(&table) != KWZ_S_OK)
        return;
    PlvInstallAxonTable();
    engine = PlvGetEngineInline();
    if (fromTemplate) {
        // A template book arrives with its sheets, so its first one is looked up instead of a new
        // one being made.
        uint32_t id = 0;
        book = PlvNewBookFromTheme(&id, nullptr) == KWZ_S_OK ? engine->_GetBookContainer()->GetBook(id) : nullptr;
        uint32_t cursor = book != nullptr ? book->EnumSheet() : 0;
        sheet = book != nullptr ? book->NextSheet(cursor) : nullptr;
    } else {
        book = engine->_GetBookContainer()->NewBook();
        sheet = book != nullptr ? book->NewSheet(engine->_GetSheetContainer()) : nullptr;
    }
    // Each pointer is fetched only if the one before it exists, so the single test of range below
    // covers the whole chain.
    view = sheet != nullptr ? sheet->GetViewContainer()->CreateView(kWindow, nullptr) : nullptr;
    marker = view != nullptr ? dynamic_cast<CPlvMarker*>(view->_GetMarker()) : nullptr;
    range = marker != nullptr ? marker->_GetRange() : nullptr;
    if (range == nullptr)
        return;
    // An opened book records from the start; a new sheet only once it is built.
    if (fromTemplate)
        Suspend(true);
    Build(outline);
}

// Also runs after a failed start, because the constructor returns normally then; hence the test of
// book. The book is released while the engine still exists, and the engine is ended afterwards.
CommandWorld::~CommandWorld()
{
    if (book != nullptr)
        book->Release();
    PlvEngineTerminate();
    // The binding would outlive the folder and reach the next engine's catalogue.
    if (!contentsPath.empty())
        _IntRemovePathVar(L"Contents");
}

void CommandWorld::Build(const std::wstring& outline)
{
    // A new sheet records nothing until its builder resumes recording.
    std::vector<CPlvNeuron*> parents{Central()};
    // The vector holds the path from the central topic to the topic added last. A line at depth 0
    // only retitles the central topic and leaves that path alone.
    for (const OutlineLine& line : ParseOutline(outline)) {
        if (line.depth == 0) {
            SetTitle(Central(), line.title);
            continue;
        }
        // Cuts the path so that its last entry is the new topic's parent. After A and A1 the path
        // is Central, A, A1; a B at depth 1 cuts it to Central. A line indented too deeply goes
        // below the topic before it, because the path never grows here.
        parents.resize(std::min(parents.size(), line.depth));
        Caret(parents.back());
        marker->_InsertTopic(0, PLV_INSERTTOPIC_LAST_CHILD, nullptr);
        // Insertion works from the caret and leaves the range on the new topic, so this must be
        // read before anything moves the caret.
        CPlvNeuron* topic = range->_GetNeuron();
        SetTitle(topic, line.title);
        parents.push_back(topic);
    }
    // Recording starts here, after the last edit of the outline, so a test's first command is the
    // first undo step.
    Undo()->SuspendRecord(false);
    Caret(Central());
}

CPlvNeuron* CommandWorld::Central() const
{
    return marker->_GetHeadNeuron();
}

// Searches from the central topic down, each branch before its next sibling, and returns the first
// match, so with duplicate titles the earliest in outline order wins. The whole title must match,
// in the form Title writes it. Returns null when no topic has it.
CPlvNeuron* CommandWorld::Topic(const std::wstring& title) const
{
    std::vector<CPlvNeuron*> open{Central()};
    while (!open.empty()) {
        CPlvNeuron* topic = open.back();
        open.pop_back();
        if (Title(topic) == title)
            return topic;
        std::vector<CPlvNeuron*> children;
        // The walk over children starts with the cursor at 1; a topic without children gets 0
        // instead.
        int32_t cursor = topic->HasChild() ? 1 : 0;
        while (CPlvNeuron* child = topic->GetNextChild(&cursor))
            children.push_back(child);
        // Pushed in reverse because the search takes from the back: children A, B, C are stored as
        // C, B, A, and A is visited next.
        open.insert(open.end(), children.rbegin(), children.rend());
    }
    return nullptr;
}

// Writes paragraphs with '|' between them, keeps tabs and shows other control characters as '#',
// so a test can compare the text as one line. A null topic or one without a text list gives an
// empty string.
std::wstring CommandWorld::Title(const CPlvNeuron* topic)
{
    CPlvList* list = topic != nullptr ? topic->_GetMainTextList() : nullptr;
    if (list == nullptr)
        return L"";
    std::wstring text;
    // The paragraphs form a ring, so the walk ends on reaching the head again. It has to be a do
    // loop, since the first paragraph is the head itself.
    CKwzPara* para = list->_GetHeadPara();
    do {
        if (para != list->_GetHeadPara())
            text += L'|';
        // The last cell of each paragraph is left out. Writing i + 1 on the left keeps a count of
        // 0 from wrapping around, and _GetNextPos moves on by whole positions, so cells it steps
        // over add no character.
        for (uint32_t i = 0; i + 1 < para->_GetCharCount(); i = para->_GetNextPos(i)) {
            const uint32_t ch = para->_GetChar(i);
            if (ch >= 32 || ch == 9)
                text += static_cast<wchar_t>(ch);
            else
                text += L'#';
        }
        para = para->_GetNext();
    } while (para != list->_GetHeadPara());
    return text;
}

// Gives the raw cells, one by one and including the last of each paragraph, for checks on what
// Title skips or shows only as '#'.
std::vector<uint32_t> CommandWorld::Cells(CPlvList* list)
{
    std::vector<uint32_t> cells;
    CKwzPara* para = list->_GetHeadPara();
    do {
        for (uint32_t i = 0; i < para->_GetCharCount(); ++i)
            cells.push_back(para->_GetChar(i));
        para = para->_GetNext();
    } while (para != list->_GetHeadPara());
    return cells;
}

// Lists the direct children only, in their order. The const_cast is there for the child walk,
// which this method uses for reading alone.
std::vector<std::wstring> CommandWorld::Children(const CPlvNeuron* topic)
{
    std::vector<std::wstring> titles;
    auto* parent = const_cast<CPlvNeuron*>(topic);
    int32_t cursor = parent->HasChild() ? 1 : 0;
    while (CPlvNeuron* child = parent->GetNextChild(&cursor))
        titles.push_back(Title(child));
    return titles;
}

// Selects the old text by extending the caret to the end of the list, deletes it and types the new
// one, unrecorded. The caret ends on the topic and not in its text, so a following command acts on
// the topic.
void CommandWorld::SetTitle(CPlvNeuron* topic, const std::wstring& title)
{
    EnterTitle(topic);
    Unrecorded([&] {
        range->_MoveTextCaret(PLV_TEXTCARET_EXTEND, PLV_TEXTCARET_LIST_END);
        marker->_DeleteInText(false, false);
        TypeParagraphs(title);
        return true;
    });
    Caret(topic);
}

// Turns '|' into a paragraph break and a tab into control 9, so "a|b\tc" becomes a, a break, b,
// the control, c. Text goes in at the current caret, which the caller must have placed.
void CommandWorld::TypeParagraphs(const std::wstring& text)
{
    size_t start = 0;
    while (start <= text.size()) {
        const size_t end = std::min(text.find(L'|', start), text.size());
        // The break comes before every part except the first, so "a|b" gets one break and "a|"
        // ends in an empty paragraph.
        if (start > 0)
            marker->_InsertBreak(false, 0, nullptr);
        for (size_t run = start; run < end;) {
            // Limited to end, so a tab in a later paragraph is not taken here. Without a tab the
            // rest of the part is typed, and run then moves past end, which stops the loop.
            const size_t tab = std::min(text.find(L'\t', run), end);
            if (tab > run)
                marker->_InputText(false, text.c_str() + run, static_cast<int64_t>(tab - run));
            if (tab < end)
                marker->_InsertCtrl(false, 9, nullptr);
            run = tab + 1;
        }
        start = end + 1;
    }
}

void CommandWorld::Suspend(bool suspend)
{
    Undo()->SuspendRecord(suspend);
}

// The new topic is placed by the two position items, both 20000, and is read from the range after
// the insertion. Returns null if the insertion fails.
CPlvNeuron* CommandWorld::AddFloating(const std::wstring& title)
{
    CKwzParameterSet place(KwzCreateParameterSet(PLVSET_TOPIC), false);
    place.SetInt(0x4013, KWZ_PARAM_INT32, 20000);
    place.SetInt(0x4014, KWZ_PARAM_INT32, 20000);
    Caret(Central());
    if (!Unrecorded([&] { return marker->_InsertTopic(0, PLV_INSERTTOPIC_FLOATING, place.GetInterface()); }))
        return nullptr;
    CPlvNeuron* topic = range->_GetNeuron();
    SetTitle(topic, title);
    return topic;
}

CPlvNeuron* CommandWorld::AddCallout(CPlvNeuron* topic, const std::wstring& title)
{
    Caret(topic);
    if (!Unrecorded([&] { return marker->_InsertTopic(0, PLV_INSERTTOPIC_CALLOUT, nullptr); }))
        return nullptr;
    CPlvNeuron* callout = range->_GetNeuron();
    SetTitle(callout, title);
    return callout;
}

// Puts an item of the given kind on the topic and finds it again by enumeration, as the insertion
// itself returns only success or failure. Returns null on failure, and leaves the caret on the
// topic when it succeeds.
CPlvSomaComponent* CommandWorld::AddItem(CPlvNeuron* topic, uint32_t ctrlID, IKwzParameterSet* set)
{
    Caret(topic);
    // Counted first so that a call reporting success without adding anything is still treated as a
    // failure.
    const int32_t before = topic->_GetSomaCount(ctrlID);
    if (!Unrecorded([&] { return marker->_InsertSoma(0, ctrlID, set, 1); }) || topic->_GetSomaCount(ctrlID) == before)
        return nullptr;
    CPlvSomaComponent* found = nullptr;
    // Keeps the last item of this kind, taking it as the new one: with two boundaries present and
    // a third added, the third is returned. A cursor of 0 ends the walk.
    for (int32_t cursor = topic->_GetSomaIndex(ctrlID); cursor != 0;)
        if (CPlvSomaComponent* item = topic->_GetNextSoma(&cursor, ctrlID))
            found = item;
    Caret(topic);
    return found;
}

// AddItem leaves the caret on the topic, so it has to be moved into the note's own list before
// typing; otherwise the text would not go to the note.
CPlvSomaComponent* CommandWorld::AddNote(CPlvNeuron* topic, const std::wstring& text)
{
    CPlvSomaComponent* note = AddItem(topic, PLVCTRLID_NOTE);
    if (note == nullptr)
        return nullptr;
    Unrecorded([&] {
        marker->_MoveToList(false, note, -1);
        TypeParagraphs(text);
        return true;
    });
    Caret(topic);
    return note;
}

CPlvSomaComponent* CommandWorld::AddBoundary(CPlvNeuron* topic)
{
    return AddItem(topic, PLVCTRLID_BOUNDARY);
}

// The item belongs to the first topic, and the second is named by its instance UUID rather than by
// pointer.
CPlvSomaComponent* CommandWorld::AddRelationship(CPlvNeuron* from, CPlvNeuron* to)
{
    CKwzParameterSet end(KwzCreateParameterSet(PLVSET_RELATIONSHIP), false);
    end.SetGUID(PLVRELATIONSHIP_ITEM_END, to->_GetInstUUID());
    return AddItem(from, PLVCTRLID_RELATIONSHIP, end.GetInterface());
}

_GUID CommandWorld::AddSignGroup(const std::wstring& name, uint32_t type)
{
    CKwzParameterSet set(KwzCreateParameterSet(PLVSET_SIGN_GROUP), false);
    set.SetUInt(0x4001, KWZ_PARAM_ULONG, type);
    set.SetString(0x4002, name.c_str());
    CPlvSignGroup* group =
        Unrecorded([&] { return marker->_GetSignManagerHandler()->InsertSignGroup(set.GetInterface()); });
    return group != nullptr ? *group->GetGUID() : _GUID{};
}

// Passes a GUID on only if the caller gave one, and returns the one the sign really has. A group
// that is not found gives an empty GUID, so callers can compare the result.
_GUID CommandWorld::AddSign(const _GUID& group, const std::wstring& name, const _GUID& guid)
{
    IPlvSignManagerHandler* handler = marker->_GetSignManagerHandler();
    IPlvSignGroup* holder = handler->GetSignManager()->FindGroup(group);
    CKwzParameterSet set(KwzCreateParameterSet(PLVSET_SIGN), false);
    if (guid != _GUID{})
        set.SetGUID(0x4000, guid);
    set.SetString(0x4002, name.c_str());
    // Icon markers show a sign's picture: every sign gets one.
    const uint32_t picture = AddImage(name + L".png", 1400, 1400);
    set.SetBinData(0x4003, picture, engine->_GetBinDataManager());
    // Released only after the set has been given the picture, so the id is still held while the
    // set is filled.
    engine->_GetBinDataManager()->ReleaseData(picture);
    IPlvSignItem* sign =
        holder != nullptr ? Unrecorded([&] { return handler->InsertSignItem(holder, set.GetInterface()); }) : nullptr;
    return sign != nullptr ? *sign->GetGUID() : _GUID{};
}

// Makes the priority group only if it is not there yet, then adds nine signs under their reserved
// GUIDs. It stops with false at the first one that fails.
bool CommandWorld::AddPrioritySigns()
{
    auto* signs = dynamic_cast<CPlvSignManager*>(marker->_GetSignManagerHandler()->GetSignManager());
    const _GUID group = PlvReservedSignGroupGUID(PLVSIGNGROUP_TASK_PRIORITIES);
    if (signs == nullptr)
        return false;
    if (signs->FindGroup(group) == nullptr) {
        CKwzParameterSet set(KwzCreateParameterSet(PLVSET_SIGN_GROUP), false);
        set.SetUInt(PLVSIGN_ITEM_TYPE, KWZ_PARAM_ULONG, PLVSIGN_TYPE_ICON | PLVSIGN_TYPE_ORDERED);
        set.SetString(PLVSIGN_ITEM_TEXT, L"Priority");
        if (Unrecorded([&] { return signs->_NewSignGroup(set, group); }) == nullptr)
            return false;
    }
    // The built-in priority signs are numbered 101 to 109.
    constexpr uint32_t kFirstPriority = 101;
    for (uint32_t n = 1; n <= 9; ++n) {
        // The count starts at 1, so n = 1 gives 101 and n = 9 gives 109.
        const _GUID sign = PlvReservedSignGroupGUID(kFirstPriority + n - 1);
        // Comparing with the requested GUID catches both a failed insertion and a sign that was
        // given another GUID.
        if (AddSign(group, L"Priority" + std::to_wstring(n), sign) != sign)
            return false;
    }
    return true;
}

CPlvSomaComponent* CommandWorld::AddIconMarker(CPlvNeuron* topic, const _GUID& sign)
{
    CKwzParameterSet set(KwzCreateParameterSet(PLVSET_ICON_MARKER), false);
    set.SetGUID(0x4000, sign);
    return AddItem(topic, PLVCTRLID_ICONMARKER, set.GetInterface());
}

// The link is first written as a field string and stored in the set. If either step fails, null is
// returned before the topic is touched.
CPlvSomaComponent* CommandWorld::AddHyperlink(CPlvNeuron* topic, uint32_t type, const std::wstring& link)
{
    CKwzStringW field;
    CKwzParameterSet set(KwzCreateParameterSet(PLVSET_FIELD), false);
    if (!CPlvFieldParser::_MakeHyperlink(field, type, 1, link.c_str(), L"", L"") || !set.SetString(0x4001, field))
        return nullptr;
    return AddItem(topic, PLVCTRLID_HYPERLINK, set.GetInterface());
}

// The text is written to the world's own folder first, because the data manager embeds from a
// path. The id is the caller's to release, as the methods below do once it is in a set.
uint32_t CommandWorld::AddFileData(const std::wstring& name, const std::string& text)
{
    const std::filesystem::path path = folder / name;
    PlvWriteText(path, text);
    return engine->_GetBinDataManager()->AddEmbeddedFile(path.wstring().c_str(), 0);
}

// Builds two arrays in which the same index means the same file: the embedded data and the name
// shown for it. Each file gets its own contents, "contents of 0" and so on, so mixed-up entries
// can be told apart. An empty set means an array could not be made.
CKwzParameterSet CommandWorld::AttachmentSet(const std::vector<std::wstring>& names)
{
    CKwzParameterSet set(KwzCreateParameterSet(PLVSET_ATTACHMENT), false);
    CKwzParameterArray files;
    CKwzParameterArray paths;
    IPlvBinDataManager* data = engine->_GetBinDataManager();
    if (!set.CreateItemArray(PLVSOMAATTACHMENT_ITEM_FILES, static_cast<int64_t>(names.size()), files) ||
        !set.CreateItemArray(PLVSOMAATTACHMENT_ITEM_PATHS, static_cast<int64_t>(names.size()), paths))
        return CKwzParameterSet();
    for (size_t i = 0; i < names.size(); ++i) {
        const uint32_t id = AddFileData(names[i], "contents of " + std::to_string(i));
        files.SetBinData(static_cast<int64_t>(i), id, data);
        paths.SetString(static_cast<int64_t>(i), names[i].c_str());
        data->ReleaseData(id);
    }
    return set;
}

// Every image has the same picture data; the size is set separately, so a test can choose
// dimensions without drawing a picture to match. The size is skipped for an id of 0, and a valid
// id is left for the caller to release.
uint32_t CommandWorld::AddImage(const std::wstring& name, int64_t width, int64_t height)
{
    const std::vector<uint8_t> png = plv_test::EncodeTestPng(plv_test::AsymmetricPicture());
    const uint32_t id = AddFileData(name, std::string(png.begin(), png.end()));
    if (id != 0)
        engine->_GetBinDataManager()->SetDimension(id, CKwzSize(width, height));
    return id;
}

CKwzParameterSet CommandWorld::PictureSizeSet(uint32_t width, uint32_t height)
{
    CKwzParameterSet set(KwzCreateParameterSet(PLVSET_PICTURE_INSERT), false);
    CKwzParameterSet properties;
    if (!set.CreateItemSet(0x7001, PLVSET_PICTURE, properties))
        return CKwzParameterSet();
    properties.SetUInt(0x4002, KWZ_PARAM_ULONG, width);
    properties.SetUInt(0x4003, KWZ_PARAM_ULONG, height);
    return set;
}

// Makes the image, stores it in the set and gives up its own hold on the id, so the caller has
// only the set to look after. PictureSet leaves the given id alone.
CKwzParameterSet CommandWorld::NewPictureSet(const std::wstring& name, int64_t width, int64_t height)
{
    const uint32_t id = AddImage(name, width, height);
    CKwzParameterSet set = PictureSet(id);
    engine->_GetBinDataManager()->ReleaseData(id);
    return set;
}

// The image sits three levels deep: the insert set holds a shape, the shape holds a picture, and
// the picture holds the data. The conditions run in that order because each level needs the one
// above it.
CKwzParameterSet CommandWorld::PictureSet(uint32_t imageID)
{
    CKwzParameterSet set(KwzCreateParameterSet(PLVSET_PICTURE_INSERT), false);
    CKwzParameterSet shape;
    CKwzParameterSet image;
    if (!set.CreateItemSet(0x7002, PLVSET_SHAPE, shape) || !shape.CreateItemSet(0x7004, PLVSET_SHAPE_PICTURE, image) ||
        !image.SetBinData(0x7000, imageID, engine->_GetBinDataManager()))
        return CKwzParameterSet();
    return set;
}

// Reads the properties of the topic's first attachment item. With no item, or when reading fails,
// a fresh attachment set is returned, so nothing half filled gets out and callers can query it
// without a test.
CKwzParameterSet CommandWorld::Attachment(CPlvNeuron* topic)
{
    CPlvCtrl* item = nullptr;
    for (int32_t cursor = topic->_GetSomaIndex(PLVCTRLID_ATTACHMENT); cursor != 0 && item == nullptr;)
        item = topic->_GetNextSoma(&cursor, PLVCTRLID_ATTACHMENT);
    CKwzParameterSet set(KwzCreateParameterSet(PLVSET_ATTACHMENT), false);
    if (item == nullptr || !marker->_GetCtrlProperty(item, set.GetInterface()))
        return CKwzParameterSet(KwzCreateParameterSet(PLVSET_ATTACHMENT), false);
    return set;
}

std::vector<std::wstring> CommandWorld::AttachedNames(CPlvNeuron* topic)
{
    std::vector<std::wstring> names;
    CKwzParameterArray paths;
    if (!Attachment(topic).GetItemArray(PLVSOMAATTACHMENT_ITEM_PATHS, paths))
        return names;
    for (int64_t i = 0; i < paths.GetCount(); ++i)
        names.emplace_back(paths.GetString(i));
    return names;
}

// Wraps one embedded file of the topic in a request set. The index counts from zero in the same
// order as AttachedNames, and an empty set means the topic has no files or the data could not be
// stored.
CKwzParameterSet CommandWorld::AttachedFileRequest(CPlvNeuron* topic, int64_t index)
{
    CKwzParameterArray files;
    CKwzParameterSet request(KwzCreateParameterSet(PLVSET_ATTACHMENT_FILE), false);
    if (!Attachment(topic).GetItemArray(PLVSOMAATTACHMENT_ITEM_FILES, files) ||
        !request.SetBinData(PLVATTACHMENTFILE_ITEM_DATA, files.GetBinData(index), engine->_GetBinDataManager()))
        return CKwzParameterSet();
    return request;
}

// Inserts an object into the first paragraph of the title at the given cell, with a caption if one
// is passed. The cell serves twice, as the place to insert and then to fetch the object made
// there.
CPlvCtrl* CommandWorld::AddInlineObject(CPlvNeuron* topic, uint32_t cell, const std::wstring& caption)
{
    EnterTitle(topic);
    CPlvList* title = topic->_GetMainTextList();
    CPlvListPos at(title, title->_GetHeadPara(), cell);
    CPlvCtrl* object = Unrecorded([&]() -> CPlvCtrl* {
        if (!marker->_InsertCtrlEx(&at, PLVCTRLID_GENSHAPEOBJECT, nullptr, 0))
            return nullptr;
        CPlvCtrl* made = static_cast<CPlvPara*>(title->_GetHeadPara())->_GetCtrl(cell);
        if (made == nullptr || caption.empty())
            return made;
        // The caption list has to be created before _GetSubList can fetch it for the text.
        if (!marker->_MakeCtrlList(false, made, PLVSO_SUBLIST_CAPTION, true))
            return nullptr;
        CPlvList* list = made->_GetSubList(PLVSO_SUBLIST_CAPTION);
        std::wstring text = caption;
        // The caption is inserted as one string, so paragraphs are marked inside it: "one|two"
        // becomes "one\rtwo". TypeParagraphs makes separate breaks instead.
        std::replace(text.begin(), text.end(), L'|', L'\r');
        CPlvListPos into(list, list->_GetHeadPara(), 0);
        return marker->_InsertTextEx(&into, text.c_str(), static_cast<int64_t>(text.size())) ? made : nullptr;
    });
    Caret(topic);
    return object;
}

bool CommandWorld::Bold(CPlvNeuron* topic, uint32_t from, uint32_t to)
{
    // The shape handler works on the current selection, so the text must be selected before the
    // property is set.
    SelectTitleText(topic, from, to);
    IPlvCharShapeHandler* handler = marker->_GetCharShapeHandler();
    CKwzParameterSet bold(KwzCreateParameterSet(PLVSET_CHAR_SHAPE), false);
    bold.SetUInt(PLV_CSP_BOLD, KWZ_PARAM_UINT8, 1);
    const bool done = Unrecorded([&] { return handler != nullptr && handler->_SetProperties(bold.GetInterface()); });
    Caret(topic);
    return done;
}

// The value travels as an 8-bit item, so this suits items of that type and values from 0 to 255.
bool CommandWorld::SetTopicProperty(CPlvNeuron* topic, uint32_t item, uint32_t value)
{
    CKwzParameterSet set(KwzCreateParameterSet(PLVSET_TOPIC), false);
    set.SetUInt(item, KWZ_PARAM_UINT8, value);
    return Unrecorded([&] { return marker->_SetCtrlProperty(false, topic, set.GetInterface()); });
}

// Both sizes and the layout switch go in one set, so a single call applies them together.
bool CommandWorld::SizeByHand(CPlvNeuron* topic, int32_t width, int32_t height)
{
    CKwzParameterSet set(KwzCreateParameterSet(PLVSET_TOPIC), false);
    set.SetInt(0x4001, KWZ_PARAM_INT32, width);
    set.SetInt(0x4002, KWZ_PARAM_INT32, height);
    set.SetUInt(PLVTOPIC_ITEM_USER_LAYOUT, KWZ_PARAM_UINT8, 1);
    return Unrecorded([&] { return marker->_SetCtrlProperty(false, topic, set.GetInterface()); });
}

// Sets the caret at the start, opens a text selection there and then moves to the end with the
// first argument true, which extends instead of jumping. In another order there would be no
// anchor. Both positions are cells of the first paragraph.
void CommandWorld::SelectTitleText(CPlvNeuron* topic, uint32_t from, uint32_t to)
{
    EnterTitle(topic);
    CPlvList* title = topic->_GetMainTextList();
    CPlvListPos2 begin;
    begin._Set(title, title->_GetHeadPara(), from);
    range->_SetListPosEx(false, &begin, 1);
    range->_BeginTextSelection(PLV_SELKIND_TEXT);
    CPlvListPos2 end;
    end._Set(title, title->_GetHeadPara(), to);
    range->_SetListPosEx(true, &end, 1);
}

// Whatever is not a boundary is treated as a relationship, so pass only these two kinds.
void CommandWorld::SelectItem(CPlvSomaComponent* item)
{
    range->_CancelSelection();
    if (item->_GetCtrlID() == PLVCTRLID_BOUNDARY)
        range->_SelectBoundary(item);
    else
        range->_SelectRelationship(item);
}

// Leaves the caret on the topic with the selection mode at 0; Select is the one that gives a real
// topic selection.
void CommandWorld::Caret(CPlvNeuron* topic)
{
    range->_SetNeuronSelect(false, topic, false);
}

// Goes through the topic's caret positions from 1 until one holds the item. If none does, the
// caret simply stays on the topic.
void CommandWorld::CaretOnItem(CPlvNeuron* topic, CPlvCtrl* item)
{
    Caret(topic);
    CPlvTopicPos2 pos = *range->_GetTopicPos();
    for (int32_t index = 1; index <= static_cast<int32_t>(topic->_GetCaretEnd()); ++index)
        if (topic->_GetSomaAt(index) == item) {
            // The nerve is taken from the current position, which is right only because Caret has
            // just moved to this topic.
            pos._GetNervePos()._Set(pos._GetNervePos()._GetNerve(), topic, index);
            pos._SetCaretBeginList();
            range->_SetTopicPos(&pos, 0);
            return;
        }
}

// Clears the old selection first, then adds the topics one after another in the given order. An
// empty list leaves nothing selected.
void CommandWorld::Select(const std::vector<CPlvNeuron*>& topics)
{
    range->_CancelSelection();
    for (CPlvNeuron* topic : topics)
        range->_SelectNeuron(false, topic);
}

// Places the caret inside the title text, so commands that follow act on typing there and not on
// the topic as a whole.
void CommandWorld::EnterTitle(CPlvNeuron* topic)
{
    Caret(topic);
    marker->_MoveToList(false, topic, 0);
}

int32_t CommandWorld::Run(uint32_t id)
{
    return PlvAxonExecute(marker, id);
}

// Gives the set a dialog would open with. An empty set means the command refused, which tests
// check with IsEmpty.
CKwzParameterSet CommandWorld::Initialize(uint32_t id)
{
    IKwzParameterSet* made = nullptr;
    if (!PlvAxonOnInitialize(marker, id, &made))
        return CKwzParameterSet();
    return CKwzParameterSet(made, false);
}

bool CommandWorld::Apply(uint32_t id, const CKwzParameterSet& set)
{
    return PlvAxonOnApply(marker, id, set.GetInterface());
}

int32_t CommandWorld::EnableState(uint32_t id)
{
    return QueryState(id, AXON_QUERY_ENABLE).GetEnable();
}

int32_t CommandWorld::SelectState(uint32_t id)
{
    return QueryState(id, AXON_QUERY_SELECT).GetSelect();
}

// Takes the host's way in, by window number, where Run calls the command on the marker directly.
bool CommandWorld::Send(uint32_t id)
{
    return PlvSendAxonPortal(id, kWindow, nullptr, nullptr) == KWZ_S_OK;
}

// The portal hands the set over as XML text, which is parsed back here. A refused command and text
// that cannot be read both give an empty set.
CKwzParameterSet CommandWorld::PortalRead(uint32_t id)
{
    PLVTEXTRECORD handed{};
    uint32_t handle = 0;
    CKwzParameterSet set;
    if (PlvAxonPortalInitialize(id, kWindow, &handed, &handle) != KWZ_S_OK ||
        !PlvParameterSetFromXMLString(handed.text, set, engine->_GetBinDataManager()))
        return CKwzParameterSet();
    return set;
}

bool CommandWorld::PortalApply(uint32_t id, const CKwzParameterSet& set)
{
    CKwzStringW xml;
    if (!PlvParameterSetToXMLString(set, xml))
        return false;
    // The record points into xml, so the string has to live until the portal call returns.
    const PLVTEXTRECORD applied{xml, xml.GetLength()};
    return PlvAxonPortalApply(id, kWindow, &applied) == KWZ_S_OK;
}

// The state is created with the one question it should answer, and the manager fills it in for
// this marker. Read only the matching answer: enable after an enable query, select after a select
// query.
CKwzAxonState CommandWorld::QueryState(uint32_t id, uint32_t query)
{
    CKwzAxonState state(query);
    const tagAxonCtx ctx{id, marker};
    engine->GetAxonManager()->UpdateState(&ctx, &state);
    return state;
}

IPlvUndoManager* CommandWorld::Undo() const
{
    return sheet->GetUndoManager();
}

int32_t CommandWorld::UndoCount() const
{
    return Undo()->GetUndoCount();
}

bool CommandWorld::UndoOne()
{
    return Undo()->UndoSteps(marker, 1);
}

bool CommandWorld::RedoOne()
{
    return Undo()->RedoSteps(marker, 1);
}

// The stages depend on each other and stop at the first failure, so no package is written unless
// the document was processed.
bool CommandWorld::SaveBook(const std::wstring& path)
{
    CPlvxDocumentSave saver(dynamic_cast<CPlvBook*>(book));
    return saver.AttachXMLFactory() && saver.Process(path.c_str(), L"") && saver._SavePackage(path.c_str());
}

void CommandWorld::LayOut()
{
    PlvSendEnginePortal(PLVFAST_LAYOUT_SHEET, sheet->GetSheetID(), nullptr, nullptr);
}

// Saves the book and returns its parts by name with their unpacked bytes, so two states can be
// compared part by part. An empty result means that saving or opening the package failed.
PlvSavedForm CommandWorld::Saved()
{
    // The host lays a changed map out before it is seen or saved.
    LayOut();
    // The counter gives every save its own file, saved1.qdm, then saved2.qdm, so a later call does
    // not overwrite an earlier one.
    const std::wstring path = (folder / ("saved" + std::to_string(++m_saves) + ".qdm")).wstring();
    PlvSavedForm entries;
    if (!SaveBook(path))
        return entries;
    ZipResolver zip;
    if (!zip.Open(path.c_str()))
        return entries;
    for (const ZipEntryInfo& entry : zip.GetEntries()) {
        const std::wstring name = static_cast<const wchar_t*>(entry.name);
        // Left out so that comparing two saves rests on the remaining parts alone.
        if (name == PLVX_PART_CORE || name.starts_with(L"docProps/thumbnail"))
            continue;
        // Sized in full beforehand, because the extraction writes straight into the string's
        // memory.
        std::string bytes(entry.uncompressedSize, '\0');
        zip.ExtractToMemory(entry.name, reinterpret_cast<uint8_t*>(bytes.data()), entry.uncompressedSize);
        entries.emplace(name, bytes);
    }
    return entries;
}

// Returns a copy, so a list taken before a command stays as it was when more hints arrive.
std::vector<int32_t> CommandWorld::Hints() const
{
    return host.hints;
}
