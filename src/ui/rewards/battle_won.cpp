/*
 * Shows the rewards of a won battle as a row of face-down flips, pays out what they reveal and
 * hands the run back to the map. Show resets the screen and calls BattleLoot, which lays out the
 * flips for the node's type; turning one runs its stored reveal, which pays gold at once or opens
 * the shared pick panel. LootClicked counts settled flips against _needToClick and enables
 * Continue when the two meet. Continue sends the row to the menu bar, takes back the raised
 * upgrade chance and starts the fade, which pays fragments and releases popups and map nodes. The
 * free functions at the top build cards, lay out rows and wire picks without needing the screen
 * itself.
 */
#include "ui/rewards/battle_won.h"

#include <algorithm>

#include "battle/game_manager.h"
#include "battle/hero_deck.h"
#include "battle/heroes.h"
#include "battle/player.h"
#include "board/hero_visual.h"
#include "campaign/arena/gauntlet_arena.h"
#include "campaign/battle/turn_sequences_support.h"
#include "campaign/core/gauntlet_stage.h"
#include "campaign/core/team_effects.h"
#include "campaign/map/map_node.h"
#include "campaign/map/province.h"
#include "campaign/map/world_events.h"
#include "campaign/map/world_map.h"
#include "campaign/rewards/reward_consumables.h"
#include "campaign/run/game_manager_gauntlet.h"
#include "engine/audio/audio.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "foundation/assets/artifact_asset.h"
#include "foundation/assets/card_asset.h"
#include "foundation/assets/economy_asset.h"
#include "foundation/assets/gauntlet_story.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/assets/roll_table.h"
#include "foundation/events/records_campaign.h"
#include "foundation/localization/localizer.h"
#include "foundation/log/game_log.h"
#include "foundation/presentation/global_settings.h"
#include "foundation/presentation/screen_widgets.h"
#include "foundation/settings/settings.h"
#include "persistence/artifact_collection.h"
#include "ui/campaign/battle_results.h"
#include "ui/map/chest_overlay.h"
#include "ui/map/menu_bar.h"
#include "ui/popups/popup_queue.h"
#include "ui/rewards/battle_won_pick.h"
#include "ui/rewards/shard_picker.h"
#include "ui/widgets/consumable_card.h"
#include "ui/widgets/gold_card.h"
#include "ui/widgets/ui_card.h"

using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::Text;
using engine::Vector2;
using turn_support::Raise;

namespace {

// Gap between neighbours before the row is shrunk. LayOutRewardRow scales the whole row, so the
// gap shrinks with the cards when they do not fit.
constexpr float ROW_GAP = 24;
constexpr float ROW_WIDTH = 1200;
const Color BACKDROP(0.05f, 0.05f, 0.07f, 1);

bool Arena() { return Settings::GameMode == GameModeID::Arena; }

// Super elites are not counted here: BattleLoot sends them down the shard path before it asks, and
// GoldRange pays them through the Hardcore difficulty instead of the elite flag.
bool EliteNode(GauntletNodeType t) {
  return t == GauntletNodeType::MonsterElite || t == GauntletNodeType::CustomEliteMonster;
}

int Round(float v) { return engine::Mathf::RoundToInt(v); }

// The run's blessing of wealth pays a fifth more.
int WithWealth(GameManager_Gauntlet* run, int total) {
  // The fifth is rounded by itself and then added, so a total of 100 becomes 120, and 7 becomes 8
  // because 1.4 rounds to 1. A null run or a run without team effects leaves the total as it is.
  if (run && run->TeamEffects && run->TeamEffects->Has(BlessingID::Blessing_of_Wealth))
    total += Round(static_cast<float>(total) * 0.2f);
  return total;
}

}  // namespace

// Works in two passes: the first measures the visible children, the second places them around the
// row's centre. Three items 200 wide with a gap of 24 measure 648, so x starts at -324 and the
// centres land at -224, 0 and 224. It has to run again whenever a child is added, hidden or
// rescaled, because positions are not updated by themselves.
void LayOutRewardRow(GameObject* row, float gap, float maxWidth) {
  if (!row) return;
  std::vector<GameObject*> items;
  float width = 0;
  for (engine::Transform* child : row->transform()->children()) {
    GameObject* go = child->gameObject();
    auto* rt = engine::RectTransform::Of(go);
    // Hidden children take no room, and neither do those already marked for destruction, which can
    // still be listed under the row. Without this test a cleared row would leave holes in the next
    // one.
    if (!go->activeSelf() || go->destroying() || !rt) continue;
    items.push_back(go);
    width += rt->sizeDelta().x * std::abs(child->localScale().x);
  }
  // With nothing to place, the gap count below would be taken from an empty list: size() is
  // unsigned, so subtracting 1 from zero would wrap to a huge number.
  if (items.empty()) return;
  width += gap * static_cast<float>(items.size() - 1);
  // The row is shrunk to fit but not enlarged. A width of 1500 against a limit of 1200 gives 0.8,
  // while 600 against 1200 stays at 1. The children keep their own scale and the row carries the
  // factor, so the positions below are in unshrunk units.
  const float fit = width > maxWidth ? maxWidth / width : 1.0f;
  row->transform()->SetLocalScale({fit, fit, 1});
  float x = -width / 2;
  for (GameObject* go : items) {
    auto* rt = engine::RectTransform::Of(go);
    const float w = rt->sizeDelta().x * std::abs(go->transform()->localScale().x);
    rt->SetAnchoredPosition({x + w / 2, 0});
    x += w + gap;
  }
}

// Gives root its own canvas at sortingOrder and a dark backdrop stretched over it. Content is
// meant to be added to root afterwards, as the backdrop is created here as a child of the same
// root.
void MakeModalPanel(GameObject* root, int sortingOrder) {
  screen::MakeScreenCanvas(root, sortingOrder);
  GameObject* backdrop = GameObject::Create("Backdrop", root->transform());
  if (auto* rt = engine::RectTransform::Of(backdrop)) {
    // Anchors at opposite corners with a zero size delta make the rectangle follow its parent's
    // size, so the backdrop needs no resizing with the screen.
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({1, 1});
    rt->SetSizeDelta({0, 0});
  }
  backdrop->AddComponent<engine::Image>()->SetColor(engine::Color(0, 0, 0, 0.72f));
}

// Makes an empty gold card; the caller still has to load an amount, as ShowGold does. Whether it
// lies on a flip is read from the parent's components, so the same call serves a flip and a plain
// panel.
UIGauntletGoldCard* MakeGoldCard(engine::Transform* parent) {
  UIGauntletGoldCard* card = UIGauntletGoldCard::Create(parent, "GoldCard");
  // Laid on a flip, it covers the flip.
  if (parent && parent->gameObject()->GetComponent<UIBattleWonFlip>()) {
    const float s = UIBattleWonFlip::FitScale(UIGauntletGoldCard::SIZE);
    card->transform()->SetLocalScale({s, s, 1});
  }
  return card;
}

// Builds one reward card and, when pickFor is given, enters it in that pick panel as a choice. An
// artifact with an active card is shown as that card, others as the artifact itself. Returns null
// when the artifact or the parent is missing, so callers that use the result must test it.
UICard* MakeRewardCard(const std::shared_ptr<ArtifactAsset>& artifact, engine::Transform* parent, float cardScale,
                       bool showAllPortraits, UIBattleWonPick* pickFor,
                       const std::vector<std::shared_ptr<ArtifactAsset>>* upgraded) {
  if (!artifact || !parent) return nullptr;
  UICard* card = UICard::Create(parent);
  if (std::shared_ptr<CardAsset> active = artifact->ActiveCard.get())
    card->Load(active, parent, true, artifact, false, false, true);
  else card->LoadArtifactAsset(artifact, parent, true, false, false, showAllPortraits, showAllPortraits, true);
  if (pickFor) {
    // A card counts as upgraded when its ID is in the list the draw filled. The match is by ID and
    // not by pointer, so another object for the same artifact is recognised too.
    const bool up = upgraded && std::any_of(upgraded->begin(), upgraded->end(),
                                            [&](const auto& u) { return u && u->ID == artifact->ID; });
    pickFor->Add(card, up);
  }
  card->ShowPreview = true;
  // Laid on a flip, the card takes the flip's size; in the panel, the given scale.
  const bool onFlip = parent->gameObject()->GetComponent<UIBattleWonFlip>();
  const float scale = onFlip ? UIBattleWonFlip::FitScale(UICard::SIZE) : cardScale;
  card->transform()->SetLocalScale({scale, scale, 1});
  GameManager_Gauntlet* run = GameManager_Gauntlet::Instance;
  // The equip buttons are switched off in the tutorial province. Without a run they stay on.
  card->ToggleEquipButtons(!(run && run->CurrentNodeProvince() == Province::Tutorial));
  return card;
}

// Last step of offering a pick: the confirmation callback and the gold alternative, which is tied
// to this flip, are in place before the panel opens. The pick's entries and its SelectedCallback
// must be set by the caller beforehand.
void ShowPickFor(UIBattleWonPick& pick, UIBattleWonFlip& flip, Artifact::Rarity rarity,
                 std::function<void()> confirmed) {
  pick.ConfirmedCallback = std::move(confirmed);
  pick.SetGold(rarity, flip.transform());
  pick.Show();
}

// Fills the pick panel with the offer and links it to the flip it came from. Selecting a card
// builds a second card for the same artifact on the flip, and confirming runs the caller's
// callback. The two portrait flags are separate because the list and the flip may show portraits
// differently; in the list they apply to heirlooms alone.
void OfferPickOnFlip(UIBattleWonPick& pick, UIBattleWonFlip& flip,
                     const std::vector<std::shared_ptr<ArtifactAsset>>& offer,
                     const std::vector<std::shared_ptr<ArtifactAsset>>& upgraded, Artifact::Rarity rarity,
                     bool listAllPortraits, bool chosenAllPortraits, std::function<void()> confirmed) {
  for (const auto& artifact : offer)
    MakeRewardCard(artifact, pick.Holder, UIGauntletBattleWon::PICK_SCALE,
                   listAllPortraits && artifact && artifact->Rarity == Artifact::Rarity::Heirloom, &pick, &upgraded);
  // The callback outlives this call, so it holds a reference it can test instead of the bare flip,
  // which may be destroyed while the panel is open.
  engine::Ref<UIBattleWonFlip> at = &flip;
  pick.SelectedCallback = [at, chosenAllPortraits](engine::Component* entry) {
    auto* card = dynamic_cast<UICard*>(entry);
    if (at && card)
      MakeRewardCard(card->ArtifactCard, at->transform(), UIGauntletBattleWon::PICK_SCALE, chosenAllPortraits);
  };
  ShowPickFor(pick, flip, rarity, std::move(confirmed));
}

// Collects the row's flips in child order, leaving out those being destroyed. Hidden flips are
// included, so callers that act on visible ones have to test for that, as SendFlipsToMenuBar does.
std::vector<UIBattleWonFlip*> FlipsIn(GameObject* row) {
  std::vector<UIBattleWonFlip*> out;
  if (row)
    for (engine::Transform* child : row->transform()->children())
      if (auto* flip = child->gameObject()->GetComponent<UIBattleWonFlip>())
        if (!child->gameObject()->destroying()) out.push_back(flip);
  return out;
}

// Strips the hover dressing from each visible reward and sends the whole flip flying: gold to the
// gold counter, other backs to the backpack. The flip's back decides which kind of card is looked
// for, and a flip without such a card still flies.
void SendFlipsToMenuBar(GameManager_Gauntlet& run, const std::vector<UIBattleWonFlip*>& flips, const std::string& who) {
  for (UIBattleWonFlip* flip : flips) {
    if (!flip || !flip->gameObject()->activeSelf()) continue;  // a consumable flip that found none
    // Caught per flip, so one reward that fails to fly is logged under the caller's name and the
    // remaining ones still go.
    try {
      const CardBack back = flip->CardBackReward();
      if (back == CardBack::Ability || back == CardBack::Artifact)
        if (UICard* card = flip->GetComponentInChildren<UICard>()) {
          card->ToggleHeroPortraits(false, false, false);
          card->ToggleCardGlows(false);
        }
      if (back == CardBack::Consumable)
        if (auto* card = flip->GetComponentInChildren<UIGauntletConsumableCard>()) card->ToggleCardGlows(false);
      if (back == CardBack::Gold)
        if (auto* card = flip->GetComponentInChildren<UIGauntletGoldCard>()) card->ToggleCardGlows(false);
      run.SendObjectToMenuBarLoc(flip->gameObject(),
                                 back == CardBack::Gold ? MenuBarLocation::Gold : MenuBarLocation::Backpack, 0);
    } catch (const std::exception& e) {
      GameLog::Error(who + ": a reward could not fly to the menu bar: " + e.what());
    }
  }
}

// ---- the flip ----

UIBattleWonFlip* UIBattleWonFlip::Create(engine::Transform* parent) {
  GameObject* root = GameObject::Create("UIBattleWonFlip", parent);
  screen::Place(root, {0.5f, 0.5f}, {0, 0}, SIZE);
  UIBattleWonFlip* flip = root->AddComponent<UIBattleWonFlip>();
  flip->_cardBackImg = root->AddComponent<Image>();
  flip->_cardBackImg->SetColor(Color(0.22f, 0.2f, 0.34f, 1));
  screen::Box(root->transform(), "BackFrame", {0.5f, 0.5f}, {0, 0}, SIZE - Vector2{14, 14},
              Color(0.12f, 0.11f, 0.2f, 1))
      ->raycastTarget = false;
  flip->_lbl = screen::Label(root->transform(), "BackLabel", 20, {0, 0}, {SIZE.x - 24, 80});
  auto* click = screen::TextButton(root->transform(), "ClickArea", {0.5f, 0.5f}, {0, 0}, SIZE, "", 14);
  // The button's own image is made fully transparent, so it takes clicks over the whole flip while
  // the back and its label stay visible beneath it.
  click->GetComponent<Image>()->SetColor(Color(0, 0, 0, 0));
  flip->_btn = click->gameObject();
  engine::Ref<UIBattleWonFlip> self = flip;
  click->onClick.AddListener([self] {
    if (self) self->OnClick();
  });
  return flip;
}

// Sets the back's label and picture and stores what turning it will do. The callback is not run
// here, so a reward behind it is not drawn or paid until the click. Loading again replaces both
// the kind and the callback.
void UIBattleWonFlip::Load(CardBack cardBack, std::function<void()> callback) {
  const char* key = "FlipCard_Ability";
  switch (cardBack) {
    case CardBack::Ability: key = "FlipCard_Ability"; break;
    case CardBack::Artifact: key = "FlipCard_Artifact"; break;
    case CardBack::Consumable: key = "FlipCard_Item"; break;
    case CardBack::Gold: key = "FlipCard_Gold"; break;
    case CardBack::HeroBundle: key = "FlipCard_HeroBundle"; break;
    case CardBack::Stone: key = "FlipCard_Stone"; break;
  }
  if (_lbl) _lbl->SetText(Localizer::Get(key));
  if (_cardBackImg)
    if (GlobalSettings* gs = GlobalSettings::Instance()) {
      const std::string sprite = gs->GetCardBack(cardBack);
      // A path that begins with the placeholder folder is not applied, which leaves the plain
      // coloured back from Create in place.
      if (sprite.rfind(engine::kPlaceholderFolder, 0) != 0) _cardBackImg->SetSprite(sprite);
    }
  _cardBack = cardBack;
  _callback = std::move(callback);
  // A stone is shown face up: it cannot be turned.
  if (cardBack == CardBack::Stone && _btn) _btn->SetActive(false);
}

// Takes the smaller of the two ratios so the content fits both ways without distortion. Something
// twice as wide as the flip and equally tall gets min(0.5, 1), which is 0.5.
float UIBattleWonFlip::FitScale(Vector2 size) { return std::min(SIZE.x / size.x, SIZE.y / size.y); }

// For rewards that need no turning: the kind is still recorded, since SendFlipsToMenuBar reads it
// to choose the destination, but there is no callback and nothing to click.
void UIBattleWonFlip::ShowFaceUp(CardBack cardBack) {
  Load(cardBack, nullptr);
  if (_btn) _btn->SetActive(false);
  if (_lbl) _lbl->gameObject()->SetActive(false);
}

void UIBattleWonFlip::OnClick() {
  if (Revealed()) return;
  // The click area goes first: a reveal that opens a panel must not be started twice. The back's
  // label goes with it: what the flip reveals lies over it.
  if (_btn) _btn->SetActive(false);
  if (_lbl) _lbl->gameObject()->SetActive(false);
  if (_callback) _callback();
}

// ---- the screen ----

UIGauntletBattleWon* UIGauntletBattleWon::Create(engine::Transform* parent) {
  GameObject* root = GameObject::Create("UIGauntletBattleWon", parent);
  root->SetActive(false);
  screen::MakeScreenCanvas(root, 300);
  UIGauntletBattleWon* s = root->AddComponent<UIGauntletBattleWon>();

  s->_bgImg = GameObject::Create("Background", root->transform());
  if (auto* rt = engine::RectTransform::Of(s->_bgImg)) {
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({1, 1});
    rt->SetSizeDelta({0, 0});
  }
  // Opaque once faded in: nothing of the battle behind it (the board, its readings, the panels
  // over it) may show through the rewards.
  s->_bgImg->AddComponent<Image>()->SetColor(BACKDROP);
  // The backdrop and the loot window have separate groups, so FadeInBG can fade the backdrop alone
  // while FadeOutBGCO fades both.
  s->_bgImg->AddComponent<engine::CanvasGroup>();

  s->_normalLootWindow = GameObject::Create("LootWindow", root->transform());
  screen::Place(s->_normalLootWindow, {0.5f, 0.5f}, {0, 0}, screen::REFERENCE);
  s->_lootWindowGroup = s->_normalLootWindow->AddComponent<engine::CanvasGroup>();
  engine::Transform* w = s->_normalLootWindow->transform();
  s->_titleText = screen::Label(w, "Title", 40, {0, 290}, {900, 56});
  s->_titleText->SetText(Localizer::Get("Battle_Victory"));
  screen::Label(w, "Subtitle", 20, {0, 246}, {900, 30})->SetText(Localizer::Get("Battle_Won_Rewards"));
  s->_rewardsHolderGO = GameObject::Create("RewardsHolder", w);
  screen::Place(s->_rewardsHolderGO, {0.5f, 0.5f}, {0, 10}, {ROW_WIDTH, 320});
  s->_rewardsListGO = GameObject::Create("RewardsList", s->_rewardsHolderGO->transform());
  screen::Place(s->_rewardsListGO, {0.5f, 0.5f}, {0, 0}, {ROW_WIDTH, 320});
  s->_continueButton = screen::TextButton(w, "ContinueButton", {0.5f, 0.5f}, {0, -280}, {260, 60},
                                          Localizer::Get("Battle_Continue"), 24);
  engine::Ref<UIGauntletBattleWon> self = s;
  s->_continueButton->onClick.AddListener([self] {
    if (self) self->OnContinue_Clicked();
  });
  // The quest chest, closed, until its button opens it.
  auto* chest = screen::TextButton(w, "ChestButton", {0.5f, 0.5f}, {0, 10}, {300, 120},
                                   Localizer::Get("LootCache_Popup_Open"), 28);
  chest->onClick.AddListener([self] {
    if (self) self->OnChest_Clicked();
  });
  s->_chestBtnGO = chest->gameObject();
  s->_chestBtnGO->SetActive(false);
  s->_newHeroPanel = GameObject::Create("NewHeroPanel", w);
  s->_newHeroPanel->SetActive(false);

  // The pick panel draws over the screen from its own canvas.
  s->_pickPanel = UIBattleWonPick::Create(parent);
  // A chosen card lies face up on its flip; Continue sends the row to the menu bar.
  s->_pickPanel->OkFliesCard = false;
  s->_battleResults = UIBattleResults::Build(root->transform());
  s->_battleDetailsButton = screen::TextButton(w, "BattleDetailsButton", {0.5f, 0.5f}, {-420, -280}, {240, 52},
                                               Localizer::Get("BattleWon_BattleDetails"), 20);
  s->_battleDetailsButton->onClick.AddListener([self] {
    if (self) self->OnBattleDetails_Clicked();
  });
  return s;
}

void UIGauntletBattleWon::OnBattleDetails_Clicked() {
  if (_battleResults) _battleResults->OnShow_Clicked();
}

void UIGauntletBattleWon::OnBattleDetailsClosed_Clicked() {
  if (_battleResults) _battleResults->OnClose_Clicked();
}

// Registration lasts from Awake to OnDestroy and is not tied to visibility, so hiding the screen
// between battles does not remove it.
void UIGauntletBattleWon::Awake() { Register(this, this); }

void UIGauntletBattleWon::OnDestroy() { Unregister(this); }

// Runs while the screen is up and keeps leaving blocked, setting the flag again on each update in
// case something else cleared it. OnDisable releases it.
void UIGauntletBattleWon::Update() {
  Settings::CanExit = false;
  // The pick panel's OK and Reroll stand over Continue and Battle details, whose labels showed
  // through its dimmed backdrop round them: while a pick is open the screen's own pair is hidden.
  const bool picking = _pickPanel && _pickPanel->Shown();
  for (engine::Button* b : {_continueButton, _battleDetailsButton})
    if (b && b->gameObject()->activeSelf() == picking) b->gameObject()->SetActive(!picking);
}

void UIGauntletBattleWon::OnDisable() { Settings::CanExit = true; }

// Entry point after a won battle. It clears away previews, the chest overlay and the boss
// information, resets what the last showing left behind, then lays out the rewards and fades the
// backdrop in. On the boss province outside the Arena it hands over to the world map and returns
// before the screen is activated, so no loot is laid out there.
void UIGauntletBattleWon::Show(std::shared_ptr<GauntletStage> currentStage) {
  if (GameManager* gm = GameManager::Instance) gm->ShowVictoryPanel(false, false);
  Settings::CanExit = false;
  GameManager_Gauntlet* run = GameManager_Gauntlet::Instance;
  if (run && run->_gauntletPreviewCard) run->_gauntletPreviewCard->SetActive(false);
  if (run && run->ArtifactPreviewCard && run->ArtifactPreviewCard->transform()->parent())
    run->ArtifactPreviewCard->transform()->parent()->gameObject()->SetActive(false);
  _gm = run;
  _currentStage = std::move(currentStage);
  _closing = false;
  // A quest chest's title does not outlive its screen.
  if (_titleText) _titleText->SetText(Localizer::Get("Battle_Victory"));
  if (_bgImg) {
    _bgImg->SetActive(true);
    if (auto* image = _bgImg->GetComponent<Image>()) image->SetColor(BACKDROP);
    // Starts from fully transparent because FadeInBG raises the alpha from zero; the previous fade
    // in left it at 1.
    if (auto* group = _bgImg->GetComponent<engine::CanvasGroup>()) group->SetAlpha(0);
  }
  if (_chestBtnGO) _chestBtnGO->SetActive(false);
  if (UIGauntletChestOverlay* overlay = UIGauntletChestOverlay::Of(run)) overlay->OnClick_CloseWindow();
  if (run && run->_bossBattleInfo) run->_bossBattleInfo->SetActive(false);
  // The final island's battle completes the province instead.
  UIGauntletNode* node = run ? run->CurrentMapNode() : nullptr;
  if (!Arena() && node && node->Province && node->Province->Map() == ::Province::Boss) {
    if (UIGauntletWorldMap* world = run->WorldMapController()) world->CompleteProvince();
    return;
  }
  // Continue is locked before the flips are laid out, and LootClicked unlocks it once enough of
  // them are settled.
  AllowContinue(false);
  gameObject()->SetActive(true);
  BattleLoot();
  StartCoroutine(FadeInBG(0.5f));
  Raise<EventBattleWonOpened>(this);
}

// Raises the backdrop's alpha from 0 to 1 in step with elapsed time. With 0.5 seconds and frames
// of 0.125 the steps are 0, 0.25, 0.5 and 0.75.
engine::Routine UIGauntletBattleWon::FadeInBG(float seconds) {
  auto* group = _bgImg ? _bgImg->GetComponent<engine::CanvasGroup>() : nullptr;
  if (!group) co_return;
  for (float t = 0; t < seconds; t += engine::Time::deltaTime()) {
    group->SetAlpha(t / seconds);
    co_await engine::NextFrame{};
  }
  // The loop stops before it reaches full strength, so the last step is set by hand; otherwise the
  // battle would keep showing faintly through.
  group->SetAlpha(1);
}

// Chooses the row of flips for the node just won; the order of the AddFlip calls is the order in
// the row. The Arena branches off first, then nodes with a shard reward, then the world boss, and
// what is left gets gold and an ability pick, with an artifact pick added on elite nodes.
void UIGauntletBattleWon::BattleLoot() {
  if (_chestBtnGO) _chestBtnGO->SetActive(false);
  // The pick panel hangs under the screen's parent and not under the screen, so hiding the screen
  // does not hide it. It has to be put away here.
  if (_pickPanel) _pickPanel->gameObject()->SetActive(false);
  // Both counters are cleared before any flip is added, because NewFlip raises _needToClick as the
  // row is built.
  _needToClick = _clicked = 0;
  if (_rewardsHolderGO) _rewardsHolderGO->SetActive(true);
  AddOldVaviruianMap();
  if (Arena()) {
    ArenaLoot();
    return;
  }
  GameManager_Gauntlet* run = _gm.get();
  const GauntletNodeType type = run ? run->CurrentNodeType() : GauntletNodeType::Monster;
  // The pick-3 upgrade chance rises while the screen is open.
  const bool shardNode = type == GauntletNodeType::WorldEvent_MonsterBoss || type == GauntletNodeType::HeroBattle ||
                         type == GauntletNodeType::MonsterSuperElite || type == GauntletNodeType::WorldEvent_SuperElite;
  if (std::shared_ptr<EconomyAsset> e = EconomyAsset::Get()) {
    const float progress = run ? run->TurnPercent() : 0.0f;
    const float raise = (shardNode ? e->PICK3_UPGRADE_CHANCE_SHARD : e->PICK3_UPGRADE_CHANCE_NORMAL).ValueAt(progress);
    ArtifactCollection::Instance().AbilityUpgradeChance += raise;
    // The raise is also summed up here, so Continue can subtract exactly what this showing added,
    // including a later raise from a quest chest.
    _upgradeChanceRaise += raise;
  }
  const bool elusive = run && run->ElusiveGold > 0;
  const bool stolen = run && run->StolenGold > 0;
  // A shard reward: the one drawn for the node, and a super elite always draws one; its picks come
  // at the odds of the node's shard difficulty.
  UIGauntletNode* here = run ? run->CurrentMapNode() : nullptr;
  WorldEvents* events = WorldEvents::Instance();
  bool shardReward = events && here && events->GetAward(here) != ShardEventReward::None;
  if (!shardReward &&
      (type == GauntletNodeType::MonsterSuperElite || type == GauntletNodeType::WorldEvent_SuperElite)) {
    if (events && here) events->SetRandomAward(here);
    // Set even when there is no node or event manager to record an award on, so a super elite
    // still gets the shard row. The missing node then counts as Easy below.
    shardReward = true;
  }
  if (shardReward) {
    UIGauntletNode* node = here;
    // The table is kept in a field because the picks are drawn when their flips are turned, long
    // after this call. It has to stay set until Continue clears it.
    switch (node ? node->ShardDifficulty : Milestone::Easy) {
      case Milestone::VeryEasy:
      case Milestone::Easy: _rollOdds = &RollTable::Shard_Common(); break;
      case Milestone::Normal: _rollOdds = &RollTable::Shard_Rare(); break;
      case Milestone::Hard: _rollOdds = &RollTable::Shard_Epic(); break;
      case Milestone::Cataclysm:
      case Milestone::Boss: _rollOdds = &RollTable::Shard_Legendary(); break;
    }
    AddFlip_Gold(true);
    // The flags were read when the row was built, so an extra gold flip appears just for a pot
    // that holds something. The amount itself is read when the flip is turned.
    if (elusive) AddFlip_GoldAltSource(true, false);
    if (stolen) AddFlip_GoldAltSource(false, true);
    AddFlip_Artifact_Pick3(Artifact::Rarity::Heirloom);
    AddFlip_Ability_Pick3(Artifact::Rarity::None);
    return;
  }
  if (type == GauntletNodeType::WorldEvent_MonsterBoss) {
    AddFlip_Gold(true);
    AddFlip_Artifact_Pick3(Artifact::Rarity::Heirloom);
    AddFlip_Artifact_Pick3(Artifact::Rarity::Legendary);
    AddFlip_Ability_Pick3(Artifact::Rarity::Legendary);
    return;
  }
  AddFlip_Gold(true);
  if (elusive) AddFlip_GoldAltSource(true, false);
  if (stolen) AddFlip_GoldAltSource(false, true);
  if (EliteNode(type)) AddFlip_Artifact_Pick3(Artifact::Rarity::None);
  AddFlip_Ability_Pick3(Artifact::Rarity::None);
}

// The Arena's row is gold, an artifact pick and a hero bundle. The bundle holds three cards per
// hero after elites, super elites and the world boss, and two after other battles.
void UIGauntletBattleWon::ArenaLoot() {
  GameManager_Gauntlet* run = _gm.get();
  const GauntletNodeType type = run ? run->CurrentNodeType() : GauntletNodeType::Monster;
  AddFlip_Gold(true);
  AddFlip_Artifact_Pick3(Artifact::Rarity::None);
  if (type == GauntletNodeType::MonsterElite) {
    ArtifactCollection& catalogue = ArtifactCollection::Instance();
    catalogue.AbilityUpgradeChance += 1.0f;
    AddFlip_HeroBundle(Artifact::Rarity::None, true, 3);
    catalogue.AbilityUpgradeChance -= 1.0f;
  } else if (type == GauntletNodeType::WorldEvent_MonsterBoss || type == GauntletNodeType::MonsterSuperElite ||
             type == GauntletNodeType::WorldEvent_SuperElite) {
    AddFlip_HeroBundle(Artifact::Rarity::None, true, 3);
  } else {
    AddFlip_HeroBundle(Artifact::Rarity::None, true, 2);
  }
}

// Replaces the reward row with a closed chest. Its rarity is drawn now, so title, colour and
// overlay agree, and the rewards wait for OnChest_Clicked. The counters start again at zero
// because ShowQuestRewards adds its own flips.
void UIGauntletBattleWon::QuestLoot() {
  _needToClick = _clicked = 0;
  if (_bgImg) _bgImg->SetActive(false);
  if (_pickPanel) _pickPanel->gameObject()->SetActive(false);
  if (_rewardsHolderGO) _rewardsHolderGO->SetActive(false);
  _chestRarity = RollTable::Rarity();
  const char* title = nullptr;
  Color tint(0.3f, 0.28f, 0.24f, 1);
  switch (_chestRarity) {
    case Artifact::Rarity::Common: title = "Battle_Won_Chest_Common"; break;
    case Artifact::Rarity::Rare:
      title = "Battle_Won_Chest_Rare";
      tint = Color(0.09f, 0.42f, 0.62f, 1);
      break;
    case Artifact::Rarity::Epic:
      title = "Battle_Won_Chest_Epic";
      tint = Color(0.45f, 0.1f, 0.55f, 1);
      break;
    case Artifact::Rarity::Legendary:
      title = "Battle_Won_Chest_Legendary";
      tint = Color(0.62f, 0.48f, 0.05f, 1);
      break;
    // Rarities without a case keep the title already shown and the grey-brown tint, which is also
    // the one a common chest gets.
    default: break;
  }
  if (title && _titleText) _titleText->SetText(Localizer::Get(title));
  if (UIGauntletChestOverlay* overlay = UIGauntletChestOverlay::Of(_gm.get())) overlay->SetChest(_chestRarity);
  if (_chestBtnGO) {
    // The chest is drawn in its rarity's colour.
    if (auto* image = _chestBtnGO->GetComponent<Image>()) image->SetColor(tint);
    _chestBtnGO->SetActive(true);
  }
  _chestOpening = false;
}

void UIGauntletBattleWon::OnChest_Clicked() {
  // The opening takes time, and a second click during it would start the coroutine again and add
  // the flips twice. QuestLoot clears the flag for the next chest.
  if (_chestOpening) return;
  _chestOpening = true;
  StartCoroutine(ShowQuestRewards());
}

// Plays the chest's opening, waits for it, then brings the row back with gold, an ability pick and
// an artifact pick. The flips are added after the wait, so they do not appear behind the opening
// chest.
engine::Routine UIGauntletBattleWon::ShowQuestRewards() {
  if (_chestBtnGO) _chestBtnGO->SetActive(false);
  engine::Ref<UIGauntletChestOverlay> overlay = UIGauntletChestOverlay::Of(_gm.get());
  if (overlay) overlay->OpenChest();
  engine::Ref<UIGauntletBattleWon> self = this;
  co_await engine::Seconds{1.8f};
  // The overlay is closed before the screen is tested, so it does not stay open if the screen went
  // away during the wait.
  if (overlay) overlay->OnClick_CloseWindow();
  if (!self) co_return;
  if (_rewardsHolderGO) _rewardsHolderGO->SetActive(true);
  // The chest's rarity is turned into the rarity of its contents. The flips below copy the value,
  // so both picks use this one result.
  _chestRarity = RollTable::LootCache_ItemRarity(_chestRarity);
  if (std::shared_ptr<EconomyAsset> e = EconomyAsset::Get()) {
    ArtifactCollection::Instance().AbilityUpgradeChance += e->LOOT_CACHE_UPGRADE_CHANCE;
    _upgradeChanceRaise += e->LOOT_CACHE_UPGRADE_CHANCE;
  }
  GameManager_Gauntlet* run = _gm.get();
  AddFlip_Gold(true);
  if (run && run->ElusiveGold > 0) AddFlip_GoldAltSource(true, false);
  if (run && run->StolenGold > 0) AddFlip_GoldAltSource(false, true);
  AddFlip_Ability_Pick3(_chestRarity);
  AddFlip_Artifact(_chestRarity);
}

void UIGauntletBattleWon::ToggleQuestGOs(bool visible) {
  if (_chestBtnGO) _chestBtnGO->SetActive(visible);
}

bool UIGauntletBattleWon::ChestShown() const { return _chestBtnGO && _chestBtnGO->activeSelf(); }

void UIGauntletBattleWon::BossLoot() { LootClicked(); }

// For each local hero whose deck holds the map artifact, adds a face-up flip with one random card
// from that hero's unlocked ones. The card goes into the backpack right here, not on a click,
// which is why its flip is left out of the count Continue waits for. Heroes without usable cards
// are passed over.
void UIGauntletBattleWon::AddOldVaviruianMap() {
  GameManager* gm = GameManager::Instance;
  Player* local = gm ? gm->LocalPlayer() : nullptr;
  if (!local || !local->heroes) return;
  for (HeroVisual* hero : local->heroes->List()) {
    HeroAsset* asset = hero ? hero->heroAsset.get() : nullptr;
    if (!asset || !hero->heroDeck || !hero->heroDeck->HasArtifact(OLD_MAP_ARTIFACT)) continue;
    std::vector<std::shared_ptr<CardAsset>> cards = asset->HeroCards.Unlocked(asset->Level(), *asset);
    cards.erase(std::remove(cards.begin(), cards.end(), nullptr), cards.end());
    if (cards.empty()) continue;
    const std::shared_ptr<CardAsset>& card =
        cards.size() == 1 ? cards.front() : cards[engine::Random::Range(0, static_cast<int>(cards.size()))];
    std::shared_ptr<ArtifactAsset> artifact = card->ToArtifact();
    if (!artifact) continue;
    UIBattleWonFlip* flip = NewFlip(false);
    CreateArtifactGO(artifact, flip->transform(), PICK_SCALE, false, false);
    flip->ShowFaceUp(CardBack::Ability);
    if (GameManager_Gauntlet* run = _gm.get())
      run->AddArtifactToBackpack(artifact, false, flip->transform()->position(), false);
  }
  LayOutRewardRow(_rewardsListGO, ROW_GAP, ROW_WIDTH);
}

void UIGauntletBattleWon::AddProvinceStone(int amount) { (void)amount; }

// ---- the flips ----

UIBattleWonFlip* UIGauntletBattleWon::NewFlip(bool counted) {
  UIBattleWonFlip* flip = UIBattleWonFlip::Create(_rewardsListGO->transform());
  // The scale comes before the layout, which multiplies each width by it.
  flip->transform()->SetLocalScale({PICK_SCALE_FLIP, PICK_SCALE_FLIP, 1});
  if (counted) ++_needToClick;
  LayOutRewardRow(_rewardsListGO, ROW_GAP, ROW_WIDTH);
  return flip;
}

// Shared path for flips the player turns. The reveal gets the screen and the flip handed in when
// it runs, and is dropped quietly if either has been destroyed by then, so the lambdas given here
// need to capture plain values alone.
UIBattleWonFlip* UIGauntletBattleWon::AddFlip(CardBack back,
                                              std::function<void(UIGauntletBattleWon&, UIBattleWonFlip&)> reveal) {
  UIBattleWonFlip* flip = NewFlip(true);
  engine::Ref<UIGauntletBattleWon> self = this;
  engine::Ref<UIBattleWonFlip> at = flip;
  flip->Load(back, [self, at, reveal = std::move(reveal)] {
    if (self && at) reveal(*self, *at);
  });
  return flip;
}

UIBattleWonFlip* UIGauntletBattleWon::AddFlip_Gold(bool battle) {
  // Gold has nothing to choose, so the flip is settled by the click itself. The pick flips differ:
  // they count when the player confirms in the panel.
  return AddFlip(CardBack::Gold, [battle](UIGauntletBattleWon& s, UIBattleWonFlip& flip) {
    s.AwardGold(battle, flip.transform(), PICK_SCALE);
    s.LootClicked();
  });
}

UIBattleWonFlip* UIGauntletBattleWon::AddFlip_GoldAltSource(bool elusive, bool stolen) {
  return AddFlip(CardBack::Gold, [elusive, stolen](UIGauntletBattleWon& s, UIBattleWonFlip& flip) {
    s.AwardGoldAltSource(flip.transform(), PICK_SCALE, elusive, stolen);
    s.LootClicked();
  });
}

UIBattleWonFlip* UIGauntletBattleWon::AddFlip_Ability_Pick3(Artifact::Rarity rarity) {
  return AddFlip(CardBack::Ability, [rarity](UIGauntletBattleWon& s, UIBattleWonFlip& flip) {
    // The draw runs before OfferPick starts, which matters because AwardArtifact also fills
    // _upgradedRarityList and OfferPick marks its cards from that list.
    s.OfferPick(&flip, s.AwardArtifact(rarity, true, false), rarity, false, false);
  });
}

UIBattleWonFlip* UIGauntletBattleWon::AddFlip_Artifact_Pick3(Artifact::Rarity rarity) {
  return AddFlip(CardBack::Artifact, [rarity](UIGauntletBattleWon& s, UIBattleWonFlip& flip) {
    s.OfferPick(&flip, s.AwardArtifact(rarity, false, false), rarity, true, true);
  });
}

UIBattleWonFlip* UIGauntletBattleWon::AddFlip_Artifact(Artifact::Rarity rarity) {
  return AddFlip(CardBack::Artifact, [rarity](UIGauntletBattleWon& s, UIBattleWonFlip& flip) {
    auto offer = s.AwardArtifact(rarity, false, false);
    s.OfferPick(&flip, offer, rarity, false, true);
    if (s._pickPanel) s._pickPanel->EnableReroll(static_cast<int>(offer.size()) - 3, false);
  });
}

// Opens the pick panel for a turned flip. The flip is settled when the panel reports confirmation,
// so Continue stays locked while a choice is pending.
void UIGauntletBattleWon::OfferPick(UIBattleWonFlip* flip, const std::vector<std::shared_ptr<ArtifactAsset>>& offer,
                                    Artifact::Rarity rarity, bool listAllPortraits, bool chosenAllPortraits) {
  if (!_pickPanel || !flip) {
    GameLog::Error("Reward screen: no pick panel to offer the flip's cards in");
    return;
  }
  engine::Ref<UIGauntletBattleWon> self = this;
  OfferPickOnFlip(*_pickPanel, *flip, offer, _upgradedRarityList, rarity, listAllPortraits, chosenAllPortraits, [self] {
    if (self) self->LootClicked();
  });
}

UIBattleWonFlip* UIGauntletBattleWon::AddFlip_HeroBundle(Artifact::Rarity rarity, bool includeNeutrals, int numCards) {
  // The rarity is drawn when the flip is laid out, so the gold alternative pays the same one.
  if (rarity == Artifact::Rarity::None) rarity = RollTable::Rarity();
  return AddFlip(CardBack::HeroBundle,
                 [rarity, includeNeutrals, numCards](UIGauntletBattleWon& s, UIBattleWonFlip& flip) {
                   UIBattleWonPick* pick = s._pickPanel;
                   if (!pick) return;
                   GameManager* gm = GameManager::Instance;
                   Player* local = gm ? gm->LocalPlayer() : nullptr;
                   int added = 0;
                   if (local && local->heroes)
                     for (HeroVisual* hero : local->heroes->List())
                       if (hero && added < 3) {
                         pick->Add(hero, rarity, includeNeutrals, numCards);
                         ++added;
                       }
                   engine::Ref<UIBattleWonFlip> at = &flip;
                   pick->SelectedCallback = [at](engine::Component* entry) {
                     auto* bundle = dynamic_cast<UIHeroBundle*>(entry);
                     if (!at || !bundle) return;
                     UIHeroBundle* copy = UIHeroBundle::Create(at->transform(), "ChosenBundle");
                     const float fit = UIBattleWonFlip::FitScale(UIHeroBundle::SIZE);
                     copy->transform()->SetLocalScale({fit, fit, 1});
                     copy->Load(*bundle);
                   };
                   engine::Ref<UIGauntletBattleWon> self = &s;
                   ShowPickFor(*pick, flip, rarity, [self] {
                     if (self) self->LootClicked();
                   });
                 });
}

// Grants a consumable at once on an uncounted flip. When none is found the flip is hidden, not
// destroyed, and it stays in the row's list; the layout and the flight to the menu bar both skip
// hidden ones.
UIBattleWonFlip* UIGauntletBattleWon::AddFlip_Item(Artifact::Rarity rarity) {
  UIBattleWonFlip* flip = NewFlip(false);
  // Face up at once: nothing to turn, nothing for Continue to wait on.
  if (AwardItem(rarity, flip->transform(), PICK_SCALE)) flip->ShowFaceUp(CardBack::Consumable);
  else flip->gameObject()->SetActive(false);
  // The row was laid out with this flip visible, so it is closed up again in case the flip has
  // just been hidden.
  LayOutRewardRow(_rewardsListGO, ROW_GAP, ROW_WIDTH);
  return flip;
}

// ---- awards ----

std::pair<int, int> UIGauntletBattleWon::GoldRange(HeroDifficulty difficulty, bool eliteNode, Milestone shardDifficulty,
                                                   bool arena, int arenaSuperElites) {
  std::shared_ptr<EconomyAsset> e = EconomyAsset::Get();
  if (!e) return {0, 0};
  switch (difficulty) {
    case HeroDifficulty::Easy:
      return eliteNode ? std::pair{e->GOLD_ELITE_EASY_MIN, e->GOLD_ELITE_EASY_MAX}
                       : std::pair{e->GOLD_TRASH_EASY_MIN, e->GOLD_TRASH_EASY_MAX};
    case HeroDifficulty::Normal:
      return eliteNode ? std::pair{e->GOLD_ELITE_NORMAL_MIN, e->GOLD_ELITE_NORMAL_MAX}
                       : std::pair{e->GOLD_TRASH_NORMAL_MIN, e->GOLD_TRASH_NORMAL_MAX};
    case HeroDifficulty::Difficult:
      return eliteNode ? std::pair{e->GOLD_ELITE_HARD_MIN, e->GOLD_ELITE_HARD_MAX}
                       : std::pair{e->GOLD_TRASH_HARD_MIN, e->GOLD_TRASH_HARD_MAX};
    // A boss pays the normal elite range whether or not the node is an elite one.
    case HeroDifficulty::Boss: return {e->GOLD_ELITE_NORMAL_MIN, e->GOLD_ELITE_NORMAL_MAX};
    case HeroDifficulty::Hardcore: {
      // A super elite: by the node's shard difficulty, or in the Arena by the super elites beaten.
      Milestone level = shardDifficulty;
      // In the Arena the level follows the count of super elites beaten: none gives Easy, one
      // gives Normal, two or more give Hard. The node's shard difficulty is then ignored.
      if (arena)
        level = arenaSuperElites <= 0 ? Milestone::Easy : arenaSuperElites == 1 ? Milestone::Normal : Milestone::Hard;
      std::pair<int, int> r{0, 0};
      if (level == Milestone::Easy) r = {e->GOLD_SUPER_ELITE_EASY_MIN, e->GOLD_SUPER_ELITE_EASY_MAX};
      else if (level == Milestone::Normal) r = {e->GOLD_SUPER_ELITE_NORMAL_MIN, e->GOLD_SUPER_ELITE_NORMAL_MAX};
      else if (level == Milestone::Hard) r = {e->GOLD_SUPER_ELITE_HARD_MIN, e->GOLD_SUPER_ELITE_HARD_MAX};
      // Each bound is reduced and rounded separately, so a range of 100 to 200 becomes 75 to 150
      // in the Arena.
      if (arena) r = {Round(static_cast<float>(r.first) * 0.75f), Round(static_cast<float>(r.second) * 0.75f)};
      return r;
    }
    case HeroDifficulty::None: return {0, 0};
  }
  return {0, 0};
}

// Fragments paid by FadeOutBGCO for the battle. Hero battles and super elites pay the shard amount
// on the map but the elite amount in the Arena, and types without a case pay the normal one.
int UIGauntletBattleWon::FragmentsFor(GauntletNodeType node, bool arena) {
  std::shared_ptr<EconomyAsset> e = EconomyAsset::Get();
  if (!e) return 0;
  switch (node) {
    case GauntletNodeType::MonsterElite: return e->Fragment_Battle_Elite;
    case GauntletNodeType::HeroBattle:
    case GauntletNodeType::MonsterSuperElite:
    case GauntletNodeType::WorldEvent_SuperElite: return arena ? e->Fragment_Battle_Elite : e->Fragment_Battle_Shard;
    default: return e->Fragment_Battle_Normal;
  }
}

GameObject* UIGauntletBattleWon::ShowGold(engine::Transform* parent, float cardScale, int amount, bool elusive,
                                          bool stolen) {
  (void)cardScale;  // a gold card covers its flip
  // The card pays the amount into the run; the battle's gold below 1 is made up from the roll
  // table's gold of the richest rarity.
  UIGauntletGoldCard* card = MakeGoldCard(parent);
  if (elusive || stolen) card->LoadAltSource(amount, elusive, stolen);
  else card->Load(amount, Artifact::Rarity::Heirloom, true, false);
  return card->gameObject();
}

// Draws gold for each enemy of the wave, adds the run's pending pots and shows the sum on a card
// that pays it. The wave comes from the stage given to Show, or from the run when the stage has
// none; without either, just the pots are paid.
GameObject* UIGauntletBattleWon::AwardGold(bool battle, engine::Transform* parent, float cardScale) {
  (void)battle;  // the flag does not change the amount
  engine::Audio::PlayOneShot(REVEAL_SOUND);
  engine::Audio::PlayOneShot(GOLD_SOUND);
  GameManager_Gauntlet* run = _gm.get();
  const GauntletNodeType type = run ? run->CurrentNodeType() : GauntletNodeType::Monster;
  UIGauntletNode* node = run ? run->CurrentMapNode() : nullptr;
  const Milestone shard = node ? node->ShardDifficulty : Milestone::Easy;
  std::shared_ptr<GauntletWave> wave = _currentStage ? _currentStage->CurrentBattle : nullptr;
  if (!wave && run) wave = run->GetCurrentBattle();
  int total = 0;
  if (wave)
    for (const auto& enemy : {wave->Left, wave->Middle, wave->Right}) {
      if (!enemy || enemy->HeroDifficulty == HeroDifficulty::None) continue;
      const auto [lo, hi] =
          GoldRange(enemy->HeroDifficulty, EliteNode(type), shard, Arena(),
                    GauntletArena::Instance ? GauntletArena::Instance->SuperEliteBattlesCompleted() : 0);
      // One draw per enemy, so a wave of three sums three separate results. The upper bound is not
      // reached unless both bounds are equal.
      total += engine::Random::Range(lo, hi);
    }
  std::shared_ptr<EconomyAsset> e = EconomyAsset::Get();
  // The Arena's factor is applied before the pots are added, so BattleGold and ArenaBonusGold are
  // not multiplied by it. Wealth comes last and covers both. Enemy gold of 80 outside the Arena
  // with 20 in the pots makes 100, or 120 with the blessing.
  if (Arena() && e) total = Round(static_cast<float>(total) * e->ARENA_GOLD_BONUS_PERCENT);
  if (run) {
    total += run->BattleGold + run->ArenaBonusGold;
    // The pots are emptied as they are added, so the same gold is not paid again by a later
    // battle.
    run->BattleGold = 0;
    run->ArenaBonusGold = 0;
  }
  total = WithWealth(run, total);
  if (!parent) return nullptr;
  return ShowGold(parent, cardScale, total, false, false);
}

// Pays one of the run's side pots and empties it. The callers here set one flag at a time. Unlike
// battle gold, the whole amount is multiplied by the Arena's factor before the blessing of wealth
// is added.
GameObject* UIGauntletBattleWon::AwardGoldAltSource(engine::Transform* parent, float cardScale, bool elusive,
                                                    bool stolen) {
  GameManager_Gauntlet* run = _gm.get();
  int amount = 0;
  if (run) {
    if (stolen) {
      amount = run->StolenGold;
      run->StolenGold = 0;
      if (elusive) run->ElusiveGold = 0;
    } else if (elusive) {
      amount = run->ElusiveGold;
      run->ElusiveGold = 0;
    }
  }
  std::shared_ptr<EconomyAsset> e = EconomyAsset::Get();
  if (Arena() && e) amount = Round(static_cast<float>(amount) * e->ARENA_GOLD_BONUS_PERCENT);
  amount = WithWealth(run, amount);
  if (!parent) return nullptr;
  return ShowGold(parent, cardScale, amount, elusive && !stolen, stolen);
}

GameObject* UIGauntletBattleWon::AwardItem(Artifact::Rarity rarity, engine::Transform* parent, float cardScale) {
  engine::Audio::PlayOneShot(REVEAL_SOUND);
  std::shared_ptr<GauntletItem> item = reward_consumables::Draw(rarity);
  // Laid on a flip, the card takes the flip's size.
  const bool onFlip = parent && parent->gameObject()->GetComponent<UIBattleWonFlip>();
  UIGauntletConsumableCard* card = UIGauntletConsumableCard::Grant(
      item, parent, onFlip ? UIBattleWonFlip::FitScale(UIGauntletConsumableCard::SIZE) : cardScale);
  return card ? card->gameObject() : nullptr;
}

// Draws the cards for a pick with the odds chosen for the node. Despite the name nothing is handed
// over unless addToBackpack is set; the flips pass false and leave the award to the pick panel.
// Without a squad the result is empty and the error is logged.
std::vector<std::shared_ptr<ArtifactAsset>> UIGauntletBattleWon::AwardArtifact(Artifact::Rarity rarity,
                                                                               bool abilityCard, bool addToBackpack) {
  engine::Audio::PlayOneShot(REVEAL_SOUND);
  GameManager_Gauntlet* run = _gm.get();
  std::shared_ptr<Squad> squad = Settings::CurrentTeam();
  if (!squad) {
    GameLog::Error("Reward screen: no squad to draw the picks for");
    return {};
  }
  // One list serves the whole screen and describes the latest draw alone, so cards have to be
  // built from a draw before the next one is made.
  _upgradedRarityList.clear();
  const Province province = run ? run->CurrentNodeProvince() : Province::None;
  auto picks = ArtifactCollection::Instance().Pick3(_upgradedRarityList, *squad, province, rarity, abilityCard, 0,
                                                    _rollOdds, nullptr);
  if (addToBackpack && run)
    for (const auto& p : picks) run->AddArtifactToBackpack(p, false, {}, false);
  return picks;
}

UICard* UIGauntletBattleWon::CreateArtifactGO(const std::shared_ptr<ArtifactAsset>& artifact, engine::Transform* parent,
                                              float cardScale, bool selectable, bool showAllPortraits) {
  return MakeRewardCard(artifact, parent, cardScale, showAllPortraits, selectable ? _pickPanel : nullptr,
                        &_upgradedRarityList);
}

// Called once for each settled flip. With four counted flips the first three calls leave Continue
// locked and the fourth unlocks it.
void UIGauntletBattleWon::LootClicked() {
  ++_clicked;
  // The comparison is not an equality because BossLoot also counts through here and can take the
  // number past what is needed.
  AllowContinue(_clicked >= _needToClick);
}

void UIGauntletBattleWon::AllowContinue(bool value) {
  if (_continueButton) _continueButton->interactable = value;
}

bool UIGauntletBattleWon::ContinueClickable() const { return _continueButton && _continueButton->interactable; }

std::vector<UIBattleWonFlip*> UIGauntletBattleWon::Flips() const { return FlipsIn(_rewardsListGO); }

// Empties the pick panel as well as the row, since the panel still holds the cards of its last
// offer. A null parent clears the panel alone.
void UIGauntletBattleWon::ClearOldReward(GameObject* parent) {
  if (_pickPanel) _pickPanel->Clear();
  if (!parent) return;
  for (engine::Transform* child : parent->transform()->children()) engine::Destroy(child->gameObject());
}

void UIGauntletBattleWon::SendRewardsToMenuBar(GameManager_Gauntlet& run) {
  SendFlipsToMenuBar(run, Flips(), "Reward screen");
}

void UIGauntletBattleWon::OnContinue_Clicked() {
  // The _closing flag keeps a second click during the fade from subtracting the upgrade chance and
  // sending the rewards again. FadeOutBGCO and Show both clear it.
  if (!ContinueClickable() || _closing) return;
  _closing = true;
  engine::Audio::PlayOneShot(CLICK_SOUND);
  GameManager_Gauntlet* run = _gm.get();
  // The upgrade chance is back where it was before the screen opened.
  ArtifactCollection::Instance().AbilityUpgradeChance -= _upgradeChanceRaise;
  _upgradeChanceRaise = 0;
  // The flips fly before ClearOldReward destroys the row's children; in the opposite order there
  // would be nothing left to send.
  if (run) SendRewardsToMenuBar(*run);
  Settings::CanExit = true;
  if (run) run->GoToMap();
  HideHeroPanel();
  ClearOldReward(_rewardsListGO);
  const GauntletNodeType type = run ? run->CurrentNodeType() : GauntletNodeType::Monster;
  if (type == GauntletNodeType::WorldEvent_MonsterBoss && !Arena()) {
    GameLog::Normal("Defeated Boss");
    if (UIGauntletPopupManager* popups = UIGauntletPopupManager::Instance())
      popups->Queue(GauntletNodeType::VekorPortal, nullptr, nullptr);
  }
  // Odds from a shard node must not reach the next battle, where an ordinary node leaves this
  // field as it finds it.
  _rollOdds = nullptr;
  // After an ordinary battle the run is saved (not in the tutorial) and the map is ready.
  if (run) run->ExplorationAutosave();
  // The fade runs on the run manager: the screen hides itself half way.
  if (run) run->StartCoroutine(FadeOutBGCO(1.0f));
  else gameObject()->SetActive(false);
}

void UIGauntletBattleWon::OnBackpack_Clicked() {
  GameManager_Gauntlet* run = _gm ? _gm.get() : GameManager_Gauntlet::Instance.get();
  if (run && run->Backpack()) run->Backpack()->SetActive(true);
}

UIShardPicker* UIGauntletBattleWon::ShowShardPicker(int number) {
  UIShardPicker* picker = UIShardPicker::Create(transform());
  picker->Show(number, Artifact::Rarity::None, nullptr);
  return picker;
}

// Shows or hides the loot window. Showing it restarts the backdrop from transparent with a one
// second fade, while hiding it leaves the backdrop as it is.
void UIGauntletBattleWon::ShowLootWindow(bool on) {
  if (_normalLootWindow) _normalLootWindow->SetActive(on);
  if (!on || !_bgImg) return;
  _bgImg->SetActive(true);
  if (auto* image = _bgImg->GetComponent<Image>()) image->SetColor(BACKDROP);
  if (auto* group = _bgImg->GetComponent<engine::CanvasGroup>()) group->SetAlpha(0);
  StartCoroutine(FadeInBG(1.0f));
}

void UIGauntletBattleWon::HideHeroPanel() {
  if (_newHeroPanel) _newHeroPanel->SetActive(false);
}

// Fades the screen out, hides it, then finishes the battle: fragments, popups, the node's
// follow-up and, after a short pause, the unblocking of the map. It runs on the run manager, so
// the work after the screen is hidden does not depend on the screen being active.
engine::Routine UIGauntletBattleWon::FadeOutBGCO(float maxTime) {
  engine::Ref<UIGauntletBattleWon> self = this;
  for (float left = maxTime; left > 0; left -= engine::Time::deltaTime()) {
    // The run manager can outlive the screen, so the reference is tested again after each wait
    // before any field is used.
    if (!self) co_return;
    // The rewards and the backdrop fade together: the map comes up through them.
    const float alpha = left / maxTime;
    if (_lootWindowGroup) _lootWindowGroup->SetAlpha(alpha);
    if (auto* bgGroup = _bgImg ? _bgImg->GetComponent<engine::CanvasGroup>() : nullptr) bgGroup->SetAlpha(alpha);
    co_await engine::EndOfFrame{};
  }
  if (!self) co_return;
  // The node's shard reward is paid: it is forgotten.
  if (WorldEvents* events = WorldEvents::Instance())
    if (UIGauntletNode* here = _gm ? _gm->CurrentMapNode() : nullptr) events->ClearAward(here);
  gameObject()->SetActive(false);
  // Show resets the backdrop's alpha but not this group's, so without this line the next battle's
  // rewards would be laid out invisible.
  if (_lootWindowGroup) _lootWindowGroup->SetAlpha(1);
  _closing = false;
  GameManager_Gauntlet* run = _gm.get();
  const GauntletNodeType type = run ? run->CurrentNodeType() : GauntletNodeType::Monster;
  // Paid by the type read above, before a shard story can change the node's type further down.
  if (run) run->SetFragments(run->Fragments() + FragmentsFor(type, Arena()));
  // The popups held for after the battle (the battle's own popup closed first).
  UIGauntletPopupManager* popups = UIGauntletPopupManager::Instance();
  UIGauntletNode* node = run ? run->CurrentMapNode() : nullptr;
  std::shared_ptr<GauntletWave> wave = _currentStage ? _currentStage->CurrentBattle : nullptr;
  const bool shard = type == GauntletNodeType::WorldEvent_SuperElite || type == GauntletNodeType::ShardEvent ||
                     (wave && wave->ShardBattle);
  // Tested before the shard case, so an Arena super elite whose wave is marked as a shard battle
  // shows its queued popups and does not enter the story's conclusion.
  if (Arena() && type == GauntletNodeType::MonsterSuperElite) {
    if (popups) popups->PostBattleQueue_Show();
  } else if (shard) {
    // The shard story's conclusion is queued behind the battle's popup, so the battle's end does not
    // end the chain before it shows; the popups held for after the battle follow it. The node
    // becomes the type the story's chosen outcome continues to, then is previewed and used.
    if (popups) {
      popups->Queue_ShardBattleConclusion();
      popups->ReturnFromBattle();
    }
    std::shared_ptr<GauntletStory> story = WorldEvents::ConclusionStory();
    if (node && story)
      if (const GauntletStory::RewardEntry* next = story->ConclusionContinuation())
        node->SetNodeType(next->AfterBattleNodeType, nullptr);
    if (node) {
      node->PreviewNode(true);
      node->UseNode();
    }
  } else if (popups) {
    popups->ReturnFromBattle();
  }
  Raise<EventBattleWonClosed>(this);
  co_await engine::Seconds{0.2f};
  if (!self) co_return;
  // The node is fetched again because the pause may have changed it. The raw run pointer is used
  // just while _gm still holds, as the run may have ended in the meantime.
  node = run && _gm ? run->CurrentMapNode() : nullptr;
  if (node) {
    node->UnblockNode(false);
    node->UnblockNeighborNodes(1, true);
  }
}
