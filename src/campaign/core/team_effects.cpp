/*
 * Holds the run's blessings and curses as counts of battles and applies what they do to the
 * heroes. Both kinds pass through AddBlessing or AddCurse, which record the count and, for some
 * ids, switch on an Effect object that Remove later switches off. The other ids have no object:
 * the event handlers subscribed in Start ask Has at the match start, the first turn, each local
 * turn and the battle's end. Serialize and Deserialize carry the counts between sessions, and
 * OnDestroy undoes whatever is still held.
 */
#include "campaign/core/team_effects.h"

#include <climits>
#include <exception>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <vector>

#include "battle/card_logic.h"
#include "battle/game_manager.h"
#include "battle/hero_deck.h"
#include "battle/hero_status.h"
#include "battle/heroes.h"
#include "battle/player.h"
#include "board/board_slot.h"
#include "board/damage_effects.h"
#include "board/hero_visual.h"
#include "board/modifier_school_wheel_icons.h"
#include "board/player_area.h"
#include "campaign/run/game_manager_gauntlet.h"
#include "campaign/run/run_screens.h"
#include "commands/burn_commands.h"
#include "commands/cleanse_commands.h"
#include "commands/status_applier_commands.h"
#include "effects/statuses/leech_effects.h"
#include "effects/statuses/might_rage_hemorrhage.h"
#include "effects/statuses/resilience_effects.h"
#include "engine/core/random.h"
#include "foundation/assets/asset_support.h"
#include "foundation/assets/card_asset.h"
#include "foundation/banes/bane_asset.h"
#include "foundation/characters/id_holder.h"
#include "foundation/console/console.h"
#include "foundation/content/card_list.h"
#include "foundation/events/records_campaign.h"
#include "foundation/events/records_cards.h"
#include "foundation/events/records_match.h"
#include "foundation/log/game_log.h"
#include "persistence/artifact_collection.h"

// clang-format off
namespace {

// These spellings are also the keys of the saved record, through Name. Changing one, even the
// capital in "Blessing_Of_Fortitude", makes Deserialize pass over that entry in records already
// written.
const EnumInfo& BlessingInfo() {
  static const EnumInfo info(
      {"None", "Blessing_Of_Fortitude", "Blessing_of_Vitality", "Blessing_of_Mastery", "Blessing_of_Abundance",
       "Blessing_of_Fervor", "Blessing_of_Elemental_Power", "Blessing_of_Light_Power", "Blessing_of_Arcana_Power",
       "Blessing_of_Nature_Power", "Blessing_of_Void_Power", "Blessing_of_Withering", "Blessing_of_Breaching",
       "Blessing_of_Leeching", "Blessing_of_Efficiency", "Blessing_of_Cleansing", "Blessing_of_Empowerment",
       "Blessing_of_Resilience", "Blessing_of_Thorns", "Blessing_of_Dampening", "Blessing_of_Seeking",
       "Blessing_of_Survival", "Blessing_of_Detection", "Blessing_of_Charisma", "Blessing_of_Wealth",
       "Blessing_of_Recovery", "Blessing_of_Unity", "Blessing_of_Wrath", "Blessing_of_Protection",
       "Blessing_of_Mending", "Blessing_of_Clarity", "Blessing_of_Vigor", "Blessing_of_Scorching",
       "Blessing_of_Smiting", "Blessing_of_Toxicity", "Blessing_of_Lethality", "Blessing_of_Hexing",
       "Blessing_of_Vaviru", "Blessing_of_ScorchedLands", "Blessing_of_Uzir", "Blessing_of_Wandering"});
  return info;
}

const EnumInfo& CurseInfo() {
  static const EnumInfo info({"None", "Curse_Of_Blood", "Curse_Of_Draining", "Curse_Of_Rot", "Curse_Of_Withering",
                              "Noxious_Curse", "EnemyPower", "Smoldering_Curse_All", "EnemyHealth"});
  return info;
}

// The highest valid ids, inclusive. Range checks, random draws, loops and the console lists all
// stop here, so a member added after these in the enum needs the constant moved along with it.
constexpr int LAST_BLESSING = static_cast<int>(BlessingID::Blessing_of_Wandering);
constexpr int LAST_CURSE = static_cast<int>(CurseID::EnemyHealth);

// The battle-wide character, caster of the effects that no hero casts.
constexpr int BATTLE_CHARACTER = 0;

// Returns a fresh list without null entries, and an empty one when there is no game manager, side
// or hero list. Callers can therefore loop without checks, and outside a battle their loops simply
// do nothing.
std::vector<HeroVisual*> SideHeroes(bool local) {
  GameManager* gm = GameManager::Instance;
  Player* side = gm ? (local ? gm->LocalPlayer() : gm->RemotePlayer()) : nullptr;
  std::vector<HeroVisual*> out;
  if (!side || !side->heroes) return out;
  for (HeroVisual* h : side->heroes->List())
    if (h) out.push_back(h);
  return out;
}

// The test of player matters: without it a null player would count as local whenever the local
// player is null too.
bool IsLocal(const Player* player) {
  GameManager* gm = GameManager::Instance;
  return gm && player && player == gm->LocalPlayer();
}

// The hero must not be null; callers pass entries of SideHeroes, which has dropped the null ones.
void FloatText(HeroVisual* hero, const std::string& text) {
  DamageEffects::CreateTextEffect(hero->transform()->position(), text, 1.0f, 0, 1.0f);
}

// Turns an enum name into display text: "Blessing_of_Vitality" becomes "Blessing of Vitality".
std::string Title(const std::string& name) {
  std::string title = name;
  for (char& c : title)
    if (c == '_') c = ' ';
  return title;
}

// Shows a blessing's or a curse's icon on the run's battle-modifier bar, or brings the one shown
// up to the new count.
void ShowIcon(BattleModifier kind, const std::string& title, CurseID curse, BlessingID blessing, int count) {
  // Without a bar on screen this does nothing; the counts live in the maps and do not depend on
  // it.
  if (RunModifierBar* bar = RunModifierBar::Current()) bar->AddModifierCount(kind, title, curse, blessing, count);
}

void ShowCount(BattleModifier kind, CurseID curse, BlessingID blessing, int count) {
  if (RunModifierBar* bar = RunModifierBar::Current()) bar->SetModifierCount(kind, curse, blessing, count);
}

// ---- the effect objects ----

class Vitality final : public GauntletTeamEffects::Effect {
 public:
  static constexpr int FLAT = 8;
  void Activate() override { Change(FLAT); }
  void Deactivate() override { Change(-FLAT); }

 private:
  // Used in both directions, with +8 and -8. With a plain maximum of 30, a hero at 30 rises to 38
  // of 38, while one at 20 stays at 20 of 38. When the blessing goes, a hero at 35 of 38 is above
  // the restored maximum and is brought to 30.
  static void Change(int delta) {
    for (HeroVisual* hero : SideHeroes(true)) {
      if (!hero->Effects()) continue;
      // Read before the maximum changes; afterwards a hero at the old maximum would no longer
      // compare as full.
      const bool full = hero->Health() >= hero->MaxHealth();
      hero->Effects()->HealthFlat += delta;
      if (full || hero->Health() > hero->MaxHealth()) hero->HealToValue(hero->MaxHealth());
      hero->UpdateHealthBars();
    }
  }
};
// clang-format on

class Abundance final : public GauntletTeamEffects::Effect {
 public:
  // The bonus is assigned and not added, so setting it again at each match start does not pile it
  // up.
  void Activate() override {
    for (HeroVisual* hero : SideHeroes(true)) hero->BonusCardDraw = hero->MaxAbilityCards();
  }
  void Deactivate() override {
    for (HeroVisual* hero : SideHeroes(true)) hero->BonusCardDraw = 0;
  }
};

// One class serves the five school blessings; the member pointer given to the constructor picks
// which power field of HeroStatus is changed.
class SchoolPower final : public GauntletTeamEffects::Effect {
 public:
  static constexpr float BONUS = 0.25f;
  explicit SchoolPower(float HeroStatus::*field) : _field(field) {}
  void Activate() override { Change(BONUS); }
  void Deactivate() override { Change(-BONUS); }

 private:
  // Adds to the field instead of setting it, so bonuses from other sources survive both the start
  // and the end of the blessing.
  void Change(float delta) {
    for (HeroVisual* hero : SideHeroes(true))
      if (HeroStatus* s = hero->Effects()) s->*_field += delta;
  }
  float HeroStatus::*_field;
};

// A local hero whose ultimate ability ends gains 1 fury.
class Efficiency final : public GauntletTeamEffects::Effect {
 public:
  void Activate() override { _onAbilityEnded.Keep(this, &Efficiency::OnAbilityEnded); }
  void Deactivate() override { _onAbilityEnded.Drop(); }

 private:
  void OnAbilityEnded(void*, EventAbilityEnded& e) {
    // The caster of an ability need not be a hero. The cast then gives null and the event is
    // ignored, as it is for enemy heroes and for cards that are not ultimates.
    auto* hero = dynamic_cast<HeroVisual*>(e.Caster);
    if (!hero || !IsLocal(hero->Owner()) || !e.Card || !e.Card->CardAsset || !e.Card->CardAsset->Ultimate()) return;
    hero->SetHeroFury(hero->HeroFury() + 1);
  }
  EventSubscription<EventAbilityEnded> _onAbilityEnded;
};

// Changes a chance on the shared artifact collection and not on a hero, so it works outside
// battles too. It must be switched off when the run's effects go, or the added 0.15 would stay in
// the collection.
class Seeking final : public GauntletTeamEffects::Effect {
 public:
  static constexpr float BONUS = 0.15f;
  void Activate() override { ArtifactCollection::Instance().AbilityUpgradeChance += BONUS; }
  void Deactivate() override { ArtifactCollection::Instance().AbilityUpgradeChance -= BONUS; }
};

// Its rule is the map's step cost, read through Has.
class Wandering final : public GauntletTeamEffects::Effect {
 public:
  void Activate() override {}
  void Deactivate() override {}
};

// The enemy side's present heroes get +0.25 health (healed to full) or power while held.
class EnemyBonus final : public GauntletTeamEffects::Effect {
 public:
  static constexpr float BONUS = 0.25f;
  explicit EnemyBonus(bool health) : _health(health) {}
  void Activate() override {
    for (HeroVisual* hero : SideHeroes(false)) {
      HeroStatus* s = hero->Effects();
      if (!s) continue;
      if (_health) {
        s->SetHealthPercent(s->HealthPercent() + BONUS);
        // The heal comes after the percentage is raised, so that MaxHealth already includes the
        // bonus.
        hero->Heal(HealType::Refresh, hero->MaxHealth(), hero->ID(), false);
      } else {
        s->SetPowerPercent(s->PowerPercent() + BONUS);
      }
      hero->UpdateHealthBars();
    }
  }
  void Deactivate() override {
    for (HeroVisual* hero : SideHeroes(false)) {
      HeroStatus* s = hero->Effects();
      if (!s) continue;
      if (_health) s->SetHealthPercent(s->HealthPercent() - BONUS);
      else s->SetPowerPercent(s->PowerPercent() - BONUS);
      hero->UpdateHealthBars();
    }
  }

 private:
  bool _health;
};

// Takes one action point off each local hero's maximum while the curse is held. The loss does not
// grow with the count, which only says how many battles remain.
class Rot final : public GauntletTeamEffects::Effect {
 public:
  void Activate() override {
    for (HeroVisual* hero : SideHeroes(true)) hero->MaxHeroAP -= 1;
  }
  void Deactivate() override {
    for (HeroVisual* hero : SideHeroes(true)) hero->MaxHeroAP += 1;
  }
};

// Null is a normal answer: it marks a blessing whose rule sits in an event handler or is read
// through Has, and AddBlessing then records the count alone.
std::unique_ptr<GauntletTeamEffects::Effect> BlessingEffect(BlessingID id) {
  switch (id) {
    case BlessingID::Blessing_of_Vitality: return std::make_unique<Vitality>();
    case BlessingID::Blessing_of_Abundance: return std::make_unique<Abundance>();
    case BlessingID::Blessing_of_Elemental_Power:
      return std::make_unique<SchoolPower>(&HeroStatus::ElementalPowerPercent);
    case BlessingID::Blessing_of_Light_Power: return std::make_unique<SchoolPower>(&HeroStatus::LightPowerPercent);
    case BlessingID::Blessing_of_Arcana_Power: return std::make_unique<SchoolPower>(&HeroStatus::ArcanaPowerPercent);
    case BlessingID::Blessing_of_Nature_Power: return std::make_unique<SchoolPower>(&HeroStatus::NaturePowerPercent);
    case BlessingID::Blessing_of_Void_Power: return std::make_unique<SchoolPower>(&HeroStatus::VoidPowerPercent);
    case BlessingID::Blessing_of_Efficiency: return std::make_unique<Efficiency>();
    case BlessingID::Blessing_of_Seeking: return std::make_unique<Seeking>();
    case BlessingID::Blessing_of_Wandering: return std::make_unique<Wandering>();
    default: return nullptr;
  }
}

// As with blessings, null means that the curse acts through the event handlers, such as
// Curse_Of_Blood in OnReadyGame.
std::unique_ptr<GauntletTeamEffects::Effect> CurseEffect(CurseID id) {
  switch (id) {
    case CurseID::EnemyHealth: return std::make_unique<EnemyBonus>(true);
    case CurseID::EnemyPower: return std::make_unique<EnemyBonus>(false);
    case CurseID::Curse_Of_Rot: return std::make_unique<Rot>();
    default: return nullptr;
  }
}

// The card blessings: one copy of the card into each local hero's draw pile at every battle start.
struct CardBlessing {
  BlessingID id;
  const char* cardID;
  const char* text;
};
// OnMatchStarted walks the rows from top to bottom, so their order is the order in which the cards
// are added and the texts appear. A new card blessing needs a row here and no other code in the
// handler.
constexpr CardBlessing kCardBlessings[] = {
    {BlessingID::Blessing_of_Wrath, "f0cb8d22-da12-4b07-bf63-24a66e255452", "Blessing of Wrath"},
    {BlessingID::Blessing_of_Protection, "10e74766-5c51-4730-ae51-da242a58d1e4", "Blessing of Protection"},
    {BlessingID::Blessing_of_Mending, "1395a9c4-aaaa-4f18-a7db-55332db62a21", "Blessing of Mending"},
    {BlessingID::Blessing_of_Clarity, "556b42a0-7095-416b-9235-dfe4d9008162", "Blessing of Clarity"},
    {BlessingID::Blessing_of_Vigor, "f93efccf-a8b0-4500-ab32-ef58537cf1da", "Blessing of Vigor"},
    {BlessingID::Blessing_of_Scorching, "b7644469-33f3-4b82-873f-051758e22da5", "Blessing of Scorching"},
    {BlessingID::Blessing_of_Smiting, "d0a793c6-6910-44fd-8b5a-9aaee7eb71c9", "Blessing of Smiting"},
    {BlessingID::Blessing_of_Toxicity, "77dea217-f623-46ee-bdf7-e6f699f68094", "Blessing of Toxicity"},
    {BlessingID::Blessing_of_Lethality, "65dfc342-572f-45ed-b0aa-1d52c1b602e2", "Blessing of Lethality"},
    {BlessingID::Blessing_of_Hexing, "222d1be1-873a-4bce-8fc0-d360291d9cc7", "Blessing of Hexing"},
};
// The two curse cards are looked up by id, while the summoned soldier is looked up by name, so
// renaming that card's asset would break its lookup.
constexpr const char* DRAINING_CARD = "232b4a96-0324-471c-bf88-df49f452d694";
constexpr const char* WITHERING_CARD = "ad8fb075-5e4e-4948-bb49-a3152786c530";
constexpr const char* UNITY_CARD_NAME = "Soldier of Vozivu";

// copies of the card into every local hero's draw pile, shuffled, with the text over the hero.
void CardsIntoDrawPiles(const std::string& cardID, int copies, const std::string& text) {
  // Looked up once for all heroes; an unknown card returns before any deck is touched, so no text
  // appears for a card that was not added.
  std::shared_ptr<CardAsset> card = CardList::Instance().FromID(cardID, true);
  if (!card) return;
  for (HeroVisual* hero : SideHeroes(true)) {
    if (!hero->heroDeck) continue;
    for (int i = 0; i < copies; ++i) hero->heroDeck->DrawPile_Add(card);
    // Shuffled once, after all copies are in, so that they do not stay together where DrawPile_Add
    // put them.
    hero->heroDeck->ShuffleDrawPile();
    FloatText(hero, text);
  }
}

}  // namespace

std::string GauntletTeamEffects::Name(BlessingID id) { return EnumName(id, BlessingInfo()); }
std::string GauntletTeamEffects::Name(CurseID id) { return EnumName(id, CurseInfo()); }

// Uses find and not the index operator, which would insert a zero entry for an id that is not
// held, and that entry would then be saved as if it were.
int GauntletTeamEffects::Count(BlessingID id) const {
  auto it = _blessing.find(id);
  return it == _blessing.end() ? 0 : it->second;
}
int GauntletTeamEffects::Count(CurseID id) const {
  auto it = _curses.find(id);
  return it == _curses.end() ? 0 : it->second;
}

// The public way in announces the effect with an event; Deserialize calls the inner methods with
// announce off.
void GauntletTeamEffects::Add(BlessingID id, int count) { AddBlessing(id, count, true); }
void GauntletTeamEffects::Add(CurseID id, int count) { AddCurse(id, count, true); }

// The effect object starts only when the id is new. Adding a held blessing lengthens it without
// strengthening it: Blessing_of_Elemental_Power added for 3 battles and again for 3 lasts 6, still
// at +0.25. None and ids past the last are ignored.
void GauntletTeamEffects::AddBlessing(BlessingID id, int count, bool announce) {
  const int n = static_cast<int>(id);
  if (n < 1 || n > LAST_BLESSING) return;
  auto it = _blessing.find(id);
  if (it != _blessing.end()) {
    it->second += count;
  } else {
    _blessing[id] = count;
    if (auto effect = BlessingEffect(id)) {
      effect->Activate();
      _blessingEffects[id] = std::move(effect);
    }
    if (announce) EventBlessingActivated::Trigger(this, EventBlessingActivated(id));
  }
  // The bar is given the new total and not the amount just added.
  ShowIcon(BattleModifier::Blessing, Title(Name(id)), CurseID::None, id, _blessing[id]);
  GameLog::Normal("Added " + Title(Name(id)));
}

void GauntletTeamEffects::AddCurse(CurseID id, int count, bool announce) {
  const int n = static_cast<int>(id);
  if (n < 1 || n > LAST_CURSE) return;
  // The bane lengthens a curse only when it is newly given. If its value were 2, a curse of 3
  // battles would be stored as 5; a restored record already contains the 5 and must not become 7.
  if (announce && BaneAsset::IsBaneActive(BaneAsset::ID::CursesLastLonger))
    count += BaneAsset::BaneValue(BaneAsset::ID::CursesLastLonger);
  auto it = _curses.find(id);
  if (it != _curses.end()) {
    it->second += count;
  } else {
    if (auto effect = CurseEffect(id)) {
      effect->Activate();
      _curseEffects[id] = std::move(effect);
    }
    // The count is stored before the event is sent, so listeners that ask for it find the curse
    // held.
    _curses[id] = count;
    if (announce) EventCurseActivated::Trigger(this, EventCurseActivated(id));
  }
  ShowIcon(BattleModifier::Curse, Title(Name(id)), id, BlessingID::None, _curses[id]);
  GameLog::Normal("Added " + Title(Name(id)));
}

// Ends the blessing whatever its remaining count. Nothing happens for an id that is not held, so
// callers need not check first.
void GauntletTeamEffects::Remove(BlessingID id) {
  if (!Has(id)) return;
  auto effect = _blessingEffects.find(id);
  if (effect != _blessingEffects.end()) {
    // Deactivate must come before the erase, which destroys the effect object and with it the only
    // means of undoing its change.
    effect->second->Deactivate();
    _blessingEffects.erase(effect);
  }
  _blessing.erase(id);
  if (RunModifierBar* bar = RunModifierBar::Current())
    bar->RemoveSpecificIcon(BattleModifier::Blessing, CurseID::None, id);
  GameLog::Normal("Removed " + Name(id));
}

// Follows the same order as for a blessing: undo the effect, drop its object, then forget the
// count and the icon.
void GauntletTeamEffects::Remove(CurseID id) {
  if (!Has(id)) return;
  auto effect = _curseEffects.find(id);
  if (effect != _curseEffects.end()) {
    effect->second->Deactivate();
    _curseEffects.erase(effect);
  }
  _curses.erase(id);
  if (RunModifierBar* bar = RunModifierBar::Current())
    bar->RemoveSpecificIcon(BattleModifier::Curse, id, BlessingID::None);
  GameLog::Normal("Removed " + Name(id));
}

BlessingID GauntletTeamEffects::AddRandomBlessing() {
  // The upper bound is exclusive, hence the + 1 that lets the last blessing be drawn; starting at
  // 1 leaves out None. A blessing already held can be drawn again and is then lengthened.
  const auto id = static_cast<BlessingID>(engine::Random::Range(1, LAST_BLESSING + 1));
  Add(id, BATTLE_COUNT);
  return id;
}

CurseID GauntletTeamEffects::AddRandomCurse() {
  const auto id = static_cast<CurseID>(engine::Random::Range(1, LAST_CURSE + 1));
  Add(id, BATTLE_COUNT);
  return id;
}

void GauntletTeamEffects::AddAllBlessings() {
  for (int n = 1; n <= LAST_BLESSING; ++n) Add(static_cast<BlessingID>(n), BATTLE_COUNT);
}

void GauntletTeamEffects::AddAllCurses() {
  // Goes through Add, so every new curse is announced, held ones are lengthened and the bane's
  // extra battles apply.
  for (int n = 1; n <= LAST_CURSE; ++n) Add(static_cast<CurseID>(n), BATTLE_COUNT);
}

void GauntletTeamEffects::RemoveAllBlessings() {
  // Loops over a copy because Remove erases from _blessing, which would invalidate the iterator of
  // a loop over the map itself.
  const auto held = _blessing;
  for (const auto& [id, count] : held) Remove(id);
}

void GauntletTeamEffects::RemoveAllCurses() {
  const auto held = _curses;
  for (const auto& [id, count] : held) Remove(id);
}

// Counts one battle off: 3 becomes 2 and the icon is updated, while a count that falls to 0 is
// handed to Remove. An id that is not held is ignored.
void GauntletTeamEffects::Tick(BlessingID id) {
  auto it = _blessing.find(id);
  if (it == _blessing.end()) return;
  if (--it->second < 1) Remove(id);
  else ShowCount(BattleModifier::Blessing, CurseID::None, id, it->second);
}

void GauntletTeamEffects::Tick(CurseID id) {
  auto it = _curses.find(id);
  if (it == _curses.end()) return;
  if (--it->second < 1) Remove(id);
  else ShowCount(BattleModifier::Curse, id, BlessingID::None, it->second);
}

// ---- the effects record ----

std::string GauntletTeamEffects::Serialize() const {
  try {
    // Starts as an explicit empty object, so that a run without blessings still writes the
    // section; Deserialize treats a missing section as an error.
    nlohmann::ordered_json blessings = nlohmann::ordered_json::object();
    for (const auto& [id, count] : _blessing) blessings[Name(id)] = count;
    nlohmann::ordered_json curses = nlohmann::ordered_json::object();
    for (const auto& [id, count] : _curses) curses[Name(id)] = count;
    nlohmann::ordered_json root;
    root["effects"]["blessings"] = blessings;
    root["effects"]["curses"] = curses;
    return root.dump();
  } catch (const std::exception& e) {
    GameLog::Error(std::string("Writing the team effects failed: ") + e.what());
    // An empty string is also what Deserialize takes as nothing to restore.
    return {};
  }
}

// Restores blessings first and then curses, in id order and not in the order of the text. It stops
// at the first bad entry but keeps what it has restored so far, so a bad blessing also leaves out
// all the curses. Counts are added to those already held, and names that match no id are passed
// over silently.
void GauntletTeamEffects::Deserialize(const std::string& jsonString) {
  if (jsonString.empty()) return;
  const std::string where = "TeamEffectsJSON";
  // With exceptions turned off, broken text gives a discarded value, which is tested next.
  nlohmann::json root = nlohmann::json::parse(jsonString, nullptr, false);
  if (root.is_discarded()) {
    GameLog::Error(where + ": the saved team effects are not JSON; no blessing or curse restored");
    return;
  }
  // Returns a pointer into root, valid only while root lives and is not changed.
  auto section = [&](const char* name) -> const nlohmann::json* {
    if (!root.is_object() || !root.contains("effects") || !root["effects"].is_object()) {
      GameLog::Error(where + ": \"effects\" is missing; no blessing or curse restored");
      return nullptr;
    }
    const nlohmann::json& effects = root["effects"];
    // The contains test must come first: indexing a const object with a key it lacks is undefined
    // in this library.
    if (!effects.contains(name) || !effects[name].is_object()) {
      GameLog::Error(where + ": \"effects." + name + "\" is missing; the rest of the record is not restored");
      return nullptr;
    }
    return &effects[name];
  };
  const nlohmann::json* blessings = section("blessings");
  if (!blessings) return;
  for (int n = 1; n <= LAST_BLESSING; ++n) {
    const auto id = static_cast<BlessingID>(n);
    auto it = blessings->find(Name(id));
    if (it == blessings->end()) continue;
    if (!it->is_number()) {
      GameLog::Error(where + ": \"effects.blessings." + Name(id) + "\" is not a number; the rest is not restored");
      return;
    }
    // The number is read as a double and cut to a whole count, so 3.0 gives 3 and 2.9 gives 2.
    AddBlessing(id, static_cast<int>(it->get<double>()), false);
  }
  const nlohmann::json* curses = section("curses");
  if (!curses) return;
  for (int n = 1; n <= LAST_CURSE; ++n) {
    const auto id = static_cast<CurseID>(n);
    auto it = curses->find(Name(id));
    if (it == curses->end()) continue;
    if (!it->is_number()) {
      GameLog::Error(where + ": \"effects.curses." + Name(id) + "\" is not a number; the rest is not restored");
      return;
    }
    AddCurse(id, static_cast<int>(it->get<double>()), false);
  }
}

// ---- the battle moments ----

void GauntletTeamEffects::OnMatchStarted(void*, EventMatchStarted&) {
  // Runs at every match start, so the cards are added anew for each battle in which the curse is
  // held.
  if (Has(CurseID::Curse_Of_Draining)) CardsIntoDrawPiles(DRAINING_CARD, 2, "Curse of Draining");
  if (Has(CurseID::Curse_Of_Withering)) CardsIntoDrawPiles(WITHERING_CARD, 2, "Curse of Withering");
  // Fury is set to 3 and not raised by 3, so a hero who arrives with some does not end above that.
  if (Has(BlessingID::Blessing_of_Fervor))
    for (HeroVisual* hero : SideHeroes(true)) hero->SetHeroFury(3);
  // Repeated here because Activate reached only the heroes present when the blessing was gained,
  // which may have been outside a battle.
  if (Has(BlessingID::Blessing_of_Abundance))
    for (HeroVisual* hero : SideHeroes(true)) hero->BonusCardDraw = hero->MaxAbilityCards();
  if (Has(BlessingID::Blessing_of_Unity)) {
    if (std::shared_ptr<CardAsset> soldier = CardList::Instance().FromName(UNITY_CARD_NAME, true)) {
      for (HeroVisual* hero : SideHeroes(true)) {
        Player* owner = hero->Owner();
        PlayerArea* board = owner ? owner->Board : nullptr;
        BoardSlot* own = board ? board->GetSlot(hero) : nullptr;
        // The soldier goes to the summon slot of the hero's own lane. A hero without an owner,
        // board, slot or summon slot is skipped, and the others still get theirs.
        BoardSlot* summon = own ? board->GetSummonByLane(own->Lane) : nullptr;
        if (summon) owner->PlayASummonFromWave(soldier->ID, summon->ID, hero);
      }
    }
  }
  for (const CardBlessing& b : kCardBlessings)
    if (Has(b.id)) CardsIntoDrawPiles(b.cardID, 1, b.text);
}

void GauntletTeamEffects::OnReadyGame(void*, EventReadyGame& e) {
  // The first-turn flag limits these curses to once per battle; without it they would be applied
  // again on later turns.
  if (!IsLocal(e.Player) || !e.FirstPlayerTurn) return;
  // Bleed 3 and then Poison 3, each for 3 turns, on the local heroes.
  if (Has(CurseID::Curse_Of_Blood))
    for (HeroVisual* hero : SideHeroes(true)) {
      // The status commands here are queued and not carried out on the spot, so the order of these
      // blocks is the order in which they join the queue.
      std::make_shared<ApplyBleedCommand>(hero->ID(), BATTLE_CHARACTER, 3, 3, nullptr, false)->AddToQueue();
      FloatText(hero, "Curse of Blood");
    }
  if (Has(CurseID::Noxious_Curse))
    for (HeroVisual* hero : SideHeroes(true)) {
      std::make_shared<ApplyPoisonCommand>(hero->ID(), BATTLE_CHARACTER, 3, 3, nullptr, false)->AddToQueue();
      FloatText(hero, "Noxious Curse");
    }
  // Burn 3 for 1 turn on the local heroes, then on the enemy heroes.
  if (Has(CurseID::Smoldering_Curse_All))
    for (bool local : {true, false})
      for (HeroVisual* hero : SideHeroes(local)) {
        std::make_shared<ApplyBurnCommand>(hero->ID(), BATTLE_CHARACTER, 3, 1, nullptr, false)->AddToQueue();
        FloatText(hero, "Smoldering Curse");
      }
}

// Runs on each local turn and not on enemy turns. The statuses given for 1 turn are renewed here
// as long as their blessing is held. The enemies' effects are queued before those of the local
// heroes.
void GauntletTeamEffects::OnTurnStarted(void*, EventTurnStarted& e) {
  if (!IsLocal(e.Player)) return;
  // Some commands take the caster as an object and others as an id; both forms name the same
  // battle-wide character.
  ICharacter* battleCharacter = IDHolder::FindICharacter(BATTLE_CHARACTER);
  for (HeroVisual* enemy : SideHeroes(false)) {
    if (Has(BlessingID::Blessing_of_Withering))
      std::make_shared<ApplyWeakCommand>(enemy->ID(), BATTLE_CHARACTER, 1, 1, nullptr, false)->AddToQueue();
    if (Has(BlessingID::Blessing_of_Breaching))
      std::make_shared<SunderCommand>(battleCharacter, enemy, 1, nullptr)->AddToQueue();
    if (Has(BlessingID::Blessing_of_Leeching))
      std::make_shared<ApplyLeechCommand>(enemy->ID(), BATTLE_CHARACTER, 1, 1, nullptr, false)->AddToQueue();
    if (Has(BlessingID::Blessing_of_Dampening)) {
      std::make_shared<ApplyNullifyCommand>(enemy->ID(), BATTLE_CHARACTER, 0)->AddToQueue();
      FloatText(enemy, "Blessing of Dampening");
    }
  }
  GameManager_Gauntlet* run = GameManager_Gauntlet::Instance;
  // True when the turn count is a multiple of 3, such as 3, 6 or 9; 4 and 5 give nothing. Without
  // a run there is no count, so no cleansing takes place.
  const bool cleansingRound = run && run->BattleTurnCount % 3 == 0;
  for (HeroVisual* hero : SideHeroes(true)) {
    if (Has(BlessingID::Blessing_of_Cleansing) && cleansingRound) {
      std::make_shared<ApplyCleanseCommand>(hero->ID(), BATTLE_CHARACTER, INT_MAX, false)->AddToQueue();
      FloatText(hero, "Blessing of Cleansing");
    }
    if (Has(BlessingID::Blessing_of_Empowerment))
      std::make_shared<ApplyMightCommand>(hero, battleCharacter, 1, 1, nullptr)->AddToQueue();
    if (Has(BlessingID::Blessing_of_Resilience))
      std::make_shared<ApplyResilienceCommannd>(hero, battleCharacter, 1, 1, nullptr)->AddToQueue();
    if (Has(BlessingID::Blessing_of_Thorns))
      std::make_shared<ApplyThornsCommand>(hero->ID(), BATTLE_CHARACTER, 1, 1, nullptr, false)->AddToQueue();
  }
}

void GauntletTeamEffects::OnBattleCompleted(void*, EventGauntletBattleCompleted&) {
  if (Has(BlessingID::Blessing_Of_Fortitude))
    for (HeroVisual* hero : SideHeroes(true)) hero->Heal(HealType::Artifact, 3, BATTLE_CHARACTER, true);
  // The enemy health and power curses last one battle.
  Remove(CurseID::EnemyHealth);
  // No check is needed, as Remove ignores a curse that is not held. Both go even if their count is
  // higher than 1; the counts of the other effects are not touched by this handler.
  Remove(CurseID::EnemyPower);
}

// ---- life ----

void GauntletTeamEffects::Start() {
  // A second call would subscribe and register the commands again, so it returns at once.
  if (_subscribed) return;
  _subscribed = true;
  _onMatchStarted.Keep(this, &GauntletTeamEffects::OnMatchStarted);
  _onReadyGame.Keep(this, &GauntletTeamEffects::OnReadyGame);
  _onTurnStarted.Keep(this, &GauntletTeamEffects::OnTurnStarted);
  _onBattleCompleted.Keep(this, &GauntletTeamEffects::OnBattleCompleted);
  RegisterConsoleCommands();
}

// Handlers and console commands go first, since they refer to this object. The effects are undone
// afterwards, so that changes to things that outlive the run, such as the artifact upgrade chance,
// do not carry over.
void GauntletTeamEffects::OnDestroy() {
  if (_subscribed) {
    _onMatchStarted.Drop();
    _onReadyGame.Drop();
    _onTurnStarted.Drop();
    _onBattleCompleted.Drop();
    if (Console* console = Console::Existing()) console->RemoveOwnerListners(this);
  }
  // The saved record is not touched: a continued run gets everything back.
  for (int n = 1; n <= LAST_BLESSING; ++n) Remove(static_cast<BlessingID>(n));
  for (int n = 1; n <= LAST_CURSE; ++n) {
    // Each curse has its own try, so one that fails to undo is logged and the remaining ones are
    // still removed.
    try {
      Remove(static_cast<CurseID>(n));
    } catch (const std::exception& e) {
      GameLog::Error("Removing " + Name(static_cast<CurseID>(n)) + " at the scene's end failed: " + e.what());
    }
  }
}

// The commands are registered with this as owner, and most capture it as well; OnDestroy uses the
// owner to remove them all together.
void GauntletTeamEffects::RegisterConsoleCommands() {
  using Args = std::vector<std::string>;
  using Out = Console::OutputDelegate;
  Console::Add(
      "blessing",
      [this](const Args& args, const Out& out) {
        // The command's own name is the first argument, so a size of 1 means that no id was typed.
        if (args.size() == 1) {
          out("Added " + Name(AddRandomBlessing()), Console::NORMAL);
        } else if (args.size() == 2) {
          int n = 0;
          try {
            size_t used = 0;
            n = std::stoi(args[1], &used);
            // stoi accepts a number followed by other text: for "12abc" it reads 2 of 5 characters
            // and returns 12. Comparing the lengths rejects that, and the catch also covers words
            // and numbers too large for an int.
            if (used != args[1].size()) throw std::invalid_argument("trailing text");
          } catch (const std::exception&) {
            return out(args[1] + " is not a blessing id", Console::WARNING);
          }
          if (n < 1 || n > LAST_BLESSING) return out(args[1] + " is not a blessing id", Console::WARNING);
          Add(static_cast<BlessingID>(n), BATTLE_COUNT);
          out("Added " + Name(static_cast<BlessingID>(n)), Console::NORMAL);
        }
      },
      this, "Add a random blessing or specific blessing by id", "No help");
  Console::Add(
      "blessingList",
      [](const Args&, const Out& out) {
        // Starts at 0, so None is listed as well, though the blessing command accepts only ids
        // from 1.
        for (int n = 0; n <= LAST_BLESSING; ++n)
          out(std::to_string(n) + ":" + Name(static_cast<BlessingID>(n)), Console::NORMAL);
      },
      this, "List all blessings and their id for use in blessing", "No help");
  Console::Add(
      "curse",
      [this](const Args&, const Out& out) {
        const CurseID id = AddRandomCurse();
        out("Applied " + Name(id) + " for " + std::to_string(BATTLE_COUNT) + " battles", Console::NORMAL);
      },
      this, "Add a random curse for " + std::to_string(BATTLE_COUNT) + " battles", "No help");
  Console::Add(
      "curseList",
      [](const Args&, const Out& out) {
        for (int n = 0; n <= LAST_CURSE; ++n)
          out(std::to_string(n) + ":" + Name(static_cast<CurseID>(n)), Console::NORMAL);
      },
      this, "List all current curses", "No help");
}
