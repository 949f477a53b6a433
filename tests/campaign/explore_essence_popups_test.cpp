// The explore and essence popups on the run scene: an explore node's find is drawn and granted
// when its popup shows (gold below a third of the draws, then health, a consumable or province
// stones, nothing at exactly 1) and shown on the menu bar when it closes; the essence gem's popup
// names its tier and the super-elite, sends its gem to the menu bar as it fades and brings its
// reward; the essence reward offers each hero only the boons
// it can still take and gives one reward only. At 1280 x 720 their texts can be read
// (screenshots/explore_*.png and essence_*.png in the build folder under SDL's dummy video driver).

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "battle/hero_artifacts.h"
#include "board/hero_visual.h"
#include "campaign/items/inventory.h"
#include "campaign/world_map_support.h"
#include "engine/core/strings.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "foundation/assets/artifact_asset.h"
#include "foundation/assets/economy_asset.h"
#include "foundation/assets/gauntlet_item.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/localization/localizer.h"
#include "foundation/presentation/global_settings.h"
#include "persistence/profiles.h"
#include "support/screen_readability.h"
#include "ui/collection/card_companions.h"
#include "ui/map/menu_bar.h"
#include "ui/map/traveler_changes.h"
#include "ui/popups/essence_popups.h"
#include "ui/popups/explore_popup.h"
#include "ui/widgets/consumable_card.h"

namespace explore_essence_popups_test {
namespace {

using T = GauntletNodeType;
using Cmd = KeyboardShortcuts::Commands;
using Explore = UIGauntletExplorePopup;
using Type = UIGauntletExplorePopup::ExploreType;

class ExploreEssenceTest : public world_map_support::RunSceneFixture {
 protected:
  std::vector<HeroVisual*> Heroes() const { return scene.gauntlet->AllyHeroes(); }
  // Every hero 30 below its maximum, so that a heal shows.
  void Hurt() {
    for (HeroVisual* h : Heroes()) h->SetHealth(h->MaxHealth() - 30);
  }
  std::vector<int> Health() const {
    std::vector<int> out;
    for (HeroVisual* h : Heroes()) out.push_back(h->Health());
    return out;
  }
  static std::vector<int> Plus(std::vector<int> v, int n) {
    for (int& x : v) x += n;
    return v;
  }
  void Click(engine::Selectable* button) {
    ASSERT_TRUE(button);
    ClickUI(button->gameObject());
  }
  std::string Marker() const {
    UIGauntletMenuBar* bar = UIGauntletMenuBar::Instance();
    UIGauntletTravelerChanges* changes = bar ? bar->_travelerChanges.get() : nullptr;
    return changes && changes->_text ? changes->_text->text() : std::string();
  }
  bool ActiveHas(HeroVisual* hero, const std::string& name) const {
    HeroArtifacts* artifacts = hero->GetComponent<HeroArtifacts>();
    if (!artifacts) return false;
    const auto& active = artifacts->ActivatedList();
    return std::any_of(active.begin(), active.end(), [&](const auto& a) { return a && a->name == name; });
  }
};

using ExploreEssenceScreenTest = world_map_support::WithShotDisplay<ExploreEssenceTest>;

// A move onto an explore node opens its find, already granted; its close button ends the chain.
TEST_F(ExploreEssenceTest, AnExploreNodeGrantsItsFindWhenItsPopupShows) {
  StartInVaviru();
  Hurt();
  UIGauntletNode* target = Reachable([](UIGauntletNode* n) { return !n->IsBattleNode(); });
  ASSERT_TRUE(target);
  target->SetNodeTypeField(T::Explore);
  const std::vector<int> before = Health();
  target->MoveToNode();
  ASSERT_TRUE(Until([&] { return dynamic_cast<Explore*>(Popup()) != nullptr; }, 180));
  auto* explore = dynamic_cast<Explore*>(Popup());
  EXPECT_EQ(explore->Kind, T::Explore);
  auto e = EconomyAsset::Get();
  if (explore->Type() == Type::Gold) {
    EXPECT_GE(explore->GoldAmount(), e->EXPLORE_GOLD_MIN);
    EXPECT_LT(explore->GoldAmount(), e->EXPLORE_GOLD_MAX);
    EXPECT_EQ(Health(), before);
  } else if (explore->Type() == Type::Health) {
    EXPECT_EQ(Health(), Plus(before, explore->HealAmount()));
  } else {
    EXPECT_TRUE(explore->Type() == Type::Consumable || explore->Type() == Type::Stones);
    EXPECT_EQ(Health(), before);
  }
  const int saves = run.popups->AutosavesWritten;
  Frames(30);
  Click(explore->LeaveButton);
  EXPECT_EQ(Popup(), nullptr);
  EXPECT_EQ(run.popups->AutosavesWritten, saves + 1);
}

// The draws' outcomes, granted at once and shown on the menu bar by the close; the threat find
// takes 2 off the threat, and a draw of exactly 1 finds nothing, its close changing nothing.
TEST_F(ExploreEssenceTest, EachDrawGrantsItsFindOnceAndTheCloseShowsIt) {
  StartInVaviru();
  auto e = EconomyAsset::Get();
  e->EXPLORE_GOLD_MIN = 10, e->EXPLORE_GOLD_MAX = 20;
  e->EXPLORE_HEAL_MIN = 5, e->EXPLORE_HEAL_MAX = 6;
  GameManager_Gauntlet* g = scene.gauntlet;
  const struct {
    float v;
    bool corruption;
    Type type;
    const char* label;
  } cases[] = {{0, false, Type::Gold, "gold"},
               {0.329f, false, Type::Gold, "gold"},
               {0.33f, false, Type::Health, "health"},
               {0.659f, false, Type::Health, "health"},
               {0.66f, false, Type::Consumable, "consumable"},
               {0.829f, false, Type::Consumable, "consumable"},
               {0.83f, false, Type::Stones, "stones"},
               {0.999f, false, Type::Stones, "stones"},
               {1, false, Type::Corruption, "nothing"},
               {0, true, Type::Corruption, "threat"}};
  e->EXPLORE_STONES_MIN = 3, e->EXPLORE_STONES_MAX = 4;
  Profile* profile = Profile::Current();
  ASSERT_TRUE(profile);
  for (const auto& c : cases) {
    SCOPED_TRACE(engine::Format("{0} at {1}", c.label, c.v));
    Hurt();
    g->SetTurns(5);
    const int gold = g->TotalGold();
    const std::vector<int> health = Health();
    UIGauntletInventory* inventory = UIGauntletInventory::Of(g);
    ASSERT_TRUE(inventory);
    const int items = inventory->TotalConsumables();
    std::map<ComboType, int> stones;
    for (ComboType school : Current()->Province->StoneDrops()) stones[school] = profile->GetStones(school);
    Explore* explore = Explore::Build(run.popups->transform(), "ExplorePopup");
    explore->Node = Current();
    if (c.corruption) explore->ShowCorruption();
    else explore->Draw(c.v);
    EXPECT_EQ(explore->Type(), c.type);
    // A consumable goes into the inventory, the stones to the profile, of one of the province's schools.
    EXPECT_EQ(inventory->TotalConsumables(), items + (c.type == Type::Consumable ? 1 : 0));
    if (c.type == Type::Consumable) {
      ASSERT_TRUE(explore->FoundItem());
      const std::vector<int> fresh = inventory->PotionTypes(UIGauntletInventory::List::New);
      EXPECT_TRUE(std::count(fresh.begin(), fresh.end(), static_cast<int>(explore->FoundItem()->ConsumableType)));
    }
    for (const auto& [school, had] : stones)
      EXPECT_EQ(profile->GetStones(school), had + (c.type == Type::Stones && explore->StonesSchool() == school ? 3 : 0))
          << static_cast<int>(school);
    if (c.type == Type::Stones) {
      EXPECT_EQ(explore->StonesAmount(), 3);
      EXPECT_TRUE(stones.count(explore->StonesSchool())) << "a school the province's stones drop in";
    }
    engine::GameObject* card = c.type == Type::Consumable ? explore->_consumableCard->gameObject()
                               : c.type == Type::Stones   ? explore->_stoneCard->gameObject()
                                                          : nullptr;
    const int found = c.type == Type::Gold ? explore->GoldAmount() : 0;
    const int healed = c.type == Type::Health ? explore->HealAmount() : 0;
    if (c.type == Type::Gold) {
      EXPECT_TRUE(found >= 10 && found < 20) << found;
    }
    if (c.type == Type::Health) {
      EXPECT_EQ(healed, 5);
    }
    EXPECT_EQ(g->TotalGold(), gold + found);
    EXPECT_EQ(Health(), Plus(health, healed));
    EXPECT_EQ(explore->_goldValue->text(), c.type == Type::Gold ? "+" + std::to_string(found) : "");
    EXPECT_EQ(explore->_corruptionValue->text(), c.corruption ? "-2" : "");

    explore->Kind = T::Explore;
    run.popups->QueueExistingPopup(explore);
    ASSERT_EQ(Popup(), explore);
    Frame();
    EXPECT_EQ(g->TotalGold(), gold + found) << "the showing draws nothing more";
    EXPECT_EQ(Health(), Plus(health, healed));
    const int flights = g->FlightsInAir();
    explore->OnClose();
    EXPECT_EQ(Popup(), nullptr);
    EXPECT_EQ(g->Turns(), c.corruption ? 3 : 5);
    if (card) {
      EXPECT_EQ(g->FlightsInAir(), flights + 1) << "the find's card flies to the backpack";
      EXPECT_FALSE(card->transform()->IsChildOf(explore->transform())) << "the card left the popup, which goes";
    }
    if (found) {
      EXPECT_NE(Marker().find("+" + std::to_string(found)), std::string::npos) << Marker();
    }
    if (healed) {
      EXPECT_NE(Marker().find("+5"), std::string::npos) << Marker();
    }
    Frame();
  }

  // Gold from the minimum up to one below the maximum.
  std::set<int> amounts;
  Explore* explore = Explore::Build(run.popups->transform(), "ExplorePopup");
  for (int i = 0; i < 200; ++i) {
    explore->ShowGold();
    amounts.insert(explore->GoldAmount());
  }
  EXPECT_EQ(*amounts.begin(), 10);
  EXPECT_EQ(*amounts.rbegin(), 19);
  engine::Destroy(explore->gameObject());
}

// The gem's popup opened for its node kind holds a gem of the run's stage (common at the start)
// and names the super-elite destroyed last; each tier shows its gem and title. OK sends the gem out
// of the popup, takes no second click, closes the popup once it has faded and brings the reward
// the gem buys, which knows the gem's tier.
TEST_F(ExploreEssenceTest, TheEssenceGemPopupNamesItsTierAndSendsTheGemAsItFades) {
  StartInVaviru();
  auto* unlock = dynamic_cast<UIGauntletEssenceUnlockPopup*>(run.popups->Queue(T::EssenceUnlock, nullptr, nullptr));
  ASSERT_TRUE(unlock);
  Frame();
  EXPECT_EQ(unlock->EssenceUnlocked(), HeroDifficulty::Easy);
  EXPECT_EQ(unlock->TitleText->text(), Localizer::Get("Gained Common Essence"));
  EXPECT_EQ(unlock->BodyText->text(), engine::Format(UIGauntletEssenceUnlockPopup::BODY, "The Super Elite"));

  auto elite = std::make_shared<HeroAsset>();
  elite->name = "Grimfang";
  scene.gauntlet->DestroyedSuperElites.push_back(elite);
  GlobalSettings* gs = GlobalSettings::Instance();
  ASSERT_TRUE(gs);
  const struct {
    HeroDifficulty tier;
    engine::GameObject* gem;
    const char* title;
    MenuBarLocation to;
  } cases[] = {
      {HeroDifficulty::Easy, unlock->_commonEssence, "Gained Common Essence", MenuBarLocation::EssenceCommon},
      {HeroDifficulty::Normal, unlock->_rareEssence, "Gained Rare Essence", MenuBarLocation::EssenceRare},
      {HeroDifficulty::Difficult, unlock->_epicEssence, "Gained Epic Essence", MenuBarLocation::EssenceEpic},
      {HeroDifficulty::Boss, unlock->_legendaryEssence, "Gained Legendary Essence", MenuBarLocation::EssenceLegendary},
      {HeroDifficulty::Hardcore, nullptr, "Gained Legendary Essence", MenuBarLocation::Essence}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.tier));
    unlock->InitGem(c.tier);
    for (engine::GameObject* gem :
         {unlock->_commonEssence, unlock->_rareEssence, unlock->_epicEssence, unlock->_legendaryEssence})
      EXPECT_EQ(gem->activeSelf(), gem == c.gem);
    EXPECT_EQ(unlock->TitleText->text(), Localizer::Get(c.title)) << "Hardcore keeps the title it had";
    EXPECT_EQ(unlock->GemLocation(), c.to);
    EXPECT_NE(unlock->BodyText->text().find("<b>" + elite->Localized_Name() + "</b>"), std::string::npos);
    if (c.gem) {
      EXPECT_EQ(unlock->_essenceGemFlyToMenu->GetComponent<engine::Image>()->sprite(), gs->GetEssenceGem(c.tier));
    }
  }

  unlock->InitGem(HeroDifficulty::Easy);
  engine::GameObject* gem = unlock->_essenceGemFlyToMenu;
  unlock->KeyboardCommand(Cmd::Close_Window);
  EXPECT_TRUE(gem->activeSelf());
  EXPECT_NE(gem->transform()->parent(), unlock->transform()) << "the gem left the popup";
  EXPECT_FALSE(unlock->_okBtn->interactable);
  EXPECT_EQ(Popup(), unlock) << "the popup fades before it closes";
  unlock->OnClick_Close();
  ASSERT_TRUE(Until([&] { return Popup() != unlock; }, 120));
  auto* reward = dynamic_cast<UIGauntletEssenceAPPopup*>(Popup());
  ASSERT_TRUE(reward) << "the gem's reward follows";
  EXPECT_EQ(reward->EssenceUnlocked(), HeroDifficulty::Easy);
  EXPECT_EQ(Logged(engine::LogType::Warning, "while it is not the popup on show"), 0) << "one close only";
}

// Each hero is offered the boons it can still take: a hero at its most action points gets no
// action-point boon, one at its most opening cards no card boon. The boon taken is equipped and
// raises its number; one reward only, the popup closing once faded. The heal heals every hero.
TEST_F(ExploreEssenceTest, TheEssenceRewardOffersWhatEachHeroCanTakeAndGivesOneReward) {
  StartInVaviru();
  std::vector<HeroVisual*> heroes = Heroes();
  ASSERT_EQ(heroes.size(), 3u);
  heroes[0]->RefreshAP = heroes[0]->MaxHeroAP;
  heroes[1]->SetStartAbilityCards(heroes[1]->MaxAbilityCards());
  ASSERT_LT(heroes[2]->RefreshAP, heroes[2]->MaxHeroAP);
  const int ap = heroes[2]->RefreshAP, cards = heroes[2]->StartAbilityCards();

  UIGauntletEssenceAPPopup* reward = UIGauntletEssenceAPPopup::Queue();
  ASSERT_TRUE(reward && Popup() == reward);
  Frame();
  ASSERT_TRUE(reward->_apBoon && reward->_redrawBoon) << "the boons ship";
  EXPECT_FALSE(reward->_heroAPGroup[0]->activeSelf());
  EXPECT_TRUE(reward->_heroRedrawGroup[0]->activeSelf()) << "judged apart from the action points";
  EXPECT_TRUE(reward->_heroAPGroup[1]->activeSelf());
  EXPECT_FALSE(reward->_heroRedrawGroup[1]->activeSelf());
  EXPECT_TRUE(reward->_heroAPGroup[2]->activeSelf() && reward->_heroRedrawGroup[2]->activeSelf());
  EXPECT_EQ(reward->_heroTxt[2]->text(), engine::Format(Localizer::Get("Essence_APLabel"), ap));
  EXPECT_EQ(reward->BodyText->text(), Localizer::Get("Essence_GainAP"));
  Frames(40);

  const std::vector<int> health = Health();
  Click(reward->_heroAPGroup[2]->GetComponentInChildren<engine::Button>());
  EXPECT_TRUE(reward->SelectionMade());
  EXPECT_EQ(heroes[2]->RefreshAP, ap + 1);
  EXPECT_TRUE(ActiveHas(heroes[2], reward->_apBoon->name));
  EXPECT_NE(reward->_apFlyToMenu->transform()->parent(), reward->transform()) << "the token left the popup";
  reward->OnClick_Heal();
  reward->OnClick_Redraw(3);
  EXPECT_EQ(Health(), health) << "no second reward";
  EXPECT_EQ(heroes[2]->StartAbilityCards(), cards);
  EXPECT_FALSE(ActiveHas(heroes[2], reward->_redrawBoon->name));
  EXPECT_EQ(Popup(), reward);
  ASSERT_TRUE(Until([&] { return Popup() == nullptr; }, 120));

  // The same hero takes no second action-point boon; the squad heal.
  for (HeroVisual* h : heroes) h->SetHealth(h->MaxHealth() - 30);
  reward = UIGauntletEssenceAPPopup::Queue();
  ASSERT_TRUE(reward);
  Frame();
  EXPECT_FALSE(reward->_heroAPGroup[2]->activeSelf()) << "its deck holds the boon already";
  reward->OnClick_Heal();
  for (HeroVisual* h : heroes) EXPECT_EQ(h->Health(), h->MaxHealth() - 30 + EconomyAsset::Get()->Essence_Heal_Amount);
  ASSERT_TRUE(Until([&] { return Popup() == nullptr; }, 120));
}

TEST_F(ExploreEssenceScreenTest, TheExploreAndEssencePopupsCanBeRead) {
  StartInVaviru();
  auto check = [&](BasePopup* popup, const char* shot, const std::vector<engine::Text*>& labels) {
    ASSERT_TRUE(popup && Popup() == popup) << shot;
    // The board's heroes draw their health labels (named as the hero panels' are) under the map and
    // its popups; the readability check tells texts apart by name only.
    for (engine::Text* text : engine::GameObject::FindObjectsOfType<engine::Text>())
      if (text->gameObject()->name == "HealthText" && !text->transform()->IsChildOf(popup->transform()))
        text->gameObject()->SetActive(false);
    Frames(40);
    display.Keep(shot);
    EXPECT_EQ(test_support::FaultsUnder({popup->gameObject()}), std::vector<std::string>{}) << shot;
    const std::set<std::string> drawn = test_support::DrawnStrings();
    for (engine::Text* label : labels) EXPECT_TRUE(drawn.count(label->text())) << shot << ": " << label->text();
  };
  Explore* explore = Explore::Build(run.popups->transform(), "ExplorePopup");
  explore->ShowGold();
  run.popups->QueueExistingPopup(explore);
  check(explore, "explore_gold", {explore->TitleText, explore->BodyText, explore->_goldValue});
  explore->OnClose();

  UIGauntletEssenceAPPopup* reward = UIGauntletEssenceAPPopup::Queue();
  check(reward, "essence_reward",
        {reward->TitleText, reward->BodyText, reward->_healText, reward->_heroTxt[0], reward->_heroRedrawTxt[2]});
  reward->OnClick_Heal();
  ASSERT_TRUE(Until([&] { return Popup() == nullptr; }, 120));

  auto* unlock = dynamic_cast<UIGauntletEssenceUnlockPopup*>(run.popups->Queue(T::EssenceUnlock, nullptr, nullptr));
  ASSERT_TRUE(unlock);
  unlock->InitGem(HeroDifficulty::Normal);
  check(unlock, "essence_gem", {unlock->TitleText, unlock->BodyText});
}

}  // namespace
}  // namespace explore_essence_popups_test
