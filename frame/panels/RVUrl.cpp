/*
 * Turns a typed link into a URL and hands it to the desktop. gotoUrl and gotoWebUrl differ in how
 * they read a text without a scheme, as a local path or as a web address; both then go through
 * Open, which checks the scheme, asks about programs and makes the hand-over. Failures end in
 * Refuse, which shows the alert.
 */
#include "frame/panels/RVUrl.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QMimeDatabase>

#include "app/alerts/RVAlert.h"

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
    // Also reached by a text with no scheme at all, so a bare host name is read as a file path
    // here. "C:\plans\a.pdf" becomes "C:/plans/a.pdf".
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
    // The question comes before the hand-over, which cannot be taken back. Declining returns false
    // without the refusal alert, as the choice was the user's.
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

// A file the desktop may run rather than show: one the system may execute, or one whose
// type, by its name or by its content, is a program, a script, a launcher or an installer.
// An attached file is copied without its execute bit, so its type is what tells.
bool RVUrl::NeedsConfirmation(const QUrl& url)
{
    if (!url.isLocalFile())
        return false;
    const QFileInfo file(url.toLocalFile());
    // Folders must leave here, because they usually carry the execute bit and would be taken for
    // programs below. A path that does not exist leaves here too.
    if (!file.isFile())
        return false;
    if (file.isExecutable())
        return true;
    const QMimeDatabase types;
    // Name and content are judged separately and either is enough: a shell script named
    // "notes.txt" is plain text by its name but a script by its content.
    for (const QMimeDatabase::MatchMode mode : {QMimeDatabase::MatchExtension, QMimeDatabase::MatchContent})
        if (IsProgramType(types.mimeTypeForFile(file, mode)))
            return true;
    return false;
}

bool RVUrl::IsProgramType(const QMimeType& type)
{
    static const QStringList kPrograms = {
        // Executables and libraries
        QStringLiteral("application/x-executable"),
        QStringLiteral("application/x-pie-executable"),
        QStringLiteral("application/x-sharedlib"),
        QStringLiteral("application/x-ms-dos-executable"),
        QStringLiteral("application/x-msdownload"),
        QStringLiteral("application/vnd.microsoft.portable-executable"),
        QStringLiteral("application/x-msi"),
        QStringLiteral("application/vnd.appimage"),
        QStringLiteral("application/x-iso9660-appimage"),
        // Launchers and shortcuts
        QStringLiteral("application/x-desktop"),
        QStringLiteral("application/x-ms-shortcut"),
        // Java
        QStringLiteral("application/x-java-archive"),
        QStringLiteral("application/java-archive"),
        QStringLiteral("application/x-java-jnlp-file"),
        QStringLiteral("application/x-java"),
        // Scripts
        QStringLiteral("application/x-shellscript"),
        QStringLiteral("application/x-csh"),
        QStringLiteral("application/x-perl"),
        QStringLiteral("text/x-python"),
        QStringLiteral("text/x-python3"),
        QStringLiteral("application/x-ruby"),
        QStringLiteral("application/x-php"),
        QStringLiteral("text/x-tcl"),
        QStringLiteral("application/javascript"),
        QStringLiteral("text/javascript"),
        QStringLiteral("application/x-bat"),
        QStringLiteral("application/x-powershell"),
        // Installers
        QStringLiteral("application/vnd.debian.binary-package"),
        QStringLiteral("application/x-rpm"),
        QStringLiteral("application/vnd.flatpak"),
        QStringLiteral("application/vnd.flatpak.ref"),
        QStringLiteral("application/x-snap"),
    };
    // inherits accepts the type itself and the types derived from it, so a general parent such as
    // text/plain in the list would bring up the question for ordinary documents.
    for (const QString& program : kPrograms)
        if (type.inherits(program))
            return true;
    return false;
}

bool RVUrl::Refuse()
{
    // The false that follows lets callers return this call's result as their own.
    RVAlert::runModal(kRefused);
    return false;
}
