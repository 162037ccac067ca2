// A map another program wrote, opened as the application opens a file: on the built
// contents folder and the shipped string tables, its formatted titles read as text and
// every icon shows, the ones the program does not know by the shipped unknown-icon
// picture.
#include <gtest/gtest.h>

#include <QFile>
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "app/document/RVDocument.h"
#include "app/document/RVSheet.h"
#include "engine/book/IPlvBinDataManager.h"
#include "engine/book/IPlvBook.h"
#include "engine/book/IPlvBookContainer.h"
#include "engine/book/IPlvSheet.h"
#include "engine/edit/IPlvMarker.h"
#include "engine/layout/PlvMappingTo.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/soma/CPlvSomaComponent.h"
#include "engine/model/soma/CPlvSomaRelationship.h"
#include "engine/model/soma/PLVMAPPINGDATARELATIONSHIP.h"
#include "engine/shell/IPlvEngine.h"
#include "engine/shell/PlvEngineLocator.h"
#include "engine/styles/IPlvSignManager.h"
#include "engine/styles/signs/CPlvSignManager.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "frame/RVFrameController.h"
#include "frame/RVTabviewItem.h"
#include "params/PlvHostIds.h"
#include "params/sets/CKwzParameterSet.h"
#include "tests/app/support/AppWorld.h"
#include "tests/filters/support/PackageParts.h"
#include "tests/filters/support/SmallPicture.h"
#include "tests/storage/support/PackageEntries.h"
#include "tests/support/PlvTempFolder.h"

namespace {

// The signs the topic's icon markers show, in order.
std::vector<_GUID> IconSigns(CPlvNeuron* topic)
{
    std::vector<_GUID> signs;
    // Positions count from 1 up to and including the count.
    for (int32_t position = 1; position <= topic->_GetSomaListCount(); ++position) {
        CPlvSomaComponent* item = topic->_GetSomaAt(position);
        // A new set for each item, so no GUID read from one marker can be taken for the next
        // one's. Items that are null, of another kind or without the property are passed over,
        // which means the result can be shorter than the item list.
        CKwzParameterSet set(KwzCreateParameterSet(PLVSET_ICON_MARKER), false);
        if (item != nullptr && item->_GetCtrlID() == PLVCTRLID_ICONMARKER && item->_GetProperty(set))
            signs.push_back(set.GetGUID(0x4000));
    }
    return signs;
}

// Follows one imported icon all the way to its picture file: from the topic to its markers, from a
// marker to its sign, from the sign to the data it names, and from there to a path on disk.
TEST(ForeignMapOpenTest, AFreeMindMapShowsItsFormattedTitlesAndEveryIcon)
{
    AppWorld world;
    ASSERT_TRUE(world.started);
    const QString path = world.PathOf(QStringLiteral("written.mm"));
    // The fixture is copied into the world's folder and the copy is opened, so nothing the program
    // does with the file can change the source tree.
    ASSERT_TRUE(QFile::copy(
        QString::fromStdString((PlvSourceTree() / "tests/filters/freemind/fixtures/written.mm").string()), path));
    QString error;
    RVDocument* document = world.controller->openDocumentURL(path, error);
    ASSERT_NE(document, nullptr) << error.toStdString();

    // The document knows its book only by id, so the engine's container has to look it up. The
    // first sheet of the enumeration then leads through its marker to the root of the map.
    IPlvBook* book = PlvGetEngineInline()->_GetBookContainer()->GetBook(document->bookID());
    ASSERT_NE(book, nullptr);
    uint32_t cursor = book->EnumSheet();
    IPlvSheet* sheet = book->NextSheet(cursor);
    ASSERT_TRUE(sheet != nullptr && sheet->GetMarker() != nullptr);
    CPlvRootNerve* map = sheet->GetMarker()->_GetRootNerve();
    std::vector<std::wstring> titles;
    CPlvNeuron* icons = nullptr;
    // Walks the whole map from its head topic, collecting the titles in that order and remembering
    // the topic titled "icons" for the checks below.
    for (CPlvNeuron* topic = map->_GetHeadNeuron(); topic != nullptr; topic = map->_GetNextNeuron(topic, 0, true)) {
        titles.push_back(AppWorld::TopicTitle(topic));
        if (titles.back() == L"icons")
            icons = topic;
    }
    EXPECT_EQ(titles.front(), L"A formatted title");
    ASSERT_NE(icons, nullptr);

    // Two known icons and two unknown ones, which show the one unknown-icon sign.
    const std::vector<_GUID> signs = IconSigns(icons);
    // The markers go in the order of their groups: the two known ones, then the two
    // unknown ones.
    ASSERT_EQ(signs.size(), 4u);
    EXPECT_EQ(signs[2], signs[3]);
    // Signs 2 and 3 are known to be equal by now, so these three pairs are enough to show that
    // there are exactly three different signs among the four markers.
    for (const auto& [a, b] : {std::pair(0, 1), std::pair(0, 2), std::pair(1, 2)})
        EXPECT_NE(signs[a], signs[b]) << a << " " << b;
    IPlvSignItem* unknown = sheet->GetSignManager()->FindItem(signs[2]);
    ASSERT_NE(unknown, nullptr);
    const wchar_t* picture = PlvGetEngineInline()->_GetBinDataManager()->GetDataPath(unknown->GetBinID());
    ASSERT_NE(picture, nullptr);
    std::error_code failed;
    // Compares the files themselves, not how their paths are spelled, so a link or another route
    // to the same file passes. With the error code given, a missing file yields false and does not
    // throw.
    EXPECT_TRUE(std::filesystem::equivalent(std::filesystem::path(picture),
                                            PlvBuiltContents() / "BuiltIn/IconMarker/UnknownIcon.png", failed))
        << std::filesystem::path(picture) << " " << PlvBuiltContents();
}

TEST(ForeignMapOpenTest, AnXMindMapOfTwoSheetsOpensOnItsFirstSheet)
{
    AppWorld world;
    ASSERT_TRUE(world.started);
    const QString path = world.PathOf(QStringLiteral("two.xmind"));
    // The package holds nothing but content.xml, so the import also has to manage without the
    // other parts such a file usually carries.
    ASSERT_TRUE(
        PackParts(path.toStdWString(), {{L"content.xml",
                                         "<xmap-content><sheet id=\"a\"><title>First</title><topic id=\"c\">"
                                         "<title>One</title></topic></sheet><sheet id=\"b\"><title>Second</title>"
                                         "<topic id=\"d\"><title>Two</title></topic></sheet></xmap-content>"}}));
    QString error;
    RVDocument* document = world.controller->openDocumentURL(path, error);
    ASSERT_NE(document, nullptr) << error.toStdString();
    ASSERT_EQ(document->sheets().size(), 2u);
    ASSERT_NE(document->activeSheet(), nullptr);
    EXPECT_EQ(document->activeSheet()->title(), QStringLiteral("First"));
    const auto& tabs = document->frameController()->tabItems();
    ASSERT_EQ(tabs.size(), 2u);
    // Compares the view objects themselves: the view on display must be the one belonging to the
    // first tab, not merely one with the same title.
    EXPECT_EQ(document->frameController()->activeSheetView(), tabs[0]->sheetView()) << "the first tab is shown";
}

// A picture the package lacks is left out of the imported map and the person is told
// once the window is open; a picture named outside ASCII is kept. The map saves, and
// the same map with that picture's entry cut from its saved file opens with the message
// and refuses the save with its reason, the file keeping what it held.
TEST(ForeignMapOpenTest, APictureThatCannotBeKeptIsToldAndNeverSavedEmpty)
{
    AppWorld world;
    ASSERT_TRUE(world.started);
    const QString path = world.PathOf(QStringLiteral("pictures.xmind"));
    const std::string png = SmallPng();
    ASSERT_TRUE(
        PackParts(path.toStdWString(),
                  {{L"content.xml",
                    "<xmap-content xmlns:xhtml=\"http://www.w3.org/1999/xhtml\"><sheet id=\"a\"><title>S</title>"
                    "<topic id=\"c\"><title>Root</title><children><topics type=\"attached\">"
                    "<topic id=\"k\"><title>Kept</title><xhtml:img xhtml:src=\"xap:attachments/\u5199.p\u00f1g\"/>"
                    "</topic><topic id=\"g\"><title>Gone</title><xhtml:img xhtml:src=\"xap:attachments/g.png\"/>"
                    "</topic></topics></children></topic></sheet></xmap-content>"},
                   {L"attachments/\u5199.p\u00f1g", png}}));
    QString error;
    RVDocument* imported = world.controller->openDocumentURL(path, error);
    ASSERT_NE(imported, nullptr) << error.toStdString();
    ASSERT_EQ(world.dialogs.errors.size(), 1) << "the picture left out is told of";
    EXPECT_TRUE(world.dialogs.errors[0].contains(QStringLiteral("(1 in all)")))
        << world.dialogs.errors[0].toStdString();
    const QString saved = world.PathOf(QStringLiteral("pictures.qdm"));
    // Saving works here because the import already left out the picture without data, so each one
    // remaining in the map has its bytes.
    ASSERT_TRUE(imported->saveDocumentAsEx(saved, error)) << error.toStdString();

    std::vector<PackagePart> parts;
    // Copies every entry of the saved map except the picture, which is recognised by its unusual
    // extension. The map's own parts still refer to it, so the new package names a picture it does
    // not contain.
    for (auto& [name, bytes] : PackageEntries(saved.toStdWString()))
        if (!name.ends_with(L".p\u00f1g"))
            parts.emplace_back(name, bytes);
    const QString cut = world.PathOf(QStringLiteral("cut.qdm"));
    ASSERT_TRUE(PackParts(cut.toStdWString(), parts));
    // The content is read before the file is opened, to compare with after the refused save.
    const std::string before = PlvReadText(cut.toStdString());
    // The list still holds the message of the import, which would spoil the count for the second
    // opening.
    world.dialogs.errors.clear();
    RVDocument* reopened = world.controller->openDocumentURL(cut, error);
    ASSERT_NE(reopened, nullptr) << error.toStdString();
    ASSERT_EQ(world.dialogs.errors.size(), 1);
    EXPECT_TRUE(world.dialogs.errors[0].contains(QStringLiteral("(1 in all)")))
        << world.dialogs.errors[0].toStdString();
    // The save goes to the very file the map was opened from, where writing an incomplete package
    // would destroy what is left of it. The refusal must therefore come before the file is
    // changed.
    EXPECT_FALSE(reopened->saveDocumentAsEx(cut, error));
    EXPECT_TRUE(error.contains(QStringLiteral("no data to save"))) << error.toStdString();
    EXPECT_EQ(PlvReadText(cut.toStdString()), before);
}

// The topic of the map with the title; null without one.
CPlvNeuron* Topic(CPlvRootNerve* map, const std::wstring& title)
{
    // The walk starts at the central topic, and of several topics with the same title the first
    // one reached is returned. A relationship's title is found here too, since it is a topic of
    // its own.
    for (CPlvNeuron* topic = map->_GetHeadNeuron(); topic != nullptr; topic = map->_GetNextNeuron(topic, 0, true))
        if (AppWorld::TopicTitle(topic) == title)
            return topic;
    return nullptr;
}

TEST(ForeignMapOpenTest, AnXMindRelationshipsTitleSitsOnItsLine)
{
    AppWorld world;
    ASSERT_TRUE(world.started);
    const QString path = world.PathOf(QStringLiteral("related.xmind"));
    ASSERT_TRUE(
        PackParts(path.toStdWString(),
                  {{L"content.xml",
                    "<xmap-content><sheet id=\"s\"><relationships><relationship id=\"r\" end1=\"a\" end2=\"b\">"
                    "<title>Depends</title></relationship></relationships><topic id=\"c\"><title>Centre</title>"
                    "<children><topics type=\"attached\"><topic id=\"a\"><title>From</title></topic>"
                    "<topic id=\"b\"><title>To</title></topic></topics></children></topic></sheet></xmap-content>"}}));
    QString error;
    RVDocument* document = world.controller->openDocumentURL(path, error);
    ASSERT_NE(document, nullptr) << error.toStdString();
    IPlvBook* book = PlvGetEngineInline()->_GetBookContainer()->GetBook(document->bookID());
    uint32_t cursor = book->EnumSheet();
    IPlvSheet* sheet = book->NextSheet(cursor);
    CPlvRootNerve* map = sheet->GetMarker()->_GetRootNerve();
    // The map has to be laid out first: the rectangles, offsets and line points read below are
    // results of the layout.
    ASSERT_TRUE(PlvMappingTo(map, nullptr, nullptr, false));

    CPlvNeuron* from = Topic(map, L"From");
    CPlvNeuron* to = Topic(map, L"To");
    CPlvNeuron* label = Topic(map, L"Depends");
    ASSERT_TRUE(from != nullptr && to != nullptr && label != nullptr);
    // The relationship is held by the topic it starts from, so it is looked for on "From" and not
    // on "To".
    auto* relationship = dynamic_cast<CPlvSomaRelationship*>(from->_GetSoma(PLVCTRLID_RELATIONSHIP));
    ASSERT_NE(relationship, nullptr);
    const auto* line = dynamic_cast<const PLVMAPPINGDATARELATIONSHIP*>(relationship->_GetMappingData(0));
    ASSERT_NE(line, nullptr);
    // The line's four points where the layout drew them: the curve, and so its middle,
    // lies within them.
    const CKwzPoint* points = line->GetRelationshipPt();
    // Starts turned inside out, with the largest values at left and top and the smallest at right
    // and bottom, so the first point replaces all four sides.
    CKwzRect hull(INT64_MAX, INT64_MAX, INT64_MIN, INT64_MIN);
    for (int i = 0; i < 4; ++i) {
        // The points are relative to the topic at their end of the line: the first two to "From",
        // the last two to "To". Adding that topic's offset brings all four into the coordinates of
        // the map, where they can be compared.
        const CKwzPoint at = (i < 2 ? from : to)->_GetOffset(0);
        hull.left = std::min(hull.left, points[i].x + at.x);
        hull.right = std::max(hull.right, points[i].x + at.x);
        hull.top = std::min(hull.top, points[i].y + at.y);
        hull.bottom = std::max(hull.bottom, points[i].y + at.y);
    }
    const CKwzRect box = label->_GetRect(0);
    const CKwzPoint offset = label->_GetOffset(0);
    // The rectangle is relative to its topic's offset. With an offset of 100, a left edge of -20
    // and a width of 40, the middle lies at 100 - 20 + 20 = 100.
    const CKwzPoint middle(offset.x + box.left + box.Width() / 2, offset.y + box.top + box.Height() / 2);
    const CKwzRect centre = map->_GetHeadNeuron()->_GetRect(0);
    const CKwzPoint centreOffset = map->_GetHeadNeuron()->_GetOffset(0);
    // Needed beside the check of the line: the box around the four points may well cover the
    // central topic, so a title lying on that topic could still pass the other check.
    EXPECT_FALSE(middle.x >= centreOffset.x + centre.left && middle.x <= centreOffset.x + centre.right &&
                 middle.y >= centreOffset.y + centre.top && middle.y <= centreOffset.y + centre.bottom)
        << "the title is drawn over the central topic";
    EXPECT_TRUE(middle.x >= hull.left && middle.x <= hull.right && middle.y >= hull.top && middle.y <= hull.bottom)
        << "title at " << middle.x << "," << middle.y << "; line within " << hull.left << "," << hull.top << " - "
        << hull.right << "," << hull.bottom;
}

}  // namespace
