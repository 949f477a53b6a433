#include "battle/battle_rule_links.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "artifacts/artifact_flag_scripts.h"
#include "battle/calculate.h"
#include "battle/card_logic.h"
#include "battle/class_passives.h"
#include "battle/game_manager.h"
#include "battle/hero_artifacts.h"
#include "battle/hero_combos.h"
#include "battle/hero_deck.h"
#include "battle/link_restorer.h"
#include "battle/minion.h"
#include "battle/minion_status.h"
#include "board/board_slot.h"
#include "board/hero_visual.h"
#include "foundation/assets/card_asset.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/events/record_services.h"
#include "foundation/histories/history_services.h"
#include "status/base_status_effect.h"

namespace {

// What Install replaced, put back by Uninstall.
LinkRestorer& Restores() {
  static LinkRestorer restores;
  return restores;
}

template <class F, class A>
void Set(std::function<F>& slot, A&& answer) {
  Restores().Set(slot, std::forward<A>(answer));
}

HeroDeck* DeckOf(HeroVisual* hero) { return hero ? hero->heroDeck : nullptr; }

int* ComboAmount(HeroCombos* combos, Artifact::Stat stat) {
  if (!combos) return nullptr;
  switch (stat) {
    case Artifact::Stat::AnyComboAddAmount: return &combos->Any_AddAmount;
    case Artifact::Stat::Arcana_AddAmount: return &combos->Arcana_AddAmount;
    case Artifact::Stat::Elemental_AddAmount: return &combos->Elemental_AddAmount;
    case Artifact::Stat::Light_AddAmount: return &combos->Light_AddAmount;
    case Artifact::Stat::Nature_AddAmount: return &combos->Nature_AddAmount;
    case Artifact::Stat::Void_AddAmount: return &combos->Void_AddAmount;
    default: return nullptr;
  }
}

void InstallArtifactLinks() {
  using L = HeroArtifactsLinks;
  Set(L::AddCardToDeck, [](HeroVisual* hero, const std::shared_ptr<CardAsset>& card) {
    if (HeroDeck* deck = DeckOf(hero)) deck->AddCard(card);
  });
  Set(L::RemoveCardFromDeck, [](HeroVisual* hero, const std::shared_ptr<CardAsset>& card) {
    if (HeroDeck* deck = DeckOf(hero)) deck->RemoveCard(card);
  });
  Set(L::SetUseUltimatePlus, [](HeroVisual* hero, bool on) {
    if (HeroDeck* deck = DeckOf(hero)) deck->UseUltimatePlus = on;
  });
  Set(L::AddComboAmount, [](HeroVisual* hero, Artifact::Stat stat, int delta) {
    if (int* amount = ComboAmount(hero ? hero->Combo() : nullptr, stat)) *amount += delta;
  });
  Set(L::AddStartAbilityCards, [](HeroVisual* hero, int delta) {
    if (hero) hero->SetStartAbilityCards(hero->StartAbilityCards() + delta);
  });
  Set(L::AddRefreshAP, [](HeroVisual* hero, int delta) {
    if (hero) hero->RefreshAP += delta;
  });
  Set(L::Health, [](HeroVisual* hero) { return hero ? hero->Health() : 0; });
  Set(L::ChangeHealth, [](HeroVisual* hero, int amount) {
    if (hero) hero->ChangeHealth(amount);
  });
  Set(L::RefreshHealth, [](HeroVisual* hero) {
    if (hero) hero->UpdateHealth();
  });
  Set(L::UpdateResistances, [](HeroVisual* hero) {
    if (hero) hero->UpdateResistances();
  });
  Set(L::HeroAssetOf, [](HeroVisual* hero) { return hero ? hero->heroAsset.get() : nullptr; });
}

void InstallFormulaLinks() {
  Set(CalculateLinks::Carries, [](ICharacter* c, EffectID id) {
    const int owner = IdOf(c);
    return c && owner != 0 && BaseStatusEffect::HasEffect(id, owner);
  });
  Set(CalculateLinks::ComboCount, [](ICharacter* c) {
    HeroCombos* combos = c ? c->Combo() : nullptr;
    return combos ? combos->Count() : 0;
  });
  Set(MinionStatusLinks::Damage, [](DamageSource source, ComboType type, int damage, Minion* caster,
                                    ICharacter* target, CardLogic* card, bool isCrit, bool preview,
                                    bool useTargetEffects) {
    return Calculate::Damage(source, type, damage, caster, target, card, isCrit, preview, useTargetEffects);
  });
}

void InstallHistoryLinks() {
  HistoryServices& h = HistoryServices::Get();
  Set(h.minionHeroOwner, [](const Minion* m) -> HeroVisual* { return m ? m->HeroOwner : nullptr; });
  Set(h.heal, [](HeroVisual* hero, HealType type, int amount, int sourceID, bool showHealEffect) {
    return hero ? hero->Heal(type, amount, sourceID, showHealEffect) : 0;
  });
}

const HeroVisual* AsHero(const ICharacter* c) { return dynamic_cast<const HeroVisual*>(c); }
const Minion* AsMinion(const ICharacter* c) { return dynamic_cast<const Minion*>(c); }

void InstallStatusAndRecordLinks() {
  // The records name a hero by its asset and a minion by its card, and only those two count as
  // heroes or minions in their text forms.
  auto& r = EventRecordServices::Get();
  Set(r.characterIsHeroOrMinion, [](const ICharacter* c) { return AsHero(c) != nullptr || AsMinion(c) != nullptr; });
  Set(r.characterName, [](const ICharacter* c) -> std::string {
    if (const HeroVisual* h = AsHero(c)) return h->heroAsset ? h->heroAsset->name : std::string();
    if (const Minion* m = AsMinion(c)) return m->Card() ? m->Card()->name : std::string();
    return {};
  });
  Set(r.cardName, [](const CardLogic* card) { return card && card->CardAsset ? card->CardAsset->name : std::string(); });
  Set(r.cardAssetName, [](const CardAsset* card) { return card ? card->name : std::string(); });
  Set(r.slotId, [](const BoardSlot* slot) { return slot ? static_cast<int>(slot->ID) : 0; });
}

}  // namespace

namespace battle_rule_links {

void Install() {
  Uninstall();
  InstallArtifactLinks();
  InstallFormulaLinks();
  InstallHistoryLinks();
  InstallStatusAndRecordLinks();
  Set(HeroPassiveLinks::CharacterInSlot, [](BoardSlot* slot) -> ICharacter* { return slot ? slot->Character() : nullptr; });
  // After the formula links: the artifact scripts answer the formulas' artifact questions.
  InstallArtifactFlagLinks();
}

void Uninstall() {
  UninstallArtifactFlagLinks();
  Restores().RestoreAll();
}

}  // namespace battle_rule_links
