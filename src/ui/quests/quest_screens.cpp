/*
 * Draws quests wherever the player reads about them: the log with its lines and details, the map
 * tracker, a list item and a town's quest board. The log and the tracker each pick up quests
 * already active when they are created and then follow the quest events, so both guard against
 * listing a quest twice at that point. A clicked log line hands its quest to the log, which fills
 * the details and remembers the quest for Claim. The board draws its offers once, begins the ones
 * taken and covers the town page while it is open.
 */
#include "ui/quests/quest_screens.h"

#include <algorithm>

#include "battle/battle_context.h"
#include "board/board.h"
#include "campaign/map/map_node.h"
#include "campaign/map/province.h"
#include "campaign/quests/quest_collection.h"
#include "campaign/run/game_manager_gauntlet.h"
#include "engine/core/strings.h"
#include "engine/text/fonts.h"
#include "engine/tween/tween.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/events/records_match.h"
#include "foundation/localization/localizer.h"
#include "foundation/presentation/art.h"
#include "foundation/presentation/enum_extensions.h"
#include "foundation/presentation/screen_widgets.h"
#include "ui/map/map_camera_controller.h"
#include "ui/rewards/battle_won.h"
#include "ui/shop/town_popup.h"

using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::RectTransform;
using engine::Text;
using engine::TextAnchor;
using engine::Vector2;

namespace {

using QT = QuestType;
using R = QuestReward;

const Color PANEL_COLOR(0.07f, 0.08f, 0.11f, 1);
const Color LINE_COLOR(0.12f, 0.13f, 0.17f, 1);
const Color LINE_COLOR_2(0.15f, 0.16f, 0.21f, 1);
const Color CAPTION_COLOR(0.75f, 0.72f, 0.62f, 1);
// The gold of a shard quest's name.
constexpr const char* SHARD_COLOR = "<color=#FFCF5D>";

// A kill count goes with the name of a kill quest and of a quest that counts capitals from the start.
bool CountsKills(const QuestAsset& q) {
  return quest_family::KillFamily(q.Type()) ||
         (q.TurnIn() == QuestTurnIn::AnyCapital && q.Pickup() == QuestPickUp::Starting);
}

}  // namespace

namespace quest_display {

std::string ProvinceName(const QuestAsset& q) {
  return q.StartingProvince() == ::Province::None ? std::string() : EnumExtensions::Localize(q.StartingProvince());
}

// Creates the three badges on the same spot and hands them back through the pointers. They all
// start hidden, so nothing shows until ShowProvinceImage picks one, and they ignore the pointer so
// as not to cover what lies beneath.
void MakeProvinceImages(engine::Transform* parent, Vector2 anchor, Vector2 at, Vector2 size, Image** vaviru,
                        Image** scorched, Image** uzir) {
  const struct {
    Image** image;
    Color color;
  } badges[] = {{vaviru, Color(0.25f, 0.55f, 0.45f, 1)},
                {scorched, Color(0.75f, 0.4f, 0.2f, 1)},
                {uzir, Color(0.75f, 0.65f, 0.3f, 1)}};
  for (const auto& b : badges) {
    *b.image = screen::Box(parent, "ProvinceImage", anchor, at, size, b.color);
    (*b.image)->raycastTarget = false;
    (*b.image)->gameObject()->SetActive(false);
  }
}

void ShowProvinceImage(::Province p, Image* vaviru, Image* scorched, Image* uzir) {
  if (p != ::Province::Vaviru && p != ::Province::Scorched_Lands && p != ::Province::Uzir) return;
  // All three are set on each call, because the badges overlap and a reused line may still show
  // the one from its previous quest.
  vaviru->gameObject()->SetActive(p == ::Province::Vaviru);
  scorched->gameObject()->SetActive(p == ::Province::Scorched_Lands);
  uzir->gameObject()->SetActive(p == ::Province::Uzir);
}

}  // namespace quest_display

using quest_display::ProvinceName;
using quest_display::ShowProvinceImage;

// ---------------------------------------------------------------- reward tile

UIQuestReward* UIQuestReward::Create(engine::Transform* parent, const std::string& name) {
  // Neither the box nor its picture takes pointer hits, so a tile placed on a quest line leaves
  // clicks to the line's button.
  Image* box = screen::Box(parent, name, {0.5f, 0.5f}, {0, 0}, {WIDTH, HEIGHT}, Color(0, 0, 0, 0.35f));
  box->raycastTarget = false;
  auto* tile = box->gameObject()->AddComponent<UIQuestReward>();
  tile->_image = screen::Box(box->transform(), "Image", {0, 0.5f}, {28, 0}, {44, 44}, Color(1, 1, 1, 1));
  tile->_image->SetPreserveAspect(true);
  tile->_image->raycastTarget = false;
  tile->_label =
      screen::Label(box->transform(), "Label", 16, {26, 0}, {WIDTH - 60, HEIGHT - 4}, TextAnchor::MiddleLeft);
  return tile;
}

void UIQuestReward::Show(const std::string& picture) {
  _picture = picture;
  // A picture without an icon gives an empty sprite name; _picture keeps the requested name either
  // way.
  _image->SetSprite(Art::Icon(picture).value_or(std::string()));
}

void UIQuestReward::Load(const QuestAsset::RewardEntry& entry) {
  auto amountOf = [&](const char* key) { return engine::Format("{0} {1}", entry.Amount(), Localizer::Get(key)); };
  // The artifact picture is the default. Cases that don't call Show again, such as random
  // artifacts and the heirloom pick, keep it, so a new reward type has to set its own picture if
  // it needs another.
  Show("QuestReward_Artifact");
  switch (entry.Type()) {
    case R::Gold:
      Show("QuestReward_Gold");
      _label->SetText(amountOf("Gold"));
      break;
    case R::Random_Artifacts: _label->SetText(amountOf("FlipCard_Artifact")); break;
    case R::Quest: {
      Show("QuestReward_Quest");
      std::shared_ptr<QuestAsset> next = entry.Quest();
      _label->SetText(next ? next->Localized_Name() : std::string());
      break;
    }
    case R::Random: break;
    case R::Essence:
      Show("QuestReward_Essence");
      _label->SetText(amountOf("Essence"));
      break;
    case R::Camp:
      Show("QuestReward_Camp");
      _label->SetText(Localizer::Get("Campsite_Popup_Title"));
      break;
    case R::UpgradeCards:
      Show("QuestReward_Upgrade");
      _label->SetText(engine::Format(Localizer::Get("NiceRewardName_UpgradeXCards"), entry.Amount()));
      break;
    case R::Pick3_Minion:
      Show("QuestReward_Outpost");
      _label->SetText(Localizer::Get("NiceRewardName_Pick3_Minion"));
      break;
    case R::Pick3_Potion:
      Show("QuestReward_Item");
      _label->SetText(Localizer::Get("NiceRewardName_Pick3_Item"));
      break;
    case R::Pick3_Heirloom: _label->SetText(Localizer::Get("NiceRewardName_Pick3_Heirloom")); break;
    case R::Pick3_Ability:
      Show("QuestReward_Ability");
      _label->SetText(Localizer::Get("NiceRewardName_Pick3_Ability"));
      break;
    case R::Shrine:
      Show("QuestReward_Shrine");
      _label->SetText(Localizer::Get("Shrine_Popup_Title"));
      break;
    case R::LootCache:
      Show("QuestReward_LootCache");
      _label->SetText(Localizer::Get("LootCache_Popup_Title"));
      break;
    case R::Pick3_Artifact: _label->SetText(Localizer::Get("NiceRewardName_Pick3_Artifact")); break;
  }
}

// Used for the hero a kill quest targets: the tile shows the portrait and name in place of a
// reward. The portrait is set directly as the sprite, without the icon lookup that Show makes.
void UIQuestReward::Load(const HeroAsset& hero) {
  _picture = Art::PortraitOf(hero);
  _image->SetSprite(_picture);
  _label->SetText(hero.Localized_Name());
}

// Finds what a chain of quests finally pays, by following the first reward of each follow-up. If
// the entry names quest B and B's first reward is 50 gold, the result is the 50 gold. An entry of
// another type comes back unchanged, as does a quest entry whose quest is null or has no rewards.
QuestAsset::RewardEntry GetQuestReward(const QuestAsset::RewardEntry& reward) {
  QuestAsset::RewardEntry at = reward;
  std::vector<const QuestAsset*> seen;
  while (at.Type() == R::Quest) {
    std::shared_ptr<QuestAsset> next = at.Quest();
    if (!next || next->Rewards().empty()) break;
    // Stops a chain that loops. With B leading to C and C back to B, the third step finds B
    // already seen and returns C's entry naming B; without this check the loop would never end.
    if (std::find(seen.begin(), seen.end(), next.get()) != seen.end()) break;
    seen.push_back(next.get());
    at = next->Rewards().front();
  }
  return at;
}

// ---------------------------------------------------------------- quest line

UIQuestEntry* UIQuestEntry::Create(engine::Transform* parent, const std::string& name) {
  // The line hangs from the top centre of its parent, so LayOutLines and the details view place it
  // with negative heights.
  Image* box = screen::Box(parent, name, {0.5f, 1}, {0, 0}, {WIDTH, HEIGHT}, LINE_COLOR);
  auto* line = box->gameObject()->AddComponent<UIQuestEntry>();
  engine::Transform* t = box->transform();
  // The province's picture at the left: a coloured badge for each of the three.
  quest_display::MakeProvinceImages(t, {0, 0.5f}, {12, 0}, {8, HEIGHT - 16}, &line->_vaviruImage, &line->_scorchedImage,
                                    &line->_uzirImage);
  line->_titleLbl = screen::Label(t, "Title", 20, {-160, 22}, {460, 28}, TextAnchor::MiddleLeft);
  line->_titleLbl->SetFont(engine::text::kSerifFont);
  line->_provinceLbl = screen::Label(t, "Province", 14, {-160, 0}, {460, 18}, TextAnchor::MiddleLeft);
  line->_provinceLbl->SetColor(CAPTION_COLOR);
  line->_questLbl = screen::Label(t, "Objective", 16, {-160, -24}, {460, 36}, TextAnchor::MiddleLeft);
  line->_reward = UIQuestReward::Create(t, "Reward");
  RectTransform::Of(line->_reward->gameObject())->SetAnchoredPosition({200, 12});
  Image* group = screen::Box(t, "Progress", {0.5f, 0.5f}, {200, -28}, {UIQuestReward::WIDTH, 24}, Color(0, 0, 0, 0));
  group->raycastTarget = false;
  line->_progressGroup = group->gameObject();
  Image* holder =
      screen::Box(group->transform(), "Bar", {0.5f, 0.5f}, {-40, 0}, {110, 10}, Color(0.2f, 0.2f, 0.22f, 1));
  holder->raycastTarget = false;
  line->_progressHolder = holder->gameObject();
  line->_progressBar =
      screen::Box(holder->transform(), "Fill", {0.5f, 0.5f}, {0, 0}, {110, 10}, Color(0.85f, 0.7f, 0.3f, 1));
  // Filled lets UpdateProgress show a share of the bar through the fill amount, without resizing
  // it.
  line->_progressBar->SetType(Image::Type::Filled);
  line->_progressBar->raycastTarget = false;
  line->_progressText =
      screen::Label(group->transform(), "ProgressText", 15, {50, 0}, {180, 22}, TextAnchor::MiddleRight);
  // The button sits on the line's own box, so the whole line is the click area and not a part of
  // it.
  auto* button = box->gameObject()->AddComponent<engine::Button>();
  engine::Ref<UIQuestEntry> self = line;
  button->onClick.AddListener([self] {
    if (self) self->OnQuestShow_Click();
  });
  return line;
}

// Fills the line from the quest and can be called again to refresh it, as Show does for each line.
// A null quest is ignored and leaves the previous one in place.
void UIQuestEntry::LoadQuest(std::shared_ptr<QuestAsset> quest) {
  if (!quest) return;
  _quest = std::move(quest);
  std::string title = _quest->Localized_Name();
  if (_quest->CanClaim()) title += " (" + Localizer::Get("QuestPopup_Completed") + ")";
  _titleLbl->SetText(title);
  _provinceLbl->SetText(ProvinceName(*_quest));
  ShowProvinceImage(_quest->StartingProvince(), _vaviruImage, _scorchedImage, _uzirImage);
  _questLbl->SetText(_quest->Localized_ObjectiveText());
  const auto rewards = _quest->Rewards();
  _reward->gameObject()->SetActive(!rewards.empty());
  // The line has room for one tile, so it shows the end of the first reward's chain, while the
  // details list each reward as it stands. A quest without rewards hides the tile.
  if (!rewards.empty()) _reward->Load(GetQuestReward(rewards.front()));
  UpdateProgress();
}

void UIQuestEntry::UpdateProgress() {
  if (!_quest) return;
  _progressGroup->SetActive(_quest->Type() != QT::Location_Random);
  const int goal = _quest->KillAmount();
  // A goal of zero counts as finished, which also avoids dividing by zero. 3 kills of 10 give 0.3
  // and the text "3 / 10"; 12 of 10 give 1.2, which takes the finished branch, with the bar hidden
  // and the completed text shown.
  const float progress = goal > 0 ? static_cast<float>(_quest->CurrentKillAmount()) / static_cast<float>(goal) : 1.0f;
  if (progress >= 1) {
    _progressBar->SetFillAmount(1);
    _progressHolder->SetActive(false);
    _progressText->SetText(Localizer::Get("Achievement_Completed"));
  } else {
    _progressHolder->SetActive(true);
    _progressBar->SetFillAmount(progress);
    _progressText->SetText(engine::Format("{0} / {1}", _quest->CurrentKillAmount(), goal));
  }
}

void UIQuestEntry::OnQuestShow_Click() {
  // Only a line connected to a log reacts; AddQuest makes that connection for the lines of the
  // list.
  if (QuestLog && _quest) QuestLog->UpdateDisplay(_quest);
}

// ---------------------------------------------------------------- quest log

UIQuestLog* UIQuestLog::Create(engine::Transform* parent) {
  // Builds the canvas with its overview and details, which lie in the same place and are shown one
  // at a time. The window starts closed, and the list is filled straight away with the quests
  // already active.
  GameObject* root = GameObject::Create("UIQuestLog", parent);
  // The log's component lives on the root, which stays active so the log follows the quest events
  // while it is closed; the window under it is what opens and closes.
  UIQuestLog* log = root->AddComponent<UIQuestLog>();
  screen::MakeScreenCanvas(root, 260);
  log->_window = GameObject::Create("Window", root->transform());
  RectTransform* full = RectTransform::Of(log->_window);
  full->SetAnchorMin({0, 0});
  full->SetAnchorMax({1, 1});
  full->SetSizeDelta({0, 0});
  log->_window->AddComponent<Image>()->SetColor(Color(0, 0, 0, 0.72f));
  engine::Transform* w = log->_window->transform();
  Image* panel = screen::Box(w, "Panel", {0.5f, 0.5f}, {0, 0}, {900, 640}, PANEL_COLOR);
  engine::Transform* p = panel->transform();
  screen::Label(p, "Heading", 30, {0, 286}, {600, 44})->SetText(Localizer::Get("QuestLog_Title"));
  engine::Ref<UIQuestLog> self = log;
  log->_closeButton =
      screen::TextButton(p, "CloseButton", {0.5f, 0.5f}, {380, 286}, {110, 44}, Localizer::Get("QuestLog_Close"), 18);
  log->_closeButton->onClick.AddListener([self] {
    if (self) self->OnClose_Clicked();
  });
  log->_backButton =
      screen::TextButton(p, "BackButton", {0.5f, 0.5f}, {-380, 286}, {110, 44}, Localizer::Get("QuestLog_Back"), 18);
  log->_backButton->onClick.AddListener([self] {
    if (self) self->OnBack_Clicked();
  });

  // The overview: one line per quest, top down.
  log->_questOverviewWindow = GameObject::Create("Overview", p);
  screen::Place(log->_questOverviewWindow, {0.5f, 0.5f}, {0, -30}, {860, 540});
  GameObject* list = GameObject::Create("QuestList", log->_questOverviewWindow->transform());
  // The list is 540 high and anchored to the overview's top edge, so an offset of -270 brings the
  // two top edges together and the first line starts there.
  screen::Place(list, {0.5f, 1}, {0, -270}, {860, 540});
  log->_questListRoot = list->transform();
  log->_emptyLbl = screen::Label(log->_questOverviewWindow->transform(), "NoQuests", 20, {0, 0}, {700, 60});
  log->_emptyLbl->SetText(Localizer::Get("QuestLog_NoQuests"));

  // The details: the quest's line, its title and text, its rewards and Claim.
  log->_questDetailsWindow = GameObject::Create("Details", p);
  screen::Place(log->_questDetailsWindow, {0.5f, 0.5f}, {0, -30}, {860, 540});
  engine::Transform* d = log->_questDetailsWindow->transform();
  log->_questEntryDetails = UIQuestEntry::Create(d, "QuestDetailsEntry");
  RectTransform::Of(log->_questEntryDetails->gameObject())->SetAnchoredPosition({0, -8 - UIQuestEntry::HEIGHT / 2});
  log->_title = screen::Label(d, "Title", 26, {0, 130}, {820, 36});
  log->_title->SetFont(engine::text::kSerifFont);
  log->_body = screen::Label(d, "Body", 19, {0, 30}, {780, 150}, TextAnchor::UpperCenter);
  screen::Label(d, "RewardsCaption", 16, {0, -70}, {400, 24})->SetText(Localizer::Get("QuestLog_Rewards"));
  log->_detailedRewardsGroup = GameObject::Create("Rewards", d);
  screen::Place(log->_detailedRewardsGroup, {0.5f, 0.5f}, {0, -116}, {820, UIQuestReward::HEIGHT});
  log->_claimBtn =
      screen::TextButton(d, "ClaimButton", {0.5f, 0.5f}, {0, -210}, {220, 56}, Localizer::Get("QuestLog_Claim"), 22);
  log->_claimBtn->onClick.AddListener([self] {
    if (self) self->OnClaimBtn_Clicked();
  });
  // These calls stay last. ListActiveQuests reaches LayOutLines through AddQuest, which needs the
  // list root and the label for an empty list; OnBack_Clicked needs both windows and the Back
  // button.
  log->_window->SetActive(false);
  log->ListActiveQuests();
  log->OnBack_Clicked();
  return log;
}

// Each subscription kept here is dropped in OnDestroy, so a destroyed log gets no more quest
// events. A handler added here needs its own Drop there.
void UIQuestLog::Awake() {
  _onQuestStarted.Keep(this, &UIQuestLog::OnQuestStarted);
  _onQuestFinished.Keep(this, &UIQuestLog::OnQuestFinished);
  _onQuestUpdated.Keep(this, &UIQuestLog::OnQuestUpdated);
}

void UIQuestLog::OnDestroy() {
  _onQuestStarted.Drop();
  _onQuestFinished.Drop();
  _onQuestUpdated.Drop();
}

void UIQuestLog::ListActiveQuests() {
  // The quests begun before the log heard of them (a continued run's, the run start's), once each.
  if (QuestCollection* quests = QuestCollection::Existing())
    for (const auto& q : quests->ActiveQuests()) {
      // Read again for each quest, because AddQuest may just have added a line; this way a quest
      // listed twice among the active ones still gets one line.
      const auto lines = Lines();
      if (std::none_of(lines.begin(), lines.end(), [&](UIQuestEntry* l) { return l->Quest() == q; })) AddQuest(q);
    }
}

// clang-format off
std::vector<UIQuestEntry*> UIQuestLog::Lines() const {
  std::vector<UIQuestEntry*> out;
  if (!_questListRoot) return out;
  for (int i = 0; i < _questListRoot->childCount(); ++i) {
    GameObject* go = _questListRoot->GetChild(i)->gameObject();
    // A destroyed object can still be among the children for a while. Skipping it lets
    // OnQuestFinished lay out the remaining lines right after the destroy, without a gap for the
    // one that is going.
    if (go->destroying()) continue;
    if (auto* line = go->GetComponent<UIQuestEntry>()) out.push_back(line);
  }
  return out;
}

std::vector<UIQuestReward*> UIQuestLog::RewardTiles() const {
  std::vector<UIQuestReward*> out;
  for (int i = 0; i < _detailedRewardsGroup->transform()->childCount(); ++i) {
    GameObject* go = _detailedRewardsGroup->transform()->GetChild(i)->gameObject();
    if (go->destroying()) continue;
    if (auto* tile = go->GetComponent<UIQuestReward>()) out.push_back(tile);
  }
  return out;
}

void UIQuestLog::LayOutLines() {
  // Lines stack from the top, alternating two shades, the first line the second shade.
  const auto lines = Lines();
  float y = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    // The position is that of the line's centre, hence the half height. Lines follow each other at
    // a distance of HEIGHT plus a gap of 8, so the second centre lies 1.5 * HEIGHT + 8 below the
    // top.
    RectTransform::Of(lines[i]->gameObject())->SetAnchoredPosition({0, -y - UIQuestEntry::HEIGHT / 2});
    if (Image* bg = lines[i]->GetComponent<Image>()) bg->SetColor(i % 2 == 0 ? LINE_COLOR_2 : LINE_COLOR);
    y += UIQuestEntry::HEIGHT + 8;
  }
  _emptyLbl->gameObject()->SetActive(lines.empty());
}

// Quests of the world event family get no line, and null is ignored. The line is connected to the
// log only here, which is what makes a click on it open the details.
void UIQuestLog::AddQuest(std::shared_ptr<QuestAsset> quest) {
  if (!quest || quest_family::WorldEventFamily(quest->Type())) return;
  UIQuestEntry* line = UIQuestEntry::Create(_questListRoot, "QuestLine");
  line->LoadQuest(quest);
  line->QuestLog = this;
  LayOutLines();
}

void UIQuestLog::OnQuestStarted(void*, EventQuestStarted& e) {
  if (!e.Quest) return;
  // The event holds a bare pointer, while a line needs a share in the quest. A quest that no
  // shared pointer owns gives null here, which AddQuest ignores.
  AddQuest(e.Quest->weak_from_this().lock());
}

void UIQuestLog::OnQuestFinished(void*, EventQuestFinished& e) {
  for (UIQuestEntry* line : Lines())
    if (line->Quest().get() == e.Quest) engine::Destroy(line->gameObject());
  LayOutLines();
  // Details that are open on the finished quest give way to the overview, so the player isn't left
  // on a quest that has gone from the list.
  if (_currentQuest.get() == e.Quest && _questDetailsWindow->activeSelf()) OnBack_Clicked();
}

void UIQuestLog::OnQuestUpdated(void*, EventQuestUpdated&) {}

// Opens on the overview, never on the details last seen. Map scrolling and board input are
// switched off here and on again in OnClose_Clicked, so the log has to be closed through that
// method; hiding the window alone would leave both off.
void UIQuestLog::Show() {
  if (MapCameraController* cam = MapCameraController::Instance()) cam->EnableScrolling(false, true);
  if (BoardManager::instance) BoardManager::instance->BoardInteractionON = false;
  gameObject()->SetActive(true);
  _window->SetActive(true);
  // Catches quests that became active without the log getting a line for them; it runs before the
  // refresh below so that the refresh covers them too.
  ListActiveQuests();
  OnBack_Clicked();
  if (GameManager_Gauntlet* run = GameManager_Gauntlet::Instance) run->NewQuests.clear();
  for (UIQuestEntry* line : Lines()) {
    // The name's claim mark and the count, as they stand now.
    line->LoadQuest(line->Quest());
  }
}

void UIQuestLog::OnClose_Clicked() {
  if (MapCameraController* cam = MapCameraController::Instance()) cam->EnableScrolling(true, true);
  if (BoardManager::instance) BoardManager::instance->BoardInteractionON = true;
  _window->SetActive(false);
}

// Returns to the overview. Create, Show, a finished quest and Claim all use it, so it only sets
// states and can be called when the overview is already showing.
void UIQuestLog::OnBack_Clicked() {
  _questDetailsWindow->SetActive(false);
  _questOverviewWindow->SetActive(true);
  _backButton->gameObject()->SetActive(false);
}

std::string UIQuestLog::TitleFor(const QuestAsset& quest) {
  // The placeholder is joined to the translated caption first, so the caption becomes part of the
  // format; the colour tag is put in front afterwards.
  if (quest_family::ShardQuest(quest))
    return SHARD_COLOR + engine::Format(Localizer::Get("QuestLog_Shard") + " {0}", quest.Localized_Name());
  return quest.Localized_Name();
}

// The first matching form wins: a starting quest turned in at any capital gets the progress form
// even if its type would match a later one. An explore quest at 2 of 5 reads its description
// followed by "Explored: 2 of 5". Quests with a turn limit get an extra line in each form: a limit
// of 10 with 3 turns used shows 7.
std::string UIQuestLog::BodyFor(QuestAsset& quest) {
  const QT t = quest.Type();
  std::string body;
  if (t == QT::Kill || (quest.TurnIn() == QuestTurnIn::AnyCapital && quest.Pickup() == QuestPickUp::Starting))
    body = engine::Format(Localizer::Get("QuestLog_Progress") + " {0}/{1}\n{2}", quest.CurrentKillAmount(),
                          quest.KillAmount(), quest.Description());
  else if (quest_family::ExploreFamily(t))
    body = engine::Format("{0}\n\nExplored: {1} of {2}", quest.Description(), quest.CurrentKillAmount(), quest.KillAmount());
  else if (t == QT::Kill_Vaviru || t == QT::Kill_ScorchedLands || t == QT::Kill_Uzir)
    body = engine::Format("{0}\n\nKilled: {1} of {2}", quest.Description(), quest.CurrentKillAmount(), quest.KillAmount());
  else
    body = quest.Description();
  if (quest.IsLimitedTurns())
    body += "\n" + engine::Format(Localizer::Get("QuestLog_TurnsLeft") + " {0}", quest.MaxTurns() - quest.CurrentTurns());
  return body;
}

// Switches from the overview to the details of one quest. A null quest changes nothing, so the
// view and _currentQuest stay as they were.
void UIQuestLog::UpdateDisplay(std::shared_ptr<QuestAsset> quest) {
  if (!quest) return;
  _questDetailsWindow->SetActive(true);
  _backButton->gameObject()->SetActive(true);
  _questOverviewWindow->SetActive(false);
  _questEntryDetails->LoadQuest(quest);
  _title->SetText(TitleFor(*quest));
  _body->SetText(BodyFor(*quest));
  LoadRewards(quest);
  // Comes last because the move empties the local pointer, which the calls above still read.
  // OnClaimBtn_Clicked completes the quest stored here.
  _currentQuest = std::move(quest);
}

void UIQuestLog::LoadRewards(const std::shared_ptr<QuestAsset>& quest) {
  // The old tiles go before new ones are made, or the rewards of the quest viewed earlier would
  // stand beside the new ones. RewardTiles passes over those already being destroyed.
  for (UIQuestReward* tile : RewardTiles()) engine::Destroy(tile->gameObject());
  if (!quest) return;
  for (const QuestAsset::RewardEntry& r : quest->Rewards())
    UIQuestReward::Create(_detailedRewardsGroup->transform(), "RewardTile")->Load(r);
  std::shared_ptr<HeroAsset> target = quest->KillTarget();
  // A kill quest whose target is a hero gets one more tile with the hero's portrait, after the
  // rewards. Targets of other types and other quest types add none.
  if (quest->Type() == QT::Kill && target && target->Type == HeroType::Hero)
    UIQuestReward::Create(_detailedRewardsGroup->transform(), "RewardTile")->Load(*target);
  LayOutRewardRow(_detailedRewardsGroup, 12, 820);
  _claimBtn->gameObject()->SetActive(quest->CanClaim());
  // Claim is visible as soon as the quest can be claimed but can't be pressed during a battle.
  // This is worked out when the details are filled.
  _claimBtn->interactable = !BattleContext::InBattle();
}

void UIQuestLog::OnClaimBtn_Clicked() {
  // Repeats the button's own condition, so a direct call can't claim while the button is disabled.
  if (!_claimBtn->IsInteractable()) return;
  // The local share keeps the quest alive until Complete returns, even if an event handler changes
  // _currentQuest in the meantime.
  if (std::shared_ptr<QuestAsset> quest = _currentQuest) quest->Complete();
  _claimBtn->gameObject()->SetActive(false);
  OnBack_Clicked();
  OnClose_Clicked();
}

// ---------------------------------------------------------------- quest tracker

UIQuestTracker* UIQuestTracker::Create(engine::Transform* parent, GameObject* notifyIcon) {
  GameObject* panel = GameObject::Create("QuestTracker", parent);
  screen::Place(panel, {1, 0}, {-110, -100 - 60}, {210, 160});
  auto* tracker = panel->AddComponent<UIQuestTracker>();
  // The list root has to be set before the quests are added, because AddEntry creates its labels
  // under it. The icon is optional: it may be null, and the methods that use it check for that.
  tracker->_listRoot = panel->transform();
  tracker->_notifyIcon = notifyIcon;
  if (notifyIcon) notifyIcon->SetActive(false);
  // The quests begun before the tracker was made.
  if (QuestCollection* quests = QuestCollection::Existing())
    for (const auto& q : quests->ActiveQuests())
      if (!tracker->LineOf(q.get())) tracker->AddEntry(q);
  return tracker;
}

void UIQuestTracker::Awake() {
  _onQuestStarted.Keep(this, &UIQuestTracker::OnQuestStarted);
  _onQuestFinished.Keep(this, &UIQuestTracker::OnQuestFinished);
  _onQuestUpdate.Keep(this, &UIQuestTracker::OnQuestUpdate);
}

void UIQuestTracker::OnDestroy() {
  _onQuestStarted.Drop();
  _onQuestFinished.Drop();
  _onQuestUpdate.Drop();
}

// Finds the label by the quest's address, so two copies of the same quest count as different ones.
// A null result means the quest isn't tracked or its label is gone.
Text* UIQuestTracker::LineOf(const QuestAsset* quest) const {
  for (const Entry& e : _entries)
    if (e.quest.get() == quest) return e.label.get();
  return nullptr;
}

// The first three labels land at heights 68, 44 and 20. An entry whose label no longer exists
// takes no row, so the others close up.
void UIQuestTracker::LayOut() {
  float y = -12;
  for (const Entry& e : _entries)
    if (Text* label = e.label.get()) {
      RectTransform::Of(label->gameObject())->SetAnchoredPosition({0, 80 + y});
      y -= 24;
    }
}

void UIQuestTracker::AddEntry(std::shared_ptr<QuestAsset> quest) {
  // The check for an existing line makes a repeated start event harmless to the list: a quest
  // keeps one line.
  if (!quest || quest_family::WorldEventFamily(quest->Type()) || LineOf(quest.get())) return;
  std::string text = quest_family::ShardQuest(*quest) ? engine::Format(std::string(SHARD_COLOR) + "Shard {0}", quest->name)
                                                      : quest->Localized_Name();
  if (CountsKills(*quest)) text = engine::Format("{0} {1}/{2}", text, quest->CurrentKillAmount(), quest->KillAmount());
  Text* label = screen::Label(_listRoot, "QuestTrackerLine", 16, {0, 0}, {206, 22}, TextAnchor::MiddleRight);
  label->SetText(text);
  // The quest is moved into the entry, so the text has to be built from it before this point. From
  // here the entry shares ownership, and OnQuestFinished can still compare it.
  _entries.push_back({std::move(quest), label});
  LayOut();
}

void UIQuestTracker::OnQuestStarted(void*, EventQuestStarted& e) {
  if (e.Quest) AddEntry(e.Quest->weak_from_this().lock());
}

void UIQuestTracker::OnQuestUpdate(void*, EventQuestUpdated& e) {
  Text* label = e.Quest ? LineOf(e.Quest) : nullptr;
  if (label && CountsKills(*e.Quest))
    label->SetText(engine::Format("{0} {1}/{2}", e.Quest->Localized_Name(), e.Quest->CurrentKillAmount(), e.Quest->KillAmount()));
  if (!_notifyIcon) return;
  // The icon is raised only for a quest that has a line here, so a world event quest, which
  // AddEntry refuses, never raises it.
  if (label && e.Quest->CanClaim()) {
    _notifyIcon->SetActive(true);
    engine::tween::ShakeScale(_notifyIcon->transform(), 5, {1, 1, 1}, 10, 90, true);
  } else {
    _notifyIcon->SetActive(false);
  }
}

// A completed quest loses its line and the rest move up. One that ended otherwise keeps its line,
// which now reads as failed. Entries never hold a null quest, so a null in the event matches
// nothing and is not dereferenced.
void UIQuestTracker::OnQuestFinished(void*, EventQuestFinished& e) {
  for (auto it = _entries.begin(); it != _entries.end(); ++it) {
    if (it->quest.get() != e.Quest) continue;
    if (e.Quest->Completed()) {
      if (Text* label = it->label.get()) engine::Destroy(label->gameObject());
      // The erase invalidates the loop's iterator, so the loop must not go on; the return below
      // ends it after the one match.
      _entries.erase(it);
      LayOut();
    } else if (Text* label = it->label.get()) {
      label->SetText(Localizer::Get("FAILED"));
    }
    return;
  }
}

void UIQuestTracker::OnShow_Clicked() {
  // Opening the log counts as having seen the notice; a later update of a claimable quest brings
  // the icon back.
  if (_notifyIcon) _notifyIcon->SetActive(false);
}

// ---------------------------------------------------------------- the quest list item

UIQuest* UIQuest::Create(engine::Transform* parent, const std::string& name) {
  Image* box = screen::Box(parent, name, {0.5f, 0.5f}, {0, 0}, {WIDTH, HEIGHT}, LINE_COLOR);
  auto* line = box->gameObject()->AddComponent<UIQuest>();
  line->Toggle = box->gameObject()->AddComponent<engine::Toggle>();
  line->_nameLbl = screen::Label(box->transform(), "Name", 17, {0, 0}, {WIDTH - 16, HEIGHT - 4}, TextAnchor::MiddleLeft);
  return line;
}

// A shard quest returns early with its coloured name, so it carries no completed mark; other
// quests get the mark once they can be claimed.
std::string UIQuest::NameFor(const QuestAsset& quest) {
  if (quest_family::ShardQuest(quest)) return engine::Format(std::string(SHARD_COLOR) + "Shard {0}", quest.Localized_Name());
  std::string text = quest.Localized_Name();
  if (quest.CanClaim()) text += " (" + Localizer::Get("QuestPopup_Completed") + ")";
  return text;
}

// Null is allowed and clears the name, so an item can be emptied and used again.
void UIQuest::Load(std::shared_ptr<QuestAsset> quest) {
  _quest = std::move(quest);
  if (_nameLbl) _nameLbl->SetText(_quest ? NameFor(*_quest) : std::string());
}

// ---------------------------------------------------------------- the quest board

UIQuestBoard* UIQuestBoard::Create(engine::Transform* parent, UIGauntletVillagePopup* town) {
  Image* box = screen::Box(parent, "QuestBoard", {0.5f, 0.5f}, {0, -30}, {WIDTH, HEIGHT}, PANEL_COLOR);
  auto* board = box->gameObject()->AddComponent<UIQuestBoard>();
  board->ConnectedCapital = town;
  engine::Ref<UIQuestBoard> self = board;
  engine::Transform* t = box->transform();
  Text* title = screen::Label(t, "Title", 26, {0, HEIGHT / 2 - 30}, {WIDTH - 40, 40});
  title->SetFont(engine::text::kSerifFont);
  title->SetText(Localizer::Get("QuestBoard_Title"));
  board->_bodyLbl = screen::Label(t, "Body", 20, {0, 0}, {WIDTH - 80, 60});
  for (int i = 0; i < OFFERS; ++i) {
    Offer& offer = board->_offers[static_cast<size_t>(i)];
    // The offers stand at -320, 0 and 320; each is 300 wide, which leaves 20 between neighbours.
    const float x = -320.0f + 320.0f * i;
    Image* holder = screen::Box(t, "Quest" + std::to_string(i + 1), {0.5f, 0.5f}, {x, -10}, {300, 260}, LINE_COLOR);
    holder->raycastTarget = false;
    offer.holder = holder->gameObject();
    offer.descLbl = screen::Label(holder->transform(), "Description", 17, {0, 30}, {280, 180});
    offer.button = screen::TextButton(holder->transform(), "QuestButton", {0.5f, 0.5f}, {0, -100}, {280, 48},
                                      std::string(), 18, &offer.btnLbl);
    // The index is captured by value, so each button keeps its own offer number after the loop has
    // moved on.
    offer.button->onClick.AddListener([self, i] {
      if (self) self->Take(i);
    });
    // clang-format on
  }
  engine::Button* close = screen::TextButton(t, "BackButton", {0.5f, 0.5f}, {0, -HEIGHT / 2 + 30}, {200, 44},
                                             Localizer::Get("Popup_Back"), 18);
  close->onClick.AddListener([self] {
    if (self) self->OnClose_Clicked();
  });
  box->gameObject()->SetActive(false);
  return board;
}

// Hides the town page beneath the board and remembers which one it was, so OnDisable can bring it
// back. The offers are drawn on the first opening only; closing and reopening shows the same ones,
// less those taken.
void UIQuestBoard::OnEnable() {
  if (UIGauntletVillagePopup* town = ConnectedCapital.get())
    if (const auto page = town->ActivePage()) {
      _coveredPage = static_cast<int>(*page);
      town->PageParts(*page).root->SetActive(false);
    }
  if (!_drawn) Draw();
  // Runs after Draw, which switches the badge on without looking at how many offers it got; this
  // call switches it off again when there are none.
  RefreshEmpty();
}

void UIQuestBoard::OnDisable() {
  UIGauntletVillagePopup* town = ConnectedCapital.get();
  if (town && _coveredPage >= 0)
    town->PageParts(static_cast<UIGauntletVillagePopup::Page>(_coveredPage)).root->SetActive(true);
  // -1 stands for no covered page. Without the reset, a later opening with no active page would
  // end by showing the old one.
  _coveredPage = -1;
}

void UIQuestBoard::Draw() {
  _drawn = true;
  GameManager_Gauntlet* run = GameManager_Gauntlet::Instance;
  const UIGauntletNode* here = run ? run->CurrentMapNode() : nullptr;
  // Without a run, a current node or a province on that node the draw is made for None.
  const ::Province province = here && here->Province ? here->Province->Map() : ::Province::None;
  const std::vector<std::shared_ptr<QuestAsset>> picks =
      QuestCollection::Instance().Random_Capital_NoRepeat(province, OFFERS);
  for (size_t i = 0; i < _offers.size(); ++i) {
    Offer& offer = _offers[i];
    // With two picks, offers 0 and 1 are filled while offer 2 gets null and a hidden holder.
    // Setting null explicitly is what lets Take refuse it.
    offer.quest = i < picks.size() ? picks[i] : nullptr;
    // A province without a landmark quest, or a pool that ran short, leaves the offer empty.
    offer.holder->SetActive(offer.quest != nullptr);
    if (!offer.quest) continue;
    offer.btnLbl->SetText(offer.quest->Localized_Name());
    offer.descLbl->SetText(offer.quest->Description());
  }
  if (_badge) _badge->SetActive(true);
}

void UIQuestBoard::RefreshEmpty() {
  // Asks for the holder's own state and not its visibility on screen, so the answer doesn't depend
  // on the board or the town being shown.
  const bool any = std::any_of(_offers.begin(), _offers.end(), [](const Offer& o) { return o.holder->activeSelf(); });
  if (_bodyLbl) _bodyLbl->SetText(any ? std::string() : Localizer::Get("QuestBoard_NoQuests"));
  if (!any && _badge) _badge->SetActive(false);
}

// Begins the offer's quest and hides its holder, which is also the mark that it was taken. The
// town's count of remaining quests falls by one for each, and taking the last offer brings up the
// text for an empty board and removes the badge.
void UIQuestBoard::Take(int index) {
  Offer& offer = _offers[static_cast<size_t>(index)];
  // A hidden offer was taken already: its quest begins once.
  if (!offer.quest || !offer.holder->activeSelf()) return;
  offer.quest->Begin();
  offer.holder->SetActive(false);
  if (UIGauntletVillagePopup* town = ConnectedCapital.get()) town->SetRemainingQuests(town->RemainingQuests() - 1);
  RefreshEmpty();
}

// Deactivating the board is enough: OnDisable then shows the covered town page again.
void UIQuestBoard::OnClose_Clicked() { gameObject()->SetActive(false); }
