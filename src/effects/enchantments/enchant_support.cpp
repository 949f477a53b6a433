/*
 * Gathers the characters around a target, reads a card slot's third amount, and takes a card from
 * a hero's turn draw in a way that can be undone; a missing board or card gives an empty list or
 * 0.
 */
#include "effects/enchantments/enchant_support.h"

#include "battle/card_logic.h"
#include "battle/minion.h"
#include "board/board.h"
#include "board/board_slot.h"
#include "board/hero_visual.h"
#include "engine/core/math.h"
#include "foundation/assets/card_asset.h"
#include "foundation/characters/character.h"

namespace enchant_support {

std::vector<ICharacter*> RowGroup(int characterID) {
  std::vector<ICharacter*> out;
  if (!BoardManager::instance) return out;
  for (BoardSlot* slot : BoardManager::instance->GetAOETargets(characterID, false)) {
    ICharacter* c = slot ? slot->Character() : nullptr;
    if (CharacterAs<HeroVisual>(c) || CharacterAs<Minion>(c)) out.push_back(c);
  }
  return out;
}

int SlotAmount3(const CardLogic* card, const std::string& applier) {
  if (!card || !card->CardAsset) return 0;
  const CardAsset& a = *card->CardAsset;
  // An applier named in both the first and third slot gets the first slot's amount.
  if (a.AbilityScriptName == applier) return a.specialAbilityAmount3;
  if (a.AbilityScriptName_Second == applier) return a.specialAbilityAmount3_Second;
  if (a.AbilityScriptName_Third == applier) return a.specialAbilityAmount3_Third;
  return 0;
}

// The flag stops a repeat: a hero at 3 drops to 2, and a second Take leaves 2.
void TurnDrawTaken::Take(HeroVisual* hero) {
  if (!hero || _taken) return;
  hero->SetStartAbilityCards(hero->StartAbilityCards() - 1);
  _taken = true;
}

void TurnDrawTaken::GiveBack(HeroVisual* hero) {
  if (hero && _taken) hero->SetStartAbilityCards(hero->StartAbilityCards() + 1);
  // Cleared even for a null hero, so a later GiveBack raises nothing.
  _taken = false;
}

int Round(float value) { return engine::Mathf::RoundToInt(value); }

}  // namespace enchant_support
