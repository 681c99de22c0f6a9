// The routines every screen shares.

#include "settings/common.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>
#include <vector>

#include "platform/db/db.h"
#include "platform/os/files.h"
#include "platform/os/paths.h"
#include "platform/ui/input.h"
#include "settings/frmBSfwSet.h"
#include "support/screens.h"

namespace pelk::settings {
namespace {

// A screen opened from a hub, and a hub with a picture button, for the routines to act on.
class frmTestScreen : public ui::Form {
public:
    // The 6000 by 3000 size is what the centring cases start from. The caption "C" is the state
    // ToggleSecondLanguage reads: a click on "C" hides both labels and shows the picture, and a
    // click on "E" swaps back.
    frmTestScreen() {
        setWidth(6000);
        setHeight(3000);
        cmdEtoC.setCaption("C");
        cmdEtoC.onClick([this] { ToggleSecondLanguage(cmdEtoC, {&lblTitle, &lblNotes}, {&imgTitle}); });
    }
    ui::CommandButton cmdEtoC{this, "cmdEtoC"};
    ui::Label lblTitle{this, "lblTitle"};
    ui::Label lblNotes{this, "lblNotes"};
    ui::Image imgTitle{this, "imgTitle"};
    // The title picture starts hidden, so the screen opens showing its labels, and only the
    // toggle's first click reveals the picture.
    void Form_Load() override { imgTitle.setVisible(false); }
};

class frmTestHub : public ui::Form {
public:
    frmTestHub() {
        // A press hides ImgNet, shows ImgNet2 in its place and beeps once, as the picture-button
        // test counts.
        ImgNet.onMouseDown([this] { PressImageButton::MouseDown(ImgNet); });
        // A release unloads this hub and shows a frmTestScreen, so the target form type is fixed
        // here by the template argument.
        ImgNet.onMouseUp([this] { PressImageButton::MouseUp<frmTestScreen>(ImgNet, *this); });
    }
    ui::Image ImgNet{this, "ImgNet"};
    // The second picture is the pressed look, shown only while ImgNet is hidden.
    ui::Image ImgNet2{this, "ImgNet2"};
};

class frmTestStations : public ui::Form {
public:
    // There is one list per station section, and index i lines up with kSectionNames[i] in the
    // failure messages.
    ui::ControlArray<ui::ComboBox> Cmb{this, "Cmb", kStationSections};
    // Gathers pointers to the form's own lists for FillStationLists; they point into this form, so
    // they stay good only while it is loaded.
    StationLists lists() {
        StationLists all{};
        for (int i = 0; i < kStationSections; ++i) all[i] = &Cmb(i);
        return all;
    }
};

// A screen holding the settings row, its mode bound to a box, as the Network screen holds it.
class frmTestSettingsRow : public ui::Form {
public:
    // Binding txtMode to SetC makes the box show the row's mode once the data control reads it
    // ("Single" after the reset below). It also gives writeDefault a pending edit of the screen's
    // to write.
    frmTestSettingsRow() { DatSet.bind(txtMode, "SetC"); }
    void Form_Load() override {
        // The database and table are set on load rather than in the constructor, so each fresh
        // load reads the row as it is stored then.
        DatSet.setDatabaseName(os::programPath("DOZA98.mdb"));
        DatSet.setRecordSource("tbSet");
    }
    ui::Data DatSet{this, "DatSet"};
    ui::TextBox txtMode{this, "txtMode"};
};

class CommonRoutines : public test::ScreenTest {
protected:
    // Registering the four forms lets get<T>() create them by type, and lets find() look them up
    // by name as CloseToHub's by-name form does.
    CommonRoutines() {
        ui::forms().registerForm<frmTestScreen>("frmTestScreen");
        ui::forms().registerForm<frmTestHub>("frmTestHub");
        ui::forms().registerForm<frmTestStations>("frmTestStations");
        ui::forms().registerForm<frmTestSettingsRow>("frmTestSettingsRow");
    }
    // The renewal test calls this again after the screen was released and expects an empty tag, so
    // it relies on get handing back a newly loaded form.
    frmTestScreen& screen() { return ui::forms().get<frmTestScreen>(); }
};

// The store settings screen and the wizard's sections step offer these same codes.
TEST_F(CommonRoutines, EachStationListOffersItsSectionsStations) {
    frmTestStations& form = ui::forms().get<frmTestStations>();
    FillStationLists(form.lists());
    using Codes = std::vector<std::string>;
    // Each list ends with "-". Only the salad code S separates the two kitchen groups, and the
    // drinks list alone offers D.
    const Codes drinks = {"D", "-"}, kitchensAndSalads = {"A", "B", "S", "-"}, kitchens = {"A", "B", "-"};
    const Codes expected[kStationSections] = {drinks,   kitchens, kitchensAndSalads, kitchensAndSalads,
                                              kitchens, kitchens, kitchens,          kitchens,
                                              kitchens, kitchens, kitchens,          kitchens};
    for (int i = 0; i < kStationSections; ++i) {
        EXPECT_EQ(form.Cmb(i).items(), expected[i]) << kSectionNames[i];
        // The text stays empty, so no station is chosen until the clerk picks one.
        EXPECT_EQ(form.Cmb(i).text(), "") << kSectionNames[i];
    }
}

// Left is centred: (15360 − 6000) / 2 = 4680. Top is the spare height divided by k: (11520 − 3000)
// / 5 = 1704, / 20 = 426 and / 2.5 = 3408. A form larger than the display is clamped to 0, 0.
TEST_F(CommonRoutines, CentreFormPlacesByTheDivisorAndNeverOffTheDisplay) {
    struct Case {
        double screenW, screenH, formW, formH, k;
        double left, top;
    };
    for (const Case& c : {Case{15360, 11520, 6000, 3000, 5, 4680, 1704}, Case{15360, 11520, 6000, 3000, 20, 4680, 426},
                          Case{15360, 11520, 6000, 3000, 2.5, 4680, 3408},
                          // Larger than the display: at its edge, not off it.
                          Case{9600, 7200, 11520, 8640, 5, 0, 0}}) {
        // The display size is set before every case, so the last case's smaller display doesn't
        // leak into earlier arithmetic.
        ui::screen().setSize(c.screenW, c.screenH);
        frmTestScreen& f = screen();
        f.setWidth(c.formW);
        f.setHeight(c.formH);
        CentreForm(f, c.k);
        EXPECT_DOUBLE_EQ(f.left(), c.left) << "k " << c.k;
        EXPECT_DOUBLE_EQ(f.top(), c.top) << "k " << c.k;
        // Placing also paints the back colour unless the third argument turns that off, as the
        // call below checks.
        EXPECT_EQ(f.backColor(), 0xC0FFC0);
    }
    frmTestScreen& f = screen();
    f.setBackColor(0xFFFFFF);
    CentreForm(f, 5, false);
    EXPECT_EQ(f.backColor(), 0xFFFFFF);
}

TEST_F(CommonRoutines, CloseToHubReturnsToTheHubUnlessOpenedFromTheMenu) {
    struct Case {
        const char* tag;
        bool hubShown;
    };
    // Only the exact tag "QS" suppresses the hub. The lower-case "qs", an empty tag and any other
    // tag all show it.
    for (const Case& c : {Case{"QS", false}, Case{"", true}, Case{"qs", true}, Case{"Chk In", true}}) {
        screen().setTag(c.tag);
        screen().Show();
        CloseToHub<frmBSfwSet>(screen());
        EXPECT_FALSE(ui::forms().isLoaded<frmTestScreen>()) << c.tag;
        ui::Form* hub = ui::forms().find("frmBSfwSet");
        EXPECT_EQ(hub && hub->visible(), c.hubShown) << c.tag;
        // The hub is unloaded between cases so that each find() sees only what this case's close
        // did.
        ui::Unload<frmBSfwSet>();
    }
    // By name: a hub nobody registered yet is simply not shown.
    screen().Show();
    // With a name nobody registered, the screen is still unloaded and no hub appears, with nothing
    // thrown.
    CloseToHub(screen(), "frmBMReport");
    EXPECT_FALSE(ui::forms().isLoaded<frmTestScreen>());
    screen().Show();
    CloseToHub(screen(), "frmBSfwSet");
    EXPECT_TRUE(ui::forms().find("frmBSfwSet")->visible());
}

TEST_F(CommonRoutines, APictureButtonLooksPressedAndOpensItsTargetOnRelease) {
    frmTestHub& hub = ui::forms().get<frmTestHub>();
    hub.Show();
    hub.ImgNet.raiseMouseDown();
    EXPECT_FALSE(hub.ImgNet.visible());
    EXPECT_TRUE(hub.ImgNet2.visible());
    // The beep count is the host's running total; it is checked again after the disabled click
    // below to show that no second beep came.
    EXPECT_EQ(host().beeps(), 1);
    EXPECT_FALSE(ui::forms().isLoaded<frmTestScreen>());
    hub.ImgNet.raiseMouseUp();
    // The release unloads the hub itself before the target shows.
    EXPECT_FALSE(ui::forms().isLoaded<frmTestHub>());
    EXPECT_TRUE(ui::forms().find<frmTestScreen>()->visible());

    // A picture its hub disabled takes neither press nor release.
    ui::forms().get<frmTestScreen>().Unload();
    // After the unload, get builds a new hub with its handlers wired and both pictures in their
    // starting state.
    frmTestHub& again = ui::forms().get<frmTestHub>();
    again.Show();
    again.ImgNet.setEnabled(false);
    // The input helper reports that a disabled control took no click, so neither the press nor the
    // release handler ran.
    EXPECT_FALSE(ui::input::click(again.ImgNet));
    EXPECT_EQ(host().beeps(), 1);
    EXPECT_TRUE(again.ImgNet.visible());
    EXPECT_FALSE(ui::forms().isLoaded<frmTestScreen>());
}

TEST_F(CommonRoutines, TheLanguageToggleSwapsLabelsForPicturesAndBack) {
    frmTestScreen& f = screen();
    f.Show();
    ui::input::click(f.cmdEtoC);
    EXPECT_EQ(f.cmdEtoC.caption(), "E");
    // Red marks the second-language state, and the yellow below marks the first.
    EXPECT_EQ(f.cmdEtoC.backColor(), 0x0000FF);
    EXPECT_TRUE(f.imgTitle.visible());
    EXPECT_FALSE(f.lblTitle.visible());
    EXPECT_FALSE(f.lblNotes.visible());
    ui::input::click(f.cmdEtoC);
    EXPECT_EQ(f.cmdEtoC.caption(), "C");
    EXPECT_EQ(f.cmdEtoC.backColor(), 0x00FFFF);
    EXPECT_FALSE(f.imgTitle.visible());
    EXPECT_TRUE(f.lblTitle.visible());
    // Any other caption does nothing.
    f.cmdEtoC.setCaption("E Only");
    ui::input::click(f.cmdEtoC);
    EXPECT_EQ(f.cmdEtoC.caption(), "E Only");
    EXPECT_TRUE(f.lblTitle.visible());
}

// ---- The record editors' error handler ----

// A guarded procedure of four statements; `failing` says which fails and how.
std::vector<int> runGuarded(int failingStep, db::Error failure, int buttons = ui::kOKOnly) {
    // Simulates a guarded procedure: each step's status goes to the handler, and a false answer
    // ends it early. The failing step itself is never recorded. For example, step 2 failing with
    // file-not-found gives {1, 3, 4}, while step 2 failing with error 3022 gives {1}. A failing
    // step of 0 means none fails.
    std::vector<int> ran;
    // The buttons are passed through to the message box the handler shows for a stopping error.
    EditErrorHandler onError(buttons);
    for (int step = 1; step <= 4; ++step) {
        db::Status outcome = step == failingStep ? db::Status{failure} : db::Status{};
        if (step != failingStep) ran.push_back(step);
        if (!onError(outcome)) return ran;
    }
    return ran;
}

TEST_F(CommonRoutines, TheEditErrorHandlerPassesOverFileNotFoundAndStopsOnAnyOtherError) {
    EXPECT_EQ(runGuarded(0, {}), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_TRUE(host().messageBoxes().empty());

    // The prefix is saved because a file-not-found changes it and a second one brings it back, as
    // the next lines check.
    std::string prefix = FrmPathPrefix();
    EXPECT_EQ(runGuarded(2, {"", "File not found", kErrFileNotFound}), (std::vector<int>{1, 3, 4}));
    EXPECT_TRUE(host().messageBoxes().empty());
    EXPECT_NE(FrmPathPrefix(), prefix);
    (void)runGuarded(2, {"", "File not found", kErrFileNotFound});
    EXPECT_EQ(FrmPathPrefix(), prefix);

    EXPECT_EQ(runGuarded(2, {"Infor.mdb", "The changes were not made: a duplicate value.", 3022}, ui::kOKCancel),
              (std::vector<int>{1}));
    ASSERT_EQ(host().messageBoxes().size(), 1u);
    const ui::MessageBoxRecord& box = host().messageBoxes()[0];
    // The prompt joins the error number and its message with a carriage return, and the title is
    // fixed whatever the source file was.
    EXPECT_EQ(box.prompt, "Error #: 3022\rThe changes were not made: a duplicate value.");
    EXPECT_EQ(box.title, "Incorrect Enter, Please follow the users menu.");
    EXPECT_EQ(box.icon(), ui::MsgBoxIcon::Critical);
    EXPECT_EQ(box.buttons(), (std::vector<ui::MsgBoxResult>{ui::MsgBoxResult::OK, ui::MsgBoxResult::Cancel}));
}

// ---- Renewing a store from its blank template ----

// A default is written into the settings row under the store's write lock, over what is stored
// then; the screen's own pending edit is written, and a refusal of it told, only once the lock is
// let go.
TEST_F(CommonRoutines, ADefaultIsWrittenUnderTheLockAndTheScreenToldAfterIt) {
    // A 256-character mode is more than the store accepts, so that case draws error 3163 after the
    // lock is let go.
    const std::string tooLong(256, 'x');
    struct Case {
        const char* name;
        const char* storedMeanwhile;  // the path another station stores after the screen read "-"
        std::string typedMode;        // in the bound box when the default is written
        const char* storedPath;
        const char* storedMode;
        std::size_t prompts;
    };
    for (const Case& c : {Case{"unset", "", "", "\\\\SERVER\\", "Single", 0},
                          Case{"stored by another station meanwhile", "\\\\OTHER\\", "", "\\\\OTHER\\", "Single", 0},
                          Case{"a typed mode written with it", "", "File Sharing", "\\\\SERVER\\", "File Sharing", 0},
                          Case{"a typed mode the store refuses", "", tooLong, "\\\\SERVER\\", "Single", 1}}) {
        SCOPED_TRACE(c.name);
        // All forms are dropped and collected so that the row form below loads anew and reads this
        // case's reset row.
        ui::forms().unloadAllSilently();
        ui::forms().collect();
        run("DOZA98.mdb", "UPDATE tbSet SET SetP = '-', SetC = 'Single'");
        frmTestSettingsRow& f = ui::forms().get<frmTestSettingsRow>();
        ASSERT_EQ(f.txtMode.text(), "Single");
        // This write comes after the form read "-", standing for another station. writeDefault
        // must then keep the value it finds stored rather than the one the form read.
        if (*c.storedMeanwhile)
            run("DOZA98.mdb", std::string("UPDATE tbSet SET SetP = ") + db::quote(c.storedMeanwhile));
        if (!c.typedMode.empty()) f.txtMode.setText(c.typedMode);
        const std::size_t before = prompts().size();
        // isUnsetPath decides, against the value stored at write time, whether kDefaultServerPath
        // goes in. So the "meanwhile" case keeps "\\OTHER\".
        db::Status written = writeDefault(f.DatSet, "SetP", std::string(kDefaultServerPath), isUnsetPath);
        // The write reports success even when the screen's own edit is refused, because that
        // refusal is told by prompt instead.
        EXPECT_TRUE(written) << written.error().message();
        EXPECT_EQ(field("DOZA98.mdb", "tbSet", "True", "SetP"), c.storedPath);
        EXPECT_EQ(field("DOZA98.mdb", "tbSet", "True", "SetC"), c.storedMode);
        ASSERT_EQ(prompts().size(), before + c.prompts);
        if (c.prompts) {
            EXPECT_EQ(prompts().back().rfind("Error #: 3163", 0), 0u) << prompts().back();
        }
    }
}

// Each test starts with Book.mdb holding two rows and VyBook.mdb holding the same table empty, so
// a renewal shows as the count dropping from 2 to 0.
class Renewals : public CommonRoutines {
protected:
    Renewals() {
        db::StoreDecl live{"Book.mdb",
                           {{"tbBook", {{"szNo", db::Kind::Text, 10, false}}, {{{"szNo", "1"}}, {{"szNo", "2"}}}}}};
        db::StoreDecl blank{"VyBook.mdb", {{"tbBook", {{"szNo", db::Kind::Text, 10, false}}, {}}}};
        EXPECT_TRUE(db::ensureStore(os::programPath("Book.mdb"), live).ok());
        EXPECT_TRUE(db::ensureStore(os::programPath("VyBook.mdb"), blank).ok());
    }
    // Gives −1 when the store or table cannot be opened, which keeps an unreadable store apart
    // from an emptied one.
    long rows() {
        auto store = db::Database::open(os::programPath("Book.mdb"));
        if (!store) return -1;
        auto rs = store->openRecordset("tbBook");
        return rs ? rs->recordCount() : -1;
    }
    // The arguments are, in order: the template file, the store it renews, the message used when
    // the template is missing, and the screen to let go of and show again.
    Renewal book(ui::Form* screen = nullptr, std::string missing = "") {
        return {"VyBook.mdb", "Book.mdb", std::move(missing), screen};
    }
    static bool yes() { return true; }
    static bool no() { return false; }
};

TEST_F(Renewals, OnlyAYesRenewsTheStoreAndTheScreenComesBackFresh) {
    EXPECT_FALSE(RenewFromTemplate(no, book()));
    EXPECT_EQ(rows(), 2);

    screen().Show();
    screen().setTag("before");
    // A yes replaces the store, shows no message and reloads the screen, which is why its tag
    // "before" is gone.
    EXPECT_TRUE(RenewFromTemplate(yes, book(&screen())));
    EXPECT_EQ(rows(), 0);
    EXPECT_TRUE(host().messageBoxes().empty());
    // Shown again: a fresh load, not the old instance.
    ASSERT_TRUE(ui::forms().isLoaded<frmTestScreen>());
    EXPECT_TRUE(screen().visible());
    EXPECT_EQ(screen().tag(), "");
    EXPECT_TRUE(os::fileExists(os::programPath("VyBook.mdb")));
}

TEST_F(Renewals, AMissingTemplateLeavesTheStoreAndTellsTheClerk) {
    ASSERT_TRUE(os::deleteFile(os::programPath("VyBook.mdb")));
    screen().Show();
    // The template is deleted first, so the given missing message is what the clerk sees. The
    // store keeps its two rows and the screen is never released.
    EXPECT_FALSE(RenewFromTemplate(yes, book(&screen(), "VYBOOK File Missing, the book can not be delete.")));
    EXPECT_EQ(rows(), 2);
    EXPECT_EQ(prompts(), (std::vector<std::string>{"VYBOOK File Missing, the book can not be delete."}));
    EXPECT_EQ(host().messageBoxes()[0].title, "Pelk POS 4");
    // Nothing was released.
    EXPECT_TRUE(screen().visible());

    // Without a message of its own, the general one.
    EXPECT_FALSE(RenewFromTemplate(yes, book()));
    EXPECT_EQ(rows(), 2);
    ASSERT_EQ(prompts().size(), 2u);
    EXPECT_EQ(prompts()[1].rfind("Book.mdb was not renewed and stays as it was.", 0), 0u) << prompts()[1];
}

TEST_F(Renewals, AStoreOpenOnAnotherStationIsRenewedUnderIt) {
    // The second connection keeps an open recordset across the renewal, to show that the store is
    // replaced under it and not removed from beneath it.
    auto other = db::Database::open(os::programPath("Book.mdb"));
    ASSERT_TRUE(other.ok());
    auto rs = other->openRecordset("tbBook");
    ASSERT_TRUE(rs.ok());
    EXPECT_EQ(rs->recordCount(), 2);
    EXPECT_TRUE(RenewFromTemplate(yes, book()));
    EXPECT_EQ(rows(), 0);
    // The other station's handle stays good and sees the blank store.
    ASSERT_TRUE(rs->Requery().ok());
    EXPECT_EQ(rs->recordCount(), 0);
}

TEST_F(Renewals, AStoreAnotherStationIsWritingStaysWholeAndTheClerkIsTold) {
    sqlite3* station = nullptr;
    // A raw connection takes the write lock with BEGIN IMMEDIATE, and the busy timeout is cut to
    // 50 so that the renewal gives up quickly instead of waiting.
    ASSERT_EQ(sqlite3_open(os::mapPath(os::programPath("Book.mdb")).c_str(), &station), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(station, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    int timeout = db::busyTimeout();
    db::setBusyTimeout(50);
    screen().Show();
    bool renewed = RenewFromTemplate(yes, book(&screen()));
    // The timeout and lock are released before any assertion, so a failed check cannot leave them
    // set for later tests, and rows() can read the store.
    db::setBusyTimeout(timeout);
    sqlite3_exec(station, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(station);

    EXPECT_FALSE(renewed);
    EXPECT_EQ(rows(), 2);
    ASSERT_EQ(prompts().size(), 1u);
    EXPECT_EQ(prompts()[0].rfind("Book.mdb was not renewed and stays as it was.", 0), 0u) << prompts()[0];
    // The prompt is a critical box, and the screen released for the attempt is shown again even
    // though the renewal failed.
    EXPECT_EQ(host().messageBoxes()[0].icon(), ui::MsgBoxIcon::Critical);
    // The screen that let go of the store is back.
    ASSERT_TRUE(ui::forms().isLoaded<frmTestScreen>());
    EXPECT_TRUE(screen().visible());
}

TEST_F(Renewals, AYesNoQuestionAsksPlainly) {
    host().answer(ui::MsgBoxResult::No);
    // AskYesNo asks with Yes and No buttons; the host's preset answer decides, and No leaves the
    // two rows in place.
    EXPECT_FALSE(RenewFromTemplate([] { return AskYesNo("Files Will Be Deleted."); }, book()));
    EXPECT_EQ(rows(), 2);
    host().answer(ui::MsgBoxResult::Yes);
    EXPECT_TRUE(RenewFromTemplate([] { return AskYesNo("Files Will Be Deleted."); }, book()));
    EXPECT_EQ(rows(), 0);
    ASSERT_EQ(host().messageBoxes().size(), 2u);
    EXPECT_EQ(host().messageBoxes()[0].prompt, "Files Will Be Deleted.");
    EXPECT_EQ(host().messageBoxes()[0].buttons(),
              (std::vector<ui::MsgBoxResult>{ui::MsgBoxResult::Yes, ui::MsgBoxResult::No}));
}

}  // namespace
}  // namespace pelk::settings
