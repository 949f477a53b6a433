// The damage-preview breakdown: a forecast line reads its name and its net damage with the minion,
// resistance and shield deductions in its school's colour (a burn, poison or hex word overriding the
// card's school), a line of no damage its description; views are reused between showings and the
// unused ones hidden; and in the first battle, resting the pointer on a hero shows its slot's lines
// and leaving hides them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/board_slot.h"
#include "board/hero_visual.h"
#include "campaign/first_battle_support.h"
#include "commands/command.h"
#include "foundation/assets/card_asset.h"
#include "foundation/localization/localizer.h"
#include "foundation/presentation/global_settings.h"
#include "ui/battle/damage_breakdown.h"

namespace {

using Line = PreviewDamage::DamageLog;

class DamageBreakdownTest : public first_battle_support::FirstBattleFixture {
 protected:
  void SetUp() override {
    FirstBattleFixture::SetUp();
    scene = BuildFirstBattle();
    for (int i = 0; i < 3600 && !(PlayersTurn() && Command::CommandQueue().empty()); ++i) Frame();
    ASSERT_TRUE(PlayersTurn());
    breakdown = run()->PreviewDamageView.get();
    ASSERT_TRUE(breakdown) << "the run scene has its breakdown";
    gs = GlobalSettings::Instance();
    ASSERT_TRUE(gs);
  }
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
  EXPECT_EQ(UIPreviewDamageEntry::TextOf(Hit(9, 0, 0, 4)),
            "Marsh Fang\n" + dmg + ": <color=" + neutral + ">5</color> (<color=" + neutral + ">9</color> - 4 " +
                Localizer::Get("PreviewDamage_Minion") + ")");
  EXPECT_EQ(UIPreviewDamageEntry::TextOf(Hit(6, 0, 0, 0)), "Marsh Fang\n" + dmg + ": <color=" + neutral + ">6</color>");
  EXPECT_EQ(UIPreviewDamageEntry::TextOf(Hit(0, 0, 0, 0)), "Marsh Fang\na bite") << "no numbers without damage";

  CardAsset voidCard;
  voidCard.comboType = ComboType::Void;
  Line line = Hit(5, 0, 0, 0);
  line.Card = &voidCard;
  EXPECT_EQ(UIPreviewDamageEntry::ColorOf(line), gs->TextColor_Dmg_Void());
  line.Description = "takes " + Localizer::Get("PreviewDamage_Burn");
  EXPECT_EQ(UIPreviewDamageEntry::ColorOf(line), gs->TextColor_Dmg_Elemental()) << "the burn word wins";
  line.Card = nullptr;
  line.Description.clear();
  line.Name = Localizer::Get("PreviewDamage_Poison");
  EXPECT_EQ(UIPreviewDamageEntry::ColorOf(line), gs->TextColor_Dmg_Nature());
}

TEST_F(DamageBreakdownTest, ViewsAreReusedAndTheUnusedHidden) {
  breakdown->Show(std::vector<Line>(7, Hit(4, 0, 0, 0)));
  ASSERT_EQ(breakdown->Entries().size(), 7u);
  std::vector<Line> five(5, Hit(4, 0, 0, 0));
  five[1].Used = false;
  breakdown->Show(five);
  EXPECT_EQ(breakdown->Entries().size(), 7u) << "no new view for a shorter showing";
  EXPECT_EQ(breakdown->Filled(), 5);
  std::vector<bool> shown;
  for (const auto& e : breakdown->Entries()) shown.push_back(e->gameObject()->activeSelf());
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
  for (const Line& l : hero->boardSlot()->PreviewDamage->Log()) used += l.Used;
  int shown = 0;
  for (const auto& e : breakdown->Entries()) shown += e->gameObject()->activeSelf();
  EXPECT_EQ(shown, used) << "one view per line the forecast uses";
  hero->Rollout_HideDamagePreviewDesc();
  EXPECT_FALSE(breakdown->Shown());
}

}  // namespace
