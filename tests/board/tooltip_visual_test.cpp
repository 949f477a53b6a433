// The tooltip panel of a card or an artifact: which entries each gets and in which order, what
// each entry records and says, the panel's size by its number of entries, and its fixed pool of
// entry objects. Texts are the shipped workbook's.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "board/tooltip_visual.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/ui/graphic.h"
#include "foundation/assets/artifact_asset.h"
#include "foundation/assets/asset_enums.h"
#include "foundation/assets/card_asset.h"
#include "foundation/banes/bane_asset.h"
#include "foundation/presentation/global_settings.h"
#include "support/app_fixture.h"
#include "support/checkout_paths.h"

namespace {

using TI = TooltipIcon;
using ST = StatusType;

// Fixture with one live panel on the shipped content. Load fills the panel the way a card does,
// and Icons and Statuses read back what the shown entries recorded, in order, so a test can
// compare whole lists.
class TooltipVisualTest : public test_support::AppTest {
 protected:
  void SetUp() override {
    engine::ApplicationOptions o;
    o.contentPath = SHARDLANE_CONTENT_DIR;
    OpenApp("shardlane_tooltips", o);
    // The panel makes its entries from a template found by name. This one carries only the two
    // text children that the tests read, and the name has to match the _tipTemplate set below.
    engine::Templates::Register("TestTipBox", [] {
      auto* go = engine::GameObject::Create("TipBox");
      auto* box = go->AddComponent<TooltipBoxVisual>();
      box->_descText = engine::GameObject::Create("Desc", go->transform())->AddComponent<engine::Text>();
      box->_flavorText = engine::GameObject::Create("Flavour", go->transform())->AddComponent<engine::Text>();
      return go;
    });
    auto* go = engine::GameObject::Create("Tooltips");
    // The object is switched off while the component is added, so the panel wakes with its
    // template name already in place. On an active object it would wake inside AddComponent,
    // before the name is set.
    go->SetActive(false);
    panel = go->AddComponent<TooltipVisual>();
    panel->_tipTemplate = "TestTipBox";
    go->SetActive(true);
  }
  void TearDown() override {
    // The list of active banes is static and outlives the fixture. Clearing it here also works
    // when an ASSERT has ended the test early, so no bane changes the texts of a later test.
    BaneAsset::ActiveBanes.clear();
    CloseApp();
  }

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
    // Entries are pooled, so those of the card before must be cleared first. The basic keywords
    // are loaded before the statuses, and the expected lists depend on that order.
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
    // The two lists run side by side: position n of each describes the same entry. An entry that
    // explains a plain keyword therefore has ST::None in the second list.
    std::vector<TI> icons;
    std::vector<ST> statuses;
  };
  auto card = [](auto&& set) {
    CardAsset c;
    set(c);
    return c;
  };
  // clang-format off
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
         // MeleeAOE is a range that takes no entry of its own, so whatever shows up here comes
         // from the status slots.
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
  // clang-format on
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
  // A Block entry is recorded as DamageTrue, so a later look for Block among the shown entries
  // finds nothing and a second entry is made.
  EXPECT_EQ(Icons(), (std::vector<TI>{TI::DamageTrue, TI::DamageTrue}));
  panel->LoadAnyStatusEffectIcon(ST::Burn);
  panel->LoadAnyStatusEffectIcon(ST::Burn);
  // Two block entries and a single Burn make three. Burn is recorded under its own status, so the
  // second request finds it and adds nothing.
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
  // Five entries still have the large scale of 1.2, and the sixth brings the panel down to 1.0, so
  // the limit lies between these two checks.
  EXPECT_FLOAT_EQ(panel->transform()->localScale().x, 1.2f);
  taken.push_back(panel->CreateNewTip());
  EXPECT_FLOAT_EQ(panel->transform()->localScale().x, 1.0f);
  for (int i = 6; i < 10; ++i) taken.push_back(panel->CreateNewTip());
  EXPECT_EQ(panel->_allTipBoxes.size(), 10u);
  EXPECT_EQ(panel->CreateNewTip(), taken.front()) << "the eleventh entry is the first again";
  // The scale is back to that of a short list, so going round the pool starts the count again
  // instead of carrying on to eleven.
  EXPECT_FLOAT_EQ(panel->transform()->localScale().x, 1.2f);
  panel->ClearAllTips();
  // An empty panel rests at 1.0, not at the 1.2 of a short list. The larger scale comes only with
  // the first entry.
  EXPECT_FLOAT_EQ(panel->transform()->localScale().x, 1.0f);
  EXPECT_TRUE(panel->ShownTips().empty());
  EXPECT_EQ(panel->_allTipBoxes.size(), 10u) << "the pool is made once";
  EXPECT_EQ(panel->ContentCount(), 10) << "no entry object made past the pool";
}

// A range or a targeting shape fills an entry with the keyword that explains it; one without a
// keyword leaves the entry as it was.
TEST_F(TooltipVisualTest, ARangeOrAShapeFillsItsKeywordsEntry) {
  struct Case {
    const char* what;
    std::function<bool(TooltipBoxVisual*)> fill;
    bool filled;
    TI icon;
    ST status;
  };
  // Declared outside the table because the last case's lambda captures it by reference and runs
  // only in the loop below.
  CardAsset row;
  row.affectedTargets = AffectedTargets::InARow;
  const std::vector<Case> cases = {
      {"adjacent reads as ranged", [&](TooltipBoxVisual* t) { return panel->LoadRangeTip(RangeType::Adjacent, t); },
       true, TI::Ranged, ST::None},
      {"an ally minion reads as the minion keyword",
       [&](TooltipBoxVisual* t) { return panel->LoadRangeTip(RangeType::RangedAllyMinion, t); }, true, TI::Minion,
       ST::Summon},
      {"melee area has no keyword", [&](TooltipBoxVisual* t) { return panel->LoadRangeTip(RangeType::MeleeAOE, t); },
       false, TI::Lob, ST::Burn},
      {"all of a type reads as all",
       [&](TooltipBoxVisual* t) { return panel->LoadTargetingTip(AffectedTargets::AllOfType, t); }, true, TI::All,
       ST::None},
      {"a line has no keyword",
       [&](TooltipBoxVisual* t) { return panel->LoadTargetingTip(AffectedTargets::InALine, t); }, false, TI::Lob,
       ST::Burn},
      {"a card's row reads as splash", [&](TooltipBoxVisual* t) { return panel->LoadTargetingTip(row, t); }, true,
       TI::Splash, ST::None},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    panel->ClearAllTips();
    TooltipBoxVisual* tip = panel->CreateNewTip();
    // The entry is filled with values that none of the ranges or shapes would write. A fill that
    // fails must leave all of them standing, and one that succeeds must replace each of them.
    panel->SetTooltip(tip, "Before", "", TI::Lob, false, ST::Burn);
    EXPECT_EQ(c.fill(tip), c.filled);
    EXPECT_EQ(tip->Icon, c.icon);
    EXPECT_EQ(tip->statusType, c.status);
    // The old text is gone exactly when the fill reported success, so the return value and the
    // entry cannot disagree.
    EXPECT_EQ(tip->_descText->text().find("Before") == std::string::npos, c.filled);
  }
}

TEST(TooltipDamageScripts, OnlyTheDamagingEffectClassesCount) {
  // The names are matched with their case, so "dealdamage" does not count. An Apply prefix is not
  // enough either: bleed and poison count as damage, shock does not.
  const std::pair<const char*, bool> cases[] = {
      {"DealDamage", true},           {"Effect_DealMissingHPPercentDamage", true},
      {"DealStealthDamageAll", true}, {"ComboFinisher_Void", true},
      {"ApplyBleed", true},           {"ApplyPoisonSplash", true},
      {"ApplyShock", false},          {"HealTarget", false},
      {"dealdamage", false},          {"", false},
  };
  for (const auto& [name, damaging] : cases) EXPECT_EQ(TooltipVisual::ValidateDamage(name), damaging) << name;
}

// An artifact says what it is (unless it is a hero's own or a boon), then its stats in a fixed
// order, the schools it empowers, the keywords and statuses its fields name and its flavour last.
// A stat or keyword without text of its own (Power) takes no entry, nor does a skipped field.
TEST_F(TooltipVisualTest, AnArtifactListsWhatItIsItsStatsSchoolsKeywordsStatusesAndFlavour) {
  using Stat = Artifact::Stat;
  ArtifactAsset art;
  // The stats are given out of order on purpose: Health stands third here and still has to come
  // out first. Power has no text, and ElementalPower shows up as its school and not as a stat.
  art.PassiveBonuses = {{Stat::VoidResistance}, {Stat::Power}, {Stat::Health}, {Stat::ElementalPower}};
  art.ProcTooltip = TI::ProcHit;     // explained, recording nothing
  art.ProcTooltip2 = TI::CardImage;  // skipped
  art.ExtraTooltip1 = ST::Burn;
  art.ExtraStatusTooltip2 = ST::Direct_Physical;  // skipped
  art.ExtraTooltip2 = TI::Echo;
  art.FlavorText = "Warm to the touch.";
  // In order these are Health, the void resistance, the elemental school, the hit keyword, Burn,
  // Echo and the flavour. Four of them record no icon, so the checks after the loop look at texts
  // and statuses to tell them apart.
  const std::vector<TI> entries = {TI::None, TI::None, TI::SchoolElemental, TI::None, TI::Burn, TI::Echo, TI::None};
  for (Artifact::Rarity rarity : {Artifact::Rarity::Rare, Artifact::Rarity::Boon, Artifact::Rarity::Hero}) {
    art.Rarity = rarity;
    panel->ClearAllTips();
    panel->LoadArtifactTooltip(art);
    std::vector<TI> expected = entries;
    if (rarity == Artifact::Rarity::Rare) expected.insert(expected.begin(), TI::Artifact);
    EXPECT_EQ(Icons(), expected) << EnumName(rarity, Artifact::RarityInfo());
  }
  // These are the entries of the last rarity in the loop, Hero, which has no leading artifact
  // entry. With Rare last there would be eight, and each index below would be one off.
  const std::vector<TooltipBoxVisual*> tips = panel->ShownTips();
  ASSERT_EQ(tips.size(), 7u);
  EXPECT_EQ(tips[3]->statusType, ST::None);
  EXPECT_EQ(tips[4]->statusType, ST::Burn);
  EXPECT_NE(tips[0]->_descText->text().find("Health"), std::string::npos) << tips[0]->_descText->text();
  EXPECT_EQ(tips.back()->_descText->text(), "") << "a flavour entry has no title";
  EXPECT_EQ(tips.back()->_flavorText->text(), "Warm to the touch.");
}

// A resistance entry names its school in the school's colour and the resistance that enemies get
// from the bane of resistances, as a plain number (0 without the bane).
TEST_F(TooltipVisualTest, AResistanceEntryCarriesItsSchoolsColourAndTheBanesValue) {
  TooltipBoxVisual* tip = panel->CreateNewTip();
  ASSERT_TRUE(panel->LoadTipArtifactInfo(Artifact::Stat::NatureResistance, tip));
  EXPECT_NE(tip->_descText->text().find(" 0%"), std::string::npos) << tip->_descText->text();
  auto bane = std::make_shared<BaneAsset>();
  bane->_effect = BaneAsset::ID::EnemiesReceiveResistances;
  bane->_valuePerRank = 5;
  bane->_maxRanks = 5;
  // Three ranks at 5 each give the 15% expected below.
  bane->CurrentRank(3);
  BaneAsset::ActiveBanes.push_back(bane);
  // The same entry is filled again, so the new text has to replace the one that said 0%.
  ASSERT_TRUE(panel->LoadTipArtifactInfo(Artifact::Stat::NatureResistance, tip));
  const std::string text = tip->_descText->text();
  EXPECT_NE(text.find(" 15%"), std::string::npos) << text;
  // A brace left in the text would mean that a placeholder of the workbook's sentence was not
  // filled in.
  EXPECT_EQ(text.find('{'), std::string::npos) << text;
  GlobalSettings* gs = GlobalSettings::Instance();
  ASSERT_TRUE(gs);
  EXPECT_NE(text.find(gs->TextColor_Dmg_Nature()), std::string::npos) << text;
  EXPECT_FALSE(panel->LoadTipArtifactInfo(Artifact::Stat::Agility, tip)) << "a stat without text fills nothing";
}

}  // namespace
