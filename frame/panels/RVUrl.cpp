#include "frame/panels/RVUrl.h"

#include <QDesktopServices>
#include <QFileInfo>

#include "app/RVAlert.h"

namespace {

const QString kRefused = QStringLiteral("RVALERT_LINK_DONT_OPENPATH");
const QString kRunsAProgram = QStringLiteral("RVALERT_LINK_OPEN_EXECUTABLE");

}  // namespace

bool RVUrl::gotoUrl(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return Refuse();
    const QUrl address(trimmed, QUrl::StrictMode);
    // One letter before ":" is a drive, not a scheme.
    if (address.isValid() && address.scheme().size() > 1)
        return Open(address);
    QString path = trimmed;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return Open(QUrl::fromLocalFile(path));
}

bool RVUrl::gotoWebUrl(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return Refuse();
    return Open(QUrl(trimmed.contains(QStringLiteral("://")) ? trimmed : QStringLiteral("http://") + trimmed,
                     QUrl::StrictMode));
}

bool RVUrl::Open(const QUrl& url)
{
    if (!url.isValid() || !IsAllowed(url))
        return Refuse();
    if (NeedsConfirmation(url) && RVAlert::runModal(kRunsAProgram) != RVAlert::kFirstButton)
        return false;
    if (!QDesktopServices::openUrl(url))
        return Refuse();
    return true;
}

bool RVUrl::IsAllowed(const QUrl& url)
{
    static const QStringList kSchemes = {QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("ftp"),
                                         QStringLiteral("mailto"), QStringLiteral("file")};
    return kSchemes.contains(url.scheme().toLower());
}

// A program, or a desktop launcher that starts one.
bool RVUrl::NeedsConfirmation(const QUrl& url)
{
    if (!url.isLocalFile())
        return false;
    const QFileInfo file(url.toLocalFile());
    return file.isFile() &&
           (file.isExecutable() || file.suffix().compare(QStringLiteral("desktop"), Qt::CaseInsensitive) == 0);
}

bool RVUrl::Refuse()
{
    RVAlert::runModal(kRefused);
    return false;
}
