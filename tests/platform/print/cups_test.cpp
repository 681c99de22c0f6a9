// A clerk's day against a real print server: Debian's cupsd, started here on a loopback port of
// its own with its own folders and a raw queue, stopped and hung between folios and started again.
// Every folio is printed once or told, none lost in silence, and no wait passes the README's bound.

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "print_fixture.h"

namespace pelk::print {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using testing::PrintTest;

std::optional<fs::path> findCupsd() {
    for (const char* dir : {"/usr/sbin", "/usr/local/sbin", "/sbin"}) {
        if (::access((fs::path(dir) / "cupsd").c_str(), X_OK) == 0) return fs::path(dir) / "cupsd";
    }
    return std::nullopt;
}

int freeLoopbackPort() {
    int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t n = sizeof a;
    ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
    ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &n);
    ::close(s);
    return ntohs(a.sin_port);
}

bool accepts(int port) {
    int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<std::uint16_t>(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bool ok = ::connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    ::close(s);
    return ok;
}

// A cupsd of the test's own: its configuration, spool and state under `dir`, listening on
// 127.0.0.1 only, keeping every job's file so the test can see what reached it.
class Cupsd {
public:
    Cupsd(fs::path cupsd, fs::path dir) : cupsd_(std::move(cupsd)), dir_(std::move(dir)), port_(freeLoopbackPort()) {
        for (const char* sub : {"root", "spool", "cache", "state", "tmp", "log"}) fs::create_directories(dir_ / sub);
        std::ofstream(dir_ / "cupsd.conf") << "Listen 127.0.0.1:" << port_
                                           << "\nLogLevel warn\nWebInterface No\nBrowsing No\n"
                                              "PreserveJobFiles Yes\nDefaultAuthType None\n"
                                              "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                                              "<Location /admin>\n  Order allow,deny\n  Allow all\n</Location>\n"
                                              "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n"
                                              "</Policy>\n";
        std::ofstream(dir_ / "cups-files.conf")
            << "ServerRoot " << (dir_ / "root").string() << "\nRequestRoot " << spool().string() << "\nCacheDir "
            << (dir_ / "cache").string() << "\nStateDir " << (dir_ / "state").string() << "\nTempDir "
            << (dir_ / "tmp").string() << "\nErrorLog " << (dir_ / "log/error_log").string() << "\nAccessLog "
            << (dir_ / "log/access_log").string() << "\nPageLog " << (dir_ / "log/page_log").string()
            << "\nFileDevice Yes\n";
    }
    ~Cupsd() {
        if (pid_ > 0) {
            ::kill(pid_, SIGCONT);
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    std::string address() const { return "127.0.0.1:" + std::to_string(port_); }
    fs::path spool() const { return dir_ / "spool"; }

    bool start() {
        pid_ = ::fork();
        if (pid_ == 0) {
            const std::string conf = (dir_ / "cupsd.conf").string(), files = (dir_ / "cups-files.conf").string();
            ::execl(cupsd_.c_str(), "cupsd", "-f", "-c", conf.c_str(), "-s", files.c_str(), nullptr);
            ::_exit(127);
        }
        for (auto until = Clock::now() + 10s; Clock::now() < until; std::this_thread::sleep_for(20ms)) {
            if (accepts(port_)) return true;
        }
        return false;
    }
    // Stopped the way a service is stopped: it ends, and nothing listens any more.
    void stop() {
        ::kill(pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }
    // Hung: it holds its port, takes connections into the backlog and answers nothing.
    void hang() { ::kill(pid_, SIGSTOP); }
    void carryOn() { ::kill(pid_, SIGCONT); }

    // The documents the server took, by their contents.
    std::map<std::string, int> documents() const {
        std::map<std::string, int> out;
        for (const auto& e : fs::directory_iterator(spool())) {
            if (e.path().filename().string().starts_with("d")) ++out[PrintTest::readFile(e.path())];
        }
        return out;
    }

private:
    fs::path cupsd_, dir_;
    int port_;
    pid_t pid_ = -1;
};

// A real print server of the test's own with one queue, "front", that takes what it is given.
class CupsDay : public PrintTest {
protected:
    void SetUp() override {
        PrintTest::SetUp();
        onJobFailure([this] { ++notices; });
        const std::optional<fs::path> cupsd = findCupsd();
        if (!cupsd) GTEST_SKIP() << "cupsd is not installed (scripts/setup installs cups-daemon)";
        server_.emplace(*cupsd, root.path() / "cups");
        ASSERT_TRUE(server_->start()) << "cupsd did not start";
        ::setenv("CUPS_SERVER", server_->address().c_str(), 1);
        ASSERT_EQ(std::system("lpadmin -p front -E -v file:///dev/null -m raw 2>/dev/null"), 0);
        setPrintServer(std::make_shared<CupsPrintServer>());
        warmUp();
    }
    void TearDown() override {
        server_.reset();
        onJobFailure(nullptr);
        PrintTest::TearDown();
        setPrintServer(std::make_shared<RecordingPrintServer>());
        ::unsetenv("CUPS_SERVER");
    }
    Cupsd& server() { return *server_; }
    std::atomic<int> notices{0};

private:
    std::optional<Cupsd> server_;
};

// What the clerk is told of a folio the print server did not answer for, at once or later alike.
std::string notAnswered(const std::string& room) {
    return "The folio of room " + room +
           " was not printed: the print server does not answer. Check that the print server is on, then print it "
           "again.";
}

struct Folio {
    std::string room;
    std::string told;  // what EndDoc said at once
    std::chrono::milliseconds took;
    fs::path pdf;
};

// The day's first printout on the room screen loads the printer settings, whose list of printers
// waits for the print server, then chooses the front printer and prints: against a hung server the
// clerk is told within 3 s in all, naming the folio. A folio the hung server holds when the program
// ends is marked as perhaps not printed and told at the next start, once.
TEST_F(CupsDay, TheDaysFirstPrintoutAgainstAHungServerIsToldWithinThreeSeconds) {
    Cupsd& server = this->server();
    auto choose = [] {
        choosePrinter([](const std::vector<PrinterInfo>& list) { return findFrontPrinter(list, "", "", "front"); });
    };

    server.hang();
    const auto start = Clock::now();
    (void)printers();  // the printer settings' list, loaded for the day's first choice of printer
    choose();
    printer().print("Folio of room 101");
    const std::string told = printer().EndDoc("the folio of room 101");
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
    std::cout << "the day's first folio: " << took.count() << " ms\n";
    EXPECT_LE(took, 3300ms) << "the README promises 3 s";
    EXPECT_EQ(told, notAnswered("101"));
    EXPECT_EQ(PrintTest::readFile(notPrintedMark(journal().documents.back().pdf)), told + "\n");

    server.carryOn();
    ASSERT_TRUE(confirmPrintServer(10s));
    choose();
    printer().print("Folio of room 102");
    ASSERT_EQ(printer().EndDoc("the folio of room 102"), "");
    ASSERT_TRUE(waitForJobs(20s));
    server.hang();
    printer().print("Folio of room 103");
    ASSERT_EQ(printer().EndDoc("the folio of room 103"), "");
    std::this_thread::sleep_for(500ms);  // with the hung server by now
    EXPECT_EQ(keepUnfinishedPrintouts(), 1) << "the program's end";
    server.carryOn();
    ASSERT_TRUE(waitForJobs(20s));
    EXPECT_TRUE(takeJobFailures().empty()) << "nobody is left to tell";
    EXPECT_EQ(tellPrintoutsLeftUnsent(), 1) << "the next start";
    EXPECT_EQ(tellPrintoutsLeftUnsent(), 0) << "once";
    EXPECT_EQ(takeJobFailures(), std::vector<std::string>{"The folio of room 103 may not have been printed: the "
                                                          "program ended while the print server was taking it."});
    EXPECT_EQ(notices, 1);
}

TEST_F(CupsDay, EveryFolioIsPrintedOnceOrToldAndNoWaitPassesTheBound) {
    Cupsd& server = this->server();

    // The room screen's way: the front printer chosen by its name, then the folio printed.
    std::vector<Folio> folios;
    auto print = [&](const std::string& room) {
        const auto start = Clock::now();
        choosePrinter([](const std::vector<PrinterInfo>& list) { return findFrontPrinter(list, "", "", "front"); });
        printer().print("Folio of room " + room);
        std::string told = printer().EndDoc("the folio of room " + room);
        auto took = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
        folios.push_back({room, told, took, journal().documents.back().pdf});
        EXPECT_LE(took, 3500ms) << "room " << room << ": the README promises up to 3 s";
    };

    server.hang();
    print("101");  // the day's first, against a hung server
    server.carryOn();
    print("102");
    ASSERT_TRUE(waitForJobs(20s));
    server.stop();
    print("103");  // the queues it named a moment ago: told once it is known
    ASSERT_TRUE(waitForJobs(20s));
    print("104");  // asked again, so told at once
    ASSERT_TRUE(server.start());
    print("105");
    ASSERT_TRUE(waitForJobs(20s));
    server.hang();
    print("106");  // sent, and the server takes it not within the bound
    ASSERT_TRUE(waitForJobs(20s));
    print("107");
    server.carryOn();
    print("108");
    ASSERT_TRUE(waitForJobs(20s));
    std::this_thread::sleep_for(1s);  // a job the hung server still held would be in by now

    const std::map<std::string, std::string> toldLater{{"103", notAnswered("103")}, {"106", notAnswered("106")}};
    const std::vector<std::string> failures = takeJobFailures();
    std::vector<std::string> expected;
    for (const auto& [room, told] : toldLater) expected.push_back(told);
    EXPECT_EQ(failures, expected) << "each told once";
    EXPECT_EQ(notices, 2);

    const std::map<std::string, int> taken = server.documents();
    for (const Folio& f : folios) {
        const bool printed = f.room == "102" || f.room == "105" || f.room == "108";
        const bool toldNow = f.room == "101" || f.room == "104" || f.room == "107";
        auto it = taken.find(PrintTest::readFile(f.pdf));
        EXPECT_EQ(it == taken.end() ? 0 : it->second, printed ? 1 : 0) << "room " << f.room;
        EXPECT_EQ(f.told, toldNow ? notAnswered(f.room) : "") << "room " << f.room;
        EXPECT_EQ(fs::exists(notPrintedMark(f.pdf)), !printed) << "room " << f.room << ": kept, marked";
        if (!printed) {
            EXPECT_EQ(PrintTest::readFile(notPrintedMark(f.pdf)), notAnswered(f.room) + "\n")
                << "room " << f.room << ": marked with the words the clerk was told";
        }
        std::cout << "room " << f.room << ": " << f.took.count() << " ms\n";
    }
    std::size_t all = 0;
    for (const auto& [contents, n] : taken) all += static_cast<std::size_t>(n);
    EXPECT_EQ(all, 3u) << "nothing sent twice or elsewhere";
}

// The front queue missing when the day starts (a default queue of another name standing by), then
// back, then removed after a good print: no folio goes to a queue the hotel did not choose. Each
// is refused and told by the front printer's name, and kept in the spool marked in those words;
// the one sent while the server still named the queue is told as refused by it.
TEST_F(CupsDay, AFolioWhoseFrontQueueIsMissingGoesNowhereElse) {
    Cupsd& server = this->server();
    ASSERT_EQ(std::system("lpadmin -p other -E -v file:///dev/null -m raw 2>/dev/null && lpadmin -d other"), 0);
    ASSERT_EQ(std::system("lpadmin -x front"), 0);
    setPrintServer(std::make_shared<CupsPrintServer>());  // the day starts
    const std::string missing = "the front printer \"front\" is on no list.";
    auto print = [&](const std::string& room) {
        choosePrinter([](const std::vector<PrinterInfo>& list) { return findFrontPrinter(list, "", "", "front"); },
                      missing);
        printer().print("Folio of room " + room);
        return printer().EndDoc("the folio of room " + room);
    };
    auto refused = [&](const std::string& room) {
        return "The folio of room " + room + " was not printed: " + missing;
    };

    EXPECT_EQ(print("101"), refused("101"));
    const fs::path pdf101 = journal().documents.back().pdf;
    EXPECT_EQ(PrintTest::readFile(notPrintedMark(pdf101)), refused("101") + "\n") << "kept, marked in the same words";

    ASSERT_EQ(std::system("lpadmin -p front -E -v file:///dev/null -m raw 2>/dev/null"), 0);
    setPrintServer(std::make_shared<CupsPrintServer>());  // the next day, the queue made again
    ASSERT_EQ(print("102"), "");
    ASSERT_TRUE(waitForJobs(20s));
    EXPECT_EQ(server.documents(),
              (std::map<std::string, int>{{PrintTest::readFile(journal().documents.back().pdf), 1}}))
        << "the good print, once, and nothing before it";

    ASSERT_EQ(std::system("lpadmin -x front"), 0);
    EXPECT_EQ(print("103"), "") << "the server named the queue a moment ago";
    ASSERT_TRUE(waitForJobs(20s));
    const std::vector<std::string> later = takeJobFailures();
    ASSERT_EQ(later.size(), 1u);
    EXPECT_TRUE(later[0].starts_with("The folio of room 103 was not printed: the print queue front refused it"))
        << later[0];
    EXPECT_EQ(print("104"), refused("104")) << "asked again after the refusal: the queue is gone";
    EXPECT_TRUE(fs::exists(notPrintedMark(journal().documents.back().pdf)));
    ASSERT_TRUE(waitForJobs(20s));
    EXPECT_TRUE(takeJobFailures().empty());

    // The front queue's removal took its finished job's copy with it; the default queue keeps its own.
    EXPECT_TRUE(server.documents().empty()) << "nothing on the default queue";
}

// A good print, the server hung, a folio, then the program's end at once: the folio's own failure
// comes while the end waits for it, when no screen is left to tell it. The next start tells it,
// once, in the words of its mark, whichever way its failure and the end meet.
TEST_F(CupsDay, AFolioTheHungServerHoldsAtTheEndIsToldAtTheNextStartOnce) {
    Cupsd& server = this->server();
    auto print = [](const std::string& room) {
        choosePrinter([](const std::vector<PrinterInfo>& list) { return findFrontPrinter(list, "", "", "front"); });
        printer().print("Folio of room " + room);
        return printer().EndDoc("the folio of room " + room);
    };
    ASSERT_EQ(print("102"), "");
    ASSERT_TRUE(waitForJobs(20s));
    server.hang();
    ASSERT_EQ(print("103"), "");
    const fs::path pdf = journal().documents.back().pdf;
    std::this_thread::sleep_for(1500ms);  // sent, and the hung server holds it
    endOfProgram();
    server.carryOn();
    ASSERT_TRUE(waitForJobs(20s));
    EXPECT_TRUE(takeJobFailures().empty()) << "nobody was left to tell";
    EXPECT_EQ(notices, 0);

    onJobFailure([this] { ++notices; });  // the next start hands the telling to its screen
    EXPECT_EQ(tellPrintoutsLeftUnsent(), 1) << "the next start";
    EXPECT_EQ(tellPrintoutsLeftUnsent(), 0) << "once";
    const std::vector<std::string> told = takeJobFailures();
    ASSERT_EQ(told.size(), 1u);
    EXPECT_TRUE(told[0] == notAnswered("103") ||
                told[0] ==
                    "The folio of room 103 may not have been printed: the program ended while the print "
                    "server was taking it.")
        << told[0];
    EXPECT_EQ(PrintTest::readFile(notPrintedMark(pdf)), told[0] + "\n");
    EXPECT_EQ(notices, 1);
}

}  // namespace
}  // namespace pelk::print
