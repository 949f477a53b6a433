/*
 * Builds a reward card in code, fills it and pays the run in the same call. Create hangs the parts
 * under one root and puts the face's images and texts in two groups that Darken and Brighten walk
 * later. Load and LoadAltSource set Amount before they call Pay, which reads it, so loading a card
 * twice pays twice. Only the plain path goes through ShowRarity, which turns on the glow that
 * Create left hidden.
 */
#include "ui/widgets/gold_card.h"

#include "board/card_rarity_glow_visual.h"
#include "campaign/run/game_manager_gauntlet.h"
#include "engine/core/strings.h"
#include "engine/text/fonts.h"
#include "engine/tween/tween.h"
#include "engine/ui/graphic.h"
#include "foundation/assets/artifact_asset.h"
#include "foundation/assets/roll_table.h"
#include "foundation/localization/localizer.h"
#include "foundation/presentation/art.h"
#include "foundation/presentation/global_settings.h"
#include "foundation/presentation/screen_widgets.h"

using namespace engine;

namespace {

using screen::FacePart;

// Only the three colour channels are used, since Darken keeps an image's own alpha. The frame's
// 0.55, 0.42, 0.12 becomes 0.275, 0.21, 0.06.
constexpr Color DARK{0.5f, 0.5f, 0.5f, 1};
const Color GOLD_FRAME(0.55f, 0.42f, 0.12f, 1);

}  // namespace

UIGauntletGoldCard* UIGauntletGoldCard::Create(Transform* parent, const std::string& name) {
  GameObject* root = GameObject::Create(name, parent);
  screen::Place(root, {0.5f, 0.5f}, {0, 0}, SIZE);
  auto* card = root->AddComponent<UIGauntletGoldCard>();
  Transform* t = root->transform();
  GameObject* glow = GameObject::Create("Glow", t);
  screen::Place(glow, {0.5f, 0.5f}, {0, 0}, {SIZE.x + 8, SIZE.y + 8});
  glow->AddComponent<Image>()->raycastTarget = false;
  card->_rarityGlow = glow->AddComponent<CardRarityGlowVisual>();
  glow->SetActive(false);
  card->_border = FacePart(t, "Border", {0, 0}, SIZE, GOLD_FRAME);
  Image* face = FacePart(t, "Face", {0, 0}, SIZE - Vector2{12, 12}, Color(0.16f, 0.12f, 0.05f, 1));
  card->_cardTitle = screen::Label(t, "GoldTitle", 20, {0, SIZE.y / 2 - 30}, {SIZE.x - 24, 32});
  card->_cardTitle->SetFont(text::kSerifFont);
  card->_goldImg = FacePart(t, "GoldPicture", {0, 28}, {96, 96}, Color(1, 1, 1, 1));
  card->_goldImg->SetPreserveAspect(true);
  // GoldCard is preferred to GoldIcon. With neither, the part is tinted gold in place of a
  // picture.
  card->_goldImg->SetSprite(Art::Icon("GoldCard").value_or(Art::Icon("GoldIcon").value_or("")));
  if (card->_goldImg->sprite().empty()) card->_goldImg->SetColor(Color(0.95f, 0.78f, 0.25f, 1));
  card->_rarityImg = FacePart(t, "RarityIcon", {SIZE.x / 2 - 22, SIZE.y / 2 - 22}, {18, 18}, Color(1, 1, 1, 1));
  card->_cardBody = screen::Label(t, "GoldBody", 17, {0, -58}, {SIZE.x - 22, 70});
  card->_upgradedLbl = screen::Label(t, "Upgraded", 14, {0, -SIZE.y / 2 + 16}, {SIZE.x - 16, 20});
  card->_upgradedLbl->SetText(Localizer::Get("Upgraded"));
  card->_upgradedLbl->gameObject()->SetActive(false);
  // The glow is in neither group, so darkening the card leaves it as it is.
  card->_darkenImagesGroup = {card->_border, face, card->_goldImg, card->_rarityImg};
  card->_darkenTextGroup = {card->_cardTitle, card->_cardBody, card->_upgradedLbl};
  return card;
}

void UIGauntletGoldCard::Start() {
  // The card grows into place.
  const Vector3 scale = transform()->localScale();
  // The scale found here is the one the card ends at, so it has to be set before Start. A card at
  // scale 1 begins at 0.75 and takes half a second.
  transform()->SetLocalScale(scale * 0.75f);
  tween::Scale(transform(), scale, 0.5f).SetEase(Ease::OutQuart);
}

void UIGauntletGoldCard::Load(int amount, Artifact::Rarity rarity, bool /*isFromChest*/, bool /*upgraded*/) {
  // Rolled before anything is shown, so the text and the payment use the same number.
  if (amount < 1) amount = RollTable::Gold(rarity);
  Amount = amount;
  if (_cardTitle) _cardTitle->SetText(Localizer::Get("Gold"));
  if (_cardBody) _cardBody->SetText(Format(Localizer::Get("GoldCard_Found"), Amount));
  ShowRarity(rarity);
  Pay();
}

void UIGauntletGoldCard::LoadAltSource(int amount, bool elusive, bool stolen) {
  if (!elusive && !stolen) {
    Load(amount, Artifact::Rarity::Heirloom, true, false);
    return;
  }
  // This path takes the amount as given, with no roll, and leaves the rarity icon and glow alone.
  // Elusive wins when both flags are set.
  Amount = amount;
  if (_cardTitle) _cardTitle->SetText(Localizer::Get(elusive ? "Elusive Gold" : "Stolen Gold"));
  if (_cardBody) _cardBody->SetText(Localizer::Get(Format(elusive ? ELUSIVE_BODY : STOLEN_BODY, Amount)));
  Pay();
}

void UIGauntletGoldCard::Pay() {
  // Without a run nothing is paid, though the card still shows its amount.
  if (GameManager_Gauntlet* run = GameManager_Gauntlet::Instance) run->SetTotalGold(run->TotalGold() + Amount);
}

void UIGauntletGoldCard::ShowRarity(Artifact::Rarity rarity) {
  const GlobalSettings* gs = GlobalSettings::Instance();
  if (_rarityImg) {
    _rarityImg->SetSprite(gs ? gs->GetArtifactRarityIcon(rarity) : std::string());
    _rarityImg->SetColor(gs ? gs->GetArtifactRarityColor(rarity) : Color(1, 1, 1, 1));
  }
  if (_rarityGlow) {
    _rarityGlow->gameObject()->SetActive(true);
    _rarityGlow->ShowGlow(rarity);
    if (auto* frame = _rarityGlow->GetComponent<Image>()) {
      Color c = gs ? gs->GetArtifactRarityColor(rarity) : Color(1, 0.85f, 0.4f, 1);
      c.a = 0.6f;
      frame->SetColor(c);
    }
  }
}

void UIGauntletGoldCard::ToggleCardGlows(bool on) {
  if (_rarityGlow) _rarityGlow->gameObject()->SetActive(on);
}

// Tells the glow's own switch, whatever the state of the objects above it.
bool UIGauntletGoldCard::GlowShown() const { return _rarityGlow && _rarityGlow->gameObject()->activeSelf(); }

// The images keep their own colour as their bright look (a picture's is white): darkened they
// take half of it.
void UIGauntletGoldCard::Darken() {
  if (!_darkened) {
    // Saved on the first darkening only, or a repeated call would store the dimmed colours as the
    // bright ones.
    _brightColors.clear();
    for (Image* i : _darkenImagesGroup) _brightColors.push_back(i ? i->color() : Color(1, 1, 1, 1));
  }
  _darkened = true;
  for (Image* i : _darkenImagesGroup)
    if (i) {
      const Color c = i->color();
      i->SetColor(Color(c.r * DARK.r, c.g * DARK.g, c.b * DARK.b, c.a));
    }
  for (Text* t : _darkenTextGroup)
    if (t) t->SetAlpha(0.5f);
}

void UIGauntletGoldCard::Brighten() {
  // Colours are matched to images by position, so the group must keep its order while the card is
  // dark.
  if (_darkened)
    for (size_t k = 0; k < _darkenImagesGroup.size() && k < _brightColors.size(); ++k)
      if (Image* i = _darkenImagesGroup[k]) i->SetColor(_brightColors[k]);
  _darkened = false;
  for (Text* t : _darkenTextGroup)
    if (t) t->SetAlpha(1);
}
