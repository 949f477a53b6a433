#pragma once
// The view of one card. The same component serves the card token (the compact card that stands in
// a hero's hand, travels to the casting spot and carries the card's keyword behaviours; tokens are
// pooled by the hand) and the full card (the large readable card of the hover preview), told
// apart by IsCardToken.
//
// The view shows a CardAsset, or an ArtifactAsset whose active card supplies the card fields. It
// fills its parts from the asset, keeps the AP cost label in step with the card's current cost,
// and lights its border glow while the card can be played. Every part is optional: a part the
// object lacks is skipped. A full card with a tooltip panel (TooltipVisual) fills it with the
// entries of its card or artifact. A token carries its card's keyword behaviours
// (commands/card_keywords.h); the secondary card's widget (UICard) is not built yet.
//
// The view stays subscribed while its token is hidden in the pool; only a cost change waits for
// an active object: it is heard once for every view and handed to the views that are awake and
// active alone, since most views are tokens hidden in the hands' pools. The delayed cost refresh
// runs on the battle manager, so it still lands when the token is hidden in the meantime.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/kept_ref.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "foundation/events/event_subscription.h"

class ArtifactAsset;
class CardAsset;
class CardKeywordCombo;
class CardLogic;
class CardRarityGlowVisual;
class CastDelay;
class DragOnTarget;
class IDHolder;
class EventAPCostReset;
class EventCardAPCostChanged;
class EventCardPlayed;
class EventCardUpgraded;
class EventComboClosed;
class EventHeroMoved;
class GlobalSettings;
class HeroVisual;
class Player;
class TooltipVisual;
enum class ComboType : int;
namespace engine {
class Image;
class PointerEventData;
class Text;
}  // namespace engine

class OneCardManager : public engine::Component {
 public:
  // The colours the cost label takes.
  static constexpr engine::Color COST_WHITE{1, 1, 1, 1};
  static constexpr engine::Color COST_GREEN{0, 1, 0, 1};
  static constexpr engine::Color COST_BLACK{0, 0, 0, 1};

  ~OneCardManager() override;

  // ---- properties ----
  HeroVisual* HeroOwner() const;
  void SetHeroOwner(HeroVisual* hero);
  engine::GameObject* SecondCardGO() const { return _secondCardGO; }
  // The card's cast controller among its children (looked up again while none was found).
  ::CastDelay* CastDelay() const;
  // The card's targeting-arrow strategy among its children, found once and kept while it lives
  // (every draw of a pooled token asks for it).
  DragOnTarget* DragTip() const;
  // The id holder on the card's object, kept while it lives (the hand, the glows and every cost
  // change ask which card a view shows); a holder taken away for a new one is looked up again.
  IDHolder* IdHolder() const;
  // Set by the battle rules when the card is affordable and usable; an Unplayable asset never is.
  bool CanBePlayedNow() const;
  // Stores the value, recomputes the glow and mirrors the value on the preview copy.
  void SetCanBePlayedNow(bool value);
  // The asset is Unplayable or the card was marked unplayable.
  bool UnplayableCard() const;
  void SetUnplayableCard(bool value);

  // ---- operations ----
  // A token with an owner then asks its side to re-check the playable cards; a caller that asks
  // the side itself right after (in the same frame, where the last request stands for all) passes
  // recheckPlayable false.
  void ReadCardFromAsset(Player* owner, HeroVisual* hero, bool useStats, bool recheckPlayable = true);
  void ResetCard();
  void ResetConnectedAssets();
  // A changed cost, in green (below 1 shown as 0); the asset's own cost is a reset.
  void SetAPCost(int cost);
  // The asset's cost again, in white ("X" for cards whose cost is chosen at play).
  void ResetAPCost();
  // The asset's cost plus 2, in black.
  void DazeAPCost();
  // "X" for cards whose effects scale with the AP spent.
  void APCostX(const CardAsset* card);
  std::string RefreshCardText(bool rbDown);
  // Fills the front's text box with the card's text for its side and hero (an artifact's view
  // fills its own description).
  void FillCardText();
  // Fills the pictures and marks of a token read face down (left for its turn, as its text is);
  // nothing when it has none waiting.
  void FillPendingFront();
  // Shows what a token read face down left for later, once its front is shown: the text when
  // its box is still empty, then the pictures and marks.
  void FillHiddenFront();
  void SetDescription(bool rbIsDown);
  void ToggleGlows();
  void DisableGlows();
  void ToggleRarityGlow(bool on);
  // Hold-to-read of the run's preview card view (BattleRunHooks::PreviewCardView); the first
  // touch (0) and the right button (-2) only.
  void OnRightMouse_Down(const engine::PointerEventData& data);
  void OnRightMouse_Up(const engine::PointerEventData& data);

  // The keyword behaviours a token of this asset will carry, in the order they are attached.
  static std::vector<std::string> KeywordBehaviours(const CardAsset& card);
  // The token frame of a school, then neutral, then ultimate (each later rule wins); "" leaves
  // the frame unchanged.
  static std::string TokenFrameKey(ComboType school, bool neutral, bool ultimate);

  // ---- fields ----
  // The shared settings object, found at first use: another object, kept by handle.
  engine::KeptRef<GlobalSettings> _gs;
  bool IsCardToken = true;
  std::shared_ptr<CardAsset> cardAsset;
  std::shared_ptr<ArtifactAsset> ArtifactData;
  // The preview copy and the tooltip panel are other objects, which can go while this view stays:
  // both are read through handles, and a gone one reads as none.
  engine::Ref<OneCardManager> PreviewManager;
  engine::Ref<TooltipVisual> TooltipVis;
  std::string _secondaryCardTemplate;
  CardRarityGlowVisual* _cardRarityGlow = nullptr;
  engine::Image* _comboElementalIcon = nullptr;
  engine::GameObject* _secondaryCardLocation = nullptr;
  engine::GameObject* _secondCardGO = nullptr;
  bool ShowAffectedTargetsIcon = true;
  engine::GameObject* canvas = nullptr;
  engine::GameObject* lineRender = nullptr;
  engine::GameObject* CardFront = nullptr;
  engine::GameObject* AbilityInfo = nullptr;
  engine::GameObject* SummonInfo = nullptr;
  engine::Text* NameText = nullptr;
  engine::Text* APCostTextMP = nullptr;
  engine::Text* CastingTimeText = nullptr;
  engine::Text* RemainingCastTimeText = nullptr;
  engine::Text* CardTypeText = nullptr;
  engine::GameObject* CastingTypeIcon = nullptr;
  engine::Image* CardGraphicImage = nullptr;
  engine::Image* CardBodyImages = nullptr;
  engine::Image* CardBodyMinionImages = nullptr;
  engine::Image* TokenBorderGlow = nullptr;
  engine::Image* CastingChannel_Infiniti = nullptr;
  engine::Image* AOEHolderImage = nullptr;
  engine::GameObject* TokenUnplayableDarken = nullptr;
  engine::GameObject* APCostOrbBlue = nullptr;
  engine::GameObject* APCostOrbOrange = nullptr;
  engine::GameObject* UltFireFX = nullptr;
  engine::GameObject* StatusEffectIconA = nullptr;
  engine::GameObject* StatusEffectIconB = nullptr;
  engine::GameObject* StatusEffectIconC = nullptr;
  engine::GameObject* StatusEffectIconD = nullptr;
  engine::Image* Range_Enemy_Melee = nullptr;
  engine::Image* Range_Enemy_Ranged = nullptr;
  engine::Image* Range_Enemy_Adjacent = nullptr;
  engine::Image* Range_Ally_Melee = nullptr;
  engine::Image* Range_Ally_Ranged = nullptr;
  engine::Image* Range_Minion = nullptr;
  engine::GameObject* MinionAttackGroup = nullptr;
  engine::GameObject* MinionHealthGroup = nullptr;
  engine::Text* MinionAttackText = nullptr;
  engine::Text* MinionHealthText = nullptr;
  engine::Text* descBox1 = nullptr;
  engine::Vector3 singleEffectLocalPos{-166.3f, -176.0f, 0.0f};
  engine::Vector3 doubleEffectLocalPos{-166.3f, -140.0f, 0.0f};
  engine::Text* ArtifactTierText = nullptr;
  engine::Text* ArtifacteLblLvl1 = nullptr;
  engine::Text* ArtifacteLblLvl2 = nullptr;
  engine::Image* ArtifactRarityImage = nullptr;
  std::vector<engine::GameObject*> HideForEnemyCards;
  engine::KeptRef<Player> _owner;
  mutable ::CastDelay* _castDelay = nullptr;
  mutable engine::Ref<DragOnTarget> _dragTip;
  mutable engine::Ref<IDHolder> _idHolder;
  // The token's combo keyword, as the last read attached it (or found it); none on a full card.
  engine::Ref<CardKeywordCombo> _comboKeyword;
  bool _useStats = true;
  bool canBePlayedNow = false;
  bool unplayableCard = false;
  bool _cardLoaded = false;
  // Read face down: the front's pictures and marks wait for the token's turn (FillPendingFront).
  bool _frontPending = false;

 protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  // Puts the text in the description box, its font made smaller (to three fifths of the card's
  // own size at most) until the whole text fits the box: a long text would run past the card's
  // foot, and a hand card's foot is the window's.
  void SetDescriptionText(std::string text);
  float _descMaxSize = 0;
  void OnCardAPCostChanged(void* sender, EventCardAPCostChanged& e);
  // The one handler of the cost-change channel: hands the change to every active view.
  static void OnAnyCardAPCostChanged(void* sender, EventCardAPCostChanged& e);
  void OnAPCostReset(void* sender, EventAPCostReset& e);
  void OnHeroMoved(void* sender, EventHeroMoved& e);
  void OnCardPlayed(void* sender, EventCardPlayed& e);
  void OnComboClosed(void* sender, EventComboClosed& e);
  void OnCardUpgraded(void* sender, EventCardUpgraded& e);
  // A token with an owner asks its side to re-check the playable cards.
  void RecheckPlayable();
  // The "X" of APCostX, without the re-check.
  void ShowCostX(const CardAsset* card);
  // The front's pictures and marks for its card (ReadCardFromAsset; a token read face down
  // fills them at its turn).
  void FillFrontPictures(const std::shared_ptr<CardAsset>& card, Player* owner, bool ultimate);
  void LeaveActiveViews();
  void Unsubscribe();

  engine::Ref<engine::Component> _heroOwner;
  // When the view first woke, among all views: the order in which the active views hear a cost
  // change.
  uint64_t _wakeOrder = 0;
  bool _listedActive = false;
  bool _subscribedEarly = false;
  EventSubscription<EventAPCostReset> _onAPCostReset;
  EventSubscription<EventHeroMoved> _onHeroMoved;
  EventSubscription<EventCardPlayed> _onCardPlayed;
  EventSubscription<EventComboClosed> _onComboClosed;
  EventSubscription<EventCardUpgraded> _onCardUpgraded;
};
