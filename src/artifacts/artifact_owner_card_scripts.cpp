#include "artifacts/artifact_owner_card_scripts.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "artifacts/artifact_script_registry.h"
#include "battle/battle_run_hooks.h"
#include "battle/card_logic.h"
#include "battle/hero_deck.h"
#include "battle/hero_effects.h"
#include "battle/hero_status.h"
#include "battle/player.h"
#include "board/hand_visual.h"
#include "board/hero_visual.h"
#include "board/one_card_manager.h"
#include "commands/damage_commands.h"
#include "commands/lose_health_command.h"
#include "commands/shield_command.h"
#include "commands/shock_command.h"
#include "commands/status_applier_commands.h"
#include "effects/statuses/hex_effects.h"
#include "effects/statuses/resilience_effects.h"
#include "foundation/assets/artifact_asset.h"
#include "foundation/assets/card_asset.h"
#include "foundation/characters/character.h"
#include "foundation/events/records_cards.h"
#include "foundation/events/records_match.h"
#include "foundation/types/combat_types.h"
#include "spells/spell_effect_base.h"

namespace {

CardAsset* RecordOf(const CardLogic* card) { return card ? card->CardAsset.get() : nullptr; }
ComboType SchoolOf(const CardLogic* card) { return RecordOf(card) ? RecordOf(card)->comboType : ComboType::None; }
bool IsOneOf(const CardLogic* card, ComboType a, ComboType b) { return SchoolOf(card) == a || SchoolOf(card) == b; }

}  // namespace

Artifact_ElementalMaul::Artifact_ElementalMaul(HeroVisual* o, ArtifactAsset* a)
    : ListeningArtifactScript(o, a), _furyMultiplier(ToInt(1)), _healthLoss(ToInt(2)) {
  Hold(HeroEffects::ElementalMaul);
  Listen(&Artifact_ElementalMaul::OnCardPlayed);
}

Artifact_ElementalMaul* Artifact_ElementalMaul::Of(const HeroStatus* sheet) {
  return RecordedScript<Artifact_ElementalMaul>(sheet, HeroEffects::ElementalMaul);
}

// Every Elemental or Nature card the owner plays costs it entry-2 health.
void Artifact_ElementalMaul::OnCardPlayed(void*, EventCardPlayed& e) {
  if (IsOwner(e.Caster) && IsOneOf(e.Card, ComboType::Elemental, ComboType::Nature))
    std::make_shared<LoseHealthCommand>(Owner, Owner, _healthLoss, nullptr)->AddToQueue();
}

namespace {

// ---- card plays ----

// Once a turn the owner's first arrow card goes back on top of its draw pile, out of the discard
// pile the deck has just put it on.
class Artifact_SentinelQuiver : public ListeningArtifactScript {
 public:
  Artifact_SentinelQuiver(HeroVisual* o, ArtifactAsset* a) : ListeningArtifactScript(o, a) {
    Listen(&Artifact_SentinelQuiver::OnCardPlayed);
    Listen(&Artifact_SentinelQuiver::OnTurnStarted);
  }

 private:
  void OnCardPlayed(void*, EventCardPlayed& e) {
    if (_usedThisTurn || !IsOwner(e.Caster) || !RecordOf(e.Card) || !RecordOf(e.Card)->Arrow || !Owner->heroDeck)
      return;
    _usedThisTurn = true;
    const std::shared_ptr<CardAsset>& record = e.Card->CardAsset;
    Owner->heroDeck->DrawPile_Insert(record, -1);
    Owner->heroDeck->DiscardPile_Remove(record);
    BattleRunHooks::Current().ShowCardMovement(*record, DeckLocation::DrawPile, Owner);
    RaiseTriggered();
    RaiseUsed();
  }
  void OnTurnStarted(void*, EventTurnStarted& e) {
    if (!IsOwnerSide(e.Player)) return;
    _usedThisTurn = false;
    RaiseReset();
  }
  bool _usedThisTurn = false;
};

// The owner's bullet cards hex their target before their own spell exists: the hex runs at once.
class Artifact_CursedCanon : public ListeningArtifactScript {
 public:
  Artifact_CursedCanon(HeroVisual* o, ArtifactAsset* a) : ListeningArtifactScript(o, a), _value(ToInt(1)) {
    Listen(&Artifact_CursedCanon::OnPlayStart);
  }

 private:
  void OnPlayStart(void*, EventCardPlayStart& e) {
    if (!IsOwner(e.Caster) || !RecordOf(e.Card) || !RecordOf(e.Card)->Bullet) return;
    std::make_shared<ApplyHexCommand>(IdOf(e.Target), IdOf(e.Caster), _value, 1, nullptr, true)->RunNow();
    RaiseTriggered(false);
  }
  int _value;
};

// The owner's plays and abilities, with entry 1 as the script's number.
class CardPlayScript : public ListeningArtifactScript {
 public:
  CardPlayScript(HeroVisual* o, ArtifactAsset* a, bool readsValue = true)
      : ListeningArtifactScript(o, a), _value(readsValue ? ToInt(1) : 0) {}

 protected:
  bool OnOwnSide(const ICharacter* c) const { return c && c->Owner() == OwnerSide(); }
  void QueueOwnShield() const {
    std::make_shared<ApplyShieldCommand>(ComboType::None, Owner, Owner, _value, nullptr, false)->AddToQueue();
  }
  int _value;
};

class Artifact_VictoriousChestguard : public CardPlayScript {
 public:
  Artifact_VictoriousChestguard(HeroVisual* o, ArtifactAsset* a) : CardPlayScript(o, a), _threshold(ToInt(2)) {
    Listen(&Artifact_VictoriousChestguard::OnCardPlayed);
  }

 private:
  void OnCardPlayed(void*, EventCardPlayed& e) {
    if (!IsOwner(e.Caster) || !e.Card || e.Card->CurrentAPCost() < _threshold) return;
    RaiseTriggered();
    std::make_shared<ApplyResilienceCommannd>(Owner, Owner, _value, _value, nullptr)->AddToQueue();
  }
  int _threshold;
};

class Artifact_AstralStaff : public CardPlayScript {
 public:
  Artifact_AstralStaff(HeroVisual* o, ArtifactAsset* a) : CardPlayScript(o, a) {
    Hold(HeroEffects::AstralStaff);
    Listen(&Artifact_AstralStaff::OnAbilityEnded);
  }

 private:
  void OnAbilityEnded(void*, EventAbilityEnded& e) {
    if (IsOwner(e.Caster) && IsFoe(e.Target))
      std::make_shared<ApplyShockCommand>(IdOf(e.Target), OwnerID(), _value, 1, nullptr, false)->AddToQueue();
  }
};

// Limited per turn (entry 2): abilities of the owner on its own side haste their target.
class Artifact_DruidicFamiliar : public CardPlayScript {
 public:
  Artifact_DruidicFamiliar(HeroVisual* o, ArtifactAsset* a) : CardPlayScript(o, a), _limit(this, ToInt(2)) {
    Listen(&Artifact_DruidicFamiliar::OnAbilityEnded);
    Listen(&Artifact_DruidicFamiliar::OnTurnStarted);
  }

 private:
  void OnAbilityEnded(void*, EventAbilityEnded& e) {
    if (!IsOwner(e.Caster) || !OnOwnSide(e.Target)) return;
    ICharacter* target = e.Target;
    _limit.TryUse(
        [&] { std::make_shared<ApplyHasteCommand>(IdOf(target), OwnerID(), _value, 1, nullptr)->AddToQueue(); });
  }
  void OnTurnStarted(void*, EventTurnStarted& e) {
    if (IsOwnerSide(e.Player)) _limit.TurnReset();
  }
  ArtifactTurnLimit _limit;
};

class Artifact_VerdantStaff : public CardPlayScript {
 public:
  Artifact_VerdantStaff(HeroVisual* o, ArtifactAsset* a) : CardPlayScript(o, a) {
    Listen(&Artifact_VerdantStaff::OnAbilityEnded);
  }

 private:
  void OnAbilityEnded(void*, EventAbilityEnded& e) {
    if (!IsOwner(e.Caster) || !OnOwnSide(e.Target)) return;
    RaiseTriggered();
    std::make_shared<ApplyThornsCommand>(IdOf(e.Target), OwnerID(), _value, 1, nullptr, false)->AddToQueue();
  }
};

// Cards the owner plays on its own side give their target power worth the owner's flat
// intelligence.
class Artifact_DivineStaff : public CardPlayScript {
 public:
  Artifact_DivineStaff(HeroVisual* o, ArtifactAsset* a) : CardPlayScript(o, a, false) {
    Listen(&Artifact_DivineStaff::OnCardPlayed);
  }

 private:
  void OnCardPlayed(void*, EventCardPlayed& e) {
    if (!IsOwner(e.Caster) || !OnOwnSide(e.Target)) return;
    RaiseTriggered();
    const int power = OwnerEffects() ? OwnerEffects()->IntelligenceFlat() : 0;
    std::make_shared<ApplyPowerCommand>(IdOf(e.Target), OwnerID(), power, 1, nullptr, false)->AddToQueue();
  }
};

// When the spell of the owner's ultimate ends, the owner gains power.
class Artifact_CrimsonRegalia : public CardPlayScript {
 public:
  Artifact_CrimsonRegalia(HeroVisual* o, ArtifactAsset* a) : CardPlayScript(o, a) {
    Listen(&Artifact_CrimsonRegalia::OnSpellEffectEnded);
  }

 private:
  void OnSpellEffectEnded(void*, EventSpellEffectEnded& e) {
    CardLogic* card = e.SpellEffect ? e.SpellEffect->Card() : nullptr;
    const std::shared_ptr<CardAsset> ultimate = Owner->heroUltimate();
    if (!card || card->Hero.get() != Owner || !RecordOf(card) || !ultimate || RecordOf(card)->ID != ultimate->ID)
      return;
    RaiseTriggered();
    std::make_shared<ApplyPowerCommand>(OwnerID(), OwnerID(), _value, 1, nullptr, false)->AddToQueue();
  }
};

// A shield for each of the owner's cards of two schools.
class SchoolShieldScript : public CardPlayScript {
 public:
  SchoolShieldScript(HeroVisual* o, ArtifactAsset* a, ComboType first, ComboType second)
      : CardPlayScript(o, a), _first(first), _second(second) {
    Listen(&SchoolShieldScript::OnCardPlayed);
  }

 private:
  void OnCardPlayed(void*, EventCardPlayed& e) {
    if (!IsOwner(e.Caster) || !IsOneOf(e.Card, _first, _second)) return;
    RaiseTriggered();
    QueueOwnShield();
  }
  ComboType _first, _second;
};

// Light and Void cards shield the owner and give it no fury.
class Artifact_CeremonialCoif : public SchoolShieldScript {
 public:
  Artifact_CeremonialCoif(HeroVisual* o, ArtifactAsset* a)
      : SchoolShieldScript(o, a, ComboType::Light, ComboType::Void) {
    Hold(HeroEffects::Light_NoFuryGain, false);
    Hold(HeroEffects::Void_NoFuryGain, false);
  }
};

class Artifact_JakkirShield : public SchoolShieldScript {
 public:
  Artifact_JakkirShield(HeroVisual* o, ArtifactAsset* a)
      : SchoolShieldScript(o, a, ComboType::Light, ComboType::Elemental) {}
};

// ---- the hand ----

// At the owner's turn end every card in its hand that would go (neither retained already, cursed
// nor an ultimate) is marked to stay; its next turn start takes the marks off again. The marks
// are on the card records, shared by every card made from them, so the codex also takes off the
// marks it still holds when it ends: a record never keeps a mark past the artifact.
class Artifact_RunicCodex : public ListeningArtifactScript {
 public:
  Artifact_RunicCodex(HeroVisual* o, ArtifactAsset* a) : ListeningArtifactScript(o, a) {
    Hold(HeroEffects::RunicCodex);
    Listen(&Artifact_RunicCodex::OnTurnEnded);
    Listen(&Artifact_RunicCodex::OnTurnStarted);
  }
  void Deactivate() override {
    if (!Deactivated()) Unmark();
    ListeningArtifactScript::Deactivate();
  }

 private:
  void Unmark() {
    for (const auto& record : _retainedCards) record->Retain = false;
    _retainedCards.clear();
  }
  void OnTurnEnded(void*, EventTurnEnded& e) {
    if (!IsOwnerSide(e.Player)) return;
    if (Owner->handVis)
      for (engine::GameObject* go : Owner->handVis->CardsInHand) {
        OneCardManager* view = HandVisual::ViewOf(go);
        const std::shared_ptr<CardAsset> record = view ? view->cardAsset : nullptr;
        if (record && !record->Retain && !record->Cursed && record->UltimateCost <= 0 &&
            std::find(_retainedCards.begin(), _retainedCards.end(), record) == _retainedCards.end())
          _retainedCards.push_back(record);
      }
    for (const auto& record : _retainedCards) record->Retain = true;
    RaiseTriggered();
  }
  void OnTurnStarted(void*, EventTurnStarted& e) {
    if (IsOwnerSide(e.Player)) Unmark();
  }
  std::vector<std::shared_ptr<CardAsset>> _retainedCards;
};

// A draw that leaves at least entry 2 cards in the owner's hand heals it, through its heal bonuses.
class Artifact_WardenRation : public ListeningArtifactScript {
 public:
  Artifact_WardenRation(HeroVisual* o, ArtifactAsset* a)
      : ListeningArtifactScript(o, a), _heal(ToInt(1)), _cardCount(ToInt(2)) {
    Listen(&Artifact_WardenRation::OnCardAddedToHand);
  }

 private:
  void OnCardAddedToHand(void*, EventCardAddedToHand& e) {
    if (e.Hero != Owner || static_cast<int>(Owner->heroCards.size()) < _cardCount) return;
    std::make_shared<HealCommand>(HealType::Artifact, Artifact ? Artifact->School : ComboType::None, OwnerID(),
                                  OwnerID(), _heal, true, nullptr, true)
        ->AddToQueue();
  }
  int _heal, _cardCount;
};

// Each card the owner discards by hand heals it.
class Artifact_CursedTrinket : public ListeningArtifactScript {
 public:
  Artifact_CursedTrinket(HeroVisual* o, ArtifactAsset* a) : ListeningArtifactScript(o, a), _value(ToInt(1)) {
    Listen(&Artifact_CursedTrinket::OnCardDiscarded);
  }

 private:
  void OnCardDiscarded(void*, EventCardDiscarded& e) {
    if (!IsOwner(e.Caster) || !e.ManualDiscard) return;
    std::make_shared<HealCommand>(HealType::Artifact, ComboType::None, OwnerID(), OwnerID(), _value, true, nullptr,
                                  false)
        ->AddToQueue();
  }
  int _value;
};

// Enchant and echo cards cost entry 1 less as they are drawn.
class Artifact_TamariiTurban : public ListeningArtifactScript {
 public:
  Artifact_TamariiTurban(HeroVisual* o, ArtifactAsset* a) : ListeningArtifactScript(o, a), _value(ToInt(1)) {
    Listen(&Artifact_TamariiTurban::OnCardAddedToHand);
  }

 private:
  void OnCardAddedToHand(void*, EventCardAddedToHand& e) {
    if (e.Hero != Owner || !RecordOf(e.Card) || (!RecordOf(e.Card)->Enchant && !RecordOf(e.Card)->Echo)) return;
    e.Card->SetCurrentAPCost(e.Card->CurrentAPCost() - _value);
  }
  int _value;
};

// The owner draws entry 1 more cards at each initiation while the shard lives.
class Artifact_InitiativeShard : public ListeningArtifactScript {
 public:
  Artifact_InitiativeShard(HeroVisual* o, ArtifactAsset* a) : ListeningArtifactScript(o, a), _drawCards(ToInt(1)) {
    Owner->SetStartAbilityCards(Owner->StartAbilityCards() + _drawCards);
  }
  void Deactivate() override {
    if (!Deactivated()) Owner->SetStartAbilityCards(Owner->StartAbilityCards() - _drawCards);
    ListeningArtifactScript::Deactivate();
  }

 private:
  int _drawCards;
};

}  // namespace

void RegisterArtifactOwnerCardScripts(ArtifactScriptRegistry& r) {
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_SentinelQuiver);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_CursedCanon);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_VictoriousChestguard);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_AstralStaff);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_DruidicFamiliar);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_VerdantStaff);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_DivineStaff);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_CrimsonRegalia);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_CeremonialCoif);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_JakkirShield);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_ElementalMaul);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_RunicCodex);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_WardenRation);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_CursedTrinket);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_TamariiTurban);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_InitiativeShard);
}
