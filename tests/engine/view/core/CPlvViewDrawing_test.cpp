// What the view hands its canvas and answers the drawing library: the palette, the
// template of a new topic, the overlay of the topic edited in place with its shape, the
// sketch of the map, and the files of pictures.
#include <gtest/gtest.h>

#include <string>

#include "drawing/DiagramRecords.h"
#include "drawing/facade/PresentCanvas.h"
#include "drawing/type/SchemePalette.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/styles/signs/PlvBuiltInSigns.h"
#include "tests/engine/support/IconCatalogueDoubles.h"
#include "tests/engine/support/StubPlvBinDataManager.h"
#include "tests/engine/view/support/ViewWorld.h"

namespace {

// The catalogue with an icon under the name of the built-in sign table.
class Icons : public TestIconCatalogue {
public:
    void Add(const wchar_t* name, const wchar_t* path, uint32_t type = 0x14)
    {
        // The picture is filed under the guid that the built-in table gives for the name, so a
        // test can name a sign without knowing its guid.
        TestIconCatalogue::Add(PlvFindBuiltInSign(name).guid, type, path);
    }
};

// Payload 5 is a file of its own, payload 6 of kind 3; nothing else is known.
class Payloads : public StubPlvBinDataManager {
public:
    // Three answers for three branches of the path lookup: kind 1 for payload 5, kind 3 for
    // payload 6 and all bits set for an id that is not known.
    uint32_t GetDataType(uint32_t id) override { return id == 6 ? 3 : id == 5 ? 1 : 0xFFFFFFFF; }
    bool GetFile(uint32_t id, wchar_t* buffer) override
    {
        if (id != 5)
            return false;
        // The buffer belongs to the caller and needs room for 12 characters, the end mark
        // included.
        std::wcscpy(buffer, L"/data/5.png");
        return true;
    }
};

class ViewDrawingTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The catalogue and the payloads have to be in the engine before the view is made below,
        // because a new view already looks for its pictures.
        world.engine.icons = &icons;
        world.engine.binData = &payloads;
        ASSERT_TRUE(world.initialised && world.drawing.started);
        view = world.NewView(1);
        ASSERT_NE(view, nullptr);
        // HasFigures, the template and the overlay are read from the concrete canvas, while the
        // view gives out only its interface.
        canvas = dynamic_cast<PresentCanvas*>(view->GetCanvas());
        ASSERT_NE(canvas, nullptr);
        head = world.Root()->_GetHeadNeuron();
        ASSERT_NE(head->_GetMappingData(0), nullptr);
    }

    // The engine in world keeps plain pointers to these two, so they are declared before it and
    // outlive it.
    Icons icons;
    Payloads payloads;
    ViewWorld world;
    CPlvView* view = nullptr;
    PresentCanvas* canvas = nullptr;
    CPlvNeuron* head = nullptr;
};

TEST_F(ViewDrawingTest, PaletteIsHandedOnlyWhenTheThemeChanged)
{
    Present::Type::SchemePalette* palette = canvas->GetSchemePalette();
    const uint32_t synced = palette->GetPalette()[3].GetColor();
    // Colour 3 is overwritten behind the view's back. A palette handed again would bring back the
    // synced colour, so the overwritten one surviving proves that nothing was handed.
    canvas->SetSchemeColor(3, 0xFF123456);
    view->_SyncThemeColor();
    EXPECT_EQ(palette->GetPalette()[3].GetColor(), 0xFF123456u) << "same theme: nothing handed";

    // Only the theme's id changes, which is enough for the view to hand over the palette again and
    // undo the overwritten colour.
    world.sheet->_SetThemeColorID(world.sheet->_GetThemeColorID() + 1);
    view->_SyncThemeColor();
    EXPECT_EQ(palette->GetPalette()[3].GetColor(), synced);
}

TEST_F(ViewDrawingTest, TemplateNeedsAMasterAndThePicture)
{
    EXPECT_FALSE(canvas->GetTopicTemplate().has_value()) << "no picture entry";
    icons.Add(L"SystemIconFloatingPoint", L"/pictures/new.png");
    // The picture came into the catalogue after the view was made, so the view has to be reset
    // before the template can find it.
    view->ResetView(0);
    ASSERT_TRUE(canvas->GetTopicTemplate().has_value());
    EXPECT_EQ(std::wstring(canvas->GetTopicTemplate()->m_path), L"/pictures/new.png");
    EXPECT_EQ(canvas->GetTopicTemplate()->m_width, 8000);
    EXPECT_EQ(canvas->GetTopicTemplate()->m_height, 2600);

    CPlvView* other = nullptr;
    // The picture is still in the catalogue, so the missing master is the only reason for the
    // second view to have no template.
    world.sheet->_SetMapMasterManager(nullptr);
    other = world.NewView(2);
    ASSERT_NE(other, nullptr);
    EXPECT_FALSE(dynamic_cast<PresentCanvas*>(other->GetCanvas())->GetTopicTemplate().has_value());
}

TEST_F(ViewDrawingTest, OverlayIsHandedOnceAndRefusedWhereItCannotBe)
{
    head->_SetNeuronCatalog(400);
    ASSERT_TRUE(view->_SetEditingTopic(head, 0, true));
    ASSERT_TRUE(canvas->GetEditingDiagram().has_value());
    // The overlay does not repeat the catalogue number of the topic: 400 on the topic becomes 402
    // here.
    EXPECT_EQ(canvas->GetEditingDiagram()->catalog, 402u);
    EXPECT_EQ(view->_GetEditingTopic(), head);

    // The same topic again hands nothing more.
    canvas->SetEditingDiagram(nullptr);
    EXPECT_TRUE(view->_SetEditingTopic(head, 0, true));
    EXPECT_FALSE(canvas->GetEditingDiagram().has_value());

    EXPECT_FALSE(view->_SetEditingTopic(head, -1, false));
    EXPECT_FALSE(view->_SetEditingTopic(head, 7, false));

    // A null topic is no failure: it ends the editing and answers true. The soma call below, given
    // null and index -1, refuses instead.
    EXPECT_TRUE(view->_SetEditingTopic(nullptr, 0, false));
    EXPECT_EQ(view->_GetEditingTopic(), nullptr);
    EXPECT_FALSE(view->_SetEditingSoma(nullptr, -1, false));
}

TEST_F(ViewDrawingTest, EditedTextKeepsAFilledShapeAndFillsAnEmptyOne)
{
    const uint32_t filled = world.FilledShape();
    head->_SetPresentShapeID(2, filled, false);
    // The test lets go of the shape only after the head has been given it, and from then on
    // compares the id alone.
    PlvReleaseShape(filled);
    view->_PrepareFlushText(head);
    EXPECT_EQ(view->_GetPresentShapeIDFlushText(), filled);

    // Shape id 0 leaves the topic without a fill. The view must then come up with a shape of its
    // own for the edited text, which shows as an id other than 0.
    head->_SetPresentShapeID(2, 0, false);
    ASSERT_TRUE(head->_IsPresentFillTypeNone(2));
    view->_PrepareFlushText(head);
    EXPECT_NE(view->_GetPresentShapeIDFlushText(), 0u);
    ASSERT_NE(view->_GetPresentShapeFlushText(), nullptr);
}

TEST_F(ViewDrawingTest, SketchHandsTheCanvasTheTopicsOfTheIndex)
{
    // The layout gives the central topic its figure on the canvas.
    DiagramDesc figure;
    figure.m_catalog = 402;
    // The call writes the canvas object it made into m_diagram, and the topic keeps that as its
    // figure. Making the object draws nothing yet, which is why HasFigures is still false before
    // the sketch.
    ASSERT_TRUE(canvas->UpdateDiagram(&figure));
    head->_GetNeuronDiagrams()._SetDiagram(figure.m_diagram, PLVNEURON_DIAGRAM_FIGURE);
    EXPECT_FALSE(canvas->HasFigures());
    view->_UpdateDiagrams(view->GetCanvas(), 0);
    EXPECT_TRUE(canvas->HasFigures());
    // Invalidating takes the figures off the canvas, so the sketch with index 3 starts from an
    // empty one and any figure would be its own.
    view->_InvalidateLayout(0, true);
    EXPECT_FALSE(canvas->HasFigures());
    // An index the topics were not laid out in draws nothing.
    view->_UpdateDiagrams(view->GetCanvas(), 3);
    EXPECT_FALSE(canvas->HasFigures());
}

TEST_F(ViewDrawingTest, PicturePathsByKindOfPayload)
{
    icons.Add(L"SystemIconImageFail", L"/pictures/broken.png");
    icons.Add(L"SystemIconAttachment", L"/pictures/attached.png", 0x2);
    struct Case {
        uint32_t id;
        int32_t kind;
        const wchar_t* path;
    };
    // Payload 5 answers with its file, payload 6 with a substitute and no path, and the unknown 9
    // with no file. The id of the broken picture gets its path from the icon catalogue, not from
    // the payloads.
    for (const Case& c :
         {Case{5, Present::Util::View::kOwnFile, L"/data/5.png"}, Case{6, Present::Util::View::kSubstitute, L""},
          Case{9, Present::Util::View::kNoFile, L""},
          Case{Present::Util::View::kBrokenPictureId, Present::Util::View::kOwnFile, L"/pictures/broken.png"}}) {
        // The old text has to go in every case, also where there is no file to name.
        std::wstring path = L"stale";
        EXPECT_EQ(view->GetPicturePath(c.id, path), c.kind) << c.id;
        EXPECT_EQ(path, c.path) << c.id;
    }
}

}  // namespace
