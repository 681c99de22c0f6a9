// A receipt printer's own rendering of a printout: its width, every character, and what it does
// when its device is gone or stops half-way.

#include "platform/print/roll.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <iconv.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "platform/os/files.h"
#include "platform/os/paths.h"
#include "platform/print/escpos.h"
#include "print_fixture.h"
#include "support/escpos_decode.h"

namespace pelk::print {
namespace {

namespace fs = std::filesystem;
using testing::PrintTest;
using Lines = std::vector<std::string>;

std::string sp(std::size_t n) { return std::string(n, ' '); }

// The charset each ESC t page is read back in, by a converter of its own.
const std::map<int, const char*> kPageCharsets{{0, "IBM437"},  {2, "IBM850"},  {19, "IBM858"},
                                               {16, "CP1252"}, {18, "IBM852"}, {17, "IBM866"}};

std::string recode(const std::string& bytes, const char* from) {
    iconv_t cd = ::iconv_open("UTF-8", from);
    if (cd == reinterpret_cast<iconv_t>(-1)) return "<no converter for " + std::string(from) + ">";
    std::string in = bytes, out(bytes.size() * 4 + 8, '\0');
    char* inp = in.data();
    char* outp = out.data();
    std::size_t inLeft = in.size(), outLeft = out.size();
    std::size_t r = ::iconv(cd, &inp, &inLeft, &outp, &outLeft);
    ::iconv_close(cd);
    if (r == static_cast<std::size_t>(-1)) return "<not " + std::string(from) + ">";
    out.resize(out.size() - outLeft);
    return out;
}

// What a printer prints of the bytes, one entry a printed line: text read back in the page or
// double-byte mode in force, a raster image as "[image WxH]" (with how many dots are black), and
// whether the line was double width.
struct Printed {
    std::string text;
    bool wide = false;
    bool image = false;
    int blackDots = 0;
};

std::vector<Printed> readBack(const std::string& bytes) {
    std::vector<Printed> out;
    Printed line;
    int page = 0;
    bool kanji = false;
    bool wide = false;
    for (const std::string& c : test::decodeEscPos(bytes)) {
        if (c.starts_with("codepage ")) {
            page = std::stoi(c.substr(9));
        } else if (c == "kanji on" || c == "kanji off") {
            kanji = c == "kanji on";
        } else if (c.starts_with("size ")) {
            wide = c[5] == '2';
            line.wide = line.wide || wide;
        } else if (c.starts_with("text ")) {
            std::string raw = c.substr(5);
            line.text += kanji ? recode(raw, "GB18030") : recode(raw, kPageCharsets.at(page));
            line.wide = line.wide || wide;
        } else if (c.starts_with("raster ")) {
            out.push_back({"[image " + c.substr(7) + "]", false, true});
        } else if (c.starts_with("dots ")) {
            for (unsigned char b : c.substr(5)) out.back().blackDots += __builtin_popcount(b);
        } else if (c == "lf") {
            out.push_back(line);
            line = {};
        }
    }
    return out;
}

int columns(const Printed& p) { return (p.wide ? 2 : 1) * columnsOf(decodeUtf8(p.text)); }

// A folio as the room screen prints it on a page: its heading far to the right in 14 points,
// rules of 92 and 96, the stay under its headings, items with their charge in column 72, a
// 100-blank underline, taxes and totals far right, a long description, a free item.
std::vector<PrintedLine> folioPage(const std::string& guest,
                                   const std::vector<std::pair<std::string, std::string>>& items) {
    const std::string cn = "courier new";
    std::vector<PrintedLine> page{
        {"", cn, 14},
        {sp(57) + "Invoice", cn, 14},
        {sp(50) + "Check Out Date", cn, 14},
        {sp(60) + "12/12/2026 2:05:09 PM", cn, 11},
        {"  Pelk Inn", cn, 13},
        {"  Guest Information:", cn, 11},
        {sp(4) + guest, cn, 11},
        {"  Clerk: Cy", cn, 9},
        {std::string(92, '_'), cn, 12, true},
        {sp(4) + "Guest#" + sp(10) + "From:" + sp(12) + "To:" + sp(13) + "Room:" + sp(8) + "Folio#:" + sp(16), cn, 12,
         true, true},
        {"", cn, 12, true, true},
        {sp(5) + "2" + sp(18) + "12/12/2026" + sp(9) + "12/14/2026" + sp(13) + "104" + sp(13) + "1001", cn, 10},
        {std::string(96, '_'), cn, 10, true},
        {sp(3) + "Day/Qty" + sp(25) + "Description" + sp(33) + "Charges" + sp(11), cn, 10, true, true},
    };
    for (const auto& [description, charge] : items) {
        std::string line = sp(5) + "1" + sp(20) + description;
        if (columnsOf(decodeUtf8(line)) < 71) line += sp(71 - decodeUtf8(line).size());
        page.push_back({line + charge, cn, 11});
    }
    page.push_back({sp(100), cn, 11, false, true});
    page.push_back({sp(65) + "Tax" + sp(5) + "24.00", cn, 11});
    page.push_back({sp(63) + "Total" + sp(4) + "10,264.00", cn, 11, true});
    page.push_back({sp(60) + "Received" + sp(4) + "300.00", cn, 11, true});
    page.push_back({sp(54) + "Folio Balance" + sp(5) + "9,964.00", cn, 11, true});
    return page;
}

// The shift summary: every line in 14 points, a total of ten thousand and more.
std::vector<PrintedLine> shiftSummary() {
    std::vector<PrintedLine> page;
    for (std::string t : std::vector<std::string>{
             "          Date: 12/12/2026", "", "Shift starting: 12:00 AM", " Shift closing: 11:59 PM",
             std::string(25, '-'), "", "   Sub Total: 10,000.00", "   Tax Total: 1,000.00", " Total Sales: 11,000.00",
             "", "Cash Received: 11,000.00", "Credit Card: 0.00", "     Coupon: 0.00", "", "Total Received: 11,000.00"})
        page.push_back({t, "Courier New", 14});
    return page;
}

// A card slip: the total bold in 18 points, dotted lines to sign on.
std::vector<PrintedLine> cardSlip() {
    return {{"Pelk Inn", "courier new", 12},
            {"Card Type: VISA", "courier new", 12},
            {"Account #: xxxx xxxx 4242", "courier new", 12},
            {"Total: 25.00", "courier new", 18, true},
            {"Tip Amount: ......................", "courier new", 12},
            {"Total:............................", "courier new", 12},
            {"X ................................", "courier new", 12},
            {"  I agree to pay above", "courier new", 12}};
}

const std::vector<std::pair<std::string, std::string>> kItems{
    {"Room Charge 104", "240.00"},
    {"Late check-out with breakfast for two and a bottle of house wine", "1,000.00"},
    {"Soup", ""},
    {"Minibar", "24.00"},
};

TEST(ReceiptRoll, EveryLineFitsItsRollAndEveryAmountStaysOnItsItemsLine) {
    for (int width : {48, 42, 32}) {
        PrinterInfo receipt{"Receipt", "LPT1:", "/dev/usb/lp0", "", "", width};
        for (const auto& [name, page] :
             std::vector<std::pair<std::string, std::vector<PrintedLine>>>{{"folio", folioPage("Bo Lee", kItems)},
                                                                           {"shift summary", shiftSummary()},
                                                                           {"card slip", cardSlip()}}) {
            std::vector<Printed> printed = readBack(escposDocument(page, receipt));
            std::string all;
            for (const Printed& p : printed) {
                EXPECT_LE(columns(p), width) << name << " at " << width << ": " << p.text;
                EXPECT_EQ(p.text.find('?'), std::string::npos) << name << ": " << p.text;
                all += p.text + "\n";
            }
            // No word of the page is lost or split.
            for (const PrintedLine& l : page) {
                std::string rest = l.text;
                std::size_t at = 0;
                while ((at = rest.find_first_not_of(" _-")) != std::string::npos) {
                    rest.erase(0, at);
                    std::string word = rest.substr(0, rest.find(' '));
                    rest.erase(0, word.size());
                    // Dotted leaders give up dots to fit; the words before them stay.
                    word = word.substr(0, word.find("..."));
                    if (word.empty()) continue;
                    // A charge the page glued to a long description is a field of its own.
                    if (word.ends_with("1,000.00") && word.size() > 8) word.resize(word.size() - 8);
                    EXPECT_NE(all.find(word), std::string::npos) << name << " at " << width << " lost " << word;
                }
            }
            if (name != "folio") continue;
            for (const auto& [description, charge] : kItems) {
                if (charge.empty()) continue;
                std::string first = description.substr(0, description.find(' '));
                auto line = std::find_if(printed.begin(), printed.end(), [&](const Printed& p) {
                    return p.text.starts_with("1 ") && p.text.find(first) < 4;
                });
                ASSERT_NE(line, printed.end()) << description << "\n" << all;
                EXPECT_TRUE(line->text.ends_with(" " + charge)) << width << ": " << line->text;
                EXPECT_EQ(columns(*line), width) << "the charge right-aligned: " << line->text;
            }
            for (const char* total : {"Total", "Tax", "Received", "Folio Balance"}) {
                auto line = std::find_if(printed.begin(), printed.end(),
                                         [&](const Printed& p) { return p.text.starts_with(total); });
                ASSERT_NE(line, printed.end()) << total;
                EXPECT_EQ(columns(*line), width) << line->text;
            }
            EXPECT_NE(all.find("12/12/2026"), std::string::npos) << "the stay's dates whole";
            EXPECT_NE(all.find("12/14/2026"), std::string::npos);
            EXPECT_NE(all.find(std::string(width, '_')), std::string::npos) << "the rule across the roll";
        }
    }
}

// Large lines that follow each other print in one size: the shift summary's money lines all
// double where every one fits so, else all in double height.
TEST(ReceiptRoll, TheShiftSummaryPrintsInOneSize) {
    struct Case {
        int width;
        std::string total;
        bool doubled;
    };
    for (const Case& c : {Case{48, "11,000.00", false}, Case{48, "1,000.00", true}, Case{42, "1,000.00", false},
                          Case{32, "1,000.00", false}}) {
        std::vector<PrintedLine> page = shiftSummary();
        for (PrintedLine& l : page) {
            if (l.text.find("11,000.00") != std::string::npos) l.text.replace(l.text.find("11,000.00"), 9, c.total);
        }
        std::string all;
        for (const RollLine& l : layOutForRoll(page, c.width)) {
            const std::string t = encodeUtf8(l.text);
            all += t + "\n";
            if (t.empty() || t.find_first_not_of('-') == std::string::npos) continue;
            EXPECT_EQ(l.doubleWidth, c.doubled) << c.width << " " << c.total << ": " << t;
            EXPECT_TRUE(l.doubleHeight) << t;
            EXPECT_LE(columnsOf(l.text) * (l.doubleWidth ? 2 : 1), c.width) << t;
        }
        EXPECT_NE(all.find("Total Received: " + c.total), std::string::npos) << all;
    }

    std::vector<RollLine> invoice = layOutForRoll({{sp(57) + "Invoice", "courier new", 14}}, 48);
    ASSERT_EQ(invoice.size(), 1u);
    EXPECT_EQ(encodeUtf8(invoice[0].text), sp(8) + "Invoice") << "centred in the 24 columns of double width";
    EXPECT_TRUE(invoice[0].doubleWidth);
}

// The stay under its headings: in columns where they fit the roll, else a heading and its value a
// line; the items under theirs stay items, each with its charge.
TEST(ReceiptRoll, TheStayKeepsEachValueUnderOrBesideItsHeading) {
    auto texts = [](const std::vector<PrintedLine>& page, int width) {
        Lines out;
        for (const RollLine& l : layOutForRoll(page, width)) out.push_back(encodeUtf8(l.text));
        return out;
    };
    const std::vector<PrintedLine> page = folioPage("Bo Lee", kItems);
    Lines at48 = texts(std::vector<PrintedLine>(page.begin() + 9, page.begin() + 16), 48);
    EXPECT_EQ(at48, (Lines{"Guest#  From:       To:         Room:  Folio#:", "",
                           "2       12/12/2026  12/14/2026  104    1001", std::string(48, '_'),
                           "Day/Qty  Description  Charges", "1  Room Charge 104                        240.00",
                           "1  Late check-out with breakfast for    1,000.00", "   two and a bottle of house wine"}));

    Lines at32 = texts(std::vector<PrintedLine>(page.begin() + 9, page.begin() + 12), 32);
    EXPECT_EQ(at32, (Lines{"Guest#: 2", "From: 12/12/2026", "To: 12/14/2026", "Room: 104", "Folio#: 1001", ""}));

    // The room screen gives each value of the stay, its party box empty or not: each stays under
    // or beside its own heading at every width.
    struct Case {
        int width;
        std::string party;
        Lines roll;
    };
    const Lines narrowEmpty{"Guest#:", "From: 12/12/2026", "To: 12/14/2026", "Room: 104", "Folio#: 1001", ""};
    const Lines narrowTwo{"Guest#: 2", "From: 12/12/2026", "To: 12/14/2026", "Room: 104", "Folio#: 1001", ""};
    for (const Case& c :
         {Case{48,
               "",
               {"Guest#  From:       To:         Room:  Folio#:", "", "        12/12/2026  12/14/2026  104    1001"}},
          Case{48,
               "2",
               {"Guest#  From:       To:         Room:  Folio#:", "", "2       12/12/2026  12/14/2026  104    1001"}},
          Case{42, "", narrowEmpty}, Case{42, "2", narrowTwo}, Case{32, "", narrowEmpty}, Case{32, "2", narrowTwo}}) {
        std::vector<PrintedLine> stay(page.begin() + 9, page.begin() + 12);
        stay[2].text =
            sp(5) + c.party + sp(18) + "12/12/2026" + sp(9) + "12/14/2026" + sp(13) + "104" + sp(13) + "1001";
        stay[2].cells = {c.party, "12/12/2026", "12/14/2026", "104", "1001"};
        EXPECT_EQ(texts(stay, c.width), c.roll) << c.width << " columns, party \"" << c.party << "\"";
    }

    // A long item name wraps under its own first word, not back at the roll's edge, and starts in
    // the column of a name that fits on its line.
    for (int width : {48, 42, 32}) {
        Lines roll = texts(std::vector<PrintedLine>(page.begin() + 14, page.begin() + 16), width);
        ASSERT_GE(roll.size(), 3u) << width;
        EXPECT_TRUE(roll[0].starts_with("1  Room")) << roll[0];
        EXPECT_TRUE(roll[1].starts_with("1  Late")) << roll[1];
        for (std::size_t k = 2; k < roll.size(); ++k) {
            EXPECT_TRUE(roll[k].starts_with("   ") && roll[k][3] != ' ') << width << ": " << roll[k];
            EXPECT_LE(columnsOf(decodeUtf8(roll[k])), width) << roll[k];
        }
    }

    // A split check names the guest: too wide for columns on 48.
    const std::vector<PrintedLine> split{
        {sp(4) + "Guest" + sp(19) + "From" + sp(12) + "To" + sp(13) + "Room" + sp(8) + "Invoice   ", "courier new", 12,
         true, true},
        {"", "courier new", 12, true, true},
        {"  Zdeňka Dvořáková" + sp(18) + "12/12/2026" + sp(9) + "12/14/2026" + sp(13) + "104" + sp(13) + "77",
         "courier new", 10},
    };
    EXPECT_EQ(texts(split, 48),
              (Lines{"Guest: Zdeňka Dvořáková", "From: 12/12/2026", "To: 12/14/2026", "Room: 104", "Invoice: 77", ""}));
}

// An item line says where its charge column begins: a free item whose name ends in a number
// prints no charge, and a charge glued to a long name is still the charge.
TEST(ReceiptRoll, AChargeIsTakenOnlyWhereTheLineSaysItHasOne) {
    auto itemLine = [](const std::string& description, const std::string& charge) {
        Printer p;
        std::string words = sp(5) + "1" + sp(20) + description;
        if (words.size() < 71) words += sp(71 - words.size());
        p.printWithAmountAt(words + charge, words.size());
        return p.pending().back();
    };
    struct Case {
        std::string description, charge;
        Lines at48, at32;
    };
    const std::string longName = "Late check-out with breakfast for two and a bottle of house wine 1.25";
    const std::vector<Case> cases{
        {"House wine 0.25", "", {"1  House wine 0.25"}, {"1  House wine 0.25"}},
        {"House wine 0.25", "3.00", {"1  House wine 0.25" + sp(26) + "3.00"}, {"1  House wine 0.25" + sp(10) + "3.00"}},
        {"Room 1,000.00", "", {"1  Room 1,000.00"}, {"1  Room 1,000.00"}},
        {longName,
         "",
         {"1  Late check-out with breakfast for two and a", "   bottle of house wine 1.25"},
         {"1  Late check-out with breakfast", "   for two and a bottle of house", "   wine 1.25"}},
        {longName.substr(0, 70),
         "1,000.00",
         {"1  Late check-out with breakfast for" + sp(4) + "1,000.00", "   two and a bottle of house wine 1.25"},
         {"1  Late check-out with" + sp(2) + "1,000.00", "   breakfast for two", "   and a bottle of",
          "   house wine 1.25"}},
    };
    for (const Case& c : cases) {
        const PrintedLine line = itemLine(c.description, c.charge);
        for (auto [width, expected] : {std::pair{48, c.at48}, std::pair{32, c.at32}}) {
            Lines got;
            for (const RollLine& l : layOutForRoll({line}, width)) got.push_back(encodeUtf8(l.text));
            EXPECT_EQ(got, expected) << c.description << " / " << c.charge << " at " << width;
        }
    }
    // The page's line is the same line, wherever its charge lies.
    EXPECT_EQ(itemLine("Tea", "2.00").text, sp(5) + "1" + sp(20) + "Tea" + sp(42) + "2.00");
}

// The characters of a Chinese, Czech and Russian folio: each in a code page that holds its line,
// in the double-byte mode where the printer's line names one, or drawn.
TEST(ReceiptRoll, EveryCharacterReachesThePrinter) {
    const std::vector<PrintedLine> page = folioPage("王 小明", {{"消除", "12.00"},
                                                                {"炒饭", "8.00"},
                                                                {"Crème brûlée", "6.50"},
                                                                {"Zdeňka Dvořáková", ""},
                                                                {"Борщ", "5.00"},
                                                                {"Café €", "1.00"}});
    const std::vector<std::string> everyName{"王 小明",          "消除", "炒饭",  "Crème brûlée",
                                             "Zdeňka Dvořáková", "Борщ", "Café €"};

    // In GB18030 the Chinese lines are text; Czech and Russian each in their own page.
    PrinterInfo chinese{"Receipt", "LPT1:", "/dev/usb/lp0", "", "", 48, "GB18030"};
    std::string bytes = escposDocument(page, chinese);
    Lines commands = test::decodeEscPos(bytes);
    EXPECT_NE(std::find(commands.begin(), commands.end(), "kanji on"), commands.end());
    EXPECT_NE(std::find(commands.begin(), commands.end(), "codepage 18"), commands.end()) << "PC852 for Dvořáková";
    EXPECT_NE(std::find(commands.begin(), commands.end(), "codepage 17"), commands.end()) << "PC866 for Борщ";
    std::string all;
    for (const Printed& p : readBack(bytes)) {
        EXPECT_FALSE(p.image) << "every line has a mode that holds it";
        EXPECT_EQ(p.text.find('?'), std::string::npos) << p.text;
        all += p.text + "\n";
    }
    for (const std::string& name : everyName) EXPECT_NE(all.find(name), std::string::npos) << name << "\n" << all;

    // Without a double-byte mode the Chinese lines are drawn, and only those.
    bytes = escposDocument(page, PrinterInfo{"Receipt", "LPT1:", "/dev/usb/lp0"});
    all.clear();
    int images = 0;
    for (const Printed& p : readBack(bytes)) {
        EXPECT_EQ(p.text.find('?'), std::string::npos) << p.text;
        if (p.image) {
            ++images;
            EXPECT_GT(p.blackDots, 40) << "the characters are drawn";
            EXPECT_LE(std::stoi(p.text.substr(7)), 48 * 12) << p.text;
        }
        all += p.text + "\n";
    }
    EXPECT_EQ(images, 3) << all;  // the guest and the two Chinese dishes
    for (std::string name : {"Crème brûlée", "Zdeňka Dvořáková", "Борщ", "Café €"})
        EXPECT_NE(all.find(name), std::string::npos) << name << "\n" << all;
}

// A line drawn as a picture puts its characters in the roll's columns: its amount ends at the
// right edge where the text lines' amounts end, however many wide characters precede it.
TEST(ReceiptRoll, APicturesAmountEndsWhereTheTextAmountsEnd) {
    for (int width : {48, 42, 32}) {
        const std::vector<PrintedLine> page{
            {sp(5) + "1" + sp(20) + "房间房间房间房间" + sp(30) + "240.00", "courier new", 11},
            {sp(5) + "1" + sp(20) + "Soup" + sp(30) + "240.00", "courier new", 11}};
        Lines commands =
            test::decodeEscPos(escposDocument(page, PrinterInfo{"Receipt", "LPT1:", "/dev/usb/lp0", "", "", width}));
        auto raster = std::find_if(commands.begin(), commands.end(),
                                   [](const std::string& c) { return c.starts_with("raster "); });
        ASSERT_NE(raster, commands.end()) << width;
        const int wide = std::stoi(raster->substr(7));
        const int high = std::stoi(raster->substr(raster->find('x') + 1));
        const std::string dots = (raster + 1)->substr(5);
        int rightmost = -1;
        for (int y = 0; y < high; ++y) {
            for (int x = 0; x < wide; ++x) {
                if (dots[static_cast<std::size_t>(y * (wide / 8) + x / 8)] & (0x80 >> (x % 8)))
                    rightmost = std::max(rightmost, x);
            }
        }
        // The text line's amount fills the last column, dots width*12-12 to width*12.
        EXPECT_GE(rightmost, width * 12 - 12) << width << " columns";
        EXPECT_LT(rightmost, width * 12) << width << " columns";
    }
}

TEST(ReceiptRoll, APrinterLineNamesItsWidthAndDoubleByteMode) {
    std::vector<int> bad;
    auto found = parseStationPrinters(
        "Receipt\tLPT1:\t/dev/usb/lp0\t42\nChina\tLPT2:\t/dev/usb/lp1\tGB18030\t32\nNarrow\tUSB001\t\t32\n"
        "Wrong\tLPT3:\t/dev/usb/lp2\twide\nTiny\tLPT4:\t/dev/usb/lp3\t4\n",
        &bad);
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found[0].Columns, 42);
    EXPECT_EQ(found[0].DoubleByte, "");
    EXPECT_EQ(found[1].Columns, 32);
    EXPECT_EQ(found[1].DoubleByte, "GB18030");
    EXPECT_EQ(found[2].Columns, 32);
    EXPECT_EQ(found[2].Device, "");
    EXPECT_EQ(bad, (std::vector<int>{4, 5}));
}

// Where a device stopped, what ends the command it was cut off in.
TEST(ReceiptRoll, ACutOffCommandIsEndedBeforeTheNextPrintout) {
    const std::string sent = std::string("\x1B@\x1Bt\x00", 5) + "ab\n" + "\x1C&\xC4\xE3\x1C." +
                             std::string("\x1Dv0\x00\x01\x00\x02\x00\xFF\xFF", 10);
    struct Case {
        std::size_t written;
        std::string completion;
    };
    for (const Case& c : {Case{0, ""}, Case{1, std::string(1, '\0')}, Case{3, std::string(2, '\0')}, Case{5, ""},
                          Case{6, ""}, Case{10, "\x1C."}, Case{11, "\xA1\x1C."}, Case{12, "\x1C."},
                          Case{13, std::string(1, '\0')}, Case{14, ""}, Case{16, std::string(8, '\0')},
                          Case{22, std::string(2, '\0')}, Case{23, std::string(1, '\0')}, Case{24, ""}}) {
        EXPECT_EQ(escposCompletion(sent, c.written), c.completion) << c.written;
    }
}

TEST_F(PrintTest, AMissingDeviceIsToldAndNoFileIsMade) {
    const fs::path gone = root.path() / "usb" / "lp0";
    fs::create_directories(gone.parent_path());
    PrinterInfo receipt{"Receipt", "LPT1:", gone.string()};
    setCurrentPrinter(receipt);
    const std::string why = "the receipt printer Receipt is not connected. Check its cable and that it is on.";
    const std::string told = "The printout was not printed: " + why;
    printer().print("Total: 8.50");
    EXPECT_EQ(printer().EndDoc(), told);
    EXPECT_EQ(PrintTest::readFile(notPrintedMark(journal().documents.back().pdf)), told + "\n");
    EXPECT_EQ(writeToPort("\x1Bp"), "T" + why.substr(1));
    EXPECT_FALSE(fs::exists(gone));
    setCurrentPrinter(PrinterInfo{"Receipt", "C:\\ports\\COM9"});
    printer().print("Total: 8.50");
    EXPECT_EQ(printer().EndDoc(), told);
    EXPECT_FALSE(fs::exists(os::mapPath("C:\\ports\\COM9")));
    EXPECT_EQ(journal().documents.size(), 2u) << "kept in the spool all the same";
}

TEST_F(PrintTest, ADeviceThatFailsIsToldInPlainWords) {
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    setCurrentPrinter(PrinterInfo{"Receipt", "LPT1:", "/dev/full"});
    printer().print("Total: 8.50");
    EXPECT_EQ(printer().EndDoc(),
              "The printout was not printed: the receipt printer Receipt did not take the printout. Check that it is "
              "on and connected.");
}

// The current printer made a receipt printer behind a pipe of one page (4,096 bytes) that nobody
// empties, made at `fifo`: a long printout stops half way. Its reading end, or -1.
int onePagePrinter(const fs::path& fifo) {
    if (::mkfifo(fifo.c_str(), 0600) != 0) return -1;
    int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    if (reader < 0) return -1;
    if (::fcntl(reader, F_SETPIPE_SZ, 4096) != 4096) {
        ::close(reader);
        return -1;
    }
    setCurrentPrinter(PrinterInfo{"Receipt", "LPT1:", fifo.string()});
    return reader;
}

// 120 lines, some 5,000 bytes on the roll.
void printLongFolio() {
    for (int i = 0; i < 120; ++i) printer().print("Room Charge " + std::to_string(i) + std::string(30, ' ') + "1.00");
}

// A printer behind a pipe of one page that takes the first 4,096 bytes of a long folio and then
// nothing more: the clerk is told; the reprint clears the printer, feeds and cuts the half-printed
// strip off and starts on a fresh line.
TEST_F(PrintTest, APrinterThatStopsHalfWayIsToldAndTheNextPrintoutStartsFresh) {
    const fs::path fifo = root.path() / "receipt.fifo";
    const int reader = onePagePrinter(fifo);
    ASSERT_GE(reader, 0);
    auto print = [] {
        printLongFolio();
        return printer().EndDoc();
    };
    EXPECT_EQ(
        print(),
        "The printout was not printed: the receipt printer Receipt stopped before the printout was done. Check its "
        "paper and that it is on, then print it again.");
    std::string first(8192, '\0');
    ssize_t got = ::read(reader, first.data(), first.size());
    ASSERT_EQ(got, 4096);

    // Paper put in: the printer takes the reprint at once.
    ASSERT_GE(::fcntl(reader, F_SETPIPE_SZ, 65536), 65536);
    EXPECT_EQ(print(), "");
    std::string second(65536, '\0');
    got = ::read(reader, second.data(), second.size());
    ASSERT_GT(got, 0);
    second.resize(static_cast<std::size_t>(got));
    ::close(reader);
    Lines commands = test::decodeEscPos(second);
    auto init = std::find(commands.begin(), commands.end(), "init");
    ASSERT_NE(init, commands.end());
    for (auto it = commands.begin(); it != init; ++it) EXPECT_EQ(*it, "unknown 00") << "only the cut-off command's end";
    EXPECT_EQ(Lines(init, init + 5), (Lines{"init", "feed 4", "cut 1", "init", "codepage 0"}));

    // Once printed whole, the next printout starts as any does.
    std::thread third([&] {
        int r = ::open(fifo.c_str(), O_RDONLY);
        std::string all;
        char buf[4096];
        for (ssize_t n; (n = ::read(r, buf, sizeof buf)) > 0;) all.append(buf, static_cast<std::size_t>(n));
        ::close(r);
        EXPECT_EQ(test::decodeEscPos(all).at(1), "codepage 0");
    });
    printer().print("x");
    EXPECT_EQ(printer().EndDoc(), "");
    third.join();
}

// The drawer's pulse after a printout the printer stopped in goes after the cut-off command's
// end and a fresh start, never into the middle of it.
TEST_F(PrintTest, ADrawerPulseAfterAHalfPrintedPrintoutStartsFresh) {
    const fs::path fifo = root.path() / "receipt.fifo";
    const int reader = onePagePrinter(fifo);
    ASSERT_GE(reader, 0);
    printLongFolio();
    EXPECT_FALSE(printer().EndDoc().empty());
    std::string first(8192, '\0');
    ASSERT_EQ(::read(reader, first.data(), first.size()), 4096);

    const std::string pulse("\x1B\x70\x00\x14\x64\x0D\x0A", 7);
    EXPECT_EQ(writeToPort(pulse), "");
    std::string sent(65536, '\0');
    ssize_t got = ::read(reader, sent.data(), sent.size());
    ::close(reader);
    ASSERT_GT(got, 0);
    sent.resize(static_cast<std::size_t>(got));
    ASSERT_TRUE(sent.ends_with(pulse));
    Lines commands = test::decodeEscPos(sent.substr(0, sent.size() - pulse.size()));
    auto init = std::find(commands.begin(), commands.end(), "init");
    ASSERT_NE(init, commands.end());
    EXPECT_EQ(Lines(init, commands.end()), (Lines{"init", "feed 4", "cut 1"}));
}

}  // namespace
}  // namespace pelk::print
