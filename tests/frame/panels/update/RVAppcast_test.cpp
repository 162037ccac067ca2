// The update download against a server on this machine with canned replies, and the
// judgement of replies; nothing reaches outside the machine.
#include "frame/panels/update/RVAppcast.h"

#include <gtest/gtest.h>

#include <QNetworkAccessManager>
#include <QSignalSpy>

#include "frame/panels/update/RVAppcastReply.h"
#include "tests/frame/panels/update/LoopbackServer.h"

namespace {

// Covers two stages: RVAppcast downloads a feed within limits on address, size, redirects and
// time, and RVAppcastReply turns the received bytes into a state, a note and a link. The download
// tests register canned responses on a loopback server and run Fetch, which blocks until the
// download has ended and leaves the RVAppcast in place for inspection. The judgement and version
// tests need no network, since they pass the bytes or version texts directly.
class RVAppcastTest : public testing::Test {
protected:
    // Runs one download of the path to its end.
    bool Fetch(const QString& path)
    {
        // A new object for every run keeps the reply and result of one path from being taken for
        // those of the next.
        appcast = std::make_unique<RVAppcast>(network);
        appcast->userAgent = QStringLiteral("PloraVine/2.1.3.1200");
        // Short enough that a path the server never answers ends well inside the five seconds
        // waited below.
        appcast->timeoutMillis = 500;
        QSignalSpy ended(appcast.get(), &RVAppcast::finished);
        EXPECT_TRUE(appcast->fetchAppcastFromURL(server.Url(path)));
        // wait() only accepts a signal that arrives while it is waiting, so the end has to be
        // reported from the event loop and not from within fetchAppcastFromURL.
        EXPECT_TRUE(ended.wait(5000));
        return appcast->success();
    }

    // The download works on the network manager passed to it, so it is declared after the manager
    // and destroyed before it.
    LoopbackServer server;
    QNetworkAccessManager network;
    std::unique_ptr<RVAppcast> appcast;
};

TEST_F(RVAppcastTest, AReplyIsFetchedWithTheUserAgentAndKeptInMemory)
{
    const QByteArray body = Plist("2.2.0.1", "Pro", "https://example.org/get");
    server.responses[QStringLiteral("/feed/ok")] = Ok(body);
    server.responses[QStringLiteral("/moved")] = Redirect(QStringLiteral("/feed/ok"));
    ASSERT_TRUE(Fetch(QStringLiteral("/feed/ok")));
    EXPECT_EQ(appcast->reply(), body);
    // Checked before the second fetch, because the server keeps only the latest request.
    EXPECT_TRUE(server.lastRequest.startsWith("GET /feed/ok "));
    EXPECT_TRUE(server.lastRequest.contains("User-Agent: PloraVine/2.1.3.1200"));
    EXPECT_TRUE(Fetch(QStringLiteral("/moved"))) << "a redirect within this machine is followed";
    EXPECT_EQ(appcast->reply(), body);
}

TEST_F(RVAppcastTest, EveryBadDownloadEndsAsAFailure)
{
    server.responses[QStringLiteral("/error")] = "HTTP/1.1 500 Internal Server Error\r\nContent-Length: 0\r\n\r\n";
    // One byte over the limit, the smallest body that must be turned down.
    server.responses[QStringLiteral("/huge")] = Ok(QByteArray(RVAppcastReply::kMaxBytes + 1, 'x'));
    server.responses[QStringLiteral("/away")] = Redirect(QStringLiteral("http://example.org/feed"));
    server.responses[QStringLiteral("/loop")] = Redirect(QStringLiteral("/loop"));
    // "/silent" has no entry among the responses, so the server reads the request and leaves it
    // open until the timeout ends it. "/loop" redirects to itself and must be given up rather than
    // followed forever.
    for (const char* path : {"/error", "/huge", "/away", "/loop", "/silent"}) {
        EXPECT_FALSE(Fetch(QLatin1String(path))) << path;
        // A failure keeps nothing, not even the part of an oversized body that had already
        // arrived.
        EXPECT_TRUE(appcast->reply().isEmpty()) << path;
    }
}

TEST(RVAppcastSafety, OnlyHttpsOrThisMachinesHttpIsFetched)
{
    QNetworkAccessManager network;
    RVAppcast appcast(network);
    // A refused address is reported by the return value at once, so there is no finished signal to
    // wait for.
    EXPECT_FALSE(appcast.fetchAppcastFromURL(QUrl(QStringLiteral("http://example.org/feed"))));
    EXPECT_FALSE(appcast.fetchAppcastFromURL(QUrl()));
    EXPECT_TRUE(RVAppcast::isSafe(QUrl(QStringLiteral("https://example.org/feed"))));
    EXPECT_TRUE(RVAppcast::isSafe(QUrl(QStringLiteral("http://localhost:8080/feed"))));
    EXPECT_FALSE(RVAppcast::isSafe(QUrl(QStringLiteral("ftp://example.org/feed"))));
    EXPECT_FALSE(RVAppcast::isSafe(QUrl(QStringLiteral("file:///etc/passwd"))));
}

TEST(RVAppcastReplyTest, AReplyIsJudgedAgainstTheRunningVersion)
{
    const QString running = QStringLiteral("2.1.3.1200");
    struct Row {
        const char* name;
        QByteArray reply;
        RVAppcastReply::State state;
    };
    const Row rows[] = {
        {"equal version", Plist("2.1.3.1200", "Pro", "https://example.org"), RVAppcastReply::UpToDate},
        {"older version", Plist("2.1.2.9999", "Pro", "https://example.org"), RVAppcastReply::UpToDate},
        {"newer by number, not by text", Plist("2.1.10.0", "Pro", "https://example.org"),
         RVAppcastReply::UpdateAvailable},
        {"empty product type", Plist("9.0", "", "https://example.org"), RVAppcastReply::Error},
        {"no link", Plist("9.0", "Pro", ""), RVAppcastReply::Error},
        {"a link of another scheme", Plist("9.0", "Pro", "javascript:alert(1)"), RVAppcastReply::Error},
        {"a version that is no version", Plist("nine", "Pro", "https://example.org"), RVAppcastReply::Error},
        {"not a property list", "<html>gateway</html>", RVAppcastReply::Error},
        {"empty", "", RVAppcastReply::Error},
    };
    for (const Row& row : rows)
        EXPECT_EQ(RVAppcastReply::evaluate(row.reply, running, QStringLiteral("en_US")).state, row.state) << row.name;

    // The reply has only a de_DE entry while en_US is asked for, so the note and the link must
    // both fall back to the entry that exists.
    const RVAppcastReply german =
        RVAppcastReply::evaluate(Plist("3.0", "Pro", "example.org/get", "de_DE"), running, QStringLiteral("en_US"));
    EXPECT_EQ(german.state, RVAppcastReply::UpdateAvailable) << "another locale's entry serves";
    EXPECT_EQ(german.note, QStringLiteral("Faster maps"));
    EXPECT_EQ(german.link, QStringLiteral("http://example.org/get")) << "a link without a scheme is a web address";
}

TEST(RVAppcastReplyTest, VersionsCompareNumberByNumber)
{
    EXPECT_EQ(RVAppcastReply::compareVersions("2.1.3.1200", "2.1.10.0"), -1);
    EXPECT_EQ(RVAppcastReply::compareVersions("2.1.10.0", "2.1.3.1200"), 1);
    // Numbers missing at the end count as 0, so 2.1 equals 2.1.0.0.
    EXPECT_EQ(RVAppcastReply::compareVersions("2.1", "2.1.0.0"), 0);
    // An empty part, a negative number or an empty text gives no result instead of 0, which a
    // caller would take for equal versions.
    EXPECT_EQ(RVAppcastReply::compareVersions("2..1", "2.1"), std::nullopt);
    EXPECT_EQ(RVAppcastReply::compareVersions("2.-1", "2.1"), std::nullopt);
    EXPECT_EQ(RVAppcastReply::compareVersions("", "2.1"), std::nullopt);
}

}  // namespace
