// The folio, the card receipt and the shift summary on a station whose front printer is chosen but
// is on no list: each is refused, told by the front printer's name and kept marked, and nothing
// goes to the print server's default queue in its place.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "folio/frmRooms.h"
#include "payment/frmTender.h"
#include "platform/card/card.h"
#include "platform/print/printer.h"
#include "platform/print/printers.h"
#include "platform/ui/input.h"
#include "platform/ui/registry.h"
#include "reports/frmRepDy.h"
#include "support/screens.h"

namespace pelk::reports {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

struct Approves : card::CardProcessor {
    card::Answer answer() { return {true, "APPROVED", "A1", "9", "VISA", ""}; }
    card::Answer Purchase(const card::Request&) override { return answer(); }
    card::Answer PostAuth(const card::Request&) override { return answer(); }
    card::Answer PreAuth(const card::Request&) override { return answer(); }
    card::Answer Return(const card::Request&) override { return answer(); }
};

class FrontPrinter : public test::ScreenTest {
protected:
    // Answers every request kind with the same approved answer, so the card payment goes through
    // and its receipt is printed.
    FrontPrinter() {
        payment::resetCardRun();
        // Every processor the payment screen asks for is an Approves until the destructor clears
        // the factory.
        card::setProcessorFactory([](std::string*) { return std::make_shared<Approves>(); });
        // The station's front printer is named "front" with port 'None', while the print server
        // below is given only a queue called "other", so no list holds "front".
        run("DOZA98.mdb", "UPDATE tbSet SET Port = 'None', szType = 'front'");
        printServer().setQueues({{"other", "ipp://host/printers/other", "", "other", "", 0, "", true}});
    }
    ~FrontPrinter() override {
        // Clearing the factory and the card run keeps later tests from inheriting this test's
        // approving processor.
        card::setProcessorFactory(nullptr);
        payment::resetCardRun();
    }
    // Fills the room screen with one guest and a single 240 room charge for the room given; the
    // folio and the card payment use different rooms.
    static folio::frmRooms& roomScreen(const std::string& room) {
        folio::frmRooms& rooms = ui::forms().get<folio::frmRooms>();
        rooms.Show();
        rooms.txtRoom.setText(room);
        rooms.txtFirstN.setText("Bo");
        rooms.txtLastN.setText("Lee");
        rooms.grdOrderItems.AddItem("2\tRoom Charge " + room + "\t240\t");
        rooms.txtTotal.setText("240");
        return rooms;
    }
    static void printFolio() { EXPECT_TRUE(ui::input::click(roomScreen("104").cmdPrintRce)); }
    // Pays 25.00 of the folio by card through the tender screen; in the test below this case adds
    // two documents to the journal.
    static void payByCard() {
        folio::frmRooms& rooms = roomScreen("105");
        rooms.txtGet.setText("100.00");
        payment::frmTender& t = ui::forms().get<payment::frmTender>();
        t.Show();
        EXPECT_TRUE(ui::input::click(t.cmdPurchase));
        t.txtCardType.setText("VISA");
        t.txtCardNu.setText("4242424242424242");
        t.txtEnding.setText("25.00");
        t.txtGet.setText("25.00");
        EXPECT_TRUE(ui::input::click(t.cmdNext));
    }
    // Prints the shift summary from a 110.00 amount with 10.00 tax typed into the daily report
    // screen.
    static void printShiftSummary() {
        frmRepDy& report = ui::forms().get<frmRepDy>();
        report.Show();
        report.txtAmount.setText("110.00");
        report.txtTax.setText("10.00");
        EXPECT_TRUE(ui::input::click(report.cmdPSummary));
    }
    // Reads the whole file as bytes, so the mark's text can be compared exactly, trailing newline
    // included.
    static std::string readFile(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

TEST_F(FrontPrinter, AFrontPrinterOnNoListRefusesItsPrintoutsAndTheDefaultQueueTakesNone) {
    const std::string missing =
        " was not printed: the front printer \"front\" is neither among this station's printers nor among the print "
        "server's queues. Check Printer Settings, then print it again.";
    struct Case {
        std::string printout;
        std::function<void()> print;
        std::size_t copies;
    };
    for (const Case& c : {Case{"The folio of room 104", printFolio, 1}, Case{"The card receipt", payByCard, 2},
                          Case{"The shift summary", printShiftSummary, 1}}) {
        SCOPED_TRACE(c.printout);
        // Counts taken before each case, so only the documents and prompts that case adds are
        // checked.
        const std::size_t before = print::journal().documents.size();
        const std::size_t told = prompts().size();
        c.print();
        ui::forms().collect();
        const Lines all = prompts();
        // The prompts this case added must be exactly one: the printout's name followed by the
        // shared refusal text.
        const Lines now(all.begin() + static_cast<long>(told), all.end());
        EXPECT_EQ(now, Lines{c.printout + missing});
        // A refused printout is still journaled, one document per copy, so the count grows by the
        // case's copies.
        ASSERT_EQ(print::journal().documents.size(), before + c.copies);
        for (std::size_t k = before; k < before + c.copies; ++k)
            EXPECT_EQ(readFile(print::notPrintedMark(print::journal().documents[k].pdf)), c.printout + missing + "\n")
                << "kept, marked in the words told";
        // Unloads every screen so the next case starts with none loaded.
        ui::forms().unloadAllSilently();
        ui::forms().collect();
    }
    // Waits up to ten seconds for background jobs before checking the server; an empty failure
    // list shows each refusal was reported when it happened, not deferred.
    ASSERT_TRUE(print::waitForJobs(std::chrono::seconds(10)));
    EXPECT_TRUE(printServer().jobs().empty()) << "nothing on the default queue";
    EXPECT_TRUE(print::takeJobFailures().empty()) << "each told at once";
}

}  // namespace
}  // namespace pelk::reports
