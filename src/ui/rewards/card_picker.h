#pragma once
// A pick-one list: the caller fills it with ability cards or artifacts (the card widget shows
// each), the player clicks one and confirms with OK, and the caller's action receives the chosen
// card or artifact. The list itself changes nothing of the run; whatever the choice grants is the
// caller's action. An empty list can be confirmed at once, and the action then receives none.
//
// Each show adds to what is listed; a caller that reuses the list clears it first. The actions stay
// until Clear, and OK calls only the first one set, card before artifact before consumable.
// A consumable list shows the squad's consumables as consumable cards.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "campaign/run/run_screens_rewards.h"
#include "engine/core/object.h"

class ArtifactAsset;
class CardAsset;
class GauntletItem;
class UICard;
class UIGauntletConsumableCard;
namespace engine {
class Button;
class Text;
class Transform;
}  // namespace engine

class UICardPicker : public engine::Component, public RunCardPicker {
 public:
  // Builds the hidden list (its own canvas, over the map's popups) under parent.
  static UICardPicker* Create(engine::Transform* parent);

  engine::Text* _titleLbl = nullptr;
  engine::GameObject* _listRoot = nullptr;
  engine::Button* _okBtn = nullptr;
  engine::Text* _okLbl = nullptr;
  engine::Button* _cancelBtn = nullptr;

  // Lists the cards; the action receives the one chosen.
  void ShowAbilities(const std::vector<std::shared_ptr<CardAsset>>& list,
                     std::function<void(std::shared_ptr<CardAsset>)> callback);
  // Lists the backpack's abilities that are not ultimates; the action receives the chosen artifact.
  void ShowAbilities(std::function<void(std::shared_ptr<ArtifactAsset>)> callback);
  // Lists the backpack's passive artifacts, boons and shard pieces left out.
  void ShowArtifacts(std::function<void(std::shared_ptr<ArtifactAsset>)> callback);
  void ShowArtifacts(const std::vector<std::shared_ptr<ArtifactAsset>>& list,
                     std::function<void(std::shared_ptr<ArtifactAsset>)> callback);
  // Lists the squad's consumables; the action receives the copy chosen.
  void ShowConsumables(std::function<void(std::shared_ptr<GauntletItem>)> callback);

  // An entry clicked: it is the chosen one, lit, every other darkened; OK can be pressed.
  void OnCard_Clicked(UICard* card);
  void OnPotion_Clicked(UIGauntletConsumableCard* card);
  // OK: the first action set receives the choice (none when nothing is chosen); the list hides.
  void OnClicked();
  // Shows a Cancel button beside OK: it hides the list and calls the action instead of OK's (a
  // caller whose choice may be refused sets it). Clear takes it away again.
  void SetCancel(std::function<void()> onCancel);
  void OnCancel_Clicked();
  // Drops the actions and the entries.
  void Clear();
  // RunCardPicker: each clears the list, then shows the consumables, the cards or the artifacts.
  void ChooseConsumable(std::function<void(std::shared_ptr<GauntletItem>)> chosen) override;
  void ChooseAbility(const std::vector<std::shared_ptr<CardAsset>>& cards,
                     std::function<void(std::shared_ptr<CardAsset>)> chosen) override;
  void ChooseArtifact(std::function<void(std::shared_ptr<ArtifactAsset>)> chosen) override;
  // The OK button's text.
  void SetOkLabel(const std::string& text);
  // Marks each entry with the squad hero whose deck holds its artifact.
  void MarkEquippedHeroes();
  // Lays the shown entries out again side by side (after some were hidden or shown).
  void LayOutEntries();

  bool Shown() const { return gameObject()->activeSelf(); }
  const std::vector<engine::Ref<UICard>>& Cards() const { return _cards; }
  UICard* Selected() const;
  const std::vector<engine::Ref<UIGauntletConsumableCard>>& Potions() const { return _potions; }
  UIGauntletConsumableCard* SelectedPotion() const;
  bool OkClickable() const;

 private:
  UICard* AddEntry();
  void Open();
  std::function<void(std::shared_ptr<CardAsset>)> _cardCallback;
  std::function<void(std::shared_ptr<ArtifactAsset>)> _artifactCallback;
  std::function<void(std::shared_ptr<GauntletItem>)> _potionCallback;
  std::function<void()> _cancelCallback;
  std::vector<engine::Ref<UICard>> _cards;
  engine::Ref<UICard> _selectedArtifact;
  std::vector<engine::Ref<UIGauntletConsumableCard>> _potions;
  engine::Ref<UIGauntletConsumableCard> _selectedPotion;
};
