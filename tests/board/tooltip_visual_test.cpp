// The tooltip panel of a card: which entries a card gets and in which order, what each entry
// records, the panel's size by its number of entries, and its fixed pool of entry objects.

#include <gtest/gtest.h>

#include <vector>

#include "board/tooltip_visual.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/ui/graphic.h"
#include "foundation/assets/asset_enums.h"
#include "foundation/assets/card_asset.h"
#include "support/app_fixture.h"

namespace {

using TI = TooltipIcon;
using ST = StatusType;

class TooltipVisualTest : public test_support::AppTest {
 protected:
  void SetUp() override {
    OpenApp("shardlane_tooltips");
    engine::Templates::Register("TestTipBox", [] {
      auto* go = engine::GameObject::Create("TipBox");
      auto* box = go->AddComponent<TooltipBoxVisual>();
      box->_descText = engine::GameObject::Create("Desc", go->transform())->AddComponent<engine::Text>();
      return go;
    });
    auto* go = engine::GameObject::Create("Tooltips");
    go->SetActive(false);
    panel = go->AddComponent<TooltipVisual>();
    panel->_tipTemplate = "TestTipBox";
    go->SetActive(true);
  }
  void TearDown() override { CloseApp(); }

  std::vector<TI> Icons() const {
    std::vector<TI> out;
    for (TooltipBoxVisual* tip : panel->ShownTips()) out.push_back(tip->Icon);
    return out;
  }
  std::vector<ST> Statuses() const {
    std::vector<ST> out;
    for (TooltipBoxVisual* tip : panel->ShownTips()) out.push_back(tip->statusType);
    return out;
  }
  void Load(const CardAsset& card) {
    panel->ClearAllTips();
    panel->LoadBasicTips(card);
    panel->LoadStatusEffectTooltips(card);
  }
  TooltipVisual* panel = nullptr;
};

TEST_F(TooltipVisualTest, ACardListsItsSchoolRangeShapeKeywordsAndStatusesOnceEach) {
  struct Case {
    const char* what;
    CardAsset card;
    std::vector<TI> icons;
    std::vector<ST> statuses;
  };
  auto card = [](auto&& set) {
    CardAsset c;
    set(c);
    return c;
  };
  const std::vector<Case> cases = {
      {"school, range and a keyword in that order",
       card([](CardAsset& c) { c.comboType = ComboType::Arcana, c.rangeType = RangeType::Melee, c.Echo = true; }),
       {TI::SchoolArcana, TI::Melee, TI::Echo},
       {ST::None, ST::None, ST::None}},
      {"an enemy's card has no range",
       card([](CardAsset& c) { c.IsEnemy = true, c.rangeType = RangeType::Ranged; }), {}, {}},
      {"a range of all and a shape of all give one entry",
       card([](CardAsset& c) { c.rangeType = RangeType::AllEnemies, c.affectedTargets = AffectedTargets::All; }),
       {TI::All},
       {ST::None}},
      {"an area shape is explained by the splash entry",
       card([](CardAsset& c) { c.rangeType = RangeType::Ranged, c.affectedTargets = AffectedTargets::Adjacent; }),
       {TI::Ranged, TI::Splash},
       {ST::None, ST::None}},
      {"two slots of one status give two entries; a card image none",
       card([](CardAsset& c) {
         c.rangeType = RangeType::MeleeAOE, c.statusType = ST::Poison, c.statusType_Second = ST::Poison,
         c.statusType_Third = ST::CardImage;
       }),
       {TI::Poison, TI::Poison},
       {ST::Poison, ST::Poison}},
      {"a summon adds the minion entry, which records the summon",
       card([](CardAsset& c) { c.rangeType = RangeType::Self, c.statusType = ST::Summon; }),
       {TI::Self, TI::Minion},
       {ST::None, ST::Summon}},
      {"plain damage, magic or physical, and healing take no entry",
       card([](CardAsset& c) {
         c.rangeType = RangeType::MeleeAOE, c.statusType = ST::Direct_Magic, c.statusType_Second = ST::Direct_Physical,
         c.statusType_Third = ST::Direct_Healing;
       }),
       {},
       {}},
      {"keywords without text take no entry",
       card([](CardAsset& c) { c.rangeType = RangeType::MeleeAOE, c.Crafted = true, c.Bonus = true; }), {}, {}},
      {"an ultimate that names itself lists Ultimate once",
       card([](CardAsset& c) { c.rangeType = RangeType::MeleeAOE, c.TooltipExtra1 = TI::Ultimate, c.UltimateCost = 10; }),
       {TI::Ultimate},
       {ST::None}},
  };
  for (const Case& k : cases) {
    Load(k.card);
    EXPECT_EQ(Icons(), k.icons) << k.what;
    EXPECT_EQ(Statuses(), k.statuses) << k.what;
  }
}

TEST_F(TooltipVisualTest, TheBlockEntryRecordsTrueDamageSoBlockCanBeAskedTwice) {
  panel->ClearAllTips();
  panel->LoadAnyTooltipIcon(TI::Block);
  panel->LoadAnyTooltipIcon(TI::Block);
  EXPECT_EQ(Icons(), (std::vector<TI>{TI::DamageTrue, TI::DamageTrue}));
  panel->LoadAnyStatusEffectIcon(ST::Burn);
  panel->LoadAnyStatusEffectIcon(ST::Burn);
  EXPECT_EQ(Statuses().size(), 3u) << "a status shown once is not asked again";
  // A status without text of its own is named bare and records nothing.
  TooltipBoxVisual* tip = panel->CreateNewTip();
  panel->LoadTipInfo(ST::CardImage, tip);
  EXPECT_NE(tip->_descText->text().find("CardImage"), std::string::npos);
  EXPECT_EQ(tip->Icon, TI::None);
  EXPECT_EQ(tip->statusType, ST::None);
}

TEST_F(TooltipVisualTest, ThePanelShrinksFromTheSixthEntryAndItsPoolWrapsRound) {
  panel->ClearAllTips();
  std::vector<TooltipBoxVisual*> taken;
  for (int i = 0; i < 5; ++i) taken.push_back(panel->CreateNewTip());
  EXPECT_FLOAT_EQ(panel->transform()->localScale.x, 1.2f);
  taken.push_back(panel->CreateNewTip());
  EXPECT_FLOAT_EQ(panel->transform()->localScale.x, 1.0f);
  for (int i = 6; i < 10; ++i) taken.push_back(panel->CreateNewTip());
  EXPECT_EQ(panel->_allTipBoxes.size(), 10u);
  EXPECT_EQ(panel->CreateNewTip(), taken.front()) << "the eleventh entry is the first again";
  EXPECT_FLOAT_EQ(panel->transform()->localScale.x, 1.2f);
  panel->ClearAllTips();
  EXPECT_FLOAT_EQ(panel->transform()->localScale.x, 1.0f);
  EXPECT_TRUE(panel->ShownTips().empty());
  EXPECT_EQ(panel->_allTipBoxes.size(), 10u) << "the pool is made once";
}

}  // namespace
