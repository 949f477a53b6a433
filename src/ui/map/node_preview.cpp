/*
 * Builds one reusable panel that describes a map node, then fills, places and lays it out for
 * whichever node is asked for. Build creates the elements up front and leaves them hidden.
 * ShowNode restarts the pop-in and hands the node's data to the Update methods, which set texts
 * and pictures and switch windows on or off without moving them. LateUpdate then stacks the active
 * windows under the header and sizes the panel to fit. The height it stores in _height is read
 * back by SetLabelPos, which chooses the side of the tile and holds the panel within the screen's
 * margins.
 */
#include "ui/map/node_preview.h"

#include <algorithm>
#include <memory>

#include "campaign/map/map_node.h"
#include "campaign/run/game_manager_gauntlet.h"
#include "engine/text/fonts.h"
#include "engine/tween/tween.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/helpers/shown.h"
#include "foundation/localization/localizer.h"
#include "foundation/log/game_log.h"
#include "foundation/presentation/enum_extensions.h"
#include "foundation/presentation/global_settings.h"
#include "foundation/presentation/label_text_extensions.h"
#include "foundation/presentation/screen_widgets.h"
#include "foundation/types/campaign_types.h"
#include "persistence/hero_collection.h"
#include "ui/map/map_view.h"

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::TextAnchor;
using engine::Vector2;
using screen::Box;
using screen::Label;
using screen::Place;

namespace {

constexpr float PAD = 10;
// 300 wide less 10 on each side leaves 280 for the content.
constexpr float INNER = UIGauntletNodePreview::WIDTH - 2 * PAD;
// Title and province are placed at fixed offsets inside this height, centred 22 and 58 below the
// top. Moving either row means checking that it still ends above 82, where the body text starts.
constexpr float HEADER = 82;  // title row and province row
constexpr float GAP = 6;

// A null label is skipped, so callers can pass a field without testing it first.
void SetLocalized(engine::Text* label, const std::string& text) {
  if (label) LabelTextExtensions::SetText_Localized(*label, text, true, false);
}

// Anchors the element at its parent's top middle, its own top at y below it.
void TopAt(GameObject* go, float y) {
  RectTransform* r = RectTransform::Of(go);
  r->SetAnchors({0.5f, 1}, {0.5f, 1});
  // With anchor and pivot both at the top middle, a negative y moves the element down, and a
  // change of height moves only its bottom edge. LateUpdate relies on this when it resizes the
  // texts and windows.
  r->SetPivot({0.5f, 1});
  r->SetAnchoredPosition({0, y});
}

// A window of the panel: a box of the inner width, its top at the panel's top
// (laid out later).
GameObject* Window(engine::Transform* parent, const char* name, float height, const Color& color) {
  engine::Image* box = Box(parent, name, {0.5f, 1}, {0, 0}, {INNER, height}, color);
  box->raycastTarget = false;
  // This offset only stands in until LateUpdate gives each active window its own y.
  TopAt(box->gameObject(), -HEADER);
  return box->gameObject();
}

engine::Text* WindowLabel(GameObject* window, const char* name, float size, Vector2 at, Vector2 box,
                          TextAnchor align = TextAnchor::MiddleLeft) {
  return Label(window->transform(), name, size, at, box, align);
}

// A portrait window: the picture at the left, a heading and the hero's name
// beside it.
GameObject* PortraitWindow(engine::Transform* parent, const char* name, const std::string& headingKey,
                           engine::Image** portrait, engine::Text** heroName) {
  // The 56 high portrait leaves 4 above and below in the 64 high window. It spans 6 to 62 from the
  // left, and the two texts start at 78. The portrait and name go back through the out parameters
  // because ShowHero fills them later, while the heading is fixed here.
  GameObject* w = Window(parent, name, 64, Color(0.12f, 0.08f, 0.1f, 1));
  *portrait = Box(w->transform(), "Portrait", {0, 0.5f}, {34, 0}, {56, 56}, Color(1, 1, 1, 1));
  (*portrait)->SetPreserveAspect(true);
  (*portrait)->raycastTarget = false;
  engine::Text* heading = WindowLabel(w, "Heading", 13, {36, 13}, {INNER - 84, 20});
  heading->SetColor(Color(0.85f, 0.75f, 0.5f, 1));
  SetLocalized(heading, Localizer::Get(headingKey));
  *heroName = WindowLabel(w, "Name", 17, {36, -11}, {INNER - 84, 24});
  return w;
}

}  // namespace

// Returns the panel inactive. Calling it again makes another panel rather than returning the
// first.
UIGauntletNodePreview* UIGauntletNodePreview::Build(engine::Transform* parent) {
  GameObject* root = GameObject::Create("NodePreview", parent);
  Place(root, {0.5f, 0.5f}, {0, 0}, {WIDTH, HEADER});
  // The pivot at the top middle is what SetLabelPos counts on: x is the panel's middle and y its
  // top edge. Height changes and the pop-in scale therefore extend the panel downward from that
  // edge.
  RectTransform::Of(root)->SetPivot({0.5f, 1});
  // A top-row node's panel reaches the modifier bar's row: the panel stands over it.
  UIGauntletMapView::RaiseWindow(root);
  auto* p = root->AddComponent<UIGauntletNodePreview>();
  p->_background = root->AddComponent<engine::Image>();
  p->_background->SetColor(Color(0.05f, 0.06f, 0.08f, 1));
  p->_background->raycastTarget = false;
  engine::Transform* t = root->transform();

  // The header: title and step cost on the first row, crest and province on the
  // second.
  p->_title = Label(t, "Title", 20, {-30, 0}, {INNER - 60, 30}, TextAnchor::MiddleLeft);
  p->_title->SetFont(engine::text::kSerifFont);
  // Moves the label from the panel's middle to its top edge, so the title stays in the header when
  // the panel's height changes. It ends 80 right of centre, 8 short of the step cost box.
  Place(p->_title->gameObject(), {0.5f, 1}, {-30, -22}, {INNER - 60, 30});
  engine::Image* cost = Box(t, "StepCost", {1, 1}, {-PAD - 26, -22}, {52, 28}, Color(0.32f, 0.12f, 0.3f, 1));
  cost->raycastTarget = false;
  p->_stepCostGroup = cost->gameObject();
  p->_stepCost = Label(cost->transform(), "Text", 17, {0, 0}, {50, 26});
  p->_provinceCrest = Box(t, "Crest", {0, 1}, {PAD + 14, -58}, {28, 28}, Color(1, 1, 1, 1));
  p->_provinceCrest->SetPreserveAspect(true);
  p->_provinceCrest->raycastTarget = false;
  p->_provinceName = Label(t, "Province", 15, {0, 0}, {INNER - 40, 24}, TextAnchor::MiddleLeft);
  // The 240 wide name is placed by its middle: 10 + 36 + 120 = 166 puts its left edge at 46, 8
  // clear of the crest, which ends at 38.
  Place(p->_provinceName->gameObject(), {0, 1}, {PAD + 36 + (INNER - 40) / 2, -58}, {INNER - 40, 24});
  p->_provinceName->SetColor(Color(0.8f, 0.8f, 0.75f, 1));

  // The body text, as tall as it wraps (laid out each frame).
  p->_body = Label(t, "Body", 15, {0, 0}, {INNER, 20}, TextAnchor::UpperLeft);
  TopAt(p->_body->gameObject(), -HEADER);

  // The rewards window: a heading and the one part the node's kind promises.
  p->_rewardsWindow = Window(t, "Rewards", 30, Color(0.1f, 0.1f, 0.06f, 1));
  engine::Text* heading = WindowLabel(p->_rewardsWindow, "Heading", 14, {-INNER / 2 + 48, 0}, {84, 26});
  heading->SetColor(Color(0.9f, 0.78f, 0.4f, 1));
  SetLocalized(heading, Localizer::Get("NodePreview_Rewards"));
  // Both arrays are indexed by Reward, so their order must match the enum. A new reward needs an
  // entry in each, or its slot here is a null pointer.
  const char* const keys[RewardCount] = {"NodePreview_Rewards_Trash",     "NodePreview_Rewards_Elite",
                                         "NodePreview_Rewards_Shrine",    "NodePreview_Rewards_SuperElite",
                                         "NodePreview_Rewards_LootCache", "NodePreview_Rewards_Boss"};
  const char* const names[RewardCount] = {"TrashBattle",      "EliteBattle", "ShrineBattle",
                                          "SuperEliteBattle", "LootCache",   "Boss"};
  // The parts all lie on the same spot beside the heading, which works because UpdateRewards shows
  // one at a time.
  for (int i = 0; i < RewardCount; ++i) {
    engine::Text* part = WindowLabel(p->_rewardsWindow, names[i], 14, {44, 0}, {INNER - 96, 26});
    SetLocalized(part, Localizer::Get(keys[i]));
    p->_rewards[i] = part->gameObject();
  }

  p->_superEliteWindow =
      PortraitWindow(t, "SuperElite", "NodePreview_SuperElite", &p->_superElitePortrait, &p->_superElitePassive);
  p->_bossWindow = PortraitWindow(t, "Boss", "NodePreview_Boss", &p->_bossPortrait, &p->_bossName);

  p->_blockedWindow = Window(t, "Blocked", 28, Color(0.4f, 0.1f, 0.09f, 1));
  SetLocalized(WindowLabel(p->_blockedWindow, "Text", 14, {0, 0}, {INNER - 12, 26}, TextAnchor::MiddleCenter),
               Localizer::Get("NodePreview_Blocked"));

  p->_corruptedWindow = Window(t, "Corrupted", 60, Color(0.22f, 0.06f, 0.24f, 1));
  engine::Text* corruptedHeading = WindowLabel(p->_corruptedWindow, "Heading", 14, {0, 0}, {INNER - 12, 20});
  Place(corruptedHeading->gameObject(), {0.5f, 1}, {0, -12}, {INNER - 12, 20});
  corruptedHeading->SetColor(Color(0.95f, 0.6f, 0.95f, 1));
  SetLocalized(corruptedHeading, Localizer::Get("NodePreview_Corrupted"));
  p->_corruptedText = WindowLabel(p->_corruptedWindow, "Text", 14, {0, 0}, {INNER - 12, 20}, TextAnchor::UpperLeft);
  // Leaves 26 for the heading. The 34 that LateUpdate adds to the text's height includes this
  // offset, so the two change together.
  TopAt(p->_corruptedText->gameObject(), -26);

  for (GameObject* w :
       {p->_rewardsWindow, p->_superEliteWindow, p->_bossWindow, p->_blockedWindow, p->_corruptedWindow})
    w->SetActive(false);
  for (GameObject* r : p->_rewards) r->SetActive(false);
  root->SetActive(false);
  return p;
}

// Nothing here activates the panel itself, which Build left hidden. A null node is accepted and
// counts as not blocked and without mutations.
void UIGauntletNodePreview::ShowNode(const engine::Vector3& labelPoint, const std::string& title,
                                     const std::string& text, const std::string& corruptionText,
                                     GauntletNodeType nodeType, bool discovered, bool used, Province province,
                                     UIGauntletNode* node) {
  // Each showing pops in afresh from 0.8, whatever the last one left behind.
  engine::Transform* label = transform();
  // The old tween has to end before the scale is reset, or it would go on changing the same scale
  // alongside the new one.
  engine::tween::Kill(label);
  label->SetLocalScale(engine::Vector3(0.8f, 0.8f, 0.8f));
  // The end scale equals MAX_SCALE, from which SetLabelPos works out the room the panel needs.
  // Change both together.
  engine::tween::Scale(label, 1.35f, 0.3f).SetEase(engine::Ease::OutQuad);

  UpdateLabel(title, text, corruptionText);
  UpdateProvince(province);
  // The reward row depends on map data that may not be laid out yet; the rest of the label shows
  // regardless, and the map asks again on the next hover.
  try {
    UpdateRewards(nodeType, discovered, used, node);
  } catch (const std::exception& e) {
    GameLog::Error(std::string("Node label (rewards): ") + e.what());
  }
  UpdateBlocked(node && node->Blocked);
  UpdateCorrupted(static_cast<NodeMutations>(node ? node->Mutations() : 0));
  SetLabelPos(labelPoint);

  // Turns true once UpdateBoss returns without throwing, whether or not it found a boss.
  bool bossShown = false;
  if (nodeType == GauntletNodeType::Vekor || nodeType == GauntletNodeType::WorldEvent_MonsterBoss) {
    try {
      UpdateBoss(province);
      bossShown = true;
    } catch (const std::exception& e) {
      GameLog::Error(std::string("Node label (boss): ") + e.what());
    }
  }
  // Runs for the other node kinds and after a failed boss update. Passing null hides both portrait
  // windows, so a boss from an earlier node does not stay up.
  if (!bossShown) UpdateSuperElite(nullptr);
}

// Despite its name, corruptionText goes to the step cost box in the header. The corrupted window
// gets its text from the node's mutations in UpdateCorrupted.
void UIGauntletNodePreview::UpdateLabel(const std::string& titleText, const std::string& bodyText,
                                        const std::string& corruptionText) {
  SetLocalized(_title, titleText);
  SetLocalized(_body, bodyText);
  SetLocalized(_stepCost, corruptionText);
  Show(_stepCostGroup, !corruptionText.empty());
}

void UIGauntletNodePreview::UpdateProvince(Province prov) {
  if (_provinceCrest) {
    GlobalSettings* gs = GlobalSettings::Instance();
    _provinceCrest->SetSprite(gs ? gs->GetProvinceIcon(prov) : std::string());
  }
  SetLocalized(_provinceName, EnumExtensions::Localize(prov));
}

// Everything is hidden first, so the early returns leave no reward from the previous node. A kind
// without a case, such as Vekor, shows no rewards window at all.
void UIGauntletNodePreview::UpdateRewards(GauntletNodeType nodeType, bool discovered, bool used, UIGauntletNode* node) {
  Show(_rewardsWindow, false);
  for (GameObject* part : _rewards) Show(part, false);
  if (!discovered || used) return;
  int part = -1;
  switch (nodeType) {
    case GauntletNodeType::Monster: part = TrashBattle; break;
    // One node kind covers two rewards: the node's ShrineBattle flag picks the shrine part, and a
    // null node falls back to the elite part.
    case GauntletNodeType::MonsterElite: part = node && node->ShrineBattle ? ShrineBattle : EliteBattle; break;
    case GauntletNodeType::WorldEvent_MonsterBoss: part = Boss; break;
    case GauntletNodeType::LootCache: part = LootCache; break;
    case GauntletNodeType::ShardEvent: part = SuperEliteBattle; break;
    default: return;
  }
  Show(_rewardsWindow, true);
  // part is a valid index here, since the default case has already returned.
  Show(_rewards[part], true);
}

namespace {
void ShowHero(const HeroAsset& hero, engine::Image* portrait, engine::Text* name) {
  if (portrait) {
    const std::shared_ptr<HeroSkinAsset> skin = hero.Skin();
    portrait->SetSprite(skin ? skin->PortraitImage : std::string());
  }
  SetLocalized(name, hero.Localized_Name());
}
}  // namespace

// The boss window is hidden even when a super elite is given, as the two portrait windows stand
// for alternatives.
void UIGauntletNodePreview::UpdateSuperElite(const HeroAsset* superElite) {
  Show(_bossWindow, false);
  if (!superElite) {
    Show(_superEliteWindow, false);
    return;
  }
  Show(_superEliteWindow, true);
  ShowHero(*superElite, _superElitePortrait, _superElitePassive);
}

// Three provinces look their boss up by name in the collection, so Uzir asks for "Ra'Khzar".
// Province::Boss instead takes the current run's Vekor form, and finds none when there is no run.
void UIGauntletNodePreview::UpdateBoss(Province prov) {
  Show(_superEliteWindow, false);
  std::shared_ptr<HeroAsset> boss;
  switch (prov) {
    case Province::None: Show(_bossWindow, false); return;
    case Province::Vaviru: boss = HeroCollection::Instance().FromName("Aranax"); break;
    case Province::Scorched_Lands: boss = HeroCollection::Instance().FromName("Noctus"); break;
    case Province::Uzir: boss = HeroCollection::Instance().FromName("Ra'Khzar"); break;
    case Province::Boss:
      if (GameManager_Gauntlet* run = GameManager_Gauntlet::Instance) boss = run->GetVekorForm(true);
      break;
    default: break;
  }
  // A province without a boss of its own, or a boss not in the collection,
  // leaves the window as it was.
  if (!boss) return;
  Show(_bossWindow, true);
  ShowHero(*boss, _bossPortrait, _bossName);
}

void UIGauntletNodePreview::UpdateBlocked(bool on) { Show(_blockedWindow, on); }

// Treats mutations as a set of bits and returns the modifier of the first table row whose bit is
// set. With both LavaPit and SolarZenith set the result is HazardLavaPit, because its row comes
// earlier. Reordering the rows changes which description a node with several hazards shows. Bits
// without a row are ignored.
int UIGauntletNodePreview::CorruptedModifierOf(int mutations) {
  using M = NodeMutations;
  using B = BattleModifier;
  static constexpr std::pair<M, B> kOrder[] = {
      {M::ArcaneWinds, B::HazardArcaneWinds}, {M::ElectricTempest, B::HazardElectricTempest},
      {M::LavaPit, B::HazardLavaPit},         {M::PoisonousCloud, B::HazardPoison},
      {M::SandStorm, B::HazardSandStorm},     {M::SolarZenith, B::HazardSolarZenith},
      {M::SpikedTraps, B::HazardSpikedTraps}, {M::VolatileRift, B::HazardVolatileRift},
  };
  for (const auto& [hazard, modifier] : kOrder)
    if (mutations & static_cast<int>(hazard)) return static_cast<int>(modifier);
  return static_cast<int>(B::Pass);
}

void UIGauntletNodePreview::UpdateCorrupted(NodeMutations mutation) {
  // Hidden before the lookup, so a node without a listed hazard leaves through the Pass return
  // with the window closed.
  Show(_corruptedWindow, false);
  const auto modifier = static_cast<BattleModifier>(CorruptedModifierOf(static_cast<int>(mutation)));
  if (modifier == BattleModifier::Pass) return;
  GlobalSettings* gs = GlobalSettings::Instance();
  SetLocalized(_corruptedText, gs ? gs->GetCorruptedBattleDesc(modifier) : std::string());
  Show(_corruptedWindow, true);
}

void UIGauntletNodePreview::SetLabelPos(const engine::Vector3& position) {
  // Beside the node's tile: to its right, or to its left where the right has no
  // room; the top a little above the node, and the whole panel kept on the
  // screen at its largest scale.
  const Vector2 at = UIGauntletMapView::CanvasPointOf(position);
  // Sizes are taken at full pop-in scale: the width is 300 * 1.35 = 405. _height is 0 until
  // LateUpdate has run, so HEADER is the least height assumed, giving 82 * 1.35 = 110.7.
  const float w = WIDTH * MAX_SCALE, h = std::max(_height, HEADER) * MAX_SCALE;
  // Distance from the node's middle to the panel's middle: half a tile, a gap of 12, then half the
  // scaled panel.
  const float beside = UIGauntletMapView::TILE_W / 2 + 12 + w / 2;
  float x = at.x + beside;
  // Canvas coordinates have their origin in the middle of the screen, so the right edge lies at
  // half the reference width. The panel changes sides once it would come within 6 of it.
  if (x + w / 2 > screen::REFERENCE.x / 2 - 6) x = at.x - beside;
  x = std::clamp(x, -screen::REFERENCE.x / 2 + w / 2 + 6, screen::REFERENCE.x / 2 - w / 2 - 6);
  float y = at.y + UIGauntletMapView::TILE_H / 2;
  // y is the panel's top edge, so the lower bound adds the full scaled height, while the upper
  // bound keeps the top 70 below the screen's edge.
  y = std::clamp(y, -screen::REFERENCE.y / 2 + h + 6, screen::REFERENCE.y / 2 - 70);
  RectTransform::Of(gameObject())->SetAnchoredPosition({x, y});
}

// y runs downward from the panel's top. With a body 40 high and only the 30 high rewards window
// shown, it goes from -82 to -128, the window is placed there, and y ends at -164. The panel's
// height is then 164 + 10 - 6 = 168.
void UIGauntletNodePreview::LateUpdate() {
  // The body wraps at the inner width; each shown window follows under the
  // last, and the background grows to hold them.
  float y = -HEADER;
  if (_body) {
    RectTransform* body = RectTransform::Of(_body->gameObject());
    // The width has to be set before preferredHeight is read, since it decides where the text
    // wraps.
    body->SetSizeDelta({INNER, 0});
    const float bodyHeight = _body->text().empty() ? 0 : _body->preferredHeight();
    body->SetSizeDelta({INNER, bodyHeight});
    // An empty body takes neither height nor gap, so the first window moves up to the header.
    if (bodyHeight > 0) y -= bodyHeight + GAP;
  }
  if (_corruptedText && _corruptedWindow && _corruptedWindow->activeSelf()) {
    RectTransform* text = RectTransform::Of(_corruptedText->gameObject());
    text->SetSizeDelta({INNER - 12, 0});
    const float textHeight = _corruptedText->preferredHeight();
    text->SetSizeDelta({INNER - 12, textHeight});
    // Must come before the stacking loop, which reads this height from sizeDelta. The 34 is the 26
    // above the text plus 8 below it, so a text 40 high gives a window of 74.
    RectTransform::Of(_corruptedWindow)->SetSizeDelta({INNER, 34 + textHeight});
  }
  // The order of this list is the order on screen from top to bottom. Inactive windows are skipped
  // and leave no gap.
  for (GameObject* w : {_rewardsWindow, _superEliteWindow, _bossWindow, _blockedWindow, _corruptedWindow}) {
    if (!w || !w->activeSelf()) continue;
    RectTransform* r = RectTransform::Of(w);
    TopAt(w, y);
    y -= r->sizeDelta().y + GAP;
  }
  // The last element added a GAP with nothing after it, so that is taken off and PAD put in as the
  // bottom margin.
  _height = -y + PAD - GAP;
  // The background image sits on the panel's own object, so this resizes it too.
  RectTransform::Of(gameObject())->SetSizeDelta({WIDTH, _height});
}
