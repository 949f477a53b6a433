// The card and deck commands in a small battle: a card's play and destroy in one frame, the crit
// decision, the Frenzy self-damage, spell effect or channel; draws into a hand and its row,
// removal from them, discards with their on-discard effects, steals and hand copies that draw
// through the deck, the set-AP, equip and deck-manipulation commands; and ids that name nothing.

#include <algorithm>
#include <string>
#include <vector>

#include "battle/battle_run_hooks.h"
#include "battle/hand.h"
#include "battle/hero_artifacts.h"
#include "battle/hero_channeling.h"
#include "battle/hero_deck.h"
#include "battle/hero_effects.h"
#include "battle/player.h"
#include "battle_commands_support.h"
#include "board/cast_delay.h"
#include "board/one_card_manager.h"
#include "commands/card_effect_index.h"
#include "engine/core/random.h"
#include "foundation/assets/artifact_asset.h"
#include "foundation/events/records_cards.h"
#include "spells/spell_effect_base.h"

using namespace cmdtest;

namespace {

class CardCommandTest : public BattleCommandTest {
 protected:
  void SetUp() override {
    BattleCommandTest::SetUp();
    caster = MakeHero("Caster", local, 0, 11);
    target = MakeHero("Target", enemy, 1, 21);
    playStart = EventCardPlayStart::Handler([this](void* sender, EventCardPlayStart& e) {
      events.push_back({"start", sender, e.Card, e.Caster, e.Target, e.IsCrit});
    });
    played = EventCardPlayed::Handler([this](void* sender, EventCardPlayed& e) {
      events.push_back({"played", sender, e.Card, e.Caster, e.Target, e.IsCrit});
    });
    discarded = EventCardDiscarded::Handler([this](void* sender, EventCardDiscarded& e) {
      events.push_back(
          {e.ManualDiscard ? "discarded manually" : "discarded", sender, e.Card, e.Caster, nullptr, false});
    });
    EventCardPlayStart::Subcribe(playStart);
    EventCardPlayed::Subcribe(played);
    EventCardDiscarded::Subcribe(discarded);
  }
  void TearDown() override {
    EventCardPlayStart::Unsubcribe(playStart);
    EventCardPlayed::Unsubcribe(played);
    EventCardDiscarded::Unsubcribe(discarded);
    BattleCommandTest::TearDown();
  }

  // The scene's card visual-effect index, answering every card with its fallback effect: one that
  // lands the card's effects on its first frame.
  void MakeEffectIndex() {
    auto* index = engine::GameObject::Create("CardFX")->AddComponent<CardFXManager>();
    index->DefaultFX = std::make_shared<SpellEffectAsset>();
    index->DefaultFX->Script = "SpellEffect_Instant";
  }
  // The card drawn into the hand of the side's hero 1..3 and shown in its row.
  void DrawInto(const std::shared_ptr<CardLogic>& card, int heroSlot) {
    DrawACardCommand(card->ID, card->Player == local ? 3 : 2, false, true, heroSlot, false, 0, false)
        .StartCommandExecution();
  }
  // The names of the cards a hand row shows, in name order.
  static std::vector<std::string> RowNames(HandVisual* row) {
    std::vector<std::string> names;
    for (engine::GameObject* c : row->CardsInHand)
      if (CardLogic* logic = HandVisual::LogicOf(c)) names.push_back(logic->CardAsset->name);
    std::sort(names.begin(), names.end());
    return names;
  }
  // The hero's deck in its side's deck group, filled with the cards.
  HeroDeck* MakeDeck(HeroVisual* hero, std::vector<std::string> cards) {
    HeroDeck* deck = hero->heroDeck;
    for (auto& name : cards) {
      auto asset = std::make_shared<CardAsset>();
      asset->name = name;
      asset->ID = name;
      deck->AddCard(asset);
    }
    return deck;
  }
  std::vector<std::string> HandNames(int slot) {
    std::vector<std::string> names;
    for (CardLogic* c : HandList(local, slot)) names.push_back(c->CardAsset->name);
    return names;
  }
  // The spell effects on the board, oldest first.
  static std::vector<SpellEffectBase*> Spells() { return engine::GameObject::FindObjectsOfType<SpellEffectBase>(); }

  struct Event {
    std::string what;
    void* sender;
    CardLogic* card;
    ICharacter* caster;
    ICharacter* target;
    bool isCrit;
  };
  RecordingHero* caster = nullptr;
  RecordingHero* target = nullptr;
  std::vector<Event> events;
  EventCardPlayStart::Handler playStart;
  EventCardPlayed::Handler played;
  EventCardDiscarded::Handler discarded;
};

}  // namespace

TEST_F(CardCommandTest, PlayAndDestroyOfACardRunInOneFrame) {
  MakeEffectIndex();
  HandVisual* row = RowOf(caster);
  auto other = MakeCard("Other", local, caster);
  auto card = MakeCard("Bolt", local, caster, 3);
  DrawInto(other, 1);
  DrawInto(card, 1);
  ASSERT_EQ(RowNames(row), (std::vector<std::string>{"Bolt", "Other"}));

  std::make_shared<PlayAnAbilityCardCommand>(3, card->ID, 1, 2, 11, true, -1, 0)->AddToQueue();
  std::make_shared<DestroyCardCommand>(card->ID, 3, false)->AddToQueue();
  commandtest::Queue("damage");

  EXPECT_TRUE(Frame().empty());  // only the two card commands ran
  EXPECT_EQ(processor->_commands, (std::vector<std::string>{"PlayAnAbilityCardCommand", "DestroyCardCommand"}));
  EXPECT_EQ(HandList(local, 1), std::vector<CardLogic*>{other.get()});
  EXPECT_EQ(RowNames(row), std::vector<std::string>{"Other"});
  EXPECT_TRUE(LoggedAny("Playing Card - Bolt"));

  // Both card events, around the spell effect the play starts from the caster's slot to the
  // targeted one.
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].what, "start");
  EXPECT_EQ(events[1].what, "played");
  for (const Event& e : events) {
    EXPECT_EQ(e.card, card.get());
    EXPECT_EQ(e.caster, static_cast<ICharacter*>(caster));
    EXPECT_EQ(e.target, static_cast<ICharacter*>(target));
    EXPECT_FALSE(e.isCrit);
  }
  ASSERT_EQ(Spells().size(), 1u);
  SpellEffectBase* spell = Spells()[0];
  EXPECT_EQ(spell->StartSlot(), localSlots[0]);
  EXPECT_EQ(spell->DestinationSlot(), enemySlots[1]);
  EXPECT_EQ(spell->Caster(), static_cast<ICharacter*>(caster));
  EXPECT_EQ(spell->Card(), card.get());
  EXPECT_TRUE(effects.empty()) << "the spell effect lands the card, not the play";

  // The next frame the spell effect lands the card's three effects on the target.
  EXPECT_EQ(Frame(), std::vector<std::string>{"damage"});
  ASSERT_EQ(effects.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(effects[i].name, "Effect" + std::to_string(i + 1));
    EXPECT_EQ(effects[i].target, static_cast<ICharacter*>(target));
    EXPECT_EQ(effects[i].caster, static_cast<ICharacter*>(caster));
  }

  // A crit decided for the play is the spell effect's.
  PlayAnAbilityCardCommand(3, card->ID, 1, 2, 11, true, -1, 1).StartCommandExecution();
  ASSERT_FALSE(Spells().empty());
  EXPECT_TRUE(Spells().back()->IsCrit);
}

TEST_F(CardCommandTest, CritChanceRisesAgainstToxicTargetsAndWithTheScimitar) {
  struct Case {
    const char* name;
    bool toxic;
    bool scimitar;
    float health;
    float chance;
  };
  const Case cases[] = {
      {"plain", false, false, 1.0f, 0.2f},
      {"toxic target", true, false, 1.0f, 0.7f},
      {"scimitar, target at 40 %", false, true, 0.4f, 0.2f},
      {"scimitar, target at 39 %", false, true, 0.39f, 0.35f},
      {"both", true, true, 0.39f, 0.85f},
  };
  caster->Effects()->SetCritChance(0.2f);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    target->Effects()->Unset(HeroEffects::Toxic);
    caster->Effects()->Unset(HeroEffects::JakkirScimitar);
    if (c.toxic) target->Effects()->Set(HeroEffects::Toxic);
    if (c.scimitar) caster->Effects()->Set(HeroEffects::JakkirScimitar);
    target->healthPercent = c.health;
    auto card = MakeCard("Bolt", local, caster);
    PlayAnAbilityCardCommand command(3, card->ID, 1, 2, 11, true, -1, -1);
    EXPECT_NEAR(command._critChance, c.chance, 1e-5f);
  }

  // A crit given as 0 or 1 draws no random number; -1 draws one.
  auto card = MakeCard("Bolt", local, caster);
  for (int given : {0, 1}) {
    engine::Random::InitState(5);
    engine::Random::State before = engine::Random::state();
    PlayAnAbilityCardCommand command(3, card->ID, 1, 2, 11, true, -1, given);
    engine::Random::State after = engine::Random::state();
    EXPECT_EQ(command._isCrit, given == 1);
    EXPECT_TRUE(before.s0 == after.s0 && before.s1 == after.s1 && before.s2 == after.s2 && before.s3 == after.s3);
  }
  engine::Random::InitState(5);
  engine::Random::State before = engine::Random::state();
  caster->Effects()->SetCritChance(2.0f);
  EXPECT_TRUE(PlayAnAbilityCardCommand(3, card->ID, 1, 2, 11, true, -1, -1)._isCrit);
  EXPECT_NE(engine::Random::state().s0, before.s0);
  caster->Effects()->SetCritChance(0.0f);
  target->Effects()->Unset(HeroEffects::Toxic);
  caster->Effects()->Unset(HeroEffects::JakkirScimitar);
  for (int i = 0; i < 20; ++i) EXPECT_FALSE(PlayAnAbilityCardCommand(3, card->ID, 1, 2, 11, true, -1, -1)._isCrit);
}

TEST_F(CardCommandTest, FrenzyChargesTheCasterInALaterFrame) {
  MakeEffectIndex();
  caster->Effects()->Set(HeroEffects::Frenzy);
  caster->maxHealth = 55;
  auto card = MakeCard("Rage", local, caster, 1);
  card->SetCurrentAPCost(2);  // the cost in force, which the charge reads
  card->CardAsset->comboType = ComboType::Elemental;

  PlayAnAbilityCardCommand(3, card->ID, 1, 2, 11, true, -1, 0).StartCommandExecution();
  EXPECT_EQ(TakeFloating(), std::vector<std::string>{"FRENZY"});
  ASSERT_EQ(Command::CommandQueue().size(), 1u);
  auto* frenzy = WaitingAt<DealDamageCommand>(0);
  ASSERT_NE(frenzy, nullptr);
  EXPECT_EQ(frenzy->amount, 3);  // round(2 x 0.03 x 55) = round(3.3)
  EXPECT_EQ(frenzy->targetID, 11);
  EXPECT_EQ(frenzy->casterID, 11);
  EXPECT_EQ(frenzy->_dmgSource, DamageSource::Direct);
  EXPECT_EQ(frenzy->_comboType, ComboType::Elemental);
  EXPECT_FALSE(frenzy->_isCrit);
  EXPECT_TRUE(frenzy->_showFX);
  EXPECT_FALSE(frenzy->_piercing);
  EXPECT_TRUE(caster->rec.damage.empty());
  Frame();
  ASSERT_EQ(caster->rec.damage.size(), 1u);
  EXPECT_EQ(caster->rec.damage[0].amount, 3);
  EXPECT_EQ(effects.size(), 1u);  // the card itself landed through its spell effect
}

TEST_F(CardCommandTest, MultiHitCardStartsItsCastersChannelInsteadOfASpellEffect) {
  MakeEffectIndex();
  auto card = MakeCard("Beam", local, caster, 1);
  card->CardAsset->TotalHits = 2;

  // A caster without a channel cannot cast it: logged, and the play is still announced.
  PlayAnAbilityCardCommand(3, card->ID, 1, 2, 11, true, -1, 0).StartCommandExecution();
  EXPECT_TRUE(Logged("cannot channel Beam"));
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[1].what, "played");

  auto* channel = caster->gameObject()->AddComponent<HeroChanneling>();
  events.clear();
  PlayAnAbilityCardCommand(3, card->ID, 1, 2, 11, true, -1, 0).StartCommandExecution();
  // The one spell effect is the channel's own, kept for its later hits.
  ASSERT_EQ(Spells().size(), 1u);
  EXPECT_FALSE(Spells()[0]->AutoDestroy);
  EXPECT_TRUE(channel->IsActive);
  EXPECT_EQ(channel->Card(), card.get());
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[1].what, "played");
}

TEST_F(CardCommandTest, CardWithoutASpellEffectCastsNothingButRaisesBothEvents) {
  auto card = MakeCard("Dud", local, caster, 1);
  // No index in the scene, and an index that has nothing for the card.
  PlayAnAbilityCardCommand(3, card->ID, 1, 2, 11, true, -1, 0).StartCommandExecution();
  engine::GameObject::Create("CardFX")->AddComponent<CardFXManager>();
  PlayAnAbilityCardCommand(3, card->ID, 1, 2, 11, true, -1, 0).StartCommandExecution();
  EXPECT_EQ(std::count_if(errors.begin(), errors.end(),
                          [](const std::string& e) { return e.find("Dud has no spell effect") != std::string::npos; }),
            2);
  Frame();
  EXPECT_TRUE(Spells().empty());
  EXPECT_TRUE(effects.empty());
  ASSERT_EQ(events.size(), 4u);
  EXPECT_EQ(events[0].what, "start");
  EXPECT_EQ(events[1].what, "played");
}

// The spell a play makes carries the effect the play found for the card; a card the index holds
// no effect for is cast with the fallback effect and reported once for the play.
TEST_F(CardCommandTest, ThePlaysSpellCarriesTheEffectFoundForTheCard) {
  MakeEffectIndex();
  auto card = MakeCard("Bolt", local, caster, 3);
  PlayAnAbilityCardCommand(3, card->ID, 1, 2, 11, true, -1, 0).StartCommandExecution();
  ASSERT_EQ(Spells().size(), 1u);
  const CardFXManager* index = engine::GameObject::FindObjectsOfType<CardFXManager>()[0];
  EXPECT_EQ(Spells()[0]->Data(), index->DefaultFX.get());
  EXPECT_EQ(std::count_if(errors.begin(), errors.end(),
                          [](const std::string& e) { return e.find("No effect found for Bolt") != std::string::npos; }),
            1);
}

TEST_F(CardCommandTest, DrawPutsTheCardIntoTheHandAndTheRowOfItsHeroSlot) {
  HandVisual* row = RowOf(caster);
  auto card = MakeCard("Bolt", local, caster);
  for (int slot = 0; slot <= 4; ++slot) {
    SCOPED_TRACE(slot);
    for (int hand = 1; hand <= 3; ++hand) HandList(local, hand).clear();
    row->RemoveAllCards();
    DrawACardCommand command(card->ID, 3, false, true, slot, false, 1, true);
    EXPECT_EQ(command.ToString(), "DrawACardCommand - " + std::to_string(slot) + " - Bolt");
    EXPECT_EQ(command.Kind(), CommandKind::DrawACard);
    command.StartCommandExecution();
    for (int hand = 1; hand <= 3; ++hand) EXPECT_EQ(HandList(local, hand).size(), hand == slot ? 1u : 0u) << hand;
    // Only the first hero has a row here.
    EXPECT_EQ(RowNames(row), slot == 1 ? std::vector<std::string>{"Bolt"} : std::vector<std::string>{});
  }
  // A card that names nothing is logged and the command counts as done.
  std::make_shared<DrawACardCommand>(7777, 3, true, true, 1, false, 0, false)->AddToQueue();
  commandtest::Queue("after");
  Frame();
  EXPECT_TRUE(Logged("Card not found: 7777"));
  EXPECT_TRUE(Logged("DrawACardCommand - there is no card to draw"));
}

TEST_F(CardCommandTest, DestroyTakesTheCardFromTheFirstHandThatHoldsIt) {
  RecordingHero* second = MakeHero("Second", local, 1, 12);
  HandVisual* row = RowOf(second);
  auto card = MakeCard("Bolt", local, second);
  auto other = MakeCard("Other", local, second);
  DrawInto(other, 2);
  DrawInto(card, 2);
  engine::GameObject* token = IDHolder::GetObjectWithID(card->ID);
  HandList(local, 1) = {other.get()};
  HandList(local, 3) = {card.get()};  // never reached: the first match ends the search

  DestroyCardCommand command(card->ID, 3, true);
  EXPECT_EQ(command.Kind(), CommandKind::DestroyCard);
  command.StartCommandExecution();
  EXPECT_EQ(HandList(local, 1), std::vector<CardLogic*>{other.get()});
  EXPECT_EQ(HandList(local, 2), std::vector<CardLogic*>{other.get()});
  EXPECT_EQ(HandList(local, 3), std::vector<CardLogic*>{card.get()});
  EXPECT_EQ(RowNames(row), std::vector<std::string>{"Other"});
  EXPECT_FALSE(token->activeSelf()) << "killed at once, the token goes back to the row's pool";

  // In no hand: nothing. A card the row never showed leaves the hand all the same.
  HandList(local, 3).clear();
  DestroyCardCommand(card->ID, 3, false).StartCommandExecution();
  EXPECT_EQ(RowNames(row), std::vector<std::string>{"Other"});
  auto unseen = MakeCard("Unseen", local, second);
  HandList(local, 1) = {unseen.get()};
  errors.clear();
  DestroyCardCommand(unseen->ID, 3, false).StartCommandExecution();
  EXPECT_TRUE(HandList(local, 1).empty());
  EXPECT_TRUE(errors.empty());
}

TEST_F(CardCommandTest, DiscardFiresOnDiscardEffectsAtTheRightTarget) {
  RecordingHero* localSecond = MakeHero("LocalSecond", local, 1, 12);
  RecordingHero* enemyFirst = MakeHero("EnemyFirst", enemy, 0, 22);
  // The run's card-movement banner shows where a manually discarded card goes.
  struct Run : NullBattleRunHooks {
    std::vector<std::string> moved;
    void ShowCardMovement(const CardAsset& card, DeckLocation to, HeroVisual* hero) override {
      moved.push_back(card.name + " " + std::to_string(static_cast<int>(to)) + " " + hero->gameObject()->name);
    }
  };
  auto run = std::make_shared<Run>();
  BattleRunHooks::Install(run);
  struct Case {
    const char* name;
    HeroVisual* discarder;
    bool trigger;
    RangeType range;
    bool manual;
    ICharacter* effectTarget;  // null: no effects
  };
  const Case cases[] = {
      {"player's melee card hits the enemy's second hero", caster, true, RangeType::Melee, true, target},
      {"player's ranged card", caster, true, RangeType::Ranged, false, target},
      {"enemy's melee card hits the player's second hero", enemyFirst, true, RangeType::Melee, false, localSecond},
      {"self-range card lands on the discarder", caster, true, RangeType::Self, true, caster},
      {"no discard trigger", caster, false, RangeType::Melee, true, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    effects.clear();
    events.clear();
    run->moved.clear();
    Player* side = c.discarder->Owner();
    auto card = MakeCard("Scrap", side, c.discarder, 2);
    card->CardAsset->TriggerOnDiscard = c.trigger;
    card->CardAsset->rangeType = c.range;
    DiscardCommand(card->ID, side == local ? 3 : 2, c.discarder->ID(), c.manual).StartCommandExecution();
    if (c.effectTarget) {
      ASSERT_EQ(effects.size(), 2u);
      for (auto& e : effects) {
        EXPECT_EQ(e.target, c.effectTarget);
        EXPECT_EQ(e.caster, static_cast<ICharacter*>(c.discarder));
        EXPECT_FALSE(e.isCrit);
      }
    } else {
      EXPECT_TRUE(effects.empty());
    }
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].what, c.manual ? "discarded manually" : "discarded");
    EXPECT_EQ(events[0].card, card.get());
    EXPECT_EQ(events[0].caster, static_cast<ICharacter*>(c.discarder));
    EXPECT_EQ(run->moved, c.manual ? std::vector<std::string>{"Scrap 1 " + c.discarder->gameObject()->name}
                                   : std::vector<std::string>{});
  }
  BattleRunHooks::Uninstall(run.get());

  // A hero that names nothing is logged and the command counts as done; a card that names
  // nothing ends it without events.
  events.clear();
  auto card = MakeCard("Scrap", local, caster, 1);
  std::make_shared<DiscardCommand>(card->ID, 3, 6060, true)->AddToQueue();
  commandtest::Queue("after");
  Frame();
  EXPECT_TRUE(Logged("6060"));
  EXPECT_EQ(Frame(), std::vector<std::string>{"after"});
  DiscardCommand(8080, 3, 11, true).StartCommandExecution();
  EXPECT_TRUE(events.empty());

  // Effects that cannot land (no second hero opposite) are logged; the discard still reaches the
  // deck, which puts the card on its discard pile.
  HeroDeck* deck = MakeDeck(caster, {"Scrap"});
  const int filed = deck->DiscardPileSize();
  enemyHeroes->hero2 = nullptr;
  DiscardCommand(card->ID, 3, 11, false).StartCommandExecution();
  card->CardAsset->TriggerOnDiscard = true;
  card->CardAsset->rangeType = RangeType::Melee;
  DiscardCommand(card->ID, 3, 11, false).StartCommandExecution();
  EXPECT_TRUE(Logged("has no second hero for the discard effects of Scrap"));
  EXPECT_EQ(events.size(), 2u);
  EXPECT_EQ(deck->DiscardPileSize(), filed + 2);
}

TEST_F(CardCommandTest, StealingACastDrawsItIntoTheHandAtOneAPLess) {
  RecordingHero* thief = MakeHero("Thief", local, 1, 12);
  HandVisual* row = RowOf(thief);
  MakeDeck(thief, {"Dagger"});
  auto meteor = std::make_shared<CardAsset>();
  meteor->name = "Meteor";
  meteor->ID = "Meteor";
  meteor->APCost = 3;

  // Not casting: nothing happens.
  CopyCastingCardCommand(enemySlots[1], thief).StartCommandExecution();
  EXPECT_TRUE(HandList(local, 2).empty());

  // The target casts the meteor: its cast delay sits on the card object it is casting.
  engine::GameObject* castCard = engine::GameObject::Create("Meteor card");
  auto* view = castCard->AddComponent<OneCardManager>();
  view->cardAsset = meteor;
  auto* cast = castCard->AddComponent<CastDelay>();
  cast->manager = view;
  target->CastFromHero(castCard, true);
  ASSERT_EQ(target->castDelay(), cast);
  target->casting = true;

  CopyCastingCardCommand steal(enemySlots[1], thief);
  steal.StartCommandExecution();
  EXPECT_EQ(steal._cd.get(), cast);
  EXPECT_EQ(HandNames(2), std::vector<std::string>{"Meteor"});
  ASSERT_EQ(RowNames(row), std::vector<std::string>{"Meteor"});
  CardLogic* stolen = HandVisual::LogicOf(row->CardsInHand[0]);
  EXPECT_EQ(stolen->CurrentAPCost(), 2);

  // A boss cannot be stolen from.
  target->heroAsset->IsBoss = true;
  CopyCastingCardCommand boss(enemySlots[1], thief);
  boss.StartCommandExecution();
  EXPECT_FALSE(boss._canSteal);
  EXPECT_EQ(TakeFloating(), std::vector<std::string>{"Can't Steal"});
  EXPECT_EQ(HandList(local, 2).size(), 1u);
}

TEST_F(CardCommandTest, CopyHandReplacesTheHandFromTheTargetsDeckAndZeroesItsCosts) {
  HandVisual* row = RowOf(caster);
  MakeDeck(caster, {"Old"});
  HeroDeck* targetDeck = MakeDeck(target, {"A", "B", "C", "D", "E", "F"});
  // The two random picks the command will make, from the same seed.
  engine::Random::InitState(11);
  std::string first = targetDeck->GetRandomCardFromDeck()->name;
  std::string second = targetDeck->GetRandomCardFromDeck()->name;
  engine::Random::InitState(11);
  auto a = MakeCard("Old", local, caster);
  auto b = MakeCard("Old", local, caster);
  DrawInto(a, 1);
  DrawInto(b, 1);
  engine::Ref<engine::GameObject> old1 = IDHolder::GetObjectWithID(a->ID);

  CopyHandCommand(enemySlots[1], caster).StartCommandExecution();
  Frame();
  EXPECT_FALSE(old1);  // the old card objects are destroyed
  // Both go on top of the next draws, the second last, so it is drawn first.
  EXPECT_EQ(HandNames(1), (std::vector<std::string>{second, first}));
  std::vector<std::string> both = {first, second};
  std::sort(both.begin(), both.end());
  EXPECT_EQ(RowNames(row), both);
  for (CardLogic* c : HandList(local, 1)) EXPECT_EQ(c->CurrentAPCost(), 0) << c->CardAsset->name;

  // Against a minion the hand is untouched, but it still costs nothing.
  for (CardLogic* c : HandList(local, 1)) c->SetCurrentAPCost(2);
  MakeMinion("Summon", enemy, 0, 31);
  CopyHandCommand(enemySlots[3], caster).StartCommandExecution();
  EXPECT_EQ(HandNames(1).size(), 2u);
  for (CardLogic* c : HandList(local, 1)) EXPECT_EQ(c->CurrentAPCost(), 0) << c->CardAsset->name;

  // A target whose deck is empty fails with a log entry, and the costs are still zeroed.
  for (CardLogic* c : HandList(local, 1)) c->SetCurrentAPCost(2);
  RecordingHero* bare = MakeHero("Bare", enemy, 2, 23);
  MakeDeck(bare, {});
  CopyHandCommand(enemySlots[2], caster).StartCommandExecution();
  EXPECT_TRUE(Logged("deck is empty"));
  EXPECT_EQ(HandNames(1).size(), 2u);
  for (CardLogic* c : HandList(local, 1)) EXPECT_EQ(c->CurrentAPCost(), 0) << c->CardAsset->name;
}

TEST_F(CardCommandTest, EquipStartsTheHerosUnlockSequenceForTheCardsArtifact) {
  auto* artifacts = caster->gameObject()->AddComponent<HeroArtifacts>();
  artifacts->Owner = caster;
  auto crown = std::make_shared<ArtifactAsset>();
  crown->name = "Crown";
  auto ring = std::make_shared<ArtifactAsset>();
  ring->name = "Ring";
  artifacts->List = {ring, crown};
  auto equip = MakeCard("CrownCard", local, caster);
  equip->CardAsset->ArtifactCard.Set(crown);

  // A dead hero equips nothing.
  caster->SetState(HeroState::Dead);
  EquipArtifactCommand(11, 11, 0, 0, 0, equip.get()).StartCommandExecution();
  EXPECT_FALSE(artifacts->IsActivated(crown.get()));
  caster->SetState(HeroState::Alive);

  EquipArtifactCommand(11, 11, 0, 0, 0, equip.get()).StartCommandExecution();
  EXPECT_TRUE(artifacts->IsActivated(crown.get()));
  EXPECT_FALSE(artifacts->IsActivated(ring.get()));
  EXPECT_EQ(TakeFloating(), std::vector<std::string>{"Artifact\nUnlocked!"});

  // A card that names no artifact is logged.
  auto plain = MakeCard("Plain", local, caster);
  EquipArtifactCommand(11, 11, 0, 0, 0, plain.get()).StartCommandExecution();
  EXPECT_TRUE(Logged("Plain names no artifact"));
}

TEST_F(CardCommandTest, SetAPCostPutsTheSetAPStatusOnItsTarget) {
  auto card = MakeCard("Slow", enemy, target);
  SetAPCostCommand command(caster, target, 4, 0, card.get());
  EXPECT_EQ(command._targetID, 11);
  EXPECT_EQ(command._casterID, 21);
  EXPECT_EQ(command._turns, 1);
  errors.clear();
  command.StartCommandExecution();
  EXPECT_TRUE(errors.empty());
  auto statuses = BaseStatusEffect::GetEffects(EffectID::SetAP, 11);
  ASSERT_TRUE(statuses && statuses->size() == 1u);
  EXPECT_EQ(statuses->front()->Amount(), 4);
  EXPECT_EQ(statuses->front()->Duration(), 1);
}

// The run's deck-manipulation screen is asked through what the battle asks of the run.
TEST_F(CardCommandTest, DeckManipulatorOpensTheRunsScreenOnlyWhileARunIsActive) {
  struct Run : NullBattleRunHooks {
    bool exists = false;
    std::vector<std::string> shown;
    bool RunExists() const override { return exists; }
    void ShowDeckManipulator(HeroVisual* h, DeckManipulatorCards cards, DeckManipulatorLocation loc,
                             DeckManipulatorEffect effect) override {
      shown.push_back(h->gameObject()->name + " " + std::to_string(static_cast<int>(cards)) + " " +
                      std::to_string(static_cast<int>(loc)) + " " + std::to_string(static_cast<int>(effect)));
    }
  };
  auto run = std::make_shared<Run>();
  BattleRunHooks::Install(run);
  DeckManipulatorCommand open(caster, DeckManipulatorCards::Discard, DeckManipulatorLocation::ToHand,
                              DeckManipulatorEffect::Single_RemoveFromDiscardPile);
  open.StartCommandExecution();
  run->exists = true;
  open.StartCommandExecution();
  EXPECT_EQ(run->shown, std::vector<std::string>{"Caster 2 4 9"});

  // A hero that has left the battle gets no screen.
  engine::DestroyImmediate(caster->gameObject());
  open.StartCommandExecution();
  EXPECT_EQ(run->shown.size(), 1u);
  BattleRunHooks::Uninstall(run.get());
}

TEST_F(CardCommandTest, PlayWithoutItsCardOrCasterRaisesNothingAndTheDestroyStillRuns) {
  MakeEffectIndex();
  std::make_shared<PlayAnAbilityCardCommand>(3, 9191, 1, 2, 11, true, -1, 0)->AddToQueue();
  std::make_shared<DestroyCardCommand>(9191, 3, false)->AddToQueue();
  commandtest::Queue("after");
  Frame();
  EXPECT_EQ(processor->_commands.size(), 2u);
  EXPECT_TRUE(Logged("Card not found: 9191"));
  EXPECT_TRUE(Logged("PlayAnAbilityCardCommand - card 9191 not found"));
  EXPECT_EQ(Frame(), std::vector<std::string>{"after"});

  // A caster that left the battle between the cast and the play.
  RecordingHero* doomed = MakeHero("Doomed", local, 2, 13);
  auto card = MakeCard("Bolt", local, doomed, 1);
  auto play = std::make_shared<PlayAnAbilityCardCommand>(3, card->ID, 1, 2, 13, true, -1, 0);
  engine::Destroy(doomed->gameObject());
  Frame();
  play->StartCommandExecution();
  EXPECT_TRUE(Logged("the caster 13 of Bolt is not in the battle"));
  EXPECT_TRUE(events.empty());
  Frame();
  EXPECT_TRUE(effects.empty());
}

// The commands a side's draw and play run: the draw at once, the play and the destroy queued.
TEST_F(CardCommandTest, ASidesDrawPlayAndDestroyRunTheCardCommands) {
  RecordingHero* hero = MakeHero("Third", local, 2, 13);
  HandVisual* row = RowOf(hero);

  // The draw command, run at once as a side's draw runs it: the card joins the hero's hand and its row.
  auto card = MakeCard("Bolt", local, hero);
  DrawACardCommand(card->ID, 3, false, true, 3, true, 0, false).StartCommandExecution();
  EXPECT_EQ(HandList(local, 3), std::vector<CardLogic*>{card.get()});
  EXPECT_EQ(hero->heroCards, std::vector<CardLogic*>{card.get()});
  EXPECT_EQ(RowNames(row), std::vector<std::string>{"Bolt"});

  // Playing it from the hand queues the play (its crit still to roll) and the destroy.
  std::make_shared<PlayAnAbilityCardCommand>(3, card->ID, 2, 3, 13, true, -1, -1)->AddToQueue();  // at its own slot
  std::make_shared<DestroyCardCommand>(card->ID, 3, false)->AddToQueue();
  auto* play = WaitingAt<PlayAnAbilityCardCommand>(0);
  ASSERT_NE(play, nullptr);
  EXPECT_EQ(play->Caster(), hero);
  EXPECT_EQ(play->Target(), static_cast<ICharacter*>(hero));
  ASSERT_NE(WaitingAt<DestroyCardCommand>(1), nullptr);
  Frame();
  EXPECT_TRUE(hero->heroCards.empty());
  EXPECT_TRUE(RowNames(row).empty());
}
