// The card and deck commands in a small battle: a card's play and destroy in one frame, the crit
// decision, the Frenzy self-damage, spell effect or channel; draws into a hand, removal from it,
// discards with their on-discard effects, steals and hand copies that draw through the deck, the
// set-AP, equip and deck-manipulation commands; and ids that name nothing.

#include <algorithm>
#include <string>
#include <vector>

#include "battle/hand.h"
#include "battle/hero_deck.h"
#include "battle/player.h"
#include "battle/hero_effects.h"
#include "battle_commands_support.h"
#include "commands/card_effect_index.h"
#include "engine/core/random.h"
#include "foundation/assets/artifact_asset.h"
#include "foundation/events/records_cards.h"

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
      events.push_back({e.ManualDiscard ? "discarded manually" : "discarded", sender, e.Card, e.Caster, nullptr,
                        false});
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

  // The scene's card visual-effect index, answering every card with its fallback effect.
  void MakeEffectIndex(const std::string& script = "Firebolt") {
    auto* index = engine::GameObject::Create("CardFX")->AddComponent<CardFXManager>();
    index->DefaultFX = std::make_shared<SpellEffectAsset>();
    index->DefaultFX->Script = script;
  }
  // The card object a hand row shows, registered under the card's id.
  engine::GameObject* MakeCardObject(const std::shared_ptr<CardLogic>& card) {
    engine::GameObject* go = engine::GameObject::Create("CardObject" + card->CardAsset->name);
    go->AddComponent<IDHolder>()->SetUniqueID(card->ID);
    return go;
  }
  // The hero's own deck, started.
  HeroDeck* MakeDeck(HeroVisual* hero, std::vector<std::string> cards) {
    auto* deck = engine::GameObject::Create(hero->gameObject()->name + "Deck")->AddComponent<HeroDeck>();
    deck->_owner = hero;
    for (auto& name : cards) {
      auto asset = std::make_shared<CardAsset>();
      asset->name = name;
      asset->ID = name;
      deck->AddCard(asset);
    }
    hero->heroDeck = deck;
    return deck;
  }
  // A side's card draw as the side makes it: the deck's next card becomes a battle card that a
  // draw command puts into the hand at once.
  void InstallSideDraw() {
    CardCommandLinks::DrawACard = [this](Player* side, int lane, bool fast, bool, int reduceCost, bool isTurnDraw,
                                         std::shared_ptr<CardAsset>, bool) {
      HeroVisual* hero = (side == local ? localHeroes : enemyHeroes)->GetInLane(lane);
      ASSERT_NE(hero, nullptr);
      std::shared_ptr<CardAsset> asset = hero->heroDeck->Draw();
      ASSERT_NE(asset, nullptr);
      std::shared_ptr<CardLogic> card = CardLogic::Create(asset, side, hero);
      DrawACardCommand(card->ID, side == local ? 3 : 2, fast, true, lane, false, reduceCost, isTurnDraw)
          .StartCommandExecution();
    };
  }
  std::vector<std::string> HandNames(int slot) const {
    std::vector<std::string> names;
    for (CardLogic* c : localHands[slot - 1]) names.push_back(c->CardAsset->name);
    return names;
  }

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
  auto card = MakeCard("Bolt", local, caster, 3);
  MakeCardObject(card);
  auto other = MakeCard("Other", local, caster);
  localHands[0] = {other.get(), card.get()};

  std::make_shared<PlayAnAbilityCardCommand>(3, card->ID, 1, 2, 11, true, -1, 0)->AddToQueue();
  std::make_shared<DestroyCardCommand>(card->ID, 3, false)->AddToQueue();
  commandtest::Queue("damage");

  EXPECT_TRUE(Frame().empty());  // only the two card commands ran
  EXPECT_EQ(processor->_commands, (std::vector<std::string>{"PlayAnAbilityCardCommand", "DestroyCardCommand"}));
  EXPECT_EQ(localHands[0], std::vector<CardLogic*>{other.get()});
  EXPECT_TRUE(Shown("remove CardObjectBolt from row local1"));
  EXPECT_FALSE(Shown("reset CardObjectBolt in row local1"));
  EXPECT_TRUE(LoggedAny("Playing Card - Bolt"));

  // Both card events, around the effects that the casting (here finishing at once) lands.
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].what, "start");
  EXPECT_EQ(events[1].what, "played");
  for (const Event& e : events) {
    EXPECT_EQ(e.card, card.get());
    EXPECT_EQ(e.caster, static_cast<ICharacter*>(caster));
    EXPECT_EQ(e.target, static_cast<ICharacter*>(target));
    EXPECT_FALSE(e.isCrit);
  }
  ASSERT_EQ(effects.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(effects[i].name, "Effect" + std::to_string(i + 1));
    EXPECT_EQ(effects[i].target, static_cast<ICharacter*>(target));
    EXPECT_EQ(effects[i].caster, static_cast<ICharacter*>(caster));
  }
  EXPECT_EQ(Frame(), std::vector<std::string>{"damage"});

  // With the spell effects in place, the play hands them the card's script, from the caster's
  // slot to the targeted one, and fires nothing itself.
  effects.clear();
  std::vector<std::string> created;
  CardCommandLinks::CreateSpellEffect = [&](const std::string& script, BoardSlot* start, BoardSlot* destination,
                                            ICharacter* from, CardLogic* c, bool isCrit) {
    created.push_back(script + " " + start->gameObject()->name + " -> " + destination->gameObject()->name);
    EXPECT_EQ(from, static_cast<ICharacter*>(caster));
    EXPECT_EQ(c, card.get());
    EXPECT_TRUE(isCrit);
  };
  PlayAnAbilityCardCommand(3, card->ID, 1, 2, 11, true, -1, 1).StartCommandExecution();
  EXPECT_EQ(created, std::vector<std::string>{"Firebolt BottomSlot0 -> TopSlot1"});
  EXPECT_TRUE(effects.empty());

  // A cast that fails to start is logged, and the play is still announced.
  events.clear();
  CardCommandLinks::CreateSpellEffect = [](const std::string& script, BoardSlot*, BoardSlot*, ICharacter*,
                                           CardLogic*, bool) {
    throw std::runtime_error("no spell effect class " + script);
  };
  PlayAnAbilityCardCommand(3, card->ID, 1, 2, 11, true, -1, 0).StartCommandExecution();
  EXPECT_TRUE(Logged("no spell effect class Firebolt"));
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[1].what, "played");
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
  EXPECT_TRUE(Shown("text FRENZY at Caster"));
  EXPECT_EQ(effects.size(), 1u);  // the card itself landed at once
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
}

TEST_F(CardCommandTest, MultiHitCardChannelsInsteadOfCreatingASpellEffect) {
  MakeEffectIndex();
  auto card = MakeCard("Beam", local, caster, 1);
  card->CardAsset->TotalHits = 2;
  int spellEffects = 0;
  std::vector<std::string> channels;
  CardCommandLinks::CreateSpellEffect = [&](const std::string&, BoardSlot*, BoardSlot*, ICharacter*, CardLogic*,
                                            bool) { ++spellEffects; };
  CardCommandLinks::StartChannel = [&](HeroVisual* hero, BoardSlot* slot, CardLogic* c) {
    channels.push_back(hero->gameObject()->name + " at " + slot->gameObject()->name + " with " +
                       c->CardAsset->name);
  };
  PlayAnAbilityCardCommand(3, card->ID, 1, 2, 11, true, -1, 0).StartCommandExecution();
  EXPECT_EQ(spellEffects, 0);
  EXPECT_EQ(channels, std::vector<std::string>{"Caster at TopSlot1 with Beam"});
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
  EXPECT_TRUE(effects.empty());
  ASSERT_EQ(events.size(), 4u);
  EXPECT_EQ(events[0].what, "start");
  EXPECT_EQ(events[1].what, "played");
}

TEST_F(CardCommandTest, DrawPutsTheCardIntoTheHandOfItsHeroSlot) {
  auto card = MakeCard("Bolt", local, caster);
  for (int slot = 0; slot <= 4; ++slot) {
    SCOPED_TRACE(slot);
    shown.clear();
    for (auto& hand : localHands) hand.clear();
    DrawACardCommand command(card->ID, 3, false, true, slot, false, 1, true);
    EXPECT_EQ(command.ToString(), "DrawACardCommand - " + std::to_string(slot) + " - Bolt");
    EXPECT_EQ(command.Kind(), CommandKind::DrawACard);
    command.StartCommandExecution();
    for (int hand = 1; hand <= 3; ++hand)
      EXPECT_EQ(localHands[hand - 1].size(), hand == slot ? 1u : 0u) << hand;
    if (slot >= 1 && slot <= 3)
      EXPECT_EQ(shown, std::vector<std::string>{"give Bolt to row local" + std::to_string(slot) +
                                                " fromDeck reduce 1 turnDraw"});
    else
      EXPECT_TRUE(shown.empty());
  }
  // A card that names nothing is logged and the command counts as done.
  std::make_shared<DrawACardCommand>(7777, 3, true, true, 1, false, 0, false)->AddToQueue();
  commandtest::Queue("after");
  Frame();
  EXPECT_TRUE(Logged("Card not found: 7777"));
  EXPECT_TRUE(Logged("DrawACardCommand - there is no card to draw"));
}

TEST_F(CardCommandTest, DestroyTakesTheCardFromTheFirstHandThatHoldsIt) {
  auto card = MakeCard("Bolt", local, caster);
  auto other = MakeCard("Other", local, caster);
  MakeCardObject(card);
  localHands[0] = {other.get()};
  localHands[1] = {other.get(), card.get()};
  localHands[2] = {card.get()};  // never reached: the first match ends the search

  DestroyCardCommand command(card->ID, 3, true);
  EXPECT_EQ(command.Kind(), CommandKind::DestroyCard);
  command.StartCommandExecution();
  EXPECT_EQ(localHands[0], std::vector<CardLogic*>{other.get()});
  EXPECT_EQ(localHands[1], std::vector<CardLogic*>{other.get()});
  EXPECT_EQ(localHands[2], std::vector<CardLogic*>{card.get()});
  EXPECT_EQ(shown, (std::vector<std::string>{"remove CardObjectBolt from row local2",
                                             "reset CardObjectBolt in row local2"}));

  // In no hand: nothing. A hand row that fails is tidying up and leaves no log entry.
  shown.clear();
  localHands[2].clear();
  DestroyCardCommand(card->ID, 3, false).StartCommandExecution();
  EXPECT_TRUE(shown.empty());
  localHands[0] = {card.get()};
  CardCommandLinks::RemoveCard = [](HandVisual*, engine::GameObject*) { throw std::runtime_error("row gone"); };
  errors.clear();
  DestroyCardCommand(card->ID, 3, false).StartCommandExecution();
  EXPECT_TRUE(localHands[0].empty());
  EXPECT_TRUE(errors.empty());
}

TEST_F(CardCommandTest, DiscardFiresOnDiscardEffectsAtTheRightTarget) {
  RecordingHero* localSecond = MakeHero("LocalSecond", local, 1, 12);
  RecordingHero* enemyFirst = MakeHero("EnemyFirst", enemy, 0, 22);
  std::vector<std::string> moved;
  CardCommandLinks::AddCardMovement = [&](const CardAsset& a, CardMovementDestination d, HeroVisual* h,
                                          const std::string& msg) {
    moved.push_back(a.name + " " + std::to_string(static_cast<int>(d)) + " " + h->gameObject()->name + " '" + msg +
                    "'");
  };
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
    moved.clear();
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
    EXPECT_EQ(moved, c.manual ? std::vector<std::string>{"Scrap 0 " + c.discarder->gameObject()->name + " ''"}
                              : std::vector<std::string>{});
  }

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
  Frame();  // the deck starts listening
  enemyHeroes->hero2 = nullptr;
  DiscardCommand(card->ID, 3, 11, false).StartCommandExecution();
  card->CardAsset->TriggerOnDiscard = true;
  card->CardAsset->rangeType = RangeType::Melee;
  DiscardCommand(card->ID, 3, 11, false).StartCommandExecution();
  EXPECT_TRUE(Logged("has no second hero for the discard effects of Scrap"));
  EXPECT_EQ(events.size(), 2u);
  EXPECT_EQ(deck->DiscardPileSize(), 2);
}

TEST_F(CardCommandTest, StealingACastDrawsItIntoTheHandAtOneAPLess) {
  RecordingHero* thief = MakeHero("Thief", local, 1, 12);
  MakeDeck(thief, {"Dagger"});
  InstallSideDraw();
  auto meteor = std::make_shared<CardAsset>();
  meteor->name = "Meteor";
  meteor->ID = "Meteor";
  meteor->APCost = 3;
  int castToken = 0;
  CastDelay* cast = reinterpret_cast<CastDelay*>(&castToken);
  CardCommandLinks::CastDelayOf = [&](HeroVisual* h) { return h == target ? cast : nullptr; };
  CardCommandLinks::CastDelayCard = [&](CastDelay* cd) { return cd == cast ? meteor : nullptr; };
  CardCommandLinks::SetAPCostSpecificCard = [&](HandVisual* row, int cost, const CardAsset& a) {
    shown.push_back("cost " + a.name + " " + std::to_string(cost) + " in row " + RowName(row));
  };

  // Not casting: nothing happens.
  CopyCastingCardCommand(enemySlots[1], thief).StartCommandExecution();
  EXPECT_TRUE(localHands[1].empty());
  EXPECT_TRUE(shown.empty());

  target->casting = true;
  CopyCastingCardCommand steal(enemySlots[1], thief);
  steal.StartCommandExecution();
  EXPECT_EQ(steal._cd, cast);
  EXPECT_EQ(HandNames(2), std::vector<std::string>{"Meteor"});
  EXPECT_EQ(shown, (std::vector<std::string>{"give Meteor to row local2 fast fromDeck reduce 0",
                                             "cost Meteor 2 in row local2"}));

  // A boss cannot be stolen from.
  shown.clear();
  target->heroAsset->IsBoss = true;
  CopyCastingCardCommand boss(enemySlots[1], thief);
  boss.StartCommandExecution();
  EXPECT_FALSE(boss._canSteal);
  EXPECT_EQ(shown, std::vector<std::string>{"text Can't Steal at Target"});
  EXPECT_EQ(localHands[1].size(), 1u);
}

TEST_F(CardCommandTest, CopyHandReplacesTheHandFromTheTargetsDeckAndZeroesItsCosts) {
  MakeDeck(caster, {"Old"});
  HeroDeck* targetDeck = MakeDeck(target, {"A", "B", "C", "D", "E", "F"});
  InstallSideDraw();
  // The two random picks the command will make, from the same seed.
  engine::Random::InitState(11);
  std::string first = targetDeck->GetRandomCardFromDeck()->name;
  std::string second = targetDeck->GetRandomCardFromDeck()->name;
  engine::Random::InitState(11);
  std::vector<engine::GameObject*> oldObjects = {engine::GameObject::Create("OldCard1"),
                                                 engine::GameObject::Create("OldCard2")};
  engine::Ref<engine::GameObject> old1 = oldObjects[0];
  CardCommandLinks::CardsInHand = [&](HandVisual*) { return oldObjects; };
  CardCommandLinks::RemoveAllCards = [&](HandVisual* row) { shown.push_back("empty row " + RowName(row)); };
  CardCommandLinks::SetAPCost = [&](HandVisual* row, int cost) {
    shown.push_back("all cost " + std::to_string(cost) + " in row " + RowName(row));
  };
  auto a = MakeCard("Old", local, caster);
  auto b = MakeCard("Old", local, caster);
  localHands[0] = {a.get(), b.get()};
  caster->heroCards = {a.get(), b.get()};

  CopyHandCommand(enemySlots[1], caster).StartCommandExecution();
  EXPECT_FALSE(old1);  // the old card objects are destroyed
  EXPECT_TRUE(caster->heroCards.empty());
  // Both go on top of the next draws, the second last, so it is drawn first.
  EXPECT_EQ(HandNames(1), (std::vector<std::string>{second, first}));
  EXPECT_EQ(shown, (std::vector<std::string>{"empty row local1", "give " + second + " to row local1 fast fromDeck reduce 0",
                                             "give " + first + " to row local1 fast fromDeck reduce 0",
                                             "all cost 0 in row local1"}));

  // Against a minion the hand is untouched, but it still costs nothing.
  shown.clear();
  MakeMinion("Summon", enemy, 0, 31);
  CopyHandCommand(enemySlots[3], caster).StartCommandExecution();
  EXPECT_EQ(HandNames(1).size(), 2u);
  EXPECT_EQ(shown, std::vector<std::string>{"all cost 0 in row local1"});

  // A target whose deck is empty fails with a log entry, and the costs are still zeroed.
  shown.clear();
  RecordingHero* bare = MakeHero("Bare", enemy, 2, 23);
  MakeDeck(bare, {});
  CopyHandCommand(enemySlots[2], caster).StartCommandExecution();
  EXPECT_TRUE(Logged("deck is empty"));
  EXPECT_EQ(HandNames(1).size(), 2u);
  EXPECT_EQ(shown, std::vector<std::string>{"all cost 0 in row local1"});
}

TEST_F(CardCommandTest, SetAPCostEquipAndDeckManipulatorReachTheirServices) {
  std::vector<std::string> calls;
  CardCommandLinks::ApplySetAP = [&](int targetID, int casterID, int turns, int apCost, int cardID) {
    calls.push_back("setAP " + std::to_string(targetID) + " " + std::to_string(casterID) + " " +
                    std::to_string(turns) + " " + std::to_string(apCost) + " " + std::to_string(cardID));
  };
  auto card = MakeCard("Slow", enemy, target);
  SetAPCostCommand(caster, target, 4, 0, card.get()).StartCommandExecution();
  SetAPCostCommand(caster, target, 4, 3, nullptr).StartCommandExecution();
  EXPECT_EQ(calls, (std::vector<std::string>{"setAP 11 21 1 4 " + std::to_string(card->ID), "setAP 11 21 3 4 0"}));
  // The status's own failures are not the command's to report.
  CardCommandLinks::ApplySetAP = [](int, int, int, int, int) { throw std::runtime_error("refused"); };
  errors.clear();
  SetAPCostCommand(caster, target, 4, 1, nullptr).StartCommandExecution();
  EXPECT_TRUE(errors.empty());

  calls.clear();
  auto artifact = std::make_shared<ArtifactAsset>();
  artifact->name = "Crown";
  CardCommandLinks::StartArtifactUnlockSequence = [&](HeroVisual* h, std::shared_ptr<ArtifactAsset> a) {
    calls.push_back("equip " + a->name + " on " + h->gameObject()->name);
  };
  auto equip = MakeCard("CrownCard", local, caster);
  equip->CardAsset->ArtifactCard.Set(artifact);
  EquipArtifactCommand(11, 11, 0, 0, 0, equip.get()).StartCommandExecution();
  caster->SetState(HeroState::Dead);
  EquipArtifactCommand(11, 11, 0, 0, 0, equip.get()).StartCommandExecution();
  caster->SetState(HeroState::Alive);
  auto plain = MakeCard("Plain", local, caster);
  EquipArtifactCommand(11, 11, 0, 0, 0, plain.get()).StartCommandExecution();
  EXPECT_EQ(calls, std::vector<std::string>{"equip Crown on Caster"});
  EXPECT_TRUE(Logged("Plain names no artifact"));

  calls.clear();
  bool runManager = false;
  CardCommandLinks::RunManagerExists = [&] { return runManager; };
  CardCommandLinks::ShowDeckManipulator = [&](HeroVisual* h, DeckManipulatorCards cards, DeckManipulatorLocation loc,
                                              DeckManipulatorEffect effect) {
    calls.push_back("show " + h->gameObject()->name + " " + std::to_string(static_cast<int>(cards)) + " " +
                    std::to_string(static_cast<int>(loc)) + " " + std::to_string(static_cast<int>(effect)));
  };
  DeckManipulatorCommand open(caster, DeckManipulatorCards::Discard, DeckManipulatorLocation::ToHand,
                              DeckManipulatorEffect::Single_RemoveFromDiscardPile);
  open.StartCommandExecution();
  runManager = true;
  open.StartCommandExecution();
  EXPECT_EQ(calls, std::vector<std::string>{"show Caster 2 4 9"});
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
  EXPECT_TRUE(effects.empty());
}

TEST_F(CardCommandTest, ASidesOwnHandsAndHeroesServeWhenNoStandInIsInstalled) {
  // A real side: three hands on its object, one hero in lane 3 sharing the third hand.
  engine::GameObject* go = engine::GameObject::Create("LocalSide");
  go->SetActive(false);
  auto* side = go->AddComponent<Player>();
  auto* hands = go->AddComponent<Hand>();
  hands->CardsInHand1 = engine::GameObject::Create("Hand1", go->transform())->AddComponent<HeroHand>();
  hands->CardsInHand2 = engine::GameObject::Create("Hand2", go->transform())->AddComponent<HeroHand>();
  hands->CardsInHand3 = engine::GameObject::Create("Hand3", go->transform())->AddComponent<HeroHand>();
  auto* lineup = go->AddComponent<Heroes>();
  RecordingHero* hero = MakeHero("Third", local, 2, 13);
  lineup->hero3 = hero;
  side->heroes = lineup;
  side->hand = hands;
  side->Board = localArea;
  go->SetActive(true);
  ASSERT_EQ(hero->Owner(), side);
  CommandServices::Get().getPlayer = [side](int id) { return id == 3 ? side : nullptr; };
  CardCommandLinks::HandList = nullptr;
  CardCommandLinks::HeroesOf = nullptr;
  DamageCommandLinks::BoardOf = nullptr;
  RegisterCardCommandLinks();

  // The side's draw runs the draw command at once: the card joins the hero's hand and its row.
  auto card = MakeCard("Bolt", side, hero);
  MakeCardObject(card);
  PlayerLinks::ExecuteDrawCommand(card->ID, 3, false, true, 3, true, 0, false);
  EXPECT_EQ(hands->CardsInHand3->Cards(), std::vector<CardLogic*>{card.get()});
  EXPECT_EQ(hero->heroCards, std::vector<CardLogic*>{card.get()});
  EXPECT_EQ(shown, std::vector<std::string>{"give Bolt to row local3 fromDeck reduce 0"});

  // Playing it from the hand queues the play (its crit still to roll) and the destroy.
  shown.clear();
  PlayerLinks::QueuePlayCommand(3, card->ID, 2, 3, 13, true);  // at the hero's own slot
  PlayerLinks::QueueDestroyCommand(card->ID, 3, false);
  auto* play = WaitingAt<PlayAnAbilityCardCommand>(0);
  ASSERT_NE(play, nullptr);
  EXPECT_EQ(play->_caster, hero);
  EXPECT_EQ(play->_target, static_cast<ICharacter*>(hero));
  ASSERT_NE(WaitingAt<DestroyCardCommand>(1), nullptr);
  Frame();
  EXPECT_TRUE(hero->heroCards.empty());
  EXPECT_TRUE(Shown("remove CardObjectBolt from row local3"));
  PlayerLinks::Reset();
}
