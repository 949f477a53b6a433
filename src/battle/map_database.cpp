#include "battle/map_database.h"

#include "engine/core/json_reader.h"
#include "engine/core/random.h"
#include "foundation/types/campaign_types.h"

std::string MapDatabase::GetMap(Province boardMap) const {
  const std::vector<std::string>* list = nullptr;
  switch (boardMap) {
    case Province::Vaviru:
    case Province::Tutorial: list = &Vaviru_Battlegrounds; break;
    // Everia battles are fought on Everia's own battlegrounds, which the database carries.
    case Province::Everia: list = &Everia_Battlegrounds; break;
    case Province::Scorched_Lands: list = &Scorched_Battlegrounds; break;
    case Province::Uzir: list = &Uzir_Battlegrounds; break;
    case Province::Boss: list = &Boss_Battlegrounds; break;
    case Province::Arena: list = &Arena_Battlegrounds; break;
    default: return {};
  }
  // Every entry of the list can be picked: the bound is the list's length (upper end excluded).
  if (list->empty()) return {};
  return (*list)[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(list->size())))];
}

void MapDatabase::Read(engine::JsonReader& r) {
  r.Read("Vaviru_Battlegrounds", Vaviru_Battlegrounds);
  r.Read("Everia_Battlegrounds", Everia_Battlegrounds);
  r.Read("Scorched_Battlegrounds", Scorched_Battlegrounds);
  r.Read("Uzir_Battlegrounds", Uzir_Battlegrounds);
  r.Read("Boss_Battlegrounds", Boss_Battlegrounds);
  r.Read("Arena_Battlegrounds", Arena_Battlegrounds);
}

void RegisterMapDatabaseType() {
  engine::AssetTypes::Register("MapDatabase", [] { return std::make_unique<MapDatabase>(); });
}
