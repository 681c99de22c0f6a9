// Every printout's fate: sent once, or told once by its name and kept in the spool marked as not
// printed; the queues asked again after a failure; the program's end with a printout in flight.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/os/paths.h"
#include "print_fixture.h"
#include "support/sanitized.h"

namespace pelk::print {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testing::PrintTest;

// What a process of these tests does at its very end: made before main, so torn down after every
// static the print layer makes, as a print thread still running then would find it.
struct LastWords {
    std::function<void()> say;
    ~LastWords() {
        if (say) say();
    }
} lastWords;

const std::string kNoAnswer =
    "the print server does not answer. Check that the print server is on, then print it again.";

class PrintoutFate : public PrintTest {
protected:
    void SetUp() override {
        PrintTest::SetUp();
        onJobFailure([this] { ++notices; });
        server->setQueues({{"front", "ipp://host/printers/front", "", "front"}});
    }
    void TearDown() override {
        onJobFailure(nullptr);
        PrintTest::TearDown();
    }
    // The room screen's way: the front printer chosen, then the folio printed.
    std::string printFolio(const std::string& room) {
        choosePrinter(
            [](const std::vector<PrinterInfo>& list) { return findPrinterByPort(list, "ipp://host/printers/front"); });
        printer().print("Folio of " + room);
        return printer().EndDoc("the folio of room " + room);
    }
    std::atomic<int> notices{0};
};

// The server answered once and then stopped: the next folio, sent to the queue that answer named,
// is told by its name once and marked in the spool; the queues are asked again, so the one after
// is told at once and goes nowhere; once the server is back, a folio goes to its queue, once.
TEST_F(PrintoutFate, APrintServerThatStopsAfterItAnsweredIsToldOnceAndAskedAgain) {
    ASSERT_EQ(printFolio("101"), "");
    ASSERT_TRUE(waitForJobs(10s));
    ASSERT_EQ(server->jobs().size(), 1u);

    server->setStopped(true);
    EXPECT_EQ(printFolio("104"), "") << "its fate is known off the screen's thread";
    ASSERT_TRUE(waitForJobs(10s));
    const fs::path pdf104 = journal().documents.back().pdf;
    EXPECT_EQ(takeJobFailures(), std::vector<std::string>{"The folio of room 104 was not printed: " + kNoAnswer});
    EXPECT_EQ(notices, 1);
    EXPECT_EQ(PrintTest::readFile(notPrintedMark(pdf104)),
              "The folio of room 104 was not printed: " + kNoAnswer + "\n");
    EXPECT_TRUE(fs::exists(pdf104)) << "kept in the spool";

    EXPECT_FALSE(printServerAnswered()) << "the earlier answer is no longer trusted";
    EXPECT_NE(printFolio("105"), "") << "told at once: its queue is not confirmed";
    ASSERT_TRUE(waitForJobs(10s));
    EXPECT_TRUE(fs::exists(notPrintedMark(journal().documents.back().pdf)));
    EXPECT_TRUE(takeJobFailures().empty()) << "told once, by the screen";

    server->setStopped(false);
    EXPECT_EQ(printFolio("106"), "");
    ASSERT_TRUE(waitForJobs(10s));
    auto jobs = server->jobs();
    ASSERT_EQ(jobs.size(), 2u) << "nothing sent twice, nothing lost in silence";
    EXPECT_EQ(jobs[1].queue, "front");
    EXPECT_EQ(jobs[1].pdf, journal().documents.back().pdf);
    EXPECT_FALSE(fs::exists(notPrintedMark(jobs[1].pdf)));
    EXPECT_TRUE(takeJobFailures().empty());
    EXPECT_EQ(notices, 1);
}

// A queue that refuses while its server answers is named with its reason; the server's queues
// are looked up again and stay chosen.
TEST_F(PrintoutFate, ARefusalNamesThePrintoutTheQueueAndWhy) {
    ASSERT_EQ(printFolio("101"), "");
    ASSERT_TRUE(waitForJobs(10s));
    server->setFailure("printer is out of paper");
    printer().print("Shift");
    EXPECT_EQ(printer().EndDoc("the shift summary"), "");
    ASSERT_TRUE(waitForJobs(10s));
    EXPECT_EQ(takeJobFailures(),
              std::vector<std::string>{"The shift summary was not printed: the print queue front refused it (printer "
                                       "is out of paper). Print it again once the printer is ready."});
    EXPECT_TRUE(printServerAnswered());
    server->setFailure("");
    EXPECT_EQ(printFolio("102"), "");
    ASSERT_TRUE(waitForJobs(10s));
    EXPECT_EQ(server->jobs().back().queue, "front");
}

// A printout with nothing to say it is gone: told as "The printout".
TEST_F(PrintoutFate, APrintoutWithoutANameIsToldAsThePrintout) {
    setCurrentPrinter(PrinterInfo{"Front", "ipp://host/printers/front", "", "front"});
    server->setStopped(true);
    printer().print("x");
    EXPECT_EQ(printer().EndDoc(), "");
    ASSERT_TRUE(waitForJobs(10s));
    EXPECT_EQ(takeJobFailures(), std::vector<std::string>{"The printout was not printed: " + kNoAnswer});
}

// A transcript left without its PDF goes after a while, unless it is marked as not printed: the
// clerk was told it is kept.
TEST_F(PrintoutFate, APrintoutMarkedAsNotPrintedStaysInTheSpool) {
    fs::create_directories(os::spoolFolder());
    const fs::path kept = os::spoolFolder() / "20261212-101500-001.txt",
                   lost = os::spoolFolder() / "20261212-101500-002.txt";
    for (const fs::path& t : {kept, lost}) {
        std::ofstream(t) << "Folio\n";
        fs::last_write_time(t, fs::file_time_type::clock::now() - std::chrono::hours(1));
    }
    fs::path pdf = kept;
    std::ofstream(notPrintedMark(pdf.replace_extension(".pdf"))) << "The folio of room 104 was not printed\n";
    removeSpoolLeftovers();
    EXPECT_TRUE(fs::exists(kept));
    EXPECT_FALSE(fs::exists(lost));
}

// A print server that hangs on a look-up: the clerk waits 3 s in all for a printout, the day's first
// too (the choice of printer and the printing together), and the screen repaints meanwhile. The
// room screen's first printout first loads the printer settings, whose list of printers waits for
// the server: that wait is the printout's, not one more. The clerk is told in the words its mark
// in the spool keeps, naming it.
// The sanitizers' slowdown (some times the 3 s hold's own overhead) widens the slack past the hold,
// and the hung server outlasts that slack as it outlasts the plain one, so a printout that waited
// for the server still fails the bound.
constexpr std::chrono::milliseconds kHungSlack = test::kSanitized ? 2000ms : 500ms;

TEST_F(PrintoutFate, AHungServerHoldsAPrintoutThreeSecondsAndTheScreenRepaints) {
    struct Hung : RecordingPrintServer {
        std::optional<std::vector<PrinterInfo>> queues() override {
            std::this_thread::sleep_for(3s + kHungSlack + 500ms);
            return std::nullopt;
        }
    };
    for (bool settingsLoad : {false, true}) {
        setPrintServer(std::make_shared<Hung>());
        const std::thread::id screen = std::this_thread::get_id();
        int repaints = 0;
        whileWaitingForServer([&] {
            EXPECT_EQ(std::this_thread::get_id(), screen);
            ++repaints;
        });
        const auto start = std::chrono::steady_clock::now();
        if (settingsLoad) (void)printers();
        EXPECT_EQ(choosePrinter([](const std::vector<PrinterInfo>& list) {
                      return findPrinterByPort(list, "ipp://host/printers/front");
                  }),
                  Choice::Unconfirmed);
        printer().print("Folio");
        const std::string told = printer().EndDoc("the folio of room 104");
        const auto waited = std::chrono::steady_clock::now() - start;
        whileWaitingForServer(nullptr);
        EXPECT_EQ(told, "The folio of room 104 was not printed: " + kNoAnswer);
        EXPECT_EQ(PrintTest::readFile(notPrintedMark(journal().documents.back().pdf)), told + "\n");
        EXPECT_GE(waited, 2900ms) << settingsLoad;
        EXPECT_LE(waited, 3s + kHungSlack) << "the README's bound; the settings loaded first: " << settingsLoad;
        EXPECT_GE(repaints, 20);
    }
}

// A print server that takes its time: the program's end waits, then gives the printout up.
class HeldPrintServer : public RecordingPrintServer {
public:
    std::string submit(const std::string& queue, const fs::path& pdf) override {
        std::unique_lock lock(mutex_);
        entered_ = true;
        changed_.notify_all();
        changed_.wait(lock, [&] { return released_; });
        lock.unlock();
        return RecordingPrintServer::submit(queue, pdf);
    }
    void waitEntered() {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return entered_; });
    }
    void release() {
        std::lock_guard lock(mutex_);
        released_ = true;
        changed_.notify_all();
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool entered_ = false, released_ = false;
};

// The end comes while one printout is with the print server and the next is still to be drawn:
// the one not yet sent is kept marked and sent nowhere after; the server's own is left to it,
// marked as perhaps not printed.
TEST_F(PrintoutFate, TheProgramsEndGivesUpWhatIsNotSentAndMarksIt) {
    auto held = std::make_shared<HeldPrintServer>();
    held->setQueues({{"front", "ipp://host/printers/front", "", "front"}});
    setPrintServer(held);
    setCurrentPrinter(PrinterInfo{"Front", "ipp://host/printers/front", "", "front"});
    printer().print("first");
    ASSERT_EQ(printer().EndDoc("the folio of room 101"), "");
    held->waitEntered();
    // The drawing thread is held behind a work of its own, so the second is not drawn yet.
    std::mutex gate;
    std::unique_lock closed(gate);
    detail::runInOrder([&gate] {
        std::lock_guard pass(gate);
        return std::string();
    });
    printer().print("second");
    ASSERT_EQ(printer().EndDoc("the folio of room 102"), "");
    const fs::path second = journal().documents.back().pdf;

    EXPECT_FALSE(waitForJobs(100ms));
    EXPECT_EQ(keepUnfinishedPrintouts(), 2);
    closed.unlock();
    held->release();
    ASSERT_TRUE(waitForJobs(10s));
    ASSERT_EQ(held->jobs().size(), 1u) << "only the one the server had";
    EXPECT_EQ(PrintTest::readFile(notPrintedMark(second)),
              "The folio of room 102 was not printed: the program ended before it was sent.\n");
    EXPECT_EQ(PrintTest::readFile(notPrintedMark(journal().documents.front().pdf)),
              "The folio of room 101 may not have been printed: the program ended while the print server was taking "
              "it.\n");
    EXPECT_TRUE(takeJobFailures().empty()) << "nobody is left to tell";
    EXPECT_EQ(notices, 0);

    // The next start tells each, in its mark's words, once: a start after it finds nothing more to tell.
    EXPECT_EQ(tellPrintoutsLeftUnsent(), 2);
    EXPECT_EQ(tellPrintoutsLeftUnsent(), 0);
    EXPECT_EQ(takeJobFailures(),
              (std::vector<std::string>{"The folio of room 101 may not have been printed: the program ended while the "
                                        "print server was taking it.",
                                        "The folio of room 102 was not printed: the program ended before it was "
                                        "sent."}));
    EXPECT_EQ(notices, 2);
}

// However a printout's failure and the program's end meet, nobody having been told of it, the next
// start tells it once in the words of its mark: a failure kept before the end whose notice found no
// screen, one that comes while the end waits, and one the end gives up on.
TEST_F(PrintoutFate, AFailureNobodyWasToldBeforeTheEndIsToldAtTheNextStart) {
    enum class Meet { FailedBefore, FailsWhileTheEndWaits, GivenUpByTheEnd };
    const std::string refused =
        " was not printed: the print queue front refused it (printer is out of paper). Print it "
        "again once the printer is ready.";
    struct Case {
        Meet meet;
        std::string room, told;
    };
    for (const Case& c : {Case{Meet::FailedBefore, "101", "The folio of room 101" + refused},
                          Case{Meet::FailsWhileTheEndWaits, "102", "The folio of room 102" + refused},
                          Case{Meet::GivenUpByTheEnd, "103",
                               "The folio of room 103 may not have been printed: the program ended while the print "
                               "server was taking it."}}) {
        SCOPED_TRACE(c.room);
        auto held = std::make_shared<HeldPrintServer>();
        held->setQueues({{"front", "ipp://host/printers/front", "", "front"}});
        held->setFailure("printer is out of paper");
        setPrintServer(held);
        setCurrentPrinter(PrinterInfo{"Front", "ipp://host/printers/front", "", "front"});
        printer().print("Folio of " + c.room);
        ASSERT_EQ(printer().EndDoc("the folio of room " + c.room), "");
        const fs::path pdf = journal().documents.back().pdf;
        held->waitEntered();
        std::thread releasing;
        if (c.meet == Meet::FailedBefore) {
            held->release();
            ASSERT_TRUE(waitForJobs(10s));  // kept, its notice posted to a screen that never takes it
        } else if (c.meet == Meet::FailsWhileTheEndWaits) {
            releasing = std::thread([held] {
                std::this_thread::sleep_for(200ms);
                held->release();
            });
        }
        endOfProgram();
        if (releasing.joinable()) releasing.join();
        held->release();
        ASSERT_TRUE(waitForJobs(10s));
        EXPECT_TRUE(takeJobFailures().empty()) << "nobody was left to tell";

        onJobFailure([this] { ++notices; });  // the next start's screen
        notices = 0;
        EXPECT_EQ(tellPrintoutsLeftUnsent(), 1) << "the next start";
        EXPECT_EQ(tellPrintoutsLeftUnsent(), 0) << "once";
        EXPECT_EQ(takeJobFailures(), std::vector<std::string>{c.told});
        EXPECT_EQ(PrintTest::readFile(notPrintedMark(pdf)), c.told + "\n");
        EXPECT_EQ(notices, 1);
    }
}

// The printer a choice must find is missing: that printout, and every one after it until a choice
// finds a printer, is refused in the choice's words and kept marked; none goes to the default
// queue or to the printer chosen before, and the drawer pulse reaches no port. A rule without words
// of its own (the split check's) leaves it so.
TEST_F(PrintoutFate, AChoiceWhosePrinterIsMissingSendsNothingElsewhere) {
    const fs::path device = root.path() / "lp0";
    std::ofstream{device};
    const PrinterInfo receipt{"Receipt", "LPT1:", device.string()};
    setConfiguredPrinters({receipt});
    server->setQueues({{"other", "ipp://host/printers/other", "", "other", "", 0, "", true}});
    setCurrentPrinter(receipt);  // found by an earlier printout
    const std::string missing = "the front printer \"front\" is on no list.";
    auto front = [](const std::vector<PrinterInfo>& list) { return findFrontPrinter(list, "COM1:", "", "front"); };

    EXPECT_EQ(choosePrinter(front, missing), Choice::NoneQualifies);
    for (const char* what : {"the card receipt", "the card receipt"}) {
        printer().print("Card");
        const std::string told = printer().EndDoc(what);
        EXPECT_EQ(told, "The card receipt was not printed: " + missing);
        EXPECT_EQ(PrintTest::readFile(notPrintedMark(journal().documents.back().pdf)), told + "\n");
    }
    EXPECT_EQ(writeToPort(std::string("\x1B\x70\x00\x14\x64", 5)), "The front printer \"front\" is on no list.");
    EXPECT_EQ(choosePrinter(
                  [](const std::vector<PrinterInfo>& list) { return findFrontPrinter(list, "COM1:", "", "*Epson*"); }),
              Choice::NoneQualifies);
    printer().print("Check");
    EXPECT_EQ(printer().EndDoc("the check"), "The check was not printed: " + missing);
    ASSERT_TRUE(waitForJobs(10s));
    EXPECT_TRUE(server->jobs().empty()) << "nothing on the default queue";
    EXPECT_EQ(PrintTest::readFile(device), "") << "nothing on the printer chosen before";
    EXPECT_TRUE(journal().portWrites.empty());
    EXPECT_TRUE(takeJobFailures().empty()) << "each told at once";

    server->setQueues({{"front", "ipp://host/printers/front", "", "front"}});
    setPrintServer(server);  // its queues asked again
    EXPECT_EQ(choosePrinter(front, missing), Choice::Chosen);
    printer().print("Folio");
    EXPECT_EQ(printer().EndDoc("the folio of room 104"), "");
    ASSERT_TRUE(waitForJobs(10s));
    ASSERT_EQ(server->jobs().size(), 1u);
    EXPECT_EQ(server->jobs()[0].queue, "front");
}

// The end waits for a printout still being drawn: it reaches its queue, and nothing is marked.
TEST_F(PrintoutFate, TheProgramsEndWaitsForAPrintoutStillBeingDrawn) {
    setCurrentPrinter(PrinterInfo{"Front", "ipp://host/printers/front", "", "front"});
    warmUp();
    // The drawing thread is busy a while with what was handed to it before.
    detail::runInOrder([] {
        std::this_thread::sleep_for(300ms);
        return std::string();
    });
    printer().print("Folio of 104");
    ASSERT_EQ(printer().EndDoc("the folio of room 104"), "");
    const fs::path pdf = journal().documents.back().pdf;
    endOfProgram();
    ASSERT_EQ(server->jobs().size(), 1u) << "sent before the program ended";
    EXPECT_EQ(server->jobs()[0].pdf, pdf);
    EXPECT_FALSE(fs::exists(notPrintedMark(pdf)));
    EXPECT_EQ(tellPrintoutsLeftUnsent(), 0);
}

// The program ends (its end, then exit and its statics torn down) with its first drawing and the
// printouts behind it held past the end's wait: it ends cleanly, the drawing finishing before
// what it uses is torn down, and each printout is drawn whole or marked as not printed.
TEST_F(PrintoutFate, TheProcessEndsCleanlyWithPrintoutsInFlight) {
    // The child runs the test afresh, in the parent's root, told by the parent (never overwritten).
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    ::setenv("PELK_TEST_PRINT_END_ROOT", root.path().c_str(), 0);
    const fs::path spool = os::spoolFolder();
    EXPECT_EXIT(
        {
            if (fs::path parent = std::getenv("PELK_TEST_PRINT_END_ROOT"); parent != root.path()) {
                fs::remove_all(root.path());
                os::setRootFolder(parent);
            }
            // The drawing is held past the end's wait: the program's first drawing, then the
            // printouts behind it, are still to come when the end has waited.
            detail::runInOrder([] {
                std::this_thread::sleep_for(kEndWait + 500ms);
                return std::string();
            });
            warmUp();
            for (int i = 0; i < 40; ++i) {
                for (int line = 0; line < 200; ++line) printer().print("Room Charge 104   1   89.00");
                (void)printer().EndDoc("the folio of room 104");
            }
            endOfProgram();
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
    ::unsetenv("PELK_TEST_PRINT_END_ROOT");
    int whole = 0, marked = 0;
    for (const auto& e : fs::directory_iterator(spool)) {
        const fs::path p = e.path();
        if (p.extension() != ".txt") continue;
        fs::path pdf = p;
        pdf.replace_extension(".pdf");
        whole += fs::exists(pdf);
        marked += !fs::exists(pdf) && fs::exists(notPrintedMark(pdf));
    }
    EXPECT_EQ(whole + marked, 40) << "none lost in silence";
    EXPECT_EQ(marked, 40) << "those held past the end's wait are kept, marked";
}

// The child's part: a printout held by its print server when the process ends, refused once every
// static made since the process began is torn down; what the print layer then holds is written
// to `last-words` in the root.
void endPastTheStatics() {
    auto held = std::make_shared<HeldPrintServer>();
    held->setQueues({{"front", "ipp://host/printers/front", "", "front"}});
    setPrintServer(held);
    // A name too long to be kept inside the string itself.
    setCurrentPrinter(PrinterInfo{"The front desk printer by the door", "ipp://host/printers/front", "", "front"});
    printer().print("Folio of 104");
    (void)printer().EndDoc("the folio of room 104");
    held->waitEntered();
    const fs::path pdf = journal().documents.back().pdf, file = os::rootFolder() / "last-words";
    lastWords.say = [held, pdf, file] {
        held->setFailure("printer is out of paper");
        held->release();
        const fs::path mark = notPrintedMark(pdf);
        for (int i = 0; i < 500 && !PrintTest::readFile(mark).ends_with("\n"); ++i) std::this_thread::sleep_for(10ms);
        std::this_thread::sleep_for(100ms);
        const std::optional<PrinterInfo> current = currentPrinter();
        std::ofstream out(file);
        out << (current ? current->DeviceName : "(none)") << "\n";
        for (const std::string& told : takeJobFailures()) out << told << "\n";
    };
}

// A print server's refusal that comes when the process is past its end, every static made since it
// began torn down: the print state is still whole, so the printout is still marked and told in its
// words, and the printer chosen is still the one chosen.
TEST_F(PrintoutFate, ThePrintStateOutlivesTheProgramsStatics) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    ::setenv("PELK_TEST_PRINT_END_ROOT", root.path().c_str(), 0);
    const fs::path said = root.path() / "last-words";
    EXPECT_EXIT(
        {
            if (fs::path parent = std::getenv("PELK_TEST_PRINT_END_ROOT"); parent != root.path()) {
                fs::remove_all(root.path());
                os::setRootFolder(parent);
            }
            endPastTheStatics();
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
    ::unsetenv("PELK_TEST_PRINT_END_ROOT");
    EXPECT_EQ(PrintTest::readFile(said),
              "The front desk printer by the door\nThe folio of room 104 was not printed: the print queue front "
              "refused it (printer is out of paper). Print it again once the printer is ready.\n");
}

}  // namespace
}  // namespace pelk::print
