// The text export window: the items it writes into the filter's option set, and a map
// saved as text through the real engine with the window answered as a person would.
#include "app/textio/RVTextExportWindow.h"

#include <gtest/gtest.h>

#include <QFile>

#include "app/document/RVDocument.h"
#include "app/document/RVSheet.h"
#include "engine/edit/IPlvMarker.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/shell/host/PlvEnginePortal.h"
#include "engine/shell/host/PlvParameterSetBridge.h"
#include "engine/view/IPlvMapView.h"
#include "filters/text/CTextExport.h"
#include "foundation/KwzStringEncoding.h"
#include "frame/RVSheetView.h"
#include "params/PlvHostIds.h"
#include "tests/app/support/AppWorld.h"
#include "tests/app/support/SetTopicTitle.h"

namespace {

// The items 0x8000 to 0x8004 in order.
std::string Items(const CKwzParameterSet& set)
{
    std::string items;
    // Both ends are included, which gives five numbers. The cast to unsigned matters for the last
    // one: the UTF-16 big-endian value 2415919360 does not fit a signed 32-bit integer and would
    // print as -1879047936.
    for (uint32_t id = PLV_TEXTEXPORT_DEFAULT_ENCODING; id <= PLV_TEXTEXPORT_ENCODING; ++id)
        items += (items.empty() ? "" : " ") + std::to_string(static_cast<uint32_t>(set.GetInt(id)));
    return items;
}

// Sets each control through the window's methods, then reads the option set back as one line of
// numbers. The first number is the default encoding flag, the fourth the numbering and the last
// the encoding, so the first case ends in "1 4" for numbered UTF-8.
TEST(RVTextExportWindowTest, TheControlsWriteTheExportItems)
{
    const struct {
        const char* name;
        RVTextExportWindow::EncodingRow encodingRow;
        uint32_t listed;
        RVTextExportWindow::RangeRow range;
        bool indent;
        bool numbering;
        std::string expected;
    } cases[] = {
        {"ListedUtf8EverySheet", RVTextExportWindow::ListedEncoding, KWZ_STRENC_UTF8, RVTextExportWindow::AllSheets,
         true, true, "0 1 1 1 4"},
        {"ListedUtf16CurrentSheetPlain", RVTextExportWindow::ListedEncoding, KWZ_STRENC_UTF16BE,
         RVTextExportWindow::CurrentSheet, false, false, "0 0 0 0 2415919360"},
        {"DefaultEncodingWritesUnicodeWhateverIsListed", RVTextExportWindow::DefaultEncoding, KWZ_STRENC_UTF16BE,
         RVTextExportWindow::AllSheets, true, false, "1 1 1 0 10"},
    };
    for (const auto& c : cases) {
        RVTextExportWindow window(CKwzParameterSet(PlvCreateParameterSetInline(PLVSET_TEXT_EXPORT), false));
        // The listed encoding is set even where the default row is chosen: the third case lists
        // UTF-16 big-endian and still has to write 10, which shows that the row decides.
        window.setEncoding(c.listed);
        window.setEncodingRow(c.encodingRow);
        window.setRange(c.range);
        window.setIndent(c.indent);
        window.setNumbering(c.numbering);
        EXPECT_EQ(Items(window.settings()), c.expected) << c.name;
    }
    // No control is touched here, so these are the values a user gets by pressing OK straight
    // away.
    RVTextExportWindow opened(CKwzParameterSet(PlvCreateParameterSetInline(PLVSET_TEXT_EXPORT), false));
    EXPECT_EQ(Items(opened.settings()), "0 1 1 1 4") << "as it opens: UTF-8, every sheet, indented and numbered";
}

// Saving a map as .txt asks the export window; OK writes the topics, Cancel writes
// nothing and keeps the file that was there.
TEST(RVTextExportWindowTest, SavingAMapAsTextRunsTheWindowAndWritesWhatItSays)
{
    AppWorld world;
    ASSERT_TRUE(world.started);
    const QString book = world.PathOf(QStringLiteral("map.qdm"));
    ASSERT_TRUE(AppWorld::MakeBook(book, {"First", "Second"}));
    QString error;
    RVDocument* document = world.controller->openDocumentURL(book, error);
    ASSERT_NE(document, nullptr) << error.toStdString();
    // Every sheet gets the same central title, so the number of times it occurs in the text tells
    // how many sheets were written. The engine's view is found by the window id of the sheet's
    // view.
    for (const std::shared_ptr<RVSheet>& sheet : document->sheets()) {
        IPlvMapView* map = PlvFindViewByWindowID(static_cast<int32_t>(sheet->sheetView()->windowID()));
        IPlvMarker* marker = map != nullptr ? PlvAsMarker(map->_GetMarker()) : nullptr;
        ASSERT_NE(marker, nullptr);
        SetTopicTitle(marker->_GetRootNerve()->_GetHeadNeuron(), L"Harbour");
    }
    const QString text = world.PathOf(QStringLiteral("map.txt"));

    // A single key for a single window: Escape cancels the first save, and the second one finds no
    // key waiting and goes through.
    world.dialogs.windowKeys = {Qt::Key_Escape};
    // A cancelled window makes the save report failure, and no file may appear under the new name.
    EXPECT_FALSE(document->saveDocumentAsEx(text, error));
    EXPECT_EQ(world.dialogs.windows, QStringList{QStringLiteral("Export Text")});
    EXPECT_FALSE(QFile::exists(text));

    EXPECT_TRUE(document->saveDocumentAsEx(text, error)) << error.toStdString();
    // The list also holds the cancelled window, so 2 means that the second save asked again
    // instead of reusing an earlier answer.
    EXPECT_EQ(world.dialogs.windows.size(), 2);
    QFile written(text);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QString content = QString::fromUtf8(written.readAll());
    // The map was made with two sheets, so two hits mean that both were exported.
    EXPECT_EQ(content.count(QStringLiteral("Harbour")), 2) << "every sheet, as UTF-8: " << content.toStdString();
}

}  // namespace
