/*
 * Registers itself for each scheme and collects the addresses in order; the schemes are kept so
 * that the destructor can unregister them.
 */
#include "tests/app/support/RecordingUrlHandler.h"

#include <QDesktopServices>

RecordingUrlHandler::RecordingUrlHandler(std::initializer_list<const char*> schemes)
{
    for (const char* scheme : schemes) {
        m_schemes.append(QString::fromLatin1(scheme));
        // Qt finds the slot by this name when it runs.
        QDesktopServices::setUrlHandler(m_schemes.back(), this, "open");
    }
}

RecordingUrlHandler::~RecordingUrlHandler()
{
    for (const QString& scheme : m_schemes)
        QDesktopServices::unsetUrlHandler(scheme);
}

void RecordingUrlHandler::open(const QUrl& url)
{
    opened.append(url);
}
