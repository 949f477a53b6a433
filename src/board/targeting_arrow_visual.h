#pragma once
// The line from a card being cast to its target slot. Every card object carries one beside its
// CastDelay, which starts it when a cast starts and cancels it when the cast ends. While shown it
// follows the target every frame, fills a progress line with the hero's casting progress, takes
// the colour and material of the card's school, and, for enemy casts, writes the previewed number,
// hit count and status icons into the casting hero's intent display. Hovering an enemy arrow
// shows the card large and brightens the slots it will hit.
//
// The lines, the arrow head and the star draw in the sorting layer "Casting". The arrow object's
// tag, like its card's, contains "Top" (enemy side) or "Bottom" (local side).
//
// The run's preview card is the run's (BattleRunHooks); the card view among the arrow's parents
// takes its right-button presses. The value text (TurnNumberText) is shown by the caster's intent
// label (IntentVisual), hidden again when the arrow goes. Main thread only.

#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/ui/event_data.h"

class BoardSlot;
class CardAsset;
class CastDelay;
class HeroVisual;
class IntentVisual;
class Player;
class TargetingArrowVisual;
enum class AffectedTargets : int;
enum class ComboType : int;
namespace engine {
class BoxCollider;
class LineRenderer;
class SpriteRenderer;
class Text;
}  // namespace engine

enum class TargetingArrowColor : int {
  Blue = 0,
  Yellow = 1,
  Red = 2,
  Grey = 3,
  Purple = 4,
  Green = 5,
  Orange = 6,
  Unplayable = 7
};

// A line's gradient: two colour keys (start at 0, end at 1) and two alpha keys (0 at time 0, the
// given alpha at 0.7).
struct ArrowGradient {
  static constexpr float ALPHA_KEY_TIME = 0.7f;
  engine::Color start;
  engine::Color end;
  float alpha = 1;
  // The colour and alpha at t (0..1) along the line.
  engine::Color Evaluate(float t) const;
};

// The hover area of an enemy arrow: on pointer enter and exit, while board interaction is on, it
// turns the arrow's hover feedback on and off. Its collider is switched off on the local side.
class TargetingArrowHoverPreview : public engine::Component,
                                   public engine::IPointerEnterHandler,
                                   public engine::IPointerExitHandler {
 public:
  engine::Ref<TargetingArrowVisual> _tav;
  engine::BoxCollider* collider = nullptr;

  void OnPointerEnter(engine::PointerEventData& e) override;
  void OnPointerExit(engine::PointerEventData& e) override;
};

class TargetingArrowVisual : public engine::Component,
                             public engine::IPointerDownHandler,
                             public engine::IPointerUpHandler {
 public:
  static constexpr const char* SORTING_LAYER = "Casting";
  static constexpr const char* TRIANGLE_NAME = "Triangle";
  // The children the arrow finds its other parts by when they are not set.
  static constexpr const char* PROGRESS_NAME = "Progress";
  static constexpr const char* FIXATE_NAME = "Fixate";
  static constexpr const char* STAR_NAME = "Star";
  // World units of one unit of line width.
  static constexpr float WIDTH_UNIT = 0.1f;
  static constexpr float LR_START_WIDTH = 2.2f;
  static constexpr float LR_PROG_START_WIDTH = 0.7f;

  // ---- fields, in declared order ----
  engine::Color _redLineTip{1, 0.2f, 0.2f, 1};
  engine::Color _redLineBottom{0.7f, 0.1f, 0.1f, 1};
  engine::Color _blueLineTip{0.3f, 0.8f, 1, 1};
  engine::Color _blueLineBottom{0, 0.35f, 0.8f, 1};
  engine::LineRenderer* lr = nullptr;
  engine::LineRenderer* lr_prog = nullptr;
  engine::LineRenderer* lr_fixate = nullptr;
  engine::Transform* triangle = nullptr;
  engine::SpriteRenderer* triangleSR = nullptr;
  engine::SpriteRenderer* starSR = nullptr;
  // The cast of the card object the arrow is part of: the arrow goes with it.
  CastDelay* cd = nullptr;
  TargetingArrowColor tac = TargetingArrowColor::Grey;
  engine::GameObject* _endOfLineValueGroup = nullptr;
  std::shared_ptr<CardAsset> ca;
  engine::Vector3 castingPosition;
  engine::Text* _turnNumText = nullptr;
  engine::SpriteRenderer* _effectIcon = nullptr;
  TargetingArrowHoverPreview* _tavHoverPreview = nullptr;
  engine::GameObject* SelfCastEnemy = nullptr;
  std::string _arcanaLineMtl = "arrow_arcana", _elementalLineMtl = "arrow_elemental", _lightLineMtl = "arrow_light",
              _natureLineMtl = "arrow_nature", _voidLineMtl = "arrow_void", _greyLineMtl = "arrow_grey",
              _unplayableLineMtl = "arrow_unplayable";
  std::string _arcanaFontMtl, _elementalFontMtl, _lightFontMtl, _natureFontMtl, _voidFontMtl, _noneFontMtl;
  float _topVerticalHeroOffset = 0.83f;
  float _topVerticalMinionOffset = 1.0f;
  float _topItemOffset1 = 0.76f, _topItemOffset2 = 0.58f, _topItemOffset3 = 0.65f;
  float _bottomVerticalHeroOffset = 0.95f;
  float _bottomVerticalMinionOffset = 1.0f;
  float _bottomItemOffset1 = 0.82f, _bottomItemOffset2 = 0.77f, _bottomItemOffset3 = 0.72f;
  float _heroDistOffset = 0.8f;
  float _minionDistOffset = 0.95f;
  // The icons beside the line stand on their own in the scene, not under the arrow: they are
  // held by handle, and one gone reads as none.
  engine::Ref<engine::GameObject> newStatusIcon;
  engine::Ref<engine::GameObject> newStatusIcon_Second;
  engine::Ref<engine::GameObject> newStatusIcon_Third;
  engine::Ref<engine::GameObject> newStatusIcon_Combo;
  bool hasTarget = false;
  bool isDragging = false;
  engine::Vector3 mousePos;
  float lr_lineWidth = 2.2f;
  float lr_prog_lineWidth = 0.7f;
  float lr_currentLineWidth = 0;
  float lr_prog_currentLineWidth = 0;
  int uvAnimationTileX = 4;
  int uvAnimationTileY = 16;
  float framesPerSecond = 30;

  // ---- what the lines show (the engine's line renderer has one width and no alpha keys, so
  // the arrow keeps these and applies them) ----
  float lrWidthMultiplier = 0;
  float lrProgWidthMultiplier = 0;
  // The progress line's own width: the hero's casting progress.
  float lrProgWidth = 0;
  ArrowGradient lrGradient;
  ArrowGradient lrProgGradient;
  engine::Color triangleColor;
  // The material of lr (and of SelfCastEnemy's mesh): the line texture's name. What is drawn is
  // the art map's picture of that name; with none the line is plain and the mesh hidden.
  std::string lrMaterial;
  // The line texture's cell: offset and scale of "_MainTex".
  engine::Vector2 textureOffset;
  engine::Vector2 textureScale{1, 1};

  // ---- the caster and the target ----
  // Held as handles and read each frame: a caster or slot gone while the arrow shows reads as
  // null, and the arrow (logging it once) stops following.
  HeroVisual* CasterHero() const;
  // The casting hero's object; null without one.
  engine::GameObject* Caster() const;
  BoardSlot* Target() const;
  void SetCaster(HeroVisual* caster);
  // Written by the cast when it retargets.
  void SetTarget(BoardSlot* target);

  // ---- operations ----
  // Shows the arrow from the card to the slot. owner is not used.
  void ActivateTargetingArrow(Player* owner, BoardSlot* targetSlot, HeroVisual* caster, std::shared_ptr<CardAsset> card,
                              CastDelay* castDelay);
  void CancelTargetingArrow();
  // Builds the value text and hands it to the caster's intent display (enemy arrows only).
  void SetTurnNumber(int num);
  void ToggleFixate(bool on);
  void ChangeColor(TargetingArrowColor c);
  // Hover feedback.
  void OnRollToggle_DamageText(bool on);
  void ShowPreviewCard(bool on);
  // Pointer handlers: the first touch (id 0) and the right mouse button (id -2) only.
  void Mouse_OnButtonDown(engine::PointerEventData& e);
  void Mouse_OnButtonUp(engine::PointerEventData& e);
  void OnPointerDown(engine::PointerEventData& e) override { Mouse_OnButtonDown(e); }
  void OnPointerUp(engine::PointerEventData& e) override { Mouse_OnButtonUp(e); }
  // Status icons beside the line; handlers that can be bound to the arrow object.
  void ApplyStatusIcon();
  void RepositionStatusIconsOnLine();

  // The texture cell (offset, scale) shown at a time since start.
  void AnimateLineTexture(float timeSinceStart);
  // The progress-line width for the card.
  void UpdateProgressLineWidth();
  // The value text last built by SetTurnNumber.
  const std::string& TurnNumberText() const { return _turnNumberText; }
  bool IsTop() const;
  bool IsBottom() const;
  // IsBottom(), and IsTop() when not bottom.
  void SideOf(bool& bottom, bool& top) const;

 protected:
  void Awake() override;
  void Update() override;
  // An arrow with a target follows it every frame (in a run that draws no picture, until the
  // parts it switches on are on).
  uint64_t QuietFrames(const engine::FrameSpan& coming) const override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  // The casting hero's intent label, or null (a hero without views, or no caster).
  IntentVisual* CasterIntent() const;
  void ShowIntent(bool on);
  void FollowTarget();
  // Whether the parts that following the target switches on are on.
  bool PartsOn(BoardSlot* slot) const;
  void HideLines();
  void ApplyLine(engine::LineRenderer* line, const ArrowGradient& g, float widthMultiplier) const;
  // The progress line's gradient and width: a shown arrow writes the width every frame, and the
  // colours only when they are not the ones it last gave that line.
  void ApplyProgressLine(float widthMultiplier);
  void ClearOnGoing();

  std::string _turnNumberText;
  engine::Ref<HeroVisual> _casterHero;
  engine::Ref<BoardSlot> _target;
  bool _hadTarget = false;
  bool _targetGoneLogged = false;
  // SideOf when the arrow was last shown, for the following.
  bool _followBottom = false;
  bool _followTop = false;
  engine::Ref<engine::LineRenderer> _progColoured;  // the line _progColours were written to
  ArrowGradient _progColours;
};

// Makes an arrow object under parent (the card object) with its tag ("TopCard" or "BottomCard"):
// the main line on the arrow's own object, the progress and fixate lines, the arrow head
// ("Triangle"), the star, the value group, the enemy self-cast marker and the hover area. For the
// card-token template.
TargetingArrowVisual* BuildTargetingArrow(engine::GameObject* parent, const std::string& tag);
