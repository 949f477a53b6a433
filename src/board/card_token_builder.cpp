#include "board/card_token_builder.h"

#include <map>
#include <string>

#include "board/card_rarity_glow_visual.h"
#include "board/cast_delay.h"
#include "board/hand_visual.h"
#include "board/hand_visual_slots.h"
#include "board/hero_visual.h"
#include "board/hover_preview.h"
#include "board/one_card_manager.h"
#include "board/player_area.h"
#include "board/status_icon.h"
#include "board/where_is_the_card_or_summon.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/physics/box_collider.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace {

std::map<std::string, CardTokenParts::Adder>& Adders() {
  static std::map<std::string, CardTokenParts::Adder> adders;
  return adders;
}

engine::GameObject* Part(const std::string& name, engine::Transform* parent, engine::Vector2 size,
                         engine::Vector3 at = {}) {
  engine::GameObject* go = engine::GameObject::Create(name, parent);
  engine::RectTransform* rt = engine::RectTransform::Of(go);
  rt->sizeDelta = size;
  go->transform()->localPosition = at;
  return go;
}

engine::Image* ImagePart(const std::string& name, engine::Transform* parent, engine::Vector2 size,
                         engine::Vector3 at = {}, bool shown = true) {
  engine::GameObject* go = Part(name, parent, size, at);
  auto* image = go->AddComponent<engine::Image>();
  image->raycastTarget = false;
  go->SetActive(shown);
  return image;
}

engine::Text* TextPart(const std::string& name, engine::Transform* parent, engine::Vector2 size, engine::Vector3 at,
                       float fontSize) {
  engine::GameObject* go = Part(name, parent, size, at);
  auto* text = go->AddComponent<engine::Text>();
  text->fontSize = fontSize;
  text->alignment = engine::TextAnchor::MiddleCenter;
  text->raycastTarget = false;
  return text;
}

}  // namespace

void CardTokenParts::Add(const std::string& name, Adder adder) { Adders()[name] = std::move(adder); }
void CardTokenParts::Remove(const std::string& name) { Adders().erase(name); }
void CardTokenParts::Clear() { Adders().clear(); }
void CardTokenParts::Apply(engine::GameObject* token) {
  for (auto& [name, adder] : Adders())
    if (adder) adder(token);
}

engine::GameObject* BuildCardToken(engine::Transform* parent) {
  // Laid out in canvas units: a 160 x 220 card drawn on a world canvas scaled to board units.
  engine::GameObject* root = engine::GameObject::Create("Card Token", parent);
  root->SetActive(false);
  auto* view = root->AddComponent<OneCardManager>();
  view->IsCardToken = true;
  root->AddComponent<WhereIsTheCardOrSummon>();
  auto* face = root->AddComponent<BetterCardRotation>();
  root->AddComponent<HoverPreview>();
  root->AddComponent<CastDelay>();
  auto* box = root->AddComponent<engine::BoxCollider>();
  box->size = engine::Vector3(1.6f, 2.2f, 0.1f);

  // The front is in board units (shown, hidden, raised and reset to its normal size as a whole);
  // its canvas, a child, carries the scale from canvas units to board units.
  engine::GameObject* front = engine::GameObject::Create("CardFront", root->transform());
  engine::GameObject* frontCanvas = Part("Canvas", front->transform(), {160, 220});
  frontCanvas->transform()->localScale = engine::Vector3(0.01f, 0.01f, 0.01f);
  auto* canvas = frontCanvas->AddComponent<engine::Canvas>();
  canvas->SetRenderMode(engine::RenderMode::WorldSpace);
  canvas->SetSortingLayerName("Cards");
  engine::Transform* f = frontCanvas->transform();
  view->CardFront = front;
  view->canvas = frontCanvas;

  view->TokenBorderGlow = ImagePart("TokenBorderGlow", f, {176, 236}, {}, false);
  view->CardGraphicImage = ImagePart("CardGraphicImage", f, {140, 140}, {0, 20, 0});
  view->CardBodyImages = ImagePart("CardBodyImages", f, {160, 220});
  view->CardBodyMinionImages = ImagePart("CardBodyMinionImages", f, {160, 220}, {}, false);
  view->CastingChannel_Infiniti = ImagePart("CastingChannel_Infiniti", f, {32, 32}, {60, -90, 0});
  view->CastingChannel_Infiniti->SetEnabled(false);
  view->AOEHolderImage = ImagePart("AOEHolderImage", f, {40, 40}, {-60, -90, 0}, false);
  view->CastingTypeIcon = ImagePart("CastingTypeIcon", f, {32, 32}, {60, 90, 0}, false)->gameObject();
  view->_comboElementalIcon = ImagePart("ComboElementalIcon", f, {32, 32}, {0, -90, 0}, false);
  view->ArtifactRarityImage = ImagePart("ArtifactRarityImage", f, {24, 24}, {0, -105, 0});

  view->NameText = TextPart("NameText", f, {150, 30}, {0, -60, 0}, 20);

  view->APCostOrbBlue = ImagePart("APCostOrbBlue", f, {44, 44}, {-62, 92, 0})->gameObject();
  view->APCostOrbOrange = ImagePart("APCostOrbOrange", f, {44, 44}, {-62, 92, 0}, false)->gameObject();
  view->APCostTextMP = TextPart("APCostTextMP", f, {44, 44}, {-62, 92, 0}, 24);
  view->UltFireFX = Part("UltFireFX", f, {160, 220});
  view->UltFireFX->SetActive(false);

  const char* ranges[] = {"Range_Enemy_Melee", "Range_Enemy_Ranged", "Range_Enemy_Adjacent",
                          "Range_Ally_Melee",  "Range_Ally_Ranged",  "Range_Minion"};
  engine::Image** rangeFields[] = {&view->Range_Enemy_Melee, &view->Range_Enemy_Ranged, &view->Range_Enemy_Adjacent,
                                   &view->Range_Ally_Melee,  &view->Range_Ally_Ranged,  &view->Range_Minion};
  for (int i = 0; i < 6; ++i) *rangeFields[i] = ImagePart(ranges[i], f, {28, 28}, {62, -92, 0}, false);

  view->MinionAttackGroup = ImagePart("MinionAttackGroup", f, {36, 36}, {-60, -60, 0}, false)->gameObject();
  view->MinionAttackText = TextPart("MinionAttackText", view->MinionAttackGroup->transform(), {36, 36}, {}, 18);
  view->MinionHealthGroup = ImagePart("MinionHealthGroup", f, {36, 36}, {60, -60, 0}, false)->gameObject();
  view->MinionHealthText = TextPart("MinionHealthText", view->MinionHealthGroup->transform(), {36, 36}, {}, 18);

  engine::GameObject** icons[] = {&view->StatusEffectIconA, &view->StatusEffectIconB, &view->StatusEffectIconC,
                                  &view->StatusEffectIconD};
  for (int i = 0; i < 4; ++i) {
    engine::Image* frame = ImagePart(std::string("StatusEffectIcon") + static_cast<char>('A' + i), f, {28, 28},
                                     {-45.0f + 30.0f * static_cast<float>(i), 118, 0}, false);
    auto* icon = frame->gameObject()->AddComponent<StatusEffectIconCardVisual>();
    icon->_iconImg = ImagePart("Icon", frame->transform(), {24, 24});
    icon->_comboImg = ImagePart("Combo", frame->transform(), {12, 12}, {10, 10, 0}, false);
    *icons[i] = frame->gameObject();
  }
  view->TokenUnplayableDarken = ImagePart("TokenUnplayableDarken", f, {160, 220}, {}, false)->gameObject();
  view->TokenUnplayableDarken->GetComponent<engine::Image>()->SetColor(engine::Color(0, 0, 0, 0.5f));

  engine::GameObject* back = ImagePart("CardBack", root->transform(), {160, 220}, {}, false)->gameObject();
  back->transform()->localScale = engine::Vector3(0.01f, 0.01f, 0.01f);
  face->CardFront = front;
  face->CardBack = back;

  engine::GameObject* glow = engine::GameObject::Create("CardRarityGlow", root->transform());
  view->_cardRarityGlow = glow->AddComponent<CardRarityGlowVisual>();

  CardTokenParts::Apply(root);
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
  for (int k = 0; k < slotCount; ++k) {
    engine::GameObject* slot = engine::GameObject::Create("Slot " + std::to_string(k), container->transform());
    hand->slots->Children.push_back(slot->transform());
  }

  engine::Image** marks[] = {&hand->RangeSlot1, &hand->RangeSlot2, &hand->RangeSlot3,
                             &hand->RangeSlot4, &hand->RangeSlot5, &hand->RangeSlot6};
  for (int k = 0; k < 6; ++k) {
    engine::GameObject* mark = engine::GameObject::Create("RangeSlot" + std::to_string(k + 1), go->transform());
    mark->transform()->localPosition = engine::Vector3(-1.25f + 0.5f * static_cast<float>(k), -1.6f, 0);
    *marks[k] = mark->AddComponent<engine::Image>();
    mark->SetActive(false);
  }

  engine::GameObject* spot = engine::GameObject::Create("PlayPreviewSpot", go->transform());
  spot->transform()->localPosition = engine::Vector3(0, 3, -1);
  hand->PlayPreviewSpot = spot->transform();

  go->SetActive(true);
  return hand;
}

void BuildHandRows(PlayerArea* area, HeroVisual* hero1, HeroVisual* hero2, HeroVisual* hero3) {
  if (!area) return;
  // Three rows across the board's width, below the local side and above the enemy side.
  const float y = area->owner == AreaPosition::Bottom ? -3.0f : 3.0f;
  HeroVisual* heroes[3] = {hero1, hero2, hero3};
  HandVisual** rows[3] = {&area->handVisual1, &area->handVisual2, &area->handVisual3};
  for (int k = 0; k < 3; ++k) {
    HandVisual* hand = BuildHandVisual(area->gameObject()->transform(), heroes[k], area->owner,
                                       area->gameObject()->name + " Hand " + std::to_string(k + 1));
    hand->transform()->localPosition = engine::Vector3(-5.0f + 5.0f * static_cast<float>(k), y, 0);
    *rows[k] = hand;
  }
}
