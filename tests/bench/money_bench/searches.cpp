#include <type_traits>

#include "bench/money_bench/bench.h"
#include "reservations/frmCustmr.h"
#include "reservations/frmReservAdd.h"
#include "reservations/records.h"
#include "shell/frmMainButn.h"

// Finding a guest: by name, by phone (one of them shared) and by street, on the reservation
// screen and in the customer editor.
namespace pelk::bench {

namespace {

std::string like(const std::string& prefix) { return prefix + "%"; }

// The columns a found guest shows, straight from the store: the first row in `order` whose last
// name begins with the surname and whose first name is the one sought (letter case included), or
// whose phone begins with the one typed.
std::string rawGuest(sqlite3* db, const std::string& table, const std::string& where, const std::string& order,
                     const std::string& a, const std::string& b = "") {
    Query q(db, "SELECT sLast_na, sFirst_nm, sPhone_no, * FROM " + table + " WHERE " + where + " ORDER BY " + order +
                    " LIMIT 1");
    q.bind(1, a);
    if (!b.empty()) q.bind(2, b);
    return q.step() ? q.text(0) + " " + q.text(1) + " " + q.text(2) : "(none)";
}

const char* const kByName = "sLast_na LIKE ?1 AND sFirst_nm = ?2 COLLATE BINARY";
const char* const kByPhone = "sPhone_no LIKE ?1";
const char* const kByStreet = "szStreet_ad LIKE ?1";
const char* const kReservationOrder = "rowid";
const char* const kCustomerOrder = "sPhone_no, rowid";

// A field of the middle guest of a file in the screen's order: the phone a phone search types, the
// street a street search types.
std::string middleGuests(sqlite3* db, const std::string& table, const std::string& order, const std::string& field) {
    long long n = single(db, "SELECT count(*) FROM " + table);
    Query q(db,
            "SELECT " + field + " FROM " + table + " ORDER BY " + order + " LIMIT 1 OFFSET " + std::to_string(n / 2));
    if (!q.step()) fail("no guest to find by " + field);
    return q.text(0);
}
std::string digitsOf(const std::string& phone) {
    std::string d;
    for (char c : phone)
        if (c >= '0' && c <= '9') d += c;
    return d;
}

// The two files of guests the screens search, and the screen that searches each: the stays, on
// the reservation screen in its search role (the main panel's Reservation Search), and the
// customers, in the customer editor.
template <bool kCustomers>
struct Guests {
    using Screen = std::conditional_t<kCustomers, reservations::frmCustmr, reservations::frmReservAdd>;
    static std::string_view store() {
        return kCustomers ? reservations::kCustomerStore : reservations::kReservationStore;
    }
    static std::string table() { return kCustomers ? "tblCustmr" : "tblReserv"; }
    static std::string order() { return kCustomers ? kCustomerOrder : kReservationOrder; }
    static void openScreen() {
        if constexpr (kCustomers)
            show<reservations::frmCustmr>();
        else
            click(loaded<shell::frmMainButn>().cmdReserSearch);
    }
    // The reservation screen's "..." beside the phone; the customer editor's Find by phone.
    static ui::CommandButton& phoneFind(Screen& f) {
        if constexpr (kCustomers)
            return f.cmdFPhone;
        else
            return f.cmdFName;
    }
};

// The guest a screen shows after a find.
template <class Screen>
std::string shownGuest(Screen& f) {
    return f.txtLastN.text() + " " + f.txtFirstN.text() + " " + f.txtPhone.text();
}

// Find by name: the middle Smith, by surname and first name.
template <bool kCustomers>
class ByName : public Case {
    using G = Guests<kCustomers>;

public:
    void setUp(Station&) override { G::openScreen(); }
    double ours(Station&) override {
        auto& f = loaded<typename G::Screen>();
        setText(f.txtLastN, Plan::kCommonSurname);
        setText(f.txtFirstN, Plan::kSoughtFirstName);
        double ms = timed([&] { click(f.cmdFindName); });
        oursSays = shownGuest(f);
        return ms;
    }
    double raw(Station& s) override {
        return timed([&] {
            rawSays = rawGuest(s.raw(G::store()), G::table(), kByName, G::order(), like(Plan::kCommonSurname),
                               Plan::kSoughtFirstName);
        });
    }
};

// Find by the ten digits typed: the middle guest's phone, or the one several guests share, of
// which the search lands on the first.
template <bool kCustomers>
class ByPhone : public Case {
    using G = Guests<kCustomers>;

public:
    explicit ByPhone(bool shared) : shared_(shared) {}
    void setUp(Station& s) override {
        phone_ = shared_ ? std::string(Plan::kSharedPhone)
                         : middleGuests(s.raw(G::store()), G::table(), G::order(), "sPhone_no");
        G::openScreen();
    }
    double ours(Station&) override {
        auto& f = loaded<typename G::Screen>();
        setText(f.txtPhone, "");
        type(f.txtPhone, digitsOf(phone_));
        double ms = timed([&] { click(G::phoneFind(f)); });
        oursSays = shownGuest(f);
        return ms;
    }
    double raw(Station& s) override {
        return timed([&] { rawSays = rawGuest(s.raw(G::store()), G::table(), kByPhone, G::order(), like(phone_)); });
    }

private:
    bool shared_;
    std::string phone_;
};

// The search by the street typed (the "..." button beside it) on the reservation screen: in its
// search role over the stays, or as the booking form the map opens on a vacant room, over the
// customers. The middle guest's street, typed whole, found as its prefix.
template <bool kCustomers>
class ByStreet : public Case {
    using G = Guests<kCustomers>;

public:
    void setUp(Station& s) override {
        street_ = middleGuests(s.raw(G::store()), G::table(), G::order(), "szStreet_ad");
        if (!kCustomers) {
            click(loaded<shell::frmMainButn>().cmdReserSearch);
            return;
        }
        asCode([] {
            auto& f = ui::forms().get<reservations::frmReservAdd>();
            f.lblForm.setCaption("Reservation Form");
            f.Show();
        });
    }
    double ours(Station&) override {
        auto& f = loaded<reservations::frmReservAdd>();
        setText(f.txtAdds, street_);
        double ms = timed([&] { click(f.cmdFadd); });
        oursSays = shownGuest(f);
        return ms;
    }
    double raw(Station& s) override {
        return timed([&] { rawSays = rawGuest(s.raw(G::store()), G::table(), kByStreet, G::order(), like(street_)); });
    }

private:
    std::string street_;
};

}  // namespace

std::unique_ptr<Case> reservationByName() { return std::make_unique<ByName<false>>(); }
std::unique_ptr<Case> customerByName() { return std::make_unique<ByName<true>>(); }
std::unique_ptr<Case> reservationByPhone(bool shared) { return std::make_unique<ByPhone<false>>(shared); }
std::unique_ptr<Case> customerByPhone(bool shared) { return std::make_unique<ByPhone<true>>(shared); }
std::unique_ptr<Case> byStreet(bool customers) {
    if (customers) return std::make_unique<ByStreet<true>>();
    return std::make_unique<ByStreet<false>>();
}

}  // namespace pelk::bench
