/*
 * Downloads one small reply and reports its end through finished(). The reply's signals drive it:
 * OnReadyRead gathers bytes, OnRedirected decides on each redirect, and OnFinished judges the
 * whole. A broken rule goes through Fail, whose abort leads to OnFinished as well, so success and
 * failure end on one path.
 */
#include "frame/panels/update/RVAppcast.h"

#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

#include "frame/panels/update/RVAppcastReply.h"

namespace {

constexpr int kHttpOk = 200;

}  // namespace

RVAppcast::RVAppcast(QNetworkAccessManager& network, QObject* parent) : QObject(parent), m_network(network) {}

RVAppcast::~RVAppcast()
{
    if (m_download != nullptr) {
        // Disconnected first, as abort() emits finished and would call OnFinished on an object
        // being destroyed.
        m_download->disconnect(this);
        m_download->abort();
        m_download->deleteLater();
    }
}

bool RVAppcast::isSafe(const QUrl& url)
{
    if (!url.isValid() || url.host().isEmpty())
        return false;
    if (url.scheme() == QLatin1String("https"))
        return true;
    // A host name does not parse as an address and so is no loopback, which is why localhost is
    // compared by name.
    const QHostAddress address(url.host());
    return url.scheme() == QLatin1String("http") &&
           (address.isLoopback() || url.host().compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0);
}

bool RVAppcast::fetchAppcastFromURL(const QUrl& url)
{
    if (!isSafe(url) || m_download != nullptr)
        return false;
    m_url = url;
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    // Under this policy a redirect waits until OnRedirected emits redirectAllowed.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
    request.setTransferTimeout(timeoutMillis);
    if (!userAgent.isEmpty())
        request.setHeader(QNetworkRequest::UserAgentHeader, userAgent);
    m_success = false;
    m_download = m_network.get(request);
    connect(m_download, &QNetworkReply::readyRead, this, &RVAppcast::OnReadyRead);
    connect(m_download, &QNetworkReply::redirected, this, &RVAppcast::OnRedirected);
    connect(m_download, &QNetworkReply::finished, this, &RVAppcast::OnFinished);
    return true;
}

// The reply is kept only up to its bound; a longer one ends the download as a failure.
void RVAppcast::OnReadyRead()
{
    // Asks for one byte past the limit, so that 65537 bytes show an overlong reply while exactly
    // 65536 still pass.
    m_reply += m_download->read(RVAppcastReply::kMaxBytes + 1 - m_reply.size());
    if (m_reply.size() > RVAppcastReply::kMaxBytes)
        Fail();
}

// A redirect is followed only to a safe address and not from https to plain http.
void RVAppcast::OnRedirected(const QUrl& url)
{
    // A redirect may be relative, so it is resolved against the last address followed.
    const QUrl target = m_url.resolved(url);
    const bool downgrade = m_url.scheme() == QLatin1String("https") && target.scheme() != QLatin1String("https");
    if (++m_redirects > kMaxRedirects || !isSafe(target) || downgrade) {
        Fail();
        return;
    }
    m_url = target;
    Q_EMIT m_download->redirectAllowed();
}

void RVAppcast::Fail()
{
    // Set before abort(), which runs OnFinished at once and clears m_download. Callers must not
    // use m_download afterwards.
    m_failed = true;
    m_download->abort();
}

void RVAppcast::OnFinished()
{
    QNetworkReply* download = m_download;
    m_download = nullptr;
    // Takes the bytes not yet read by OnReadyRead, under the same bound.
    if (!m_failed && download->error() == QNetworkReply::NoError)
        m_reply += download->read(RVAppcastReply::kMaxBytes + 1 - m_reply.size());
    // Only a whole reply of the address itself counts: a redirect left unfollowed is none.
    const int status = download->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    m_success = !m_failed && download->error() == QNetworkReply::NoError && status == kHttpOk &&
                m_reply.size() <= RVAppcastReply::kMaxBytes;
    if (!m_success)
        m_reply.clear();
    // Deleted later, because this runs inside the reply's own signal.
    download->deleteLater();
    Q_EMIT finished();
}
