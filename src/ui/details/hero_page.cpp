#include "ui/details/hero_page.h"

#include <algorithm>

#include "campaign/widgets/ui_card.h"
#include "engine/audio/audio.h"
#include "engine/text/fonts.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "foundation/assets/card_asset.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/localization/localizer.h"
#include "foundation/presentation/art.h"
#include "foundation/presentation/enum_extensions.h"
#include "foundation/presentation/global_settings.h"
#include "foundation/presentation/screen_widgets.h"
#include "foundation/types/campaign_types.h"
#include "persistence/hero_collection.h"
#include "ui/details/item_details_panel.h"
#include "ui/shell/ui_controller.h"

using engine::Color;
using engine::GameObject;
using engine::Vector2;

namespace {

// The hero on the left (portrait, name, level and XP, province and class), its numbers in the
// middle column, its cards in rows on the right.
constexpr float LEFT_X = -470, MID_X = -170;
constexpr Vector2 CARDS_ORIGIN{60, 170};
constexpr Vector2 CARDS_STEP{150, 215};
constexpr int CARD_COLUMNS = 5;
const Color CAPTION{0.75f, 0.72f, 0.62f, 1};

engine::Text* StatRow(engine::Transform* t, const std::string& key, float y) {
  screen::Label(t, key + "Caption", 18, {MID_X - 50, y}, {150, 28}, engine::TextAnchor::MiddleLeft)
      ->SetText(Localizer::Get(key));
  return screen::Label(t, key, 20, {MID_X + 80, y}, {90, 28}, engine::TextAnchor::MiddleRight);
}

engine::Image* Bar(engine::Transform* t, const std::string& name, Vector2 at, Vector2 size) {
  screen::Box(t, name + "Track", {0.5f, 0.5f}, at, size, Color(0.15f, 0.15f, 0.18f, 1))->raycastTarget = false;
  engine::Image* fill = screen::Box(t, name, {0.5f, 0.5f}, at, size, Color(0.35f, 0.65f, 0.95f, 1));
  fill->type = engine::Image::Type::Filled;
  fill->raycastTarget = false;
  return fill;
}

}  // namespace

std::string HeroXPText(const HeroAsset& hero) {
  if (hero.Level() == HERO_LEVEL::Level_20) return Localizer::Get("Max");
  return std::to_string(hero.XP()) + "/" + std::to_string(hero.XPToNextLevel());
}

UIItemDetailsHero* UIItemDetailsHero::Create(engine::Transform* parent) {
  GameObject* root = GameObject::Create("HeroDetails", parent);
  screen::Place(root, {0.5f, 0.5f}, {0, 0}, screen::REFERENCE);
  root->SetActive(false);
  auto* p = root->AddComponent<UIItemDetailsHero>();
  engine::Transform* t = root->transform();
  engine::Ref<UIItemDetailsHero> self = p;

  p->_portrait = screen::Box(t, "Portrait", {0.5f, 0.5f}, {LEFT_X, 200}, {200, 200}, Color(1, 1, 1, 1));
  p->_portrait->preserveAspect = true;
  p->_portrait->raycastTarget = false;
  p->_nameLbl = screen::Label(t, "HeroName", 30, {LEFT_X, 70}, {300, 44});
  p->_nameLbl->font = engine::text::kSerifFont;
  p->_heroLvlLbl = screen::Label(t, "HeroLevel", 20, {LEFT_X, 35}, {300, 28});
  p->_xpSlider = Bar(t, "XPBar", {LEFT_X, 8}, {240, 14});
  p->_xpLbl = screen::Label(t, "XP", 16, {LEFT_X, -14}, {240, 24});
  p->_heroProvince = screen::Label(t, "HeroProvince", 18, {LEFT_X, -44}, {300, 28});
  p->_heroProvince->SetColor(CAPTION);
  p->_shortDescLbl = screen::Label(t, "ShortDescription", 16, {LEFT_X, -130}, {300, 130}, engine::TextAnchor::UpperCenter);

  p->_heroClass = screen::Label(t, "HeroClass", 22, {MID_X, 290}, {260, 32});
  p->_heroHealth = StatRow(t, "HeroStats_Health", 250);
  p->_heroArmor = StatRow(t, "HeroStats_Armor", 220);
  p->_heroWard = StatRow(t, "HeroStats_Ward", 190);
  p->_heroMight = StatRow(t, "Might", 160);
  p->_heroSpirit = StatRow(t, "Spirit", 130);
  p->_passiveDesc = screen::Label(t, "PassiveDescription", 16, {MID_X, 40}, {270, 120}, engine::TextAnchor::UpperCenter);
  p->_descriptionLbl = screen::Label(t, "Description", 16, {MID_X, -60}, {270, 80}, engine::TextAnchor::UpperLeft);
  p->_bioLbl = screen::Label(t, "Bio", 14, {MID_X, -190}, {270, 170}, engine::TextAnchor::UpperLeft);

  GameObject* cards = GameObject::Create("HeroCards", t);
  screen::Place(cards, {0.5f, 0.5f}, {0, 0}, screen::REFERENCE);
  p->_heroCards = cards->transform();

  p->_backBtn = screen::TextButton(t, "BackButton", {0.5f, 0.5f}, {LEFT_X, -310}, {200, 52},
                                   Localizer::Get("HeroProfile_Back"), 22);
  p->_backBtn->onClick.AddListener([self] {
    if (self) self->OnBackBtn_Clicked();
  });
  return p;
}

std::vector<std::shared_ptr<CardAsset>> UIItemDetailsHero::ListedCards(const HeroAsset& hero) {
  std::vector<std::shared_ptr<CardAsset>> out;
  for (const std::shared_ptr<CardAsset>& card : hero.AllCards()) {
    if (!card) continue;
    const bool placed = std::any_of(out.begin(), out.end(), [&](const auto& c) { return c->ID == card->ID; });
    if (!placed) out.push_back(card);
  }
  // The ultimates end the list, in their order.
  std::stable_partition(out.begin(), out.end(), [](const auto& c) { return c->UltimateCost <= 0; });
  return out;
}

void UIItemDetailsHero::LoadCards() {
  for (const engine::Ref<UICard>& w : _cardWidgets)
    if (w) engine::Destroy(w->gameObject());
  _cardWidgets.clear();
  const std::vector<std::shared_ptr<CardAsset>> cards = ListedCards(*_hero);
  for (size_t i = 0; i < cards.size(); ++i) {
    UICard* w = UICard::Create(_heroCards, "HeroCard");
    const int col = static_cast<int>(i) % CARD_COLUMNS, row = static_cast<int>(i) / CARD_COLUMNS;
    screen::Place(w->gameObject(), {0.5f, 0.5f},
                  {CARDS_ORIGIN.x + CARDS_STEP.x * static_cast<float>(col), CARDS_ORIGIN.y - CARDS_STEP.y * static_cast<float>(row)},
                  UICard::SIZE);
    w->transform()->localScale = {CARD_SCALE, CARD_SCALE, 1};
    w->DraggingEnabled = false;
    w->Load(cards[i], transform()->parent(), true);
    w->gameObject()->SetActive(true);
    _cardWidgets.push_back(w);
  }
}

void UIItemDetailsHero::Show(const std::shared_ptr<HeroAsset>& hero, bool /*heirloomPage*/) {
  if (!hero) return;
  engine::Audio::PlayOneShot(OPEN_SOUND);
  _hero = hero;
  const std::string level = Localizer::Get("Level") + " " + std::to_string(static_cast<int>(hero->Level()));
  if (_nameLbl) _nameLbl->SetText(hero->Localized_Name());
  if (_portrait) _portrait->sprite = Art::PortraitOf(*hero);
  if (_shortDescLbl) _shortDescLbl->SetText(hero->Localized_Description());
  if (_heroLvlLbl) _heroLvlLbl->SetText(level);
  if (_heroProvince) _heroProvince->SetText(Localizer::Get("Province") + ": " + EnumExtensions::Localize(hero->Province));
  if (_xpLbl) _xpLbl->SetText(HeroXPText(*hero));
  if (_xpSlider) _xpSlider->SetFillAmount(hero->Level() == HERO_LEVEL::Level_20 ? 1.0f : hero->LevelUpProgess());

  const bool unlocked = HeroCollection::Instance().Unlocked(*hero);
  if (_portrait) _portrait->SetColor(unlocked ? Color(1, 1, 1, 1) : Color(LOCKED_TINT, LOCKED_TINT, LOCKED_TINT, 1));

  if (_heroHealth) _heroHealth->SetText(std::to_string(hero->MaxHealth));
  if (_heroArmor) _heroArmor->SetText(std::to_string(hero->BaseArmor));
  if (_heroWard) _heroWard->SetText(std::to_string(hero->BaseWard));
  if (_heroMight) _heroMight->SetText(std::to_string(hero->StartingMight));
  if (_heroSpirit) _heroSpirit->SetText(std::to_string(hero->StartingSpirit));
  if (_heroClass) _heroClass->SetText(EnumExtensions::Localize(hero->Class));
  if (_descriptionLbl)
    _descriptionLbl->SetText(Localizer::Get("HeroDetails_Class") + ": " + EnumExtensions::Localize(hero->Class) + "\n" +
                             Localizer::Get("Difficulty") + ": " + EnumExtensions::Localize(hero->HeroDifficulty) + "\n" +
                             Localizer::Get("Province") + ": " + EnumExtensions::Localize(hero->Province) + "\n");
  if (_bioLbl) _bioLbl->SetText(hero->Localized_Bio());
  LoadCards();

  transform()->SetAsLastSibling();
  gameObject()->SetActive(true);
}

void UIItemDetailsHero::OnBackBtn_Clicked() {
  if (UIItemDetails* panel = transform()->parent() ? transform()->parent()->gameObject()->GetComponent<UIItemDetails>() : nullptr)
    panel->OnClose_Clicked();
  else
    gameObject()->SetActive(false);
  engine::Audio::PlayOneShot(UIController::CLICK_SOUND);
}

void UIItemDetailsHero::OnBackBtn_InGame_Clicked() {
  engine::Audio::PlayOneShot(UIController::CLICK_SOUND);
  gameObject()->SetActive(false);
}
