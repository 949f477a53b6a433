#pragma once
// The one card widget the screens draw a card with (rewards, shops, the backpack, the deck dialogs,
// the previews, the collection): an ability card, an artifact (which may carry an ability as its
// active card) or a hero's passive card. Besides drawing it keeps the card's shop price, its
// New/Used/Broken status, the row of squad portraits, the secondary card shown beside it, and the
// pointer input of a card (clicks, press-and-hold, dragging). Every card text is formatted by the
// presentation registry; the widget only decides which text, icon, border and colour go where.
//
// In a run scene (the battle manager and the run manager exist) the portraits follow the squad and
// the prices the run's blessings; in the front end neither exists and those steps are skipped.
// The rules text is written at the card's size and, when it would run out of its box, smaller (down
// to a legible minimum) until it fits.
// Every part is optional: a part the object lacks is skipped, so a card template may leave any out.
// Create builds the game's own card: 180 x 252 units at scale 1, each part named as it is here.
//
// A right click in a run scene opens the run's item details (item_details.h). A drag that ends on
// the backpack's deck equips the card there through the backpack's rules; a merchant's card
// dragged onto one of its carts goes into that cart (merchant_popup.h). A press held with the first
// touch or the middle button fills the run's hold ring (the screen stack's in the front end); once
// it is full the run's item details open on the card (the shell's item-details panel in the front
// end), and the release that ends such a hold selects nothing.

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/ui/event_data.h"

class ArtifactAsset;
class CardAsset;
class CardRarityGlowVisual;
class HeroAsset;
class HeroVisual;
class Player;
class StatusEffectIconCardVisual;
class UIGauntletBackpack;
class UIGauntletMerchantPopup;
namespace Artifact {
enum class Rarity : int;
}
namespace engine {
class Image;
class Text;
class Transform;
}  // namespace engine

class UICard : public engine::Component,
               public engine::IPointerClickHandler,
               public engine::IPointerDownHandler,
               public engine::IPointerUpHandler,
               public engine::IBeginDragHandler,
               public engine::IDragHandler,
               public engine::IEndDragHandler {
 public:
  // The portraits holder's local height: under the card, or flipped above it.
  static constexpr float PORTRAITS_NORMAL_Y = -227;
  static constexpr float PORTRAITS_FLIPPED_Y = 280;
  // The size of the game's own card at scale 1.
  static constexpr engine::Vector2 SIZE{180, 252};
  // The range icons, in the order of the _rangeIcons array.
  enum RangeIcon { Melee = 0, Ranged = 1, Adjacent = 2, Support = 3, Self = 4, MinionIcon = 5 };
  // The rules text: its box on the face, the size it is written at and the smallest it shrinks
  // to so that a long text stays inside the box (legible on every screen that shows a card at
  // its own size or larger), in steps of half a unit. The box keeps DESCRIPTION_MARGIN clear of
  // the border's inner edge on either side, so a line the width of the face does not touch it;
  // the minimum is low enough that the longest shipped texts fit inside the margin. A text that
  // would not fit it even then has the panel's full width (DESCRIPTION_WIDE_BOX) rather than be
  // cut.
  static constexpr float DESCRIPTION_MARGIN = 6;
  static constexpr engine::Vector2 DESCRIPTION_BOX{SIZE.x - 10 - 2 * DESCRIPTION_MARGIN, 100};
  static constexpr engine::Vector2 DESCRIPTION_WIDE_BOX{SIZE.x - 10, DESCRIPTION_BOX.y};
  static constexpr float DESCRIPTION_SIZE = 14;
  static constexpr float DESCRIPTION_MIN_SIZE = 11;
  static constexpr float FIT_STEP = 0.5f;
  // The rows of the face: the type line with the range and area icons, and the bottom row of
  // status icons, the delayed-cast marker and a minion's attack and health.
  static constexpr float TYPE_ROW_Y = 9;
  static constexpr float BOTTOM_ROW_Y = -111;
  // The darkened look's colours.
  static constexpr engine::Color DARK{0.5f, 0.5f, 0.5f, 1};
  static constexpr engine::Color RED{0.8f, 0, 0, 1};
  // The equip buttons' row stands this far under the portraits.
  static constexpr float EQUIP_ROW_GAP = 50;
  // A card dropped on an object with this tag (inside the backpack) is equipped on its deck.
  static constexpr const char* BACKPACK_DROP_TAG = "Artifact1";

  // Builds the game's own card widget under parent (hidden parts as a freshly loaded card has).
  static UICard* Create(engine::Transform* parent, const std::string& name = "UICard");

  // ---- state ----
  std::shared_ptr<CardAsset> Card;
  std::shared_ptr<ArtifactAsset> ArtifactCard;
  int Cost = 0;
  bool Sale = false, Exotic = false;
  bool New = false, Used = false, Broken = false;
  bool InMerchantSellCart = false;
  // The merchant screen that shows the card, or none: its drags end on the merchant's carts.
  engine::Ref<UIGauntletMerchantPopup> Merchant;
  bool DraggingEnabled = false;
  bool ShowPreview = true;
  bool Flippable = false;

  // ---- parts (each optional) ----
  engine::Image *_portraitImg = nullptr, *_schoolIcon = nullptr, *_rarityIcon = nullptr, *_borderImg = nullptr,
                *_highlightImg = nullptr, *_aoeIcon = nullptr;
  engine::Text *_nameLbl = nullptr, *_descLbl = nullptr, *_typeLbl = nullptr, *_ownedLbl = nullptr,
               *_heroNeutralLbl = nullptr, *_statusLbl = nullptr, *_offenseLbl = nullptr;
  CardRarityGlowVisual* _glow = nullptr;
  engine::GameObject* _apGroup = nullptr;
  engine::Text* _apLbl = nullptr;
  engine::GameObject *_apOrbBlue = nullptr, *_apOrbOrange = nullptr;
  // Its parent object is the delayed-cast marker.
  engine::Text* _castTimeLbl = nullptr;
  StatusEffectIconCardVisual *_statusIconA = nullptr, *_statusIconB = nullptr;
  std::array<engine::GameObject*, 6> _rangeIcons{};
  std::vector<engine::Image*> _darkenImages;
  std::vector<engine::Text*> _darkenLabels;
  engine::GameObject* _classIconHolder = nullptr;
  engine::GameObject* _portraitsHolder = nullptr;
  float _portraitsNormalY = PORTRAITS_NORMAL_Y, _portraitsFlippedY = PORTRAITS_FLIPPED_Y;
  // Each portrait's frame is its grandparent: what is shown or hidden.
  std::array<engine::Image*, 3> _heroPortraits{};
  std::array<engine::GameObject*, 3> _equipBtns{}, _equippedRings{}, _cantEquip{};
  std::array<engine::Image*, 3> _equipPortraits{};
  std::array<engine::Image*, 3> _cantEquipPortraits{};  // the refused hero's face under its cover
  engine::GameObject* _equippedHeroGO = nullptr;
  engine::Image* _equippedHeroImg = nullptr;
  engine::GameObject *_minionAttackGroup = nullptr, *_minionHealthGroup = nullptr;
  engine::Text *_minionAttackLbl = nullptr, *_minionHealthLbl = nullptr;
  // Whether a secondary card can be made, and where it stands.
  bool _secondaryCardTemplate = false;
  engine::Transform* _secondaryCardLocation = nullptr;
  engine::GameObject *_front = nullptr, *_back = nullptr;

  // ---- loading (each may be called again on the same widget) ----
  void Load(const std::shared_ptr<CardAsset>& card, engine::Transform* parent, bool allowClick,
            const std::shared_ptr<ArtifactAsset>& artifactCard = nullptr, bool isBackpack = false,
            bool flipPortraits = false, bool forRewards = false, bool forMerchant = false,
            bool showSecondaryCard = false, bool useHeroStats = false, HeroVisual* hero = nullptr,
            Player* owner = nullptr);
  void LoadArtifactAsset(const std::shared_ptr<ArtifactAsset>& artifactCard, engine::Transform* parent, bool allowClick,
                         bool isTavern = false, bool isBackpack = false, bool showHeroPortraits = false,
                         bool showAllPortraits = false, bool forRewards = false, bool boon = false,
                         bool showSecondaryCard = false, bool useHeroStats = false, HeroVisual* hero = nullptr,
                         Player* owner = nullptr, bool injury = false, bool bane = false);
  void LoadPassive(const std::shared_ptr<CardAsset>& card, engine::Transform* parent, bool allowClick,
                   bool showSecondaryCard = false);

  // ---- look and status ----
  void BrightenCard(bool showGlow);
  void DarkenCard();
  void RedCard();
  void HighlightCard(bool on);
  void ToggleCardGlows(bool on);
  void ShowOwnedLlb(const std::string& text, bool show);
  void ShowTypeLabel();
  void RefreshAPCosts();
  void UpdateCardStatus();
  void MarkCardAsNew(bool newCard);
  void MarkCardAsUsed();
  void ResetCardStatus();
  void SetEquippedHero(const HeroAsset& hero);
  void ToggleHeroPortraits(bool on, bool allPortraits, bool classFiltered);
  // The backpack's equip buttons (outside the tutorial): one per squad hero, shown when the
  // backpack would take the card for that hero, else that hero's can't-equip cover.
  void ToggleEquipButtons(bool on);
  void ShowEquippableStatus();
  // Moves the card onto hero 1 to 3's deck (out of any deck that held it), through the backpack.
  void OnClick_EquipCardNow(int heroNum);
  void CreateFanfareExplosion();
  void FlipCardToBack();
  void FlipCardToFront();

  // ---- input ----
  void OnClicked(engine::PointerEventData& e);
  // Outside a run: the card, then the artifact, on the shell's item-details panel (the panel the
  // widget stands in, when it stands in one). A card of Hero rarity shows as its artifact.
  void ShowCollectionCard();
  void OnPressHold(engine::PointerEventData& e);
  void OnReleaseHold(engine::PointerEventData& e);
  void OnStartDrag(engine::PointerEventData& e);
  void OnDrag(engine::PointerEventData& e) override;
  void OnEndDrag(engine::PointerEventData& e) override;
  void OnPointerClick(engine::PointerEventData& e) override { OnClicked(e); }
  void OnPointerDown(engine::PointerEventData& e) override { OnPressHold(e); }
  void OnPointerUp(engine::PointerEventData& e) override { OnReleaseHold(e); }
  void OnBeginDrag(engine::PointerEventData& e) override { OnStartDrag(e); }
  // What a click of the card does besides the widget's own rules (a pick panel selects it).
  std::function<void()> OnSelected;

  // ---- what shows, for screens and tests ----
  bool GlowShown() const { return _glowShown; }
  // The darkened (or red) look is on: the card cannot be had.
  bool Darkened() const { return _darkened; }
  bool Highlighted() const;
  bool Dragging() const { return _dragging; }
  bool HoldingTouch() const { return _holdingTouch; }
  UICard* SecondaryCard() const { return _secondaryCard.get(); }
  // A frame of the squad portraits is shown (0..2).
  bool PortraitFrameShown(int i) const;
  // The portraits holder's local height.
  float PortraitsHeight() const;
  // The range icon shown, or -1.
  int ShownRangeIcon() const;

  // ---- the rules of the card's look, on their own ----
  // The shop price of a rarity with the four costs given (Common, Rare, Epic, Legendary and
  // Heirloom); other rarities keep the old price; the charisma blessing takes a fifth off.
  static int PriceOf(Artifact::Rarity rarity, const std::array<int, 4>& costs, int oldCost, bool charisma);
  // A shop price in the current run: a fifth off while the squad holds the charisma blessing.
  static int RunPrice(int cost);
  // One of the card's effect classes pays per AP: its cost reads "X".
  static bool APCostX(const CardAsset& card);
  // The range icon of a card's range type, or -1 for none.
  static int RangeIconOf(const CardAsset& card);
  // The name colour's registry key of an asset name: upgraded ("+"), super-elite (ending "X") or
  // none ("" for white).
  static std::string NameColorKey(const std::string& assetName);
  // The label's text laid out at that size fits its box (the engine's text layout, wrapped at the
  // box's width: no line wider, the lines no higher).
  static bool TextFits(const engine::Text& label, float size);
  // The largest size from maxSize down to minSize, in FIT_STEP steps, at which the label's text
  // fits its box; minSize when none does.
  static float FitFontSize(const engine::Text& label, float maxSize, float minSize);

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  // The loads' shared steps.
  // The card's picture: its skin's when it has one.
  void SetPortrait(const CardAsset& card);
  void ShowGlowFor(Artifact::Rarity rarity, bool injury);
  void HideGlow();
  void SetDelayedCastMarker(bool on);
  void SetPortraitsHeight(bool flipped);
  void LightSquadFrames(bool classOnly);
  void ShowSecondary(const std::shared_ptr<CardAsset>& card, bool show, bool useHeroStats, HeroVisual* hero,
                     Player* owner);
  void SetRangeIcon(int icon);
  void SetAPLabel(const CardAsset& card);
  void SetStatusIcons(const CardAsset* card);
  void SetName(const std::string& text, const std::string& assetName, bool superElite);
  void SetDescription(const std::string& text);
  engine::GameObject* PortraitFrame(int i) const;
  static bool InRunScene();
  // The backpack whose drop area lies under the screen point, or none.
  static UIGauntletBackpack* DropTarget(const engine::Vector2& at);
  // Whether an object with the tag lies under the screen point.
  static bool TagUnder(const engine::Vector2& at, const char* tag);
  engine::Routine HoldCO();
  engine::Routine FlipToFrontCO();

  engine::Ref<engine::GameObject> _parent;
  bool _allowClick = false, _isTavern = false;
  bool _useHeroStats = false;
  engine::Ref<HeroVisual> _currentHero;
  engine::Ref<Player> _owner;
  bool _holdingTouch = false, _dragging = false;
  engine::Ref<engine::GameObject> _oldParent;
  int _childIndex = 0;
  // Where the card stood in its row when its drag began: a card that goes back to its row goes
  // back there (a row laid out by hand has no layout to put it back).
  engine::Vector2 _dragStartAt;
  engine::Ref<engine::GameObject> _tempGO;
  engine::Ref<UICard> _secondaryCard;
  bool _glowShown = false;
  bool _darkened = false;
  bool _portraitsSet = false;
  // The description label's own size (the largest a fit may use), read at the first load.
  float _descMaxSize = 0;
  engine::RoutineHandle _holdCO, _flipCO;
};
