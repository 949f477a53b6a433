#pragma once
// Reads the first worksheet of a spreadsheet workbook as rows of text cells, recognising the
// format by its first bytes: the zipped XML workbook (the zip signature "PK"), or the binary
// workbook of the 97-2003 format in a compound file (xls.h, over our own bounded compound-file
// reader, compound_file.h). Cells keep their column: a gap in a row reads as "" cells, so column
// C is always rows[r][2]. Numbers come back as their text (a binary workbook's as the shortest
// text that reads back to the same number), rich-text runs joined into one string. A malformed or
// unknown workbook is answered with an error text, never a crash.
//
// A workbook is outside input, and a few bytes of it can stand for a sheet of a billion cells, so
// what reading it may cost is capped (WorkbookLimits); a workbook beyond a cap is refused whole.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct Workbook {
  // rows[r][c]: the text of the cell at row r, column c (both from 0); rows may differ in length,
  // each ends at its last non-empty cell. Rows before the first used one are kept as empty rows.
  std::vector<std::vector<std::string>> rows;
};

struct WorkbookLimits {
  // Columns kept, from column A: cells further right are skipped, so they cost nothing.
  std::size_t columns = 16384;
  // The workbook's own size, and all of its parts unpacked, together.
  std::size_t fileBytes = 32u << 20;
  std::size_t unpackedBytes = 8u << 20;
  // Rows and cells kept, the empty ones a gap leaves included, and the bytes of their text.
  std::size_t cells = 2u << 20;
  std::size_t textBytes = 32u << 20;
};

// The first worksheet of the workbook in bytes. On failure answers nullopt and, when error is
// given, sets it to a readable reason.
std::optional<Workbook> ReadFirstSheet(const std::vector<unsigned char>& bytes, std::string* error = nullptr,
                                       const WorkbookLimits& limits = {});

}  // namespace engine
