#pragma once
// The in-battle card selection: one dialog for every request to look at or choose cards of a
// hero (a card of the hand to discard, a card fetched from the deck into the hand, copies of a
// chosen card on the draw pile, a look through a pile). A request names the hero, where the cards
// come from, where the chosen ones go and what the choice does; on OK the effect is applied and
// each move is announced by the card-movement banner. Going nowhere makes it a view of a pile.
// The board takes no input while it is open.

#include <memory>
#include <string>
#include <vector>

#include "campaign/run/run_screens_battle.h"
#include "commands/card_commands.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

class CardAsset;
class HeroVisual;
class UICard;
namespace engine {
class Button;
class ScrollRect;
class Text;
}  // namespace engine

class UIDeckManipulator : public engine::Component, public RunDeckManipulator {
 public:
  using Cards = DeckManipulatorCards;
  using Location = DeckManipulatorLocation;
  using Effect = DeckManipulatorEffect;
  using Card = std::shared_ptr<CardAsset>;

  static constexpr float REDRAW_SECS = 1.0f, CLOSE_SECS = 1.1f, GAP = 14;
  // Over the card-movement banner, whose moves start behind it.
  static constexpr int SORTING_ORDER = 245;
  static constexpr float VIEW_WIDTH = 1000;

  // Builds the hidden dialog under parent.
  static UIDeckManipulator* Create(engine::Transform* parent);
  // The screen registered with the run, or null.
  static UIDeckManipulator* Instance() { return dynamic_cast<UIDeckManipulator*>(RunDeckManipulator::Instance()); }

  // Opens the dialog for a request, or closes it at once when there is nothing to show (no
  // battle, a fallen hero, an empty source).
  void Show(HeroVisual* hero, Cards cards, Location location, Effect effect) override;
  void OnOk_Clicked();
  // Hides the dialog unless a required choice is missing; the hero's hand is laid out again.
  void CloseWindow();
  void DiscardAndRedraw();
  bool Shown() const;

  // The cards an effect makes of a chosen card (its side effects done).
  std::vector<Card> Effects(const Card& card);
  // The source's cards, in the order the dialog lists them.
  std::vector<Card> SourceCards() const;
  static bool SingleSelection(Effect effect);

  engine::Ref<HeroVisual> _hero;
  Cards _cards = Cards::Hand;
  Location _location = Location::None;
  Effect _effect = Effect::Single;
  bool _requiresSelection = false;
  std::vector<engine::Ref<UICard>> _cardList;
  std::vector<engine::Ref<UICard>> _selectedCards;

  engine::Text* _titleLbl = nullptr;
  engine::Text* _instructionsLbl = nullptr;
  engine::GameObject* _row = nullptr;
  engine::ScrollRect* _scroll = nullptr;
  engine::Button* _okBtn = nullptr;

 private:
  void SetTitleInstructions(Location location, const std::string& heroName, Effect effect);
  void ResetContent();
  void LayOutRow();
  void OnCardTapped(UICard* card);
  void Place(const Card& card);
  // Discards the hand card that shows this card (the last one when several do), at once.
  void DiscardCard(const Card& card);
  void ExpendCards(const std::vector<Card>& cards);
  void CloseAtOnce();
  static engine::Routine RepoCardsCO(engine::Ref<HeroVisual> hero);
  static engine::Routine After(UIDeckManipulator* self, float secs, void (UIDeckManipulator::*step)());
};
