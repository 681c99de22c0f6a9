/*
 * Builds the benchmark's fixture stores for four sites (a hotel, a motel over the plan's days, a
 * motel over five years, and a file of guests) and keeps them between runs in a folder named for
 * the plan's scale and density. ensureFixtures reuses that folder when its stamp equals
 * fixtureStamp(). Otherwise it makes each site in turn inside a '.making' folder: prepareStores
 * points the program's root at the site and has the catalogue create the empty stores, then a
 * maker fills them through Store and Insert straight in SQLite. Each maker draws from an Rng with
 * a seed fixed by the plan, so the same plan yields the same rows.
 */
#include "bench/money_fixtures.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <string_view>
#include <vector>

#include "folio/stores.h"
#include "platform/db/catalogue.h"
#include "platform/os/master_code.h"
#include "platform/os/paths.h"
#include "platform/os/station.h"
#include "platform/ui/program.h"
#include "reports/expenses.h"
#include "reservations/records.h"
#include "settings/stores.h"
#include "shell/stores.h"

namespace pelk::bench {

namespace fs = std::filesystem;

namespace {

// Bumped whenever what the maker writes changes, so that a cache of the old rows is made again.
constexpr const char* kMakerVersion = "money fixtures 3";

const std::array<const char*, 48> kSurnames = {
    "Johnson",  "Williams",  "Brown",   "Jones",    "Garcia",   "Miller",   "Davis",    "Rodriguez",
    "Martinez", "Hernandez", "Lopez",   "Gonzalez", "Wilson",   "Anderson", "Thomas",   "Taylor",
    "Moore",    "Jackson",   "Martin",  "Lee",      "Perez",    "Thompson", "White",    "Harris",
    "Sanchez",  "Clark",     "Ramirez", "Lewis",    "Robinson", "Walker",   "Young",    "Allen",
    "King",     "Wright",    "Scott",   "Torres",   "Nguyen",   "Hill",     "Flores",   "Green",
    "Adams",    "Nelson",    "Baker",   "Hall",     "Rivera",   "Campbell", "Mitchell", "Carter"};
// First names of guests and, by position, of the twenty clerks addStaff makes: clerk 1001+k is
// named kFirstNames[k], which the open-folio rows rely on when they turn a clerk code into a
// waiter's name.
const std::array<const char*, 40> kFirstNames = {
    "James",   "Mary",    "Robert",  "Patricia", "John",    "Jennifer", "Michael", "Linda",    "David",   "Elizabeth",
    "William", "Barbara", "Richard", "Susan",    "Joseph",  "Jessica",  "Thomas",  "Sarah",    "Charles", "Karen",
    "Chris",   "Lisa",    "Daniel",  "Nancy",    "Matthew", "Betty",    "Anthony", "Sandra",   "Mark",    "Ashley",
    "Donald",  "Kim",     "Steven",  "Emily",    "Paul",    "Donna",    "Andrew",  "Michelle", "Joshua",  "Carol"};
const std::array<const char*, 8> kCities = {"Peoria",   "Chicago", "Springfield", "Naperville",
                                            "Rockford", "Joliet",  "Aurora",      "Elgin"};
const std::array<const char*, 6> kAreas = {"309", "312", "217", "630", "773", "847"};
// Names of the extra charges on a folio; charges() gives each line after the room charge one of
// these at random.
const std::array<const char*, 8> kCharges = {"Coffee",  "Breakfast", "Phone Call", "Laundry",
                                             "Minibar", "Movie",     "Parking",    "Room Service"};
// About one guest in ninety is a Smith: some 550 of 50,000.
constexpr int kSmithsPerThousand = 11;

// Puts a comma before each group of three digits counted from the right. For 1234567 the text is 7
// long, so commas go before positions 1 and 4 (7−1 and 7−4 are multiples of three), giving
// 1,234,567; used on counts for the sizes text.
std::string grouped(long long n) {
    std::string digits = std::to_string(n), out;
    for (std::size_t k = 0; k < digits.size(); ++k) {
        if (k && (digits.size() - k) % 3 == 0) out += ',';
        out += digits[k];
    }
    return out;
}

// A thin wrapper over a seeded std::mt19937, whose output sequence the standard fixes, so a given
// seed replays the same draws on any platform.
class Rng {
public:
    explicit Rng(unsigned seed) : g_(seed) {}
    // Reduces the raw 32-bit draw modulo n, giving 0 to n−1; n must be positive. A draw of
    // 4,000,000,007 with below(10) yields 7.
    int below(int n) { return static_cast<int>(g_() % static_cast<unsigned>(n)); }
    // True with the given odds in thousandths: chance(500) is even odds, chance(400) two in five,
    // chance(0) never.
    bool chance(int perThousand) { return below(1000) < perThousand; }
    // Exactly n decimal digits, leading zeros kept.
    std::string digits(int n) {
        std::string s;
        for (int k = 0; k < n; ++k) s += static_cast<char>('0' + below(10));
        return s;
    }

private:
    std::mt19937 g_;
};

struct Person {
    std::string last, first, phone, street, city, zip;
};

// Draws one guest, each field in a fixed sequence of draws from the shared Rng, so adding or
// moving a draw here shifts every later draw of that Rng and with it every row made after. The
// common surname comes only from the kSmithsPerThousand chance, since the surname list does not
// hold it.
Person person(Rng& r) {
    Person p;
    p.last = r.chance(kSmithsPerThousand) ? Plan::kCommonSurname : kSurnames[r.below(kSurnames.size())];
    p.first = kFirstNames[r.below(kFirstNames.size())];
    // Phone as area-exchange-line, the exchange running 200 to 999 and the line four digits.
    p.phone =
        std::string(kAreas[r.below(kAreas.size())]) + "-" + std::to_string(200 + r.below(800)) + "-" + r.digits(4);
    p.street = std::to_string(1 + r.below(9999)) + " " + kSurnames[r.below(kSurnames.size())] + " St";
    p.city = kCities[r.below(kCities.size())];
    p.zip = "6" + r.digits(4);
    return p;
}

// Amounts of the money fields are numbers; those of the reservation rows are the texts the
// reservation form writes.
double amount(long long cents) { return static_cast<double>(cents) / 100.0; }

// Formats cents as text with two decimals, the way the reservation rows hold amounts: 12345 gives
// "123.45" and 905 gives "9.05".
std::string money(long long cents) {
    char b[32];
    std::snprintf(b, sizeof b, "%lld.%02lld", cents / 100, cents % 100);
    return b;
}

// One store opened straight through SQLite, filled in one transaction with the journal off: the
// maker writes into a folder of its own, which is put in place only once whole.
class Store {
public:
    // Opens read-write without SQLITE_OPEN_CREATE, so the file must already exist; prepareStores
    // has the catalogue make it. The path goes through os::programPath and os::mapPath, so it
    // resolves under whichever root folder was set last.
    explicit Store(std::string_view file) {
        std::string path = os::mapPath(os::programPath(file)).string();
        if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
            fail("cannot open " + path);
        // With no journal and no syncing a crash mid-fill can leave the file damaged;
        // ensureFixtures removes any leftover making folder before it starts again, so such a file
        // is not reused.
        exec("PRAGMA journal_mode = OFF");
        exec("PRAGMA synchronous = OFF");
        // A negative cache_size is in kibibytes: 262,144 KiB is a 256 MiB page cache for the bulk
        // fill.
        exec("PRAGMA cache_size = -262144");
        // Everything written through this Store stays in one open transaction until commit().
        exec("BEGIN");
    }
    ~Store() {
        if (db_) sqlite3_close(db_);
    }
    // Call once, after all writes: a second COMMIT finds no transaction open and throws.
    void commit() {
        exec("COMMIT");
        // The program keeps its stores in rollback-journal mode.
        exec("PRAGMA journal_mode = DELETE");
    }
    // Runs one or more statements and throws with the statement and SQLite's message on failure,
    // "?" standing in when SQLite gives none.
    void exec(const std::string& sql) {
        char* message = nullptr;
        if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
            std::string why = message ? message : "?";
            sqlite3_free(message);
            fail(sql + ": " + why);
        }
    }
    long long count(const std::string& sql) {
        sqlite3_stmt* st = prepare(sql);
        long long n = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int64(st, 0) : 0;
        sqlite3_finalize(st);
        return n;
    }
    // Throws on a bad statement instead of returning null; the caller owns the statement and must
    // finalize it.
    sqlite3_stmt* prepare(const std::string& sql) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) fail(sql + ": " + sqlite3_errmsg(db_));
        return st;
    }
    // Every failure in the makers ends as this exception, which ensureFixtures catches and turns
    // into its error text.
    [[noreturn]] static void fail(const std::string& why) { throw std::runtime_error(why); }

private:
    sqlite3* db_ = nullptr;
};

// A prepared INSERT of some fields of a table; the values are given in the fields' order.
class Insert {
public:
    // Quotes the table and each field in double quotes and prepares one INSERT with a "?" per
    // field, reused for every row: fields {a, b} give INSERT INTO "T" ("a", "b") VALUES (?, ?).
    Insert(Store& store, std::string_view table, std::vector<std::string> fields) : count_(fields.size()) {
        std::string names, marks;
        for (std::size_t k = 0; k < fields.size(); ++k) {
            names += (k ? ", \"" : "\"") + fields[k] + "\"";
            marks += k ? ", ?" : "?";
        }
        st_ = store.prepare("INSERT INTO \"" + std::string(table) + "\" (" + names + ") VALUES (" + marks + ")");
    }
    ~Insert() { sqlite3_finalize(st_); }
    // Each << binds the next parameter, counting from one; SQLITE_TRANSIENT makes SQLite copy the
    // text, so a temporary string may be passed.
    Insert& operator<<(const std::string& text) {
        sqlite3_bind_text(st_, ++at_, text.c_str(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Insert& operator<<(const char* text) { return *this << std::string(text); }
    Insert& operator<<(double number) {
        sqlite3_bind_double(st_, ++at_, number);
        return *this;
    }
    Insert& operator<<(long long number) {
        sqlite3_bind_int64(st_, ++at_, number);
        return *this;
    }
    // Binds SQL NULL, unlike the empty literal, which binds empty text.
    Insert& operator<<(std::nullptr_t) {
        sqlite3_bind_null(st_, ++at_);
        return *this;
    }
    // Dates and times are stored as the ISO text of core::isoDate and core::isoTime.
    Insert& operator<<(const core::Date& d) { return *this << core::isoDate(d); }
    Insert& operator<<(const core::Time& t) { return *this << core::isoTime(t); }
    // Steps only when the values bound number exactly as the fields; too few or too many throws
    // before anything is written. Resetting keeps the statement for the next row, and at_ goes
    // back to zero so binding restarts at parameter one.
    void row() {
        if (static_cast<std::size_t>(at_) != count_) Store::fail("an insert given the wrong number of values");
        if (sqlite3_step(st_) != SQLITE_DONE) Store::fail(sqlite3_errmsg(sqlite3_db_handle(st_)));
        sqlite3_reset(st_);
        at_ = 0;
        ++rows_;
    }
    long long rows() const { return rows_; }
    // The identity of the row written last.
    long long lastId() const { return sqlite3_last_insert_rowid(sqlite3_db_handle(st_)); }

private:
    sqlite3_stmt* st_ = nullptr;
    // The number of fields, against which row() checks the binds.
    std::size_t count_;
    // The last parameter bound; zero before a row's first bind.
    int at_ = 0;
    long long rows_ = 0;
};

// The reservation fields stayRow fills, in the order it binds them; its 26 values must follow this
// list one for one.
const std::vector<std::string> kStayFields = {
    "sLast_na",   "sFirst_nm",   "sPhone_no",  "szReser_ti",  "szReser_day",  "szClerk_id",  "szStreet_ad",
    "szCity_nm",  "sState_cd",   "sZip_cd",    "szCountry",   "szDate_in",    "szDate_Out",  "szRoom1",
    "szParty_nu", "szRate",      "szDay_nu",   "szRate_curr", "szTotal_curr", "szPaid_curr", "szBalance_curr",
    "szCard_nu",  "szCard_type", "szCard_exp", "szID_type",   "szID_nu"};

struct Stay {
    std::string room;
    core::Date in, out;
    bool inHouse = false;
    const char* guest = nullptr;  // a surname of its own, else a guest drawn at random
};

// Binds all of kStayFields for one stay but does not call row(), so a caller may bind more after
// it, as the checked-out rows add the folio number. Nights are at least one, so a same-day stay is
// priced for a night. The rate is 89.00 to 168.00 in whole units (8900 + 100 × 0..79 cents); total
// and balance are rate times nights, and about half the stays have paid one night.
void stayRow(Insert& ins, Rng& r, const Stay& s) {
    Person p = person(r);
    if (s.guest) p.last = s.guest;
    long long nights = std::max<long long>(1, core::daysBetween(s.in, s.out));
    long long rate = 8900 + 100 * r.below(80);
    ins << p.last << p.first << p.phone << core::Time{10 + r.below(8), r.below(60), 0}
        << core::addDays(s.in, -r.below(30)) << std::to_string(1001 + r.below(20)) << p.street << p.city << "IL"
        << p.zip << "USA" << s.in << s.out << s.room << std::to_string(1 + r.below(4)) << "Daily"
        << std::to_string(nights) << money(rate) << money(rate * nights) << money(r.chance(500) ? rate : 0)
        << money(rate * nights) << ("4" + r.digits(15)) << "Visa" << ("0" + std::to_string(1 + r.below(9)) + "29");
    // Only in-house stays carry an ID; the others bind NULL to both ID fields, keeping the count
    // at 26.
    if (s.inHouse)
        ins << "Driver License" << ("D" + r.digits(8));
    else
        ins << nullptr << nullptr;
}

// The hotel's rooms: five floors of 45 places and two of 38 (from the 8th place), 301 in all.
struct Room {
    std::string name;
    int floor, position;
};
// Names a room floor × 100 + position: floor 3, position 12 is "312". Floors 6 and 7 start at
// position 8, so their first rooms are 608 and 708.
std::vector<Room> hotelRooms() {
    std::vector<Room> rooms;
    for (int floor = 1; floor <= 7; ++floor)
        for (int p = floor >= 6 ? 8 : 1; p <= settings::kRoomPositions; ++p)
            rooms.push_back({std::to_string(floor * 100 + p), floor, p});
    return rooms;
}

// Writes each name into the station store's room grid, column R<floor> of the row whose ID1 is the
// position; those grid rows must already exist, since an UPDATE matching no row changes nothing.
void nameRooms(const std::vector<Room>& rooms) {
    Store station(settings::kStationStore);
    for (const Room& r : rooms)
        station.exec("UPDATE tblRooms SET R" + std::to_string(r.floor) + " = '" + r.name + "' WHERE ID1 = '" +
                     std::to_string(r.position) + "'");
    station.commit();
}

// Always adds the sign-in user at Level 3; with clerks it also adds codes 1001 to 1020 at Level 1,
// the range stayRow, headerRow and the open-folio rows draw clerk codes from.
void addStaff(bool clerks) {
    Store staff(shell::kEmployeeStore);
    Insert ins(staff, shell::kEmployeeTable, {"szID_no", "sFirst_nm", "szLevel_nu"});
    ins << Plan::kSignInCode << "Cy"
        << "Level 3";
    ins.row();
    for (int k = 0; clerks && k < 20; ++k) {
        ins << std::to_string(1001 + k) << kFirstNames[k] << "Level 1";
        ins.row();
    }
    staff.commit();
}

struct HotelCounts {
    long long stays = 0, folios = 0, lines = 0, checkedOut = 0, expenses = 0;
};

// Fills the hotel's stores in a fixed order (rooms and staff, stays, folios with the open-folio
// rows, checked-out guests, expenses), one Rng seeded 301 feeding all of them in that order.
HotelCounts makeHotel(const Plan& plan) {
    HotelCounts counts;
    Rng r(301);
    const std::vector<Room> rooms = hotelRooms();
    nameRooms(rooms);
    addStaff(true);
    // The first day of the plan, so first to today inclusive is plan.days days: for 365 days,
    // first is today minus 364.
    const core::Date first = core::addDays(plan.today, 1 - plan.days);
    // Stays run back to back; the last ones reach a few days past today.
    const core::Date end = core::addDays(plan.today, 3);
    // span is plan.days + 2, from first to three days past today: 367 for a 365-day plan.
    const int span = static_cast<int>(core::daysBetween(first, end));

    std::vector<Stay> stays;
    std::vector<std::size_t> openStay(rooms.size());  // the stay each room's open folio is for
    // 60 days, or half the plan when that is shorter: a 30-day plan gives 15.
    const int longStay = std::min(60, plan.days / 2);
    for (std::size_t k = 0; k < rooms.size(); ++k) {
        // The first hotelStays % kHotelRooms rooms take one stay more: 10 stays over 4 rooms give
        // 3, 3, 2 and 2.
        int count = plan.hotelStays / Plan::kHotelRooms + (static_cast<int>(k) < plan.hotelStays % Plan::kHotelRooms);
        const bool longStayRoom = rooms[k].name == Plan::kLongStayRoom;
        // The long stay's room: the stays before it, the long stay up to today, one from today.
        int before = longStayRoom ? count - 2 : count;
        // For the long-stay room the ordinary stays end at first + span − 3 − longStay, which is
        // today minus longStay, exactly where the long stay begins.
        int reach = longStayRoom ? span - 3 - longStay : span;
        // Each stay needs its own cut day, so no more stays than days; without this clamp the loop
        // below could look for distinct cuts that do not exist.
        before = std::min(before, reach);
        std::vector<int> cuts;
        // before − 1 distinct cut days from 1 to reach − 1 split the reach into back-to-back
        // stays: reach 10 with cuts 3 and 7 gives days 0–3, 3–7 and 7–10 after first.
        while (static_cast<int>(cuts.size()) < before - 1) {
            int c = 1 + r.below(reach - 1);
            if (std::find(cuts.begin(), cuts.end(), c) == cuts.end()) cuts.push_back(c);
        }
        std::sort(cuts.begin(), cuts.end());
        // Bracketing with 0 and reach starts the first stay on first and ends the last at reach,
        // so the room's days have no gap.
        cuts.insert(cuts.begin(), 0);
        cuts.push_back(reach);
        for (std::size_t c = 0; c + 1 < cuts.size(); ++c)
            stays.push_back(
                {rooms[k].name, core::addDays(first, cuts[c]), core::addDays(first, cuts[c + 1]), r.chance(500)});
        if (longStayRoom) {
            // The long stay ends today, so the choice below takes it as the room's leaving guest
            // and its folio becomes that room's open folio.
            stays.push_back(
                {rooms[k].name, core::addDays(plan.today, -longStay), plan.today, true, Plan::kLongStayGuest});
            stays.push_back({rooms[k].name, plan.today, end, r.chance(500)});
        }
    }
    // Booked in the order the guests arrive.
    std::stable_sort(stays.begin(), stays.end(),
                     [](const Stay& a, const Stay& b) { return core::toDayNumber(a.in) < core::toDayNumber(b.in); });
    // A room's open folio is for the guest leaving today, else for the guest in the room.
    for (std::size_t k = 0; k < rooms.size(); ++k) {
        // stays.size() stands for none found.
        std::size_t leaving = stays.size(), staying = stays.size();
        for (std::size_t s = 0; s < stays.size(); ++s) {
            if (stays[s].room != rooms[k].name) continue;
            if (stays[s].out == plan.today) leaving = s;
            // In-house means in on or before today and out after it; a stay out today counts only
            // as leaving.
            if (core::toDayNumber(stays[s].in) <= core::toDayNumber(plan.today) &&
                core::toDayNumber(plan.today) < core::toDayNumber(stays[s].out))
                staying = s;
        }
        openStay[k] = leaving < stays.size() ? leaving : staying;
    }
    // Each stay's identity, which the room's open-folio row names as this build stores it.
    std::vector<long long> stayIds;
    {
        // Stays are written in sorted order, so stayIds[k] is the rowid of stays[k], the index
        // openStay holds.
        Store book(reservations::kReservationStore);
        Insert ins(book, reservations::kReservationTable, kStayFields);
        for (const Stay& s : stays) {
            stayRow(ins, r, s);
            ins.row();
            stayIds.push_back(ins.lastId());
        }
        book.commit();
        counts.stays = ins.rows();
    }

    // The folios: the closed ones of the years in date order, then one open folio a room.
    {
        Store book(folio::kOrderBook);
        Insert header(book, folio::kHeaderTable,
                      {"Inv", "ID", "Method", "Room", "SubTotal", "Tax", "Total", "Receive", "szCard_amt",
                       "szType_Card", "szCoupon_amt", "Date", "Time", "Date_in"});
        Insert line(book, folio::kLineTable,
                    {"Invoice", "Date", "Time", "ID", "Method", "Ask", "Qty", "szOrder", "Price"});
        struct Line {
            core::Date date;
            long long cents;
            std::string text;
        };
        auto lineRow = [&](const std::string& number, const Line& l, const std::string& clerk) {
            line << number << l.date << core::Time{7 + r.below(15), r.below(60), r.below(60)} << clerk << "Zu"
                 << ""
                 << "1" << l.text << amount(l.cents);
            line.row();
        };
        // Tax is a tenth of the subtotal rounded down to the cent: 12,345 cents gives 1,234 and a
        // total of 13,579. A paid folio is paid in full, by card with two-in-five odds and in cash
        // otherwise; an unpaid one has received nothing, and coupons are always zero.
        auto headerRow = [&](const std::string& number, const std::string& clerk, const std::string& room,
                             long long sub, bool paid, core::Date date, core::Date in) {
            long long tax = sub / 10, total = sub + tax;
            bool card = r.chance(400);
            header << number << clerk << "Zu" << room << amount(sub) << amount(tax) << amount(total)
                   << amount(paid && !card ? total : 0) << amount(paid && card ? total : 0)
                   << (paid && card ? "Visa" : "") << 0.0 << date << core::Time{8 + r.below(12), r.below(60), 0} << in;
            header.row();
        };
        // Makes n lines from "from" to "to": the first is the room charge at 89.00 a night, the
        // rest extras of 2.50 to 102.25 in steps of 0.25. Dates step by k × nights / n days, so 4
        // nights and 8 lines fall on days 0, 0, 1, 1, 2, 2, 3, 3.
        auto charges = [&](const std::string& room, core::Date from, core::Date to, int n) {
            std::vector<Line> lines;
            const int nights = std::max(1, static_cast<int>(core::daysBetween(from, to)));
            for (int k = 0; k < n; ++k) {
                Line l{core::addDays(from, static_cast<long long>(k) * nights / n), 0, ""};
                if (k == 0) {
                    l.cents = 8900LL * nights;
                    l.text = "Room Charge " + room;
                } else {
                    l.cents = 250 + 25 * r.below(400);
                    l.text = kCharges[r.below(kCharges.size())];
                }
                lines.push_back(std::move(l));
            }
            return lines;
        };
        auto sum = [](const std::vector<Line>& lines) {
            long long s = 0;
            for (const Line& l : lines) s += l.cents;
            return s;
        };

        // open plus closed is plan.folios; planFor keeps folios at least twice the rooms, so for
        // its plans closed is no smaller than open.
        const int open = Plan::kHotelRooms, closed = plan.folios - open;
        // The long folio's lines were posted over the guest's stay, among everyone else's.
        std::size_t longRoom = 0;
        while (rooms[longRoom].name != Plan::kLongStayRoom) ++longRoom;
        const Stay& longGuest = stays[openStay[longRoom]];
        std::vector<Line> longLines = charges(Plan::kLongStayRoom, longGuest.in, longGuest.out, Plan::kOpenFolioLines);
        // The same number the open-folio loop gives the long room, closed + 1 + its index, so both
        // loops name one folio.
        const std::string longNumber = std::to_string(closed + 1 + static_cast<int>(longRoom));
        const std::string longClerk = "1001";
        std::size_t posted = 0;
        for (int f = 1; f <= closed; ++f) {
            // Folio f is dated (f − 1) × days / closed days after first: 365 days and 730 closed
            // folios put two on each day.
            core::Date date = core::addDays(first, static_cast<long long>(f - 1) * plan.days / closed);
            const Room& room = rooms[r.below(static_cast<int>(rooms.size()))];
            std::string number = std::to_string(f), clerk = std::to_string(1001 + r.below(20));
            std::vector<Line> lines = charges(room.name, core::addDays(date, -3), date, 5 + r.below(11));
            for (const Line& l : lines) lineRow(number, l, clerk);
            headerRow(number, clerk, room.name, sum(lines), true, date, core::addDays(date, -3));
            // Lines due by this date are written now; posted only grows, so each long line is
            // written once.
            while (posted < longLines.size() && core::toDayNumber(longLines[posted].date) <= core::toDayNumber(date))
                lineRow(longNumber, longLines[posted++], longClerk);
        }
        while (posted < longLines.size()) lineRow(longNumber, longLines[posted++], longClerk);

        Store tables(shell::kOpenFolioStore);
        Insert openRow(tables, shell::kOpenFolioTable, {"sz_Table", "sz_Chk", "sz_waiter", "sz_Name", "sz_Stay"});
        for (std::size_t k = 0; k < rooms.size(); ++k) {
            const Stay& s = stays[openStay[k]];
            std::string number = std::to_string(closed + 1 + static_cast<int>(k));
            std::string clerk = number == longNumber ? longClerk : std::to_string(1001 + r.below(20));
            // The long folio reuses longLines, already written; the other open folios get fresh
            // lines from arrival to today.
            std::vector<Line> lines =
                number == longNumber ? longLines : charges(s.room, s.in, plan.today, 5 + r.below(11));
            if (number != longNumber)
                for (const Line& l : lines) lineRow(number, l, clerk);
            headerRow(number, clerk, s.room, sum(lines), false, s.in, s.in);
            // kFirstNames[clerk − 1001] is the name addStaff gave that code: clerk 1001 takes the
            // list's first name.
            openRow << s.room << number << clerk << kFirstNames[std::stoi(clerk) - 1001] << stayIds[openStay[k]];
            openRow.row();
        }
        book.commit();
        tables.commit();
        counts.folios = header.rows();
        counts.lines = line.rows();
    }

    // The guests checked out over the years, each with the folio that was printed for them.
    {
        Store out(reservations::kCheckedOutStore);
        // The stay fields plus the folio number, bound after stayRow's 26 values.
        std::vector<std::string> fields = kStayFields;
        fields.push_back(std::string(reservations::kFolioNumberField));
        Insert ins(out, reservations::kReservationTable, fields);
        const int closed = plan.folios - Plan::kHotelRooms;
        for (int k = 0; k < plan.checkedOut; ++k) {
            core::Date leaving = core::addDays(first, static_cast<long long>(k) * plan.days / plan.checkedOut);
            Stay s{rooms[r.below(static_cast<int>(rooms.size()))].name, core::addDays(leaving, -1 - r.below(7)),
                   leaving, r.chance(500)};
            stayRow(ins, r, s);
            // A closed folio number from 1 to closed, drawn apart from the stay, so it need not
            // match its room or dates.
            ins << std::to_string(1 + r.below(closed));
            ins.row();
        }
        out.commit();
        counts.checkedOut = ins.rows();
    }

    // The expenses, spread over the sixteen categories and the days.
    {
        Store expenses(reports::kExpenseStore);
        std::vector<std::unique_ptr<Insert>> tables;
        for (const reports::ExpenseCategory& c : reports::kExpenseCategories)
            tables.push_back(std::make_unique<Insert>(
                expenses, c.table,
                std::vector<std::string>{"Invoice", "Date", "Company", "Description", "Method", "Total"}));
        for (int k = 0; k < plan.expenses; ++k) {
            // The category is drawn over kExpenseCategoryCount, which must not exceed the number
            // of tables prepared above.
            Insert& ins = *tables[static_cast<std::size_t>(r.below(reports::kExpenseCategoryCount))];
            // Amounts run 5.00 to 499.99; dates spread k × days / expenses days after first.
            ins << ("E" + std::to_string(k + 1))
                << core::addDays(first, static_cast<long long>(k) * plan.days / plan.expenses)
                << (std::string(kSurnames[r.below(kSurnames.size())]) + " Supply") << "Supplies"
                << (r.chance(500) ? "Cash" : "Check") << amount(500 + r.below(49500));
            ins.row();
            ++counts.expenses;
        }
        expenses.commit();
    }
    return counts;
}

// Seeded by the day count, so the plan-days motel and the five-year one draw different guests.
// Stays are written oldest day first, all rooms for a day in order: 3 days give arrivals today −
// 2, today − 1, today.
long long makeMotel(const Plan& plan, int days) {
    Rng r(40 + static_cast<unsigned>(days));
    std::vector<Room> rooms;
    for (int p = 1; p <= Plan::kMotelRooms; ++p) rooms.push_back({std::to_string(100 + p), 1, p});
    nameRooms(rooms);
    addStaff(false);
    Store book(reservations::kReservationStore);
    Insert ins(book, reservations::kReservationTable, kStayFields);
    // One night a room, every night, booked day by day.
    for (int d = days - 1; d >= 0; --d) {
        core::Date in = core::addDays(plan.today, -d);
        for (const Room& room : rooms) {
            stayRow(ins, r, {room.name, in, core::addDays(in, 1), r.chance(500)});
            ins.row();
        }
    }
    book.commit();
    return ins.rows();
}

// The row in the middle of the Smiths, in the screen's order, takes the first name sought.
void markMiddleSmith(Store& store, std::string_view table, const std::string& order) {
    // Collects the common-surname rows in the screen's order; ids[size / 2] is chosen, so with
    // five of them the third takes kSoughtFirstName.
    sqlite3_stmt* st = store.prepare("SELECT rowid FROM \"" + std::string(table) + "\" WHERE sLast_na = '" +
                                     Plan::kCommonSurname + "' ORDER BY " + order);
    std::vector<long long> ids;
    while (sqlite3_step(st) == SQLITE_ROW) ids.push_back(sqlite3_column_int64(st, 0));
    sqlite3_finalize(st);
    if (ids.empty()) Store::fail("no Smith was made");
    store.exec("UPDATE \"" + std::string(table) + "\" SET sFirst_nm = '" + Plan::kSoughtFirstName +
               "' WHERE rowid = " + std::to_string(ids[ids.size() / 2]));
}

// One row in 10,000 of the file (two at the least) takes the shared phone.
void shareOnePhone(Store& store, std::string_view table, long long rows) {
    // step is rows / max(2, rows / 10000): 50,000 rows give step 10,000 and five rows; 12,000 give
    // step 6,000 and two; a single row gives step 1 and takes it. Picking by rowid modulo counts
    // on rowids running from one without gaps.
    const long long step = std::max(1LL, rows / std::max(2LL, rows / 10000));
    store.exec("UPDATE \"" + std::string(table) + "\" SET sPhone_no = '" + Plan::kSharedPhone + "' WHERE rowid % " +
               std::to_string(step) + " = 0");
}

std::pair<long long, long long> makeGuests(const Plan& plan) {
    Rng r(50000);
    addStaff(false);
    long long customers = 0, bookings = 0;
    {
        Store file(reservations::kCustomerStore);
        Insert ins(file, reservations::kCustomerTable,
                   {"sLast_na", "sFirst_nm", "szStreet_ad", "szCity_nm", "sState_cd", "sZip_cd", "szCountry",
                    "sPhone_no", "szEmail"});
        for (int k = 0; k < plan.guests; ++k) {
            Person p = person(r);
            ins << p.last << p.first << p.street << p.city << "IL" << p.zip << "USA" << p.phone
                << (p.first + "." + p.last + "@example.com");
            ins.row();
        }
        // Phones are shared before the middle row is chosen, since the customer screen orders by
        // phone and the sharing changes that order.
        shareOnePhone(file, reservations::kCustomerTable, ins.rows());
        markMiddleSmith(file, reservations::kCustomerTable, "sPhone_no, rowid");
        file.commit();
        customers = ins.rows();
    }
    {
        Store book(reservations::kReservationStore);
        Insert ins(book, reservations::kReservationTable, kStayFields);
        const core::Date first = core::addDays(plan.today, 1 - plan.days);
        for (int k = 0; k < plan.guests; ++k) {
            // Arrivals range over the plan's days and sixty more, rooms 101 to 545 on floors 1 to
            // 5, one to seven nights, none in-house.
            core::Date in = core::addDays(first, r.below(plan.days + 60));
            stayRow(ins, r,
                    {std::to_string(100 * (1 + r.below(5)) + 1 + r.below(45)), in, core::addDays(in, 1 + r.below(7)),
                     false});
            ins.row();
        }
        shareOnePhone(book, reservations::kReservationTable, ins.rows());
        markMiddleSmith(book, reservations::kReservationTable, "rowid");
        book.commit();
        bookings = ins.rows();
    }
    return {customers, bookings};
}

// Reads the whole file as bytes; one that cannot be opened yields empty text, which no stamp
// equals.
std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

// The folder of each site under the scale folder; a value outside the four gives empty text.
const char* siteFolder(Site site) {
    switch (site) {
        case Site::Hotel:
            return "hotel";
        case Site::Motel:
            return "motel";
        case Site::Motel5:
            return "motel5";
        case Site::Guests:
            return "guests";
    }
    return "";
}

// times() rounds n × scale to the nearest whole, at least 1, and busier() applies density too.
// Scale 0.1 gives 37 days (36.5 rounds up) and 1,460 hotel stays; at 0.01 days would be 4, so the
// floor of 30 applies. today is fixed, so the rows do not depend on the day the bench runs.
Plan planFor(double scale, double density) {
    Plan p;
    p.scale = scale;
    p.density = density;
    p.today = core::Date{2026, 12, 31};
    auto times = [scale](double n) { return std::max(1, static_cast<int>(std::llround(n * scale))); };
    // The rooms hold one stay a night however busy the year, so the stays keep to the days.
    auto busier = [&](double n) { return times(n * density); };
    p.days = std::max(30, times(365));
    p.motel5Days = times(5 * 365);
    p.hotelStays = times(14600);
    p.folios = std::max(Plan::kHotelRooms * 2, busier(30000));
    p.checkedOut = busier(100000);
    p.expenses = busier(10000);
    p.guests = busier(50000);
    p.exportRows = busier(10000);
    return p;
}

// "%g" drops trailing zeros: scale 1 gives "1x"; scale 0.5 with density 2 gives "0.5x-d2".
std::string scaleName(double scale, double density) {
    char b[64];
    if (density == 1)
        std::snprintf(b, sizeof b, "%gx", scale);
    else
        std::snprintf(b, sizeof b, "%gx-d%g", scale, density);
    return b;
}

// Declares the program's stores afresh and writes every store, table and field (name, kind, size,
// required) after the maker's version, then hashes that text. A layout change alters the hash
// barring a collision, and the version prefix changes with kMakerVersion. std::hash values differ
// between standard library implementations, so another library also leads to a remake.
std::string fixtureStamp() {
    db::Catalogue& catalogue = db::Catalogue::instance();
    catalogue.clear();
    ui::program().declareStores();
    std::string layout = kMakerVersion;
    for (const db::StoreDecl& s : catalogue.stores()) {
        layout += "\n" + s.fileName;
        for (const db::TableDecl& t : s.tables) {
            layout += "\n " + t.name;
            for (const db::FieldDecl& f : t.fields)
                layout += " " + f.name + ":" + std::to_string(static_cast<int>(f.kind)) + ":" + std::to_string(f.size) +
                          (f.required ? "!" : "");
        }
    }
    char b[32];
    std::snprintf(b, sizeof b, "%016zx", std::hash<std::string>{}(layout));
    return std::string(kMakerVersion) + " " + b;
}

// Makes the site folder, points the program's root there and has the catalogue create or bring up
// to date each declared store, reporting only the first error; then it marks setup done and
// ensures a master access code. Later Store opens resolve under this root, so it must precede each
// site's maker.
bool prepareStores(const fs::path& root, std::string* error) {
    fs::create_directories(root);
    os::setRootFolder(root);
    db::Catalogue& catalogue = db::Catalogue::instance();
    catalogue.clear();
    ui::program().declareStores();
    for (const db::Error& e : catalogue.ensureStores()) {
        *error = e.message();
        return false;
    }
    if (!os::markSetupDone(error)) return false;
    // A station set up has a master access code of its own, which its start then does not tell.
    os::MasterCodeKept kept = os::ensureMasterCode(os::kProgramFolder, nullptr);
    // Kept and Made both leave a code in place; any other state fails with the code's own error
    // text.
    if (kept.state == os::MasterCodeKept::State::Kept || kept.state == os::MasterCodeKept::State::Made) return true;
    *error = "no master access code: " + kept.error;
    return false;
}

// Returns true with the sizes text once the plan's fixtures exist under folder: a matching stamp
// reuses them, otherwise the old folder and any leftover making folder are removed and all four
// sites made again.
bool ensureFixtures(const fs::path& folder, const Plan& plan, std::string* sizes, std::string* error) {
    const fs::path dir = folder / scaleName(plan.scale, plan.density);
    const std::string stamp = fixtureStamp();
    std::error_code ec;
    // The reuse path still runs prepareStores for each site, leaving the root on the guests site.
    if (readFile(dir / "stamp") == stamp) {
        // Stores made before an index was declared get it now, once, as a station's start does.
        for (Site site : {Site::Hotel, Site::Motel, Site::Motel5, Site::Guests})
            if (!prepareStores(dir / siteFolder(site), error)) return false;
        *sizes = readFile(dir / "sizes");
        return true;
    }
    const fs::path making = folder / (scaleName(plan.scale, plan.density) + ".making");
    fs::remove_all(making, ec);
    fs::remove_all(dir, ec);
    try {
        // Each prepareStores moves the root to the next site before its maker runs; reordering
        // these would write one site's rows into another's stores.
        if (!prepareStores(making / siteFolder(Site::Hotel), error)) return false;
        HotelCounts hotel = makeHotel(plan);
        if (!prepareStores(making / siteFolder(Site::Motel), error)) return false;
        long long motel = makeMotel(plan, plan.days);
        if (!prepareStores(making / siteFolder(Site::Motel5), error)) return false;
        long long motel5 = makeMotel(plan, plan.motel5Days);
        if (!prepareStores(making / siteFolder(Site::Guests), error)) return false;
        auto [customers, bookings] = makeGuests(plan);
        *sizes = "hotel: " + std::to_string(Plan::kHotelRooms) + " rooms, " + grouped(hotel.stays) + " stays over " +
                 grouped(plan.days) + " days, " + grouped(hotel.folios) + " folios with " + grouped(hotel.lines) +
                 " lines (one open folio of " + std::to_string(Plan::kOpenFolioLines) + "), " +
                 grouped(hotel.checkedOut) + " checked out, " + grouped(hotel.expenses) +
                 " expenses; motel: " + std::to_string(Plan::kMotelRooms) + " rooms, " + grouped(motel) + " stays (" +
                 grouped(motel5) + " over five years); " + grouped(customers) + " customers, " + grouped(bookings) +
                 " reservations";
    } catch (const std::exception& e) {
        *error = e.what();
        return false;
    }
    // Sizes and stamp are written only after every site succeeded, so a folder holding a stamp is
    // complete.
    std::ofstream(making / "sizes") << *sizes;
    std::ofstream(making / "stamp") << stamp;
    // The error_code form turns a failed rename into the error text; the making folder then stays
    // behind for the next run to remove.
    fs::rename(making, dir, ec);
    if (ec) {
        *error = "cannot put the fixtures in place: " + ec.message();
        return false;
    }
    return true;
}

}  // namespace pelk::bench
