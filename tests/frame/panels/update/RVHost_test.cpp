// The application the update check asks about: the feed its configuration names and
// the preferences it keeps.
#include "frame/panels/update/RVHost.h"

#include <gtest/gtest.h>

namespace {

// Tests RVHost as a plain value built from a configuration map and a pair of preference callbacks.
// The feed address is joined from two configured parts, and stored objects pass through the
// callbacks to wherever the caller keeps them.
TEST(RVHostTest, TheFeedNeedsBothTheAddressAndTheItem)
{
    struct Row {
        const char* name;
        QVariantMap configRes;
        const char* feed;
    };
    // One part alone gives an empty address, not a half-built one. When both are present they are
    // joined by exactly one slash, whether or not the address already ends in one.
    const Row rows[] = {
        {"nothing configured", {}, ""},
        {"the shipped empty pair", {{"RVFeedUrl", ""}, {"RVFeedItem", ""}}, ""},
        {"no item", {{"RVFeedUrl", "https://example.org/updates"}, {"RVFeedItem", ""}}, ""},
        {"no address", {{"RVFeedUrl", ""}, {"RVFeedItem", "feed.plist"}}, ""},
        {"both",
         {{"RVFeedUrl", "https://example.org/updates"}, {"RVFeedItem", "feed.plist"}},
         "https://example.org/updates/feed.plist"},
        {"an address ending in a slash",
         {{"RVFeedUrl", "https://example.org/updates/"}, {"RVFeedItem", "feed.plist"}},
         "https://example.org/updates/feed.plist"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(RVHost(QString(), QString(), row.configRes, {}).feedURL(), QUrl(QString::fromLatin1(row.feed)))
            << row.name;
}

TEST(RVHostTest, StoredValuesGoThroughThePreferencesAndAreNoneWithout)
{
    QVariantMap preferences;
    RVHost host(QStringLiteral("Test"), QStringLiteral("1.0"), {},
                {[&](const QString& key) { return preferences.value(key); },
                 [&](const QVariant& value, const QString& key) { preferences.insert(key, value); }});
    // A key that was never stored answers with an invalid QVariant, which is how a caller tells it
    // from a stored value.
    EXPECT_FALSE(host.objectForUserDefaultsKey(QStringLiteral("when")).isValid());
    host.setObject(42, QStringLiteral("when"));
    EXPECT_EQ(preferences.value(QStringLiteral("when")), QVariant(42));
    EXPECT_EQ(host.objectForUserDefaultsKey(QStringLiteral("when")), QVariant(42));

    // Without callbacks a write is dropped and a later read is invalid, so such a host can be used
    // without checking for them.
    RVHost bare(QString(), QString(), {}, {});
    bare.setObject(42, QStringLiteral("when"));
    EXPECT_FALSE(bare.objectForUserDefaultsKey(QStringLiteral("when")).isValid());
}

}  // namespace
