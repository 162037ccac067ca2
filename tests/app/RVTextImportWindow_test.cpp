// The text import window: the separator and encoding items it writes into the filter's
// option set, and the preview of the file's beginning.
#include "app/textio/RVTextImportWindow.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>

#include "engine/shell/host/PlvParameterSetBridge.h"
#include "filters/text/CTextImport.h"
#include "foundation/KwzStringEncoding.h"
#include "params/PlvHostIds.h"
#include "tests/support/PlvTempFolder.h"

namespace {

// Checks how the text import window turns its controls into filter options and how it reads the
// start of a file. Each window gets a fresh option set and a file; a test moves the controls and
// reads the set back through settings, or compares the preview. Detection and preview are also
// called on a buffer in memory, whose position afterwards tells how much was read. Detection takes
// at most two bytes and the preview at most 300, so the size of the file does not matter.
CKwzParameterSet EmptySet()
{
    return CKwzParameterSet(PlvCreateParameterSetInline(PLVSET_TEXT_IMPORT), false);
}

QString MakeFile(const PlvTempFolder& folder, const QByteArray& bytes)
{
    // The name is fixed, so a second call with the same folder replaces the earlier file. The file
    // is closed on return, which writes out its bytes before a window opens it.
    const QString path = QString::fromStdString((folder.Path() / "text.txt").string());
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    return path;
}

// The items 0x8004 to 0x800B in order, then the other character.
std::string Separators(const CKwzParameterSet& set)
{
    std::string flags;
    // Both ends are included, so there are eight digits, the first for the tab and the eighth for
    // the other character.
    for (uint32_t id = PLV_TEXTIMPORT_LEVEL_TAB; id <= PLV_TEXTIMPORT_LEVEL_OTHER; ++id)
        flags += std::to_string(set.GetInt(id));
    return flags + "|" + QString::fromWCharArray(set.GetString(PLV_TEXTIMPORT_LEVEL_OTHER_TEXT)).toStdString();
}

TEST(RVTextImportWindowTest, TheControlsWriteTheSeparatorItems)
{
    PlvTempFolder folder;
    const QString path = MakeFile(folder, "A\n\tB\n");
    const struct {
        const char* name;
        bool separated;
        RVTextImportWindow::Separator separator;
        QString typed;
        // "10001000|" has the first and fifth digits set and no typed character. The fifth is 1 in
        // each separated case and 0 when the box is unchecked.
        std::string expected;
    } cases[] = {
        {"Tab", true, RVTextImportWindow::Tab, "", "10001000|"},
        {"Space", true, RVTextImportWindow::Space, "", "00011000|"},
        {"OtherKeepsOneCharacter", true, RVTextImportWindow::Other, "#+-", "00001001|#"},
        {"UncheckedMarksNothing", false, RVTextImportWindow::Other, "#", "00000000|"},
    };
    for (const auto& c : cases) {
        RVTextImportWindow window(EmptySet(), path);
        window.setSeparator(c.separator);
        window.setOtherCharacter(c.typed);
        // Unchecking comes last, after a separator and a character have been chosen, and still has
        // to leave all flags at 0 and the text empty.
        window.setSeparated(c.separated);
        EXPECT_EQ(Separators(window.settings()), c.expected) << c.name;
    }
}

TEST(RVTextImportWindowTest, TheEncodingIsFoundWrittenAndPreviewed)
{
    PlvTempFolder folder;
    // The cut after 300 bytes falls inside the last two-byte character.
    const QByteArray text = QByteArray(299, 'a') + "\xc3\xa9";
    RVTextImportWindow window(EmptySet(), MakeFile(folder, text));
    EXPECT_EQ(window.settings().GetInt(PLV_TEXTIMPORT_ENCODING), static_cast<int32_t>(KWZ_STRENC_UTF8));
    EXPECT_EQ(window.preview(), QString(299, u'a')) << "the character the cut splits is dropped";

    window.setEncoding(KWZ_STRENC_LATIN1);
    EXPECT_EQ(window.settings().GetInt(PLV_TEXTIMPORT_ENCODING), static_cast<int32_t>(KWZ_STRENC_LATIN1));
    // Latin-1 has one character for each byte, so the same 300 bytes now give 300 characters: the
    // lone first byte is no longer incomplete.
    EXPECT_EQ(window.preview().size(), 300);

    // A large file cut inside a character previews from its beginning alone.
    const QByteArray large = QByteArray(299, 'b') + "\xc3\xa9" + QByteArray(2 << 20, 'b');
    EXPECT_EQ(RVTextImportWindow(EmptySet(), MakeFile(folder, large)).preview(), QString(299, u'b'));

    // The length 4 is given because the text ends in a zero byte that would otherwise be lost, and
    // the literal is split so that the A is not read as part of the hex escape.
    EXPECT_EQ(RVTextImportWindow::findEncoding(MakeFile(folder, QByteArray("\xFF\xFE"
                                                                           "A\0",
                                                                           4))),
              KWZ_STRENC_UTF16LE);
    // A file that cannot be opened is taken as UTF-8, the same answer as for one without a known
    // mark.
    EXPECT_EQ(RVTextImportWindow::findEncoding(folder.Path().string().c_str() + QStringLiteral("/none.txt")),
              KWZ_STRENC_UTF8);
}

TEST(RVTextImportWindowTest, ThePreviewDropsAByteOrderMarkOnlyAtTheStart)
{
    // Three files start with the mark twice: the first is dropped, and the second has to remain as
    // the character U+FEFF. In Latin-1 the bytes FE FF are two ordinary letters and both stay.
    const struct {
        const char* name;
        QByteArray file;
        uint32_t encoding;
        QString expected;
    } cases[] = {
        {"Utf16BigEndian", QByteArray("\xFE\xFF\xFE\xFF\0A", 6), KWZ_STRENC_UTF16BE, QStringLiteral("\uFEFFA")},
        {"Utf16WithItsMark", QByteArray("\xFE\xFF\xFE\xFF\0A", 6), KWZ_STRENC_UNICODE, QStringLiteral("\uFEFFA")},
        {"Utf8",
         QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF"
                    "A"),
         KWZ_STRENC_UTF8, QStringLiteral("\uFEFFA")},
        {"Utf8WithoutMark", QByteArray("A\xEF\xBB\xBF"), KWZ_STRENC_UTF8, QStringLiteral("A\uFEFF")},
        {"OtherCodePagesHaveNoMark", QByteArray("\xFE\xFF"), KWZ_STRENC_LATIN1, QStringLiteral("\u00FE\u00FF")},
    };
    for (const auto& c : cases) {
        // QBuffer needs a byte array it may change, and the cases are const, so each round works
        // on its own copy.
        QByteArray file = c.file;
        QBuffer buffer(&file);
        buffer.open(QIODevice::ReadOnly);
        EXPECT_EQ(RVTextImportWindow::previewOf(buffer, c.encoding), c.expected) << c.name;
    }
}

TEST(RVTextImportWindowTest, DetectionAndPreviewReadOnlyTheFilesBeginning)
{
    const struct {
        const char* name;
        // Only the first bytes differ; a mebibyte of filler follows each, so the case named Empty
        // has no mark but is not an empty file.
        QByteArray head;
        uint32_t expected;
    } cases[] = {
        {"Utf16LittleEndianMark",
         QByteArray("\xFF\xFE"
                    "A\0",
                    4),
         KWZ_STRENC_UTF16LE},
        {"Utf16BigEndianMark", QByteArray("\xFE\xFF\0A", 4), KWZ_STRENC_UTF16BE},
        {"Utf8Mark",
         QByteArray("\xEF\xBB\xBF"
                    "A"),
         KWZ_STRENC_UTF8},
        {"NotUtf8", QByteArray("\xC3\x28 text"), KWZ_STRENC_UTF8},
        {"Empty", QByteArray(), KWZ_STRENC_UTF8},
    };
    for (const auto& c : cases) {
        QByteArray file = c.head + QByteArray(1 << 20, 'x');
        QBuffer buffer(&file);
        buffer.open(QIODevice::ReadOnly);
        EXPECT_EQ(RVTextImportWindow::findEncoding(buffer), c.expected) << c.name;
        // Two bytes are enough for either UTF-16 mark. A UTF-8 mark needs no third byte, since
        // everything else counts as UTF-8, even the invalid C3 28.
        EXPECT_LE(buffer.pos(), 2) << c.name;
        // Detection has moved the position, so it goes back to the start and the limit of 300
        // counts the preview's reading alone.
        buffer.seek(0);
        RVTextImportWindow::previewOf(buffer, c.expected);
        EXPECT_LE(buffer.pos(), 300) << c.name;
    }
}

}  // namespace
