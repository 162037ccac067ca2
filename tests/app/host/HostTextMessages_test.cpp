// The text filters' host messages, sent as the engine's text import and export send them.
#include "app/host/HostTextMessages.h"

#include <gtest/gtest.h>

#include <QFile>
#include <string>

#include "app/services/PlvTextWindowService.h"
#include "engine/shell/FrameApiDispatcher.h"
#include "foundation/KwzStringEncoding.h"
#include "tests/support/PlvTempFolder.h"

namespace {

// A file that cannot be opened gives a marker instead of empty bytes, so a missing file and an
// empty one compare differently. The missing file's case below expects this marker.
QByteArray Read(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unread)");
}

// A failed assertion leaves only this helper; the calling test runs on and is marked as failed.
void Write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

TEST(HostTextMessagesTest, TextCrossesAnEncodingAndBack)
{
    // Six characters that become six Latin-1 bytes: U+00E9 is the single byte E9, while the euro
    // sign U+20AC has no place there and comes out as a question mark.
    const std::wstring text = L"Caf\u00e9 \u20ac";
    PParamChar wide;
    wide.text = text.c_str();
    wide.length = static_cast<uint32_t>(text.size());
    ASSERT_EQ(HostTextMessages::serve(PLV_FRAMEAPI_WIDE_TO_NARROW, &wide, KWZ_STRENC_LATIN1, QString()), 0);
    ASSERT_NE(wide.bytes, nullptr);
    EXPECT_EQ(std::string(wide.bytes, wide.length), "Caf\xe9 ?") << "a character Latin-1 lacks";

    PParamChar narrow;
    // The second message reads the bytes the first one answered, so they must outlive the first
    // call. The way back cannot restore the euro sign.
    narrow.bytes = wide.bytes;
    ASSERT_EQ(HostTextMessages::serve(PLV_FRAMEAPI_NARROW_TO_WIDE, &narrow, KWZ_STRENC_LATIN1, QString()), 0);
    ASSERT_NE(narrow.text, nullptr);
    EXPECT_EQ(std::wstring(narrow.text), L"Caf\u00e9 ?");

    PParamChar unknown;
    unknown.bytes = "abc";
    // An encoding number that is not known still answers 0, as the message itself was recognised;
    // the null text is the sign that nothing was converted. A foreign message id gives no value at
    // all.
    EXPECT_EQ(HostTextMessages::serve(PLV_FRAMEAPI_NARROW_TO_WIDE, &unknown, 4711, QString()), 0);
    EXPECT_EQ(unknown.text, nullptr);
    EXPECT_EQ(HostTextMessages::serve(0x40012, &unknown, 0, QString()), std::nullopt) << "not a text message";
}

TEST(HostTextMessagesTest, ALeadingByteOrderMarkIsWrittenAsTheTextHoldsIt)
{
    // What the text filters read from a UTF-8 file that begins with a mark.
    const std::wstring text = L"\uFEFFA";
    PParamChar wide;
    wide.text = text.c_str();
    wide.length = static_cast<uint32_t>(text.size());
    ASSERT_EQ(HostTextMessages::serve(PLV_FRAMEAPI_WIDE_TO_NARROW, &wide, KWZ_STRENC_UTF8, QString()), 0);
    ASSERT_NE(wide.bytes, nullptr);
    // The expected bytes are two literals because a hex escape takes every hex digit that follows,
    // so an A straight after BF would be read as part of it. U+FEFF makes three bytes, the letter
    // a fourth.
    EXPECT_EQ(std::string(wide.bytes, wide.length),
              "\xEF\xBB\xBF"
              "A");
}

TEST(HostTextMessagesTest, OnlyTheEnginesOwnCopyIsReencodedAndOnlyWhole)
{
    PlvTempFolder temporary;
    PlvTempFolder user;
    const QString folder = QString::fromStdString(temporary.Path().string());
    const QString inside = folder + "/export.txt";
    const QString outside = QString::fromStdString((user / "mine.txt").string());
    const QByteArray utf8 = "Caf\xc3\xa9\n";
    Write(inside, utf8);
    Write(outside, utf8);
    struct Case {
        const char* name;
        QString path;
        int64_t answer;
        QByteArray after;
    };
    // Each case names the answer and the bytes the file must hold afterwards. The climbing path
    // begins with the permitted folder's text yet leads to the user's file, so comparing the
    // beginnings of raw paths would let it through; it relies on both temporary folders having the
    // same parent. In the last case C3 A9 becomes E9 and the file shrinks from six bytes to five,
    // so an old byte left at the end would show.
    const Case cases[] = {
        {"a user's file", outside, HostTextMessages::kFailed, utf8},
        {"a path that climbs out",
         folder + "/../" + QString::fromStdString(user.Path().filename().string()) + "/mine.txt",
         HostTextMessages::kFailed, utf8},
        {"a missing file", folder + "/none.txt", HostTextMessages::kFailed, "(unread)"},
        {"the engine's copy", inside, 0, "Caf\xe9\n"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const std::wstring path = test.path.toStdWString();
        PParamChar record;
        record.text = path.c_str();
        record.length = static_cast<uint32_t>(path.size());
        EXPECT_EQ(HostTextMessages::serve(PLV_FRAMEAPI_REENCODE_FILE, &record, KWZ_STRENC_LATIN1, folder), test.answer);
        EXPECT_EQ(Read(test.path), test.after);
    }
    // Looked at again because the only successful rewrite ran after the user's file was last
    // compared.
    EXPECT_EQ(Read(outside), utf8);
}

TEST(HostTextMessagesTest, ACancelledWindowLeavesTheRecordAsItWas)
{
    const std::wstring settings = L"<SET sid=\"1\" itemcount=\"0\"/>";
    // The name holds an a followed by a combining diaeresis, two characters where the composed
    // form has one, so a normalised copy would compare unequal below.
    const std::wstring path = L"/tmp/na\u0308me.txt";
    PParamChar record;
    record.text = settings.c_str();
    record.length = static_cast<uint32_t>(settings.size());
    const auto word = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(path.c_str()));
    // This test has installed no window yet, and that counts as cancelled.
    EXPECT_EQ(HostTextMessages::serve(PLV_FRAMEAPI_TEXT_IMPORT_DIALOG, &record, word, QString()),
              HostTextMessages::kCancelled);
    // The pointers are compared, not the characters: even an equal copy put into the record would
    // fail.
    EXPECT_EQ(record.text, settings.c_str());

    // Static, so that the handler can write to them without capturing anything.
    static QString seenPath;
    static QString seenSettings;
    PlvTextWindowService::install([](const QString& text, const QString& file, bool import) -> std::optional<QString> {
        seenSettings = text;
        seenPath = file;
        // One handler plays both outcomes: an import is confirmed with edited settings, an export
        // is cancelled.
        return import ? std::optional<QString>("<SET sid=\"1\" itemcount=\"0\"></SET>") : std::nullopt;
    });
    EXPECT_EQ(HostTextMessages::serve(PLV_FRAMEAPI_TEXT_IMPORT_DIALOG, &record, word, QString()), 0);
    EXPECT_EQ(seenSettings, QString::fromStdWString(settings));
    EXPECT_EQ(seenPath, QString::fromStdWString(path)) << "the path is passed as it came, not normalised";
    EXPECT_EQ(std::wstring(record.text, record.length), L"<SET sid=\"1\" itemcount=\"0\"></SET>");
    const wchar_t* edited = record.text;
    EXPECT_EQ(HostTextMessages::serve(PLV_FRAMEAPI_TEXT_EXPORT_DIALOG, &record, 0, QString()),
              HostTextMessages::kCancelled);
    EXPECT_EQ(record.text, edited);
    // The handler is global to the process, so it is taken out before other tests run.
    PlvTextWindowService::install(nullptr);
}

}  // namespace
