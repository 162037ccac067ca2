/*
 * Runs the disk file stream against files in a temporary folder: open codes, mixed reads and
 * writes, failures and compression. File contents are checked through separate plain helpers, so
 * what reached the disk is judged apart from the stream itself.
 */
#include <gtest/gtest.h>

#include <string>

#include "storage/stream/CKwzFile.h"
#include "storage/stream/KwzThrowMode.h"
#include "tests/storage/support/StorageTempFolder.h"

namespace {

class CKwzFileTest : public StorageTempFolder {
protected:
    void Plant(const char* name, const std::string& content) const { PlvWriteText(m_folder / name, content); }
    std::string Slurp(const char* name) const { return PlvReadText(m_folder / name); }
};

}  // namespace

TEST_F(CKwzFileTest, OpenCodesGiveTheirAccessModes)
{
    Plant("a", "0123456789");
    // Access mode and writability are separate: codes 4 and 77 report read-write access, yet
    // writing fails.
    const struct {
        uint32_t code;
        int access;
        bool writable;
    } cases[] = {{0, KWZ_ACCESS_READ, false},      {1, KWZ_ACCESS_READWRITE, true},  {2, KWZ_ACCESS_READWRITE, true},
                 {3, KWZ_ACCESS_WRITE, true},      {4, KWZ_ACCESS_READWRITE, false}, {5, KWZ_ACCESS_READ, false},
                 {77, KWZ_ACCESS_READWRITE, false}};
    for (const auto& c : cases) {
        // Writable cases change the file, so it is planted afresh before each open.
        Plant("a", "0123456789");
        CKwzFile file(Path("a").c_str(), c.code);
        ASSERT_TRUE(file.IsOpen()) << c.code;
        EXPECT_EQ(file.GetAccessMode(), c.access) << c.code;
        EXPECT_EQ(file.Write("x", 1) == 1, c.writable) << c.code;
        EXPECT_EQ(std::wstring(file.GetFilePath()), Path("a"));
    }
}

TEST_F(CKwzFileTest, ReadWriteSeekLengthAndTruncate)
{
    CKwzFile file;
    ASSERT_TRUE(file.Open(Path("b").c_str(), 3));
    EXPECT_EQ(file.Write("abcdefgh", 8), 8);
    EXPECT_EQ(file.GetLength(), 8);
    EXPECT_EQ(file.Seek(2, 0), 2);
    char two[2];
    EXPECT_EQ(file.Read(two, 2), 2);
    EXPECT_EQ(std::string(two, 2), "cd");
    // A write straight after a read lands at the current position.
    EXPECT_EQ(file.Write("XY", 2), 2);
    EXPECT_EQ(file.Read(two, 2), 2);
    EXPECT_EQ(std::string(two, 2), "gh");
    EXPECT_EQ(file.Read(two, 2), 0);
    EXPECT_EQ(file.Seek(-1, 2), 7);
    // From 7, going back 100 would land before the start, so the seek is refused.
    EXPECT_EQ(file.Seek(-100, 1), -1);
    EXPECT_TRUE(file._SetLength(5));
    EXPECT_EQ(file.GetLength(), 5);
    // Truncation pulls the position back from 7 to the new end.
    EXPECT_EQ(file.GetPosition(), 5);
    file.Close();
    EXPECT_FALSE(file.IsOpen());
    EXPECT_EQ(Slurp("b"), "abcdX");
}

TEST_F(CKwzFileTest, FailuresAnswerMinusOneAndThrowOnlyInThrowMode)
{
    CKwzFile file;
    EXPECT_FALSE(file.Open(Path("missing").c_str(), 0));
    char byte;
    EXPECT_EQ(file.Read(&byte, 1), -1);
    EXPECT_EQ(file.Seek(0, 0), -1);
    // A path of 2000 characters must be refused, not shortened.
    const std::wstring tooLong(2000, L'a');
    EXPECT_FALSE(file.Open(tooLong.c_str(), 3));

    // The previous mode is kept and put back, since later tests share it.
    const bool previous = KwzSetThrowMode(true);
    EXPECT_THROW(file.Open(Path("missing").c_str(), 0), uint32_t);
    EXPECT_THROW(file.Read(&byte, 1), uint32_t);
    KwzSetThrowMode(previous);
}

TEST_F(CKwzFileTest, CompressedFileRoundTripAndUnfinishedWriterIsFinishedOnClose)
{
    std::string text;
    for (int i = 0; i < 3000; ++i)
        text += "line " + std::to_string(i % 17) + "\n";
    {
        CKwzFile file(Path("c").c_str(), 3);
        ASSERT_TRUE(file.StartCodec());
        ASSERT_EQ(file.Write(text.data(), static_cast<uint32_t>(text.size())), static_cast<int64_t>(text.size()));
        // No EndCodec: destruction finishes the codec.
    }
    // The scope above has closed the file, so its size on disk is final; under a quarter of the
    // text shows that it was compressed.
    EXPECT_LT(Slurp("c").size(), text.size() / 4);
    CKwzFile file(Path("c").c_str(), 0);
    ASSERT_TRUE(file.StartCodec());
    std::string back(text.size() + 1, '\0');
    int64_t got = 0;
    for (int64_t n; (n = file.Read(back.data() + got, 4096)) > 0;)
        got += n;
    back.resize(static_cast<size_t>(got));
    EXPECT_EQ(back, text);
    EXPECT_TRUE(file.EndCodec());
}
