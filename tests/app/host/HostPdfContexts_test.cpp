// The PDF contexts the engine prints and exports through.
#include <gtest/gtest.h>

#include <QFile>
#include <QString>
#include <string>

#include "app/host/HostPdfContexts.h"
#include "platform/graphics/CGraphicsContext.h"
#include "tests/support/PlvTempFolder.h"

namespace {

TEST(HostPdfContextsTest, APageIsWrittenWholeWhenTheContextIsReleased)
{
    PlvTempFolder folder;
    const std::wstring path =
        (QString::fromStdString(folder.Path().string()) + QString::fromUtf8("/map \u00e9.pdf")).toStdWString();
    // The length counts wide characters without the terminator. The folder part is joined as UTF-8
    // text and the name holds a blank and an accented letter, so a narrowed path would miss the
    // file looked for below.
    CGraphicsContext* context = HostPdfContexts::getCGPDFContext(150, path.c_str(), static_cast<int64_t>(path.size()));
    ASSERT_NE(context, nullptr);
    context->SetRGBFillColor(0, 0, 1, 1);
    context->BeginPath();
    context->AddRect(GRect{10, 10, 100, 50});
    context->FillPath();
    EXPECT_FALSE(QFile::exists(QString::fromStdWString(path))) << "nothing before the release";
    HostPdfContexts::releaseCGPDFContext(context);
    QFile file(QString::fromStdWString(path));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF"));
    // The end marker is what shows the document was finished: a file cut short could still begin
    // with its header. Trimming allows for a line end after the marker.
    EXPECT_TRUE(bytes.trimmed().endsWith("%%EOF"));

    // Nothing creates the parent folder, so the target cannot be opened and the call has to answer
    // null at once.
    const std::wstring nowhere = QString::fromStdString((folder / "no such folder" / "x.pdf").string()).toStdWString();
    EXPECT_EQ(HostPdfContexts::getCGPDFContext(100, nowhere.c_str(), static_cast<int64_t>(nowhere.size())), nullptr);
}

}  // namespace
