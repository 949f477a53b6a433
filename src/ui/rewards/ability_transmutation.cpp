/*
 * Exchanges a backpack entry for a pick one rarity higher. Show fills the card picker with the
 * eligible entries, and the choice goes to OnTransmute, which works out the target rarity and
 * opens a second panel through run_picks: an ability draws from AbilityPool, an artifact only
 * passes on the rarity. For an ability, the exchange runs in two callbacks: the choice removes the
 * old card and records the new one, then the panel's confirmation equips the new one on the former
 * carrier. The backpack belongs to GameManager_Gauntlet::Instance, so the entry points do nothing
 * without a run.
 */
#include "ui/rewards/ability_transmutation.h"

#include <algorithm>
#include <string>

#include "battle/battle_context.h"
#include "battle/hero_artifacts.h"
#include "board/hero_visual.h"
#include "campaign/run/game_manager_gauntlet.h"
#include "engine/ui/graphic.h"
#include "foundation/assets/artifact_asset.h"
#include "foundation/assets/card_asset.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/content/random_no_repeat.h"
#include "foundation/localization/localizer.h"
#include "foundation/log/game_log.h"
#include "persistence/artifact_collection.h"
#include "ui/map/backpack.h"
#include "ui/rewards/battle_won_pick.h"
#include "ui/rewards/card_picker.h"
#include "ui/rewards/run_rewards.h"
#include "ui/widgets/ui_card.h"

using Rarity = Artifact::Rarity;

namespace {

// An upper bound: a smaller pool gives a smaller offer.
constexpr size_t OFFER_SIZE = 3;

}  // namespace

UIAbilityTransmutation* UIAbilityTransmutation::Create(engine::Transform* parent) {
  engine::GameObject* root = engine::GameObject::Create("UIAbilityTransmutation", parent);
  auto* t = root->AddComponent<UIAbilityTransmutation>();
  UICardPicker* list = UICardPicker::Create(root->transform());
  list->SetOkLabel(Localizer::Get("UIAbilityTransmutation_Transmute"));
  t->_list = list;
  return t;
}

bool UIAbilityTransmutation::Shown() const { return _list && _list->Shown(); }

// Legendary and Boon fall to the default and keep their rarity, so a Legendary is exchanged for
// another Legendary.
Rarity UIAbilityTransmutation::OneUp(Rarity rarity) {
  switch (rarity) {
    case Rarity::Grey: return Rarity::Common;
    case Rarity::Common: return Rarity::Rare;
    case Rarity::Rare: return Rarity::Epic;
    case Rarity::Epic: return Rarity::Legendary;
    default: return rarity;
  }
}

// Searches the local heroes in order and returns the first whose HeroArtifacts has this very entry
// activated. Null means that nobody carries it, which callers treat as a normal case.
HeroVisual* UIAbilityTransmutation::CarrierOf(const std::shared_ptr<ArtifactAsset>& entry) {
  if (!entry) return nullptr;
  for (HeroVisual* hero : BattleContext::LocalHeroes())
    if (HeroArtifacts* carried = hero ? hero->GetComponent<HeroArtifacts>() : nullptr)
      if (carried->IsActivated(entry.get())) return hero;
  return nullptr;
}

void UIAbilityTransmutation::Show(bool forArtifacts) {
  UICardPicker* list = _list.get();
  GameManager_Gauntlet* run = GameManager_Gauntlet::Instance;
  if (!list || !run) return;
  _forArtifacts = forArtifacts;
  list->Clear();
  list->_titleLbl->SetText(
      Localizer::Get(forArtifacts ? "UIAbilityTransmutation_Artifact" : "UIAbilityTransmutation_Ability"));
  std::vector<std::shared_ptr<ArtifactAsset>> eligible;
  for (const auto& entry : run->BackpackArtifacts) {
    std::shared_ptr<CardAsset> card = entry ? entry->ActiveCard.get() : nullptr;
    // Keeps one kind only: with forArtifacts set, an entry that has an active card is skipped;
    // without it, an entry that has none is skipped.
    if (!entry || static_cast<bool>(card) == forArtifacts) continue;
    if ((card && card->Ultimate()) || entry->Rarity == Rarity::Boon) continue;
    // The same asset may stand in the backpack more than once; it is listed once, compared by
    // pointer, so two separate copies both stay.
    if (std::find(eligible.begin(), eligible.end(), entry) == eligible.end()) eligible.push_back(entry);
  }
  if (eligible.empty()) {
    // Nothing to exchange: the dialog closes as it opens.
    GameLog::Normal(std::string("Transmutation: the backpack holds no ") +
                    (forArtifacts ? "artifact" : "ability card") + " to transmute");
    list->gameObject()->SetActive(false);
    return;
  }
  // The choice comes after Show has returned, so the callback holds a Ref and tests it instead of
  // using a bare this.
  engine::Ref<UIAbilityTransmutation> self = this;
  list->ShowArtifacts(eligible, [self](std::shared_ptr<ArtifactAsset> chosen) {
    if (self) self->OnTransmute(chosen);
  });
  list->MarkEquippedHeroes();
}

void UIAbilityTransmutation::OnTransmute(const std::shared_ptr<ArtifactAsset>& chosen) {
  if (!chosen) return;
  const Rarity target = OneUp(chosen->Rarity);
  // The carrier is looked up here, while the old card is still activated.
  if (chosen->ActiveCard.get()) Transmute_Ability(chosen, CarrierOf(chosen), target);
  else Transmute_Artifact(target);
  if (UICardPicker* list = _list.get()) list->gameObject()->SetActive(false);
}

// Collects the unlocked non-minion cards of the old card's school plus the carrier's own, then
// filters both by the exact rarity. The result may be empty, and without a carrier only the
// collection counts.
std::vector<std::shared_ptr<ArtifactAsset>> UIAbilityTransmutation::AbilityPool(const ArtifactAsset& old,
                                                                                HeroVisual* connectedHero,
                                                                                Rarity rarity) {
  std::shared_ptr<CardAsset> oldCard = old.ActiveCard.get();
  const ComboType school = old.School;
  std::vector<std::shared_ptr<ArtifactAsset>> pool = ArtifactCollection::Instance().FindAll(
      [school](const ArtifactAsset& a) {
        std::shared_ptr<CardAsset> c = a.ActiveCard.get();
        return c && !c->IsMinion && a.School == school;
      },
      ArtifactCollection::Source::Unlocked);
  // The carrier's own cards join the pool, of the same school too: the exchange keeps the card's
  // school.
  if (HeroAsset* hero = connectedHero ? connectedHero->heroAsset.get() : nullptr)
    for (const auto& card : hero->HeroCards.Unlocked(hero->Level(), *hero))
      if (std::shared_ptr<ArtifactAsset> a = card ? card->ToArtifact() : nullptr; a && a->School == school)
        pool.push_back(a);
  // Matters above all for a Legendary, whose target is its own rarity: without the ID test the old
  // card could be offered in exchange for itself.
  const std::string oldID = oldCard ? oldCard->ID : old.ID;
  pool.erase(std::remove_if(pool.begin(), pool.end(),
                            [&](const std::shared_ptr<ArtifactAsset>& a) {
                              std::shared_ptr<CardAsset> c = a ? a->ActiveCard.get() : nullptr;
                              return !a || a->Rarity != rarity || a->Rarity == Rarity::Boon || !c || c->Ultimate() ||
                                     a->ID == oldID || c->ID == oldID;
                            }),
             pool.end());
  return pool;
}

UIBattleWonPick* UIAbilityTransmutation::Transmute_Ability(const std::shared_ptr<ArtifactAsset>& old,
                                                           HeroVisual* connectedHero, Rarity rarity) {
  GameManager_Gauntlet* run = GameManager_Gauntlet::Instance;
  if (!run) return nullptr;
  std::vector<std::shared_ptr<ArtifactAsset>> pool = AbilityPool(*old, connectedHero, rarity);
  std::vector<std::shared_ptr<ArtifactAsset>> offer;
  // Draws distinct indices from 0 up to the pool's size: a pool of 5 offers 3, a pool of 2 offers
  // both. The min ends the loop before the draw runs out of indices.
  if (pool.size() > 1) {
    RandomNoRepeat draw(0, static_cast<int>(pool.size()));
    while (offer.size() < std::min(OFFER_SIZE, pool.size()))
      offer.push_back(pool[static_cast<size_t>(draw.Next())]->Clone());
  } else {
    offer = pool;
  }
  // Kept from before the exchange: once the old card is deactivated, CarrierOf can no longer find
  // this hero.
  engine::Ref<HeroVisual> hero = connectedHero;
  // One slot shared by both callbacks: the choice fills it and the confirmation reads it. It stays
  // null if no choice was accepted.
  auto picked = std::make_shared<std::shared_ptr<ArtifactAsset>>();
  UIBattleWonPick* panel = run_picks::Pick3(*run, offer, [old, picked](engine::Component* entry) {
    auto* card = dynamic_cast<UICard*>(entry);
    GameManager_Gauntlet* r = GameManager_Gauntlet::Instance;
    if (!card || !card->ArtifactCard || !r) return;
    // The old card leaves its hero, its deck, the backpack and its tile.
    if (UIGauntletBackpack* backpack = UIGauntletBackpack::Instance())
      backpack->RemoveArtifact(old, true, false, CarrierOf(old));
    else if (HeroVisual* carrier = CarrierOf(old)) carrier->GetComponent<HeroArtifacts>()->Deactivate(old);
    r->RemoveArtifactFromBackpack(old);
    std::shared_ptr<ArtifactAsset> fresh = card->ArtifactCard;
    std::shared_ptr<CardAsset> freshCard = fresh->ActiveCard.get();
    if (freshCard && !freshCard->OwnerHeroOnly && freshCard->heroClass == HeroClass::None)
      fresh->Class = HeroClass::None;
    *picked = fresh;
  });
  if (!panel) return nullptr;
  panel->SetTitle("UIAbilityTransmutation_Ability");
  // The new card goes on the hero that carried the old one once the panel has put it in the
  // backpack (the panel's own confirmation comes after the choice's callback).
  std::function<void()> done = panel->ConfirmedCallback;
  panel->ConfirmedCallback = [picked, hero, done] {
    UIGauntletBackpack* backpack = UIGauntletBackpack::Instance();
    // The new card is used only if the assignment succeeds; with no carrier it simply stays in the
    // backpack.
    if (*picked && hero && backpack && backpack->AssignArtifact(*picked, -1, hero.get(), true))
      backpack->UseArtifact(*picked);
    if (done) done();
  };
  return panel;
}

// Returns null without a run or when no panel opens; the title is set only on a panel that exists.
UIBattleWonPick* UIAbilityTransmutation::Transmute_Artifact(Rarity rarity) {
  GameManager_Gauntlet* run = GameManager_Gauntlet::Instance;
  UIBattleWonPick* panel = run ? run_picks::Pick3(*run, false, rarity, nullptr) : nullptr;
  if (panel) panel->SetTitle("UIAbilityTransmutation_Artifact");
  return panel;
}
