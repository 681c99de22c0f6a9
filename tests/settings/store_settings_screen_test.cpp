// The store settings screen frmInfor: its handlers and "Save/Exit".

#include <gtest/gtest.h>

#include <string>

#include "platform/db/db.h"
#include "platform/os/paths.h"
#include "platform/ui/input.h"
#include "settings/frmBSfwSet.h"
#include "settings/frmInfor.h"
#include "settings/frmSetPtr.h"
#include "support/screens.h"

namespace pelk::settings {
namespace {

// The main window as "Save/Exit" sees it: the menu item that the about box may have marked.
class frmMain : public ui::Form {
public:
    // mmInfor is built under mmSetting; Save/Exit reads the mark kept in mmInfor's tag and, opened
    // from the panel, disables that item.
    ui::Menu mmSetting{this, "mmSetting"};
    ui::Menu mmInfor{this, "mmInfor", mmSetting};
};

// The helpers reach each store through os::programPath, so they read and write the same files the
// screen uses.
class StoreSettingsScreen : public test::ScreenTest {
protected:
    // frmMain is registered before any test body runs, so Save/Exit can reach the main window's
    // menu.
    StoreSettingsScreen() { ui::forms().registerForm<frmMain>("frmMain"); }
    // Each call opens the store anew and runs one statement. A failed ASSERT here ends only this
    // helper, not the calling test.
    void run(const char* file, const std::string& sql) {
        auto store = db::Database::open(os::programPath(file));
        auto done = store->execute(sql);
        ASSERT_TRUE(done.ok()) << done.error().message();
    }
    // Opens a fresh connection on every call and reads the field from the row a whole-table
    // recordset stands on when opened. Each settings table is therefore read as if it held a
    // single row.
    std::string stored(const char* file, const char* table, const char* field) {
        auto store = db::Database::open(os::programPath(file));
        return store->openRecordset(table)->field(field)->toText();
    }
    // get loads the form when it is not loaded, and loading reads the stored row. After Save/Exit
    // has unloaded the screen, the next call sees the saved values.
    frmInfor& screen() { return ui::forms().get<frmInfor>(); }
    // The tag records where the screen was opened from: the tests pass "" for the settings panel
    // and "QS" for the menu.
    frmInfor& shown(const char* tag = "") {
        frmInfor& f = screen();
        f.setTag(tag);
        f.Show();
        return f;
    }
};

TEST_F(StoreSettingsScreen, SaveExitStoresTheEditsForTheNextReader) {
    frmInfor& f = shown();
    f.txtL1.setText("Pelk Inn");
    ui::input::select(f.cmbCountry, 1);  // Canada
    // An empty note is stored as "-", while a single space is stored as it is.
    f.txtENotes3.setText("");
    f.txtENotes4.setText(" ");
    f.txtTOTax1.setText("0.075");
    ui::input::select(f.CmbSoup, 0);  // "A"
    ui::input::select(f.CmbLamb, 2);  // "-"
    // Save/Exit stores the fields, unloads the screen and shows the settings panel frmBSfwSet.
    ui::input::click(f.cmdClose);
    EXPECT_FALSE(ui::forms().isLoaded<frmInfor>());
    EXPECT_TRUE(ui::forms().find<frmBSfwSet>()->visible());
    EXPECT_EQ(stored("ZuBak.mdb", "tbSetInfor", "Line1"), "Pelk Inn");
    EXPECT_EQ(stored("ZuBak.mdb", "tbSetInfor", "Notes3"), "-");
    EXPECT_EQ(stored("ZuBak.mdb", "tbSetInfor", "Notes4"), " ");
    EXPECT_EQ(stored("ZuBak.mdb", "tbSetScrn", "scrn9"), "A");
    EXPECT_EQ(stored("ZuBak.mdb", "tbSetScrn", "scrn11"), "-");
    // The next reader loads the holder afresh.
    EXPECT_EQ(screen().txtL1.text(), "Pelk Inn");
    // screen() has loaded a new holder without showing it, which is why visible() is false below.
    EXPECT_EQ(screen().cmbCountry.text(), "Canada");
    EXPECT_EQ(screen().txtTOTax1.text(), "0.075");
    EXPECT_FALSE(screen().visible());
}

// The store settings, loaded before the printer screen stored its port, store their tax rate
// after a day of reservation rows edited by this station, however many, and keep the port.
TEST_F(StoreSettingsScreen, TheTaxSaveAfterAStoredPortAndADaysEditsIsStored) {
    for (int rows : {0, 256, 258, 300}) {
        SCOPED_TRACE(std::to_string(rows) + " reservation rows edited");
        // Each pass starts with no forms loaded, so the screen() call that follows loads a new
        // holder that reads the row as the store holds it now.
        ui::forms().unloadAllSilently();
        ui::forms().collect();
        // The port and tax are reset, so a changed port and a saved tax can each be told apart
        // from their starting values.
        run("DOZA98.mdb", "UPDATE tbSet SET Port = 'LPT1:', Tax = '0'");
        run("ZuReserv.mdb", "DELETE FROM tblReserv");
        // The holder is loaded here, before the printer screen changes the port, so its copy of
        // the row still carries 'LPT1:'.
        frmInfor& f = screen();  // the holder reads the row at its load
        frmSetPtr& printers = ui::forms().get<frmSetPtr>();
        printers.Show();
        ASSERT_TRUE(ui::input::select(printers.Cmb1, 2));  // stored at once
        const std::string port = stored("DOZA98.mdb", "tbSet", "Port");
        // The port differs from 'LPT1:', so the final check fails if Save/Exit writes back the
        // holder's stale port.
        EXPECT_NE(port, "LPT1:");
        ui::Unload<frmSetPtr>();
        {
            // The day's rows, added and edited in one unit of work only to be quick about it.
            db::UnitOfWork day;
            ASSERT_TRUE(day.begin({os::programPath("ZuReserv.mdb")}));
            auto stays = db::Database::open(os::programPath("ZuReserv.mdb"));
            for (int k = 0; k < rows; ++k)
                ASSERT_TRUE(stays->execute("INSERT INTO tblReserv (sLast_na) VALUES ('Guest')").ok());
            auto rs = stays->openRecordset("tblReserv");
            while (!rs->eof()) {
                ASSERT_TRUE(rs->Edit());
                ASSERT_TRUE(rs->setField("sLast_na", "Checked"));
                ASSERT_TRUE(rs->Update());
                ASSERT_TRUE(rs->MoveNext());
            }
            ASSERT_TRUE(day.commit());
        }
        f.setTag("");
        f.Show();
        f.txtTOTax1.setText("0.08");
        ui::input::click(f.cmdClose);
        // front() is only evaluated when the expectation fails, which means prompts is not empty
        // at that point.
        EXPECT_TRUE(prompts().empty()) << prompts().front();
        EXPECT_EQ(stored("DOZA98.mdb", "tbSet", "Tax"), "0.08");
        EXPECT_EQ(stored("DOZA98.mdb", "tbSet", "Port"), port);
    }
}

// The hidden Tel# and Free Pop boxes show their fields and carry them unchanged through a save,
// from the panel and from the menu alike; the free-pop mode beside them keeps its own value.
TEST_F(StoreSettingsScreen, HiddenTelAndFreePopFieldsSurviveASave) {
    // tel(0) gives "555-0110" and tel(3) gives "555-0113 ", whose trailing space must survive the
    // round trip unchanged.
    auto tel = [](int i) { return "555-01" + std::to_string(10 + i) + (i == 3 ? " " : ""); };
    auto pop = [](int i) { return "Pop " + std::to_string(i); };
    // Fifteen phone fields are set, t0 to t14. Free Pop gets twelve texts in t0 to t11, and its
    // mode is kept apart in t12.
    for (int i = 0; i < 15; ++i) run("DOZA98.mdb", "UPDATE tbTel SET t" + std::to_string(i) + " = '" + tel(i) + "'");
    for (int i = 0; i < 12; ++i)
        run("ZuBak.mdb", "UPDATE tbSetFreePop SET t" + std::to_string(i) + " = '" + pop(i) + "'");
    run("ZuBak.mdb", "UPDATE tbSetFreePop SET t12 = 'UpLine'");
    // The same checks run for a screen opened from the panel ("") and one opened from the menu
    // ("QS").
    for (const char* tag : {"", "QS"}) {
        frmInfor& f = shown(tag);
        EXPECT_FALSE(f.txtT0.visible());
        EXPECT_FALSE(f.txts11.visible());
        EXPECT_EQ(f.txtT14.text(), tel(14)) << tag;
        EXPECT_EQ(f.txts0.text(), pop(0)) << tag;
        f.txtL1.setText(std::string("Pelk Inn ") + tag);
        ui::input::click(f.cmdClose);
        ASSERT_FALSE(ui::forms().isLoaded<frmInfor>()) << tag;
        EXPECT_EQ(stored("ZuBak.mdb", "tbSetInfor", "Line1"), std::string("Pelk Inn ") + tag);
        for (int i = 0; i < 15; ++i)
            EXPECT_EQ(stored("DOZA98.mdb", "tbTel", ("t" + std::to_string(i)).c_str()), tel(i)) << tag << " t" << i;
        for (int i = 0; i < 12; ++i)
            EXPECT_EQ(stored("ZuBak.mdb", "tbSetFreePop", ("t" + std::to_string(i)).c_str()), pop(i))
                << tag << " t" << i;
        EXPECT_EQ(stored("ZuBak.mdb", "tbSetFreePop", "t12"), "UpLine") << tag;
    }
}

TEST_F(StoreSettingsScreen, SaveExitFromTheMenuOnlyUnloads) {
    frmMain& main = ui::forms().get<frmMain>();
    // "False" is the mark an about box may leave on the menu item.
    main.mmInfor.setTag("False");
    frmInfor& f = shown("QS");
    f.txtL2.setText("Tel: 555-0100");
    // Opened from the menu, Save/Exit still stores the fields, but it neither shows the panel nor
    // touches the menu item.
    ui::input::click(f.cmdClose);
    EXPECT_FALSE(ui::forms().isLoaded<frmInfor>());
    EXPECT_FALSE(ui::forms().isLoaded<frmBSfwSet>());
    EXPECT_TRUE(main.mmInfor.enabled());
    EXPECT_EQ(stored("ZuBak.mdb", "tbSetInfor", "Line2"), "Tel: 555-0100");
    // From the panel, the mark disables the menu item.
    ui::input::click(shown().cmdClose);
    EXPECT_FALSE(main.mmInfor.enabled());
    EXPECT_TRUE(ui::forms().find<frmBSfwSet>()->visible());
}

// Only a plain fraction of at most nine places, from 0 to below 1, is accepted, and an empty rate
// is accepted too. The second rate is checked only for Canada: the United States passes with a
// second rate of "9".
TEST_F(StoreSettingsScreen, ATaxRateThatIsNoFractionIsRefused) {
    struct Case {
        const char *country, *tax1, *tax2;
        bool accepted;
    };
    for (const Case& c : {Case{"United States", "7.5", "", false}, Case{"United States", "abc", "", false},
                          Case{"United States", "1", "", false}, Case{"United States", "-0.05", "", false},
                          Case{"United States", "", "", true}, Case{"United States", "0.075", "9", true},
                          Case{"Canada", "0.05", "7", false}, Case{"Canada", "0.05", ".07", true},
                          // Kept only as the folio reads it, past nine places a rate no folio could use.
                          Case{"United States", "0.0750000001", "", false}}) {
        // The country is set for each case, and both rates are reset to '0', so a refused case can
        // be checked by finding "0" still stored.
        run("DOZA98.mdb", std::string("UPDATE tbSet SET setL = ") + db::quote(c.country) + ", Tax = '0', TaxFed = '0'");
        frmInfor& f = shown();
        f.txtTOTax1.setText(c.tax1);
        f.txtTOTax2.setText(c.tax2);
        std::size_t before = host().messageBoxes().size();
        ui::input::click(f.cmdClose);
        EXPECT_EQ(!ui::forms().isLoaded<frmInfor>(), c.accepted) << c.country << " " << c.tax1 << " " << c.tax2;
        if (c.accepted) {
            EXPECT_EQ(host().messageBoxes().size(), before);
            EXPECT_EQ(stored("DOZA98.mdb", "tbSet", "Tax"), c.tax1);
        } else {
            ASSERT_EQ(host().messageBoxes().size(), before + 1);
            EXPECT_EQ(host().messageBoxes().back().icon(), ui::MsgBoxIcon::Critical);
            EXPECT_EQ(stored("DOZA98.mdb", "tbSet", "Tax"), "0");
            // A refused save leaves the screen loaded, so it is unloaded here and the next case
            // loads a fresh holder.
            screen().Unload();
        }
        // An accepted save shows the panel. It is unloaded after every case so no pass leaves it
        // behind.
        ui::Unload<frmBSfwSet>();
    }
    EXPECT_EQ(prompts()[0],
              "The Tax Rate \"7.5\" is not a rate. Please enter it as a fraction from 0 to less than 1, such as 0.075 "
              "for 7.5%.");
    // Refused cases prompt in order: "7.5", "abc", "1", "-0.05", then Canada's "7". The
    // second-rate message is therefore the fifth, at index 4.
    EXPECT_EQ(prompts()[4].rfind("The second Tax Rate \"7\"", 0), 0u) << prompts()[4];
}

TEST_F(StoreSettingsScreen, BoundCheckBoxesRunTheirClickWhenTheRowIsRead) {
    // Loading the screen without showing it is enough: reading the row runs each bound box's click
    // handler.
    run("DOZA98.mdb", "UPDATE tbSet SET szSectnAuto = 1, KB = 1, cmdEtoC = 1, szSort = 1");
    frmInfor& f = screen();
    EXPECT_EQ(f.chkSection.caption(), "Enabled");
    EXPECT_FALSE(f.cmdKB.enabled());
    EXPECT_FALSE(f.cmdEtoC.enabled());
    EXPECT_EQ(f.cmdEtoC.caption(), "中英");
    EXPECT_EQ(f.chkSort.value(), 1);
    EXPECT_EQ(f.chkSort.caption(), "Disabled");
    f.Show();
    ui::input::click(f.chkKB);
    EXPECT_TRUE(f.cmdKB.enabled());
    ui::input::click(f.cmdKB);
    EXPECT_FALSE(f.cmdKB.enabled());
    // Setting the value in code, without a click, also runs the handler, as the new caption shows.
    f.chkSection.setValue(0);
    EXPECT_EQ(f.chkSection.caption(), "Disabled");
    ui::input::click(f.chkEtoC);
    EXPECT_TRUE(f.cmdEtoC.enabled());
    EXPECT_EQ(f.cmdEtoC.caption(), "E Only");
    ui::input::click(f.cmdClose);
    // The clicks on chkKB and chkEtoC and the cleared section box are each stored as 0.
    EXPECT_EQ(stored("DOZA98.mdb", "tbSet", "cmdEtoC"), "0");
    EXPECT_EQ(stored("DOZA98.mdb", "tbSet", "KB"), "0");
    EXPECT_EQ(stored("DOZA98.mdb", "tbSet", "szSectnAuto"), "0");
}

TEST_F(StoreSettingsScreen, TheReceiptNotesModeAndTheTaxOption) {
    struct Case {
        const char *before, *after;
    };
    frmInfor& f = shown();
    // "-" turns printing on, while "" and "Print" are left as they are. After the loop the caption
    // is "Print", which is saved as SetM.
    for (const Case& c : {Case{"Not Printing L1 L2", "Print L1 L2 Now"}, Case{"Print L1 L2 Now", "Not Printing L1 L2"},
                          Case{"-", "Print L1 L2 Now"}, Case{"", ""}, Case{"Print", "Print"}}) {
        f.lblSetP.setCaption(c.before);
        ui::input::click(f.Command5);
        EXPECT_EQ(f.lblSetP.caption(), c.after) << c.before;
    }
    // The tax option "O" locks the first rate and is saved as SetB.
    ui::input::click(f.cmdTaxO);
    EXPECT_FALSE(f.txtTOTax1.enabled());
    EXPECT_EQ(f.txtTaxOpt.text(), "O");
    ui::input::click(f.cmdClose);
    EXPECT_EQ(stored("DOZA98.mdb", "tbSet", "SetB"), "O");
    EXPECT_EQ(stored("DOZA98.mdb", "tbSet", "SetM"), "Print");
    // Stored "O" locks the first rate when the screen opens; "Auto" unlocks it and stores "A".
    frmInfor& again = shown();
    EXPECT_FALSE(again.txtTOTax1.enabled());
    ui::input::click(again.cmdTaxA);
    EXPECT_TRUE(again.txtTOTax1.enabled());
    ui::input::click(again.cmdClose);
    EXPECT_EQ(stored("DOZA98.mdb", "tbSet", "SetB"), "A");
}

TEST_F(StoreSettingsScreen, TheCountryShowsTheSecondTaxes) {
    frmInfor& f = shown();
    EXPECT_FALSE(f.txtTOTax2.visible());
    EXPECT_FALSE(f.txtDITax2.visible());
    // Index 1 is Canada, the only country shown here that brings up the second-tax boxes. Index 3,
    // Japan, hides them again.
    ui::input::select(f.cmbCountry, 1);
    EXPECT_EQ(f.cmbCountry.text(), "Canada");
    EXPECT_TRUE(f.txtTOTax2.visible());
    EXPECT_TRUE(f.txtDITax2.visible());
    EXPECT_TRUE(f.txtBarTax2.visible());
    EXPECT_FALSE(f.lblBarTax.visible());
    ui::input::select(f.cmbCountry, 3);
    EXPECT_EQ(f.cmbCountry.text(), "Japan");
    EXPECT_FALSE(f.txtTOTax2.visible());
    EXPECT_FALSE(f.txtBarTax2.visible());
    EXPECT_EQ(f.cmbCountry.items(), (std::vector<std::string>{"Australia", "Canada", "China", "Japan", "Korean",
                                                              "United States", "United Kingdom"}));
}

TEST_F(StoreSettingsScreen, ThePlanAmountTheSectionsAndTheFreePopMode) {
    frmInfor& f = shown();
    f.txtPlan.setText("1234.5");
    // A numeric entry is reformatted with thousands separators and two decimals, while text that
    // is not a number is left unchanged.
    EXPECT_EQ(f.txtPlan.text(), "1,234.50");
    f.txtPlan.setText("none");
    EXPECT_EQ(f.txtPlan.text(), "none");

    // The button hides itself, shows txtm9 and enables CmbSoup.
    ui::input::click(f.cmdSoup);
    EXPECT_FALSE(f.cmdSoup.visible());
    EXPECT_TRUE(f.txtm9.visible());
    EXPECT_TRUE(f.CmbSoup.enabled());

    // An empty mode gives "1.Default" (pictures, no captions); again, "2.Custom" and the names.
    f.lblMainMu.setCaption("");
    ui::input::click(f.cmdMainMu);
    EXPECT_EQ(f.lblMainMu.caption(), "1.Default");
    EXPECT_EQ(f.cmdMainMu.caption(), "1.Default");
    EXPECT_EQ(f.cmdDrink.caption(), "");
    ui::input::click(f.cmdMainMu);
    EXPECT_EQ(f.cmdMainMu.caption(), "2.Custom");
    EXPECT_EQ(f.cmdDrink.caption(), "Drink");
    // Each click on the main-menu mode button beeps once.
    EXPECT_EQ(host().beeps(), 2);

    // The hidden free-pop button cycles the mode and stores it at once.
    for (const char* next : {"Default", "UpLine", "Auto"}) {
        // Each press moves to the next mode and stores it in t12 at once, without Save/Exit.
        f.cmdFreeSf_Click();
        EXPECT_EQ(f.cmdFreeSf.caption(), next);
        EXPECT_EQ(f.lblFreeSf.caption(), next);
        EXPECT_EQ(stored("ZuBak.mdb", "tbSetFreePop", "t12"), next);
    }
    ui::input::click(f.cmdClose);
    // The main-menu mode is stored in tbSetMain's field named "False".
    EXPECT_EQ(stored("ZuBak.mdb", "tbSetMain", "False"), "2.Custom");
}

}  // namespace
}  // namespace pelk::settings
