// The engine as the application starts and drives it: PlvEngineInit on the built contents
// folder, a new book from the default template, a view of its sheet, topics and icons put
// on the map through the view's controller, laid out, saved without a filter id, opened
// again and stopped. Twice in one process, so that nothing of a first run stays behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "engine/book/IPlvBinDataManager.h"
#include "engine/book/IPlvBook.h"
#include "engine/book/IPlvBookContainer.h"
#include "engine/book/IPlvSheet.h"
#include "engine/edit/IPlvMarker.h"
#include "engine/files/PlvDocumentKind.h"
#include "engine/layout/PlvMapFormatting.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/sign/CPlvIconMarker.h"
#include "engine/model/soma/CPlvSoma.h"
#include "engine/model/soma/CPlvSomaComponent.h"
#include "engine/model/soma/CPlvSomaPicture.h"
#include "engine/model/soma/PlvPictureItemSets.h"
#include "engine/select/IPlvRange.h"
#include "engine/select/range/CPlvRange.h"
#include "engine/shell/IPlvEngine.h"
#include "engine/shell/PlvEngineLocator.h"
#include "engine/shell/host/PlvEnginePortal.h"
#include "engine/shell/host/PlvFastCall.h"
#include "engine/shell/host/PlvMapOutputCalls.h"
#include "engine/shell/services/PlvBookServices.h"
#include "engine/styles/signs/CPlvSignManager.h"
#include "engine/styles/signs/PlvBuiltInSigns.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "engine/text/list/CPlvList.h"
#include "engine/text/para/CKwzPara.h"
#include "engine/undo/IPlvUndoManager.h"
#include "engine/view/IPlvMapView.h"
#include "foundation/CKwzRect.h"
#include "foundation/UnionMaxRect.h"
#include "params/PlvHostIds.h"
#include "params/sets/CKwzParameterSet.h"
#include "tests/engine/endtoend/support/EngineHost.h"
#include "tests/support/PlvTempFolder.h"

namespace {

constexpr int32_t kWindow = 5;

// Where every topic of the map stands, by its place in the tree.
using Places = std::vector<std::pair<int64_t, int64_t>>;

class EngineEndToEnd : public ::testing::Test {
protected:
    // A book from the default template with a view of its first sheet.
    uint32_t NewBookInView()
    {
        uint32_t book = 0;
        EXPECT_EQ(PlvNewBookFromTheme(&book, nullptr), KWZ_S_OK);
        OpenView(book);
        return book;
    }
    void OpenView(uint32_t book)
    {
        uint32_t cursor = PlvEnumSheet(book);
        const uint32_t sheet = PlvNextSheetID(book, cursor);
        int32_t view = 0;
        ASSERT_EQ(PlvCreateView(book, sheet, kWindow, 0, 0, EngineHost::kWindowWidth, EngineHost::kWindowHeight, &view),
                  KWZ_S_OK);
    }
    static IPlvMarker* Marker()
    {
        IPlvMapView* view = PlvFindViewByWindowID(kWindow);
        return view != nullptr ? PlvAsMarker(view->_GetMarker()) : nullptr;
    }
    static CPlvRootNerve* Map() { return Marker()->_GetRootNerve(); }
    // Branches under the central topic, each with children of its own.
    static void GrowMap(int branches, int children) { GrowBranches(std::vector<int>(branches, children)); }
    // A branch under the central topic for each count, with that many children.
    static void GrowBranches(const std::vector<int>& children)
    {
        IPlvMarker* marker = Marker();
        for (size_t b = 0; b < children.size(); ++b) {
            ASSERT_TRUE(marker->_GetRange()->_SelectNeuron(false, Map()->_GetHeadNeuron()));
            ASSERT_TRUE(marker->_InsertTopic(0, PLV_INSERTTOPIC_LAST_CHILD, nullptr)) << b;
            CPlvNeuron* branch = marker->_GetRange()->_GetNeuron();
            for (int c = 0; c < children[b]; ++c) {
                ASSERT_TRUE(marker->_GetRange()->_SelectNeuron(false, branch));
                ASSERT_TRUE(marker->_InsertTopic(0, PLV_INSERTTOPIC_LAST_CHILD, nullptr)) << b << "." << c;
            }
        }
    }
    static Places LaidOut()
    {
        // Every topic laid out anew, not only what an edit marked.
        Map()->_SetInvalidMap(PLVNERVE_UPDATE_INVALID);
        EXPECT_TRUE(PlvDoMappingTo(Map(), nullptr, nullptr, false));
        return PlacesNow();
    }
    // The map laid out as the host lays it out when the engine asks: only what an edit
    // marked is measured again.
    static Places LaidOutByTheHost()
    {
        EXPECT_EQ(PlvFastCall(PLVFAST_LAYOUT_SHEET, Map()->_GetSheet()->GetSheetID(), nullptr, nullptr), KWZ_S_OK);
        return PlacesNow();
    }
    static Places PlacesNow()
    {
        Places places;
        for (CPlvNeuron* topic = Map()->_GetHeadNeuron(); topic != nullptr;
             topic = Map()->_GetNextNeuron(topic, 0, true))
            places.emplace_back(topic->_GetOffset(0).x, topic->_GetOffset(0).y);
        return places;
    }
    // The topic at the place in the walk of the map from the central topic (0).
    static CPlvNeuron* TopicAt(int place)
    {
        CPlvNeuron* topic = Map()->_GetHeadNeuron();
        for (int i = 0; i < place && topic != nullptr; ++i)
            topic = Map()->_GetNextNeuron(topic, 0, true);
        return topic;
    }

    EngineHost host;
};

// The colours a painted bitmap holds, each with its pixel count; a pixel that was never
// painted stays fully transparent and is not counted.
std::map<uint32_t, int> PaintedColours(const CBitmapContext& bitmap)
{
    std::map<uint32_t, int> colours;
    for (int y = 0; y < bitmap.Height(); ++y) {
        const auto* row =
            reinterpret_cast<const uint32_t*>(bitmap.Data() + static_cast<ptrdiff_t>(y) * bitmap.Stride());
        for (int x = 0; x < bitmap.Width(); ++x) {
            if ((row[x] >> 24) != 0)
                ++colours[row[x]];
        }
    }
    return colours;
}

// The topic's title becomes the text in place of the one it had (a new map's central
// topic has the template's); the next layout measures it.
void SetTitle(CPlvNeuron* topic, const std::wstring& text)
{
    CPlvList* list = topic->_GetMainTextList();
    ASSERT_NE(list, nullptr);
    CKwzPara* para = list->_GetHeadPara();
    ASSERT_NE(para, nullptr);
    // Every cell but the paragraph's end.
    ASSERT_TRUE(para->_DeleteBuf(0, para->_GetCharCount() - 1, false));
    ASSERT_TRUE(para->_InsertText(0, static_cast<int64_t>(text.size()), text.c_str(), false));
    list->_InvalidateParas(true);
    topic->_GetMainSoma()->_GetSoma()->_SetHasInvalidSize(true);
    topic->_SetInvalidFlags(PLVNEURON_INVALID_MAP, true);
}

// Where the opaque pixels darker than every figure and line of the default template
// lie: text; an empty rectangle when there are none.
struct DarkPixels {
    int count = 0;
    CKwzRect bound{0, 0, 0, 0};
};
DarkPixels FindDarkPixels(const CBitmapContext& bitmap)
{
    DarkPixels dark;
    for (int y = 0; y < bitmap.Height(); ++y) {
        const auto* row =
            reinterpret_cast<const uint32_t*>(bitmap.Data() + static_cast<ptrdiff_t>(y) * bitmap.Stride());
        for (int x = 0; x < bitmap.Width(); ++x) {
            const uint32_t p = row[x];
            const bool darkPixel =
                (p >> 24) == 0xFF && ((p >> 16) & 0xFF) < 0x60 && ((p >> 8) & 0xFF) < 0x60 && (p & 0xFF) < 0x60;
            if (!darkPixel)
                continue;
            const CKwzRect at(x, y, x + 1, y + 1);
            if (dark.count++ == 0)
                dark.bound = at;
            else
                UnionMaxRect(dark.bound, at);
        }
    }
    return dark;
}

// The whole map painted into a bitmap of the host's window size; a map of a few topics
// fits it at the paint's own scale.
std::unique_ptr<CBitmapContext> PaintMap()
{
    std::unique_ptr<CBitmapContext> bitmap =
        CBitmapContext::Create(EngineHost::kWindowWidth, EngineHost::kWindowHeight);
    EXPECT_EQ(PlvApiPaintMapToContext(PlvGetEngineInline(), kWindow, bitmap.get()), KWZ_S_OK);
    return bitmap;
}

// How many pixels of two pictures of one size differ by more than antialiasing does in
// a channel.
int DifferingPixels(const CBitmapContext& a, const CBitmapContext& b)
{
    int differing = 0;
    for (int y = 0; y < a.Height(); ++y) {
        const auto* rowA = reinterpret_cast<const uint32_t*>(a.Data() + static_cast<ptrdiff_t>(y) * a.Stride());
        const auto* rowB = reinterpret_cast<const uint32_t*>(b.Data() + static_cast<ptrdiff_t>(y) * b.Stride());
        for (int x = 0; x < a.Width(); ++x) {
            bool near = true;
            for (int shift = 0; shift < 32; shift += 8) {
                const int channelA = static_cast<int>((rowA[x] >> shift) & 0xFF);
                const int channelB = static_cast<int>((rowB[x] >> shift) & 0xFF);
                near = near && std::abs(channelA - channelB) <= 48;
            }
            differing += near ? 0 : 1;
        }
    }
    return differing;
}

TEST_F(EngineEndToEnd, ANewMapIsDrawnSavedAndOpenedAgain)
{
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        ASSERT_TRUE(host.Start());
        const uint32_t book = NewBookInView();
        GrowMap(3, 2);
        SetTitle(Map()->_GetHeadNeuron(), L"Harbour plans");
        const Places before = LaidOut();
        ASSERT_EQ(before.size(), 10u);
        const std::unique_ptr<CBitmapContext> picture = PaintMap();
        ASSERT_GT(FindDarkPixels(*picture).count, 0) << "the picture shows the map with its title";
        // The drawing pass gives every topic its figure on the view's canvas.
        for (CPlvNeuron* topic = Map()->_GetHeadNeuron(); topic != nullptr;
             topic = Map()->_GetNextNeuron(topic, 0, true))
            EXPECT_NE(topic->_GetNeuronDiagrams()._GetDiagram(PLVNEURON_DIAGRAM_FIGURE), nullptr);

        const std::wstring path = host.Path("map.qdm");
        ASSERT_EQ(PlvSaveBook(book, path.c_str(), true, nullptr), KWZ_S_OK);
        EXPECT_EQ(PlvGetDocumentType(path.c_str(), 0), PLV_DOCTYPE_PACKAGE);
        ASSERT_EQ(PlvCloseBook(book), KWZ_S_OK);

        uint32_t opened = 0;
        ASSERT_EQ(PlvOpenBook(path.c_str(), &opened, nullptr, false), KWZ_S_OK);
        OpenView(opened);
        EXPECT_EQ(LaidOut(), before) << "the opened map stands where the saved one stood";
        EXPECT_LE(DifferingPixels(*PaintMap(), *picture), 20) << "and looks as it looked";
        host.Stop();
    }
}

TEST_F(EngineEndToEnd, APaintedMapShowsItsBackgroundFiguresAndLines)
{
    ASSERT_TRUE(host.Start());
    NewBookInView();
    GrowMap(3, 2);
    LaidOut();
    // A new map's topics take their shapes from the template's masters: shapes that name
    // real fills and lines, not the empty record.
    for (CPlvNeuron* topic = Map()->_GetHeadNeuron(); topic != nullptr; topic = Map()->_GetNextNeuron(topic, 0, true)) {
        EXPECT_NE(topic->_GetPresentShapeID(PLVNEURON_SHAPE_TOPIC), 0u);
        EXPECT_FALSE(topic->_IsPresentFillTypeNone(PLVNEURON_SHAPE_EFFECTIVE_TOPIC));
    }
    std::unique_ptr<CBitmapContext> bitmap =
        CBitmapContext::Create(EngineHost::kWindowWidth, EngineHost::kWindowHeight);
    ASSERT_NE(bitmap, nullptr);
    ASSERT_EQ(PlvApiPaintMapToContext(PlvGetEngineInline(), kWindow, bitmap.get()), KWZ_S_OK);
    const std::map<uint32_t, int> colours = PaintedColours(*bitmap);
    EXPECT_GE(colours.size(), 2u) << "a figure stands out of the background";
}

TEST_F(EngineEndToEnd, LayingOutTheSameMapAgainGivesTheSamePlaces)
{
    ASSERT_TRUE(host.Start());
    const uint32_t book = NewBookInView();
    GrowMap(4, 3);
    const std::wstring path = host.Path("again.qdm");
    ASSERT_EQ(PlvSaveBook(book, path.c_str(), true, nullptr), KWZ_S_OK);
    ASSERT_EQ(PlvCloseBook(book), KWZ_S_OK);
    uint32_t opened = 0;
    ASSERT_EQ(PlvOpenBook(path.c_str(), &opened, nullptr, false), KWZ_S_OK);
    OpenView(opened);

    const Places first = LaidOut();
    EXPECT_EQ(LaidOut(), first) << "a second run after the open";

    IPlvMarker* marker = Marker();
    ASSERT_TRUE(marker->_GetRange()->_SelectNeuron(false, Map()->_GetHeadNeuron()));
    ASSERT_TRUE(marker->_InsertTopic(0, PLV_INSERTTOPIC_LAST_CHILD, nullptr));
    EXPECT_EQ(LaidOut().size(), first.size() + 1);
    ASSERT_TRUE(marker->_GetUndoManager()->UndoSteps(marker, 1));
    EXPECT_EQ(LaidOut(), first) << "an edit and its undo";
}

// A titled central topic, alone on its map, shows its title: dark pixels that the
// untitled topic does not have, all inside the painted figure.
TEST_F(EngineEndToEnd, APaintedTopicShowsItsTitle)
{
    ASSERT_TRUE(host.Start());
    NewBookInView();
    SetTitle(Map()->_GetHeadNeuron(), L"");
    LaidOut();
    EXPECT_EQ(FindDarkPixels(*PaintMap()).count, 0) << "no text without a title";

    SetTitle(Map()->_GetHeadNeuron(), L"Harbour plans");
    LaidOut();
    const std::unique_ptr<CBitmapContext> titled = PaintMap();
    const DarkPixels text = FindDarkPixels(*titled);
    EXPECT_GT(text.count, 40) << "the title's glyphs";
    CKwzRect figure(0, 0, 0, 0);
    bool any = false;
    for (int y = 0; y < titled->Height(); ++y) {
        const auto* row =
            reinterpret_cast<const uint32_t*>(titled->Data() + static_cast<ptrdiff_t>(y) * titled->Stride());
        for (int x = 0; x < titled->Width(); ++x) {
            if ((row[x] >> 24) == 0)
                continue;
            const CKwzRect at(x, y, x + 1, y + 1);
            if (!any)
                figure = at;
            else
                UnionMaxRect(figure, at);
            any = true;
        }
    }
    figure.InflateRect(-1, -1);
    EXPECT_TRUE(text.bound.left >= figure.left && text.bound.top >= figure.top && text.bound.right <= figure.right &&
                text.bound.bottom <= figure.bottom)
        << "the title lies inside its topic's figure";
}

TEST_F(EngineEndToEnd, EveryBuiltInIconOfTheDefaultTemplateGoesOnATopic)
{
    ASSERT_TRUE(host.Start());
    NewBookInView();
    IPlvMarker* marker = Marker();
    IPlvSignManager* signs = marker->_GetSheet()->GetSignManager();
    ASSERT_NE(signs, nullptr);
    const char* groups[] = {"Priority", "Complete", "Smileys", "Arrow", "Flag", "Single"};
    int tried = 0;
    for (const PLVBUILTINSIGNINFO* entry = PlvGetBuiltInSigns(); entry->name != nullptr; ++entry) {
        const std::wstring name = entry->name;
        bool wanted = name.find(L"Group") == std::wstring::npos;
        bool inGroup = false;
        for (const char* group : groups)
            inGroup = inGroup || name.rfind(std::wstring(group, group + std::char_traits<char>::length(group)), 0) == 0;
        if (!wanted || !inGroup)
            continue;
        ++tried;
        SCOPED_TRACE(std::string(name.begin(), name.end()));
        IPlvSignItem* sign = signs->FindItem(entry->guid);
        ASSERT_NE(sign, nullptr) << "the template brings the sign";
        EXPECT_NE(sign->GetBinID(), 0u) << "with its picture";
        ASSERT_TRUE(marker->_GetRange()->_SelectNeuron(false, Map()->_GetHeadNeuron()));
        CKwzParameterSet set(KwzCreateParameterSet(0), false);
        set.SetGUID(PLVICONMARKER_ITEM_SIGN, entry->guid);
        EXPECT_TRUE(marker->_InsertSoma(0, PLVCTRLID_ICONMARKER, set.GetInterface(), 1));
    }
    EXPECT_EQ(tried, 42);
}

TEST_F(EngineEndToEnd, PicturesAreDrawnWithinTheHostsBitmapsAndASaveSaysWhenItCannot)
{
    ASSERT_TRUE(host.Start());
    const uint32_t book = NewBookInView();
    GrowMap(3, 2);
    LaidOut();
    // Even at its 10 % floor the map's picture is larger than this host's bitmaps.
    host.maxSide = 24;
    const std::wstring picture = host.Path("map.png");
    ASSERT_EQ(PlvApiWriteMapImage(PlvGetEngineInline(), kWindow, picture.c_str(), 4096, 4096), KWZ_S_OK);
    ASSERT_GE(host.asked.size(), 2u) << "the first bitmap was refused";
    EXPECT_LE(std::max(host.asked.back().first, host.asked.back().second), host.maxSide);
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(picture)));

    // A save draws its thumbnail the same way.
    const std::wstring saved = host.Path("small.qdm");
    const std::wstring thumbnail = host.Path("thumbnail.png");
    ASSERT_EQ(PlvSaveBook(book, saved.c_str(), true, nullptr), KWZ_S_OK);
    EXPECT_EQ(PlvGetThumbnail(saved.c_str(), thumbnail.c_str(), 0, nullptr), KWZ_S_OK);

    // A host that makes no bitmap at all: the book is saved whole, without a thumbnail,
    // and the answer says so.
    host.maxSide = 0;
    const std::wstring bare = host.Path("bare.qdm");
    ASSERT_EQ(PlvSaveBook(book, bare.c_str(), true, nullptr), PLV_S_SAVED_WITHOUT_THUMBNAIL);
    EXPECT_EQ(PlvGetThumbnail(bare.c_str(), host.Path("none.png").c_str(), 0, nullptr), KWZ_E_ABORT);
    ASSERT_EQ(PlvCloseBook(book), KWZ_S_OK);
    uint32_t opened = 0;
    ASSERT_EQ(PlvOpenBook(bare.c_str(), &opened, nullptr, false), KWZ_S_OK);
    OpenView(opened);
    EXPECT_EQ(LaidOut().size(), 10u);
}

// The picture item of the central topic, or null.
CPlvSomaPicture* CentralPicture(CPlvRootNerve* map)
{
    return dynamic_cast<CPlvSomaPicture*>(map->_GetHeadNeuron()->_GetSoma(PLVCTRLID_PICTURE));
}

// A picture put on a topic keeps its bytes through a save and an open, though the one
// who added the file has given its own reference back before the save.
TEST_F(EngineEndToEnd, AnInsertedPictureIsSavedAndOpenedWithItsBytes)
{
    ASSERT_TRUE(host.Start());
    const uint32_t book = NewBookInView();
    std::mt19937 noise(11);
    std::string bytes(64 * 1024, '\0');
    for (char& byte : bytes)
        byte = static_cast<char>(noise());
    const std::filesystem::path file = host.Folder() / "noise.png";
    PlvWriteText(file, bytes);

    IPlvBinDataManager* data = PlvGetEngineInline()->_GetBinDataManager();
    const uint32_t added = data->AddFile(file.wstring().c_str(), 0, true);
    ASSERT_NE(added, 0u);
    // No decoder reads noise: the size is given.
    ASSERT_TRUE(data->SetDimension(added, CKwzSize(7200, 7200)));
    CKwzParameterSet shape, picture;
    ASSERT_TRUE(PlvMakePictureItemSets(added, data, CKwzSize(7200, 7200),
                                       CKwzSize(PLVPICTURE_UNCAPPED, PLVPICTURE_UNCAPPED), shape, picture));
    data->ReleaseData(added);
    IPlvMarker* marker = Marker();
    ASSERT_TRUE(marker->_GetRange()->_SelectNeuron(false, Map()->_GetHeadNeuron()));
    ASSERT_TRUE(marker->_InsertSoma(0, PLVCTRLID_PICTURE, picture.GetInterface(), 0));
    ASSERT_NE(CentralPicture(Map()), nullptr);
    ASSERT_TRUE(marker->_ChangeSomaShape(0, CentralPicture(Map()), shape.GetInterface(), -1));
    ASSERT_NE(CentralPicture(Map())->_GetImageBinDataID(), 0u);
    std::filesystem::remove(file);

    const std::wstring path = host.Path("picture.qdm");
    ASSERT_EQ(PlvSaveBook(book, path.c_str(), true, nullptr), KWZ_S_OK);
    ASSERT_EQ(PlvCloseBook(book), KWZ_S_OK);
    uint32_t opened = 0;
    ASSERT_EQ(PlvOpenBook(path.c_str(), &opened, nullptr, false), KWZ_S_OK);
    OpenView(opened);
    CPlvSomaPicture* reopened = CentralPicture(Map());
    ASSERT_NE(reopened, nullptr);
    wchar_t copy[PLVBINDATA_PATH_SIZE] = {};
    ASSERT_TRUE(data->GetFile(reopened->_GetImageBinDataID(), copy));
    EXPECT_EQ(PlvReadText(copy), bytes);
}

// A book opened and saved without ever being shown: each save paints its thumbnail in a
// view lent for it, and a later save must not draw through the pictures an earlier one
// left behind.
TEST_F(EngineEndToEnd, ABookNeverShownSavesWithItsThumbnailTimeAfterTime)
{
    ASSERT_TRUE(host.Start());
    const uint32_t book = NewBookInView();
    GrowMap(3, 2);
    const std::wstring path = host.Path("shown.qdm");
    ASSERT_EQ(PlvSaveBook(book, path.c_str(), true, nullptr), KWZ_S_OK);
    ASSERT_EQ(PlvCloseBook(book), KWZ_S_OK);

    uint32_t opened = 0;
    ASSERT_EQ(PlvOpenBook(path.c_str(), &opened, nullptr, false), KWZ_S_OK);
    for (const char* name : {"first.qdm", "second.qdm", "third.qdm"}) {
        SCOPED_TRACE(name);
        const std::wstring saved = host.Path(name);
        ASSERT_EQ(PlvSaveBook(opened, saved.c_str(), true, nullptr), KWZ_S_OK);
        EXPECT_EQ(PlvGetThumbnail(saved.c_str(), host.Path("thumbnail.png").c_str(), 0, nullptr), KWZ_S_OK);
    }
    OpenView(opened);
    EXPECT_EQ(LaidOut().size(), 10u);
    EXPECT_GT(PaintedColours(*PaintMap()).size(), 1u) << "shown afterwards, the map is drawn anew";
}

// A deletion marks the map for layout, which has the views lay it out and draw it at once
// and keep the selection in view only after that; the layout the host then runs places
// the topics left where a map built without the deleted ones has them, and an undo puts
// every topic back where it stood.
TEST_F(EngineEndToEnd, ADeletionLaysTheMapOutAsOneBuiltWithoutTheTopics)
{
    struct Case {
        const char* name;
        // The children of each main topic, the deleted topics' places in the walk of the
        // map, and the children of each main topic of the map built without them.
        std::vector<int> grown;
        std::vector<int> deleted;
        std::vector<int> without;
    };
    const Case cases[] = {
        {"a subtopic between two others", {3, 3, 3}, {3}, {2, 3, 3}},
        {"the first subtopic", {3, 3, 3}, {2}, {2, 3, 3}},
        {"a main topic with its children", {2, 2, 2, 2}, {10}, {2, 2, 2}},
        {"two subtopics of two branches", {3, 3, 3}, {2, 7}, {2, 2, 3}},
    };
    ASSERT_TRUE(host.Start());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const uint32_t reference = NewBookInView();
        GrowBranches(c.without);
        const Places expected = LaidOut();
        ASSERT_EQ(PlvCloseBook(reference), KWZ_S_OK);

        const uint32_t book = NewBookInView();
        GrowBranches(c.grown);
        const Places grown = LaidOut();
        auto* range = dynamic_cast<CPlvRange*>(Marker()->_GetRange());
        ASSERT_NE(range, nullptr);
        range->_CancelSelection(true);
        std::vector<CPlvNeuron*> topics;
        for (int place : c.deleted)
            topics.push_back(TopicAt(place));
        for (CPlvNeuron* topic : topics)
            ASSERT_TRUE(range->_AddNeuronSel(topic));
        ASSERT_FALSE(Map()->_HasInvalidMap());
        ASSERT_TRUE(Marker()->_DeleteSelTopics(0));
        EXPECT_TRUE(Map()->_HasInvalidMap()) << "the views lay the map out at once";
        EXPECT_EQ(LaidOutByTheHost(), expected);

        // Called here outside a command, each deletion is a step of its own.
        const auto steps = static_cast<int32_t>(c.deleted.size());
        IPlvUndoManager* undo = Marker()->_GetUndoManager();
        ASSERT_TRUE(undo->UndoSteps(Marker(), steps));
        EXPECT_TRUE(Map()->_HasInvalidMap());
        EXPECT_EQ(LaidOutByTheHost(), grown) << "undone";
        ASSERT_TRUE(undo->RedoSteps(Marker(), steps));
        EXPECT_TRUE(Map()->_HasInvalidMap());
        EXPECT_EQ(LaidOutByTheHost(), expected) << "redone";
        ASSERT_EQ(PlvCloseBook(book), KWZ_S_OK);
    }
}

}  // namespace

// The book reads as changed exactly while its map differs from what was saved: an undo
// back to the save takes the change mark away and a redo brings it back.
TEST_F(EngineEndToEnd, TheChangeMarkFollowsWhetherTheMapDiffersFromTheSavedOne)
{
    ASSERT_TRUE(host.Start());
    const uint32_t book = NewBookInView();
    const auto modified = [book] {
        return PlvSendEnginePortal(PLVFAST_BOOK_MODIFIED, 0, reinterpret_cast<void*>(uintptr_t{book}), nullptr);
    };
    IPlvMarker* marker = Marker();
    IPlvUndoManager* undo = marker->_GetUndoManager();
    const auto insert = [&] {
        ASSERT_TRUE(marker->_GetRange()->_SelectNeuron(false, Map()->_GetHeadNeuron()));
        ASSERT_TRUE(marker->_InsertTopic(0, PLV_INSERTTOPIC_LAST_CHILD, nullptr));
    };
    insert();
    const std::wstring path = host.Path("mark.qdm");
    ASSERT_EQ(PlvSaveBook(book, path.c_str(), true, nullptr), KWZ_S_OK);
    EXPECT_EQ(modified(), 0);

    insert();
    EXPECT_EQ(modified(), 1);
    ASSERT_TRUE(undo->UndoSteps(marker, 1));
    EXPECT_EQ(modified(), 0) << "back at the save";
    ASSERT_TRUE(undo->RedoSteps(marker, 1));
    EXPECT_EQ(modified(), 1);
    ASSERT_TRUE(undo->UndoSteps(marker, 1));
    ASSERT_TRUE(undo->UndoSteps(marker, 1));
    EXPECT_EQ(modified(), 1) << "before the save: the first topic is gone";
    ASSERT_TRUE(undo->RedoSteps(marker, 1));
    EXPECT_EQ(modified(), 0);

    insert();
    ASSERT_EQ(PlvSaveBook(book, path.c_str(), true, nullptr), KWZ_S_OK);
    ASSERT_TRUE(undo->UndoSteps(marker, 1));
    EXPECT_EQ(modified(), 1) << "a change, a save, an undo";
    ASSERT_TRUE(undo->RedoSteps(marker, 1));
    EXPECT_EQ(modified(), 0);

    // A change of the book's own no undo of a sheet takes back.
    insert();
    marker->_GetSheet()->GetBook()->SetPassword(L"kept");
    ASSERT_TRUE(undo->UndoSteps(marker, 1));
    EXPECT_EQ(modified(), 1) << "the password is still unsaved";
}
