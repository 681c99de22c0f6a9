// A request to end from outside (a desktop's shut-down sends SIGTERM) with a printout in flight:
// the program's own process ends as its End does, with the end's waits and marks, and the next
// start tells the printout once.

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
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/os/paths.h"
#include "platform/print/printer.h"
#include "platform/print/printers.h"
#include "platform/qt/application.h"
#include "platform/ui/form.h"
#include "platform/ui/program.h"
#include "platform/ui/registry.h"
#include "support/temp_root.h"

namespace pelk::qt {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

class frmEndStation : public ui::Form {
public:
    frmEndStation() { Move(0, 0, 3000, 2000); }
};

// The station: the program run as pelkpos runs it, in the root and against the print server it is
// given; once its first screen has painted, a folio goes to the server, which never answers, and
// the station says so by a file `printing`. What the program's run returned goes to `ended`.
class EndStation : public ::testing::Test {
public:
    void TestBody() override {
        const fs::path root = std::getenv("PELK_END_STATION_ROOT");
        os::setRootFolder(root);
        print::setPrintServer(std::make_shared<print::CupsPrintServer>());
        ui::Program program;
        program.registerForms = [] { ui::forms().registerForm<frmEndStation>("frmEndStation"); };
        program.startUp = [] { ui::forms().get<frmEndStation>().Show(); };
        program.afterFirstPaint = [root] {
            print::setCurrentPrinter(print::PrinterInfo{"front", "ipp://localhost/printers/front", "", "front"});
            print::printer().print("Folio of room 104");
            (void)print::printer().EndDoc("the folio of room 104");
            std::ofstream(root / "printing").flush();
        };
        static int argc = 1;
        static char name[] = "pelkpos";
        static char* argv[] = {name, nullptr};
        const int ran = run(argc, argv, program);
        std::ofstream(root / "ended") << ran;
    }
};

[[maybe_unused]] const bool kStationRegistered = [] {
    if (!std::getenv("PELK_END_STATION_ROOT")) return false;
    ::testing::RegisterTest("EndStation", "PrintsAndIsAskedToEnd", nullptr, nullptr, __FILE__, __LINE__,
                            []() -> ::testing::Test* { return new EndStation; });
    return true;
}();

// A print server that takes a connection into its backlog and never answers, as a hung one does.
class SilentServer {
public:
    SilentServer() {
        socket_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t n = sizeof a;
        ::bind(socket_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::listen(socket_, 16);
        ::getsockname(socket_, reinterpret_cast<sockaddr*>(&a), &n);
        port_ = ntohs(a.sin_port);
    }
    ~SilentServer() { ::close(socket_); }
    std::string address() const { return "127.0.0.1:" + std::to_string(port_); }

private:
    int socket_ = -1;
    int port_ = 0;
};

TEST(ProgramEnd, ASigtermWithAPrintoutInFlightEndsAsEndDoesAndTheNextStartTellsIt) {
    test::TempRoot root;
    SilentServer server;
    const std::string self = fs::read_symlink("/proc/self/exe").string();
    const pid_t station = ::fork();
    ASSERT_GE(station, 0);
    if (station == 0) {
        ::setenv("PELK_END_STATION_ROOT", root.path().c_str(), 1);
        ::setenv("CUPS_SERVER", server.address().c_str(), 1);
        ::execl(self.c_str(), "qt_tests", "--gtest_filter=EndStation.PrintsAndIsAskedToEnd", nullptr);
        ::_exit(127);
    }
    for (int i = 0; i < 600 && !fs::exists(root.path() / "printing"); ++i) std::this_thread::sleep_for(50ms);
    const bool printing = fs::exists(root.path() / "printing");
    ::kill(station, SIGTERM);
    int status = 0;
    ASSERT_EQ(::waitpid(station, &status, 0), station);
    ASSERT_TRUE(printing) << "the station printed nothing";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << (WIFSIGNALED(status) ? "ended by signal " + std::to_string(WTERMSIG(status))
                                : "exit " + std::to_string(status));
    EXPECT_EQ(readFile(root.path() / "ended"), "0") << "the program's run returned, its end done";

    std::vector<fs::path> pdfs;
    for (const auto& e : fs::directory_iterator(os::spoolFolder()))
        if (e.path().extension() == ".pdf") pdfs.push_back(e.path());
    ASSERT_EQ(pdfs.size(), 1u);
    const std::string mark = readFile(print::notPrintedMark(pdfs[0]));
    EXPECT_TRUE(mark.starts_with("The folio of room 104 ")) << "kept, marked: " << mark;
    EXPECT_TRUE(fs::exists(print::untoldMark(pdfs[0]))) << "left for the next start to tell";

    // The next start: its screen is handed the telling, and the spool's untold printout is told once.
    print::onJobFailure([] {});
    (void)print::takeJobFailures();
    EXPECT_EQ(print::tellPrintoutsLeftUnsent(), 1);
    EXPECT_EQ(print::tellPrintoutsLeftUnsent(), 0);
    std::vector<std::string> told = print::takeJobFailures();
    EXPECT_EQ(told, std::vector<std::string>{mark.substr(0, mark.size() - 1)});
    print::onJobFailure(nullptr);
}

}  // namespace
}  // namespace pelk::qt
