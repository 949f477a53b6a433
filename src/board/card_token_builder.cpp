#include "board/card_token_builder.h"

#include <string>
#include <utility>
#include <vector>

#include "board/card_rarity_glow_visual.h"
#include "board/cast_delay.h"
#include "board/hand_visual.h"
#include "board/hand_visual_slots.h"
#include "board/hero_visual.h"
#include "board/hover_preview.h"
#include "board/one_card_manager.h"
#include "board/player_area.h"
#include "board/status_icon.h"
#include "board/targeting_arrow_visual.h"
#include "board/where_is_the_card_or_summon.h"
#include "commands/drag_card_strategies.h"
#include "commands/drag_on_target.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/physics/box_collider.h"
#include "engine/text/fonts.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/world/sprite_renderer.h"
#include "foundation/presentation/global_settings.h"

namespace {

// A card's size in board units, and the gap between two cards side by side in a hand.
constexpr float CARD_WIDTH = 2.26f;
constexpr float CARD_HEIGHT = 3.1f;
constexpr float HAND_CARD_SCALE = 1.1f;  // the hand shows its cards a tenth larger
constexpr float HAND_GAP = 0.15f;
// The width of a lane's hand row.
constexpr float HAND_ROW_WIDTH = 7.4f;
constexpr float LANE_SPACING = 7.5f;
// How far a hand row stands from its side's area, towards the screen's edge.
constexpr float HAND_ROW_Y = 2.88f;

// Where parts go: their parent, and the parent's rectangle (none for a parent without one),
// worked out once for all the parts that go there.
struct PartParent {
  PartParent(engine::Transform* t) : transform(t) {  // NOLINT: named by its transform at each part
    const engine::RectTransform* rt = t ? t->gameObject()->rectTransform() : nullptr;
    rect = rt ? rt->rect() : engine::Rect{};
  }
  engine::Transform* transform;
  engine::Rect rect;
};

// The name is taken by value and handed on: a token has some fifty parts, sixty tokens are built
// with each battle, and most names are too long to be copied without an allocation.
// A part is new, so its rectangle is added without asking for one first; and its parent was
// placed before it and has not moved since, so it is placed within the parent's rectangle
// without bringing the whole chain above it up to date again (what SetAnchoredPosition does).
engine::GameObject* Part(std::string name, const PartParent& parent, engine::Vector2 size, engine::Vector3 at = {}) {
  engine::GameObject* go = engine::GameObject::Create(std::move(name), parent.transform);
  auto* rt = go->AddComponent<engine::RectTransform>();
  rt->SetSizeDelta(size);
  // Inside a canvas the rectangle's layout places the part: its anchored position is where it is.
  rt->SetAnchoredPositionWithin(parent.rect, {at.x, at.y});
  auto local = go->transform()->localPosition();
  local.z = at.z;
  go->transform()->SetLocalPosition(local);
  return go;
}

engine::Image* ImagePart(std::string name, const PartParent& parent, engine::Vector2 size, engine::Vector3 at = {},
                         bool shown = true) {
  engine::GameObject* go = Part(std::move(name), parent, size, at);
  auto* image = go->AddComponent<engine::Image>();
  image->raycastTarget = false;
  go->SetActive(shown);
  return image;
}

engine::Text* TextPart(std::string name, const PartParent& parent, engine::Vector2 size, engine::Vector3 at,
                       float fontSize) {
  engine::GameObject* go = Part(std::move(name), parent, size, at);
  auto* text = go->AddComponent<engine::Text>();
  text->SetFontSize(fontSize);
  text->SetAlignment(engine::TextAnchor::MiddleCenter);
  text->SetColor(engine::Color::white());  // light on the card's dark panel
  text->raycastTarget = false;
  return text;
}

// A registry picture by name: the live registry's field, else what stands for it (the art
// library's picture of that name, or the placeholder).
std::string RegistrySprite(const char* name) {
  GlobalSettings* gs = GlobalSettings::Instance();
  return gs && GlobalSettings::HasSpriteField(name) ? gs->Sprite(name) : GlobalSettings::PlaceholderSprite(name);
}

}  // namespace

engine::GameObject* BuildCardToken(engine::Transform* parent) {
  // Laid out in canvas units, 100 to a board unit: a 226 x 310 card (in the hand 1.1 times that,
  // about 124 x 170 pixels at 720 lines), so that its name and text stand at least 14 pixels high
  // at 1280 x 720. From the top: the cost orb beside the name, the picture, the type line, the text.
  engine::GameObject* root = engine::GameObject::Create("Card Token", parent);
  root->SetActive(false);
  auto* view = root->AddComponent<OneCardManager>();
  view->IsCardToken = true;
  auto* where = root->AddComponent<WhereIsTheCardOrSummon>();
  auto* face = root->AddComponent<BetterCardRotation>();
  auto* hover = root->AddComponent<HoverPreview>();
  auto* castDelay = root->AddComponent<CastDelay>();
  auto* box = root->AddComponent<engine::BoxCollider>();
  // The card takes the pointer wherever it is drawn. Where two cards overlap, the one nearer the
  // camera answers, which is the one drawn over the other (a hand's first slots lie nearest).
  box->size = engine::Vector3(CARD_WIDTH, CARD_HEIGHT, 0.1f);

  // The front is in board units (shown, hidden, raised and reset to its normal size as a whole);
  // its canvas, a child, carries the scale from canvas units to board units.
  engine::GameObject* front = engine::GameObject::Create("CardFront", root->transform());
  engine::GameObject* frontCanvas = Part("Canvas", front->transform(), {226, 310});
  frontCanvas->transform()->SetLocalScale(engine::Vector3(0.01f, 0.01f, 0.01f));
  auto* canvas = frontCanvas->AddComponent<engine::Canvas>();
  canvas->SetRenderMode(engine::RenderMode::WorldSpace);
  canvas->SetSortingLayerName("Cards");
  const PartParent f(frontCanvas->transform());
  view->CardFront = front;
  view->canvas = frontCanvas;

  view->TokenBorderGlow = ImagePart("TokenBorderGlow", f, {242, 326}, {}, false);
  // The frame takes the school's colour; the panel inside keeps the text legible on it.
  view->CardBodyImages = ImagePart("CardBodyImages", f, {226, 310});
  view->CardBodyMinionImages = ImagePart("CardBodyMinionImages", f, {226, 310}, {}, false);
  engine::Image* panel = ImagePart("CardPanel", f, {212, 296});
  panel->SetSprite("");
  panel->SetColor(engine::Color(0.09f, 0.08f, 0.07f, 0.92f));
  // The picture leaves the text room for four lines, as the longest card texts take at this size.
  view->CardGraphicImage = ImagePart("CardGraphicImage", f, {92, 92}, {0, 54, 0});
  view->CardGraphicImage->SetPreserveAspect(true);
  view->CastingChannel_Infiniti = ImagePart("CastingChannel_Infiniti", f, {32, 32}, {88, 84, 0});
  view->CastingChannel_Infiniti->SetEnabled(false);
  view->AOEHolderImage = ImagePart("AOEHolderImage", f, {36, 36}, {-84, 42, 0}, false);
  // The mark of a card that waits in the queue (a delayed cast): the tooltip's Delay entry explains it.
  engine::Image* castingType = ImagePart("CastingTypeIcon", f, {32, 32}, {88, 42, 0}, false);
  castingType->SetSprite(RegistrySprite("TooltipIcon_Delay"));
  castingType->SetPreserveAspect(true);
  view->CastingTypeIcon = castingType->gameObject();
  view->_comboElementalIcon = ImagePart("ComboElementalIcon", f, {32, 32}, {88, 0, 0}, false);
  view->ArtifactRarityImage = ImagePart("ArtifactRarityImage", f, {22, 22}, {96, -140, 0});

  view->NameText = TextPart("NameText", f, {160, 48}, {26, 126, 0}, 26);
  view->NameText->SetFont(engine::text::kSerifFont);
  view->NameText->SetOverflow(engine::TextOverflow::Ellipsis);
  view->CardTypeText = TextPart("CardTypeText", f, {206, 28}, {0, -6, 0}, 24);
  view->CardTypeText->SetOverflow(engine::TextOverflow::Ellipsis);
  view->CardTypeText->SetColor(engine::Color(0.85f, 0.8f, 0.7f, 1));
  view->descBox1 = TextPart("DescText", f, {206, 128}, {0, -86, 0}, 26);
  view->descBox1->SetAlignment(engine::TextAnchor::UpperCenter);
  view->singleEffectLocalPos = {0, -86, 0};  // where a reset puts the text back

  engine::Image* blueOrb = ImagePart("APCostOrbBlue", f, {54, 54}, {-82, 126, 0});
  blueOrb->SetColor(engine::Color(0.14f, 0.32f, 0.78f, 1));
  view->APCostOrbBlue = blueOrb->gameObject();
  engine::Image* orangeOrb = ImagePart("APCostOrbOrange", f, {54, 54}, {-82, 126, 0}, false);
  orangeOrb->SetColor(engine::Color(0.86f, 0.45f, 0.1f, 1));
  view->APCostOrbOrange = orangeOrb->gameObject();
  view->APCostTextMP = TextPart("APCostTextMP", f, {54, 54}, {-82, 126, 0}, 36);
  view->UltFireFX = Part("UltFireFX", f, {226, 310});
  view->UltFireFX->SetActive(false);

  const char* ranges[] = {"Range_Enemy_Melee", "Range_Enemy_Ranged", "Range_Enemy_Adjacent",
                          "Range_Ally_Melee",  "Range_Ally_Ranged",  "Range_Minion"};
  engine::Image** rangeFields[] = {&view->Range_Enemy_Melee, &view->Range_Enemy_Ranged, &view->Range_Enemy_Adjacent,
                                   &view->Range_Ally_Melee,  &view->Range_Ally_Ranged,  &view->Range_Minion};
  const char* rangeIcons[] = {"TooltipIcon_Melee", "TooltipIcon_Ranged",     "TooltipIcon_Cleave",
                              "TooltipIcon_Self",  "TooltipIcon_RangedAlly", "TooltipIcon_Minion"};
  for (int i = 0; i < 6; ++i) {
    *rangeFields[i] = ImagePart(ranges[i], f, {34, 34}, {88, 84, 0}, false);
    (*rangeFields[i])->SetSprite(RegistrySprite(rangeIcons[i]));
  }

  view->MinionAttackGroup = ImagePart("MinionAttackGroup", f, {44, 44}, {-80, -4, 0}, false)->gameObject();
  view->MinionAttackText = TextPart("MinionAttackText", view->MinionAttackGroup->transform(), {44, 44}, {}, 28);
  view->MinionHealthGroup = ImagePart("MinionHealthGroup", f, {44, 44}, {80, -4, 0}, false)->gameObject();
  view->MinionHealthText = TextPart("MinionHealthText", view->MinionHealthGroup->transform(), {44, 44}, {}, 28);

  // The kinds of status the card applies, small, down the picture's left edge.
  engine::GameObject** icons[] = {&view->StatusEffectIconA, &view->StatusEffectIconB, &view->StatusEffectIconC,
                                  &view->StatusEffectIconD};
  for (int i = 0; i < 4; ++i) {
    engine::Image* frame = ImagePart(std::string("StatusEffectIcon") + static_cast<char>('A' + i), f, {28, 28},
                                     {-92, 86.0f - 30.0f * static_cast<float>(i), 0}, false);
    auto* icon = frame->gameObject()->AddComponent<StatusEffectIconCardVisual>();
    icon->_iconImg = ImagePart("Icon", frame->transform(), {24, 24});
    icon->_comboImg = ImagePart("Combo", frame->transform(), {12, 12}, {10, 10, 0}, false);
    *icons[i] = frame->gameObject();
  }
  view->TokenUnplayableDarken = ImagePart("TokenUnplayableDarken", f, {226, 310}, {}, false)->gameObject();
  view->TokenUnplayableDarken->GetComponent<engine::Image>()->SetColor(engine::Color(0, 0, 0, 0.5f));

  // The back, shown instead of the front while a card is face down (the cards of a side whose
  // hand is hidden, held behind its heroes): a dark panel in a gilt frame with the deck's emblem,
  // the size of the front. It is drawn beneath the heroes' portraits, so a hidden hand peeks out
  // behind its hero instead of covering the hero's picture and numbers.
  engine::GameObject* back = engine::GameObject::Create("CardBack", root->transform());
  engine::GameObject* backCanvas = Part("Canvas", back->transform(), {226, 310});
  backCanvas->transform()->SetLocalScale(engine::Vector3(0.01f, 0.01f, 0.01f));
  auto* backLayer = backCanvas->AddComponent<engine::Canvas>();
  backLayer->SetRenderMode(engine::RenderMode::WorldSpace);
  backLayer->SetSortingLayerName("Summons");
  const PartParent b(backCanvas->transform());
  engine::Image* backFrame = ImagePart("CardBackFrame", b, {226, 310});
  backFrame->SetColor(engine::Color(0.62f, 0.48f, 0.22f, 1));
  engine::Image* backPanel = ImagePart("CardBackPanel", b, {206, 290});
  backPanel->SetColor(engine::Color(0.13f, 0.1f, 0.17f, 1));
  engine::Image* backInset = ImagePart("CardBackInset", b, {178, 262});
  backInset->SetColor(engine::Color(0.2f, 0.15f, 0.26f, 1));
  engine::Image* emblem = ImagePart("CardBackEmblem", b, {132, 132});
  emblem->SetSprite(RegistrySprite("CardBack_Ability"));
  emblem->SetPreserveAspect(true);
  back->SetActive(false);
  face->CardFront = front;
  face->CardBack = back;

  engine::GameObject* glow = engine::GameObject::Create("CardRarityGlow", root->transform());
  view->_cardRarityGlow = glow->AddComponent<CardRarityGlowVisual>();

  // The card's one targeting arrow, handed to the cast delay and the drag tip so that neither
  // searches the card's fifty-odd parts for it when it wakes.
  TargetingArrowVisual* arrow = BuildTargetingArrow(root, root->tag);
  castDelay->targetingArrow = arrow;
  AddCardDragStrategies(root);
  // The view keeps its drag tip from the start: a pooled token's first draw would otherwise
  // search the card's parts for it.
  engine::GameObject* tip = AddDragOnTargetTip(root);
  if (tip)
    if (auto* drag = tip->GetComponent<DragOnTarget>()) {
      drag->_tav = arrow;
      view->_dragTip = drag;
    }
  // The card's place-keeper is handed what it would otherwise search all the card's parts for
  // when it wakes: its preview, its front's canvas and its sprites, which are the arrow's and the
  // drag tip's alone (the faces are drawn with images), in the order a search finds them.
  std::vector<engine::SpriteRenderer*> sprites;
  if (arrow) sprites = arrow->gameObject()->GetComponentsInChildren<engine::SpriteRenderer>(true);
  if (tip) {
    const std::vector<engine::SpriteRenderer*> tipSprites = tip->GetComponentsInChildren<engine::SpriteRenderer>(true);
    sprites.insert(sprites.end(), tipSprites.begin(), tipSprites.end());
  }
  where->GiveParts(hover, canvas, std::move(sprites));
  root->SetActive(true);
  return root;
}

void RegisterCardTokenTemplate() {
  if (!engine::Templates::IsRegistered(CARD_TOKEN_TEMPLATE))
    engine::Templates::Register(CARD_TOKEN_TEMPLATE, [] { return BuildCardToken(nullptr); });
}

engine::GameObject* MakeCardToken(engine::Transform* parent) {
  RegisterCardTokenTemplate();
  return engine::Instantiate(CARD_TOKEN_TEMPLATE, parent);
}

HandVisual* BuildHandVisual(engine::Transform* parent, HeroVisual* hero, AreaPosition side, const std::string& name,
                            int slotCount) {
  engine::GameObject* go = engine::GameObject::Create(name, parent);
  go->SetActive(false);
  auto* hand = go->AddComponent<HandVisual>();
  hand->owner = side;
  hand->connectedHero = hero;
  if (hero) hero->handVis = hand;

  engine::GameObject* container = engine::GameObject::Create("Slots", go->transform());
  hand->slots = container->AddComponent<SameDistanceChildren>();
  // Up to three cards side by side; a fuller hand narrows to the row's width, overlapping.
  if (slotCount > 1) {
    const float width = CARD_WIDTH * HAND_CARD_SCALE;
    const float gaps = static_cast<float>(slotCount - 1);
    auto spread = [&](int cards) {
      const float step = cards <= 3 ? width + HAND_GAP : (HAND_ROW_WIDTH - width) / static_cast<float>(cards - 1);
      return -step * gaps;
    };
    hand->slots->_cards2Dist = spread(3);
    hand->slots->_cards3Dist = spread(4);
    hand->slots->_cards4Dist = spread(5);
    hand->slots->_cards5Dist = spread(6);
    hand->slots->_cardsDefaultDist = spread(7);
  }
  for (int k = 0; k < slotCount; ++k) {
    engine::GameObject* slot = engine::GameObject::Create("Slot " + std::to_string(k), container->transform());
    hand->slots->Children.push_back(slot->transform());
  }

  engine::Image** marks[] = {&hand->RangeSlot1, &hand->RangeSlot2, &hand->RangeSlot3,
                             &hand->RangeSlot4, &hand->RangeSlot5, &hand->RangeSlot6};
  for (int k = 0; k < 6; ++k) {
    engine::GameObject* mark = engine::GameObject::Create("RangeSlot" + std::to_string(k + 1), go->transform());
    mark->transform()->SetLocalPosition(engine::Vector3(-1.25f + 0.5f * static_cast<float>(k), -1.6f, 0));
    *marks[k] = mark->AddComponent<engine::Image>();
    mark->SetActive(false);
  }

  engine::GameObject* spot = engine::GameObject::Create("PlayPreviewSpot", go->transform());
  spot->transform()->SetLocalPosition(engine::Vector3(0, 3, -1));
  hand->PlayPreviewSpot = spot->transform();

  go->SetActive(true);
  return hand;
}

void BuildHandRows(PlayerArea* area, HeroVisual* hero1, HeroVisual* hero2, HeroVisual* hero3) {
  if (!area) return;
  // Three rows across the board's width, below the local side and above the enemy side: low
  // enough to clear the heroes' bars and action points, high enough that a card's glowing border
  // stays whole on a 16:9 screen.
  const float y = area->owner == AreaPosition::Bottom ? -HAND_ROW_Y : HAND_ROW_Y;
  HeroVisual* heroes[3] = {hero1, hero2, hero3};
  HandVisual** rows[3] = {&area->handVisual1, &area->handVisual2, &area->handVisual3};
  for (int k = 0; k < 3; ++k) {
    HandVisual* hand = BuildHandVisual(area->gameObject()->transform(), heroes[k], area->owner,
                                       area->gameObject()->name + " Hand " + std::to_string(k + 1));
    hand->transform()->SetLocalPosition(engine::Vector3(LANE_SPACING * static_cast<float>(k - 1), y, 0));
    *rows[k] = hand;
  }
}
