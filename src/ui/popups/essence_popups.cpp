/*
 * Runs two popups that follow each other: one announces an essence gem, and its OK queues the
 * other, where the squad picks one reward. The tier travels from the first to the second through
 * Queue. Both fill in their content when first shown, guard against a second answer with a flag,
 * and send a token to the menu bar before fading out. The token is moved out of the popup first,
 * since the popup closes when its fade ends. Squad heroes are numbered from 1 throughout, while
 * the widget arrays start at 0.
 */
#include "ui/popups/essence_popups.h"

#include <vector>

#include "battle/battle_context.h"
#include "board/hero_visual.h"
#include "campaign/map/map_node.h"
#include "campaign/map/world_map.h"
#include "campaign/run/game_manager_gauntlet.h"
#include "engine/audio/audio.h"
#include "engine/core/resources.h"
#include "engine/core/strings.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "foundation/assets/artifact_asset.h"
#include "foundation/assets/economy_asset.h"
#include "foundation/assets/roll_table.h"
#include "foundation/localization/localizer.h"
#include "foundation/log/game_log.h"
#include "foundation/presentation/global_settings.h"
#include "foundation/presentation/screen_widgets.h"
#include "foundation/types/combat_types.h"
#include "persistence/artifact_collection.h"
#include "ui/map/backpack.h"
#include "ui/map/menu_bar.h"
#include "ui/popups/popup_panel.h"
#include "ui/widgets/hero_panels.h"

using namespace engine;

namespace {

// Laid out before the pop-in's growth to 1.25: the reward popup shows 975 x 525 at 1280 x 720.
constexpr Vector2 AP_PANEL{780, 420};
constexpr Vector2 UNLOCK_PANEL{560, 340};
// One column for each hero, by index: hero number 1 uses -250, number 2 uses 0 and number 3 uses
// 250.
constexpr float HERO_X[3] = {-250, 0, 250};
constexpr Vector2 TOKEN{64, 64};
// clang-format off
constexpr MenuBarLocation HERO_PANEL[3] = {MenuBarLocation::HeroMini1, MenuBarLocation::HeroMini2,
                                           MenuBarLocation::HeroMini3};

GameManager_Gauntlet* Run() { return GameManager_Gauntlet::Instance; }

// Turns a hero number counted from 1 into the hero: with three heroes, 1 gives index 0 and 3 gives
// index 2, while 0 or 4 gives null. The range is tested before the cast to size_t, which would
// turn a negative index into a huge one.
HeroVisual* SquadHero(int heroNum) {
  const std::vector<HeroVisual*> heroes = BattleContext::LocalHeroes();
  return heroNum >= 1 && heroNum <= static_cast<int>(heroes.size()) ? heroes[static_cast<size_t>(heroNum - 1)] : nullptr;
}

// A missing boon is logged and returned as null. Callers need no special case: OnShown then hides
// that boon's buttons, and GiveBoon refuses it.
std::shared_ptr<ArtifactAsset> Boon(const char* path) {
  auto boon = engine::Resources::Load<ArtifactAsset>(path);
  if (!boon) GameLog::Error(std::string("Essence popup: the boon \"") + path + "\" is missing; it is not offered");
  return boon;
}

// The flying token of a reward: a box with its caption, hidden until the reward is taken.
GameObject* Token(Transform* parent, const char* name, const Color& color, const std::string& caption) {
  Image* box = screen::Box(parent, name, {0.5f, 0.5f}, {0, 0}, TOKEN, color);
  box->raycastTarget = false;
  screen::Label(box->transform(), "Caption", 16, {0, 0}, TOKEN)->SetText(caption);
  box->gameObject()->SetActive(false);
  return box->gameObject();
}

// A reward's token shown and taken out of the popup (so that it outlives the popup's fade), then
// flown to its icon on the menu bar, which puts it away when it lands.
void FlyOut(GameObject* token, Transform* outOf, MenuBarLocation to) {
  token->SetActive(true);
  // The token becomes a sibling of the popup. As its child it would fade and go with it, because
  // the popup starts closing right after this.
  token->transform()->SetParent(outOf->parent(), true);
  // Without a run no menu bar flight will put the token away, so it is destroyed here instead of
  // staying on the screen.
  if (GameManager_Gauntlet* run = Run()) run->SendObjectToMenuBarLoc(token, to, 0);
  else engine::Destroy(token);
}

// Makes a centred button with its click handler; when label is given, it receives the button's
// text so that the caller can rewrite it later.
Button* Offer(Transform* parent, const char* name, Vector2 at, Vector2 size, const std::string& text,
              std::function<void()> onClick, Text** label = nullptr) {
  Button* b = screen::TextButton(parent, name, {0.5f, 0.5f}, at, size, text, 16, label);
  b->onClick.AddListener(std::move(onClick));
  return b;
}

}  // namespace

// ---------------------------------------------------------------- the essence reward

UIGauntletEssenceAPPopup* UIGauntletEssenceAPPopup::Build(Transform* parent, const std::string& name) {
  auto* popup = popup_panel::Make<UIGauntletEssenceAPPopup>(parent, name, AP_PANEL);
  Transform* t = popup->transform();
  popup->_cg = popup->gameObject()->AddComponent<engine::CanvasGroup>();
  popup->_popupBG = popup_panel::FrameBackground(t, AP_PANEL);
  popup_panel::Frame(popup, AP_PANEL, false);
  popup->TitleText->SetText(Localizer::Get("Essence_Popup_Title"));
  popup->_apBoon = Boon(AP_BOON);
  popup->_redrawBoon = Boon(REDRAW_BOON);

  engine::Ref<UIGauntletEssenceAPPopup> self = popup;
  for (int i = 0; i < 3; ++i) {
    const float x = HERO_X[i];
    // The click handlers capture this number by value, so each button keeps its own hero after the
    // loop has moved on.
    const int heroNum = i + 1;
    UIGauntletHeroMini* mini = UIGauntletHeroMini::Create(t, "HeroMini" + std::to_string(heroNum), false);
    engine::RectTransform::Of(mini->gameObject())->SetAnchoredPosition({x, 48});
    popup->_heroMinis[i] = mini;
    popup->_heroTxt[i] = screen::Label(t, "APText" + std::to_string(heroNum), 16, {x, 0}, {220, 24});
    popup->_heroAPGroup[i] = GameObject::Create("APGroup" + std::to_string(heroNum), t);
    screen::Place(popup->_heroAPGroup[i], {0.5f, 0.5f}, {x, -34}, {200, 36});
    // The button is a child of the group, so hiding the group withdraws the offer while the hero's
    // label above it stays visible.
    Offer(popup->_heroAPGroup[i]->transform(), "APButton", {0, 0}, {200, 36}, Localizer::Get("Essence_Option_AP"),
          [self, heroNum] {
            if (self) self->OnClick_AP(heroNum);
          });
    popup->_heroRedrawTxt[i] = screen::Label(t, "RedrawText" + std::to_string(heroNum), 16, {x, -72}, {220, 24});
    popup->_heroRedrawGroup[i] = GameObject::Create("RedrawGroup" + std::to_string(heroNum), t);
    screen::Place(popup->_heroRedrawGroup[i], {0.5f, 0.5f}, {x, -106}, {200, 36});
    Offer(popup->_heroRedrawGroup[i]->transform(), "RedrawButton", {0, 0}, {200, 36},
          Localizer::Get("Essence_Option_Redraw"), [self, heroNum] {
            if (self) self->OnClick_Redraw(heroNum);
          });
  }
  // The caption is written in OnShown through _healText, once the heal amount has been read.
  Offer(t, "HealButton", {0, -164}, {560, 44}, std::string(), [self] {
    if (self) self->OnClick_Heal();
  }, &popup->_healText);
  // clang-format on
  popup->_apFlyToMenu = Token(t, "APFlyToMenu", Color(0.95f, 0.75f, 0.2f, 1), "+1");
  popup->_cardFlyToMenu = Token(t, "CardFlyToMenu", Color(0.3f, 0.55f, 0.95f, 1), "+1");
  popup->_healFlyToMenu = Token(t, "HealFlyToMenu", Color(0.4f, 0.8f, 0.3f, 1), "+");
  return popup;
}

UIGauntletEssenceAPPopup* UIGauntletEssenceAPPopup::Queue(HeroDifficulty essenceUnlocked) {
  UIGauntletPopupManager* pm = UIGauntletPopupManager::Instance();
  if (!pm) return nullptr;
  UIGauntletEssenceAPPopup* popup = Build(pm->transform(), "EssenceAPPopup");
  // The tier and the node are set before the popup enters the queue, so they are in place whenever
  // it is shown; OnShown reads Node for the frame.
  popup->_essenceUnlocked = essenceUnlocked;
  GameManager_Gauntlet* run = Run();
  UIGauntletWorldMap* world = run ? run->WorldMapController() : nullptr;
  popup->Node = world ? world->CurrentNode() : nullptr;
  pm->QueueExistingPopup(popup);
  return popup;
}

void UIGauntletEssenceAPPopup::OnShown() {
  // The offers are worked out at the first showing only; a later one keeps them as they were.
  if (_shownOnce) return;
  _shownOnce = true;
  popup_panel::ProvinceFrame(_popupBG, Node.get());
  screen::FadeIn(_cg, FADE_IN_SECS, gameObject());
  _selectionMade = false;
  popup_panel::PopIn(transform());
  UIGauntletBackpack* backpack = UIGauntletBackpack::Instance();
  for (size_t i = 0; i < 3; ++i) {
    HeroVisual* hero = SquadHero(static_cast<int>(i) + 1);
    // A squad of two leaves the third column without a hero, and everything in that column is then
    // hidden.
    const bool shown = hero && hero->heroAsset;
    _heroMinis[i]->gameObject()->SetActive(shown);
    _heroTxt[i]->gameObject()->SetActive(shown);
    _heroRedrawTxt[i]->gameObject()->SetActive(shown);
    // A boon is offered while the hero is below the maximum it raises and its deck takes the boon.
    auto takes = [&](const std::shared_ptr<ArtifactAsset>& boon) {
      return boon && backpack && backpack->CheckIfArtifactCanBeAssigned(boon, hero);
    };
    // The order of the tests matters: shown comes first because hero may be null, and && stops
    // there. A hero with 2 of 3 action points goes on to the deck test, while one with 3 of 3 gets
    // no button.
    _heroAPGroup[i]->SetActive(shown && hero->RefreshAP < hero->MaxHeroAP && takes(_apBoon));
    _heroRedrawGroup[i]->SetActive(shown && hero->StartAbilityCards() < hero->MaxAbilityCards() && takes(_redrawBoon));
    // The hiding above must run for an empty column too, so the skip comes after it; the lines
    // below read the hero.
    if (!shown) continue;
    _heroMinis[i]->SetHeroStats(hero);
    _heroTxt[i]->SetText(engine::Format(Localizer::Get("Essence_APLabel"), hero->RefreshAP));
    _heroRedrawTxt[i]->SetText(engine::Format(Localizer::Get("Essence_RedrawLabel"), hero->StartAbilityCards()));
  }
  BodyText->SetText(Localizer::Get("Essence_GainAP"));
  auto economy = EconomyAsset::Get();
  // Without the economy asset the caption shows 0, the same fallback that OnClick_Heal uses for
  // the heal itself.
  _healText->SetText(engine::Format(Localizer::Get("Essence_Option_Heal"), economy ? economy->Essence_Heal_Amount : 0));
}

bool UIGauntletEssenceAPPopup::GiveBoon(const std::shared_ptr<ArtifactAsset>& boon, GameObject* token, int heroNum) {
  HeroVisual* hero = SquadHero(heroNum);
  UIGauntletBackpack* backpack = UIGauntletBackpack::Instance();
  // AssignArtifact is the step that equips, and it runs only if the three tests before it pass.
  // Any failure leaves by the same logged path, with the token still hidden in the popup.
  if (!hero || !boon || !backpack ||
      !backpack->AssignArtifact(ArtifactCollection::Instantiate(*boon), -1, hero, true)) {
    GameLog::Error(
        engine::Format("Essence popup: no boon {0} for hero {1} (no such hero, boon or backpack, or its deck "
                       "refused it); the reward is not taken",
                       boon ? boon->name : std::string("(missing)"), heroNum));
    return false;
  }
  // The index is in range because the buttons pass 1 to 3, giving 0 to 2. The token flies only
  // after the boon is equipped, so a refused reward shows no flight.
  FlyOut(token, transform(), HERO_PANEL[heroNum - 1]);
  return true;
}

void UIGauntletEssenceAPPopup::OnClick_AP(int heroNum) {
  if (_selectionMade) return;
  // A refused boon leaves the popup open and _selectionMade false, so the player can still take
  // another reward.
  if (GiveBoon(_apBoon, _apFlyToMenu, heroNum)) ClosePopup();
}

void UIGauntletEssenceAPPopup::OnClick_Redraw(int heroNum) {
  if (_selectionMade) return;
  if (GiveBoon(_redrawBoon, _cardFlyToMenu, heroNum)) ClosePopup();
}

void UIGauntletEssenceAPPopup::OnClick_Heal() {
  if (_selectionMade) return;
  auto economy = EconomyAsset::Get();
  const int heal = economy ? economy->Essence_Heal_Amount : 0;
  // Heals the whole squad, so this reward needs no hero number and, unlike a boon, has no refusal
  // to handle.
  for (HeroVisual* hero : BattleContext::LocalHeroes())
    if (hero) hero->Heal(HealType::Camp, heal, 0, false);
  // The heal belongs to no single hero, so its one token goes to the middle hero's panel.
  FlyOut(_healFlyToMenu, transform(), MenuBarLocation::HeroMini2);
  MenuBarRefresh("PFX_Heal", &UIGauntletMenuBar::PFX_Heal, nullptr);
  // Comes after the healing loop, so the portraits are refreshed from the new health.
  MenuBarRefresh("UpdateHeroMiniPortraits", &UIGauntletMenuBar::UpdateHeroMiniPortraits, false);
  ClosePopup();
}

void UIGauntletEssenceAPPopup::ClosePopup() {
  // Set before the fade starts: the buttons stay on screen for FADE_OUT_SECS, and a click in that
  // second must not give a second reward.
  _selectionMade = true;
  engine::Ref<UIGauntletEssenceAPPopup> self = this;
  popup_panel::FadeOut(_cg, FADE_OUT_SECS, gameObject(), [self] {
    if (self) self->Close();
  });
}

// ---------------------------------------------------------------- the essence gem

UIGauntletEssenceUnlockPopup* UIGauntletEssenceUnlockPopup::Build(Transform* parent, const std::string& name) {
  auto* popup = popup_panel::Make<UIGauntletEssenceUnlockPopup>(parent, name, UNLOCK_PANEL);
  Transform* t = popup->transform();
  popup->_cg = popup->gameObject()->AddComponent<engine::CanvasGroup>();
  popup_panel::Frame(popup, UNLOCK_PANEL, false);
  popup->TitleText->SetText(Localizer::Get("GauntletNodeType_EssenceUnlock"));
  // Lowers the text to make room for the gem, which is centred at 40 and 96 high, so it reaches
  // down to 40 - 48 = -8.
  engine::RectTransform::Of(popup->BodyText->gameObject())->SetAnchoredPosition({0, -50});
  GlobalSettings* gs = GlobalSettings::Instance();
  // Makes one hidden gem for each tier, all at the same spot; InitGem shows at most one of them.
  // Without the global settings the gem simply gets no sprite.
  auto gem = [&](const char* name, HeroDifficulty tier) {
    Image* holder = screen::Box(t, name, {0.5f, 0.5f}, {0, 40}, {96, 96}, Color(1, 1, 1, 1));
    holder->SetPreserveAspect(true);
    holder->raycastTarget = false;
    if (gs) holder->SetSprite(gs->GetEssenceGem(tier));
    holder->gameObject()->SetActive(false);
    return holder->gameObject();
  };
  popup->_commonEssence = gem("CommonEssence", HeroDifficulty::Easy);
  popup->_rareEssence = gem("RareEssence", HeroDifficulty::Normal);
  popup->_epicEssence = gem("EpicEssence", HeroDifficulty::Difficult);
  popup->_legendaryEssence = gem("LegendaryEssence", HeroDifficulty::Boss);
  Image* fly = screen::Box(t, "EssenceGemFlyToMenu", {0.5f, 0.5f}, {0, 40}, {96, 96}, Color(1, 1, 1, 1));
  fly->SetPreserveAspect(true);
  fly->raycastTarget = false;
  // The picture for a gem without a tier; InitGem replaces it when the tier has a gem of its own.
  if (gs) fly->SetSprite(gs->GetEssenceGem(HeroDifficulty::None));
  fly->gameObject()->SetActive(false);
  popup->_essenceGemFlyToMenu = fly->gameObject();
  engine::Ref<UIGauntletEssenceUnlockPopup> self = popup;
  // Placed from the bottom edge: -340 / 2 + 42 = -128, so a button 44 high ends at -150, 20 above
  // the edge at -170.
  popup->_okBtn = Offer(t, "OkButton", {0, -UNLOCK_PANEL.y / 2 + 42}, {200, 44}, Localizer::Get("Settings_OK"), [self] {
    if (self) self->OnClick_Close();
  });
  popup->LeaveButton = popup->_okBtn;  // its one way out
  return popup;
}

void UIGauntletEssenceUnlockPopup::OnShown() {
  if (_shownOnce) return;
  _shownOnce = true;
  screen::FadeIn(_cg, FADE_IN_SECS, gameObject());
  // Past the _shownOnce test, so the sound plays once even if the popup is shown again.
  engine::Audio::PlayOneShot(SOUND);
  // Opened without a tier (a map node's way) the gem is of the run's stage.
  if (!_gemSet) InitGem(RollTable::Difficulty());
}

void UIGauntletEssenceUnlockPopup::InitGem(HeroDifficulty essenceUnlocked) {
  // Tells OnShown that a tier was chosen, so a call made before the first showing is not
  // overwritten by the run's stage.
  _gemSet = true;
  // All four are hidden first, so a repeated call with another tier never leaves two gems showing.
  for (GameObject* tier : {_commonEssence, _rareEssence, _epicEssence, _legendaryEssence}) tier->SetActive(false);
  _essenceUnlocked = essenceUnlocked;
  GameObject* shown = nullptr;
  const char* title = nullptr;
  switch (essenceUnlocked) {
    case HeroDifficulty::Easy:
      shown = _commonEssence;
      title = "Gained Common Essence";
      break;
    case HeroDifficulty::Normal:
      shown = _rareEssence;
      title = "Gained Rare Essence";
      break;
    case HeroDifficulty::Difficult:
      shown = _epicEssence;
      title = "Gained Epic Essence";
      break;
    case HeroDifficulty::Boss:
      shown = _legendaryEssence;
      title = "Gained Legendary Essence";
      break;
    default: break;
  }
  // A tier without a gem leaves shown null, so the title and the flying picture stay as they were;
  // the body text below is written either way.
  if (shown) {
    shown->SetActive(true);
    TitleText->SetText(Localizer::Get(title));
    Image* picture = shown->GetComponentInChildren<Image>();
    // The flying gem takes the shown gem's picture, so what leaves for the menu bar looks like
    // what was announced.
    if (picture) _essenceGemFlyToMenu->GetComponent<Image>()->SetSprite(picture->sprite());
  }
  GameManager_Gauntlet* run = Run();
  // The newest entry is the last in the list. The empty test must come first, as back() on an
  // empty vector is undefined; with no run or no entry the text falls back to NO_NAME.
  const std::shared_ptr<HeroAsset> last =
      run && !run->DestroyedSuperElites.empty() ? run->DestroyedSuperElites.back() : nullptr;
  BodyText->SetText(engine::Format(BODY, last ? last->Localized_Name() : std::string(NO_NAME)));
}

MenuBarLocation UIGauntletEssenceUnlockPopup::GemLocation() const {
  switch (_essenceUnlocked) {
    case HeroDifficulty::Easy: return MenuBarLocation::EssenceCommon;
    case HeroDifficulty::Normal: return MenuBarLocation::EssenceRare;
    case HeroDifficulty::Difficult: return MenuBarLocation::EssenceEpic;
    case HeroDifficulty::Boss: return MenuBarLocation::EssenceLegendary;
    // Tiers without an icon of their own, None among them, go to the general essence icon, so the
    // gem has a target whatever the tier.
    default: return MenuBarLocation::Essence;
  }
}

void UIGauntletEssenceUnlockPopup::OnClick_Close() {
  // The OK button and the shortcut both arrive here, and disabling the button would not stop the
  // shortcut. This flag does, so the reward is queued once.
  if (_closing) return;
  _closing = true;
  // GemLocation reads the tier that InitGem stored, so the gem must have been set by now; OnShown
  // sees to that when nobody else did.
  FlyOut(_essenceGemFlyToMenu, transform(), GemLocation());
  _okBtn->interactable = false;
  // The gem buys its reward: queued now, so it follows this popup in the line.
  UIGauntletEssenceAPPopup::Queue(_essenceUnlocked);
  engine::Ref<UIGauntletEssenceUnlockPopup> self = this;
  // The popup itself closes only when the fade ends; the Ref covers its being destroyed before
  // then.
  popup_panel::FadeOut(_cg, FADE_OUT_SECS, gameObject(), [self] {
    if (self) self->Close();
  });
}

void UIGauntletEssenceUnlockPopup::KeyboardCommand(KeyboardShortcuts::Commands cmd) {
  if (cmd == KeyboardShortcuts::Commands::Close_Window) OnClick_Close();
}
