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
std::string middlePhone(sqlite3* db, const std::string& table, const std::string& order) {
    return middleGuests(db, table, order, "sPhone_no");
}

std::string digitsOf(const std::string& phone) {
    std::string d;
    for (char c : phone)
        if (c >= '0' && c <= '9') d += c;
    return d;
}

// The reservation screen in its search role (the main panel's Reservation Search): Find by name.
class ReservationByName : public Case {
public:
    void setUp(Station&) override { click(loaded<shell::frmMainButn>().cmdReserSearch); }
    double ours(Station&) override {
        auto& f = loaded<reservations::frmReservAdd>();
        setText(f.txtLastN, Plan::kCommonSurname);
        setText(f.txtFirstN, Plan::kSoughtFirstName);
        double ms = timed([&] { click(f.cmdFindName); });
        oursSays = f.txtLastN.text() + " " + f.txtFirstN.text() + " " + f.txtPhone.text();
        return ms;
    }
    double raw(Station& s) override {
        return timed([&] {
            rawSays = rawGuest(s.raw(reservations::kReservationStore), "tblReserv", kByName, kReservationOrder,
                               like(Plan::kCommonSurname), Plan::kSoughtFirstName);
        });
    }
};

// The customer editor: Find by name, in the customers' phone order.
class CustomerByName : public Case {
public:
    void setUp(Station&) override { show<reservations::frmCustmr>(); }
    double ours(Station&) override {
        auto& f = loaded<reservations::frmCustmr>();
        setText(f.txtLastN, Plan::kCommonSurname);
        setText(f.txtFirstN, Plan::kSoughtFirstName);
        double ms = timed([&] { click(f.cmdFindName); });
        oursSays = f.txtLastN.text() + " " + f.txtFirstN.text() + " " + f.txtPhone.text();
        return ms;
    }
    double raw(Station& s) override {
        return timed([&] {
            rawSays = rawGuest(s.raw(reservations::kCustomerStore), "tblCustmr", kByName, kCustomerOrder,
                               like(Plan::kCommonSurname), Plan::kSoughtFirstName);
        });
    }
};

// The phone a phone search types: the middle guest's, or the one several guests share, of which
// the search lands on the first.
std::string phoneSought(bool shared, sqlite3* db, const std::string& table, const std::string& order) {
    return shared ? std::string(Plan::kSharedPhone) : middlePhone(db, table, order);
}

// The reservation screen's search by the phone typed (its "..." button).
class ReservationByPhone : public Case {
public:
    explicit ReservationByPhone(bool shared = false) : shared_(shared) {}
    void setUp(Station& s) override {
        phone_ = phoneSought(shared_, s.raw(reservations::kReservationStore), "tblReserv", kReservationOrder);
        click(loaded<shell::frmMainButn>().cmdReserSearch);
    }
    double ours(Station&) override {
        auto& f = loaded<reservations::frmReservAdd>();
        setText(f.txtPhone, "");
        type(f.txtPhone, digitsOf(phone_));
        double ms = timed([&] { click(f.cmdFName); });
        oursSays = f.txtLastN.text() + " " + f.txtFirstN.text() + " " + f.txtPhone.text();
        return ms;
    }
    double raw(Station& s) override {
        return timed([&] {
            rawSays = rawGuest(s.raw(reservations::kReservationStore), "tblReserv", kByPhone, kReservationOrder,
                               like(phone_));
        });
    }

private:
    bool shared_;
    std::string phone_;
};

// The customer editor's Find by the ten digits typed.
class CustomerByPhone : public Case {
public:
    explicit CustomerByPhone(bool shared = false) : shared_(shared) {}
    void setUp(Station& s) override {
        phone_ = phoneSought(shared_, s.raw(reservations::kCustomerStore), "tblCustmr", kCustomerOrder);
        show<reservations::frmCustmr>();
    }
    double ours(Station&) override {
        auto& f = loaded<reservations::frmCustmr>();
        setText(f.txtPhone, "");
        type(f.txtPhone, digitsOf(phone_));
        double ms = timed([&] { click(f.cmdFPhone); });
        oursSays = f.txtLastN.text() + " " + f.txtFirstN.text() + " " + f.txtPhone.text();
        return ms;
    }
    double raw(Station& s) override {
        return timed([&] {
            rawSays =
                rawGuest(s.raw(reservations::kCustomerStore), "tblCustmr", kByPhone, kCustomerOrder, like(phone_));
        });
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
public:
    void setUp(Station& s) override {
        street_ = middleGuests(s.raw(store()), table(), order(), "szStreet_ad");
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
        oursSays = f.txtLastN.text() + " " + f.txtFirstN.text() + " " + f.txtPhone.text();
        return ms;
    }
    double raw(Station& s) override {
        return timed([&] { rawSays = rawGuest(s.raw(store()), table(), kByStreet, order(), like(street_)); });
    }

private:
    static std::string_view store() {
        return kCustomers ? reservations::kCustomerStore : reservations::kReservationStore;
    }
    static std::string table() { return kCustomers ? "tblCustmr" : "tblReserv"; }
    static std::string order() { return kCustomers ? kCustomerOrder : kReservationOrder; }
    std::string street_;
};

}  // namespace

std::unique_ptr<Case> reservationByName() { return std::make_unique<ReservationByName>(); }
std::unique_ptr<Case> customerByName() { return std::make_unique<CustomerByName>(); }
std::unique_ptr<Case> reservationByPhone(bool shared) { return std::make_unique<ReservationByPhone>(shared); }
std::unique_ptr<Case> customerByPhone(bool shared) { return std::make_unique<CustomerByPhone>(shared); }
std::unique_ptr<Case> byStreet(bool customers) {
    if (customers) return std::make_unique<ByStreet<true>>();
    return std::make_unique<ByStreet<false>>();
}

}  // namespace pelk::bench
