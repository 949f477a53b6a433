/*
 * Artifact scripts that answer the owner's card draws, plays, finished casts and landed combos by
 * changing card costs, healing, drawing cards, granting statuses or summoning. A constructor reads
 * its numbers from the artifact's bonus entries and subscribes handlers with Listen. Events about
 * other characters arrive too, so handlers filter for the owner before they act. Card costs, cast
 * turns and pierce types are changed on the spot, while most heals, statuses and discards are
 * queued as commands. State that lasts a turn is kept in flags or an ArtifactTurnLimit and renewed
 * by the turn events of the owner's side. PlayScript and ComboScript do the listening for the
 * scripts in the second half and leave them one virtual method to fill in.
 */
#include "artifacts/artifact_play_scripts.h"

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "artifacts/artifact_script_registry.h"
#include "artifacts/listening_artifact_script.h"
#include "battle/card_logic.h"
#include "battle/hero_deck.h"
#include "battle/player.h"
#include "board/board_slot.h"
#include "board/hand_visual.h"
#include "board/hero_visual.h"
#include "board/one_card_manager.h"
#include "board/player_area.h"
#include "commands/card_commands.h"
#include "commands/damage_commands.h"
#include "commands/status_applier_commands.h"
#include "effects/statuses/might_rage_hemorrhage.h"
#include "effects/statuses/resilience_effects.h"
#include "foundation/assets/artifact_asset.h"
#include "foundation/assets/card_asset.h"
#include "foundation/characters/character.h"
#include "foundation/content/card_list.h"
#include "foundation/content/random_no_repeat.h"
#include "foundation/events/records_cards.h"
#include "foundation/events/records_match.h"
#include "foundation/types/combat_types.h"

namespace {

// Null for a missing card as well as for a card without a record, so one test of the result covers
// both cases. The pointer is borrowed from the card's shared_ptr and owns nothing.
CardAsset* RecordOf(const CardLogic* card) { return card ? card->CardAsset.get() : nullptr; }
// A missing card or record counts as school None, so comparing the result with a named school
// needs no null check first.
ComboType SchoolOf(const CardLogic* card) { return RecordOf(card) ? RecordOf(card)->comboType : ComboType::None; }
bool IsUltimate(const CardLogic* card) { return RecordOf(card) && RecordOf(card)->UltimateCost > 0; }
// The card must not be null. A negative amount raises the cost: a card at 3 with by = -2 goes to
// 5. The difference is passed on as it is, with no bound applied here.
void Cheapen(CardLogic* card, int by) { card->SetCurrentAPCost(card->CurrentAPCost() - by); }

// ---- the hand ----

// Melee cards drawn before the owner's first melee cast of a turn cost entry 1 less; once that
// cast has ended their costs go back to the record's, and later melee draws that turn stay full.
class Artifact_JoustingLance : public ListeningArtifactScript {
 public:
  Artifact_JoustingLance(HeroVisual* o, ArtifactAsset* a) : ListeningArtifactScript(o, a), _value(ToInt(1)) {
    Listen(&Artifact_JoustingLance::OnCardAddedToHand);
    Listen(&Artifact_JoustingLance::OnAbilityEnded);
    Listen(&Artifact_JoustingLance::OnTurnEnded);
  }
  void Deactivate() override {
    _meleeCards.clear();
    ListeningArtifactScript::Deactivate();
  }

 private:
  void OnCardAddedToHand(void*, EventCardAddedToHand& e) {
    // RecordOf has to be tested before IsMelee, which is called through its result. Once _used is
    // set, a draw is neither cheapened nor listed, so there is nothing to undo for it later.
    if (_used || e.Hero != Owner || !RecordOf(e.Card) || !RecordOf(e.Card)->IsMelee()) return;
    Cheapen(e.Card, _value);
    // The id is kept instead of the pointer, because the card may be gone by the time a melee cast
    // ends.
    _meleeCards.push_back(e.Card->ID);
  }
  void OnAbilityEnded(void*, EventAbilityEnded& e) {
    if (!IsOwner(e.Caster) || !RecordOf(e.Card) || !RecordOf(e.Card)->IsMelee()) return;
    _used = true;
    // The list is not emptied here, so a second melee cast in the same turn resets the same cards
    // again. CardCreated is asked before Get so that ids without a live card are passed over.
    for (int id : _meleeCards)
      if (CardLogic::CardCreated(id))
        if (std::shared_ptr<CardLogic> card = CardLogic::Get(id)) card->ResetAPCost();
  }
  // The discount opens again at the end of the owner's turn, not at its start, so the cards drawn
  // for the next turn already get it.
  void OnTurnEnded(void*, EventTurnEnded& e) {
    if (!IsOwnerSide(e.Player)) return;
    _used = false;
    _meleeCards.clear();
  }
  int _value;
  bool _used = false;
  std::vector<int> _meleeCards;  // battle card ids
};

// Every drawn card costs entry 2 more, within 0 .. entry 3.
class Artifact_OldBlueprint : public ListeningArtifactScript {
 public:
  Artifact_OldBlueprint(HeroVisual* o, ArtifactAsset* a)
      : ListeningArtifactScript(o, a), _increaseAP(ToInt(2)), _maxCost(ToInt(3)) {
    Listen(&Artifact_OldBlueprint::OnCardAddedToHand);
  }

 private:
  void OnCardAddedToHand(void*, EventCardAddedToHand& e) {
    if (e.Hero != Owner || !e.Card) return;
    // With entry 2 at 2 and entry 3 at 4, a card of cost 1 goes to 3 and one of cost 3 stops at 4;
    // a card of cost 6 comes down to 4. The inner max keeps the upper bound from falling below 0,
    // since std::clamp is undefined when its bounds are reversed.
    e.Card->SetCurrentAPCost(std::clamp(e.Card->CurrentAPCost() + _increaseAP, 0, std::max(0, _maxCost)));
    // The view is given the cost read back from the card, so both hold the same number. A draw may
    // come without a view.
    if (e.CardManager) e.CardManager->SetAPCost(e.Card->CurrentAPCost());
  }
  int _increaseAP, _maxCost;
};

// Every drawn card casts at once, but for a channelled one.
class Artifact_PotionofSwiftness : public ListeningArtifactScript {
 public:
  Artifact_PotionofSwiftness(HeroVisual* o, ArtifactAsset* a) : ListeningArtifactScript(o, a) {
    Listen(&Artifact_PotionofSwiftness::OnCardAddedToHand);
  }

 private:
  void OnCardAddedToHand(void*, EventCardAddedToHand& e) {
    // The cast turn is written to the battle card and not to its shared record, so this script has
    // no record to restore when it ends.
    if (e.Hero == Owner && e.Card && e.Card->CastTurn != CastTurn::Channel) e.Card->CastTurn = CastTurn::Instant;
  }
};

// The owner's drawn cards pierce armour. The records it changes are shared by every card made
// from them, and the deck's records are the squad's own, so the cleaver keeps each record's pierce
// type from before its first change, for every record it changed (not only those aimed at
// enemies), and puts it back at its end: no record keeps the change once the artifact is gone.
// A cast of a card that can target the enemy board flashes its icon.
class Artifact_RustyCleaver : public ListeningArtifactScript {
 public:
  Artifact_RustyCleaver(HeroVisual* o, ArtifactAsset* a) : ListeningArtifactScript(o, a) {
    Listen(&Artifact_RustyCleaver::OnCardAddedToHand);
    Listen(&Artifact_RustyCleaver::OnAbilityEnded);
  }
  void Deactivate() override {
    // The saved types go back before the maps are cleared and the base class ends the script. On a
    // script that has already ended the loop is skipped.
    if (!Deactivated())
      for (auto& [record, pierce] : _cards) record->cardPierceType = pierce;
    _cards.clear();
    _aimedAtEnemies.clear();
    ListeningArtifactScript::Deactivate();
  }

 private:
  void OnCardAddedToHand(void*, EventCardAddedToHand& e) {
    if (e.Hero != Owner || !e.Card || !e.Card->CardAsset) return;
    const std::shared_ptr<CardAsset>& record = e.Card->CardAsset;
    // The type must be saved before it is overwritten below. emplace leaves an existing entry
    // alone, so when a second card of the same record is drawn, the PierceArmor set by the first
    // draw does not replace the saved original. The target test also runs only on that first draw.
    if (_cards.emplace(record, record->cardPierceType).second && record->TargetsEnemyBoard())
      _aimedAtEnemies.insert(record.get());
    record->cardPierceType = PierceType::PierceArmor;
  }
  void OnAbilityEnded(void*, EventAbilityEnded& e) {
    // The match is by the record's address, so any card made from a noted record counts, not just
    // the one that was drawn.
    if (RecordOf(e.Card) && _aimedAtEnemies.count(RecordOf(e.Card))) RaiseTriggered();
  }
  // The shared_ptr keys keep the changed records alive until they are restored. They also keep the
  // raw pointers in _aimedAtEnemies valid, which is why the two containers are cleared together.
  std::map<std::shared_ptr<CardAsset>, PierceType> _cards;
  std::set<const CardAsset*> _aimedAtEnemies;
};

// Arcana and Light cards cost entry 1 more as they are drawn; each such cast heals entry 2.
class Artifact_ShroudofAscendance : public ListeningArtifactScript {
 public:
  Artifact_ShroudofAscendance(HeroVisual* o, ArtifactAsset* a)
      : ListeningArtifactScript(o, a), _value1(ToInt(1)), _value2(ToInt(2)) {
    Listen(&Artifact_ShroudofAscendance::OnCardAddedToHand);
    Listen(&Artifact_ShroudofAscendance::OnAbilityEnded);
  }

 private:
  // False for a missing card or record, whose school is None, so a true result also tells the
  // callers that the card can be used.
  static bool Accepts(const CardLogic* card) {
    return SchoolOf(card) == ComboType::Arcana || SchoolOf(card) == ComboType::Light;
  }
  void OnCardAddedToHand(void*, EventCardAddedToHand& e) {
    // The minus sign turns the discount into a surcharge: with entry 1 at 1, a card of cost 3
    // becomes 3 - (-1) = 4.
    if (e.Hero == Owner && Accepts(e.Card)) Cheapen(e.Card, -_value1);
  }
  void OnAbilityEnded(void*, EventAbilityEnded& e) {
    if (!IsOwner(e.Caster) || !Accepts(e.Card)) return;
    RaiseTriggered();
    std::make_shared<HealCommand>(HealType::Artifact, Artifact ? Artifact->School : ComboType::None, OwnerID(),
                                  OwnerID(), _value2, true, nullptr, false)
        ->AddToQueue();
  }
  int _value1, _value2;
};

// Minion cards cost entry 1 less as they are drawn.
class Artifact_TrainingWhistle : public ListeningArtifactScript {
 public:
  Artifact_TrainingWhistle(HeroVisual* o, ArtifactAsset* a) : ListeningArtifactScript(o, a), _reduceAPCost(ToInt(1)) {
    Listen(&Artifact_TrainingWhistle::OnCardAddedToHand);
  }

 private:
  void OnCardAddedToHand(void*, EventCardAddedToHand& e) {
    if (e.Hero != Owner || !RecordOf(e.Card) || !RecordOf(e.Card)->IsMinion) return;
    Cheapen(e.Card, _reduceAPCost);
    // The view gets its number after the card has changed, so it shows the reduced cost.
    if (e.CardManager) e.CardManager->SetAPCost(e.Card->CurrentAPCost());
  }
  int _reduceAPCost;
};

// Every card costs 1 less from the owner's turn start until its first cast of the turn ends.
class Artifact_TwinFlintlocks : public ListeningArtifactScript {
 public:
  Artifact_TwinFlintlocks(HeroVisual* o, ArtifactAsset* a) : ListeningArtifactScript(o, a) {
    Listen(&Artifact_TwinFlintlocks::OnTurnStarted);
    Listen(&Artifact_TwinFlintlocks::OnCardAddedToHand);
    Listen(&Artifact_TwinFlintlocks::OnAbilityEnded);
    Listen(&Artifact_TwinFlintlocks::OnTurnEnded);
  }

 private:
  // The cards already in the hand are cheapened here and the later draws in OnCardAddedToHand;
  // together they cover the time up to the first cast.
  void OnTurnStarted(void*, EventTurnStarted& e) {
    if (!IsOwnerSide(e.Player)) return;
    _usedThisTurn = false;
    _turnStarted = true;
    for (CardLogic* card : Owner->heroCards)
      if (card) Cheapen(card, 1);
  }
  void OnCardAddedToHand(void*, EventCardAddedToHand& e) {
    // Without the _turnStarted test, a card drawn between turns and still held would be cheapened
    // twice: cost 3 would go to 2 on the draw and to 1 at the turn start.
    if (e.Hero == Owner && e.Card && _turnStarted && !_usedThisTurn) Cheapen(e.Card, 1);
  }
  void OnAbilityEnded(void*, EventAbilityEnded& e) {
    // Only the first finished cast of a turn resets the hand. The flag then stops the discount for
    // the draws that follow, so those cards need no reset of their own.
    if (!IsOwner(e.Caster) || _usedThisTurn) return;
    for (CardLogic* card : Owner->heroCards)
      if (card) card->ResetAPCost();
    _usedThisTurn = true;
  }
  void OnTurnEnded(void*, EventTurnEnded& e) {
    if (IsOwnerSide(e.Player)) _turnStarted = false;
  }
  bool _usedThisTurn = false;
  bool _turnStarted = false;
};

// Drawn cards cost entry 1 less; after each cast of the owner entry-2 random cards of its hand
// are discarded and destroyed (the last one whatever entry 2 says).
class Artifact_TwistedStaff : public ListeningArtifactScript {
 public:
  Artifact_TwistedStaff(HeroVisual* o, ArtifactAsset* a)
      : ListeningArtifactScript(o, a), _value1(ToInt(1)), _value2(ToInt(2)) {
    Listen(&Artifact_TwistedStaff::OnCardAddedToHand);
    Listen(&Artifact_TwistedStaff::OnAbilityEnded);
  }

 private:
  void OnCardAddedToHand(void*, EventCardAddedToHand& e) {
    if (e.Hero == Owner && e.Card) Cheapen(e.Card, _value1);
  }
  // Both commands carry the card's id and run from the queue, the discard ahead of the
  // destruction. The view is only tested for presence, and a missing side is sent as id 0.
  void Throw(OneCardManager* view, CardLogic* card) {
    if (!view || !card) return;
    Player* side = OwnerSide();
    const int sideID = side ? side->ID() : 0;
    std::make_shared<DiscardCommand>(card->ID, sideID, OwnerID(), true)->AddToQueue();
    std::make_shared<DestroyCardCommand>(card->ID, sideID, true)->AddToQueue();
  }
  void OnAbilityEnded(void*, EventAbilityEnded& e) {
    if (!IsOwner(e.Caster)) return;
    // A copy of the hand, so that the random positions keep pointing at the same cards whatever
    // happens to the real hand during the loop.
    std::vector<engine::GameObject*> hand =
        Owner->handVis ? Owner->handVis->CardsInHand : std::vector<engine::GameObject*>{};
    const int count = static_cast<int>(hand.size());
    if (count >= 2) {
      // Positions do not repeat, so no card is thrown twice. The min keeps the loop within the
      // hand: entry 2 at 3 with two cards in hand throws both, and entry 2 at 0 throws none.
      RandomNoRepeat positions(0, count);
      for (int i = 0; i < std::min(_value2, count); ++i) {
        engine::GameObject* go = hand[static_cast<size_t>(positions.Next())];
        Throw(HandVisual::ViewOf(go), HandVisual::LogicOf(go));
      }
    } else if (count == 1) {
      Throw(HandVisual::ViewOf(hand[0]), HandVisual::LogicOf(hand[0]));
    }
    // Raised after each cast of the owner, even when the hand was empty and nothing was thrown.
    RaiseTriggered();
  }
  int _value1, _value2;
};

// ---- cards played ----

class PlayScript : public ListeningArtifactScript {
 public:
  PlayScript(HeroVisual* o, ArtifactAsset* a) : ListeningArtifactScript(o, a), _value(ToInt(1)) {
    Listen(&PlayScript::OnCardPlayed);
  }

 protected:
  // Receives every card play, whoever made it. A subclass must test the caster or the target
  // itself.
  virtual void Played(const EventCardPlayed& e) = 0;
  // The owner is both source and target of the heal. healFormula is handed on as the command's
  // last argument, and the subclasses choose it differently.
  void QueueOwnHeal(int amount, bool healFormula) const {
    std::make_shared<HealCommand>(HealType::Artifact, Artifact ? Artifact->School : ComboType::None, OwnerID(),
                                  OwnerID(), amount, true, nullptr, healFormula)
        ->AddToQueue();
  }
  int _value;

 private:
  // The constructor subscribes this plain method, and the virtual call happens only when an event
  // arrives, so the base constructor itself never calls into a subclass that is not built yet.
  void OnCardPlayed(void*, EventCardPlayed& e) { Played(e); }
};

// Void cards the owner plays heal it by entry 1, with the heal formula switched off.
class Artifact_MaleficientBanner : public PlayScript {
 public:
  using PlayScript::PlayScript;
  void Played(const EventCardPlayed& e) override {
    if (IsOwner(e.Caster) && SchoolOf(e.Card) == ComboType::Void) QueueOwnHeal(_value, false);
  }
};

// Limited per turn (entry 3): each card the owner plays costs it entry-2 health, straight off its
// health, and draws entry-1 cards.
class Artifact_SerratedShiv : public PlayScript {
 public:
  Artifact_SerratedShiv(HeroVisual* o, ArtifactAsset* a) : PlayScript(o, a), _value2(ToInt(2)), _limit(this, ToInt(3)) {
    Listen(&Artifact_SerratedShiv::OnTurnStarted);
  }
  void Played(const EventCardPlayed& e) override {
    if (!IsOwner(e.Caster)) return;
    _limit.TryUse([this] {
      // The health is taken at once and before the draws, not through the command queue. With
      // entry 1 at 0 the card still costs health and draws nothing.
      Owner->DamageHealthDirectly(_value2, OwnerID(), ComboType::None);
      for (int i = 0; i < _value; ++i) OwnerDrawsACard();
    });
  }

 private:
  void OnTurnStarted(void*, EventTurnStarted& e) {
    if (IsOwnerSide(e.Player)) _limit.TurnReset();
  }
  int _value2;
  ArtifactTurnLimit _limit;
};

// Void and Elemental cards of the owner give it might; entry 1 fills both number arguments of the
// command.
class Artifact_SpikedClub : public PlayScript {
 public:
  using PlayScript::PlayScript;
  void Played(const EventCardPlayed& e) override {
    const ComboType school = SchoolOf(e.Card);
    if (!IsOwner(e.Caster) || (school != ComboType::Void && school != ComboType::Elemental)) return;
    RaiseTriggered();
    std::make_shared<ApplyMightCommand>(Owner, Owner, _value, _value, nullptr)->AddToQueue();
  }
};

// A Light card cast on the owner by its own side (itself included) gives it thorns.
class Artifact_SunspireHelm : public PlayScript {
 public:
  using PlayScript::PlayScript;
  int Backlash() const { return _value; }  // entry 1
  void Played(const EventCardPlayed& e) override {
    // The caster is checked for null before its side is read. A Light card from the other side
    // gives no thorns, even when it lands on the owner.
    if (!IsOwner(e.Target) || !e.Caster || e.Caster->Owner() != OwnerSide() || SchoolOf(e.Card) != ComboType::Light)
      return;
    std::make_shared<ApplyThornsCommand>(OwnerID(), OwnerID(), _value, 1, nullptr, false)->AddToQueue();
  }
};

// Any card the owner plays, whatever its school, heals it by entry 1, here with the heal formula
// switched on.
class Artifact_SunspireKey : public PlayScript {
 public:
  using PlayScript::PlayScript;
  void Played(const EventCardPlayed& e) override {
    if (IsOwner(e.Caster)) QueueOwnHeal(_value, true);
  }
};

// Arcana and Nature cards of the owner give it resilience; entry 1 fills both number arguments.
class Artifact_VangaardHelm : public PlayScript {
 public:
  using PlayScript::PlayScript;
  void Played(const EventCardPlayed& e) override {
    const ComboType school = SchoolOf(e.Card);
    if (!IsOwner(e.Caster) || (school != ComboType::Arcana && school != ComboType::Nature)) return;
    RaiseTriggered();
    std::make_shared<ApplyResilienceCommannd>(Owner, Owner, _value, _value, nullptr)->AddToQueue();
  }
};

// The owner's first cast of a turn that is not an ultimate puts a copy of its card into the draw
// pile.
class Artifact_SpellweaverGloves : public ListeningArtifactScript {
 public:
  Artifact_SpellweaverGloves(HeroVisual* o, ArtifactAsset* a) : ListeningArtifactScript(o, a) {
    Listen(&Artifact_SpellweaverGloves::OnAbilityEnded);
    Listen(&Artifact_SpellweaverGloves::OnTurnStarted);
  }

 private:
  void OnAbilityEnded(void*, EventAbilityEnded& e) {
    // An ultimate leaves before _used is set, so it does not spend the turn's copy: after an
    // ultimate, the next ordinary cast is still copied.
    if (_used || !IsOwner(e.Caster) || !RecordOf(e.Card) || IsUltimate(e.Card) || !Owner->heroDeck) return;
    // The pile receives a clone, a record of its own, and not the one the played card points to.
    Owner->heroDeck->DrawPile_Add(RecordOf(e.Card)->Clone());
    _used = true;
  }
  void OnTurnStarted(void*, EventTurnStarted& e) {
    if (IsOwnerSide(e.Player)) _used = false;
  }
  bool _used = false;
};

// ---- combos ----

class ComboScript : public ListeningArtifactScript {
 public:
  // Scripts that have no use for entry 1 pass readsValue as false; the entry is then not read and
  // _value stays 0.
  ComboScript(HeroVisual* o, ArtifactAsset* a, bool readsValue = true)
      : ListeningArtifactScript(o, a), _value(readsValue ? ToInt(1) : 0) {
    Listen(&ComboScript::OnComboLanded);
  }

 protected:
  virtual void Landed() = 0;
  // Added straight onto the owner's current AP: 2 AP and a gain of 1 make 3. No upper limit is
  // applied here.
  void AddAP(int ap) const { Owner->SetHeroAP(Owner->HeroAP() + ap); }
  int _value;

 private:
  // The owner is already checked here, so Landed needs no test of its own, unlike
  // PlayScript::Played.
  void OnComboLanded(void*, EventComboLanded& e) {
    if (IsOwner(e.Character)) Landed();
  }
};

// Combos with a per-turn limit (the entry limitEntry names; once a turn without one), reset at the
// owner's turn start.
class LimitedComboScript : public ComboScript {
 public:
  // A limitEntry of 0 means that no entry holds the limit, which is then 1; passing 2 reads the
  // limit from entry 2.
  LimitedComboScript(HeroVisual* o, ArtifactAsset* a, int limitEntry)
      : ComboScript(o, a), _limit(this, limitEntry > 0 ? ToInt(limitEntry) : 1) {
    Listen(&LimitedComboScript::OnTurnStarted);
  }

 protected:
  // The base class does not apply the limit by itself: a subclass has to wrap its effect in
  // _limit.TryUse inside Landed.
  ArtifactTurnLimit _limit;

 private:
  void OnTurnStarted(void*, EventTurnStarted& e) {
    if (IsOwnerSide(e.Player)) _limit.TurnReset();
  }
};

// The owner's first combo of each turn gives it entry 1 AP; passing limit entry 0 selects the
// once-a-turn rule.
class Artifact_LastBreath : public LimitedComboScript {
 public:
  Artifact_LastBreath(HeroVisual* o, ArtifactAsset* a) : LimitedComboScript(o, a, 0) {}
  void Landed() override {
    _limit.TryUse([this] { AddAP(_value); });
  }
};

// Each combo of the owner gives it stealth. The numbers are fixed in the code, so entry 1 is not
// read.
class Artifact_Nightveil : public ComboScript {
 public:
  Artifact_Nightveil(HeroVisual* o, ArtifactAsset* a) : ComboScript(o, a, false) {}
  void Landed() override {
    RaiseTriggered();
    std::make_shared<ApplyStealthCommand>(OwnerID(), OwnerID(), 1, 1, 1, nullptr)->AddToQueue();
  }
};

// Limited per turn (entry 2): each combo gives AP and a card; the flash follows them.
class Artifact_ParagonofFocus : public LimitedComboScript {
 public:
  Artifact_ParagonofFocus(HeroVisual* o, ArtifactAsset* a) : LimitedComboScript(o, a, 2) {}
  void Landed() override {
    // The false belongs with the RaiseTriggered inside the lambda: the script raises the signal
    // itself, after the AP and the draw, and only when the limit lets the effect run.
    _limit.TryUse(
        [this] {
          AddAP(_value);
          OwnerDrawsACard();
          RaiseTriggered();
        },
        false);
  }
};

// Each combo of the owner gives it toughness, with no limit per turn; entry 1 fills both number
// arguments.
class Artifact_ShamanGage : public ComboScript {
 public:
  using ComboScript::ComboScript;
  void Landed() override {
    std::make_shared<ApplyToughnessCommand>(Owner, Owner, _value, _value, nullptr)->AddToQueue();
  }
};

// Each combo of the owner gives it power, with entry 1 in both number arguments and no limit per
// turn.
class Artifact_SkullBasher : public ComboScript {
 public:
  using ComboScript::ComboScript;
  void Landed() override {
    std::make_shared<ApplyPowerCommand>(OwnerID(), OwnerID(), _value, _value, nullptr, false)->AddToQueue();
  }
};

// Each combo of the owner summons the blade's minion into the summon slot of the owner's lane.
class Artifact_Spineblade : public ComboScript {
 public:
  static constexpr const char* CARD_ID = "a3f015da-7088-4cba-9d9c-477c82d20e81";
  Artifact_Spineblade(HeroVisual* o, ArtifactAsset* a)
      : ComboScript(o, a, false), _card(CardList::Instance().FromID(CARD_ID, true)) {}
  void Landed() override {
    RaiseTriggered();
    BoardSlot* own = Owner->boardSlot();
    // The lane is read at the moment of the combo, so the summon follows an owner that has changed
    // lanes. An owner off the board, or a lane without a summon slot, leaves summon null and
    // nothing is summoned.
    BoardSlot* summon = own && own->Owner ? own->Owner->GetSummonByLane(own->Lane) : nullptr;
    if (summon && _card && OwnerSide()) OwnerSide()->PlayASummonFromWave(_card->ID, summon->ID, Owner);
  }

 private:
  std::shared_ptr<CardAsset> _card;
};

}  // namespace

// The classes above sit in an unnamed namespace, so this function is how the registry gets to know
// them, and a new script needs its line here. PlayScript, ComboScript and LimitedComboScript are
// not listed: they have pure virtual methods and cannot be made on their own.
void RegisterArtifactPlayScripts(ArtifactScriptRegistry& r) {
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_JoustingLance);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_OldBlueprint);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_PotionofSwiftness);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_RustyCleaver);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_ShroudofAscendance);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_TrainingWhistle);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_TwinFlintlocks);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_TwistedStaff);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_MaleficientBanner);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_SerratedShiv);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_SpikedClub);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_SunspireHelm);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_SunspireKey);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_VangaardHelm);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_SpellweaverGloves);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_LastBreath);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_Nightveil);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_ParagonofFocus);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_ShamanGage);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_SkullBasher);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_Spineblade);
}
