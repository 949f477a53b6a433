#pragma once
// The card-upgrade picker: a number of upgrade shards, each of a rarity, and the squad's abilities
// that can still be upgraded. The player picks a shard, then (in the card list) a card the shard is
// strong enough for: a card of its rarity or lower, and any grey card. The card becomes its
// upgraded form where it is (on its hero or in the backpack) and the shard is used. When the last
// shard is used the picker ends: a town that opened it is paid once for its upgrade service, and
// the picker goes. A town's picker can be cancelled (no charge; unused shards are lost); one
// opened for nothing to pay for cannot, but it ends once no shard left has a card to upgrade.
// With a single shard the card list opens at once. In the card list the player may show only the
// cards one squad hero can carry (or all again), and the card under the pointer is shown beside
// the list in its upgraded form.
//
// Made fresh for every use (Open) and destroyed when done.

#include <memory>
#include <vector>

#include "engine/core/object.h"
#include "foundation/assets/asset_enums.h"
#include "ui/rewards/card_picker.h"

class ArtifactAsset;
class CardAsset;
class HeroAsset;
class UICard;
class UIGauntletVillagePopup;
namespace engine {
class Button;
class Image;
class Text;
class Transform;
}  // namespace engine

class UIShardPicker : public engine::Component {
 public:
  // The run's card upgrades (towns, and the rewards that upgrade cards): a new picker over the
  // map's popups with amount upgrades of the rarity (None: rolled per upgrade) for the town (null:
  // nothing is paid, no Cancel), shown. Null (logged) without a map screen.
  static UIShardPicker* Open(int amount, Artifact::Rarity rarity, UIGauntletVillagePopup* thisTown);
  // Builds the hidden picker (its own canvas) under parent.
  static UIShardPicker* Create(engine::Transform* parent);

  // Opens the picker with that many shards of the rarity (None: each shard's rarity rolled from
  // the roll table), for the town (null: nothing is paid and there is no Cancel).
  void Show(int numberOfShards, Artifact::Rarity specificRarity, UIGauntletVillagePopup* thisTown);
  void AddShard(Artifact::Rarity rarity);

  // A shard chosen: the card list opens with the cards it can upgrade.
  void OnShardClicked(int index);
  // The card list's OK: the chosen card is upgraded with the chosen shard, which is used either
  // way; none chosen changes nothing.
  void OnCardChosen(const std::shared_ptr<ArtifactAsset>& entry);
  // The card list's filters: every card, or those squad hero 0..2 can carry.
  void OnAll_Clicked();
  void OnHero_Clicked(int index);
  // Shows only the cards the hero can carry: a card of its class (or of any) that is not the card
  // of one other squad hero alone, and no hero-only card the hero's own cards do not hold.
  void FilterList(const HeroAsset& hero);
  // The pointer over a card of the list (on) or off it: the upgraded card's preview shows or goes.
  void OnCard_RollToggle(UICard* card, bool on);
  // The preview shows the card's upgraded form, or the card itself when it has none.
  void UpdatePreviewUpgradeCard(const std::shared_ptr<CardAsset>& card);
  UICard* Preview() const;
  bool PreviewShown() const;

  // Ends the picker, paying the town once for the upgrades made.
  void OnOk_Clicked();
  // Ends the picker without paying anything.
  void OnCancel_Clicked();

  // A shard of that rarity can upgrade the entry.
  static bool Offers(const ArtifactAsset& entry, Artifact::Rarity shard);
  // The cards the shard at index would offer, in order.
  std::vector<std::shared_ptr<ArtifactAsset>> CardsFor(int index) const;

  // The shards not used yet, in the order they were made.
  std::vector<Artifact::Rarity> Shards() const;
  engine::GameObject* ShardView(int index) const;
  int SelectedShard() const { return _selectedShard; }
  UICardPicker* CardPanel() const { return _cardPanel.get(); }
  int Upgrades() const { return _upgrades; }

  engine::Text* _titleLbl = nullptr;
  engine::Text* _hintLbl = nullptr;
  engine::Button* _okButton = nullptr;
  engine::Button* _cancelButton = nullptr;

 private:
  struct Shard {
    engine::Ref<engine::GameObject> view;
    Artifact::Rarity rarity;
  };
  void LayOutShards();
  // No shard left, or none of those left has a card to upgrade: the picker cannot go on.
  bool Spent() const;
  void Finish(bool pay);

  engine::GameObject* _content = nullptr;
  engine::GameObject* _shardHolder = nullptr;
  std::vector<Shard> _shards;
  int _selectedShard = -1;
  int _upgrades = 0;
  bool _forTown = false;
  bool _finished = false;
  engine::Ref<UIGauntletVillagePopup> _thisTown;
  engine::Ref<UICardPicker> _cardPanel;
  engine::Ref<UICard> _previewUpgradeCard;
  std::vector<engine::Image*> _heroImgs;
};
