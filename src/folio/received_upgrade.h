#pragma once

#include <string>
#include <string_view>

#include "platform/db/error.h"

namespace pelk::folio {

// The earlier build stored the cash handed over, change included, as a folio's received amount;
// this one stores the cash kept. An open folio stored by the earlier build that was paid beyond
// what it charged is brought to the new meaning once per order book: the cash beyond the total
// went back as change. A folio that charged nothing holds a deposit, which stays whole. Done in
// one unit of work that writes the book's mark, so of two stations starting at once one does it
// and the other finds it done. The business and the training book keep their open-folio rows in
// one table: `otherBook` is the other one, read to tell which rows are this book's (a book that is
// not there holds none). The number of folios brought to the new meaning.
db::Result<int> bringReceivedToCashKept(const std::string& book, const std::string& otherBook,
                                        const std::string& openFolios);

// The mark a book carries once its received amounts mean the cash kept.
inline constexpr std::string_view kMendTable = "tblMend";
inline constexpr std::string_view kReceivedIsCashKept = "Receive is the cash kept";

}  // namespace pelk::folio
