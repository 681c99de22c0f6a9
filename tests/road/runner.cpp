/*
 * Runs a road script, a list of parsed command lines, against the program's forms in a scripted
 * session. It drives the forms as a clerk and as code would, and checks expectations about forms,
 * message boxes, printouts, port bytes, launched actions and stores. The free function run parses
 * the text, builds a Runner that installs recording actions, a recording print server and a wait
 * driver, lets the caller register forms, then executes lines until the script ends, an expect
 * fails or a command throws, and maps the outcome to kAllHeld, kExpectFailed or kScriptFailed.
 * When code shows a form waiting, the host calls back into runUntil, so the script's later lines
 * run inside that wait; matchedBoxes_, lastMatched_ and toldCode_ carry state from one expect
 * command to the next. dumpDesigns loads each registered form in a fresh runner after a `stores`
 * script and prints its design.
 */
#include "road/runner.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <memory>
#include <ostream>
#include <sstream>
#include <vector>

#include "platform/core/clock.h"
#include "platform/core/datetime.h"
#include "platform/db/db.h"
#include "platform/os/actions.h"
#include "platform/os/files.h"
#include "platform/os/master_code.h"
#include "platform/os/paths.h"
#include "platform/os/station.h"
#include "platform/print/printer.h"
#include "platform/print/printers.h"
#include "platform/sheet/sheet.h"
#include "platform/ui/input.h"
#include "platform/ui/program.h"
#include "platform/ui/scripted_host.h"
#include "platform/ui/timers.h"
#include "platform/ui/ui.h"
#include "road/script.h"
#include "support/temp_root.h"

namespace pelk::road {

namespace {

// An expect that did not hold.
struct ExpectFailed {
    // Told after the file name and line by Runner::run, which then returns kExpectFailed.
    std::string message;
};

// The script ran out while a form was shown waiting: the program simply stops there.
struct ScriptFinished {};

// `stop`: the program stops where it stands, as a station switched off does; the script goes on.
struct Stopped {};

// "frmMain.comNumber(3).Caption" → form, control, index, property.
struct Ref {
    std::string form;
    // Empty when the property belongs to the form itself; target then picks the form.
    std::string control;
    // Stays -1 when the control part has no (INDEX); controlOf passes it on as "no index".
    int index = -1;
    std::string property;
};

// Splits on dots outside parentheses, so "frmMain.comNumber(3).Caption" gives three parts. A word
// with no such dot gives one part, and a trailing dot gives an empty last part.
std::vector<std::string> splitRef(std::string_view word) {
    std::vector<std::string> parts;
    std::string part;
    int depth = 0;
    for (char c : word) {
        if (c == '(') ++depth;
        if (c == ')') --depth;
        if (c == '.' && depth == 0) {
            parts.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    // The text after the last dot is always pushed, so the result is never empty.
    parts.push_back(part);
    return parts;
}

// "comNumber(3)" → ("comNumber", 3).
std::pair<std::string, int> nameAndIndex(const std::string& s) {
    // Without a parenthesis the whole string is the name, with index -1.
    auto open = s.find('(');
    if (open == std::string::npos) return {s, -1};
    if (s.back() != ')') throw ScriptError("cannot read " + s);
    // Takes what lies between the first '(' and the last character: for "comNumber(3)", open is 9
    // and the size is 12, so substr(10, 1) gives "3".
    std::string digits = s.substr(open + 1, s.size() - open - 2);
    // Only digits pass, so "()" or a signed index is refused before stoi sees it.
    if (digits.empty() || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        throw ScriptError("cannot read the index of " + s);
    return {s.substr(0, open), std::stoi(digits)};
}

// Accepts a value only when stoi reads every character: "12" gives 12, while "12x" stops with used
// at 2 and "x" makes stoi throw, and both end in the same ScriptError naming `what`.
int wholeNumber(const std::string& s, const char* what) {
    try {
        std::size_t used = 0;
        int n = std::stoi(s, &used);
        if (used == s.size()) return n;
    } catch (const std::exception&) {
    }
    throw ScriptError(std::string(what) + " must be a whole number, not " + scriptText(s));
}

// Holds one script's lines and the run's state: the temp root, the scripted session, the recording
// actions and the cursor through the lines. Its constructor and destructor set process-wide hooks,
// so runners follow one another rather than overlap, as dumpDesigns does with its scopes.
class Runner {
public:
    // Sets up the hooks a run needs before any form is registered: recording actions that `expect
    // ran` reads, an empty print journal with a recording server, no desktop opener for sheets,
    // and the wait driver.
    Runner(std::string fileName, std::vector<Line> lines, std::filesystem::path folder, std::ostream& out)
        : fileName_(std::move(fileName)), lines_(std::move(lines)), folder_(std::move(folder)), out_(out) {
        os::setActions(actions_);
        // A run prints to a recording print server and opens no spreadsheet on a desktop.
        print::resetJournal();
        print::setPrintServer(std::make_shared<print::RecordingPrintServer>());
        sheet::setDesktopOpener(nullptr);
        // When code shows a form waiting, the host calls this with a test of whether the wait is
        // over. The runner then executes script lines from inside that call, so lines after a
        // modal Show click and type into the waiting form until it lets go.
        session_.host().setWaitDriver([this](ui::Form&, const std::function<bool()>& over) { runUntil(over); });
    }
    // Only the actions hook is taken out; the print server and wait driver stay until the next
    // runner sets its own.
    ~Runner() { os::setActions(nullptr); }

    // Executes lines until the script runs out. A `stop` unwinds out of every nested wait back to
    // this loop, where the forms are dropped and the program state reset, and the loop carries on
    // with the next line. Running out inside any wait also unwinds here, as ScriptFinished, which
    // counts as all held.
    int run(std::ostream& err) {
        try {
            for (;;) {
                try {
                    // The test never holds, so only a throw leaves runUntil here.
                    runUntil([] { return false; });
                } catch (const Stopped&) {
                    // Nothing of the program ran on from where it stood; its forms go without a
                    // word, and a later `start` finds the root as the stop left it.
                    ui::forms().unloadAllSilently();
                    ui::forms().collect();
                    ui::resetProgramState();
                }
            }
        } catch (const ScriptFinished&) {
        } catch (const ExpectFailed& e) {
            // where() names the line that was running when the throw came, since currentLine_
            // still holds it.
            err << where() << e.message << "\n";
            return kExpectFailed;
        } catch (const std::exception& e) {
            err << where() << e.what() << "\n";
            return kScriptFailed;
        }
        return kAllHeld;
    }

    // Loads the form as a reference in code does (its Form_Load runs) and dumps it as `dump` does,
    // each control followed by the frame or picture box it lies in. A form that cannot be loaded
    // here is told on the dump's stream, so that it shows in a comparison too.
    void dumpDesign(const std::string& form) {
        // codeEvent runs the load as one event, so Form_Load and any keys it queued are done
        // before the dump.
        try {
            codeEvent([&] { ui::forms().byName(form); });
        } catch (const ScriptFinished&) {
            out_ << form << " waits for a form shown waiting\n";
        } catch (const std::exception& e) {
            out_ << form << " did not load: " << e.what() << "\n";
        }
        // find gives null when the form is not loaded after the attempt; then only the line told
        // above is written for it.
        ui::Form* f = ui::forms().find(form);
        if (!f) return;
        out_ << f->name() << " Form" << properties(*f) << "\n";
        for (ui::Control* c : f->controls()) {
            out_ << c->path() << " " << ui::kindName(c->kind()) << properties(*c);
            // Unlike `dump`, each line adds the container's path, so moving a control between
            // frames shows in a comparison.
            if (ui::Control* box = c->container()) out_ << " Container=" << box->path();
            out_ << "\n";
        }
    }

private:
    // File and line of the line last started, such as "a.road:12: ", used as the prefix of every
    // failure that run tells.
    std::string where() const { return fileName_ + ":" + std::to_string(currentLine_) + ": "; }

    // Runs the next lines until `over` holds; at the end of the script, stops the run.
    void runUntil(const std::function<bool()>& over) {
        while (!over()) {
            // Running out ends the whole run even from a nested wait, because ScriptFinished
            // passes up through every runUntil to run.
            if (next_ >= lines_.size()) throw ScriptFinished{};
            // next_ advances before execute, so a nested runUntil started by this line's command
            // goes on with the following line instead of running this one again.
            const Line& line = lines_[next_++];
            currentLine_ = line.number;
            execute(line.words);
        }
    }

    // Dispatches on the first word. Once the program has ended, only expect and stop pass the
    // check, and every other command is a script error.
    void execute(const std::vector<std::string>& w) {
        const std::string& cmd = w[0];
        if (cmd != "expect" && cmd != "stop" && ui::programEnded())
            throw ScriptError(cmd + ": the program has ended; only expect or stop may follow");
        if (cmd == "now") return now(w);
        if (cmd == "wait") return wait(w);
        if (cmd == "root") return root(w);
        if (cmd == "start") return start(w);
        if (cmd == "stop") return stop(w);
        if (cmd == "warm") return warm(w);
        if (cmd == "show" || cmd == "showmodal") return show(w);
        if (cmd == "unload") return unload(w);
        if (cmd == "set") return set(w);
        if (cmd == "type") return type(w);
        if (cmd == "key") return key(w);
        if (cmd == "click" || cmd == "dblclick") return click(w);
        if (cmd == "select") return select(w);
        if (cmd == "cell") return cell(w);
        if (cmd == "delete") return deleteRow(w);
        if (cmd == "stores") return stores(w);
        if (cmd == "master") return master(w);
        if (cmd == "type-told") return typeTold(w);
        if (cmd == "sql") return sql(w);
        if (cmd == "picture") return picture(w);
        if (cmd == "file") return file(w);
        if (cmd == "printer") return printer(w);
        if (cmd == "renew") return renew(w);
        if (cmd == "tick") return tick(w);
        if (cmd == "answer") return answer(w);
        if (cmd == "input") return input(w);
        if (cmd == "input-cancel") return inputCancel(w);
        if (cmd == "expect") return expect(w);
        if (cmd == "dump") return dump(w);
        throw ScriptError("unknown command " + scriptText(cmd));
    }

    // Counts the words after the command: `select F.C 1` has w.size() 3, so 2 arguments, which
    // lies within select's least of 2 and most of 3.
    static void arguments(const std::vector<std::string>& w, std::size_t least, std::size_t most, const char* usage) {
        if (w.size() - 1 < least || w.size() - 1 > most) throw ScriptError(std::string("usage: ") + usage);
    }

    // ---- finding forms and controls

    // The loaded form; never loads it.
    ui::Form& loadedForm(const std::string& name) {
        // An unknown name and a registered but unloaded form fail with different messages.
        if (!ui::forms().isRegistered(name)) throw ScriptError("there is no form named " + name);
        ui::Form* f = ui::forms().find(name);
        if (!f) throw ScriptError(name + " is not loaded");
        return *f;
    }

    // Index -1 asks for a control without an index; the message names the control as the script
    // wrote it, "comNumber(3)" or "txtName".
    static ui::Control& controlOf(ui::Form& f, const std::string& name, int index) {
        ui::Control* c = f.control(name, index);
        if (!c) {
            std::string n = index >= 0 ? name + "(" + std::to_string(index) + ")" : name;
            throw ScriptError(f.name() + " has no control " + n);
        }
        return *c;
    }

    // FORM.CONTROL or FORM.CONTROL(INDEX) of a loaded form.
    ui::Control& control(const std::string& word) {
        // Exactly two parts are required, so a property path such as F.C.Text is refused here.
        auto parts = splitRef(word);
        if (parts.size() != 2) throw ScriptError("a control is named FORM.CONTROL, not " + scriptText(word));
        auto [name, index] = nameAndIndex(parts[1]);
        // Uses loadedForm, so naming a control never loads its form, unlike `set`.
        return controlOf(loadedForm(parts[0]), name, index);
    }

    // FORM.Property or FORM.CONTROL.Property.
    static Ref propertyRef(const std::string& word) {
        // Two parts name a property of the form, with control left empty; three name a control's
        // property, with the index read from the middle part. The form's registration is not
        // checked here.
        auto parts = splitRef(word);
        Ref r;
        if (parts.size() == 2) {
            r.form = parts[0];
            r.property = parts[1];
        } else if (parts.size() == 3) {
            r.form = parts[0];
            std::tie(r.control, r.index) = nameAndIndex(parts[1]);
            r.property = parts[2];
        } else {
            throw ScriptError("a property is named FORM.Property or FORM.CONTROL.Property, not " + scriptText(word));
        }
        return r;
    }

    // An empty control means the form itself is the object whose property is read or set.
    ui::Object& target(ui::Form& f, const Ref& r) {
        if (r.control.empty()) return f;
        return controlOf(f, r.control, r.index);
    }

    // While a form is shown waiting, no other form takes input.
    static void checkTakesInput(const ui::Form& f) {
        // Only a modal form other than f refuses; with no modal form, or with f itself modal,
        // input goes on.
        ui::Form* modal = ui::forms().modalForm();
        if (modal && modal != &f)
            throw ScriptError(f.name() + " takes no input while " + modal->name() + " is shown waiting");
    }

    // ---- commands

    void now(const std::vector<std::string>& w) {
        arguments(w, 1, 2, "now YYYY-MM-DD [HH:MM:SS]");
        // The date and the optional time are joined with one space before parseDateTime reads
        // them.
        std::string text = w[1] + (w.size() > 2 ? " " + w[2] : "");
        auto at = core::parseDateTime(text);
        if (!at) throw ScriptError("now: cannot read " + scriptText(text));
        // The clock's jump is measured across fix and handed to the timers, so they move with the
        // clock; setting it back gives a negative shift.
        std::int64_t before = core::clock::nowMs();
        core::clock::fix(*at);
        ui::timers::shiftAll(core::clock::nowMs() - before);
    }

    // strtod must use every character and give a value not below zero: "1.5" advances the timers
    // by llround(1500.0) = 1500 ms, and "0.0004" by 0.
    void wait(const std::vector<std::string>& w) {
        arguments(w, 1, 1, "wait SECONDS");
        char* end = nullptr;
        double seconds = std::strtod(w[1].c_str(), &end);
        if (!end || *end || seconds < 0) throw ScriptError("wait: cannot read " + scriptText(w[1]));
        ui::timers::advance(std::llround(seconds * 1000));
    }

    // A relative DIR is taken against the script's folder, not the working directory; it has to
    // come before `start`.
    void root(const std::vector<std::string>& w) {
        arguments(w, 1, 1, "root DIR");
        if (ui::programStarted()) throw ScriptError("root: the program has already started");
        std::filesystem::path dir = w[1];
        if (dir.is_relative()) dir = folder_ / dir;
        os::setRootFolder(dir);
    }

    // One more line of the station's printer list, which the program reads at its start.
    void printer(const std::vector<std::string>& w) {
        arguments(w, 2, 3, "printer NAME PORT [DEVICE]");
        if (ui::programStarted()) throw ScriptError("printer: the program has already started");
        std::filesystem::path list = print::stationPrintersFile();
        std::filesystem::create_directories(list.parent_path());
        // Appends, so each `printer` adds one line of NAME, PORT and an optional DEVICE, separated
        // by tabs. The list is read only at start, hence the check above.
        std::ofstream out(list, std::ios::app);
        out << w[1] << '\t' << w[2];
        if (w.size() > 3) {
            out << '\t' << w[3];
            // A port on this machine is a file under the root, made as a plugged-in device is there:
            // the program opens a device and never makes one.
            if (w[3].empty() || w[3][0] != '/') {
                std::filesystem::path device = os::mapPath(w[3]);
                std::filesystem::create_directories(device.parent_path());
                if (!std::filesystem::exists(device)) {
                    std::ofstream made(device, std::ios::binary);
                    os::makeFilePrivate(device);
                }
            }
        }
        out << '\n';
        // The stream state after the newline shows a failed open or a failed write of any part of
        // the line.
        if (!out) throw ScriptError("printer: cannot write " + list.string());
    }

    // Marks the program started before startUp runs, so code inside it and every later root,
    // printer, stores or master sees a started program; the commands that prepare the station must
    // come before this.
    void start(const std::vector<std::string>& w) {
        arguments(w, 0, 0, "start");
        if (ui::programStarted()) throw ScriptError("start: the program has already started");
        auto startUp = ui::program().startUp;
        if (!startUp) throw ScriptError("start: the program's start-up is not yet available");
        ui::markProgramStarted();
        codeEvent([&] { startUp(); });
    }

    // Throws rather than returns, so every nested runUntil of a waiting form unwinds at once up to
    // run.
    void stop(const std::vector<std::string>& w) {
        arguments(w, 0, 0, "stop");
        if (!ui::programStarted()) throw ScriptError("stop: the program has not started");
        throw Stopped{};
    }

    // The work the window's host starts once the first screen has painted, before the clerk's
    // first touch, run as one event of its own as the host runs it.
    void warm(const std::vector<std::string>& w) {
        arguments(w, 0, 0, "warm");
        if (!ui::programStarted()) throw ScriptError("warm: the program has not started");
        auto work = ui::program().afterFirstPaint;
        if (!work) throw ScriptError("warm: the program has no work after its first paint");
        codeEvent([&] { work(); });
    }

    // With kModal, the lines that follow run from inside the wait, through the driver set in the
    // constructor.
    void show(const std::vector<std::string>& w) {
        arguments(w, 1, 1, "show FORM");
        if (!ui::forms().isRegistered(w[1])) throw ScriptError("there is no form named " + w[1]);
        ui::ShowMode mode = w[0] == "showmodal" ? ui::kModal : ui::kModeless;
        // byName loads an unloaded form first, so its Form_Load runs within this same event.
        codeEvent([&] { ui::forms().byName(w[1]).Show(mode); });
    }

    // A registered form that is not loaded is no error: the event then does nothing.
    void unload(const std::vector<std::string>& w) {
        arguments(w, 1, 1, "unload FORM");
        if (!ui::forms().isRegistered(w[1])) throw ScriptError("there is no form named " + w[1]);
        codeEvent([&] {
            if (ui::Form* f = ui::forms().find(w[1])) f->Unload();
        });
    }

    void set(const std::vector<std::string>& w) {
        arguments(w, 2, 2, "set FORM.CONTROL.Property VALUE");
        Ref r = propertyRef(w[1]);
        // Registration is checked first, so a misspelled form is a script error and not a load
        // attempt.
        if (!ui::forms().isRegistered(r.form)) throw ScriptError("there is no form named " + r.form);
        // As code would: the reference loads the form.
        codeEvent([&] { target(ui::forms().byName(r.form), r).setProperty(r.property, w[2]); });
    }

    // Input commands go through ui::input rather than codeEvent; the form must already be loaded
    // and, while a modal form is up, must be that form.
    void type(const std::vector<std::string>& w) {
        arguments(w, 2, 2, "type FORM.CONTROL TEXT");
        ui::Control& c = control(w[1]);
        checkTakesInput(c.form());
        ui::input::type(c, w[2]);
    }

    void key(const std::vector<std::string>& w) {
        arguments(w, 2, 2, "key FORM CODE");
        ui::Form& f = loadedForm(w[1]);
        checkTakesInput(f);
        // The key code goes to the form, not to a control, and must be a whole number.
        ui::input::pressKey(f, wholeNumber(w[2], "key: the key code"));
    }

    void click(const std::vector<std::string>& w) {
        arguments(w, 1, 1, "click FORM.CONTROL");
        ui::Control& c = control(w[1]);
        checkTakesInput(c.form());
        if (w[0] == "click")
            ui::input::click(c);
        else
            ui::input::dblClick(c);
    }

    // A select that finds nothing fails only where the control would take input (its form takes
    // input, and the control is shown and usable); on a hidden or disabled control it passes
    // quietly. A column of -1 means none was given.
    void select(const std::vector<std::string>& w) {
        arguments(w, 2, 3, "select FORM.CONTROL ROW [COL]");
        ui::Control& c = control(w[1]);
        checkTakesInput(c.form());
        int row = wholeNumber(w[2], "select: the row");
        int column = w.size() > 3 ? wholeNumber(w[3], "select: the column") : -1;
        bool takes = ui::input::takesInput(c.form()) && c.shown() && c.usable();
        if (!ui::input::select(c, row, column) && takes) throw ScriptError(c.path() + " has no rows to select");
    }

    // Only a DBGrid takes cell edits; the row and column must be whole numbers, and editCell
    // decides whether they fit.
    void cell(const std::vector<std::string>& w) {
        arguments(w, 4, 4, "cell FORM.GRID ROW COL VALUE");
        ui::Control& c = control(w[1]);
        if (c.kind() != ui::ControlKind::DBGrid) throw ScriptError(c.path() + " is not an editable grid");
        checkTakesInput(c.form());
        int row = wholeNumber(w[2], "cell: the row");
        int column = wholeNumber(w[3], "cell: the column");
        // A grid whose switches refuse the typing takes nothing, as a disabled control takes no click.
        ui::input::editCell(c, row, column, w[4]);
    }

    // Needs a DBGrid; the row is a whole number, and whether a row goes is left to deleteRow,
    // whose result is ignored.
    void deleteRow(const std::vector<std::string>& w) {
        arguments(w, 2, 2, "delete FORM.GRID ROW");
        ui::Control& c = control(w[1]);
        if (c.kind() != ui::ControlKind::DBGrid) throw ScriptError(c.path() + " is not a record grid");
        checkTakesInput(c.form());
        // A grid that does not allow deleting keeps the row, as the Delete key does nothing there.
        (void)ui::input::deleteRow(c, wholeNumber(w[2], "delete: the row"));
    }

    // ---- stores

    // A file name stands in the program folder; anything with a folder is a Windows path.
    static std::string storePath(const std::string& file) {
        // A backslash, a slash or a colon anywhere counts as a folder, so "C:\data\x.mdb" stays as
        // given and "x.mdb" goes to programPath.
        if (file.find_first_of("\\/:") != std::string::npos) return file;
        return os::programPath(file);
    }

    // Sets the station up before start: it clears the catalogue, lets the program declare its
    // stores, makes the missing ones, marks setup done and ensures a master code. The failures of
    // every store are joined into one message with "; ".
    void stores(const std::vector<std::string>& w) {
        arguments(w, 0, 0, "stores");
        if (ui::programStarted()) throw ScriptError("stores: the program has already started");
        db::Catalogue& catalogue = db::Catalogue::instance();
        // The catalogue is one instance for the process, so clearing it lets each runner declare
        // afresh.
        catalogue.clear();
        if (auto declare = ui::program().declareStores) declare();
        std::string failures;
        for (const db::Error& e : catalogue.ensureStores()) failures += (failures.empty() ? "" : "; ") + e.message();
        if (!failures.empty()) throw ScriptError("stores: " + failures);
        std::string error;
        if (!os::markSetupDone(&error)) throw ScriptError("stores: " + error);
        // A station set up has a master access code of its own, which the road does not know
        // unless it names one (`master`).
        os::MasterCodeKept kept = os::ensureMasterCode(os::kProgramFolder, nullptr);
        // Kept and Made both pass; any other state fails with the error that ensureMasterCode
        // gave.
        if (kept.state != os::MasterCodeKept::State::Kept && kept.state != os::MasterCodeKept::State::Made)
            throw ScriptError("stores: no master access code: " + kept.error);
    }

    // Keeps CODE as the master code of FOLDER, or of the program folder when none is named, before
    // start, so the road knows the code it later types.
    void master(const std::vector<std::string>& w) {
        arguments(w, 1, 2, "master CODE [FOLDER]");
        if (ui::programStarted()) throw ScriptError("master: the program has already started");
        std::string error;
        std::string folder = w.size() > 2 ? w[2] : std::string(os::kProgramFolder);
        if (!os::keepMasterCode(folder, w[1], &error)) throw ScriptError("master: " + error);
    }

    // A store missing at the path is first made empty from a blank StoreDecl, so a road can create
    // its tables from nothing. Any failure of making, opening or executing becomes a ScriptError.
    void sql(const std::vector<std::string>& w) {
        arguments(w, 2, 2, "sql FILE \"STATEMENT\"");
        std::string path = storePath(w[1]);
        // The inner if belongs to the outer one: ensureStore runs only for a missing file.
        if (!os::fileExists(path))
            if (db::Status st = db::ensureStore(path, db::StoreDecl{}); !st)
                throw ScriptError("sql: " + st.error().message());
        auto database = db::Database::open(path);
        if (!database) throw ScriptError("sql: " + database.error().message());
        auto written = database->execute(w[2]);
        if (!written) throw ScriptError("sql: " + written.error().message());
    }

    // Screens show pictures from files and list folders; a road lays them out. Both replace a file
    // already there.
    static void writeFile(const std::string& windowsPath, std::string_view bytes) {
        std::filesystem::path local = os::mapPath(windowsPath);
        std::error_code ec;
        // Errors making the folders are ignored here; a folder that could not be made shows up as
        // the failed flush below.
        std::filesystem::create_directories(local.parent_path(), ec);
        std::ofstream out(local, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out.flush()) throw ScriptError("cannot write " + windowsPath);
    }

    // A bitmap of one white pixel.
    void picture(const std::vector<std::string>& w) {
        arguments(w, 1, 1, "picture PATH");
        static constexpr unsigned char kBitmap[] = {
            'B',  'M',  58,   0, 0,    0,    0, 0, 0, 0, 54, 0, 0, 0,                                 // file header
            40,   0,    0,    0, 1,    0,    0, 0, 1, 0, 0,  0, 1, 0, 24, 0, 0, 0, 0, 0, 4, 0, 0, 0,  // info header
            0x13, 0x0B, 0,    0, 0x13, 0x0B, 0, 0, 0, 0, 0,  0, 0, 0, 0,  0,                          //
            0xFF, 0xFF, 0xFF, 0};  // the pixel, padded
        // The table goes byte for byte through writeFile, replacing any file at PATH.
        writeFile(w[1], std::string_view(reinterpret_cast<const char*>(kBitmap), sizeof kBitmap));
    }

    // TEXT is written as given, with no newline added; PATH is mapped as for pictures.
    void file(const std::vector<std::string>& w) {
        arguments(w, 2, 2, "file PATH TEXT");
        writeFile(w[1], w[2]);
    }

    // Another station renews a store from its blank template, as the time sheets' Renew does.
    void renew(const std::vector<std::string>& w) {
        arguments(w, 2, 2, "renew FILE TEMPLATE");
        // Both names go through storePath, so bare names stand in the program folder.
        if (db::Status st = db::renewFromTemplate(storePath(w[1]), storePath(w[2])); !st)
            throw ScriptError("renew: " + st.error().message());
    }

    // The rows of TABLE (that meet WHERE), in stored order; a store that is not there fails the expect.
    db::Recordset storeRows(const std::string& file, const std::string& table, const std::string& where) {
        // A missing store fails the expect, while a store that will not open or a bad query is a
        // script error.
        std::string path = storePath(file);
        if (!os::fileExists(path)) throw ExpectFailed{"expected the store " + scriptText(path) + ", got none"};
        auto database = db::Database::open(path);
        if (!database) throw ScriptError(database.error().message());
        // TABLE and WHERE go into the SQL as written; an empty WHERE selects every row.
        auto rows = database->openRecordset("SELECT * FROM " + table + (where.empty() ? "" : " WHERE " + where));
        if (!rows) throw ScriptError(rows.error().message());
        return std::move(rows).value();
    }

    // w[1] is "count", so FILE, TABLE and N sit at w[2] to w[4] and an optional WHERE at w[5];
    // `expect count a.mdb Jobs 3 "Done=1"` has 5 arguments.
    void expectCount(const std::vector<std::string>& w) {
        arguments(w, 4, 5, "expect count FILE TABLE N [WHERE]");
        int expected = wholeNumber(w[4], "expect count: N");
        std::string where = w.size() > 5 ? w[5] : "";
        db::Recordset rows = storeRows(w[2], w[3], where);
        long actual = rows.recordCount();
        // The recordset's error is checked before comparing, so a count from a failed read is
        // never compared.
        if (const db::Error* e = rows.lastError()) throw ScriptError(e->message());
        if (actual != expected)
            throw ExpectFailed{"expected " + std::to_string(expected) + " rows in " + w[3] +
                               (where.empty() ? "" : " where " + where) + ", got " + std::to_string(actual)};
    }

    // Only the first matching row in stored order is read. An empty result fails the expect,
    // unless the recordset holds an error, which makes it a script error.
    void expectField(const std::vector<std::string>& w) {
        arguments(w, 6, 6, "expect field FILE TABLE WHERE FIELD VALUE");
        db::Recordset rows = storeRows(w[2], w[3], w[4]);
        if (rows.eof()) {
            if (const db::Error* e = rows.lastError()) throw ScriptError(e->message());
            throw ExpectFailed{"expected a row in " + w[3] + " where " + w[4] + ", got none"};
        }
        auto value = rows.field(w[5]);
        if (!value) throw ScriptError(value.error().message());
        // As the screens read it: a date as its short date, Null as (null).
        expectEqual(w[6], value->isNull() ? std::string(ui::kNullText) : value->toText());
    }

    // Raises the timer N times, 1 by default, each time as its own code event, and stops early
    // once the program has ended. A timer that does not run is a script error.
    void tick(const std::vector<std::string>& w) {
        arguments(w, 1, 2, "tick FORM.TIMER [N]");
        int n = w.size() > 2 ? wholeNumber(w[2], "tick: the count") : 1;
        for (int i = 0; i < n && !ui::programEnded(); ++i) {
            // Looked up for every tick: a tick may unload the timer's form.
            ui::Control& c = control(w[1]);
            if (c.kind() != ui::ControlKind::Timer) throw ScriptError(c.path() + " is not a timer");
            auto& timer = static_cast<ui::Timer&>(c);
            if (!timer.running()) throw ScriptError(c.path() + " does not run (Enabled False or Interval 0)");
            codeEvent([&] { timer.raiseTimer(); });
        }
    }

    // Hands the host the named button; answerFromName refuses names it does not know.
    void answer(const std::vector<std::string>& w) {
        arguments(w, 1, 1, "answer OK|Cancel|Yes|No|Retry|Abort|Ignore");
        auto a = ui::answerFromName(w[1]);
        if (!a) throw ScriptError("answer: there is no button " + scriptText(w[1]));
        session_.host().answer(*a);
    }

    // Hands the scripted host TEXT as the reply to an input box.
    void input(const std::vector<std::string>& w) {
        arguments(w, 1, 1, "input TEXT");
        session_.host().answerInput(w[1]);
    }

    // Tells the scripted host to cancel the input box rather than answer it.
    void inputCancel(const std::vector<std::string>& w) {
        arguments(w, 0, 0, "input-cancel");
        session_.host().cancelInput();
    }

    // Writes one line for the form and one for each control in the form's control order, without
    // containers; the form must already be loaded.
    void dump(const std::vector<std::string>& w) {
        arguments(w, 1, 1, "dump FORM");
        ui::Form& f = loadedForm(w[1]);
        out_ << f.name() << " Form" << properties(f) << "\n";
        for (ui::Control* c : f.controls())
            out_ << c->path() << " " << ui::kindName(c->kind()) << properties(*c) << "\n";
    }

    // A cell property gives one entry per row and column, read at flat index r*m+c, so with 3
    // columns cell (1,2) is index 5. An indexed property gives one entry per index, and a plain
    // one gives a single entry, leaving out Name and an Index reading -1.
    static std::string properties(const ui::Object& o) {
        std::string s;
        for (const ui::Property& p : o.properties()) {
            if (p.cells()) {
                for (int r = 0, n = p.count(o), m = p.columns(o); r < n; ++r)
                    for (int c = 0; c < m; ++c)
                        s += " " + p.name + "(" + std::to_string(r) + "," + std::to_string(c) +
                             ")=" + scriptText(p.get(o, r * m + c));
            } else if (p.indexed()) {
                for (int i = 0, n = p.count(o); i < n; ++i)
                    s += " " + p.name + "(" + std::to_string(i) + ")=" + scriptText(p.get(o, i));
            } else if (p.name != "Name" && !(p.name == "Index" && p.get(o, -1) == "-1")) {
                s += " " + p.name + "=" + scriptText(p.get(o, -1));
            }
        }
        return s;
    }

    // ---- expect

    static void expectEqual(const std::string& expected, const std::string& actual) {
        // Compares exact text; the message writes both sides with scriptText.
        if (expected != actual) throw ExpectFailed{"expected " + scriptText(expected) + ", got " + scriptText(actual)};
    }

    // Dispatches on the word after expect. A word that names no kind is read as FORM.Property or
    // FORM.CONTROL.Property and compared as text with VALUE; unlike `set`, this needs the form
    // loaded and never loads it.
    void expect(const std::vector<std::string>& w) {
        if (w.size() < 2) throw ScriptError("usage: expect WHAT …");
        const std::string& what = w[1];
        if (what == "loaded" || what == "unloaded" || what == "visible" || what == "hidden") return expectState(w);
        if (what == "msgbox") return expectMsgBox(w);
        if (what == "msgbox-code") return expectMsgBoxCode(w);
        if (what == "msgbox-title") return expectMsgBoxTitle(w);
        if (what == "no-msgbox") return expectNoMsgBox(w);
        if (what == "ended") {
            arguments(w, 1, 1, "expect ended");
            if (!ui::programEnded()) throw ExpectFailed{"expected the program to have ended, got it running"};
            return;
        }
        if (what == "ran") return expectRan(w);
        if (what == "printout") return expectPrintout(w);
        if (what == "printed") return expectPrinted(w);
        if (what == "port") return expectPort(w);
        if (what == "count") return expectCount(w);
        if (what == "field") return expectField(w);
        arguments(w, 2, 2, "expect FORM.CONTROL.Property VALUE");
        Ref r = propertyRef(what);
        ui::Form& f = loadedForm(r.form);
        expectEqual(w[2], target(f, r).property(r.property));
    }

    // `loaded` holds for a visible and a hidden form alike; the other words compare with one
    // actual state. On a hidden form, `expect loaded F` holds and `expect visible F` fails with
    // "got hidden".
    void expectState(const std::vector<std::string>& w) {
        arguments(w, 2, 2, "expect loaded|unloaded|visible|hidden FORM");
        const std::string& state = w[1];
        if (!ui::forms().isRegistered(w[2])) throw ScriptError("there is no form named " + w[2]);
        ui::Form* f = ui::forms().find(w[2]);
        std::string actual = !f ? "unloaded" : f->visible() ? "visible" : "hidden";
        bool held = state == "loaded" ? f != nullptr : state == actual;
        if (!held) throw ExpectFailed{"expected " + w[2] + " " + state + ", got " + actual};
    }

    // Message boxes are matched in the order shown, each once: matchedBoxes_ counts those matched
    // so far, and this compares the next one's prompt exactly.
    void expectMsgBox(const std::vector<std::string>& w) {
        arguments(w, 2, 2, "expect msgbox TEXT");
        const auto& boxes = session_.host().messageBoxes();
        if (matchedBoxes_ >= boxes.size())
            throw ExpectFailed{"expected message box " + scriptText(w[2]) + ", got no message box"};
        const auto& box = boxes[matchedBoxes_];
        if (box.prompt != w[2])
            throw ExpectFailed{"expected message box " + scriptText(w[2]) + ", got " + scriptText(box.prompt)};
        // lastMatched_ keeps this box's index for `expect msgbox-title`.
        lastMatched_ = static_cast<int>(matchedBoxes_++);
    }

    // As `expect msgbox`, for a message that begins with TEXT (the rest names files of this run's
    // root), "####" in TEXT standing for four digits (a code the program made), kept for `type-told`.
    void expectMsgBoxCode(const std::vector<std::string>& w) {
        arguments(w, 2, 2, "expect msgbox-code TEXT");
        const std::string& text = w[2];
        std::size_t at = text.find("####");
        if (at == std::string::npos) throw ScriptError("expect msgbox-code: the text holds no ####");
        const auto& boxes = session_.host().messageBoxes();
        if (matchedBoxes_ >= boxes.size())
            throw ExpectFailed{"expected message box " + scriptText(text) + ", got no message box"};
        const std::string& prompt = boxes[matchedBoxes_].prompt;
        // With a prompt shorter than TEXT, no digits are taken and the match fails. For TEXT "Code
        // ####." and prompt "Code 4821.", at is 5 and the digits are "4821". Only text.size()-at-4
        // characters after the digits are compared, so the prompt may run on beyond TEXT.
        std::string digits = prompt.size() >= text.size() ? prompt.substr(at, 4) : std::string();
        bool fourDigits = digits.size() == 4 && std::all_of(digits.begin(), digits.end(), ::isdigit);
        if (!fourDigits || prompt.compare(0, at, text, 0, at) != 0 ||
            prompt.compare(at + 4, text.size() - at - 4, text, at + 4) != 0)
            throw ExpectFailed{"expected message box " + scriptText(text) + ", got " + scriptText(prompt)};
        // Kept until another msgbox-code replaces it.
        toldCode_ = digits;
        lastMatched_ = static_cast<int>(matchedBoxes_++);
    }

    // Types the code that the last msgbox-code read, with the same input checks as `type`.
    void typeTold(const std::vector<std::string>& w) {
        arguments(w, 1, 1, "type-told FORM.CONTROL");
        if (toldCode_.empty()) throw ScriptError("type-told: no code has been told yet (expect msgbox-code)");
        ui::Control& c = control(w[1]);
        checkTakesInput(c.form());
        ui::input::type(c, toldCode_);
    }

    // Reads the title of the box matched most lately by msgbox or msgbox-code, not of the next
    // unmatched one.
    void expectMsgBoxTitle(const std::vector<std::string>& w) {
        arguments(w, 2, 2, "expect msgbox-title TEXT");
        if (lastMatched_ < 0) throw ScriptError("expect msgbox-title: no message box has been matched yet");
        expectEqual(w[2], session_.host().messageBoxes()[static_cast<std::size_t>(lastMatched_)].title);
    }

    // Holds while every box shown so far has been matched; it matches nothing itself.
    void expectNoMsgBox(const std::vector<std::string>& w) {
        arguments(w, 1, 1, "expect no-msgbox");
        const auto& boxes = session_.host().messageBoxes();
        if (matchedBoxes_ < boxes.size())
            throw ExpectFailed{"expected no further message box, got " + scriptText(boxes[matchedBoxes_].prompt)};
    }

    // Any action the program asked for, in any order, satisfies this. On failure, every action
    // asked for is listed, or "nothing".
    void expectRan(const std::vector<std::string>& w) {
        arguments(w, 2, 2, "expect ran ACTION");
        const auto& asked = actions_->asked;
        if (std::find(asked.begin(), asked.end(), w[2]) != asked.end()) return;
        std::string all;
        for (const auto& a : asked) all += (all.empty() ? "" : ", ") + scriptText(a);
        throw ExpectFailed{"expected the program to run " + scriptText(w[2]) + ", got " +
                           (all.empty() ? std::string("nothing") : all)};
    }

    // N and LINE count from 1: `expect printout 2 1 TEXT` reads texts()[0] of documents[1].
    void expectPrintout(const std::vector<std::string>& w) {
        arguments(w, 4, 4, "expect printout N LINE TEXT");
        const auto& docs = print::journal().documents;
        int n = wholeNumber(w[2], "N"), line = wholeNumber(w[3], "LINE");
        if (n < 1 || static_cast<std::size_t>(n) > docs.size())
            throw ExpectFailed{"expected document " + w[2] + ", got " + std::to_string(docs.size()) + " printed"};
        auto texts = docs[static_cast<std::size_t>(n - 1)].texts();
        if (line < 1 || static_cast<std::size_t>(line) > texts.size())
            throw ExpectFailed{"expected line " + w[3] + " of document " + w[2] + ", got " +
                               std::to_string(texts.size()) + " lines"};
        expectEqual(w[4], texts[static_cast<std::size_t>(line - 1)]);
    }

    // Compares the number of documents as text, so N must be written in plain decimal.
    void expectPrinted(const std::vector<std::string>& w) {
        arguments(w, 2, 2, "expect printed N");
        expectEqual(w[2], std::to_string(print::journal().documents.size()));
    }

    // Expected bytes may be spread over several words or given as one quoted word; they are joined
    // with single spaces and upper-cased. The actual bytes are written as two upper-case hex
    // digits each, so bytes 10 and 255 give "0A FF".
    void expectPort(const std::vector<std::string>& w) {
        if (w.size() < 3) throw ScriptError("usage: expect port BYTES");
        std::string expected;
        for (std::size_t k = 2; k < w.size(); ++k) {
            std::istringstream words(w[k]);
            std::string hex;
            while (words >> hex) expected += (expected.empty() ? "" : " ") + hex;
        }
        std::string actual;
        static const char* digits = "0123456789ABCDEF";
        for (unsigned char c : print::journal().portBytes()) {
            if (!actual.empty()) actual += ' ';
            // High half of the byte first, then the low half: 0xA5 gives 'A' then '5'.
            actual += digits[c >> 4];
            actual += digits[c & 15];
        }
        std::string upper = expected;
        for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        expectEqual(upper, actual);
    }

    // A command that acts as code would: one event, and the keys it queued arrive before it ends.
    static void codeEvent(const std::function<void()>& fn) {
        ui::runEvent([&] {
            fn();
            // The keys are delivered inside the same event, so they are handled before the command
            // returns and the next line runs.
            ui::deliverQueuedKeys();
        });
    }

    std::string fileName_;
    std::vector<Line> lines_;
    std::filesystem::path folder_;
    std::ostream& out_;
    // Declared before session_, so it is built before it and destroyed after it.
    test::TempRoot tempRoot_;
    ui::ScriptedSession session_;
    // Shared with the os hook; `expect ran` reads its asked list.
    std::shared_ptr<os::RecordingActions> actions_ = std::make_shared<os::RecordingActions>();
    // Index of the next line to run, shared by every nested runUntil.
    std::size_t next_ = 0;
    // Script line number of the line last started, for where().
    int currentLine_ = 0;
    // Number of message boxes matched so far; boxes before this index are used up.
    std::size_t matchedBoxes_ = 0;
    // Stays -1 until a box is matched, which msgbox-title checks.
    int lastMatched_ = -1;
    // Empty until `expect msgbox-code` matches, which type-told checks.
    std::string toldCode_;
};

// A parse error is told with the file name only, since no line has run yet.
int run(std::string_view text, const std::string& fileName, const std::filesystem::path& folder,
        const std::function<void()>& registerForms, std::ostream& out, std::ostream& err) {
    std::vector<Line> lines;
    try {
        lines = parseScript(text);
    } catch (const ScriptError& e) {
        err << fileName << ": " << e.what() << "\n";
        return kScriptFailed;
    }
    // Forms are registered after the Runner is built, so its hooks and temp root are already in
    // place.
    Runner runner(fileName, std::move(lines), folder, out);
    if (registerForms) registerForms();
    int result = runner.run(err);
    // The last printouts may still be drawn on the print thread, into this run's spool: the run
    // waits for them, as the program does at its end, before its folder goes and the exit
    // handlers tear down what the drawing uses.
    if (!print::waitForJobs(print::kEndWait)) {
        err << fileName << ": a printout was still being drawn " << print::kEndWait.count()
            << " s after the script ended\n";
        // A late printout turns only an all-held run into a script failure; the code of an earlier
        // failure stays.
        if (result == kAllHeld) result = kScriptFailed;
    }
    return result;
}

}  // namespace

// First a runner with no lines reads the registered names. Then each name gets a fresh runner that
// runs `stores` and dumps that form, so every form loads on a newly set up station. A failing
// stores run ends the whole dump with its code.
int dumpDesigns(const std::function<void()>& registerForms, std::ostream& out, std::ostream& err) {
    std::vector<std::string> names;
    {
        // The braces end this runner before the ones made for each form, so its hooks are gone
        // first.
        Runner empty("designs", {}, std::filesystem::current_path(), out);
        if (registerForms) registerForms();
        names = ui::forms().registeredNames();
    }
    for (const std::string& name : names) {
        Runner runner("designs", parseScript("stores\n"), std::filesystem::current_path(), out);
        if (registerForms) registerForms();
        if (int code = runner.run(err); code != kAllHeld) return code;
        runner.dumpDesign(name);
    }
    return kAllHeld;
}

// A relative `root` in the script is taken from the working directory.
int runScript(std::string_view text, const std::string& fileName, const std::function<void()>& registerForms,
              std::ostream& out, std::ostream& err) {
    return run(text, fileName, std::filesystem::current_path(), registerForms, out, err);
}

// The script is read as binary, so parseScript gets the line ends as stored; the script's own
// folder becomes the base for a relative `root`.
int runScriptFile(const std::filesystem::path& file, const std::function<void()>& registerForms, std::ostream& out,
                  std::ostream& err) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        err << file.string() << ": cannot read the script\n";
        return kScriptFailed;
    }
    std::stringstream text;
    text << in.rdbuf();
    // Messages name only the file's own name, not its folder.
    return run(text.str(), file.filename().string(), std::filesystem::absolute(file).parent_path(), registerForms, out,
               err);
}

}  // namespace pelk::road
