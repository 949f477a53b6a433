#pragma once
// The battleground catalogue: for each province, the scene templates a battle there may be
// fought on. A template is named by its registered template name.

#include <string>
#include <vector>

#include "engine/core/resources.h"

enum class Province : int;

class MapDatabase : public engine::Asset {
 public:
  std::vector<std::string> Vaviru_Battlegrounds;
  std::vector<std::string> Everia_Battlegrounds;
  std::vector<std::string> Scorched_Battlegrounds;
  std::vector<std::string> Uzir_Battlegrounds;
  std::vector<std::string> Boss_Battlegrounds;
  std::vector<std::string> Arena_Battlegrounds;

  // A battleground of the province, uniformly at random over its whole list (the Tutorial uses
  // Vaviru's); empty for a province without a list, or an empty list.
  std::string GetMap(Province boardMap) const;

  void Read(engine::JsonReader& reader) override;
};

// Registers the MapDatabase asset type, so a battleground catalogue can be loaded by path.
void RegisterMapDatabaseType();
