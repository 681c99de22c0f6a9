#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pelk::settings {
struct ReceiptTexts;
}

namespace pelk::folio {

// The guest an invoice is made out to, and the clerk who prints it.
struct InvoiceGuest {
    std::string firstName;
    std::string lastName;
    std::string address;
    std::string city;
    std::string state;
    std::string zip;
    std::string phone;
    std::string clerk;
};

// One item row of an invoice, as it prints: the charge already in its printed form.
struct InvoiceItem {
    std::string quantity;
    std::string description;
    std::string charge;
};

// What a folio and a split check print under the invoice's top. Each keeps its own heading words
// and spacing, so the headings come whole; a folio also prints what was received and what is left.
struct InvoiceBody {
    std::string stayHeading;              // underlined over the stay line
    std::string stayLine;                 // the guest, the dates, the room and the number
    std::vector<std::string> stayValues;  // the same, one value each, under the heading's words
    std::string itemsHeading;             // underlined over the items
    std::vector<InvoiceItem> items;
    std::string tax1;
    std::string tax2;  // printed only where the second tax applies
    std::string total;
    // Each kind of payment taken (a kind left empty prints no line), their sum, the change given
    // back and what is still owed.
    struct Payment {
        std::string cash, card, coupon;
        std::string received;
        std::string change;
        std::string balance;
    };
    std::optional<Payment> payment;
    // Card payments not settled when it was printed (the amounts): neither received nor owed for
    // certain, each named on a line of its own under the payments.
    std::vector<std::string> pendingCards;
    std::string notesSubtotal;  // the subtotal the store's ending notes are chosen by
    std::string what;           // how the clerk is told of it when not printed ("the folio of room 104")
};

// Prints a whole invoice and sends it: the top ("Invoice" with today's date, the store's header
// lines, the guest and the clerk), the body, the store's ending notes. Answers the printer's
// failure, or "" when it went.
std::string PrintInvoice(const InvoiceGuest& guest, const settings::ReceiptTexts& store, const InvoiceBody& body);

// One item line of an invoice: the quantity and the description cut to their columns (by
// characters, so a name in another script is never cut inside a letter), then the charge.
std::string InvoiceItemLine(std::string_view quantity, std::string_view description, std::string_view charge);

// The store's three receipt header lines, at the current point of the printout, in the font name
// in force.
void PrintReceiptHeader(const settings::ReceiptTexts& store);
// The store's ending notes under a printout whose subtotal is `subtotal` (Money text): the first
// two when the header mode prints them, the other four when the subtotal is above the plan.
void PrintReceiptNotes(const settings::ReceiptTexts& store, std::string_view subtotal);

}  // namespace pelk::folio
