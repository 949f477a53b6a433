/*
 * Runs the dialog in which a hero's custom path is put together from the cards of that hero's own
 * paths. Create builds it once and hidden; Show gathers the candidate cards, fetches the custom
 * path from the roster and opens the dialog. Pick offers a place's candidates in the card picker,
 * and Chosen writes the answer into _path and reloads that card. OnSave_Clicked hands _path to the
 * roster, makes it the hero's current one and reports it through the callback.
 */
#include "ui/details/custom_hero_path.h"

#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "foundation/assets/card_asset.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/localization/localizer.h"
#include "foundation/log/game_log.h"
#include "foundation/presentation/screen_widgets.h"
#include "persistence/hero_collection.h"
#include "ui/rewards/card_picker.h"
#include "ui/widgets/ui_card.h"

using namespace engine;

namespace {
const Color PANEL_COLOR(0.08f, 0.09f, 0.13f, 0.98f), CAPTION_COLOR(0.75f, 0.72f, 0.62f, 1);
// The order here, in the handlers table and in _cards has to match the Place values, since
// LoadPlace uses a Place as the index into _cards.
const char* const CAPTIONS[6] = {"Heirloom", "Ultimate", "A", "B", "C", "D"};
}  // namespace

UICustomHeroPath* UICustomHeroPath::Create(Transform* parent) {
  // Over the whole page, in its canvas: a dimmed backdrop that takes the
  // pointer.
  GameObject* root =
      screen::Box(parent, "UICustomHeroPath", {0.5f, 0.5f}, {0, 0}, {4000, 4000}, Color(0, 0, 0, 0.72f))->gameObject();
  root->SetActive(false);
  auto* p = root->AddComponent<UICustomHeroPath>();
  Ref<UICustomHeroPath> self = p;
  Image* window = screen::Box(root->transform(), "Window", {0.5f, 0.5f}, {0, 0}, {1220, 540}, PANEL_COLOR);
  Transform* w = window->transform();
  screen::Label(w, "Title", 22, {0, 244}, {800, 32})->SetText(Localizer::Get("CustomPath_Title"));
  p->_heroNameLbl = screen::Label(w, "HeroName", 28, {0, 210}, {800, 40});
  void (UICustomHeroPath::*handlers[6])() = {
      &UICustomHeroPath::OnHeirloom_Clicked, &UICustomHeroPath::OnUltimate_Clicked, &UICustomHeroPath::OnA_Clicked,
      &UICustomHeroPath::OnB_Clicked,        &UICustomHeroPath::OnC_Clicked,        &UICustomHeroPath::OnD_Clicked};
  for (int i = 0; i < 6; ++i) {
    // Six columns 200 apart, centred on the window: x runs -500, -300, -100, 100, 300, 500. The
    // last caption, 180 wide, ends at 590, inside the window's half width of 610.
    const float x = -500 + 200.0f * static_cast<float>(i);
    Text* caption = screen::Label(w, std::string("Caption") + CAPTIONS[i], 18, {x, 170}, {180, 24});
    caption->SetText(i == 0   ? Localizer::Get("CustomPath_Heirloom")
                     : i == 1 ? Localizer::Get("Ultimate")
                              : CAPTIONS[i]);
    caption->SetColor(CAPTION_COLOR);
    UICard* card = UICard::Create(w, std::string("Card") + CAPTIONS[i]);
    screen::Place(card->gameObject(), {0.5f, 0.5f}, {x, -20}, UICard::SIZE);
    card->DraggingEnabled = false;
    card->gameObject()->SetActive(false);
    // Copied out of the table because handlers is a local array that is gone by the time the card
    // is clicked. The dialog may be gone by then too, which is why the callback tests self.
    auto handler = handlers[i];
    card->OnSelected = [self, handler] {
      if (self) ((*self.get()).*handler)();
    };
    p->_cards[static_cast<size_t>(i)] = card;
  }
  screen::TextButton(w, "SaveButton", {0.5f, 0.5f}, {0, -232}, {200, 50}, Localizer::Get("CustomPath_Save"), 22)
      ->onClick.AddListener([self] {
        if (self) self->OnSave_Clicked();
      });
  // The card list, over the panel.
  p->_picker = UICardPicker::Create(root->transform());
  return p;
}

const UICustomHeroPath::CardList& UICustomHeroPath::Candidates(Place place) const {
  static const CardList none;
  switch (place) {
    case Ultimate: return _ultimateList;
    case A: return _aCards;
    case B: return _bCards;
    case C: return _cCards;
    case D: return _dCards;
    case Heirloom: break;
  }
  return none;
}

void UICustomHeroPath::Show(const std::shared_ptr<HeroAsset>& hero, Callback callback) {
  if (!hero) return;
  if (_heroNameLbl) _heroNameLbl->SetText(hero->Localized_Name());
  _ultimateList.clear(), _aCards.clear(), _bCards.clear(), _cCards.clear(), _dCards.clear(), _heirloomList.clear();
  // Each path adds one candidate to each list, so with three paths, one of them lacking a B card,
  // A offers three cards and B two. The same card in two paths is listed twice.
  for (const auto& ref : hero->HeroCards.Paths) {
    std::shared_ptr<HeroPathAsset> path = ref.get();
    if (!path) continue;
    _ultimateList.push_back(path->Ultimate.get());
    _aCards.push_back(path->A.Card.get());
    _bCards.push_back(path->B.Card.get());
    _cCards.push_back(path->C.Card.get());
    _dCards.push_back(path->D.Card.get());
  }
  // A path missing a card offers nothing in its place.
  for (CardList* list : {&_ultimateList, &_aCards, &_bCards, &_cCards, &_dCards}) std::erase(*list, nullptr);
  _callback = std::move(callback);
  _hero = hero;
  _path = HeroCollection::Instance().GetCustomPath(*hero);
  if (_path) {
    LoadPlace(Ultimate, _path->Ultimate.get());
    LoadPlace(A, _path->A.Card.get());
    LoadPlace(B, _path->B.Card.get());
    LoadPlace(C, _path->C.Card.get());
    LoadPlace(D, _path->D.Card.get());
  } else {
    // The dialog still opens, but with _path null Pick returns at once and saving only closes it.
    GameLog::Error("Custom path: the roster holds no custom path for " + hero->name);
  }
  transform()->SetAsLastSibling();
  gameObject()->SetActive(true);
}

void UICustomHeroPath::LoadPlace(Place place, const std::shared_ptr<CardAsset>& card) {
  UICard* widget = _cards[static_cast<size_t>(place)];
  if (!card || !widget) return;
  widget->Load(card, transform(), true);
  widget->gameObject()->SetActive(true);
}

void UICustomHeroPath::Pick(Place place) {
  UICardPicker* picker = _picker.get();
  if (!picker || !_path) return;
  // One picker serves all the places, so the cards offered for the last place are cleared first.
  picker->Clear();
  Ref<UICustomHeroPath> self = this;
  picker->transform()->SetAsLastSibling();
  picker->ShowAbilities(Candidates(place), [self, place](std::shared_ptr<CardAsset> card) {
    if (self) self->Chosen(place, card);
  });
}

void UICustomHeroPath::Chosen(Place place, const std::shared_ptr<CardAsset>& card) {
  // The stored path needs a card in every place: a pick of none changes
  // nothing.
  if (!card || !_path) return;
  switch (place) {
    case Ultimate: _path->Ultimate.Set(card); break;
    case A: _path->A.Card.Set(card); break;
    case B: _path->B.Card.Set(card); break;
    case C: _path->C.Card.Set(card); break;
    case D: _path->D.Card.Set(card); break;
    // Returns before LoadPlace, so an heirloom pick alters neither the path nor the card shown.
    case Heirloom: return;
  }
  LoadPlace(place, card);
}

void UICustomHeroPath::OnSave_Clicked() {
  if (_hero && _path) {
    HeroCollection& roster = HeroCollection::Instance();
    roster.SaveCustomPath(*_hero, *_path);
    roster.SetCurrentPath(*_hero, _path.get());
    // The callback runs after the path has been both saved and made current, so its receiver is
    // told of a finished change.
    if (_callback) _callback(_path);
  }
  gameObject()->SetActive(false);
}
