#pragma once
// The worksheet the two workbook readers fill, within the caller's limits: every row and cell
// slot made (a gap makes empty ones) and every byte of text kept is counted, and a sheet that
// would grow beyond a limit is refused. Shared by the zipped XML and the binary readers only.

#include <cstdint>
#include <string>
#include <utility>

#include "engine/serial/xlsx.h"

namespace engine::sheet_detail {

class SheetBuilder {
 public:
  explicit SheetBuilder(const WorkbookLimits& limits) : limits_(limits) {}

  // False, with the reason in error, once the sheet would grow beyond a limit. Empty text and
  // cells right of the columns kept cost nothing.
  bool Put(uint64_t row, uint64_t column, std::string text, std::string* error) {
    if (text.empty() || column >= limits_.columns) return true;
    auto& rows = book_.rows;
    uint64_t grow = 0;
    if (rows.size() <= row) grow += row + 1 - rows.size();
    const std::size_t cellsNow = rows.size() <= row ? 0 : rows[row].size();
    if (cellsNow <= column) grow += column + 1 - cellsNow;
    if (slots_ + grow > limits_.cells)
      return Refuse(error, "worksheet holds more than " + std::to_string(limits_.cells) + " cells");
    if (text_ + text.size() > limits_.textBytes)
      return Refuse(error, "worksheet holds more than " + std::to_string(limits_.textBytes) + " bytes of text");
    slots_ += grow;
    text_ += text.size();
    if (rows.size() <= row) rows.resize(row + 1);
    auto& cells = rows[row];
    if (cells.size() <= column) cells.resize(column + 1);
    text_ -= cells[column].size();  // a cell given twice keeps its last text
    cells[column] = std::move(text);
    return true;
  }

  // The sheet, ending at its last non-empty row, each row at its last non-empty cell.
  Workbook Take() {
    for (auto& row : book_.rows)
      while (!row.empty() && row.back().empty()) row.pop_back();
    while (!book_.rows.empty() && book_.rows.back().empty()) book_.rows.pop_back();
    return std::move(book_);
  }

 private:
  static bool Refuse(std::string* error, std::string message) {
    if (error) *error = std::move(message);
    return false;
  }
  const WorkbookLimits& limits_;
  Workbook book_;
  uint64_t slots_ = 0, text_ = 0;
};

}  // namespace engine::sheet_detail
