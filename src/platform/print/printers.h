#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pelk::print {

// One installed printer, as the legacy Printers collection shows it. The two extra fields
// say where its output really goes on this machine.
struct PrinterInfo {
    std::string DeviceName;
    std::string Port;
    // Where raw bytes go when the port is a name ("LPT1:", "USB001") rather than a path:
    // a Windows path (C:\ports\COM1, mapped under the root), a share path, or a /dev path.
    std::string Device = {};
    // The print-server queue that takes its documents; CUPS printers have their own name here.
    std::string Queue = {};
    // The paper the queue holds, as the print server names it ("A4", "Letter"); "" when it
    // says nothing, which prints on Letter.
    std::string Paper = {};
    // A receipt printer's line width in characters of its normal font (0: kRollColumns) and the
    // double-byte mode its font holds ("GB18030"; "" for none), as its printers.txt line says.
    int Columns = 0;
    std::string DoubleByte = {};
    // The print server's default destination.
    bool Default = false;

    friend bool operator==(const PrinterInfo&, const PrinterInfo&) = default;
};

// A port written as a path (C:\..., \\server\..., /dev/...) stands for a device that takes
// raw bytes; a port name such as "LPT1:" or a CUPS device URI does not.
bool isDevicePath(std::string_view port);
// Where raw bytes for this printer go: its Device, else its Port when that is a path, else "".
std::string rawTarget(const PrinterInfo& p);

// The print server: the queues it offers and the jobs sent to it. Both calls may block for as
// long as the server takes, so the print layer only makes them off the screen's thread.
class PrintServer {
public:
    virtual ~PrintServer() = default;
    // The queues, each with its device URI as the port and its own name as DeviceName and Queue;
    // nothing when the server did not answer (stopped, unreachable), which is not the same as a
    // server that has no queues.
    virtual std::optional<std::vector<PrinterInfo>> queues() = 0;
    // Sends a PDF to a queue ("" is the server's default destination); "" or why it failed.
    virtual std::string submit(const std::string& queue, const std::filesystem::path& pdf) = 0;
};

// CUPS through its command-line clients: `lpstat -v` for the queues, `lp` for the jobs, each
// killed when it runs too long (a dead server must not hold a thread for ever).
class CupsPrintServer : public PrintServer {
public:
    std::optional<std::vector<PrinterInfo>> queues() override;
    std::string submit(const std::string& queue, const std::filesystem::path& pdf) override;
};

// Reads the default paper of `lpoptions -p QUEUE -l` output: the starred choice of its
// PageSize (or media) line; "" when there is none.
std::string parsePageSize(std::string_view output);

// Reads `lpstat -v` output: "device for QUEUE: URI" lines, in the order given.
std::vector<PrinterInfo> parseLpstat(std::string_view output);
// Reads `lpstat -d` output: the name after "system default destination: "; "" when none.
std::string parseDefaultDestination(std::string_view output);

// A print server for tests and road scripts: offers the queues it is given and keeps the jobs
// sent to it. Thread-safe, as the print layer calls it from background threads.
class RecordingPrintServer : public PrintServer {
public:
    struct Job {
        std::string queue;
        std::filesystem::path pdf;
    };
    void setQueues(std::vector<PrinterInfo> q);
    // Every job fails with this reason when it is not empty.
    void setFailure(std::string why);
    // A stopped server answers no look-up and takes no job.
    void setStopped(bool stopped);
    std::vector<Job> jobs() const;

    std::optional<std::vector<PrinterInfo>> queues() override;
    std::string submit(const std::string& queue, const std::filesystem::path& pdf) override;

private:
    mutable std::mutex mutex_;
    std::vector<PrinterInfo> queues_;
    std::vector<Job> jobs_;
    std::string failure_;
    bool stopped_ = false;
};

// The server in use; CUPS unless replaced. Replacing it forgets the queues looked up so far.
void setPrintServer(std::shared_ptr<PrintServer> server);

// The station's own printers (receipt printers on a port, say), listed before the queues.
void setConfiguredPrinters(std::vector<PrinterInfo> printers);

// The station's printer list: the file `printers.txt` in the station folder, one printer a line,
// its name, port and (optionally) raw device separated by tabs ("Receipt\tLPT1:\t/dev/usb/lp0");
// blank lines and lines starting with "#" are left out. Lines that hold no name or no port are
// skipped and their numbers (from 1) given in `badLines`.
std::vector<PrinterInfo> parseStationPrinters(std::string_view text, std::vector<int>* badLines = nullptr);
std::filesystem::path stationPrintersFile();
// Reads the station's printer list and makes it the configured printers. "" or what the clerk
// should be told about lines that were skipped; a station without the file has none.
std::string loadStationPrinters();

// The Printers collection: the configured printers in their order, then the print server's
// queues in the server's order. The queues are looked up in the background and kept for a
// while; the first call waits for the server's first answer as long as it takes to come, at
// most `firstWait` (a lookup is given up after some seconds anyway), and later calls never
// wait, so a dead print server costs the screen one wait and nothing else. A printout the
// server did not take makes it forget its queues until it answers again.
std::vector<PrinterInfo> printers(std::chrono::milliseconds firstWait = std::chrono::milliseconds(3000));

// Runs on the screen's thread every few hundredths of a second while it waits for the print
// server (printers' first wait, confirmPrintServer), so that the screen repaints meanwhile;
// nothing for none.
void whileWaitingForServer(std::function<void()> pump);

// Whether the print server has answered a look-up of its queues (a later refresh may be on
// its way). Never waits.
bool printServerAnswered();
// Until the server has answered, asks it again (unless a look-up is on its way) and waits for
// that look-up at most `wait`. Whether it has answered.
bool confirmPrintServer(std::chrono::milliseconds wait);

// The current printer, which every printout and every raw write goes to. Empty means the
// machine's default printer (the print server's default destination); a selection stays in
// force for the rest of the run.
std::optional<PrinterInfo> currentPrinter();
// Choosing a printer settles any choice still waiting for the print server.
void setCurrentPrinter(std::optional<PrinterInfo> p);

// A rule that picks a printer from the collection (the front printer rule).
using PrinterRule = std::function<std::optional<PrinterInfo>(const std::vector<PrinterInfo>&)>;
enum class Choice { Chosen, NoneQualifies, Unconfirmed };
// Makes the printer the rule picks current. When none qualifies and the print server has
// answered, the current printer stays (NoneQualifies). When none qualifies because the server
// has not answered, the rule waits (Unconfirmed): each printout asks the server again and takes
// the rule's printer once it answers; until then printouts go to no queue at all (EndDoc tells
// the clerk), since the chosen one may well be among the queues not yet known. The collection is
// taken as printers() gives it (its first call waits up to 3 s); where that wait was in vain,
// the printout that follows asks the server without waiting again, so the clerk waits once.
//
// A printout that must go to the printer its rule looks for, or nowhere, gives `whenMissing`: the
// words, after "… was not printed: ", that say which printer is missing. When the server has
// answered and the rule finds none, no printer is current from then on: every printout (and raw
// write) until the next choice is refused in those words and kept in the spool, marked, never sent
// to the default printer in its place. "" keeps the current printer, as the legacy rule did.
Choice choosePrinter(PrinterRule rule, std::string whenMissing = std::string());
// The words of the last choice whose printer was missing, while they hold; "" when a printer, or
// the default printer, is current.
std::string missingPrinter();
// The choice still waiting for the print server, settled when it answers now: true while it
// waits.
bool choiceWaitsForServer(std::chrono::milliseconds wait);
// The paper of the print server's default destination, as last looked up; "" when unknown.
std::string defaultPaper();

// The legacy pattern match of printer names: the whole `text` against `pattern`, case
// included; "*" any run of characters (none included), "?" one character, "#" one digit,
// "[abc]" or "[a-z]" one character of the list, "[!abc]" one character not in it; any other
// character stands for itself. A pattern with an unclosed "[" matches nothing.
bool matchesPattern(std::string_view text, std::string_view pattern);

// The front printer rule: the key is `path` when `port` is exactly "Network", else `port`;
// the first printer, in the collection's order, whose Port equals the key or whose
// DeviceName matches `namePattern` wins. Nothing when none qualifies (the caller keeps the
// current printer). An empty key matches no port: a printer without a port is not on "".
std::optional<PrinterInfo> findFrontPrinter(const std::vector<PrinterInfo>& printers, std::string_view port,
                                            std::string_view path, std::string_view namePattern);
// The port-only form: the first printer whose Port equals `port` exactly ("Network" too).
std::optional<PrinterInfo> findPrinterByPort(const std::vector<PrinterInfo>& printers, std::string_view port);

// Documents go to the print server on a background thread. A printout the server did not take
// (stopped, hung past kJobWait, refused) is kept in the spool marked as not printed (notPrintedMark)
// and what the clerk is told of it is kept here, once each, naming it ("The folio of room 104 was
// not printed: ..."); taking them empties the list.
std::vector<std::string> takeJobFailures();
// The oldest one alone, the others left for later (or, at the program's end, for the next start):
// "" when there is none.
std::string takeJobFailure();
// Called, on the thread that kept it, each time a failure is kept; the screens' side hands the
// telling to the screen's thread. Nothing for none. Given at a start, it takes the telling back
// from an earlier end in the same process.
void onJobFailure(std::function<void()> notice);
// How long the print server is given to take one printout before it counts as not taken.
inline constexpr std::chrono::seconds kJobWait{5};
// Waits until every job sent so far is done; false when `timeout` passed first. For tests and
// for the program's end.
bool waitForJobs(std::chrono::milliseconds timeout);
// How long a program's end waits for printouts still being drawn or sent: a folio takes well
// under a second, and a dead print server never holds the end for long.
inline constexpr std::chrono::seconds kEndWait{5};
// At the program's end, once kEndWait has run out: every printout still being drawn is given up
// (none is sent after this) and kept in the spool marked as not printed; one the print server is
// still taking is marked as perhaps not printed. How many were marked.
int keepUnfinishedPrintouts();
// The program's end, just before it exits, once no screen is left: printouts still being drawn or
// sent are waited for up to kEndWait, those not sent by then are kept (keepUnfinishedPrintouts),
// and the exit waits for the one being drawn before anything the drawing uses is torn down. A
// printout whose failure nobody was told (it came during the wait, or its notice found no screen
// any more) is marked for the next start (untoldMark), which tells it once.
void endOfProgram();
// The mark beside a spooled printout (its PDF's path) that the print server never took: a file
// holding what the clerk was told.
std::filesystem::path notPrintedMark(const std::filesystem::path& pdf);
// The mark beside a printout given up at the program's end, whose not being printed nobody was
// told yet: the next start tells it (tellPrintoutsLeftUnsent) and removes this mark.
std::filesystem::path untoldMark(const std::filesystem::path& pdf);

// Readies what the first printout of a run would pay for (the PDF engine's first page and end,
// the printout fonts and their widths) off the screen's thread, and lets the first printout be
// drawn off it like every other. Called on the thread that started the program, once the first
// screen shows; a printout asked for meanwhile simply waits its turn.
void warmUp();

namespace detail {
// Why a printout was not printed, after "… was not printed: ", when the print server is silent.
inline constexpr const char* kServerSilentReason =
    "the print server does not answer. Check that the print server is on, then print it again.";

// One printout on its way: how the clerk knows it ("The folio of room 104") and its spooled PDF.
// Given up at the program's end, it is sent no more.
struct Printout {
    std::string what;
    std::filesystem::path pdf;
    bool givenUp = false;
    bool sent = false;  // handed to the print server, which has not answered yet
};
// Makes a printout known as on its way until its fate is settled (sent, or told as not printed).
std::shared_ptr<Printout> openPrintout(std::string what, std::filesystem::path pdf);
// Its fate when it was not printed: the mark in the spool and the failure kept for the clerk.
void notPrinted(const std::shared_ptr<Printout>& printout, const std::string& why);
// Keeps what the clerk is told of a printout not printed (`pdf`, marked with those words already),
// as a failure of the jobs, and says so; once the program is ending, leaves it to the next start
// (untoldMark) instead.
void tellLater(std::string told, const std::filesystem::path& pdf);
// Its fate settled without the print server (it goes to no queue).
void settlePrintout(const std::shared_ptr<Printout>& printout);
// Given up at the program's end: nothing more is done for it.
bool givenUp(const std::shared_ptr<Printout>& printout);
// The mark of a printout not printed, with what the clerk was told.
void markNotPrinted(const std::filesystem::path& pdf, const std::string& told);
// Hands a spooled PDF to the print server off the calling thread; what fails there is told as
// the printout's. Nothing is sent once the printout was given up.
void submitJob(const std::string& queue, const std::shared_ptr<Printout>& printout);
// Runs `work` off the calling thread, after the works handed over before it (one at a time,
// in order); what it returns, when not "", is kept as a job failure. waitForJobs waits for it,
// and so does the program's end.
void runInOrder(std::function<std::string()> work);
// Waits for those works at the program's end; registered with atexit after the first one is
// handed over, and again by a work whose statics were first made on the drawing thread, so that
// it runs before they are torn down.
void drainJobsAtExit();
}  // namespace detail

}  // namespace pelk::print
