#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// escposDocument's default printer is made here, which takes the whole type; iwyu sees a reference.
#include "platform/print/printers.h"  // IWYU pragma: keep

namespace pelk::print {
struct PrintedLine;
}

namespace pelk::print {

// What a receipt printer (ESC/POS) gets for one ended document, laid out for its roll
// (layOutForRoll in its Columns): ESC @ to start clean, then each line in the first code page
// that holds all of it (ESC t where the page changes), else in the printer's double-byte mode
// (FS & ... FS .) when its DoubleByte names one that holds it, else as a raster image of the
// line (GS v 0), which every such printer prints; bold (ESC E) and double size (GS !) as laid
// out, each line ended by a line feed; then a feed and a cut, so that two copies never run
// together.
std::string escposDocument(const std::vector<PrintedLine>& lines, const PrinterInfo& printer = {});

// The ESC t numbers of the code pages a receipt printer is driven in, in the order tried.
struct CodePage {
    int number;
    const char* name;
};
std::vector<CodePage> escposCodePages();

// The double-byte modes a receipt printer's line may name ("GB18030", "GBK", "GB2312", "BIG5"),
// in any case.
bool isDoubleByteMode(std::string_view name);

// What ends a command or character that a printer got only `written` bytes of, of the bytes
// `sent`, and leaves its double-byte mode: after it, the printer's next byte starts a command.
std::string escposCompletion(std::string_view sent, std::size_t written);
// What a printout starts with after one that stopped half-way: the printer cleared and the
// half-printed strip fed out and cut off, so the new one starts on a fresh line of its own.
std::string escposFreshStart();

}  // namespace pelk::print
