/*
 * Prints a guest invoice on the shared printer: a top with the title, today's date, the store's
 * header lines, the guest and the clerk, then the stay line, item rows, taxes, total and payments,
 * then the store's ending notes. Font name, size, bold and underline are state on the one printer
 * object, so each step sets what it needs and inherits whatever earlier steps left. Columns come
 * from counted spaces, so a label's length decides where its amount falls. PrintInvoice closes the
 * document with EndDoc and returns its answer.
 */
#include "folio/receipt.h"

#include <array>
#include <compare>
#include <cstddef>
#include <initializer_list>
#include <string>
#include <utility>

#include "platform/core/clock.h"
#include "platform/core/datetime.h"
#include "platform/core/money.h"
#include "platform/core/text.h"
#include "platform/print/printer.h"
#include "settings/receipt_texts.h"

namespace pelk::folio {

using core::text::spaces;

namespace {

void PrintInvoiceTop(const InvoiceGuest& guest, const settings::ReceiptTexts& store) {
    print::Printer& p = print::printer();
    p.PrintQuality = 300;
    p.FontName = "courier new";
    p.PrintQuality = -2;
    p.FontSize = 14;
    p.FontUnderline = false;
    p.print();
    p.print();
    p.print(spaces(57) + "Invoice");
    p.print();
    p.print(spaces(50) + "Check Out Date");
    p.FontSize = 11;
    p.print(spaces(60) + core::generalDate(core::clock::now()));
    // The header sets sizes only, so it prints in the courier new font set above.
    PrintReceiptHeader(store);
    for (int i = 0; i < 3; ++i) p.print();
    p.print("  Guest Information:");
    p.print(spaces(4) + guest.firstName + " " + guest.lastName);
    p.print(spaces(4) + guest.address);
    p.print(spaces(4) + guest.city + ", " + guest.state + " " + guest.zip);
    p.print(spaces(4) + guest.phone);
    p.print();
    p.print();
    p.FontSize = 9;
    p.print("  Clerk: " + guest.clerk);
}

}  // namespace

std::string PrintInvoice(const InvoiceGuest& guest, const settings::ReceiptTexts& store, const InvoiceBody& body) {
    PrintInvoiceTop(guest, store);
    print::Printer& p = print::printer();
    p.FontSize = 12;
    p.FontBold = true;
    p.print(std::string(92, '_'));
    p.FontUnderline = true;
    p.print(body.stayHeading);
    p.FontUnderline = false;
    p.FontSize = 10;
    p.FontBold = false;
    p.printValues(body.stayLine, body.stayValues);
    p.print();
    p.print();
    p.FontBold = true;
    p.print(std::string(96, '_'));
    p.FontUnderline = true;
    p.print(body.itemsHeading);
    p.FontUnderline = false;
    p.print();

    p.FontName = "courier new";
    p.FontSize = 11;
    for (const InvoiceItem& item : body.items) {
        // With itemsKeepBold set, rows stay bold from the items heading; otherwise bold is
        // switched off before each row.
        if (!store.itemsKeepBold) p.FontBold = false;
        // The charge column is known here, so a receipt printer never reads a charge out of the
        // words of a free item ("House wine 0.25").
        std::string line = InvoiceItemLine(item.quantity, item.description, item.charge);
        // The amount's offset is the line's byte length less the charge's: with the line padded to
        // 71 characters and charge "12.50", 76 - 5 = 71.
        p.printWithAmountAt(line, line.size() - item.charge.size());
    }
    p.FontUnderline = true;
    p.print(spaces(100));
    p.FontUnderline = false;
    for (int i = 0; i < 3; ++i) p.print();
    p.print(spaces(65) + "Tax" + spaces(5) + body.tax1);
    if (store.secondTax) p.print(spaces(65) + "Tax" + spaces(6) + body.tax2);
    p.FontBold = true;
    p.print(spaces(63) + "Total" + spaces(4) + body.total);
    if (body.payment) {
        p.print();
        const InvoiceBody::Payment& paid = *body.payment;
        for (auto [label, amount] :
             {std::pair{"Cash", &paid.cash}, std::pair{"Card", &paid.card}, std::pair{"Coupon", &paid.coupon}}) {
            if (amount->empty()) continue;
            std::string_view word = label;
            // Labels end at column 68, as Received and Change do: Cash gets 68 - 4 = 64 spaces and
            // Coupon 62, so every amount starts after the same four spaces.
            p.print(spaces(68 - word.size()) + std::string(word) + spaces(4) + *amount);
        }
        p.print(spaces(60) + "Received" + spaces(4) + paid.received);
        p.print(spaces(62) + "Change" + spaces(4) + paid.change);
        p.print(spaces(54) + "Folio Balance" + spaces(5) + paid.balance);
    }
    // The payment block already opens with a blank line, so this one is added only when there is
    // no payment block.
    if (!body.payment && !body.pendingCards.empty()) p.print();
    for (const std::string& amount : body.pendingCards) p.print(spaces(56) + "Card pending" + spaces(4) + amount);
    p.FontBold = false;
    p.print();
    PrintReceiptNotes(store, body.notesSubtotal);
    return p.EndDoc(body.what);
}

std::string InvoiceItemLine(std::string_view quantity, std::string_view description, std::string_view charge) {
    // A short line is padded so the charge starts after 71 characters: quantity "1" and "Soda"
    // give 5 + 1 + 20 + 4 = 30, padded by 41; a longer line puts the charge right after the
    // description.
    std::string line = spaces(5) + core::text::left(quantity, 2) + spaces(20) + core::text::left(description, 70);
    if (std::size_t n = core::text::len(line); n < 71) line += spaces(71 - n);
    return line + std::string(charge);
}

void PrintReceiptHeader(const settings::ReceiptTexts& store) {
    print::Printer& p = print::printer();
    p.FontSize = 13;
    p.print("  " + store.header[0]);
    p.FontSize = 11;
    p.print("      " + store.header[1]);
    p.print("      " + store.header[2]);
}

// The amounts are read whole, thousands separators included: a plan of 1,000.00 is a thousand.
// The store settings keep a blank note as "-": the plan notes leave it out, the first two print it.
void PrintReceiptNotes(const settings::ReceiptTexts& store, std::string_view subtotal) {
    print::Printer& p = print::printer();
    p.FontName = "MS Sans Serif";
    if (store.printFirstNotes) {
        for (const std::string& note : store.firstNotes)
            if (!note.empty()) p.print(note);
    }
    // An unreadable plan or subtotal counts as zero.
    core::Money plan = core::Money::parse(store.plan).value_or(core::Money{});
    core::Money amount = core::Money::parse(subtotal).value_or(core::Money{});
    // Plan notes need the subtotal strictly above the plan: with a plan of 100.00, a subtotal of
    // exactly 100.00 prints none.
    if (!(plan < amount)) return;
    for (const std::string& note : store.planNotes)
        if (!note.empty() && note != "-") p.print(note);
}

}  // namespace pelk::folio
