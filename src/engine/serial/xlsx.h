#pragma once
// Reads the first worksheet of a spreadsheet workbook as rows of text cells. Two formats are
// understood, recognised by their content (not by a file name): the zipped XML workbook (starts
// with the zip signature "PK") and the older binary workbook inside an OLE2 compound file (starts
// with D0 CF 11 E0). Cells keep their column: a gap in a row reads as "" cells, so column C is
// always rows[r][2]. Numbers come back as their text, rich-text runs joined into one string.
// A malformed or unknown workbook is answered with an error text, never a crash.

#include <optional>
#include <string>
#include <vector>

namespace engine {

struct Workbook {
  // rows[r][c]: the text of the cell at row r, column c (both from 0); rows may differ in length,
  // each ends at its last non-empty cell. Rows before the first used one are kept as empty rows.
  std::vector<std::vector<std::string>> rows;
};

// The first worksheet of the workbook in bytes. On failure answers nullopt and, when error is
// given, sets it to a readable reason.
std::optional<Workbook> ReadFirstSheet(const std::vector<unsigned char>& bytes, std::string* error = nullptr);

}  // namespace engine
