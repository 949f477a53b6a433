// The card keywords in the shipped first battle: each shipped keyword card is drawn into a hero's
// hand the way the game draws it, and the battle's own events (casts, ability ends, discards, the
// turn's end) change it.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "battle/ai_controller.h"
#include "battle/battle_queue.h"
#include "battle/card_logic.h"
#include "battle/hero_effects.h"
#include "battle/hero_status.h"
#include "battle/player.h"
#include "board/board.h"
#include "board/board_slot.h"
#include "board/cast_delay.h"
#include "board/hand_visual.h"
#include "board/hero_visual.h"
#include "board/player_area.h"
#include "campaign/first_battle_support.h"
#include "commands/card_commands.h"
#include "commands/card_keywords.h"
#include "commands/command.h"
#include "commands/cost_keywords.h"
#include "effects/casts/taunt_effects.h"
#include "effects/resources/chi.h"
#include "engine/core/random.h"
#include "foundation/assets/card_asset.h"
#include "foundation/characters/character.h"
#include "foundation/characters/id_holder.h"
#include "foundation/content/card_list.h"
#include "foundation/events/records_match.h"
#include "status/base_status_effect.h"
#include "status/effect_id.h"
#include "support/checkout_paths.h"

namespace card_keywords_test {
namespace {

using first_battle_support::DT;

// Each test gets a freshly built battle, stopped at the player's turn with the command queue
// empty. The helpers then draw, cast or discard and step frames until the result has settled, so a
// test can check costs, health and hands straight after a call.
class CardKeywordsTest : public first_battle_support::FirstBattleFixture {
 protected:
  std::string ContentPath() const override { return SHARDLANE_CONTENT_DIR; }

  void SetUp() override {
    FirstBattleFixture::SetUp();
    EventSpellEffectEnded::Subcribe(_onSpellEnded);
    // Seeded before the battle is built, so whatever the build takes from this generator repeats
    // from run to run.
    engine::Random::InitState(20);
    scene = BuildFirstBattle();
    ASSERT_TRUE(scene.gauntlet && scene.board);
    // A fatal failure in SetUp keeps the test body from running, so no test starts outside the
    // player's turn or with ai still null.
    ASSERT_TRUE(UntilPlayersTurn());
    ai = scene.root->AddComponent<AIController>();
  }
  // The handler captures this fixture, so it has to leave the static event before the fixture is
  // destroyed; a later spell end would otherwise call into a dead object.
  void TearDown() override {
    EventSpellEffectEnded::Unsubcribe(_onSpellEnded);
    FirstBattleFixture::TearDown();
  }

  // The limit is in game seconds, used up at DT a frame. The early return wants both the player's
  // turn and an empty queue; once time runs out or the battle is completed, the turn alone decides
  // the result.
  bool UntilPlayersTurn(float limit = 60) {
    for (float t = 0; t < limit && !completed; t += DT) {
      if (PlayersTurn() && Command::CommandQueue().empty()) return true;
      Frame();
    }
    return PlayersTurn();
  }

  static std::shared_ptr<CardAsset> Shipped(const std::string& name) {
    return CardList::Instance().FromName(name, false);
  }

  HeroVisual* LocalHero(int i) const { return scene.local.hero[i]; }
  // Built anew on each call from the living heroes only, so an index can point to a different hero
  // after a death. Tests call it again between casts for that reason.
  std::vector<HeroVisual*> Enemies() const {
    std::vector<HeroVisual*> out;
    for (HeroVisual* h : scene.enemy.hero)
      if (Alive(h)) out.push_back(h);
    return out;
  }

  // Draws the card into the hero's hand and waits until its token and keywords have started.
  std::shared_ptr<CardLogic> Draw(HeroVisual* hero, const std::string& name) {
    // A function that returns a value cannot use ASSERT, so a missing card is recorded as a
    // failure and null comes back. Callers have to check the result before using it.
    std::shared_ptr<CardAsset> asset = Shipped(name);
    EXPECT_TRUE(asset) << name << " is not shipped";
    if (!asset) return nullptr;
    std::shared_ptr<CardLogic> card = hero->Owner()->DrawACard(hero, 0, false, asset, false);
    EXPECT_TRUE(card) << hero->Name() << " could not draw " << name;
    Frames(30);
    return card;
  }

  // The registry is asked first whether it knows the ID, so a card without a registered token
  // gives null.
  engine::GameObject* TokenOf(const CardLogic& card) const {
    return IDHolder::Contains(card.ID) ? IDHolder::GetObjectWithID(card.ID) : nullptr;
  }

  // Casts a held card at a slot through the side's own cast entrance and steps until its spell has
  // ended and the queue is empty.
  void Cast(HeroVisual* caster, CardLogic& card, BoardSlot* slot) {
    // Refilled before each cast so that the card's price cannot stop it. Costs are tested through
    // CurrentAPCost, not through what a cast spends.
    caster->Owner()->SetAPLeft(99);
    // Setup is repeated for each cast, so the one controller acts for whichever player owns this
    // caster.
    ai->Setup(caster->Owner(), scene.manager, AI_Difficulty::Gauntlet);
    // Read before the cast, so that a spell end raised during the Cast call itself is counted too.
    const int before = spellsEnded;
    ICharacter* at = slot->Character();
    // An occupied slot is targeted by its character's ID, an empty one by the slot's own EmptyID.
    ASSERT_TRUE(ai->Current()->Cast(card.ID, at ? IdOf(at) : slot->EmptyID()));
    // Three things must hold together: a spell has ended since the cast, no command is waiting,
    // and the caster has left its casting state. After 15 game seconds the loop gives up without a
    // failure of its own, leaving the test's next expectations to show it.
    for (float t = 0; t < 15 && !(spellsEnded > before && Command::CommandQueue().empty() && !caster->casting); t += DT)
      Frame();
    Frames(30);
  }
  // A failed ASSERT in here or in Cast leaves only that helper; the calling test carries on with
  // its next line.
  void CastShipped(HeroVisual* caster, const std::string& name, BoardSlot* slot) {
    std::shared_ptr<CardLogic> card = Draw(caster, name);
    ASSERT_TRUE(card);
    Cast(caster, *card, slot);
  }

  // Returns a snapshot of raw pointers, skipping hand objects that have no card logic. The
  // pointers do not keep the cards alive, so take a new list after anything that may discard or
  // cast.
  std::vector<CardLogic*> HandOf(HeroVisual* hero) const {
    std::vector<CardLogic*> out;
    for (engine::GameObject* c : hero->handVis->CardsInHand)
      if (CardLogic* logic = HandVisual::LogicOf(c)) out.push_back(logic);
    return out;
  }

  // Discards every card of the hero's hand but the one kept, through the discard command.
  void DiscardAllBut(HeroVisual* hero, const CardLogic* kept, bool manual) {
    // Walks the snapshot, not the live hand, so cards leaving the hand cannot upset the loop. A
    // null kept card matches nothing and the whole hand goes.
    for (CardLogic* c : HandOf(hero))
      if (c != kept) {
        std::make_shared<DiscardCommand>(c->ID, hero->Owner()->ID(), hero->ID(), manual)->AddToQueue();
        std::make_shared<DestroyCardCommand>(c->ID, hero->Owner()->ID(), true)->AddToQueue();
      }
    Frames(60);
  }

  AIController* ai = nullptr;
  // Only ever goes up; Cast compares it with an earlier reading instead of resetting it.
  int spellsEnded = 0;

 private:
  EventSpellEffectEnded::Handler _onSpellEnded{[this](void*, EventSpellEffectEnded&) { ++spellsEnded; }};
};

TEST_F(CardKeywordsTest, EchoDrawsOneSpentCopyThatDoesNotEchoAgain) {
  HeroVisual* mage = LocalHero(0);
  HeroVisual* enemy = Enemies().front();
  // Reads the hand again at each call, because the casts below change it.
  auto echoes = [&] {
    std::vector<CardLogic*> out;
    for (CardLogic* c : HandOf(mage))
      if (c->CardAsset->name == "Resounding Bolt") out.push_back(c);
    return out;
  };
  CastShipped(mage, "Resounding Bolt", enemy->boardSlot());
  // Exactly one also shows that the card just cast has left the hand, as it carries the same name
  // as its copy.
  ASSERT_EQ(echoes().size(), 1u) << "one copy comes back";
  CardLogic* copy = echoes().front();
  EXPECT_TRUE(copy->Echoed);
  EXPECT_EQ(copy->CardAsset->Type, CardType::Expend);
  EXPECT_FALSE(copy->CardAsset->Echo);
  EXPECT_FALSE(TokenOf(*copy)->GetComponent<CardKeywordEcho>());

  // The first bolt may have killed its target, so a living enemy is looked up again; with none
  // left, the first enemy's slot still serves as a target.
  Cast(mage, *copy, (Enemies().empty() ? enemy : Enemies().front())->boardSlot());
  EXPECT_TRUE(echoes().empty()) << "the copy echoes no further";
}

TEST_F(CardKeywordsTest, CatalystDrawsOneCardMoreUnlessTheHandIsFull) {
  HeroVisual* hero = LocalHero(0);
  const size_t before = HandOf(hero).size();
  Draw(hero, "Sparking Insight");
  // One for the catalyst itself and one for the card it draws.
  EXPECT_EQ(HandOf(hero).size(), before + 2);

  // A full hand takes the catalyst if there is room for it, and nothing after it.
  for (int i = 0; i < 20; ++i) hero->Owner()->DrawACard(hero, 0, false, Shipped("Ember Bolt"), false);
  Frames(30);
  // The hand's limit is measured by overfilling it, so the test does not depend on a particular
  // hand size.
  const size_t full = HandOf(hero).size();
  // Drawn directly, since Draw reports a failure when no card comes back, which is a permitted
  // outcome with a full hand.
  hero->Owner()->DrawACard(hero, 0, false, Shipped("Sparking Insight"), false);
  Frames(30);
  EXPECT_EQ(HandOf(hero).size(), full);
}

TEST_F(CardKeywordsTest, CursedCardHitsItsHeroAfterEachOfItsAbilitiesOnly) {
  // The squad's second hero: the first, a tank, gains base armour from its deck's slot bonus,
  // which would take a point off each of the curse's hits.
  HeroVisual* cursed = LocalHero(1);
  HeroVisual* other = LocalHero(0);
  std::shared_ptr<CardLogic> curse = Draw(cursed, "Corruption");
  ASSERT_TRUE(curse);
  BoardSlot* enemy = Enemies().front()->boardSlot();

  int health = cursed->Health();
  CastShipped(other, "Ember Bolt", enemy);
  EXPECT_EQ(cursed->Health(), health) << "another hero's ability does not fire the curse";

  CastShipped(cursed, "Ember Bolt", Enemies().front()->boardSlot());
  EXPECT_EQ(cursed->Health(), health - 3);

  // Played itself, the curse hits once as a card and not again as a curse.
  health = cursed->Health();
  Cast(cursed, *curse, cursed->boardSlot());
  // A curse that also fired for its own cast would leave the hero 6 lower instead of 3.
  EXPECT_EQ(cursed->Health(), health - 3);
}

TEST_F(CardKeywordsTest, FixateGoesForTheWeakestLivingEnemyAndObeysTaunts) {
  std::vector<HeroVisual*> enemies = Enemies();
  ASSERT_GE(enemies.size(), 2u) << "the shipped first battle has more than one enemy";
  HeroVisual* strong = enemies[0];
  HeroVisual* weak = enemies[1];
  HeroVisual::Testing_SetHealth(strong, 40);
  HeroVisual::Testing_SetHealth(weak, 20);
  // Leaves exactly one enemy at 20 and the others at 40, so the first choice is not in doubt.
  for (size_t i = 2; i < enemies.size(); ++i) HeroVisual::Testing_SetHealth(enemies[i], 40);

  HeroVisual* marksman = LocalHero(0);
  std::shared_ptr<CardLogic> shot = Draw(marksman, "Culling Shot");
  ASSERT_TRUE(shot);
  auto* fixate = TokenOf(*shot)->GetComponent<CardKeywordFixate>();
  ASSERT_TRUE(fixate);
  EXPECT_EQ(fixate->CurrentTarget(), weak->ID());

  // A weaker hero takes over; a tie keeps the earlier choice.
  HeroVisual::Testing_SetHealth(strong, 20);
  // Both now stand at 20 and strong comes first in the enemy list, so staying on weak shows that
  // the current target wins a tie, not the list order.
  fixate->PickTarget();
  EXPECT_EQ(fixate->CurrentTarget(), weak->ID());
  HeroVisual::Testing_SetHealth(strong, 10);
  fixate->PickTarget();
  EXPECT_EQ(fixate->CurrentTarget(), strong->ID());

  // A fallen target is dropped for the weakest one still standing.
  strong->SetState(HeroState::Dead);
  // Zero is the lowest health on the field, so a choice by health alone would stay on the fallen
  // hero; the pick has to leave out the dead.
  HeroVisual::Testing_SetHealth(strong, 0);
  fixate->PickTarget();
  EXPECT_EQ(fixate->CurrentTarget(), weak->ID());
  strong->SetState(HeroState::Alive);
  HeroVisual::Testing_SetHealth(strong, 40);

  // A taunt on the card's hero turns the card to the taunter.
  std::make_shared<TauntCommand>(strong, marksman, false)->AddToQueue();
  Frames(5);
  // Strong has 40 against weak's 20, so only the taunt can explain this target.
  EXPECT_EQ(fixate->CurrentTarget(), strong->ID());

  // Cast at the strong hero, the card lands on the weakest.
  fixate->PickTarget();
  // Picking again after the taunt puts the choice back on the weakest, which is why the cast below
  // lands on weak although it is aimed at strong.
  const int weakBefore = weak->Health(), strongBefore = strong->Health();
  Cast(marksman, *shot, strong->boardSlot());
  EXPECT_LT(weak->Health(), weakBefore);
  EXPECT_EQ(strong->Health(), strongBefore);
}

TEST_F(CardKeywordsTest, SmartTargetTakesTheOpposingHeroElseTheMiddleOne) {
  HeroVisual* enemy = nullptr;
  for (HeroVisual* h : Enemies())
    if (h->boardSlot() && h->boardSlot()->Lane == 0) enemy = h;
  if (!enemy) GTEST_SKIP() << "no enemy in the first lane";
  PlayerArea* mine = scene.local.player->Board;
  BoardSlot* opposite = mine->GetHeroByLane(0);
  BoardSlot* middle = mine->GetHeroByLane(1);
  HeroVisual* facing = CharacterAs<HeroVisual>(opposite->Character());
  HeroVisual* centre = CharacterAs<HeroVisual>(middle->Character());
  ASSERT_TRUE(facing && centre);

  std::shared_ptr<CardLogic> card = Draw(enemy, "Ember Spit");
  ASSERT_TRUE(card);
  engine::GameObject* token = TokenOf(*card);
  ASSERT_TRUE(token);
  // The keyword is added to the token by hand, and the frame after it lets the component start and
  // choose before its target is read.
  auto* smart = token->AddComponent<CardKeywordSmartTarget>();
  Frame();
  EXPECT_EQ(smart->CurrentTarget(), opposite);

  struct Row {
    bool facingStealthed, centreStealthed;
    BoardSlot* expected;
  } rows[] = {{true, false, middle}, {true, true, opposite}};
  for (const Row& row : rows) {
    // Sets or clears the flag explicitly, so a row does not inherit stealth from the one before.
    auto flag = [](HeroVisual* h, bool on) {
      if (on) h->Effects()->Set(HeroEffects::Stealthed);
      else h->Effects()->Unset(HeroEffects::Stealthed);
    };
    flag(facing, row.facingStealthed);
    flag(centre, row.centreStealthed);
    smart->PickTarget();
    EXPECT_EQ(smart->CurrentTarget(), row.expected) << row.facingStealthed << row.centreStealthed;
  }
}

// ---- the cost keywords ----

TEST_F(CardKeywordsTest, ThreatKeywordsCountTheHerosGuards) {
  HeroVisual* tank = LocalHero(0);
  std::shared_ptr<CardLogic> bolster = Draw(tank, "Stalwart Blow");
  std::shared_ptr<CardLogic> resolve = Draw(tank, "Grim Resolve");
  ASSERT_TRUE(bolster && resolve);
  EXPECT_EQ(bolster->CurrentAPCost(), 3);
  EXPECT_EQ(resolve->CurrentAPCost(), 2);
  tank->Effects()->Set(HeroEffects::Tenacity);
  Frames(30);
  EXPECT_EQ(bolster->CurrentAPCost(), 2);
  EXPECT_EQ(resolve->CurrentAPCost(), 2) << "resolve counts only the champion's favour";
  tank->Effects()->Set(HeroEffects::ChampionsFavor);
  tank->Effects()->Set(HeroEffects::SacredBastion);
  Frames(30);
  // Each of the three guards takes one off: 3 falls to 2 with Tenacity, then to 0 with the other
  // two. Grim Resolve drops once, from 2 to 1.
  EXPECT_EQ(bolster->CurrentAPCost(), 0);
  EXPECT_EQ(resolve->CurrentAPCost(), 1);
}

TEST_F(CardKeywordsTest, FocusGetsCheaperWithEachPlayOfItsHero) {
  HeroVisual* hero = LocalHero(0);
  // Drawn before the bolts are cast, so the card is in hand for all three plays.
  std::shared_ptr<CardLogic> focus = Draw(hero, "Focused Hymn");
  ASSERT_TRUE(focus);
  for (int i = 0; i < 3; ++i) CastShipped(hero, "Ember Bolt", Enemies().front()->boardSlot());
  EXPECT_EQ(focus->CurrentAPCost(), 0);
}

TEST_F(CardKeywordsTest, ComboTakesItsReductionOnceAndGivesItBackAtTheTurnsEnd) {
  HeroVisual* hero = LocalHero(0);
  std::shared_ptr<CardLogic> combo = Draw(hero, "Kindled Chain");
  ASSERT_TRUE(combo);
  CastShipped(LocalHero(1), "Hexing Gaze", Enemies().front()->boardSlot());
  EXPECT_EQ(combo->CurrentAPCost(), 3) << "another school does not prime it";
  // Two matching casts, yet the cost goes from 3 to 2 and not to 1. They come from another hero,
  // so the combo is not limited to its own hero's plays.
  for (int i = 0; i < 2; ++i) CastShipped(LocalHero(1), "Ember Bolt", Enemies().front()->boardSlot());
  EXPECT_TRUE(combo->ComboActive);
  EXPECT_EQ(combo->CurrentAPCost(), 2);
  ClickEndTurn();
  Frames(30);
  EXPECT_EQ(combo->CurrentAPCost(), 3);
  EXPECT_FALSE(combo->ComboActive);
}

TEST_F(CardKeywordsTest, HandKeywordsFollowTheHandAndTheDiscards) {
  HeroVisual* free = LocalHero(0);
  HeroVisual* locked = LocalHero(1);
  HeroVisual* discarder = LocalHero(2);
  std::shared_ptr<CardLogic> last = Draw(free, "Last Stand Strike");
  std::shared_ptr<CardLogic> gambit = Draw(locked, "Desperate Gambit");
  std::shared_ptr<CardLogic> aside = Draw(discarder, "Cast Aside");
  ASSERT_TRUE(last && gambit && aside);
  EXPECT_EQ(last->CurrentAPCost(), 2);
  EXPECT_TRUE(TokenOf(*gambit)->GetComponent<CastDelay>()->CardLocked);

  DiscardAllBut(free, last.get(), false);
  DiscardAllBut(locked, gambit.get(), false);
  // With the rest of the hand gone, the strike is free and the gambit unlocks; one more card in
  // each hand reverses both.
  EXPECT_EQ(last->CurrentAPCost(), 0);
  EXPECT_FALSE(TokenOf(*gambit)->GetComponent<CastDelay>()->CardLocked);
  Draw(free, "Ember Bolt");
  Draw(locked, "Ember Bolt");
  EXPECT_EQ(last->CurrentAPCost(), 2);
  EXPECT_TRUE(TokenOf(*gambit)->GetComponent<CastDelay>()->CardLocked);

  // Only discards by hand count.
  Draw(discarder, "Ember Bolt");
  // The false flag marks this as a discard not made by hand, so the cost stays at 2. The same
  // helper with true, three bolts later, brings it to 0.
  DiscardAllBut(discarder, aside.get(), false);
  EXPECT_EQ(aside->CurrentAPCost(), 2);
  for (int i = 0; i < 3; ++i) Draw(discarder, "Ember Bolt");
  DiscardAllBut(discarder, aside.get(), true);
  EXPECT_EQ(aside->CurrentAPCost(), 0);
  ClickEndTurn();
  Frames(30);
  EXPECT_EQ(aside->CurrentAPCost(), 2);
}

TEST_F(CardKeywordsTest, ElementalAndChiKeywordsCountWhatTheHeroHolds) {
  HeroVisual* hero = LocalHero(0);
  // Emptied first so that the cards counted below are exactly those the test draws.
  DiscardAllBut(hero, nullptr, false);
  std::shared_ptr<CardLogic> convergence = Draw(hero, "Elemental Convergence");
  ASSERT_TRUE(convergence);
  EXPECT_EQ(convergence->CurrentAPCost(), 2) << "it counts itself";
  Draw(hero, "Ember Bolt");
  Draw(hero, "Hexing Gaze");
  Draw(hero, "Ember Bolt");
  EXPECT_EQ(convergence->CurrentAPCost(), 0);

  HeroVisual* monk = LocalHero(1);
  std::shared_ptr<CardLogic> palm = Draw(monk, "Flowing Palm");
  ASSERT_TRUE(palm);
  auto* chi = BaseStatusEffect::Add<StatusEffect_Chi>(monk->ID(), monk->ID(), 0, 3, CardLogic::NO_CARD, false);
  ASSERT_TRUE(chi);
  Frames(30);
  // The palm costs 4 without Chi, as the last check shows, and 1 here: a drop of 3, equal to the 3
  // passed to Add.
  EXPECT_EQ(palm->CurrentAPCost(), 1);
  // Asks for far more than was added, so that no Chi is left over.
  BaseStatusEffect::RemoveEffectFromObject(EffectID::Chi, monk->ID(), 99);
  Frames(30);
  EXPECT_EQ(palm->CurrentAPCost(), 4);
}

}  // namespace
}  // namespace card_keywords_test
