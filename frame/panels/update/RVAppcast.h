// One download of the update description: a GET of the feed address with the program's
// user agent, past any cache, within a time limit, following redirects only to an
// equally safe address and only a few times, and keeping at most a small reply in
// memory. Only https is fetched, and http only from this machine.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;

class RVAppcast : public QObject {
    Q_OBJECT
public:
    static constexpr int kMaxRedirects = 5;
    static constexpr int kTimeoutMillis = 30000;

    explicit RVAppcast(QNetworkAccessManager& network, QObject* parent = nullptr);
    ~RVAppcast() override;

    QString userAgent;
    // The time limit of the whole transfer; tests shorten it.
    int timeoutMillis = kTimeoutMillis;

    // Starts the download; false, and nothing requested, for an address that is not safe
    // to fetch.
    bool fetchAppcastFromURL(const QUrl& url);
    bool success() const { return m_success; }
    // The reply, once the download succeeded.
    const QByteArray& reply() const { return m_reply; }

    // An address a check may fetch: https, or http to this machine.
    static bool isSafe(const QUrl& url);

Q_SIGNALS:
    // The download ended; success() tells how.
    void finished();

private:
    void OnReadyRead();
    void OnRedirected(const QUrl& url);
    void OnFinished();
    void Fail();

    QNetworkAccessManager& m_network;
    QNetworkReply* m_download = nullptr;
    QUrl m_url;
    QByteArray m_reply;
    int m_redirects = 0;
    bool m_success = false;
    bool m_failed = false;
};
