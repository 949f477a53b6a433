/*
 * Runs the two rest popups, which heal the squad for a fixed amount and, at the campsite, also
 * upgrade cards or bank a camp charge. Build lays out the widgets with empty amount labels,
 * OnShown works out the heals once and fills them in, and a click handler then takes the offer. In
 * both popups the active state of the offer group is the only record that an offer still stands,
 * so the heal handlers test it first and hide the group before they heal. The revive, heal and
 * random-upgrade helpers at the top are free functions, so that other popups can use them too.
 */
#include "ui/popups/camp_popup.h"

#include <vector>

#include "battle/battle_context.h"
#include "board/hero_visual.h"
#include "campaign/core/team_effects.h"
#include "campaign/map/map_node.h"
#include "campaign/rewards/card_upgrades.h"
#include "campaign/run/game_manager_gauntlet.h"
#include "engine/audio/audio.h"
#include "engine/core/math.h"
#include "engine/core/strings.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "foundation/assets/artifact_asset.h"
#include "foundation/assets/economy_asset.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/events/records_match.h"
#include "foundation/localization/localizer.h"
#include "foundation/presentation/screen_widgets.h"
#include "ui/map/menu_bar.h"
#include "ui/popups/event_wheel.h"
#include "ui/popups/popup_panel.h"
#include "ui/rewards/shard_picker.h"
#include "ui/widgets/hero_panels.h"

using engine::Button;
using engine::Color;
using engine::GameObject;
using engine::Text;
using engine::Transform;
using engine::Vector2;
using Option = EventCampUsed::Option;

namespace {

constexpr const char* BACK_SOUND = "event:/SFX/ui/generic/ui_menu_back";
constexpr int REVIVE_HEALTH = 1;
constexpr int REVIVE_HEALTH_RECOVERY = 10;
// The panels are laid out at their size before the pop-in's growth to 1.25: the campsite shows
// 1100 x 625 on the 1280 x 720 screen.
constexpr Vector2 CAMP_PANEL{880, 500};
// Grown by the same 1.25 pop-in this shows as 800 x 425.
constexpr Vector2 ARENA_PANEL{640, 340};
// The camping wheel: ten slots, Attacked on the wheel's share of them, Safe on the rest.
constexpr Vector2 CAMP_WHEEL_SIZE{760, 600};
constexpr int CAMP_WHEEL_SLOTS = 10;
// One x per hero panel; the array length has to match the three panels that Build creates and
// _heroes holds.
constexpr float HERO_X[3] = {-250, 0, 250};

// Null when no run is going on, so callers test it before use.
GameManager_Gauntlet* Run() { return GameManager_Gauntlet::Instance; }

// False without a run or without its team effects, so a popup shown then falls back to the plain
// amounts.
bool Blessed(BlessingID blessing) {
  GameManager_Gauntlet* run = Run();
  return run && run->TeamEffects && run->TeamEffects->Has(blessing);
}

// The popup's frame with its title, text and leave button (the popup's base fields).
template <class P>
P* MakeFrame(Transform* parent, const std::string& name, Vector2 size) {
  P* popup = popup_panel::Make<P>(parent, name, size);
  popup_panel::Frame(popup, size);
  engine::Ref<P> self = popup;
  popup->LeaveButton->onClick.AddListener([self] {
    if (self) self->OnClose_Clicked();
  });
  return popup;
}

// The label pointer, when given, receives the button's text object, so a caller can pass an empty
// text now and write it once the heal amount is known.
template <class F>
Button* OfferButton(Transform* parent, const char* name, Vector2 at, Vector2 size, const std::string& text, F onClick,
                    Text** label = nullptr) {
  Button* b = screen::TextButton(parent, name, {0.5f, 0.5f}, at, size, text, 16, label);
  b->onClick.AddListener(onClick);
  return b;
}

// Raised by the two heals and the two upgrades once their offer has been taken. The event lives on
// this stack frame, so a listener must copy what it needs and not keep the pointer.
void RaiseCampUsed(void* sender, Option choice) {
  EventCampUsed used(choice);
  EventCampUsed::Trigger(sender, &used);
}

// Rounds the economy's amount to a whole number before the survival bonus is added, so a campsite
// heal is rounded twice: 12.5 becomes 12 (halves go to even), and the bonus makes that 14.4, which
// becomes 14.
int EconomyHeal(float amount) { return engine::Mathf::RoundToInt(amount); }

}  // namespace

namespace upgrade_offers {

void OpenPicker() { UIShardPicker::Open(1, Artifact::Rarity::Legendary, nullptr); }

bool CanUpgradeRandom() { return !CardUpgrades::Candidates().empty(); }

// The string and the callbacks are taken by value because the routine outlives the call that
// starts it; references to the caller's temporaries would dangle after the first pause.
engine::Routine RandomTwo(BasePopup* popup, std::function<void()> hideOffers, std::function<void()> done,
                          std::string who) {
  // The raw pointer may go stale during a pause, so everything below goes through this reference,
  // which tests false once the popup is gone.
  engine::Ref<BasePopup> self = popup;
  self->ToggleLeaveButton(false);
  if (hideOffers) hideOffers();
  // Both cards are drawn before either is upgraded, so the first upgrade cannot change what the
  // second draw chooses from.
  const auto picks = CardUpgrades::DrawRandom(2, who);
  for (size_t i = 0; i < picks.size(); ++i) {
    CardUpgrades::Upgrade(picks[i], self->transform()->position());
    // Two cards keep the leave button off for 1.25 + 1.0 = 2.25 seconds, one card for 1.25; with
    // no card the loop is skipped and done follows at once.
    co_await engine::Seconds{i == 0 ? FIRST_UPGRADE_SECS : SECOND_UPGRADE_SECS};
    // The popup can be destroyed while the routine waits. Leaving here skips done as well, so a
    // caller must not count on done being called.
    if (!self) co_return;
  }
  self->ToggleLeaveButton(true);
  if (done) done();
}

}  // namespace upgrade_offers

// The revive comes first and sets only the small starting health; amount is then passed to Heal in
// full, for a fallen hero as for a standing one. A null hero is ignored, which lets HealSquad pass
// its list on unchecked.
void ReviveAndHeal(HeroVisual* hero, int amount, HealType type, int sourceID, bool showHealEffect) {
  if (!hero) return;
  if (hero->IsDead())
    hero->Revive(0.0f, hero->ID(), false, true,
                 Blessed(BlessingID::Blessing_of_Recovery) ? REVIVE_HEALTH_RECOVERY : REVIVE_HEALTH, true);
  hero->Heal(type, amount, sourceID, showHealEffect);
}

// The menu bar is refreshed once after the loop, when the last hero has its new health, so the
// mini portraits are not redrawn for half a squad.
void HealSquad(int amount) {
  for (HeroVisual* hero : BattleContext::LocalHeroes()) ReviveAndHeal(hero, amount, HealType::Refresh, 0, true);
  MenuBarRefresh("PFX_Heal", &UIGauntletMenuBar::PFX_Heal, nullptr);
  MenuBarRefresh("UpdateHeroMiniPortraits", &UIGauntletMenuBar::UpdateHeroMiniPortraits, false);
}

// ---------------------------------------------------------------- both rests

void UIRestPopup::OnClose_Clicked() {
  // RandomTwo switches the leave button off while it works, so this test also keeps the popup from
  // being left through here in the middle of the upgrades.
  if (!LeaveActive()) return;
  engine::Audio::PlayOneShot(BACK_SOUND);
  Close();
}

void UIRestPopup::KeyboardCommand(KeyboardShortcuts::Commands cmd) {
  if (cmd == KeyboardShortcuts::Commands::Choice1) OnClick_TeamHeal();
}

// ---------------------------------------------------------------- the campsite

UICampPopup* UICampPopup::Build(Transform* parent, const std::string& name) {
  auto* popup = MakeFrame<UICampPopup>(parent, name, CAMP_PANEL);
  engine::Ref<UICampPopup> self = popup;
  Transform* t = popup->transform();
  // The hero panels stay after an offer, so the player sees the heal land; a click heals that hero
  // while the offers stand.
  for (size_t i = 0; i < 3; ++i) {
    // The panels are children of the popup and not of the Choices group, which is why hiding the
    // offers leaves them on screen and clickable; OnHealHero_Clicked therefore has to check the
    // offers itself.
    UIGauntletHeroMini* mini = UIGauntletHeroMini::Create(t, "HeroMini" + std::to_string(i + 1), false);
    engine::RectTransform::Of(mini->gameObject())->SetAnchoredPosition({HERO_X[i], 80});
    Button* click = mini->gameObject()->AddComponent<Button>();
    engine::Ref<UIGauntletHeroMini> ref = mini;
    click->onClick.AddListener([self, ref] {
      if (self && ref) self->OnHealHero_Clicked(ref.get());
    });
    popup->_heroes[i] = mini;
  }
  // Everything that must vanish when an offer is taken belongs under this group, since TakeOffer
  // hides the group and nothing else.
  popup->_choices = GameObject::Create("Choices", t);
  screen::Place(popup->_choices, {0.5f, 0.5f}, {0, -40}, {CAMP_PANEL.x, 220});
  Transform* c = popup->_choices->transform();
  popup->_healSingleLbl = screen::Label(c, "HealSingleLabel", 15, {0, 68}, {800, 24});
  popup->_teamHealBtn = OfferButton(
      c, "TeamHeal", {0, 18}, {640, 48}, std::string(),
      [self] {
        if (self) self->OnClick_TeamHeal();
      },
      &popup->_healTeamLbl);
  // The three lower buttons are 250 wide at x -270, 0 and 270, which leaves gaps of 20 and a row
  // from -395 to 395, inside the panel's 880.
  popup->_gainCampsiteBtn = OfferButton(c, "GainCampsite", {-270, -50}, {250, 56},
                                        Localizer::Get("Campsite_Popup_Option_GainCampsite"), [self] {
                                          if (self) self->OnClick_GainCampsite();
                                        });
  popup->_upgradeBtn =
      OfferButton(c, "UpgradeCard", {0, -50}, {250, 56}, Localizer::Get("Campsite_Popup_Option_UpgradeCard"), [self] {
        if (self) self->OnUpgrade_Clicked();
      });
  popup->_randomUpgradeBtn = OfferButton(c, "RandomUpgrade", {270, -50}, {250, 56},
                                         Localizer::Get("Campsite_Popup_Option_UpgradeRandom"), [self] {
                                           if (self) self->OnRandomUpgrade_Clicked();
                                         });
  return popup;
}

void UICampPopup::OnShown() {
  // A second run would switch the offers back on and let the player take another one, so the setup
  // happens on the first showing only.
  if (_shownOnce) return;
  _shownOnce = true;
  popup_panel::PopIn(transform());
  _choices->SetActive(true);
  TitleText->SetText(Localizer::Get("Campsite_Popup_Title"));
  BodyText->SetText(Localizer::Get("Campsite_Popup_Description"));
  auto economy = EconomyAsset::Get();
  // Without an economy asset the heals are 0. The fields are floats but are set from whole
  // numbers, so the casts in SingleHeroHeal and TeamHeal lose nothing.
  _singleHeroHeal =
      static_cast<float>(ApplySurvivalBonusInt(EconomyHeal(economy ? economy->Campsite_Single_Hero_Heal : 0)));
  _teamHealAll = static_cast<float>(ApplySurvivalBonusInt(EconomyHeal(economy ? economy->Campsite_Team_Heal_All : 0)));
  _healSingleLbl->SetText(engine::Format(Localizer::Get("Campsite_Popup_HealSpecificHero"), SingleHeroHeal()));
  _healTeamLbl->SetText(engine::Format(Localizer::Get("Campsite_Popup_TeamHealBigWound"), TeamHeal()));
  _randomUpgradeBtn->interactable = upgrade_offers::CanUpgradeRandom();
  RefreshHeroes();
  // Comes last because it may hide the offers and replace the body text, both of which are set
  // above.
  if (_useCampsite) ShowUsableCamp();
}

void UICampPopup::ShowUsableCamp() {
  _gainCampsiteBtn->gameObject()->SetActive(false);
  GameManager_Gauntlet* run = Run();
  // Hiding the offers at zero also keeps the count from going negative, because TakeOffer
  // subtracts a charge without checking.
  if (!run || run->CampCharges() <= 0) {
    _choices->SetActive(false);
    BodyText->SetText(Localizer::Get("Campsite_Popup_NoCharge"));
  }
}

void UICampPopup::RefreshHeroes() {
  const std::vector<HeroVisual*> heroes = BattleContext::LocalHeroes();
  for (size_t i = 0; i < _heroes.size(); ++i) {
    // A squad of two leaves the third panel with no hero, and it is hidden.
    HeroVisual* hero = i < heroes.size() ? heroes[i] : nullptr;
    _heroes[i]->gameObject()->SetActive(hero && hero->heroAsset);
    if (hero) _heroes[i]->SetHeroStats(hero);
  }
}

bool UICampPopup::OffersShown() const { return _choices && _choices->activeSelf(); }

// Each offer goes through here exactly once: the handlers return early when the group is hidden,
// and this hides it. A camp charge is therefore paid on taking an offer, not on opening the camp.
void UICampPopup::TakeOffer() {
  _choices->SetActive(false);
  if (_useCampsite)
    if (GameManager_Gauntlet* run = Run()) run->SetCampCharges(run->CampCharges() - 1);
}

void UICampPopup::OnClick_TeamHeal() {
  if (!OffersShown()) return;
  // Taken before the heal so that a second click or Choice1 finds no offer standing.
  TakeOffer();
  HealSquad(TeamHeal());
  RefreshHeroes();
  BodyText->SetText(engine::Format(Localizer::Get("Campsite_Popup_TeamHealed"), TeamHeal()));
  RaiseCampUsed(this, Option::HealTeam);
  // Only a campsite of the map is camped at; a camp charge's rest is taken where the squad stands.
  if (!_useCampsite) SpinCampingWheel();
}

void UICampPopup::SpinCampingWheel() {
  // Built on first use and kept. The slots all start as Safe; the spin below is what deals with
  // the Attacked share.
  if (!_wheel)
    _wheel = UI_RandomWheel::Build(transform(), "CampingWheel", CAMP_WHEEL_SIZE,
                                   std::vector<WheelItem>(CAMP_WHEEL_SLOTS, WheelItem::Safe));
  _wheel->CurrentPopup = this;
  _wheel->gameObject()->SetActive(true);
  // The count is noted before the spin, because Result alone cannot tell a fresh result from none:
  // if the count has not moved, no result was applied and no battle may be queued.
  const int applied = _wheel->ResultsApplied();
  _wheel->SetAndSpin(WheelType::Camp, WheelItem::Nothing);
  if (_wheel->ResultsApplied() == applied || _wheel->Result() != WheelItem::Attacked) return;
  // Attacked in the night: the wheel has set a monster battle up, fought when the camp is left.
  BodyText->SetText(BodyText->text() + "\n" + Localizer::Get("Campsite_Popup_Attacked"));
  if (UIGauntletPopupManager* pm = UIGauntletPopupManager::Instance())
    pm->Queue(GauntletNodeType::Monster, nullptr, Node.get());
}

void UICampPopup::OnHealHero_Clicked(UIGauntletHeroMini* h) {
  HeroVisual* hero = h ? h->Hero() : nullptr;
  // All checks come before TakeOffer, so a click on a panel without a hero costs neither the offer
  // nor a charge. The hero's asset is needed further down for its name and its menu bar effect.
  if (!OffersShown() || !hero || !hero->heroAsset) return;
  TakeOffer();
  ReviveAndHeal(hero, SingleHeroHeal(), HealType::Refresh, 0, true);
  MenuBarRefresh("PFX_Heal", &UIGauntletMenuBar::PFX_Heal, hero->heroAsset.get());
  MenuBarRefresh("UpdateHeroMiniPortraits", &UIGauntletMenuBar::UpdateHeroMiniPortraits, false);
  RefreshHeroes();
  BodyText->SetText(
      engine::Format(Localizer::Get("Campsite_Popup_HeroHealed"), hero->heroAsset->Localized_Name(), SingleHeroHeal()));
  RaiseCampUsed(this, Option::HealSpecificHero);
}

void UICampPopup::OnClick_GainCampsite() {
  // ShowUsableCamp hides this button for a charge's campsite; the test here holds the same rule
  // for calls that do not come from the button.
  if (!OffersShown() || _useCampsite) return;
  TakeOffer();
  BodyText->SetText(Localizer::Get("Campsite_Popup_GainCampsite"));
  if (GameManager_Gauntlet* run = Run()) run->SetCampCharges(run->CampCharges() + 1);
}

void UICampPopup::OnUpgrade_Clicked() {
  if (!OffersShown()) return;
  // The offer is spent as soon as the picker has been opened, without waiting for a card to be
  // chosen in it.
  upgrade_offers::OpenPicker();
  TakeOffer();
  RaiseCampUsed(this, Option::UpgradeChosenCard);
}

void UICampPopup::OnRandomUpgrade_Clicked() {
  if (!OffersShown() || _upgrading) return;
  // Set before the routine starts, since the offers stay up until the routine itself calls
  // TakeOffer through its first callback.
  _upgrading = true;
  engine::Ref<UICampPopup> self = this;
  StartCoroutine(upgrade_offers::RandomTwo(
      this,
      [self] {
        if (self) self->TakeOffer();
      },
      [self] {
        if (!self) return;
        self->_upgrading = false;
        RaiseCampUsed(self.get(), Option::UpgradeRandomCards);
      },
      "Campsite"));
}

void UICampPopup::UpgradeCard(const std::shared_ptr<ArtifactAsset>& artifactToUpgrade) {
  CardUpgrades::Upgrade(artifactToUpgrade, transform()->position());
}

void UICampPopup::InitUsableCamp() {
  // If the popup has not shown yet the flag is enough, because OnShown reads it at its end. If it
  // has, the offers test keeps an outcome already on screen from being overwritten.
  _useCampsite = true;
  // The queue shows a popup at once when none is on show, before this call.
  if (_shownOnce && OffersShown()) ShowUsableCamp();
}

// One fifth is added and the sum rounded once: 13 gives 2.6 + 13 = 15.6, so 16. Without the
// blessing the base comes back unchanged.
int UICampPopup::ApplySurvivalBonusInt(int base) {
  if (!Blessed(BlessingID::Blessing_of_Survival)) return base;
  return engine::Mathf::RoundToInt(static_cast<float>(base) * 0.2f + static_cast<float>(base));
}

float UICampPopup::ApplySurvivalBonus(float base) {
  return Blessed(BlessingID::Blessing_of_Survival) ? base + 0.2f : base;
}

// ---------------------------------------------------------------- the Arena's rest

UIArenaHealPopup* UIArenaHealPopup::Build(Transform* parent, const std::string& name) {
  auto* popup = MakeFrame<UIArenaHealPopup>(parent, name, ARENA_PANEL);
  engine::Ref<UIArenaHealPopup> self = popup;
  popup->_buttons = GameObject::Create("Buttons", popup->transform());
  screen::Place(popup->_buttons, {0.5f, 0.5f}, {0, -20}, {ARENA_PANEL.x, 60});
  popup->_teamHealBtn = OfferButton(
      popup->_buttons->transform(), "TeamHeal", {0, 0}, {560, 48}, std::string(),
      [self] {
        if (self) self->OnClick_TeamHeal();
      },
      &popup->_healTeamLbl);
  return popup;
}

void UIArenaHealPopup::OnShown() {
  // As at the campsite, a repeated showing must not bring the button back after the heal was
  // taken.
  if (_shownOnce) return;
  _shownOnce = true;
  popup_panel::PopIn(transform());
  TitleText->SetText(Localizer::Get("ArenaHeal_Popup_Title"));
  BodyText->SetText(Localizer::Get("ArenaHeal_Popup_Description"));
  auto economy = EconomyAsset::Get();
  _teamHealAll = static_cast<float>(ApplySurvivalBonusInt(economy ? economy->ShardBattle_AfterBattleHeal : 0));
  _healTeamLbl->SetText(engine::Format(Localizer::Get("Campsite_Popup_TeamHealBigWound"), TeamHeal()));
  _buttons->SetActive(true);
}

bool UIArenaHealPopup::HealShown() const { return _buttons && _buttons->activeSelf(); }

// Shares HealSquad with the campsite but has no charge to spend and turns no wheel. Hiding the
// group first makes the heal a single one, whether it comes from the button or from Choice1.
void UIArenaHealPopup::OnClick_TeamHeal() {
  if (!HealShown()) return;
  _buttons->SetActive(false);
  HealSquad(TeamHeal());
  BodyText->SetText(engine::Format(Localizer::Get("Campsite_Popup_TeamHealed"), TeamHeal()));
}
