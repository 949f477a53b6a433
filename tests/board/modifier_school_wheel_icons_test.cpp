// The modifier bar's icon, the school icon, the wheel's outcome and the drawer: the texts each
// kind shows (a custom message in place of the kind's own), the wheel's captions with their
// signs, the hover that returns the icon to the scale it had, and the shared preview card of an
// icon's artifact or bane.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/battle_run_hooks.h"
#include "board/modifier_school_wheel_icons.h"
#include "engine/core/object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "foundation/assets/artifact_asset.h"
#include "foundation/assets/card_asset.h"
#include "foundation/banes/bane_asset.h"
#include "foundation/types/campaign_types.h"
#include "foundation/types/combat_types.h"
#include "support/app_fixture.h"

namespace {

class IconsTest : public test_support::LoggedAppTest {
 protected:
  void SetUp() override {
    OpenLoggedApp("shardlane_icons");
    canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
  }
  void TearDown() override { CloseApp(); }
  // Everything is parented to the canvas, so SetUp must have created it before Child() or Label()
  // is used.
  engine::GameObject* Child(const char* name) { return engine::GameObject::Create(name, canvas->transform()); }
  engine::Text* Label(const char* name) { return Child(name)->AddComponent<engine::Text>(); }
  engine::GameObject* canvas = nullptr;
};

TEST_F(IconsTest, AModifierIconShowsItsKindsTextsOrTheCustomOnes) {
  auto* icon = Child("Modifier")->AddComponent<BattleModifierIcon>();
  icon->_icon = Child("Icon")->AddComponent<engine::Image>();
  icon->_iconText = Label("IconText");
  icon->_hoverDesc = Child("Hover");
  icon->_hoverDescTitleText = Label("Title");
  icon->_hoverDescBodyText = Label("Body");
  // An empty title or message asks for the kind's own text, and a filled one replaces it, as
  // "Lucky!" does in the next call.
  icon->UpdateIcon(BattleModifier::Pass, "", "", CurseID{}, BlessingID{}, "", 0, nullptr);
  EXPECT_EQ(icon->_hoverDescBodyText->text(), "Passed the Roll in the Event.");
  icon->UpdateIcon(BattleModifier::Pass, "", "Lucky!", CurseID{}, BlessingID{}, "", 0, nullptr);
  EXPECT_EQ(icon->_hoverDescBodyText->text(), "Lucky!");
  icon->UpdateIcon(BattleModifier::Blessing, "", "Stronger", CurseID{}, BlessingID{}, "Blessing.png", 2, nullptr);
  EXPECT_EQ(icon->_hoverDescTitleText->text(), "Blessing");
  // The count 2 passed above becomes the caption "x2", while the empty title falls back to the
  // kind's own name.
  EXPECT_EQ(icon->_iconText->text(), "x2");
  EXPECT_EQ(icon->_icon->sprite(), "Blessing.png");
  EXPECT_EQ(icon->ModifierType(), BattleModifier::Blessing);
  // A bane's icon only takes the punch: its texts come from UpdateBane.
  icon->UpdateIcon(BattleModifier::Bane, "T", "M", CurseID{}, BlessingID{}, "", 5, nullptr);
  // The title "T" passed with the bane was not taken, so the blessing's title is still there.
  EXPECT_EQ(icon->_hoverDescTitleText->text(), "Blessing");
  // A null bane is reported as one error and does not stop the icon: its caption then reads "x0",
  // neither the 2 of the blessing nor the 5 passed with the bane.
  icon->UpdateBane(nullptr);
  EXPECT_EQ(Logged(engine::LogType::Error, "Bane card is null!"), 1);
  EXPECT_EQ(icon->_iconText->text(), "x0");
  // This icon has no artifact, so the pointer opens the hover box; with an artifact the shared
  // preview card takes its place.
  icon->RollToggle_Desc(true);
  EXPECT_TRUE(icon->_hoverDesc->activeSelf());
}

TEST_F(IconsTest, TheWheelsCaptionsCarryTheirSignAndAnItemWithoutACaptionKeepsIts) {
  auto* wheel = Child("Wheel")->AddComponent<WheelIconVisual>();
  wheel->_wheelIcon = Child("Icon")->AddComponent<engine::Image>();
  wheel->_wheelText = Label("Caption");
  wheel->_descTitleText = Label("Title");
  wheel->_descText = Label("Desc");
  // Zero counts as positive and gets a plus sign, so a success of 0 reads "+0 Pass", while -3
  // brings its own minus.
  wheel->SetWheelIcon(WheelItem::Success, 0);
  EXPECT_EQ(wheel->_wheelText->text(), "<color=#16B3FD>+0 Pass");
  EXPECT_EQ(wheel->_descText->text(), "Succeed the Roll");
  wheel->SetWheelIcon(WheelItem::Fail, -3);
  EXPECT_EQ(wheel->_wheelText->text(), "<color=#FF1412>-3 Fail");
  // Corruption has no caption of its own, so the label keeps "-3 Fail" from the call before,
  // although the description does change to "Unknown".
  wheel->SetWheelIcon(WheelItem::Corruption, 4);
  EXPECT_EQ(wheel->_wheelText->text(), "<color=#FF1412>-3 Fail");
  EXPECT_EQ(wheel->_descText->text(), "Unknown");
  wheel->SetDescriptionText(WheelItem::Heart, "A heart");
  EXPECT_EQ(wheel->_descTitleText->text(), "Outcome");
  // An event's result is captioned without a number, unlike the amounts set through SetWheelIcon.
  wheel->SetEventPassFailResult(WheelItem::Success);
  EXPECT_EQ(wheel->_wheelText->text(), "<color=#16B3FD>Pass");
  wheel->_particle_Blue = Child("Blue");
  // The effect is switched off first, so finding it active shows that the winning call turned it
  // on.
  wheel->_particle_Blue->SetActive(false);
  wheel->SetAsWinningPrize();
  EXPECT_TRUE(wheel->_particle_Blue->activeSelf());
}

TEST_F(IconsTest, ASchoolIconHoveredAndLeftReturnsToItsScaleAndADrawerTogglesOpen) {
  engine::GameObject* go = Child("School");
  // A scale other than 1 is needed here: the hover sets 1.0, and an icon that went back to a fixed
  // 1 instead of its own 0.8 would otherwise pass.
  go->transform()->SetLocalScale({0.8f, 0.8f, 0.8f});
  auto* school = go->AddComponent<SchoolIconVisual>();
  school->_image = Child("Image")->AddComponent<engine::Image>();
  school->_descBox = Child("Desc");
  // The icon gets its first frame at 0.8 before the pointer comes, so that this is the scale it
  // has to return to.
  app->Step(1.0f / 60);
  school->OnRollover_ShowDescription();
  EXPECT_FLOAT_EQ(go->transform()->localScale().x, 1.0f);
  school->OnRollout_HideDescription();
  EXPECT_FLOAT_EQ(go->transform()->localScale().x, 0.8f);
  EXPECT_FALSE(school->_descBox->activeSelf());
  school->SetUsed(true);
  EXPECT_FLOAT_EQ(school->_image->color().r, 0.3f);

  auto* drawer = Child("Drawer")->AddComponent<IconSliderVisual>();
  drawer->_controller = Child("Content");
  EXPECT_TRUE(drawer->Open());
  drawer->OnClick_ToggleDrawer();
  EXPECT_FALSE(drawer->Open());
  // Open() changes at once but the content slides, so 20 frames, a third of a second, are run
  // before its end position at x 400 is compared.
  for (int i = 0; i < 20; ++i) app->Step(1.0f / 60);
  EXPECT_NEAR(drawer->_controller->transform()->localPosition().x, 400, 1e-3f);
}

}  // namespace

namespace preview {

// The run's shared preview card as the icons reach it.
struct SharedPreview : NullBattleRunHooks {
  std::vector<std::string> calls;
  // The calls are logged in order as plain text, so one list comparison checks what was called,
  // how often and in which sequence.
  bool ShowArtifactPreview(const std::string& name, engine::GameObject*) override {
    calls.push_back("artifact " + name);
    return true;
  }
  void HideArtifactPreview() override { calls.push_back("hide artifact"); }
  void SetPreviewCard(const std::shared_ptr<CardAsset>& c, HeroVisual*, bool) override {
    // The name is read straight from the card, so this recorder must be given a card that is not
    // null.
    calls.push_back("card " + c->name);
  }
  void TogglePreviewCard(bool on, bool, bool) override { calls.push_back(on ? "card on" : "card off"); }
};

// A blessing's icon with its artifact shows the shared preview card, once however long the
// pointer stays, and never the hover box; leaving hides it. A bane's icon shows its bane's card.
TEST_F(IconsTest, AnIconWithAnArtifactOrABaneShowsItsCardInTheSharedPreviewOnce) {
  auto run = std::make_shared<SharedPreview>();
  // The hooks are shared by the whole program, so the recorder is installed before the icon is
  // used and taken out again at the end. The local pointer keeps its log readable meanwhile.
  BattleRunHooks::Install(run);
  auto* icon = Child("Blessing")->AddComponent<BattleModifierIcon>();
  icon->_hoverDesc = Child("Hover");
  icon->_hoverDesc->SetActive(false);
  auto artifact = std::make_shared<ArtifactAsset>();
  artifact->name = "Amber Charm";
  icon->UpdateIcon(BattleModifier::Blessing, "", "", CurseID{}, BlessingID{}, "", 1, artifact);
  icon->RollToggle_Desc(true);
  // A repeated enter stands for a pointer that stays on the icon, and the log must still hold a
  // single "artifact" entry.
  icon->RollToggle_Desc(true);
  EXPECT_FALSE(icon->_hoverDesc->activeSelf());
  icon->RollToggle_Desc(false);
  // Leaving clears both kinds of preview, the artifact's and the card's, whichever was shown; the
  // bane part below ends with the same two calls.
  EXPECT_EQ(run->calls, (std::vector<std::string>{"artifact Amber Charm", "hide artifact", "card off"}));

  run->calls.clear();
  auto bane = std::make_shared<BaneAsset>();
  auto card = std::make_shared<CardAsset>();
  card->name = "Hardened Foes";
  bane->Card = card;
  // The same icon now changes from a blessing with an artifact to a bane, and it must show the
  // bane's card and not the artifact it held before.
  icon->UpdateBane(bane);
  icon->TogglePreviewCard(true);
  icon->TogglePreviewCard(true);
  EXPECT_TRUE(icon->CardLoaded());
  icon->TogglePreviewCard(false);
  EXPECT_FALSE(icon->CardLoaded());
  EXPECT_EQ(run->calls, (std::vector<std::string>{"card Hardened Foes", "card on", "hide artifact", "card off"}));
  // Removing the recorder keeps later tests from calling into it. The EXPECT checks above do not
  // end the test, so this line is reached even after a mismatch.
  BattleRunHooks::Install(nullptr);
}

}  // namespace preview
