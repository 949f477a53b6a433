#include "artifacts/artifact_hand_scripts.h"

#include <memory>
#include <vector>

#include "artifacts/artifact_rule_scripts.h"
#include "artifacts/artifact_script_registry.h"
#include "artifacts/listening_artifact_script.h"
#include "battle/battle_run_hooks.h"
#include "battle/card_logic.h"
#include "battle/hero_effects.h"
#include "battle/player.h"
#include "board/hero_visual.h"
#include "board/one_card_manager.h"
#include "commands/damage_commands.h"
#include "commands/shield_command.h"
#include "engine/core/random.h"
#include "engine/core/routine.h"
#include "foundation/assets/artifact_asset.h"
#include "foundation/assets/card_asset.h"
#include "foundation/events/records_cards.h"
#include "foundation/events/records_match.h"
#include "foundation/types/combat_types.h"

namespace {

const CardAsset* RecordOf(const CardLogic* card) { return card ? card->CardAsset.get() : nullptr; }
bool IsUltimate(const CardLogic* card) { return RecordOf(card) && RecordOf(card)->UltimateCost > 0; }
ComboType SchoolOf(const CardLogic* card) { return RecordOf(card) ? RecordOf(card)->comboType : ComboType::None; }

// A whole-number parameter and the owner's turn start, where the once-per-turn and limited
// scripts reset.
class HandScript : public ListeningArtifactScript {
 public:
  // limitEntry names the entry that holds the per-turn limit (without one the script is once per
  // turn); valueEntry the entry of the script's number (0 for a script that takes none).
  HandScript(HeroVisual* o, ArtifactAsset* a, int limitEntry = 0, int valueEntry = 1)
      : ListeningArtifactScript(o, a),
        _value(valueEntry > 0 ? ToInt(valueEntry) : 0),
        _limit(this, limitEntry > 0 ? ToInt(limitEntry) : 1) {
    Listen(&HandScript::OnTurnStarted);
  }

 protected:
  virtual void TurnStart() { _limit.TurnReset(); }
  int _value;
  ArtifactTurnLimit _limit;

 private:
  void OnTurnStarted(void*, EventTurnStarted& e) {
    if (IsOwnerSide(e.Player)) TurnStart();
  }
};

// At each of the owner's turn ends one retained card in hand (a random one of several) costs
// entry 1 less; the icon flashes whether or not there was one.
class Artifact_AdeptVestment : public ListeningArtifactScript {
 public:
  Artifact_AdeptVestment(HeroVisual* o, ArtifactAsset* a) : ListeningArtifactScript(o, a), _value(ToInt(1)) {
    Listen(&Artifact_AdeptVestment::OnTurnEnded);
  }

 private:
  void OnTurnEnded(void*, EventTurnEnded& e) {
    if (!IsOwnerSide(e.Player)) return;
    RaiseTriggered();
    std::vector<CardLogic*> retained;
    for (CardLogic* card : Owner->heroCards)
      if (RecordOf(card) && RecordOf(card)->Retain) retained.push_back(card);
    if (retained.empty()) return;
    CardLogic* card = retained.size() == 1
                          ? retained.front()
                          : retained[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(retained.size())))];
    card->SetCurrentAPCost(card->CurrentAPCost() - _value);
  }
  int _value;
};

// The artifact's own active card costs entry 1 less each further time it enters the owner's hand
// in a battle: its normal price the first time, one step less the second, two the third.
class Artifact_ArcaneChakram : public ListeningArtifactScript {
 public:
  Artifact_ArcaneChakram(HeroVisual* o, ArtifactAsset* a) : ListeningArtifactScript(o, a), _reduceAPCost(ToInt(1)) {
    Listen(&Artifact_ArcaneChakram::OnCardAddedToHand);
  }

 private:
  void OnCardAddedToHand(void*, EventCardAddedToHand& e) {
    if (e.Hero != Owner || !e.Card || !Artifact || !RecordOf(e.Card)) return;
    if (RecordOf(e.Card) != Artifact->ActiveCard.get().get()) return;
    e.Card->SetCurrentAPCost(e.Card->CurrentAPCost() - _reducedAPCostBy);
    if (e.CardManager) e.CardManager->SetAPCost(e.Card->CurrentAPCost());
    _reducedAPCostBy += _reduceAPCost;
  }
  int _reducedAPCostBy = 0;
  int _reduceAPCost;
};

// Multi-hit cards entering the owner's hand hit entry 1 more times.
class Artifact_BrassKnuckles : public ListeningArtifactScript {
 public:
  Artifact_BrassKnuckles(HeroVisual* o, ArtifactAsset* a) : ListeningArtifactScript(o, a), _value(ToInt(1)) {
    Listen(&Artifact_BrassKnuckles::OnCardAddedToHand);
  }

 private:
  void OnCardAddedToHand(void*, EventCardAddedToHand& e) {
    if (e.Hero != Owner || !RecordOf(e.Card) || RecordOf(e.Card)->TotalHits <= 0) return;
    e.Card->HitBonusAmount = _value;
    RaiseTriggered();
  }
  int _value;
};

// Each extra draw (not the turn's) heals the owner in the artifact's school, through its heal
// bonuses.
class Artifact_AnimatedCape : public ListeningArtifactScript {
 public:
  Artifact_AnimatedCape(HeroVisual* o, ArtifactAsset* a) : ListeningArtifactScript(o, a), _bonusHealth(ToInt(1)) {
    Listen(&Artifact_AnimatedCape::OnCardAddedToHand);
  }

 private:
  void OnCardAddedToHand(void*, EventCardAddedToHand& e) {
    if (e.Hero != Owner || e.IsTurnDraw) return;
    std::make_shared<HealCommand>(HealType::Artifact, Artifact ? Artifact->School : ComboType::None, OwnerID(),
                                  OwnerID(), _bonusHealth, true, nullptr, true)
        ->AddToQueue();
  }
  int _bonusHealth;
};

// After the owner's first cast of a turn that is not an ultimate, an echoed copy of the card that
// is expended when played enters its hand (cheaper by the echoing tome's reduction).
class Artifact_DeadlyRepeater : public HandScript {
 public:
  Artifact_DeadlyRepeater(HeroVisual* o, ArtifactAsset* a) : HandScript(o, a, 0, 0) {
    Listen(&Artifact_DeadlyRepeater::OnAbilityEnded);
  }

 private:
  // The repeater raises no artifact event, not even at its reset.
  void TurnStart() override { _used = false; }
  void OnAbilityEnded(void*, EventAbilityEnded& e) {
    if (_used || !IsOwner(e.Caster) || !RecordOf(e.Card) || IsUltimate(e.Card)) return;
    std::shared_ptr<CardAsset> copy = RecordOf(e.Card)->Clone();
    copy->Type = CardType::Expend;
    int reduction = 0;
    if (const Artifact_EchoingTome* tome =
            RecordedScript<Artifact_EchoingTome>(OwnerEffects(), HeroEffects::EchoingTomb))
      reduction = tome->EchoedCostReduction();
    if (Player* side = OwnerSide()) side->DrawACard(Owner, reduction, false, copy, true);
    _used = true;
  }
  bool _used = false;
};

// Once per turn: the owner's first cast of a card that is not ranged draws a card.
class Artifact_Shortsword : public HandScript {
 public:
  Artifact_Shortsword(HeroVisual* o, ArtifactAsset* a) : HandScript(o, a, 0, 0) {
    Listen(&Artifact_Shortsword::OnAbilityEnded);
  }

 private:
  void OnAbilityEnded(void*, EventAbilityEnded& e) {
    if (!IsOwner(e.Caster) || !RecordOf(e.Card) || RecordOf(e.Card)->IsRanged()) return;
    _limit.TryUse([this] { OwnerDrawsACard(); });
  }
};

// Once per turn: a cast that leaves the owner's hand empty draws a card (the flash follows it).
class Artifact_AmmoCrate : public HandScript {
 public:
  Artifact_AmmoCrate(HeroVisual* o, ArtifactAsset* a) : HandScript(o, a, 0, 0) {
    Listen(&Artifact_AmmoCrate::OnAbilityEnded);
  }

 private:
  void OnAbilityEnded(void*, EventAbilityEnded& e) {
    if (!IsOwner(e.Caster) || !Owner->heroCards.empty()) return;
    _limit.TryUse(
        [this] {
          OwnerDrawsACard();
          RaiseTriggered();
        },
        false);
  }
};

// Every minion card the owner casts draws a card.
class Artifact_BigGameNet : public ListeningArtifactScript {
 public:
  Artifact_BigGameNet(HeroVisual* o, ArtifactAsset* a) : ListeningArtifactScript(o, a) {
    Listen(&Artifact_BigGameNet::OnAbilityEnded);
  }

 private:
  void OnAbilityEnded(void*, EventAbilityEnded& e) {
    if (!IsOwner(e.Caster) || !RecordOf(e.Card) || !RecordOf(e.Card)->IsMinion) return;
    RaiseTriggered();
    OwnerDrawsACard();
  }
};

// Limited per turn (entry 2): each Void or Elemental card the owner plays draws a card.
class Artifact_EyeofThargar : public HandScript {
 public:
  Artifact_EyeofThargar(HeroVisual* o, ArtifactAsset* a) : HandScript(o, a, 2) {
    Listen(&Artifact_EyeofThargar::OnCardPlayed);
  }

 private:
  void OnCardPlayed(void*, EventCardPlayed& e) {
    const ComboType school = SchoolOf(e.Card);
    if (!IsOwner(e.Caster) || (school != ComboType::Void && school != ComboType::Elemental)) return;
    _limit.TryUse([this] { OwnerDrawsACard(); });
  }
};

// Once per turn: half a second after a cast of the owner or a change of its deck, an empty hand
// during the party's turn shields the owner. One check runs at a time.
class Artifact_GloriousBreastplate : public HandScript {
 public:
  Artifact_GloriousBreastplate(HeroVisual* o, ArtifactAsset* a) : HandScript(o, a) {
    Listen(&Artifact_GloriousBreastplate::OnAbilityEnded);
    Listen(&Artifact_GloriousBreastplate::OnDeckChanged);
  }
  void Deactivate() override {
    // A check still waiting finds the script gone.
    _self.reset();
    HandScript::Deactivate();
  }

 private:
  void StartCheck() {
    if (_limit.Spent() || _checkingHandCORunning || !_self) return;
    _checkingHandCORunning = true;
    Owner->StartCoroutine(CheckHandCO(_self));
  }
  static engine::Routine CheckHandCO(std::weak_ptr<Artifact_GloriousBreastplate*> self) {
    co_await engine::Seconds{0.5f};
    if (auto script = self.lock()) (*script)->CheckHand();
  }
  void CheckHand() {
    if (BattleRunHooks::Current().PlayerTurn() && Owner->heroCards.empty())
      _limit.TryUse([this] {
        std::make_shared<ApplyShieldCommand>(ComboType::None, Owner, Owner, _value, nullptr, false)->AddToQueue();
      });
    _checkingHandCORunning = false;
  }
  void OnAbilityEnded(void*, EventAbilityEnded& e) {
    if (IsOwner(e.Caster)) StartCheck();
  }
  void OnDeckChanged(void*, EventDeckChanged& e) {
    if (IsOwner(e.Target)) StartCheck();
  }
  bool _checkingHandCORunning = false;
  std::shared_ptr<Artifact_GloriousBreastplate*> _self = std::make_shared<Artifact_GloriousBreastplate*>(this);
};

// Each ultimate the owner casts adds entry-1 fury (capped, and none while blind or without fury
// gain: the hero's fury setter decides).
class Artifact_EternalLantern : public ListeningArtifactScript {
 public:
  Artifact_EternalLantern(HeroVisual* o, ArtifactAsset* a) : ListeningArtifactScript(o, a), _value(ToInt(1)) {
    Listen(&Artifact_EternalLantern::OnAbilityEnded);
  }

 private:
  void OnAbilityEnded(void*, EventAbilityEnded& e) {
    if (!IsOwner(e.Caster) || !IsUltimate(e.Card)) return;
    RaiseTriggered();
    Owner->SetHeroFury(Owner->HeroFury() + _value);
  }
  int _value;
};

}  // namespace

void RegisterArtifactHandScripts(ArtifactScriptRegistry& r) {
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_AdeptVestment);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_ArcaneChakram);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_BrassKnuckles);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_AnimatedCape);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_DeadlyRepeater);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_Shortsword);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_AmmoCrate);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_BigGameNet);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_EyeofThargar);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_GloriousBreastplate);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_EternalLantern);
}
