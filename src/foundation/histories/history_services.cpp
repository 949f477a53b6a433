#include "foundation/histories/history_services.h"

namespace {
// Made when the program starts, so every answer is in the table of boundary answers from the
// start, asked or not.
HistoryServices g_services;
}  // namespace

HistoryServices& HistoryServices::Get() { return g_services; }

void HistoryServices::Reset() { boundary::ClearGroup("HistoryServices"); }
