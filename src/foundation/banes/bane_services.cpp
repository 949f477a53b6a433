#include "foundation/banes/bane_services.h"

BaneServices& BaneServices::Get() {
  static BaneServices services;
  return services;
}

void BaneServices::Reset() { Get() = BaneServices{}; }
