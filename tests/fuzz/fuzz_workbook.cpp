// The workbook reader with the limits every caller gets, and with the localizer's two columns.

#include <vector>

#include "engine/serial/xlsx.h"
#include "fuzz/fuzz_targets.h"

namespace fuzz {

// Copies the input once, then reads it afresh under a wide and a narrow column limit; a refusal
// under one still lets the other run.
int Workbook(const uint8_t* data, size_t size) {
  const std::vector<unsigned char> bytes(data, data + size);
  for (std::size_t columns : {std::size_t{16384}, std::size_t{2}}) {
    engine::WorkbookLimits limits;
    limits.columns = columns;
    std::string error;
    auto book = engine::ReadFirstSheet(bytes, &error, limits);
    Check(book.has_value() != !error.empty(), "a workbook is read, or refused with a reason");
    if (!book) continue;
    // Each row counts as one slot besides its cells, so empty rows also use up the cell limit:
    // three rows of two cells make 9.
    std::size_t slots = book->rows.size(), text = 0;
    for (const auto& row : book->rows) {
      Check(row.size() <= columns, "no cell beyond the columns asked for");
      slots += row.size();
      for (const auto& cell : row) text += cell.size();
    }
    Check(slots <= limits.cells && text <= limits.textBytes, "the sheet stays within its limits");
  }
  return 0;
}

}  // namespace fuzz

SHARDLANE_FUZZ_ENTRY(fuzz::Workbook)
