#pragma once
// The registry of shared visual-effect templates that no card owns (map node effects, hero death,
// revival and swap, minions and summons, status loops, boss effects, a few interface effects),
// and of the map's node icons, world-event icons and hex-border materials.
//
// A template is a registered engine template named by its resource path, "Particle FX/" + the
// family folder + the template's name ("Particle FX/Node FX/Particle_Hover"). Each is looked up
// on its first request and kept for the rest of the scene ("Loaded " + folder + name in the log).
// Content may lack one: the request answers "" (no template; Instantiate of "" makes nothing),
// the first miss of each name is logged as a warning, and later requests look again quietly, so a
// template registered later is still found.
//
// The sprites and materials are content paths read from the data asset "GameFX" (type
// "GameFXContent"). A field the content left empty answers the art map's picture of that name
// (content/Art/art.json, where the library's files are named), else the presentation registry's
// placeholder for it (logged once), so a lookup never answers nothing.
//
// The real game makes one per battle or map scene (CreateGameFXManager, game_fx_templates.h),
// with the templates built in code.

#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>

#include "engine/core/kept_ref.h"
#include "engine/core/object.h"
#include "engine/core/resources.h"

enum class GauntletNodeType : int;
enum class NodeBattleID : int;
enum class Province : int;
enum class QuestType : int;

// Property, family folder and template name of every shared template.
#define GAME_FX_TEMPLATES(X)                                                       \
  X(NodeFX_ActivateDelay, "Node FX/", "Particle_ActivateDelay")                    \
  X(NodeFX_CorruptedNext, "Node FX/", "Particle_CorruptedNext")                    \
  X(NodeFX_Corrupted, "Node FX/", "Particle_Corrupted")                            \
  X(NodeFX_CorruptedExplosion, "Node FX/", "Particle_Corrupted_Explosion")         \
  X(NodeFX_CorruptedHit, "Node FX/", "Particle_Rift_Hit")                          \
  X(NodeFX_Rift, "Node FX/", "Particle_Rift")                                      \
  X(NodeFX_Cleanse, "Node FX/", "Particle_Cleanse")                                \
  X(NodeFX_Preview, "Node FX/", "Particle_Preview")                                \
  X(NodeFX_PreviewUnused, "Node FX/", "Particle_Preview_Unused")                   \
  X(NodeFX_Here, "Node FX/", "Particle_Here")                                      \
  X(NodeFX_Quest, "Node FX/", "Particle_Quest")                                    \
  X(NodeFX_Shard_common, "Node FX/", "Particle_Shard_Green")                       \
  X(NodeFX_Shard_rare, "Node FX/", "Particle_Shard_Blue")                          \
  X(NodeFX_Shard_epic, "Node FX/", "Particle_Shard_Purple")                        \
  X(NodeFX_Boss, "Node FX/", "Particle_Boss")                                      \
  X(NodeFX_Hazard_webs, "Node FX/", "Particle_Hazard_Webs")                        \
  X(NodeFX_Hazard_poison, "Node FX/", "Particle_Hazard_Poison")                    \
  X(NodeFX_Hazard_purifyingFloods, "Node FX/", "Particle_Hazard_PurifyingFloods")  \
  X(NodeFX_Hazard_arcaneWinds, "Node FX/", "Particle_Hazard_ArcaneWinds")          \
  X(NodeFX_Hazard_sandStorm, "Node FX/", "Particle_Hazard_SandStorm")              \
  X(NodeFX_Hazard_electricTempest, "Node FX/", "Particle_Hazard_ElectricTempest")  \
  X(NodeFX_Hazard_lavaPit, "Node FX/", "Particle_Hazard_LavaPit")                  \
  X(NodeFX_Hazard_volatileRift, "Node FX/", "Particle_Hazard_VolatileRift")        \
  X(NodeFX_Hover, "Node FX/", "Particle_Hover")                                    \
  X(FXSmokePoof, "Ability FX/", "FX_PF_SmokePoof_NoLoot")                          \
  X(FXGenericPrefab, "Ability FX/", "FX_Generic")                                  \
  X(FXFireballPrefab, "Ability FX/", "FX_Fly_Fireball")                            \
  X(FXHeroSwap, "Ability FX/", "FX_PF_CardLandingDust")                            \
  X(FXHeroDiedFocus, "Ability FX/", "FX_Gen_HeroDied_Heart")                       \
  X(FXHeroDiedFocus_EmptyHeart, "Ability FX/", "FX_Gen_HeroDied_NoHeart")          \
  X(FXHeroRevive, "Ability FX/", "FX_Hero_Revive")                                 \
  X(FXSummonPrefab, "Ability FX/", "FX_Summon_Attack")                             \
  X(FXMinionPulsePrefab, "Ability FX/", "FX_Minion_Pulse")                         \
  X(FXEllusiveSmokePoof, "Ability FX/", "FX_Gen_SmokePoofElusive")                 \
  X(FXItemHitPoof, "Ability FX/", "PS_VFX_ItemHitPoof")                            \
  X(FXBreachExplosionPrefab, "Monster FX/", "FX_Imp_ShardBattleExplosion")         \
  X(FXAranaxStasisLoopPrefab, "Monster FX/", "FX_PF_Aranax_Shield_Loop")           \
  X(FXAranaxLeftTetherLoopPrefab, "Monster FX/", "FX_PF_Aranax_StringLeft_Loop")   \
  X(FXAranaxRightTetherLoopPrefab, "Monster FX/", "FX_PF_Aranax_StringRight_Loop") \
  X(FXEggSackExplosionPrefab, "Monster FX/", "FX_Imp_EggSackExplosion")            \
  X(FXAranaxExplosionPrefab, "Monster FX/", "FX_Imp_AranaxExplosion")              \
  X(FXRaKhzarLightExplosionPrefab, "Monster FX/", "FX_Imp_LightExplosion")         \
  X(FXRaKhzarImmunePrefab, "Monster FX/", "FX_PF_RaKhzar_Shield_Loop")             \
  X(FXRaKhzarLeftBeamPrefab, "Monster FX/", "FX_PF_RaKhzar_BeamLeft_Loop")         \
  X(FXRaKhzarRightBeamPrefab, "Monster FX/", "FX_PF_RaKhzar_BeamRight_Loop")       \
  X(FXBossPassiveRotatePrefab, "Monster FX/", "FX_BossPassiveRotate")              \
  X(FXBlindLoopPrefab, "Generic FX/", "FX_Gen_Loop_Blind")                         \
  X(FXChannelLoopPrefab, "Generic FX/", "FX_Gen_Loop_Channel")                     \
  X(FXStunLoopPrefab, "Generic FX/", "FX_Gen_Loop_Stun")                           \
  X(FXSlowLoopPrefab, "Generic FX/", "FX_Gen_Loop_Slow")                           \
  X(FXHexLoopPrefab, "Generic FX/", "FX_Gen_Loop_Hex")                             \
  X(FXGroundClick_Dirt, "Generic FX/", "FX_PF_GroundClick")                        \
  X(FXDestroyUltCard, "Generic FX/", "FX_DestroyUltCard")                          \
  X(FXSummonDie, "Generic FX/", "FX_Summon_Die")                                   \
  X(NodeGeo_Exclamation, "Generic FX/", "NodeGeo_Exclamation")                     \
  X(NodeGeo_Question, "Generic FX/", "NodeGeo_Question")                           \
  X(NodeGeo_Arrow, "Generic FX/", "NodeGeo_Here")                                  \
  X(FXMapCorruption, "Generic FX/", "FX_Fly_MapCorruption")

// The content's pictures and materials (content paths) and the card-token template name.
// clang-format off
#define GAME_FX_SPRITES(X)                                                                      \
  X(HexMat_undiscovered) X(HexMat_undiscovered_vaviru) X(HexMat_undiscovered_scorchedLands)     \
  X(HexMat_undiscovered_uzir) X(HexMat_discovered) X(HexMat_discovered_vaviru)                  \
  X(HexMat_discovered_scorchedLands) X(HexMat_discovered_uzir) X(HexMat_used) X(HexMat_preview) \
  X(HexMat_blocked) X(HexMat_here) X(HexMat_boss) X(HexMat_corrupted) X(HexMat_highlight)       \
  X(HexMat_cracked) X(CardTokenPrefab)                                                          \
  X(GauntletNodeIcon_Monster) X(GauntletNodeIcon_Monster_Breach) X(GauntletNodeIcon_Monster_Defense) \
  X(GauntletNodeIcon_MonsterElite) X(GauntletNodeIcon_MonsterElite_Breach)                      \
  X(GauntletNodeIcon_MonsterElite_Defense) X(GauntletNodeIcon_MonsterElite_Chest)               \
  X(GauntletNodeIcon_MonsterElite_Shrine) X(GauntletNodeIcon_MonsterBoss) X(GauntletNodeIcon_Merchant) \
  X(GauntletNodeIcon_Alchemist) X(GauntletNodeIcon_Capital) X(GauntletNodeIcon_Camp)            \
  X(GauntletNodeIcon_Cards) X(GauntletNodeIcon_FreeCards) X(GauntletNodeIcon_Event)             \
  X(GauntletNodeIcon_Explore) X(GauntletNodeIcon_Forge) X(GuantletNodeIcon_Harbor)              \
  X(GuantletNodeIcon_Hazard) X(GauntletNodeIcon_LootCache) X(GauntletNodeIcon_Oracle)           \
  X(GauntletNodeIcon_Outpost) X(GauntletNodeIcon_Portal) X(GauntletNodeIcon_Quest)              \
  X(GauntletNodeIcon_Question) X(GauntletNodeIcon_Rift) X(GauntletNodeIcon_ShardEvent)          \
  X(GauntletNodeIcon_Shrine) X(GauntletNodeIcon_Start) X(GuantletNodeIcon_Trainer)              \
  X(GuantletNodeIcon_Waypoint) X(GauntletNodeIcon_WorldEvent) X(GuantletNodeIcon_Traveler)      \
  X(WorldEventIcon_Assult) X(WorldEventIcon_HoldTheLine) X(WorldEventIcon_HeroBattle)          \
  X(WorldEventIcon_Boss_Aranax)
// clang-format on

// The data asset that carries the pictures and materials.
class GameFXContent : public engine::Asset {
 public:
  static constexpr const char* PATH = "GameFX";
  static constexpr const char* TYPE = "GameFXContent";
#define GAME_FX_FIELD(n) std::string n;
  GAME_FX_SPRITES(GAME_FX_FIELD)
#undef GAME_FX_FIELD
  void Read(engine::JsonReader& reader) override;
  // Makes the type known to the resources (done by GameFXManager::LoadContent).
  static void RegisterAssetType();
};

class GameFXManager : public engine::Component {
 public:
  static constexpr const char* ROOT = "Particle FX/";
  // How long a copy placed for the board's effect requests stays.
  static constexpr float EFFECT_LIFETIME_SECS = 5.0f;

  // A copy of the template at the position and rotation, removed after the lifetime; null when
  // the template is "" or cannot be made.
  static engine::GameObject* Place(const std::string& templ, const engine::Vector3& position,
                                   const engine::Quaternion& rotation);

  // Set when the component wakes, cleared when it is destroyed.
  static engine::KeptRef<GameFXManager> Instance;

  // ---- pictures and materials (content paths; the card token a template name) ----
#define GAME_FX_FIELD(n) std::string n;
  GAME_FX_SPRITES(GAME_FX_FIELD)
#undef GAME_FX_FIELD

  // Takes the pictures and materials of the content asset at the path. A missing asset is
  // logged and leaves the fields as they are, a bad field is named in the log and keeps its
  // picture; answers whether the asset was read.
  bool LoadContent(std::string_view path = GameFXContent::PATH);

  // ---- templates: the template's registered name, or "" when the content has none ----
#define GAME_FX_PROPERTY(prop, folder, name) const std::string& prop();
  GAME_FX_TEMPLATES(GAME_FX_PROPERTY)
#undef GAME_FX_PROPERTY

  // The one shared copy of the hover effect, made at the world origin on first use and made
  // again once destroyed; null while the content has no hover template.
  engine::GameObject* GetNodeHoverParticles();

  // The icon of a map node by its type, battle kind and chest or shrine reward; the transparent
  // status icon for a type without an icon of its own.
  std::string GetGauntletNodeIconImg(GauntletNodeType ni, NodeBattleID bt, bool chestBattle, bool shrineBattle) const;
  // The world-event icon of a quest type; the boss node icon for the other types.
  std::string GetWorldEventMapIcon(QuestType subType) const;
  // A picture field by its member and name: the world-event icon of a quest type, and the
  // picture of such a field as the live manager has it, or (without a manager) the art library's
  // icon of that name, as for a field the content leaves empty.
  struct IconField {
    std::string GameFXManager::*field;
    const char* name;
  };
  static IconField WorldEventMapIconField(QuestType subType);
  static std::string IconOf(IconField icon);
  // The hex border of a node of the province, by whether the node is discovered.
  std::string GetUndiscoveredNodeBorder(Province prov) const;
  std::string GetDiscoveredNodeBorder(Province prov) const;

  // The cache field of a template property ("" until found).
#define GAME_FX_CACHE(prop, folder, name) std::string _##prop;
  GAME_FX_TEMPLATES(GAME_FX_CACHE)
#undef GAME_FX_CACHE

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  const std::string& LoadTemplate(std::string& cache, const char* folder, const char* name);
  // A picture field's path, else the art map's picture of its name, else the placeholder that stands
  // for it (logged once).
  std::string Pick(const std::string& field, const char* fieldName) const;

  engine::Ref<engine::GameObject> _nodeHoverParticles;
  std::unordered_set<std::string> _missingLogged;
  mutable std::unordered_set<std::string> _emptyLogged;
};

// Hands the board's effect requests to the live registry: the battle hero's effects ("HeroSwap",
// "DestroyUltimate", "ElusiveSmoke") and the breach objective's explosion, each a copy of its
// template at the position, removed again after EFFECT_LIFETIME_SECS game seconds. Without a live
// registry, or without the template, nothing shows. Sets only links nobody has set yet.
void InstallGameFXManagerLinks();
// Takes back the answers InstallGameFXManagerLinks gave.
void UninstallGameFXManagerLinks();
