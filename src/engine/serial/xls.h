#pragma once
// The binary workbook (.xls: the 97-2003 record format in a compound file), read for
// ReadFirstSheet (xlsx.h), which recognises it by its signature and calls this. Its records are
// outside input: each one's length is checked against what is left of its stream, each shared
// string against what is left of its records, and the sheet is built within the caller's limits.

#include <optional>
#include <string>
#include <vector>

#include "engine/serial/xlsx.h"

namespace engine::sheet_detail {

std::optional<Workbook> ReadXls(const std::vector<unsigned char>& bytes, std::string* error,
                                const WorkbookLimits& limits);

}  // namespace engine::sheet_detail
