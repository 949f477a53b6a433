/*
 * Forecasts the damage pending on each board slot and pushes the totals to the health displays.
 * Casts and a run item are registered on the slots they affect and stay there between cycles. A
 * cycle opens with InitDamage, which clears the totals and takes a snapshot of the slot's
 * character, runs the damage steps, and closes with UpdateDamage. The steps spend shared pools of
 * shield and lane minion health, and some also spend immune stacks, so their order changes the
 * result. Minion and card hits also queue shock and backlash entries, which ShowShock and
 * ShowBacklash turn into hits one per call.
 */
#include "board/preview_damage.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <optional>
#include <string_view>
#include <unordered_set>

#include "artifacts/artifact_rule_scripts.h"
#include "battle/battle_run_hooks.h"
#include "battle/calculate.h"
#include "battle/card_logic.h"
#include "battle/game_manager.h"
#include "battle/hero_effects.h"
#include "battle/hero_status.h"
#include "battle/heroes.h"
#include "battle/minion.h"
#include "battle/minion_status.h"
#include "battle/player.h"
#include "battle/preview_hero_card_damage.h"
#include "board/board.h"
#include "board/board_slot.h"
#include "board/empty_slot_character.h"
#include "board/hero_visual.h"
#include "board/one_summon_manager.h"
#include "board/player_area.h"
#include "board/preview_damage_updater.h"
#include "commands/damage_commands.h"
#include "engine/core/application.h"
#include "foundation/assets/card_asset.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/events/records_match.h"
#include "foundation/helpers/helpers.h"
#include "foundation/log/game_log.h"
#include "foundation/types/combat_types.h"
#include "status/base_status_effect.h"

// clang-format off
namespace {

using TypeID = PreviewDamage::DamageLog::TypeID;

// The damage effect classes the forecast computes, by class name (hashed: every registration
// and every forecast cycle asks for each pending card's effects).
const std::unordered_set<std::string_view>& DamageClasses() {
  // The views point at string literals, which live as long as the program, so no text is copied. A
  // name has to match AbilityEffects::Name exactly: an effect found neither here nor among the
  // combo finishers registers no cast and adds no damage to the forecast.
  static const std::unordered_set<std::string_view> names = {
      "DealDamageToTarget", "DealDamageRangeToTarget", "DealExtraDamageToSummons", "DealPercentageDamageToTarget",
      "DealStealthDamageToTarget", "DealDamagePerAPToTarget", "DealDamagePerStatusEffect",
      "DealDamageUnderHPPercentToTarget", "DealMissingHPPercentDamageToTarget", "DealDamageBonusUnderHP",
      "DealDamageRestoreHPOnKill", "DealDamageBonusIfLessThanTarget", "DealDamageBonusLowHP",
      "DealExtraDamagePerPower", "DealDamageBonusPower", "DealDamageMultIfTargetBurned",
      "DealDamageMultIfTargetPoison", "DealDamagePerArmorWardMult", "DealDamageMultIfTargeted",
      "DealExtraDamageIfShielded", "DealDamagePerFury", "DealDamagePerCardInHand", "DealDamagePerImmune",
      "DealDamageBonusMaxFury", "DealDamageCurrentHPToTarget", "DealDamageCurrentShield", "DealDamageDrawCardOnKill",
      "DealDamageDrawFreeCardOnKill", "DealDamageDupCardOnKill", "DealDamageGainAPOnKill", "DealDamageGainShield",
      "DealDamageIfNoFury", "DealDamageIfUnderHP", "DealDamageToLane", "DealExtraDamagePerShield",
      "DealExtraDamageToShield", "DealDamageBonusIfSwapped", "DealDamageHealSplash", "DealDamageAndHealIfKilledTarget",
      "DealDamageIfKillHealSplash", "DealDamageIfKillTauntSplash", "DealDamagePerBurn", "DealDamageIfKillGainPower",
      "DealDamageIfKillGainFury", "DealDamageBonusIfWound", "DealDamageBonusPerWound",
      "DealDamageGainShieldstealSplash", "DealDamageBonusIfDash", "DealDamageMultIfCombo", "DealDamageMyMinionsAttack",
      "DealDamagePerMinion", "DealDamageBonusVulnerable", "DealDamagePerArrowInHand", "DealDamagePerPoison",
      "DealDamageIfKillGainStealth", "DealDamageMultIfMinionInMyLane", "DealDamageAndDamagePerBurn",
      "DealDamageIfKillShieldsteal", "DealDamageMultIfNoCost", "DealDamageMultIfStrike", "DealDamageMultIfGuard",
      "DealDamagePerImmunedAlly", "DealDamageMultIfLastCardInHand", "DealDamageReducePerCardInHand",
      "DealDamagePerChi", "DealDamageMultIfShock", "DealDamageIfKillGainChi", "DealDamagePerShock",
      "DealDamageBonusIfShocked", "DealDamageIncreaseMultihitPerChi", "DealDamagePerBleed", "DealDamageBonusIfChi",
      "DealDamagePerNatureCardInHand", "DealDamagePerLightCardInHand", "DealDamageAndPerBacklash",
      "DealDamagePerDebuff", "DealDamageAndPerBurn", "DealDamagePerBuffOnTarget", "DealDamageAndPerShock",
      "DealDamageMultIfBurn", "DealDamageIncreaseMultihitIfStrike", "DealDamageAndPerElementalCardInHand",
      "DealDamageAndPerToughness", "DealDamagePerArcanaCardInHand", "DealDamageMultIfFullHealth",
      "DealDamagePerThisCardTypeInHand", "DealDamagePerRegen", "DealDamagePerResilience", "DealDamageAndPerDevotion",
      "DealDamagePerDevotion", "DealDamageMultIfHealedThisTurn", "DealDamageIncreaseMultihitIfTargeted",
      "DealDamageIncreaseMultihitIfMoved", "DealDamageIncreaseMultihitPerTargeted", "DealDamageBonusMight",
      "DealDamageBonusVulnerableIfKillGainAP", "DealDamageAndPerSelfBurn", "DealDamagePerBurnThresh",
      "DealDamagePerSelfBurnThresh", "DealDamageCritIfTargeted", "DealDamageThenExecuteIfKillGainAP",
      "DealDamageIfKillGainShield", "DealDamageIncreaseMultihitIfCombo", "DealDamageIfKillGainAP",
      "DealDamageAndPerFury", "DealDamageCritIfCombo", "DealDamageCritIfPoison", "DealDamageIncreaseMultihitPerArrow",
      "DealDamageCritIfWeak", "DealDamageAndPerChi", "DealDamageAndPerResilience", "DealDamageCritIfResilience",
      "DealDamageCritIfFree", "DealDamageCritIfBlind", "DealDamageCritIfOverloadThresh", "DealDamageAndPerOverload",
      "DealDamagePerOverloadAll", "DealDamageIncreaseHitPerOverload", "DealDamageIfKillLifesteal",
      "DealDamagePerHemorrhage", "DealDamageAndPerHemorrhage", "DealDamagePerMissingHealth",
      "DealDamageIncreaseMultihitPerHemorrhage", "DealDamageAndPerLightCardInAllHands",
      "DealDamageAndPerThisCardTypeInAllHands", "DealDamageAndPerThisCardTypeInHand", "DealDamagePerDrawPile",
      "DealDamagePerDiscardPile", "DealDamageCritIfFaith", "DealDamagePerFaith", "DealDamageIncreaseMultihitPerFaith",
      "DealDamageCritIfLostHealthThisTurn", "DealDamagePerAPToTargetAndLoseHP", "DealDamageAndPerAPToTarget",
      "DealDamageAndPerRage", "DealDamageCritIfDiscardThisTurn", "DealDamageFromMinionAttackMult",
      "DealDamagePerMinionDiedThisTurn", "DealDamagePerDiscardHand", "DealDamageBonusIfWeak",
      "DealDamageToTargetInstantly", "DealDamageToForwardTarget", "DealDamagePerAmmo", "DealDamageCritIfHex",
      "DealDamageIncreaseMultihitPerBullet", "DealDamageIncreaseMultihitPerHex", "DealDamagePerUniqueDebuff",
      "DealDamageAndPerHPLostLastTurn", "DealDamageAndPerWeak", "DealDamagePerHex", "DealDamageAndPerMinionHPInLane",
  };
  // clang-format on
  return names;
}

// Kept apart from the other damage classes so that HasComboFinisher can ask for these alone;
// HasAbility accepts a name from either set.
const std::unordered_set<std::string_view>& ComboFinisherClasses() {
  // clang-format off
  static const std::unordered_set<std::string_view> names = {
      "ComboFinisherDamage", "ComboFinisherDamageCleave", "ComboFinisherDamageSplash",
      "DealDamageComboFinisherDamage", "ComboFinisherDamageRestoreHPOnKill", "ComboFinisherDamageGainAPOnKill",
      "ComboFinisherDamageDrawCardOnKill", "ComboFinisherDamageGainArmorOnKill", "ComboFinisherDamagePercentHP",
      "ComboFinisherDamageRestoreHP", "ComboFinisherDamageRestoreHPSplash", "ComboFinisherDamageMultMinionInMyLane",
      "ComboFinisherDamageReptarianSpawnOnKill", "ComboFinisherDamageLifesteal",
  };
  // clang-format on
  return names;
}

// Both sets are made before the first frame: made on the first registration instead, their two
// hundred names were hashed in the middle of a battle, in the frame a card is first cast. The
// accessors still make them for any earlier caller.
[[maybe_unused]] const bool kClassSetsMade = !DamageClasses().empty() && !ComboFinisherClasses().empty();

// Single-precision product, rounded half to even.
int Round(float x) { return static_cast<int>(std::nearbyint(x)); }

PreviewDamage* PreviewOf(BoardSlot* slot) { return slot ? slot->PreviewDamage : nullptr; }

// Heroes and minions know their own slot. Any other character is searched for in its owner's area,
// which gives null when it has no owner or the owner has no area.
BoardSlot* SlotOf(ICharacter* c) {
  if (auto* hero = CharacterAs<HeroVisual>(c)) return hero->boardSlot();
  if (auto* minion = CharacterAs<Minion>(c)) return minion->MyBoardSlot();
  if (c && c->Owner() && c->Owner()->Board) return c->Owner()->Board->GetSlot(c);
  return nullptr;
}

// The amount of the character's first Shock status in the registry's order; -1 for none. Read in
// place: every hit of a cycle's casts asks it.
int ShockOf(int id) {
  const auto& all = BaseStatusEffect::AllEffects();
  const auto shocks = all.find(EffectID::Shock);
  if (shocks == all.end()) return -1;
  for (BaseStatusEffect* s : shocks->second)
    if (s->TargetID == id) return s->Amount();
  return -1;
}

// The result has two kinds of nothing: -1 means the character carries no Thorns status, while 0
// means the status is there but no stacks could be read. AddBacklash stops only on a negative
// amount, so a 0 still queues an entry.
int BacklashOf(ICharacter* c) {
  if (!c) return -1;
  if (!BaseStatusEffect::HasEffect(EffectID::Thorns, IdOf(c))) return -1;
  if (auto* hero = CharacterAs<HeroVisual>(c)) return hero->Effects() ? hero->Effects()->ThornStacks() : 0;
  if (auto* minion = CharacterAs<Minion>(c)) return minion->Effects ? minion->Effects->ThornStacks : 0;
  return 0;
}

// The portrait a forecast line shows for the character that sets it off: a hero's skin portrait,
// a minion's card art; none for anyone else.
std::string PortraitOf(ICharacter* c) {
  if (auto* hero = CharacterAs<HeroVisual>(c)) {
    auto skin = hero->heroAsset ? hero->heroAsset->Skin() : nullptr;
    return skin ? skin->PortraitImage : std::string();
  }
  if (auto* minion = CharacterAs<Minion>(c)) {
    auto skin = minion->Card() ? minion->Card()->Skin() : nullptr;
    return skin ? skin->Image : std::string();
  }
  return std::string();
}

bool HeroHas(const HeroVisual* hero, HeroEffects flag) { return hero && hero->Effects() && hero->Effects()->Has(flag); }

// The effect is recognised by its address, so it must be one of the card's own three effect
// objects; any other pointer counts as not self-cast. Pass a non-null effect, since a null one
// would match the first empty place on the card.
bool SelfCastSlot(const CardLogic* card, const AbilityEffects* effect) {
  const CardAsset* ca = card->CardAsset.get();
  if (!ca) return false;
  if (effect == card->effect.get()) return ca->selfCast;
  if (effect == card->effect2.get()) return ca->selfCast_Second;
  if (effect == card->effect3.get()) return ca->selfCast_Third;
  return false;
}

bool IsBreakShield(const AbilityEffects* e) { return e && e->Name == "AbilityBreakShield"; }

void ReportUnknownArea(bool engineLog) {
  if (engineLog) engine::Debug::LogError("Unsupported affectedTargets!");
  else GameLog::Error("Unsupported affectedTargets!");
}

}  // namespace

// ---- registration ----

std::vector<BoardSlot*> PreviewDamage::AreaOf(ICharacter* target, CardLogic* ca, bool engineLog) {
  std::vector<BoardSlot*> out;
  SlotsOf(target, ca, engineLog, &out);
  return out;
}

// The slots a card played on the target affects, into `out`; with no `out`, only the unknown kind
// of area is reported, as working the area out would report it. A card that deals no damage
// registers nothing on its area, so its area (a walk over the board's slots) is not worked out.
void PreviewDamage::SlotsOf(ICharacter* target, CardLogic* ca, bool engineLog, std::vector<BoardSlot*>* out) {
  if (!target || !ca || !ca->CardAsset) return;
  // Without an output list the board stays null, so the known kinds of area do nothing and only
  // the default case has an effect.
  BoardManager* board = out ? BoardManager::instance : nullptr;
  const int id = board ? IdOf(target) : 0;
  switch (ca->CardAsset->affectedTargets) {
    case AffectedTargets::Single:
    case AffectedTargets::Location:
      // A single target is found through its owner's area, so this case works even when there is
      // no BoardManager instance.
      if (out && target->Owner() && target->Owner()->Board)
        if (BoardSlot* s = target->Owner()->Board->GetSlot(target)) out->push_back(s);
      break;
    case AffectedTargets::AOE:
      if (board) *out = board->GetAOETargets(id, false);
      break;
    case AffectedTargets::InALine:
      if (board) *out = board->GetInALineTargets(id);
      break;
    case AffectedTargets::Adjacent:
      if (board) *out = board->GetAdjacentTargets(id, true);
      break;
    case AffectedTargets::AllOfType:
      if (board) *out = board->GetAllTargetsOfType(id);
      break;
    case AffectedTargets::InARow:
      if (board) *out = board->GetInARowTargets(id);
      break;
    case AffectedTargets::All:
      if (board) *out = board->GetAllTargets(id);
      break;
    default: ReportUnknownArea(engineLog); break;
  }
}

// The card's effects are the same on every slot of its area: whether it deals damage is asked once
// for the whole area, before the area is worked out.
void PreviewDamage::AddAll(HeroVisual* caster, ICharacter* target, CardLogic* ca) {
  // An exception is logged and goes no further than this method; slots registered before it was
  // thrown keep their entry.
  try {
    if (!DealsDamage(ca)) {
      SlotsOf(target, ca, false, nullptr);
      return;
    }
    for (BoardSlot* slot : AreaOf(target, ca, false)) AddDealer(caster, slot, ca);
  } catch (const std::exception& e) {
    GameLog::Error(e);
  }
}

// The area is worked out again from the target's present place and the card, so the slots searched
// are those the cast would affect now. An unknown kind of area is reported to the engine's log
// here, where AddAll reports it to the game's log.
void PreviewDamage::RemoveAll(HeroVisual* caster, ICharacter* target, CardLogic* ca) {
  try {
    if (!DealsDamage(ca)) {
      SlotsOf(target, ca, true, nullptr);
      return;
    }
    for (BoardSlot* slot : AreaOf(target, ca, true)) RemoveDealer(caster, slot);
  } catch (const std::exception& e) {
    GameLog::Error(e);
  }
}

void PreviewDamage::Add(HeroVisual* caster, BoardSlot* bs, CardLogic* ca) {
  try {
    if (DealsDamage(ca)) AddDealer(caster, bs, ca);
  } catch (const std::exception& e) {
    GameLog::Error(e);
  }
}

// One damaging effect among the three is enough, and a null card deals none. The registering and
// removing methods all ask this first, so a card is treated the same way going in and coming out.
bool PreviewDamage::DealsDamage(const CardLogic* ca) {
  return ca && (HasAbility(ca->effect.get()) || HasAbility(ca->effect2.get()) || HasAbility(ca->effect3.get()));
}

void PreviewDamage::AddDealer(HeroVisual* caster, BoardSlot* bs, CardLogic* card) {
  PreviewDamage* p = PreviewOf(bs);
  if (!p || !caster) return;
  // A caster has at most one entry on a slot. While that entry stands, a second card from the same
  // caster is ignored and the first one is kept; it has to be removed before another can take its
  // place. CardDamage relies on this to pair a caster with its card.
  for (auto& [dealer, c] : p->_damageDealers)
    if (dealer.get() == caster) return;
  p->_damageDealers.emplace_back(caster, card);
  PreviewDamageUpdater::NoteChange();
}

void PreviewDamage::RemoveDealer(HeroVisual* caster, BoardSlot* bs) {
  // erase_if returns how many entries went, so the updater is told of a change only when the
  // caster really was registered here.
  if (PreviewDamage* p = PreviewOf(bs))
    if (std::erase_if(p->_damageDealers, [caster](const DamageDealer& d) { return d.first.get() == caster; }))
      PreviewDamageUpdater::NoteChange();
}

// The card only decides whether there is anything to remove; the entry itself is found by its
// caster, whichever card it was registered with.
void PreviewDamage::Remove(HeroVisual* caster, BoardSlot* bs, CardLogic* ca) {
  try {
    if (DealsDamage(ca)) RemoveDealer(caster, bs);
  } catch (const std::exception& e) {
    GameLog::Error(e);
  }
}

void PreviewDamage::AddPotion(const std::shared_ptr<GauntletItem>& potion, ICharacter* target) {
  // The item's details come from the current run. Without a potion, without details for it, or
  // when it is not a damage item, nothing is registered.
  std::optional<BattleRunHooks::RunItem> info = potion ? BattleRunHooks::Current().ItemOf(potion.get()) : std::nullopt;
  if (!info || !info->isDamage) return;
  if (PreviewDamage* p = PreviewOf(SlotOf(target))) {
    // A slot holds one potion, and a later one replaces it. The slot does not keep the item alive,
    // so the flag remembers separately that one was set; PotionDamage can then tell an item that
    // has gone from a slot that never had one.
    p->_potion = potion;
    p->_hasPotion = true;
    PreviewDamageUpdater::NoteChange();
  }
}

// Takes no target: the potion is cleared from all slots of the remote player's area, whichever one
// held it. A change is noted for each slot with a forecast, even one that had no potion.
void PreviewDamage::RemovePotion() {
  GameManager* gm = GameManager::Instance;
  Player* enemy = gm ? gm->RemotePlayer() : nullptr;
  if (!enemy || !enemy->Board) return;
  for (BoardSlot* slot : enemy->Board->AllPositions())
    if (PreviewDamage* p = PreviewOf(slot)) {
      p->_potion.reset();
      p->_hasPotion = false;
      PreviewDamageUpdater::NoteChange();
    }
}

bool PreviewDamage::HasAbility(const AbilityEffects* ability) {
  if (!ability) return false;
  return DamageClasses().count(ability->Name) > 0 || HasComboFinisher(ability);
}

bool PreviewDamage::HasComboFinisher(const AbilityEffects* ability) {
  return ability && ComboFinisherClasses().count(ability->Name) > 0;
}

// ---- life ----

void PreviewDamage::Awake() {
  _slot = gameObject()->GetComponent<BoardSlot>();
  // Only room is set aside here. The log still has no lines, and UpdateEntry adds them as they are
  // needed, beyond five if it must.
  _log.reserve(5);
}

void PreviewDamage::Start() {
  // Looks again in case the slot component was not found when Awake ran.
  if (!_slot) _slot = gameObject()->GetComponent<BoardSlot>();
  _onTurnStarted.Keep(this, &PreviewDamage::OnTurnStarted);
  _onTurnMinionAttack.Keep(this, &PreviewDamage::OnTurnMinionAttack);
}

void PreviewDamage::OnDestroy() {
  _onTurnStarted.Drop();
  _onTurnMinionAttack.Drop();
}

// The enemy minion's attack is forecast from the start of the other side's turn until that side's
// minions attack, when OnTurnMinionAttack turns it off. Events of the slot owner's own turn leave
// the flag as it is.
void PreviewDamage::OnTurnStarted(void*, EventTurnStarted& e) {
  if (_slot && _slot->Owner && e.Player != _slot->Owner->PlayerOwner) _showMinionDamage = true;
}

void PreviewDamage::OnTurnMinionAttack(void*, EventTurnMinionAttack& e) {
  if (_slot && _slot->Owner && e.Player != _slot->Owner->PlayerOwner) _showMinionDamage = false;
}

// While the slot's cycle is open, its snapshot answers, so steps run for other slots see the same
// character as the slot's own steps do. Outside a cycle the live character is read. The check on
// _slot makes sure the snapshot was taken for this very slot.
ICharacter* PreviewDamage::CharacterOn(BoardSlot* slot) {
  if (!slot) return nullptr;
  const PreviewDamage* p = slot->PreviewDamage;
  if (p && p->_slot == slot && p->_cycle.active) return p->_cycle.character;
  return slot->Character();
}

// The lane is clamped by GetSummonByLane, so a lane past the row's end reads the nearest slot. The
// result is null when there is no area or when what stands there is not a minion.
Minion* PreviewDamage::LaneMinion(PlayerArea* area, int lane) {
  BoardSlot* slot = area ? area->GetSummonByLane(lane) : nullptr;
  return slot ? CharacterAs<Minion>(CharacterOn(slot)) : nullptr;
}

ICharacter* PreviewDamage::Character() const {
  if (_cycle.active) return _cycle.character;
  return _slot ? _slot->Character() : nullptr;
}

// Compares the damage gathered so far in the cycle with the character's health, so the answer can
// change from false to true as more hits are added. Damage equal to health counts as dead: 10
// damage on 10 health is a kill. A hero's health is read once per cycle and kept.
bool PreviewDamage::OwnerIsDead() const {
  if (_cycle.active && _cycle.hero) {
    if (!_cycle.healthRead) {
      _cycle.health = _cycle.hero->Health();
      _cycle.healthRead = true;
    }
    return _damage >= _cycle.health;
  }
  ICharacter* c = Character();
  return c && _damage >= c->Health();
}

// ---- the rules of one hit ----

int PreviewDamage::ApplyResistance(ComboType combo, int damage, bool hasPierce) {
  // Returns the part of the hit that is taken away, not what is left. For a hit of 10 with a
  // school resistance of 0.25, Round(2.5) gives 2; toughness adds 5 and a resilience of 1 adds 1,
  // so 8 is resisted and 2 goes on. Pierce skips only the school resistance; toughness and
  // resilience still count.
  ReadDefences();
  int resisted = 0;
  if (!hasPierce) {
    // Stays at -1 for a school without a resistance of its own, which the test below reads as
    // nothing to take away.
    float r = -1;
    switch (combo) {
      case ComboType::Elemental: r = _resistElemental; break;
      case ComboType::Arcana: r = _resistArcana; break;
      case ComboType::Nature: r = _resistNature; break;
      case ComboType::Void: r = _resistVoid; break;
      case ComboType::Light: r = _resistLight; break;
      default: break;
    }
    if (r >= 0) resisted = std::clamp(Round(r * static_cast<float>(damage)), 0, std::max(damage, 0));
  }
  if (_toughness > 0) resisted += Round(static_cast<float>(damage) * 0.5f);
  // Resilience is a flat amount. Once it reaches the size of the hit it cancels the hit whole,
  // whatever the other two took.
  if (_resilience >= damage) return damage;
  return resisted + std::max(_resilience, 0);
}

namespace {
// The pool takes the whole hit while it lasts, then what is left of it, and then nothing; the
// pool goes negative by the hit it could not cover, so it reads as spent.
int TakeFromPool(int& pool, int damage) {
  // With a pool of 5, a hit of 8 is covered for 5 and leaves the pool at -3. A further hit finds
  // it below 1 and gets nothing, and the pool stays at -3.
  int need = std::max(damage, 0);
  if (pool >= need) {
    pool -= need;
    return damage;
  }
  if (pool < 1) return 0;
  int taken = pool;
  pool -= need;
  return taken;
}
}  // namespace

int PreviewDamage::ApplyArmor(int damage, int pierceDmg) {
  ReadDefences();
  // A piercing amount passes the shield by and leaves the pool unspent. The calls in these methods
  // pass 0; AbilityDamage settles pierce for itself before it gets here.
  if (pierceDmg > 0) return 0;
  return TakeFromPool(_shield, damage);
}

// The pool is the health plus shield of the minion in the hero's lane. ReadDefences fills it for
// heroes only, so for any other character it stays 0 and a hit passes through uncovered.
int PreviewDamage::ApplyMinionProtection(int damage, int) {
  ReadDefences();
  return TakeFromPool(_minionHealth, damage);
}

// The target is asked first: its flags against piercing win over both the card and the caster.
// After that, either the card's own pierce type or the caster's PierceShield is enough, while
// SharpenedBlade counts only together with StanceStrike. A null card never pierces.
bool PreviewDamage::HasPierce(ICharacter* target, CardLogic* card) {
  const HeroVisual* hero = _cycle.active && target == _cycle.character ? _cycle.hero : CharacterAs<HeroVisual>(target);
  if (HeroHas(hero, HeroEffects::NoPierceShield) || HeroHas(hero, HeroEffects::NoDestoryShield)) return false;
  if (!card) return false;
  if (card->CardAsset && (card->CardAsset->cardPierceType == PierceType::PierceArmor ||
                          card->CardAsset->cardPierceType == PierceType::PierceShield))
    return true;
  HeroVisual* caster = card->Hero.get();
  if (HeroHas(caster, HeroEffects::PierceShield)) return true;
  return HeroHas(caster, HeroEffects::SharpenedBlade) && HeroHas(caster, HeroEffects::StanceStrike);
}

// Lines are reused from cycle to cycle, so each field is written, even when empty, or a line would
// show values from an earlier cycle. _lastLogEntry is the index of the next free line; the list
// grows only when that index runs past its end.
void PreviewDamage::UpdateEntry(const CardAsset* card, const std::string& name, const std::string& description,
                                int damage, int armor, int resistance, int minionProtection, DamageLog::TypeID type,
                                const std::string& img) {
  if (_lastLogEntry >= static_cast<int>(_log.size())) _log.emplace_back();
  DamageLog& line = _log[_lastLogEntry];
  line.Image = img;
  line.Card = card;
  line.Name = name;
  line.Description = description;
  line.Damage = damage;
  line.Armor = armor;
  line.Resistance = resistance;
  line.MinionProtection = minionProtection;
  line.Type = type;
  line.Used = true;
  ++_lastLogEntry;
}

// The hit path for everything but cards and backlash: resistance first, then the shield takes what
// it can of the rest. For a hit of 10 with 2 resisted and a shield of 5, 8 goes on, 5 is absorbed
// and 3 is added to the total. The line logs the full 10 beside the two deductions. Immune is not
// looked at here, so callers that honour it ask BlockedByImmune first.
void PreviewDamage::PlainHit(int d, ComboType c, const CardAsset* card, const std::string& name,
                             const std::string& description, DamageLog::TypeID type, const std::string& img) {
  int resisted = ApplyResistance(c, d, false);
  int net = d - resisted;
  int absorbed = ApplyArmor(net, 0);
  _damage += net - absorbed;
  UpdateEntry(card, name, description, d, absorbed, resisted, 0, type, img);
}

// One immune stack stops one whole hit, whatever its size. With 2 stacks the first two calls in a
// cycle return true and log a line of 0 damage, and the third returns false so that the caller
// works out the hit. Calling this spends a stack, so ask once per hit.
bool PreviewDamage::BlockedByImmune(const CardAsset* card, const std::string& name, const std::string& img) {
  ReadDefences();
  if (_immuneStacksHit >= _immuneStacks) return false;
  ++_immuneStacksHit;
  UpdateEntry(card, name, StringExtentions::Localize("PreviewDamage_BlockedbyImmune"), 0, 0, 0, 0, TypeID::Damage, img);
  return true;
}

void PreviewDamage::AddShock(ICharacter* triggerer) {
  ICharacter* self = Character();
  if (!self) return;
  const int selfId = _cycle.active ? _cycle.id : IdOf(self);
  int amount = ShockOf(selfId);
  // Only a missing status stops here; a Shock status with an amount of 0 still queues entries.
  if (amount < 0 || !BoardManager::instance) return;
  // The entry goes onto each slot of the area around this character, not into its total. The
  // damage counts only when ShowShock runs on those slots, with the amount as it was read here.
  for (BoardSlot* slot : BoardManager::instance->GetAOETargets(selfId, false))
    if (PreviewDamage* p = PreviewOf(slot)) p->_shockDealers.emplace_back(self, triggerer, amount);
}

// The stacks belong to the character on this slot, but the entry is queued on the attacker's slot,
// since the attacker is the one who takes the damage when ShowBacklash runs there.
void PreviewDamage::AddBacklash(ICharacter* attacker) {
  ICharacter* self = Character();
  int amount = BacklashOf(self);
  if (amount < 0 || !attacker || !BoardManager::instance) return;
  if (PreviewDamage* p = PreviewOf(BoardManager::instance->GetSlot(attacker)))
    p->_backlashDealers.emplace_back(self, attacker, amount);
}

// Most slots take no hit in a cycle: the defences are read for the first hit a slot takes, the
// same in every cycle as read when the cycle began (nothing the forecast reads changes within one).
void PreviewDamage::ReadDefences() {
  if (!_cycle.active || _cycle.defencesRead) return;
  // Set before the character is looked at, so a slot without one is not asked again in this cycle.
  // Reading only once also matters for the pools: a second read would refill what earlier hits
  // have spent.
  _cycle.defencesRead = true;
  ICharacter* c = _cycle.character;
  if (!c) return;
  const int id = _cycle.id;
  const StackLists& stacks = _cycle.stacks;
  _immuneStacks = stacks.StacksOn(StackLists::Immune, id);
  _shield = c->Shield();
  _resistArcana = c->ResistArcana();
  _resistElemental = c->ResistElemental();
  _resistLight = c->ResistLight();
  _resistNature = c->ResistNature();
  _resistVoid = c->ResistVoid();
  _resilience = stacks.StacksOn(StackLists::Resilience, id);
  _toughness = stacks.StacksOn(StackLists::Toughness, id);
  // Only a hero is covered by the summon in its lane. A minion with 6 health and 2 shield gives a
  // pool of 8.
  if (_cycle.hero && c->Owner() && _slot)
    if (Minion* m = LaneMinion(c->Owner()->Board, _slot->Lane)) _minionHealth = m->Health() + m->Shield();
}

// ---- the per-slot steps ----

PreviewDamage::StackLists PreviewDamage::StackLists::Find() {
  // StacksOn indexes these lists by Kind, so the ids below have to stand in the order of Kind's
  // values. The lists point into the status registry itself and are good only while its entries
  // stay in place; a kind with no registered status keeps its place empty.
  StackLists lists;
  const auto& all = BaseStatusEffect::AllEffects();
  const EffectID kinds[] = {EffectID::Immune, EffectID::Resilience, EffectID::Toughness};
  for (size_t i = 0; i < std::size(kinds); ++i)
    if (auto registered = all.find(kinds[i]); registered != all.end()) lists.of[i] = &registered->second;
  return lists;
}

// Adds up every status of the kind on the character, unlike ShockOf, which takes the first one
// alone.
int PreviewDamage::StackLists::StacksOn(Kind kind, int id) const {
  int sum = 0;
  if (const std::vector<BaseStatusEffect*>* registered = of[kind])
    for (const BaseStatusEffect* s : *registered)
      if (s->TargetID == id) sum += s->Amount();
  return sum;
}

// Opens the slot's cycle. Pending casts and the potion are kept, as they last from one cycle to
// the next, while queues, totals and pools start from nothing. Since the steps of one slot can
// queue shock and backlash on another, all slots must be opened before any slot's steps run;
// opening one later would throw away entries already queued on it.
void PreviewDamage::InitDamage(const StackLists& stacks) {
  _shockDealers.clear();
  _backlashDealers.clear();
  _lastShockEntry = _lastBlacklashEntry = 0;
  _damage = _minionDamage = _immuneStacksHit = 0;
  _immuneStacks = _resilience = _shield = _toughness = 0;
  _resistArcana = _resistElemental = _resistLight = _resistNature = _resistVoid = 0;
  _minionHealth = 0;
  // Has to come before the cycle is marked active, because from then on Character answers from the
  // snapshot. It reads the live slot as long as UpdateDamage has closed the previous cycle.
  ICharacter* found = Character();
  _cycle = {};
  _cycle.active = true;
  _cycle.character = found;
  _cycle.hero = CharacterAs<HeroVisual>(found);
  _cycle.id = found ? IdOf(found) : 0;
  _cycle.stacks = stacks;
  // Only the lines the last cycle wrote are reset: every line past them was reset before and
  // has not been written since (UpdateEntry writes the next line only).
  for (int i = 0; i < _lastLogEntry && i < static_cast<int>(_log.size()); ++i) {
    _log[static_cast<size_t>(i)].Used = false;
    _log[static_cast<size_t>(i)].Image.clear();
  }
  _lastLogEntry = 0;
}

void PreviewDamage::PotionDamage() {
  if (!_hasPotion) return;
  std::shared_ptr<GauntletItem> potion = _potion.lock();
  if (!potion) {
    _hasPotion = false;
    GameLog::Warning("PreviewDamage - the run's item forecast on " +
                     (_slot ? _slot->gameObject()->name : std::string("a slot")) + " is gone; its forecast is dropped");
    return;
  }
  std::optional<BattleRunHooks::RunItem> item = BattleRunHooks::Current().ItemOf(potion.get());
  // The potion stays registered when the run gives no details for it; this cycle simply shows no
  // damage from it.
  if (!item) return;
  const BattleRunHooks::RunItem& info = *item;
  // Asked before the damage is worked out: a blocked potion uses up one immune stack and leaves
  // its own line in the log.
  if (BlockedByImmune(nullptr, info.name, info.image)) return;
  GameManager* gm = GameManager::Instance;
  Player* local = gm ? gm->LocalPlayer() : nullptr;
  ICharacter* caster = local && local->heroes ? local->heroes->hero2 : nullptr;
  int d = Calculate::Damage(DamageSource::Direct, info.combo, info.amount, caster, Character(), nullptr, false, false,
                            true, nullptr);
  PlainHit(d, info.combo, nullptr, info.name, info.description, TypeID::Damage, info.image);
}

// Forecasts the attack of the enemy minion facing this lane. It needs the flag set by the turn
// events, a living minion whose card may attack, and nothing else standing in front of this slot's
// character.
void PreviewDamage::MinionDamage() {
  if (!_showMinionDamage || !_slot) return;
  ICharacter* self = Character();
  // The character's own area is preferred; the slot's area stands in when the character has no
  // owner or its owner has no area.
  PlayerArea* ownBoard = self && self->Owner() && self->Owner()->Board ? self->Owner()->Board : _slot->Owner;
  if (!ownBoard) return;
  Minion* minion = LaneMinion(ownBoard->EnemyBoard, _slot->Lane);
  if (!minion) return;
  // Ready while it lives and its card may attack; the minion's own ready flag (Minion::ReadyToAttack)
  // is read here once minions keep one.
  bool ready = !minion->IsDead() && !(minion->Card() && minion->Card()->CanNotAttack);
  if (!ready) return;
  BoardSlot* front = ownBoard->GetSummonByLane(_slot->Lane);
  ICharacter* frontChar = front ? CharacterOn(front) : nullptr;
  // A hero is reached only when the summon slot of its lane holds the empty-slot character. A
  // summon slot is its own front, so there the character in front is the one being forecast and it
  // takes the hit itself.
  if (!(CharacterAs<EmptySlot>(frontChar) || (frontChar && frontChar == self))) return;

  // One attack, plus one for each of the local player's heroes with MarchingOrders: two such
  // heroes make three passes. Each pass asks for an immune stack of its own.
  int passes = 1;
  GameManager* gm = GameManager::Instance;
  if (gm && gm->LocalPlayer() && gm->LocalPlayer()->heroes)
    for (HeroVisual* h : gm->LocalPlayer()->heroes->List())
      if (HeroHas(h, HeroEffects::MarchingOrders)) ++passes;

  const CardAsset* card = minion->Card();
  ComboType school = card ? card->comboType : ComboType::None;
  for (int i = 0; i < passes; ++i) {
    if (!BlockedByImmune(card, minion->Name(), std::string())) {
      int d = Calculate::Damage(DamageSource::Minion, school, minion->AttackDamage(), minion, self, nullptr, false,
                                true, true, nullptr);
      PlainHit(d, school, card, minion->Name(), StringExtentions::Localize("PreviewDamage_MinionAttack"),
               TypeID::Damage, std::string());
    }
    AddShock(minion);
    AddBacklash(minion);
  }
}

namespace {
// A row's index is the kind number stored in a gathered status and also picks its name in _names,
// so adding a row needs a place there too. The order of the rows is the order in which the hits
// are forecast.
struct DotKind {
  EffectID id;
  ComboType school;
  const char* key;
};
constexpr DotKind kDotKinds[] = {{EffectID::Burn, ComboType::Elemental, "PreviewDamage_Burn"},
                                 {EffectID::Poison, ComboType::Nature, "PreviewDamage_Poison"},
                                 {EffectID::Hex, ComboType::Void, "PreviewDamage_Hex"}};
}  // namespace

// The text is translated on first use after a Gather and then kept, so several statuses of one
// kind cost a single lookup.
const std::string& PreviewDamage::DamageOverTimeLists::NameOf(size_t kind) const {
  std::string& name = _names[kind];
  if (name.empty()) name = StringExtentions::Localize(kDotKinds[kind].key);
  return name;
}

// Makes one flat list of the burn, poison and hex statuses on all characters, grouped in that
// order, which DOTDamage then filters for each slot. The list keeps pointers to the statuses
// themselves, so gather again before using it once any of them may have gone.
void PreviewDamage::DamageOverTimeLists::Gather() {
  _statuses.clear();
  for (std::string& name : _names) name.clear();
  const auto& all = BaseStatusEffect::AllEffects();
  for (size_t i = 0; i < std::size(kDotKinds); ++i)
    if (auto registered = all.find(kDotKinds[i].id); registered != all.end())
      for (BaseStatusEffect* s : registered->second) _statuses.push_back({s->TargetID, i, s});
}

// Each status on the character is a hit of its own with the school of its kind. These hits use no
// immune stack and queue neither shock nor backlash, though resistance and shield still reduce
// them.
void PreviewDamage::DOTDamage(const DamageOverTimeLists& lists) {
  ICharacter* self = Character();
  if (!self) return;
  const int selfId = _cycle.active ? _cycle.id : IdOf(self);
  for (const DamageOverTimeLists::Status& status : lists.statuses()) {
    if (status.target != selfId) continue;
    const DotKind& k = kDotKinds[status.kind];
    BaseStatusEffect* effect = status.effect;
    // A burn on a hero with the Sun Circlet is forecast lowered by the artifact's ReduceCap.
    int d = effect->Amount();
    // The reduction stops at 0: with a ReduceCap of 2, a burn of 5 is forecast as 3 and a burn of
    // 1 as 0.
    if (k.id == EffectID::Burn)
      if (HeroVisual* hero = _cycle.active ? _cycle.hero : CharacterAs<HeroVisual>(self);
          hero && hero->Effects() && hero->Effects()->Has(HeroEffects::SunCirclet))
        if (const Artifact_SunCirclet* circlet = Artifact_SunCirclet::Of(hero->Effects()))
          d = std::max(0, d - circlet->ReduceCap);
    const CardAsset* card = nullptr;
    // The card only labels the line. A status that came from no card, or whose card is not found,
    // still counts with its full damage.
    if (effect->CardLogicID != CardLogic::NO_CARD && CardLogic::CardCreated(effect->CardLogicID))
      if (auto cl = CardLogic::Get(effect->CardLogicID)) card = cl->CardAsset.get();
    const std::string& text = lists.NameOf(status.kind);
    PlainHit(d, k.school, card, text, text, TypeID::DoT, std::string());
  }
}

// Erases entries whose caster reference has become empty. The warning appears once per entry,
// because the entry leaves the list in the same pass.
void PreviewDamage::DropGoneDealers() {
  std::erase_if(_damageDealers, [this](const DamageDealer& d) {
    if (d.first) return false;
    const CardAsset* ca = d.second ? d.second->CardAsset.get() : nullptr;
    GameLog::Warning("PreviewDamage - the caster of a pending " + (ca ? ca->name : std::string("card")) + " cast on " +
                     (_slot ? _slot->gameObject()->name : std::string("a slot")) + " is gone; its forecast is dropped");
    return true;
  });
}

// Reads each caster's slot once and remembers it, a null one included, so slots that share a
// caster agree on where it stands. The caster must not be null.
BoardSlot* PreviewDamage::PendingCasts::SlotOf(HeroVisual* caster) {
  for (const auto& [hero, slot] : _slots)
    if (hero == caster) return slot;
  BoardSlot* slot = caster->boardSlot();
  _slots.emplace_back(caster, slot);
  return slot;
}

// Gathers what every pass of a card needs, once per card. The card's asset is read without a test,
// so callers must check it first, as CardDamage does.
const PreviewDamage::PendingCasts::Card& PreviewDamage::PendingCasts::Of(CardLogic* card) {
  for (const Card& read : _cards)
    if (read.card == card) return read;
  Card& read = _cards.emplace_back();
  read.card = card;
  read.name = card->CardAsset->Localized_Name();
  AbilityEffects* const effects[3] = {card->effect.get(), card->effect2.get(), card->effect3.get()};
  // Self-cast effects are left out, so a card that hits the target with one effect and its caster
  // with another adds only the first. With three effects on a card, the list holds at most three.
  for (AbilityEffects* e : effects)
    if (e && HasAbility(e) && !SelfCastSlot(card, e)) read.damaging[read.damagingCount++] = e;
  // All three effects are looked at, whether or not they deal damage, so a break-shield effect in
  // one place applies to the damage dealt by another.
  read.breaksShield = IsBreakShield(effects[0]) || IsBreakShield(effects[1]) || IsBreakShield(effects[2]);
  return read;
}

// Put together on first use and then kept: the localized word for damage, a 0, and the localized
// word for killed in red. It stands in for the description of a pass whose caster is already dead
// in the forecast.
const std::string& PreviewDamage::PendingCasts::KilledLine() {
  if (_killed.empty())
    _killed = StringExtentions::Localize("PreviewDamage_Damage") + ": 0 (<color=#FF0000>" +
              StringExtentions::Localize("BattleLog_killed") + "</color>)";
  return _killed;
}

// Adds the pending casts on this slot to its total. Casts run by the lane their caster stands in,
// not by the order they were registered; this matters because each hit spends immune stacks,
// minion health and shield that the next one would have met.
void PreviewDamage::CardDamage(PendingCasts& casts) {
  DropGoneDealers();
  // Most slots have no cast pending on them: nothing of the lanes is read for those.
  if (_damageDealers.empty()) return;
  // The dealers by their own lane; a later dealer of a lane takes an earlier one's place.
  // Each lane's slot is kept with its dealer for the passes below (nothing moves within a cycle).
  if (_damageDealersLaneOrder.size() < _damageDealers.size()) {
    _damageDealersLaneOrder.assign(_damageDealers.size(), -1);
    _damageDealersLaneSlot.assign(_damageDealers.size(), nullptr);
  } else {
    // The arrays keep their size from earlier cycles, so old indices have to be wiped, or a lane
    // would point at a dealer that may no longer be in the list.
    std::fill(_damageDealersLaneOrder.begin(), _damageDealersLaneOrder.end(), -1);
    std::fill(_damageDealersLaneSlot.begin(), _damageDealersLaneSlot.end(), nullptr);
  }
  for (size_t i = 0; i < _damageDealers.size(); ++i) {
    HeroVisual* caster = _damageDealers[i].first.get();
    BoardSlot* s = caster ? casts.SlotOf(caster) : nullptr;
    if (s && s->Lane >= 0 && s->Lane < static_cast<int>(_damageDealersLaneOrder.size())) {
      _damageDealersLaneOrder[s->Lane] = static_cast<int>(i);
      _damageDealersLaneSlot[s->Lane] = s;
    }
  }

  ICharacter* self = Character();
  for (size_t lane = 0; lane < _damageDealersLaneOrder.size(); ++lane) {
    const int index = _damageDealersLaneOrder[lane];
    if (index < 0) continue;
    // One entry per caster (AddDealer keeps it so): the entry's card is the caster's card.
    HeroVisual* caster = _damageDealers[index].first.get();
    CardLogic* card = _damageDealers[index].second;
    if (!caster) continue;
    if (!card || !card->CardAsset) continue;
    const CardAsset* ca = card->CardAsset.get();
    // A card with 2 hits, a caster with AdrenalineRush and a HitBonusAmount of 1 make 2 + 1 + 1 =
    // 4 passes. A card with 0 hits gets nothing from the two hero effects but still runs one pass,
    // as does any card whose sum falls below 1.
    int hits = ca->TotalHits;
    if (HeroHas(caster, HeroEffects::AdrenalineRush) && hits > 0) ++hits;
    if (HeroHas(caster, HeroEffects::MantraOfCelerity) && hits > 0) ++hits;
    int passes = std::max(1, hits + std::max(card->HitBonusAmount, 0));
    bool hasPierce = HasPierce(self, card);
    PreviewDamage* casterPreview = PreviewOf(_damageDealersLaneSlot[lane]);
    // Every pass of the card reads it alike.
    const PendingCasts::Card& read = casts.Of(card);
    for (int i = 0; i < passes; ++i) {
      // Looks at the damage gathered so far on the caster's own slot, so the result depends on
      // which steps have already run there. It is tested before immunity, so the pass of a dead
      // caster uses up none of the target's immune stacks.
      if (casterPreview && casterPreview->OwnerIsDead()) {
        UpdateEntry(ca, read.name, casts.KilledLine(), 0, 0, 0, 0, TypeID::Damage, std::string());
        AddBacklash(caster);
      } else if (BlockedByImmune(ca, read.name, std::string())) {
        AddBacklash(caster);
      } else {
        // Immunity was asked once for the whole pass: a stack stops all the card's damaging
        // effects together, and without one each effect lands as a separate hit.
        for (size_t e = 0; e < read.damagingCount; ++e)
          AbilityDamage(read.damaging[e], hasPierce, read.breaksShield, card, read.name);
      }
    }
  }
}

// One effect of one pass, in the order minion, resistance, shield. For 12 damage with a minion
// pool of 5, the minion takes 5; of the 7 left, 1 is resisted and a shield of 4 absorbs 4, so the
// hero's total grows by 2 and the minion's by 5. Only what the minion did not take is put against
// the hero's resistance.
void PreviewDamage::AbilityDamage(AbilityEffects* effect, bool hasPierce, bool breaksShield, CardLogic* card,
                                  const std::string& name) {
  HeroVisual* caster = card->Hero.get();
  int d = Calculate::PreviewCardDamage(caster, Character(), effect, card);
  int prot = ApplyMinionProtection(d, 0);
  // The school of a card's damage is the card's own.
  ComboType school = card->CardAsset ? card->CardAsset->comboType : ComboType::None;
  int resisted = ApplyResistance(school, d - prot, hasPierce);
  int net = d - prot - resisted;
  // A piercing hit that still has damage left goes past the shield without spending it, so a later
  // hit that does not pierce meets the full pool.
  int absorbed = hasPierce && net >= 1 ? 0 : ApplyArmor(net, 0);
  if (breaksShield) {
    // The defences must be read before the shield is set to 0; a first read after it would put the
    // shield back. With the shield gone and nothing absorbed, this hit counts in full and later
    // hits in the cycle find no shield either.
    ReadDefences();
    _shield = 0;
    absorbed = 0;
  }
  _damage += net - absorbed;
  _minionDamage += prot;
  static const std::string none;
  UpdateEntry(card->CardAsset.get(), name, card->effect ? card->effect->Name : none, d, absorbed, resisted, prot,
              TypeID::Damage, std::string());
  // Queued after each effect that lands, so a pass with two damaging effects sets off shock and
  // backlash twice.
  AddShock(caster);
  AddBacklash(caster);
}

// Turns the next queued shock into a Light hit and returns true, or returns false when none is
// left, so a caller can repeat it or alternate between slots. The hit uses no immune stack and
// queues no further shock or backlash, so shocks cannot set each other off.
bool PreviewDamage::ShowShock() {
  if (_lastShockEntry >= static_cast<int>(_shockDealers.size())) return false;
  ShockBacklashEntry e = _shockDealers[_lastShockEntry];
  std::string name = StringExtentions::Localize("PreviewDamage_Shocktriggeredby") + " " +
                     (e.Triggerer ? e.Triggerer->Name() : std::string());
  PlainHit(e.Amount, ComboType::Light, nullptr, name, std::string(), TypeID::Shock, PortraitOf(e.Source));
  ++_lastShockEntry;
  return true;
}

bool PreviewDamage::ShowBacklash() {
  // The counter is this queue's own place, separate from the shock one, and InitDamage sets it
  // back to 0. Entries added between calls are still reached, because the size is read anew each
  // time.
  if (_lastBlacklashEntry >= static_cast<int>(_backlashDealers.size())) return false;
  ShockBacklashEntry e = _backlashDealers[_lastBlacklashEntry];
  int resisted = ApplyResistance(ComboType::Nature, e.Amount, false);
  int absorbed = ApplyArmor(e.Amount, 0);
  _damage += e.Amount - resisted - absorbed;
  UpdateEntry(nullptr, StringExtentions::Localize("PreviewDamage_Backlash"), std::string(), e.Amount, absorbed,
              resisted, 0, TypeID::Backlash, PortraitOf(e.Source));
  ++_lastBlacklashEntry;
  return true;
}

// Closes the cycle and shows the result. Only a hero's slot pushes anything: it sends its own
// total to the hero and the part its lane minion took to that minion's view. Without this call the
// slot would go on answering from its old snapshot.
void PreviewDamage::UpdateDamage() {
  _damage = std::max(_damage, 0);
  _minionDamage = std::max(_minionDamage, 0);
  // Read before the cycle is reset, since the reset discards the snapshot that holds the hero.
  HeroVisual* hero = _cycle.active ? _cycle.hero : CharacterAs<HeroVisual>(Character());
  _cycle = {};
  try {
    if (!hero || !_slot) return;
    hero->PreviewHealthFromDamage(_damage, TotalDamageSources());
    if (Minion* m = LaneMinion(hero->Owner() ? hero->Owner()->Board : nullptr, _slot->Lane)) {
      // The minion's own link to its view is used when set; otherwise the view is looked up among
      // its components, and a minion without one is skipped.
      OneSummonManager* view = m->Manager ? m->Manager : m->GetComponent<OneSummonManager>();
      if (view) view->PreviewHealthFromDamage(_minionDamage);
    }
  } catch (const std::exception& e) {
    // The display is pushed again next cycle.
    GameLog::Error(std::string("The damage forecast could not reach the health displays: ") + e.what());
  }
}

// Drops all that was registered on the slot as well as what was queued on it. The lane arrays keep
// their size and only lose their contents. Ending with UpdateDamage also closes a cycle that was
// still open.
void PreviewDamage::Clear() {
  _potion.reset();
  _hasPotion = false;
  _shockDealers.clear();
  _backlashDealers.clear();
  _damageDealers.clear();
  std::fill(_damageDealersLaneOrder.begin(), _damageDealersLaneOrder.end(), -1);
  std::fill(_damageDealersLaneSlot.begin(), _damageDealersLaneSlot.end(), nullptr);
  UpdateDamage();
}
