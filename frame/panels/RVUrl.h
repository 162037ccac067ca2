// The one way the application hands a file, a folder or an address to the desktop: at
// once, without waiting for the handler and without a shell. Only web, mail, file
// transfer and local file addresses are handed over; any other kind, and a hand-over
// the desktop refuses, shows an alert. A local program, script or launcher (by its execute
// bit, its name or its content) opens only after the user confirms.
#pragma once

#include <QMimeType>
#include <QString>
#include <QUrl>

class RVUrl {
public:
    // A path (backslashes read as "/") opens as a local file or folder; a text with a
    // scheme opens as that address. False when nothing was handed over.
    static bool gotoUrl(const QString& text);
    // A text without "://" is taken as a web address.
    static bool gotoWebUrl(const QString& text);

private:
    static bool Open(const QUrl& url);
    static bool IsAllowed(const QUrl& url);
    static bool NeedsConfirmation(const QUrl& url);
    static bool IsProgramType(const QMimeType& type);
    static bool Refuse();
};
