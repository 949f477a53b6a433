#pragma once
// Emotes: the tiles of the emote list (dragged onto an emote slot, the slot takes the emote), the
// five emote slots whose choices are kept in the preferences ("Emote.One" to "Emote.Five"), and
// the battle's emote picker with its rows. A slot cleared shows "Unassigned" and keeps the id it
// stored last.

#include <memory>
#include <string>

#include "foundation/assets/hero_asset.h"
#include "foundation/settings/settings.h"
#include "ui/collection/roster_entries.h"

class UIEmoteSelector;

class UIEmoteEntry : public UIDraggableEntry {
 public:
  static constexpr engine::Vector2 SIZE{150, 150};
  static constexpr const char* DROP_TAG = "Emote";
  static UIEmoteEntry* Create(engine::Transform* parent);
  // One draggable tile per emote of the content, in a row centred at `at` under parent.
  static void LayOut(engine::Transform* parent, engine::Vector2 at);

  engine::Text* _name = nullptr;
  engine::Image *_image = nullptr, *_imageOwned = nullptr;
  engine::GameObject* _buyHolder = nullptr;

  void Load(const std::shared_ptr<EmoteAsset>& emote, bool owned);
  void ItemBought_Callback(bool purchased);
  const std::shared_ptr<EmoteAsset>& Emote() const { return _emote; }

  void OnClick(engine::PointerEventData&) override {}

 protected:
  std::string DragName() const override { return _emote ? _emote->name : std::string(); }
  void Dropped(engine::PointerEventData& e) override;

 private:
  std::shared_ptr<EmoteAsset> _emote;
};

class UIAssignEmote : public engine::Component {
 public:
  static constexpr engine::Vector2 SIZE{200, 180};
  // A slot tagged "Emote", showing the emote its preference names.
  static UIAssignEmote* Create(engine::Transform* parent, Settings::Emote::Spot spot);

  Settings::Emote::Spot Emote = Settings::Emote::Spot::One;
  engine::Image* _image = nullptr;
  engine::Text* _description = nullptr;
  std::string _unassignedImage;

  void Set(const std::shared_ptr<EmoteAsset>& emote);
  void Save();
  std::string EmoteID() const { return _emote ? _emote->ID : std::string(); }
  // The id the slot's preference holds.
  static std::string Stored(Settings::Emote::Spot spot);

 private:
  std::shared_ptr<EmoteAsset> _emote;
};

class UIEmoteSelector : public engine::Component {
 public:
  engine::Transform *_uiLocalEmotePos = nullptr, *_uiRemoteEmotePos = nullptr;

  void OnShowSelector_Clicked();
  void DisplayEmote(const std::string& id, bool isRemote, bool send);
  engine::Transform* GetParent(bool isRemote, EmoteAsset::DisplayType type) const;
};

class UIEmoteSelectorEntry : public engine::Component {
 public:
  engine::Text* _lbl = nullptr;
  engine::Image* _image = nullptr;
  std::string _unassignedImage;

  void Load(const std::shared_ptr<EmoteAsset>& emote, UIEmoteSelector* selector);
  void OnClicked();

 private:
  engine::Ref<UIEmoteSelector> _selector;
  std::shared_ptr<EmoteAsset> _emote;
};
