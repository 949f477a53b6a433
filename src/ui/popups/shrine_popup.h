#pragma once
// The shrine: a shrine node's popup offers up to three run-wide blessings of one school as cards;
// the player takes one and the squad holds it for three battles (GauntletTeamEffects).
//
// The offer is drawn from the catalogue (one entry per blessing: the blessing, its school and the
// card shown for it). The candidates are the entries of the node's school; only when that school
// has no entry at all is one school of the province's stage drawn at random. Blessings the squad
// already holds are left out, so a node whose blessings are all held offers nothing and OK
// confirms the empty shrine. More than three candidates lose random ones until three remain; the
// cards keep the catalogue's order. The Arena offers neither Survival nor the Detection card.
//
// OK grants the chosen card's blessing (a card without a catalogue entry grants nothing), flies the
// card to the menu bar's battle modifiers, clears the node's shrine-battle flag and closes. Leave
// closes without touching the flag. The two payments (12 health from every hero, never below 1,
// or 2 essence fragments, each adding a turn of threat) hide the payment group and offer again: the new cards
// join the first ones. The popup takes no keyboard command.
//
// The run's ten shrine uses per hero are kept with the save, but the shrine neither reads nor
// spends them.

#include <memory>
#include <string>
#include <vector>

#include "foundation/types/campaign_types.h"
#include "foundation/types/combat_types.h"
#include "ui/popups/popup_queue.h"

class ArtifactAsset;
class UICard;
namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class Image;
class Transform;
}  // namespace engine

class UIGauntletShrinePopup : public BasePopup {
 public:
  static constexpr int MAX_OFFER = 3;
  static constexpr int BLESSING_BATTLES = 3;
  static constexpr int HEALTH_PRICE = 12;
  static constexpr int ESSENCE_PRICE = 2;
  static constexpr float OPEN_SCALE = 0.8f, SHOWN_SCALE = 1.25f, GROW_SECS = 0.5f;
  static constexpr float CARD_SCALE = 1.3f;
  static constexpr const char* ARENA_LEFT_OUT_CARD = "Detection";

  // One row of the catalogue: the blessing granted, its school and the card shown for it.
  struct Entry {
    BlessingID Blessing = BlessingID::None;
    ComboType Color = ComboType::None;
    std::shared_ptr<ArtifactAsset> Asset;
    // The name of its blessing.
    std::string ToString() const;
  };

  // The shrine's catalogue as the game ships it: the blessings' cards from the content, a school
  // each (an entry whose card is missing is reported and left out).
  static std::vector<Entry> Catalogue();

  // Makes the hidden popup under parent, with the shipped catalogue.
  static UIGauntletShrinePopup* Build(engine::Transform* parent, const std::string& name);

  std::vector<Entry> _blessingsList;

  void ActivateShrine();
  void OnClick_Card(UICard* card);
  void OnOK_Clicked();
  void OnClick_Leave();
  void OnClick_PayHealth();
  void OnClick_PayEssence();
  void ToggleChoices(bool on);
  void KeyboardCommand(KeyboardShortcuts::Commands) override {}

  const std::vector<engine::Ref<UICard>>& Cards() const { return _cards; }
  UICard* SelectedCard() const;
  bool OkEnabled() const;
  bool ChoicesShown() const;

 protected:
  void OnShown() override;

 private:
  std::vector<Entry> Candidates() const;
  void AddCard(const Entry& entry, int index);
  // The payment made: a turn of threat, the payment group hidden, and a new offer.
  void AfterPayment();

  bool _setUp = false;
  engine::CanvasGroup* _cg = nullptr;
  engine::Image* _popupBG = nullptr;
  engine::GameObject* _holder = nullptr;
  engine::GameObject* _choices = nullptr;
  engine::Button* _okBtn = nullptr;
  engine::Button* _healthBtn = nullptr;
  engine::Button* _essenceBtn = nullptr;
  std::vector<engine::Ref<UICard>> _cards;
  engine::Ref<UICard> _selectedCard;
};
