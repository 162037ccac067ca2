// The string tables' reader: escapes and comments, and a malformed entry that costs only
// itself.
#include "platform/ui/CStringsFile.h"

#include <gtest/gtest.h>

namespace {

TEST(CStringsFileTest, ReadsEntriesEscapesAndComments)
{
    // The escapes are doubled for C++: the file itself holds a backslash before each inner quote
    // and two for a single one. Two entries share a line, the second without spaces round its
    // equals sign.
    const CStringsFile::Table table = CStringsFile::read(
        "/* The window's texts. */\n"
        "\"FRAME_UNTITLED\" = \"Untitled\";\n"
        "// a line of its own\n"
        "\"quote\" = \"She said \\\"yes\\\" \\\\ then\\nleft\\t.\";  \"same line\"=\"ok\";\n"
        "\"é\" = \"ü\";\n");
    const CStringsFile::Table expected = {{"FRAME_UNTITLED", "Untitled"},
                                          {"quote", "She said \"yes\" \\ then\nleft\t."},
                                          {"same line", "ok"},
                                          {QString::fromUtf8("é"), QString::fromUtf8("ü")}};
    EXPECT_EQ(table, expected);
    EXPECT_EQ(CStringsFile::read(CStringsFile::write(table)), table);
}

TEST(CStringsFileTest, AMalformedEntryCostsOnlyItself)
{
    struct Case {
        const char* name;
        const char* text;
    };
    // Each text has a good entry on the line after the broken one. With the lone quote, blind
    // pairing would take "bad = " for a whole text and stay out of step to the end, so the reader
    // must start afresh at the next entry.
    const Case cases[] = {
        {"a missing semicolon", "\"bad\" = \"one\"\n\"after\" = \"kept\";"},
        {"a lone quote", "\"bad = \"one\";\n\"after\" = \"kept\";"},
        {"an unended text", "\"bad\" = \"one\n\"after\" = \"kept\";"},
        {"no equals sign", "\"bad\" \"one\";\n\"after\" = \"kept\";"},
        {"a stray word", "bad;\n\"after\" = \"kept\";"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CStringsFile::Table table = CStringsFile::read(c.text);
        EXPECT_EQ(table, (CStringsFile::Table{{"after", "kept"}}));
    }
}

}  // namespace
