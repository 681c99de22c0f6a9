/*
 * Times the folio actions of the room screen against the same reads and writes done straight
 * through SQLite: a room recalled, a folio saved, printed to front and checked out. Each Case has
 * an ours side that clicks the screens and a raw side that issues queries, and each side fills
 * oursSays or rawSays with the same kind of text, which the harness compares. FolioState records
 * the long stay's rows before a writing run and puts them back afterwards. Joined gives the raw
 * save and check-out one connection, so their writes commit in one transaction.
 */
#include "bench/money_bench/bench.h"
#include "folio/frmFrontDeskMsg.h"
#include "folio/frmRooms.h"
#include "folio/stores.h"
#include "platform/print/printer.h"
#include "reservations/frmMap.h"
#include "reservations/records.h"
#include "shell/frmMainButn.h"
#include "shell/stores.h"

// The folio of the guest leaving today: the room opened, the folio saved, printed and checked out.
namespace pelk::bench {

namespace {

// The long stay's folio as it stands before a run that changes it, put back after the run, so
// that every run starts from the same stores.
class FolioState {
public:
    // Must be built before the run it guards, since the two rowid marks and the saved rows are
    // read here; openFolio runs first because the header row is found by its number.
    FolioState(Raw& raw, const Plan& plan) : raw_(raw) {
        sqlite3* book = raw(folio::kOrderBook);
        number = openFolio(raw);
        // coalesce makes an empty table's mark 0, so putBack then deletes every line of the table.
        lastLine_ = single(book, "SELECT coalesce(max(rowid), 0) FROM tblDetail");
        lastOut_ = single(raw(reservations::kCheckedOutStore), "SELECT coalesce(max(rowid), 0) FROM tblReserv");
        header_ =
            SavedRow(book, "tblZu_Order", single(book, "SELECT rowid FROM tblZu_Order WHERE Inv = '" + number + "'"));
        // The stay is the reservation for the long stay's room whose check-out date is the plan's
        // today; the first match is taken.
        stayId = longStay(raw, plan);
        stay_ = SavedRow(raw(reservations::kReservationStore), "tblReserv", stayId);
        open_ =
            SavedRow(raw(shell::kOpenFolioStore), "tbTable",
                     single(raw(shell::kOpenFolioStore),
                            std::string("SELECT rowid FROM tbTable WHERE sz_Table = '") + Plan::kLongStayRoom + "'"));
    }
    // Undoes a run: the deletes remove every folio line and checked-out row added past the marks,
    // such as a posted charge or a moved stay, and the three saved rows are handed back to their
    // stores.
    void putBack() {
        exec(raw_(folio::kOrderBook), "DELETE FROM tblDetail WHERE rowid > " + std::to_string(lastLine_));
        header_.putBack(raw_(folio::kOrderBook));
        exec(raw_(reservations::kCheckedOutStore), "DELETE FROM tblReserv WHERE rowid > " + std::to_string(lastOut_));
        stay_.putBack(raw_(reservations::kReservationStore));
        open_.putBack(raw_(shell::kOpenFolioStore));
    }
    // The folio number of the long stay's room, from its open-folio row.
    static std::string openFolio(Raw& raw) {
        // Fails when the room has no open-folio row; with several rows, the first one stepped is
        // used.
        Query q(raw(shell::kOpenFolioStore), "SELECT sz_Chk FROM tbTable WHERE sz_Table = ?1");
        q.bind(1, std::string(Plan::kLongStayRoom));
        if (!q.step()) fail("the long stay's room has no open folio");
        return q.text(0);
    }
    static long long longStay(Raw& raw, const Plan& plan) {
        Query q(raw(reservations::kReservationStore),
                "SELECT rowid FROM tblReserv WHERE szRoom1 = ?1 AND szDate_Out = ?2");
        q.bind(1, std::string(Plan::kLongStayRoom)).bind(2, isoDate(plan.today));
        if (!q.step()) fail("the long stay is not in the reservations");
        return q.integer(0);
    }
    // Counted live by invoice, so when it is called before putBack the count includes the lines
    // the run added.
    long long lines() {
        return single(raw_(folio::kOrderBook), "SELECT count(*) FROM tblDetail WHERE Invoice = '" + number + "'");
    }

    std::string number;
    long long stayId = 0;

private:
    Raw& raw_;
    long long lastLine_ = 0, lastOut_ = 0;
    SavedRow header_, stay_, open_;
};

// The main panel's Chk Out, then the long stay's room on the map: the room screen over the map,
// its folio recalled.
folio::frmRooms& openLongStayRoom() {
    // The long stay's room is taken to be the map's first room button; the guest's last name on
    // the room screen confirms it.
    click(loaded<shell::frmMainButn>().cmkChkOut);
    click(loaded<reservations::frmMap>().cmdRoom(1));
    auto& room = loaded<folio::frmRooms>();
    if (room.txtLastN.text() != Plan::kLongStayGuest) fail("the long stay's room opened without its guest");
    return room;
}

// Everything a folio's screen reads: the room's open folio, the guest's stay, the header, every
// line, the clerk's name. Its number of lines.
long long rawRecall(Station& s) {
    // Runs the reads in the screen's order and keeps only the line count. The results of run() are
    // thrown away: each read is made for its cost.
    Raw& raw = s.raw;
    std::string number;
    std::string clerk;
    {
        Query q(raw(shell::kOpenFolioStore), "SELECT sz_Chk, sz_waiter FROM tbTable WHERE sz_Table = ?1");
        q.bind(1, std::string(Plan::kLongStayRoom));
        if (!q.step()) fail("no open folio");
        number = q.text(0);
        // The clerk id from the open-folio row keys the employee lookup at the end.
        clerk = q.text(1);
    }
    {
        Query q(raw(reservations::kReservationStore),
                "SELECT * FROM tblReserv WHERE szRoom1 = ?1 AND szDate_Out = ?2 ORDER BY rowid");
        q.bind(1, std::string(Plan::kLongStayRoom)).bind(2, isoDate(s.plan().today));
        q.run();
    }
    {
        Query q(raw(folio::kOrderBook), "SELECT * FROM tblZu_Order WHERE Inv = ?1");
        q.bind(1, number);
        q.run();
    }
    long long lines = 0;
    {
        // Each row is stepped, as a grid fill would be, rather than counted with count(*).
        Query q(raw(folio::kOrderBook),
                "SELECT rowid, Qty, szOrder, Price FROM tblDetail WHERE Invoice = ?1 ORDER BY rowid");
        q.bind(1, number);
        while (q.step()) ++lines;
    }
    {
        Query q(raw(shell::kEmployeeStore), "SELECT sFirst_nm FROM tbEmplo WHERE szID_no = ?1");
        q.bind(1, clerk);
        q.run();
    }
    return lines;
}

std::string linesShown(folio::frmRooms& room) {
    // The grid's first two rows are its heading and a blank row.
    return "lines " + std::to_string(room.grdOrderItems.rows() - 2);
}

// One connection holding the four stores a save or a check-out writes, as the program's unit of
// work joins them.
class Joined {
public:
    // The order book is the main schema, so unqualified tblDetail and tblZu_Order name it. The
    // other stores are reached as tb., res. and chko.
    Joined() {
        db_ = openStore(folio::kOrderBook);
        for (auto [file, name] :
             {std::pair{shell::kOpenFolioStore, "tb"}, std::pair{reservations::kReservationStore, "res"},
              std::pair{reservations::kCheckedOutStore, "chko"}})
            exec(db_, "ATTACH DATABASE '" + storeFile(file) + "' AS " + name);
    }
    // A member of its case, so one connection serves every round of the case's process.
    ~Joined() { sqlite3_close(db_); }
    sqlite3* db() { return db_; }

private:
    sqlite3* db_ = nullptr;
};

// A line added to the folio, and the header's totals worked out again from the lines stored.
void rawPost(sqlite3* db, const std::string& number, const std::string& text, double price, const core::Date& today) {
    // Inserts the line, then rebuilds the header from all of the folio's lines. For example, lines
    // of 100.0 plus a new 89.0 give SubTotal 189, Tax 18.9 and Total 207.9. With no lines, total()
    // yields 0.0.
    Query line(db,
               "INSERT INTO tblDetail (Invoice, Date, Time, ID, Method, Qty, szOrder, Price) VALUES (?1, ?2, ?3, "
               "'1001', 'Zu', '1', ?4, ?5)");
    line.bind(1, number).bind(2, isoDate(today)).bind(3, std::string("09:00:00")).bind(4, text).bind(5, price);
    line.run();
    Query header(
        db,
        "UPDATE tblZu_Order SET SubTotal = s, Tax = round(s * 0.1, 2), Total = s + round(s * 0.1, 2), Date = ?2, "
        "Time = ?3 FROM (SELECT total(Price) AS s FROM tblDetail WHERE Invoice = ?1) WHERE Inv = ?1");
    header.bind(1, number).bind(2, isoDate(today)).bind(3, std::string("09:00:00"));
    header.run();
}

// An occupied room opened from the map: the folio of 200 lines recalled onto the room screen.
class RoomOpened : public Case {
public:
    // Opens the map once; ours finds it loaded each round and closes the room screen before
    // returning.
    void setUp(Station&) override { click(loaded<shell::frmMainButn>().cmkChkOut); }
    double ours(Station&) override {
        auto& map = loaded<reservations::frmMap>();
        double ms = timed([&] { click(map.cmdRoom(1)); });
        auto& room = loaded<folio::frmRooms>();
        oursSays = linesShown(room) + " " + room.txtLastN.text();
        click(room.cmdClose);
        return ms;
    }
    double raw(Station& s) override {
        long long lines = 0;
        double ms = timed([&] { lines = rawRecall(s); });
        // Names the guest from the plan, because rawRecall returns only the count.
        rawSays = "lines " + std::to_string(lines) + " " + Plan::kLongStayGuest;
        return ms;
    }
};

// "Chk In/ Update" after a room charge is added: the folio, its open-folio row and the guest's stay
// stored together.
class FolioSave : public Case {
public:
    double ours(Station& s) override {
        auto& room = openLongStayRoom();
        click(room.cmdAddto);
        // Taken after Add To and before the save, so only the save's writes are undone.
        FolioState before(s.raw, s.plan());
        // Only the save click is timed.
        double ms = timed([&] { click(room.cmdSave); });
        oursSays = "lines " + std::to_string(before.lines()) +
                   (loaded<shell::frmMainButn>().visible() ? " back to the panel" : " still on the room");
        before.putBack();
        return ms;
    }
    double raw(Station& s) override {
        // BEGIN IMMEDIATE takes the write lock at the start. The stored lines are read, an 89.0
        // room charge is posted, and the open-folio row and the stay's time and day are rewritten,
        // all in one commit.
        FolioState before(s.raw, s.plan());
        sqlite3* db = joined_.db();
        const std::string& number = before.number;
        double ms = timed([&] {
            exec(db, "BEGIN IMMEDIATE");
            {
                Query stored(db, "SELECT rowid, Qty, szOrder, Price FROM tblDetail WHERE Invoice = ?1 ORDER BY rowid");
                stored.bind(1, number);
                stored.run();
            }
            rawPost(db, number, std::string("Room Charge ") + Plan::kLongStayRoom, 89.0, s.plan().today);
            Query open(db, "UPDATE tb.tbTable SET sz_Chk = ?1, sz_waiter = '1001' WHERE sz_Table = ?2");
            open.bind(1, number).bind(2, std::string(Plan::kLongStayRoom));
            open.run();
            Query stay(db, "UPDATE res.tblReserv SET szReser_ti = '09:00:00', szReser_day = ?1 WHERE rowid = ?2");
            stay.bind(1, isoDate(s.plan().today)).bind(2, before.stayId);
            stay.run();
            exec(db, "COMMIT");
        });
        // Counted before putBack, so it includes the posted line. The text matches ours only when
        // the screen went back to the panel.
        rawSays = "lines " + std::to_string(before.lines()) + " back to the panel";
        before.putBack();
        return ms;
    }

private:
    Joined joined_;
};

// "Print to Front": the header saved, the folio printed (PDF and text).
class PrintToFront : public Case {
public:
    // The room stays open across rounds; every round prints from the same screen.
    void setUp(Station&) override { openLongStayRoom(); }
    double ours(Station&) override {
        auto& room = loaded<folio::frmRooms>();
        std::size_t printed = print::journal().documents.size();
        double ms = timed([&] { click(room.cmdPrintRce); });
        // A click that produced no document, or more than one, fails the case.
        if (print::journal().documents.size() != printed + 1) fail("Print to Front printed nothing");
        oursSays = linesShown(room);
        return ms;
    }
    double raw(Station& s) override {
        long long lines = 0;
        double ms = timed([&] {
            // Recalls the folio and then stamps the header's date and time. It draws no printout.
            lines = rawRecall(s);
            sqlite3* db = s.raw(folio::kOrderBook);
            exec(db, "BEGIN IMMEDIATE");
            Query header(db, "UPDATE tblZu_Order SET Date = ?1, Time = '09:00:00' WHERE Inv = ?2");
            // The folio number is looked up again inside the timed part.
            header.bind(1, isoDate(s.plan().today)).bind(2, FolioState::openFolio(s.raw));
            header.run();
            exec(db, "COMMIT");
        });
        rawSays = "lines " + std::to_string(lines);
        return ms;
    }
};

// "Check Out": the check-out line, the folio stored and printed, the stay moved to the checked-out
// store, the room's open folio closed; timed until the dialog that asks where to go shows.
class CheckOut : public Case {
public:
    // Timed from the click to the moment the destination dialog appears, not to the click's
    // return.
    double ours(Station& s) override {
        auto& room = openLongStayRoom();
        FolioState before(s.raw, s.plan());
        Clock::time_point start, asked;
        bool dialog = false;
        Tally tally;
        // Registered before the click: the callback notes the time, ends the tally, and answers
        // the dialog with Command1 so the check-out can finish.
        s.host().whileWaiting([&] {
            asked = Clock::now();
            tally.end();
            dialog = true;
            click(loaded<folio::frmFrontDeskMsg>().Command1);
        });
        tally.begin();
        start = Clock::now();
        click(room.cmdPost);
        if (!dialog) fail("the check-out did not ask where to go");
        double ms = std::chrono::duration<double, std::milli>(asked - start).count();
        oursSays = checkedOut(s, before);
        click(loaded<reservations::frmMap>().cmdClose);
        before.putBack();
        return ms;
    }
    double raw(Station& s) override {
        FolioState before(s.raw, s.plan());
        sqlite3* db = joined_.db();
        const std::string& number = before.number;
        double ms = timed([&] {
            rawRecall(s);
            exec(db, "BEGIN IMMEDIATE");
            // The check-out line carries a price of 0.0, so the header totals stay the same.
            rawPost(db, number, "Ck Out:" + shortDate(s.plan().today) + " 9:00:00 AM", 0.0, s.plan().today);
            std::string fields;
            // Builds the column list once per run, with a comma before every name but the first.
            for (const char* f :
                 {"szClerk_id",   "szDate_in", "szDate_Out",      "szRoom1",         "szReser_ti",  "szReser_day",
                  "sLast_na",     "sFirst_nm", "sPhone_no",       "szStreet_ad",     "szCity_nm",   "sState_cd",
                  "sZip_cd",      "szCountry", "szbd_date",       "szID_type",       "szID_nu",     "szID_state",
                  "szID_country", "szID_Exp",  "szLicense_Plate", "szLicense_State", "szCar_Color", "szCar_Make",
                  "szCar_Model",  "szCar_yrs"})
                fields += std::string(fields.empty() ? "" : ", ") + f;
            // Both sides of the INSERT … SELECT use the same list, so columns match by position.
            // The folio number fills szInv_nu.
            Query move(db, "INSERT INTO chko.tblReserv (szInv_nu, " + fields + ") SELECT ?1, " + fields +
                               " FROM res.tblReserv WHERE rowid = ?2");
            move.bind(1, number).bind(2, before.stayId);
            move.run();
            Query gone(db, "DELETE FROM res.tblReserv WHERE rowid = ?1");
            gone.bind(1, before.stayId);
            gone.run();
            Query closed(db, "DELETE FROM tb.tbTable WHERE sz_Table = ?1");
            closed.bind(1, std::string(Plan::kLongStayRoom));
            closed.run();
            exec(db, "COMMIT");
        });
        rawSays = checkedOut(s, before);
        before.putBack();
        return ms;
    }

private:
    // Built before putBack. moved counts checked-out rows carrying the folio number and the
    // guest's last name; left is 1 while the stay's rowid is still in the reservations.
    static std::string checkedOut(Station& s, FolioState& before) {
        long long moved = single(s.raw(reservations::kCheckedOutStore),
                                 "SELECT count(*) FROM tblReserv WHERE szInv_nu = '" + before.number +
                                     "' AND sLast_na = '" + Plan::kLongStayGuest + "'");
        long long left = single(s.raw(reservations::kReservationStore),
                                "SELECT count(*) FROM tblReserv WHERE rowid = " + std::to_string(before.stayId));
        return "lines " + std::to_string(before.lines()) + ", moved " + std::to_string(moved) + ", left " +
               std::to_string(left);
    }
    Joined joined_;
};

}  // namespace

// Factories that the harness's table of cases calls, one Case per process.
std::unique_ptr<Case> roomOpened() { return std::make_unique<RoomOpened>(); }
std::unique_ptr<Case> folioSave() { return std::make_unique<FolioSave>(); }
std::unique_ptr<Case> printToFront() { return std::make_unique<PrintToFront>(); }
std::unique_ptr<Case> checkOut() { return std::make_unique<CheckOut>(); }

}  // namespace pelk::bench
