#pragma once
// The credits window, opened from the home screen over the cleared screen stack: a series of
// screens (the game's credits, the backers, the thanks) that play one after another on a timer,
// each fading in, staying (the backers' list scrolls to its end meanwhile) and fading out; a
// click anywhere moves on to the next screen at once. After the last screen the window goes and
// the shell shows Home.
//
// The backers come from the text resource "backerCredits": one backer a line, the fields
// separated by commas: nickname (may be empty), first name, last name, tier. Each lands in one of
// four tiers by its tier text (containing "COMMON", else "RARE", else "EPIC", else "LEGENDARY" or
// "APEX"), each tier in its rarity colour and its names sorted; a line of another tier is left
// out, and a line that cannot be read is logged ("Error with " and the line) and skipped.

#include <array>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/tween/tween.h"

namespace engine {
class CanvasGroup;
class ScrollRect;
class Text;
class Transform;
}  // namespace engine

// The backers read from the list, by tier (common, rare, epic, legendary), each sorted.
struct BackerCredits {
  std::array<std::vector<std::string>, 4> tiers;
  // The lines that could not be read.
  std::vector<std::string> errors;

  // Reads a list in the resource's format; the errors are logged.
  static BackerCredits Parse(const std::string& text);
  // The name a line's fields show: "First Last", or "First "Nick" Last"; "Anonymous" when blank.
  static std::string DisplayName(const std::string& nickname, const std::string& first, const std::string& last);
  // The tier of a tier text (0 common .. 3 legendary), or -1 for none.
  static int TierOf(const std::string& tier);
};

class UICredits : public engine::Component {
 public:
  static constexpr const char* BACKER_CREDITS = "backerCredits";
  static constexpr const char *COMMON = "COMMON", *RARE = "RARE", *EPIC = "EPIC", *LEGENDARY = "LEGENDARY",
                              *APEX = "APEX", *EMPTY_NAME = "Anonymous";
  static constexpr float LINE_H = 30;

  // Builds the window under parent, its first screen showing.
  static UICredits* Build(engine::Transform* parent);

  // A click: the next screen, or after the last the window goes and Home shows.
  void OnClicked();
  // The window goes and the shell shows Home.
  void Finish();
  // The screen showing now (its index), or -1.
  int Showing() const;

  std::vector<engine::GameObject*> _screens;
  std::array<engine::Transform*, 4> _tierRoots{};
  std::array<engine::Text*, 4> _tierTitles{};
  std::array<engine::Color, 4> _tierColors{};
  int _clicks = 0;

 private:
  // Fills the tiers from the list (once, as the window is first shown).
  void BuildList();
  bool _finished = false;
};

// One timed screen of the credits: it fades in as it shows, stays _nextPanelSecs (at least
// _nameTimeMulitplier seconds per line of its content), scrolling its view to the end meanwhile
// with _autoScroll, fades out and hands over to the next screen (or, after the last, closes the
// credits).
class UICreditsScroll : public engine::Component {
 public:
  engine::Ref<engine::CanvasGroup> _nextPanel;
  float _nextPanelSecs = 5;
  bool _autoScroll = false;
  engine::Ref<engine::ScrollRect> _scrollView;
  float _fadeTime = 0.5f;
  float _nameTimeMulitplier = 0.2f;
  engine::Ref<engine::GameObject> _contentRoot;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void FadeOut(float delay);
  bool _timed = false;
  engine::Tween _fade, _scroll;
};
