/*
 * Builds the popup that tells a campaign story, offers its choices and shows what the chosen one
 * gave. Showing it runs InitEvent, which settles on a story, fills the texts and lays out one
 * button per choice that may be shown. A click or a number key leads to OnChoice_Clicked, where
 * the outcome is rolled and then either shown at once or handed to a pass/fail wheel that reports
 * back through ShowSuccess or ShowFailure. Both routes end in StoryRewards::ActivateOutcome for
 * the grants and AddRewards for the lines on screen. The Story copy, _choiceTaken and the Leave
 * button's active state tie the steps together: once a choice is taken the choices are not built
 * again, and leaving works only while that button is active.
 */
#include "ui/popups/event_popup.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string>

#include "battle/game_manager.h"
#include "battle/hero_artifacts.h"
#include "battle/hero_deck.h"
#include "battle/hero_status.h"
#include "battle/heroes.h"
#include "battle/player.h"
#include "board/hero_visual.h"
#include "campaign/core/difficulty.h"
#include "campaign/core/gauntlet_stage.h"
#include "campaign/items/inventory.h"
#include "campaign/map/map_node.h"
#include "campaign/map/province.h"
#include "campaign/map/story_rewards.h"
#include "campaign/map/world_events.h"
#include "campaign/rewards/card_upgrades.h"
#include "campaign/run/game_manager_gauntlet.h"
#include "engine/audio/audio.h"
#include "engine/core/random.h"
#include "engine/core/resources.h"
#include "engine/core/routine.h"
#include "engine/core/strings.h"
#include "engine/text/fonts.h"
#include "engine/tween/tween.h"
#include "engine/ui/event_data.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "foundation/assets/artifact_asset.h"
#include "foundation/assets/card_asset.h"
#include "foundation/assets/collection_assets.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/assets/roll_table.h"
#include "foundation/banes/bane_asset.h"
#include "foundation/content/card_list.h"
#include "foundation/events/records_campaign.h"
#include "foundation/localization/localizer.h"
#include "foundation/log/game_log.h"
#include "foundation/presentation/art.h"
#include "foundation/presentation/enum_extensions.h"
#include "foundation/presentation/global_settings.h"
#include "foundation/presentation/screen_widgets.h"
#include "foundation/settings/settings.h"
#include "ui/battle/text_hover_visual.h"
#include "ui/map/menu_bar.h"
#include "ui/popups/battle_popup.h"
#include "ui/popups/event_reward_entry.h"
#include "ui/popups/event_wheel.h"
#include "ui/popups/hero_profile_popup.h"
#include "ui/popups/popup_panel.h"
#include "ui/rewards/battle_won_pick.h"
#include "ui/rewards/card_picker.h"
#include "ui/widgets/item_details.h"
#include "ui/widgets/ui_card.h"

using namespace engine;
using screen::Box;
using screen::EMPTY_PORTRAIT;
using screen::Label;
using screen::Place;

namespace {

using Req = GauntletStoryTypes::ChoiceRequirement;
using R = GauntletStory::RewardType;

constexpr Vector2 PANEL{1040, 600};
// The panel stands in the middle of the map below the menu bar.
constexpr float PANEL_Y = -30;
// Positions count from the panel's middle with y growing upwards, so a negative top lies in the
// lower half. Buttons 48 high at a step of 54 leave a gap of 6: three choices stand at -100, -154
// and -208.
constexpr Vector2 CHOICE{900, 48};
constexpr float CHOICE_TOP = -100, CHOICE_STEP = 54;
// The choices and the reward lines use the same space, since the choice list is hidden before the
// rewards appear. The fifth line stands at -228, above the Leave button, whose upper edge is at
// -240.
constexpr float REWARD_TOP = -100, REWARD_STEP = 32;
// The lines one column holds above the buttons, and the two columns' middles when there are more.
constexpr size_t REWARDS_PER_COLUMN = 5;
// Two columns stand at -220 and 220. AddReward gives each line in them a width of 2 * 220 - 20 =
// 420, which leaves 20 between the columns.
constexpr float REWARD_COLUMN_X = 220;
// A choice's odds: ten slices, split between pass and fail.
constexpr int WHEEL_SLICES = 10;
// This must hold ten slices at a step of 14: the last one is centred at 8 + 9 * 14 = 134 and ends
// at 139.5.
constexpr float WHEEL_WIDTH = 150;
// The pass/fail wheel over the popup.
constexpr engine::Vector2 PASS_FAIL_WHEEL_SIZE{760, 600};
using popup_panel::PANEL_COLOR;

// The pointer over the super elite's essence gem shows a box that says what the gem is.
class EssenceTip : public Component, public IPointerEnterHandler, public IPointerExitHandler {
 public:
  // Build sets this to the tip, a child of the gem. The handlers test it because the component
  // exists for a moment before it is set.
  GameObject* box = nullptr;
  void OnPointerEnter(PointerEventData&) override {
    if (box) box->SetActive(true);
  }
  void OnPointerExit(PointerEventData&) override {
    if (box) box->SetActive(false);
  }
  // The gem can be hidden while the pointer rests on it. Closing the box here keeps it from being
  // open already when the gem is shown again.
  void OnDisable() override {
    if (box) box->SetActive(false);
  }
};
const Color GROUP_COLOR(0.1f, 0.11f, 0.15f, 0.95f);
constexpr const char* OPEN_SOUND = "event:/SFX/ui/map/ui_event_popup";
constexpr const char* PANEL_SOUND = "event:/SFX/ui/pregame/ui_openHeroPanel";
// One upgraded ability every so often, so the player sees each card change.
constexpr float UPGRADE_STEP_SECONDS = 1.25f;
// The previews stand over the right of the story text, clear of the choice buttons below.
constexpr Vector2 PREVIEW_AT{380, 96};
// A reward line's card stands over the right of the story text, above the lines.
constexpr Vector2 REWARD_PREVIEW_AT{380, 110};
// Large enough that the card's rules text reads at 1280x720, as on the reward screen.
constexpr float PREVIEW_SCALE = 1.5f;
// The popup grows from this scale to the shown one as it opens.
constexpr float OPENING_SCALE = 0.8f, SHOWN_SCALE = UIGauntletEventPopup::SHOWN_SCALE, GROW_SECONDS = 0.5f;
// Redraws of a story kind the list lacks, before the popup gives up.
constexpr int MAX_DRAWS = 32;
constexpr auto& RESISTANCE_NAMES = UIGauntletBattlePopup::RESISTANCE_NAMES;
// One slot number indexes both arrays, the popup's icon slots and the resist values in
// ShowShardBattle, so all four must keep the same order of schools.
constexpr auto& RESISTANCE_SCHOOLS = UIGauntletBattlePopup::RESISTANCE_SCHOOLS;

GlobalSettings* Registry() { return GlobalSettings::Instance(); }

// Without global settings the text passes through unchanged, so the story can still be read.
std::string Beautify(const std::string& text) {
  GlobalSettings* gs = Registry();
  return gs ? gs->BeautifyEventText(text) : text;
}

// The heroes of the squad (the local side's three battle heroes) with their assets.
std::vector<HeroVisual*> SquadHeroes() {
  // Without a run the list is empty. AnyHero then answers false, which hides the choices that ask
  // for a certain hero, class or school.
  GameManager_Gauntlet* run = GameManager_Gauntlet::Instance;
  return run ? run->AllyHeroes() : std::vector<HeroVisual*>{};
}

// Empty places and heroes without an asset are passed over, and the search ends at the first
// match. RequirementOf relies on that when its test also carries the matching hero's name out.
bool AnyHero(const std::function<bool(const HeroAsset&)>& test) {
  for (HeroVisual* h : SquadHeroes())
    if (h && h->heroAsset && test(*h->heroAsset)) return true;
  return false;
}

// An empty result means that the requirement is not about a class. RequirementOf tries this,
// HeroNameOf and SchoolOf in turn and takes the branch of the first that answers.
std::optional<HeroClass> ClassOf(Req r) {
  switch (r) {
    case Req::Assassin: return HeroClass::Assassin;
    case Req::Mage: return HeroClass::Mage;
    case Req::Marksman: return HeroClass::Marksman;
    case Req::Mercenary: return HeroClass::Mercenary;
    case Req::Support: return HeroClass::Support;
    case Req::Tank: return HeroClass::Tank;
    default: return std::nullopt;
  }
}

std::optional<ComboType> SchoolOf(Req r) {
  switch (r) {
    case Req::ArcanaHero: return ComboType::Arcana;
    case Req::ElementalHero: return ComboType::Elemental;
    case Req::LightHero: return ComboType::Light;
    case Req::NatureHero: return ComboType::Nature;
    case Req::VoidHero: return ComboType::Void;
    default: return std::nullopt;
  }
}

// These are asset names, compared exactly with HeroAsset::name, and not text for the player.
// RequirementOf swaps in the localized name once the hero is found.
const char* HeroNameOf(Req r) {
  switch (r) {
    case Req::Angorn: return "Angorn";
    case Req::Aurora: return "Aurora";
    case Req::Milady: return "Milady";
    case Req::Ragnarok: return "Ragnarok";
    case Req::Shinzo: return "Shinzo";
    case Req::Tara: return "Tara";
    default: return nullptr;
  }
}

// The consumable-type numbers in the backpack.
std::vector<int> BackpackPotions() {
  const UIGauntletInventory* consumables = UIGauntletInventory::Current();
  return consumables ? consumables->PotionTypes(UIGauntletInventory::List::Backpack) : std::vector<int>{};
}

// A preview takes no pointer: the choice button under it keeps its hover.
void TakeNoPointer(GameObject* go) {
  for (Graphic* g : go->GetComponentsInChildren<Graphic>(true)) g->raycastTarget = false;
}

// Shows the preview loaded by load, or hides it.
void ShowPreview(UICard* preview, bool on, const std::function<void(UICard&)>& load) {
  if (!preview) return;
  preview->gameObject()->SetActive(on);
  // Hiding ends before load runs. The callers pass a null card or artifact when they hide a
  // preview, and load must not receive it.
  if (!on) return;
  load(*preview);
  preview->ToggleEquipButtons(false);
  TakeNoPointer(preview->gameObject());
}

// One line of the panel that holds the super elite's resistances.
GameObject* ResistanceIcon(Transform* parent, int slot, Text** text) {
  GameObject* go = GameObject::Create(std::string("Resistance") + RESISTANCE_NAMES[slot], parent);
  Place(go, {0.5f, 0.5f}, {-120.0f + 60.0f * static_cast<float>(slot), -112}, {56, 44});
  Box(go->transform(), "Icon", {0.5f, 0.5f}, {0, 8}, {24, 24}, Color(0.3f, 0.3f, 0.4f, 1))->raycastTarget = false;
  *text = Label(go->transform(), "Value", 14, {0, -14}, {56, 18});
  go->SetActive(false);
  return go;
}

}  // namespace

// Creates the widgets once and leaves them without a story; InitEvent fills them on each showing
// until a choice is made. Parts that depend on the story start inactive, so nothing empty is seen
// before that.
UIGauntletEventPopup* UIGauntletEventPopup::Build(Transform* parent, const std::string& name) {
  auto* popup = popup_panel::Make<UIGauntletEventPopup>(parent, name, PANEL, std::nullopt, {0, PANEL_Y});
  Transform* root = popup->transform();
  // The popup grows in when it shows; the window stands under it at the inverse of the grown
  // scale, so the grown popup is the window as laid out here.
  GameObject* zoom = GameObject::Create("Zoom", root);
  Place(zoom, {0.5f, 0.5f}, {0, 0}, PANEL);
  popup->_zoom = zoom->transform();
  Transform* w = Box(popup->_zoom, "Window", {0.5f, 0.5f}, {0, 0}, PANEL, PANEL_COLOR)->transform();
  // Once the growth ends, SHOWN_SCALE times this inverse gives 1, so the window is drawn at its
  // laid-out 1040 by 600. At the start it is drawn at OPENING_SCALE / SHOWN_SCALE of that.
  w->SetLocalScale({1 / SHOWN_SCALE, 1 / SHOWN_SCALE, 1});
  // The province's frame picture, faint over the window.
  popup->_popupBG = Box(w, "Frame", {0.5f, 0.5f}, {0, 0}, PANEL, Color(1, 1, 1, 0.18f));
  popup->_popupBG->raycastTarget = false;
  popup->_titleTopText = Label(w, "TitleTop", 18, {0, 270}, {900, 26});
  popup->_titleText = Label(w, "Title", 32, {0, 236}, {900, 44});
  popup->_titleText->SetFont(text::kSerifFont);
  popup->_eventImg = Box(w, "EventImage", {0.5f, 0.5f}, {0, 136}, {360, 140}, Color(1, 1, 1, 1));
  popup->_eventImg->raycastTarget = false;
  popup->_eventImg->SetPreserveAspect(true);
  popup->_eventImg->gameObject()->SetActive(false);
  popup->_bodyText = Label(w, "Body", 19, {0, 60}, {900, 180});
  // The story's keywords are links: resting the pointer on one explains it.
  TextHoverVisual::AddTo(popup->_bodyText);
  // These two name the same labels as the private fields, so a text set through either name
  // changes what the player sees.
  popup->TitleText = popup->_titleText;
  popup->BodyText = popup->_bodyText;

  // The super elite of a shard story, on the left; the story's text moves beside it.
  popup->_shardBattleGroup = GameObject::Create("ShardBattle", w);
  Place(popup->_shardBattleGroup, {0.5f, 0.5f}, {-330, 70}, {320, 270});
  Transform* shard = popup->_shardBattleGroup->transform();
  Box(shard, "Back", {0.5f, 0.5f}, {0, 0}, {320, 270}, GROUP_COLOR)->raycastTarget = false;
  popup->_superElitePortrait = Box(shard, "Portrait", {0.5f, 0.5f}, {0, 54}, {150, 150}, EMPTY_PORTRAIT);
  popup->_superElitePortrait->raycastTarget = false;
  popup->_superElitePortrait->SetPreserveAspect(true);
  // Unlike the portrait, the gem stays a pointer target, because EssenceTip needs its enter and
  // exit events.
  popup->_superEliteEssenceIcon = Box(shard, "Essence", {0.5f, 0.5f}, {120, 110}, {36, 36}, Color(1, 1, 1, 1));
  popup->_superEliteEssenceIcon->SetPreserveAspect(true);
  {
    Image* tip = Box(popup->_superEliteEssenceIcon->transform(), "EssenceTip", {0.5f, 0.5f}, {0, 50}, {300, 56},
                     Color(0.05f, 0.06f, 0.09f, 0.96f));
    // The tip must not take the pointer itself: it opens next to the gem, and catching the pointer
    // there could end the hover that opened it.
    tip->raycastTarget = false;
    Text* text = Label(tip->transform(), "Text", 16, {0, 0}, {288, 50});
    text->SetText(Localizer::Get("EventPopup_EssenceGem_Tip"));
    tip->gameObject()->SetActive(false);
    popup->_superEliteEssenceIcon->gameObject()->AddComponent<EssenceTip>()->box = tip->gameObject();
  }
  popup->_superEliteNameText = Label(shard, "Name", 22, {0, -42}, {300, 30});
  popup->_superEliteHealth = Label(shard, "Health", 20, {0, -74}, {300, 26});
  for (int i = 0; i < 5; ++i)
    popup->_resistanceIcons[static_cast<size_t>(i)] =
        ResistanceIcon(shard, i, &popup->_resistanceText[static_cast<size_t>(i)]);
  popup->_shardBattleGroup->SetActive(false);

  popup->_choicesList = GameObject::Create("Choices", w);
  Place(popup->_choicesList, {0.5f, 0.5f}, {0, 0}, PANEL);
  popup->_rewardsList = GameObject::Create("Rewards", w);
  Place(popup->_rewardsList, {0.5f, 0.5f}, {0, 0}, PANEL);

  // The listeners capture this Ref by value and test it before use, so they do not depend on a
  // bare pointer to the popup.
  Ref<UIGauntletEventPopup> self = popup;
  // The super elite's profile.
  popup->_showCardsBtn = screen::TextButton(shard, "ShowCardsButton", {0.5f, 0.5f}, {0, -104}, {180, 30},
                                            Localizer::Get("EventPopup_SuperEliteProfile"), 16);
  popup->_showCardsBtn->onClick.AddListener([self] {
    if (self) self->OnShowCards_Clicked();
  });

  // What a hovered choice promises, drawn over the rest of the window; it takes no pointer, so
  // the button under the pointer keeps its hover.
  auto preview = [&](const char* name) {
    UICard* card = UICard::Create(w, name);
    RectTransform::Of(card->gameObject())->SetAnchoredPosition(PREVIEW_AT);
    card->transform()->SetLocalScale({PREVIEW_SCALE, PREVIEW_SCALE, 1});
    card->gameObject()->SetActive(false);
    return card;
  };
  popup->_abilityCardPreview = preview("AbilityCardPreview");
  popup->_artifactCardPreview = preview("ArtifactCardPreview");
  // The pick of three, on its own canvas over the map's popups.
  popup->_pick3 = UIBattleWonPick::Create(root);
  // Both pickers hang from the root rather than from the zoomed window, so the opening growth does
  // not scale them.
  popup->_cardPicker = UICardPicker::Create(root);

  popup->LeaveButton =
      screen::TextButton(w, "LeaveButton", {0.5f, 0.5f}, {0, -266}, {240, 52}, Localizer::Get("Popup_Leave"), 22);
  popup->LeaveButton->onClick.AddListener([self] {
    if (self) self->OnBtnLeave_Clicked();
  });
  // The button starts hidden, and ShowContinueBtn brings it out. Its active state is also the
  // permission to leave, which OnBtnLeave_Clicked and KeyboardCommand both check.
  popup->LeaveButton->gameObject()->SetActive(false);
  popup->_backpackBtn = screen::TextButton(w, "BackpackButton", {0.5f, 0.5f}, {-400, -266}, {160, 44},
                                           Localizer::Get("EventPopup_Backpack"), 18);
  popup->_backpackBtn->onClick.AddListener([self] {
    if (self) self->OnBackpack_Clicked();
  });
  return popup;
}

void UIGauntletEventPopup::OnBackpack_Clicked() {
  GameManager_Gauntlet* run = GameManager_Gauntlet::Instance;
  UIGauntletMenuBar* bar = run && run->MenuBar() ? run->MenuBar()->GetComponent<UIGauntletMenuBar>() : nullptr;
  if (bar) bar->OnBackback_Clicked(-1, false);
  else GameLog::Normal("Event popup: no menu bar to open the backpack through");
}

void UIGauntletEventPopup::OnShown() {
  // Until a choice is taken, each showing builds the choices anew, which brings their requirements
  // up to date; the Story already set is kept, not drawn again. After the choice this must not
  // run, or the buttons would return over the outcome.
  if (!_choiceTaken) InitEvent();
  // A growth still running from an earlier showing would pull at the same scale as the new one, so
  // it is ended first.
  tween::Kill(_zoom);
  _zoom->SetLocalScale({OPENING_SCALE, OPENING_SCALE, 1});
  tween::Scale(_zoom, {SHOWN_SCALE, SHOWN_SCALE, 1}, GROW_SECONDS).SetEase(Ease::OutQuart).SetLink(gameObject());
}

void UIGauntletEventPopup::OnDestroy() {
  _onBattlePopupOpened.Drop();
  BasePopup::OnDestroy();
}

// InitEvent subscribes this for shard stories. The number may differ from the one ShowShardBattle
// worked out earlier, so the label is written again from the live hero.
void UIGauntletEventPopup::OnBattlePopupOpened(void*, EventBattlePopupOpened&) {
  // The battle's super elite as the battle popup set it up: its health as it will fight.
  GameManager_Gauntlet* run = GameManager_Gauntlet::Instance;
  // Index 1 is the middle of the enemy side. The size check guards that index, and an empty list
  // covers the case without a run.
  const std::vector<HeroVisual*> enemies = run ? run->EnemyHeroes() : std::vector<HeroVisual*>{};
  if (enemies.size() > 1 && enemies[1]) SetSuperEliteHealth(enemies[1]->MaxHealth());
}

void UIGauntletEventPopup::SetSuperEliteHealth(int health) {
  _superEliteHealth->SetText(Format("{0} {1}", health, Localizer::Get("Health")));
}

// Compares the encounter text and accepts only a story that still has its battle data. Folders are
// searched in their listed order and the first hit wins. The result is the loaded asset itself, so
// the caller clones it before the player's choice is written in.
std::shared_ptr<GauntletStory> UIGauntletEventPopup::MatchingShardStory(const GauntletStory& story) {
  for (const char* folder : SHARD_STORY_FOLDERS)
    for (const auto& candidate : Resources::LoadAll<GauntletStory>(folder))
      if (candidate && candidate->EncounterStory == story.EncounterStory && candidate->ExtraData()) return candidate;
  return nullptr;
}

void UIGauntletEventPopup::ClearChoices() {
  for (const ChoiceButton& b : _choiceButtons)
    if (b.button) Destroy(b.button->gameObject());
  // The number of entries decides where the next button goes, so the list must be empty for a
  // rebuilt set to start at CHOICE_TOP.
  _choiceButtons.clear();
}

// Picks the story in a fixed order: one set beforehand, then the hero quest, then a draw from the
// province's list. If none is found, the node's own title and body are shown with a way out.
void UIGauntletEventPopup::InitEvent() {
  Audio::PlayOneShot(OPEN_SOUND);
  GameManager_Gauntlet* run = GameManager_Gauntlet::Instance;
  UIGauntletNode* node = run ? run->CurrentMapNode() : nullptr;
  if (GlobalSettings* gs = Registry(); gs && node && node->Province)
    _popupBG->SetSprite(gs->GetProvincePopupFrame(node->Province->Map()));
  HideLeaveBtn();
  ClearChoices();
  if (_choicesList) _choicesList->SetActive(true);
  // If this yields no story, Story stays null and the draw below takes over, so a hero quest can
  // fall back on an ordinary story.
  if (!Story && IsHeroQuest)
    Story = StoryRewards::HeroQuestStory(node && node->Province ? node->Province->Map() : ::Province::None);
  if (!Story) {
    // An event node tells a story of its province's list. A kind the list lacks is drawn again
    // with a new number; the draws are bounded, so a list without stories cannot hold the map.
    const std::string path = StoryListPath(node && node->Province ? node->Province->Map() : ::Province::None);
    std::vector<std::shared_ptr<GauntletStory>> list;
    if (auto pack = engine::Resources::Load<ExtraDataAsset>(path)) {
      for (size_t i = 0; i < pack->Objects.size(); ++i) {
        // The pack holds assets of a general type, so each is cast. One that is not a story costs
        // only itself, and the rest of the list stays usable.
        if (auto story = std::dynamic_pointer_cast<GauntletStory>(pack->Objects[i].get()))
          list.push_back(std::move(story));
        else GameLog::Error("Event popup: " + path + " object " + std::to_string(i) + " is no story; it is left out");
      }
    } else {
      GameLog::Error("Event popup: no story list at \"" + path + "\"");
    }
    std::shared_ptr<GauntletStory> drawn;
    // DrawStory returns null when the drawn kind has no fitting story. With evenly spread numbers,
    // a list of quests alone misses with a chance of 0.8 per draw, so all 32 fail about once in
    // 1,300 tries.
    for (int attempt = 0; attempt < MAX_DRAWS && !list.empty() && !drawn; ++attempt) {
      drawn = DrawStory(list, engine::Random::value(), RollTable::Difficulty(),
                        run ? run->UsedStories : std::vector<std::string>{});
      if (!drawn) GameLog::Write("Event Popup - Recursion pick!", Log::EntryType::Normal);
    }
    if (drawn) {
      // The name is recorded when the story is drawn, not when a choice is made, so it counts as
      // used even if the player has not answered yet. A name may stand in the list twice, since
      // DrawStory only asks whether it is there.
      if (run) run->UsedStories.push_back(drawn->name);
      // The player's choice is written into the story: the popup tells a copy.
      Story = drawn->Clone();
    }
  }
  // The popup must still be leavable here. There are no choice buttons to lead on, so the Continue
  // button is shown at once.
  if (!Story) {
    GameLog::Error("Event popup: no story to tell; the popup only leaves");
    _titleTopText->SetText(Localizer::Get("Event_Popup_Title"));
    _titleText->SetText(node ? node->KindTitle() : std::string());
    _bodyText->SetText(node ? node->KindBody() : std::string());
    _shardBattleGroup->SetActive(false);
    ShowContinueBtn();
    return;
  }
  if (Story->TypeID() == GauntletStory::StoryType::Shard) {
    _onBattlePopupOpened.Keep(this, &UIGauntletEventPopup::OnBattlePopupOpened);
    // A shard story that lost its battle is told from the shipped story with the same text.
    if (!Story->ExtraData()) {
      GameLog::Error("WorldEvents - Runtime NextStory.ExtraData is NULL!");
      if (std::shared_ptr<GauntletStory> match = MatchingShardStory(*Story)) Story = match->Clone();
      else GameLog::Error("Cannot find matching story to clone from!");
    }
  }
  // Taken only now because the shard branch above may replace Story, and a reference bound earlier
  // could then point into a story that is gone.
  const GauntletStory& story = *Story;
  _bodyText->SetText(Beautify(story.Localized_EncounterStory()));
  RectTransform* body = RectTransform::Of(_bodyText->gameObject());
  const bool hasImage = !story.Image.empty();
  // When Art knows no icon of this name, the name itself is used as the sprite.
  if (hasImage) _eventImg->SetSprite(Art::Icon(story.Image).value_or(story.Image));
  _eventImg->gameObject()->SetActive(hasImage && story.TypeID() != GauntletStory::StoryType::Shard);

  if (story.TypeID() == GauntletStory::StoryType::Shard) {
    std::shared_ptr<HeroAsset> monster = WorldEvents::SuperEliteOf(story);
    if (!monster && story.ExtraData()) GameLog::Error("Event popup: the shard story's battle names no super elite");
    _titleTopText->SetText(Localizer::Get("BattlePopup_Shard_Battle_Title"));
    _titleText->SetText(Format("{0} {1}", EnumExtensions::Localize(story.Difficulty()), Localizer::Get("Difficulty")));
    if (monster) ShowShardBattle(*monster);
    else _shardBattleGroup->SetActive(false);
    // The text spans x from -120 to 460, while the super elite's group ends at -170, so the two
    // stand side by side with 50 between them.
    body->SetAnchoredPosition({170, 70});
    body->SetSizeDelta({580, 270});
    _bodyText->SetAlignment(TextAnchor::MiddleLeft);
  } else {
    _shardBattleGroup->SetActive(false);
    _titleText->SetText(story.Localized_Title());
    _titleTopText->SetText(Localizer::Get("Event_Popup_Title"));
    // With a picture the text moves down and shrinks, ending at 10 - 60 = -50; without one it ends
    // at 60 - 90 = -30. Both stay above the first choice, whose upper edge is at -76.
    body->SetAnchoredPosition({0, hasImage ? 10.0f : 60.0f});
    body->SetSizeDelta({900, hasImage ? 120.0f : 180.0f});
    _bodyText->SetAlignment(TextAnchor::MiddleCenter);
  }

  Ref<UIGauntletEventPopup> self = this;
  for (int i = 0; i < static_cast<int>(story.Choices.size()); ++i) {
    const GauntletStory::Choice& choice = story.Choices[static_cast<size_t>(i)];
    const Requirement req = RequirementOf(choice);
    if (!req.shown) continue;
    // Counting the buttons already made, rather than using i, closes the gap that a hidden choice
    // would leave. If the second of three is hidden, the third stands at -154.
    const float y = CHOICE_TOP - CHOICE_STEP * static_cast<float>(_choiceButtons.size());
    ChoiceButton b;
    // Keeps the index in the story, which can differ from the button's place in the list. The
    // click listener captures the same i, because the story and its rewards are addressed by it.
    b.choice = i;
    b.button = screen::TextButton(_choicesList->transform(), "Choice" + std::to_string(i + 1), {0.5f, 0.5f}, {0, y},
                                  CHOICE, Beautify(ChoiceLabel(choice, req)), 19, &b.label);
    if (choice.UseWheel) AddWheel(b, choice);
    if (const Preview promised = PreviewOf(choice); promised.artifact || promised.card)
      b.button->gameObject()->AddComponent<UIGauntletEventButtonDetails>()->SetCard(promised.artifact, promised.card,
                                                                                    this);
    // An unmet choice stays visible but cannot be pressed, so the player learns that the option
    // exists. It gets no listener either.
    b.button->interactable = req.met;
    if (req.met)
      b.button->onClick.AddListener([self, i] {
        if (self) self->OnChoice_Clicked(i);
      });
    _choiceButtons.push_back(b);
  }
  if (story.Choices.empty()) ShowContinueBtn();
  // The path without a story returns earlier and does not reach this.
  _initialised = true;
}

// Besides filling the panel, this changes the coming battle: the middle enemy is given the super
// elite's asset and its stats are loaded again. Calling it is therefore more than a redraw.
void UIGauntletEventPopup::ShowShardBattle(const HeroAsset& monster) {
  GameManager_Gauntlet* run = GameManager_Gauntlet::Instance;
  GlobalSettings* gs = Registry();
  // The asset's plain health is the fallback, kept when there is no middle enemy to load the stats
  // into.
  int health = monster.MaxHealth;
  // The battle's middle enemy becomes the super elite, its stats read from the asset with the
  // difficulty's rules and the elite bonus: the health shown is the health it will have.
  const std::vector<HeroVisual*> enemies = run ? run->EnemyHeroes() : std::vector<HeroVisual*>{};
  HeroVisual* middle = enemies.size() > 1 ? enemies[1] : nullptr;
  DifficultyManager* difficulty = DifficultyManager::Instance;
  // The stats must be read between Activate and Deactivate, because the difficulty's rules count
  // only in that span. Deactivate stands outside the branch so that the pair is closed even when
  // no hero was loaded.
  if (difficulty) difficulty->Activate();
  std::shared_ptr<HeroAsset> asset;
  // The monster parameter is only a reference, while the hero keeps a shared pointer to its asset.
  // The story is asked again to get one.
  if (middle && Story) asset = WorldEvents::SuperEliteOf(*Story);
  if (middle && asset) {
    middle->heroAsset = asset;
    middle->IsSuperEliteMonster = true;
    middle->LoadHeroInfoFromAsset(true, true);
    health = middle->MaxHealth();
  }
  if (difficulty) difficulty->Deactivate();
  _shardBattleGroup->SetActive(true);
  if (gs && Story) _superEliteEssenceIcon->SetSprite(gs->GetEssenceGem(Story->Difficulty()));
  _superEliteNameText->SetText(monster.Localized_Name());
  SetSuperEliteHealth(health);
  screen::SetPortrait(_superElitePortrait, Art::PortraitOf(monster));
  const float resist[5] = {monster.ResistArcana, monster.ResistElemental, monster.ResistLight, monster.ResistNature,
                           monster.ResistVoid};
  const std::optional<int> percent = UIGauntletBattlePopup::ShownResistancePercent();
  for (size_t r = 0; r < 5; ++r) {
    // The resist value only decides whether the icon shows; the number is the same for each
    // school. With values 0, 0.3, 0, 0, 0.5 and a percent of 25, slots 1 and 4 both read 25%.
    // Without a percent the whole row is hidden, including icons left from an earlier showing.
    const bool shown = percent && resist[r] > 0;
    _resistanceIcons[r]->SetActive(shown);
    if (!shown) continue;
    _resistanceText[r]->SetText(std::to_string(*percent) + "%");
    if (gs)
      if (Image* icon = _resistanceIcons[r]->GetComponentInChildren<Image>())
        icon->SetSprite(gs->GetComboIcon(RESISTANCE_SCHOOLS[r]));
  }
}

void UIGauntletEventPopup::AddWheel(ChoiceButton& b, const GauntletStory::Choice& choice) {
  const float tenths = choice.SuccessPercent * 10;
  // A success chance of 0.7 gives 7 tenths, so 7 pass slices and |7 - 10| = 3 fail slices. The
  // clamp keeps a chance below 0 or above 1 within the ten places.
  b.passSlices = std::clamp(static_cast<int>(std::lround(tenths)), 0, WHEEL_SLICES);
  b.failSlices = std::clamp(static_cast<int>(std::lround(std::fabs(tenths - WHEEL_SLICES))), 0, WHEEL_SLICES);
  Transform* button = b.button->transform();
  // The label gives the wheel the right end of the button.
  RectTransform* label = RectTransform::Of(b.label->gameObject());
  label->SetSizeDelta({label->sizeDelta().x - WHEEL_WIDTH, label->sizeDelta().y});
  // Narrowing by 150 and moving left by half of it, 75, keeps the label's left edge where it was
  // and frees the space on the right.
  label->SetAnchoredPosition({label->anchoredPosition().x - WHEEL_WIDTH / 2, label->anchoredPosition().y});
  auto group = [&](const char* name, int slices, float y, const Color& color) {
    GameObject* g = GameObject::Create(name, button);
    // Anchored to the button's right edge: the group's centre lies 75 + 6 = 81 inside it, which
    // leaves a margin of 6. With rows 14 high at 8 and -8, pass stands above fail with 2 between
    // them.
    Place(g, {1, 0.5f}, {-WHEEL_WIDTH / 2 - 6, y}, {WHEEL_WIDTH, 14});
    for (int i = 0; i < slices; ++i)
      Box(g->transform(), "Slice", {0, 0.5f}, {8.0f + 14.0f * static_cast<float>(i), 0}, {11, 11}, color)
          ->raycastTarget = false;
  };
  group("Pass", b.passSlices, 8, Color(0.35f, 0.75f, 0.04f, 1));
  group("Fail", b.failSlices, -8, Color(0.93f, 0.1f, 0.1f, 1));
}

// Separates two answers: shown says whether the player sees the choice, met whether it can be
// pressed. Needs about the squad, the time of day or a healing potion hide the choice, while costs
// in gold, essence, health, artifacts or potions leave it visible but locked. It is called for the
// layout and again on the click, because the run can change in between.
UIGauntletEventPopup::Requirement UIGauntletEventPopup::RequirementOf(const GauntletStory::Choice& choice) {
  Requirement out;
  GameManager_Gauntlet* run = GameManager_Gauntlet::Instance;
  const Req r = choice.ChoiceRequirement;
  auto hideUnless = [&](bool ok, std::string text) {
    out.shown = ok;
    out.text = std::move(text);
  };
  if (r == Req::None) return out;
  if (std::optional<HeroClass> c = ClassOf(r)) {
    // Classes are compared as bit flags, so a hero whose asset carries several passes for each of
    // them.
    hideUnless(AnyHero([&](const HeroAsset& h) { return (static_cast<int>(h.Class) & static_cast<int>(*c)) != 0; }),
               EnumExtensions::Localize(*c));
  } else if (r == Req::Daytime || r == Req::Nighttime) {
    // Without a run it counts as night: the daytime choices are hidden and the nighttime ones
    // shown.
    const bool day = run && run->IsDay;
    hideUnless(r == Req::Daytime ? day : !day, EnumExtensions::Localize(r));
  } else if (const char* name = HeroNameOf(r)) {
    std::string shown = name;
    const bool has = AnyHero([&](const HeroAsset& h) {
      if (h.name != name) return false;
      // The test writes the localized name as a side effect. If no hero matches, the raw name
      // remains, but the choice is then hidden.
      shown = h.Localized_Name();
      return true;
    });
    hideUnless(has, shown);
  } else if (r == Req::Item) {
    bool has = false;
    for (int t : BackpackPotions()) has = has || t == 2 || t == 3 || t == 11;
    hideUnless(has, "Any Healing Potion");
  } else if (r == Req::Gold) {
    // Having exactly the amount is enough. The text stays empty, so ChoiceLabel puts no
    // requirement in front.
    out.met = run && run->TotalGold() >= choice.GoldRequiredAmount;
  } else if (r == Req::AnyArtifact) {
    out.text = Localizer::Get("ChoiceRequirement_AnyArtifact");
    // Starts unmet, and one backpack item without an ActiveCard turns it. An item that has one
    // stands for an ability, as in PreviewOf, and does not count.
    out.met = false;
    if (run)
      for (const auto& a : run->BackpackArtifacts)
        if (a && !a->ActiveCard.get()) out.met = true;
  } else if (r == Req::AnyPotion) {
    out.text = Localizer::Get("ChoiceRequirement_AnyPotion");
    out.met = !BackpackPotions().empty();
  } else if (std::optional<ComboType> school = SchoolOf(r)) {
    hideUnless(
        AnyHero([&](const HeroAsset& h) { return h.ComboType_Primary == *school || h.ComboType_Secondary == *school; }),
        Localizer::Get("ChoiceRequirement_" + EnumName(r, ChoiceRequirementInfo())));
  } else if (r == Req::LoseHealth) {
    // One weak hero locks the choice, and the comparison includes equality: for an amount of 20, a
    // hero at 20 health fails and one at 21 passes.
    for (HeroVisual* h : SquadHeroes())
      if (h && h->Health() <= choice.HealthRequiredAmount) out.met = false;
  } else if (r == Req::Essence) {
    // The price in fragments is read from the same field as a price in gold, so the kind of
    // requirement decides what the number means.
    out.met = run && run->Fragments() >= choice.GoldRequiredAmount;
  } else {
    // A kind that no branch knows is hidden, so a choice whose condition cannot be judged is not
    // offered.
    out.shown = false;
  }
  return out;
}

// Without a requirement text the label is the choice's text, followed by the reward in green
// brackets if one is described. With one, the requirement comes first in blue brackets, as in
// "[Mage] Read the runes [Gain a card]".
std::string UIGauntletEventPopup::ChoiceLabel(const GauntletStory::Choice& choice, const Requirement& req) {
  std::string label;
  if (req.text.empty()) {
    label = choice.RewardDescription.empty() ? choice.Localized_Text()
                                             : Format("{0} <color={1}>[{2}]</color>", choice.Localized_Text(),
                                                      GREEN_TEXT, choice.Localized_RewardDescription());
  } else {
    label = Format("<color={0}>[{1}]</color> {2} <color={3}>[{4}]</color>", BLUE_TEXT, req.text,
                   choice.Localized_Text(), GREEN_TEXT, choice.Localized_RewardDescription());
  }
  // The flip must come after the whole label is put together, since it has to reach the brackets
  // added here too.
  if (Localizer::CurrentLanguage() == Localizer::Languages::Arabic) label = Localizer::FlipBrackets(label);
  return label;
}

void UIGauntletEventPopup::SetStoryText(const std::string& msg) {
  GameLog::Write("SetStory", Log::EntryType::Normal);
  if (_bodyText) _bodyText->SetText(Beautify(msg));
}

// The Leave button doubles as Continue, so this changes its label as well as showing it.
void UIGauntletEventPopup::ShowContinueBtn() {
  if (!LeaveButton) return;
  LeaveButton->gameObject()->SetActive(true);
  if (Text* t = LeaveButton->GetComponentInChildren<Text>()) t->SetText(Localizer::Get("Continue"));
}

void UIGauntletEventPopup::HideLeaveBtn() {
  if (LeaveButton) LeaveButton->gameObject()->SetActive(false);
}

// Call this after StoryRewards::ActivateOutcome: an entry of kind None is recognised by the
// artifacts that the grant recorded in it, and would be skipped before. Battles, shard events,
// picks of three and rewards due after the battle get no line here.
void UIGauntletEventPopup::AddRewards(const GauntletStory::Reward& reward) {
  for (const GauntletStory::RewardEntry& e : reward.Rewards) {
    const R k = e.Reward();
    // A scripted entry (of no kind of its own) is listed once its script has recorded what it gave.
    if ((k == R::None && e.AwardedArtifacts.empty()) || k == R::Battle || k == R::ShardEvent || k == R::Pick3_Ability ||
        k == R::Pick3_Artifact || e.AfterBattleReward)
      continue;
    AddReward(e);
  }
}

void UIGauntletEventPopup::AddReward(const GauntletStory::RewardEntry& entry) {
  // This height is only provisional; the loop below places the new line together with the older
  // ones.
  const float y = REWARD_TOP - REWARD_STEP * static_cast<float>(_rewardLines.size());
  UIEventRewardEntry* line =
      UIEventRewardEntry::Create(_rewardsList->transform(), "Reward" + std::to_string(_rewardLines.size() + 1), y,
                                 REWARD_PREVIEW_AT, PREVIEW_SCALE);
  line->Load(entry);
  _rewardLines.push_back(line->_lbl);
  _rewardEntries.emplace_back(line);
  // Up to a column's worth the lines stand in one column; more share two, side by side.
  const size_t n = _rewardEntries.size();
  // Rounded up, so the left column takes the odd line. With seven lines there are 4 rows: indices
  // 0 to 3 go left and 4 to 6 right, and the last stands at x 220, y -100 - 2 * 32 = -164. Adding
  // the sixth line therefore moves older ones too.
  const size_t rows = n <= REWARDS_PER_COLUMN ? n : (n + 1) / 2;
  for (size_t i = 0; i < n; ++i) {
    UIEventRewardEntry* e = _rewardEntries[i].get();
    // A line that is gone is passed over but still counts in n and i, so the others keep their
    // places.
    if (!e) continue;
    const float x = n <= REWARDS_PER_COLUMN ? 0 : (i < rows ? -REWARD_COLUMN_X : REWARD_COLUMN_X);
    e->MoveTo({x, REWARD_TOP - REWARD_STEP * static_cast<float>(i % rows)},
              n <= REWARDS_PER_COLUMN ? UIEventRewardEntry::SIZE.x : 2 * REWARD_COLUMN_X - 20);
  }
}

// Takes one choice per popup. The requirement is checked afresh, because gold, potions or heroes
// may have changed since the button was made.
void UIGauntletEventPopup::OnChoice_Clicked(int choiceIndex) {
  if (_choiceTaken || !Story || choiceIndex < 0 || choiceIndex >= static_cast<int>(Story->Choices.size())) return;
  const GauntletStory::Choice& choice = Story->Choices[static_cast<size_t>(choiceIndex)];
  const Requirement req = RequirementOf(choice);
  if (!req.shown || !req.met) return;
  // Set before anything is granted, so a second click or key press during the grants ends at the
  // guard above.
  _choiceTaken = true;
  Audio::PlayOneShot("event:/SFX/ui/generic/ui_menu_click");
  if (_choicesList) _choicesList->SetActive(false);
  // Shown before the grants on purpose: if a grant starts UpgradeRandomAbilities, that hides the
  // button until its sequence ends, and showing it afterwards would undo this.
  ShowContinueBtn();
  Story->SetSelectedChoice(choiceIndex);
  // Keep the story alive through the grants: a grant may queue popups or change the node.
  std::shared_ptr<GauntletStory> story = Story;
  // The result is settled here, before any wheel turns. The wheel is told where to land and does
  // not decide.
  const bool success = StoryRewards::RollSuccess(*story, choice);
  // True means the wheel will deliver the outcome later through ShowSuccess or ShowFailure. Going
  // on here as well would grant it twice.
  if (SpinPassFail(choiceIndex, success)) return;
  _shownOutcome = success;
  if (success) {
    GameLog::Write("Success B", Log::EntryType::Normal);
    SetStoryText(choice.Success().Localized_Text());
    StoryRewards::ActivateOutcome(*story, choiceIndex, true);
    if (choice.ChoiceRequirement != Req::AnyArtifact && choice.ChoiceRequirement != Req::AnyPotion)
      AddRewards(choice.Success());
  } else {
    SetStoryText(choice.Failure().Localized_Text());
    StoryRewards::ActivateOutcome(*story, choiceIndex, false);
    AddRewards(choice.Failure());
  }
}

// Returns true if the wheel took over the outcome, and false if the caller must show it at once.
bool UIGauntletEventPopup::SpinPassFail(int choiceIndex, bool success) {
  const GauntletStory::Choice& choice = Story->Choices[static_cast<size_t>(choiceIndex)];
  // The odds are rounded to tenths for display: 0.7 gives 7 pass slices, while 0.04 gives 0 and
  // skips the wheel although the roll itself used the exact chance.
  const int pass = std::clamp(static_cast<int>(std::lround(choice.SuccessPercent * WHEEL_SLICES)), 0, WHEEL_SLICES);
  // A sure outcome (all slices alike) has nothing to spin.
  if (!choice.UseWheel || pass == 0 || pass == WHEEL_SLICES) return false;
  // Built at the first need and kept for later spins. The ten Fail items only fill the slices, and
  // Chance_Pass sets the real split before each spin.
  if (!_wheel) {
    _wheel = UI_RandomWheel::Build(transform(), "PassFailWheel", PASS_FAIL_WHEEL_SIZE,
                                   std::vector<WheelItem>(WHEEL_SLICES, WheelItem::Fail));
    _wheel->CurrentPopup = this;
  }
  // The wheel carries the choice's odds and lands on the outcome the roll gave (a choice with a
  // roll script of its own decides as that script says); it hands the outcome to ShowSuccess or
  // ShowFailure and hides again.
  _rewardStory = Story;
  // Story and choice must be stored before the spin starts, because ShowRolledOutcome reads them
  // when the wheel reports.
  _rewardChoice = choiceIndex;
  _wheel->Chance_Pass = pass;
  _wheel->gameObject()->SetActive(true);
  // The count is read before the spin so that a rise afterwards shows that the wheel accepted the
  // result. Without a rise the wheel is hidden, and the caller shows the same outcome itself.
  const int applied = _wheel->ResultsApplied();
  _wheel->SetAndSpin(WheelType::SucceedFail, success ? WheelItem::Success : WheelItem::Fail);
  if (_wheel->ResultsApplied() > applied) return true;
  _wheel->gameObject()->SetActive(false);
  GameLog::Error("Story popup: the pass/fail wheel could not be spun; the roll's outcome is shown without it");
  return false;
}

void UIGauntletEventPopup::ShowSuccess() { ShowRolledOutcome(true); }
void UIGauntletEventPopup::ShowFailure() { ShowRolledOutcome(false); }

// The wheel's end of a choice, doing what OnChoice_Clicked does when there is no spin. It keeps no
// note of having granted, so the wheel must report once per spin.
void UIGauntletEventPopup::ShowRolledOutcome(bool success) {
  // A shared pointer of its own keeps the story, and the choice referenced below, alive even if a
  // grant replaces the stored one.
  const std::shared_ptr<GauntletStory> story = _rewardStory;
  if (!story || _rewardChoice < 0 || _rewardChoice >= static_cast<int>(story->Choices.size())) {
    GameLog::Error(std::string("Story popup: a wheel's ") + (success ? "success" : "failure") +
                   " came without the story choice it was spun for; nothing is granted");
    return;
  }
  const GauntletStory::Choice& choice = story->Choices[static_cast<size_t>(_rewardChoice)];
  _shownOutcome = success;
  if (success) GameLog::Write("Success A", Log::EntryType::Normal);
  const GauntletStory::Reward& outcome = success ? choice.Success() : choice.Failure();
  SetStoryText(outcome.Localized_Text());
  StoryRewards::ActivateOutcome(*story, _rewardChoice, success);
  AddRewards(outcome);
}

void UIGauntletEventPopup::OnBtnLeave_Clicked() {
  // The check on the button also stops a call made while leaving is not allowed, for instance
  // during the upgrade sequence.
  if (!LeaveButton || !LeaveButton->gameObject()->activeSelf()) return;
  Audio::PlayOneShot(LEAVE_SOUND);
  // A shard story leads straight into its battle: the battle popup behind it skips its preview.
  if (Story && Story->TypeID() == GauntletStory::StoryType::Shard && _choiceTaken) Settings::HideBattlePopupTemp = true;
  Close();
}

void UIGauntletEventPopup::KeyboardCommand(KeyboardShortcuts::Commands cmd) {
  using C = KeyboardShortcuts::Commands;
  if (cmd == C::Continue) {
    if (LeaveButton && LeaveButton->gameObject()->activeSelf()) OnBtnLeave_Clicked();
    return;
  }
  if (!Story || Story->Choices.empty() || _choiceTaken) return;
  // The keys follow the buttons on screen, not the story's numbering. If the story's second choice
  // is hidden, Choice2 presses the button of the third.
  const int index = cmd == C::Choice1 ? 0 : cmd == C::Choice2 ? 1 : cmd == C::Choice3 ? 2 : -1;
  if (index < 0 || index >= static_cast<int>(_choiceButtons.size())) return;
  Button* b = _choiceButtons[static_cast<size_t>(index)].button;
  // Going through onClick gives keys and clicks the same path, with the checks in
  // OnChoice_Clicked.
  if (b && b->interactable) b->onClick.Invoke();
}

// ---- what a choice promises ----

std::string UIGauntletEventPopup::MutationCardID(GauntletStory::RewardType kind) {
  switch (kind) {
    case R::MutationGigantism: return "655d5b9f-0928-4c9c-8d79-8684f770abeb";
    case R::MutationSoulstealer: return "ef5b9058-6ce6-4ea8-9aa9-ec78d3cfbcad";
    case R::MutationTentacles: return "3b538f87-7648-464d-8d32-0af189a00410";
    case R::MutationThickSkull: return "5e291b41-4361-4b46-8419-cd8237f45c8a";
    case R::MutationApexPredator: return "633d1ddf-9b28-4d2c-b380-f12d91763665";
    case R::MutationCorruptedSkin: return "166a5a88-8057-43dc-98e4-03ac406d8af3";
    case R::MutationMimic: return "53d271e3-3bb0-418a-b7a6-a7a969472233";
    case R::MutationVoidWings: return "753a35e6-40e9-43f6-9b93-6c2bbebd1252";
    case R::MutationHightenedSenses: return "c17979af-7289-4ec8-b5d1-16fb2a4efcdc";
    case R::MutationUnbearableStench: return "6348ad11-f378-4505-bd59-5cff68c6974d";
    case R::MutationVolatileBlood: return "d0cb882d-5736-45c1-93d4-0acf836abfb3";
    default: return {};
  }
}

// Looks only at the first reward of the success side, so later rewards and the failure side give
// no preview. At most one of the two fields is filled; with neither, InitEvent adds no hover
// details to the button.
UIGauntletEventPopup::Preview UIGauntletEventPopup::PreviewOf(const GauntletStory::Choice& choice) {
  Preview out;
  if (choice.Success().Rewards.empty()) return out;
  const GauntletStory::RewardEntry& first = choice.Success().Rewards.front();
  const R kind = first.Reward();
  if (kind == R::ArtifactSpecific || kind == R::AbilitySpecific) {
    std::shared_ptr<ArtifactAsset> artifact = first.AwardedArtifacts.empty() ? nullptr : first.AwardedArtifacts.front();
    if (!artifact) return out;
    // An artifact that carries an active card is previewed as that card, since the ability is what
    // the player gains.
    if (std::shared_ptr<CardAsset> active = artifact->ActiveCard.get()) out.card = active;
    else out.artifact = artifact;
  } else if (const std::string id = MutationCardID(kind); !id.empty()) {
    out.card = CardList::Instance().FromID(id, true);
  }
  return out;
}

void UIGauntletEventPopup::RollToggle_Card(bool on, const std::shared_ptr<CardAsset>& card) {
  // Asking to show a null card counts as hiding, so load receives a real card.
  ShowPreview(_abilityCardPreview, on && card, [&](UICard& c) { c.Load(card, c.transform()->parent(), false); });
}

void UIGauntletEventPopup::RollToggle_Artifact(bool on, const std::shared_ptr<ArtifactAsset>& artifact) {
  ShowPreview(_artifactCardPreview, on && artifact,
              [&](UICard& c) { c.LoadArtifactAsset(artifact, c.transform()->parent(), false); });
}

void UIGauntletEventButtonDetails::SetCard(const std::shared_ptr<ArtifactAsset>& artifact,
                                           const std::shared_ptr<CardAsset>& card, UIGauntletEventPopup* eventPopup) {
  if (!eventPopup) return;
  // A null argument leaves the earlier value in place, so a second call can add to what is stored
  // but not clear it.
  if (card) _card = card;
  if (artifact) _artifact = artifact;
  _eventPopup = eventPopup;
}

void UIGauntletEventButtonDetails::OnRollToggle_ShowCard(bool on) {
  UIGauntletEventPopup* popup = _eventPopup.get();
  if (!popup) return;
  if (on && _card) popup->RollToggle_Card(true, _card);
  else if (on && _artifact) popup->RollToggle_Artifact(true, _artifact);
  else {
    // Both previews are hidden without asking which one was open. This also covers a hover with
    // nothing to show.
    popup->RollToggle_Card(false, nullptr);
    popup->RollToggle_Artifact(false, nullptr);
  }
}

void UIGauntletEventButtonDetails::OnRightClick(engine::PointerEventData& e) {
  if (e.pointerId != 0 && e.pointerId != -2) return;
  UIGauntletArtifactDetails* details = UIGauntletArtifactDetails::Instance();
  GameManager* gm = GameManager::Instance;
  Player* local = gm ? gm->LocalPlayer() : nullptr;
  // The details panel is required, while a missing game manager only leaves the local player null.
  // As on hover, a card comes before an artifact.
  if (!details) return;
  if (_card) details->ShowAbility(_card, local, nullptr, false);
  else if (_artifact) details->Show(_artifact, local, nullptr, false);
}

// ---- the super elite's profile ----

engine::GameObject* UIGauntletEventPopup::ProfileShown() const {
  UIGauntletHeroProfilePopup* profile = UIGauntletHeroProfilePopup::Instance();
  // Gives the profile's object only while it is open, so a null result covers both a closed
  // profile and a missing one.
  return profile && profile->Shown() ? profile->gameObject() : nullptr;
}

void UIGauntletEventPopup::OnShowCards_Clicked() {
  std::shared_ptr<HeroAsset> hero = Story ? WorldEvents::SuperEliteOf(*Story) : nullptr;
  if (!hero) {
    GameManager_Gauntlet* run = GameManager_Gauntlet::Instance;
    // If the story names no super elite, the middle enemy's asset serves instead, which
    // ShowShardBattle may have set.
    const std::vector<HeroVisual*> enemies = run ? run->EnemyHeroes() : std::vector<HeroVisual*>{};
    if (enemies.size() > 1 && enemies[1]) hero = enemies[1]->heroAsset;
  }
  if (!hero) {
    GameLog::Error("Event popup: the shard story names no super elite; no profile to show");
    return;
  }
  Audio::PlayOneShot(PANEL_SOUND);
  if (UIGauntletHeroProfilePopup* profile = UIGauntletHeroProfilePopup::Instance()) profile->LoadHeroAsset(hero);
  else GameLog::Error("Event popup: the run has no hero profile to show " + hero->name + " in");
}

// ---- upgrading abilities ----

std::vector<std::shared_ptr<ArtifactAsset>> UIGauntletEventPopup::UpgradeCandidates() {
  return CardUpgrades::Candidates();
}

void UIGauntletEventPopup::UpgradeRandomAbilities(int count) {
  // The player must stay until the sequence is over, because the coroutine runs on this popup.
  // UpgradeSequence brings the button back.
  HideLeaveBtn();
  _upgrading = true;
  StartCoroutine(UpgradeSequence(count));
}

Routine UIGauntletEventPopup::UpgradeSequence(int count) {
  // The picks are drawn once, before the first upgrade, and the list lives in the coroutine
  // through the whole loop, so pick stays valid across the wait.
  for (const auto& pick : CardUpgrades::DrawRandom(count, "Event popup")) {
    UpgradeCard(pick);
    // The wait follows the last card too, so three upgrades take 3.75 seconds before Continue
    // appears. With no picks the loop is skipped and the button returns at once.
    co_await engine::Seconds{UPGRADE_STEP_SECONDS};
  }
  _upgrading = false;
  ShowContinueBtn();
}

void UIGauntletEventPopup::UpgradeCard(const std::shared_ptr<ArtifactAsset>& artifactToUpgrade) {
  CardUpgrades::Upgrade(artifactToUpgrade, transform()->position());
}

// ---- the story of an event node ----

std::string UIGauntletEventPopup::StoryListPath(::Province province) {
  // Provinces without a list of their own, None among them, share the default list.
  switch (province) {
    case ::Province::Uzir: return "Gauntlet/Stories/Uzir Story List";
    case ::Province::Scorched_Lands: return "Gauntlet/Stories/Scorched Lands Story List";
    case ::Province::Vaviru: return "Gauntlet/Stories/Vaviru Story List";
    default: return DEFAULT_STORY_LIST;
  }
}

// Draws the kind first and then a story of that kind. Null means that the list has nothing
// fitting, and InitEvent then tries again with a new number.
std::shared_ptr<GauntletStory> UIGauntletEventPopup::DrawStory(const std::vector<std::shared_ptr<GauntletStory>>& list,
                                                               float r, HeroDifficulty difficulty,
                                                               const std::vector<std::string>& used) {
  using ST = GauntletStory::StoryType;
  // Regular takes 0 to 0.4 and the other three 0.2 each, with every limit belonging to the lower
  // kind: 0.4 is Regular, 0.55 Quest, 0.75 Discovery and 0.81 Trade.
  const ST kind = r <= 0.4f ? ST::Regular : r <= 0.6f ? ST::Quest : r <= 0.8f ? ST::Discovery : ST::Trade;
  if (kind == ST::Regular) GameLog::Write("Story Event Drawn", Log::EntryType::Normal);
  else if (kind == ST::Discovery) GameLog::Write("Discovery Event Drawn", Log::EntryType::Normal);
  else if (kind == ST::Trade) GameLog::Write("Trade Event Drawn", Log::EntryType::Normal);
  std::vector<std::shared_ptr<GauntletStory>> candidates, unused;
  for (const auto& story : list) {
    if (!story || story->TypeID() != kind) continue;
    // Difficulty narrows regular stories only, and one marked None fits any difficulty.
    if (kind == ST::Regular && story->Difficulty() != difficulty && story->Difficulty() != HeroDifficulty::None)
      continue;
    candidates.push_back(story);
    if (std::find(used.begin(), used.end(), story->name) == used.end()) unused.push_back(story);
  }
  // Stories not yet told come first. Once all the candidates have been used, they may repeat, so a
  // long run does not end up without stories.
  const std::vector<std::shared_ptr<GauntletStory>>& from = unused.empty() ? candidates : unused;
  if (from.empty()) return nullptr;
  if (from.size() == 1) return from.front();
  // The size is passed as the upper bound, so Range has to leave it out: three stories need an
  // index from 0 to 2.
  return from[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(from.size())))];
}
