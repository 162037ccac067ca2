// Stands in for the desktop's handlers of the given address schemes while it lives:
// every address handed to the desktop is recorded instead of opened.
#pragma once

#include <QList>
#include <QObject>
#include <QStringList>
#include <QUrl>
#include <initializer_list>

class RecordingUrlHandler : public QObject {
    Q_OBJECT
public:
    explicit RecordingUrlHandler(std::initializer_list<const char*> schemes = {"http", "https"});
    ~RecordingUrlHandler() override;

    QList<QUrl> opened;

public Q_SLOTS:
    void open(const QUrl& url);

private:
    QStringList m_schemes;
};
