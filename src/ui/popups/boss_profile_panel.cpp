/*
 * Shows a boss's portrait, biography and passives over the boss popup, and opens the boss's cards
 * on the hero profile. The owner sets the fields and the show-cards handler while the panel is
 * hidden; activating it runs OnEnable, and Refresh turns the fields into text and pictures. For
 * the final boss Refresh ignores the passive fields and asks the run manager instead. A change
 * made while the panel is open shows only after another Refresh.
 */
#include "ui/popups/boss_profile_panel.h"

#include <array>
#include <utility>

#include "campaign/core/gauntlet_stage.h"
#include "campaign/run/game_manager_gauntlet.h"
#include "engine/audio/audio.h"
#include "engine/core/strings.h"
#include "engine/text/fonts.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "foundation/assets/card_asset.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/localization/localizer.h"
#include "foundation/log/game_log.h"
#include "foundation/presentation/art.h"
#include "foundation/presentation/screen_widgets.h"
#include "foundation/settings/settings.h"
#include "persistence/hero_collection.h"
#include "ui/popups/hero_profile_popup.h"
#include "ui/popups/popup_panel.h"

using engine::Color;
using engine::Vector2;

namespace {

constexpr const char* CLICK_SOUND = "event:/SFX/ui/generic/ui_menu_click";
constexpr int PASSIVES = 3;

// The show-cards handlers by the start of their boss's asset name.
const std::array<std::pair<const char*, UIGauntletBossProfilePanel::Handler>, 13> SHOW_CARDS{{
    {"Aranax", &UIGauntletBossProfilePanel::OnClick_ShowCardsAranax},
    {"Broodling Nest", &UIGauntletBossProfilePanel::OnClick_ShowCardsHatchingNest},
    {"Ra'Khzar", &UIGauntletBossProfilePanel::OnClick_ShowCardsRakhzar},
    {"Sun Disc", &UIGauntletBossProfilePanel::OnClick_ShowCardsSunDisc},
    {"Noctus", &UIGauntletBossProfilePanel::OnClick_ShowCardsNoctus},
    {"Spectral Gargoyle", &UIGauntletBossProfilePanel::OnClick_ShowCardsSpectralGargoyle},
    {"Ogar", &UIGauntletBossProfilePanel::OnClick_ShowCardsOgar},
    {"Battle Grizzly", &UIGauntletBossProfilePanel::OnClick_ShowCardsBattleGrizzly},
    {"Hemlock", &UIGauntletBossProfilePanel::OnClick_ShowCardsHemlock},
    {"Rat Swarm", &UIGauntletBossProfilePanel::OnClick_ShowCardsRatSwarm},
    {"Sparks", &UIGauntletBossProfilePanel::OnClick_ShowCardsSparks},
    {"Auto-Turret", &UIGauntletBossProfilePanel::OnClick_ShowCardsAutoTurret},
    {"Vekor", &UIGauntletBossProfilePanel::OnClick_ShowCardsVekor},
}};

}  // namespace

// Lays the panel out from the given size, with positions measured from its centre. The show-cards
// button starts hidden and appears once SetShowCards is given a handler.
UIGauntletBossProfilePanel* UIGauntletBossProfilePanel::Build(engine::Transform* parent, Vector2 size, Vector2 at) {
  auto* panel = popup_panel::Make<UIGauntletBossProfilePanel>(parent, "BossProfilePanel", size,
                                                              Color(0.06f, 0.045f, 0.055f, 1), at);
  engine::Ref<UIGauntletBossProfilePanel> self = panel;
  engine::Transform* t = panel->transform();
  // The portrait stands on the left; the biography and the passive lines on the right.
  const float left = -size.x / 2 + 110, right = left + 110 + 20 + (size.x - 240) / 2;
  // For a panel of 640 x 342, left is -210, right 120, textW 380 and top 171. The text column then
  // runs from -70 to 310, ten units short of the panel's edge at 320.
  const float textW = size.x - 260, top = size.y / 2;
  engine::Image* frame =
      screen::Box(t, "PortraitFrame", {0.5f, 0.5f}, {left, 20}, {190, 250}, Color(0.45f, 0.08f, 0.1f, 1));
  frame->raycastTarget = false;
  panel->_vekorFullsizeImg =
      screen::Box(frame->transform(), "FullPortrait", {0.5f, 0.5f}, {0, 0}, {182, 242}, Color(1, 1, 1, 1));
  panel->_vekorFullsizeImg->SetPreserveAspect(true);
  panel->_vekorFullsizeImg->raycastTarget = false;
  panel->_vekorSubtitle =
      screen::Label(t, "Subtitle", 13, {right, top - 45}, {textW, 66}, engine::TextAnchor::UpperLeft);
  // Three lines for the boss's passives and a fourth for the ally's. Both arrays must keep the
  // same order, since one index picks a label and its picture.
  std::array<engine::Text**, PASSIVES + 1> labels{&panel->_vekorPassiveDesc1, &panel->_vekorPassiveDesc2,
                                                  &panel->_vekorPassiveDesc3, &panel->_allyPassiveDesc};
  std::array<engine::Image**, PASSIVES + 1> images{&panel->_passiveImg1, &panel->_passiveImg2, &panel->_passiveImg3,
                                                   &panel->_passiveAllyImg};
  for (size_t i = 0; i < labels.size(); ++i) {
    // Rows are 54 apart and 52 high, which leaves a gap of 2. With top at 171 their centres lie at
    // 61, 7, -47 and -101.
    const float y = top - 110 - 54.0f * static_cast<float>(i);
    // Puts the 44-wide picture flush with the column's left edge: 120 - 190 + 22 = -48, so it
    // covers -70 to -26. The label beside it starts at -16.
    const float imageX = right - textW / 2 + 22;
    *images[i] =
        screen::Box(t, "PassiveImg" + std::to_string(i + 1), {0.5f, 0.5f}, {imageX, y}, {44, 44}, Color(1, 1, 1, 1));
    (*images[i])->SetPreserveAspect(true);
    (*images[i])->raycastTarget = false;
    *labels[i] = screen::Label(t, "PassiveDesc" + std::to_string(i + 1), 12, {right + 27, y}, {textW - 54, 52},
                               engine::TextAnchor::MiddleLeft);
  }
  panel->_backBtn =
      screen::TextButton(t, "BackButton", {0.5f, 0.5f}, {left, -top + 26}, {150, 36}, Localizer::Get("Popup_Back"), 16);
  panel->_backBtn->onClick.AddListener([self] {
    if (self) self->OnBack_Clicked();
  });
  panel->_showCardsBtn = screen::TextButton(t, "ShowCardsButton", {0.5f, 0.5f}, {right, -top + 26}, {170, 36},
                                            Localizer::Get("BossProfile_ShowCards"), 16);
  // The handler is read at the moment of the click, so SetShowCards can swap it without touching
  // the listener.
  panel->_showCardsBtn->onClick.AddListener([self] {
    if (self && self->_showCards) (self.get()->*(self->_showCards))();
  });
  panel->_showCardsBtn->gameObject()->SetActive(false);
  return panel;
}

// Each opening refills the panel, which is why callers only need to set the fields beforehand.
void UIGauntletBossProfilePanel::OnEnable() { Refresh(); }

// Null without a run, and in the Arena also when there is no current battle or its middle place is
// empty; Refresh logs that case.
std::shared_ptr<HeroAsset> UIGauntletBossProfilePanel::FinalBoss() {
  GameManager_Gauntlet* run = GameManager_Gauntlet::Instance;
  if (!run) return nullptr;
  // The Arena's last battle is the one it has drawn: its middle enemy stands for the boss.
  if (Settings::GameMode == GameModeID::Arena) {
    std::shared_ptr<GauntletWave> battle = run->GetCurrentBattle();
    return battle ? battle->Middle : nullptr;
  }
  return run->GetVekorForm(true);
}

// A null card hides both the line and its picture, so whatever an earlier boss left in them can't
// be seen. Otherwise the line reads as the card's name in bold, a colon and its description.
void UIGauntletBossProfilePanel::FillPassive(engine::Text* label, engine::Image* image,
                                             const std::shared_ptr<CardAsset>& card) {
  if (label) {
    label->gameObject()->SetActive(card != nullptr);
    if (card) label->SetText(engine::Format("<b>{0}</b>: {1}", card->Localized_Name(), card->Localized_Description()));
  }
  if (image) {
    image->gameObject()->SetActive(card != nullptr);
    if (card) image->SetSprite(Art::CardPictureOf(*card));
  }
}

// _vekorsPopup is tested first and wins if both flags are set; with neither set the panel keeps
// its content.
void UIGauntletBossProfilePanel::Refresh() {
  if (!GameManager_Gauntlet::Instance) return;
  const std::array<engine::Text*, PASSIVES> labels{_vekorPassiveDesc1, _vekorPassiveDesc2, _vekorPassiveDesc3};
  const std::array<engine::Image*, PASSIVES> images{_passiveImg1, _passiveImg2, _passiveImg3};
  if (_vekorsPopup) {
    std::shared_ptr<HeroAsset> boss = FinalBoss();
    // Returns before anything is changed, so the panel keeps what it showed last.
    if (!boss) {
      GameLog::Error("Boss profile: the run has no final boss to describe");
      return;
    }
    if (_vekorFullsizeImg) _vekorFullsizeImg->SetSprite(Art::PortraitOf(*boss));
    if (_vekorSubtitle) _vekorSubtitle->SetText(boss->Localized_Bio());
    // Too few passives are logged but don't stop the filling: a boss with two gets two lines, and
    // the third is hidden by the null card below. Passives beyond the third are not shown.
    if (boss->Passives.size() < PASSIVES)
      GameLog::Error("Boss profile: " + boss->name + " has " + std::to_string(boss->Passives.size()) +
                     " passive entries, 3 expected; the missing lines stay empty");
    for (size_t i = 0; i < PASSIVES; ++i)
      FillPassive(labels[i], images[i], i < boss->Passives.size() ? boss->Passives[i].Card.get() : nullptr);
    // The final boss has no ally line, so one left from a province boss is hidden here.
    FillPassive(_allyPassiveDesc, _passiveAllyImg, nullptr);
  } else if (_usePassiveInfo) {
    const std::array<std::shared_ptr<CardAsset>, PASSIVES> cards{_bossPassive1, _bossPassive2, _bossPassive3};
    for (size_t i = 0; i < PASSIVES; ++i) FillPassive(labels[i], images[i], cards[i]);
    FillPassive(_allyPassiveDesc, _passiveAllyImg, _allyPassive);
  }
}

// The shared last step of the show-cards handlers shown here. The click sound comes after both
// checks, so it plays only when a boss is really loaded into the profile.
void UIGauntletBossProfilePanel::ShowCards(const std::shared_ptr<HeroAsset>& villain) {
  UIGauntletHeroProfilePopup* profile = UIGauntletHeroProfilePopup::Instance();
  if (!profile) {
    GameLog::Error("Boss profile: the run has no hero profile to show the boss's cards on");
    return;
  }
  // The catalogue has logged a name it does not hold: the profile stays as it is.
  if (!villain) return;
  engine::Audio::PlayOneShot(CLICK_SOUND);
  profile->BrowsingHeroes = false;
  profile->LoadHeroAsset(villain);
}

// A failed lookup gives null, which ShowCards accepts and ignores.
void UIGauntletBossProfilePanel::ShowCardsNamed(const std::string& bossName) {
  ShowCards(HeroCollection::Instance().FromName(bossName));
}

// Asks the run for the boss and not the catalogue, because the final boss's form belongs to the
// run. Without a run, ShowCards gets null and loads nothing.
void UIGauntletBossProfilePanel::OnClick_ShowCardsVekor() {
  GameManager_Gauntlet* run = GameManager_Gauntlet::Instance;
  ShowCards(run ? run->GetVekorForm(true) : nullptr);
}

// Matches the start of the name, so a longer asset name such as "Hemlock" with a suffix still
// finds its handler. An unknown or empty name gives null, and SetShowCards then hides the button.
UIGauntletBossProfilePanel::Handler UIGauntletBossProfilePanel::ShowCardsHandlerFor(const std::string& bossName) {
  for (const auto& [stem, handler] : SHOW_CARDS)
    if (bossName.rfind(stem, 0) == 0) return handler;
  return nullptr;
}

// Handler and button change together, so the button is visible only while a click has something to
// call.
void UIGauntletBossProfilePanel::SetShowCards(Handler handler) {
  _showCards = handler;
  if (_showCardsBtn) _showCardsBtn->gameObject()->SetActive(handler != nullptr);
}

// Only hides the panel; the boss popup underneath stays open, and the fields are kept for the next
// opening.
void UIGauntletBossProfilePanel::OnBack_Clicked() {
  engine::Audio::PlayOneShot(CLICK_SOUND);
  gameObject()->SetActive(false);
}
