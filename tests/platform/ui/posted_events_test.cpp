// Work done off the screen's thread hands what the clerk is told to the screen's thread: it runs
// there as an event of its own, never on the thread that posted it.

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "platform/ui/runtime.h"
#include "platform/ui/scripted_host.h"

using namespace pelk;

TEST(PostedEvents, RunOnTheScreensThreadAtTheNextEventOrDoEventsInOrder) {
    ui::ScriptedSession session;
    const std::thread::id screen = std::this_thread::get_id();
    std::vector<std::string> ran;
    std::atomic<int> woken{0};
    ui::setPostedWaker([&] { ++woken; });
    std::thread([&] {
        ui::postEvent([&] {
            EXPECT_EQ(std::this_thread::get_id(), screen);
            ran.push_back("first");
        });
        ui::postEvent([&] { ran.push_back("second"); });
    }).join();
    EXPECT_EQ(woken, 2) << "the host is woken for each";
    EXPECT_TRUE(ran.empty()) << "nothing runs on the posting thread";
    ui::runEvent([&] { ran.push_back("click"); });
    EXPECT_EQ(ran, (std::vector<std::string>{"click", "first", "second"}));

    ui::setPostedWaker(nullptr);
    ui::postEvent([&] { ui::MsgBox("The folio of room 104 was not printed: the print server does not answer."); });
    ui::DoEvents();
    ui::DoEvents();
    ASSERT_EQ(session.host().messageBoxes().size(), 1u) << "once";
    EXPECT_EQ(session.host().messageBoxes()[0].prompt,
              "The folio of room 104 was not printed: the print server does not answer.");
}
