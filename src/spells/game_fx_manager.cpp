/*
 * Resolves map pictures and effect templates to names the engine can use, and places copies of the
 * effects. LoadContent copies picture names from a content asset into the manager's fields; the
 * icon and border getters then choose a field by node, quest or province, and Pick fills an empty
 * one from the art map or with a placeholder. Template getters go through LoadTemplate, which
 * caches a path once it is registered and gives an empty string until then. Missing pictures and
 * templates are each logged once per manager. The static Instance lets IconOf answer even when no
 * manager exists.
 */
#include "spells/game_fx_manager.h"

#include <functional>
#include <string>
#include <vector>

#include "engine/core/json_reader.h"
#include "engine/core/kept_ref.h"
#include "engine/core/scene.h"
#include "foundation/log/game_log.h"
#include "foundation/presentation/art.h"
#include "foundation/presentation/global_settings.h"
#include "foundation/types/campaign_types.h"

// Set by Awake and cleared by OnDestroy, so it can be null; IconOf tests it before use.
engine::KeptRef<GameFXManager> GameFXManager::Instance;

// ---- content ----

void GameFXContent::Read(engine::JsonReader& r) {
// The field list is expanded into one read per picture, with the member's name as its key. The set
// of known names below comes from the same list, so a field added there is both read and
// recognised.
#define GAME_FX_READ(n) r.Read(#n, n);
  GAME_FX_SPRITES(GAME_FX_READ)
#undef GAME_FX_READ
  // A misspelt field would leave its icon on the placeholder without a word.
  static const std::unordered_set<std::string> known = {
#define GAME_FX_NAME(n) #n,
      GAME_FX_SPRITES(GAME_FX_NAME)
#undef GAME_FX_NAME
  };
  // "type" is let through although it is no picture field. Any other unknown key is reported and
  // the rest of the asset still counts.
  for (const std::string& key : r.Keys())
    if (key != "type" && !known.count(key)) r.Problem(key, "no such field of the visual-effect content; ignored");
}

void GameFXContent::RegisterAssetType() {
  // The check makes repeated calls harmless, which LoadContent relies on because it registers the
  // type at every load.
  if (!engine::AssetTypes::IsRegistered(TYPE))
    engine::AssetTypes::Register(TYPE, [] { return std::make_unique<GameFXContent>(); });
}

// Returns true once the asset has been read, even if some of its fields are empty. On false no
// picture field has been touched, so an earlier load stays in force.
bool GameFXManager::LoadContent(std::string_view path) {
  GameFXContent::RegisterAssetType();
  // The existence test needs the file's extension while Load takes the path without it: for
  // "fx/map" the test looks for "fx/map.json".
  const std::string file = std::string(path) + ".json";
  if (!engine::Resources::Exists(file)) {
    GameLog::Warning("No visual-effect content \"" + std::string(path) +
                     "\": map icons and hex borders show placeholders");
    return false;
  }
  auto content = engine::Resources::Load<GameFXContent>(path);
  if (!content) {
    GameLog::Error("Visual-effect content \"" + std::string(path) + "\" could not be read as " + GameFXContent::TYPE +
                   "; its pictures are left as they were");
    return false;
  }
  // A field the asset leaves out or gets wrong keeps the picture the component already had.
#define GAME_FX_COPY(n) \
  if (!content->n.empty()) n = content->n;
  GAME_FX_SPRITES(GAME_FX_COPY)
#undef GAME_FX_COPY
  return true;
}

// ---- lifetime ----

void GameFXManager::Awake() { Instance = this; }

void GameFXManager::OnDestroy() {
  // If a second manager woke after this one, Instance already points to the newer one, and
  // destroying the older must not clear it.
  if (Instance == this) Instance = nullptr;
}

// ---- templates ----

const std::string& GameFXManager::LoadTemplate(std::string& cache, const char* folder, const char* name) {
  // The cache belongs to one template getter and holds a path, not a loaded object. Once filled it
  // is returned without asking the registry again.
  if (!cache.empty()) return cache;
  std::string path = std::string(ROOT) + folder + name;
  if (!engine::Templates::IsRegistered(path)) {
    // Logged once per name: effects are asked for every frame by some users, and a missing one
    // is a content gap, not a new fault each time.
    if (_missingLogged.insert(path).second) GameLog::Warning("Visual-effect template not found: " + path);
    // Leaving the cache empty means the next call looks again, so a template registered later is
    // still found. Callers must take an empty string as "no effect".
    return cache;  // still empty
  }
  // The path is moved away here, which is why the log line below is put together from folder and
  // name.
  cache = std::move(path);
  GameLog::Normal(std::string("Loaded ") + folder + name);
  return cache;
}

// clang-format off
#define GAME_FX_DEFINE(prop, folder, name) \
  const std::string& GameFXManager::prop() { return LoadTemplate(_##prop, folder, name); }
// clang-format on
GAME_FX_TEMPLATES(GAME_FX_DEFINE)
#undef GAME_FX_DEFINE

engine::GameObject* GameFXManager::GetNodeHoverParticles() {
  // One copy is shared by all callers, so moving or hiding it affects each of them. Unlike the
  // copies made by Place, it is given no timed destruction.
  if (_nodeHoverParticles) return _nodeHoverParticles.get();
  const std::string& templ = NodeFX_Hover();
  // A failure here or in the copying below stores nothing, so a later call tries again; until then
  // callers get null.
  if (templ.empty()) return nullptr;
  engine::GameObject* copy = engine::Instantiate(templ);
  if (!copy) return nullptr;
  copy->transform()->SetPosition(engine::Vector3(0, 0, 0));
  copy->transform()->SetRotation(engine::Quaternion());
  _nodeHoverParticles = copy;
  return copy;
}

// ---- pictures and materials ----

std::string GameFXManager::Pick(const std::string& field, const char* fieldName) const {
  // The content's own picture wins over the art map. The field name serves as art map key, log key
  // and placeholder name alike.
  if (!field.empty()) return field;
  // The art map gives the library's pictures by the field's name; only a field neither fills is a gap.
  if (auto art = Art::Icon(fieldName)) return *art;
  // insert reports whether the name was new, so a field asked for many times is logged at the
  // first gap only. The placeholder is returned each time.
  if (_emptyLogged.insert(fieldName).second)
    GameLog::Warning(std::string("Visual-effect content has no ") + fieldName + "; a placeholder stands in");
  return GlobalSettings::PlaceholderSprite(fieldName);
}

// Passes a member along with its own spelling. That spelling is also the content key and the art
// map name, so renaming a field means renaming it in all of these places.
#define ICON(n) Pick(n, #n)

std::string GameFXManager::GetGauntletNodeIconImg(GauntletNodeType ni, NodeBattleID bt, bool chestBattle,
                                                  bool shrineBattle) const {
  using T = GauntletNodeType;
  // Battle kind and the two flags matter only to the monster cases; other nodes ignore them. An
  // elite in an Assault with both flags set gets the chest icon, while an elite in a Breach gets
  // the Breach icon whatever the flags say.
  switch (ni) {
    case T::Monster:
    case T::CustomMonster:
      if (bt == NodeBattleID::Breach) return ICON(GauntletNodeIcon_Monster_Breach);
      if (bt == NodeBattleID::Defense) return ICON(GauntletNodeIcon_Monster_Defense);
      return ICON(GauntletNodeIcon_Monster);
    case T::MonsterElite:
    case T::CustomEliteMonster:
      if (bt == NodeBattleID::Breach) return ICON(GauntletNodeIcon_MonsterElite_Breach);
      if (bt == NodeBattleID::Defense) return ICON(GauntletNodeIcon_MonsterElite_Defense);
      // A chest outranks a shrine when a battle offers both.
      if (bt == NodeBattleID::Assault && chestBattle) return ICON(GauntletNodeIcon_MonsterElite_Chest);
      if (bt == NodeBattleID::Assault && shrineBattle) return ICON(GauntletNodeIcon_MonsterElite_Shrine);
      return ICON(GauntletNodeIcon_MonsterElite);
    case T::WorldEvent_MonsterBoss:
    case T::Vekor: return ICON(GauntletNodeIcon_MonsterBoss);
    case T::Village: return ICON(GauntletNodeIcon_Merchant);
    case T::Forge: return ICON(GauntletNodeIcon_Forge);
    case T::Event:
    case T::Quest:
    case T::Event_HeroQuest: return ICON(GauntletNodeIcon_Event);
    case T::Capital:
    case T::Mentor:
    case T::Trader:
    case T::Town: return ICON(GauntletNodeIcon_Capital);
    case T::Start: return ICON(GauntletNodeIcon_Start);
    case T::HeroBattle: return ICON(GauntletNodeIcon_WorldEvent);
    case T::LootCache: return ICON(GauntletNodeIcon_LootCache);
    case T::Waypoint: return ICON(GuantletNodeIcon_Waypoint);
    case T::Harbor: return ICON(GuantletNodeIcon_Harbor);
    case T::Landmark: return ICON(GauntletNodeIcon_Quest);
    case T::MonsterSuperElite:
    case T::WorldEvent_SuperElite:
    case T::ShardEvent: return ICON(GauntletNodeIcon_ShardEvent);
    case T::Camp: return ICON(GauntletNodeIcon_Camp);
    case T::Night: return ICON(GauntletNodeIcon_Question);
    case T::Rift: return ICON(GauntletNodeIcon_Rift);
    case T::Explore: return ICON(GauntletNodeIcon_Explore);
    case T::Shrine: return ICON(GauntletNodeIcon_Shrine);
    case T::Outpost: return ICON(GauntletNodeIcon_Outpost);
    case T::Oracle: return ICON(GauntletNodeIcon_Oracle);
    case T::Alchemist: return ICON(GauntletNodeIcon_Alchemist);
    case T::Trainer: return ICON(GuantletNodeIcon_Trainer);
    case T::Hazard_Vaviru_SnakePit:
    case T::Hazard_Vaviru_WanderingSpirits:
    case T::Hazard_Vaviru_SpiderWebs:
    case T::Hazard_Uzir_BandofTheives:
    case T::Hazard_Uzir_QuickSand:
    case T::Hazard_Uzir_SandStorm: return ICON(GuantletNodeIcon_Hazard);
    case T::Portal: return ICON(GauntletNodeIcon_Portal);
    case T::Pick3: return ICON(GauntletNodeIcon_Cards);
    case T::FreeCards: return ICON(GauntletNodeIcon_FreeCards);
    // A node type added without a case here ends up with the transparent icon, and nothing is
    // logged about it.
    default: break;
  }
  // A node without an icon of its own shows the transparent icon rather than nothing.
  if (GlobalSettings* gs = GlobalSettings::Instance()) return gs->Sprite("StatusIcon_Transparent");
  // Reached only when there are no global settings to ask for the transparent icon.
  return GlobalSettings::PlaceholderSprite("StatusIcon_Transparent");
}

// Pairs a pointer to member with the field's name, so an icon can be chosen before it is known
// whether a manager exists to read it from.
#define ICON_FIELD(n) \
  IconField { &GameFXManager::n, #n }

GameFXManager::IconField GameFXManager::WorldEventMapIconField(QuestType subType) {
  switch (subType) {
    case QuestType::HeroBattle: return ICON_FIELD(WorldEventIcon_HeroBattle);
    case QuestType::WorldEvent_BossBattle: return ICON_FIELD(WorldEventIcon_Boss_Aranax);
    case QuestType::WorldEvent_Assault: return ICON_FIELD(WorldEventIcon_Assult);
    case QuestType::WorldEvent_HoldTheLine: return ICON_FIELD(WorldEventIcon_HoldTheLine);
    // Quest types not listed share the boss node's icon.
    default: return ICON_FIELD(GauntletNodeIcon_MonsterBoss);
  }
}

std::string GameFXManager::GetWorldEventMapIcon(QuestType subType) const {
  const IconField icon = WorldEventMapIconField(subType);
  // The member pointer is applied to this manager, and Pick then follows the same fallbacks as for
  // node icons.
  return Pick(this->*icon.field, icon.name);
}

std::string GameFXManager::IconOf(IconField icon) {
  // With a manager the answer may come from its content or the art map; without one it is the
  // placeholder straight away, and the art map is not asked.
  if (Instance) return Instance->Pick(Instance->*icon.field, icon.name);
  return GlobalSettings::PlaceholderSprite(icon.name);
}

// A province without a border of its own takes the general one. Discovered borders follow the same
// division, so a province given its own picture needs a case in both methods.
std::string GameFXManager::GetUndiscoveredNodeBorder(Province prov) const {
  switch (prov) {
    case Province::Vaviru: return ICON(HexMat_undiscovered_vaviru);
    case Province::Scorched_Lands: return ICON(HexMat_undiscovered_scorchedLands);
    case Province::Uzir: return ICON(HexMat_undiscovered_uzir);
    default: return ICON(HexMat_undiscovered);
  }
}

std::string GameFXManager::GetDiscoveredNodeBorder(Province prov) const {
  switch (prov) {
    case Province::Vaviru: return ICON(HexMat_discovered_vaviru);
    case Province::Scorched_Lands: return ICON(HexMat_discovered_scorchedLands);
    case Province::Uzir: return ICON(HexMat_discovered_uzir);
    default: return ICON(HexMat_discovered);
  }
}

#undef ICON

// ---- the board's effect requests ----

engine::GameObject* GameFXManager::Place(const std::string& templ, const engine::Vector3& position,
                                         const engine::Quaternion& rotation) {
  // An empty name is what a template getter returns for an unregistered effect, so a missing
  // effect ends here as null and not as a failed copy.
  if (templ.empty()) return nullptr;
  engine::GameObject* copy = engine::Instantiate(templ);
  if (!copy) return nullptr;
  copy->transform()->SetPosition(position);
  copy->transform()->SetRotation(rotation);
  // A one-shot effect: a long battle would otherwise pile up every swap and smoke it showed.
  engine::Destroy(copy, EFFECT_LIFETIME_SECS);
  // The pointer is good only until the timed destruction, so a caller should not keep it beyond
  // EFFECT_LIFETIME_SECS.
  return copy;
}

namespace {

// The list is created at first use, so it does not depend on the order in which static objects are
// set up.
std::vector<std::function<void()>>& InstalledFXLinks() {
  static std::vector<std::function<void()>> undo;
  return undo;
}

template <class Link, class Answer>
void SetLink(Link& link, Answer answer) {
  if (link) return;
  link = answer;
  Link* where = &link;
  InstalledFXLinks().push_back([where] { *where = nullptr; });
}

}  // namespace

void InstallGameFXManagerLinks() {}

// Runs the stored undo steps newest first and then empties the list, so a second call finds
// nothing to undo.
void UninstallGameFXManagerLinks() {
  auto& undo = InstalledFXLinks();
  for (auto it = undo.rbegin(); it != undo.rend(); ++it) (*it)();
  undo.clear();
}
