// Starts that find what other stations left: a second new station starting at the same moment on
// the same program folder, and the journals of a save that a stopped station left half done. A
// start tells the clerk only what is true, and here nothing is.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/db/catalogue.h"
#include "platform/db/db.h"
#include "platform/os/paths.h"
#include "platform/os/station.h"
#include "platform/ui/program.h"
#include "platform/ui/registry.h"
#include "platform/ui/runtime.h"
#include "support/screens.h"

namespace pelk::shell {
namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFile(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

class StartAfterStop : public test::ScreenTest {
protected:
    void start() {
        ui::markProgramStarted();
        ui::runEvent([] { ui::program().startUp(); });
    }
    // Back to no form loaded, for the next start.
    static void stop() {
        ui::forms().unloadAllSilently();
        ui::resetProgramState();
    }
};

// ---- Two new stations at once

// Both stations make the stores and load the network settings, which set the new station's server
// path, and make the master access code, at the same moment: the settings keep one row, and of
// the two only the station whose code stands tells it, and nothing else is told.
TEST_F(StartAfterStop, TwoNewStationsStartedAtTheSameMomentTellNothing) {
    constexpr int kRounds = 20;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE(round);
        fs::path shared = root_.path() / ("together-" + std::to_string(round));
        fs::create_directories(shared);
        int go[2];
        ASSERT_EQ(pipe(go), 0);
        pid_t stations[2];
        for (int s = 0; s < 2; ++s) {
            stations[s] = fork();
            ASSERT_GE(stations[s], 0);
            if (stations[s] == 0) {
                close(go[1]);
                os::setRootFolder(shared);
                host().whileWaiting([] { ui::forms().byName("frmRegister").Unload(); });
                char c;
                // Both wait here until the test lets them go together.
                (void)!read(go[0], &c, 1);
                start();
                std::string told;
                for (const std::string& p : prompts()) told += p + "\n";
                writeFile(shared / ("told-" + std::to_string(s)), told);
                bool toldCode =
                    prompts().size() == 1 && prompts()[0].starts_with("This station's master access code is ");
                _exit(told.empty() ? 0 : toldCode ? 2 : 1);
            }
        }
        close(go[0]);
        close(go[1]);
        int toldCode = 0;
        for (int s = 0; s < 2; ++s) {
            int status = 0;
            ASSERT_EQ(waitpid(stations[s], &status, 0), stations[s]);
            EXPECT_TRUE(WIFEXITED(status) && (WEXITSTATUS(status) == 0 || WEXITSTATUS(status) == 2))
                << "station " << s << " told: " << readFile(shared / ("told-" + std::to_string(s)));
            toldCode += WIFEXITED(status) && WEXITSTATUS(status) == 2;
        }
        EXPECT_EQ(toldCode, 1) << readFile(shared / "told-0") << readFile(shared / "told-1");
        os::setRootFolder(shared);
        EXPECT_EQ(count("DOZA98.mdb", "tbSet"), 1);
        EXPECT_EQ(field("DOZA98.mdb", "tbSet", "True", "SetP"), "\\\\SERVER\\");
        os::setRootFolder(root_.path());
    }
}

// ---- A save cut short

// The stores a station wrote in a save over several stores, their journals and the save's
// super-journal, as the station left them when it was stopped during that save
// (tests/fixtures/db/half_save, made by its make.sh). The journals name the folder they were made
// in; laid into another folder, the names are changed to it, as if made there.
class HalfSave {
public:
    HalfSave() : dir_(fs::path(PELK_TEST_SOURCE_DIR) / "fixtures" / "db" / "half_save") {
        std::string madeIn = readFile(dir_ / "made-in.txt");
        while (!madeIn.empty() && (madeIn.back() == '\n' || madeIn.back() == '\r')) madeIn.pop_back();
        madeIn_ = madeIn;
        for (const auto& entry : fs::directory_iterator(dir_)) {
            std::string name = entry.path().filename().string();
            if (name.ends_with(".mdb") || name.ends_with("-journal") || name.find("-mj") != std::string::npos)
                files_.push_back(name);
        }
    }
    const std::vector<std::string>& files() const { return files_; }

    // Lays the files into the folder (over the stores of the same names).
    void layInto(const fs::path& folder) const {
        std::string from = madeIn_ + "/", to = folder.string() + "/";
        for (const std::string& name : files_) {
            std::string bytes = readFile(dir_ / name);
            if (name.ends_with("-journal"))
                bytes = withSuperJournal(bytes, from, to);
            else if (name.find("-mj") != std::string::npos)
                bytes = withJournals(bytes, from, to);
            writeFile(folder / name, bytes);
        }
    }

private:
    // A journal ends with the super-journal's name, its length, the sum of its bytes and the
    // journal's mark.
    static std::string withSuperJournal(const std::string& journal, const std::string& from, const std::string& to) {
        auto word = [&](std::size_t at) {
            return std::uint32_t(std::uint8_t(journal[at])) << 24 | std::uint32_t(std::uint8_t(journal[at + 1])) << 16 |
                   std::uint32_t(std::uint8_t(journal[at + 2])) << 8 | std::uint32_t(std::uint8_t(journal[at + 3]));
        };
        std::size_t size = journal.size();
        std::uint32_t length = word(size - 16);
        std::string name = journal.substr(size - 16 - length, length);
        if (name.rfind(from, 0) != 0) return journal;
        name = to + name.substr(from.size());
        std::uint32_t sum = 0;
        for (char ch : name) sum += std::uint8_t(ch);
        auto put = [](std::string& out, std::uint32_t v) {
            for (int shift : {24, 16, 8, 0}) out += char((v >> shift) & 0xFF);
        };
        std::string out = journal.substr(0, size - 16 - length) + name;
        put(out, static_cast<std::uint32_t>(name.size()));
        put(out, sum);
        return out + journal.substr(size - 8);
    }
    // A super-journal lists its journals' names, each ended by a zero.
    static std::string withJournals(const std::string& super, const std::string& from, const std::string& to) {
        std::string out;
        for (std::size_t at = 0; at < super.size();) {
            std::size_t end = super.find('\0', at);
            if (end == std::string::npos) end = super.size();
            std::string name = super.substr(at, end - at);
            if (name.rfind(from, 0) == 0) name = to + name.substr(from.size());
            out += name + '\0';
            at = end + 1;
        }
        return out;
    }

    fs::path dir_;
    std::string madeIn_;
    std::vector<std::string> files_;
};

// A station already in use whose last save was cut short: every start rolls the save's journals
// back, tells nothing, and finds the rows as they were before that save, no journal left.
TEST_F(StartAfterStop, AStartAfterAStopDuringASaveTellsNothing) {
    HalfSave half;
    int journals = 0;
    for (const std::string& name : half.files()) journals += name.ends_with("-journal");
    ASSERT_GE(journals, 2) << "the fixture holds the journals of a save over several stores";
    constexpr int kStarts = 40;
    for (int n = 0; n < kStarts; ++n) {
        SCOPED_TRACE(n);
        fs::path root = root_.path() / ("station-" + std::to_string(n));
        os::setRootFolder(root);
        for (const db::Error& e : db::Catalogue::instance().ensureStores()) ADD_FAILURE() << e.message();
        ASSERT_TRUE(os::markSetupDone());
        test::keepMasterCode();
        fs::path folder = os::mapPath(os::programPath("Ordr.mdb")).parent_path();
        half.layInto(folder);
        std::size_t before = prompts().size();
        start();
        std::vector<std::string> told = prompts();
        told.erase(told.begin(), told.begin() + static_cast<long>(before));
        EXPECT_EQ(told, std::vector<std::string>{});
        for (const auto& entry : fs::directory_iterator(folder)) {
            std::string name = entry.path().filename().string();
            EXPECT_FALSE(name.ends_with("-journal") || name.find("-mj") != std::string::npos) << name << " is left";
        }
        // As the first save left them: the second, cut short, is not there.
        EXPECT_EQ(count("Ordr.mdb", "tblZu_Order", "Room = '104'"), 1);
        EXPECT_EQ(field("Ordr.mdb", "tblZu_Order", "Room = '104'", "Receive"), "(null)");
        EXPECT_EQ(count("Ordr.mdb", "tblDetail"), 1);
        EXPECT_EQ(field("ZuReserv.mdb", "tblReserv", "sLast_na = 'Lee'", "szID_nu"), "P77");
        stop();
        if (HasFailure()) break;
    }
    os::setRootFolder(root_.path());
}

// The super-journal a run killed after its stores were rolled back leaves, named by no journal: the
// program's start removes it, in whatever way the start is run (the window's host, a road).
TEST_F(StartAfterStop, AStartRemovesTheSuperJournalsAKilledRunLeft) {
    ASSERT_TRUE(os::markSetupDone());
    test::keepMasterCode();
    const fs::path folder = os::mapPath(os::programPath("Ordr.mdb")).parent_path();
    const fs::path left = folder / "Ordr.mdb-mj1A2B3C94F";
    writeFile(left, "Ordr.mdb-journal");
    fs::last_write_time(left, fs::file_time_type::clock::now() - std::chrono::minutes(5));
    start();
    EXPECT_FALSE(fs::exists(left));
    stop();
}

}  // namespace
}  // namespace pelk::shell
