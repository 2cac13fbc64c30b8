// The veto of a handler reaches the code that delivered the event, also when
// events are delivered inside a handler. (pxEventReturnCode forwards to the
// engine's hub the way these handlers call their own hub.)
#include "event_hub.h"

#include <gtest/gtest.h>

namespace planix {
namespace {

EventHub* hub = nullptr;

void veto_f1(void*, PXHANDLE, int key, int)
{
    if (key == 0x01000030) hub->set_return_code(1);
}

void veto_every_key(void*, PXHANDLE, int, int) { hub->set_return_code(1); }

void quiet_mouse(void* user, PXHANDLE, int, int, double, double) { ++*static_cast<int*>(user); }

void key_inside_mouse(void* user, PXHANDLE, int, int, double, double)
{
    *static_cast<bool*>(user) = hub->deliver(hub->key_down, PXHANDLE{1}, 65, 0);
}

// The hub that the handlers above call is the test's own.
class EventVeto : public ::testing::Test {
protected:
    EventVeto() { hub = &events; }
    ~EventVeto() override { hub = nullptr; }

    EventHub events;
};

TEST_F(EventVeto, HandlerVetoIsReportedToTheDeliverer)
{
    events.key_down = {veto_f1, nullptr};
    EXPECT_TRUE(events.deliver(events.key_down, PXHANDLE{1}, 0x01000030, 0));
    EXPECT_FALSE(events.deliver(events.key_down, PXHANDLE{1}, 65, 0));
}

TEST_F(EventVeto, NoHandlerMeansNoVeto)
{
    EXPECT_FALSE(events.deliver(events.key_down, PXHANDLE{1}, 65, 0));
}

TEST_F(EventVeto, HandlerWithoutReturnCodeDoesNotVeto)
{
    int calls = 0;
    events.mouse_down = {quiet_mouse, &calls};
    EXPECT_FALSE(events.deliver(events.mouse_down, PXHANDLE{1}, 1, 0, 2.0, 3.0));
    EXPECT_EQ(calls, 1);
}

TEST_F(EventVeto, NestedVetoStaysWithTheNestedEvent)
{
    bool inner_vetoed = false;
    events.key_down = {veto_every_key, nullptr};
    events.mouse_down = {key_inside_mouse, &inner_vetoed};
    EXPECT_FALSE(events.deliver(events.mouse_down, PXHANDLE{1}, 1, 0, 0.0, 0.0));
    EXPECT_TRUE(inner_vetoed);
}

TEST_F(EventVeto, ReturnCodeOutsideAHandlerIsIgnored)
{
    int calls = 0;
    events.mouse_down = {quiet_mouse, &calls};
    events.set_return_code(1);
    EXPECT_FALSE(events.deliver(events.mouse_down, PXHANDLE{1}, 1, 0, 0.0, 0.0));
}

}  // namespace
}  // namespace planix
