#include "artifacts/arena_injuries.h"

#include <memory>
#include <string>
#include <vector>

#include "artifacts/artifact_script_registry.h"
#include "artifacts/listening_artifact_script.h"
#include "battle/battle_context.h"
#include "battle/card_logic.h"
#include "battle/hero_deck.h"
#include "board/hero_visual.h"
#include "commands/wound_command.h"
#include "effects/statuses/leech_effects.h"
#include "foundation/assets/artifact_asset.h"
#include "foundation/assets/card_asset.h"
#include "foundation/content/card_list.h"
#include "foundation/events/records_cards.h"
#include "foundation/events/records_heroes.h"
#include "foundation/events/records_match.h"
#include "foundation/types/combat_types.h"
#include "status/condition_status_effects.h"

namespace {

// A condition: its number (entry 1, or 1 for the conditions without one) and its mark.
template <class TStatus>
class Condition : public ListeningArtifactScript {
 public:
  Condition(HeroVisual* o, ArtifactAsset* a, bool hasNumber)
      : ListeningArtifactScript(o, a), _number(hasNumber ? ToInt(1) : 1) {
    Listen(&Condition::OnBattleStarted);
  }

 protected:
  // Marks the owner with the condition's status, showing the injury card's picture.
  void Mark() {
    if (!Owner || !BattleContext::InBattle()) return;
    int cardID = 0;
    if (std::shared_ptr<CardAsset> injury = Artifact ? Artifact->InjuryCard.get() : nullptr)
      if (auto card = CardLogic::Create(injury, OwnerSide(), Owner)) cardID = card->ID;
    BaseStatusEffect::Add<TStatus>(OwnerID(), OwnerID(), _number, _number, cardID, true);
  }
  virtual void OnBattleStart() { Mark(); }
  // The owner takes the condition's damage at once: from the battle-wide character, armour pierced.
  void Hurt() { Owner->Damage(DamageSource::Artifact, ComboType::None, _number, 0, false, true); }
  int _number;

 private:
  void OnBattleStarted(void*, EventBattleStarted&) { OnBattleStart(); }
};

// Entry 1 fewer cards drawn at each initiation and at a revival, given back once at its end.
class Artifact_BrokenRibs : public Condition<StatusEffect_Condition_BrokenRibs> {
 public:
  Artifact_BrokenRibs(HeroVisual* o, ArtifactAsset* a) : Condition(o, a, true) {
    Owner->SetStartAbilityCards(Owner->StartAbilityCards() - _number);
    Mark();
  }
  void Deactivate() override {
    if (!Deactivated()) Owner->SetStartAbilityCards(Owner->StartAbilityCards() + _number);
    Condition::Deactivate();
  }
};

// Entry 1 less AP regained each turn, given back once at its end.
class Artifact_Concussion : public Condition<StatusEffect_Condition_Concussion> {
 public:
  Artifact_Concussion(HeroVisual* o, ArtifactAsset* a) : Condition(o, a, true) {
    Owner->RefreshAP -= _number;
    Mark();
  }
  void Deactivate() override {
    if (!Deactivated()) Owner->RefreshAP += _number;
    Condition::Deactivate();
  }
};

// Sundered by 1 at each of the owner's turn starts.
class Artifact_CrushedArmor : public Condition<StatusEffect_Condition_CrushedArmor> {
 public:
  Artifact_CrushedArmor(HeroVisual* o, ArtifactAsset* a) : Condition(o, a, false) {
    Listen(&Artifact_CrushedArmor::OnTurnStarted);
    Mark();
  }

 private:
  void OnTurnStarted(void*, EventTurnStarted& e) {
    if (IsOwnerSide(e.Player)) std::make_shared<SunderCommand>(Owner, Owner, 1, nullptr)->AddToQueue();
  }
};

// Wounded by 1 at each of the owner's turn starts, by the battle-wide character.
class Artifact_Gash : public Condition<StatusEffect_Condition_Gash> {
 public:
  Artifact_Gash(HeroVisual* o, ArtifactAsset* a) : Condition(o, a, false) {
    Listen(&Artifact_Gash::OnTurnStarted);
    Mark();
  }

 private:
  void OnTurnStarted(void*, EventTurnStarted& e) {
    if (IsOwnerSide(e.Player)) std::make_shared<ApplyWoundCommand>(OwnerID(), 0, 1, 1, nullptr, false)->AddToQueue();
  }
};

// Every card the owner plays costs it entry-1 health.
class Artifact_Fracture : public Condition<StatusEffect_Condition_Fracture> {
 public:
  Artifact_Fracture(HeroVisual* o, ArtifactAsset* a) : Condition(o, a, true) {
    Listen(&Artifact_Fracture::OnCardPlayed);
    Mark();
  }

 private:
  void OnCardPlayed(void*, EventCardPlayed& e) {
    if (IsOwner(e.Caster)) Hurt();
  }
};

// Entry-1 health at each of the owner's turn starts.
class Artifact_InfectedWound : public Condition<StatusEffect_Condition_InfectedWound> {
 public:
  Artifact_InfectedWound(HeroVisual* o, ArtifactAsset* a) : Condition(o, a, true) {
    Listen(&Artifact_InfectedWound::OnTurnStarted);
    Mark();
  }

 private:
  void OnTurnStarted(void*, EventTurnStarted& e) {
    if (IsOwnerSide(e.Player)) Hurt();
  }
};

// Entry-1 health for every change of lane the owner makes or suffers in a battle.
class Artifact_TwistedAnkle : public Condition<StatusEffect_Condition_TwistedAnkle> {
 public:
  Artifact_TwistedAnkle(HeroVisual* o, ArtifactAsset* a) : Condition(o, a, true) {
    Listen(&Artifact_TwistedAnkle::OnMoved);
    Mark();
  }

 private:
  void OnMoved(void*, EventHeroMoved& e) {
    if (!BattleContext::InBattle() || (e.MovingHero != Owner && e.SwappedHero != Owner)) return;
    if (e.PrevSlot != e.NewSlot) Hurt();
  }
};

// Puts entry-1 fear cards into the owner's deck, once per script: at once in a battle, else at the
// first battle start it hears. The cards are the condition's: its end takes exactly those out of
// the deck again, so a deck never keeps more than one batch per condition however many battles
// (and re-made scripts) the condition lasts.
class Artifact_Fearful : public Condition<StatusEffect_Condition_Fearful> {
 public:
  static constexpr const char* FEAR_CARD_ID = "e10e0c20-5068-47ab-a655-6afd63fd32c0";

  Artifact_Fearful(HeroVisual* o, ArtifactAsset* a) : Condition(o, a, true) {
    if (BattleContext::InBattle()) AddCards();
    Mark();
  }
  void Deactivate() override {
    if (!Deactivated() && Owner && Owner->heroDeck)
      for (const auto& card : _added) Owner->heroDeck->RemoveCard(card);
    _added.clear();
    Condition::Deactivate();
  }

 protected:
  void OnBattleStart() override {
    AddCards();
    Mark();
  }

 private:
  void AddCards() {
    if (_used || !Owner || !Owner->heroDeck) return;
    _used = true;
    for (int i = 0; i < _number; ++i) {
      std::shared_ptr<CardAsset> fear = CardList::Instance().FromID(FEAR_CARD_ID, false);
      if (!fear) return;
      Owner->heroDeck->AddCard(fear);
      _added.push_back(fear);
    }
  }
  bool _used = false;
  std::vector<std::shared_ptr<CardAsset>> _added;
};

}  // namespace

void RegisterArenaInjuries(ArtifactScriptRegistry& r) {
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_BrokenRibs);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_Concussion);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_CrushedArmor);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_Fearful);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_Fracture);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_Gash);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_InfectedWound);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_TwistedAnkle);
}
