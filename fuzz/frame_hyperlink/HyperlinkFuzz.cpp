// Feeds arbitrary bytes, split into a hyperlink's stored values, to the hyperlink editor
// as a document's link reaches it. Whatever the editor would let OK write, written and
// read back on the tab of the written kind, writes the same values again (a topic link
// only once a topic is picked, which needs a map); and an e-mail
// link goes out as one mailto address whose subject decodes back whole and adds no field.
//
// Input: the first byte picks the tab (low two bits) and the link type (the next three);
// the rest is the link text, argument, subject, topic text and absolute mark, separated by
// 0x1F.
#include <QApplication>
#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrl>
#include <QUrlQuery>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <optional>

#include "frame/RVFrameController.h"
#include "frame/command/RVAxonTable.h"
#include "frame/popups/RVSomaHyperlink_edit.h"
#include "frame/popups/RVSomaHyperlink_info.h"
#include "frame/popups/RVSomaPopHyperlink.h"

namespace {

using Tab = RVSomaHyperlink_edit::Tab;

const std::array<QString, 6> kRows = {
    QStringLiteral("ID_RV_HYPERLINK_TYPE"),         QStringLiteral("ID_RV_HYPERLINK"),
    QStringLiteral("ID_RV_HYPERLINK_ARG"),          QStringLiteral("ID_RV_HYPERLINK_LINKTYPE"),
    QStringLiteral("ID_RV_HYPERLINK_MAIL_SUBJECT"), QStringLiteral("ID_RV_HYPERLINK_TEXT")};

// The values of the link command's rows, in the order of kRows.
struct Written {
    int64_t type = 0;
    QString link;
    QString arg;
    int64_t isAbs = 0;
    QString subject;
    QString text;
    bool operator==(const Written&) const = default;
};

QApplication& Application()
{
    static int argc = 1;
    static char name[] = "fuzz_frame_hyperlink";
    static char* argv[] = {name, nullptr};
    static QApplication* application = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QApplication(argc, argv);
    }();
    return *application;
}

void Fill(RVAxonTable& table, const Written& values)
{
    table.item(kRows[0])->setIntValue(values.type);
    table.item(kRows[1])->setText(values.link);
    table.item(kRows[2])->setText(values.arg);
    table.item(kRows[3])->setIntValue(values.isAbs);
    table.item(kRows[4])->setText(values.subject);
    table.item(kRows[5])->setText(values.text);
}

Written Read(const RVAxonTable& table)
{
    return {table.item(kRows[0])->intValue(), table.item(kRows[1])->text(), table.item(kRows[2])->text(),
            table.item(kRows[3])->intValue(), table.item(kRows[4])->text(), table.item(kRows[5])->text()};
}

// The tab a stored link of the type opens the editor on, its topic found.
Tab TabOfType(int64_t type)
{
    switch (type) {
        case RVSomaPopHyperlink::OtherMap:
        case RVSomaPopHyperlink::ThisMap: return RVSomaHyperlink_edit::TopicTab;
        case RVSomaPopHyperlink::EMail: return RVSomaHyperlink_edit::EMailTab;
        case RVSomaPopHyperlink::File:
        case RVSomaPopHyperlink::Folder: return RVSomaHyperlink_edit::FileTab;
        default: return RVSomaHyperlink_edit::WebTab;
    }
}

// Loads the values on the tab as the pop-up does, and writes what OK would; none when
// OK stays disabled.
std::optional<Written> LoadAndWrite(const Written& stored, Tab tab)
{
    RVAxonTable table([] { return uint64_t{0}; });
    Fill(table, stored);
    RVSomaPopHyperlink popup;
    RVSomaHyperlink_edit& edit = *popup.linkEdit();
    edit.setInOtherMap(stored.type == RVSomaPopHyperlink::OtherMap);
    edit.setKVOs_(tab, table);
    edit.setSelectedIndex(tab);
    if (!edit.enableOKbtn())
        return std::nullopt;
    edit.setParameterSetFromKVOs_(table);
    return Read(table);
}

void CheckMailto(const Written& written)
{
    if (written.type != RVSomaPopHyperlink::EMail)
        return;
    const QUrl url = RVSomaHyperlink_info::mailtoUrl(written.link, written.subject);
    const QUrlQuery query(url);
    const QString address = written.link.mid(7);
    if (url.scheme() != QStringLiteral("mailto") || url.hasFragment() || url.path(QUrl::FullyDecoded) != address)
        std::abort();
    if (query.queryItems().size() != (written.subject.isEmpty() ? 0 : 1) ||
        query.queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded) != written.subject)
        std::abort();
}

}  // namespace

// Fontconfig, which Qt's text layout loads, keeps its configuration for the life of the
// process; the leak checker would report it at exit.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Application();
    if (size == 0)
        return 0;
    const QList<QByteArray> fields =
        QByteArray(reinterpret_cast<const char*>(data) + 1, static_cast<qsizetype>(size - 1)).split('\x1f');
    const auto field = [&](int index) { return QString::fromUtf8(fields.value(index)); };
    const Written stored{(data[0] >> 2) & 7, field(0), field(1), fields.value(4).isEmpty() ? 0 : 1, field(2), field(3)};
    const std::optional<Written> written = LoadAndWrite(stored, static_cast<Tab>(data[0] & 3));
    if (!written)
        return 0;
    const std::optional<Written> again = LoadAndWrite(*written, TabOfType(written->type));
    // A topic link is written again only once a topic is picked in the outline.
    if (!again && TabOfType(written->type) == RVSomaHyperlink_edit::TopicTab)
        return 0;
    if (!again || !(*again == *written))
        std::abort();
    CheckMailto(*written);
    return 0;
}
