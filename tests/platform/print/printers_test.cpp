/*
 * Tests how printers are found, listed, chosen and sent jobs. It covers parsing lpstat output and
 * the station's printer list, the printers() collection that puts configured printers before the
 * server's queues, choosing a front printer, and submission through lp. StuckServer and the
 * runCommand test check that a slow server or a hung program holds the caller no longer than its
 * timeout. FakeCups puts shell scripts named lpstat and lp first on PATH for each test and
 * restores PATH afterwards, so CupsPrintServer runs them.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <optional>
#include <thread>

#include "platform/print/command.h"
#include "print_fixture.h"

namespace pelk::print {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testing::PrintTest;

// Each "device for NAME: URI" line becomes a queue whose port is the URI. CRLF endings are
// dropped, other lines are ignored, and a colon inside the name stays in the name.
TEST(Lpstat, QueuesComeWithTheirDeviceUriAsPort) {
    auto q = parseLpstat(
        "device for Front_Desk: usb://EPSON/TM-T88V?serial=123\n"
        "device for laser: ipp://10.0.0.5/printers/laser\r\n"
        "lpstat: some warning\n"
        "device for odd:name: socket://10.0.0.9:9100");
    ASSERT_EQ(q.size(), 3u);
    // A parsed queue has an empty third field and its own name as the queue.
    EXPECT_EQ(q[0], (PrinterInfo{"Front_Desk", "usb://EPSON/TM-T88V?serial=123", "", "Front_Desk"}));
    EXPECT_EQ(q[1].Port, "ipp://10.0.0.5/printers/laser");
    EXPECT_EQ(q[2].DeviceName, "odd:name");
    EXPECT_EQ(q[2].Port, "socket://10.0.0.9:9100");
    // Output with no device lines gives an empty list.
    EXPECT_TRUE(parseLpstat("lpstat: No destinations added.\n").empty());
}

TEST_F(PrintTest, TheCollectionListsConfiguredPrintersThenQueues) {
    server->setQueues({{"laser", "ipp://host/printers/laser", "", "laser"}, {"alpha", "lpd://a", "", "alpha"}});
    setPrintServer(server);
    setConfiguredPrinters({{"Receipt", "C:\\ports\\COM1"}, {"Kitchen", "LPT2:", "/dev/usb/lp1"}});
    // printers() may wait up to 5 seconds for the server's first answer.
    auto list = printers(5s);
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[0].DeviceName, "Receipt");
    EXPECT_EQ(list[1].DeviceName, "Kitchen");
    EXPECT_EQ(list[2].DeviceName, "laser");
    EXPECT_EQ(list[3].DeviceName, "alpha");
    // A second call returns the same list in the same order.
    EXPECT_EQ(printers(), list) << "the order is stable";
}

// A server that answers only when the test lets it.
class StuckServer : public PrintServer {
public:
    // Blocks until release(). free_ is checked under the mutex, so a release made before the wait
    // is not lost.
    std::optional<std::vector<PrinterInfo>> queues() override {
        std::unique_lock lock(mutex_);
        released_.wait(lock, [&] { return free_; });
        return std::vector<PrinterInfo>{{"late", "ipp://late", "", "late"}};
    }
    // Every submission succeeds with an empty reason.
    std::string submit(const std::string&, const fs::path&) override { return {}; }
    void release() {
        std::lock_guard lock(mutex_);
        free_ = true;
        released_.notify_all();
    }

private:
    std::mutex mutex_;
    std::condition_variable released_;
    bool free_ = false;
};

TEST_F(PrintTest, ADeadPrintServerNeverHoldsTheScreen) {
    auto stuck = std::make_shared<StuckServer>();
    setPrintServer(stuck);
    setConfiguredPrinters({{"Receipt", "C:\\ports\\COM1"}});

    auto started = std::chrono::steady_clock::now();
    // The server is blocked, so the 30 ms wait gives up and only the configured printer is listed.
    auto first = printers(30ms);
    auto second = printers(30ms);  // waits for a first answer once, never again
    // Both calls together must take under a second.
    EXPECT_LT(std::chrono::steady_clock::now() - started, 1s);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(second, first);

    // Once the server answers, its queues join the collection.
    stuck->release();
    std::vector<PrinterInfo> later;
    // Polls up to 500 times, 2 ms apart (about a second), until the late queue joins; 0ms means
    // printers() does not wait.
    for (int i = 0; i < 500 && later.size() < 2; ++i) {
        std::this_thread::sleep_for(2ms);
        later = printers(0ms);
    }
    ASSERT_EQ(later.size(), 2u);
    EXPECT_EQ(later[1].DeviceName, "late");
}

TEST(RunCommand, AProgramThatHangsIsKilledAtItsTimeout) {
    auto started = std::chrono::steady_clock::now();
    // sleep 20 against a 100 ms timeout must be reported as started and timed out, and must return
    // well under 5 seconds.
    auto r = detail::runCommand({"sleep", "20"}, 100ms);
    EXPECT_TRUE(r.started);
    EXPECT_TRUE(r.timedOut);
    EXPECT_LT(std::chrono::steady_clock::now() - started, 5s);

    // A program not on PATH reports started as false instead of timing out.
    auto missing = detail::runCommand({"no-such-program-pelk"}, 1s);
    EXPECT_FALSE(missing.started);
}

// Stand-ins for the CUPS clients on PATH, so no real print server is ever asked.
class FakeCups : public ::testing::Test {
protected:
    void SetUp() override {
        bin = root.path() / "bin";
        fs::create_directories(bin);
        // The fake lpstat writes its LC_ALL to lpstat.env, so the locale it ran in can be checked,
        // then prints two device lines.
        write("lpstat", "#!/bin/sh\necho \"$LC_ALL\" > '" + (bin / "lpstat.env").string() +
                            "'\necho 'device for Front: usb://EPSON/TM?serial=1'\n"
                            "echo 'device for laser: ipp://host/printers/laser'\n");
        // The fake lp writes each argument on its own line to lp.args. It fails with a message and
        // exit 1 when the first argument is -dbroken; otherwise it prints a request id.
        write("lp", "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + (bin / "lp.args").string() +
                        "'\n[ \"$1\" = \"-dbroken\" ] && { echo 'lp: The printer or class does not exist.'; exit 1; }\n"
                        "echo 'request id is Front-1 (1 file(s))'\n");
        const char* old = std::getenv("PATH");
        oldPath = old ? old : "";
        // bin goes first on PATH so these scripts are found before any installed client.
        setenv("PATH", (bin.string() + ":" + oldPath).c_str(), 1);
    }
    void TearDown() override { setenv("PATH", oldPath.c_str(), 1); }
    void write(const std::string& name, const std::string& script) {
        std::ofstream(bin / name) << script;
        // 0755 makes the script executable.
        chmod((bin / name).c_str(), 0755);
    }

    test::TempRoot root;
    fs::path bin;
    std::string oldPath;
};

TEST_F(FakeCups, QueuesAreReadFromLpstatInTheCLocale) {
    auto q = CupsPrintServer().queues();
    ASSERT_TRUE(q);
    ASSERT_EQ(q->size(), 2u);
    EXPECT_EQ((*q)[0], (PrinterInfo{"Front", "usb://EPSON/TM?serial=1", "", "Front"}));
    // lpstat ran with LC_ALL set to C.
    EXPECT_EQ(PrintTest::readFile(bin / "lpstat.env"), "C\n");
}

// A stopped scheduler is no answer; a server without queues, or the default named, is one.
TEST_F(FakeCups, AStoppedServerHasNotAnsweredAndTheDefaultQueueIsMarked) {
    write("lpstat", "#!/bin/sh\necho 'lpstat: Scheduler is not running.'\nexit 1\n");
    // "Scheduler is not running" with exit 1 gives no answer (an empty optional). "No destinations
    // added" also exits 1, but it counts as an answer: an empty list.
    EXPECT_FALSE(CupsPrintServer().queues());
    write("lpstat", "#!/bin/sh\necho 'lpstat: No destinations added.'\nexit 1\n");
    ASSERT_TRUE(CupsPrintServer().queues());
    EXPECT_TRUE(CupsPrintServer().queues()->empty());
    // This lpstat answers -d with the default destination, so a4 is marked Default.
    write("lpstat",
          "#!/bin/sh\n[ \"$1\" = -d ] && { echo 'system default destination: a4'; exit 0; }\n"
          "echo 'device for letter: ipp://host/printers/letter'\necho 'device for a4: ipp://host/printers/a4'\n");
    auto q = CupsPrintServer().queues();
    ASSERT_TRUE(q);
    ASSERT_EQ(q->size(), 2u);
    EXPECT_FALSE((*q)[0].Default);
    EXPECT_TRUE((*q)[1].Default);
    // A line that names no default gives an empty name.
    EXPECT_EQ(parseDefaultDestination("no system default destination\n"), "");
}

// The print server is stopped for the first printout to the front printer (an A4 queue found by
// its port) and started again: nothing reaches any queue while it is stopped, the clerk is told,
// and each printout asks again, so the next ones go to the chosen queue, never the default.
TEST_F(PrintTest, APrintServerThatDidNotAnswerIsAskedAgainAndNothingGoesElsewhere) {
    // The fifth field is the paper and the eighth marks the default: letter is the server's
    // default, but the front rule must pick a4.
    server->setQueues({{"letter", "ipp://host/printers/letter", "", "letter", "Letter", 0, "", true},
                       {"a4", "ipp://host/printers/a4", "", "a4", "A4"}});
    server->setStopped(true);
    auto frontRule = [](const std::vector<PrinterInfo>& list) {
        // The front printer is the queue whose port is the a4 URI.
        return findFrontPrinter(list, "ipp://host/printers/a4", "", "");
    };
    // With the server stopped, the front queue cannot be confirmed.
    EXPECT_EQ(choosePrinter(frontRule), Choice::Unconfirmed);
    printer().print("Folio 1");
    EXPECT_EQ(printer().EndDoc(),
              "The printout was not printed: the print server does not answer. Check that the print server is on, "
              "then print it again.");
    ASSERT_TRUE(waitForJobs(std::chrono::seconds(10)));
    // Nothing is submitted while the server is stopped, yet the transcript stays in the spool.
    EXPECT_TRUE(server->jobs().empty());
    EXPECT_FALSE(journal().documents.back().transcript.empty()) << "kept in the spool";

    server->setStopped(false);
    for (const char* folio : {"Folio 2", "Folio 3"}) {
        printer().print(folio);
        EXPECT_EQ(printer().EndDoc(), "");
    }
    EXPECT_EQ(choosePrinter(frontRule), Choice::Chosen);
    printer().print("Folio 4");
    EXPECT_EQ(printer().EndDoc(), "");
    ASSERT_TRUE(waitForJobs(std::chrono::seconds(10)));
    auto jobs = server->jobs();
    // Three jobs, all to a4: Folios 2, 3 and 4. Folio 2 and Folio 3 went there before
    // choosePrinter ran again, and Folio 1 was never submitted.
    ASSERT_EQ(jobs.size(), 3u);
    for (const auto& job : jobs) EXPECT_EQ(job.queue, "a4");
    EXPECT_TRUE(takeJobFailures().empty());

    // A rule no queue of an answering server meets keeps the printer there was, as always.
    EXPECT_EQ(choosePrinter([](const std::vector<PrinterInfo>&) { return std::optional<PrinterInfo>(); }),
              Choice::NoneQualifies);
    EXPECT_EQ(currentPrinter()->Queue, "a4");
}

// With no printer chosen, a printout is laid out on the paper of the server's default queue.
TEST_F(PrintTest, APrintoutToTheDefaultQueueTakesItsPaper) {
    if (std::system("command -v pdfinfo >/dev/null") != 0) GTEST_SKIP() << "poppler-utils is not installed";
    server->setQueues({{"letter", "ipp://host/printers/letter", "", "letter", "Letter"},
                       {"a4", "ipp://host/printers/a4", "", "a4", "A4", 0, "", true}});
    ASSERT_EQ(printers().size(), 2u);
    // With no printer chosen, the paper comes from the queue marked Default, a4.
    EXPECT_EQ(defaultPaper(), "A4");
    printer().print("Folio");
    ASSERT_EQ(printer().EndDoc(), "");
    ASSERT_TRUE(waitForJobs(std::chrono::seconds(10)));
    std::string info;
    if (FILE* p = ::popen(("pdfinfo '" + journal().documents.back().pdf.string() + "'").c_str(), "r")) {
        char buf[4096];
        while (std::size_t n = std::fread(buf, 1, sizeof buf, p)) info.append(buf, n);
        ::pclose(p);
    }
    // 595 x 842 points is the A4 page, so the PDF was laid out on the default queue's paper.
    EXPECT_NE(info.find("595 x 842 pts"), std::string::npos) << info;
    ASSERT_EQ(server->jobs().size(), 1u);
    // An empty queue means the job went to the server's default.
    EXPECT_EQ(server->jobs()[0].queue, "");
}

TEST_F(FakeCups, JobsGoThroughLpAndItsRefusalIsTheReason) {
    CupsPrintServer cups;
    EXPECT_EQ(cups.submit("Front", "/spool/a.pdf"), "");
    // A named queue becomes -dNAME before the file. With no queue only the file is passed, so lp
    // uses its default.
    EXPECT_EQ(PrintTest::readFile(bin / "lp.args"), "-dFront\n/spool/a.pdf\n");
    EXPECT_EQ(cups.submit("", "/spool/b.pdf"), "");
    EXPECT_EQ(PrintTest::readFile(bin / "lp.args"), "/spool/b.pdf\n");
    // lp's own failure message becomes the returned reason.
    EXPECT_EQ(cups.submit("broken", "/spool/c.pdf"), "lp: The printer or class does not exist.");
}

TEST(StationPrinters, OneALineNamePortAndDevice) {
    std::vector<int> bad;
    auto found = parseStationPrinters(
        "# the front desk\nReceipt Printer\tLPT1:\t/dev/usb/lp0\r\n\nKitchen\tUSB001\nno port here\n\tLPT2:\n"
        "a\tb\tc\td\nLast\tCOM1:",
        &bad);
    EXPECT_EQ(found, (std::vector<PrinterInfo>{
                         {"Receipt Printer", "LPT1:", "/dev/usb/lp0"}, {"Kitchen", "USB001"}, {"Last", "COM1:"}}));
    EXPECT_EQ(bad, (std::vector<int>{5, 6, 7}));
    EXPECT_TRUE(parseStationPrinters("").empty());
}

// The program reads the list at its start; a bad line is told once, the good ones still count.
TEST_F(PrintTest, TheStationsPrinterListBecomesTheConfiguredPrinters) {
    // With no list file, loading returns no reason and adds no Receipt printer.
    EXPECT_EQ(loadStationPrinters(), "");
    EXPECT_TRUE(printers(0ms).empty() || printers(0ms).front().DeviceName != "Receipt");
    fs::create_directories(stationPrintersFile().parent_path());
    std::ofstream(root.path() / "drawer");  // the device, plugged in
    std::ofstream(stationPrintersFile()) << "Receipt\tLPT1:\t" << (root.path() / "drawer").string() << "\nbroken\n";
    std::string told = loadStationPrinters();
    EXPECT_NE(told.find("skipped: 2."), std::string::npos) << told;
    ASSERT_FALSE(printers(0ms).empty());
    EXPECT_EQ(printers(0ms).front(), (PrinterInfo{"Receipt", "LPT1:", (root.path() / "drawer").string()}));
    setCurrentPrinter(printers(0ms).front());
    // The loaded printer's device is the drawer file, so the raw byte lands there.
    EXPECT_EQ(writeToPort("\x1B"), "");
    EXPECT_EQ(readFile(root.path() / "drawer"), "\x1B");
}

}  // namespace
}  // namespace pelk::print
