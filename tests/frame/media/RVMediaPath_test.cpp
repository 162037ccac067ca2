// A stored media path: backslashes first become "/", then "${Contents}" the content
// folder, so a stored Windows-style path under the bundle names the bundle's file.
#include "frame/media/RVMediaPath.h"

#include <gtest/gtest.h>

namespace {

TEST(RVMediaPath, BackslashesBecomeSlashesBeforeTheContentFolderIsPutIn)
{
    const QString contents = QStringLiteral("/opt/pv/Contents");
    struct Case {
        const char* stored;
        const char* resolved;
    } cases[] = {
        {"${Contents}\\ClipArt\\cat.png", "/opt/pv/Contents/ClipArt/cat.png"},
        {"${Contents}/Background/paper.png", "/opt/pv/Contents/Background/paper.png"},
        {"/home/u/a\\b.png", "/home/u/a/b.png"},
        {"/home/u/plain.png", "/home/u/plain.png"},
        {"${Contents}${Contents}", "/opt/pv/Contents/opt/pv/Contents"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RVMediaPath::resolve(QString::fromUtf8(c.stored), contents), QString::fromUtf8(c.resolved))
            << c.stored;
    EXPECT_EQ(RVMediaPath::resolve(QStringLiteral("C:\\x\\${Contents}"), QStringLiteral("D:\\y")), "C:/x/D:\\y")
        << "the content folder goes in as it is";
}

}  // namespace
