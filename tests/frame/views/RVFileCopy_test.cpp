// Saving a copy over a file: a whole copy replaces the target; one that fails half-way
// leaves the target byte for byte and no partial file, and names the file in an alert.
#include "frame/views/RVFileCopy.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>

#include "tests/app/support/AppWorld.h"

namespace {

// A source that breaks after giving some of its bytes, as a disk or a network share may.
class BreakingSource final : public QBuffer {
public:
    BreakingSource(const QByteArray& bytes, qint64 breakAt) : m_bytes(bytes), m_breakAt(breakAt)
    {
        setBuffer(&m_bytes);
        open(QIODevice::ReadOnly);
    }

protected:
    qint64 readData(char* data, qint64 size) override
    {
        if (pos() >= m_breakAt)
            return -1;
        return QBuffer::readData(data, std::min(size, m_breakAt - pos()));
    }

private:
    QByteArray m_bytes;
    qint64 m_breakAt;
};

class RVFileCopyTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(world.started); }

    static QByteArray Pattern(qsizetype size, char seed)
    {
        QByteArray bytes(size, Qt::Uninitialized);
        for (qsizetype i = 0; i < size; ++i)
            bytes[i] = static_cast<char>(seed + i * 7);
        return bytes;
    }
    QString Write(const QString& name, const QByteArray& bytes)
    {
        const QString path = world.PathOf(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    static QByteArray Read(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    QStringList Entries() const
    {
        return QDir(world.PathOf(QString())).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    AppWorld world;
};

TEST_F(RVFileCopyTest, AWholeCopyReplacesTheTarget)
{
    // Larger than the buffer, so the copy takes several turns.
    const QByteArray picture = Pattern(3 * RVFileCopy::kBufferSize + 17, 'a');
    const QString source = Write(QStringLiteral("picture.png"), picture);
    const QString target = Write(QStringLiteral("saved.png"), "old picture");
    const QStringList before = Entries();
    EXPECT_TRUE(RVFileCopy::copy(source, target));
    EXPECT_EQ(Read(target), picture);
    EXPECT_EQ(Entries(), before) << "no file left beside the target";
    EXPECT_TRUE(world.dialogs.alerts.isEmpty());
}

TEST_F(RVFileCopyTest, AFailedCopyLeavesTheTargetAsItWas)
{
    const QByteArray old = Pattern(1000, 'z');
    const QString target = Write(QStringLiteral("saved.png"), old);
    const QStringList before = Entries();
    BreakingSource source(Pattern(4 * RVFileCopy::kBufferSize, 'b'), 2 * RVFileCopy::kBufferSize + 5);
    EXPECT_FALSE(RVFileCopy::copy(source, target));
    EXPECT_EQ(Read(target), old);
    EXPECT_EQ(Entries(), before) << "the partial copy is gone";
    ASSERT_EQ(world.dialogs.alerts.size(), 1);
    EXPECT_TRUE(world.dialogs.alerts[0].contains(target)) << world.dialogs.alerts[0].toStdString();

    const QString nowhere = world.PathOf(QStringLiteral("missing/saved.png"));
    EXPECT_FALSE(RVFileCopy::copy(target, nowhere));
    EXPECT_FALSE(QFile::exists(nowhere));
    EXPECT_EQ(world.dialogs.alerts.size(), 2);
    EXPECT_FALSE(RVFileCopy::copy(world.PathOf(QStringLiteral("no such file")), target));
    EXPECT_EQ(Read(target), old);
}

}  // namespace
