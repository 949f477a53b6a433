#pragma once
// The full version of a card while the pointer rests on its token (or a finger holds it): the
// card rises, its border lights, the run's preview card shows it (BattleRunHooks), and the hand
// input is told which card is hovered, which is what lets a drag start from that card. The card
// view is the OneCardManager among the token's parents; a running cast delay on the token shows
// the slots its hit covers. A preview starts on
// the pointer event itself; there is no waiting time.
//
// Small companions of the card token live here too: BetterCardRotation (face up or down),
// TrashVisual (a trash target for cards) and UpgradeTokenVisual (a side's minion upgrade
// tokens).

#include <memory>

#include "engine/core/kept_ref.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/ui/event_data.h"

class BetterCardRotation;
class CardAsset;
class CastDelay;
class HandVisual;
class HeroVisual;
class OneCardManager;
class Player;
class WhereIsTheCardOrSummon;
namespace engine {
class Image;
class ScrollRect;
class Text;
}  // namespace engine

class HoverPreview : public engine::Component,
                     public engine::IPointerEnterHandler,
                     public engine::IPointerExitHandler,
                     public engine::IPointerDownHandler,
                     public engine::IPointerClickHandler {
 public:
  // How far the hovered hand card's front rises, in board units: enough to clear the hand's row.
  static constexpr float RISE_Y = 1.2f;
  static constexpr float RISE_SECS = 0.1f;
  static constexpr float RISE_SCALE = 1.5f;
  static constexpr float POP_SECS = 0.2f;
  static constexpr float RESET_SECS = 0.1f;

  // Authored: whether this preview starts enabled.
  bool ActivateOnCreate = true;
  // Authored: a click released on the object does not start a preview.
  bool deckBuilder = false;
  engine::GameObject* HoverBorder = nullptr;
  // The token's parts, found when the preview starts (FindParts). They are held by handle and
  // read when used: one gone (a part taken off the token, a hand taken down) reads as none, and
  // is said once.
  engine::Ref<BetterCardRotation> CardRotation;
  engine::Ref<HandVisual> HandVis;
  // The preview being viewed, shared by all previews: the one that last loaded the preview card.
  static HoverPreview* currentlyViewing();
  engine::Vector3 _scaleUpSize{1.1f, 1.1f, 1.1f};
  engine::Vector3 _startingScale{1, 1, 1};
  bool CardLoaded = false;
  engine::Ref<WhereIsTheCardOrSummon> whereCard;
  engine::Ref<OneCardManager> ocm;
  engine::Ref<CastDelay> _cd;
  // The object's tag contains "Top": an enemy card.
  bool _enemyCard = false;

  // Shared by all previews: while false no preview starts. Turning it off also stops the
  // preview being viewed.
  static bool PreviewsAllowed() { return _PreviewsAllowed; }
  static void SetPreviewsAllowed(bool value);
  bool ThisPreviewEnabled() const { return _thisPreviewEnabled; }
  void SetThisPreviewEnabled(bool value);
  bool OverCollider = false;

  void StartPreview();
  void PreviewThisObject();
  void LoadGauntletPreviewCard();
  void StopThisPreview();
  // False while previews are not allowed; else whether any preview in the scene has the pointer
  // on it and is enabled.
  static bool PreviewingSomeCard();
  void PopScaleUp();
  void ResetScale();

  // Pointer events of the object's collider. Only the first touch (0) and the mouse pointer
  // (-1) count.
  void OnPointerEnter(engine::PointerEventData& data) override;
  void OnPointerExit(engine::PointerEventData& data) override;
  void OnPointerDown(engine::PointerEventData& data) override;
  // Released on the object it was pressed on.
  void OnPointerClick(engine::PointerEventData& data) override;

  // The parts found before the first frame, found now (for objects assembled in code).
  void FindParts();
  // Back to the start of a battle scene: previews allowed, nothing viewed.
  static void ResetShared();

 protected:
  void Awake() override;
  void Start() override;
  void LateUpdate() override;
  // Only a touch that ended stops the preview.
  uint64_t QuietFrames(const engine::FrameSpan& coming) const override;
  void OnDestroy() override;

 private:
  static void StopViewed();
  // A held part now; null for one never found and for one gone, which is logged the first time.
  template <class T>
  T* Held(const engine::Ref<T>& part, unsigned bit, const char* what);
  static bool _PreviewsAllowed;
  static engine::Ref<HoverPreview> _currentlyViewing;
  bool _thisPreviewEnabled = true;
  bool _partsFound = false;
  unsigned _goneLogged = 0;  // the held parts (by bit) already logged as gone
};

class BetterCardRotation : public engine::Component {
 public:
  engine::GameObject* CardFront = nullptr;
  engine::GameObject* CardBack = nullptr;
  engine::Transform* targetFacePoint = nullptr;
  engine::Component* col = nullptr;
  bool showingBack = false;

  // true shows the front and hides the back; false the other way round.
  void RotateCardToggle(bool facingPlayer);
};

// Hands the drag and scroll gestures that start on a list item over to the scrolling list that
// contains it, so the list scrolls when a card in it is dragged.
class PropogateDrag : public engine::Component,
                      public engine::IBeginDragHandler,
                      public engine::IDragHandler,
                      public engine::IEndDragHandler,
                      public engine::IInitializePotentialDragHandler,
                      public engine::IScrollHandler {
 public:
  engine::ScrollRect* ScrollView = nullptr;

  // Starts relaying the five gestures to ScrollView. Relaying is on or off, never doubled: the
  // screens that fill a list call this for items that already relay since their first frame, and
  // a gesture handed on twice would move the list twice as far.
  void Propogate();
  bool Relaying() const { return _relaying; }

  void OnBeginDrag(engine::PointerEventData& data) override;
  void OnDrag(engine::PointerEventData& data) override;
  void OnEndDrag(engine::PointerEventData& data) override;
  void OnInitializePotentialDrag(engine::PointerEventData& data) override;
  void OnScroll(engine::PointerEventData& data) override;

 protected:
  void Start() override;

 private:
  bool _relaying = false;
};

class TrashVisual : public engine::Component {
 public:
  engine::Image* TrashGradientImage = nullptr;
  engine::Image* TrashIconImage = nullptr;

  // The hero trashes the card whose id is found on the card object's parents.
  void TrashCard(engine::GameObject* card, HeroVisual* hero);
  void ToggleTrashVisuals(bool) {}
};

class UpgradeTokenVisual : public engine::Component {
 public:
  engine::KeptRef<Player> Owner;
  engine::Text* UpgradeTokenText = nullptr;
  int upgradeTokens = 0;

  // Adds to the counter and sets the owner side's minion upgrade tokens to the new count.
  void AddToken(engine::GameObject* tokenEarner, int tokensToAdd);
  void SpendToken(int amount);
  void UpdateUpgradeTokenText(int) {}
};
