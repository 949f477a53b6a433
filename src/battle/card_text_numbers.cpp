/*
 * Works out the numbers shown in card texts and hooks these functions into CardTextBattle through
 * Install. A text first finds the hero that holds the card, then asks for the final amount or for
 * the flat and percent bonuses behind it. Spell numbers go through Calculate with no target and no
 * battle card; minion numbers are added up here from the hero's sheet and the battle histories.
 */
#include "battle/card_text_numbers.h"

#include <functional>
#include <string>

#include "battle/calculate.h"
#include "battle/game_manager.h"
#include "battle/hero_status.h"
#include "battle/heroes.h"
#include "battle/link_restorer.h"
#include "battle/player.h"
#include "board/hero_visual.h"
#include "engine/core/math.h"
#include "foundation/assets/card_asset.h"
#include "foundation/histories/battle_histories.h"
#include "foundation/types/combat_types.h"
#include "status/effect_type_id.h"

namespace card_text_numbers {

namespace {

using Number = CardTextBattle::Number;

// ---- the minion cards with bonuses of their own ----
constexpr const char* CARCASS_IDS[] = {"eaa2d955-7d39-4a74-b256-69e6d47ca122", "6404d628-e2c1-450d-8f15-c8b2eb8dfdc8"};
constexpr const char* GROW_ON_DEATH_IDS[] = {"0b986a7e-ebdd-4d5a-92be-24f3dddb41ba",
                                             "528276da-7c0a-4f8e-9814-862713858945"};
constexpr const char* DISCARD_BONUS_SCRIPT = "ApplyMinionBonusPerDiscardThisBattle";

// Takes arrays of exactly two ids, so a list that grows to three will not compile until this
// changes too.
bool IsOneOf(const std::string& id, const char* const (&ids)[2]) { return id == ids[0] || id == ids[1]; }

// How a minion's attack or health grows for its hero, step by step in the order the bonuses
// apply. A step that needs a battle that is not there ends the count with what is known so far.
struct MinionValue {
  int value = 0;
  int additions = 0;  // the bonuses of the carcass, grow-on-death and discard steps
};

MinionValue ComputeMinion(const CardAsset& card, HeroVisual* hero, HeroStatus& sheet, bool health, bool withCommand) {
  MinionValue m;
  const int base = health ? card.MaxHealth : card.Attack;
  m.value = base;
  if (withCommand)
    m.value += sheet.CommandFlat() + engine::Mathf::RoundToInt(sheet.CommandPercent() * static_cast<float>(base));
  if (IsOneOf(card.ID, CARCASS_IDS)) {
    m.value += sheet.AnimatedCarcassBonus;
    m.additions += sheet.AnimatedCarcassBonus;
  }
  if (IsOneOf(card.ID, GROW_ON_DEATH_IDS)) {
    GameManager* gm = GameManager::Instance;
    // Leaving here also skips the discard step below.
    if (!gm || !gm->LocalPlayer() || !gm->LocalPlayer()->heroes) return m;
    int died = 0;
    // Adds up the deaths of all the local side's heroes, not just this card's hero: 2 and 1 deaths
    // at 2 per death add 6.
    for (HeroVisual* h : gm->LocalPlayer()->heroes->List())
      if (h && h->CardHistory()) died += h->CardHistory()->MinionsDiedThisBattle();
    const int per = health ? card.specialAbilityAmount2_Second : card.specialAbilityAmount_Second;
    m.value += per * died;
    m.additions += per * died;
  }
  if (card.AbilityScriptName_Second == DISCARD_BONUS_SCRIPT) {
    // Unlike the deaths above, discards count for this hero alone, and attack and health grow by
    // the same amount. The hero must not be null here; Minion makes sure of that.
    const int discards = hero->CardHistory() ? hero->CardHistory()->DiscardsThisBattle() : 0;
    m.value += discards * card.specialAbilityAmount_Second;
    m.additions += discards * card.specialAbilityAmount_Second;
  }
  return m;
}

HeroVisual* Holder(Player* side, const std::shared_ptr<CardAsset>& card) {
  return side && side->heroes && card ? side->heroes->Get(card) : nullptr;
}

}  // namespace

void Install(LinkRestorer& links) {
  links.Set(CardTextBattle::AbilityHero, std::function(AbilityHero));
  links.Set(CardTextBattle::MinionHero, std::function(MinionHero));
  links.Set(CardTextBattle::Value, std::function(Value));
  links.Set(CardTextBattle::BonusOf, std::function(BonusOf));
  links.Set(CardTextBattle::Minion, std::function(Minion));
}

HeroVisual* AbilityHero(Player* owner, const std::shared_ptr<CardAsset>& card) {
  GameManager* gm = GameManager::Instance;
  if (!gm) return nullptr;
  HeroVisual* hero = Holder(owner ? owner : gm->LocalPlayer(), card);
  // The second try is always the remote side; the local side is not tried when a different owner
  // was given.
  if (!hero) hero = Holder(gm->RemotePlayer(), card);
  return hero;
}

HeroVisual* MinionHero(Player* owner, const std::shared_ptr<CardAsset>& card) {
  GameManager* gm = GameManager::Instance;
  if (!gm || !card) return nullptr;
  // An explicit owner wins over the card's IsEnemy flag, and there is no second try on the other
  // side.
  return Holder(owner ? owner : card->IsEnemy ? gm->RemotePlayer() : gm->LocalPlayer(), card);
}

int Value(Number number, int base, ComboType school, HeroVisual* hero, const CardAsset* card) {
  switch (number) {
    case Number::Damage:
      // With no CardLogic given there is no critical flag to write, and the asset stands in for
      // the card's data.
      return Calculate::Damage(DamageSource::Direct, school, base, hero, nullptr, nullptr, false, false, true, card);
    case Number::Healing: return Calculate::Heal(HealType::Direct, school, hero, nullptr, base, nullptr);
    case Number::Armour: return Calculate::Armor(ShieldType::Direct_Armor, school, hero, nullptr, base);
    case Number::Intellect: return Calculate::EffectStacks(EffectTypeID::Unknown, hero, base, 0, card);
  }
  // Reached just for a value outside the enumerators; having no default case lets compilers warn
  // when a new one is unhandled.
  return base;
}

CardTextBattle::Bonus BonusOf(Number number, ComboType school, HeroVisual* hero, const CardAsset* card) {
  switch (number) {
    case Number::Damage:
      // An amount of 0 goes in so that the flat bonus comes back alone.
      return {Calculate::DamageFlat(DamageSource::Direct, school, 0, hero, nullptr, nullptr, card),
              Calculate::DamagePercent(DamageSource::Direct, school, hero, nullptr, nullptr, card)};
    case Number::Healing:
      return {Calculate::HealFlat(HealType::Direct, school, hero, nullptr, 0),
              Calculate::HealPercent(HealType::Direct, school, hero)};
    case Number::Armour:
      return {Calculate::ArmorFlat(ShieldType::Direct_Armor, school, hero, 0),
              Calculate::ArmorPercent(ShieldType::Direct_Armor, school, hero)};
    case Number::Intellect: return {Calculate::IntellectFlat(hero, 0, 0, card), Calculate::IntellectPercent(hero)};
  }
  return {};
}

std::optional<CardTextBattle::MinionNumber> Minion(const CardAsset& card, HeroVisual* hero, bool health) {
  HeroStatus* sheet = hero ? hero->Effects() : nullptr;
  // Without a hero nothing is known beyond the printed number.
  if (!sheet) return std::nullopt;
  CardTextBattle::MinionNumber number;
  number.value = ComputeMinion(card, hero, *sheet, health, true).value;
  number.bonus.flat = sheet->CommandFlat();
  GameManager* gm = GameManager::Instance;
  // The additions are the same with or without command, which is already counted in flat. With
  // base 4, command flat 2 and 0.5 percent, and a carcass bonus of 3, value is 11 and, in battle,
  // flat is 5.
  if (gm && gm->InBattle) number.bonus.flat += ComputeMinion(card, hero, *sheet, health, false).additions;
  number.bonus.percent = sheet->CommandPercent();
  return number;
}

}  // namespace card_text_numbers
