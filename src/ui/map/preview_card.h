#pragma once
// The run's large preview card: the readable version of one ability card, shown while the player
// rests the pointer on a card of the battle (a hero's card, a summon, a targeting arrow, a status
// icon that carries a card, the enemy's card being cast, a hero's ultimate). It stands at the
// left edge of the screen, half way up, with the keyword tooltips of the card to its right. One
// object serves every card: the run reaches it as RunCardPreview, which the run scene registers
// it as. In the same place it shows one consumable as its item card, while the pointer rests on a
// quick slot.

#include <memory>

#include "campaign/run/run_screens_battle.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

class CardAsset;
class GauntletItem;
class HeroVisual;
class UIGauntletConsumableCard;
class TooltipVisual;
namespace engine {
class Image;
class Text;
class Transform;
}  // namespace engine

class UIGauntletPreviewCard : public engine::Component, public RunCardPreview {
 public:
  // Builds the preview (hidden) on a screen canvas of its own under parent.
  static UIGauntletPreviewCard* Create(engine::Transform* parent);
  // The screen registered with the run, or null.
  static UIGauntletPreviewCard* Instance() { return dynamic_cast<UIGauntletPreviewCard*>(RunCardPreview::Instance()); }
  // The template of one tooltip entry (a dark box TIP_WIDTH x TIP_HEIGHT with its text), made
  // known to the engine on first use; every enlarged card view lists its tips with it.
  static const char* TooltipTemplate();
  static constexpr float TIP_WIDTH = 290, TIP_HEIGHT = 74, TIP_GAP = 6;
  // Stacks the panel's shown entries downward from its top, in the order they were taken.
  static void StackTips(TooltipVisual& tips);

  // Loads the card as the hero would cast it (its numbers worked out for that hero and its side,
  // with stats when asked); without a hero the card's own numbers show. Without a card nothing is
  // loaded and the log says so.
  void SetPreviewCard(const std::shared_ptr<CardAsset>& card, HeroVisual* hero, bool showStats) override;
  // On shows the loaded card and its tooltips; off is ResetPreviewCard. The edge gradient and the
  // rarity glow belong to a look this preview does not have.
  void TogglePreviewCard(bool on, bool edgeGrad, bool showRarityGlow) override;
  // Drops the card and hides the preview.
  void ResetPreviewCard();

  // The card loaded, or null.
  const std::shared_ptr<CardAsset>& Asset() const override { return _asset; }
  bool Shown() const;

  // Shows the consumable on the item card (not upgraded, no minion card beside it); without an
  // item nothing is shown and the log says so.
  void SetPreviewItemCard(const std::shared_ptr<GauntletItem>& item);
  // On shows the item card, bright with its rarity glow when asked, else darkened; off is
  // ResetPreviewItemCard. The edge gradient belongs to a look this preview does not have.
  void TogglePreviewItemCard(bool on, bool edgeGrad, bool showRarityGlow) override;
  void ResetPreviewItemCard();
  const std::shared_ptr<GauntletItem>& Item() const { return _item; }
  bool ItemShown() const;
  // The item card the consumable shows on.
  UIGauntletConsumableCard* ItemCard() const { return _itemCard; }
  // The preview keeps its own place: a position asked for changes nothing.
  void SetCustomCardPosition(const engine::Vector3&) {}

  engine::GameObject* _card = nullptr;
  engine::Image* _frame = nullptr;
  engine::Image* _picture = nullptr;
  engine::Text* _name = nullptr;
  engine::Text* _cost = nullptr;
  engine::Text* _type = nullptr;
  engine::Text* _text = nullptr;
  TooltipVisual* _tips = nullptr;
  UIGauntletConsumableCard* _itemCard = nullptr;

 private:
  std::shared_ptr<CardAsset> _asset;
  std::shared_ptr<GauntletItem> _item;
};
