/*
 * Turns one request into a row of cards to tap and, on OK, into moves between the hero's hand and
 * piles. Show stores the request in fields that each later step reads, gathers the cards with
 * SourceCards and builds a widget for each. Taps change only the selection. OK runs each chosen
 * card through Effects, which does the side effects and returns the cards to move, and hands each
 * of those to Place. Redraw and closing follow as timed coroutines, and a later Show that gets
 * past its first test drops those still waiting. Board input goes off at the end of Show and comes
 * back in CloseAtOnce.
 */
#include "ui/battle/deck_manipulator.h"

#include <algorithm>
#include <cctype>

#include "battle/battle_context.h"
#include "battle/card_logic.h"
#include "battle/hero_deck.h"
#include "battle/player.h"
#include "board/board.h"
#include "board/hand_visual.h"
#include "board/hero_visual.h"
#include "board/hover_preview.h"
#include "engine/core/random.h"
#include "engine/core/strings.h"
#include "engine/text/fonts.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "foundation/assets/card_asset.h"
#include "foundation/localization/localizer.h"
#include "foundation/log/game_log.h"
#include "foundation/presentation/screen_widgets.h"
#include "ui/battle/card_movement.h"
#include "ui/rewards/battle_won.h"
#include "ui/widgets/ui_card.h"

using namespace engine;

namespace {
// The cards a quarter larger than the widget's own size, so their texts read at 1280x720.
constexpr float ENTRY_SCALE = 1.25f;
// The enlargement is a local scale on each widget, so the row is laid out with this scaled size
// and not with UICard::SIZE.
constexpr Vector2 ENTRY{UICard::SIZE.x * ENTRY_SCALE, UICard::SIZE.y* ENTRY_SCALE};
constexpr float VIEW_HEIGHT = ENTRY.y + 12;

void Announce(const UIDeckManipulator::Card& card, UICardMovement::DestinationID dest, HeroVisual* hero) {
  if (UICardMovement* banner = UICardMovement::Instance()) banner->Add(card, dest, hero);
}

void SetBoardInput(bool on) {
  if (BoardManager* board = BoardManager::instance) board->BoardInteractionON = on;
}

// Names compared as a reader would: letters without regard to case first, then as written.
bool NameBefore(const UIDeckManipulator::Card& a, const UIDeckManipulator::Card& b) {
  // The cast to unsigned char is needed because tolower is undefined for negative values, which
  // the bytes of accented letters can be.
  const auto lower = [](std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
  };
  // "arrow" and "Bolt" differ in lower case, so arrow comes first; "Arrow" and "arrow" tie there
  // and the capital wins on the plain comparison.
  const std::string la = lower(a->name), lb = lower(b->name);
  return la != lb ? la < lb : a->name < b->name;
}

// The hand's objects whose card is this very card data, in hand order.
std::vector<CardLogic*> HandCardsShowing(HeroVisual* hero, const CardAsset* card) {
  // The match is by pointer, not by name: a clone of a card is another card here. A missing hero
  // or hand gives an empty list, which callers must test before they take its last element.
  std::vector<CardLogic*> out;
  if (!hero || !hero->handVis) return out;
  for (GameObject* go : hero->handVis->CardsInHand)
    if (CardLogic* logic = HandVisual::LogicOf(go); logic && logic->CardAsset.get() == card) out.push_back(logic);
  return out;
}

int OwnerID(HeroVisual* hero) { return hero && hero->Owner() ? hero->Owner()->ID() : -1; }

// One card for the hero's lane, fast, not a turn draw.
void DrawOneFor(HeroVisual* hero) {
  if (hero && hero->Owner()) hero->Owner()->DrawACard(hero, 0, false, nullptr, false);
}
}  // namespace

UIDeckManipulator* UIDeckManipulator::Create(Transform* parent) {
  GameObject* root = GameObject::Create("DeckManipulator", parent);
  // The root is switched off before anything is built in it; Show switches it on once the row is
  // filled.
  root->SetActive(false);
  MakeModalPanel(root, SORTING_ORDER);
  UIDeckManipulator* dialog = root->AddComponent<UIDeckManipulator>();
  Image* panel = screen::Box(root->transform(), "Panel", {0.5f, 0.5f}, {0, 0}, {VIEW_WIDTH + 60, 600},
                             Color(0.07f, 0.08f, 0.11f, 1));
  Transform* p = panel->transform();
  dialog->_titleLbl = screen::Label(p, "Title", 28, {0, 258}, {VIEW_WIDTH, 40});
  dialog->_titleLbl->SetFont(text::kSerifFont);
  dialog->_instructionsLbl = screen::Label(p, "Instructions", 18, {0, 214}, {VIEW_WIDTH, 48});

  // The cards in one row, scrolled sideways once they are more than the view shows.
  dialog->_scroll = screen::RowScrollView(p, "Scroll", {0.5f, 0.5f}, {0, 10}, {VIEW_WIDTH, VIEW_HEIGHT},
                                          Color(1, 1, 1, 0.01f), VIEW_WIDTH);
  dialog->_row = dialog->_scroll->content->gameObject();

  // The listener keeps a Ref and tests it, so a click arriving after the dialog is destroyed does
  // nothing.
  Ref<UIDeckManipulator> self = dialog;
  dialog->_okBtn =
      screen::TextButton(p, "OkButton", {0.5f, 0.5f}, {0, -240}, {200, 52}, Localizer::Get("Settings_OK"), 22);
  dialog->_okBtn->onClick.AddListener([self] {
    if (self) self->OnOk_Clicked();
  });
  return dialog;
}

bool UIDeckManipulator::Shown() const { return gameObject()->activeSelf(); }

bool UIDeckManipulator::SingleSelection(Effect effect) {
  // The case list decides, not the name: Single_x2CopySelected lets several cards be picked, while
  // Single_x2CopySelected_0AP allows one. An effect added to the enum is single until it is listed
  // here.
  switch (effect) {
    case Effect::x3:
    case Effect::Multi_DiscardSelectedAndRedraw:
    case Effect::Single_x2CopySelected:
    case Effect::x3_DiscardAbove2AP: return false;
    default: return true;
  }
}

std::vector<UIDeckManipulator::Card> UIDeckManipulator::SourceCards() const {
  std::vector<Card> out;
  HeroVisual* hero = _hero.get();
  if (!hero) return out;
  const auto hand = [&](bool arrowsOnly) {
    if (!hero->handVis) return;
    for (GameObject* go : hero->handVis->CardsInHand) {
      CardLogic* logic = HandVisual::LogicOf(go);
      const Card& c = logic ? logic->CardAsset : Card();
      // Ultimates are left out of both hand sources, so they can be neither discarded nor copied
      // from there; the pile sources do not filter them.
      if (c && !c->Ultimate() && (!arrowsOnly || c->Arrow)) out.push_back(c);
    }
  };
  HeroDeck* deck = hero->heroDeck;
  // Index 0 is the top of the pile, the place TopOfDrawPile inserts at. The count is capped by the
  // pile: asking for 3 of a pile of 2 gives 2. The cut comes before the sort below, so these are
  // the top cards listed by name, not the first names of the pile.
  const auto firstOfDraw = [&](size_t n) {
    if (!deck) return;
    const std::vector<Card> pile = deck->DrawPile();
    out.assign(pile.begin(), pile.begin() + static_cast<long>(std::min(n, pile.size())));
  };
  switch (_cards) {
    case Cards::Hand: hand(false); break;
    case Cards::Hand_ArrowCards: hand(true); break;
    case Cards::Draw:
      if (deck) out = deck->DrawPile();
      break;
    case Cards::Discard:
      if (deck) out = deck->DiscardPile();
      break;
    case Cards::WholeDeck:
      if (deck) out = deck->Cards();
      break;
    case Cards::First3_Draw: firstOfDraw(3); break;
    case Cards::First2_Draw: firstOfDraw(2); break;
  }
  // Nulls must go before the sort, since NameBefore reads the name of both cards without a test.
  out.erase(std::remove(out.begin(), out.end(), nullptr), out.end());
  // The discard pile keeps its order; every other list reads by name.
  if (_cards != Cards::Discard) std::stable_sort(out.begin(), out.end(), NameBefore);
  return out;
}

// Also the way out for a request that Show turns down, so input is given back even when the dialog
// was never opened.
void UIDeckManipulator::CloseAtOnce() {
  SetBoardInput(true);
  gameObject()->SetActive(false);
}

void UIDeckManipulator::Show(HeroVisual* hero, Cards cards, Location location, Effect effect) {
  if (!BattleContext::InBattle() || !hero || hero->Health() <= 0) return CloseAtOnce();
  // A request replaces an open one: its choice and its pending steps are dropped.
  StopAllCoroutines();
  // The four fields are set before the calls below: SourceCards reads the hero and the source, and
  // the instructions read _cards to name the pile.
  _hero = hero;
  _cards = cards;
  _location = location;
  _effect = effect;
  SetTitleInstructions(location, hero->Name(), effect);
  const std::vector<Card> list = SourceCards();
  if (list.empty()) return CloseAtOnce();
  // Only these two effects insist on a choice, and never in a view. This is settled before
  // ResetContent, which sets the OK button from it.
  _requiresSelection = (effect == Effect::Single_RemoveFromDiscardPile || effect == Effect::SingleRequired) &&
                       location != Location::None;
  ResetContent();
  Ref<UIDeckManipulator> self = this;
  for (const Card& c : list) {
    UICard* card = UICard::Create(_row->transform(), c->name);
    card->Load(c, _row->transform(), true);
    card->transform()->SetLocalScale({ENTRY_SCALE, ENTRY_SCALE, 1});
    card->ToggleEquipButtons(false);
    card->DraggingEnabled = false;
    card->BrightenCard(false);
    card->gameObject()->AddComponent<PropogateDrag>()->ScrollView = _scroll;
    Ref<UICard> entry = card;
    // The card is held by Ref as well as the dialog, because ResetContent and Single_DiscardRest
    // destroy widgets while the dialog lives on.
    card->OnSelected = [self, entry] {
      if (self && entry) self->OnCardTapped(entry.get());
    };
    _cardList.push_back(entry);
  }
  LayOutRow();
  SetBoardInput(false);
  gameObject()->SetActive(true);
}

void UIDeckManipulator::ResetContent() {
  // An entry may already be gone, so each is tested. The selection refers to the same widgets and
  // is emptied along with them.
  for (const Ref<UICard>& c : _cardList)
    if (c) Destroy(c->gameObject());
  _cardList.clear();
  _selectedCards.clear();
  // Without a required choice OK works from the start, and pressing it with nothing selected just
  // closes the dialog.
  _okBtn->interactable = !_requiresSelection;
}

void UIDeckManipulator::LayOutRow() {
  // Up to what the view holds the row is centred; beyond, it is as wide as its cards and scrolls.
  const float n = static_cast<float>(_cardList.size());
  // Three cards take three widths and two gaps of 14. The max keeps an empty row from counting a
  // negative gap.
  const float used = n * ENTRY.x + std::max(0.0f, n - 1) * GAP;
  RectTransform* row = RectTransform::Of(_row);
  row->SetSizeDelta({std::max(used, VIEW_WIDTH), VIEW_HEIGHT});
  row->SetAnchoredPosition({0, 0});
  // Positions count from the row's centre. With 600 used, the row is 1000 wide and the first
  // card's left edge is 200 - 500 = -300; with 1400 used, the row is 1400 wide and starts at 0 -
  // 700 = -700.
  float left = std::max(0.0f, (VIEW_WIDTH - used) / 2) - row->sizeDelta().x / 2;
  for (const Ref<UICard>& c : _cardList) {
    // The position given is the card's centre, hence half a width past its left edge.
    RectTransform::Of(c->gameObject())->SetAnchoredPosition({left + ENTRY.x / 2, 0});
    left += ENTRY.x + GAP;
  }
}

// The text is put together in order: how many to select (left out in a plain view), where the
// cards go or which pile is shown, then at most one suffix for the effect.
void UIDeckManipulator::SetTitleInstructions(Location location, const std::string& heroName, Effect effect) {
  const bool view = location == Location::None;
  _titleLbl->SetText(Localizer::Get(view ? "DeckManipulator_Title2" : "DeckManipulator_Title1"));
  std::string text;
  const bool many = effect == Effect::Multi_DiscardSelectedAndRedraw;
  if (!view || many) text = Localizer::Get(many ? "DeckManipulator_SelectAny" : "DeckManipulator_SelectOne") + " ";
  switch (location) {
    case Location::TopOfDrawPile: text += Format(Localizer::Get("DeckManipulator_TopOfDrawPile"), heroName); break;
    case Location::BottomOfDrawPile: text += Format(Localizer::Get("DeckManipulator_BottomDrawPile"), heroName); break;
    case Location::RandomDrawPile: text += Format(Localizer::Get("DeckManipulator_RandomDrawPile"), heroName); break;
    case Location::DiscardPile:
      text += Localizer::Get(effect == Effect::Single_x2CopySelected || effect == Effect::Single_x2CopySelected_0AP
                                 ? "DeckManipulator_DiscardPile1"
                                 : "DeckManipulator_DiscardPile2");
      break;
    case Location::ToHand: text += Format(Localizer::Get("DeckManipulator_ToHand"), heroName); break;
    case Location::Expend: text += Localizer::Get("DeckManipulator_Expend"); break;
    case Location::None: {
      // Indexed by the numeric value of _cards, so the names must stand in the enum's order, and a
      // new source needs its entry here or the lookup runs past the end.
      static const char* const kSource[] = {
          "Hand", "Draw", "Discard", "WholeDeck", "First3_Draw", "Hand_ArrowCards", "First2_Draw"};
      const std::string pile = _cards == Cards::WholeDeck ? Localizer::Get("DeckManipulator_None2")
                                                          : Localizer::Get(kSource[static_cast<int>(_cards)]) + " " +
                                                                Localizer::Get("DeckManipulator_None3");
      text += Format(Localizer::Get("DeckManipulator_None1"), heroName, pile);
      break;
    }
  }
  if (effect == Effect::x3 || effect == Effect::x3_DiscardAbove2AP) text += " x3";
  else if (many) text += " " + Localizer::Get("DeckManipulator_Multi_DiscardSelectedAndRedraw");
  else if (effect == Effect::Single_DiscardRest) text += " " + Localizer::Get("DeckManipulator_Single_DiscardRest");
  _instructionsLbl->SetText(text);
}

void UIDeckManipulator::OnCardTapped(UICard* card) {
  if (_location == Location::None) return;  // a view only
  const auto selected = std::find_if(_selectedCards.begin(), _selectedCards.end(),
                                     [card](const Ref<UICard>& s) { return s.get() == card; });
  // In single mode a tap darkens the whole row and replaces the choice, so tapping the chosen card
  // again keeps it chosen. Otherwise a tap adds the card or takes it back out. Both effects that
  // require a choice are single, so once a card is tapped their selection is not empty.
  if (SingleSelection(_effect)) {
    for (const Ref<UICard>& c : _cardList)
      if (c) {
        c->DarkenCard();
        c->HighlightCard(false);
      }
    _selectedCards.clear();
    card->BrightenCard(false);
    card->HighlightCard(true);
    _selectedCards.push_back(card);
  } else if (selected != _selectedCards.end()) {
    card->DarkenCard();
    card->HighlightCard(false);
    _selectedCards.erase(selected);
  } else {
    card->BrightenCard(false);
    card->HighlightCard(true);
    _selectedCards.push_back(card);
  }
  _okBtn->interactable = true;
}

std::vector<UIDeckManipulator::Card> UIDeckManipulator::Effects(const Card& card) {
  // Each copy is a clone, so changing its cost or description leaves the chosen card as it was.
  // Copies also count as different cards wherever piles and hands are searched by pointer.
  const auto copies = [&](int n, bool crafted) {
    std::vector<Card> out;
    for (int i = 0; i < n; ++i) {
      Card copy = card->Clone();
      if (crafted) copy->Description = Localizer::Get("Crafted_Card") + card->Localized_Description();
      out.push_back(copy);
    }
    return out;
  };
  switch (_effect) {
    // The card is given up at its source first and then returned, so that Place can put it at its
    // new location.
    case Effect::Single_RemoveSelected: ExpendCards({card}); return {card};
    case Effect::x3: return copies(3, true);
    // The empty list means Place is not called for this card; the replacements are drawn later by
    // DiscardAndRedraw.
    case Effect::Multi_DiscardSelectedAndRedraw: DiscardCard(card); return {};
    case Effect::Single_x2CopySelected: return copies(2, false);
    // A card costing 0 or 1 gives three crafted copies, one costing 2 or more gives none.
    case Effect::x3_DiscardAbove2AP: return card->APCost <= 1 ? copies(3, true) : std::vector<Card>{};
    case Effect::Single_DiscardRest: {
      // The chosen card leaves the row; every card still in it is discarded from the hand.
      for (auto it = _cardList.begin(); it != _cardList.end();)
        if (*it && (*it)->Card == card) {
          Destroy((*it)->gameObject());
          it = _cardList.erase(it);
        } else {
          ++it;
        }
      for (const Ref<UICard>& rest : _cardList)
        if (rest) DiscardCard(rest->Card);
      return {card};
    }
    case Effect::Single_x2CopySelected_0AP: {
      std::vector<Card> out = copies(2, false);
      for (Card& c : out) c->APCost = 0;
      return out;
    }
    case Effect::Single_x1CopySelected_1APLess: {
      std::vector<Card> out = copies(1, false);
      out[0]->APCost = card->APCost - 1;  // no floor: a free card's copy costs -1
      return out;
    }
    case Effect::Single_RemoveFromDiscardPile:
      // The pile is searched first so that only a card it holds is removed; the card is returned
      // for Place either way.
      if (HeroVisual* hero = _hero.get(); hero && hero->heroDeck) {
        const std::vector<Card> pile = hero->heroDeck->DiscardPile();
        if (std::find(pile.begin(), pile.end(), card) != pile.end()) hero->heroDeck->DiscardPile_Remove(card);
      }
      return {card};
    case Effect::Single:
    case Effect::SingleRequired: break;
  }
  return {card};
}

void UIDeckManipulator::DiscardCard(const Card& card) {
  HeroVisual* hero = _hero.get();
  const std::vector<CardLogic*> showing = HandCardsShowing(hero, card.get());
  // An empty list also covers a missing hero, so the hero can be used without a test from here on.
  if (showing.empty()) return;
  const int id = showing.back()->ID;
  // Both commands run on the spot instead of being queued, the discard before the destroy, and
  // both use the id read beforehand.
  std::make_shared<DiscardCommand>(id, OwnerID(hero), hero->ID(), true)->RunNow();
  std::make_shared<DestroyCardCommand>(id, OwnerID(hero), true)->RunNow();
}

void UIDeckManipulator::ExpendCards(const std::vector<Card>& cards) {
  HeroVisual* hero = _hero.get();
  HeroDeck* deck = hero ? hero->heroDeck : nullptr;
  if (!deck) return;
  const auto holds = [](const std::vector<Card>& pile, const Card& c) {
    return std::find(pile.begin(), pile.end(), c) != pile.end();
  };
  for (const Card& c : cards) switch (_cards) {
      case Cards::Hand: {
        const std::vector<CardLogic*> showing = HandCardsShowing(hero, c.get());
        // Here the destroy goes through the command queue, whereas the pile removals below take
        // effect at once.
        if (!showing.empty())
          std::make_shared<DestroyCardCommand>(showing.back()->ID, OwnerID(hero), true)->AddToQueue();
        break;
      }
      case Cards::Draw:
      case Cards::First3_Draw: deck->DrawPile_Remove(c); break;
      case Cards::Discard: deck->DiscardPile_Remove(c); break;
      case Cards::WholeDeck:
        // The deck list does not say which pile a card lies in, so the draw pile is searched and
        // then the discard pile. A card in neither is left alone.
        if (holds(deck->DrawPile(), c)) deck->DrawPile_Remove(c);
        else if (holds(deck->DiscardPile(), c)) deck->DiscardPile_Remove(c);
        break;
      case Cards::Hand_ArrowCards:
      case Cards::First2_Draw: break;  // these sources give up nothing
    }
}

void UIDeckManipulator::Place(const Card& card) {
  HeroVisual* hero = _hero.get();
  HeroDeck* deck = hero ? hero->heroDeck : nullptr;
  if (!deck) return;
  using D = UICardMovement::DestinationID;
  switch (_location) {
    case Location::TopOfDrawPile:
      deck->DrawPile_Insert(card, 0);
      Announce(card, D::Draw, hero);
      break;
    case Location::BottomOfDrawPile: deck->DrawPile_Add(card); break;  // the deck announces it
    case Location::RandomDrawPile:
      // An empty pile has no position to pick, so the card is simply added, by the same call as
      // for the bottom of the pile.
      if (deck->DrawPileSize() == 0) {
        deck->DrawPile_Add(card);
      } else {
        deck->DrawPile_Insert(card, Random::Range(0, deck->DrawPileSize()));
        Announce(card, D::Draw, hero);
      }
      break;
    case Location::DiscardPile: DiscardCard(card); break;  // the discard announces it
    case Location::ToHand:
      // DrawNext has to come before the draw: DrawOneFor names no card, so it is this call that
      // tells the deck which one is meant.
      deck->DrawNext(card);
      DrawOneFor(hero);
      Announce(card, D::Hand, hero);
      break;
    case Location::Expend:
      deck->RemoveCard(card);
      Announce(card, D::Expend, hero);
      break;
    case Location::None: break;
  }
}

void UIDeckManipulator::OnOk_Clicked() {
  if (!_selectedCards.empty()) {
    // The loop walks a copy, so a change to _selectedCards while effects and moves run cannot
    // upset it.
    const std::vector<Ref<UICard>> chosen = _selectedCards;
    for (const Ref<UICard>& c : chosen) {
      if (!c || !c->Card) continue;
      // The card data gets its own shared pointer because Effects may destroy the widget it came
      // from.
      const Card card = c->Card;
      for (const Card& made : Effects(card)) Place(made);
    }
    // The redraw waits 1.0 second and the closing 1.1, so the draws happen while the dialog is
    // still open. Keep REDRAW_SECS below CLOSE_SECS if either changes.
    if (_effect == Effect::Multi_DiscardSelectedAndRedraw)
      StartCoroutine(After(this, REDRAW_SECS, &UIDeckManipulator::DiscardAndRedraw));
  }
  _okBtn->interactable = false;
  if (_location == Location::None) CloseWindow();
  else StartCoroutine(After(this, CLOSE_SECS, &UIDeckManipulator::CloseWindow));
}

void UIDeckManipulator::DiscardAndRedraw() {
  // One draw for each card still selected: three chosen cards bring three draws. The selection
  // must therefore stay untouched until this step has run.
  for (size_t i = 0; i < _selectedCards.size(); ++i) DrawOneFor(_hero.get());
}

void UIDeckManipulator::CloseWindow() {
  if (_requiresSelection && _selectedCards.empty()) return;
  // The hand is laid out again two frames on, by the hero: the dialog is hidden by then.
  if (HeroVisual* hero = _hero.get()) hero->StartCoroutine(RepoCardsCO(hero));
  CloseAtOnce();
}

Routine UIDeckManipulator::RepoCardsCO(Ref<HeroVisual> hero) {
  // The Ref is taken by value, so it lives in the coroutine, and it is tested after the wait
  // because the hero may be gone two frames later.
  co_await EndOfFrame{};
  co_await EndOfFrame{};
  if (hero && hero->handVis) hero->handVis->PositionCards();
}

// self is used after the wait without a test, so this must be started on the dialog itself, as
// OnOk_Clicked does, and not on an object that could outlive it.
Routine UIDeckManipulator::After(UIDeckManipulator* self, float secs, void (UIDeckManipulator::*step)()) {
  co_await Seconds{secs};
  (self->*step)();
}
