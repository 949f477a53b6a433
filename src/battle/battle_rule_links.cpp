/*
 * Fills callback slots of the history and event-record services with lambdas that read battle
 * objects directly. Install first undoes any earlier round, then sets the two groups of links; the
 * Set helpers pass each slot through one shared restorer, which Uninstall uses to put the old
 * answers back. The lambdas accept null pointers and answer with null, false, 0 or an empty
 * string.
 */
#include "battle/battle_rule_links.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "battle/card_logic.h"
#include "battle/character_casts.h"
#include "battle/class_passives.h"
#include "battle/game_manager.h"
#include "battle/hero_artifacts.h"
#include "battle/hero_combos.h"
#include "battle/hero_deck.h"
#include "battle/link_restorer.h"
#include "battle/minion.h"
#include "board/board_slot.h"
#include "board/hero_visual.h"
#include "foundation/assets/card_asset.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/characters/character.h"
#include "foundation/events/record_services.h"
#include "foundation/histories/history_services.h"
#include "status/base_status_effect.h"

namespace {

// What Install replaced, put back by Uninstall.
LinkRestorer& Restores() {
  // Built on first use and shared by both Set overloads and Uninstall, so they work on the same
  // record.
  static LinkRestorer restores;
  return restores;
}

template <class F, class A>
void Set(std::function<F>& slot, A&& answer) {
  Restores().Set(slot, std::forward<A>(answer));
}

// Chosen by the slot's type, so the calls below look the same for either kind of slot.
template <class F, class A>
void Set(BoundaryAnswer<F>& slot, A&& answer) {
  Restores().Set(slot, std::forward<A>(answer));
}

void InstallHistoryLinks() {
  HistoryServices& h = HistoryServices::Get();
  Set(h.minionHeroOwner, [](const Minion* m) -> HeroVisual* { return m ? m->HeroOwner : nullptr; });
  Set(h.heal, [](HeroVisual* hero, HealType type, int amount, int sourceID, bool showHealEffect) {
    return hero ? hero->Heal(type, amount, sourceID, showHealEffect) : 0;
  });
}

void InstallStatusAndRecordLinks() {
  // The records name a hero by its asset and a minion by its card, and only those two count as
  // heroes or minions in their text forms.
  auto& r = EventRecordServices::Get();
  Set(r.characterIsHeroOrMinion, [](const ICharacter* c) { return AsHero(c) != nullptr || AsMinion(c) != nullptr; });
  // The return type is spelled out because the final empty braces give nothing to deduce it from.
  // A hero without an asset, or a minion without a card, yields an empty name.
  Set(r.characterName, [](const ICharacter* c) -> std::string {
    if (const HeroVisual* h = AsHero(c)) return h->heroAsset ? h->heroAsset->name : std::string();
    if (const Minion* m = AsMinion(c)) return m->Card() ? m->Card()->name : std::string();
    return {};
  });
  Set(r.cardName,
      [](const CardLogic* card) { return card && card->CardAsset ? card->CardAsset->name : std::string(); });
  Set(r.cardAssetName, [](const CardAsset* card) { return card ? card->name : std::string(); });
  Set(r.slotId, [](const BoardSlot* slot) { return slot ? static_cast<int>(slot->ID) : 0; });
}

}  // namespace

namespace battle_rule_links {

void Install() {
  // Must come first, so that each slot holds its earlier answer again when Set replaces it.
  Uninstall();
  InstallHistoryLinks();
  InstallStatusAndRecordLinks();
}

void Uninstall() { Restores().RestoreAll(); }

}  // namespace battle_rule_links
