#include "foundation/histories/history_services.h"

HistoryServices& HistoryServices::Get() {
  static HistoryServices services;
  return services;
}

void HistoryServices::Reset() { Get() = HistoryServices{}; }
