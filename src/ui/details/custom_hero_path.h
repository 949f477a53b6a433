#pragma once
// The editor of a hero's custom path, a panel of the hero page. The custom path
// is a build the player composes from the hero's authored paths: its ultimate
// from their ultimates, and each of its entries A to D from the cards that
// stand at that place in them (a card standing there in two paths is offered
// twice). Each place opens the pick-one card list; a pick changes the path in
// memory and the place's card at once, keeping the entry's count. Save stores
// the path in the hero's roster row and makes it the hero's current path, tells
// the page, and closes; there is no cancel, and the next opening reads the
// roster's custom path again.
//
// A place picked from an empty list (a hero without authored paths) keeps the
// card it had, since the stored path needs a card for every place.

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/object.h"

class ArtifactAsset;
class CardAsset;
class HeroAsset;
class HeroPathAsset;
class UICard;
class UICardPicker;
namespace engine {
class Text;
class Transform;
}  // namespace engine

class UICustomHeroPath : public engine::Component {
 public:
  using Callback = std::function<void(const std::shared_ptr<HeroPathAsset>&)>;
  using CardList = std::vector<std::shared_ptr<CardAsset>>;
  // The places of the path, in the order of their card widgets.
  enum Place { Heirloom = 0, Ultimate = 1, A = 2, B = 3, C = 4, D = 5 };

  // The hidden panel under parent (drawn over it, with its own backdrop).
  static UICustomHeroPath* Create(engine::Transform* parent);

  void Show(const std::shared_ptr<HeroAsset>& hero, Callback callback);
  void OnUltimate_Clicked() { Pick(Ultimate); }
  void OnA_Clicked() { Pick(A); }
  void OnB_Clicked() { Pick(B); }
  void OnC_Clicked() { Pick(C); }
  void OnD_Clicked() { Pick(D); }
  void OnSave_Clicked();
  // The heirloom has no choice of its own here.
  void OnHeirloom_Clicked() {}
  void ShowArtifactPicker(const std::vector<std::shared_ptr<ArtifactAsset>>&, UICard*) {}

  bool Shown() const { return gameObject()->activeSelf(); }
  const std::shared_ptr<HeroPathAsset>& Path() const { return _path; }
  // The candidates of a place (none for the heirloom).
  const CardList& Candidates(Place place) const;

  engine::Text* _heroNameLbl = nullptr;
  std::array<UICard*, 6> _cards{};
  engine::Ref<UICardPicker> _picker;

 private:
  void Pick(Place place);
  void Chosen(Place place, const std::shared_ptr<CardAsset>& card);
  void LoadPlace(Place place, const std::shared_ptr<CardAsset>& card);
  std::shared_ptr<HeroAsset> _hero;
  std::shared_ptr<HeroPathAsset> _path;
  Callback _callback;
  CardList _ultimateList, _aCards, _bCards, _cCards, _dCards;
  std::vector<std::shared_ptr<ArtifactAsset>> _heirloomList;
};
