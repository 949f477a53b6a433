// The town's shop pages: drawing the four offers of a page, writing them into the node's stock
// record, restoring them from it, and showing them with their prices and marks.

#include <array>
#include <cmath>

#include "board/card_view_links.h"
#include "campaign/core/team_effects.h"
#include "campaign/map/map_node.h"
#include "campaign/map/province.h"
#include "campaign/map/town_popup.h"
#include "campaign/map/world_map.h"
#include "campaign/run/game_manager_gauntlet.h"
#include "campaign/squad.h"
#include "campaign/widgets/ui_card.h"
#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/core/strings.h"
#include "engine/text/fonts.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "foundation/assets/artifact_asset.h"
#include "foundation/localization/localizer.h"
#include "foundation/log/game_log.h"
#include "foundation/presentation/enum_extensions.h"
#include "foundation/presentation/label_text_extensions.h"
#include "foundation/presentation/screen_widgets.h"
#include "foundation/settings/settings.h"
#include "persistence/artifact_collection.h"
#include "persistence/random_no_repeat.h"

using namespace engine;
using Page = UIGauntletVillagePopup::Page;
using Item = StoreInventoryAsset::Item;
using ArtifactList = std::vector<std::shared_ptr<ArtifactAsset>>;

namespace {

// Full-strength frame colour; BrightenCard returns to it, so it has to match what MakeOfferCard
// sets.
const Color CARD_COLOR(0.16f, 0.17f, 0.22f, 1);
const Color DARK_CARD_COLOR(0.08f, 0.08f, 0.1f, 1);

// Without a run or its team effects the blessing counts as absent, so cards can still be priced
// outside a run.
bool Charisma() {
  GameManager_Gauntlet* run = GameManager_Gauntlet::Instance;
  return run && run->TeamEffects && run->TeamEffects->Has(BlessingID::Blessing_of_Charisma);
}

// Rounded to the nearest integer, halves to the even neighbour.
bool IsAbilityPage(Page p) { return p == Page::Trainer || p == Page::Mentor || p == Page::Outpost; }

// Builds the bare card for one slot and leaves its labels empty for Load to fill. Slots 0 to 3 are
// centred at x = -367.5, -122.5, 122.5 and 367.5, so four cards 225 wide sit symmetrically in the
// holder with gaps of 20. The object's name ends in A to D by slot.
UIShopOffer* MakeOfferCard(Transform* holder, int slot) {
  GameObject* go = GameObject::Create("Card" + std::string(1, static_cast<char>('A' + slot)), holder);
  screen::Place(go, {0.5f, 0.5f}, {-367.5f + 245.0f * slot, 0}, {225, 270});
  auto* offer = go->AddComponent<UIShopOffer>();
  offer->_frame = go->AddComponent<Image>();
  offer->_frame->SetColor(CARD_COLOR);
  offer->_name = screen::Label(go->transform(), "CardName", 20, {0, 105}, {210, 52});
  offer->_name->font = engine::text::kSerifFont;
  offer->_kind = screen::Label(go->transform(), "CardKind", 15, {0, 66}, {210, 24});
  offer->_text = screen::Label(go->transform(), "CardText", 15, {0, -40}, {205, 180}, TextAnchor::UpperCenter);
  return offer;
}

}  // namespace

// ---------------------------------------------------------------- the offer card

void UIShopOffer::Load(const std::shared_ptr<ArtifactAsset>& artifact, bool ability) {
  // The artifact and a zero cost are stored before the null check, so a card loaded with nothing
  // holds no artifact or price from an earlier load. Without the economy asset the cost stays 0 as
  // well.
  Artifact = artifact;
  Cost = 0;
  if (!artifact) return;
  // Other rarities have no shop price: they keep 0.
  if (auto e = EconomyAsset::Get())
    Cost = UICard::PriceOf(artifact->Rarity,
                           ability ? std::array<int, 4>{e->ABILITY_COMMON_COST, e->ABILITY_RARE_COST, e->ABILITY_EPIC_COST,
                                                        e->ABILITY_LEGENDARY_COST}
                                   : std::array<int, 4>{e->ARTIFACT_COMMON_COST, e->ARTIFACT_RARE_COST,
                                                        e->ARTIFACT_EPIC_COST, e->ARTIFACT_LEGENDARY_COST},
                           0, Charisma());
  // An artifact that carries an active card is shown as that card: name, kind and description come
  // from the card, and the artifact's own texts serve only when there is none. This goes by the
  // artifact itself, while the price table goes by the ability argument.
  auto card = artifact->ActiveCard.get();
  if (_name) _name->SetText(card ? card->Localized_Name() : artifact->Localized_Name());
  if (_kind)
    _kind->SetText(EnumExtensions::Localize(artifact->Rarity) + " " +
                   Localizer::Get(card ? "Village_Popup_AbilityKind" : "Village_Popup_ArtifactKind"));
  // Written as the cards of the battle write them: keywords and numbers filled in, no hero's stats.
  if (_text)
    _text->SetText(CardPresentation::Text(card ? card->Localized_Description() : artifact->Localized_Description(),
                                          nullptr, card, false, nullptr, false));
}

// Marks a purchased offer: the frame goes dark and the labels drop to half opacity. The labels are
// checked one by one because a card may lack some of them.
void UIShopOffer::DarkenCard() {
  _darkened = true;
  if (_frame) _frame->SetColor(DARK_CARD_COLOR);
  for (Text* t : {_name, _kind, _text})
    if (t) t->SetColor(Color(1, 1, 1, 0.5f));
}

void UIShopOffer::BrightenCard() {
  _darkened = false;
  if (_frame) _frame->SetColor(CARD_COLOR);
  for (Text* t : {_name, _kind, _text})
    if (t) t->SetColor(Color(1, 1, 1, 1));
}

// ---------------------------------------------------------------- drawing

std::vector<Item>* UIGauntletVillagePopup::Items(StoreInventoryAsset* inv, Page page) {
  // The result points into the inventory's own record, so it is valid only while the inventory
  // lives and the list is not replaced. Null means the page keeps no stock (the inn, or no
  // inventory at all), and LoadPage then stops before drawing anything.
  if (!inv) return nullptr;
  switch (page) {
    case Page::Forge: return &inv->Forge;
    case Page::Trader: return &inv->Trader;
    case Page::Trainer: return &inv->Trainer;
    case Page::Mentor: return &inv->Mentor;
    case Page::Outpost: return &inv->Outpost;
    case Page::Alchemist: return &inv->Consumables;
    case Page::Quartermaster: return &inv->Quartermaster;
    case Page::Inn: break;
  }
  return nullptr;
}

// Rolls up to count artifacts for the current squad, or abilities when active is true. The
// province of the node the squad stands on is passed to the roll, or None when there is no map,
// node or province. Without a squad, or with a count of 0 or less, the list is empty; callers must
// accept fewer offers than they asked for.
ArtifactList UIGauntletVillagePopup::GetArtifacts(bool active, float /*exoticChance*/, int count) const {
  std::shared_ptr<Squad> squad = Settings::CurrentTeam();
  if (!squad || count <= 0) return {};
  UIGauntletWorldMap* w = GameManager_Gauntlet::Instance ? GameManager_Gauntlet::Instance->WorldMapController() : nullptr;
  UIGauntletNode* here = w ? w->CurrentNode() : nullptr;
  const ::Province province = here && here->Province ? here->Province->Map() : ::Province::None;
  // The roll requires this list as an argument; the shop has no use for it and drops it.
  ArtifactList upgraded;
  return ArtifactCollection::Instance().Roll_NoRepeats(upgraded, *squad, province, Artifact::Rarity::None, count,
                                                       active, nullptr, nullptr);
}

// Every artifact, from all sources of the collection, whose active card is a minion. Artifacts
// without an active card are passed over.
ArtifactList UIGauntletVillagePopup::MinionCandidates() {
  return ArtifactCollection::Instance().FindAll(
      [](const ArtifactAsset& a) {
        auto card = a.ActiveCard.get();
        return card && card->IsMinion;
      },
      ArtifactCollection::Source::All);
}

namespace {

// count minion cards drawn without repeats until every candidate has come once; none without a
// candidate.
ArtifactList DrawMinions(int count) {
  ArtifactList candidates = UIGauntletVillagePopup::MinionCandidates();
  ArtifactList out;
  // A request for 0 is normal, as the quartermaster's split can ask for no minions, so only a
  // request that cannot be met is logged.
  if (candidates.empty() || count <= 0) {
    if (count > 0) GameLog::Warning("The town has no minion cards to offer");
    return out;
  }
  // The upper bound is exclusive, so the numbers drawn are valid indices. With 3 candidates and a
  // count of 4, the fourth draw has to repeat one of them.
  RandomNoRepeat draw(0, static_cast<int>(candidates.size()));
  for (int i = 0; i < count; ++i) out.push_back(candidates[static_cast<size_t>(draw.Next())]);
  return out;
}

}  // namespace

// ---------------------------------------------------------------- page loads

void UIGauntletVillagePopup::LoadPage(Page page) {
  // Can be called again on a page already showing its cards, for example to refresh the reroll
  // button against the current gold: steps 1 and 2 run each time, and the check on the placed
  // cards ends the call before any offer is drawn, restored or written a second time.
  ShopPage& parts = PageParts(page);
  GameManager_Gauntlet* run = GameManager_Gauntlet::Instance;
  // Outside a run the gold counts as 0, so a reroll with a price above 0 cannot be pressed.
  const int gold = run ? run->TotalGold() : 0;
  auto inventory = Inventory();

  // 1. The reroll button: its price, and whether the gold covers it (the quartermaster's is only
  // relabelled).
  if (parts.reroll) {
    const int price = RerollPrice(page);
    if (page != Page::Quartermaster) parts.reroll->interactable = gold >= price;
    if (parts.rerollLabel) parts.rerollLabel->SetText(Format(Localizer::Get("Village_Popup_Reroll"), price));
  }
  // 2. Buy buttons show outside browse mode; the trader and the mentor keep theirs as they are.
  if (page != Page::Trader && page != Page::Mentor)
    for (Button* b : parts.buy)
      if (b) b->gameObject()->SetActive(!BrowseMode);
  // 3. The sale slot, drawn on every load but the outpost's.
  int saleSlot = page == Page::Outpost ? -1 : Random::Range(0, SLOTS);

  // A null list ends the load here, after the buttons have been updated but before the slots are
  // touched.
  std::vector<Item>* items = Items(inventory.get(), page);
  if (!items) return;
  // The cards placed stay as they are.
  if (!parts.placed.empty()) return;

  ArtifactList offers;
  // A non-empty record means this page was stocked before, so its offers are rebuilt from it
  // rather than rolled anew. A draw that yields no offers writes nothing, and a later load then
  // draws again.
  const bool restoring = !items->empty();
  if (restoring) {
    // The sale is the saved one: a short page may have drawn its sale slot past its last offer,
    // and a fresh slot now would put an offer on sale that was not.
    saleSlot = -1;
    // 4. The saved offers, exactly as many as were saved (at most four).
    const size_t n = std::min<size_t>(items->size(), SLOTS);
    // A missing artifact still takes its place in offers as null. Skipping it would shift the
    // later offers against their saved items, and the purchased marks would land on the wrong
    // cards.
    for (size_t i = 0; i < n; ++i) {
      Item& item = (*items)[i];
      std::shared_ptr<ArtifactAsset> artifact = item.Artifact();
      if (!artifact && !item.ArtifactID.empty())
        GameLog::Error("The town's saved offer " + item.ArtifactID + " names no artifact; its slot stays empty");
      offers.push_back(artifact);
      if (item.IsOnSale) saleSlot = static_cast<int>(i);
      // The exotic lists are filled here, before any card is placed, because PlaceOffer looks the
      // trainer's and the mentor's offers up in the shared one.
      if (item.IsExotic && artifact) (page == Page::Forge ? _forgeExotics : _sharedExotics).push_back(artifact);
    }
  } else {
    // 5. A fresh draw.
    switch (page) {
      case Page::Forge: case Page::Trader: offers = GetArtifacts(false, 0, SLOTS); break;
      case Page::Trainer: case Page::Mentor: offers = GetArtifacts(true, 0, SLOTS); break;
      case Page::Outpost: offers = DrawMinions(SLOTS); break;
      case Page::Quartermaster: {
        // The upper bound is exclusive: n is 0 to 4 cards, of which m are minions and the rest
        // abilities; the remaining slots get artifacts. With n = 3 and m = 1 the page shows one
        // minion, two abilities and one artifact, in that order.
        const int n = Random::Range(0, SLOTS + 1);
        if (n >= 1) {
          const int m = Random::Range(0, n + 1);
          ArtifactList minions = DrawMinions(m);
          offers.insert(offers.end(), minions.begin(), minions.end());
          ArtifactList abilities = GetArtifacts(true, 0, n - m);
          offers.insert(offers.end(), abilities.begin(), abilities.end());
        }
        if (SLOTS - n >= 1) {
          ArtifactList artifacts = GetArtifacts(false, 0, SLOTS - n);
          offers.insert(offers.end(), artifacts.begin(), artifacts.end());
        }
        break;
      }
      case Page::Alchemist: case Page::Inn: break;  // the consumables are not in the game yet
    }
    // The price, button and label arrays have one element per slot, so an offer beyond the last
    // slot would index past their end.
    if (offers.size() > SLOTS) offers.resize(SLOTS);
  }

  // 6. The slot labels are emptied; slots without an offer show no buy button.
  for (int s = 0; s < SLOTS; ++s) {
    if (Text* l = parts.slotLabel[static_cast<size_t>(s)]) l->SetText(std::string());
    parts.price[static_cast<size_t>(s)] = 0;
    if (Button* b = parts.buy[static_cast<size_t>(s)]) {
      // Buttons are enabled again before the cards are placed, since PlaceOffer disables those of
      // purchased offers; in the reverse order a purchased offer could be bought again. A button
      // is only ever hidden here, never shown, so the browse mode set in step 2 stands.
      b->interactable = true;
      if (s >= static_cast<int>(offers.size()) || !offers[static_cast<size_t>(s)]) b->gameObject()->SetActive(false);
    }
  }
  // 7. One card per offer, in slot order.
  for (size_t s = 0; s < offers.size(); ++s)
    PlaceOffer(page, static_cast<int>(s), offers[s], saleSlot, restoring ? &(*items)[s] : nullptr, !restoring);
}

// Builds the card of one slot, works out its price and marks, and either records the offer or
// applies its saved state. LoadPage passes writeItem on a fresh draw and saved on a restore, not
// both, so restoring never adds the same offers to the record again.
void UIGauntletVillagePopup::PlaceOffer(Page page, int slot, const std::shared_ptr<ArtifactAsset>& artifact,
                                        int saleSlot, Item* saved, bool writeItem) {
  ShopPage& parts = PageParts(page);
  if (!artifact) {
    // An empty slot keeps its place, so the saved items stay lined up with the slots.
    parts.placed.emplace_back(nullptr);
    return;
  }
  const size_t i = static_cast<size_t>(slot);
  UIShopOffer* offer = MakeOfferCard(parts.cardHolder, slot);
  const bool onSaleSlot = slot == saleSlot;
  // The trainer and the mentor may show exotics, and an exotic is never on sale, even in the sale
  // slot. The match is by pointer, so the same asset object must be in the shared list. The
  // outpost sets neither mark.
  if (page == Page::Trainer || page == Page::Mentor) {
    offer->Exotic = std::find(_sharedExotics.begin(), _sharedExotics.end(), artifact) != _sharedExotics.end();
    offer->Sale = !offer->Exotic && onSaleSlot;
  } else if (page != Page::Outpost) {
    offer->Sale = onSaleSlot;
  }
  // The quartermaster mixes kinds, so each of its offers picks the ability or artifact price table
  // by whether it has an active card; the other pages have one table for all their offers.
  const bool ability = IsAbilityPage(page) || (page == Page::Quartermaster && artifact->ActiveCard.get());
  offer->Load(artifact, ability);

  // The price starts at the full cost, and a sale or exotic factor multiplies it: a cost of 80 at
  // a factor of 0.75 gives 60. With no economy asset the cost is 0 and so is the price.
  int price = offer->Cost;
  if (auto e = EconomyAsset::Get()) {
    const bool artifactSale = page == Page::Forge || page == Page::Trader;
    if (offer->Sale) price = engine::Mathf::RoundToInt((artifactSale ? e->ARTIFACT_SALE_COST_PERCENT : e->ABILITY_SALE_COST_PERCENT) * offer->Cost);
    else if (offer->Exotic) price = engine::Mathf::RoundToInt(e->ABILITY_EXOTIC_COST_PERCENT * offer->Cost);
  }
  // The slot's price is kept as the rounded number that the buy label shows.
  parts.price[i] = price;
  if (Text* l = parts.buyLabel[i]) l->SetText(Format("{0} ", price) + Localizer::Get("Gold"));
  if (Text* l = parts.slotLabel[i]) {
    std::string text = offer->Sale ? Localizer::Get("Village_Popup_Sale") : std::string();
    if (offer->Exotic) text += Localizer::Get("Village_Popup_Exotic");
    LabelTextExtensions::SetText_Localized(*l, text, true, false);
  }
  parts.placed.emplace_back(offer);

  auto inventory = Inventory();
  if (writeItem && inventory) {
    switch (page) {
      case Page::Forge: inventory->AddForge(artifact.get(), offer->Sale, offer->Exotic); break;
      case Page::Trader: inventory->AddTrader(artifact.get(), offer->Sale, offer->Exotic); break;
      case Page::Trainer: inventory->AddTrainer(artifact.get(), offer->Sale, offer->Exotic); break;
      case Page::Mentor: inventory->AddMentor(artifact.get(), offer->Sale, offer->Exotic); break;
      case Page::Outpost: inventory->AddOutpost(artifact.get()); break;
      case Page::Quartermaster: inventory->AddQuartermaster(artifact.get(), std::nullopt, offer->Sale); break;
      case Page::Alchemist: case Page::Inn: break;
    }
  } else if (saved && saved->Purchased) {
    // The offer was bought on an earlier visit: its button is disabled, the price text set above
    // is replaced by the purchased text, and the card is dimmed but keeps its slot.
    if (Button* b = parts.buy[i]) b->interactable = false;
    if (Text* l = parts.buyLabel[i]) l->SetText(Localizer::Get("Village_Popup_Purchased"));
    offer->DarkenCard();
  }
}
