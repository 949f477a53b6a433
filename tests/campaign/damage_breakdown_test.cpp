// The damage-preview breakdown: a forecast line reads its name and its net damage with the minion,
// resistance and shield deductions in its school's colour (a burn, poison or hex word overriding the
// card's school), a line of no damage its description; views are reused between showings and the
// unused ones hidden; and in the first battle, resting the pointer on a hero shows its slot's lines
// and leaving hides them. The party's shared health bar clamps, ignores refreshing heals, shows the
// forecast in red, lists its living heroes' forecast lines (damage over time first) and lives once.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/board_slot.h"
#include "board/hero_visual.h"
#include "campaign/first_battle_support.h"
#include "commands/command.h"
#include "engine/ui/graphic.h"
#include "foundation/assets/card_asset.h"
#include "foundation/events/records_campaign.h"
#include "foundation/localization/localizer.h"
#include "foundation/presentation/global_settings.h"
#include "foundation/types/combat_types.h"
#include "ui/battle/damage_breakdown.h"
#include "ui/battle/team_health.h"

namespace {

using Line = PreviewDamage::DamageLog;

// Checks the breakdown at three depths, all on one battle that SetUp has run forward to the
// player's turn. Hand-made lines go straight to the static text and colour functions, then through
// Show() to the pooled views, and finally the forecasts that the battle itself wrote into the hero
// slots are read back through a hero and through a TeamHealth bar built by the test. Expected
// counts for those real forecasts are computed from the slots' logs, so they follow whatever the
// enemies have planned. The breakdown is a single shared instance, so each showing replaces the
// one before it.
class DamageBreakdownTest : public first_battle_support::FirstBattleFixture {
 protected:
  void SetUp() override {
    FirstBattleFixture::SetUp();
    scene = BuildFirstBattle();
    // Waits for the queued commands to run out as well as for the turn to come. The frame limit
    // turns a battle that never gets there into a failed assertion below instead of an endless
    // loop.
    for (int i = 0; i < 3600 && !(PlayersTurn() && Command::CommandQueue().empty()); ++i) Frame();
    ASSERT_TRUE(PlayersTurn());
    breakdown = UIPreviewDamageBreakdown::Instance();
    ASSERT_TRUE(breakdown) << "the run scene has its breakdown";
    gs = GlobalSettings::Instance();
    ASSERT_TRUE(gs);
  }
  // The three deductions are passed as positive amounts and the net is left to the code under
  // test. Armor is what the text calls the shield part, so Hit(12, 3, 2, 0) reads 12 - 2 - 3 = 7,
  // with resistance printed before shield.
  static Line Hit(int damage, int armor, int resistance, int minion) {
    Line l;
    l.Used = true;
    l.Name = "Marsh Fang";
    l.Description = "a bite";
    l.Damage = damage;
    l.Armor = armor;
    l.Resistance = resistance;
    l.MinionProtection = minion;
    return l;
  }
  UIPreviewDamageBreakdown* breakdown = nullptr;
  GlobalSettings* gs = nullptr;
};

TEST_F(DamageBreakdownTest, ALineReadsItsNetDamageWithItsDeductionsInItsSchoolsColour) {
  const std::string neutral = UIPreviewDamageEntry::TextColor_Neutral;
  const std::string dmg = Localizer::Get("PreviewDamage_Damage");
  EXPECT_EQ(UIPreviewDamageEntry::TextOf(Hit(12, 3, 2, 0)),
            "Marsh Fang\n" + dmg + ": <color=" + neutral + ">7</color> (<color=" + neutral + ">12</color> - 2 " +
                Localizer::Get("PreviewDamage_Resist") + " - 3 " + Localizer::Get("PreviewDamage_Shield") + ")");
  // Only deductions above zero are printed: here 9 - 4 = 5 names the minion alone, and with none
  // at all the bracket with the gross damage disappears too.
  EXPECT_EQ(UIPreviewDamageEntry::TextOf(Hit(9, 0, 0, 4)), "Marsh Fang\n" + dmg + ": <color=" + neutral +
                                                               ">5</color> (<color=" + neutral + ">9</color> - 4 " +
                                                               Localizer::Get("PreviewDamage_Minion") + ")");
  EXPECT_EQ(UIPreviewDamageEntry::TextOf(Hit(6, 0, 0, 0)), "Marsh Fang\n" + dmg + ": <color=" + neutral + ">6</color>");
  EXPECT_EQ(UIPreviewDamageEntry::TextOf(Hit(0, 0, 0, 0)), "Marsh Fang\na bite") << "no numbers without damage";

  CardAsset voidCard;
  voidCard.comboType = ComboType::Void;
  Line line = Hit(5, 0, 0, 0);
  line.Card = &voidCard;
  EXPECT_EQ(UIPreviewDamageEntry::ColorOf(line), gs->TextColor_Dmg_Void());
  // The void card is still attached here, so the elemental colour can only come from the word in
  // the description.
  line.Description = "takes " + Localizer::Get("PreviewDamage_Burn");
  EXPECT_EQ(UIPreviewDamageEntry::ColorOf(line), gs->TextColor_Dmg_Elemental()) << "the burn word wins";
  line.Card = nullptr;
  // The burn word has to go before the poison case, or the line would hold both words. This case
  // also shows that the name is searched, not just the description.
  line.Description.clear();
  line.Name = Localizer::Get("PreviewDamage_Poison");
  EXPECT_EQ(UIPreviewDamageEntry::ColorOf(line), gs->TextColor_Dmg_Nature());
}

TEST_F(DamageBreakdownTest, ViewsAreReusedAndTheUnusedHidden) {
  breakdown->Show(std::vector<Line>(7, Hit(4, 0, 0, 0)));
  ASSERT_EQ(breakdown->Entries().size(), 7u);
  std::vector<Line> five(5, Hit(4, 0, 0, 0));
  // An unused line keeps its place in the list: its view is hidden and the lines after it do not
  // move up.
  five[1].Used = false;
  breakdown->Show(five);
  EXPECT_EQ(breakdown->Entries().size(), 7u) << "no new view for a shorter showing";
  // Filled() counts the lines handed over, including the unused one, so it is 5 although only four
  // views are visible.
  EXPECT_EQ(breakdown->Filled(), 5);
  std::vector<bool> shown;
  for (const auto& e : breakdown->Entries()) shown.push_back(e->gameObject()->activeSelf());
  // View 1 belongs to the unused line; views 5 and 6 are left from the showing of seven and have
  // no line this time.
  EXPECT_EQ(shown, (std::vector<bool>{true, false, true, true, true, false, false}));
  breakdown->Hide();
  EXPECT_FALSE(breakdown->Shown());
}

TEST_F(DamageBreakdownTest, RestingOnAHeroShowsItsSlotsForecast) {
  HeroVisual* hero = scene.local.hero[0];
  ASSERT_TRUE(hero && hero->boardSlot() && hero->boardSlot()->PreviewDamage);
  hero->Rollover_ShowDamagePreviewDesc();
  EXPECT_TRUE(breakdown->Shown());
  int used = 0;
  // Used is a bool added as 0 or 1. The log can hold unused lines, so its size would not be the
  // number of visible views.
  for (const Line& l : hero->boardSlot()->PreviewDamage->Log()) used += l.Used;
  int shown = 0;
  // Counts active views instead of taking the size of Entries(), which also includes hidden ones
  // kept for reuse.
  for (const auto& e : breakdown->Entries()) shown += e->gameObject()->activeSelf();
  EXPECT_EQ(shown, used) << "one view per line the forecast uses";
  hero->Rollout_HideDamagePreviewDesc();
  EXPECT_FALSE(breakdown->Shown());
}

TEST_F(DamageBreakdownTest, ThePartysHealthBarClampsForecastsAndListsItsLivingHeroesLines) {
  engine::GameObject* bar = engine::GameObject::Create("TeamHealth", scene.root->transform());
  auto* health = bar->AddComponent<TeamHealth>();
  // The label is assigned by hand because this bar is assembled in code; the forecast text is read
  // from it further down.
  health->_lbl = engine::GameObject::Create("Label", bar->transform())->AddComponent<engine::Text>();
  Frame();
  ASSERT_EQ(TeamHealth::Instance(), health);
  EXPECT_EQ(health->Max(), 100);
  EXPECT_EQ(health->Current(), 100);
  std::vector<int> raised;
  // Subscribed only after the starting health has been checked, so the list begins with the
  // SetHealth(80) below.
  EventTeamHealthChanged::Subcribe(
      EventTeamHealthChanged::Handler([&](void*, EventTeamHealthChanged& e) { raised.push_back(e.Current); }));
  health->SetHealth(80);
  // 80 - 150 would be -70, and the bar stops at 0. The event carries the clamped value, which is
  // the second entry in the list.
  health->Damage(DamageSource::Direct, ComboType::None, 150, 0);
  EXPECT_EQ(health->Current(), 0);
  health->Heal(HealType::Refresh, 40, 0);
  EXPECT_EQ(health->Current(), 0) << "a refreshing heal changes nothing";
  health->Heal(HealType::Direct, 30, 0);
  // Sets the value the bar already has, which gives the second 30 in the list. The refreshing heal
  // above adds no entry, so five calls make four events.
  health->SetHealth(30);
  EXPECT_EQ(raised, (std::vector<int>{80, 0, 30, 30})) << "raised on every set, also unchanged";
  health->PreviewDamage(scene.local.hero[0], 12);
  // A second hero's forecast of 0 leaves the total at -12. The forecast is only displayed: the
  // label still starts with the real health of 30.
  health->PreviewDamage(scene.local.hero[1], 0);
  EXPECT_EQ(health->_lbl->text(), "30 <color=#FF3737>-12");
  health->SetReduce_Max(20);
  EXPECT_EQ(health->Max(), 100) << "the maximum stays 100";

  // The forecast of the living heroes' slots, damage over time first; a downed hero's is left out.
  auto expected = [&](HeroVisual* skip) {
    // Rebuilds the list from the slots, independently of the bar. Unused lines are kept, because
    // Filled() counts them as well.
    std::vector<Line> lines;
    for (HeroVisual* hero : scene.local.hero) {
      if (hero == skip || !hero->boardSlot() || !hero->boardSlot()->PreviewDamage) continue;
      for (const Line& l : hero->boardSlot()->PreviewDamage->Log()) {
        if (l.Type == Line::TypeID::DoT) lines.insert(lines.begin(), l);
        else lines.push_back(l);
      }
    }
    return lines;
  };
  engine::PointerEventData pointer;
  health->OnPointerEnter(pointer);
  EXPECT_TRUE(breakdown->Shown());
  EXPECT_EQ(breakdown->Filled(), static_cast<int>(expected(nullptr).size()));
  HeroVisual* downed = scene.local.hero[0];
  downed->SetState(HeroState::Dead);
  // Called again after the hero goes down so that the lines are gathered anew; the pointer has not
  // left the bar in between.
  health->ShowPreviewDamage();
  EXPECT_EQ(breakdown->Filled(), static_cast<int>(expected(downed).size()));
  health->OnPointerExit(pointer);
  EXPECT_FALSE(breakdown->Shown());

  // Held by a Ref, which tests false once its object is destroyed, so the check below can see the
  // removal without touching a dead object.
  engine::Ref<engine::GameObject> second = engine::GameObject::Create("SecondBar", scene.root->transform());
  second->AddComponent<TeamHealth>();
  Frame();
  EXPECT_EQ(TeamHealth::Instance(), health) << "the first bar stays the one";
  EXPECT_FALSE(second) << "the second removes itself";
}

}  // namespace
