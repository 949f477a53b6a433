#pragma once
// The two essence popups of the map.
//
// UIGauntletEssenceAPPopup gives the squad one of three rewards: an action-point boon for one hero
// (shown for a hero still below its maximum action points per turn), a boon of one more opening
// card for one hero (shown for a hero below its maximum opening cards), or a heal of every hero.
// The reward's token flies to the menu bar and the popup fades out and closes; it takes one reward
// only. A boon the hero's deck would refuse is not offered. No node kind opens it: Queue puts one
// in the map's popup queue, with the tier of the gem that pays for it.
//
// UIGauntletEssenceUnlockPopup announces the essence gem of a tier the squad took from the
// super-elite it destroyed last. Opened for an EssenceUnlock node without a tier, the gem is of the
// run's stage (common early on, then rare, then epic: the roll table's difficulty of the run's
// progress). Its OK (or Close_Window) sends the gem to the menu bar's essence icon of its tier,
// fades the popup out and queues the essence reward that the gem buys.

#include <array>
#include <memory>
#include <string>

#include "foundation/assets/hero_asset.h"
#include "ui/popups/popup_queue.h"

class ArtifactAsset;
class UIGauntletHeroMini;
enum class MenuBarLocation : int;
namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace engine

class UIGauntletEssenceAPPopup : public BasePopup {
 public:
  static constexpr float FADE_IN_SECS = 0.5f, FADE_OUT_SECS = 1.0f;
  // The boons' content (the action point and the opening card).
  static constexpr const char* AP_BOON = "Artifacts/Essence/Essence of Action";
  static constexpr const char* REDRAW_BOON = "Artifacts/Essence/Essence of Foresight";

  static UIGauntletEssenceAPPopup* Build(engine::Transform* parent, const std::string& name);
  // A new popup put in the map's popup queue for the current node, paid for by a gem of that tier;
  // null without a queue.
  static UIGauntletEssenceAPPopup* Queue(HeroDifficulty essenceUnlocked = HeroDifficulty::None);

  // heroNum 1 to 3: the squad hero in that lane order.
  void OnClick_AP(int heroNum);
  void OnClick_Redraw(int heroNum);
  void OnClick_Heal();
  void ClosePopup();
  void KeyboardCommand(KeyboardShortcuts::Commands) override {}

  bool SelectionMade() const { return _selectionMade; }
  HeroDifficulty EssenceUnlocked() const { return _essenceUnlocked; }

  engine::Image* _popupBG = nullptr;
  engine::CanvasGroup* _cg = nullptr;
  engine::Text* _healText = nullptr;
  engine::GameObject *_apFlyToMenu = nullptr, *_cardFlyToMenu = nullptr, *_healFlyToMenu = nullptr;
  std::shared_ptr<ArtifactAsset> _apBoon, _redrawBoon;
  std::array<UIGauntletHeroMini*, 3> _heroMinis{};
  std::array<engine::Text*, 3> _heroTxt{}, _heroRedrawTxt{};
  std::array<engine::GameObject*, 3> _heroAPGroup{}, _heroRedrawGroup{};

 protected:
  void OnShown() override;

 private:
  // Equips a copy of the boon on the hero of heroNum and flies the token to its panel; false (and
  // logged) when nothing was equipped.
  bool GiveBoon(const std::shared_ptr<ArtifactAsset>& boon, engine::GameObject* token, int heroNum);

  bool _selectionMade = false, _shownOnce = false;
  HeroDifficulty _essenceUnlocked = HeroDifficulty::None;
};

class UIGauntletEssenceUnlockPopup : public BasePopup {
 public:
  static constexpr float FADE_IN_SECS = 0.5f, FADE_OUT_SECS = 1.0f;
  static constexpr const char* SOUND = "event:/SFX/ui/map/ui_shardsFallFromSky";
  static constexpr const char* BODY = "You've trapped the <b>Essence</b> from <b>{0}</b> into an <b>Essence Gem</b>.";
  static constexpr const char* NO_NAME = "The Super Elite";

  static UIGauntletEssenceUnlockPopup* Build(engine::Transform* parent, const std::string& name);

  // Shows the gem of the tier (Easy common, Normal rare, Difficult epic, Boss legendary; Hardcore
  // and None show none and keep the title) and names the super-elite it came from.
  void InitGem(HeroDifficulty essenceUnlocked);
  void OnClick_Close();
  void KeyboardCommand(KeyboardShortcuts::Commands cmd) override;

  HeroDifficulty EssenceUnlocked() const { return _essenceUnlocked; }
  // The menu bar icon the gem flies to.
  MenuBarLocation GemLocation() const;

  engine::CanvasGroup* _cg = nullptr;
  engine::GameObject* _essenceGemFlyToMenu = nullptr;
  engine::GameObject *_commonEssence = nullptr, *_rareEssence = nullptr, *_epicEssence = nullptr,
                     *_legendaryEssence = nullptr;
  engine::Button* _okBtn = nullptr;

 protected:
  void OnShown() override;

 private:
  HeroDifficulty _essenceUnlocked = HeroDifficulty::None;
  bool _gemSet = false, _shownOnce = false, _closing = false;
};
