// The first battle as a player sees it, read from what the frame draws: at 1280 x 720, 1920 x 1080,
// a phone-shaped 2340 x 1080 and 1024 x 576, on the player's first turn, no two texts overlap, none is cut by its box
// or the screen, every hand card stands whole on the screen, no unformatted "{0}" reaches the screen, every hand card
// shows its name, cost and text with its computed numbers (at least 14 pixels high at the two larger sizes), and every
// hero shows its health and every local hero its action points. A hovered hand card shows larger and in the preview
// card beside the board with its keyword tooltips, drawn over the board and the bar's hero panels, and a status label
// stands whole on the screen. A screenshot of each size is written to the build folder
// (screenshots/first_battle_<w>x<h>.png) under SDL's dummy video driver.
// The enemy's hand is drawn face down, each card showing its back.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "battle/battle_run_hooks.h"
#include "battle/hero_deck.h"
#include "board/battle_hud_indicators.h"
#include "board/hand_visual.h"
#include "board/hero_visual.h"
#include "board/one_card_manager.h"
#include "board/status_icon_links.h"
#include "board/tooltip_visual.h"
#include "campaign/first_battle_support.h"
#include "engine/core/strings.h"
#include "engine/input/input.h"
#include "engine/render/display.h"
#include "engine/render/render_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "foundation/assets/asset_enums.h"
#include "foundation/localization/localizer.h"
#include "foundation/presentation/art.h"
#include "support/checkout_paths.h"
#include "support/screen_readability.h"
#include "ui/map/menu_bar.h"
#include "ui/map/preview_card.h"
#include "ui/widgets/hero_panels.h"

namespace battle_screen_test {
namespace {

struct ScreenSize {
  int width, height;
  bool readable;  // the card texts must stand 14 pixels high
};

std::string Name(const ScreenSize& s) { return std::to_string(s.width) + "x" + std::to_string(s.height); }

using test_support::DrawnText;

class BattleScreenTest : public first_battle_support::FirstBattleFixture,
                         public ::testing::WithParamInterface<ScreenSize> {
 protected:
  std::string ContentPath() const override { return SHARDLANE_CONTENT_DIR; }

  void SetUp() override {
    FirstBattleFixture::SetUp();
    const ScreenSize s = GetParam();
    display.Open(s.width, s.height);
  }
  void TearDown() override {
    FirstBattleFixture::TearDown();
    display.Close();
  }

  // Plays on to the player's first turn and lets the drawn cards settle in the hand.
  void ToFirstPlayerTurn() {
    scene = BuildFirstBattle();
    for (int i = 0; i < 60 * 60 && !PlayersTurn(); ++i) Frame();
    ASSERT_TRUE(PlayersTurn()) << "the player's first turn never came";
    Frames(90);
  }

  // The texts drawn with at least one line on the screen.
  static std::vector<DrawnText> Texts() { return test_support::DrawnTexts(false); }

  const DrawnText* Find(const std::vector<DrawnText>& texts, const std::string& text) const {
    for (const DrawnText& d : texts)
      if (d.text == text) return &d;
    return nullptr;
  }
  // The text drawn by the named object (a short text such as a cost is drawn by others too).
  const DrawnText* Find(const std::vector<DrawnText>& texts, const std::string& text, const std::string& owner) const {
    for (const DrawnText& d : texts)
      if (d.text == text && d.owner == owner) return &d;
    return nullptr;
  }

  test_support::ShotDisplay display;
};

TEST_P(BattleScreenTest, EveryCardHeroAndIndicatorCanBeReadAndNothingOverlaps) {
  const ScreenSize size = GetParam();
  ToFirstPlayerTurn();
  display.Keep("first_battle_" + Name(size));
  const std::vector<DrawnText> texts = Texts();
  ASSERT_FALSE(texts.empty());

  // Neither a workbook's "{0}" nor a card text's "[d1]" may be left unfilled; no text is cut, off
  // the screen or over another (the sizes are the cards' own rule below).
  std::vector<std::string> faults =
      test_support::TextFaults(texts, 0, static_cast<float>(size.width), static_cast<float>(size.height));
  const std::regex placeholder(R"(\{\d+\}|\[[dhai][1-3]?\])");
  for (const DrawnText& d : texts)
    if (std::regex_search(d.text, placeholder)) faults.push_back("unformatted: \"" + d.text + "\" (" + d.owner + ")");

  // Every hand card of the local side shows its name, cost and text, large enough to read.
  int cards = 0;
  for (HeroVisual* hero : scene.local.hero) {
    if (!hero || !hero->handVis) continue;
    for (engine::GameObject* card : hero->handVis->CardsInHand) {
      OneCardManager* view = HandVisual::ViewOf(card);
      ASSERT_TRUE(view);
      ++cards;
      // The whole card stands on the screen, its glowing border included.
      ASSERT_TRUE(view->TokenBorderGlow && view->TokenBorderGlow->rectTransform());
      for (const engine::Vector3& corner : view->TokenBorderGlow->rectTransform()->GetWorldCorners()) {
        const engine::Vector2 p = ScreenOf(corner);
        if (p.x < -0.5f || p.y < -0.5f || p.x > static_cast<float>(size.width) + 0.5f ||
            p.y > static_cast<float>(size.height) + 0.5f)
          faults.push_back("card off screen: " + (view->NameText ? view->NameText->text() : std::string("?")) +
                           " has a corner at (" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")");
      }
      for (engine::Text* part : {view->NameText, view->APCostTextMP, view->descBox1}) {
        const std::string what = (view->NameText ? view->NameText->text() : std::string("?")) + ": " +
                                 (part ? part->gameObject()->name : std::string("a part"));
        const DrawnText* drawn = part && !part->text().empty() ? Find(texts, part->text()) : nullptr;
        if (!drawn) {
          faults.push_back("missing on the card: " + what);
          continue;
        }
        if (size.readable && part != view->APCostTextMP && drawn->size < 14.0f)
          faults.push_back("too small (" + std::to_string(drawn->size) + " px): " + what);
      }
    }
  }
  EXPECT_GE(cards, 3);

  // The enemy's hand is face down: every card of it shows its back, the library's emblem in a
  // frame, and none of its front (no name of an enemy card reaches the screen).
  int backs = 0, hidden = 0;
  for (const engine::DrawCommand& c : engine::RenderSystem::lastFrame().commands())
    if (c.kind == engine::DrawCommand::Kind::Rect && c.owner == "CardBackEmblem") {
      ++backs;
      if (c.rect.sprite.rfind(std::string(Art::LIBRARY) + "/", 0) != 0 && !Art::LibraryFolder().empty())
        faults.push_back("a card back without the library's emblem: " + c.rect.sprite);
    }
  for (HeroVisual* hero : scene.enemy.hero) {
    if (!hero || !hero->handVis) continue;
    for (engine::GameObject* card : hero->handVis->CardsInHand) {
      ++hidden;
      OneCardManager* view = HandVisual::ViewOf(card);
      if (view && view->CardFront && view->CardFront->activeInHierarchy())
        faults.push_back("an enemy card shows its front: " + (view->NameText ? view->NameText->text() : std::string()));
    }
  }
  EXPECT_GE(hidden, 1) << "the enemy holds no card";
  EXPECT_EQ(backs, hidden) << "every face-down card draws one back";

  // The indicators: every hero's health, every local hero's action points, the end-turn button.
  for (BattleSide* side : {&scene.local, &scene.enemy})
    for (HeroVisual* hero : side->hero) {
      if (!hero || !hero->heroAsset) continue;
      if (!hero->view.HealthText || !Find(texts, hero->view.HealthText->text()))
        faults.push_back("no health shown for " + hero->heroAsset->name);
      if (side == &scene.local && (!hero->view.HeroAPText || !Find(texts, hero->view.HeroAPText->text())))
        faults.push_back("no action points shown for " + hero->heroAsset->name);
    }
  UIGauntletPreviewCard* previewCard = scene.gauntlet ? UIGauntletPreviewCard::Instance() : nullptr;
  ASSERT_TRUE(previewCard);
  engine::GameObject* statusLabel = scene.gauntlet->_statusEffectLabelText;
  ASSERT_TRUE(statusLabel);
  // The menu bar's battle bar: the End Turn button, and each hero's panel with its piles.
  UIGauntletMenuBar* bar = UIGauntletMenuBar::Instance();
  ASSERT_TRUE(bar);
  EXPECT_TRUE(bar->EndTurnShown());
  EXPECT_TRUE(bar->BattleBarShown());
  EXPECT_FALSE(bar->ExplorationBarShown());
  if (!Find(texts, Localizer::Get(EndTurnButtonVisual::PLAYER_TURN_KEY))) faults.push_back("no End Turn button shown");
  for (int i = 0; i < 3; ++i) {
    HeroVisual* hero = scene.local.hero[i];
    if (!hero || !hero->heroDeck) continue;
    UIGauntletHeroMini* panel = bar->HeroMini(i);
    const std::string piles =
        std::to_string(hero->heroDeck->DrawPileSize()) + " / " + std::to_string(hero->heroDeck->DiscardPileSize());
    if (!panel || panel->Hero() != hero || !panel->_drawDiscardPile->activeInHierarchy() ||
        panel->_drawPileText->text() + " / " + panel->_discardPileText->text() != piles)
      faults.push_back("no piles shown on the panel of " + hero->heroAsset->name + ": " + piles);
  }

  EXPECT_TRUE(faults.empty()) << Name(size) << ":\n" << ::testing::PrintToString(faults);

  // Hovering a hand card shows it larger, whole on the screen, its text larger than in the hand.
  HeroVisual* seer = scene.local.hero[1];
  ASSERT_TRUE(seer && seer->handVis && !seer->handVis->CardsInHand.empty());
  OneCardManager* hovered = HandVisual::ViewOf(seer->handVis->CardsInHand[0]);
  ASSERT_TRUE(hovered && hovered->descBox1);
  const DrawnText* before = Find(texts, hovered->descBox1->text());
  ASSERT_TRUE(before);
  engine::ScriptedInput::Move(ScreenOf(seer->handVis->CardsInHand[0]->transform()->position()));
  Frames(20);
  const std::vector<DrawnText> hoverTexts = Texts();
  const DrawnText* large = Find(hoverTexts, hovered->descBox1->text());
  ASSERT_TRUE(large) << "the hovered card's text is gone";
  EXPECT_GT(large->size, before->size * 1.3f);
  for (const engine::Rect& r : large->lines) {
    EXPECT_GE(r.y, 0);
    EXPECT_LE(r.yMax(), static_cast<float>(size.height) + 0.5f);
  }

  // The preview card beside the board shows the hovered card's name, cost and computed text, and
  // its keyword tooltips; its texts and its tooltips' overlap nothing of their own, none is cut.
  ASSERT_TRUE(previewCard->Shown()) << "no preview card for the hovered card";
  EXPECT_EQ(previewCard->Asset(), hovered->cardAsset);
  std::vector<std::string> overlay;
  for (engine::Text* part : {previewCard->_name, previewCard->_cost, previewCard->_text}) {
    ASSERT_TRUE(part);
    const DrawnText* drawn = Find(hoverTexts, part->text(), part->gameObject()->name);
    EXPECT_TRUE(drawn) << "the preview card's " << part->gameObject()->name << " is not drawn";
    if (drawn && size.readable && drawn->size < 14.0f) overlay.push_back("too small: " + drawn->text);
  }
  EXPECT_EQ(previewCard->_text->text(), hovered->descBox1->text()) << "the preview's numbers differ from the card's";
  int tips = 0;
  for (TooltipBoxVisual* tip : previewCard->_tips->ShownTips()) {
    ++tips;
    EXPECT_TRUE(Find(hoverTexts, tip->_descText->text())) << "a tooltip is not drawn: " << tip->_descText->text();
  }
  EXPECT_GE(tips, 1) << "the hovered card explains none of its keywords";
  std::vector<DrawnText> preview;
  for (const DrawnText& d : hoverTexts)
    if (d.owner.rfind("Preview", 0) == 0 || d.owner == "TooltipDesc") preview.push_back(d);
  const std::vector<std::string> previewFaults =
      test_support::TextFaults(preview, 0, static_cast<float>(size.width), static_cast<float>(size.height));
  overlay.insert(overlay.end(), previewFaults.begin(), previewFaults.end());
  EXPECT_TRUE(overlay.empty()) << Name(size) << ":\n" << ::testing::PrintToString(overlay);

  // The preview and its tooltips stand over the board and the bar's hero panels they reach
  // across: the panels' piles are drawn before the preview, and nothing drawn after it covers
  // the card or a tooltip.
  const auto& commands = engine::RenderSystem::lastFrame().commands();
  std::vector<std::string> tipTexts;
  for (TooltipBoxVisual* tip : previewCard->_tips->ShownTips()) tipTexts.push_back(tip->_descText->text());
  size_t first = commands.size(), last = 0;
  for (size_t i = 0; i < commands.size(); ++i) {
    const engine::DrawCommand& c = commands[i];
    if (first == commands.size() && c.kind == engine::DrawCommand::Kind::Rect && c.owner == previewCard->_card->name)
      first = i;
    if (first < i && c.kind == engine::DrawCommand::Kind::Text && c.owner == "TooltipDesc" &&
        std::find(tipTexts.begin(), tipTexts.end(), c.text.text) != tipTexts.end())
      last = i;
  }
  ASSERT_LT(first, commands.size()) << "the preview card draws no frame";
  ASSERT_GT(last, first) << "the preview's tooltips are not drawn after its card";
  std::vector<engine::Rect> previewRects;
  for (size_t i = first; i <= last; ++i)
    if (commands[i].kind == engine::DrawCommand::Kind::Rect &&
        (commands[i].owner == previewCard->_card->name || commands[i].owner == "TooltipBox"))
      previewRects.push_back(commands[i].rect.rect);
  std::vector<std::string> covers;
  for (size_t i = last + 1; i < commands.size(); ++i) {
    const engine::DrawCommand& c = commands[i];
    const bool rect = c.kind == engine::DrawCommand::Kind::Rect, text = c.kind == engine::DrawCommand::Kind::Text;
    if ((!rect || c.rect.color.a <= 0.05f) && (!text || c.text.text.empty() || c.text.color.a <= 0.05f)) continue;
    const engine::Rect r = rect ? c.rect.rect : c.text.rect;
    for (const engine::Rect& p : previewRects)
      if (r.x < p.xMax() && p.x < r.xMax() && r.y < p.y + p.height && p.y < r.y + r.height) {
        covers.push_back(c.owner + (text ? " \"" + c.text.text + "\"" : std::string()));
        break;
      }
  }
  EXPECT_EQ(covers, std::vector<std::string>{}) << Name(size) << ": drawn over the hover preview";
  int piles = 0;
  for (size_t k = 0; k < commands.size(); ++k)
    if (commands[k].kind == engine::DrawCommand::Kind::Rect &&
        (commands[k].owner == "DrawPile" || commands[k].owner == "DiscardPile")) {
      ++piles;
      EXPECT_LT(k, first) << "a hero panel's " << commands[k].owner << " is drawn over the hover preview";
    }
  EXPECT_GE(piles, 2) << "no hero panel shows its piles";
  display.Keep("first_battle_hover_" + Name(size));

  // A status label over a hero: whole on the screen, its text not cut.
  engine::ScriptedInput::Move({0, 0});
  Frames(5);
  EXPECT_FALSE(previewCard->Shown()) << "the preview card stayed after the pointer left";
  HeroVisual* bearer = scene.enemy.hero[0] ? scene.enemy.hero[0] : scene.enemy.hero[1];
  ASSERT_TRUE(bearer);
  BattleRunHooks::Current().StatusEffectLabel(bearer->transform()->position(),
                                              board_views::StatusDescription(StatusType::Burn));
  Frames(2);
  ASSERT_TRUE(statusLabel->activeInHierarchy());
  const std::vector<DrawnText> labelTexts = Texts();
  const DrawnText* label = Find(labelTexts, statusLabel->GetComponent<engine::Text>()->text());
  ASSERT_TRUE(label) << "the status label is not drawn";
  EXPECT_FALSE(label->truncated) << label->text;
  EXPECT_EQ(label->text.find("{0}"), std::string::npos);
  for (const engine::Rect& r : label->lines) {
    EXPECT_GE(r.x, 0);
    EXPECT_GE(r.y, 0);
    EXPECT_LE(r.xMax(), static_cast<float>(size.width) + 0.5f);
  }
  BattleRunHooks::Current().StatusEffectLabel(bearer->transform()->position(), "");
  EXPECT_FALSE(statusLabel->activeInHierarchy());

  // Every picture the battle drew (the arrows' lines, the status icons in the intents' texts)
  // was found: the renderer stood in for no missing file.
  std::vector<std::string> missing;
  for (const auto& [type, message] : logs)
    if (message.find("render: image") != std::string::npos) missing.push_back(message);
  EXPECT_EQ(missing, std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Sizes, BattleScreenTest,
                         ::testing::Values(ScreenSize{1280, 720, true}, ScreenSize{1920, 1080, true},
                                           ScreenSize{2340, 1080, true}, ScreenSize{1024, 576, false}),
                         [](const ::testing::TestParamInfo<ScreenSize>& info) { return Name(info.param); });

}  // namespace
}  // namespace battle_screen_test
