/*
 * Builds and runs the shrine's blessing offer. Build assembles a hidden panel with its own copy of
 * the catalogue; the first OnShown trims that copy for the Arena, plays the grow-in and calls
 * ActivateShrine, which turns Candidates into cards and lays out the row. A card click records the
 * selection and enables OK, which looks the card up in the catalogue and adds its blessing to the
 * run's team effects. A payment goes through AfterPayment to ActivateShrine once more, so _cards
 * grows and earlier cards keep working. Node must be set before the popup is shown, since its
 * school and province decide the offer.
 */
#include "ui/popups/shrine_popup.h"

#include <algorithm>

#include "battle/battle_context.h"
#include "board/hero_visual.h"
#include "campaign/core/gauntlet_stage.h"
#include "campaign/core/team_effects.h"
#include "campaign/map/map_node.h"
#include "campaign/map/province.h"
#include "campaign/map/world_map.h"
#include "campaign/run/game_manager_gauntlet.h"
#include "engine/audio/audio.h"
#include "engine/core/random.h"
#include "engine/core/resources.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "foundation/assets/artifact_asset.h"
#include "foundation/localization/localizer.h"
#include "foundation/log/game_log.h"
#include "foundation/presentation/enum_extensions.h"
#include "foundation/presentation/global_settings.h"
#include "foundation/presentation/screen_widgets.h"
#include "foundation/settings/settings.h"
#include "ui/map/menu_bar.h"
#include "ui/popups/popup_panel.h"
#include "ui/widgets/ui_card.h"

using engine::Color;
using engine::GameObject;
using engine::Vector2;

namespace {

using B = BlessingID;
using C = ComboType;

constexpr const char* BACK_SOUND = "event:/SFX/ui/generic/ui_menu_back";
// Laid out at this size before the grow-in to 1.25: 1075 x 612 on the 1280 x 720 screen.
constexpr Vector2 PANEL{860, 490};
// Measured before the row is shrunk; ActivateShrine scales the gap together with the cards.
constexpr float CARD_GAP = 18;
constexpr float CARDS_Y = -2;
// The cards of an offer after a payment stand beside the first ones, in a row that shrinks to
// stay on the panel.
constexpr float ROW_WIDTH = PANEL.x - 40;

// The shipped catalogue: each blessing's card (under Artifacts/Blessings) and its school.
struct Row {
  B blessing;
  C school;
  // The asset's name, appended to the folder path when the card is loaded, so it must match the
  // content exactly. It need not follow the blessing's own name, as "Detection" shows.
  const char* card;
};
// Row order is the order of the cards on screen, because Candidates filters and erases without
// sorting. Nature and Light have four rows against an offer of three, so one of theirs is dropped
// at random when none is held.
constexpr Row kCatalogue[] = {
    {B::Blessing_of_Elemental_Power, C::Elemental, "Blessing of Elemental Power"},
    {B::Blessing_of_Fervor, C::Elemental, "Blessing of Fervor"},
    {B::Blessing_of_Empowerment, C::Elemental, "Blessing of Empowerment"},
    {B::Blessing_of_Arcana_Power, C::Arcana, "Blessing of Arcana Power"},
    {B::Blessing_of_Seeking, C::Arcana, "Blessing of Seeking"},
    {B::Blessing_of_Charisma, C::Arcana, "Blessing of Charisma"},
    {B::Blessing_of_Nature_Power, C::Nature, "Blessing of Nature Power"},
    {B::Blessing_of_Vitality, C::Nature, "Blessing of Vitality"},
    {B::Blessing_of_Thorns, C::Nature, "Blessing of Thorns"},
    {B::Blessing_of_Detection, C::Nature, "Detection"},
    {B::Blessing_of_Void_Power, C::Void, "Blessing of Void Power"},
    {B::Blessing_of_Withering, C::Void, "Blessing of Withering"},
    {B::Blessing_of_Leeching, C::Void, "Blessing of Leeching"},
    {B::Blessing_of_Light_Power, C::Light, "Blessing of Light Power"},
    {B::Blessing_Of_Fortitude, C::Light, "Blessing of Fortitude"},
    {B::Blessing_of_Resilience, C::Light, "Blessing of Resilience"},
    {B::Blessing_of_Survival, C::Light, "Blessing of Survival"},
};

bool InArena() { return Settings::GameMode == GameModeID::Arena; }

// Null without a run; Candidates then treats no blessing as held, and OK grants nothing.
GauntletTeamEffects* Effects() {
  GameManager_Gauntlet* run = GameManager_Gauntlet::Instance;
  return run ? run->TeamEffects.get() : nullptr;
}

}  // namespace

std::string UIGauntletShrinePopup::Entry::ToString() const { return GauntletTeamEffects::Name(Blessing); }

// A card that fails to load costs only its own entry, so every entry returned has an asset.
std::vector<UIGauntletShrinePopup::Entry> UIGauntletShrinePopup::Catalogue() {
  std::vector<Entry> out;
  for (const Row& row : kCatalogue) {
    const std::string path = std::string("Artifacts/Blessings/") + row.card;
    std::shared_ptr<ArtifactAsset> card = engine::Resources::Load<ArtifactAsset>(path);
    if (!card) {
      GameLog::Error("Shrine: the card \"" + path + "\" is missing; " + GauntletTeamEffects::Name(row.blessing) +
                     " is not offered");
      continue;
    }
    out.push_back({row.blessing, row.school, std::move(card)});
  }
  return out;
}

UIGauntletShrinePopup* UIGauntletShrinePopup::Build(engine::Transform* parent, const std::string& name) {
  GameObject* go = GameObject::Create(name, parent);
  // Inactive while it is being put together, so nothing shows before the popup is opened.
  go->SetActive(false);
  screen::Place(go, {0.5f, 0.5f}, {0, 0}, PANEL);
  go->AddComponent<engine::Image>()->SetColor(Color(0.07f, 0.08f, 0.11f, 1));
  auto* popup = go->AddComponent<UIGauntletShrinePopup>();
  // Each popup owns its list, so the Arena removal in OnShown leaves the shared table untouched.
  popup->_blessingsList = Catalogue();
  popup->_cg = go->AddComponent<engine::CanvasGroup>();
  engine::Transform* t = go->transform();
  popup->_popupBG = popup_panel::FrameBackground(t, PANEL);
  const float top = PANEL.y / 2;
  popup->TitleText = screen::Label(t, "Title", 28, {0, top - 30}, {PANEL.x - 60, 40});
  popup->TitleText->SetText(Localizer::Get("Shrine_Popup_Title"));
  popup->BodyText = screen::Label(t, "Hint", 16, {0, top - 62}, {PANEL.x - 60, 24});
  popup->BodyText->SetText(Localizer::Get("Shrine_Popup_Hint"));
  popup->_holder = GameObject::Create("Cards", t);
  screen::Place(popup->_holder, {0.5f, 0.5f}, {0, CARDS_Y}, {ROW_WIDTH, UICard::SIZE.y * CARD_SCALE});

  // The buttons hold a checked reference instead of a raw pointer, so a click that arrives after
  // the popup is destroyed does nothing.
  engine::Ref<UIGauntletShrinePopup> self = popup;
  auto click = [self](void (UIGauntletShrinePopup::*handler)()) {
    return [self, handler] {
      if (self) (self.get()->*handler)();
    };
  };
  // With a panel 490 high, top is 245 and bottom is -211; the payment row sits 56 higher, at -155.
  const float bottom = -top + 34;
  popup->LeaveButton =
      screen::TextButton(t, "LeaveButton", {0.5f, 0.5f}, {-120, bottom}, {200, 46}, Localizer::Get("Popup_Leave"), 20);
  popup->LeaveButton->onClick.AddListener(click(&UIGauntletShrinePopup::OnClick_Leave));
  popup->_okBtn =
      screen::TextButton(t, "OkButton", {0.5f, 0.5f}, {120, bottom}, {200, 46}, Localizer::Get("Shrine_Popup_Ok"), 20);
  popup->_okBtn->onClick.AddListener(click(&UIGauntletShrinePopup::OnOK_Clicked));
  // The payments for a second offer, shown once the first is made.
  popup->_choices = GameObject::Create("Choices", t);
  screen::Place(popup->_choices, {0.5f, 0.5f}, {0, bottom + 56}, {440, 46});
  popup->_healthBtn = screen::TextButton(popup->_choices->transform(), "PayHealthButton", {0.5f, 0.5f}, {-110, 0},
                                         {210, 42}, Localizer::Get("Shrine_Popup_PayHealth"), 16);
  popup->_healthBtn->onClick.AddListener(click(&UIGauntletShrinePopup::OnClick_PayHealth));
  popup->_essenceBtn = screen::TextButton(popup->_choices->transform(), "PayEssenceButton", {0.5f, 0.5f}, {110, 0},
                                          {210, 42}, Localizer::Get("Shrine_Popup_PayEssence"), 16);
  popup->_essenceBtn->onClick.AddListener(click(&UIGauntletShrinePopup::OnClick_PayEssence));
  popup->_choices->SetActive(false);
  return popup;
}

// The setup runs once per popup. Showing it again must not add another set of cards or bring back
// payments already used.
void UIGauntletShrinePopup::OnShown() {
  if (_setUp) return;
  _setUp = true;
  // Must come before ActivateShrine, which draws from this list.
  if (InArena()) std::erase_if(_blessingsList, [](const Entry& e) { return e.Blessing == B::Blessing_of_Survival; });
  UIGauntletNode* node = Node.get();
  if (GlobalSettings* gs = GlobalSettings::Instance(); gs && node && node->Province)
    _popupBG->SetSprite(gs->GetProvincePopupFrame(node->Province->Map()));
  engine::Transform* t = transform();
  // Children are laid out at PANEL size and grow with the panel from 0.8 to 1.25, so positions
  // inside it are in unscaled units.
  t->SetLocalScale({OPEN_SCALE, OPEN_SCALE, OPEN_SCALE});
  engine::tween::Scale(t, {SHOWN_SCALE, SHOWN_SCALE, SHOWN_SCALE}, GROW_SECS)
      .SetEase(engine::Ease::OutQuart)
      .SetLink(gameObject());
  screen::FadeIn(_cg, GROW_SECS, gameObject());
  ActivateShrine();
  // A shrine that offered something offers more for a price, once: health or essence buys a second
  // offer beside the first.
  ToggleChoices(!_cards.empty());
}

// Picks the school first, then removes what can't be offered, then cuts to MAX_OFFER. The order
// matters: the fallback to a province school looks at the catalogue alone, so a school whose
// blessings are all held gives an empty offer and not another school's.
std::vector<UIGauntletShrinePopup::Entry> UIGauntletShrinePopup::Candidates() const {
  UIGauntletNode* node = Node.get();
  // Without a node the school is None, which has no catalogue row, and there is no stage to fall
  // back on; the result is empty and a warning is logged.
  const C school = node ? node->ComboColor : C::None;
  auto ofSchool = [this](C c) {
    std::vector<Entry> out;
    for (const Entry& e : _blessingsList)
      if (e.Color == c) out.push_back(e);
    return out;
  };
  std::vector<Entry> out = ofSchool(school);
  if (out.empty()) {
    std::shared_ptr<GauntletStage> stage = node && node->Province ? node->Province->Stage() : nullptr;
    const std::vector<C> colors = stage ? stage->Colors() : std::vector<C>{};
    if (colors.empty()) {
      GameLog::Warning("Shrine: the node's school " + EnumExtensions::Localize(school) +
                       " has no blessing and its province no school list; the shrine offers nothing");
    } else {
      // One draw only: if the drawn school has no entry either, the offer stays empty.
      out = ofSchool(colors[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(colors.size())))]);
    }
  }
  const GauntletTeamEffects* effects = Effects();
  // Held blessings are dropped in every mode, the left-out card only in the Arena. Without team
  // effects nothing counts as held.
  std::erase_if(out, [&](const Entry& e) {
    return (effects && effects->Has(e.Blessing)) || (InArena() && e.Asset && e.Asset->name == ARENA_LEFT_OUT_CARD);
  });
  // Erasing one random entry at a time keeps the rest in catalogue order. With four candidates one
  // pass is enough.
  while (out.size() > static_cast<size_t>(MAX_OFFER))
    out.erase(out.begin() + engine::Random::Range(0, static_cast<int>(out.size())));
  return out;
}

// Called for the first offer and again after a payment. New cards are appended, then the whole row
// is placed anew, old cards included.
void UIGauntletShrinePopup::ActivateShrine() {
  const std::vector<Entry> offer = Candidates();
  // The index is the running card count, so after a first offer of three the next card is named
  // "Blessing 4".
  for (const Entry& e : offer) AddCard(e, static_cast<int>(_cards.size()));
  // Lay the row out again: a second offer's cards stand beside the first, the row shrunk to fit.
  const float step = UICard::SIZE.x * CARD_SCALE + CARD_GAP;
  const float count = static_cast<float>(_cards.size());
  // A row of n cards takes n steps less one gap, hence the gap added to the width: 820 + 18 = 838.
  // Cards keep full size while n steps stay within 838 and shrink in proportion beyond that. The
  // count check avoids dividing by zero.
  const float fit = count > 0 ? std::min(1.0f, (ROW_WIDTH + CARD_GAP) / (count * step)) : 1.0f;
  for (size_t i = 0; i < _cards.size(); ++i) {
    UICard* card = _cards[i].get();
    if (!card) continue;
    card->transform()->SetLocalScale({CARD_SCALE * fit, CARD_SCALE * fit, 1});
    // Centres the row on the holder: three cards stand at -1, 0 and 1 step, two at -0.5 and 0.5.
    engine::RectTransform::Of(card->gameObject())
        ->SetAnchoredPosition({(static_cast<float>(i) - (count - 1) / 2) * step * fit, 0});
  }
  // With new cards on the table OK waits for a click, even if a card was picked before the
  // payment. With an empty offer it is enabled at once so the player can confirm.
  _okBtn->interactable = offer.empty();
}

void UIGauntletShrinePopup::AddCard(const Entry& entry, int index) {
  if (!entry.Asset) return;
  UICard* card = UICard::Create(_holder->transform(), "Blessing " + std::to_string(index + 1));
  card->LoadArtifactAsset(entry.Asset, _holder->transform(), true, false, false, false, false, false, true, false,
                          true);
  card->ToggleEquipButtons(false);
  // The card is here to be clicked, not dragged into a hero's equipment.
  card->DraggingEnabled = false;
  engine::Ref<UIGauntletShrinePopup> self = this;
  engine::Ref<UICard> ref = card;
  // Both references are checked because the callback is stored in the card and may outlive the
  // popup.
  card->OnSelected = [self, ref] {
    if (self && ref) self->OnClick_Card(ref.get());
  };
  card->BrightenCard(true);
  _cards.push_back(ref);
}

// Exactly one card stays bright. The loop covers earlier offers too, so a card from before the
// payment can still be chosen.
void UIGauntletShrinePopup::OnClick_Card(UICard* chosen) {
  for (const engine::Ref<UICard>& c : _cards) {
    if (!c) continue;
    if (c.get() == chosen) {
      c->BrightenCard(true);
      _selectedCard = c;
    } else {
      c->DarkenCard();
    }
  }
  _okBtn->interactable = true;
}

UICard* UIGauntletShrinePopup::SelectedCard() const { return _selectedCard.get(); }

bool UIGauntletShrinePopup::OkEnabled() const { return _okBtn && _okBtn->interactable; }
bool UIGauntletShrinePopup::ChoicesShown() const { return _choices && _choices->activeSelf(); }

// Grants the selected blessing, if there is one, then closes. Failures to grant are logged but
// still clear the flag and close, so the player is never stuck here.
void UIGauntletShrinePopup::OnOK_Clicked() {
  if (!OkEnabled()) return;
  _okBtn->interactable = false;  // one confirmation: the popup is closing
  if (UICard* card = _selectedCard.get()) {
    // Matches by asset pointer: the card must carry the same loaded asset as the catalogue entry,
    // not merely one of the same name.
    auto it = std::find_if(_blessingsList.begin(), _blessingsList.end(),
                           [&](const Entry& e) { return e.Asset && e.Asset == card->ArtifactCard; });
    GauntletTeamEffects* effects = Effects();
    if (it == _blessingsList.end()) {
      GameLog::Error("Shrine: the chosen card " +
                     (card->ArtifactCard ? card->ArtifactCard->name : std::string("(none)")) +
                     " is no blessing of the shrine; nothing is granted");
    } else if (!effects) {
      GameLog::Error("Shrine: the run has no team effects; " + it->ToString() + " is not granted");
    } else {
      effects->Add(it->Blessing, BLESSING_BATTLES);
      // Instance needs no check here, because Effects returned non-null only by going through it.
      GameManager_Gauntlet::Instance->CreateAndFlySpecialToBackpack(engine::Vector3{}, it->Asset,
                                                                    MenuBarLocation::BattleModifiers, false, false);
    }
  }
  // Cleared even when nothing was chosen, as with an empty offer; leaving keeps it set.
  if (UIGauntletNode* node = Node.get()) node->ShrineBattle = false;
  engine::Audio::PlayOneShot(BACK_SOUND);
  Close();
}

void UIGauntletShrinePopup::OnClick_Leave() {
  engine::Audio::PlayOneShot(BACK_SOUND);
  Close();
}

void UIGauntletShrinePopup::ToggleChoices(bool on) {
  if (_choices) _choices->SetActive(on);
}

// A hero at 30 goes to 18 and one at 8 to 1. Dead heroes are skipped, otherwise the lower bound of
// 1 would give them health again.
void UIGauntletShrinePopup::OnClick_PayHealth() {
  // The battle's damage does nothing on the map, so the price comes off the health itself; like
  // every health lost on the map it leaves a hero standing at 1.
  for (HeroVisual* hero : BattleContext::LocalHeroes())
    if (hero && !hero->IsDead()) hero->SetHealth(std::max(1, hero->Health() - HEALTH_PRICE));
  // SetHealth is called directly, so the menu bar's portraits are told to refresh here.
  MenuBarRefresh("UpdateHeroMiniPortraits", &UIGauntletMenuBar::UpdateHeroMiniPortraits, false);
  AfterPayment();
}

// The result is floored at zero: 5 fragments become 3, and 1 becomes 0.
void UIGauntletShrinePopup::OnClick_PayEssence() {
  if (GameManager_Gauntlet* run = GameManager_Gauntlet::Instance)
    run->SetFragments(std::max(0, run->Fragments() - ESSENCE_PRICE));
  AfterPayment();
}

// Common end of both payments. The added turn is capped at MaxTurns, and hiding the group is what
// limits the shrine to one payment, since ActivateShrine never shows it again.
void UIGauntletShrinePopup::AfterPayment() {
  if (GameManager_Gauntlet* run = GameManager_Gauntlet::Instance)
    run->SetTurns(std::min(run->MaxTurns, run->Turns() + 1));
  ToggleChoices(false);
  ActivateShrine();
}
