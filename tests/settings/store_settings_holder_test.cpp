// frmInfor as the holder of the store settings, the section buttons and the second-language switch.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/db/db.h"
#include "platform/os/paths.h"
#include "platform/ui/input.h"
#include "settings/common.h"
#include "settings/frmInfor.h"
#include "settings/store_settings.h"
#include "support/screens.h"

namespace pelk::settings {
namespace {

// Each test reaches frmInfor through holder() or the store-settings readers, and a form that is
// not loaded is loaded hidden by that first access; tests call Unload to force the next access to
// read the rows again.
class StoreSettingsHolder : public test::ScreenTest {
protected:
    // Opens the named store in the program folder for each statement, so every write is committed
    // before the holder next loads.
    void run(const char* file, const std::string& sql) {
        auto store = db::Database::open(os::programPath(file));
        ASSERT_TRUE(store.ok());
        auto done = store->execute(sql);
        ASSERT_TRUE(done.ok()) << done.error().message();
    }
    // Returns the named field of the first record that openRecordset gives for the table, which is
    // enough for the one-row settings tables read here.
    std::string stored(const char* file, const char* table, const char* field) {
        auto store = db::Database::open(os::programPath(file));
        auto rs = store->openRecordset(table);
        return rs->field(field)->toText();
    }
    // A picture file for section `name` at C:\Program Files\Pelk POS 4\Section\<name>.bmp.
    std::string picture(const std::string& name) {
        // Only the path is compared later, so the file just has to exist where the section rows
        // point.
        std::string path = os::programPath("Section\\" + name + ".bmp");
        root_.writeFile(path, "BM\x01\x02\x03\x04");
        return path;
    }
    frmInfor& holder() { return ui::forms().get<frmInfor>(); }
};

// The settings field by field, for a difference that names the field.
std::vector<std::string> fields(const StoreSettings& s) {
    // One string per field, so a failed comparison of two vectors names the field that differs
    // instead of only reporting that two structs are unequal.
    std::vector<std::string> out = {
        "country " + s.country,
        "folio " + s.folioTax.country + " " + s.folioTax.rate1.name + "=" + s.folioTax.rate1.text + " " +
            s.folioTax.rate2.name + "=" + s.folioTax.rate2.text,
        "dinner " + s.dinnerTax.country + " " + s.dinnerTax.rate1.name + "=" + s.dinnerTax.rate1.text + " " +
            s.dinnerTax.rate2.name + "=" + s.dinnerTax.rate2.text};
    const ReceiptTexts& r = s.receipt;
    for (const std::string& line : r.header) out.push_back("header " + line);
    out.push_back("print first notes " + std::to_string(r.printFirstNotes));
    for (const std::string& note : r.firstNotes) out.push_back("first note " + note);
    out.push_back("plan " + r.plan);
    for (const std::string& note : r.planNotes) out.push_back("plan note " + note);
    out.push_back("bold " + std::to_string(r.itemsKeepBold) + " second tax " + std::to_string(r.secondTax));
    for (const std::string& name : s.sectionNames) out.push_back("section " + name);
    for (const std::string& code : s.stationCodes) out.push_back("station " + code);
    out.push_back("language " + std::to_string(s.secondLanguage) + " switch " +
                  std::to_string(s.languageSwitchEnabled) + " arrange " + std::to_string(s.arrangeItems));
    return out;
}

// The settings as the readers took them from the holder's boxes before it kept them: what a
// reader is given must stay exactly that.
StoreSettings fromBoxes(frmInfor& h) {
    // Rebuilds the settings from the holder's controls alone: printFirstNotes and itemsKeepBold
    // follow label captions, secondTax follows the country, and arrangeItems holds only when
    // chkSort is 0, so the sort option is inverted.
    StoreSettings s;
    s.country = h.cmbCountry.text();
    s.folioTax = {s.country, {"Tax Rate", h.txtTOTax1.text()}, {"second Tax Rate", h.txtTOTax2.text()}};
    s.dinnerTax = {s.country, {"Dinner Tax Rate", h.txtDITax1.text()}, {"second Dinner Tax Rate", h.txtDITax2.text()}};
    s.receipt.header = {h.txtL1.text(), h.txtL2.text(), h.txtL3.text()};
    s.receipt.printFirstNotes = h.lblSetP.caption() == "Print L1 L2 Now";
    s.receipt.firstNotes = {h.txtNotes.text(), h.txtENotes1.text()};
    s.receipt.plan = h.txtPlan.text();
    s.receipt.planNotes = {h.txtENotes2.text(), h.txtENotes3.text(), h.txtENotes4.text(), h.txtENotes5.text()};
    s.receipt.itemsKeepBold = h.lblFreeSf.caption() == "Auto";
    s.receipt.secondTax = chargesSecondTax(s.country);
    // The loop below reads only the first kSections of these boxes, in the order listed.
    const ui::TextBox* names[] = {&h.txtm0, &h.txtm1, &h.txtm2, &h.txtm3,  &h.txtm4,  &h.txtm5,  &h.txtm6,
                                  &h.txtm7, &h.txtm8, &h.txtm9, &h.txtm10, &h.txtm11, &h.txtm12, &h.txtm13};
    for (int i = 0; i < kSections; ++i) s.sectionNames[i] = names[i]->text();
    StationLists codes = h.stationCodes();
    // stationCodes() supplies the station boxes in the order of stationCodes.
    for (int i = 0; i < kStationSections; ++i) s.stationCodes[i] = codes[i]->text();
    s.secondLanguage = h.chkEtoC.value();
    s.languageSwitchEnabled = h.cmdEtoC.enabled();
    s.arrangeItems = h.chkSort.value() == 0;
    return s;
}

// Checks that the first read loads the holder hidden from the rows, repairs the free-pop mode, and
// keeps its values until the next load.
TEST_F(StoreSettingsHolder, AReaderLoadsItHiddenWithTheStoredValues) {
    run("ZuBak.mdb", "UPDATE tbSetInfor SET Line1 = 'Pelk Inn', Line2 = 'Tel: 555-0100'");
    run("ZuBak.mdb", "UPDATE tbSetFreePop SET t12 = 'auto'");
    run("DOZA98.mdb", "UPDATE tbSet SET setL = 'Canada', Tax = '0.05', TaxFed = '0.07', Tax1 = '0.06'");
    run("ZuBak.mdb", "UPDATE tbSetScrn SET scrn9 = 'A', scrn11 = '-'");
    // Nothing is loaded yet; the holder() call on the next line is what loads it.
    EXPECT_FALSE(ui::forms().isLoaded<frmInfor>());
    EXPECT_EQ(holder().txtL1.text(), "Pelk Inn");
    EXPECT_FALSE(holder().visible());
    EXPECT_EQ(holder().txtL2.text(), "Tel: 555-0100");
    EXPECT_EQ(holder().cmbCountry.text(), "Canada");
    EXPECT_EQ(holder().txtTOTax1.text(), "0.05");
    EXPECT_EQ(holder().txtTOTax2.text(), "0.07");
    EXPECT_EQ(holder().txtDITax1.text(), "0.06");
    EXPECT_EQ(holder().CmbSoup.text(), "A");
    EXPECT_EQ(holder().CmbLamb.text(), "-");
    EXPECT_EQ(holder().lblSetP.caption(), "Not Printing L1 L2");
    EXPECT_EQ(holder().txtPlan.text(), "0.00");
    // The load repairs the free-pop mode, and stores the repair.
    EXPECT_EQ(holder().lblFreeSf.caption(), "Auto");
    EXPECT_EQ(holder().cmdFreeSf.caption(), "Auto");
    // The repaired mode is written back to the row, so 'auto' becomes 'Auto' on disk as well.
    EXPECT_EQ(stored("ZuBak.mdb", "tbSetFreePop", "t12"), "Auto");
    EXPECT_TRUE(host().messageBoxes().empty());

    // Readers see the values as loaded until the next load.
    run("ZuBak.mdb", "UPDATE tbSetInfor SET Line1 = 'Other Inn'");
    // The row changed, but the loaded holder still shows the earlier value.
    EXPECT_EQ(holder().txtL1.text(), "Pelk Inn");
    holder().Unload();
    // After Unload, holder() loads again and picks up the row written above.
    EXPECT_EQ(holder().txtL1.text(), "Other Inn");
}

// The other parts read the settings as values: what the holder holds now, loaded hidden by the
// first read, its edits not yet stored included, and each option as the boxes mean it.
TEST_F(StoreSettingsHolder, TheReaderGivesWhatTheHolderHoldsAsValues) {
    run("ZuBak.mdb", "UPDATE tbSetInfor SET Line1 = 'Pelk Inn', Line2 = 'Tel: 555-0100', Line3 = 'Fax: 555-0101'");
    run("ZuBak.mdb", "UPDATE tbSetMain SET t9 = 'Soups'");
    run("ZuBak.mdb", "UPDATE tbSetScrn SET scrn9 = 'A'");
    run("DOZA98.mdb",
        "UPDATE tbSet SET setL = 'Canada', Tax = '0.05', TaxFed = '0.07', Tax1 = '0.06', TaxFed1 = '0.08', "
        "cmdEtoC = 1, szSort = 1");
    EXPECT_FALSE(ui::forms().isLoaded<frmInfor>());
    // storeSettings() loads the holder hidden when it is not loaded, and its values come from that
    // load.
    StoreSettings s = storeSettings();
    EXPECT_TRUE(ui::forms().isLoaded<frmInfor>());
    EXPECT_FALSE(holder().visible());
    EXPECT_EQ(s.country, "Canada");
    EXPECT_EQ(s.folioTax.country, "Canada");
    EXPECT_EQ(s.folioTax.rate1.text, "0.05");
    EXPECT_EQ(s.folioTax.rate2.text, "0.07");
    EXPECT_EQ(s.dinnerTax.rate1.name, "Dinner Tax Rate");
    EXPECT_EQ(s.dinnerTax.rate1.text, "0.06");
    EXPECT_EQ(s.dinnerTax.rate2.text, "0.08");
    EXPECT_EQ(s.receipt.header, (std::array<std::string, 3>{"Pelk Inn", "Tel: 555-0100", "Fax: 555-0101"}));
    EXPECT_TRUE(s.receipt.secondTax);
    EXPECT_EQ(s.sectionNames[9], "Soups");
    // Values the rows above leave untouched come from the store's first rows, here "Drink" and
    // "D".
    EXPECT_EQ(s.sectionNames[0], "Drink");
    EXPECT_EQ(s.stationCodes[9], "A");
    EXPECT_EQ(s.stationCodes[0], "D");
    // cmdEtoC = 1 turns the option on, and that disables the switch; szSort = 1 makes arrangeItems
    // false.
    EXPECT_EQ(s.secondLanguage, 1);
    EXPECT_FALSE(s.languageSwitchEnabled);
    EXPECT_FALSE(s.arrangeItems);

    // An edit on the holder, not yet stored, is what the next read gives.
    holder().txtL1.setText("Pelk Lodge");
    holder().chkEtoC.setValue(0);
    // Clearing both options enables the switch again and turns arrangeItems on, and the next read
    // shows this with nothing stored.
    holder().chkSort.setValue(0);
    s = storeSettings();
    EXPECT_EQ(s.receipt.header[0], "Pelk Lodge");
    EXPECT_EQ(s.secondLanguage, 0);
    EXPECT_TRUE(s.languageSwitchEnabled);
    EXPECT_TRUE(s.arrangeItems);
    EXPECT_TRUE(host().messageBoxes().empty());
}

// The settings a reader is given are the rows as the load put them in the holder's boxes (where a
// box shows a row otherwise, as the box shows it), and stay so until the holder's next load
// whatever another screen writes to the rows meanwhile.
TEST_F(StoreSettingsHolder, TheReadersGetTheRowsAsLoadedUntilTheNextLoad) {
    // messages is how many message boxes the load of this case must raise, counted from before its
    // rows are written.
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, std::string>> rows;
        std::function<void(const StoreSettings&)> expect;
        int messages = 0;
    };
    // The cases share the same stores and run in order, so each one starts from the rows the
    // previous case left, apart from t9, which each pass sets back to 'Soups'.
    const std::vector<Case> cases = {
        {"as stored",
         {{"DOZA98.mdb",
           "UPDATE tbSet SET setL = 'Canada', Tax = '0.05', TaxFed = '0.07', Tax1 = '0.06', TaxFed1 = '0.08', "
           "SetM = 'Print L1 L2 Now', Plan = '1234', cmdEtoC = 1, szSort = 1"},
          {"ZuBak.mdb",
           "UPDATE tbSetInfor SET Line1 = 'Pelk Inn', Line2 = 'Tel: 555-0100', Line3 = 'Fax: 555-0101', "
           "Notes = 'Thank you', Notes1 = 'Come again', Notes2 = 'n2', Notes5 = 'n5'"},
          {"ZuBak.mdb", "UPDATE tbSetFreePop SET t12 = 'Default'"},
          {"ZuBak.mdb", "UPDATE tbSetMain SET t9 = 'Soups', t13 = 'Supper'"},
          {"ZuBak.mdb", "UPDATE tbSetScrn SET scrn9 = 'A', scrn11 = 'Z'"}},
         [](const StoreSettings& s) {
             EXPECT_TRUE(s.receipt.secondTax);
             EXPECT_TRUE(s.receipt.printFirstNotes);
             EXPECT_EQ(s.receipt.firstNotes, (std::array<std::string, 2>{"Thank you", "Come again"}));
             // As the plan's box formats the stored amount, as the printouts always had it.
             EXPECT_EQ(s.receipt.plan, "1,234.00");
             // Notes3 and Notes4 are not set by this case, so their boxes show "-".
             EXPECT_EQ(s.receipt.planNotes, (std::array<std::string, 4>{"n2", "-", "-", "n5"}));
             EXPECT_FALSE(s.receipt.itemsKeepBold);
             EXPECT_EQ(s.sectionNames[13], "Supper");
             // A code the list does not offer, as its box takes it.
             EXPECT_EQ(s.stationCodes[11], "Z");
             // Set by the option's Click that reading the row raised.
             EXPECT_FALSE(s.languageSwitchEnabled);
         }},
        {"repaired or empty",
         {{"DOZA98.mdb", "UPDATE tbSet SET setL = NULL, SetM = '-', Plan = 'none', cmdEtoC = 0, szSort = 0"},
          {"ZuBak.mdb", "UPDATE tbSetInfor SET Line2 = NULL"},
          {"ZuBak.mdb", "UPDATE tbSetFreePop SET t12 = 'auto'"}},
         [](const StoreSettings& s) {
             // A NULL country gives an empty country, and no second tax applies.
             EXPECT_EQ(s.country, "");
             EXPECT_FALSE(s.receipt.secondTax);
             EXPECT_EQ(s.receipt.header[1], "");
             EXPECT_FALSE(s.receipt.printFirstNotes);
             // Text that is not a number is left as it is, not formatted.
             EXPECT_EQ(s.receipt.plan, "none");
             // The load's repair of the free-pop mode.
             EXPECT_TRUE(s.receipt.itemsKeepBold);
             EXPECT_EQ(s.secondLanguage, 0);
             EXPECT_TRUE(s.languageSwitchEnabled);
             EXPECT_TRUE(s.arrangeItems);
         }},
        // A table that cannot be read leaves its boxes as designed, and the readers with them.
        {"unreadable",
         {{"ZuBak.mdb", "DROP TABLE tbSetInfor"}},
         [](const StoreSettings& s) {
             // With tbSetInfor gone, the header and notes keep the boxes' design texts, and the
             // load reports one message.
             EXPECT_EQ(s.receipt.header, (std::array<std::string, 3>{"Company Name", "Tel: ", "Fax: "}));
             EXPECT_EQ(s.receipt.firstNotes[0], "Ending Notes");
             EXPECT_EQ(s.sectionNames[9], "Soups");
         },
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Taken before the rows are written, so only this case's message boxes are counted.
        const std::size_t told = host().messageBoxes().size();
        for (const auto& [file, sql] : c.rows) run(file, sql);
        // The previous pass ends with Unload, so each case's read performs a fresh load.
        ASSERT_FALSE(ui::forms().isLoaded<frmInfor>());
        const StoreSettings loaded = storeSettings();
        EXPECT_FALSE(holder().visible());
        c.expect(loaded);
        // The values handed out must equal what the boxes show, field by field.
        EXPECT_EQ(fields(loaded), fields(fromBoxes(holder())));
        // receiptTexts() and secondTaxApplies() must agree with storeSettings() from the same
        // load.
        EXPECT_EQ(receiptTexts().header, loaded.receipt.header);
        EXPECT_EQ(secondTaxApplies(), loaded.receipt.secondTax);
        EXPECT_EQ(static_cast<int>(host().messageBoxes().size() - told), c.messages);

        // Another screen writes the rows: the readers keep the load's values until the next load.
        run("DOZA98.mdb", "UPDATE tbSet SET setL = 'Japan', Tax = '0.2', cmdEtoC = 2");
        run("ZuBak.mdb", "UPDATE tbSetMain SET t9 = 'Noodles'");
        run("ZuBak.mdb", "UPDATE tbSetScrn SET scrn9 = 'B'");
        EXPECT_EQ(fields(storeSettings()), fields(loaded));
        EXPECT_EQ(secondTaxApplies(), loaded.receipt.secondTax);
        // Unload forces the next read to load again, so the writes above take effect.
        holder().Unload();
        StoreSettings next = storeSettings();
        EXPECT_EQ(next.country, "Japan");
        EXPECT_EQ(next.folioTax.rate1.text, "0.2");
        EXPECT_EQ(next.sectionNames[9], "Noodles");
        EXPECT_EQ(next.stationCodes[9], "B");
        // cmdEtoC = 2 is read back as secondLanguage 2.
        EXPECT_EQ(next.secondLanguage, 2);
        // Japan does not charge the second tax.
        EXPECT_FALSE(secondTaxApplies());
        // Restores t9 for the following case, whose expectations rely on "Soups".
        run("ZuBak.mdb", "UPDATE tbSetMain SET t9 = 'Soups'");
        // Leaves the holder unloaded so the next case's ASSERT_FALSE holds.
        holder().Unload();
    }
}

// An edit on the open screen, however it is made, is what the next read gives: each step below
// is seen at once, and the settings are always what the boxes show.
TEST_F(StoreSettingsHolder, AnEditOnTheOpenScreenIsReadAtOnce) {
    // Shown this time, unlike the reader tests, and the steps run in order on the same form, so
    // each step starts from the state the earlier steps left.
    frmInfor& f = holder();
    f.Show();
    struct Step {
        const char* name;
        std::function<void()> edit;
        std::function<void(const StoreSettings&)> expect;
    };
    // The steps cover list selection, typing, setText, button clicks and option clicks, so every
    // way of editing a box reaches the reader.
    const std::vector<Step> steps = {
        {"country from the list", [&] { ui::input::select(f.cmbCountry, 1); },
         [](const StoreSettings& s) {
             // Index 1 of the country list is Canada, which charges the second tax.
             EXPECT_EQ(s.country, "Canada");
             EXPECT_EQ(s.dinnerTax.country, "Canada");
             EXPECT_TRUE(s.receipt.secondTax);
         }},
        {"country typed", [&] { f.cmbCountry.setText("Japan"); },
         [](const StoreSettings& s) { EXPECT_FALSE(s.receipt.secondTax); }},
        {"rate typed", [&] { ui::input::type(f.txtTOTax1, "5"); },
         [&](const StoreSettings& s) { EXPECT_EQ(s.folioTax.rate1.text, f.txtTOTax1.text()); }},
        {"rate set", [&] { f.txtTOTax1.setText("0.1"); },
         [](const StoreSettings& s) { EXPECT_EQ(s.folioTax.rate1.text, "0.1"); }},
        {"dinner rate", [&] { f.txtDITax2.setText("0.09"); },
         [](const StoreSettings& s) { EXPECT_EQ(s.dinnerTax.rate2.text, "0.09"); }},
        {"header", [&] { f.txtL3.setText("Fax: 1"); },
         [](const StoreSettings& s) { EXPECT_EQ(s.receipt.header[2], "Fax: 1"); }},
        {"first notes", [&] { ui::input::click(f.Command5); },
         [](const StoreSettings& s) { EXPECT_TRUE(s.receipt.printFirstNotes); }},
        {"note", [&] { f.txtENotes1.setText("Bye"); },
         [](const StoreSettings& s) { EXPECT_EQ(s.receipt.firstNotes[1], "Bye"); }},
        {"plan", [&] { f.txtPlan.setText("99"); }, [](const StoreSettings& s) { EXPECT_EQ(s.receipt.plan, "99.00"); }},
        {"plan note", [&] { f.txtENotes4.setText(""); },
         [](const StoreSettings& s) { EXPECT_EQ(s.receipt.planNotes[2], ""); }},
        {"section name", [&] { f.txtm12.setText("Brunch"); },
         [](const StoreSettings& s) { EXPECT_EQ(s.sectionNames[12], "Brunch"); }},
        {"station code", [&] { ui::input::select(f.CmbLamb, 1); },
         [](const StoreSettings& s) { EXPECT_EQ(s.stationCodes[11], "B"); }},
        {"language on", [&] { ui::input::click(f.chkEtoC); },
         [](const StoreSettings& s) {
             // Clicking the option on sets secondLanguage to 1 and disables the switch button.
             EXPECT_EQ(s.secondLanguage, 1);
             EXPECT_FALSE(s.languageSwitchEnabled);
         }},
        {"language off", [&] { ui::input::click(f.chkEtoC); },
         [](const StoreSettings& s) { EXPECT_TRUE(s.languageSwitchEnabled); }},
        {"language switch", [&] { ui::input::click(f.cmdEtoC); },
         [](const StoreSettings& s) {
             // The switch button sets the language back to 0 and disables itself.
             EXPECT_EQ(s.secondLanguage, 0);
             EXPECT_FALSE(s.languageSwitchEnabled);
         }},
        {"sort", [&] { f.chkSort.setValue(1); }, [](const StoreSettings& s) { EXPECT_FALSE(s.arrangeItems); }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.edit();
        StoreSettings s = storeSettings();
        step.expect(s);
        EXPECT_EQ(fields(s), fields(fromBoxes(f)));
    }
    // Both readers see the edits above: the header from step six, and Japan typed in step two.
    EXPECT_EQ(receiptTexts().header[2], "Fax: 1");
    EXPECT_FALSE(secondTaxApplies());
    EXPECT_TRUE(host().messageBoxes().empty());
}

// Checks how the second-language switch button follows the stored option and the option's clicks.
TEST_F(StoreSettingsHolder, TheSecondLanguageSwitchFollowsTheStoredOption) {
    // Option off: the button is enabled, "E Only".
    EXPECT_EQ(holder().chkEtoC.value(), 0);
    EXPECT_TRUE(holder().cmdEtoC.enabled());
    EXPECT_EQ(holder().cmdEtoC.caption(), "E Only");
    holder().Unload();

    // KB = 1 is stored alongside, and it leaves cmdKB disabled.
    run("DOZA98.mdb", "UPDATE tbSet SET cmdEtoC = 1, KB = 1");
    EXPECT_EQ(holder().chkEtoC.value(), 1);
    // With the option on, the switch is disabled and shows the second-language caption.
    EXPECT_FALSE(holder().cmdEtoC.enabled());
    EXPECT_EQ(holder().cmdEtoC.caption(), "中英");
    EXPECT_FALSE(holder().cmdKB.enabled());

    // Each click of the option flips the button.
    holder().chkEtoC.setValue(0);
    EXPECT_TRUE(holder().cmdEtoC.enabled());
    EXPECT_EQ(holder().cmdEtoC.caption(), "E Only");
    // The button's own Click disables it and leaves the caption unchanged.
    holder().cmdEtoC_Click();
    EXPECT_FALSE(holder().cmdEtoC.enabled());
    EXPECT_EQ(holder().cmdEtoC.caption(), "E Only");
}

// Checks that the picture modes show each section's picture or nothing, that 2.Custom shows the
// section names, and that DrawSectionButtons draws another screen's buttons from the holder.
TEST_F(StoreSettingsHolder, SectionButtonsShowPicturesOrNamesByTheMode) {
    std::string soup = picture("Soup"), lamb = picture("Lamb"), drink = picture("Drink");
    // Soup's picture is p11 and Lamb's p9; Beef's names a file that is not there.
    run("ZuBak.mdb", "UPDATE tbSetMain SET p0 = " + db::quote(drink) + ", p11 = " + db::quote(soup) +
                         ", p9 = " + db::quote(lamb) + ", p7 = 'C:\\Program Files\\Pelk POS 4\\Section\\None.bmp'" +
                         ", t9 = 'Soups', t11 = 'Lamb Dishes'");
    // Each of these modes, including an empty one, shows pictures, and the holder is unloaded so
    // that every mode gets a fresh load.
    for (const char* mode : {"1.Default", "", "Pictures"}) {
        run("ZuBak.mdb", std::string("UPDATE tbSetMain SET [False] = ") + db::quote(mode));
        frmInfor& f = holder();
        // The stored mode is shown unchanged as the caption of cmdMainMu.
        EXPECT_EQ(f.cmdMainMu.caption(), mode);
        EXPECT_EQ(f.cmdSoup.picture().path(), soup) << mode;
        EXPECT_EQ(f.cmdLamb.picture().path(), lamb) << mode;
        EXPECT_EQ(f.cmdDrink.picture().path(), drink) << mode;
        // A missing picture file leaves the button without a picture and without a caption.
        EXPECT_TRUE(f.cmdBeef.picture().empty()) << mode;
        EXPECT_EQ(f.cmdSoup.caption(), "") << mode;
        EXPECT_EQ(f.cmdBeef.caption(), "") << mode;
        f.Unload();
    }

    // In 2.Custom the buttons show the section names and no pictures.
    run("ZuBak.mdb", "UPDATE tbSetMain SET [False] = '2.Custom'");
    frmInfor& f = holder();
    EXPECT_EQ(f.cmdSoup.caption(), "Soups");
    EXPECT_EQ(f.cmdLamb.caption(), "Lamb Dishes");
    EXPECT_TRUE(f.cmdSoup.picture().empty());

    // Another screen's buttons, drawn from the holder: a picture that cannot be loaded leaves the
    // button's old one and the others are drawn.
    f.lblMainMu.setCaption("1.Default");
    auto zuBak = db::Database::open(os::programPath("ZuBak.mdb"));
    auto mainRow = zuBak->openRecordset("tbSetMain");
    ui::CommandButton& beef = f.cmdBeef;
    beef.setPicture(*ui::LoadPicture(drink));
    // Value-initialised, so only positions 7 and 9 name buttons.
    SectionButtons buttons{};
    buttons[7] = &beef;
    buttons[9] = &f.cmdSoup;
    // Position 9 draws Soup's picture, which is stored in p11.
    DrawSectionButtons(buttons, &mainRow.value());
    EXPECT_EQ(beef.picture().path(), drink);
    EXPECT_EQ(beef.caption(), "");
    EXPECT_EQ(f.cmdSoup.picture().path(), soup);
}

// Checks the first rows that a new store is given, and that creating them raises no message.
TEST_F(StoreSettingsHolder, ANewStoreHasItsFirstRows) {
    frmInfor& f = holder();
    EXPECT_EQ(f.txtL1.text(), "Company Name");
    EXPECT_EQ(f.txtNotes.text(), "-");
    EXPECT_EQ(f.lblMainMu.caption(), "2.Custom");
    EXPECT_EQ(f.cmdDrink.caption(), "Drink");
    EXPECT_EQ(f.cmdDiner.caption(), "Dinner");
    EXPECT_EQ(f.CmbDrink.text(), "D");
    EXPECT_EQ(f.txtTaxOpt.text(), "A");
    EXPECT_TRUE(f.txtTOTax1.enabled());
    EXPECT_EQ(stored("DOZA98.mdb", "tbReset", "Reset_txt"), "Check Book");
    EXPECT_EQ(stored("DOZA98.mdb", "tbSet", "szSize3"), "XL-");
    auto doza = db::Database::open(os::programPath("DOZA98.mdb"));
    auto rooms = doza->openRecordset("tblRooms");
    // The new store's tblRooms has 45 rows.
    EXPECT_EQ(rooms->recordCount(), 45);
    // Finds the position 10 row by the text pattern on ID1.
    ASSERT_TRUE(rooms->FindFirst("ID1 LIKE '10*'").ok());
    EXPECT_EQ(rooms->field("ID1")->toText(), "10");
    EXPECT_TRUE(host().messageBoxes().empty());
}

}  // namespace
}  // namespace pelk::settings
