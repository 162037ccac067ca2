// Handing links to the desktop: web addresses get their scheme, paths open as local
// files, other kinds are refused with an alert, and a program runs only when the user
// confirms. The desktop's handlers are recorded, so nothing is started.
#include "frame/panels/RVUrl.h"

#include <gtest/gtest.h>

#include <QFile>

#include "tests/app/support/AppWorld.h"
#include "tests/app/support/RecordingUrlHandler.h"

namespace {

// The first bytes of a 64-bit program for Linux: the magic, its class and byte order, and
// the file type 2, an executable.
QByteArray ElfExecutable()
{
    QByteArray bytes(64, '\0');
    bytes.replace(0, 7,
                  QByteArray("\x7f"
                             "ELF\x02\x01\x01",
                             7));
    bytes[16] = 2;
    return bytes;
}

class RVUrlTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(world.started); }

    QString MakeFile(const QString& name, QFileDevice::Permissions permissions, const QByteArray& content = "a note\n")
    {
        const QString path = world.PathOf(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        file.close();
        file.setPermissions(permissions);
        return path;
    }

    AppWorld world;
    RecordingUrlHandler handler{"http", "https", "mailto", "ftp", "file"};
};

TEST_F(RVUrlTest, AddressesAreHandedOverOnceWithTheirScheme)
{
    struct Case {
        const char* name;
        bool web;
        const char* text;
        const char* opened;
    };
    const Case cases[] = {
        {"a bare host", true, "example.org/maps", "http://example.org/maps"},
        {"a scheme kept", true, "https://example.org", "https://example.org"},
        {"mail", false, "mailto:someone@example.org", "mailto:someone@example.org"},
        {"file transfer", false, "ftp://example.org/a.qdm", "ftp://example.org/a.qdm"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        handler.opened.clear();
        const QString text = QString::fromLatin1(c.text);
        EXPECT_TRUE(c.web ? RVUrl::gotoWebUrl(text) : RVUrl::gotoUrl(text));
        EXPECT_EQ(handler.opened, QList<QUrl>{QUrl(QString::fromLatin1(c.opened))});
    }
    EXPECT_TRUE(world.dialogs.alerts.isEmpty());
}

TEST_F(RVUrlTest, OtherKindsAreRefusedWithAnAlert)
{
    for (const char* text : {"javascript:alert(1)", "smb://server/share", "", "   "}) {
        SCOPED_TRACE(text);
        world.dialogs.alerts.clear();
        EXPECT_FALSE(RVUrl::gotoUrl(QString::fromLatin1(text)));
        EXPECT_EQ(world.dialogs.alerts.size(), 1);
    }
    EXPECT_FALSE(RVUrl::gotoWebUrl(QStringLiteral("javascript://alert(1)")));
    EXPECT_TRUE(handler.opened.isEmpty());
}

TEST_F(RVUrlTest, APathOpensAsALocalFileAndAProgramAsksFirst)
{
    const QString notes = MakeFile(QStringLiteral("notes.txt"), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QString backslashed = notes;
    backslashed.replace(QLatin1Char('/'), QLatin1Char('\\'));
    EXPECT_TRUE(RVUrl::gotoUrl(backslashed));
    EXPECT_EQ(handler.opened, QList<QUrl>{QUrl::fromLocalFile(notes)});
    EXPECT_TRUE(world.dialogs.alerts.isEmpty());

    // Each is one the desktop would run: told by its execute bit, its name or its content.
    const QFileDevice::Permissions readable = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    const QStringList programs = {
        MakeFile(QStringLiteral("run.sh"), QFileDevice::ReadOwner | QFileDevice::ExeOwner),
        MakeFile(QStringLiteral("start.desktop"), readable),
        MakeFile(QStringLiteral("setup.sh"), readable),
        MakeFile(QStringLiteral("tool.jar"), readable, QByteArray("PK\x03\x04", 4)),
        MakeFile(QStringLiteral("install.py"), readable, "import os\n"),
        MakeFile(QStringLiteral("README"), readable, "#!/bin/sh\necho hello\n"),
        MakeFile(QStringLiteral("viewer"), readable, ElfExecutable()),
    };
    for (const QString& path : programs) {
        SCOPED_TRACE(path.toStdString());
        handler.opened.clear();
        world.dialogs.alerts.clear();
        EXPECT_FALSE(RVUrl::gotoUrl(path)) << "dismissed: nothing runs";
        EXPECT_EQ(world.dialogs.alerts.size(), 1);
        EXPECT_TRUE(handler.opened.isEmpty());
        world.dialogs.alertKeys = {Qt::Key_Return};
        EXPECT_TRUE(RVUrl::gotoUrl(QUrl::fromLocalFile(path).toString()));
        EXPECT_EQ(handler.opened, QList<QUrl>{QUrl::fromLocalFile(path)});
    }
}

}  // namespace
