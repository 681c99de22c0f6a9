// The card's check digits typed at the tender go to the card processor with that payment and
// nowhere else: no file the program writes (stores, spool, the processor's transaction folder)
// holds them, nor the card number whole outside the reservation store.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "folio/frmRooms.h"
#include "payment/frmTender.h"
#include "platform/card/card.h"
#include "platform/print/printers.h"
#include "platform/ui/input.h"
#include "platform/ui/registry.h"
#include "support/screens.h"

namespace pelk::payment {
namespace {

namespace fs = std::filesystem;

class CardDataAtRest : public test::ScreenTest {
protected:
    CardDataAtRest() {
        resetCardRun();
        card::setProcessorFactory(nullptr);
        print::setCurrentPrinter(print::PrinterInfo{"Front", "LPT1:", ""});
    }
    ~CardDataAtRest() override { resetCardRun(); }
    static void click(ui::Control& c) { ASSERT_TRUE(ui::input::click(c)) << c.name(); }
    // The files under the root folder whose bytes hold `text`.
    std::vector<std::string> filesHolding(const std::string& text) const {
        std::vector<std::string> found;
        for (const auto& e : fs::recursive_directory_iterator(root_.path())) {
            if (!e.is_regular_file()) continue;
            std::ifstream in(e.path(), std::ios::binary);
            std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
            if (bytes.find(text) != std::string::npos) found.push_back(e.path().string());
        }
        return found;
    }
};

TEST_F(CardDataAtRest, APurchaseWithCheckDigitsLeavesThemInNoFile) {
    // A card is charged only onto a folio, so the tender is opened over a room's screen.
    folio::frmRooms& rooms = ui::forms().get<folio::frmRooms>();
    rooms.txtRoom.setText("104");
    rooms.Show();
    frmTender& t = ui::forms().get<frmTender>();
    t.Show();
    click(t.cmdPurchase);
    t.txtCardType.setText("AMEX");
    t.txtCardNu.setText("378282246310005");
    t.txtExp.setText("1228");
    t.txtCVC.setText("7319");
    t.txtEnding.setText("25.00");
    t.txtGet.setText("25.00");
    click(t.cmdNext);
    EXPECT_FALSE(ui::forms().isLoaded<frmTender>()) << "approved, the screen closes";

    std::vector<std::string> records = filesHolding("Card: xxxx0005");
    ASSERT_EQ(records.size(), 1u) << "the processor kept the transaction";
    EXPECT_FALSE(filesHolding("Account #: xxxx xxxx 0005").empty()) << "the receipts are spooled";
    EXPECT_EQ(filesHolding("7319"), std::vector<std::string>{});
    EXPECT_EQ(filesHolding("378282246310005"), std::vector<std::string>{});
}

}  // namespace
}  // namespace pelk::payment
