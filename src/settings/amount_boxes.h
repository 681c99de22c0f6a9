#pragma once

#include <optional>
#include <string>
#include <string_view>

// readAmountBox's rule is written in braces, by its default here and by callers naming no type, so
// its header comes with this one; iwyu sees no use of it.
#include "settings/amounts.h"  // IWYU pragma: export

namespace pelk::ui {
class TextBox;
}

namespace pelk::settings {
struct StoredRate;
}

namespace pelk::core {
class Money;
}

namespace pelk::settings {

// The screens' side of the amount rule: they tell the clerk what the rule refused.

// The clerk is told that a typed text (`what` "\"text\"" `why`) was refused, and what was not done
// for it ("nothing was posted").
void tellRefused(std::string_view what, std::string_view text, std::string_view why, std::string_view nothingDone);

// An amount box read by the amount rule. A text the rule refuses is told to the clerk, naming
// the box (`what`: "The rate", "The amount received"), and nothing is to be posted.
// `nothingDone` says what did not happen ("nothing was printed" where a box is only printed).
std::optional<core::Money> readAmountBox(std::string_view text, std::string_view what, AmountRule rule = {},
                                         std::string_view nothingDone = "nothing was posted");

// An amount box's amount where it is used, held to `rule`: a text the rule refuses is told to the
// clerk as readAmountBox tells it, in the words the clerk typed.
std::optional<core::Money> useAmount(const AmountBox& box, std::string_view what, AmountRule rule = {},
                                     std::string_view nothingDone = "nothing was posted");

// An amount box's text read into its money by `rule` when the box changes, unless the screen wrote
// it from that money.
void readAmountInto(const ui::TextBox& box, AmountBox& held, AmountRule rule = {.wholeCents = true});

// A box written from its money; its change then finds the text the money shows and leaves the
// money as it is.
void showAmount(ui::TextBox& box, AmountBox& held, AmountBox now);

// A box of totals that changed: its text read into its money as the screens show amounts, unless
// the screen wrote it from that money, and shown formatted; a text that is no amount stays as it
// is. True when the box was rewritten, whose change has then done the rest.
bool readTotalInto(ui::TextBox& box, AmountBox& held);

// A count box (nights) read by readWholeText: a text it refuses is told, naming the box, and
// nothing is to be posted.
std::optional<long long> readWholeBox(std::string_view text, std::string_view what, long long least, long long most);

// The clerk is told that an amount worked out from the boxes (`what`) is too large for the books;
// the words alone, for a screen that tells them with more.
void tellTooLarge(std::string_view what, std::string_view nothingDone = "nothing was posted");
std::string tooLargeWords(std::string_view what, std::string_view nothingDone = "nothing was posted");

// The clerk is told that a rate the store settings hold cannot be read, so no tax is worked out
// from it and nothing is posted, and where it is corrected.
void tellWrongRate(const StoredRate& rate);

}  // namespace pelk::settings
