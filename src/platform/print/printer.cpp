#include "platform/print/printer.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <compare>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <system_error>
#include <utility>

#include "platform/core/clock.h"
#include "platform/core/datetime.h"
#include "platform/core/text.h"
#include "platform/os/files.h"
#include "platform/os/paths.h"
#include "platform/print/escpos.h"
#include "platform/print/pdf_renderer.h"
#include "platform/print/printers.h"

namespace pelk::print {

namespace fs = std::filesystem;

namespace {

Journal& journalState() {
    static Journal j;
    return j;
}

// Spool names sort by the clock; the count keeps two documents of one second apart.
fs::path spoolStamp(std::string* error) {
    fs::path folder = os::spoolFolder();
    std::error_code ec;
    bool made = !fs::exists(folder, ec);
    fs::create_directories(folder, ec);
    if (!ec && made) fs::permissions(folder, fs::perms::owner_all, ec);
    if (ec) {
        *error = "Cannot make the spool folder " + folder.string() + ": " + ec.message();
        return {};
    }
    core::DateTime now = core::clock::now();
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%04d%02d%02d-%02d%02d%02d", now.date.year, now.date.month, now.date.day,
                  now.time.hour, now.time.minute, now.time.second);
    return folder / stamp;
}

// A copy being written: hidden, named after its writer (this machine, this process, this
// copy), so that stations sharing the spool never write into one file and only a dead
// writer's copy is removed.
std::string hostTag() {
    char host[64] = "station";
    ::gethostname(host, sizeof host - 1);
    host[sizeof host - 1] = '\0';
    for (char* c = host; *c; ++c) {
        if (*c == '.' || *c == '/') *c = '-';
    }
    return host;
}

// Drawn once a run: two stations may share a host name and a process number (two containers,
// each the first process of its own), and their copies must still never meet in one file. Never
// torn down: the print thread names its copies with it until the process is gone.
const std::string& runTag() {
    static const std::string& tag = *new std::string([] {
        std::random_device random;
        char hex[24];
        std::snprintf(hex, sizeof hex, "%08x%08x", random(), random());
        return std::string(hex);
    }());
    return tag;
}

fs::path partName(const fs::path& folder, std::string_view kind) {
    static std::atomic<unsigned> count{0};
    return folder / ("." + hostTag() + "-" + runTag() + "-" + std::to_string(++count) + "-" + std::string(kind) + "." +
                     std::to_string(::getpid()) + ".part");
}

// Claims the first free name of the stamp for both copies. A link never replaces a file,
// so a station that picked the same name at the same moment keeps its own printout and
// this one takes the next number.
fs::path putInPlace(const fs::path& stamp, const fs::path& txtPart, const fs::path& pdfPart, std::string* error) {
    std::error_code ec;
    for (const fs::path& part : {txtPart, pdfPart}) {
        if (!part.empty()) fs::permissions(part, fs::perms::owner_read | fs::perms::owner_write, ec);
    }
    auto place = [](const fs::path& part, const fs::path& whole) {
        if (::link(part.c_str(), whole.c_str()) == 0) return 0;
        if (errno == EEXIST) return EEXIST;
        // A share that knows no hard links: the check and the rename are as close as it allows.
        std::error_code e;
        if (fs::exists(whole, e)) return EEXIST;
        fs::rename(part, whole, e);
        return e ? (e.value() ? e.value() : EIO) : 0;
    };
    for (int n = 1; n < 100000; ++n) {
        char number[16];
        std::snprintf(number, sizeof number, "-%03d", n);
        fs::path base = stamp.string() + number;
        fs::path txt = base.string() + ".txt", pdf = base.string() + ".pdf";
        if (fs::exists(txt, ec) || fs::exists(pdf, ec)) continue;
        int r = txtPart.empty() ? 0 : place(txtPart, txt);
        if (r == EEXIST) continue;
        if (r == 0 && !pdfPart.empty()) {
            int rp = place(pdfPart, pdf);
            if (rp == EEXIST) {
                // Given back: the transcript went in by a rename where the share has no links.
                if (!txtPart.empty() && !fs::exists(txtPart, ec))
                    fs::rename(txt, txtPart, ec);
                else if (!txtPart.empty())
                    fs::remove(txt, ec);
                continue;
            }
            r = rp;
        }
        for (const fs::path& part : {txtPart, pdfPart}) {
            if (!part.empty()) fs::remove(part, ec);
        }
        if (r != 0) {
            *error = "Cannot write " + base.string() + ": " + std::strerror(r);
            return {};
        }
        return base;
    }
    *error = "Cannot find a free name in the spool folder for " + stamp.string();
    return {};
}

std::string transcriptText(const std::vector<PrintedLine>& lines, std::string_view lineEnd) {
    std::string out;
    for (const auto& l : lines) {
        out += l.text;
        out += lineEnd;
    }
    return out;
}

std::string noAnswer(const PrinterInfo& p) {
    return "The receipt printer " + p.DeviceName + " does not answer. Check that it is on and connected.";
}

// What the clerk is told of a receipt printer that did not take all it was sent: in plain words,
// never a path or a system's text.
std::string rawFailure(const PrinterInfo& p, os::RawResult r, std::size_t written, std::size_t size) {
    if (r == os::RawResult::NotThere)
        return "The receipt printer " + p.DeviceName + " is not connected. Check its cable and that it is on.";
    if (written > 0 && written <= size)
        return "The receipt printer " + p.DeviceName +
               " stopped before the printout was done. Check its paper and that it is on, then print it again.";
    if (r == os::RawResult::NoAnswer) return noAnswer(p);
    return "The receipt printer " + p.DeviceName + " did not take the printout. Check that it is on and connected.";
}

// Devices that stopped in the middle of a printout, with what ends the command they were cut
// off in: the next printout to one of them starts fresh rather than running on from it.
std::mutex halfPrintedMutex;
std::map<std::string, std::string>& halfPrinted() {
    static std::map<std::string, std::string> devices;
    return devices;
}

constexpr std::chrono::seconds kServerWait{3};

const char* const kServerSilent =
    "The print server does not answer, so the printout was not printed. Check that the print server is on, then "
    "print it again.";

void addError(std::string& all, const std::string& one) {
    if (one.empty()) return;
    if (!all.empty()) all += "\n";
    all += one;
}

}  // namespace

std::vector<std::string> PrintedDocument::texts() const {
    std::vector<std::string> out;
    out.reserve(lines.size());
    for (const auto& l : lines) out.push_back(l.text);
    return out;
}

std::string Journal::portBytes() const {
    std::string out;
    for (const auto& w : portWrites) out += w.bytes;
    return out;
}

int spoolKeptDays() {
    const char* v = std::getenv("PELKPOS_SPOOL_DAYS");
    if (!v || !*v) return 90;
    char* end = nullptr;
    long days = std::strtol(v, &end, 10);
    return *end == '\0' && days >= 1 && days <= 100000 ? static_cast<int>(days) : 90;
}

void removeSpoolLeftovers() {
    std::error_code ec;
    const auto now = fs::file_time_type::clock::now();
    const auto keep = std::chrono::hours(24) * spoolKeptDays();
    for (const auto& e : fs::directory_iterator(os::spoolFolder(), ec)) {
        std::string n = e.path().filename().string();
        std::error_code old;
        auto written = fs::last_write_time(e.path(), old);
        if (!old && n[0] != '.' && e.is_regular_file(old) && now - written > keep) {
            fs::remove(e.path(), old);
            continue;
        }
        // A transcript is put in place just before its PDF; one alone for a while was killed
        // between the two (a station printing now is given the while).
        if (n.ends_with(".txt") && !old && now - written > std::chrono::minutes(10)) {
            fs::path pdf = e.path();
            pdf.replace_extension(".pdf");
            // One marked as not printed stays, as the clerk was told.
            if (!fs::exists(pdf, old) && !fs::exists(notPrintedMark(pdf), old)) {
                fs::remove(e.path(), old);
                continue;
            }
        }
        if (n.size() < 6 || n[0] != '.' || !n.ends_with(".part")) continue;
        std::string rest = n.substr(0, n.size() - 5);
        std::size_t dot = rest.rfind('.');
        if (dot == std::string::npos) continue;
        long pid = std::strtol(rest.c_str() + dot + 1, nullptr, 10);
        // Another machine's writer cannot be asked whether it lives; its part is given a while.
        bool mine = std::isdigit(static_cast<unsigned char>(n[1])) || n.starts_with("." + hostTag() + "-");
        if (!mine && (old || now - written < std::chrono::minutes(10))) continue;
        // A writer still alive is printing now. One of that number not alive here may be
        // another station's of the same host name (a container's first process): given a minute.
        if (mine && pid > 0 && ::kill(static_cast<pid_t>(pid), 0) == 0) continue;
        if (mine && pid > 0 && errno == EPERM) continue;
        if (mine && (old || now - written < std::chrono::minutes(1))) continue;
        std::error_code gone;
        fs::remove(e.path(), gone);
    }
}

int tellPrintoutsLeftUnsent() {
    std::error_code ec;
    std::vector<fs::path> untold;
    for (const auto& e : fs::directory_iterator(os::spoolFolder(), ec)) {
        if (e.path().extension() == ".untold") untold.push_back(e.path());
    }
    std::sort(untold.begin(), untold.end());
    int told = 0;
    for (const fs::path& mark : untold) {
        // Whoever removes the mark tells it: once, whichever station starts first.
        std::error_code gone;
        if (!fs::remove(mark, gone)) continue;
        fs::path pdf = mark;
        std::ifstream in(notPrintedMark(pdf.replace_extension(".pdf")), std::ios::binary);
        std::string words((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        while (!words.empty() && (words.back() == '\n' || words.back() == '\r')) words.pop_back();
        if (words.empty()) continue;
        detail::tellLater(words, pdf);
        ++told;
    }
    return told;
}

void removeSpoolLeftoversAside() {
    detail::runInOrder([] {
        removeSpoolLeftovers();
        (void)tellPrintoutsLeftUnsent();
        return std::string();
    });
}

const Journal& journal() { return journalState(); }
void resetJournal() { journalState() = Journal{}; }

void Printer::print(std::string_view text) {
    // A line feed starts a new line on paper; a carriage return just before it belongs to it.
    for (;;) {
        std::size_t lf = text.find('\n');
        std::string_view part = text.substr(0, lf);
        if (lf != std::string_view::npos && !part.empty() && part.back() == '\r') part.remove_suffix(1);
        lines_.push_back({std::string(part), FontName, FontSize, FontBold, FontUnderline});
        if (lf == std::string_view::npos) break;
        text.remove_prefix(lf + 1);
    }
}

void Printer::printWithAmountAt(std::string_view text, std::size_t amountAt) {
    // A line feed would end the line before its amount column: the page's lines as print makes them.
    if (text.find('\n') != std::string_view::npos) return print(text);
    std::size_t end = text.find_last_not_of(' ');
    bool carries = end != std::string_view::npos && end >= amountAt;
    lines_.push_back({std::string(text), FontName, FontSize, FontBold, FontUnderline, carries ? amountAt : kNoAmount});
}

void Printer::printValues(std::string_view text, std::vector<std::string> cells) {
    print(text);
    lines_.back().cells = std::move(cells);
}

namespace {

// Off the screen's thread: the PDF drawn under a name of its own, put where the transcript's
// document said it would be, and sent on when it goes to a queue.
std::string drawInPlace(const std::vector<PrintedLine>& lines, int quality,
                        const std::shared_ptr<detail::Printout>& printout, const std::string& title,
                        const std::string& paper, const std::optional<std::string>& sendTo) {
    std::error_code ec;
    const fs::path& pdf = printout->pdf;
    // Given up at the program's end: marked already, and the end is not held up for its drawing.
    if (detail::givenUp(printout)) return {};
    fs::path part = partName(pdf.parent_path(), "pdf");
    if (std::string failed = detail::renderPdf(lines, quality, part, title, paper); !failed.empty()) {
        fs::remove(part, ec);
        detail::notPrinted(printout, "it could not be drawn: " + failed);
        return {};
    }
    fs::permissions(part, fs::perms::owner_read | fs::perms::owner_write, ec);
    // A link never replaces a file: another station's copy under this name stays its own.
    int placed = ::link(part.c_str(), pdf.c_str()) == 0 ? 0 : errno;
    if (placed != 0 && placed != EEXIST) {
        if (!fs::exists(pdf, ec)) {
            fs::rename(part, pdf, ec);
            placed = ec ? (ec.value() ? ec.value() : EIO) : 0;
        } else {
            placed = EEXIST;
        }
    }
    fs::remove(part, ec);
    if (placed != 0) {
        detail::notPrinted(printout,
                           "it could not be written into the spool folder: " + std::string(std::strerror(placed)));
        return {};
    }
    if (sendTo) detail::submitJob(*sendTo, printout);
    return {};
}

// The printout in the spool folder: its transcript, and its PDF, drawn off the screen's thread
// where it can be and sent to the printer's queue. What fails is added to `errors`.
void spool(const std::vector<PrintedLine>& lines, int quality, const std::optional<PrinterInfo>& target, bool nowhere,
           const std::string& what, PrintedDocument& doc, std::string& errors) {
    std::error_code ec;
    std::string why;
    fs::path stamp = spoolStamp(&why);
    addError(errors, why);
    if (stamp.empty()) return;
    fs::path txtPart = partName(stamp.parent_path(), "txt");
    std::ofstream out(txtPart, std::ios::binary);
    out << transcriptText(lines, "\n");
    out.close();
    if (!out) {
        addError(errors, "Cannot write " + txtPart.string());
        fs::remove(txtPart, ec);
        txtPart.clear();
    }
    std::string paper = target ? target->Paper : defaultPaper();
    std::string title = stamp.filename().string();
    // Where there is a transcript, its name is claimed now, with the PDF's beside it kept
    // free, and the PDF is drawn off the screen's thread (a long folio takes a while).
    // The first printout of a run is drawn here, unless the drawing was made ready before
    // (warmUp): it readies what drawing needs once.
    std::atomic<bool>& drawnOnce = detail::rendererReady();
    // The queue the PDF goes to: the chosen one, the default where none was chosen, none while
    // the print server has not confirmed the choice or the printer chosen is missing.
    std::optional<std::string> sendTo;
    if (!nowhere && target && !target->Queue.empty())
        sendTo = target->Queue;
    else if (!nowhere && !target)
        sendTo = std::string();
    std::string cannotDraw = drawnOnce ? detail::prepareRenderer() : std::string();
    if (!txtPart.empty() && drawnOnce && cannotDraw.empty()) {
        std::string placed;
        fs::path base = putInPlace(stamp, txtPart, {}, &placed);
        addError(errors, placed);
        if (!base.empty()) {
            doc.transcript = base.string() + ".txt";
            doc.pdf = base.string() + ".pdf";
            // Drawn and sent, or told as not printed; where it goes nowhere, drawing settles it.
            auto printout = detail::openPrintout(what, doc.pdf);
            detail::runInOrder([lines, quality, printout, title, paper, sendTo] {
                std::string failed = drawInPlace(lines, quality, printout, title, paper, sendTo);
                if (!sendTo) detail::settlePrintout(printout);
                return failed;
            });
        }
    } else {
        fs::path pdfPart = partName(stamp.parent_path(), "pdf");
        std::string failed = cannotDraw.empty() ? detail::renderPdf(lines, quality, pdfPart, title, paper) : cannotDraw;
        drawnOnce = true;
        if (!failed.empty()) {
            addError(errors, "The printout could not be drawn: " + failed);
            fs::remove(pdfPart, ec);
            pdfPart.clear();
        }
        if (!txtPart.empty() || !pdfPart.empty()) {
            std::string placed;
            fs::path base = putInPlace(stamp, txtPart, pdfPart, &placed);
            addError(errors, placed);
            if (!base.empty() && !txtPart.empty()) doc.transcript = base.string() + ".txt";
            if (!base.empty() && !pdfPart.empty()) doc.pdf = base.string() + ".pdf";
        }
        if (!doc.pdf.empty() && sendTo) detail::submitJob(*sendTo, detail::openPrintout(what, doc.pdf));
    }
}

// Raw bytes to a device printer (a receipt printer), what a printout before left half printed on
// it finished first, so nothing runs on into the middle of a cut-off command. "" or what the
// clerk is told.
std::string sendToDevice(const std::string& device, std::string_view bytes, const PrinterInfo& target) {
    std::string all;
    {
        std::lock_guard lock(halfPrintedMutex);
        if (auto it = halfPrinted().find(device); it != halfPrinted().end()) all = it->second + escposFreshStart();
    }
    all += bytes;
    std::string failed;
    std::size_t written = 0;
    os::RawResult r = os::writeRawWithin(device, all, os::kRawWriteLimit, &failed, os::RawOpen::DeviceOnly, &written);
    {
        std::lock_guard lock(halfPrintedMutex);
        if (r == os::RawResult::Written)
            halfPrinted().erase(device);
        else if (written > 0)
            halfPrinted()[device] = escposCompletion(all, written);
    }
    return r == os::RawResult::Written ? std::string() : rawFailure(target, r, written, all.size());
}

// The words a printout not printed is told in, and marked with in the spool: its name, then why,
// as one sentence.
std::string notPrintedAtOnce(const std::string& named, const fs::path& pdf, std::string why) {
    if (!why.empty()) why[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(why[0])));
    std::string told = named + " was not printed: " + why;
    detail::markNotPrinted(pdf, told);
    return told;
}
}  // namespace

std::string Printer::EndDoc(std::string_view what) {
    if (lines_.empty()) return {};
    std::vector<PrintedLine> lines = std::move(lines_);
    lines_.clear();
    // A printer chosen while the print server did not answer is looked for again, a while.
    const bool unconfirmed = choiceWaitsForServer(kServerWait);
    // The printer its choice had to find is missing: it goes nowhere, not to the default printer.
    const std::string missing = unconfirmed ? std::string() : missingPrinter();
    std::optional<PrinterInfo> target = missing.empty() ? currentPrinter() : std::nullopt;

    PrintedDocument doc;
    doc.printer = target ? target->DeviceName : std::string();
    doc.lines = lines;
    std::string errors;

    const std::string named = printoutName(what);
    spool(lines, PrintQuality, target, unconfirmed || !missing.empty(), named, doc, errors);

    std::string device = target ? rawTarget(*target) : std::string();
    if (unconfirmed) {
        // Its printer may be one of the queues the server has not told of: nothing goes elsewhere.
        addError(errors, notPrintedAtOnce(named, doc.pdf, detail::kServerSilentReason));
    } else if (!missing.empty()) {
        addError(errors, notPrintedAtOnce(named, doc.pdf, missing));
    } else if (target && !target->Queue.empty()) {
        // Sent with its PDF when spooled.
    } else if (!device.empty()) {
        // A device printer takes the text itself, as ESC/POS.
        if (std::string failed = sendToDevice(device, escposDocument(lines, *target), *target); !failed.empty())
            addError(errors, notPrintedAtOnce(named, doc.pdf, failed));
    } else if (!target) {
        // The default printer's too.
    } else {
        addError(errors,
                 notPrintedAtOnce(named, doc.pdf,
                                  "the printer " + target->DeviceName + " has neither a device nor a print queue."));
    }

    journalState().documents.push_back(std::move(doc));
    return errors;
}

std::string printoutName(std::string_view what) {
    if (what.empty()) return "The printout";
    return core::text::upper(what.substr(0, 1)) + std::string(what.substr(1));
}

std::string notPrintedMessage(std::string_view printout, const std::string& failed) {
    if (failed.starts_with(std::string(printout) + " was not printed: ")) return failed;
    return std::string(printout) + " was not printed: " + failed;
}

Printer& printer() {
    static Printer p;
    return p;
}

std::string writeToPort(std::string_view bytes) {
    // As a printout: nothing goes to another printer than the one chosen.
    if (choiceWaitsForServer(kServerWait)) return kServerSilent;
    if (std::string missing = missingPrinter(); !missing.empty()) return printoutName(missing);
    std::optional<PrinterInfo> target = currentPrinter();
    if (!target) return "No printer is chosen, so there is no port to write to.";
    std::string device = rawTarget(*target);
    if (device.empty()) return "The port " + target->Port + " of " + target->DeviceName + " takes no raw bytes.";
    if (std::string failed = sendToDevice(device, bytes, *target); !failed.empty()) return failed;
    journalState().portWrites.push_back({device, std::string(bytes)});
    return {};
}

}  // namespace pelk::print
