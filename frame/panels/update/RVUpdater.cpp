/*
 * Takes an update check from the timer to the notification that ends it. The single-shot timer or
 * a caller starts a check, which records its start time, sets the timer again and hands the
 * transfer to an RVAppcast. The end arrives in DownloadFinished, which posts either the error or
 * the path of a temporary file holding the reply. m_finished is false between the two and turns a
 * second check away.
 */
#include "frame/panels/update/RVUpdater.h"

#include <QFile>
#include <QHostAddress>
#include <QNetworkInformation>
#include <QTemporaryFile>
#include <algorithm>

#include "frame/panels/update/RVAppcast.h"
#include "platform/ui/CNotificationCenter.h"

// The member order matters: agent is declared before m_host, so it reads the host before the move,
// and m_feed after it, so it reads the moved-in copy.
RVUpdater::RVUpdater(RVHost host, std::function<QDateTime()> now, QObject* parent)
    : QObject(parent),
      agent(userAgent(host.name(), host.version())),
      m_host(std::move(host)),
      m_feed(m_host.feedURL()),
      m_now(std::move(now))
{
    m_checkTimer.setSingleShot(true);
    connect(&m_checkTimer, &QTimer::timeout, this, &RVUpdater::checkForUpdatesInBackground);
    // Without a feed no daily timer runs.
    if (!m_feed.isEmpty())
        scheduleNextUpdateCheck(false);
}

RVUpdater::~RVUpdater() = default;

QString RVUpdater::userAgent(const QString& name, const QString& version)
{
    QString agent;
    // Characters outside 0x20 to 0x7E are dropped, not replaced, so no line break gets into the
    // agent: "Ré/1.0" becomes "R/1.0".
    for (const QChar c : name + QLatin1Char('/') + version)
        if (c.unicode() >= 0x20 && c.unicode() < 0x7F)
            agent += c;
    return agent;
}

QDateTime RVUpdater::lastUpdateCheckDate() const
{
    return m_host.objectForUserDefaultsKey(QString::fromLatin1(kLastCheckKey)).toDateTime();
}

qint64 RVUpdater::nextCheckMillis() const
{
    return m_checkTimer.isActive() ? m_checkTimer.remainingTime() : -1;
}

void RVUpdater::scheduleNextUpdateCheck(bool now)
{
    m_checkTimer.stop();
    const QDateTime last = lastUpdateCheckDate();
    // Without a stored time a full day counts as elapsed, so the check is due at once. A check 20
    // hours ago leaves 86400 - 72000 = 14400 seconds; a stored time in the future makes elapsed
    // negative, and the clamp limits the wait to one day.
    const qint64 elapsed = last.isValid() ? last.secsTo(m_now()) : kDaySeconds;
    const qint64 wait = now ? 0 : std::clamp<qint64>(kDaySeconds - elapsed, 0, kDaySeconds);
    m_checkTimer.start(std::chrono::seconds(wait));
}

void RVUpdater::checkForUpdate_()
{
    if (!m_finished)
        return;
    if (m_feed.isEmpty()) {
        m_checkTimer.stop();
        CNotificationCenter::Default().Post(QString::fromLatin1(kShowError), this);
        return;
    }
    m_finished = false;
    // Stored before scheduling, because the schedule reads this time back to work out the wait.
    m_host.setObject(m_now(), QString::fromLatin1(kLastCheckKey));
    scheduleNextUpdateCheck(false);
    m_appcast = std::make_unique<RVAppcast>(m_network);
    m_appcast->userAgent = agent;
    m_appcast->timeoutMillis = timeoutMillis;
    connect(m_appcast.get(), &RVAppcast::finished, this, &RVUpdater::DownloadFinished);
    if (!m_appcast->fetchAppcastFromURL(m_feed))
        DownloadFinished();
}

void RVUpdater::checkForUpdatesInBackground()
{
    if (!m_feed.isEmpty() && reachable && !reachable(m_feed)) {
        // The stored time stays untouched, so this wait does not count as a check.
        m_checkTimer.start(std::chrono::seconds(kRetrySeconds));
        return;
    }
    checkForUpdate_();
}

bool RVUpdater::hostReachable(const QUrl& feed)
{
    const QString host = feed.host();
    if (host == QLatin1String("localhost") || QHostAddress(host).isLoopback())
        return true;
    if (QNetworkInformation::instance() == nullptr)
        QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability);
    const QNetworkInformation* information = QNetworkInformation::instance();
    return information == nullptr || information->reachability() != QNetworkInformation::Reachability::Disconnected;
}

// The appcast goes once the event loop runs: its own signal is still on the stack.
void RVUpdater::DownloadFinished()
{
    RVAppcast* appcast = m_appcast.release();
    appcast->deleteLater();
    // Set before posting, so that an observer can start a new check from within the notification.
    m_finished = true;
    if (appcast->success())
        PostReply(appcast->reply());
    else
        CNotificationCenter::Default().Post(QString::fromLatin1(kShowError), this);
}

// The reply goes to the panel in a file only this user reads, named by this program and
// removed once the observers have read it; nothing the server names is ever written.
void RVUpdater::PostReply(const QByteArray& reply)
{
    QTemporaryFile file(tmpFolder + QStringLiteral("/update-XXXXXX.plist"));
    // The order counts: an empty folder fails before anything is created at the root, the
    // permissions are set before the first byte is written, and the flush puts the bytes in the
    // file before observers open it by name.
    if (tmpFolder.isEmpty() || !file.open() || !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) ||
        file.write(reply) != reply.size() || !file.flush()) {
        CNotificationCenter::Default().Post(QString::fromLatin1(kShowError), this);
        return;
    }
    CNotificationCenter::Default().Post(QString::fromLatin1(kShow), this,
                                        {{QStringLiteral("updateInfo"), file.fileName()}});
}
