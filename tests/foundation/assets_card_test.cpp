/*
 * Checks cards from loading through targeting queries, upgrades and conversion to artifacts. The
 * fixture installs a catalogue behind the CardFromName service and records upgrade events, so a
 * test can compare what a card returns with what was looked up and announced. Query tests that
 * need neither use plain cards without the fixture. Loading and conversion tests write JSON
 * resources first and then load them by path, directly or through the card.
 */
#include <map>

#include "assets_test_support.h"
#include "foundation/assets/artifact_asset.h"
#include "foundation/assets/card_asset.h"
#include "foundation/events/records_cards.h"

// clang-format off
namespace {

// An empty id asks for a new one, so two cards made with the same name still differ by ID.
std::shared_ptr<CardAsset> MakeCard(const std::string& name, const std::string& id = "") {
  auto c = std::make_shared<CardAsset>();
  c->name = name;
  c->ID = id.empty() ? NewGuid() : id;
  return c;
}

// A card catalogue as the game's one behaves: clones by name, and the default card's clone as the
// fallback when asked for one.
class CardAssetTest : public AssetsTest {
 protected:
  // Holds the originals. Tests that change an entry here change what later lookups clone.
  std::map<std::string, std::shared_ptr<CardAsset>> catalogue;
  std::shared_ptr<CardAsset> defaultCard = MakeCard("Default Card");
  // Counts calls to the CardFromName service, so a test can show that an answer needed no lookup.
  int lookups = 0;
  // The pointers are kept for identity checks and own nothing, so they must not be followed once
  // the cards are gone.
  struct Raised { void* sender; CardAsset* orignal; CardAsset* upgrade; };
  // clang-format on
  std::vector<Raised> upgrades;
  // Kept as a member because the same handler object is needed again to unsubscribe.
  EventCardUpgraded::Handler onUpgraded{[this](void* sender, EventCardUpgraded& e) {
    upgrades.push_back({sender, e.Orignal, e.Upgrade});
  }};

  // The handler captures this fixture, so it has to be removed before the fixture is destroyed;
  // otherwise a later upgrade would call into a dead object.
  void TearDown() override {
    EventCardUpgraded::Unsubcribe(onUpgraded);
    AssetsTest::TearDown();
  }

  void SetUp() override {
    AssetsTest::SetUp();
    for (auto name : {"Ember Bolt", "Ember Bolt+", "Stone Guard"}) catalogue[name] = MakeCard(name);
    // The plus card has no class of its own, so a class found on an upgrade must have come from
    // the card that was upgraded.
    catalogue["Ember Bolt+"]->heroClass = HeroClass::None;
    EventCardUpgraded::Subcribe(onUpgraded);
    // Handing out clones keeps the catalogue's entries apart from whatever the caller does to the
    // result. A miss gives the default card's clone or null, depending on the flag.
    AssetServices::Get().CardFromName = [this](const std::string& n, bool fallback) -> std::shared_ptr<CardAsset> {
      ++lookups;
      auto it = catalogue.find(n);
      if (it != catalogue.end()) return it->second->Clone();
      return fallback ? defaultCard->Clone() : nullptr;
    };
  }
};

TEST_F(CardAssetTest, LoadingFillsAnEmptyIdAndKeepsAnAuthoredOne) {
  Write("Cards/Fresh", R"({"type": "CardAsset", "APCost": 2})");
  Write("Cards/Authored", R"({"type": "CardAsset", "ID": "7d1c2a40-5b9e-4e61-9a43-0c8f6e2b1a01"})");
  auto fresh = engine::Resources::Load<CardAsset>("Cards/Fresh");
  ASSERT_TRUE(fresh);
  // A GUID in text form has 32 hex digits and four hyphens, which makes 36 characters. The first
  // hyphen is at index 8, and index 14 holds the version digit, 4 for a random one.
  EXPECT_EQ(fresh->ID.size(), 36u);
  EXPECT_EQ(fresh->ID[8], '-');
  EXPECT_EQ(fresh->ID[14], '4');
  EXPECT_FLOAT_EQ(fresh->CastingTime, 0.5f);
  EXPECT_EQ(fresh->heroClass, HeroClass::None);
  auto authored = engine::Resources::Load<CardAsset>("Cards/Authored");
  ASSERT_TRUE(authored);
  EXPECT_EQ(authored->ID, "7d1c2a40-5b9e-4e61-9a43-0c8f6e2b1a01");

  // A clone is a separate object that keeps the ID, so Equals holds between the two although their
  // addresses differ. The name comes from the last part of the resource path.
  auto copy = authored->Clone();
  EXPECT_NE(copy.get(), authored.get());
  EXPECT_EQ(copy->ID, authored->ID);
  EXPECT_EQ(copy->name, "Authored");
  EXPECT_TRUE(copy->Equals(*authored));
  EXPECT_FALSE(fresh->Equals(*authored));
}

TEST_F(CardAssetTest, MalformedFieldsAreReportedWithFileAndFieldAndTheRestLoads) {
  Write("Cards/Broken", R"({"type": "CardAsset", "APCost": "two", "rangeType": "Sideways",
                            "TargetBoardSlots": ["HeroSelf", "Nowhere"], "Description": "Still here"})");
  auto card = engine::Resources::Load<CardAsset>("Cards/Broken");
  ASSERT_TRUE(card);
  EXPECT_EQ(card->Description, "Still here");
  // A field that cannot be read ends up at 0 or the Self range here instead of failing the whole
  // load, and each bad field is logged once.
  EXPECT_EQ(card->APCost, 0);
  EXPECT_EQ(card->rangeType, RangeType::Self);
  EXPECT_EQ(Errors("Broken.json: APCost"), 1) << ErrorText();
  EXPECT_EQ(Errors("Broken.json: rangeType"), 1) << ErrorText();
  EXPECT_EQ(Errors("Nowhere"), 1) << ErrorText();
}

TEST_F(CardAssetTest, EnumsAndFlagsReadByNameOrNumber) {
  Write("Cards/Named", R"({"type": "CardAsset", "heroClass": "Mage", "comboType": "Void", "CastTurn": "Long",
                           "EquipmentRarity": "Legendary", "statusType": "Blight", "TooltipExtra1": "Upgrade",
                           "TargetBoardSlots": ["EnemyHeroLeft", "AllEnemySummons"]})");
  // The number is the same mask as the two names above: EnemyHeroLeft is 512 and AllEnemySummons
  // is 16384, which add up to 16896.
  Write("Cards/Numbered", R"({"type": "CardAsset", "heroClass": 4, "TargetBoardSlots": 16896})");
  auto named = engine::Resources::Load<CardAsset>("Cards/Named");
  auto numbered = engine::Resources::Load<CardAsset>("Cards/Numbered");
  ASSERT_TRUE(named && numbered);
  EXPECT_EQ(named->heroClass, HeroClass::Mage);
  EXPECT_EQ(named->comboType, ComboType::Void);
  EXPECT_EQ(named->CastTurn, CastTurn::Long);
  EXPECT_EQ(named->EquipmentRarity, Artifact::Rarity::Legendary);
  EXPECT_EQ(named->statusType, StatusType::Blight);
  EXPECT_EQ(named->TooltipExtra1, TooltipIcon::Upgrade);
  EXPECT_EQ(named->TargetBoardSlots, 512 | 16384);
  EXPECT_EQ(numbered->heroClass, HeroClass::Mage);
  EXPECT_EQ(numbered->TargetBoardSlots, named->TargetBoardSlots);
  EXPECT_EQ(Errors(), 0) << ErrorText();
  EXPECT_EQ(named->ToString(), "Legendary Named");
}

TEST(CardAssetQueries, RangeTests) {
  // At most one of the three answers is true in each row. Ranges aimed at allies count as
  // RangedAlly and not as Ranged, while Self, Minion and Adjacent match none of them.
  struct Case {
    RangeType range;
    bool ranged, rangedAlly, melee;
  };
  // clang-format off
  const Case cases[] = {
      {RangeType::Self, false, false, false},           {RangeType::Melee, false, false, true},
      {RangeType::Ranged, true, false, false},          {RangeType::MeleeAOE, false, false, true},
      {RangeType::RangedAOE, true, false, false},       {RangeType::RangedAlly, false, true, false},
      {RangeType::Minion, false, false, false},         {RangeType::AllAllyHeroes, false, true, false},
      {RangeType::AllEnemyHeroes, true, false, false},  {RangeType::RangedAllyHeroes, false, true, false},
      {RangeType::Adjacent, false, false, false},       {RangeType::AllEnemies, true, false, false},
      {RangeType::RangedAllyMinion, false, true, false},
  };
  // clang-format on
  for (const auto& c : cases) {
    CardAsset card;
    card.rangeType = c.range;
    SCOPED_TRACE(static_cast<int>(c.range));
    EXPECT_EQ(card.IsRanged(), c.ranged);
    EXPECT_EQ(card.IsRangedAlly(), c.rangedAlly);
    EXPECT_EQ(card.IsMelee(), c.melee);
  }
}

TEST(CardAssetQueries, BoardTargetingMasks) {
  using B = BoardTargeting;
  // Combines slots with a bitwise or, as a loaded card's list of slot names is combined.
  auto mask = [](std::initializer_list<B> flags) {
    int m = 0;
    for (B f : flags) m |= static_cast<int>(f);
    return m;
  };
  struct Case {
    int slots;
    bool myBoard, enemyBoard, onlyEnemyMinions, enemyMinions, enemyHeroes, myHeroes, selfHero, onlyMyMinions;
  };
  // The columns follow the order of the fields above. With no slots set, the "only enemy minions"
  // query still holds, because it checks that other slots are absent. The AllAllyHeros row answers
  // yes for the self hero but no for TargetsMyBoardHeros, unlike the row for the single HeroSelf
  // slot, which answers yes to both. In the last row a summon and a hero are both targeted, so
  // "only" fails while the two plain enemy queries hold.
  const Case cases[] = {
      {0, false, false, true, false, false, false, false, false},
      {mask({B::HeroSelf}), true, false, false, false, false, true, true, false},
      {mask({B::AllyHeroRight}), true, false, false, false, false, true, false, false},
      {mask({B::AllySummonFront}), true, false, false, false, false, false, false, true},
      {mask({B::EnemySummonLeft}), false, true, true, true, false, false, false, false},
      {mask({B::EnemyHeroFront}), false, true, false, false, true, false, false, false},
      {mask({B::AllEnemyHeros}), false, true, false, false, true, false, false, false},
      {mask({B::AllAllyHeros}), true, false, false, false, false, false, true, false},
      {mask({B::AllEnemySummons}), false, true, true, true, false, false, false, false},
      // Outside the tested set of "only enemy minions", so that query holds for it.
      {mask({B::AllAllySummons}), true, false, true, false, false, false, false, true},
      {mask({B::EnemySummonFront, B::EnemyHeroFront}), false, true, false, true, true, false, false, false},
  };
  for (const auto& c : cases) {
    CardAsset card;
    card.TargetBoardSlots = c.slots;
    SCOPED_TRACE(c.slots);
    EXPECT_EQ(card.TargetsMyBoard(), c.myBoard);
    EXPECT_EQ(card.TargetsEnemyBoard(), c.enemyBoard);
    EXPECT_EQ(card.TargetsOnlyEnemyMinons(), c.onlyEnemyMinions);
    EXPECT_EQ(card.TargetsEnemyMinons(), c.enemyMinions);
    EXPECT_EQ(card.TargetsEnemyHeroes(), c.enemyHeroes);
    EXPECT_EQ(card.TargetsMyBoardHeros(), c.myHeroes);
    EXPECT_EQ(card.TargetsMyBoardSelfHero(), c.selfHero);
    EXPECT_EQ(card.TargetsOnlyMyMinons(), c.onlyMyMinions);
    // The four "all" queries each depend on a single bit, so their expected values are taken from
    // the mask itself. For AllEnemySummons, 16384, only the last of them is true.
    EXPECT_EQ(card.TargetsMyBoardAllHeros(), (c.slots & 8192) != 0);
    EXPECT_EQ(card.TaragetsEnemyBoardAllHeros(), (c.slots & 4096) != 0);
    EXPECT_EQ(card.TargetsMyBoardAllSummons(), (c.slots & 32768) != 0);
    EXPECT_EQ(card.TargetsEnemyBoardAllSummons(), (c.slots & 16384) != 0);
    // No row sets every slot, so this stays false throughout.
    EXPECT_FALSE(card.TargetsAllBoardSlots());
  }
}

TEST(CardAssetQueries, CrowdControlAndComboNeedTheirExactNames) {
  CardAsset card;
  EXPECT_FALSE(card.IsCC());
  // One matching ability script is enough, even in the third slot.
  card.AbilityScriptName_Third = "InterruptCast";
  EXPECT_TRUE(card.IsCC());
  // This name begins with the matching one but must not count, so the comparison has to cover the
  // whole name and not a prefix.
  card.AbilityScriptName_Third = "InterruptCastIfCombo";
  EXPECT_FALSE(card.IsCC());

  // Without its own combo condition a card never combos, whatever the target says.
  CardAsset::ComboActiveOn = [](ICharacter*) { return true; };
  // Serves as a non-null token. The hook ignores its argument, and this works only as long as
  // CanCombo does not read through the pointer.
  auto* someone = reinterpret_cast<ICharacter*>(&card);
  for (ComboType t : {ComboType::None, ComboType::Elemental, ComboType::Arcane}) {
    card.comboEffect = t;
    EXPECT_FALSE(card.CanCombo(someone));
  }
  card.comboEffect = ComboType::Combo;
  EXPECT_TRUE(card.CanCombo(someone));
  EXPECT_FALSE(card.CanCombo(nullptr));
  // The hook is static and would outlive this test, so it is cleared here. Without a hook the
  // answer is no, even for a card with the right combo effect.
  CardAsset::ComboActiveOn = nullptr;
  EXPECT_FALSE(card.CanCombo(someone));
}

TEST_F(CardAssetTest, UpgradeAnswersACopyOfThePlusCardWithTheCallersClass) {
  auto bolt = catalogue["Ember Bolt"];
  // This is the catalogue's own object and not a clone, so the change is made to the original.
  bolt->heroClass = HeroClass::Mage;
  auto up = bolt->Upgrade();
  ASSERT_TRUE(up);
  EXPECT_EQ(up->name, "Ember Bolt+");
  EXPECT_EQ(up->ID, catalogue["Ember Bolt+"]->ID);
  // The result shares the plus card's ID but is another object, so giving it the Mage class leaves
  // the catalogue's card at None.
  EXPECT_NE(up.get(), catalogue["Ember Bolt+"].get());
  EXPECT_EQ(up->heroClass, HeroClass::Mage);
  EXPECT_EQ(catalogue["Ember Bolt+"]->heroClass, HeroClass::None);
  ASSERT_EQ(upgrades.size(), 1u);
  // The sender and the original are both the card that was upgraded, and the event carries the
  // very object that the caller receives.
  EXPECT_EQ(upgrades[0].sender, bolt.get());
  EXPECT_EQ(upgrades[0].orignal, bolt.get());
  EXPECT_EQ(upgrades[0].upgrade, up.get());

  // An upgraded card is its own upgrade: the same object, no lookup, no event.
  lookups = 0;
  // Shared pointers compare by address, so a clone with equal fields would fail here.
  EXPECT_EQ(up->Upgrade(), up);
  EXPECT_EQ(lookups, 0);
  EXPECT_EQ(upgrades.size(), 1u);
}

// The catalogue's fallback must not turn "no upgrade" into the default card.
TEST_F(CardAssetTest, CardWithoutUpgradeGetsNoDefaultCardStandIn) {
  auto guard = catalogue["Stone Guard"];
  EXPECT_EQ(guard->Upgrade(), nullptr);
  EXPECT_TRUE(upgrades.empty());
  EXPECT_EQ(guard->GetUpgradedID(), "");
  EXPECT_FALSE(guard->HasUpgrade());
  // Two of the three calls above log the miss and one stays silent.
  EXPECT_EQ(Errors("No upgrade card found for Stone Guard"), 2) << ErrorText();
}

TEST_F(CardAssetTest, UpgradeAndDowngradeLookups) {
  catalogue["Twin Strike"] = MakeCard("Twin Strike");
  struct Case {
    std::string name;
    bool hasUpgrade, hasDowngrade;
    std::string upgradedId, downgradedId;
  };
  const Case cases[] = {
      {"Ember Bolt", true, false, catalogue["Ember Bolt+"]->ID, catalogue["Ember Bolt"]->ID},
      {"Ember Bolt+", false, true, "", catalogue["Ember Bolt"]->ID},
      // Every "+" goes, not only the last one.
      {"Twin+ Strike+", false, true, "", catalogue["Twin Strike"]->ID},
      {"Stone Guard", false, false, "", catalogue["Stone Guard"]->ID},
      {"Lost Card+", false, false, "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The card gets a fresh ID, so an expected ID can only have come from the catalogue entry
    // found by name and not from the card itself.
    auto card = MakeCard(c.name);
    EXPECT_EQ(card->HasUpgrade(), c.hasUpgrade);
    EXPECT_EQ(card->HasDowngrade(), c.hasDowngrade);
    EXPECT_EQ(card->GetUpgradedID(), c.upgradedId);
    EXPECT_EQ(card->GetDowngradedID(), c.downgradedId);
  }
  // Both downgrade queries miss for this card, but only one of them logs it.
  EXPECT_EQ(Errors("No downgrade card found for Lost Card+"), 1) << ErrorText();
}

TEST_F(CardAssetTest, ToArtifactPrefersTheSameNamedArtifact) {
  auto charm = std::make_shared<ArtifactAsset>();
  charm->name = "Ember Bolt";
  charm->ID = "artifact-id";
  // The lambda refers to a local of this test, so the service may be called only while the test
  // body runs.
  AssetServices::Get().ArtifactFromName = [&](const std::string& n) { return n == charm->name ? charm : nullptr; };
  auto view = catalogue["Ember Bolt"]->ToArtifact();
  ASSERT_TRUE(view);
  // The caller gets a copy that carries the artifact's ID, so changing the view leaves the found
  // artifact alone. No EmptyArtifact is written here, as this route does without it.
  EXPECT_NE(view.get(), charm.get());
  EXPECT_EQ(view->ID, "artifact-id");
}

TEST_F(CardAssetTest, ToArtifactWithoutTheEmptyArtifactIsAnError) {
  EXPECT_EQ(catalogue["Ember Bolt"]->ToArtifact(), nullptr);
  EXPECT_EQ(Errors("EmptyArtifact"), 2) << ErrorText();  // the loader's entry and ours
}

TEST_F(CardAssetTest, ToArtifactFillsACopyOfTheEmptyArtifact) {
  // The card has no tier to pass on, so finding Two on the result shows that it was copied from
  // this resource.
  Write("EmptyArtifact", R"({"type": "ArtifactAsset", "Tier": "Two"})");
  auto skin = std::make_shared<CardSkinAsset>();
  skin->ID = "skin-of-bolt";
  // The skin is found by "s1" but has another ID, which tells apart copying the card's
  // DefaultSkinID and using the ID of the skin that was found.
  AssetServices::Get().CardSkin = [&](const std::string& id, const std::string&) {
    return id == "s1" ? skin : nullptr;
  };
  auto bolt = catalogue["Ember Bolt"];
  bolt->_nameKey = "Card_EmberBolt_Name";
  bolt->Description = "Deal 6 damage.";
  bolt->DefaultSkinID = "s1";
  bolt->heroClass = HeroClass::Mage;
  bolt->EquipmentRarity = Artifact::Rarity::Rare;
  bolt->comboType = ComboType::Elemental;
  bolt->statusType = StatusType::Burn;
  bolt->statusType_Third = StatusType::Stun;
  bolt->TooltipExtra2 = TooltipIcon::Ranged;
  AssetServices::Get().Localize = [](const std::string& key) { return "<" + key + ">"; };

  auto a = bolt->ToArtifact();
  ASSERT_TRUE(a);
  EXPECT_EQ(a->name, "<Card_EmberBolt_Name>");
  EXPECT_EQ(a->ID, bolt->ID);
  // The artifact refers to this very card and not to a clone.
  EXPECT_EQ(a->ActiveCard.get(), bolt);
  EXPECT_EQ(a->SkinID, "skin-of-bolt");
  EXPECT_EQ(a->Class, HeroClass::Mage);
  EXPECT_EQ(a->Rarity, Artifact::Rarity::Rare);
  EXPECT_EQ(a->School, ComboType::Elemental);
  // The tooltip numbers are shifted by one against the card's fields: the first status goes to
  // slot 2, the third to slot 4, and the second extra icon to slot 3.
  EXPECT_EQ(a->ExtraStatusTooltip2, StatusType::Burn);
  EXPECT_EQ(a->ExtraStatusTooltip4, StatusType::Stun);
  EXPECT_EQ(a->ExtraTooltip3, TooltipIcon::Ranged);
  EXPECT_EQ(a->Tier, Artifact::Tier::Two);
  // The description has no key here, so it comes back without the angle brackets that Localize
  // would add.
  EXPECT_EQ(a->Localized_Description(), "Deal 6 damage.");
  // The resource itself is untouched.
  EXPECT_EQ(engine::Resources::Load<ArtifactAsset>("EmptyArtifact")->ActiveCard.get(), nullptr);
}

}  // namespace
