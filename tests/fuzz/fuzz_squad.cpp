// The squad's JSON text, as a saved squad or the shipped one is read: a text is read or refused
// with SquadJsonError, and a squad that was read writes a text that reads back to the same squad.
// The catalogues are a small one in memory: the fixture squad's heroes and cards, a default card
// for any other card ID, and one artifact. Each input gets an application of its own.

#include <map>
#include <memory>
#include <string>

#include "engine/core/application.h"
#include "foundation/assets/artifact_asset.h"
#include "foundation/assets/asset_services.h"
#include "foundation/assets/card_asset.h"
#include "foundation/assets/hero_asset.h"
#include "fuzz/fuzz_targets.h"
#include "persistence/hero_collection.h"
#include "persistence/squad.h"

namespace fuzz {

namespace {

struct Catalogue {
  std::map<std::string, std::shared_ptr<HeroAsset>> heroes;
  std::map<std::string, std::shared_ptr<CardAsset>> cards;
  std::shared_ptr<CardAsset> defaultCard;
  std::shared_ptr<ArtifactAsset> artifact;

  Catalogue() {
    auto card = [](const std::string& id) {
      auto c = std::make_shared<CardAsset>();
      c->ID = id;
      c->name = "Card " + id;
      return c;
    };
    for (const char* id : {"48aa9329-7693-41ee-bc61-7843408646c3", "3fe90a7b-c6e2-450f-91d5-e9eb3fe9b53c",
                           "7d1c2a40-5b9e-4e61-9a43-0c8f6e2b1a08"})
      cards[id] = card(id);
    defaultCard = card("default");
    for (const char* id : {"a2f0c6d4-1b3e-4c5a-9d7f-8e6b5a4c3d01", "a2f0c6d4-1b3e-4c5a-9d7f-8e6b5a4c3d02"}) {
      auto h = std::make_shared<HeroAsset>();
      h->ID = id;
      h->name = id;
      HeroAsset::MonsterCard e;
      e.Card = cards.begin()->second;
      h->MonsterCards.push_back(e);
      heroes[id] = h;
    }
    artifact = std::make_shared<ArtifactAsset>();
    artifact->ID = "artifact-1";
  }

  // The squad's lookups, installed again for each input's application.
  void Install() {
    // The roster of this input's application holds the heroes (in memory: no account is signed in).
    for (const auto& [id, hero] : heroes) HeroCollection::Instance().Unlock(hero);
    AssetServices::Get().CardFromID = [this](const std::string& id, bool) {
      auto it = cards.find(id);
      return it == cards.end() ? defaultCard : it->second;
    };
    AssetServices::Get().ArtifactFromID = [this](const std::string& id) -> std::shared_ptr<ArtifactAsset> {
      return id == artifact->ID ? artifact : nullptr;
    };
  }
};

}  // namespace

int Squad(const uint8_t* data, size_t size) {
  static Catalogue catalogue;
  engine::ApplicationOptions options;
  options.dataPath = ScratchFolder() + "/squad-data";
  options.contentPath = ScratchFolder() + "/squad-content";
  engine::Application app(options);
  catalogue.Install();
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::shared_ptr<::Squad> squad;
  try {
    squad = ::Squad::FromJson("Fuzz", text);
  } catch (const SquadJsonError&) {
    return 0;
  }
  const std::string written = squad->ToJson();
  std::shared_ptr<::Squad> again;
  try {
    again = ::Squad::FromJson("Fuzz", written);
  } catch (const SquadJsonError&) {
    Check(false, "a squad's own text reads back");
  }
  Check(again->ToJson() == written, "a squad's text reads back to the same squad");
  return 0;
}

}  // namespace fuzz

SHARDLANE_FUZZ_ENTRY(fuzz::Squad)
