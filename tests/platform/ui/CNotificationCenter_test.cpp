// The notification centre: which observers a notification reaches and in which order,
// and that observers removed, added or destroyed while a notification is delivered are
// never called for it afterwards.
#include "platform/ui/CNotificationCenter.h"

#include <gtest/gtest.h>

#include <QObject>
#include <memory>
#include <string>
#include <vector>

namespace {

// Only the addresses of these two serve, as the identities of senders; their values are not read.
int gSender;
int gOtherSender;

TEST(NotificationCenterTest, ObserverSeesItsNameFromItsSender)
{
    // An empty watched name and a null watched object are wildcards. The null works on the
    // observer's side only: a notification posted without a sender does not reach an observer that
    // asked for a particular one.
    const struct {
        const char* label;
        const char* watchedName;
        const void* watchedObject;
        const char* postedName;
        const void* postedObject;
        bool reached;
    } cases[] = {
        {"same name, any sender", "kA", nullptr, "kA", &gSender, true},
        {"same name, no sender", "kA", nullptr, "kA", nullptr, true},
        {"other name", "kA", nullptr, "kB", nullptr, false},
        {"name differs in case", "kA", nullptr, "KA", nullptr, false},
        {"every name", "", nullptr, "kB", &gSender, true},
        {"its sender", "kA", &gSender, "kA", &gSender, true},
        {"another sender", "kA", &gSender, "kA", &gOtherSender, false},
        {"its sender, posted without one", "kA", &gSender, "kA", nullptr, false},
        {"every name of its sender", "", &gSender, "kB", &gSender, true},
    };
    for (const auto& c : cases) {
        // A fresh centre for each row keeps the observers of earlier rows from being counted.
        CNotificationCenter center;
        int calls = 0;
        center.AddObserver(nullptr, c.watchedName, c.watchedObject, [&](const PlvNotification&) { ++calls; });
        center.Post(c.postedName, c.postedObject);
        EXPECT_EQ(calls, c.reached ? 1 : 0) << c.label;
    }
}

TEST(NotificationCenterTest, ObserversAreCalledInTheOrderAddedWithWhatWasPosted)
{
    CNotificationCenter center;
    std::vector<std::string> calls;
    center.AddObserver(nullptr, "kSheet", nullptr, [&](const PlvNotification& n) {
        calls.push_back("first " + n.userInfo.value("tab").toString().toStdString());
        EXPECT_EQ(n.object, &gSender);
    });
    // The id is kept because this observer has no context object through which it could be
    // removed.
    const auto second =
        center.AddObserver(nullptr, "kSheet", nullptr, [&](const PlvNotification&) { calls.push_back("second"); });
    center.AddObserver(nullptr, "", nullptr, [&](const PlvNotification&) { calls.push_back("any"); });

    center.Post("kSheet", &gSender, {{"tab", 2}});
    center.RemoveObserver(second);
    // Removing an id that is already gone must do nothing; the observer added after it is still
    // called by the next post.
    center.RemoveObserver(second);
    center.Post("kSheet", &gSender, {{"tab", 3}});
    // The first post reaches all three in the order they were added, the one for every name
    // included. The second skips the removed observer and leaves the others in order.
    EXPECT_EQ(calls, (std::vector<std::string>{"first 2", "second", "any", "first 3", "any"}));
}

TEST(NotificationCenterTest, ChangesDuringDeliveryHoldFromThatMomentOn)
{
    CNotificationCenter center;
    std::vector<std::string> calls;
    // Both ids are declared ahead of the handlers, which capture them by reference. They are
    // filled in by the time Post runs a handler.
    CNotificationCenter::ObserverId self = 0;
    CNotificationCenter::ObserverId later = 0;
    // Removes itself and the next observer; what it captured must live until it returns.
    const std::string tag(64, 'x');
    // The tag is captured by value, so it lives inside the handler. Its 64 characters are read
    // after the handler has removed itself, which works only if the centre keeps a running handler
    // alive.
    self = center.AddObserver(nullptr, "kA", nullptr, [&, tag](const PlvNotification&) {
        center.RemoveObserver(self);
        center.RemoveObserver(later);
        // An observer added during a delivery waits for the next post, or it would already appear
        // in this one.
        center.AddObserver(nullptr, "kA", nullptr, [&](const PlvNotification&) { calls.push_back("added"); });
        calls.push_back("self " + std::to_string(tag.size()));
    });
    later = center.AddObserver(nullptr, "kA", nullptr, [&](const PlvNotification&) { calls.push_back("later"); });

    center.Post("kA");
    center.Post("kA");
    // The first post yields only "self 64": the later observer was removed before its turn and the
    // added one came too late. The second post finds just the added one.
    EXPECT_EQ(calls, (std::vector<std::string>{"self 64", "added"}));
}

TEST(NotificationCenterTest, ObserverGoesWithItsContext)
{
    CNotificationCenter center;
    std::vector<std::string> calls;
    auto first = std::make_unique<QObject>();
    auto second = std::make_unique<QObject>();
    QObject kept;
    // The first observer's handler deletes the second's context mid-delivery.
    center.AddObserver(first.get(), "kA", nullptr, [&](const PlvNotification&) {
        calls.push_back("first");
        // Destroying the context drops its observer at once, though that observer was next in line
        // for the notification now being delivered.
        second.reset();
    });
    center.AddObserver(second.get(), "kA", nullptr, [&](const PlvNotification&) { calls.push_back("second"); });
    center.AddObserver(&kept, "kA", nullptr, [&](const PlvNotification&) { calls.push_back("kept"); });
    center.AddObserver(&kept, "kB", nullptr, [&](const PlvNotification&) { calls.push_back("kept B"); });

    center.Post("kA");
    first.reset();
    center.Post("kA");
    // Removes both observers bound to this context, whatever name they watch, so neither of the
    // last two posts reaches anyone.
    center.RemoveObservers(&kept);
    center.Post("kA");
    center.Post("kB");
    // The first post gives "first" and "kept", the second, with both other contexts gone, only
    // "kept".
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "kept", "kept"}));
}

TEST(NotificationCenterTest, HandlerMayPostAgain)
{
    CNotificationCenter center;
    std::vector<std::string> calls;
    center.AddObserver(nullptr, "kOuter", nullptr, [&](const PlvNotification&) {
        calls.push_back("outer");
        // The inner post is delivered in full before this call returns, so "inner" comes between
        // the two outer observers. The outer delivery then has to pick up where it stopped.
        center.Post("kInner");
    });
    center.AddObserver(nullptr, "kInner", nullptr, [&](const PlvNotification&) { calls.push_back("inner"); });
    center.AddObserver(nullptr, "kOuter", nullptr, [&](const PlvNotification&) { calls.push_back("outer 2"); });

    center.Post("kOuter");
    EXPECT_EQ(calls, (std::vector<std::string>{"outer", "inner", "outer 2"}));
}

}  // namespace
