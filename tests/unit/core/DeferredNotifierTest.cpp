/*
 * Checks that DeferredNotifier calls its factory only when the first message comes, and then only
 * once. That message and every later one go to the single notifier it made.
 */
#include "core/DeferredNotifier.h"

#include "support/Fakes.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

TEST(DeferredNotifier, MakesTheNotificationWithTheFirstMessageOnly)
{
    int made = 0;
    FakeNotifier* notification = nullptr;
    DeferredNotifier notifier([&] {
        ++made;
        auto fake = std::make_unique<FakeNotifier>();
        notification = fake.get();
        return fake;
    });
    EXPECT_EQ(made, 0);

    notifier.notify("first");
    notifier.notify("second");
    EXPECT_EQ(made, 1);
    ASSERT_NE(notification, nullptr);
    EXPECT_EQ(notification->messages, (std::vector<std::string>{"first", "second"}));
}

} // namespace
