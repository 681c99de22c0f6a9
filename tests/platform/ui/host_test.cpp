/*
 * Drives the UI host through a scripted session that records every message box and input box it is
 * asked to show, with its title, prompt, buttons and answer. A box the test has not answered gets
 * its default: the default button, or the default text of an input box. Answers queued with
 * answer(), answerInput() or cancelInput() are consumed by the next box, and an answer the box
 * cannot give throws. Further cases cover boxes refused while this station holds a store's write
 * lock, pictures recognised by their leading bytes, the screen's size and pointer, properties read
 * and written as text, and form listeners.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/db/catalogue.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/db/unit_of_work.h"
#include "platform/ui/input.h"
#include "platform/ui/scripted_host.h"
#include "platform/ui/ui.h"
#include "probe_form.h"
#include "support/temp_root.h"

using namespace pelk;
using R = ui::MsgBoxResult;

// Each style is a sum of a button set, an icon and optionally a default-button flag;
// kDefaultButton3 on Yes/No/Cancel makes Cancel the default, and kDefaultButton2 on
// Abort/Retry/Ignore makes it Retry.
TEST(MessageBoxes, ButtonsIconsAndDefaults) {
    struct Case {
        int style;
        std::vector<R> buttons;
        ui::MsgBoxIcon icon;
        R byDefault;
    } cases[] = {
        {ui::kOKOnly, {R::OK}, ui::MsgBoxIcon::None, R::OK},
        {ui::kOKCancel + ui::kCritical, {R::OK, R::Cancel}, ui::MsgBoxIcon::Critical, R::OK},
        {ui::kYesNo + ui::kQuestion, {R::Yes, R::No}, ui::MsgBoxIcon::Question, R::Yes},
        {ui::kYesNoCancel + ui::kQuestion + ui::kDefaultButton3,
         {R::Yes, R::No, R::Cancel},
         ui::MsgBoxIcon::Question,
         R::Cancel},
        {ui::kRetryCancel + ui::kExclamation, {R::Retry, R::Cancel}, ui::MsgBoxIcon::Exclamation, R::Retry},
        {ui::kAbortRetryIgnore + ui::kInformation + ui::kDefaultButton2,
         {R::Abort, R::Retry, R::Ignore},
         ui::MsgBoxIcon::Information,
         R::Retry},
    };
    for (const Case& c : cases) {
        // A fresh session for each case keeps the recorded list at exactly one box after the first
        // MsgBox.
        ui::ScriptedSession session;
        // buttonsOf decodes the style alone, without any box being shown.
        EXPECT_EQ(ui::buttonsOf(c.style), c.buttons) << c.style;
        // Unanswered, the box gets its default button, and is still recorded.
        EXPECT_EQ(ui::MsgBox("Sure?", c.style), c.byDefault) << c.style;
        ASSERT_EQ(session.host().messageBoxes().size(), 1u);
        const auto& box = session.host().messageBoxes()[0];
        EXPECT_EQ(box.icon(), c.icon) << c.style;
        EXPECT_EQ(box.buttons(), c.buttons) << c.style;
        // Every button of the box can be the answer.
        for (R b : c.buttons) {
            // The queued answer is used by the very next box and then spent.
            session.host().answer(b);
            EXPECT_EQ(ui::MsgBox("Sure?", c.style), b);
        }
    }
}

TEST(MessageBoxes, TitleAnswersAndWrongAnswers) {
    ui::ScriptedSession session;
    auto& host = session.host();
    // No title is given, so the box takes the default title checked below; being OK-only and
    // unanswered, it returns OK.
    ui::MsgBox("Reservation not found !");
    host.answer(R::No);
    EXPECT_EQ(ui::MsgBox("Do you wish to Erase the current custmer", ui::kYesNo + ui::kQuestion, "Erase"), R::No);
    ASSERT_EQ(host.messageBoxes().size(), 2u);
    EXPECT_EQ(host.messageBoxes()[0].title, "Pelk POS 4");
    EXPECT_EQ(host.messageBoxes()[0].prompt, "Reservation not found !");
    EXPECT_EQ(host.messageBoxes()[1].title, "Erase");
    EXPECT_EQ(host.messageBoxes()[1].answer, R::No);

    host.answer(R::Yes);  // a box of OK alone has no Yes
    EXPECT_THROW(ui::MsgBox("Saved."), std::logic_error);
    // Names are matched without regard to case, so "retry" gives Retry, while an unknown name
    // gives no answer rather than a default.
    EXPECT_EQ(ui::answerFromName("retry"), R::Retry);
    EXPECT_EQ(ui::answerFromName("Maybe"), std::nullopt);
}

TEST(InputBoxes, DefaultAnswerAndCancel) {
    ui::ScriptedSession session;
    auto& host = session.host();
    // With no default text and no answer, OK returns the empty string.
    EXPECT_EQ(ui::InputBox("Enter Empolyees ID", "Find"), "");
    EXPECT_EQ(ui::InputBox("Room?", "", "101"), "101");  // OK on the default
    host.answerInput("1234");
    EXPECT_EQ(ui::InputBox("Enter Empolyees ID", "Find", "9"), "1234");
    host.cancelInput();
    EXPECT_EQ(ui::InputBox("Enter Empolyees ID", "Find", "9"), "");  // Cancel gives the empty text
    // All four boxes are recorded, the cancelled one included; box 1 was given an empty title and
    // shows the default title instead.
    ASSERT_EQ(host.inputBoxes().size(), 4u);
    EXPECT_EQ(host.inputBoxes()[1].title, "Pelk POS 4");
    EXPECT_EQ(host.inputBoxes()[2].defaultText, "9");
    // Cancel is recorded as no answer at all, which keeps it apart from an OK on empty text,
    // although both return "".
    EXPECT_EQ(host.inputBoxes()[3].answer, std::nullopt);
}

// A box waits for the clerk: shown while this station holds a store's write lock, it would hold
// every other station's write to that store until the click. The scripted host fails the test or
// road that does it, naming the box; told after the unit of work has ended, the box is shown.
TEST(MessageBoxes, NoneWhileThisStationHoldsAStoresWriteLock) {
    test::TempRoot root;
    ui::ScriptedSession session;
    const std::string store = "C:\\Program Files\\Pelk POS 4\\ZuReserv.mdb";
    // The store file has to exist before Database::open can succeed.
    ASSERT_TRUE(db::ensureStore(store, db::StoreDecl{"", {}, false}).ok());
    auto d = db::Database::open(store);
    ASSERT_TRUE(d.ok());
    ASSERT_TRUE(d->execute("CREATE TABLE tblReserv (szRoom1 TEXT(10))").ok());
    const std::string refusal = "This room has been booked at another station for these nights. Nothing was stored.";
    // The box must throw BoxUnderWriteLock, and its message must quote the box's text and name the
    // locked store's file; a box that returns normally fails the test.
    auto failsNamingTheBox = [&](const std::function<void()>& show, const std::string& text) {
        try {
            show();
            ADD_FAILURE() << "\"" << text << "\" was shown under the write lock";
        } catch (const ui::BoxUnderWriteLock& e) {
            EXPECT_NE(std::string(e.what()).find("\"" + text + "\""), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("ZuReserv.mdb"), std::string::npos) << e.what();
        }
    };
    {
        // Reads hold no write lock: a box among them is fine.
        db::ActionReads reads;
        // An open recordset inside an ActionReads scope holds no write lock, so the box below is
        // allowed to run.
        auto rows = d->openRecordset("tblReserv");
        ASSERT_TRUE(rows.ok());
        EXPECT_EQ(db::writeLockHeld(), std::nullopt);
        EXPECT_EQ(ui::MsgBox("Reservation not found !"), R::OK);
    }
    // Both commit and rollback must free the lock before the same box is shown again.
    for (bool commits : {false, true}) {
        db::UnitOfWork work;
        ASSERT_TRUE(work.begin({store}).ok());
        ASSERT_TRUE(d->execute("INSERT INTO tblReserv (szRoom1) VALUES ('104')").ok());
        // The insert made inside the begun unit of work is what takes the write lock.
        ASSERT_TRUE(db::writeLockHeld().has_value());
        failsNamingTheBox([&] { ui::MsgBox(refusal, ui::kExclamation); }, refusal);
        // Input boxes are refused the same way and are named by their prompt.
        failsNamingTheBox([&] { ui::InputBox("Room?", "", "101"); }, "Room?");
        // Ended, the lock is free and the same box is told.
        if (commits)
            EXPECT_TRUE(work.commit().ok());
        else
            work.rollback();
        EXPECT_EQ(db::writeLockHeld(), std::nullopt);
        EXPECT_EQ(ui::MsgBox(refusal, ui::kExclamation), R::OK);
    }
    // The boxes refused are recorded too, before the test fails.
    EXPECT_EQ(session.host().messageBoxes().size(), 5u);
    EXPECT_EQ(session.host().inputBoxes().size(), 2u);
}

// A picture is told by its first bytes, not by its name.
TEST(Pictures, LoadPictureKnowsWhatItCanShow) {
    test::TempRoot root;
    const std::string folder = "C:\\Program Files\\Pelk POS 4\\ItemPic\\";
    struct Case {
        const char* file;
        std::string bytes;
        ui::PictureFormat format;
    } cases[] = {
        {"a.bmp", std::string("BM\x36\x00\x00\x00", 6), ui::PictureFormat::Bmp},
        {"a.jpg", std::string("\xFF\xD8\xFF\xE0", 4), ui::PictureFormat::Jpeg},
        {"a.gif", "GIF89a....", ui::PictureFormat::Gif},
        {"old.gif", "GIF87a....", ui::PictureFormat::Gif},
        {"a.ico", std::string("\x00\x00\x01\x00\x01\x00", 6), ui::PictureFormat::Icon},
        {"a.png", std::string("\x89PNG\r\n\x1A\n\x00", 9), ui::PictureFormat::Png},
        {"png.bmp", std::string("\x89PNG\r\n\x1A\n\x00", 9), ui::PictureFormat::Png},
        {"text.bmp", "just some text", ui::PictureFormat::None},
        {"empty.jpg", "", ui::PictureFormat::None},
    };
    // Each file is written and then loaded; png.bmp loads as Png and text.bmp is refused, so the
    // extension plays no part.
    for (const Case& c : cases) {
        root.writeFile(folder + c.file, c.bytes);
        std::string error;
        auto pic = ui::LoadPicture(folder + c.file, &error);
        if (c.format == ui::PictureFormat::None) {
            EXPECT_FALSE(pic) << c.file;
            // rfind at position 0 tests that the error starts with "Invalid picture".
            EXPECT_EQ(error.rfind("Invalid picture", 0), 0u) << c.file << ": " << error;
        } else {
            ASSERT_TRUE(pic) << c.file << ": " << error;
            EXPECT_EQ(pic->format(), c.format) << c.file;
            EXPECT_EQ(pic->path(), folder + c.file);
        }
    }
    std::string error;
    EXPECT_FALSE(ui::LoadPicture(folder + "missing.bmp", &error));
    EXPECT_EQ(error.rfind("File not found", 0), 0u);
    // An empty path gives an empty picture instead of a failure.
    auto none = ui::LoadPicture("");
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->empty());

    // Through a property: the path reads back; no picture is refused and leaves the old one.
    ui::ScriptedSession session;
    // The form must be registered before forms().get can hand it out.
    ui::forms().registerForm<test::frmProbe>("frmProbe");
    auto& p = ui::forms().get<test::frmProbe>();
    p.imgA.setProperty("Picture", folder + "a.png");
    EXPECT_EQ(p.imgA.property("Picture"), folder + "a.png");
    // The refused write throws, and the Png loaded just before is still the control's picture.
    EXPECT_THROW(p.imgA.setProperty("Picture", folder + "text.bmp"), ui::PropertyError);
    EXPECT_EQ(p.imgA.picture().format(), ui::PictureFormat::Png);
    p.setProperty("Icon", folder + "a.ico");
    EXPECT_EQ(p.icon().format(), ui::PictureFormat::Icon);
    // WindowState is written as text, and "1" reads back as kMinimized.
    p.setProperty("WindowState", "1");
    EXPECT_EQ(p.windowState(), ui::kMinimized);
}

// The screen's size is the tests' to set; a form centred on it keeps the fraction.
TEST(Screen, SizeAndPointer) {
    ui::ScriptedSession session;
    // 15360 is the width before any test sets a size.
    EXPECT_EQ(ui::screen().width(), 15360);
    ui::screen().setSize(12000, 9000);
    ui::forms().registerForm<test::frmProbe>("frmProbe");
    auto& p = ui::forms().get<test::frmProbe>();
    // Left is (12000 − 4245) / 2 = 3877.5 and Top is (9000 − 2430) / 5 = 1314; the half is kept,
    // so the arithmetic is not integer.
    p.Move((ui::screen().width() - 4245) / 2, (ui::screen().height() - 2430) / 5);
    EXPECT_EQ(p.property("Left"), "3877.5");
    EXPECT_EQ(p.property("Top"), "1314");
    // kHourglass reads back as the number 11.
    ui::screen().setMousePointer(ui::kHourglass);
    EXPECT_EQ(ui::screen().mousePointer(), 11);
    p.Show();
    // Showing the form makes it the active form and puts txtA in the active control.
    EXPECT_EQ(ui::screen().activeForm(), &p);
    EXPECT_EQ(ui::screen().activeControl(), &p.txtA);
}

// Properties read as scripts compare them; writes of unreadable values are refused.
TEST(Properties, ReadAndWrittenAsText) {
    test::ProbeSession s;
    test::frmProbe& p = *s.probe;
    // 0xC0FFC0 reads back in decimal as 12648384.
    p.setBackColor(0xC0FFC0);
    p.txtA.setPasswordChar("*");
    p.chkA.setValue(1);
    p.lblA.Move(120.5, 600);
    // Booleans read as "True" or "False", and numbers read in decimal with their fractions kept.
    // The probe's list holds Drink and Soup, so ListCount is 2.
    struct Case {
        ui::Object* object;
        const char* property;
        const char* text;
    } cases[] = {
        {&p, "BackColor", "12648384"},  {&p, "Visible", "True"},
        {&p, "KeyPreview", "False"},    {&p, "Tag", ""},
        {&p.lblA, "Left", "120.5"},     {&p.lblA, "Top", "600"},
        {&p.txtA, "PasswordChar", "*"}, {&p.txtA, "FontSize", "8.25"},
        {&p.chkA, "Value", "1"},        {&p.lstA, "ListCount", "2"},
        {&p.lstA, "List(1)", "Soup"},   {&p.lstA, "list(0)", "Drink"},  // names without regard to case
        {&p.cmbA, "ListIndex", "-1"},   {&p.comNumber(1), "Index", "1"},
        {&p.tmrA, "Interval", "500"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.object->property(c.property), c.text) << c.object->path() << "." << c.property;

    // "&HFF&" is accepted as hex text and stored as 255.
    p.setProperty("BackColor", "&HFF&");
    EXPECT_EQ(p.backColor(), 255);
    p.lstA.setProperty("List(0)", "Beer");
    EXPECT_EQ(p.lstA.list(0), "Beer");
    // Text that does not parse as a number is refused.
    EXPECT_THROW(p.chkA.setProperty("Value", "yes"), ui::PropertyError);
    EXPECT_THROW(p.txtA.setProperty("Width", "wide"), ui::PropertyError);
    // Writing a property the control lacks, writing the read-only ListCount, and using a List
    // index or ListIndex beyond the two items all throw PropertyError.
    EXPECT_THROW(p.txtA.setProperty("Caption", "x"), ui::PropertyError);  // a text box has none
    EXPECT_THROW(p.lstA.setProperty("ListCount", "3"), ui::PropertyError);
    EXPECT_THROW(p.lstA.property("List(5)"), ui::PropertyError);
    EXPECT_THROW(p.lstA.setProperty("ListIndex", "5"), ui::PropertyError);
}

// A renderer hears of every change on the forms it shows.
TEST(Properties, ListenersHearEveryChange) {
    test::ProbeSession s;
    struct Recorder : ui::FormListener {
        std::vector<std::string> heard;
        // Form changes are heard as name.property and control changes as path.property.
        void formChanged(ui::Form& f, std::string_view p) override { heard.push_back(f.name() + "." + std::string(p)); }
        void controlChanged(ui::Control& c, std::string_view p) override {
            heard.push_back(c.path() + "." + std::string(p));
        }
    } recorder;
    s.probe->addListener(&recorder);
    s.probe->setCaption("Probe");
    s.probe->lblA.setCaption("x");
    // Setting the same caption a second time changes nothing, so only one lblA.Caption is heard.
    s.probe->lblA.setCaption("x");
    ui::input::type(s.probe->txtA, "a");
    s.probe->lstA.AddItem("Tea");
    s.probe->removeListener(&recorder);
    // Once the listener is removed, this change is not heard.
    s.probe->setTag("unheard");
    EXPECT_EQ(recorder.heard, (std::vector<std::string>{"frmProbe.Caption", "frmProbe.lblA.Caption",
                                                        "frmProbe.txtA.Text", "frmProbe.lstA.List"}));
}
