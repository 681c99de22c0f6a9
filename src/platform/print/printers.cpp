#include "platform/print/printers.h"

#include <algorithm>
#include <compare>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <exception>
#include <fstream>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>

#include "platform/print/command.h"

namespace pelk::print {

namespace {

using std::chrono::milliseconds;
using Steady = std::chrono::steady_clock;

constexpr auto kRefreshAfter = std::chrono::seconds(60);
// A wait for the print server that ran out in vain this long before a printout's choice of
// printer was that printout's wait.
constexpr auto kSamePrintout = std::chrono::seconds(2);
constexpr auto kLookupTimeout = std::chrono::seconds(5);
constexpr std::size_t kKeptFailures = 20;
// What a print server that took no job within kJobWait, or refused it for not answering, says.
const char* const kDidNotAnswer = "The print server did not answer.";

// What one print server has answered. A new server gets a new cache, so a late answer of a
// server replaced meanwhile lands in a cache nobody reads.
struct QueueCache {
    std::mutex mutex;
    std::condition_variable answered;
    std::vector<PrinterInfo> queues;
    bool hasAnswer = false;
    bool looking = false;
    bool waitedOnce = false;
    Steady::time_point answeredAt;
    // Look-ups ended, answered or not: a waiter waits for the one it started to end.
    unsigned long ended = 0;
};

struct JobState {
    std::mutex mutex;
    std::condition_variable done;
    int pending = 0;
    // What the clerk is still to be told, each with the printout it is about (its PDF; none for a
    // failure of the spool itself).
    struct Failure {
        std::string told;
        std::filesystem::path pdf;
    };
    std::deque<Failure> failures;
    // The program is ending: no screen is left to tell anything, so the next start tells it.
    bool ending = false;
    // The works run in order, by one thread that lives as long as the program: a thread that
    // had drawn and then ended would tear down its drawing state while the program may be
    // ending too.
    std::deque<std::function<std::string()>> inOrder;
    std::condition_variable more;
    bool runnerStarted = false, working = false;
    // Printouts whose fate is not settled yet, and who is told of a failure kept.
    std::vector<std::shared_ptr<detail::Printout>> open;
    std::function<void()> notice;
};

void keepFailure(JobState& jobs, std::string why, std::filesystem::path pdf = {}) {
    jobs.failures.push_back({std::move(why), std::move(pdf)});
    if (jobs.failures.size() > kKeptFailures) jobs.failures.pop_front();
}

struct State {
    std::mutex mutex;
    std::shared_ptr<PrintServer> server = std::make_shared<CupsPrintServer>();
    std::shared_ptr<QueueCache> cache = std::make_shared<QueueCache>();
    std::shared_ptr<JobState> jobs = std::make_shared<JobState>();
    std::vector<PrinterInfo> configured;
    std::optional<PrinterInfo> current;
    // Why nothing may print now: the printer the last choice had to find is missing.
    std::string missing;
    PrinterRule waiting;
    std::string waitingMissing;
    // The waiting choice already waited for the server in vain: its printout does not wait again.
    bool choiceWaited = false;
    // When the screen last waited for the server in vain, since the last printout: the printer
    // settings' list, loaded for the day's first choice of printer, waits for the server, and that
    // wait is the printout's.
    std::optional<Steady::time_point> waitedInVainAt;
};

// Never torn down: the print threads read it until the process is gone, the end of the program too.
State& state() {
    static State& s = *new State;
    return s;
}

struct Pump {
    std::mutex mutex;
    std::function<void()> pump;
};

Pump& pump() {
    static Pump& p = *new Pump;
    return p;
}

// Waits, holding `lock`, until the look-up that had ended `before` times ends or the server has
// answered, at most `wait`; the screen is let repaint every few hundredths of a second.
void waitForLookup(std::unique_lock<std::mutex>& lock, QueueCache& cache, milliseconds wait, unsigned long before) {
    const auto until = Steady::now() + wait;
    auto over = [&] { return cache.hasAnswer || cache.ended != before; };
    for (;;) {
        const auto now = Steady::now();
        if (over() || now >= until) return;
        std::function<void()> repaint;
        {
            std::lock_guard guard(pump().mutex);
            repaint = pump().pump;
        }
        const auto left = std::chrono::duration_cast<milliseconds>(until - now);
        cache.answered.wait_for(lock, repaint ? std::min(left, milliseconds(40)) : left, over);
        if (repaint && !over()) {
            lock.unlock();
            repaint();
            lock.lock();
        }
    }
}

// Starts a lookup unless one runs; the caller holds the cache's mutex.
void startLookup(const std::shared_ptr<QueueCache>& cache, const std::shared_ptr<PrintServer>& server) {
    cache->looking = true;
    std::thread([cache, server] {
        std::optional<std::vector<PrinterInfo>> q;
        try {
            q = server->queues();
        } catch (...) {
            // A server that throws has not answered; the configured printers still print.
        }
        std::lock_guard lock(cache->mutex);
        // A look-up that got no answer is no answer: it is neither kept nor waited on for the
        // refresh time, and the next printout asks again. Nor is an earlier answer trusted after it:
        // the server that gave it has stopped answering.
        cache->hasAnswer = q.has_value();
        cache->queues = q ? std::move(*q) : std::vector<PrinterInfo>{};
        cache->answeredAt = Steady::now();
        cache->looking = false;
        ++cache->ended;
        cache->answered.notify_all();
    }).detach();
}

}  // namespace

bool isDevicePath(std::string_view port) {
    if (port.empty()) return false;
    if (port[0] == '/') return true;
    if (port.size() >= 2 && port[0] == '\\' && port[1] == '\\') return true;
    bool letter = (port[0] >= 'A' && port[0] <= 'Z') || (port[0] >= 'a' && port[0] <= 'z');
    return port.size() >= 3 && letter && port[1] == ':' && (port[2] == '\\' || port[2] == '/');
}

std::string rawTarget(const PrinterInfo& p) {
    if (!p.Device.empty()) return p.Device;
    return isDevicePath(p.Port) ? p.Port : std::string();
}

std::vector<PrinterInfo> parseLpstat(std::string_view output) {
    std::vector<PrinterInfo> out;
    constexpr std::string_view kLead = "device for ";
    while (!output.empty()) {
        std::size_t nl = output.find('\n');
        std::string_view line = output.substr(0, nl);
        output = nl == std::string_view::npos ? std::string_view() : output.substr(nl + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (!line.starts_with(kLead)) continue;
        line.remove_prefix(kLead.size());
        std::size_t colon = line.find(": ");
        if (colon == std::string_view::npos || colon == 0) continue;
        std::string name(line.substr(0, colon));
        out.push_back({name, std::string(line.substr(colon + 2)), "", name});
    }
    return out;
}

std::string parsePageSize(std::string_view output) {
    while (!output.empty()) {
        std::size_t nl = output.find('\n');
        std::string_view line = output.substr(0, nl);
        output = nl == std::string_view::npos ? std::string_view() : output.substr(nl + 1);
        if (!line.starts_with("PageSize/") && !line.starts_with("PageSize:") && !line.starts_with("media/") &&
            !line.starts_with("media:"))
            continue;
        std::size_t star = line.find(" *", line.find(':'));
        if (star == std::string_view::npos) continue;
        std::string_view choice = line.substr(star + 2);
        choice = choice.substr(0, choice.find_first_of(" \t\r"));
        if (!choice.empty()) return std::string(choice);
    }
    return {};
}

std::string parseDefaultDestination(std::string_view output) {
    constexpr std::string_view kLead = "system default destination: ";
    std::size_t at = output.find(kLead);
    if (at == std::string_view::npos) return {};
    std::string_view name = output.substr(at + kLead.size());
    return std::string(name.substr(0, name.find_first_of(" \t\r\n")));
}

std::optional<std::vector<PrinterInfo>> CupsPrintServer::queues() {
    auto r = detail::runCommand({"lpstat", "-v"}, kLookupTimeout);
    // A station without the print server's clients has no queues; one whose server does not
    // answer has not said which it has.
    if (!r.started) return std::vector<PrinterInfo>{};
    if (r.timedOut) return std::nullopt;
    if (r.exitCode != 0 && r.output.find("No destinations added") == std::string::npos) return std::nullopt;
    std::vector<PrinterInfo> found = parseLpstat(r.output);
    auto d = detail::runCommand({"lpstat", "-d"}, kLookupTimeout);
    if (d.started && !d.timedOut && d.exitCode == 0) {
        std::string name = parseDefaultDestination(d.output);
        for (auto& q : found) q.Default = !name.empty() && q.Queue == name;
    }
    for (auto& q : found) {
        auto options = detail::runCommand({"lpoptions", "-p", q.Queue, "-l"}, kLookupTimeout);
        if (options.started && !options.timedOut && options.exitCode == 0) q.Paper = parsePageSize(options.output);
    }
    return found;
}

std::string CupsPrintServer::submit(const std::string& queue, const std::filesystem::path& pdf) {
    std::vector<std::string> argv{"lp"};
    // One word, so a queue name can never pass for an option of its own.
    if (!queue.empty()) argv.push_back("-d" + queue);
    argv.push_back(pdf.string());
    auto r = detail::runCommand(argv, kJobWait);
    if (!r.started) return "The print command (lp) could not be started: " + r.output;
    if (r.timedOut) return kDidNotAnswer;
    if (r.exitCode != 0) {
        std::string why = r.output;
        why.erase(0, why.find_first_not_of(" \t\r\n"));
        why.erase(why.find_last_not_of(" \t\r\n") + 1);
        return why.empty() ? "The print server refused the job." : why;
    }
    return {};
}

void RecordingPrintServer::setQueues(std::vector<PrinterInfo> q) {
    std::lock_guard lock(mutex_);
    queues_ = std::move(q);
}

void RecordingPrintServer::setFailure(std::string why) {
    std::lock_guard lock(mutex_);
    failure_ = std::move(why);
}

std::vector<RecordingPrintServer::Job> RecordingPrintServer::jobs() const {
    std::lock_guard lock(mutex_);
    return jobs_;
}

void RecordingPrintServer::setStopped(bool stopped) {
    std::lock_guard lock(mutex_);
    stopped_ = stopped;
}

std::optional<std::vector<PrinterInfo>> RecordingPrintServer::queues() {
    std::lock_guard lock(mutex_);
    if (stopped_) return std::nullopt;
    return queues_;
}

std::string RecordingPrintServer::submit(const std::string& queue, const std::filesystem::path& pdf) {
    std::lock_guard lock(mutex_);
    if (stopped_) return kDidNotAnswer;
    jobs_.push_back({queue, pdf});
    return failure_;
}

void setPrintServer(std::shared_ptr<PrintServer> server) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.server = std::move(server);
    s.cache = std::make_shared<QueueCache>();
}

void setConfiguredPrinters(std::vector<PrinterInfo> printers) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.configured = std::move(printers);
}

namespace {

// The collection; `waitedInVain` says whether this call waited for the server and got no answer.
std::vector<PrinterInfo> lookedUp(milliseconds firstWait, bool& waitedInVain) {
    waitedInVain = false;
    State& s = state();
    std::shared_ptr<QueueCache> cache;
    std::shared_ptr<PrintServer> server;
    std::vector<PrinterInfo> out;
    {
        std::lock_guard lock(s.mutex);
        cache = s.cache;
        server = s.server;
        out = s.configured;
    }
    if (!server) return out;
    std::unique_lock lock(cache->mutex);
    bool stale = !cache->hasAnswer || Steady::now() - cache->answeredAt > kRefreshAfter;
    if (stale && !cache->looking) startLookup(cache, server);
    if (!cache->hasAnswer && !cache->waitedOnce) {
        cache->waitedOnce = true;
        waitForLookup(lock, *cache, firstWait, cache->ended);
        waitedInVain = !cache->hasAnswer && firstWait.count() > 0;
    }
    out.insert(out.end(), cache->queues.begin(), cache->queues.end());
    lock.unlock();
    if (waitedInVain) {
        std::lock_guard guard(s.mutex);
        s.waitedInVainAt = Steady::now();
    }
    return out;
}

}  // namespace

std::vector<PrinterInfo> printers(milliseconds firstWait) {
    bool waitedInVain = false;
    return lookedUp(firstWait, waitedInVain);
}

namespace {

std::pair<std::shared_ptr<QueueCache>, std::shared_ptr<PrintServer>> cacheAndServer() {
    State& s = state();
    std::lock_guard lock(s.mutex);
    return {s.cache, s.server};
}

}  // namespace

void whileWaitingForServer(std::function<void()> repaint) {
    std::lock_guard guard(pump().mutex);
    pump().pump = std::move(repaint);
}

bool printServerAnswered() {
    auto [cache, server] = cacheAndServer();
    if (!server) return true;
    std::lock_guard lock(cache->mutex);
    return cache->hasAnswer;
}

bool confirmPrintServer(milliseconds wait) {
    auto [cache, server] = cacheAndServer();
    if (!server) return true;
    std::unique_lock lock(cache->mutex);
    if (cache->hasAnswer) return true;
    // A look-up on its way is the asking again; one that ends is waited for.
    if (!cache->looking) startLookup(cache, server);
    waitForLookup(lock, *cache, wait, cache->ended);
    return cache->hasAnswer;
}

std::string defaultPaper() {
    auto [cache, server] = cacheAndServer();
    std::lock_guard lock(cache->mutex);
    for (const auto& q : cache->queues) {
        if (q.Default) return q.Paper;
    }
    return {};
}

std::optional<PrinterInfo> currentPrinter() {
    State& s = state();
    std::lock_guard lock(s.mutex);
    return s.current;
}

void setCurrentPrinter(std::optional<PrinterInfo> p) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.current = std::move(p);
    s.missing.clear();
    s.waiting = nullptr;
    s.waitingMissing.clear();
    s.choiceWaited = false;
}

std::string missingPrinter() {
    State& s = state();
    std::lock_guard lock(s.mutex);
    return s.missing;
}

Choice choosePrinter(PrinterRule rule, std::string whenMissing) {
    bool waitedInVain = false;
    if (auto chosen = rule(lookedUp(milliseconds(3000), waitedInVain))) {
        setCurrentPrinter(*chosen);
        return Choice::Chosen;
    }
    State& s = state();
    bool answered = printServerAnswered();
    std::lock_guard lock(s.mutex);
    // The default printer is no stand-in for a printer the hotel chose: nothing prints until a
    // later choice finds one.
    if (answered && !whenMissing.empty()) s.missing = whenMissing;
    s.waiting = answered ? PrinterRule() : std::move(rule);
    s.waitingMissing = answered ? std::string() : std::move(whenMissing);
    // The clerk has waited for this printout once already (here, or a moment ago while the
    // printer settings loaded for it): its printing asks without waiting.
    const bool waitedJustNow = s.waitedInVainAt && Steady::now() - *s.waitedInVainAt < kSamePrintout;
    s.choiceWaited = !answered && (waitedInVain || waitedJustNow);
    return answered ? Choice::NoneQualifies : Choice::Unconfirmed;
}

bool choiceWaitsForServer(milliseconds wait) {
    PrinterRule rule;
    {
        State& s = state();
        std::lock_guard lock(s.mutex);
        rule = s.waiting;
        if (std::exchange(s.choiceWaited, false)) wait = milliseconds(0);
        // The printout is printed now: a wait before it is not the next one's.
        s.waitedInVainAt.reset();
    }
    if (!rule) return false;
    bool answered = confirmPrintServer(wait);
    if (!answered) return true;
    std::optional<PrinterInfo> chosen = rule(printers(milliseconds(0)));
    State& s = state();
    std::lock_guard lock(s.mutex);
    if (chosen) {
        s.current = std::move(chosen);
        s.missing.clear();
    } else if (!s.waitingMissing.empty()) {
        s.missing = s.waitingMissing;
    }
    s.waiting = nullptr;
    s.waitingMissing.clear();
    return false;
}

namespace {

std::shared_ptr<JobState> jobState() {
    std::lock_guard lock(state().mutex);
    return state().jobs;
}

// The printout's fate is settled: it is on its way no more.
void settle(JobState& jobs, const std::shared_ptr<detail::Printout>& printout) { std::erase(jobs.open, printout); }

void writeMark(const std::filesystem::path& pdf, const std::string& told) {
    if (pdf.empty()) return;
    std::ofstream(notPrintedMark(pdf), std::ios::binary) << told << "\n";
}

// The print server did not take a printout. Its queues are looked up again rather than trusted
// from an earlier answer, and that answer tells a server that is gone from a queue that refused.
std::string notTaken(PrintServer* server, QueueCache& cache, const std::string& queue, const std::string& why) {
    std::optional<std::vector<PrinterInfo>> q;
    if (server && why != kDidNotAnswer) {
        try {
            q = server->queues();
        } catch (...) {
            // A server that throws has not answered.
        }
    }
    {
        std::lock_guard lock(cache.mutex);
        cache.hasAnswer = q.has_value();
        cache.queues = q ? std::move(*q) : std::vector<PrinterInfo>{};
        cache.answeredAt = Steady::now();
    }
    if (!cache.hasAnswer) return detail::kServerSilentReason;
    std::string where = queue.empty() ? "the default printer" : "the print queue " + queue;
    std::string reason = why;
    if (!reason.empty() && reason.back() == '.') reason.pop_back();
    return where + " refused it (" + reason + "). Print it again once the printer is ready.";
}

}  // namespace

std::vector<std::string> takeJobFailures() {
    std::shared_ptr<JobState> jobs = jobState();
    std::lock_guard lock(jobs->mutex);
    std::vector<std::string> out;
    for (JobState::Failure& f : jobs->failures) out.push_back(std::move(f.told));
    jobs->failures.clear();
    return out;
}

std::string takeJobFailure() {
    std::shared_ptr<JobState> jobs = jobState();
    std::lock_guard lock(jobs->mutex);
    if (jobs->failures.empty()) return {};
    std::string told = std::move(jobs->failures.front().told);
    jobs->failures.pop_front();
    return told;
}

void onJobFailure(std::function<void()> notice) {
    std::shared_ptr<JobState> jobs = jobState();
    std::lock_guard lock(jobs->mutex);
    jobs->notice = std::move(notice);
    // Whoever is handed the telling is there to tell: a program run again in the same process.
    jobs->ending = false;
}

bool waitForJobs(milliseconds timeout) {
    std::shared_ptr<JobState> jobs = jobState();
    std::unique_lock lock(jobs->mutex);
    return jobs->done.wait_for(lock, timeout, [&] { return jobs->pending == 0; });
}

std::filesystem::path notPrintedMark(const std::filesystem::path& pdf) {
    std::filesystem::path mark = pdf;
    return mark.replace_extension(".unprinted");
}

std::filesystem::path untoldMark(const std::filesystem::path& pdf) {
    std::filesystem::path mark = pdf;
    return mark.replace_extension(".untold");
}

int keepUnfinishedPrintouts() {
    std::shared_ptr<JobState> jobs = jobState();
    std::vector<std::shared_ptr<detail::Printout>> left;
    {
        std::lock_guard lock(jobs->mutex);
        left = std::move(jobs->open);
        jobs->open.clear();
        for (auto& p : left) p->givenUp = true;
    }
    for (auto& p : left) {
        writeMark(p->pdf, p->sent ? p->what +
                                        " may not have been printed: the program ended while the print server "
                                        "was taking it."
                                  : p->what + " was not printed: the program ended before it was sent.");
        // Nobody is left to tell now: the next start tells it.
        if (!p->pdf.empty()) std::ofstream(untoldMark(p->pdf), std::ios::binary).flush();
    }
    return static_cast<int>(left.size());
}

void endOfProgram() {
    std::shared_ptr<JobState> jobs = jobState();
    {
        std::lock_guard lock(jobs->mutex);
        jobs->ending = true;
    }
    if (!waitForJobs(kEndWait)) keepUnfinishedPrintouts();
    // A failure kept before the end whose notice went to a screen that no longer runs: nobody took
    // it, so the next start tells it.
    std::vector<std::filesystem::path> untold;
    {
        std::lock_guard lock(jobs->mutex);
        for (const JobState::Failure& f : jobs->failures)
            if (!f.pdf.empty()) untold.push_back(f.pdf);
        jobs->failures.clear();
    }
    for (const std::filesystem::path& pdf : untold) std::ofstream(untoldMark(pdf), std::ios::binary).flush();
    // Registered last, this wait runs first at the exit, while every static the drawing has made
    // so far (the fonts', the first time) is still whole.
    std::atexit(detail::drainJobsAtExit);
}

namespace detail {

std::shared_ptr<Printout> openPrintout(std::string what, std::filesystem::path pdf) {
    auto printout = std::make_shared<Printout>(Printout{std::move(what), std::move(pdf)});
    std::shared_ptr<JobState> jobs = jobState();
    std::lock_guard lock(jobs->mutex);
    jobs->open.push_back(printout);
    return printout;
}

void settlePrintout(const std::shared_ptr<Printout>& printout) {
    std::shared_ptr<JobState> jobs = jobState();
    std::lock_guard lock(jobs->mutex);
    settle(*jobs, printout);
}

bool givenUp(const std::shared_ptr<Printout>& printout) {
    std::shared_ptr<JobState> jobs = jobState();
    std::lock_guard lock(jobs->mutex);
    return printout->givenUp;
}

void markNotPrinted(const std::filesystem::path& pdf, const std::string& told) { writeMark(pdf, told); }

void notPrinted(const std::shared_ptr<Printout>& printout, const std::string& why) {
    std::shared_ptr<JobState> jobs = jobState();
    std::string told = printout->what + " was not printed: " + why;
    {
        std::lock_guard lock(jobs->mutex);
        // Given up at the end, it has its mark already and nobody left to tell.
        if (printout->givenUp) return;
        settle(*jobs, printout);
    }
    writeMark(printout->pdf, told);
    tellLater(told, printout->pdf);
}

void tellLater(std::string told, const std::filesystem::path& pdf) {
    std::shared_ptr<JobState> jobs = jobState();
    std::function<void()> notice;
    {
        std::lock_guard lock(jobs->mutex);
        if (jobs->ending) {
            // Its mark holds the words already; the next start tells them.
            if (!pdf.empty()) std::ofstream(untoldMark(pdf), std::ios::binary).flush();
            return;
        }
        keepFailure(*jobs, std::move(told), pdf);
        notice = jobs->notice;
    }
    if (notice) notice();
}

void submitJob(const std::string& queue, const std::shared_ptr<Printout>& printout) {
    std::shared_ptr<JobState> jobs;
    std::shared_ptr<PrintServer> server;
    std::shared_ptr<QueueCache> cache;
    {
        std::lock_guard lock(state().mutex);
        jobs = state().jobs;
        server = state().server;
        cache = state().cache;
    }
    {
        std::lock_guard lock(jobs->mutex);
        if (printout->givenUp) return;
        printout->sent = true;
        ++jobs->pending;
    }
    // The thread holds its own references, so it may outlive every static of the program.
    std::thread([jobs, server, cache, queue, printout] {
        std::string why;
        try {
            why = server ? server->submit(queue, printout->pdf) : "No print server.";
        } catch (const std::exception& e) {
            why = e.what();
        } catch (...) {
            why = "The print server failed.";
        }
        if (!why.empty()) {
            notPrinted(printout, notTaken(server.get(), *cache, queue, why));
        } else {
            std::lock_guard lock(jobs->mutex);
            settle(*jobs, printout);
        }
        std::lock_guard lock(jobs->mutex);
        --jobs->pending;
        jobs->done.notify_all();
    }).detach();
}

void drainJobsAtExit() {
    std::shared_ptr<JobState> all;
    {
        std::lock_guard lock(state().mutex);
        all = state().jobs;
    }
    std::unique_lock lock(all->mutex);
    all->done.wait_for(lock, std::chrono::seconds(30), [&] { return all->inOrder.empty() && !all->working; });
}

void runInOrder(std::function<std::string()> work) {
    std::shared_ptr<JobState> jobs;
    {
        std::lock_guard lock(state().mutex);
        jobs = state().jobs;
    }
    static std::once_flag drainAtEnd;
    // Registered after the first work is handed over, so it runs before the statics that work
    // made are torn down: the program never ends in the middle of drawing.
    std::call_once(drainAtEnd, [] { std::atexit(drainJobsAtExit); });
    std::lock_guard lock(jobs->mutex);
    ++jobs->pending;
    jobs->inOrder.push_back(std::move(work));
    jobs->more.notify_one();
    if (jobs->runnerStarted) return;
    jobs->runnerStarted = true;
    std::thread([jobs] {
        std::unique_lock lock(jobs->mutex);
        for (;;) {
            jobs->more.wait(lock, [&] { return !jobs->inOrder.empty(); });
            auto next = std::move(jobs->inOrder.front());
            jobs->inOrder.pop_front();
            jobs->working = true;
            lock.unlock();
            std::string why;
            try {
                why = next();
            } catch (const std::exception& e) {
                why = e.what();
            } catch (...) {
                why = "The printout failed.";
            }
            lock.lock();
            if (!why.empty()) keepFailure(*jobs, std::move(why));
            jobs->working = false;
            --jobs->pending;
            jobs->done.notify_all();
        }
    }).detach();
}

}  // namespace detail

}  // namespace pelk::print
