// Status icons on heroes and minions: made by the status effects, updated as their stacks change,
// gone with the status; their rings, numbers and fonts by effect kind; their press-to-read
// descriptions; the stacks' summaries; the resistance icons.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "battle/hero_status.h"
#include "board/board.h"
#include "board/preview_damage.h"
#include "board/targeting_arrow_visual.h"
#include "engine/ui/graphic.h"
#include "engine/world/animator.h"
#include "summon_view_support.h"

namespace icons_test {
namespace {

using Power = IconStatus<EffectID::Power, EffectTypeID::Buff, StatusType::Power>;

// Shared fixture for the icon tests: it takes the heroes, minions and recorded screens from
// SummonViewTest and adds a way to fake a press. Its TearDown undoes the one static switch that a
// test here changes.
class StatusIconTest : public SummonViewTest {
 protected:
  void TearDown() override {
    // hideNumber is a static of this one template instantiation, so it outlives a test. Power and
    // HiddenPower both name this same type: left true, the flag would hide the number that other
    // tests expect to see on a Power icon.
    IconStatus<EffectID::Power, EffectTypeID::Buff, StatusType::Power>::hideNumber = false;
    SummonViewTest::TearDown();
  }
  // Builds a press that differs from a default one by its id alone. The tests pass -1 for the left
  // mouse button, -2 for the right one and 0 for the first touch, and the icon's answer depends on
  // which it gets.
  static engine::PointerEventData Pointer(int id) {
    engine::PointerEventData d;
    d.pointerId = id;
    return d;
  }
};

TEST_F(StatusIconTest, AnIconAppearsStacksAndGoesWithItsStatusOnAHero) {
  // The arguments are target, caster, duration and amount, then the id of a card logic (0 where no
  // card is involved). Duration 3 and amount 2 differ, so the label "2" below can come from the
  // amount alone.
  auto* power = BaseStatusEffect::Add<Power>(knight->ID(), ogre->ID(), 3, 2, 0, false);
  ASSERT_NE(power, nullptr);
  EXPECT_TRUE(IconsOn(knight).empty()) << "the status launches in the next frame";

  // Add has only queued the status. This frame launches it, and the icon with its parent, ids,
  // picture and number can be read straight after.
  Frames(1);
  auto icons = IconsOn(knight);
  ASSERT_EQ(icons.size(), 1u);
  StatusIcon* icon = icons[0];
  EXPECT_EQ(icon->transform()->parent()->gameObject()->name, status_icons::HERO_HOLDER_NAME);
  EXPECT_EQ(icon->effectID, power->ID);
  EXPECT_EQ(icon->statusType, StatusType::Power);
  EXPECT_EQ(icon->effectType, EffectTypeID::Buff);
  EXPECT_EQ(icon->Bearer(), knight);
  EXPECT_EQ(icon->iconImage->sprite(), RegistryIcon(StatusType::Power));
  EXPECT_EQ(icon->LabelText(), "2");
  EXPECT_TRUE(LabelShown(icon));

  SecondsPass(0.6f);  // the icon's own set-up and its pop: a hero's icon without a ring stands at 2
  EXPECT_FLOAT_EQ(icon->transform()->localScale().x, StatusIcon::HERO_SCALE);

  // A second application stacks onto the same status: one icon, the new amount on it.
  BaseStatusEffect::Add<Power>(knight->ID(), ogre->ID(), 3, 3, 0, false);
  // No frame runs between the second Add and these checks, so stacking must update the existing
  // icon within the call. The amounts add up: 2 + 3 = 5, and the icon still has to be a single
  // one.
  ASSERT_EQ(IconsOn(knight).size(), 1u);
  EXPECT_EQ(IconsOn(knight)[0]->LabelText(), NumberText(static_cast<float>(power->Amount())));
  EXPECT_EQ(power->Amount(), 5);

  power->End();
  Frames(1);
  EXPECT_TRUE(IconsOn(knight).empty());
}

TEST_F(StatusIconTest, OnABuiltHeroIconsStandInItsViewAndItsDetailsOpenItsStacks) {
  // This hero gets its view built from an asset, unlike the fixture's knight, so its icons are
  // looked for under view.StatusIconHolder. The asset and the owner are set before
  // LoadHeroInfoFromAsset is called.
  HeroVisual* paladin = BuildHeroView(nullptr, "Paladin");
  paladin->heroAsset = Asset("Paladin", HeroType::Hero, 40);
  paladin->SetOwner(local);
  paladin->LoadHeroInfoFromAsset(true, false);
  Frames(2);
  ASSERT_NE(paladin->view.StatusIconHolder, nullptr);

  auto* power = BaseStatusEffect::Add<Power>(paladin->ID(), ogre->ID(), 3, 2, 0, false);
  Frames(1);
  ASSERT_EQ(IconsUnder(paladin->view.StatusIconHolder).size(), 1u);
  EXPECT_EQ(IconsUnder(paladin->view.StatusIconHolder)[0]->effectID, power->ID);

  // A stack of weakness among the debuffs, with its icon and its details label.
  engine::GameObject* stackGo =
      engine::GameObject::Create("WeakStack", paladin->view.StatusIconHolder_Debuff->transform());
  auto* stack = stackGo->AddComponent<StatusIconStack>();
  stack->statusType = StatusType::Weak;
  // The stack needs this child and the details label before the next frame runs, since a stack
  // with fewer than two children removes itself.
  engine::GameObject::Create("Icon", stackGo->transform());
  stack->statusDetailsText = engine::GameObject::Create("Details", stackGo->transform())->AddComponent<engine::Text>();
  // The label starts hidden, so finding it active later shows that ShowStatusDetails opened it.
  stack->statusDetailsText->gameObject()->SetActive(false);
  Frames(1);

  paladin->ShowStatusDetails();
  EXPECT_TRUE(stack->statusDetailsText->gameObject()->activeSelf());
  // The line is nine spaces, the status name and its summary. No Weak status was put on this hero,
  // so the 75% follows from the stack's statusType and not from an applied amount.
  EXPECT_EQ(stack->statusDetailsText->text(), std::string(9, ' ') + "Weak 75%");
  paladin->HideStatusDetails();
  EXPECT_FALSE(stack->statusDetailsText->gameObject()->activeSelf());

  power->End();
  Frames(1);
  EXPECT_TRUE(IconsUnder(paladin->view.StatusIconHolder).empty());
}

TEST_F(StatusIconTest, TwoStatusesKeepTheirOwnIconsAndEndingOneLeavesTheOther) {
  using Weak = IconStatus<EffectID::Weak, EffectTypeID::Debuff, StatusType::Weak>;
  OneSummonManager* wolf = SummonView(MinionBoardTest::MinionCard("Wolf", 2, 20), local, 0, 300100);
  Minion* minion = wolf->owner();
  // The two statuses get different amounts, 1 and 4, on the same bearer, so a number written to
  // the wrong icon would show.
  auto* power = BaseStatusEffect::Add<Power>(minion->ID(), ogre->ID(), 3, 1, 0, false);
  auto* weak = BaseStatusEffect::Add<Weak>(minion->ID(), ogre->ID(), 3, 4, 0, false);
  Frames(2);
  auto icons = IconsUnder(wolf->StatusIconHolder);
  ASSERT_EQ(icons.size(), 2u);

  // SetAmount must reach the label at once, as no frame runs before the check. Icons are matched
  // by effectID because the order under the holder is not part of what is tested: the Weak icon
  // reads "7", the Power icon keeps "1".
  weak->SetAmount(7);  // a decay or a stack changes the number on its own icon only
  for (StatusIcon* icon : IconsUnder(wolf->StatusIconHolder))
    EXPECT_EQ(icon->LabelText(), icon->effectID == weak->ID ? "7" : "1");

  weak->End();
  Frames(1);
  icons = IconsUnder(wolf->StatusIconHolder);
  ASSERT_EQ(icons.size(), 1u);
  EXPECT_EQ(icons[0]->effectID, power->ID);
}

TEST_F(StatusIconTest, ABearerWithoutAHolderGetsNoIconAndAWarning) {
  // The holder is found by its name, so renaming it makes the lookup fail while the object itself
  // stays in place. Find has to succeed here, as its result is used without a check.
  ogre->gameObject()->transform()->Find(status_icons::HERO_HOLDER_NAME)->gameObject()->name = "Elsewhere";
  BaseStatusEffect::Add<Power>(ogre->ID(), knight->ID(), 3, 2, 0, false);
  Frames(1);
  EXPECT_EQ(Logged(engine::LogType::Warning, "Effect type: Power has no icon holder"), 1);
  // The search covers the whole hero and not just a holder, so an icon placed anywhere under it,
  // the renamed holder included, would be found.
  EXPECT_TRUE(IconsUnder(ogre->gameObject()).empty());
}

// ---- the look by effect kind ----

struct KindCase {
  // Becomes the last part of the test's name through the generator at the instantiation, so it has
  // to be unique among the cases and made of letters, digits or underscores.
  const char* name;
  // Puts the case's status on a target. It is a function and not a status because the cases are
  // built before a test has a world to put one in.
  std::function<BaseStatusEffect*(int target, int caster)> add;
  // Whether the number is visible. It is separate from the expected text: a case with a hidden
  // label leaves that text unchecked.
  bool labelShown;
  // The expected label: "amount", "duration" or "" (not checked).
  const char* number;
  // The ring that lights: a member of StatusIcon, or null for none.
  engine::Image* StatusIcon::*ring;
  // The icon's scale on a minion after set-up: 1.6 in the cases without a ring and 2.5 in those
  // with one.
  float scale;
  // True for the debuff and damage-over-time cases. It is checked both ways, so a case with false
  // fails if the debuff font turns up.
  bool debuffFont;
};

// GoogleTest finds this overload through the namespace of KindCase and prints the case's name in
// its messages instead of the raw bytes of the struct.
void PrintTo(const KindCase& c, std::ostream* os) { *os << c.name; }

// Returns a function that applies status S when called, with the duration and amount fixed now.
// They are captured by value because the function outlives this call. The defaults, 3 and 2,
// differ so that a label showing the wrong one of them is caught.
template <class S>
std::function<BaseStatusEffect*(int, int)> Adds(int duration = 3, int amount = 2) {
  return [=](int target, int caster) { return BaseStatusEffect::Add<S>(target, caster, duration, amount, 0, false); };
}

// The content's status icon: the built-in one with its authored debuff font.
class IconKindTest : public StatusIconTest, public ::testing::WithParamInterface<KindCase> {
 protected:
  // The base SetUp runs first, then the authored template is registered and chosen by name. The
  // built-in icon is given a debuff font here so that the font check has a known value to compare
  // with.
  void SetUp() override {
    StatusIconTest::SetUp();
    engine::Templates::Register("AuthoredStatusIcon", [] {
      engine::GameObject* go = BuildStatusIcon();
      go->GetComponent<StatusIcon>()->_debuffFont = "Fonts/debuff.ttf";
      return go;
    });
    GlobalSettings::Instance()->StatusIconTemplate = "AuthoredStatusIcon";
  }
  // The icon's number, ring, scale and font as the case has them.
  static void ExpectKind(const KindCase& c, StatusIcon* icon, BaseStatusEffect* status);
};

// Checks one icon against its case. The expected number is read from the live status, not written
// into the case, so the same code serves each duration and amount. An empty number skips the text
// check.
void IconKindTest::ExpectKind(const KindCase& c, StatusIcon* icon, BaseStatusEffect* status) {
  EXPECT_EQ(LabelShown(icon), c.labelShown);
  const std::string number = c.number;
  if (number == "amount") {
    EXPECT_EQ(icon->LabelText(), NumberText(static_cast<float>(status->Amount())));
  } else if (number == "duration") {
    EXPECT_EQ(icon->LabelText(), NumberText(static_cast<float>(status->Duration())));
  }
  // c.ring is a pointer to a member, so it names a ring without needing an icon; it is applied to
  // this icon here. Null means that RingFor must return null too.
  EXPECT_EQ(icon->RingFor(), c.ring ? icon->*c.ring : nullptr);
  if (c.ring) {
    EXPECT_TRUE((icon->*c.ring)->enabled());
  }
  // The rings that the case does not name must be off. With a null ring no entry matches, so all
  // three are checked, which catches a ring left lit on a reused icon.
  for (engine::Image* StatusIcon::*other : {&StatusIcon::enchantRing, &StatusIcon::stanceRing, &StatusIcon::chiRing}) {
    if (other != c.ring) {
      EXPECT_FALSE((icon->*other)->enabled());
    }
  }
  EXPECT_FLOAT_EQ(icon->_startingScale.y, c.scale);  // the scale after set-up, under the pop
  EXPECT_EQ(icon->percentageText->font() == "Fonts/debuff.ttf", c.debuffFont);
}

TEST_P(IconKindTest, RingNumberAndFontFollowTheEffectKind) {
  const KindCase& c = GetParam();
  OneSummonManager* wolf = SummonView(MinionBoardTest::MinionCard("Wolf", 2, 20), local, 1, 300200);
  BaseStatusEffect* status = c.add(wolf->owner()->ID(), knight->ID());
  ASSERT_NE(status, nullptr);
  // The status launches in the first of these frames; the second gives the new icon a frame of its
  // own before its look is read.
  Frames(2);
  auto icons = IconsUnder(wolf->StatusIconHolder);
  ASSERT_EQ(icons.size(), 1u);
  ExpectKind(c, icons[0], status);
}

// An icon whose status ended is kept and comes back for the next status: whatever its last life
// did to it (a ring lit, the debuff font, the number hidden and enlarged, the special icon shown,
// the fill drawn down), it comes back as its template made it.
TEST_P(IconKindTest, AKeptIconComesBackAsAFreshOne) {
  const KindCase& c = GetParam();
  OneSummonManager* wolf = SummonView(MinionBoardTest::MinionCard("Wolf", 2, 20), local, 1, 300250);
  using Stance = IconStatus<EffectID::Stance_DeadlyFlurry, EffectTypeID::Stance, StatusType::CardImage>;
  // A stance is used for the first life because it already changes much of the icon: it lights the
  // stance ring, hides the number, takes the larger scale and shows a card image.
  BaseStatusEffect* before = Adds<Stance>()(wolf->owner()->ID(), knight->ID());
  ASSERT_NE(before, nullptr);
  Frames(2);
  ASSERT_EQ(IconsUnder(wolf->StatusIconHolder).size(), 1u);
  StatusIcon* used = IconsUnder(wolf->StatusIconHolder)[0];
  // The object's address is taken before the status ends, to compare with the next icon's. After
  // End, the test uses this pointer for that comparison alone.
  engine::GameObject* object = used->gameObject();
  // These calls add the marks that a stance does not leave by itself. The values are far from the
  // template's, 200 against a font size of 40 and a fill of 0.25 against 1, so one that was not
  // reset is plain to see.
  used->SetDebuffFont();
  used->HideDuration();
  used->ShowSpecialIcon();
  used->percentageText->SetFontSize(200);
  used->radialSlider->SetFillAmount(0.25f);
  // The icon is given back once the status has ended and a frame has run. The empty holder proves
  // this before the next status is added; otherwise the second icon could not be the same object.
  before->End();
  Frames(1);
  EXPECT_TRUE(IconsUnder(wolf->StatusIconHolder).empty());

  BaseStatusEffect* status = c.add(wolf->owner()->ID(), knight->ID());
  ASSERT_NE(status, nullptr);
  Frames(2);
  auto icons = IconsUnder(wolf->StatusIconHolder);
  ASSERT_EQ(icons.size(), 1u);
  StatusIcon* icon = icons[0];
  EXPECT_EQ(icon->gameObject(), object) << "the kept icon is reused";
  EXPECT_EQ(icon->effectID, status->ID);
  EXPECT_EQ(icon->iconImage->sprite(), RegistryIcon(status->Icon()));
  EXPECT_TRUE(icon->iconImage->enabled());
  EXPECT_FALSE(icon->specialIconsGroup->activeSelf());
  EXPECT_FLOAT_EQ(icon->radialSlider->fillAmount(), 1.0f);
  // The size is compared for the cases that do not take the debuff font: the 200 set above must be
  // back at 40.
  if (!c.debuffFont) {
    EXPECT_FLOAT_EQ(icon->percentageText->fontSize(), 40.0f);
  }
  ExpectKind(c, icon, status);
}

using HiddenPower = IconStatus<EffectID::Power, EffectTypeID::Buff, StatusType::Power>;

// Both parameterized tests run for each of the eight cases, which makes sixteen tests. The enchant
// case passes duration 4 and amount 1 so that its label, "4", cannot be mistaken for the amount.
INSTANTIATE_TEST_SUITE_P(
    Kinds, IconKindTest,
    ::testing::Values(
        KindCase{"BuffShowsItsAmountAtTheMinionScale", Adds<Power>(), true, "amount", nullptr, 1.6f, false},
        KindCase{"DebuffShowsItsAmountInTheDebuffFont",
                 Adds<IconStatus<EffectID::Weak, EffectTypeID::Debuff, StatusType::Weak>>(), true, "amount", nullptr,
                 1.6f, true},
        KindCase{"DamageOverTimeUsesTheDebuffFont",
                 Adds<IconStatus<EffectID::Poison, EffectTypeID::DoT, StatusType::Poison>>(), true, "amount", nullptr,
                 1.6f, true},
        KindCase{"CrowdControlHidesItsNumber", Adds<IconStatus<EffectID::Stun, EffectTypeID::CC, StatusType::Stun>>(),
                 false, "", nullptr, 1.6f, false},
        KindCase{"EnchantShowsItsDurationInTheEnchantRing",
                 Adds<IconStatus<EffectID::Enchant_Celerity, EffectTypeID::Enchant, StatusType::Haste>>(4, 1), true,
                 "duration", &StatusIcon::enchantRing, 2.5f, false},
        KindCase{"MarkHidesItsNumberInTheEnchantRing",
                 Adds<IconStatus<EffectID::Mark_Pacify, EffectTypeID::Mark, StatusType::Silence>>(), false, "",
                 &StatusIcon::enchantRing, 2.5f, false},
        KindCase{"AStanceShowingACardKeepsTheStanceRing",
                 Adds<IconStatus<EffectID::Stance_DeadlyFlurry, EffectTypeID::Stance, StatusType::CardImage>>(), false,
                 "", &StatusIcon::stanceRing, 2.5f, false},
        KindCase{"ChiShowsItsAmountInTheChiRing", Adds<IconStatus<EffectID::Chi, EffectTypeID::Chi, StatusType::Chi>>(),
                 true, "amount", &StatusIcon::chiRing, 2.5f, false}),
    [](const ::testing::TestParamInfo<KindCase>& info) { return std::string(info.param.name); });

// Varies the effect id and keeps the kind and the picture the same. Each id gives a distinct
// status type, so statuses from different ids do not stack into one and each needs its own icon.
template <EffectID I>
using BuffIcon = IconStatus<I, EffectTypeID::Buff, StatusType::Power>;

// Ten buffs of distinct kinds, each with its own icon: more than a world keeps ready.
std::vector<std::function<BaseStatusEffect*(int, int)>> TenBuffs() {
  using E = EffectID;
  // The callers index this list, so its order and length matter. Entry 0 serves as the first
  // status and the entries after it as the next ones; a repeated id would stack onto an earlier
  // status and leave the icon counts short.
  return {Adds<BuffIcon<E::Power>>(),     Adds<BuffIcon<E::Haste>>(),  Adds<BuffIcon<E::HealingBuff>>(),
          Adds<BuffIcon<E::Endurance>>(), Adds<BuffIcon<E::Ward>>(),   Adds<BuffIcon<E::Weak>>(),
          Adds<BuffIcon<E::Deflect>>(),   Adds<BuffIcon<E::Absorb>>(), Adds<BuffIcon<E::Immune>>(),
          Adds<BuffIcon<E::Stealth>>()};
}

// Makes the status-icon template one that counts its builds; the count, from zero.
const int& CountIconBuilds() {
  // The count is static so that the registered builder can go on raising it after this function
  // has returned. Callers must keep the returned reference: a copy would stay at 0. Each call sets
  // it back to zero, so one test's builds do not leak into the next.
  static int built;
  built = 0;
  engine::Templates::Register("CountedStatusIcon", [] {
    ++built;
    return BuildStatusIcon();
  });
  GlobalSettings::Instance()->StatusIconTemplate = "CountedStatusIcon";
  return built;
}

// The first icon a world makes has the next ones made with it, hidden: the statuses after it take
// theirs from the kept icons instead of building one in the frame a card or a hit puts them on.
// Past those, an icon is made as before.
TEST_F(StatusIconTest, TheFirstIconHasTheNextOnesMadeAheadAndHidden) {
  // The counting template has to be in place before the first icon is made, or those builds would
  // go uncounted.
  const int& built = CountIconBuilds();
  OneSummonManager* wolf = SummonView(MinionBoardTest::MinionCard("Wolf", 2, 20), local, 1, 300400);
  const int target = wolf->owner()->ID();
  const std::vector<std::function<BaseStatusEffect*(int, int)>> adds = TenBuffs();
  // The test uses one status for the first icon, WARM_COUNT for the kept ones and one more past
  // them, so the last index is WARM_COUNT + 1. With ten buffs this holds up to a WARM_COUNT of 8.
  ASSERT_GE(adds.size(), status_icons::WARM_COUNT + 2);

  ASSERT_NE(adds[0](target, knight->ID()), nullptr);
  Frames(2);
  EXPECT_EQ(built, static_cast<int>(1 + status_icons::WARM_COUNT)) << "the first icon and those made ahead";
  // The build count alone would not show whether the icons made ahead are visible. One icon under
  // the holder means that just the first status has one on show.
  EXPECT_EQ(IconsUnder(wolf->StatusIconHolder).size(), 1u) << "the icons made ahead are out of sight";

  std::vector<BaseStatusEffect*> next;
  // Starts at 1 because entry 0 is already on the minion; adding it again would stack and take no
  // icon.
  for (size_t i = 1; i <= status_icons::WARM_COUNT; ++i) next.push_back(adds[i](target, knight->ID()));
  Frames(2);
  EXPECT_EQ(built, static_cast<int>(1 + status_icons::WARM_COUNT)) << "the next statuses took the icons made ahead";
  const std::vector<StatusIcon*> icons = IconsUnder(wolf->StatusIconHolder);
  EXPECT_EQ(icons.size(), 1 + status_icons::WARM_COUNT);
  for (BaseStatusEffect* status : next) {
    ASSERT_NE(status, nullptr);
    // Each status must have exactly one icon. Zero would mean that it got none, two that a kept
    // icon was handed out twice. The id is the way to tell them apart, as these buffs share one
    // picture.
    int shown = 0;
    for (StatusIcon* icon : icons) {
      if (icon->effectID != status->ID) continue;
      ++shown;
      EXPECT_TRUE(icon->gameObject()->activeInHierarchy());
      EXPECT_TRUE(icon->IsSetUp());
      EXPECT_EQ(icon->LabelText(), NumberText(static_cast<float>(status->Amount())));
    }
    EXPECT_EQ(shown, 1) << "status " << status->ID;
  }

  ASSERT_NE(adds[status_icons::WARM_COUNT + 1](target, knight->ID()), nullptr);
  Frames(2);
  // The total rises by one, from 1 + WARM_COUNT to 2 + WARM_COUNT, so running out of kept icons
  // builds a single icon and not a further batch.
  EXPECT_EQ(built, static_cast<int>(2 + status_icons::WARM_COUNT)) << "past those made ahead, one is made";
}

// A battle prepares its icons before its first frame: its first statuses, the very first one too,
// take prepared icons (shown, set up and numbered as a made one), and none is built in their
// frame until more are up at once than were prepared. Preparing again only tops the kept ones up.
TEST_F(StatusIconTest, PreparedIconsServeTheFirstStatusesOfABattle) {
  const int& built = CountIconBuilds();
  // The first call builds PREPARED_COUNT icons. The second finds them all still kept, so it has
  // none to add and the count does not move.
  status_icons::Prepare();
  EXPECT_EQ(built, static_cast<int>(status_icons::PREPARED_COUNT));
  status_icons::Prepare();
  EXPECT_EQ(built, static_cast<int>(status_icons::PREPARED_COUNT)) << "all are still kept";

  OneSummonManager* wolf = SummonView(MinionBoardTest::MinionCard("Wolf", 2, 20), local, 1, 300450);
  const int target = wolf->owner()->ID();
  const std::vector<std::function<BaseStatusEffect*(int, int)>> adds = TenBuffs();
  ASSERT_GE(adds.size(), status_icons::PREPARED_COUNT + 1);
  std::vector<BaseStatusEffect*> statuses;
  // Entry 0 is included here, unlike in the test before: the battle's very first status must take
  // a prepared icon as well.
  for (size_t i = 0; i < status_icons::PREPARED_COUNT; ++i) statuses.push_back(adds[i](target, knight->ID()));
  Frames(2);
  // The first status would otherwise build its icon and a batch with it. An unchanged count shows
  // that neither happened.
  EXPECT_EQ(built, static_cast<int>(status_icons::PREPARED_COUNT)) << "no icon was built for them";
  const std::vector<StatusIcon*> icons = IconsUnder(wolf->StatusIconHolder);
  EXPECT_EQ(icons.size(), status_icons::PREPARED_COUNT);
  for (BaseStatusEffect* status : statuses) {
    ASSERT_NE(status, nullptr);
    int shown = 0;
    for (StatusIcon* icon : icons) {
      if (icon->effectID != status->ID) continue;
      ++shown;
      EXPECT_TRUE(icon->gameObject()->activeInHierarchy());
      EXPECT_TRUE(icon->IsSetUp());
      EXPECT_EQ(icon->iconImage->sprite(), RegistryIcon(status->Icon()));
      EXPECT_TRUE(LabelShown(icon));
      EXPECT_EQ(icon->LabelText(), NumberText(static_cast<float>(status->Amount())));
      // A prepared icon must also have been through the set-up for its bearer and kind: these are
      // buffs without a ring on a minion, so they take the plain icon scale.
      EXPECT_FLOAT_EQ(icon->_startingScale.x, status_icons::ICON_SCALE);
    }
    EXPECT_EQ(shown, 1) << "status " << status->ID;
  }

  ASSERT_NE(adds[status_icons::PREPARED_COUNT](target, knight->ID()), nullptr);
  Frames(2);
  // This is the first icon built on demand in this test, yet the count rises by one and not by a
  // batch: the making ahead does not start after a Prepare.
  EXPECT_EQ(built, static_cast<int>(status_icons::PREPARED_COUNT + 1)) << "past the prepared ones, one is made";
}

TEST_F(StatusIconTest, AHiddenNumberStaysHiddenWhateverTheKind) {
  // Set before the status is added, so the icon is made with the flag already on. A buff shows its
  // number otherwise, as the first kind case checks, so the hidden label comes from this flag.
  // TearDown clears it.
  HiddenPower::hideNumber = true;
  OneSummonManager* wolf = SummonView(MinionBoardTest::MinionCard("Wolf", 2, 20), local, 1, 300300);
  BaseStatusEffect::Add<HiddenPower>(wolf->owner()->ID(), knight->ID(), 3, 2, 0, false);
  Frames(1);
  ASSERT_EQ(IconsUnder(wolf->StatusIconHolder).size(), 1u);
  EXPECT_FALSE(LabelShown(IconsUnder(wolf->StatusIconHolder)[0]));
}

TEST_F(StatusIconTest, PopRestoresTheScaleAndShinesAgainAtTheEndOfTheFrame) {
  auto* power = BaseStatusEffect::Add<Power>(knight->ID(), ogre->ID(), 3, 2, 0, false);
  Frames(2);
  StatusIcon* icon = IconsOn(knight).at(0);
  // Moves the scale away from its resting value, as a pop stopped halfway might leave it, so that
  // the next check can tell whether PopStatusIcon puts it back.
  icon->transform()->SetLocalScale({5, 5, 5});
  power->PopStatusIcon(StatusType::Power);
  EXPECT_FLOAT_EQ(icon->transform()->localScale().x, StatusIcon::HERO_SCALE);
  // The pop clears the flag within the call and it is on again after one frame. Checking both
  // sides of the frame shows a new shine and not the old one still running.
  EXPECT_FALSE(icon->Anim->GetBool("Shine"));
  Frames(1);
  EXPECT_TRUE(icon->Anim->GetBool("Shine"));
}

// ---- previews in the targeting arrow ----

TEST_F(StatusIconTest, ATargetingArrowIconShowsItsNumberByStatusType) {
  // An icon as the arrow makes it beside its line: from the template, marked as an arrow's.
  auto arrowIcon = [] {
    // The flag must be set before the icon's first frame, because the number and the font size for
    // an arrow are written during that frame. No status stands behind such an icon: the test fills
    // in its fields by hand.
    engine::GameObject* go = engine::Instantiate(StatusIcon::TemplateName());
    go->GetComponent<StatusIcon>()->forTargetingArrow = true;
    return go;
  };
  struct Case {
    StatusType type;
    const char* text;
    float size;
  };
  // Each icon gets amount 6 and duration 2.5, so the text tells which field was read. Shield and
  // Weak show the amount, "6"; Stun shows the duration with an s and Return_Health the same field
  // with a percent sign. Bleed is not given a number here and keeps the text and size it had.
  const Case cases[] = {
      {StatusType::Shield, "6", StatusIcon::TARGETING_AMOUNT_FONT_SIZE},
      {StatusType::Weak, "6", StatusIcon::TARGETING_AMOUNT_FONT_SIZE},
      {StatusType::Stun, "2.5s", StatusIcon::TARGETING_DURATION_FONT_SIZE},
      {StatusType::Return_Health, "2.5%", StatusIcon::TARGETING_DURATION_FONT_SIZE},
      {StatusType::Bleed, "template", 14},
  };
  for (const Case& c : cases) {
    auto* icon = arrowIcon()->GetComponent<StatusIcon>();
    icon->statusType = c.type;
    icon->amount = 6;
    icon->duration = 2.5f;
    // Known starting values make an untouched label recognizable: for Bleed both "template" and 14
    // must still be there after the frame.
    icon->percentageText->SetText("template");
    icon->percentageText->SetFontSize(14);
    Frames(1);
    EXPECT_EQ(icon->LabelText(), c.text) << EnumName(c.type, StatusTypeInfo());
    EXPECT_FLOAT_EQ(icon->percentageText->fontSize(), c.size);
    EXPECT_FALSE(icon->radialSlider->gameObject()->activeSelf());
  }

  // A channel's icon shows its radial fill and nothing else.
  auto* channel = arrowIcon()->GetComponent<StatusIcon>();
  channel->channeled = true;
  // The same marker text shows that a channel's icon leaves its label alone.
  channel->percentageText->SetText("template");
  Frames(1);
  EXPECT_TRUE(channel->radialSlider->gameObject()->activeSelf());
  EXPECT_EQ(channel->LabelText(), "template");
  EXPECT_EQ(Logged(engine::LogType::Log, "Channeled Icon"), 1);
}

TEST_F(StatusIconTest, TheDamagePreviewsLethalForecastReachesTheSummon) {
  OneSummonManager* wolf = SummonView(MinionBoardTest::MinionCard("Wolf", 2, 20), local, 0, 300700);
  // The forecast starts from the minion's 20 health: 25 damage covers it all and lights the skull.
  // The second preview starts from 20 again, not from what the first one left, so 3 damage gives
  // 17 / 20 = 0.85 and must put the skull out.
  wolf->PreviewHealthFromDamage(25);
  EXPECT_TRUE(wolf->HPSkullImage->enabled());
  wolf->PreviewHealthFromDamage(3);
  EXPECT_FALSE(wolf->HPSkullImage->enabled());
  EXPECT_FLOAT_EQ(wolf->HealthBarImage->fillAmount(), 0.85f);
}

// ---- descriptions on press ----

TEST_F(StatusIconTest, PressingShowsTheDescriptionWithTheAmountOnlyForMinions) {
  using Magic = IconStatus<EffectID::Power, EffectTypeID::Buff, StatusType::Direct_Magic>;
  OneSummonManager* wolf = SummonView(MinionBoardTest::MinionCard("Wolf", 2, 20), local, 0, 300400);
  // Both bearers get the same status with the same amount, so the only difference between the two
  // descriptions is the kind of bearer.
  BaseStatusEffect::Add<Magic>(wolf->owner()->ID(), knight->ID(), 3, 4, 0, false);
  BaseStatusEffect::Add<Magic>(knight->ID(), ogre->ID(), 3, 4, 0, false);
  Frames(1);
  // Here at() throws when no icon was made, which fails the test at this point instead of reading
  // past the end of an empty list.
  StatusIcon* onMinion = IconsUnder(wolf->StatusIconHolder).at(0);
  StatusIcon* onHero = IconsOn(knight).at(0);

  onMinion->OnClicked(Pointer(-1));  // the left mouse button is not a hover press
  EXPECT_TRUE(screens->shown.empty());

  onMinion->OnClicked(Pointer(0));
  onHero->OnClicked(Pointer(0));
  ASSERT_EQ(screens->shown.size(), 2u);
  const std::string description = RegistryDescription(StatusType::Direct_Magic);
  // The minion's text ends with the amount, " - 4", while the hero's is the bare registry
  // description.
  EXPECT_EQ(screens->shown[0], "label " + description + " - 4");
  EXPECT_EQ(screens->shown[1], "label " + description);

  screens->shown.clear();
  onHero->OnClickRelease(Pointer(0));
  // A release hides both the label and the card preview, though this icon had shown just a label.
  EXPECT_EQ(screens->shown, (std::vector<std::string>{"label off", "preview off"}));

  // While the board takes no input, a press hides instead of showing.
  auto* board = engine::GameObject::Create("Board")->AddComponent<BoardManager>();
  board->BoardInteractionON = false;
  // The list is emptied first, so what follows can only come from the press made while input is
  // off. Without this the entries of the release above would still be in it.
  screens->shown.clear();
  onHero->OnClicked(Pointer(0));
  EXPECT_EQ(screens->shown, (std::vector<std::string>{"label off", "preview off"}));
}

TEST_F(StatusIconTest, ACardImageIconPreviewsItsCardForTheFirstTouchAndTheRightButton) {
  auto card = MinionBoardTest::MinionCard("Curse", 0, 0);
  auto logic = CardLogic::Create(card, local, knight, 300501);
  using Shown = IconStatus<EffectID::Enchant_Celerity, EffectTypeID::Enchant, StatusType::CardImage>;
  // The fifth argument carries the id of the card logic. It is how the icon comes to hold that
  // logic, and from it the card that a press previews.
  auto* status = BaseStatusEffect::Add<Shown>(knight->ID(), knight->ID(), 3, 1, logic->ID, false);
  ASSERT_NE(status, nullptr);
  Frames(1);
  StatusIcon* icon = IconsOn(knight).at(0);
  ASSERT_EQ(icon->CardLogic, logic);
  EXPECT_EQ(icon->iconImageMask->sprite(), RegistrySprite("StatusIcon_EnchantMask"));

  // The run's preview card view, empty, with its secondary card hidden.
  auto* preview = engine::GameObject::Create("PreviewCard")->AddComponent<OneCardManager>();
  preview->_secondCardGO = engine::GameObject::Create("SecondCard", preview->gameObject()->transform());
  // Starts hidden, so each later switch to active can be put down to the press before it.
  preview->_secondCardGO->SetActive(false);
  screens->view = preview;

  icon->OnClicked(Pointer(-1));
  EXPECT_TRUE(screens->shown.empty());
  EXPECT_EQ(preview->cardAsset, nullptr);
  icon->OnClicked(Pointer(-2));  // hold-to-read, no hover
  EXPECT_EQ(preview->cardAsset, card) << "the held card fills the preview";
  EXPECT_TRUE(preview->_secondCardGO->activeSelf());
  EXPECT_TRUE(screens->shown.empty());
  // The right button's release closes the held card. It records nothing on the screens, which the
  // exact list after the next press confirms, since that list is not cleared in between.
  icon->OnClickRelease(Pointer(-2));
  EXPECT_FALSE(preview->_secondCardGO->activeSelf());
  // A first touch does both things at once: it opens the held card and calls for the hover
  // preview. The right button did the first of these alone.
  icon->OnClicked(Pointer(0));  // hold-to-read and the hover, which shows the card itself
  EXPECT_TRUE(preview->_secondCardGO->activeSelf());
  EXPECT_EQ(screens->shown, (std::vector<std::string>{"preview Curse for Knight", "preview on"}));
}

// ---- stacks ----

TEST_F(StatusIconTest, AStackWithOneChildOrNoneGoesInTheNextFrame) {
  engine::GameObject* holder = engine::GameObject::Create("Holder", knight->gameObject()->transform());
  auto make = [&](int children) {
    engine::GameObject* go = engine::GameObject::Create("Stack", holder->transform());
    go->AddComponent<StatusIconStack>();
    for (int i = 0; i < children; ++i) engine::GameObject::Create("Child", go->transform());
    // A Ref reads as false once its object is destroyed. Two of these stacks go while the test
    // runs, so plain pointers to them would dangle and could not be asked.
    return engine::Ref<engine::GameObject>(go);
  };
  auto empty = make(0), single = make(1), pair = make(2);
  Frames(2);
  EXPECT_FALSE(empty);
  EXPECT_FALSE(single);
  EXPECT_TRUE(pair);
}

TEST_F(StatusIconTest, StackSummariesReadTheHeroStats) {
  HeroStatus* stats = knight->Effects();
  // Each stat gets its own value so that a summary reading the wrong one shows: 2 haste stacks at
  // 24% read 48%, 1 power reads 50%, 3 slow stacks at 50% read 150%, and command and armor read as
  // they are.
  stats->HasteStacks = 2;
  stats->SetPowerFlat(1);
  stats->SetSlowPercentStacks(3);
  stats->SetCommandFlat(4);
  knight->SetArmor(6);
  engine::GameObject* buffs = engine::GameObject::Create("BUFF", knight->gameObject()->transform());
  engine::GameObject* go = engine::GameObject::Create("Stack", buffs->transform());
  auto* stack = go->AddComponent<StatusIconStack>();
  // Two children keep the stack from removing itself in the frame below, in which it also finds
  // its hero.
  for (const char* child : {"Icon", "Details"}) engine::GameObject::Create(child, go->transform());
  Frames(1);
  ASSERT_EQ(stack->hv, knight);

  // Weak and Deflect give fixed figures without any stack being set, Stun has no summary, and
  // Bleed shows the amount passed in, 2.5.
  const std::vector<std::pair<StatusType, std::string>> cases = {
      {StatusType::Shield, "6"},  {StatusType::Haste, "48%"}, {StatusType::Power, "50%"},
      {StatusType::Slow, "150%"}, {StatusType::Weak, "75%"},  {StatusType::Deflect, "100%"},
      {StatusType::Command, "4"}, {StatusType::Stun, ""},     {StatusType::Bleed, "2.5"},
  };
  for (const auto& [st, text] : cases)
    EXPECT_EQ(stack->GetNiceAmount(st, 2.5f), text) << EnumName(st, StatusTypeInfo());
  // Immobilize and Regen have their own display names; Bleed stands for the types that fall back
  // to the name of the type.
  EXPECT_EQ(StatusIconStack::GetNiceName(StatusType::Immobilize), "Root");
  EXPECT_EQ(StatusIconStack::GetNiceName(StatusType::Regen), "HOT");
  EXPECT_EQ(StatusIconStack::GetNiceName(StatusType::Bleed), "Bleed");
}

// A stack finds its hero among its parents when it starts; moved to another holder, it outlives
// that hero, and its summary then reads no hero (not the memory the hero left).
TEST_F(StatusIconTest, AStackMovedFromItsHeroReadsNoneOnceThatHeroIsGone) {
  HeroVisual* paladin = BuildHeroView(nullptr, "Paladin");
  paladin->heroAsset = Asset("Paladin", HeroType::Hero, 40);
  paladin->SetOwner(local);
  paladin->LoadHeroInfoFromAsset(true, false);
  paladin->SetArmor(6);
  engine::GameObject* go = engine::GameObject::Create("Stack", paladin->view.StatusIconHolder->transform());
  auto* stack = go->AddComponent<StatusIconStack>();
  stack->statusType = StatusType::Shield;
  engine::GameObject::Create("Icon", go->transform());
  stack->statusDetailsText = engine::GameObject::Create("Details", go->transform())->AddComponent<engine::Text>();
  Frames(1);
  ASSERT_EQ(stack->hv, paladin);
  EXPECT_EQ(stack->GetNiceAmount(StatusType::Shield, 0), "6");

  // The stack has to leave the hero before the hero is destroyed, since destroying an object takes
  // its children with it and there would be no stack left to ask.
  go->transform()->SetParent(engine::GameObject::Create("Elsewhere")->transform(), false);
  engine::Destroy(paladin->gameObject());
  // Destroy takes effect at the end of a frame, so the hero is gone only after this step.
  Frames(1);
  EXPECT_FALSE(stack->hv);
  EXPECT_EQ(stack->GetNiceAmount(StatusType::Shield, 0), "");
  // Shield read "6" while the hero lived, and with no hero both summaries must come out empty. Two
  // types are asked so that the check does not rest on a single branch.
  EXPECT_EQ(stack->GetNiceAmount(StatusType::Haste, 0), "");
  stack->UpdateStatusDetailsText();
  EXPECT_EQ(stack->statusDetailsText->text(), "") << "a stack with no bearer writes no summary";
}

TEST_F(StatusIconTest, NumbersReadInTheirPlainFormWithoutBinaryNoise) {
  // clang-format off
  const std::vector<std::pair<float, std::string>> cases = {
      {3.0f, "3"},       {2.5f, "2.5"},           {-0.0f, "0"},        {0.1f, "0.1"},
      {-4.25f, "-4.25"}, {1234567.0f, "1234567"}, {1.0e8f, "100000000"},
      // Products of stat stacks a hair off the whole number.
      {5.0f * 0.24f * 100.0f, "120"}, {9.0f * 0.24f * 100.0f, "216"},
  };
  // clang-format on
  for (const auto& [value, text] : cases) EXPECT_EQ(NumberText(value), text) << value;

  // Five haste stacks read 120 % on the hero's summary.
  knight->Effects()->HasteStacks = 5;
  engine::GameObject* go = engine::GameObject::Create("Stack", knight->gameObject()->transform());
  auto* stack = go->AddComponent<StatusIconStack>();
  for (const char* child : {"Icon", "Details"}) engine::GameObject::Create(child, go->transform());
  Frames(1);
  // 5 stacks at 24% make 120%. In float arithmetic the product can miss 120 by a hair, and the
  // summary must not show that.
  EXPECT_EQ(stack->GetNiceAmount(StatusType::Haste, 0), "120%");
}

// Whole numbers take a shorter way to their text than other values; both must read the same
// at the edges of that way: the sign, the seven digits a float holds, a fraction that rounds to a
// whole number.
TEST(StatusIconNumbers, WholeNumbersReadAsTheirDigitsOnEitherSideOfSevenDigits) {
  // The pairs sit on both sides of the limit: 9999999 has seven digits and 10000000 has eight.
  // 16777216 is 2 to the 24th, up to which a float holds each whole number exactly. 1048575.5
  // needs eight digits, so it is rounded to 1048576, while 123456.5 fits in seven and keeps its
  // fraction.
  const std::vector<std::pair<float, std::string>> cases = {
      {1.0f, "1"},
      {-1.0f, "-1"},
      {42.0f, "42"},
      {9999999.0f, "9999999"},
      {-9999999.0f, "-9999999"},
      {10000000.0f, "10000000"},
      {-10000000.0f, "-10000000"},
      {16777216.0f, "16777216"},
      {1048575.5f, "1048576"},  // eight digits, rounded to seven
      {-0.5f, "-0.5"},
      {123456.5f, "123456.5"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(NumberText(value), text) << value;
}

TEST_F(StatusIconTest, StackDetailsAreLaidOutByBearerAndHolder) {
  // A stack holds its icons and its details label; with fewer than two children it goes.
  auto label = [](engine::GameObject* stack) {
    // The stack component must already be on the object, because the label is stored in it below.
    // The icon child is there to bring the count to two.
    engine::GameObject::Create("Icon", stack->transform());
    auto* text = engine::GameObject::Create("Details", stack->transform())->AddComponent<engine::Text>();
    stack->GetComponent<StatusIconStack>()->statusDetailsText = text;
    return text;
  };
  engine::GameObject* debuffs = engine::GameObject::Create("DEBUFF_Holder", knight->gameObject()->transform());
  engine::GameObject* heroStackGo = engine::GameObject::Create("Stack", debuffs->transform());
  auto* heroStack = heroStackGo->AddComponent<StatusIconStack>();
  heroStack->statusType = StatusType::Bleed;
  engine::Text* heroText = label(heroStackGo);

  OneSummonManager* wolf = SummonView(MinionBoardTest::MinionCard("Wolf", 2, 20), local, 0, 300600);
  engine::GameObject* minionStackGo = engine::GameObject::Create("Stack", wolf->StatusIconHolder->transform());
  auto* minionStack = minionStackGo->AddComponent<StatusIconStack>();
  minionStack->statusType = StatusType::DOT_Physical;
  engine::Text* minionText = label(minionStackGo);
  Frames(1);

  heroStack->AddTotal(3);
  // On a hero's debuff stack the name and total come first, then 21 spaces and a closing dot. The
  // total is the 3 just passed to AddTotal.
  EXPECT_EQ(heroText->text(), "Bleed 3" + std::string(21, ' ') + ".");
  // The localized-text setter turns the right alignment back to left outside Arabic.
  EXPECT_EQ(heroText->alignment(), engine::TextAnchor::MiddleLeft);

  // The minion's status details open every stack under its view.
  wolf->owner()->Effects->ShowStatusDetails();
  EXPECT_TRUE(minionText->gameObject()->activeSelf());
  // The minion's line is nine spaces and the display name, with no amount. DOT_Physical reads as
  // "DOT" here.
  EXPECT_EQ(minionText->text(), std::string(9, ' ') + "DOT");
  wolf->owner()->Effects->HideStatusDetails();
  EXPECT_FALSE(minionText->gameObject()->activeSelf());
}

// ---- card, learn and resistance icons ----

TEST_F(StatusIconTest, ResistanceIconsTakeTheirSchoolFontOrKeepTheirOwn) {
  engine::GameObject* go = engine::GameObject::Create("Resistance");
  auto* icon = go->AddComponent<ResistanceShieldIcon>();
  icon->_lbl = engine::GameObject::Create("Label", go->transform())->AddComponent<engine::Text>();
  // A recognizable font name stands in for the one set on the label, so the Shock case can show
  // that SetIcon left it alone while still writing the number.
  icon->_lbl->SetFont("authored");
  icon->SetIcon(ComboType::Shock, 7);
  EXPECT_EQ(icon->_lbl->font(), "authored");
  EXPECT_EQ(icon->_lbl->text(), "7");
  // Set between the two calls, so SetIcon has to read the setting when it is called and not keep
  // an earlier value.
  GlobalSettings::Instance()->Font_Elemental = "Fonts/elemental.ttf";
  icon->SetIcon(ComboType::Elemental, 12);
  EXPECT_EQ(icon->_lbl->font(), "Fonts/elemental.ttf");
  EXPECT_EQ(icon->_lbl->text(), "12");
}

TEST_F(StatusIconTest, ResistanceIconFlashesUntilStopped) {
  engine::GameObject* go = engine::GameObject::Create("Resistance");
  auto* icon = go->AddComponent<ResistanceShieldIcon>();
  icon->_shieldFlashIcon = engine::GameObject::Create("Flash", go->transform())->AddComponent<engine::Image>();
  icon->ToggleFlashingIcon(true);
  // The flash begins fully transparent, so the high alpha checked a quarter of a second later must
  // come from the animation.
  EXPECT_FLOAT_EQ(icon->_shieldFlashIcon->alpha(), 0.0f);
  SecondsPass(0.25f);
  EXPECT_GT(icon->_shieldFlashIcon->alpha(), 0.8f);
  // Three quarters of a second have now passed in all. The flash must still be running, so it
  // repeats and does not end after one swing; the stop below then takes effect without a frame.
  SecondsPass(0.5f);
  EXPECT_TRUE(icon->Flashing());
  icon->ToggleFlashingIcon(false);
  EXPECT_FALSE(icon->Flashing());
}

TEST_F(StatusIconTest, CardAndLearnIconsShowTheRegistryPictures) {
  engine::GameObject* go = engine::GameObject::Create("CardIcon");
  auto* onCard = go->AddComponent<StatusEffectIconCardVisual>();
  onCard->_iconImg = engine::GameObject::Create("Icon", go->transform())->AddComponent<engine::Image>();
  onCard->_comboImg = engine::GameObject::Create("Combo", go->transform())->AddComponent<engine::Image>();
  // Switched off first, because a new image might already be enabled and the check after InitIcon
  // would then prove nothing.
  onCard->_comboImg->SetEnabled(false);
  onCard->InitIcon(StatusType::Bleed, true);
  EXPECT_EQ(onCard->_iconImg->sprite(), RegistryIcon(StatusType::Bleed));
  EXPECT_TRUE(onCard->_comboImg->enabled());
  onCard->AddPiercingIcon();
  EXPECT_EQ(onCard->_iconImg->sprite(), RegistrySprite("StatusIcon_Piercing"));

  auto* learn = go->AddComponent<StatusIconLearn>();
  // Shares the image that now shows the piercing picture, so Show has to replace that picture for
  // the check below to pass.
  learn->_iconImage = onCard->_iconImg;
  learn->_infoText = engine::GameObject::Create("Info", go->transform())->AddComponent<engine::Text>();
  learn->_infoWindow = learn->_infoText->gameObject();
  learn->Show(StatusType::Stun);
  EXPECT_EQ(learn->_iconImage->sprite(), RegistryIcon(StatusType::Stun));
  EXPECT_EQ(learn->_infoText->text(), RegistryDescription(StatusType::Stun));
  learn->ToggleInfo(false);
  EXPECT_FALSE(learn->_infoWindow->activeSelf());
}

}  // namespace
}  // namespace icons_test
