// Notifications posted when idle, on widgets of the offscreen platform: a burst of
// notifications of one name and object, from real key events, posts once after the
// events, another object's is posted too, and an observer bound to a widget goes with it.
#include "platform/ui/CNotificationQueue.h"

#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/CNotificationCenter.h"

namespace {

// Long enough for a loaded machine; the queue needs a single pass of the event loop.
constexpr int kWaitMillis = 5000;

int gQueueSender;
int gSecondWindow;

// A text field that asks for a refresh on every key, as the map window's editors do.
class RefreshingField : public QLineEdit {
    Q_OBJECT
public:
    explicit RefreshingField(CNotificationQueue& queue) : m_queue(queue) {}

Q_SIGNALS:
    void refreshAsked();

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        QLineEdit::keyPressEvent(event);
        m_queue.EnqueueWhenIdle({"kRefresh", this, {{"text", text()}}});
        Q_EMIT refreshAsked();
    }

private:
    CNotificationQueue& m_queue;
};

TEST(NotificationQueueTest, SameNameAndObjectWaitingOnceAndPostedAfterTheEvents)
{
    CNotificationCenter center;
    CNotificationQueue queue(center);
    std::vector<std::string> posted;
    center.AddObserver(nullptr, "", nullptr, [&](const PlvNotification& n) {
        posted.push_back(n.name.toStdString() + (n.object == &gQueueSender ? " first" : " later"));
    });

    queue.EnqueueWhenIdle({"kA", &gQueueSender, {}});
    queue.EnqueueWhenIdle({"kB", nullptr, {}});
    queue.EnqueueWhenIdle({"kA", &gQueueSender, {}});
    EXPECT_TRUE(posted.empty());
    EXPECT_TRUE(queue.IsWaiting("kA", &gQueueSender));
    EXPECT_FALSE(queue.IsWaiting("kA", nullptr));

    ASSERT_TRUE(QTest::qWaitFor([&] { return !posted.empty(); }, kWaitMillis));
    EXPECT_EQ(posted, (std::vector<std::string>{"kA first", "kB later"}));
    EXPECT_FALSE(queue.IsWaiting("kA", &gQueueSender));
}

// Two windows ask for their own refresh in one pass: each window's observers hear their
// own, though the name is the same.
TEST(NotificationQueueTest, AnotherObjectsNotificationOfTheNameIsPostedToo)
{
    CNotificationCenter center;
    CNotificationQueue queue(center);
    int first = 0;
    int other = 0;
    center.AddObserver(nullptr, "kRefresh", &gQueueSender, [&](const PlvNotification&) { ++first; });
    center.AddObserver(nullptr, "kRefresh", &gSecondWindow, [&](const PlvNotification&) { ++other; });

    queue.EnqueueWhenIdle({"kRefresh", &gQueueSender, {}});
    queue.EnqueueWhenIdle({"kRefresh", &gSecondWindow, {}});
    ASSERT_TRUE(QTest::qWaitFor([&] { return first > 0 && other > 0; }, kWaitMillis));
    EXPECT_EQ(first, 1);
    EXPECT_EQ(other, 1);
}

TEST(NotificationQueueTest, EnqueuedWhilePostingIsPostedLater)
{
    CNotificationCenter center;
    CNotificationQueue queue(center);
    int posts = 0;
    center.AddObserver(nullptr, "kA", nullptr, [&](const PlvNotification&) {
        if (++posts < 3)
            queue.EnqueueWhenIdle({"kA", nullptr, {}});
        EXPECT_EQ(queue.IsWaiting("kA", nullptr), posts < 3);
    });

    queue.EnqueueWhenIdle({"kA", nullptr, {}});
    ASSERT_TRUE(QTest::qWaitFor([&] { return posts == 3; }, kWaitMillis));
    QTest::qWait(20);
    EXPECT_EQ(posts, 3);
}

TEST(NotificationQueueTest, KeysTypedIntoAWidgetAskForOneRefresh)
{
    CNotificationCenter center;
    CNotificationQueue queue(center);
    auto field = std::make_unique<RefreshingField>(queue);
    std::vector<QString> refreshes;
    center.AddObserver(field.get(), "kRefresh", field.get(),
                       [&](const PlvNotification& n) { refreshes.push_back(n.userInfo.value("text").toString()); });
    field->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(field.get()));
    int asked = 0;
    QObject::connect(field.get(), &RefreshingField::refreshAsked, [&] { ++asked; });

    QTest::keyClicks(field.get(), "map");
    EXPECT_EQ(asked, 3);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !refreshes.empty(); }, kWaitMillis));
    // The waiting notification is the one the first key made.
    EXPECT_EQ(refreshes, (std::vector<QString>{"m"}));

    // Deleted, the field is not called again, though its old address posts.
    const void* sender = field.get();
    field.reset();
    center.Post("kRefresh", sender);
    EXPECT_EQ(refreshes.size(), 1u);
}

}  // namespace

#include "CNotificationQueue_test.moc"
