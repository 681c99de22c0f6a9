// The money path of the front desk against the same results read straight through SQLite, on
// fixtures of 0.1, 1 and 10 years of a hotel's business (money_fixtures.h):
//
//   build-…/tests/money_bench [--scale 0.1,1,10] [--density N] [--case TEXT] [--rounds N]
//                             [--budget SECONDS] [--locks] [--share MS] [--steps]
//
// Each case is what a clerk does on the real screens, headless through the scripted host (the
// road runner's way): the room map opened, a floor, a date arrow; a guest found by name and by
// phone (one that several guests share too); an occupied room opened, its folio saved, printed and
// checked out; the sales report and the income statement over a year; an export; and the
// program's first start over the stores the earlier build left. Beside it runs
// the raw side: the same result read (and written) through the SQLite C API on the same files. The
// two take turns, N rounds after one round that warms the caches, and the medians are told with
// their ratio. Each case runs in a process of its own, whose peak resident memory is told too. The
// fixtures are made once and kept in the build folder (money_bench_fixtures/<scale>[-d<density>]),
// made again when the program's store layouts change. Never run by CTest: the figures depend on the
// machine and on what else runs on it.

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "bench/money_bench/bench.h"
#include "platform/db/probe.h"
#include "platform/os/paths.h"
#include "platform/ui/program.h"
#include "support/sheet_read_back.h"

extern char** environ;

namespace {

using namespace pelk;
using namespace pelk::bench;
namespace fs = std::filesystem;

// ---- The table of cases

struct CaseInfo {
    const char* name;
    Site site;
    // Whether what the case shows grows with the years stored (the export's rows do).
    bool grows;
    // Where the raw side does less than the screen, what it leaves out.
    const char* note;
    // The case writes a workbook, which the parent reads back.
    bool workbook;
    MakeCase make;
    // Each run in a fresh process, the screen's side first: what the clerk's first action after
    // the start costs (the first printout drawn, the first room opened).
    bool fresh = false;
    // The screen's side is the program's start itself, in a fresh process (Case::beforeStart).
    bool start = false;
};

const std::vector<CaseInfo>& allCases() {
    static const std::vector<CaseInfo> cases = {
        {"map open (Chk In), hotel", Site::Hotel, false, "", false, mapOpen},
        {"map floor button, hotel", Site::Hotel, false, "", false, [] { return mapFloor(2); }},
        {"map date arrow, hotel", Site::Hotel, false, "", false, mapArrow},
        {"map floor, motel", Site::Motel, false, "", false, [] { return mapFloor(1); }},
        {"map floor, motel of 5 years", Site::Motel5, false, "", false, [] { return mapFloor(1); }},
        {"reservation search by name", Site::Guests, false, "", false, reservationByName},
        {"customer search by name", Site::Guests, false, "", false, customerByName},
        {"reservation search by phone", Site::Guests, false, "", false, [] { return reservationByPhone(false); }},
        {"customer search by phone", Site::Guests, false, "", false, [] { return customerByPhone(false); }},
        {"reservation search by shared phone", Site::Guests, false, "", false, [] { return reservationByPhone(true); }},
        {"customer search by shared phone", Site::Guests, false, "", false, [] { return customerByPhone(true); }},
        {"reservation search by street", Site::Guests, false, "", false, [] { return byStreet(false); }},
        {"customer search by street", Site::Guests, false, "", false, [] { return byStreet(true); }},
        {"occupied room opened (recall)", Site::Hotel, false, "", false, roomOpened},
        {"occupied room opened, first of a fresh process", Site::Hotel, false, "", false, roomOpened, true},
        {"folio save (Chk In/Update)", Site::Hotel, false, "", false, folioSave},
        {"print to front", Site::Hotel, false, "raw reads the folio and saves its header; it draws no PDF", false,
         printToFront},
        {"check-out", Site::Hotel, false, "raw stores the check-out; it prints nothing", false, checkOut},
        {"check-out, first of a fresh process", Site::Hotel, false, "raw stores the check-out; it prints nothing",
         false, checkOut, true},
        {"sales by clerk, typed then emptied", Site::Hotel, false, "", false, salesByClerk},
        {"sales, front desk over a year", Site::Hotel, false, "", false, salesOfTheYear},
        {"export to .xlsx", Site::Hotel, true, "raw writes with libxlsxwriter, no column fitting", true, exportToSheet},
        {"income statement over a year", Site::Hotel, false, "", false, incomeStatement},
        {"first start over the earlier build's stores", Site::Hotel, false,
         "raw brings the stores up to date; the start also looks at every store and shows the log-in", false,
         upgradedStart, true, true},
    };
    return cases;
}

// The most this process has held resident, in MiB. Read in the process itself: a process started
// by one that had grown large is told that one's peak by wait4.
double residentPeakMiB() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
    return 0;
}

// Starts the peak afresh from what the process holds now, so that a peak read after the screen's
// run is the screen's and not the raw side's; false where the system does not allow it.
bool restartPeak() {
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    clear.flush();
    return static_cast<bool>(clear);
}

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// ---- A case in its own process

struct Options {
    std::vector<double> scales{1};
    double density = 1;
    std::string only;
    int rounds = 11;
    double budget = 60;
    bool locks = false;
    bool steps = false;  // count the statements and row steps of each side
    double shareMs = 0;  // each file-system call made to wait this long, as on a shared folder
};

// The lock calls of one side's timed part (see db/probe.h), and its statements and row steps,
// counted when asked for.
class LockTally {
public:
    LockTally(bool on, bool steps) : on_(on), steps_(steps) {
        gCountingLocks = on;
        if (on_) db::probe::countLocks();
    }
    void start() {
        gTimedLocks = gTimedFiles = gTimedStatements = gTimedRows = -1;
        if (on_) db::probe::resetLockCalls();
        if (steps_) {
            countSteps(false);
            countSteps(true);
        }
    }
    // Those of the timed part, where the side timed one.
    double calls() const {
        if (!on_) return 0;
        return gTimedLocks >= 0 ? gTimedLocks : static_cast<double>(db::probe::lockCalls().calls);
    }
    double fileCalls() const {
        if (!on_) return 0;
        return gTimedFiles >= 0 ? gTimedFiles : static_cast<double>(db::probe::lockCalls().fileCalls);
    }
    double statements() const {
        if (!steps_) return 0;
        return gTimedStatements >= 0 ? gTimedStatements : statementsNow();
    }
    double rows() const {
        if (!steps_) return 0;
        return gTimedRows >= 0 ? gTimedRows : rowStepsNow();
    }

private:
    bool on_, steps_;
};

int runChild(const std::string& name, const fs::path& root, double scale, const Options& o) {
    const CaseInfo* info = nullptr;
    for (const CaseInfo& c : allCases())
        if (c.name == name) info = &c;
    try {
        if (!info) fail("no case " + name);
        os::setRootFolder(root);
        std::unique_ptr<Case> c = info->make();
        LockTally locks(o.locks, o.steps);
        const auto share = std::chrono::microseconds(static_cast<long>(o.shareMs * 1000));
        std::unique_ptr<Station> started;
        if (info->start) {
            c->beforeStart();
            locks.start();
            db::probe::simulateShare(share);
            c->started(timed([&] { started = std::make_unique<Station>(bench::planFor(scale, o.density)); }));
        } else {
            started = std::make_unique<Station>(bench::planFor(scale, o.density));
        }
        Station& station = *started;
        c->setUp(station);
        std::vector<double> ours, raw, oursLocks, rawLocks, oursFiles, rawFiles;
        std::vector<double> oursStatements, rawStatements, oursRows, rawRows;
        std::string told;
        double peak = 0;
        bool peakOfOurs = true;
        db::probe::simulateShare(share);
        Clock::time_point start = Clock::now();
        // Round 0 warms the caches and is not counted; the two sides take turns at going first.
        // A case of a fresh process runs that round alone, and counts it.
        const int firstCounted = info->fresh ? 0 : 1, lastRound = info->fresh ? 0 : o.rounds;
        for (int round = 0; round <= lastRound; ++round) {
            for (int turn = 0; turn < 2; ++turn) {
                bool oursNow = (round + turn) % 2 == 0;
                std::size_t boxes = station.boxes();
                if (oursNow) peakOfOurs = restartPeak() && peakOfOurs;
                locks.start();
                double ms = oursNow ? c->ours(station) : c->raw(station);
                double calls = locks.calls(), files = locks.fileCalls();
                double statements = locks.statements(), rows = locks.rows();
                if (oursNow) peak = std::max(peak, residentPeakMiB());
                if (oursNow && station.boxes() > boxes && told.empty())
                    told = station.host().messageBoxes()[boxes].prompt;
                if (round >= firstCounted) {
                    (oursNow ? ours : raw).push_back(ms);
                    (oursNow ? oursLocks : rawLocks).push_back(calls);
                    (oursNow ? oursFiles : rawFiles).push_back(files);
                    (oursNow ? oursStatements : rawStatements).push_back(statements);
                    (oursNow ? oursRows : rawRows).push_back(rows);
                }
            }
            if (round >= 3 && msSince(start) > o.budget * 1000) break;
        }
        std::string status = "ok", detail;
        if (!told.empty()) {
            status = "told";
            detail = told;
        } else if (c->oursSays != c->rawSays) {
            status = "differs";
            detail = "screen: " + c->oursSays + " | raw: " + c->rawSays;
        } else {
            detail = c->handedOn();
        }
        for (char& ch : detail)
            if (ch == '\n' || ch == '\t') ch = ' ';
        std::printf("RESULT\t%zu\t%.3f\t%.3f\t%.1f\t%.0f\t%.0f\t%.0f\t%.0f\t%.0f\t%.0f\t%.0f\t%.0f\t%s\t%s\n",
                    ours.size(), median(ours), median(raw), peakOfOurs ? peak : residentPeakMiB(), median(oursLocks),
                    median(rawLocks), median(oursFiles), median(rawFiles), median(oursStatements),
                    median(rawStatements), median(oursRows), median(rawRows), status.c_str(), detail.c_str());
        return 0;
    } catch (const std::exception& e) {
        std::printf("RESULT\t0\t0\t0\t%.1f\t0\t0\t0\t0\t0\t0\t0\t0\tfailed\t%s\n", residentPeakMiB(), e.what());
        return 1;
    }
}

struct Outcome {
    int runs = 0;
    double ours = 0, raw = 0;
    std::string status = "failed", detail;
    double peakMiB = 0;
    double oursLocks = 0, rawLocks = 0;                                       // lock calls, with --locks
    double oursFiles = 0, rawFiles = 0;                                       // file-system calls, with --locks
    double oursStatements = 0, rawStatements = 0, oursRows = 0, rawRows = 0;  // with --steps
};

Outcome spawnCase(const CaseInfo& c, const fs::path& root, double scale, const Options& o) {
    std::string self = fs::read_symlink("/proc/self/exe").string();
    std::vector<std::string> args = {self,
                                     "--child",
                                     c.name,
                                     "--root",
                                     root.string(),
                                     "--scale",
                                     std::to_string(scale),
                                     "--density",
                                     std::to_string(o.density),
                                     "--rounds",
                                     std::to_string(o.rounds),
                                     "--budget",
                                     std::to_string(o.budget)};
    if (o.locks) args.push_back("--locks");
    if (o.steps) args.push_back("--steps");
    if (o.shareMs > 0) {
        args.push_back("--share");
        args.push_back(std::to_string(o.shareMs));
    }
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    int out[2];
    if (pipe(out) != 0) fail("cannot make a pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    pid_t pid = 0;
    int started = posix_spawn(&pid, self.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (started != 0) fail("cannot start " + self);
    std::string said;
    char buffer[4096];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) said.append(buffer, static_cast<std::size_t>(n));
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);

    Outcome r;
    std::size_t at = said.rfind("RESULT\t");
    if (at == std::string::npos) {
        r.detail = "the case's process ended without a result (" +
                   (WIFSIGNALED(status) ? "signal " + std::to_string(WTERMSIG(status))
                                        : "exit " + std::to_string(WEXITSTATUS(status))) +
                   ")";
        return r;
    }
    std::istringstream line(said.substr(at + 7));
    std::string field;
    std::getline(line, field, '\t');
    r.runs = std::atoi(field.c_str());
    std::getline(line, field, '\t');
    r.ours = std::atof(field.c_str());
    std::getline(line, field, '\t');
    r.raw = std::atof(field.c_str());
    std::getline(line, field, '\t');
    r.peakMiB = std::atof(field.c_str());
    std::getline(line, field, '\t');
    r.oursLocks = std::atof(field.c_str());
    std::getline(line, field, '\t');
    r.rawLocks = std::atof(field.c_str());
    std::getline(line, field, '\t');
    r.oursFiles = std::atof(field.c_str());
    std::getline(line, field, '\t');
    r.rawFiles = std::atof(field.c_str());
    for (double* counted : {&r.oursStatements, &r.rawStatements, &r.oursRows, &r.rawRows}) {
        std::getline(line, field, '\t');
        *counted = std::atof(field.c_str());
    }
    std::getline(line, r.status, '\t');
    std::getline(line, r.detail);
    if (!r.detail.empty() && r.detail.back() == '\n') r.detail.pop_back();
    return r;
}

// A case of a fresh process: one process a run, the medians over them.
Outcome spawnFresh(const CaseInfo& c, const fs::path& root, double scale, const Options& o) {
    std::vector<double> ours, raw, oursLocks, rawLocks, oursFiles, rawFiles;
    std::vector<double> oursStatements, rawStatements, oursRows, rawRows;
    Outcome last;
    for (int run = 0; run < o.rounds; ++run) {
        last = spawnCase(c, root, scale, o);
        if (last.status != "ok") return last;
        ours.push_back(last.ours);
        raw.push_back(last.raw);
        oursLocks.push_back(last.oursLocks);
        rawLocks.push_back(last.rawLocks);
        oursFiles.push_back(last.oursFiles);
        rawFiles.push_back(last.rawFiles);
        oursStatements.push_back(last.oursStatements);
        rawStatements.push_back(last.rawStatements);
        oursRows.push_back(last.oursRows);
        rawRows.push_back(last.rawRows);
    }
    last.runs = static_cast<int>(ours.size());
    last.ours = median(ours);
    last.raw = median(raw);
    last.oursLocks = median(oursLocks);
    last.rawLocks = median(rawLocks);
    last.oursFiles = median(oursFiles);
    last.rawFiles = median(rawFiles);
    last.oursStatements = median(oursStatements);
    last.rawStatements = median(rawStatements);
    last.oursRows = median(oursRows);
    last.rawRows = median(rawRows);
    return last;
}

// The workbook the export case wrote last holds a heading row and one row a folio listed.
void readBack(Outcome& r) {
    std::size_t blank = r.detail.find(' ');
    long long listed = std::atoll(r.detail.substr(0, blank).c_str());
    fs::path written = blank == std::string::npos ? "" : r.detail.substr(blank + 1);
    r.detail.clear();
    if (written.empty() || !fs::exists(written)) {
        r.status = "differs";
        r.detail = "no workbook to read back";
        return;
    }
    test::ReadBack book(written);
    if (book.lastRow() != listed + 1) {
        r.status = "differs";
        r.detail = "the workbook holds " + std::to_string(book.lastRow()) + " rows for " + std::to_string(listed);
    }
    fs::remove(written);
}

std::string ratioText(double ours, double raw) {
    if (raw <= 0) return "-";
    char b[32];
    std::snprintf(b, sizeof b, "%.1fx", ours / raw);
    return b;
}

// Every case at 1x under 16 ms, or at most twice raw SQLite where raw needs more than 8 ms.
bool speedHeld(const Outcome& r) { return r.ours < 16 || (r.raw > 8 && r.ours <= 2 * r.raw); }
constexpr double kMemoryTargetMiB = 64;

std::vector<double> parseScales(const std::string& text) {
    std::vector<double> scales;
    std::stringstream words(text);
    for (std::string w; std::getline(words, w, ',');) {
        if (!w.empty() && (w.back() == 'x' || w.back() == 'X')) w.pop_back();
        char* end = nullptr;
        double s = std::strtod(w.c_str(), &end);
        if (w.empty() || *end || s <= 0) fail("cannot read the scale " + w);
        scales.push_back(s);
    }
    return scales;
}

int usage() {
    std::fprintf(stderr,
                 "usage: money_bench [--scale 0.1,1,10] [--density N] [--case TEXT] [--rounds N] [--budget SECONDS]\n"
                 "  --scale   the scales to run (default 1: a year of a hotel's business)\n"
                 "  --density the business of a day, times N, in the same days (default 1)\n"
                 "  --case    only the cases whose name holds TEXT\n"
                 "  --rounds  the runs of each side of a case after the warming one (default 11)\n"
                 "  --budget  a case takes no further round once it has run this long, after 3 (default 60)\n"
                 "  --locks   also count each side's lock calls on the stores (fcntl) and its file-system calls\n"
                 "            (every call on a store's file or journal: open, stat, lock, read, write), medians\n"
                 "  --share MS  each file-system call waits MS milliseconds first, as on a shared folder\n"
                 "            (implies --locks)\n"
                 "  --steps   also count each side's statements prepared and the rows SQLite's steps gave it\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    installProgram();
    Options o;
    std::string child;
    fs::path root;
    try {
        for (int k = 1; k < argc; ++k) {
            std::string a = argv[k];
            auto next = [&]() -> std::string {
                if (k + 1 >= argc) fail(a + " needs a value");
                return argv[++k];
            };
            if (a == "--scale")
                o.scales = parseScales(next());
            else if (a == "--density")
                o.density = parseScales(next()).front();
            else if (a == "--case")
                o.only = next();
            else if (a == "--rounds")
                o.rounds = std::max(1, std::atoi(next().c_str()));
            else if (a == "--budget")
                o.budget = std::max(0.0, std::atof(next().c_str()));
            else if (a == "--locks")
                o.locks = true;
            else if (a == "--steps")
                o.steps = true;
            else if (a == "--share") {
                o.shareMs = std::max(0.0, std::atof(next().c_str()));
                o.locks = true;
            } else if (a == "--child")
                child = next();
            else if (a == "--root")
                root = next();
            else
                return usage();
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "money_bench: %s\n", e.what());
        return usage();
    }
    if (!child.empty()) return runChild(child, root, o.scales.front(), o);

    std::vector<const CaseInfo*> chosen;
    for (const CaseInfo& c : allCases())
        if (o.only.empty() || std::string(c.name).find(o.only) != std::string::npos) chosen.push_back(&c);
    if (chosen.empty()) {
        std::fprintf(stderr, "money_bench: no case holds \"%s\"\n", o.only.c_str());
        return 2;
    }

    const fs::path fixtures = PELK_BENCH_FIXTURES;
    std::map<std::string, std::map<double, Outcome>> all;
    bool allAgreed = true;
    for (double scale : o.scales) {
        const Plan plan = bench::planFor(scale, o.density);
        const std::string name = bench::scaleName(scale, o.density);
        std::string sizes, error;
        Clock::time_point making = Clock::now();
        std::fprintf(stderr, "money_bench: fixtures at %s in %s …\n", name.c_str(), fixtures.string().c_str());
        if (!bench::ensureFixtures(fixtures, plan, &sizes, &error)) {
            std::fprintf(stderr, "money_bench: the fixtures could not be made: %s\n", error.c_str());
            return 1;
        }
        std::fprintf(stderr, "money_bench: fixtures ready (%.1f s)\n", msSince(making) / 1000);
        const fs::path cache = fixtures / name;
        // The cases that write run on a copy of the hotel, which goes at the end.
        const fs::path work = fixtures / (name + ".work");
        std::error_code ec;
        fs::remove_all(work, ec);
        fs::copy(cache / bench::siteFolder(Site::Hotel), work, fs::copy_options::recursive, ec);
        if (ec) {
            std::fprintf(stderr, "money_bench: cannot copy the hotel: %s\n", ec.message().c_str());
            return 1;
        }

        std::printf("\nmoney_bench at %s: %s\n", name.c_str(), sizes.c_str());
        std::printf(
            "up to %d runs of each side after a warming one, taking turns; medians; raw = the same result "
            "through the SQLite C API on the same files; peak = the case's process over the screen's runs\n",
            o.rounds);
        std::printf("  %-36s %5s %10s %10s %9s %9s %s%s %s\n", "case", "runs", "ours ms", "raw ms", "ratio", "peak MiB",
                    o.locks ? " ours locks  raw locks  ratio  ours files  raw files  ratio" : "",
                    o.steps ? " ours stmts  raw stmts  ours rows  raw rows  ratio" : "",
                    scale == 1    ? "target: < 16 ms, or <= 2x raw > 8 ms"
                    : scale == 10 ? "target: peak < 64 MiB"
                                  : "");
        std::vector<std::string> notes;
        // The start over the earlier build's stores makes them so at each run: a copy of its own.
        const fs::path earlier = fixtures / (name + ".earlier");
        fs::remove_all(earlier, ec);
        for (const CaseInfo* c : chosen) {
            fs::path site = c->site == Site::Hotel ? work : cache / bench::siteFolder(c->site);
            if (c->start) {
                if (!fs::exists(earlier))
                    fs::copy(cache / bench::siteFolder(Site::Hotel), earlier, fs::copy_options::recursive, ec);
                if (ec) {
                    std::fprintf(stderr, "money_bench: cannot copy the hotel: %s\n", ec.message().c_str());
                    return 1;
                }
                site = earlier;
            }
            std::fprintf(stderr, "money_bench: %s …\n", c->name);
            Outcome r = c->fresh ? spawnFresh(*c, site, scale, o) : spawnCase(*c, site, scale, o);
            if (c->workbook && r.status == "ok") readBack(r);
            std::string mark;
            if (r.status != "ok") {
                mark = r.status;
                allAgreed = false;
            } else if (scale == 1) {
                mark = speedHeld(r) ? "held" : "MISSED";
            }
            if (scale == 10)
                mark += (mark.empty() ? "" : ", ") + std::string(r.peakMiB < kMemoryTargetMiB ? "held" : "MISSED");
            std::string locks;
            if (o.locks) {
                char b[128];
                std::snprintf(b, sizeof b, " %11.0f %10.0f %6s %11.0f %10.0f %6s", r.oursLocks, r.rawLocks,
                              ratioText(r.oursLocks, r.rawLocks).c_str(), r.oursFiles, r.rawFiles,
                              ratioText(r.oursFiles, r.rawFiles).c_str());
                locks = b;
            }
            if (o.steps) {
                char b[128];
                std::snprintf(b, sizeof b, " %11.0f %10.0f %10.0f %9.0f %6s", r.oursStatements, r.rawStatements,
                              r.oursRows, r.rawRows, ratioText(r.oursRows, r.rawRows).c_str());
                locks += b;
            }
            std::printf("  %-36s %5d %10.2f %10.2f %9s %9.1f %s  %s\n", c->name, r.runs, r.ours, r.raw,
                        ratioText(r.ours, r.raw).c_str(), r.peakMiB, locks.c_str(), mark.c_str());
            std::fflush(stdout);
            if (!r.detail.empty()) notes.push_back(std::string(c->name) + ": " + r.detail);
            if (*c->note) notes.push_back(std::string(c->name) + ": " + c->note);
            all[c->name][scale] = r;
        }
        for (const std::string& n : notes) std::printf("  - %s\n", n.c_str());
        fs::remove_all(work, ec);
        fs::remove_all(earlier, ec);
    }

    // From 1x to 10x a case whose result does not grow grows by less than twice.
    bool both = std::count(o.scales.begin(), o.scales.end(), 1.0) && std::count(o.scales.begin(), o.scales.end(), 10.0);
    if (both) {
        std::printf("\nfrom 1x to 10x (target: less than 2x where what the case shows does not grow)\n");
        for (const CaseInfo* c : chosen) {
            const Outcome &one = all[c->name][1.0], &ten = all[c->name][10.0];
            double growth = one.ours > 0 ? ten.ours / one.ours : 0;
            std::printf("  %-36s %10.2f -> %10.2f ms %7.2fx  %s\n", c->name, one.ours, ten.ours, growth,
                        c->grows     ? "(shows 10x the rows)"
                        : growth < 2 ? "held"
                                     : "MISSED");
        }
    }
    std::printf("\nThe ratios move with the machine's state: run on a quiet machine, and compare ratios of one run.\n");
    return allAgreed ? 0 : 1;
}
