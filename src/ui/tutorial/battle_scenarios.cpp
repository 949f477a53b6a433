/*
 * Puts a prepared battle board into the state each moment of a scripted lesson calls for. Each
 * lesson's LoadHeroes fills both sides through PutHero and GiveCard, and the later steps build on
 * those heroes and cards. The steps keep no hero pointers between calls: they look heroes up
 * afresh by side and lane, then adjust highlights, colliders, the AP pool or the popup's continue
 * button. Heroes and cards that cannot be set up are logged and passed over, so the rest of the
 * board is still prepared. Two steps of the last lesson finish their work in coroutines, after the
 * step method has returned.
 */
#include "ui/tutorial/battle_scenarios.h"

#include <string>

#include "battle/card_logic.h"
#include "battle/game_manager.h"
#include "battle/hero_deck.h"
#include "battle/heroes.h"
#include "battle/minion.h"
#include "battle/player.h"
#include "board/board_slot.h"
#include "board/cast_delay.h"
#include "board/hand_visual.h"
#include "board/hero_visual.h"
#include "board/hover_preview.h"
#include "board/player_area.h"
#include "engine/core/routine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "foundation/assets/card_asset.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/characters/character.h"
#include "foundation/characters/id_holder.h"
#include "foundation/content/card_list.h"
#include "foundation/log/game_log.h"
#include "persistence/artifact_collection.h"

using namespace engine;

namespace {
// Must match the name of the child under the summon slot; without such a child the removal in
// WaitForDraw does nothing and logs nothing.
constexpr const char* SUMMONING_MARKER = "SummoningMarker";
}

// ---------------------------------------------------------------- BattleScenario

HeroVisual* BattleScenario::HeroOf(::Player* side, int n) {
  if (!side || !side->heroes || n < 1 || n > 3) return nullptr;
  // Lanes count from 1 here, whereas the lessons' asset lists count from 0, hence the n - 1 in the
  // LoadHeroes methods.
  return side->heroes->GetInLane(n);
}

HeroVisual* BattleScenario::Local(int n) const { return HeroOf(Player.get(), n); }
HeroVisual* BattleScenario::Enemy(int n) const { return HeroOf(EnemyPlayer.get(), n); }

void BattleScenario::PutHero(HeroVisual* hero, const Hero& asset, int artifacts) {
  if (!hero || !asset) {
    GameLog::Error(std::string("Scenario: a hero of the lesson could not be set up: ") +
                   (hero ? "no hero asset for " + hero->gameObject()->name : std::string("no board hero")));
    return;
  }
  // The asset goes in first because the load below takes no asset argument and works from the hero
  // itself.
  hero->heroAsset = asset;
  hero->gameObject()->SetActive(true);
  hero->LoadHeroInfoFromAsset(true, true);
  // The count is an upper limit: a draw that yields nothing, or a hero without a deck, adds no
  // artifact for that round.
  for (int i = 0; i < artifacts; ++i)
    if (auto artifact = ArtifactCollection::Instance().Random(ArtifactCollection::Source::All))
      if (hero->heroDeck) hero->heroDeck->AddArtifact(artifact);
}

void BattleScenario::GiveCard(::Player* side, int n, const Card& card) {
  HeroVisual* hero = HeroOf(side, n);
  if (!hero || !hero->heroDeck || !card) {
    // Side -1 in the log means that the side itself was missing.
    GameLog::Error("Scenario: hero " + std::to_string(n) + " of side " + std::to_string(side ? side->ID() : -1) +
                   " gets no card: " + (card ? "it has no hero or deck" : "the lesson names none"));
    return;
  }
  // The card joins the deck before the draw that names it. The side needs no check of its own
  // here, since HeroOf gives no hero for a null side.
  hero->heroDeck->AddCard(card);
  side->DrawACard(n, true, false, 0, false, card, false);
}

void BattleScenario::RestrictTo(int n, bool highlight, bool allCardColliders) {
  if (InstructionPopUp) InstructionPopUp->ToggleContinueBtn(false);
  ToggleBoardControls(true);
  // Colliders are switched off in bulk before the one card is switched on; the other way round,
  // the bulk call for cards would disable hero n's card too. Without allCardColliders this method
  // does not switch off the other heroes' cards.
  ToggleAllHeroColliders(Player.get(), false);
  if (allCardColliders) ToggleAllCardColliders(Player.get(), false);
  ToggleCardCollider(Local(n), true);
  if (highlight) HighlightCard(Local(n));
}

void BattleScenario::EndPreGame() {
  if (GameManager* gm = GameManager::Instance) gm->IsPreGame = false;
}

// ---------------------------------------------------------------- ScenarioA

void ScenarioA::LoadHeroes() {
  for (int n = 1; n <= 3; ++n) PutHero(Enemy(n), TargetDummy, 2);
  for (int n = 1; n <= 3; ++n) {
    // A list shorter than three is tolerated: with two entries, n = 3 fails the test 3 <= 2, a
    // null is passed, and PutHero or GiveCard logs it and leaves that hero alone.
    PutHero(Local(n), n <= static_cast<int>(PlayerHeroes.size()) ? PlayerHeroes[n - 1] : nullptr, 2);
    GiveCard(Player.get(), n, n <= static_cast<int>(DrawCards.size()) ? DrawCards[n - 1] : nullptr);
  }
}

void ScenarioA::StepFour() {
  for (int n = 1; n <= 3; ++n) HighlightCard(Local(n));
}
void ScenarioA::StepFive() {
  for (int n = 1; n <= 3; ++n) DehighlightCard(Local(n));
}
void ScenarioA::StepSeven() { HighlightCard(Local(3)); }
void ScenarioA::StepEight() { DehighlightCard(Local(3)); }
void ScenarioA::StepNine() { HighlightCard(Local(3)); }
void ScenarioA::StepTen() {
  EndPreGame();
  RestrictTo(3, true, true);
}
void ScenarioA::StepEleven() { HighlightCard(Local(2)); }

void ScenarioA::Step12() {
  RestrictTo(2, true, true);
  HeroVisual* hero = Local(2);
  // The restriction to hero 2 is already in place, so a failed lookup costs only the forced draw.
  // If both card and deck are missing, the log names the card.
  std::shared_ptr<CardAsset> card = CardList::Instance().FromID(FORCED_DRAW_ID, false);
  if (!card || !hero || !hero->heroDeck) {
    // The lesson goes on with hero 2's ordinary draw.
    GameLog::Error(std::string("Scenario A: hero 2's next draw is not forced: ") +
                   (card ? "hero 2 has no deck" : "the card catalogue has no card " + std::string(FORCED_DRAW_ID)));
    return;
  }
  hero->heroDeck->DrawNext(card);
}

void ScenarioA::Step13() {
  Transform* parent = EnemyHealthBarsParent ? EnemyHealthBarsParent->transform() : nullptr;
  // Step15 puts the bars back by walking this same list, so the list must not change between the
  // two steps.
  for (const auto& bar : EnemyHealthBars)
    if (bar) ChangeParent(bar->transform(), parent);
}

void ScenarioA::Step15() {
  for (const auto& bar : EnemyHealthBars)
    if (bar) RestoreParent(bar->transform());
  // Sets the pool to 9 outright, whatever earlier plays have left in it.
  if (Player) Player->SetAPLeft(9);
  RestrictTo(2, true, true);
}

void ScenarioA::Step17() {
  if (InstructionPopUp) InstructionPopUp->Hide();
}
void ScenarioA::Step19() {
  if (InstructionPopUp) InstructionPopUp->Hide();
}

// ---------------------------------------------------------------- ScenarioB

void ScenarioB::LoadHeroes() {
  // Both sides field the same three heroes, so a missing asset is logged twice, once for each
  // side.
  for (int n = 1; n <= 3; ++n) {
    const Hero asset = n <= static_cast<int>(Heroes.size()) ? Heroes[n - 1] : nullptr;
    PutHero(Local(n), asset, 3);
    PutHero(Enemy(n), asset, 3);
  }
  // This is the card Step06 has enemy hero 3 cast at local hero 3; local hero 1's card is the one
  // Step09 raises.
  GiveCard(EnemyPlayer.get(), 3, OrbOfAnihilationCard);
  GiveCard(Player.get(), 1, RegenCard);
}

void ScenarioB::Step03() {
  if (InstructionPopUp) InstructionPopUp->ToggleContinueBtn(false);
  ToggleBoardControls(true);
  ToggleAllHeroColliders(Player.get(), false);
  // Unlike RestrictTo, this step switches on hero colliders, not card colliders: heroes 3 and 2
  // respond, hero 1 stays off.
  ToggleHeroCollider(Local(3), true);
  ToggleHeroCollider(Local(2), true);
}

void ScenarioB::Step05() {
  EndPreGame();
  if (HeroVisual* hero = Local(3)) hero->UseEnergy(1);
}

void ScenarioB::Step06() {
  if (InstructionPopUp) InstructionPopUp->ToggleContinueBtn(false);
  // Hides only the first of the step's shown objects; the others stay as they are.
  if (ScenarioStep* step = CurrentStep(); step && !step->ShowObjects.empty() && step->ShowObjects.front())
    step->ShowObjects.front()->SetActive(false);
  HeroVisual* caster = Enemy(3);
  HeroVisual* target = Local(3);
  // Each lookup gives null when the one before it did, so a non-null cast also proves that the
  // caster and the card exist.
  CardLogic* card = caster && !caster->heroCards.empty() ? caster->heroCards.front() : nullptr;
  GameObject* cardObject = card ? IDHolder::GetObjectWithID(card->ID) : nullptr;
  CastDelay* cd = cardObject ? cardObject->GetComponentInChildren<CastDelay>(true) : nullptr;
  if (!cd || !target || !EnemyPlayer) {
    // The reasons are tested in lookup order, so the first missing link is named. A missing enemy
    // side reads as "no enemy hero 3", and a card without an object on the board reads as having
    // no cast.
    GameLog::Warning(std::string("Scenario B: the enemy's cast at hero 3 does not start: ") +
                     (!caster   ? "no enemy hero 3"
                      : !card   ? "enemy hero 3 holds no card"
                      : !target ? "no local hero 3"
                                : "its card has no cast"));
    return;
  }
  cd->StartDelayTargetedAbility(EnemyPlayer->ID(), card->ID, target->ID(), false);
}

void ScenarioB::Step09() { HighlightCard(Local(1)); }
// No highlight is asked for because Step09 has already raised hero 1's card.
void ScenarioB::Step11() { RestrictTo(1, false, false); }
void ScenarioB::Step13() {}

// ---------------------------------------------------------------- ScenarioC

void ScenarioC::LoadHeroes() {
  for (int n = 1; n <= 3; ++n) {
    PutHero(Local(n), n <= static_cast<int>(Heroes.size()) ? Heroes[n - 1] : nullptr, 2);
    PutHero(Enemy(n), TrainingDummy, 2);
  }
  GiveCard(Player.get(), 1, DeadlyFlurry);
  GiveCard(Player.get(), 2, RazorWinds);
  GiveCard(Player.get(), 3, OrbAnhililation);
}

void ScenarioC::Step02() {
  HighlightCard(Local(1));
  // The pool is set, not added to, at each stage of this lesson (4, 5, 7, then 9), so earlier
  // spending does not carry over.
  if (Player) Player->SetAPLeft(4);
}
void ScenarioC::Step04() {
  RestrictTo(1, false, false);
  EndPreGame();
}
void ScenarioC::Step06() {
  HighlightCard(Local(2));
  if (Player) Player->SetAPLeft(5);
}
void ScenarioC::Step07() { RestrictTo(2, false, false); }
void ScenarioC::Step09() {
  HighlightCard(Local(3));
  if (Player) Player->SetAPLeft(7);
}
void ScenarioC::Step10() {
  RestrictTo(3, false, false);
  if (Player) Player->SetAPLeft(9);
}
void ScenarioC::Step13() {
  if (!Blackout) return;
  // Alpha 1 makes the cover fully opaque at once, with no fade.
  if (Image* image = Blackout->GetComponentInChildren<Image>(true)) image->SetColor(Color(0, 0, 0, 1));
}
void ScenarioC::Step14() {}
void ScenarioC::Step15() {}
void ScenarioC::Step19() {}
void ScenarioC::CreateCard() {}

// ---------------------------------------------------------------- ScenarioD

void ScenarioD::LoadHeroes() {
  for (int n = 1; n <= 3; ++n) {
    PutHero(Local(n), n <= static_cast<int>(Heroes.size()) ? Heroes[n - 1] : nullptr, 2);
    PutHero(Enemy(n), TrainingDummy, 2);
  }
  // Only hero 1 gets a card; the later steps of this lesson work with that hero's hand.
  GiveCard(Player.get(), 1, Pounce);
}

void ScenarioD::SpotlightCharacter(GameObject* character) {
  Canvas* canvas = character ? character->GetComponentInChildren<Canvas>(true) : nullptr;
  if (!canvas) return;
  // The canvas is found only at run time, so it is entered in the step's own list here. Without a
  // current step it is still raised, but recorded nowhere.
  if (ScenarioStep* step = CurrentStep()) step->HightlightObjects.emplace_back(canvas);
  Highlight(canvas);
}

void ScenarioD::Spotlight(::Player* side) {
  BoardSlot* slot = side && side->Board ? side->Board->GetSummonByLane(0) : nullptr;
  ICharacter* character = slot ? slot->Character() : nullptr;
  // An empty slot or a side without a board ends as a null object, which SpotlightCharacter
  // ignores.
  SpotlightCharacter(character ? character->gameObject() : nullptr);
}

void ScenarioD::Step02() {
  if (!EnemyPlayer || !EnemyPlayer->Minions) return;
  // Covers every enemy minion, where Spotlight would raise only the character in lane 0.
  for (Minion* minion : EnemyPlayer->Minions->GetMinions())
    if (minion) SpotlightCharacter(minion->gameObject());
}

void ScenarioD::Step04() {
  if (InstructionPopUp) InstructionPopUp->ToggleContinueBtn(false);
  Spotlight(EnemyPlayer.get());
  HighlightCard(Local(1));
  ToggleBoardControls(true);
  ToggleAllHeroColliders(Player.get(), false);
}

void ScenarioD::Step05() {
  if (InstructionPopUp) InstructionPopUp->ToggleContinueBtn(false);
  // The step returns at once; controls and highlight follow only when WaitForDraw sees a card in
  // hand.
  StartCoroutine(WaitForDraw());
}

Routine ScenarioD::WaitForDraw() {
  co_await EndOfFrame{};
  // Looks again once a second for as long as hero 1's hand is empty: the lesson
  // waits for the draw, however long it takes.
  while (true) {
    // The hero is looked up again on each pass, so no pointer is held across the wait. A card that
    // arrives 0.2 seconds after a look is noticed about 0.8 seconds later.
    HeroVisual* hero = Local(1);
    if (hero && hero->handVis && !hero->handVis->CardsInHand.empty()) break;
    co_await Seconds{DRAW_POLL_SECS};
  }
  HighlightCard(Local(1));
  ToggleBoardControls(true);
  ToggleAllHeroColliders(Player.get(), false);
  BoardSlot* slot =
      EnemyPlayer && EnemyPlayer->Board ? EnemyPlayer->Board->GetSummonSlot(MIDDLE_SUMMON_POSITION) : nullptr;
  if (Transform* marker = slot ? slot->transform()->Find(SUMMONING_MARKER) : nullptr) Destroy(marker->gameObject());
}

void ScenarioD::Step08() {
  if (Player) Player->SetMinionUpgradeTokens(1);
  ToggleBoardControls(true);
  ToggleAllHeroColliders(Player.get(), false);
  // Hero 1's card is taken out of play for the upgrade; StepElevenCO switches it on again.
  ToggleCardCollider(Local(1), false);
  Spotlight(Player.get());
  // The player's token count and the displayed token are set separately, so the two amounts, both
  // 1 here, must be kept equal.
  if (UpgradeTokens && Local(1)) UpgradeTokens->AddToken(Local(1)->gameObject(), 1);
  if (InstructionPopUp) InstructionPopUp->ToggleContinueBtn(false);
}

void ScenarioD::Step09() { Spotlight(Player.get()); }
void ScenarioD::Step10() {}

void ScenarioD::Step11() { StartCoroutine(StepElevenCO()); }

Routine ScenarioD::StepElevenCO() {
  co_await EndOfFrame{};
  // Spotlight adds to whichever step is current after the wait, not the one current when the
  // coroutine was started.
  Spotlight(EnemyPlayer.get());
  ToggleBoardControls(true);
  ToggleCardCollider(Local(1), true);
  if (InstructionPopUp) InstructionPopUp->ToggleContinueBtn(false);
  HighlightCard(Local(1));
}

void ScenarioD::Step12() {
  // Gives back the button that StepElevenCO switched off.
  if (InstructionPopUp) InstructionPopUp->ToggleContinueBtn(true);
}
void ScenarioD::Step14() {}
