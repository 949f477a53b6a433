#include "board/targeting_arrow_visual.h"

#include <cmath>
#include <exception>

#include "battle/battle_run_hooks.h"
#include "battle/card_logic.h"
#include "battle/game_manager.h"
#include "battle/hero_effects.h"
#include "battle/hero_status.h"
#include "battle/minion.h"
#include "battle/player.h"
#include "board/board.h"
#include "board/board_slot.h"
#include "board/cast_delay.h"
#include "board/empty_slot_character.h"
#include "board/hero_visual.h"
#include "board/intent_visual.h"
#include "board/one_card_manager.h"
#include "board/player_area.h"
#include "board/status_icon.h"
#include "engine/core/application.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/tween/tween.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/world/line_renderer.h"
#include "engine/world/sprite_renderer.h"
#include "foundation/assets/asset_enums.h"
#include "foundation/assets/card_asset.h"
#include "foundation/characters/character.h"
#include "foundation/helpers/shown.h"
#include "foundation/log/game_log.h"
#include "foundation/presentation/art.h"
#include "foundation/presentation/global_settings.h"

namespace {

using engine::Color;
using engine::Vector3;

bool TagHas(const engine::GameObject* go, const char* part) { return go && go->tag.find(part) != std::string::npos; }

enum class TargetKind { Hero, MinionOrEmpty, Other };

TargetKind KindOf(BoardSlot* slot) {
  ICharacter* c = slot ? slot->Character() : nullptr;
  if (CharacterAs<HeroVisual>(c)) return TargetKind::Hero;
  if (CharacterAs<Minion>(c) || CharacterAs<EmptySlot>(c)) return TargetKind::MinionOrEmpty;
  return TargetKind::Other;
}

Player* LocalSide() {
  if (GameManager::Instance) return GameManager::Instance->LocalPlayer();
  BoardManager* b = BoardManager::instance;
  return b && b->LocalPlayer ? b->LocalPlayer->PlayerOwner : nullptr;
}

Player* RemoteSide() {
  if (GameManager::Instance) return GameManager::Instance->RemotePlayer();
  return BoardManager::RemoteSide();
}

engine::LineRenderer* ChildLine(engine::GameObject* go, const char* name) {
  engine::Transform* t = go->transform()->Find(name);
  return t ? t->gameObject()->GetComponent<engine::LineRenderer>() : nullptr;
}

engine::SpriteRenderer* ChildSprite(engine::GameObject* go, const char* name) {
  engine::Transform* t = go->transform()->Find(name);
  return t ? t->gameObject()->GetComponent<engine::SpriteRenderer>() : nullptr;
}

void Enable(engine::Component* c, bool on) {
  if (c) c->SetEnabled(on);
}

// Whether slot is the caster's own (HeroVisual::boardSlot()). A slot the caster is not under is
// answered by the parents alone, without asking each of them for its components: an enemy arrow
// asks this every frame.
bool IsOwnSlot(HeroVisual* caster, BoardSlot* slot) {
  if (!slot || !caster->transform()->IsChildOf(slot->transform())) return false;
  return caster->boardSlot() == slot;
}

// A line from one point to another, written into the points the line already holds: a shown
// arrow moves its lines every frame.
void SetLine(engine::LineRenderer* line, const Vector3& from, const Vector3& to) {
  if (line->positionCount() != 2) line->SetPositionCount(2);
  line->SetPosition(0, from);
  line->SetPosition(1, to);
}

}  // namespace

engine::Color ArrowGradient::Evaluate(float t) const {
  t = engine::Mathf::Clamp01(t);
  Color c = Color::Lerp(start, end, t);
  c.a = t >= ALPHA_KEY_TIME ? alpha : alpha * (t / ALPHA_KEY_TIME);
  return c;
}

// ---------------------------------------------------------------- hover area

void TargetingArrowHoverPreview::OnPointerEnter(engine::PointerEventData&) {
  TargetingArrowVisual* arrow = _tav.get();
  if (!arrow || (BoardManager::instance && !BoardManager::instance->BoardInteractionON)) return;
  arrow->OnRollToggle_DamageText(true);
  arrow->ShowPreviewCard(true);
}

void TargetingArrowHoverPreview::OnPointerExit(engine::PointerEventData&) {
  TargetingArrowVisual* arrow = _tav.get();
  if (!arrow || (BoardManager::instance && !BoardManager::instance->BoardInteractionON)) return;
  arrow->OnRollToggle_DamageText(false);
  arrow->ShowPreviewCard(false);
}

// ---------------------------------------------------------------- creation

void TargetingArrowVisual::Awake() {
  engine::GameObject* go = gameObject();
  if (!lr) lr = GetComponent<engine::LineRenderer>();
  if (!lr_prog) lr_prog = ChildLine(go, PROGRESS_NAME);
  if (!lr_fixate) lr_fixate = ChildLine(go, FIXATE_NAME);
  if (engine::Transform* t = go->transform()->Find(TRIANGLE_NAME)) {
    triangle = t;
    triangleSR = t->gameObject()->GetComponent<engine::SpriteRenderer>();
  }
  if (!starSR) starSR = ChildSprite(go, STAR_NAME);
  if (!_tavHoverPreview) _tavHoverPreview = GetComponentInChildren<TargetingArrowHoverPreview>(true);
  if (_tavHoverPreview) _tavHoverPreview->_tav = this;
  struct Order {
    engine::WorldRenderer* r;
    int order;
  };
  for (Order o :
       {Order{lr, 100}, Order{lr_fixate, 100}, Order{lr_prog, 101}, Order{triangleSR, 102}, Order{starSR, 103}}) {
    if (!o.r) continue;
    o.r->sortingLayerName = SORTING_LAYER;
    o.r->sortingOrder = o.order;
  }
  if (_effectIcon) _effectIcon->sortingLayerName = SORTING_LAYER;
  if (engine::Transform* parent = go->transform()->parent())
    if (!cd) cd = parent->gameObject()->GetComponentInChildren<CastDelay>(true);
  Show(_turnNumText, false);
  // Every card carries an arrow, and most of them show nothing most of the time: a hidden arrow
  // stays out of the frame's Update walk until a cast shows it.
  engine::World::HoldUpdates(this, !hasTarget);
}

// The arrow's own tag, else its card's (a token tagged after it was built).
bool TargetingArrowVisual::IsTop() const {
  if (TagHas(gameObject(), "Top") || TagHas(gameObject(), "Bottom")) return TagHas(gameObject(), "Top");
  return cd && TagHas(cd->gameObject(), "Top");
}
bool TargetingArrowVisual::IsBottom() const {
  if (TagHas(gameObject(), "Top") || TagHas(gameObject(), "Bottom")) return TagHas(gameObject(), "Bottom");
  return cd && TagHas(cd->gameObject(), "Bottom");
}

// Both answers from one reading of the tags, for the arrow that places itself every frame.
void TargetingArrowVisual::SideOf(bool& bottom, bool& top) const {
  const engine::GameObject* own = gameObject();
  const bool ownTop = TagHas(own, "Top"), ownBottom = TagHas(own, "Bottom");
  if (ownTop || ownBottom) {
    bottom = ownBottom;
    top = !bottom && ownTop;
    return;
  }
  const engine::GameObject* card = cd ? cd->gameObject() : nullptr;
  bottom = TagHas(card, "Bottom");
  top = !bottom && TagHas(card, "Top");
}

// ---------------------------------------------------------------- showing and hiding

HeroVisual* TargetingArrowVisual::CasterHero() const { return _casterHero.get(); }
BoardSlot* TargetingArrowVisual::Target() const { return _target.get(); }

engine::GameObject* TargetingArrowVisual::Caster() const {
  HeroVisual* hero = CasterHero();
  return hero ? hero->engine::Component::gameObject() : nullptr;
}

void TargetingArrowVisual::SetCaster(HeroVisual* caster) { _casterHero = caster; }

void TargetingArrowVisual::SetTarget(BoardSlot* target) {
  _target = target;
  _hadTarget = target != nullptr;
  _targetGoneLogged = false;
}

void TargetingArrowVisual::ActivateTargetingArrow(Player*, BoardSlot* targetSlot, HeroVisual* caster,
                                                  std::shared_ptr<CardAsset> card, CastDelay* castDelay) {
  SetCaster(caster);
  SetTarget(targetSlot);
  ca = std::move(card);
  cd = castDelay;
  if (cd) castingPosition = cd->transform()->position() - Vector3{0, 0, 1};
  Enable(lr, true);
  Enable(lr_prog, true);
  lrWidthMultiplier = LR_START_WIDTH;
  lrProgWidthMultiplier = LR_PROG_START_WIDTH;
  if (ca) {
    switch (ca->comboType) {
      case ComboType::None: ChangeColor(TargetingArrowColor::Grey); break;
      case ComboType::Elemental: ChangeColor(TargetingArrowColor::Red); break;
      case ComboType::Arcana: ChangeColor(TargetingArrowColor::Blue); break;
      case ComboType::Nature: ChangeColor(TargetingArrowColor::Green); break;
      case ComboType::Void: ChangeColor(TargetingArrowColor::Purple); break;
      case ComboType::Light: ChangeColor(TargetingArrowColor::Yellow); break;
      default: break;  // the other schools keep the arrow's colours as they are
    }
  }
  ApplyLine(lr, lrGradient, lrWidthMultiplier);
  // The side is read from the tags once for the whole cast: a card is tagged when it is drawn,
  // before it is cast, and the arrow places itself every frame.
  SideOf(_followBottom, _followTop);
  hasTarget = true;
  engine::World::HoldUpdates(this, false);
}

void TargetingArrowVisual::ChangeColor(TargetingArrowColor c) {
  struct Scheme {
    ArrowGradient line, prog;
    Color head;
    const std::string* material = nullptr;
  };
  Scheme s;
  switch (c) {
    case TargetingArrowColor::Blue:
      s = {{_blueLineBottom, _blueLineTip, 0.8f},
           {{0, 0.45f, 1, 0.6f}, {0, 0.45f, 1, 1}, 0.4f},
           {0.3f, 0.8f, 1, 1},
           &_arcanaLineMtl};
      break;
    case TargetingArrowColor::Yellow:
      s = {{{0.7f, 0.7f, 0, 1}, {0.7f, 0.7f, 0, 1}, 1},
           {{1, 1, 0, 0.7f}, {1, 1, 0, 1}, 1},
           {1, 1, 0, 1},
           &_lightLineMtl};
      break;
    case TargetingArrowColor::Red:
    case TargetingArrowColor::Orange:
      s = {{_redLineBottom, _redLineTip, 0.7f},
           {{1, 0.3f, 0.3f, 0.5f}, {1, 0.3f, 0.3f, 1}, 0.4f},
           {1, 0.3f, 0.3f, 1},
           c == TargetingArrowColor::Red ? &_elementalLineMtl : &_lightLineMtl};
      break;
    case TargetingArrowColor::Grey:
      s = {{{0.5f, 0.5f, 0.5f, 1}, {0.6f, 0.6f, 0.6f, 1}, 1},
           {{0.7f, 0.7f, 0.7f, 0.7f}, {0.8f, 0.8f, 0.8f, 1}, 1},
           {0.8f, 0.8f, 0.8f, 1},
           &_greyLineMtl};
      break;
    case TargetingArrowColor::Purple:
      s = {{{0.6f, 0, 0.55f, 1}, {0.6f, 0, 0.55f, 1}, 1},
           {{1, 0, 0.92f, 0.7f}, {1, 0, 0.92f, 1}, 1},
           {1, 0, 0.92f, 1},
           &_voidLineMtl};
      break;
    case TargetingArrowColor::Green:
      s = {{{0, 0.7f, 0, 1}, {0, 0.7f, 0, 1}, 1},
           {{0, 1, 0.3f, 0.7f}, {0, 1, 0.3f, 1}, 1},
           {0, 1, 0.3f, 1},
           &_natureLineMtl};
      break;
    case TargetingArrowColor::Unplayable: return;
  }
  // A value that names no colour (an enum made from a stray number) leaves the arrow as it is.
  if (!s.material) return;
  tac = c;
  lrGradient = s.line;
  lrProgGradient = s.prog;
  triangleColor = s.head;
  lrMaterial = *s.material;
  if (triangleSR) triangleSR->color = s.head;
  // A school's line draws the art map's picture for its material; without one (no line picture
  // is shipped) it is a plain line in the school's gradient, and the self-cast mark is not drawn.
  const std::string picture = Art::Icon(lrMaterial).value_or("");
  if (lr) lr->texture = picture;
  if (SelfCastEnemy)
    if (auto* mesh = SelfCastEnemy->GetComponent<engine::SpriteRenderer>()) {
      mesh->sprite = picture;
      mesh->SetEnabled(!picture.empty());
    }
  ApplyLine(lr, lrGradient, lrWidthMultiplier);
  ApplyProgressLine(lrProgWidthMultiplier * lrProgWidth);
}

void TargetingArrowVisual::ApplyLine(engine::LineRenderer* line, const ArrowGradient& g, float width) const {
  if (!line) return;
  line->colorGradient = {{0, g.Evaluate(0)},
                         {ArrowGradient::ALPHA_KEY_TIME, g.Evaluate(ArrowGradient::ALPHA_KEY_TIME)},
                         {1, g.Evaluate(1)}};
  line->startWidth = line->endWidth = width * WIDTH_UNIT;
}

void TargetingArrowVisual::ApplyProgressLine(float width) {
  if (!lr_prog) return;
  const ArrowGradient& g = lrProgGradient;
  const bool same = _progColoured == engine::Ref<engine::LineRenderer>(lr_prog) && g.start == _progColours.start &&
                    g.end == _progColours.end && g.alpha == _progColours.alpha;
  if (!same) {
    ApplyLine(lr_prog, g, width);
    _progColoured = lr_prog;
    _progColours = g;
    return;
  }
  lr_prog->startWidth = lr_prog->endWidth = width * WIDTH_UNIT;
}

void TargetingArrowVisual::CancelTargetingArrow() {
  hasTarget = false;
  engine::World::HoldUpdates(this, true);
  Enable(lr, false);
  Enable(lr_fixate, false);
  Enable(lr_prog, false);
  Show(starSR, false);
  Show(_turnNumText, false);
  Enable(_effectIcon, false);
  if (SelfCastEnemy) SelfCastEnemy->SetActive(false);
}

void TargetingArrowVisual::ClearOnGoing() {
  ShowIntent(false);
  for (engine::LineRenderer* line : {lr, lr_fixate})
    if (line) line->SetPositions({castingPosition, castingPosition});
}

void TargetingArrowVisual::OnDisable() { ClearOnGoing(); }
void TargetingArrowVisual::OnDestroy() { ClearOnGoing(); }

void TargetingArrowVisual::ToggleFixate(bool on) {
  Enable(lr_fixate, on);
  // Shown, the fixate line takes the main line's points, which it follows only while shown.
  if (on && lr_fixate && lr) lr_fixate->SetPositions(lr->positions());
}

void TargetingArrowVisual::HideLines() {
  Enable(lr, false);
  Enable(lr_fixate, false);
  Enable(lr_prog, false);
  Show(starSR, false);
  Enable(_effectIcon, false);
}

// ---------------------------------------------------------------- every frame

void TargetingArrowVisual::Update() {
  if (!hasTarget) return;
  if (!Target()) {
    if (!_hadTarget) return;
    // The slot went while the arrow showed it (its board was taken down): nothing to point at.
    if (!_targetGoneLogged) {
      _targetGoneLogged = true;
      GameLog::Warning("TargetingArrowVisual - the target slot of " + gameObject()->name +
                       " is gone; the arrow is hidden");
    }
    CancelTargetingArrow();
    return;
  }
  // In a run that draws no picture, following moves nothing that is read once the parts it
  // switches on are on.
  if (!engine::Application::drawsFrames() && PartsOn(Target())) return;
  FollowTarget();
}

uint64_t TargetingArrowVisual::QuietFrames(const engine::FrameSpan& coming) const {
  if (!hasTarget) return coming.frames;
  BoardSlot* slot = Target();
  if (!slot) return _hadTarget ? 0 : coming.frames;
  if (engine::Application::drawsFrames()) return 0;
  return PartsOn(slot) ? coming.frames : 0;
}

// Following the target moves only what is drawn (the lines, the head, the value), beside the
// parts it switches on: the lines and, for an enemy's cast on itself, its self mark.
bool TargetingArrowVisual::PartsOn(BoardSlot* slot) const {
  auto on = [](const engine::Component* c) { return !c || c->enabled(); };
  if (!on(lr) || !on(lr_prog)) return false;
  HeroVisual* caster = CasterHero();
  Player* owner = caster ? caster->Owner() : nullptr;
  const bool selfMark =
      owner && owner == RemoteSide() && ((ca && ca->rangeType == RangeType::Self) || IsOwnSlot(caster, slot));
  return !(selfMark && SelfCastEnemy && !SelfCastEnemy->activeSelf());
}

void TargetingArrowVisual::FollowTarget() {
  BoardSlot* slot = Target();
  HeroVisual* caster = CasterHero();
  Player* owner = caster ? caster->Owner() : nullptr;
  // The card's place is read only where the line starts at the card: an enemy's cast starts at
  // its hero.
  auto cardPos = [&] { return cd ? cd->transform()->position() : transform()->position(); };
  bool self = false;
  if (owner && owner == LocalSide()) {
    castingPosition = cardPos() - Vector3{0, 0, 1};
  } else if (owner && owner == RemoteSide()) {
    castingPosition = caster->transform()->position() - Vector3{0, 1, 0};
    bool ownSlot = IsOwnSlot(caster, slot);
    if ((ca && ca->rangeType == RangeType::Self) || ownSlot) {
      castingPosition = cardPos() - Vector3{0, 0, 1};
      if (SelfCastEnemy) SelfCastEnemy->SetActive(true);
    }
    self = (ca && (ca->rangeType == RangeType::Self || ca->rangeType == RangeType::Minion)) || ownSlot;
  }
  const Vector3 target = slot->transform()->position();
  const Vector3 d = target - castingPosition;
  const Vector3 dir = d.normalized();
  if (self) {
    _heroDistOffset = 1;
    _minionDistOffset = 1;
  }
  const TargetKind kind = KindOf(slot);
  float minDist = kind == TargetKind::Hero            ? _heroDistOffset
                  : kind == TargetKind::MinionOrEmpty ? _minionDistOffset
                                                      : 0.0f;
  // Too close: drawing would turn the arrow back on itself.
  if (!(d.magnitude() > minDist)) {
    HideLines();
    return;
  }
  Vector3 end{1, 1, 1};
  Vector3 valuePoint{1, 1, 1};
  const bool bottom = _followBottom, top = _followTop;
  if (bottom || top) {
    float heroFrac = bottom ? _bottomVerticalHeroOffset : _topVerticalHeroOffset;
    float minionFrac = bottom ? _bottomVerticalMinionOffset : _topVerticalMinionOffset;
    float itemFrac = bottom ? _bottomItemOffset2 : _topItemOffset2;
    if (kind == TargetKind::Hero) end = castingPosition + d * engine::Mathf::Clamp01(heroFrac);
    else if (kind == TargetKind::MinionOrEmpty) end = castingPosition + d * engine::Mathf::Clamp01(minionFrac);
    valuePoint = castingPosition + d * engine::Mathf::Clamp01(itemFrac);
  }
  // The pull-back from the end is the local side's for both sides.
  if (kind != TargetKind::Other) {
    Vector3 drawnEnd =
        self ? target
             : end - dir * (kind == TargetKind::Hero ? _bottomVerticalHeroOffset : _bottomVerticalMinionOffset);
    if (lr) SetLine(lr, castingPosition, drawnEnd);
    // The fixate line draws the main line again for some casts: hidden, it need not move.
    if (lr_fixate && (lr_fixate->enabled() || !lr)) SetLine(lr_fixate, castingPosition, drawnEnd);
    // The head points where the cast lands, at the line's end.
    if (triangle) triangle->SetPosition(drawnEnd);
  }
  Enable(lr, true);
  float p = caster ? caster->CastingProgress() : 0.0f;
  float c = engine::Mathf::Clamp01(p);
  lrProgWidth = p;
  if (lr_prog) SetLine(lr_prog, castingPosition, castingPosition + (end - castingPosition) * c - dir * (0.8f * p));
  Enable(lr_prog, true);
  if (_endOfLineValueGroup) _endOfLineValueGroup->transform()->SetPosition(valuePoint);
  AnimateLineTexture(engine::Time::time());
  UpdateProgressLineWidth();
}

void TargetingArrowVisual::AnimateLineTexture(float timeSinceStart) {
  int tileX = uvAnimationTileX > 0 ? uvAnimationTileX : 1;
  int tileY = uvAnimationTileY > 0 ? uvAnimationTileY : 1;
  int index = static_cast<int>(timeSinceStart * framesPerSecond) % (tileX * tileY);
  if (index < 0) index += tileX * tileY;
  int u = index % tileX;
  // The row is the index over the row length, so every one of the grid's rows is shown in turn.
  int v = index / tileX;
  engine::Vector2 size{1.0f / static_cast<float>(tileX), 1.0f / static_cast<float>(tileY)};
  textureOffset = {static_cast<float>(u) * size.x, 1.0f - size.y - static_cast<float>(v) * size.y};
  textureScale = size;
  // The engine's line texture only slides along the line: the column stands for the cell. The
  // main line, found on the arrow's own object when it woke, is that object's first line.
  engine::LineRenderer* own = lr && lr->gameObject() == gameObject() ? lr : GetComponent<engine::LineRenderer>();
  if (own) own->textureOffset = textureOffset.x;
}

void TargetingArrowVisual::UpdateProgressLineWidth() {
  float width = lr_prog_lineWidth;
  if (ca && (ca->statusType == StatusType::Direct_Physical || ca->statusType == StatusType::DOT_Physical) &&
      ca->specialAbilityAmount > 99)
    width = lr_prog_lineWidth * (ca->specialAbilityAmount > 299 ? 5.0f : 2.5f);
  lr_prog_currentLineWidth = width;
  lrProgWidthMultiplier = width;
  ApplyProgressLine(lrProgWidthMultiplier * lrProgWidth);
}

// ---------------------------------------------------------------- the value text

void TargetingArrowVisual::SetTurnNumber(int num) {
  if (IsBottom()) {
    Show(_turnNumText, false);
    ShowIntent(false);
    return;
  }
  std::string text;
  if (num > 0) {
    text = std::to_string(num);
    if (_turnNumText && ca) {
      const std::string* font = nullptr;
      switch (ca->comboType) {
        case ComboType::None: font = &_noneFontMtl; break;
        case ComboType::Elemental: font = &_elementalFontMtl; break;
        case ComboType::Arcana: font = &_arcanaFontMtl; break;
        case ComboType::Nature: font = &_natureFontMtl; break;
        case ComboType::Void: font = &_voidFontMtl; break;
        case ComboType::Light: font = &_lightFontMtl; break;
        default: break;
      }
      if (font) _turnNumText->SetFont(*font);
    }
    int totalHits = ca ? ca->TotalHits : 0;
    if (totalHits < 1) {
      text += " ";
    } else {
      int hits = totalHits;
      HeroVisual* caster = CasterHero();
      HeroStatus* status = caster ? caster->Effects() : nullptr;
      if (status && status->Has(HeroEffects::AdrenalineRush)) ++hits;
      if (status && status->Has(HeroEffects::MantraOfCelerity)) ++hits;
      int bonus = cd && cd->cl ? cd->cl->HitBonusAmount : 0;
      if (bonus >= 0) hits += bonus;
      text += "<size=60%>x" + std::to_string(hits) + "</size> ";
    }
  } else {
    text = " ";
  }
  if (ca) {
    for (StatusType st : {ca->statusType, ca->statusType_Second, ca->statusType_Third}) {
      if (st == StatusType::None) continue;
      if (GlobalSettings* gs = GlobalSettings::Instance()) text += gs->GetLineIconString(st);
    }
    if (ca->cardPierceType == PierceType::PierceArmor || ca->cardPierceType == PierceType::PierceShield)
      text += "<sprite name=\"shieldbreak\">";
  }
  _turnNumberText = text;
  // The label carries the built text; the caster's intent label shows it.
  if (_turnNumText) _turnNumText->SetText(text);
  if (IntentVisual* intent = CasterIntent()) {
    intent->Show(true);
    if (ca) intent->UpdateIntentText(text, ca->affectedTargets);
  }
}

IntentVisual* TargetingArrowVisual::CasterIntent() const {
  HeroVisual* caster = CasterHero();
  return caster ? caster->view.Intent : nullptr;
}

void TargetingArrowVisual::ShowIntent(bool on) {
  if (IntentVisual* intent = CasterIntent()) intent->Show(on);
}

// ---------------------------------------------------------------- hover and pointer

void TargetingArrowVisual::OnRollToggle_DamageText(bool on) {
  BoardManager* board = BoardManager::instance;
  if (!board) return;
  if (!on || !ca) {
    board->ResetAllTargetingOptions();
    return;
  }
  BoardSlot* slot = Target();
  switch (ca->affectedTargets) {
    case AffectedTargets::Single: board->BrightenColorSingle(slot); break;
    case AffectedTargets::AOE: board->BrightenColorAOE(slot); break;
    case AffectedTargets::InALine: board->BrightenColorInALine(slot); break;
    case AffectedTargets::AllOfType: board->BrightenColorAllOfType(slot); break;
    case AffectedTargets::InARow: board->BrightenColorInARow(slot); break;
    case AffectedTargets::All: board->BrightenColorAll(slot); break;
    default: break;  // Adjacent and Location light nothing
  }
}

// The preview is a courtesy: a failure there is logged and changes nothing of the cast.
void TargetingArrowVisual::ShowPreviewCard(bool on) {
  BattleRunHooks& run = BattleRunHooks::Current();
  try {
    if (!on) {
      run.TogglePreviewCard(false, false, true);
      return;
    }
    if (run.PreviewCardAsset() != ca) run.SetPreviewCard(ca, CasterHero(), true);
    run.TogglePreviewCard(true, true, true);
  } catch (const std::exception& e) {
    GameLog::Error(std::string("The targeting arrow's preview card failed: ") + e.what());
  }
}

namespace {

// The right-button press or release goes to the card view among the arrow's parents.
using CardViewHandler = void (OneCardManager::*)(const engine::PointerEventData&);
void PassToCardView(TargetingArrowVisual* arrow, engine::PointerEventData& e, CardViewHandler handler) {
  if (e.pointerId != 0 && e.pointerId != -2) return;
  OneCardManager* view = arrow->GetComponentInParent<OneCardManager>();
  if (!view) {
    GameLog::Normal("Can't find OneCardManager");
    return;
  }
  try {
    (view->*handler)(e);
  } catch (const std::exception& ex) {
    GameLog::Error(std::string("The card view did not take the arrow's right-button press: ") + ex.what());
  }
}

}  // namespace

void TargetingArrowVisual::Mouse_OnButtonDown(engine::PointerEventData& e) {
  PassToCardView(this, e, &OneCardManager::OnRightMouse_Down);
}

void TargetingArrowVisual::Mouse_OnButtonUp(engine::PointerEventData& e) {
  PassToCardView(this, e, &OneCardManager::OnRightMouse_Up);
}

// ---------------------------------------------------------------- status icons beside the line

namespace {

// A fresh status icon for the line: a copy of the status-icon template, marked as an arrow's icon.
engine::GameObject* NewLineIcon() {
  try {
    engine::GameObject* go = engine::Instantiate(StatusIcon::TemplateName());
    if (auto* icon = go ? go->GetComponent<StatusIcon>() : nullptr) icon->forTargetingArrow = true;
    return go;
  } catch (const std::exception& e) {
    GameLog::Error(e);
    return nullptr;
  }
}

// Fills a line icon with one effect slot of the card: the status picture, and the number for
// direct and over-time damage and healing.
void FillLineIcon(engine::GameObject* go, StatusType st, int amount, int duration, const CardAsset* card) {
  auto* icon = go ? go->GetComponent<StatusIcon>() : nullptr;
  if (!icon) return;
  icon->forTargetingArrow = true;
  icon->amount = static_cast<float>(amount);
  icon->duration = static_cast<float>(duration);
  icon->statusType = st;
  if (icon->iconImage)
    if (GlobalSettings* gs = GlobalSettings::Instance()) icon->iconImage->SetSprite(gs->GetIcon(st, card));
  bool numbered = st == StatusType::Direct_Physical || st == StatusType::Direct_Healing ||
                  st == StatusType::DOT_Physical || st == StatusType::DOT_Healing;
  if (numbered) icon->SetValue(amount);
  else icon->SetText("");
}

}  // namespace

void TargetingArrowVisual::ApplyStatusIcon() {
  if (!ca) return;
  const bool second = ca->statusType_Second != StatusType::None;
  const bool third = ca->statusType_Third != StatusType::None;
  const int count = 1 + (second ? 1 : 0) + (third ? 1 : 0);
  const Vector3 base = castingPosition + Vector3{0, IsBottom() ? 1.6f : IsTop() ? -1.8f : 0.0f, 0};
  // One punch length for the whole set.
  const float punchSeconds = engine::Random::Range(0.3f, 0.5f);
  auto make = [&](const Vector3& at) -> engine::GameObject* {
    engine::GameObject* icon = NewLineIcon();
    if (!icon) return nullptr;
    icon->transform()->SetPosition(at);
    icon->transform()->SetLocalScale({1.75f, 1.75f, 1.75f});
    engine::tween::PunchScale(icon->transform(), {0.5f, 0.5f, 0.5f}, punchSeconds, 8, 3)
        .SetEase(engine::Ease::OutQuint);
    return icon;
  };
  newStatusIcon = make(base + Vector3{count > 1 ? -0.5f : 0.0f, 0, 0});
  FillLineIcon(newStatusIcon.get(), ca->statusType, ca->specialAbilityAmount, ca->specialAbilityAmount2, ca.get());
  if (second) {
    newStatusIcon_Second = make(base + Vector3{0.5f, 0, 0});
    FillLineIcon(newStatusIcon_Second.get(), ca->statusType_Second, ca->specialAbilityAmount_Second,
                 ca->specialAbilityAmount2_Second, ca.get());
  }
  if (third) {
    newStatusIcon_Third = make(base + Vector3{0.5f, 0, 0});
    FillLineIcon(newStatusIcon_Third.get(), ca->statusType_Third, ca->specialAbilityAmount_Third,
                 ca->specialAbilityAmount2_Third, ca.get());
    if (engine::GameObject* thirdIcon = newStatusIcon_Third.get(); ca->comboEffect != ComboType::None && thirdIcon) {
      engine::GameObject* combo = NewLineIcon();
      newStatusIcon_Combo = combo;
      if (combo) {
        combo->transform()->SetPosition(thirdIcon->transform()->position() + Vector3{0.5f, 0.5f, 0});
        combo->transform()->SetLocalScale({1, 1, 1});
        if (auto* icon = combo->GetComponent<StatusIcon>()) {
          icon->forTargetingArrow = true;
          icon->SetText("");
          if (icon->iconImage) {
            icon->iconImage->rectTransform()->SetSizeDelta({250, 250});
            if (GlobalSettings* gs = GlobalSettings::Instance())
              icon->iconImage->SetSprite(gs->GetComboIcon(ca->comboEffect));
          }
        }
      }
    }
  }
}

void TargetingArrowVisual::RepositionStatusIconsOnLine() {
  BoardSlot* slot = Target();
  Vector3 target = slot ? slot->transform()->position() : castingPosition;
  const Vector3 d = target - castingPosition;
  const bool bottom = IsBottom();
  const bool top = !bottom && IsTop();
  auto place = [&](engine::GameObject* icon, float frac) {
    if (!icon) return;
    icon->transform()->SetPosition(bottom || top ? castingPosition + d * frac : Vector3{1, 1, 1});
  };
  place(newStatusIcon.get(), bottom ? 0.86f : 0.71f);
  place(newStatusIcon_Second.get(), bottom ? 0.8f : 0.66f);
  engine::GameObject* third = newStatusIcon_Third.get();
  place(third, bottom ? 0.8f : 0.66f);
  if (engine::GameObject* combo = newStatusIcon_Combo.get(); combo && third)
    combo->transform()->SetPosition(third->transform()->position() + Vector3{0.3f, 0.3f, 0});
}

// ---------------------------------------------------------------- builder

TargetingArrowVisual* BuildTargetingArrow(engine::GameObject* parent, const std::string& tag) {
  engine::GameObject* go = engine::GameObject::Create("TargetingArrow", parent ? parent->transform() : nullptr);
  go->tag = tag;
  go->AddComponent<engine::LineRenderer>()->SetEnabled(false);
  auto* prog = engine::GameObject::Create(TargetingArrowVisual::PROGRESS_NAME, go->transform());
  prog->AddComponent<engine::LineRenderer>()->SetEnabled(false);
  auto* fixate = engine::GameObject::Create(TargetingArrowVisual::FIXATE_NAME, go->transform());
  fixate->AddComponent<engine::LineRenderer>()->SetEnabled(false);
  // The head stays clear until a cast gives the arrow its colour.
  auto* head = engine::GameObject::Create(TargetingArrowVisual::TRIANGLE_NAME, go->transform())
                   ->AddComponent<engine::SpriteRenderer>();
  head->color = engine::Color(1, 1, 1, 0);
  // A round mark at the target in the arrow's colour, not a board-unit square.
  head->sprite = GlobalSettings::PlaceholderSprite("TargetingArrowHead");
  head->size = {0.45f, 0.45f};
  auto* star = engine::GameObject::Create(TargetingArrowVisual::STAR_NAME, go->transform());
  star->AddComponent<engine::SpriteRenderer>();
  star->SetActive(false);
  auto* value = engine::GameObject::Create("EndOfLineValue", go->transform());
  auto* selfCast = engine::GameObject::Create("SelfCastEnemy", go->transform());
  selfCast->AddComponent<engine::SpriteRenderer>();
  selfCast->SetActive(false);
  auto* hover = engine::GameObject::Create("HoverPreview", go->transform());
  auto* collider = hover->AddComponent<engine::BoxCollider>();
  auto* preview = hover->AddComponent<TargetingArrowHoverPreview>();
  preview->collider = collider;
  auto* arrow = go->AddComponent<TargetingArrowVisual>();
  arrow->_endOfLineValueGroup = value;
  arrow->SelfCastEnemy = selfCast;
  arrow->_tavHoverPreview = preview;
  preview->_tav = arrow;
  return arrow;
}
