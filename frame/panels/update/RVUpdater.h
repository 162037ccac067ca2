// The daily update check: when the next check is due, one check at a time, and the end
// of each reported to the update panel. A check stores its start time first, fetches the
// reply safely, and hands it over in a private temporary file that is removed once the
// observers have read it. Without a feed address no request is ever made.
#pragma once

#include <QDateTime>
#include <QNetworkAccessManager>
#include <QObject>
#include <QTimer>
#include <QUrl>
#include <functional>
#include <memory>

#include "frame/panels/update/RVHost.h"

class RVAppcast;

class RVUpdater : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 kDaySeconds = 86400;
    // The wait before the next try after the feed's host could not be reached.
    static constexpr qint64 kRetrySeconds = 3600;
    // The notifications of a check's end; the first carries "updateInfo", the path of the
    // reply's file.
    static constexpr const char* kShow = "RVUpdatePanelShow";
    static constexpr const char* kShowError = "RVUpdatePanelShowError";
    static constexpr const char* kLastCheckKey = "kC_PREFERENCE_LASTUPDATECHECK";

    // The host names the feed and keeps the time of the last started check; the user
    // agent is made from its name and version.
    explicit RVUpdater(RVHost host, std::function<QDateTime()> now = &QDateTime::currentDateTimeUtc,
                       QObject* parent = nullptr);
    ~RVUpdater() override;

    // The user agent: the program's name and version in 7-bit text.
    static QString userAgent(const QString& name, const QString& version);

    // The start of the last check, as the host keeps it; invalid when none is stored.
    QDateTime lastUpdateCheckDate() const;

    QString agent;
    // The folder of the reply's temporary file.
    QString tmpFolder;
    // The transfer limit of each download; tests shorten it.
    int timeoutMillis = 30000;
    // Whether the feed's host can be reached now; tests replace it.
    std::function<bool(const QUrl&)> reachable = &RVUpdater::hostReachable;

    bool finished() const { return m_finished; }
    // Milliseconds until the next check; -1 when none is scheduled.
    qint64 nextCheckMillis() const;
    // Replaces the timer: now, or when a day has passed since the last started check.
    void scheduleNextUpdateCheck(bool now);
    // Starts a check unless one runs. Without a feed it reports the error at once.
    void checkForUpdate_();
    // The timer's action: a check when the feed's host can be reached; otherwise nothing
    // is requested or recorded and the next try comes in an hour.
    void checkForUpdatesInBackground();
    // False only when the system's network information says it is offline; a host of
    // this machine, or no network information, lets the check go ahead.
    static bool hostReachable(const QUrl& feed);

private:
    void DownloadFinished();
    void PostReply(const QByteArray& reply);

    RVHost m_host;
    QUrl m_feed;
    std::function<QDateTime()> m_now;
    QNetworkAccessManager m_network;
    std::unique_ptr<RVAppcast> m_appcast;
    QTimer m_checkTimer;
    bool m_finished = true;
};
