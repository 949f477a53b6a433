/*
 * Builds the achievement widgets in code and fills them from AchievementAsset objects.
 * UIAchievements::Start takes the manager's list once, makes at most one page of tiles and reuses
 * them: LoadPage hides the tiles, then loads the ones the current page needs. A clicked tile goes
 * through UIAchievementReward::ShowFor, which needs the hidden template to exist already, so the
 * screen's Build and ShowEarned both call EnsureTemplate first. The template lends only its
 * parent; the opened panel is built anew. Tiles and panels draw progress through the same
 * AchievementProgressView.
 */
#include "ui/achievements/achievement_screens.h"

#include <algorithm>
#include <optional>

#include "battle/game_manager.h"
#include "campaign/achievements/achievements.h"
#include "engine/core/strings.h"
#include "engine/text/fonts.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "foundation/localization/localizer.h"
#include "foundation/log/game_log.h"
#include "foundation/presentation/art.h"
#include "foundation/presentation/screen_widgets.h"
#include "ui/shell/message_box.h"
#include "ui/shell/ui_controller.h"

using namespace engine;

namespace {

// Tiles, the panel's card, captions, names and fills, the bar's track.
const Color TILE_COLOR(0.12f, 0.13f, 0.17f, 1), PANEL_COLOR(0.1f, 0.11f, 0.15f, 1),
    CAPTION_COLOR(0.75f, 0.72f, 0.62f, 1), GOLD(0.86f, 0.68f, 0.26f, 1), BAR_COLOR(0.2f, 0.2f, 0.22f, 1);

// "Reward: ..." as a tile and a panel show it.
std::string RewardLine(const AchievementAsset& asset) {
  return Localizer::Get("Achievement_Reward") + " " + asset.Reward();
}

// The bar (a frame with its fill) and the amount label beside or under it.
AchievementProgressView ProgressBar(Transform* parent, Vector2 barAt, Vector2 barSize, Vector2 amountAt,
                                    Vector2 amountBox, float fontSize) {
  AchievementProgressView v;
  Image* frame = screen::Box(parent, "ProgressBar", {0.5f, 0.5f}, barAt, barSize, BAR_COLOR);
  // The bar images take no raycasts, so on a tile a click over the bar is left to the tile's own
  // button.
  frame->raycastTarget = false;
  // The fill is a child of the frame and has its full size; the visible part is set by the fill
  // amount. Show relies on this parenting to hide frame and fill together.
  v._progressFill = screen::Box(frame->transform(), "Fill", {0.5f, 0.5f}, {0, 0}, barSize, GOLD);
  v._progressFill->SetType(Image::Type::Filled);
  v._progressFill->raycastTarget = false;
  v._progressAmount = screen::Label(parent, "ProgressAmount", fontSize, amountAt, amountBox, TextAnchor::MiddleRight);
  return v;
}

// Names the hero a hero-unlock achievement ("{hero} Discovered") stands for.
std::string HeroOf(const AchievementAsset& asset) {
  const std::string& n = asset.Unlocalized_Name();
  // The leading space is part of the suffix, so it is cut off too: "Anna Discovered" has 15
  // characters, the suffix 11, and the first 4, "Anna", remain. A name without the suffix, or one
  // no longer than it, comes back whole.
  const std::string suffix = " Discovered";
  return n.size() > suffix.size() && n.compare(n.size() - suffix.size(), suffix.size(), suffix) == 0
             ? n.substr(0, n.size() - suffix.size())
             : n;
}

// With the anchors on the parent's corners and no size delta, the rect equals the parent's and
// follows it when the parent is resized.
void Stretch(GameObject* go) {
  RectTransform* rt = RectTransform::Of(go);
  rt->SetAnchorMin({0, 0});
  rt->SetAnchorMax({1, 1});
  rt->SetSizeDelta({0, 0});
  rt->SetAnchoredPosition({0, 0});
}

}  // namespace

// ---------------------------------------------------------------- progress

void AchievementProgressView::Show(const AchievementAsset& asset) {
  // One copy of the entry serves the whole call, so the earned flag and the count come from the
  // same read.
  const AchievementDB::AchievementEntry row = asset.Entry();
  GameObject* bar = _progressFill && _progressFill->transform()->parent()
                        ? _progressFill->transform()->parent()->gameObject()
                        : nullptr;
  if (row.Earned) {
    if (bar) bar->SetActive(false);
    if (_progressAmount) _progressAmount->SetText(Localizer::Get("Achievement_Completed"));
    return;
  }
  // Tiles are reused between pages, so a bar hidden for an earned achievement has to be switched
  // on again here.
  if (bar) bar->SetActive(true);
  if (_progressAmount) _progressAmount->SetText(Format("{0}/{1}", row.Current, asset.Max()));
  // The goal is raised to at least 1 to avoid dividing by zero, and the clamp holds counts beyond
  // the goal at a full bar: 3 of 10 gives 0.3, 12 of 10 gives 1. The text above shows the
  // unclamped numbers.
  if (_progressFill)
    _progressFill->SetFillAmount(
        std::clamp(static_cast<float>(row.Current) / static_cast<float>(std::max(1, asset.Max())), 0.0f, 1.0f));
}

// ---------------------------------------------------------------- a tile

UIAchievementEntry* UIAchievementEntry::Create(Transform* parent, const std::string& name) {
  Image* box = screen::Box(parent, name, {0.5f, 0.5f}, {0, 0}, {WIDTH, HEIGHT}, TILE_COLOR);
  auto* e = box->gameObject()->AddComponent<UIAchievementEntry>();
  Transform* t = box->transform();
  e->_name = screen::Label(t, "Name", 20, {0, 56}, {WIDTH - 24, 30}, TextAnchor::MiddleLeft);
  e->_name->SetFont(text::kSerifFont);
  e->_name->SetColor(GOLD);
  e->_description = screen::Label(t, "Description", 15, {0, 8}, {WIDTH - 24, 62}, TextAnchor::UpperLeft);
  e->_reward = screen::Label(t, "Reward", 14, {0, -36}, {WIDTH - 24, 22}, TextAnchor::MiddleLeft);
  e->_reward->SetColor(CAPTION_COLOR);
  e->_progress = ProgressBar(t, {-60, -60}, {216, 10}, {110, -60}, {116, 24}, 15);
  // The listener holds a Ref and tests it before the call, so a click does nothing once the tile
  // is gone.
  Ref<UIAchievementEntry> self = e;
  box->gameObject()->AddComponent<Button>()->onClick.AddListener([self] {
    if (self) self->OnClicked();
  });
  return e;
}

// A null asset returns before the labels or the active state are touched. LoadPage has hidden the
// tile beforehand, so such a tile stays hidden, and OnClicked ignores it.
void UIAchievementEntry::Load(std::shared_ptr<AchievementAsset> asset) {
  _asset = std::move(asset);
  if (!_asset) return;
  _name->SetText(_asset->Name());
  _description->SetText(_asset->Description());
  _reward->SetText(RewardLine(*_asset));
  _progress.Show(*_asset);
  gameObject()->SetActive(true);
}

void UIAchievementEntry::OnClicked() {
  if (_asset) UIAchievementReward::ShowFor(*_asset);
}

// ---------------------------------------------------------------- the reward panel

UIAchievementReward* UIAchievementReward::Build(Transform* parent) {
  // The shade starts with no size and gets its area from Stretch. The card is its child, so
  // destroying the shade's object closes the whole panel.
  Image* shade = screen::Box(parent, "AchievementReward", {0.5f, 0.5f}, {0, 0}, {0, 0}, Color(0, 0, 0, 0.8f));
  Stretch(shade->gameObject());
  auto* p = shade->gameObject()->AddComponent<UIAchievementReward>();
  Image* card = screen::Box(shade->transform(), "Card", {0.5f, 0.5f}, {0, 0}, {560, 520}, PANEL_COLOR);
  Transform* t = card->transform();
  p->_name = screen::Label(t, "Name", 30, {0, 220}, {520, 44});
  p->_name->SetFont(text::kSerifFont);
  p->_name->SetColor(GOLD);
  // Both pictures share one spot and size. Load shows one and hides the other; the colours given
  // here serve as the placeholder while there is no sprite.
  p->_imageReward = screen::Box(t, "ImageReward", {0.5f, 0.5f}, {0, 90}, {180, 180}, Color(0.3f, 0.27f, 0.2f, 1));
  p->_imageHeroReward =
      screen::Box(t, "ImageHeroReward", {0.5f, 0.5f}, {0, 90}, {180, 180}, Color(0.25f, 0.3f, 0.38f, 1));
  p->_imageReward->raycastTarget = p->_imageHeroReward->raycastTarget = false;
  p->_description = screen::Label(t, "Description", 19, {0, -40}, {500, 70});
  p->_reward = screen::Label(t, "Reward", 18, {0, -96}, {500, 34});
  p->_reward->SetColor(CAPTION_COLOR);
  p->_progress = ProgressBar(t, {0, -140}, {360, 14}, {0, -170}, {360, 30}, 18);
  // ProgressBar aligns the amount to the right, which suits a tile with the text beside the bar.
  // Here the text sits under the bar, so it is centred once ProgressBar has made the label.
  p->_progress._progressAmount->SetAlignment(TextAnchor::MiddleCenter);
  Ref<UIAchievementReward> self = p;
  screen::TextButton(t, "BackButton", {0.5f, 0.5f}, {0, -222}, {220, 52}, Localizer::Get("Shell_Back"), 22)
      ->onClick.AddListener([self] {
        if (self) self->OnBack_Clicked();
      });
  return p;
}

UIAchievementReward* UIAchievementReward::FindTemplate() {
  // The search includes inactive objects because the template is kept hidden. The _template flag
  // tells it apart from opened panels, and one already being destroyed is passed over.
  for (UIAchievementReward* r : GameObject::FindObjectsOfType<UIAchievementReward>(true))
    if (r->_template && !r->destroying()) return r;
  return nullptr;
}

UIAchievementReward* UIAchievementReward::EnsureTemplate() {
  if (UIAchievementReward* found = FindTemplate()) return found;
  GameObject* layer = GameObject::Create("AchievementRewards");
  screen::MakeScreenCanvas(layer, 500, false);
  UIAchievementReward* t = Build(layer->transform());
  // Panels made by Open keep _template false, so FindTemplate never takes an open panel for the
  // template.
  t->_template = true;
  // Only the panel is hidden. Its canvas object stays active, because panels made by Open live
  // under the same parent and would not show otherwise.
  t->gameObject()->SetActive(false);
  return t;
}

UIAchievementReward* UIAchievementReward::Open() {
  UIAchievementReward* found = FindTemplate();
  if (!found) return nullptr;
  UIAchievementReward* panel = Build(found->transform()->parent());
  panel->transform()->SetLocalScale({1, 1, 1});
  Stretch(panel->gameObject());
  // Later siblings are drawn over earlier ones, so the newest panel covers those already open.
  panel->transform()->SetAsLastSibling();
  panel->gameObject()->SetActive(true);
  return panel;
}

void UIAchievementReward::Load(const AchievementAsset& asset) {
  _name->SetText(asset.Name());
  _description->SetText(asset.Description());
  _reward->SetText(RewardLine(asset));
  // This test accepts the word anywhere in the unlocalized name, while HeroOf cuts it only from
  // the end; otherwise the whole name goes to the portrait lookup. The unlocalized name keeps the
  // test independent of the player's language.
  _isHero = asset.Unlocalized_Name().find("Discovered") != std::string::npos;
  Image* shown = _isHero ? _imageHeroReward : _imageReward;
  Image* hidden = _isHero ? _imageReward : _imageHeroReward;
  // The hero's portrait from the art library when it has one, else the achievement's own picture.
  std::optional<std::string> portrait = _isHero ? Art::Portrait(HeroOf(asset)) : std::nullopt;
  shown->SetSprite(portrait ? *portrait : asset.Image);
  // White leaves the picture untinted. This is tested after SetSprite, so an empty image name
  // keeps the placeholder colour from Build.
  if (!shown->sprite().empty()) shown->SetColor(Color(1, 1, 1, 1));
  shown->gameObject()->SetActive(true);
  hidden->gameObject()->SetActive(false);
  _progress.Show(asset);
}

void UIAchievementReward::OnBack_Clicked() { Destroy(gameObject()); }

void UIAchievementReward::ShowFor(const AchievementAsset& asset) {
  try {
    if (UIAchievementReward* panel = Open()) panel->Load(asset);
  } catch (const std::exception& e) {
    GameLog::Error("Achievement " + asset._name + ": the reward panel cannot be opened: " + e.what());
  }
}

// ---------------------------------------------------------------- the toasts

AchievementManager* UIAchievementToasts::CreateManager() {
  AchievementManager* manager = AchievementManager::Create();
  manager->gameObject()->AddComponent<UIAchievementToasts>();
  return manager;
}

void UIAchievementToasts::ShowEarned(const AchievementAsset& achievement) {
  GameManager* gm = GameManager::Instance;
  // Without a live game manager there is nothing to carry the toaster, so no toast is made.
  if (!gm || gm->destroying()) return;
  // The scene's reward panel template, which a tapped toast opens.
  UIAchievementReward::EnsureTemplate();
  // Inactive children are searched too, so a hidden toaster is reused instead of a second one
  // being made.
  UIToaster* toaster = gm->gameObject()->GetComponentInChildren<UIToaster>(true);
  if (!toaster) toaster = UIToaster::Create(gm->transform());
  toaster->Add(Format("{0} {1}", achievement.Name(), Localizer::Get("Achievement_Completed")), 2, 1,
               TipType::Achievement, achievement.Clone());
}

// ---------------------------------------------------------------- the screen

GameObject* UIAchievements::Build(Transform* parent) {
  GameObject* go = GameObject::Create("Achievements", parent);
  Stretch(go);
  go->AddComponent<Image>()->SetColor(Color(0.06f, 0.065f, 0.09f, 1));
  UIAchievements* s = go->AddComponent<UIAchievements>();
  Transform* t = go->transform();
  screen::Label(t, "Title", 30, {0, 282}, {800, 44})->SetText(Localizer::Get("Shell_Screen_Achievements"));
  GameObject* list = GameObject::Create("List", t);
  // The area is 3 * 360 + 40 = 1120 by 3 * 160 + 20 = 500. Start lays out three columns with gaps
  // of 16 and three rows with gaps of 8, which take 1112 by 496.
  screen::Place(list, {0.5f, 0.5f}, {0, 8}, {3 * UIAchievementEntry::WIDTH + 40, 3 * UIAchievementEntry::HEIGHT + 20});
  s->_listRoot = list->transform();
  Ref<UIAchievements> self = s;
  screen::TextButton(t, "LeftButton", {0.5f, 0.5f}, {-110, -276}, {64, 44}, "<", 24)->onClick.AddListener([self] {
    if (self) self->OnLeft_Clicked();
  });
  screen::TextButton(t, "RightButton", {0.5f, 0.5f}, {110, -276}, {64, 44}, ">", 24)->onClick.AddListener([self] {
    if (self) self->OnRight_Clicked();
  });
  s->_pagesLbl = screen::Label(t, "Pages", 22, {0, -276}, {140, 44});
  screen::TextButton(t, "BackButton", {0.5f, 0.5f}, {-450, -276}, {200, 48}, Localizer::Get("Shell_Back"), 22)
      ->onClick.AddListener([] {
        if (UIController* c = UIController::Instance()) c->Pop();
      });
  UIAchievementReward::EnsureTemplate();
  return go;
}

void UIAchievements::Start() {
  if (AchievementManager* manager = GameObject::FindObjectOfType<AchievementManager>()) {
    _list = manager->List();
    // No more tiles are made than the first page needs. With 20 achievements that is 9 tiles, with
    // 4 it is 4, and without a manager none.
    const int rows = std::min(static_cast<int>(_list.size()), _entriesPerPage);
    for (int i = 0; i < rows; ++i) {
      UIAchievementEntry* e = UIAchievementEntry::Create(_listRoot, "Entry " + std::to_string(i + 1));
      // Tiles run left to right, then down, around the middle cell. Tile 0 lands at (-376, 168);
      // tile 5 has column 2 and row 1 and lands at (376, 0).
      const int col = i % 3, row = i / 3;
      RectTransform::Of(e->gameObject())
          ->SetAnchoredPosition(
              {(col - 1) * (UIAchievementEntry::WIDTH + 16), (1 - row) * (UIAchievementEntry::HEIGHT + 8)});
      _entries.push_back(e);
    }
  }
  const int n = static_cast<int>(_list.size());
  // Rounds up so that a part page counts: 20 entries at 9 a page give 28 / 9 = 3 pages, and an
  // empty list gives 0.
  _maxPages = (n + _entriesPerPage - 1) / _entriesPerPage;
  LoadPage();
}

void UIAchievements::LoadPage() {
  // Everything is hidden first because Load only switches tiles on. On a short last page the tiles
  // beyond the list's end therefore stay hidden.
  for (const auto& e : _entries)
    if (e) e->gameObject()->SetActive(false);
  for (int i = 0; i < _entriesPerPage && i < static_cast<int>(_entries.size()); ++i) {
    // With 20 entries, the third page (_currentPage 2) starts at index 18, fills two tiles and
    // stops at index 20.
    const int index = _currentPage * _entriesPerPage + i;
    if (index >= static_cast<int>(_list.size())) break;
    if (_entries[i]) _entries[i]->Load(_list[index]);
  }
  if (_pagesLbl) _pagesLbl->SetText(Format("{0} / {1}", _currentPage + 1, _maxPages));
}

// With no page at all the arrows stay on the first page.
void UIAchievements::OnLeft_Clicked() {
  // Wraps from the first page to the last: with 3 pages, page 0 goes to 2. The guard keeps the
  // index from becoming -1 when there are no pages.
  if (_maxPages > 0) _currentPage = _currentPage == 0 ? _maxPages - 1 : _currentPage - 1;
  LoadPage();
}

void UIAchievements::OnRight_Clicked() {
  // Wraps the other way: with 3 pages, page 2 would become 3 and goes to 0 instead.
  if (_maxPages > 0) _currentPage = _currentPage + 1 >= _maxPages ? 0 : _currentPage + 1;
  LoadPage();
}
