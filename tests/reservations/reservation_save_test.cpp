// The reservation screen's Save: its checks in their order, each leaving the focus in its box and
// nothing stored, and a row the store refuses, which is told and leaves everything as it was.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/db/db.h"
#include "platform/os/paths.h"
#include "platform/ui/input.h"
#include "platform/ui/registry.h"
#include "reservations/frmMap.h"
#include "reservations/frmReservAdd.h"
#include "reservations/records.h"
#include "support/hostile_amounts.h"
#include "support/screens.h"

namespace pelk::reservations {
namespace {

class ReservationSave : public test::ScreenTest {
protected:
    // A booking form as the map leaves it, with a guest and a card typed in and the tick set.
    frmReservAdd& filledForm() {
        frmMap& map = ui::forms().get<frmMap>();
        map.lblMode.setCaption("Reserv");
        map.Show();
        frmReservAdd& form = ui::forms().get<frmReservAdd>();
        form.txtDateIn.setText("1/10/2026");
        form.txtDateOut.setText("1/12/2026");
        form.txtRoom1.setText("101");
        form.lblForm.setCaption("Reservation Form");
        form.Show();
        for (auto [box, text] :
             {std::pair{&form.txtLastN, "Lee"}, std::pair{&form.txtFirstN, "Ann"},
              std::pair{&form.txtAdds, "12 Elm St"}, std::pair{&form.txtCity, "Peoria"},
              std::pair{&form.txtZip, "61602"}, std::pair{&form.txtPhone, "3095550101"},
              std::pair{&form.txtCardNu, "4111111111111111"}, std::pair{&form.txtCardName, "Ann Lee"},
              std::pair{&form.txtExp, "12/28"}, std::pair{&form.txtCVC, "123"}})
            box->setText(text);
        form.chkSame.setValue(1);
        return form;
    }
    // The form in its search role, a stay recalled by the guest's name.
    static frmReservAdd& recalled(const char* last, const char* first) {
        frmReservAdd& form = ui::forms().get<frmReservAdd>();
        form.lblForm.setCaption("Reservation Search");
        form.cmdUpdate.setEnabled(true);
        form.Show();
        form.txtLastN.setText(last);
        form.txtFirstN.setText(first);
        EXPECT_TRUE(ui::input::click(form.cmdFindName));
        return form;
    }
    static long reservations() {
        auto d = db::Database::open(os::programPath(kReservationStore));
        return d ? d->openRecordset("tblReserv")->recordCount() : -1;
    }
    void unloadAll() {
        ui::Unload<frmReservAdd>();
        ui::Unload<frmMap>();
    }
};

TEST_F(ReservationSave, EachMissingBoxIsToldInTurnWithTheFocusInIt) {
    frmReservAdd* f = nullptr;
    struct Case {
        ui::TextBox frmReservAdd::*box;
        const char* emptied;  // the text the box is given ("" empties it)
        const char* message;
    };
    for (const Case& c : {
             Case{&frmReservAdd::txtLastN, "", " Please Enter Guest's Last Name."},
             Case{&frmReservAdd::txtFirstN, "", " Please Enter Guest's First Name."},
             Case{&frmReservAdd::txtAdds, "", " Please Enter Guest's Address."},
             Case{&frmReservAdd::txtCity, "", " Please Enter Guest's City."},
             Case{&frmReservAdd::txtZip, "", " Please Enter Guest's Zip Code."},
             Case{&frmReservAdd::txtPhone, "", " Please Enter Guest's Phone Number."},
             Case{&frmReservAdd::txtCardNu, "", " Please Enter Guest's Credit Card Number."},
             Case{&frmReservAdd::txtCardName, "", " Please Enter Guest's Name on the Credit Card."},
             Case{&frmReservAdd::txtExp, "", " Please Enter Guest's Credit Card Exp. Date."},
             Case{&frmReservAdd::txtCVC, "", " Please Enter 3 Digit PIN Number at the back of your Credit card."},
             // The stay's dates, after the guest and the card.
             Case{&frmReservAdd::txtDateIn, "", "Please enter your Check in date. "},
             Case{&frmReservAdd::txtDateIn, "next week", "Please enter your Check in date. "},
             Case{&frmReservAdd::txtDateOut, "", "Please enter your Check Out date. "},
             Case{&frmReservAdd::txtDateOut, "2/30/2026", "Please enter your Check Out date. "},
         }) {
        SCOPED_TRACE(c.message);
        f = &filledForm();
        ui::TextBox& box = f->*c.box;
        box.setText(c.emptied);
        std::size_t before = prompts().size();
        ASSERT_TRUE(ui::input::click(f->cmdSave));
        ASSERT_EQ(prompts().size(), before + 1);
        const ui::MessageBoxRecord& told = host().messageBoxes().back();
        EXPECT_EQ(told.prompt, c.message);
        EXPECT_EQ(told.icon(), ui::MsgBoxIcon::Critical);
        EXPECT_EQ(told.title, "Pelk POS 4");
        EXPECT_EQ(f->activeControl(), &box);
        EXPECT_TRUE(f->cmdSave.enabled());
        EXPECT_EQ(reservations(), 0);
        unloadAll();
    }

    // The state and the country are not required; without the tick nothing is stored, however
    // the card's address is filled.
    f = &filledForm();
    f->chkSame.setValue(0);
    for (auto [box, text] : {std::pair{&f->txtCardAddrs, "9 Oak Ave"}, std::pair{&f->txtCardCity, "Peoria"},
                             std::pair{&f->txtCardState, "IL"}, std::pair{&f->txtCardZip, "61603"}})
        box->setText(text);
    ASSERT_TRUE(ui::input::click(f->cmdSave));
    EXPECT_EQ(prompts().back(), " Please Enter Credit Card Mailing Address.");
    EXPECT_EQ(f->activeControl(), &f->txtCardAddrs);
    EXPECT_EQ(reservations(), 0);
    f->chkSame.setValue(1);
    host().answer(ui::MsgBoxResult::No);
    ASSERT_TRUE(ui::input::click(f->cmdSave));
    EXPECT_EQ(prompts().back(), "New Reservation been posted, Exit now?");
    EXPECT_EQ(reservations(), 1);
}

TEST_F(ReservationSave, ARowTheStoreRefusesIsToldAndNothingIsStored) {
    frmReservAdd& form = filledForm();
    std::string longName(256, 'L');
    form.txtLastN.setText(longName);
    ASSERT_TRUE(ui::input::click(form.cmdSave));
    ASSERT_EQ(prompts().size(), 1u) << "no exit question";
    EXPECT_EQ(prompts()[0].rfind("Error #: ", 0), 0u) << prompts()[0];
    EXPECT_EQ(reservations(), 0);
    auto customers = db::Database::open(os::programPath(kCustomerStore))->openRecordset("tblCustmr");
    EXPECT_EQ(customers->recordCount(), 0);
    EXPECT_TRUE(form.cmdSave.enabled());
    EXPECT_FALSE(form.cmdNew.enabled());
    EXPECT_EQ(form.txtLastN.text(), longName);
    EXPECT_EQ(form.txtCardNu.text(), "4111111111111111");

    // Corrected, the same form saves once.
    form.txtLastN.setText("Lee");
    host().answer(ui::MsgBoxResult::No);
    ASSERT_TRUE(ui::input::click(form.cmdSave));
    EXPECT_EQ(prompts().back(), "New Reservation been posted, Exit now?");
    EXPECT_EQ(reservations(), 1);
}

// The Save asks for the card's check digits; neither it nor an update keeps them. A stay stored
// with them by an earlier version is recalled with their box empty and emptied by an update.
TEST_F(ReservationSave, TheCheckDigitsAreAskedForAndKeptByNoSave) {
    frmReservAdd& form = filledForm();
    host().answer(ui::MsgBoxResult::No);
    ASSERT_TRUE(ui::input::click(form.cmdSave));
    ASSERT_EQ(reservations(), 1);
    EXPECT_EQ(field(kReservationStore, "tblReserv", "sLast_na = 'Lee'", "szCard_cc"), "(null)");
    EXPECT_EQ(field(kReservationStore, "tblReserv", "sLast_na = 'Lee'", "szCard_nu"), "4111111111111111");
    unloadAll();

    run(kReservationStore, "UPDATE tblReserv SET szCard_cc = '123'");
    ui::forms().get<frmReservAdd>().txtCVC.setText("999");
    frmReservAdd& search = recalled("Lee", "Ann");
    ASSERT_EQ(search.txtCardNu.text(), "4111111111111111");
    EXPECT_EQ(search.txtCVC.text(), "");
    search.txtCVC.setText("456");
    ASSERT_TRUE(ui::input::click(search.cmdUpdate));
    EXPECT_EQ(field(kReservationStore, "tblReserv", "sLast_na = 'Lee'", "szCard_cc"), "(null)");
    EXPECT_EQ(field(kReservationStore, "tblReserv", "sLast_na = 'Lee'", "szCard_nu"), "4111111111111111");
    EXPECT_EQ(prompts().size(), 1u) << "the exit question alone";
}

TEST_F(ReservationSave, UpdateOfAStayDeletedSinceItsRecallWritesNoOtherStay) {
    auto store = db::Database::open(os::programPath(kReservationStore));
    ASSERT_TRUE(store);
    for (const char* sql : {"INSERT INTO tblReserv (sLast_na, sFirst_nm, sPhone_no, szRoom1) VALUES ('Lee', 'Ann', "
                            "'309-555-0101', '101')",
                            "INSERT INTO tblReserv (sLast_na, sFirst_nm, sPhone_no, szRoom1) VALUES ('Lee', 'Bo', "
                            "'309-555-0101', '102')"})
        ASSERT_TRUE(store->execute(sql));
    frmReservAdd& form = recalled("Lee", "Bo");
    ASSERT_EQ(form.txtRoom1.text(), "102");
    // Checked out at another station meanwhile.
    ASSERT_TRUE(store->execute("DELETE FROM tblReserv WHERE szRoom1 = '102'"));
    form.txtCity.setText("Boston");
    ASSERT_TRUE(ui::input::click(form.cmdUpdate));
    ASSERT_EQ(prompts().size(), 1u);
    EXPECT_EQ(prompts()[0].rfind("Error #: ", 0), 0u) << prompts()[0];
    auto rows = store->openRecordset("SELECT * FROM tblReserv WHERE szCity_nm = 'Boston'");
    ASSERT_TRUE(rows);
    EXPECT_EQ(rows->recordCount(), 0);
    EXPECT_EQ(reservations(), 1);
}

// Another station booked the room after this form was opened: the Save looks at the room again
// and, where a stay takes it for these nights by the map's rule, stores nothing, says so and keeps
// what was typed. A stay ending on the arrival day, or in another room, is on no one's way.
TEST_F(ReservationSave, ARoomBookedMeanwhileForTheseNightsIsToldAndNothingIsStored) {
    const std::string told = "This room has been booked at another station for these nights. Nothing was stored.";
    struct Case {
        const char* what;
        const char* room;
        const char* in;
        const char* out;
        bool refused;
    };
    for (const Case& c : {Case{"the same nights", "101", "1/10/2026", "1/12/2026", true},
                          Case{"the last of these nights", "101", "1/11/2026", "1/14/2026", true},
                          Case{"nights around these", "101", "1/2/2026", "1/20/2026", true},
                          Case{"the first of these nights", "101", "1/9/2026", "1/11/2026", true},
                          Case{"leaving on the arrival day", "101", "1/8/2026", "1/10/2026", false},
                          Case{"arriving on the departure day", "101", "1/12/2026", "1/15/2026", false},
                          Case{"another room", "102", "1/10/2026", "1/12/2026", false},
                          Case{"room 1010 is not room 101", "1010", "1/10/2026", "1/12/2026", false}}) {
        SCOPED_TRACE(c.what);
        run(kReservationStore, "DELETE FROM tblReserv");
        frmReservAdd& form = filledForm();
        run(kReservationStore, std::string("INSERT INTO tblReserv (sLast_na, szRoom1, szDate_in, szDate_Out) VALUES "
                                           "('Roe', '") +
                                   c.room + "', #" + c.in + "#, #" + c.out + "#)");
        std::size_t before = prompts().size();
        if (!c.refused) host().answer(ui::MsgBoxResult::No);
        ASSERT_TRUE(ui::input::click(form.cmdSave));
        ASSERT_EQ(prompts().size(), before + 1);
        if (c.refused) {
            EXPECT_EQ(prompts().back(), told);
            EXPECT_EQ(host().messageBoxes().back().icon(), ui::MsgBoxIcon::Exclamation);
            EXPECT_EQ(reservations(), 1);
            EXPECT_TRUE(form.cmdSave.enabled());
            EXPECT_EQ(form.txtLastN.text(), "Lee");
            EXPECT_EQ(form.txtRoom1.text(), "101");
            EXPECT_EQ(form.txtDateIn.text(), "1/10/2026");
            EXPECT_EQ(form.txtCardNu.text(), "4111111111111111");
            // The other booking goes; the same form then saves.
            run(kReservationStore, "DELETE FROM tblReserv");
            host().answer(ui::MsgBoxResult::No);
            ASSERT_TRUE(ui::input::click(form.cmdSave));
        }
        EXPECT_EQ(prompts().back(), "New Reservation been posted, Exit now?");
        EXPECT_EQ(count(kReservationStore, "tblReserv", "sLast_na = 'Lee'"), 1);
        unloadAll();
    }
}

// An update looks at the room again only when it moves the stay to another room or other nights,
// and the stay never stands in its own way.
TEST_F(ReservationSave, AnUpdateMovingTheStayOntoAnotherStaysNightsStoresNothing) {
    const std::string told = "This room has been booked at another station for these nights. Nothing was stored.";
    run(kReservationStore,
        "INSERT INTO tblReserv (sLast_na, sFirst_nm, sPhone_no, szRoom1, szDate_in, szDate_Out) "
        "VALUES ('Lee', 'Ann', '309-555-0101', '101', #1/10/2026#, #1/12/2026#)");
    run(kReservationStore,
        "INSERT INTO tblReserv (sLast_na, sFirst_nm, sPhone_no, szRoom1, szDate_in, szDate_Out) "
        "VALUES ('Roe', 'Bo', '309-555-0202', '102', #1/10/2026#, #1/12/2026#)");
    struct Case {
        const char* what;
        const char* room;
        const char* in;
        const char* out;
        bool refused;
    };
    for (const Case& c : {Case{"into the room of the other stay", "102", "1/10/2026", "1/12/2026", true},
                          Case{"a night longer in its own room", "101", "1/10/2026", "1/13/2026", false},
                          Case{"a city changed", "101", "1/10/2026", "1/13/2026", false},
                          Case{"into the other room after its stay", "102", "1/12/2026", "1/14/2026", false}}) {
        SCOPED_TRACE(c.what);
        frmReservAdd& form = recalled("Lee", "Ann");
        form.txtRoom1.setText(c.room);
        form.txtDateIn.setText(c.in);
        form.txtDateOut.setText(c.out);
        form.txtCity.setText(c.what);
        std::size_t before = prompts().size();
        ASSERT_TRUE(ui::input::click(form.cmdUpdate));
        if (c.refused) {
            ASSERT_EQ(prompts().size(), before + 1);
            EXPECT_EQ(prompts().back(), told);
            EXPECT_EQ(count(kReservationStore, "tblReserv", std::string("szCity_nm = '") + c.what + "'"), 0);
        } else {
            EXPECT_EQ(prompts().size(), before) << (prompts().empty() ? "" : prompts().back());
            EXPECT_EQ(field(kReservationStore, "tblReserv", std::string("szCity_nm = '") + c.what + "'", "szRoom1"),
                      c.room);
        }
        EXPECT_EQ(reservations(), 2);
        unloadAll();
    }
    // Two stays stored in one room by an earlier version: an update that moves neither is no booking.
    run(kReservationStore, "UPDATE tblReserv SET szRoom1 = '101', szDate_in = #1/10/2026#, szDate_Out = #1/12/2026#");
    frmReservAdd& form = recalled("Roe", "Bo");
    form.txtCity.setText("Joliet");
    std::size_t before = prompts().size();
    ASSERT_TRUE(ui::input::click(form.cmdUpdate));
    EXPECT_EQ(prompts().size(), before);
    EXPECT_EQ(count(kReservationStore, "tblReserv", "szCity_nm = 'Joliet'"), 1);
}

// Every money box is read by the one money reader at Save: whatever is not wholly an amount, or
// is beyond the books, is told naming the box, with the focus in it, and nothing is stored.
TEST_F(ReservationSave, EveryMoneyBoxRefusesWhatIsNotWhollyAnAmount) {
    struct Box {
        ui::TextBox frmReservAdd::*box;
        const char* what;
    };
    const Box boxes[] = {{&frmReservAdd::txtCharge, "The rate"},    {&frmReservAdd::txtOther, "The other charges"},
                         {&frmReservAdd::txtLTax, "The local tax"}, {&frmReservAdd::txtFTax, "The state tax"},
                         {&frmReservAdd::txtTotal, "The total"},    {&frmReservAdd::txtPaid, "The amount paid"},
                         {&frmReservAdd::txtBal, "The balance"}};
    for (const Box& b : boxes) {
        std::vector<std::pair<std::string, std::string>> refused;
        for (const test::HostileAmount& h : test::kHostileAmounts) refused.emplace_back(h.text, h.why);
        // Below zero only the balance may be (the guest owes); a fraction of a cent nowhere.
        if (b.box != &frmReservAdd::txtBal) refused.emplace_back("-5", "is below zero");
        refused.emplace_back("0.005", "has fractions of a cent");
        for (const auto& [text, why] : refused) {
            SCOPED_TRACE(std::string(b.what) + " " + text);
            frmReservAdd& f = filledForm();
            ui::TextBox& box = f.*b.box;
            box.setText(text);
            std::size_t before = prompts().size();
            ASSERT_TRUE(ui::input::click(f.cmdSave));
            ASSERT_EQ(prompts().size(), before + 1);
            EXPECT_EQ(prompts().back(),
                      std::string(b.what) + " \"" + text + "\" " + why + ". Please type it again; nothing was posted.");
            EXPECT_EQ(f.activeControl(), &box);
            EXPECT_EQ(box.text(), text);
            EXPECT_EQ(reservations(), 0);
            unloadAll();
        }
    }
}

// The nights box takes a whole number of nights, up to three digits: anything else is told with
// the focus in it and nothing is stored; a number taken is stored as a plain number.
TEST_F(ReservationSave, TheNightsBoxTakesAWholeNumberOfNightsOnly) {
    std::vector<std::pair<std::string, std::string>> refused;
    for (const test::HostileAmount& h : test::kHostileAmounts) {
        std::string text = h.text;
        bool digits = text.find_first_not_of("0123456789") == std::string::npos;
        refused.emplace_back(text, digits ? "is not from 0 to 999" : "is not a whole number");
    }
    for (const char* text : {"-5", "2.5", "1,000", "3 nights", "1e3"})
        refused.emplace_back(text, "is not a whole number");
    refused.emplace_back("1000", "is not from 0 to 999");
    for (const auto& [text, why] : refused) {
        SCOPED_TRACE(text);
        frmReservAdd& f = filledForm();
        f.txtDay.setText(text);
        std::size_t before = prompts().size();
        ASSERT_TRUE(ui::input::click(f.cmdSave));
        ASSERT_EQ(prompts().size(), before + 1);
        EXPECT_EQ(prompts().back(),
                  "The number of nights \"" + text + "\" " + why + ". Please type it again; nothing was posted.");
        EXPECT_EQ(f.activeControl(), &f.txtDay);
        EXPECT_EQ(reservations(), 0);
        unloadAll();
    }
    for (auto [typed, stored] : {std::pair{" 07 ", "7"}, std::pair{"0", "0"}, std::pair{"999", "999"}}) {
        SCOPED_TRACE(typed);
        auto store = db::Database::open(os::programPath(kReservationStore));
        ASSERT_TRUE(store);
        ASSERT_TRUE(store->execute("DELETE FROM tblReserv"));
        frmReservAdd& f = filledForm();
        f.txtDay.setText(typed);
        host().answer(ui::MsgBoxResult::No);
        ASSERT_TRUE(ui::input::click(f.cmdSave));
        EXPECT_EQ(prompts().back(), "New Reservation been posted, Exit now?");
        auto rows = store->openRecordset("tblReserv");
        ASSERT_TRUE(rows);
        ASSERT_EQ(rows->recordCount(), 1);
        EXPECT_EQ(rows->field("szDay_nu")->toText(), stored);
        unloadAll();
    }
}

}  // namespace
}  // namespace pelk::reservations
