// Feeds arbitrary bytes as an update reply. The judgement is always up to date, an update
// or the error state; an update's link is a web address; and the version comparison,
// on three versions taken from the input's first lines, is antisymmetric and transitive.
#include <QByteArray>
#include <QList>
#include <QUrl>
#include <cstdint>
#include <cstdlib>

#include "frame/panels/update/RVAppcastReply.h"

namespace {

void CheckOrder(const QString& a, const QString& b, const QString& c)
{
    const std::optional<int> ab = RVAppcastReply::compareVersions(a, b);
    const std::optional<int> ba = RVAppcastReply::compareVersions(b, a);
    if (ab.has_value() != ba.has_value() || (ab && *ab != -*ba))
        std::abort();
    const std::optional<int> bc = RVAppcastReply::compareVersions(b, c);
    const std::optional<int> ac = RVAppcastReply::compareVersions(a, c);
    if (ab && bc && *ab <= 0 && *bc <= 0 && (!ac || *ac > 0))
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const RVAppcastReply reply = RVAppcastReply::evaluate(bytes, QStringLiteral("2.1.3.1200"), QStringLiteral("en_US"));
    if (reply.state != RVAppcastReply::UpToDate && reply.state != RVAppcastReply::UpdateAvailable &&
        reply.state != RVAppcastReply::Error)
        std::abort();
    if (reply.state == RVAppcastReply::UpdateAvailable) {
        const QString scheme = QUrl(reply.link).scheme();
        if (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
            std::abort();
    }
    const QList<QByteArray> lines = bytes.split('\n');
    CheckOrder(QString::fromUtf8(lines.value(0)), QString::fromUtf8(lines.value(1)), QString::fromUtf8(lines.value(2)));
    return 0;
}
