#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace pelk::print {

// Where a printed line's amount begins, as the document that printed it knows it.
// kAmountUnsaid: the document did not say, and a receipt printer knows an amount by its look;
// kNoAmount: the line carries none, whatever its words end with (a free "House wine 0.25").
inline constexpr std::size_t kAmountUnsaid = std::string::npos;
inline constexpr std::size_t kNoAmount = std::string::npos - 1;

// One line on paper with the font it was printed in.
struct PrintedLine {
    std::string text;
    std::string fontName = {};
    double fontSize = 0;
    bool bold = false;
    bool underline = false;
    // The byte of `text` where its amount begins (kAmountUnsaid, kNoAmount: above).
    std::size_t amountAt = kAmountUnsaid;
    // The values a line of a small table holds, in the order of its headings, empty ones too;
    // the page prints the text, a receipt printer sets each value under its own heading.
    std::vector<std::string> cells = {};
    // Two lines are the same when they print the same on a page: where the amount lies and the
    // cells it holds are only the receipt printer's to know.
    friend bool operator==(const PrintedLine& a, const PrintedLine& b) {
        return a.text == b.text && a.fontName == b.fontName && a.fontSize == b.fontSize && a.bold == b.bold &&
               a.underline == b.underline;
    }
};

// One ended document as the run printed it.
struct PrintedDocument {
    std::string printer;             // DeviceName of the printer it went to; "" for the default printer
    std::vector<PrintedLine> lines;  // a raw line feed inside a printed line has already ended a line
    std::filesystem::path pdf;       // the spooled copies (empty when they could not be written)
    std::filesystem::path transcript;
    std::vector<std::string> texts() const;
};

// Raw bytes that reached a printer port.
struct PortWrite {
    std::string port;
    std::string bytes;
};

// What this run printed, for the road scripts and the screens' tests.
struct Journal {
    std::vector<PrintedDocument> documents;
    std::vector<PortWrite> portWrites;
    std::string portBytes() const;  // every byte written to ports, in order
};
const Journal& journal();
void resetJournal();

// The legacy Printer object: a font state that stays in force until changed (across
// documents too), lines printed one by one, and EndDoc. Used from the screen's thread only.
class Printer {
public:
    std::string FontName = "Courier New";
    double FontSize = 10;
    bool FontBold = false;
    bool FontUnderline = false;
    // Dots per inch when positive; -1 draft, -2 low, -3 medium, -4 high, as the legacy values.
    int PrintQuality = -4;

    // Prints `text` as one line in the current font; no text prints an empty line. A line
    // feed inside the text ends a line there, as it does on paper.
    void print(std::string_view text = {});
    // Prints one line of a table whose last column holds amounts: `amountAt` is the byte of
    // `text` where that column begins; a line shorter than that carries no amount (a free item).
    // A receipt printer then keeps the amount whole and right-aligned, and takes nothing else
    // for one.
    void printWithAmountAt(std::string_view text, std::size_t amountAt);

    // Prints `text` as one line of values under a line of headings, each value given as well
    // (`cells`, in the headings' order, an empty box as ""), so that none moves under another's
    // heading on a roll.
    void printValues(std::string_view text, std::vector<std::string> cells);

    // Ends the document: keeps a PDF (on the paper of the current printer's queue) and a
    // plain-text transcript (one line a line) in the spool folder, under a name no other
    // station's printout takes, then sends it to the current printer: a print-server queue off
    // this thread, a device port as ESC/POS (escposDocument) within os::kRawWriteLimit, a
    // device that does not answer being told. The transcript is written before it returns; the
    // PDF is drawn off this thread, in order (all but a run's first printout, which readies the
    // drawing), and waitForJobs waits for it. Returns "" or why something failed, for the
    // screen to tell the clerk: a printout not printed at once (the print server silent, the
    // receipt printer failing) is told naming it ("The folio of room 104 was not printed: ..."),
    // and its spooled copy is marked with those words (notPrintedMark); a failure of the drawing or of the print server
    // shows later, through takeJobFailures(), naming the printout as `what` does ("the folio of room 104"; "the
    // printout" when it says nothing). A document with no line prints nothing, as before.
    std::string EndDoc(std::string_view what = {});

    // The lines printed since the last EndDoc.
    const std::vector<PrintedLine>& pending() const { return lines_; }

private:
    std::vector<PrintedLine> lines_;
};

// How a printout is named at the start of a sentence: "the folio of room 104" as
// "The folio of room 104", no name as "The printout".
std::string printoutName(std::string_view what);
// What a screen tells when EndDoc failed. Where the printout was not printed EndDoc's words name it
// already ("The folio of room 104 was not printed: ...", the words its mark in the spool holds) and
// are told as they stand; any other failure (of the spool) is told after `printout`, the printout's
// name as printoutName gives it.
std::string notPrintedMessage(std::string_view printout, const std::string& failed);

// Tidies the spool folder at start: removes the copies that printouts killed half-way left
// (hidden parts of dead writers, a transcript left without its PDF) and every printout older
// than spoolKeptDays(), so the spool does not grow for ever.
void removeSpoolLeftovers();
// The same off the calling thread, after the printouts handed over before it: after a few
// months the spool holds tens of thousands of copies, a tenth of a second to look through, which
// the start of the program does not wait for; then the printouts an earlier run ended with unsent
// are told (tellPrintoutsLeftUnsent).
void removeSpoolLeftoversAside();
// Printouts an earlier run ended with unsent (untoldMark): each is told once, in the words of its
// mark in the spool, as a failure of the jobs (takeJobFailures, onJobFailure), even where two
// stations that share the spool start together. How many were told.
int tellPrintoutsLeftUnsent();
// How many days printouts stay in the spool: PELKPOS_SPOOL_DAYS when it is a whole number of
// at least 1, else 90.
int spoolKeptDays();

// The one Printer object of the program.
Printer& printer();

// Writes raw bytes (the cash-drawer pulse) to the current printer's port: its device, or its
// port when that is a path, within os::kRawWriteLimit. Returns "" or why nothing was written.
std::string writeToPort(std::string_view bytes);

}  // namespace pelk::print
