/*
 * Connects the amount rules of settings/amounts to the screens. Each reader runs a text or a held
 * box through a rule. On a refusal it builds one sentence from the box's name, the text and the
 * rule's reason, and shows it as an exclamation box. The box helpers keep a held AmountBox in step
 * with its text box: a text equal to what the held box already shows is not read again, so money
 * the screen wrote stays exactly as written.
 */
#include "settings/amount_boxes.h"

#include <string>
#include <utility>

#include "platform/core/money.h"
#include "platform/ui/ui.h"
#include "settings/amounts.h"
#include "settings/tax.h"

namespace pelk::settings {

// With what "The rate", text "abc", why "is not an amount" and the default nothingDone, the clerk
// reads: The rate "abc" is not an amount. Please type it again; nothing was posted.
void tellRefused(std::string_view what, std::string_view text, std::string_view why, std::string_view nothingDone) {
    ui::MsgBox(std::string(what) + " \"" + std::string(text) + "\" " + std::string(why) + ". Please type it again; " +
                   std::string(nothingDone) + ".",
               ui::kExclamation);
}

std::optional<core::Money> readAmountBox(std::string_view text, std::string_view what, AmountRule rule,
                                         std::string_view nothingDone) {
    AmountRead read = readAmountText(text, rule);
    if (!read.amount) tellRefused(what, text, read.why, nothingDone);
    return read.amount;
}

std::optional<core::Money> useAmount(const AmountBox& box, std::string_view what, AmountRule rule,
                                     std::string_view nothingDone) {
    // The refusal quotes shown(), which gives back the clerk's own text whenever one was typed.
    AmountRead read = box.under(rule);
    if (!read.amount) tellRefused(what, box.shown(), read.why, nothingDone);
    return read.amount;
}

void readAmountInto(const ui::TextBox& box, AmountBox& held, AmountRule rule) {
    // Re-reading a text the screen wrote from the held money would replace that money with
    // whatever its formatted text parses to.
    if (box.text() != held.shown()) held = AmountBox::typed(box.text(), rule);
}

void showAmount(ui::TextBox& box, AmountBox& held, AmountBox now) {
    held = std::move(now);
    box.setText(held.shown());
}

bool readTotalInto(ui::TextBox& box, AmountBox& held) {
    if (box.text() != held.shown()) held = AmountBox::written(box.text());
    if (!held.amount()) return false;
    // Building a box from the amount rounds it to the cent and formats it. When that formatted
    // text already matches the box, nothing is rewritten and false is returned.
    AmountBox shown(*held.amount());
    if (shown.shown() == box.text()) return false;
    // Rewriting the box fires its change again, and that pass finds the text equal to
    // held.shown(), so it stops there.
    showAmount(box, held, shown);
    return true;
}

std::optional<long long> readWholeBox(std::string_view text, std::string_view what, long long least, long long most) {
    WholeRead read = readWholeText(text, least, most);
    if (!read.number) tellRefused(what, text, read.why, "nothing was posted");
    return read.number;
}

std::string tooLargeWords(std::string_view what, std::string_view nothingDone) {
    return std::string(what) + " is too large to be posted; " + std::string(nothingDone) + ".";
}

void tellTooLarge(std::string_view what, std::string_view nothingDone) {
    ui::MsgBox(tooLargeWords(what, nothingDone), ui::kExclamation);
}

void tellWrongRate(const StoredRate& rate) {
    ui::MsgBox("The " + rate.name + " \"" + rate.text +
                   "\" kept in the store settings is not a rate from 0 to 1, so no tax is worked out from it and "
                   "nothing is posted with it. Please correct it on the store settings screen.",
               ui::kExclamation);
}

}  // namespace pelk::settings
