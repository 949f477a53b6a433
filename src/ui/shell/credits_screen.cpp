/*
 * Reads the backer list into sorted tiers, lays it out as text, and runs three screens in a row.
 * Two paths move the credits on: each screen's own timer, which goes fade in, stay, fade out and
 * then turns on its _nextPanel, and clicks, which step through _screens. Both work by switching
 * screen objects on and off, so OnEnable starts a screen's timer and OnDisable stops it. Both end
 * in UICredits::Finish, which acts once. The list has to be built before the backers' screen is
 * first enabled, because its stay is worked out from the number of texts in it.
 */
#include "ui/shell/credits_screen.h"

#include <algorithm>
#include <exception>
#include <sstream>
#include <utility>

#include "engine/core/resources.h"
#include "engine/core/strings.h"
#include "engine/text/fonts.h"
#include "engine/tween/tween_ui.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "foundation/assets/asset_enums.h"
#include "foundation/localization/localizer.h"
#include "foundation/log/game_log.h"
#include "foundation/presentation/global_settings.h"
#include "foundation/presentation/screen_widgets.h"
#include "ui/shell/ui_controller.h"

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector2;

namespace {

constexpr Vector2 SCREEN{1280, 720};
constexpr Vector2 VIEW{900, 520};
constexpr float TIER_GAP = 24;

std::vector<std::string> SplitFields(const std::string& line) {
  std::vector<std::string> fields;
  std::string field;
  std::istringstream in(line);
  while (std::getline(in, field, ',')) fields.push_back(field);
  // getline gives no field after a trailing comma, so the empty last one is added here: "a,b,c,"
  // yields four fields, not three. There is no quoting; a comma inside a name splits it.
  if (!line.empty() && line.back() == ',') fields.emplace_back();
  return fields;
}

// A screen of the window: full size, with the canvas group its fades run on and its timer.
UICreditsScroll* Screen(Transform* parent, const std::string& name) {
  GameObject* go = GameObject::Create(name, parent);
  screen::Place(go, {0.5f, 0.5f}, {0, 0}, SCREEN);
  // The screens lie over the window's background button, so they let clicks through to it.
  go->AddComponent<engine::CanvasGroup>()->blocksRaycasts = false;
  // Turned off before the timer component is added, so that its OnEnable waits until Build has set
  // the fields and filled the list.
  go->SetActive(false);
  return go->AddComponent<UICreditsScroll>();
}

engine::Text* Line(Transform* parent, const std::string& name, float size, float y, const std::string& text) {
  engine::Text* t = screen::Label(parent, name, size, {0, y}, {SCREEN.x - 160, size * 1.6f});
  t->SetText(text);
  return t;
}

}  // namespace

// ---------------------------------------------------------------- the list

std::string BackerCredits::DisplayName(const std::string& nickname, const std::string& first, const std::string& last) {
  const std::string name = nickname.empty() ? engine::Format("{0} {1}", first, last)
                                            : engine::Format("{1} \"{0}\" {2}", nickname, first, last);
  // Trimming removes the spaces the pattern leaves around missing parts: nickname "Ace" with no
  // other names gives "Ace" in its quotes, and three empty fields leave a lone space, which
  // becomes EMPTY_NAME.
  const std::string trimmed = engine::Trim(name);
  return trimmed.empty() ? UICredits::EMPTY_NAME : trimmed;
}

// The match is case-sensitive and may be anywhere in the text. The order of the tests decides when
// a text holds two of the words: the lower tier wins.
int BackerCredits::TierOf(const std::string& tier) {
  if (tier.find(UICredits::COMMON) != std::string::npos) return 0;
  if (tier.find(UICredits::RARE) != std::string::npos) return 1;
  if (tier.find(UICredits::EPIC) != std::string::npos) return 2;
  if (tier.find(UICredits::LEGENDARY) != std::string::npos || tier.find(UICredits::APEX) != std::string::npos) return 3;
  return -1;
}

BackerCredits BackerCredits::Parse(const std::string& text) {
  BackerCredits out;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    // getline splits at the newline only, so a list with Windows line ends would keep the carriage
    // return in its last field, and a blank line would not be quite empty.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (engine::Trim(line).empty()) continue;
    const std::vector<std::string> f = SplitFields(line);
    // "Ann,Lee,COMMON" has three fields and is an error; the empty nickname still needs its comma,
    // as in ",Ann,Lee,COMMON". Fields after the fourth are ignored.
    if (f.size() < 4) {
      GameLog::Error("Error with " + line);
      out.errors.push_back(line);
      continue;
    }
    const int tier = TierOf(f[3]);
    // The nickname is trimmed first so that one made of spaces counts as empty and gets no quotes.
    if (tier >= 0) out.tiers[static_cast<size_t>(tier)].push_back(DisplayName(engine::Trim(f[0]), f[1], f[2]));
  }
  // Plain string order: capitals come before small letters, and equal names are all kept.
  for (auto& names : out.tiers) std::sort(names.begin(), names.end());
  return out;
}

// ---------------------------------------------------------------- the window

UICredits* UICredits::Build(Transform* parent) {
  GameObject* root = GameObject::Create("Credits", parent);
  screen::Place(root, {0.5f, 0.5f}, {0, 0}, SCREEN);
  // The whole window is the click that moves on.
  engine::Image* back =
      screen::Box(root->transform(), "Background", {0.5f, 0.5f}, {0, 0}, {4000, 4000}, Color(0.03f, 0.03f, 0.05f, 1));
  auto* credits = root->AddComponent<UICredits>();
  engine::Ref<UICredits> self = credits;
  back->gameObject()->AddComponent<engine::Button>()->onClick.AddListener([self] {
    if (self) self->OnClicked();
  });

  UICreditsScroll* game = Screen(root->transform(), "GameCredits");
  Transform* g = game->transform();
  engine::Text* title = Line(g, "Title", 56, 170, "Shardlane");
  title->SetFont(engine::text::kSerifFont);
  Line(g, "Team", 24, 80, Localizer::Get("Credits_Team"));
  Line(g, "ArtTitle", 18, 0, Localizer::Get("Credits_ArtTitle"))->SetColor(Color(0.7f, 0.72f, 0.78f, 1));
  Line(g, "Art", 20, -36, Localizer::Get("Credits_Art"));
  Line(g, "FontsTitle", 18, -100, Localizer::Get("Credits_FontsTitle"))->SetColor(Color(0.7f, 0.72f, 0.78f, 1));
  Line(g, "Fonts", 20, -136, Localizer::Get("Credits_Fonts"));

  UICreditsScroll* backers = Screen(root->transform(), "Backers");
  engine::Text* backersTitle = Line(backers->transform(), "Title", 40, 310, Localizer::Get("Credits_Backers"));
  backersTitle->SetFont(engine::text::kSerifFont);
  engine::ScrollRect* scroll =
      screen::ScrollView(backers->transform(), "Scroll", {0.5f, 0.5f}, {0, -20}, VIEW, Color(0, 0, 0, 0), "List");
  // The list scrolls by itself; a click on it still reaches the window's own click beneath.
  scroll->GetComponent<engine::Image>()->raycastTarget = false;
  GameObject* list = scroll->content->gameObject();
  backers->_autoScroll = true;
  backers->_scrollView = scroll;
  backers->_contentRoot = list;
  static constexpr std::array<const char*, 4> TIER_KEYS{"Credits_Tier_Common", "Credits_Tier_Rare", "Credits_Tier_Epic",
                                                        "Credits_Tier_Legendary"};
  for (size_t i = 0; i < 4; ++i) {
    GameObject* tier = GameObject::Create(std::string("Tier") + std::to_string(i), list->transform());
    credits->_tierRoots[i] = tier->transform();
    credits->_tierTitles[i] = screen::Label(tier->transform(), "TierTitle", 26, {0, 0}, {VIEW.x - 40, LINE_H + 6});
    credits->_tierTitles[i]->SetFont(engine::text::kSerifFont);
    credits->_tierTitles[i]->SetText(Localizer::Get(TIER_KEYS[i]));
  }

  UICreditsScroll* thanks = Screen(root->transform(), "Thanks");
  engine::Text* thanksText = Line(thanks->transform(), "Thanks", 44, 0, Localizer::Get("Credits_Thanks"));
  thanksText->SetFont(engine::text::kSerifFont);

  // This order must match the _nextPanel chain below, since clicks follow the one and the timers
  // the other. The thanks screen gets no _nextPanel, which is how its fade-out knows to finish the
  // credits.
  credits->_screens = {game->gameObject(), backers->gameObject(), thanks->gameObject()};
  game->_nextPanel = backers->GetComponent<engine::CanvasGroup>();
  backers->_nextPanel = thanks->GetComponent<engine::CanvasGroup>();
  credits->BuildList();
  // Last, because switching the screen on starts its timer.
  game->gameObject()->SetActive(true);
  return credits;
}

// Works down the list with y as the distance from its top. A tier takes one row for its title, one
// per name and then the gap: three names make 4 * 30 + 24 = 144, so the second tier starts at 6 +
// 144 = 150. A tier without names still takes 54, and without the resource just the four titles
// show.
void UICredits::BuildList() {
  GlobalSettings* gs = GlobalSettings::Instance();
  static constexpr std::array<Artifact::Rarity, 4> RARITIES{Artifact::Rarity::Common, Artifact::Rarity::Rare,
                                                            Artifact::Rarity::Epic, Artifact::Rarity::Legendary};
  for (size_t i = 0; i < 4; ++i) {
    _tierColors[i] = gs ? gs->GetArtifactRarityColor(RARITIES[i]) : Color(1, 1, 1, 1);
    if (_tierTitles[i]) _tierTitles[i]->SetColor(_tierColors[i]);
  }
  const std::optional<std::string> text = engine::Resources::LoadText(BACKER_CREDITS);
  if (!text) GameLog::Error(std::string("Credits: no backer list at \"") + BACKER_CREDITS + "\"");
  const BackerCredits backers = BackerCredits::Parse(text ? *text : std::string());
  // The tiers one under the other, each its title then its names, the first title clear of the
  // view's top edge.
  float y = 6;
  for (size_t i = 0; i < 4; ++i) {
    Transform* root = _tierRoots[i];
    if (!root) continue;
    screen::Place(root->gameObject(), {0.5f, 1}, {0, -y - LINE_H / 2}, {VIEW.x, LINE_H});
    engine::RectTransform::Of(_tierTitles[i]->gameObject())->SetAnchoredPosition({0, 0});
    // Row 0 is the title's, so the names start one row below it.
    float line = 1;
    for (const std::string& name : backers.tiers[i]) {
      engine::Text* t = screen::Label(root, name, 20, {0, -line * LINE_H}, {VIEW.x - 40, LINE_H});
      t->SetText(name);
      t->SetColor(_tierColors[i]);
      ++line;
    }
    y += line * LINE_H + TIER_GAP;
  }
  if (_tierRoots[0])
    if (auto* list = engine::RectTransform::Of(_tierRoots[0]->parent()->gameObject())) list->SetSizeDelta({0, y});
}

int UICredits::Showing() const {
  for (size_t i = 0; i < _screens.size(); ++i)
    if (_screens[i] && _screens[i]->activeSelf()) return static_cast<int>(i);
  return -1;
}

void UICredits::OnClicked() {
  // The timer may have moved on since the last click: a click moves on from the screen showing.
  const int showing = Showing();
  // Example: the timer has brought up screen 1 while _clicks is still 0. The count becomes 1, then
  // 2, so screen 1 goes off and screen 2 comes on. With no screen showing, the count just goes on
  // from its last value.
  if (showing >= 0) _clicks = showing;
  ++_clicks;
  if (_clicks < static_cast<int>(_screens.size())) {
    // Switching the old screen off first stops its tweens, so its timer cannot hand over a second
    // time.
    if (_screens[static_cast<size_t>(_clicks - 1)]) _screens[static_cast<size_t>(_clicks - 1)]->SetActive(false);
    if (_screens[static_cast<size_t>(_clicks)]) _screens[static_cast<size_t>(_clicks)]->SetActive(true);
    return;
  }
  Finish();
}

void UICredits::Finish() {
  if (_finished) return;
  // Set before anything is torn down, since a click and the last screen's fade-out can both lead
  // here.
  _finished = true;
  UIController* shell = UIController::Instance();
  if (!shell) {
    Destroy(gameObject());
    return;
  }
  // The window is the stack's: emptying the stack takes it.
  shell->Clear();
  Destroy(gameObject());
  shell->ShowContent(UIController::ScreenID::Home);
}

// ---------------------------------------------------------------- the timed screens

void UICreditsScroll::OnEnable() {
  if (!_timed) {
    _timed = true;
    int lines = 0;
    if (_contentRoot) lines = static_cast<int>(_contentRoot->GetComponentsInChildren<engine::Text>(true).size());
    // The stay only grows from its preset. The tier titles count as lines too: 36 names and 4
    // titles give 40 * 0.2 = 8 seconds, while 20 lines would give 4 and so keep the preset 5.
    _nextPanelSecs = std::max(_nextPanelSecs, _nameTimeMulitplier * static_cast<float>(lines));
  }
  engine::CanvasGroup* group = GetComponent<engine::CanvasGroup>();
  // Without a canvas group no timer starts, and the screen stays until a click.
  if (!group) return;
  group->SetAlpha(0);
  // 1 is the top of the list; the scroll below runs from there to 0, the bottom.
  if (_scrollView) _scrollView->SetVerticalNormalizedPosition(1);
  // The callbacks run later, so they hold a Ref and test it in case the screen has gone by then.
  engine::Ref<UICreditsScroll> self = this;
  _fade = engine::tween::Fade(group, 1, _fadeTime).SetLink(gameObject()).OnComplete([self] {
    if (!self) return;
    if (self->_autoScroll && self->_scrollView) {
      engine::Ref<engine::ScrollRect> view = self->_scrollView;
      self->_scroll = engine::tween::To([view] { return view ? view->verticalNormalizedPosition() : 0.0f; },
                                        [view](float v) {
                                          if (view) view->SetVerticalNormalizedPosition(v);
                                        },
                                        0.0f, self->_nextPanelSecs)
                          .SetEase(engine::Ease::Linear)
                          .SetLink(self->gameObject())
                          .OnComplete([self] {
                            // The scroll itself was the stay, so the fade-out follows without
                            // delay.
                            if (self) self->FadeOut(0);
                          });
    } else {
      // Here the stay is the fade-out's delay: with the presets a screen lasts 0.5 + 5 + 0.5 = 6
      // seconds.
      self->FadeOut(self->_nextPanelSecs);
    }
  });
}

void UICreditsScroll::FadeOut(float delay) {
  engine::CanvasGroup* group = GetComponent<engine::CanvasGroup>();
  engine::Ref<UICreditsScroll> self = this;
  _fade = engine::tween::Fade(group, 0, _fadeTime).SetDelay(delay).SetLink(gameObject()).OnComplete([self] {
    if (!self) return;
    engine::Ref<engine::CanvasGroup> next = self->_nextPanel;
    UICredits* credits = self->GetComponentInParent<UICredits>();
    self->_fade = engine::Tween();  // done: hiding the screen has nothing left to stop
    self->gameObject()->SetActive(false);
    // This screen is off before the next comes on, so Showing finds the right one.
    if (next) next->gameObject()->SetActive(true);
    else if (credits) credits->Finish();
  });
}

// A click can hide the screen in mid-fade or mid-scroll. Left running, the tweens would reach
// their handover later and turn on a screen the player has already passed.
void UICreditsScroll::OnDisable() {
  _fade.Kill();
  _scroll.Kill();
}
