/*
 * Builds and drives two map widgets: a card for a school's spirit and a small display for a stat
 * shard. Each Create assembles the widget from code and leaves its content empty. For the spirit
 * card, LoadCard fills in the texts, icon and glow and remembers the school, Start gives the
 * portraits their pictures, and SetHeroes decides which of them show. Darkening and brightening
 * then switch the glow according to the remembered school. The shard display has a single step,
 * Show, which fills it from an artifact.
 */
#include "ui/popups/spirit_card.h"

#include "battle/game_manager.h"
#include "battle/heroes.h"
#include "battle/player.h"
#include "board/hero_visual.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_ui.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "foundation/assets/artifact_asset.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/presentation/art.h"
#include "foundation/presentation/global_settings.h"
#include "foundation/presentation/screen_widgets.h"

using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::Text;
using engine::Transform;
using engine::Vector2;

namespace {

constexpr Vector2 CARD_SIZE{220, 300};
const Color CARD_COLOR(0.1f, 0.11f, 0.16f, 1);
const Color CAPTION_COLOR(0.8f, 0.82f, 0.88f, 1);
// Equal channels from the same constant DarkenCard uses as the text's alpha, so pictures and text
// dim by one setting.
const Color GREY(UIGauntletSpiritCard::DARK, UIGauntletSpiritCard::DARK, UIGauntletSpiritCard::DARK, 1);

// A frame standing behind the card, a little larger, in the school's colour.
GameObject* GlowFrame(Transform* parent, const char* name, const Color& color) {
  // 14 units larger than the card in each direction, which leaves a 7-unit rim visible around the
  // face.
  Image* glow = screen::Box(parent, name, {0.5f, 0.5f}, {0, 0}, {CARD_SIZE.x + 14, CARD_SIZE.y + 14}, color);
  // Decoration must not catch the pointer, or it would take clicks and hovers meant for the card.
  glow->raycastTarget = false;
  // Siblings are drawn in order, so the first one lies behind everything else on the card.
  glow->transform()->SetAsFirstSibling();
  glow->gameObject()->SetActive(false);
  return glow->gameObject();
}

// Empty when there is no battle manager, local player or hero list; callers treat that as no
// heroes.
std::vector<HeroVisual*> LocalHeroes() {
  GameManager* gm = GameManager::Instance;
  Player* local = gm ? gm->LocalPlayer() : nullptr;
  if (!local || !local->heroes) return {};
  return local->heroes->List();
}

// Prefers the skin's small portrait and falls back to the hero's general one when there is no skin
// or the skin names no small image.
std::string SmallPortraitOf(const HeroAsset& hero) {
  std::shared_ptr<HeroSkinAsset> skin = hero.Skin();
  if (skin && !skin->PortraitSmallImage.empty()) return skin->PortraitSmallImage;
  return Art::PortraitOf(hero);
}

}  // namespace

// ---------------------------------------------------------------- spirit card

UIGauntletSpiritCard* UIGauntletSpiritCard::Create(Transform* parent) {
  GameObject* root = GameObject::Create("UIGauntletSpiritCard", parent);
  screen::Place(root, {0.5f, 0.5f}, {0, 0}, CARD_SIZE);
  auto* c = root->AddComponent<UIGauntletSpiritCard>();
  Transform* t = root->transform();
  // The glows first, so they stand behind the card.
  c->_cardGlow_Void = GlowFrame(t, "Glow_Void", Color(0.55f, 0.3f, 0.8f, 1));
  c->_cardGlow_Nature = GlowFrame(t, "Glow_Nature", Color(0.35f, 0.75f, 0.3f, 1));
  c->_cardGlow_Light = GlowFrame(t, "Glow_Light", Color(0.95f, 0.85f, 0.45f, 1));
  c->_cardGlow_Elemental = GlowFrame(t, "Glow_Elemental", Color(0.95f, 0.45f, 0.2f, 1));
  c->_cardGlow_Arcana = GlowFrame(t, "Glow_Arcana", Color(0.3f, 0.55f, 0.95f, 1));
  Image* face = screen::Box(t, "Face", {0.5f, 0.5f}, {0, 0}, CARD_SIZE, CARD_COLOR);
  c->_schoolIcon = screen::Box(t, "SchoolIcon", {0.5f, 0.5f}, {0, 82}, {84, 84}, Color(1, 1, 1, 1));
  c->_schoolIcon->raycastTarget = false;
  c->_nameLlb = screen::Label(t, "Name", 24, {0, 10}, {CARD_SIZE.x - 16, 34});
  c->_descLbl = screen::Label(t, "Description", 16, {0, -40}, {CARD_SIZE.x - 20, 60});
  c->_descLbl->SetColor(CAPTION_COLOR);
  // Pointers to the three separate fields, so one loop can fill them as well as the _heroPortraits
  // array.
  Image** portraits[HEROES] = {&c->_heroPortrait1, &c->_heroPortrait2, &c->_heroPortrait3};
  for (int i = 0; i < HEROES; ++i) {
    // Centres are 64 apart for 52-wide pictures: x is -64, 0 and 64, leaving gaps of 12.
    Image* p = screen::Box(t, "HeroPortrait" + std::to_string(i + 1), {0.5f, 0.5f},
                           {-64 + 64.0f * static_cast<float>(i), -112}, {52, 52}, Color(1, 1, 1, 1));
    p->raycastTarget = false;
    *portraits[i] = p;
    c->_heroPortraits[static_cast<size_t>(i)] = p->gameObject();
  }
  // Only these dim with the card. The portraits are left out and keep their full colour when it is
  // darkened.
  c->_darkenImagesGroup = {face, c->_schoolIcon};
  c->_darkenTextGroup = {c->_nameLlb, c->_descLbl};
  // Starts fully transparent and stays active; hovering changes its alpha alone.
  c->_highlight = screen::Box(t, "Highlight", {0.5f, 0.5f}, {0, 0}, CARD_SIZE, Color(1, 1, 1, 0));
  c->_highlight->raycastTarget = false;
  // Reaches 3 units past the card on each side. Unlike the hover highlight it is switched by
  // activation, so the two can show together.
  c->_selectedHighlight = screen::Box(t, "Selected", {0.5f, 0.5f}, {0, 0}, {CARD_SIZE.x + 6, CARD_SIZE.y + 6},
                                      Color(0.95f, 0.8f, 0.3f, 0.35f))
                              ->gameObject();
  c->_selectedHighlight->GetComponent<Image>()->raycastTarget = false;
  c->_selectedHighlight->SetActive(false);
  return c;
}

// Assigns pictures first and then hides all the portraits. SetHeroes has to come after this,
// because portraits it had already shown would be hidden again here.
void UIGauntletSpiritCard::Start() {
  const std::vector<HeroVisual*> heroes = LocalHeroes();
  Image* portraits[HEROES] = {_heroPortrait1, _heroPortrait2, _heroPortrait3};
  for (size_t i = 0; i < HEROES; ++i)
    if (portraits[i] && i < heroes.size() && heroes[i] && heroes[i]->heroAsset)
      portraits[i]->SetSprite(SmallPortraitOf(*heroes[i]->heroAsset));
  for (GameObject* go : _heroPortraits)
    if (go) go->SetActive(false);
}

// A card hidden while hovered gets no roll-out, so the highlight is cleared here and the card
// comes back unlit.
void UIGauntletSpiritCard::OnDisable() {
  if (_highlight) _highlight->SetAlpha(0);
}

// Can be called again for another school. The two numbers are ignored; the remaining counts reach
// the card through SetHeroes.
void UIGauntletSpiritCard::LoadCard(ComboType ct, int, int) {
  GlobalSettings* gs = GlobalSettings::Instance();
  if (_nameLlb) _nameLlb->SetText(gs ? gs->GetSpiritName(ct) : std::string());
  if (_descLbl) _descLbl->SetText(gs ? gs->GetSpiritShortDesc(ct) : std::string());
  if (_schoolIcon && gs) _schoolIcon->SetSprite(gs->GetComboIcon(ct));
  // Kept so that BrightenCard can restore the right glow after a darkening.
  _spiritType = ct;
  // Clears the previous school's glow first; otherwise a reloaded card would show two.
  ResetGlows();
  ShowGlow(ct);
}

// Shows a hero's portrait when the school is one of the hero's two and that hero has something
// remaining. Counts match heroes by position in the local list: with 2, 0, 1 and three heroes of
// the school, the first and third appear.
void UIGauntletSpiritCard::SetHeroes(ComboType ct, int hero1Remaining, int hero2Remaining, int hero3Remaining) {
  const int remaining[HEROES] = {hero1Remaining, hero2Remaining, hero3Remaining};
  const std::vector<HeroVisual*> heroes = LocalHeroes();
  for (size_t i = 0; i < heroes.size() && i < HEROES; ++i) {
    GameObject* portrait = _heroPortraits[i];
    const HeroAsset* hero = heroes[i] ? heroes[i]->heroAsset.get() : nullptr;
    // Skipped slots keep the state they had, which after Start is hidden.
    if (!portrait || !hero) continue;
    const bool school = hero->ComboType_Primary == ct || hero->ComboType_Secondary == ct;
    portrait->SetActive(school && remaining[i] > 0);
  }
}

void UIGauntletSpiritCard::BrightenCard() {
  for (Image* image : _darkenImagesGroup)
    if (image) image->SetColor(Color(1, 1, 1, 1));
  for (Text* text : _darkenTextGroup)
    if (text) text->SetAlpha(1);
  ShowGlow(_spiritType);
}

// Undone by BrightenCard. Pictures are tinted while text only loses alpha, so its own colour, such
// as the caption's, survives.
void UIGauntletSpiritCard::DarkenCard() {
  for (Image* image : _darkenImagesGroup)
    if (image) image->SetColor(GREY);
  for (Text* text : _darkenTextGroup)
    if (text) text->SetAlpha(DARK);
  ResetGlows();
}

// The one place that ties a school to its frame. Any other value gives null, and ShowGlow then
// lights nothing.
GameObject* UIGauntletSpiritCard::Glow(ComboType school) const {
  switch (school) {
    case ComboType::Elemental: return _cardGlow_Elemental;
    case ComboType::Arcana: return _cardGlow_Arcana;
    case ComboType::Nature: return _cardGlow_Nature;
    case ComboType::Void: return _cardGlow_Void;
    case ComboType::Light: return _cardGlow_Light;
    default: return nullptr;
  }
}

// Adds a glow without turning others off; a caller changing school has to call ResetGlows first.
void UIGauntletSpiritCard::ShowGlow(ComboType school) {
  if (GameObject* glow = Glow(school)) glow->SetActive(true);
}

void UIGauntletSpiritCard::ResetGlows() {
  for (GameObject* glow : {_cardGlow_Elemental, _cardGlow_Arcana, _cardGlow_Nature, _cardGlow_Void, _cardGlow_Light})
    if (glow) glow->SetActive(false);
}

void UIGauntletSpiritCard::OnRollToggle_Highlight(bool on) {
  if (!_highlight) return;
  // Stops a fade still running, so a quick roll in and out doesn't leave two fades pulling the
  // alpha in opposite directions.
  engine::tween::Kill(_highlight);
  if (on) engine::tween::Fade(_highlight, HIGHLIGHT_ALPHA, HIGHLIGHT_IN_SECS).SetEase(engine::Ease::InOutQuad);
  else engine::tween::Fade(_highlight, 0, HIGHLIGHT_OUT_SECS).SetEase(engine::Ease::OutQuad);
}

void UIGauntletSpiritCard::SelectCard(bool on) {
  if (_selectedHighlight) _selectedHighlight->SetActive(on);
}

// ---------------------------------------------------------------- stat-shard display

UIGauntletStatShardDisplay* UIGauntletStatShardDisplay::Create(Transform* parent) {
  // The coloured box is itself the root, so the component sits on the same object as its
  // background.
  Image* box =
      screen::Box(parent, "UIGauntletStatShardDisplay", {0.5f, 0.5f}, {0, 0}, SIZE, Color(0.2f, 0.22f, 0.32f, 1));
  auto* d = box->gameObject()->AddComponent<UIGauntletStatShardDisplay>();
  Transform* t = box->transform();
  // The shard's picture faint behind its name and description, so that both can be read whole.
  d->_shardImage = screen::Box(t, "Image", {0.5f, 0.5f}, {0, 0}, {SIZE.y - 6, SIZE.y - 6}, Color(1, 1, 1, 0.3f));
  d->_shardImage->raycastTarget = false;
  // The image's rectangle is square; pictures of another shape are fitted inside it instead of
  // stretched.
  d->_shardImage->SetPreserveAspect(true);
  d->_shardTitle = screen::Label(t, "Title", 14, {0, 19}, {SIZE.x - 4, 36});
  d->_shardDesc = screen::Label(t, "Description", 14, {0, -19}, {SIZE.x - 4, 36});
  d->_shardDesc->SetColor(CAPTION_COLOR);
  return d;
}

void UIGauntletStatShardDisplay::Show(const std::shared_ptr<ArtifactAsset>& a) {
  // Stored before the check, so passing null clears the artifact while the texts and picture keep
  // what they last showed.
  Artifact = a;
  if (!a) return;
  gameObject()->name = "StatShard " + a->name;
  if (_shardImage) {
    const std::string picture = a->Image();
    _shardImage->SetSprite(picture);
    // Without a picture the image is hidden, since an image with no sprite would draw as a plain
    // pale square. It comes back on when a later artifact has one.
    _shardImage->gameObject()->SetActive(!picture.empty());
  }
  if (_shardTitle) _shardTitle->SetText(a->Localized_Name());
  if (_shardDesc) _shardDesc->SetText(a->GetDescription(true, false));
}
