/*
 * Tests the road script runner end to end through run(), which registers the demo forms and
 * frmExit and passes the script to road::runScript with captured output and error streams. Each
 * test checks the exit code (kAllHeld, kExpectFailed or kScriptFailed) and often the exact error
 * text, which starts with the script name "t.road" and the failing line's number. Some tests set
 * the shared ui::program().startUp hook before a run and clear it afterwards, because later runs
 * would otherwise find it set. parseScript and scriptText are checked directly for word splitting,
 * escapes and quoting.
 */
#include "road/runner.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "platform/os/actions.h"
#include "platform/os/files.h"
#include "platform/os/paths.h"
#include "platform/print/printer.h"
#include "platform/print/printers.h"
#include "platform/ui/picture.h"
#include "platform/ui/program.h"
#include "platform/ui/ui.h"
#include "road/demo_forms.h"
#include "road/script.h"
#include "support/temp_root.h"

using namespace pelk;

namespace {

// A form that ends the program or asks the machine to shut down, for the runner's own checks.
class frmExit : public ui::Form {
public:
    // Each button's handler is one way a run can finish or leave traces: cmdEnd ends the program,
    // cmdShutdown asks the machine to shut down, cmdQuit unloads only this form, and cmdPrint
    // prints a two-line document and then writes bytes to a port.
    frmExit() {
        cmdEnd.onClick([] { ui::End(); });
        cmdShutdown.onClick([] { os::actions().shutdown(); });
        // Captures this so Unload acts on this form; EndedProgramsAndTheMachine relies on it being
        // the last form shown after start-up, so that the program ends.
        cmdQuit.onClick([this] { Unload(); });
        cmdPrint.onClick([] {
            auto& p = print::printer();
            p.print("Ticket");
            p.print("  two blanks  ");
            p.EndDoc();
            // The folder and the empty file make the port path exist under the root before the
            // printer is switched to it; the ofstream temporary creates the file and closes it at
            // the end of the statement.
            os::makeFolder("C:\\ports");
            std::ofstream(os::mapPath("C:\\ports\\COM1"));  // the device, plugged in
            print::setCurrentPrinter(print::PrinterInfo{"Receipt", "C:\\ports\\COM1"});
            // The length 7 is passed explicitly because the bytes include a zero byte, where a
            // const char* constructor would stop; PrintoutsAndPortBytes expects these same seven
            // bytes written as hex pairs.
            print::writeToPort(std::string("\x1B\x70\x00\x14\x64\r\n", 7));
        });
    }
    // Scripts reach each control as frmExit.<name>, so these names must match the ones the scripts
    // use.
    ui::CommandButton cmdEnd{this, "cmdEnd"};
    ui::CommandButton cmdShutdown{this, "cmdShutdown"};
    ui::CommandButton cmdQuit{this, "cmdQuit"};
    ui::CommandButton cmdPrint{this, "cmdPrint"};
};

struct RoadRun {
    int code;
    std::string out, err;
};

// The lambda is the registration step that runScript calls; "t.road" is only the name that error
// messages start with.
RoadRun run(const std::string& script) {
    std::ostringstream out, err;
    int code = road::runScript(
        script, "t.road",
        [] {
            road::registerDemoForms();
            // Without this registration, "show frmExit" fails with "there is no form named
            // frmExit".
            ui::forms().registerForm<frmExit>("frmExit");
        },
        out, err);
    return {code, out.str(), err.str()};
}

}  // namespace

// Comment and blank lines are dropped but keep their numbers, a trailing \r before the newline is
// removed, and "#" inside quotes is plain text.
TEST(Script, WordsQuotesEscapesAndComments) {
    auto lines = road::parseScript(
        "# a comment\n"
        "\n"
        "type frmX.txtA \"a \\\"b\\\" \\\\ \\r\\n\\b\\t\"   # typed\n"
        "   expect frmX.txtA.Text \"\"\r\n"
        "set frmX.Tag \"# not a comment\"");
    ASSERT_EQ(lines.size(), 3u);
    // The first two input lines are a comment and a blank line, so the first kept line is number
    // 3.
    EXPECT_EQ(lines[0].number, 3);
    EXPECT_EQ(lines[0].words, (std::vector<std::string>{"type", "frmX.txtA", "a \"b\" \\ \r\n\b\t"}));
    EXPECT_EQ(lines[1].words, (std::vector<std::string>{"expect", "frmX.txtA.Text", ""}));
    EXPECT_EQ(lines[2].words[2], "# not a comment");
    // An unclosed quote throws ScriptError even when earlier lines are valid.
    EXPECT_THROW(road::parseScript("ok\nexpect x \"open"), road::ScriptError);
    // scriptText quotes a word only when it must: the empty string becomes a quoted pair, and
    // quotes and \r are escaped back, while "Plain" is left bare.
    EXPECT_EQ(road::scriptText(""), "\"\"");
    EXPECT_EQ(road::scriptText("a \"b\"\r"), "\"a \\\"b\\\"\\r\"");
    EXPECT_EQ(road::scriptText("Plain"), "Plain");
}

// The demonstration road: every expect holds.
TEST(Runner, ARoadWhoseExpectsHoldExitsZero) {
    // answer No comes before the click that raises the message box, so the answer waits for the
    // next box. set on frmDemoAsk.Tag loads that form without showing it, which is why "expect
    // hidden" holds. dump writes the form to the output stream.
    RoadRun r =
        run("show frmDemoList\n"
            "wait 1.5\n"
            "expect frmDemoList.lblTime.Caption \"9:00:01 AM\"\n"
            "click frmDemoList.cmdErase\n"
            "expect visible frmDemoAsk\n"
            "expect frmDemoAsk.lblLoadedWith.Caption Question?\n"
            "click frmDemoAsk.cmdYes\n"
            "expect unloaded frmDemoAsk\n"
            "expect frmDemoList.cmdErase.Tag Yes\n"
            "expect frmDemoList.lstItems.ListCount 0\n"
            "click frmDemoList.comNumber(3)\n"
            "type frmDemoList.txtCode 45\n"
            "expect frmDemoList.txtCode.Text 345\n"
            "answer No\n"
            "click frmDemoList.cmdClose\n"
            "expect msgbox \"Close the list?\"\n"
            "expect msgbox-title \"Pelk POS 4\"\n"
            "expect no-msgbox\n"
            "expect loaded frmDemoList\n"
            "set frmDemoAsk.Tag mode\n"
            "expect hidden frmDemoAsk\n"
            "dump frmDemoAsk\n");
    // Streaming r.err prints the runner's message when the code differs.
    EXPECT_EQ(r.code, road::kAllHeld) << r.err;
    EXPECT_EQ(r.err, "");
    // The dump line gives the form name, its type, then Property=value pairs.
    EXPECT_NE(r.out.find("frmDemoAsk Form Tag=mode Caption=Question"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("frmDemoAsk.lblQuestion Label"), std::string::npos);
}

// A wrong expect fails the run with exit code 1, naming the line, what was expected and what was got.
TEST(Runner, AWrongExpectFailsTheRunAtItsLine) {
    RoadRun r =
        run("show frmDemoList\n"
            "click frmDemoList.cmdErase\n"
            "click frmDemoAsk.cmdNo\n"
            "expect frmDemoList.lblStatus.Caption Erased\n"
            "expect frmDemoList.lblStatus.Caption Kept\n");
    EXPECT_EQ(r.code, road::kExpectFailed);
    EXPECT_EQ(r.err, "t.road:4: expected Erased, got Kept\n");

    // Each case checks the message wording for one kind of expect; message texts appear in the
    // quoted script form that scriptText gives.
    struct Case {
        const char* script;
        const char* message;
    } cases[] = {
        {"show frmDemoList\nexpect hidden frmDemoList", "t.road:2: expected frmDemoList hidden, got visible\n"},
        {"expect loaded frmDemoAsk", "t.road:1: expected frmDemoAsk loaded, got unloaded\n"},
        {"expect msgbox Saved.", "t.road:1: expected message box Saved., got no message box\n"},
        {"show frmDemoList\nclick frmDemoList.cmdClose\nexpect msgbox \"Close it?\"",
         "t.road:3: expected message box \"Close it?\", got \"Close the list?\"\n"},
        {"show frmDemoList\nanswer No\nclick frmDemoList.cmdClose\nexpect no-msgbox",
         "t.road:4: expected no further message box, got \"Close the list?\"\n"},
        {"expect ended", "t.road:1: expected the program to have ended, got it running\n"},
        {"expect ran shutdown", "t.road:1: expected the program to run shutdown, got nothing\n"},
    };
    for (const Case& c : cases) {
        RoadRun f = run(c.script);
        EXPECT_EQ(f.code, road::kExpectFailed) << c.script;
        EXPECT_EQ(f.err, c.message) << c.script;
    }
}

// Lines that cannot run stop the run with exit code 2.
TEST(Runner, LinesThatCannotRunStopTheRun) {
    struct Case {
        const char* script;
        const char* message;
    } cases[] = {
        {"fly away", "t.road:1: unknown command fly\n"},
        {"show frmNowhere", "t.road:1: there is no form named frmNowhere\n"},
        {"expect frmDemoList.lblTime.Caption x", "t.road:1: frmDemoList is not loaded\n"},
        {"show frmDemoList\nclick frmDemoList.cmdNowhere", "t.road:2: frmDemoList has no control cmdNowhere\n"},
        {"show frmDemoList\nexpect frmDemoList.lblTime.Text x", "t.road:2: frmDemoList.lblTime has no property Text\n"},
        {"show frmDemoList\nclick frmDemoList.cmdErase\nclick frmDemoList.cmdClose",
         "t.road:3: frmDemoList takes no input while frmDemoAsk is shown waiting\n"},
        {"show frmDemoList\nanswer OK\nclick frmDemoList.cmdClose",
         "t.road:3: the message box \"Close the list?\" has no button OK\n"},
        {"answer Maybe", "t.road:1: answer: there is no button Maybe\n"},
        {"show frmExit\nclick frmExit.cmdEnd\nshow frmExit",
         "t.road:3: show: the program has ended; only expect or stop may follow\n"},
        {"show frmDemoList\ntick frmDemoList.lblTime", "t.road:2: frmDemoList.lblTime is not a timer\n"},
        {"show frmDemoList\nset frmDemoList.txtCode.MaxLength many",
         "t.road:2: frmDemoList.txtCode.MaxLength: \"many\" is not a whole number\n"},
        {"wait \"a while\"", "t.road:1: wait: cannot read \"a while\"\n"},
        {"warm", "t.road:1: warm: the program has not started\n"},
        {"stop", "t.road:1: stop: the program has not started\n"},
        {"expect x \"open", "t.road: line 1: unclosed quote\n"},
    };
    for (const Case& c : cases) {
        RoadRun r = run(c.script);
        EXPECT_EQ(r.code, road::kScriptFailed) << c.script;
        EXPECT_EQ(r.err, c.message) << c.script;
    }
}

// A stop leaves the program where it stands, inside a form shown waiting too: nothing after the
// wait runs, every form goes, and the next start begins again on the same root.
TEST(Runner, AStopLeavesTheProgramWhereItStoodAndAStartBeginsAgain) {
    // Worked count: the first start is stopped inside the modal wait, the second returns from Show
    // after cmdNo unloads frmDemoAsk, and the third ends with the script still inside the wait,
    // giving 3 starts and 1 pass.
    int starts = 0, pastTheWait = 0;
    ui::program().startUp = [&] {
        ++starts;
        ui::forms().byName("frmDemoAsk").Show(ui::kModal);
        ++pastTheWait;
    };
    RoadRun r =
        run("start\n"
            "expect visible frmDemoAsk\n"
            "stop\n"
            "expect unloaded frmDemoAsk\n"
            "start\n"
            "expect visible frmDemoAsk\n"
            "click frmDemoAsk.cmdNo\n"
            "expect unloaded frmDemoAsk\n"
            "stop\n"
            "start\n");
    // Cleared so later runs see no start-up; the "none" run in EndedProgramsAndTheMachine depends
    // on this.
    ui::program().startUp = nullptr;
    EXPECT_EQ(r.code, road::kAllHeld) << r.err;
    EXPECT_EQ(starts, 3);
    EXPECT_EQ(pastTheWait, 1);
}

TEST(Runner, EndedProgramsAndTheMachine) {
    // "expect ran shutdown" holds while the program keeps running; cmdEnd then ends it and unloads
    // frmExit.
    RoadRun ended =
        run("show frmExit\n"
            "click frmExit.cmdShutdown\n"
            "expect ran shutdown\n"
            "click frmExit.cmdEnd\n"
            "expect ended\n"
            "expect unloaded frmExit\n");
    EXPECT_EQ(ended.code, road::kAllHeld) << ended.err;

    // After the start-up, the program also ends when its last form closes.
    ui::program().startUp = [] { ui::forms().byName("frmExit").Show(); };
    RoadRun closed =
        run("start\n"
            "expect visible frmExit\n"
            "click frmExit.cmdQuit\n"
            "expect ended\n");
    ui::program().startUp = nullptr;
    EXPECT_EQ(closed.code, road::kAllHeld) << closed.err;

    // With no start-up hook set, start is a script error, not a failed expect.
    RoadRun none = run("start\n");
    EXPECT_EQ(none.code, road::kScriptFailed);
    EXPECT_EQ(none.err, "t.road:1: start: the program's start-up is not yet available\n");
}

// A script may end while a form is shown waiting: the run stops there.
TEST(Runner, AScriptMayEndInsideAWait) {
    // The script ends while frmDemoAsk is shown modal, and the run still counts as all held.
    RoadRun r =
        run("show frmDemoList\n"
            "click frmDemoList.cmdErase\n"
            "expect visible frmDemoAsk\n");
    EXPECT_EQ(r.code, road::kAllHeld) << r.err;

    // A form the script shows waiting: the lines that follow act inside the wait.
    RoadRun shown =
        run("showmodal frmDemoAsk\n"
            "expect frmDemoAsk.lblLoadedWith.Caption Question?\n"
            "click frmDemoAsk.cmdNo\n"
            "expect unloaded frmDemoAsk\n"
            "show frmDemoList\n");
    EXPECT_EQ(shown.code, road::kAllHeld) << shown.err;
}

// picture and file lay out files at Windows paths, folders made: a picture the screens can load,
// and a plain file that is no picture.
TEST(Runner, PictureAndFileWriteFilesAtWindowsPaths) {
    test::TempRoot dir;
    // As a script writes them: a backslash doubled inside double quotes.
    const std::string bitmap = "C:\\\\Program Files\\\\Pelk POS 4\\\\ItemPic\\\\Tea.bmp";
    const std::string text = "C:\\\\Program Files\\\\Pelk POS 4\\\\ItemPic\\\\Notes.txt";
    // The same file is written twice and the second content is what the check reads, so file
    // replaces rather than appends.
    RoadRun r = run("root " + dir.path().string() + "\n" + "picture \"" + bitmap + "\"\n" + "file \"" + text +
                    "\" \"no picture\"\n" + "file \"" + text + "\" \"not a picture\"\n");
    ASSERT_EQ(r.code, road::kAllHeld) << r.err;
    // The test points os at the same folder itself, so mapPath and LoadPicture resolve under the
    // folder the run wrote to.
    os::setRootFolder(dir.path());
    EXPECT_TRUE(ui::LoadPicture("C:\\Program Files\\Pelk POS 4\\ItemPic\\Tea.bmp").has_value());
    EXPECT_EQ(ui::pictureFormatOf(os::mapPath("C:\\Program Files\\Pelk POS 4\\ItemPic\\Tea.bmp")),
              ui::PictureFormat::Bmp);
    EXPECT_FALSE(ui::LoadPicture("C:\\Program Files\\Pelk POS 4\\ItemPic\\Notes.txt").has_value());
    std::ifstream written(os::mapPath("C:\\Program Files\\Pelk POS 4\\ItemPic\\Notes.txt"));
    std::string content((std::istreambuf_iterator<char>(written)), std::istreambuf_iterator<char>());
    EXPECT_EQ(content, "not a picture");

    // picture with no path and file with no content both stop the run.
    EXPECT_EQ(run("picture\n").code, road::kScriptFailed);
    EXPECT_EQ(run("file C:\\a.txt\n").code, road::kScriptFailed);
}

// delete presses Delete on a grid's row: the row goes only where the grid allows deleting.
TEST(Runner, DeleteTakesARowOutOfAGridThatAllowsIt) {
    const std::string store =
        "sql DemoStaff.mdb \"CREATE TABLE tbDemo (szID_no TEXT(4), sFirst_nm TEXT(20), szLevel_nu TEXT(10), "
        "Active YESNO, szHired DATETIME)\"\n"
        "sql DemoStaff.mdb \"INSERT INTO tbDemo VALUES ('1001', 'Ann', 'Level 1', True, Null)\"\n"
        "sql DemoStaff.mdb \"INSERT INTO tbDemo VALUES ('1002', 'Bob', 'Level 2', False, Null)\"\n"
        "show frmDemoStaff\n";
    // The first delete leaves 2 rows because deleting is not yet allowed. After AllowDelete, row 1
    // is taken out and Ann remains, so rows count from 0 and row 1 is Bob.
    RoadRun r = run(store +
                    "delete frmDemoStaff.grdStaff 1\n"
                    "expect count DemoStaff.mdb tbDemo 2\n"
                    "set frmDemoStaff.grdStaff.AllowDelete True\n"
                    "delete frmDemoStaff.grdStaff 1\n"
                    "expect count DemoStaff.mdb tbDemo 1\n"
                    "expect field DemoStaff.mdb tbDemo \"szID_no Like '*'\" sFirst_nm Ann\n");
    EXPECT_EQ(r.code, road::kAllHeld) << r.err;
    // delete on a control that is no grid, or without a row number, stops the run.
    EXPECT_EQ(run(store + "delete frmDemoStaff.txtName 0\n").code, road::kScriptFailed);
    EXPECT_EQ(run(store + "delete frmDemoStaff.grdStaff\n").code, road::kScriptFailed);
}

// The clock: now sets it without ticking timers; wait ticks them.
TEST(Runner, NowAndWait) {
    // After "now" the caption is still empty because no timer ran. wait 1 runs it one second after
    // 08:00:00, giving "8:00:01 AM". The caption is unchanged after tick, so tick leaves the clock
    // where wait put it.
    RoadRun r =
        run("now 2026-12-10 14:05:09\n"
            "show frmDemoList\n"
            "now 2026-12-11 08:00:00\n"
            "expect frmDemoList.lblTime.Caption \"\"\n"
            "wait 1\n"
            "expect frmDemoList.lblTime.Caption \"8:00:01 AM\"\n"
            "tick frmDemoList.Timer1 2\n"
            "expect frmDemoList.lblTime.Caption \"8:00:01 AM\"\n");
    EXPECT_EQ(r.code, road::kAllHeld) << r.err;
}

TEST(Runner, PrintoutsAndPortBytes) {
    // expect printed counts finished documents; printout takes the document number, then the line
    // number, both from 1, and compares blanks exactly; port compares the bytes written as hex
    // pairs.
    std::string script =
        "show frmExit\n"
        "expect printed 0\n"
        "click frmExit.cmdPrint\n"
        "expect printed 1\n"
        "expect printout 1 1 Ticket\n"
        "expect printout 1 2 \"  two blanks  \"\n"
        "expect port \"1B 70 00 14 64 0D 0A\"\n";
    RoadRun ok = run(script);
    EXPECT_EQ(ok.code, road::kAllHeld) << ok.err;
    // Blanks around the text count, so the trimmed value fails as an expect; the message quotes
    // both values because they contain spaces.
    RoadRun wrong = run("show frmExit\nclick frmExit.cmdPrint\nexpect printout 1 2 \"two blanks\"\n");
    EXPECT_EQ(wrong.code, road::kExpectFailed);
    EXPECT_EQ(wrong.err, "t.road:3: expected \"two blanks\", got \"  two blanks  \"\n");
    // Before anything is printed, asking for printout 1 is a failed expect rather than a script
    // error.
    RoadRun missing = run("show frmExit\nexpect printout 1 1 Ticket\n");
    EXPECT_EQ(missing.code, road::kExpectFailed);
}
