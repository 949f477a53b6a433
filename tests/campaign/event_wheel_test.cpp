// The map's wheel of fortune and the popups that stand before a corruption roll and the final
// battle, on the run scene built from the shipped content: the corruption popup's wheel lands on
// the slot its seeded draw picks and its Continue applies that result once; the wheel's kinds deal
// their slots by their rules; the pass/fail wheel reports to the story popup; the final boss's
// popups load the final battle and start it. And the screens that turn each kind in a run: a
// story's choice left to chance, the battle popup's wheel, the squad camping, and its step onto a
// corrupted node. Screenshots at 1280 x 720 are kept in the build
// folder's screenshots/ (wheel_*.png).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "board/hero_visual.h"
#include "campaign/core/gauntlet_stage.h"
#include "campaign/map/map_node.h"
#include "campaign/world_map_support.h"
#include "engine/core/random.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "foundation/assets/asset_enums.h"
#include "foundation/assets/economy_asset.h"
#include "foundation/assets/gauntlet_story.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/localization/localizer.h"
#include "support/screen_readability.h"
#include "ui/popups/battle_popup.h"
#include "ui/popups/boss_popup.h"
#include "ui/popups/camp_popup.h"
#include "ui/popups/corruption_popup.h"
#include "ui/popups/event_popup.h"
#include "ui/popups/event_wheel.h"
#include "ui/popups/vekor_boss_popup.h"

namespace event_wheel_test {
namespace {

using W = WheelItem;

class EventWheelTest : public world_map_support::ShotRunSceneFixture {
 protected:
  void StartOnMap() {
    BuildRun();
    run.world->OnVaviruStart_Clicked();
    CloseWelcome();
    ASSERT_TRUE(Until([&] { return run.world->MapInteractionON && !Popup(); }));
  }
  std::vector<int> Health() const {
    std::vector<int> out;
    for (HeroVisual* h : scene.gauntlet->AllyHeroes()) out.push_back(h ? h->Health() : 0);
    return out;
  }
  // The texts under root a player could not read at 1280 x 720, after a screenshot is kept.
  std::vector<std::string> ShotFaults(engine::GameObject* root, const std::string& name) {
    Frames(30);  // the pop-in ends
    KeepShot("wheel_" + name);
    return test_support::FaultsUnder({root});
  }
  UI_RandomWheel* LooseWheel(size_t slots) {
    UI_RandomWheel* wheel = UI_RandomWheel::Build(run.popups->transform(), "TestWheel", {760, 600},
                                                  std::vector<WheelItem>(slots, W::Nothing));
    wheel->gameObject()->SetActive(true);
    return wheel;
  }
  static std::map<WheelItem, int> Counts(const UI_RandomWheel& wheel) {
    std::map<WheelItem, int> out;
    for (const auto& slot : wheel.Prize) ++out[slot->Item()];
    return out;
  }
  UIGauntletNode* FinalNode() const {
    for (UIGauntletNode* n : run.world->VekorsIsland()->Nodes())
      if (n->NodeType() == GauntletNodeType::Vekor) return n;
    return nullptr;
  }
};

// The draw a corruption wheel makes from the shared generator: the turns, then the result slot of
// eight.
int SlotDrawnFrom(const engine::Random::State& state) {
  const engine::Random::State before = engine::Random::state();
  engine::Random::SetState(state);
  engine::Random::Range(2, 3);
  const int slot = engine::Random::Range(0, 8);
  engine::Random::SetState(before);
  return slot;
}

// Corrupt spins the wheel onto the slot the seeded draw picks; the arrow stops within the offset
// of that slot's angle and the result line tells it. Continue applies it once (every hero loses 4
// on a corrupted slot, nothing on a safe one) and closes the popup; a second press does nothing.
// Both outcomes are played, each from a seed that draws it.
TEST_F(EventWheelTest, TheCorruptionWheelLandsOnItsSeededSlotAndAppliesItOnce) {
  StartOnMap();
  const std::vector<WheelItem>& slots = UIGauntletCorruptionPopup::WheelSlots();
  ASSERT_EQ(slots.size(), 8u);
  for (const WheelItem wanted : {W::Corruption, W::CorruptionSafe}) {
    SCOPED_TRACE(wanted == W::Corruption ? "corrupted" : "safe");
    auto* popup = dynamic_cast<UIGauntletCorruptionPopup*>(run.popups->Queue_Corruption());
    ASSERT_TRUE(popup);
    ASSERT_EQ(Popup(), popup);
    Frames(30);
    if (wanted == W::Corruption) {
      EXPECT_EQ(ShotFaults(popup->gameObject(), "corruption_popup"), std::vector<std::string>{});
    }
    int seed = 1;
    engine::Random::InitState(seed);
    while (slots[static_cast<size_t>(SlotDrawnFrom(engine::Random::state()))] != wanted)
      engine::Random::InitState(++seed);
    const int expected = SlotDrawnFrom(engine::Random::state());
    const std::vector<int> before = Health();

    popup->OnCorrupt_Clicked();
    UI_RandomWheel* wheel = popup->_wheel.get();
    ASSERT_TRUE(wheel && wheel->gameObject()->activeInHierarchy());
    EXPECT_TRUE(wheel->Spinning());
    EXPECT_EQ(wheel->ItemNumber(), expected);
    EXPECT_EQ(wheel->WheelTypeText->text(), "Corruption Wheel");
    EXPECT_FALSE(wheel->_closeButton->interactable) << "Continue waits for the arrow";
    popup->OnCorrupt_Clicked();  // a second press while it spins changes nothing
    EXPECT_EQ(wheel->ItemNumber(), expected);
    ASSERT_TRUE(Until([&] { return !wheel->Spinning(); }, 60 * 4));
    EXPECT_EQ(wheel->AnglePerItem(), 45);
    // The arrow points at slot k at a rotation of -k slots; it stops within 14 degrees of it.
    const float stop = std::fmod(360.0f - wheel->ArrowAngle(), 360.0f);
    const float off = std::remainder(stop - 45.0f * static_cast<float>(expected), 360.0f);
    EXPECT_LE(std::fabs(off), 14.0f + 1e-3f) << "stopped at " << stop;
    EXPECT_EQ(wheel->Result(), wanted);
    EXPECT_EQ(wheel->RewardText->text(), wanted == W::Corruption ? "Corrupted! -4 Health!" : "Safe from Corruption!");
    EXPECT_EQ(Health(), before) << "nothing is applied before Continue";
    if (wanted == W::Corruption) {
      EXPECT_EQ(ShotFaults(wheel->gameObject(), "corruption_spun"), std::vector<std::string>{});
    }

    const engine::Ref<UI_RandomWheel> kept = wheel;
    ClickUI(wheel->_closeButton->gameObject());
    ASSERT_TRUE(Until([&] { return Popup() == nullptr && !kept; }, 30)) << "Continue closes the popup";
    Frames(5);
    std::vector<int> after = before;
    if (wanted == W::Corruption)
      for (int& h : after) h -= UI_RandomWheel::CORRUPTED_LOST_HEALTH;
    EXPECT_EQ(Health(), after);
  }
}

// Before the spin the popup may be left: nothing is drawn or applied.
TEST_F(EventWheelTest, TheCorruptionPopupCanBeLeftBeforeTheSpin) {
  StartOnMap();
  auto* popup = dynamic_cast<UIGauntletCorruptionPopup*>(run.popups->Queue_Corruption());
  ASSERT_TRUE(popup);
  Frames(30);
  EXPECT_TRUE(test_support::DrawnStrings(false).count(Localizer::Get("Popup_Back"))) << "the way out says Back";
  const std::vector<int> before = Health();
  ClickUI(popup->LeaveButton->gameObject());
  EXPECT_TRUE(Until([&] { return Popup() == nullptr; }, 30));
  EXPECT_EQ(Health(), before);
}

// Each kind deals its slots by its rules.
TEST_F(EventWheelTest, EachKindDealsItsSlots) {
  StartOnMap();
  GameManager_Gauntlet* g = scene.gauntlet;
  // The squad's class passives, each as many times as the class stands in the squad.
  std::map<WheelItem, int> passives;
  for (HeroVisual* h : g->AllyHeroes()) {
    switch (h->heroAsset->Class) {
      case HeroClass::Tank: ++passives[W::PassiveTank]; break;
      case HeroClass::Mage: ++passives[W::PassiveMage]; break;
      case HeroClass::Assassin: ++passives[W::PassiveAssassin]; break;
      case HeroClass::Support: ++passives[W::PassiveSupport]; break;
      case HeroClass::Marksman: ++passives[W::PassiveMarksman]; break;
      default: break;
    }
  }
  int squadPassives = 0;
  for (const auto& [item, n] : passives) squadPassives += n;

  struct Case {
    const char* what;
    size_t slots;
    bool day;
    int bonusSneak, bonusAmbush;
    int sneak, ambush;
    bool passivesDealt;
  } cases[] = {
      {"by night", 10, false, 0, 0, 2, 2, true},
      {"by day", 10, true, 0, 0, 1, 1, true},
      {"with bonuses", 10, true, 2, -5, 3, 0, true},
      {"four slots by night", 4, false, 0, 0, 2, 2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    UI_RandomWheel* wheel = LooseWheel(c.slots);
    g->IsDay = c.day;
    g->_bonusSneakAttackChance = c.bonusSneak;
    g->_bonusAmbushChance = c.bonusAmbush;
    wheel->SetItems(WheelType::Ambush);
    std::map<WheelItem, int> counts = Counts(*wheel);
    EXPECT_EQ(counts[W::AmbushPlayer], c.sneak);
    EXPECT_EQ(counts[W::AmbushEnemy], c.ambush);
    for (const auto& [item, n] : passives) EXPECT_EQ(counts[item], c.passivesDealt ? n : 0);
    const int rest = static_cast<int>(c.slots) - c.sneak - c.ambush - (c.passivesDealt ? squadPassives : 0);
    EXPECT_EQ(counts[W::NormalBattle], std::max(0, rest));
    EXPECT_EQ(g->_bonusSneakAttackChance, 0);
    EXPECT_EQ(g->_bonusAmbushChance, 0);
    engine::Destroy(wheel->gameObject());
  }

  UI_RandomWheel* wheel = LooseWheel(7);
  EXPECT_EQ(wheel->AnglePerItem(), 51) << "whole degrees per slot";
  wheel->SetItems(WheelType::SucceedFail);
  EXPECT_EQ(Counts(*wheel)[W::Success], 5);
  wheel->SetItems(WheelType::SucceedFail);
  EXPECT_EQ(Counts(*wheel)[W::Fail], 7) << "the pass chance is spent";
  wheel->SetItems(WheelType::Camp);
  wheel->SetItems(WheelType::Camp);
  EXPECT_EQ(Counts(*wheel)[W::Attacked], 2) << "the camp's chance stays";
  EXPECT_EQ(Counts(*wheel)[W::Safe], 5);

  // A wheel without slots cannot be dealt: that is logged and nothing is drawn or applied.
  UI_RandomWheel* empty = LooseWheel(0);
  empty->SetAndSpin(WheelType::Camp, W::Nothing);
  EXPECT_EQ(empty->ResultsApplied(), 0);
  EXPECT_EQ(empty->Result(), W::Nothing);
}

// A guaranteed outcome lands on one of the slots that hold it, each about as often; one no slot
// holds keeps the last result slot.
TEST_F(EventWheelTest, AGuaranteedOutcomeLandsOnASlotThatHoldsIt) {
  StartOnMap();
  UI_RandomWheel* wheel = UI_RandomWheel::Build(run.popups->transform(), "TestWheel", {760, 600},
                                                {W::Corruption, W::CorruptionSafe, W::CorruptionSafe, W::Corruption});
  wheel->gameObject()->SetActive(true);
  wheel->_rotationSpeed = 40 * 60;  // a spin of a frame
  std::map<int, int> landed;
  for (int i = 0; i < 100; ++i) {
    wheel->SetAndSpin(WheelType::Corruption, W::Corruption);
    ++landed[wheel->ItemNumber()];
    ASSERT_TRUE(Until([&] { return !wheel->Spinning(); }, 5));
    wheel->OnClick_Continue();
  }
  EXPECT_EQ(landed.size(), 2u);
  EXPECT_GT(landed[0], 30);
  EXPECT_GT(landed[3], 30);
  const int last = wheel->ItemNumber();
  wheel->SetAndSpin(WheelType::Corruption, W::Heart);
  EXPECT_EQ(wheel->ItemNumber(), last);
  // A spin's result is applied by the first Continue only.
  ASSERT_TRUE(Until([&] { return !wheel->Spinning(); }, 60 * 4));
  const int applied = wheel->ResultsApplied();
  wheel->OnClick_Continue();
  wheel->OnClick_Continue();
  EXPECT_EQ(wheel->ResultsApplied(), applied + 1);
}

// The pass/fail wheel reports to the story popup it was spun for: the success's text and reward,
// once. A story popup without the choice the wheel was spun for grants nothing.
TEST_F(EventWheelTest, ThePassFailWheelShowsTheStorysOutcome) {
  StartOnMap();
  GauntletStory::Choice choice;
  choice.Text = "Try";
  choice.SuccessPercent = 0.5f;
  choice._success.Text = "It worked.";
  GauntletStory::RewardEntry gold;
  gold._reward = GauntletStory::RewardType::Gold;
  gold._amount = 50;
  choice._success.Rewards = {gold};
  choice._failure.Text = "It failed.";
  auto story = std::make_shared<GauntletStory>();
  story->Title = "A Story";
  story->EncounterStory = "Something happens.";
  story->Choices = {choice};
  UIGauntletEventPopup* popup = UIGauntletEventPopup::Build(run.popups->transform(), "TestEventPopup");
  popup->Story = story;
  run.popups->QueueExistingPopup(popup);
  Frame();

  UI_RandomWheel* wheel = LooseWheel(10);
  wheel->CurrentPopup = popup;
  const int goldBefore = scene.gauntlet->TotalGold();
  wheel->SetAndSpin(WheelType::SucceedFail, W::Success);
  EXPECT_EQ(scene.gauntlet->TotalGold(), goldBefore) << "no choice was named";

  popup->_rewardStory = story;
  popup->_rewardChoice = 0;
  wheel->Chance_Pass = 5;
  wheel->gameObject()->SetActive(true);
  wheel->SetAndSpin(WheelType::SucceedFail, W::Success);
  EXPECT_EQ(wheel->Result(), W::Success);
  EXPECT_FALSE(wheel->gameObject()->activeSelf()) << "a pass/fail wheel goes once applied";
  EXPECT_NE(popup->BodyText->text().find("It worked."), std::string::npos);
  EXPECT_EQ(scene.gauntlet->TotalGold(), goldBefore + 50);
  wheel->OnClick_Continue();
  EXPECT_EQ(scene.gauntlet->TotalGold(), goldBefore + 50) << "applied once";
}

// ---- the screens that turn the wheels ----

// A story's choice left to chance turns the pass/fail wheel: its slots carry the choice's odds,
// it lands on the rolled outcome and the popup shows that outcome and grants its rewards. A sure
// choice turns no wheel.
TEST_F(EventWheelTest, AChoiceLeftToChanceTurnsThePassFailWheel) {
  StartOnMap();
  auto storyWith = [](float chance) {
    GauntletStory::Choice choice;
    choice.Text = "Try";
    choice.UseWheel = true;
    choice.SuccessPercent = chance;
    choice._success.Text = "It worked.";
    GauntletStory::RewardEntry gold;
    gold._reward = GauntletStory::RewardType::Gold;
    gold._amount = 50;
    choice._success.Rewards = {gold};
    choice._failure.Text = "It failed.";
    auto story = std::make_shared<GauntletStory>();
    story->Title = "A Story";
    story->EncounterStory = "Something happens.";
    story->Choices = {choice};
    return story;
  };
  std::map<WheelItem, int> outcomes;
  for (int seed = 1; seed <= 12; ++seed) {
    SCOPED_TRACE(seed);
    engine::Random::InitState(seed);
    UIGauntletEventPopup* popup = UIGauntletEventPopup::Build(run.popups->transform(), "StoryPopup");
    popup->Story = storyWith(0.7f);
    run.popups->QueueExistingPopup(popup);
    Frame();
    const int goldBefore = scene.gauntlet->TotalGold();
    popup->OnChoice_Clicked(0);
    UI_RandomWheel* wheel = popup->PassFailWheel();
    ASSERT_TRUE(wheel) << "the choice turns the wheel";
    EXPECT_EQ(wheel->Kind(), WheelType::SucceedFail);
    EXPECT_EQ(wheel->ResultsApplied(), 1);
    EXPECT_EQ(Counts(*wheel)[W::Success], 7) << "the choice's odds on the slots";
    const bool success = wheel->Result() == W::Success;
    ++outcomes[wheel->Result()];
    ASSERT_TRUE(popup->ShownOutcome());
    EXPECT_EQ(*popup->ShownOutcome(), success);
    EXPECT_NE(popup->BodyText->text().find(success ? "It worked." : "It failed."), std::string::npos);
    EXPECT_EQ(scene.gauntlet->TotalGold(), goldBefore + (success ? 50 : 0));
    popup->Close();
    Frame();
  }
  EXPECT_GT(outcomes[W::Success], 0);
  EXPECT_GT(outcomes[W::Fail], 0) << "twelve rolls at 70% both pass and fail";

  UIGauntletEventPopup* sure = UIGauntletEventPopup::Build(run.popups->transform(), "SurePopup");
  sure->Story = storyWith(1.0f);
  run.popups->QueueExistingPopup(sure);
  Frame();
  sure->OnChoice_Clicked(0);
  EXPECT_FALSE(sure->PassFailWheel()) << "a sure choice turns no wheel";
  EXPECT_EQ(sure->ShownOutcome(), std::optional<bool>(true));
}

// An ordinary battle's popup offers the battle wheel beside Fight: it decides how the battle
// starts (its ambush side and its modifier icon), prepares the battle and closes the popup a
// second later. A super-elite battle's popup offers no wheel.
TEST_F(EventWheelTest, TheBattleWheelStartsAnOrdinaryBattle) {
  StartOnMap();
  auto* elite =
      dynamic_cast<UIGauntletBattlePopup*>(run.popups->Queue(GauntletNodeType::MonsterSuperElite, nullptr, nullptr));
  ASSERT_TRUE(elite);
  Frames(2);
  EXPECT_FALSE(elite->_wheelBtn->gameObject()->activeSelf()) << "only a monster or elite battle offers the wheel";
  run.popups->CloseCurrent(true);
  Frames(2);

  auto* battle = dynamic_cast<UIGauntletBattlePopup*>(run.popups->Queue(GauntletNodeType::Monster, nullptr, nullptr));
  ASSERT_TRUE(battle && battle->Battle());
  Frames(30);
  ASSERT_TRUE(battle->_wheelBtn->gameObject()->activeInHierarchy());
  EXPECT_EQ(ShotFaults(battle->gameObject(), "battle_popup"), std::vector<std::string>{});
  ClickUI(battle->_wheelBtn->gameObject());
  UI_RandomWheel* wheel = battle->BattleWheel();
  ASSERT_TRUE(wheel);
  EXPECT_EQ(wheel->Kind(), WheelType::Ambush);
  EXPECT_EQ(wheel->ResultsApplied(), 1);
  using Side = GameManager_Gauntlet::AmbushedSide;
  const std::map<WheelItem, Side> sides{{W::AmbushEnemy, Side::Monster},    {W::AmbushPlayer, Side::Player},
                                        {W::NormalBattle, Side::None},      {W::PassiveAssassin, Side::Assassin},
                                        {W::PassiveMage, Side::Mage},       {W::PassiveMarksman, Side::Marksman},
                                        {W::PassiveSupport, Side::Support}, {W::PassiveTank, Side::Tank}};
  ASSERT_TRUE(sides.count(wheel->Result()));
  EXPECT_EQ(scene.gauntlet->IsAmbush, sides.at(wheel->Result()));
  EXPECT_FALSE(battle->LeaveActive()) << "Fight is gone with the spin";
  ASSERT_TRUE(Until([&] { return Popup() != battle; }, 120)) << "the wheel closes the popup";
  EXPECT_TRUE(Until([&] { return scene.manager->InBattle; }, 60 * 10)) << "the battle was prepared";
}

// Camping the whole squad at a campsite turns the camping wheel: a Safe slot ends the night
// quietly; an Attacked one sets a monster battle up, whose popup follows the camp.
TEST_F(EventWheelTest, CampingTurnsTheCampingWheelAndAnAttackBringsABattle) {
  StartOnMap();
  std::map<WheelItem, int> nights;
  for (int seed = 1; seed <= 40 && !(nights[W::Attacked] && nights[W::Safe]); ++seed) {
    engine::Random::InitState(seed);
    auto* camp = dynamic_cast<UICampPopup*>(run.popups->Queue(GauntletNodeType::Camp, nullptr, nullptr));
    ASSERT_TRUE(camp);
    Frames(2);
    camp->OnClick_TeamHeal();
    UI_RandomWheel* wheel = camp->CampingWheel();
    ASSERT_TRUE(wheel);
    EXPECT_EQ(wheel->Kind(), WheelType::Camp);
    EXPECT_EQ(Counts(*wheel)[W::Attacked], 2);
    const WheelItem night = wheel->Result();
    ++nights[night];
    camp->OnClose_Clicked();
    Frames(2);
    auto* next = dynamic_cast<UIGauntletBattlePopup*>(Popup());
    if (night == W::Attacked) {
      ASSERT_TRUE(next) << "an attack brings a battle";
      EXPECT_EQ(next->Kind, GauntletNodeType::Monster);
      EXPECT_TRUE(next->Battle());
      run.popups->CloseCurrent(true);
      Frames(2);
    } else {
      EXPECT_FALSE(next) << "a safe night brings none";
    }
    EXPECT_FALSE(Popup());
  }
  EXPECT_GT(nights[W::Attacked], 0);
  EXPECT_GT(nights[W::Safe], 0);
}

// The squad stepping onto a corrupted node faces the corruption popup: it offers no way back
// before its wheel has turned, and only the wheel's result costs health. A rift still tears at
// every hero at once, without the popup.
TEST_F(EventWheelTest, AStepOntoACorruptedNodeOpensTheCorruptionWheel) {
  StartOnMap();
  auto reachable = [&]() -> UIGauntletNode* {
    for (UIGauntletNode* n : run.world->CurrentNode()->NeighborNodes())
      if (n->NodeState() == GauntletNodeState::Preview && !n->Blocked) return n;
    return nullptr;
  };
  UIGauntletNode* corrupted = reachable();
  ASSERT_TRUE(corrupted);
  corrupted->Corrupt(false, false);
  const std::vector<int> before = Health();
  corrupted->MoveToNode();
  ASSERT_TRUE(Until([&] { return dynamic_cast<UIGauntletCorruptionPopup*>(Popup()) != nullptr; }, 60 * 5));
  auto* popup = dynamic_cast<UIGauntletCorruptionPopup*>(Popup());
  Frames(30);
  EXPECT_TRUE(popup->MustSpin);
  EXPECT_FALSE(popup->LeaveButton->gameObject()->activeInHierarchy()) << "no way back from the corruption";
  popup->OnClose_Clicked();
  EXPECT_EQ(Popup(), popup);
  EXPECT_EQ(Health(), before) << "the step itself costs nothing";
  EXPECT_FALSE(corrupted->IsCorrupted) << "the step cleanses the node";
  popup->OnCorrupt_Clicked();
  UI_RandomWheel* wheel = popup->_wheel.get();
  ASSERT_TRUE(Until([&] { return !wheel->Spinning(); }, 60 * 4));
  const WheelItem result = wheel->Result();
  ClickUI(wheel->_closeButton->gameObject());
  ASSERT_TRUE(Until([&] { return !Popup(); }, 60));
  std::vector<int> after = before;
  if (result == W::Corruption)
    for (int& h : after) h -= UI_RandomWheel::CORRUPTED_LOST_HEALTH;
  EXPECT_EQ(Health(), after);

  ASSERT_TRUE(Until([&] { return run.world->MapInteractionON && !Popup(); }));
  UIGauntletNode* rift = reachable();
  ASSERT_TRUE(rift);
  rift->IsCorruptionRift = true;
  rift->MoveToNode();
  Frames(60 * 2);
  EXPECT_FALSE(dynamic_cast<UIGauntletCorruptionPopup*>(Popup())) << "a rift opens no popup";
  const int riftDamage = EconomyAsset::Get()->RIFT_DAMAGE;
  const std::vector<int> torn = Health();
  for (size_t i = 0; i < after.size(); ++i) EXPECT_EQ(torn[i], std::max(0, after[i] - riftDamage)) << i;
}

// The final island's boss popup and the final boss's short popup each load the final battle,
// a form of the final boss in the middle, and Fight starts it.
TEST_F(EventWheelTest, TheFinalBossPopupsLoadAndStartTheFinalBattle) {
  for (const bool shortPopup : {false, true}) {
    SCOPED_TRACE(shortPopup ? "the short popup" : "the boss popup");
    StartOnMap();
    UIGauntletNode* finalNode = FinalNode();
    ASSERT_TRUE(finalNode);
    BasePopup* popup = shortPopup ? run.popups->Queue_VekorBoss(finalNode)
                                  : run.popups->Queue(GauntletNodeType::Vekor, nullptr, finalNode);
    ASSERT_TRUE(popup);
    Frames(30);
    if (shortPopup) {
      auto* vekor = dynamic_cast<UIGauntletVekorBossPopup*>(popup);
      ASSERT_TRUE(vekor);
      ASSERT_TRUE(scene.gauntlet->GetCurrentBattle()) << "the battle is loaded as the popup shows";
      EXPECT_EQ(ShotFaults(popup->gameObject(), "vekor_boss"), std::vector<std::string>{});
      ClickUI(vekor->_fightBtn->gameObject());
    } else {
      auto* boss = dynamic_cast<UIGauntletBossPopup*>(popup);
      ASSERT_TRUE(boss);
      EXPECT_EQ(boss->ShownPanel(), 6);
      EXPECT_TRUE(boss->_vekorPopup->activeSelf());
      EXPECT_EQ(boss->_titleText->text(), Localizer::Get("BossPopup_Vekor_Title"));
      ClickUI(boss->_fightBtn->gameObject());
    }
    ASSERT_TRUE(scene.gauntlet->GetCurrentBattle());
    const std::shared_ptr<HeroAsset> middle = scene.gauntlet->GetCurrentBattle()->Middle;
    ASSERT_TRUE(middle);
    EXPECT_EQ(middle->name.rfind("Vekor", 0), 0u) << middle->name;
    EXPECT_EQ(scene.gauntlet->GetCurrentStage()->BattleType, BattleTypeID::FinalBoss);
    EXPECT_TRUE(Until([&] { return scene.manager->InBattle; }, 60 * 30)) << "the battle never started";
  }
}

// The final battle's boss popup, like a province boss's, waits behind the other popups queued
// with it: the squad sees the rest of the chain before the fight.
TEST_F(EventWheelTest, TheFinalBattlesPopupWaitsBehindTheOthers) {
  StartOnMap();
  BasePopup* first = run.popups->Queue(GauntletNodeType::Camp, nullptr, nullptr);
  ASSERT_EQ(Popup(), first);
  run.popups->Queue(GauntletNodeType::Vekor, nullptr, FinalNode());
  run.popups->Queue(GauntletNodeType::LootCache, nullptr, nullptr);
  first->Close();
  Frame();
  ASSERT_TRUE(Popup());
  EXPECT_EQ(Popup()->Kind, GauntletNodeType::LootCache);
  EXPECT_TRUE(dynamic_cast<UIGauntletBossPopup*>(run.popups->GetNextInQueue()));
}

}  // namespace
}  // namespace event_wheel_test
