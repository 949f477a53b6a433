#include "campaign/run/run_links.h"

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "campaign/hero_collection.h"
#include "campaign/placeholders/hero_collection_placeholder.h"
#include "campaign/run/run_state_links.h"
#include "campaign/squad.h"
#include "engine/core/object.h"
#include "engine/core/resources.h"
#include "foundation/assets/asset_services.h"
#include "foundation/assets/card_asset.h"
#include "foundation/assets/collection_assets.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/content/content_index.h"
#include "foundation/log/game_log.h"
#include "spells/game_fx_manager.h"
#include "spells/spell_effect_base.h"

namespace {

constexpr const char* CARD_INDEX_PATH = "Indexes/Cards";
constexpr const char* DEFAULT_CARD_PATH = "Card Importer/System/Default Card/Card/Default Card";

// The card catalogue: every card the card index names ("name@id@folder" per line), by id and
// by asset name, read once per install. A line naming no card is reported with its number.
struct CardCatalogue {
  std::map<std::string, std::string> pathById, pathByName;

  static CardCatalogue& Shared() {
    static CardCatalogue catalogue;
    return catalogue;
  }
  void Read() {
    pathById.clear();
    pathByName.clear();
    TextResource index = TextResource::Load(CARD_INDEX_PATH);
    for (const ContentIndexLine& line : ParseContentIndex(index.text)) {
      if (line.fields.size() < 3) {
        GameLog::Error(std::string("Card index, line ") + std::to_string(line.number) + ": a record needs name, id and folder");
        continue;
      }
      const std::string& name = line.fields[0];
      std::string path = "Card Importer/" + line.fields[2] + "/" + name + "/Card/" + name;
      pathById[line.fields[1]] = path;
      pathByName[name] = std::move(path);
    }
  }
  // A copy of the card at the path; when the path names none, a copy of the default card if
  // asked for (a miss, logged), else null.
  static std::shared_ptr<CardAsset> CopyOf(const std::string* path, const std::string& key, bool returnDefault) {
    std::shared_ptr<CardAsset> card = path ? engine::Resources::Load<CardAsset>(*path) : nullptr;
    if (card) return card->Clone();
    if (!returnDefault) return nullptr;  // a question (is there an upgrade?), not a miss
    GameLog::Error("Card catalogue: no card " + key + "; the default card stands in");
    auto fallback = engine::Resources::Load<CardAsset>(DEFAULT_CARD_PATH);
    return fallback ? fallback->Clone() : nullptr;
  }
  static const std::string* Find(const std::map<std::string, std::string>& table, const std::string& key) {
    auto it = table.find(key);
    return it == table.end() ? nullptr : &it->second;
  }
};

class RunLinksOwner : public engine::Component {
 protected:
  void OnDestroy() override { run_links::Uninstall(); }
};

}  // namespace

namespace run_links {

void Install(engine::GameObject* root) {
  if (!HeroCollectionPlaceholder::All) {
    HeroCollectionPlaceholder::All = hero_collection::All;
    HeroCollectionPlaceholder::FromID = hero_collection::FromID;
    HeroCollectionPlaceholder::FromName = hero_collection::FromName;
  }
  AssetServices& services = AssetServices::Get();
  if (!services.CardFromID) {
    CardCatalogue::Shared().Read();
    services.CardFromID = [](const std::string& id, bool returnDefault) {
      return CardCatalogue::CopyOf(CardCatalogue::Find(CardCatalogue::Shared().pathById, id), "with id " + id, returnDefault);
    };
    services.CardFromName = [](const std::string& name, bool returnDefault) {
      return CardCatalogue::CopyOf(CardCatalogue::Find(CardCatalogue::Shared().pathByName, name), "named " + name, returnDefault);
    };
  }
  InstallSquadLinks();
  InstallRunStateLinks();
  InstallGameFXManagerLinks();
  if (root && !root->GetComponent<RunLinksOwner>()) root->AddComponent<RunLinksOwner>();
}

void Uninstall() {
  UninstallGameFXManagerLinks();
  UninstallRunStateLinks();
  UninstallSquadLinks();
  HeroCollectionPlaceholder::All = nullptr;
  HeroCollectionPlaceholder::FromID = nullptr;
  HeroCollectionPlaceholder::FromName = nullptr;
  AssetServices::Get().CardFromID = nullptr;
  AssetServices::Get().CardFromName = nullptr;
}

}  // namespace run_links
