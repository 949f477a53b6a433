// The town's shop pages: drawing the four offers of a page, writing them into the node's stock
// record, restoring them from it, and showing them as card widgets with their prices and marks.

#include <algorithm>
#include <array>

#include "campaign/map/map_node.h"
#include "campaign/map/province.h"
#include "campaign/map/world_map.h"
#include "campaign/run/game_manager_gauntlet.h"
#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/core/strings.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "foundation/assets/artifact_asset.h"
#include "foundation/assets/card_asset.h"
#include "foundation/content/random_no_repeat.h"
#include "foundation/localization/localizer.h"
#include "foundation/log/game_log.h"
#include "foundation/presentation/label_text_extensions.h"
#include "foundation/settings/settings.h"
#include "persistence/artifact_collection.h"
#include "persistence/squad.h"
#include "ui/shop/town_popup.h"
#include "ui/widgets/ui_card.h"

using namespace engine;
using Page = UIGauntletVillagePopup::Page;
using Item = StoreInventoryAsset::Item;
using ArtifactList = std::vector<std::shared_ptr<ArtifactAsset>>;

namespace {

bool IsAbilityPage(Page p) { return p == Page::Trainer || p == Page::Mentor || p == Page::Outpost; }

// The slot's card widget on the page's card holder, in the slot's place of the row.
UICard* MakeOfferCard(Transform* holder, int slot) {
  UICard* card = UICard::Create(holder, "Card" + std::string(1, static_cast<char>('A' + slot)));
  if (auto* rt = RectTransform::Of(card->gameObject())) rt->SetAnchoredPosition({-367.5f + 245.0f * slot, 0});
  card->transform()->SetLocalScale({1, 1, 1});
  card->gameObject()->SetActive(true);
  return card;
}

}  // namespace

// ---------------------------------------------------------------- drawing

std::vector<Item>* UIGauntletVillagePopup::Items(StoreInventoryAsset* inv, Page page) {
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

ArtifactList UIGauntletVillagePopup::GetArtifacts(bool active, float /*exoticChance*/, int count) const {
  std::shared_ptr<Squad> squad = Settings::CurrentTeam();
  if (!squad || count <= 0) return {};
  UIGauntletWorldMap* w =
      GameManager_Gauntlet::Instance ? GameManager_Gauntlet::Instance->WorldMapController() : nullptr;
  UIGauntletNode* here = w ? w->CurrentNode() : nullptr;
  const ::Province province = here && here->Province ? here->Province->Map() : ::Province::None;
  ArtifactList upgraded;
  return ArtifactCollection::Instance().Roll_NoRepeats(upgraded, *squad, province, Artifact::Rarity::None, count,
                                                       active, nullptr, nullptr);
}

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
  if (candidates.empty() || count <= 0) {
    if (count > 0) GameLog::Warning("The town has no minion cards to offer");
    return out;
  }
  RandomNoRepeat draw(0, static_cast<int>(candidates.size()));
  for (int i = 0; i < count; ++i) out.push_back(candidates[static_cast<size_t>(draw.Next())]);
  return out;
}

}  // namespace

// ---------------------------------------------------------------- page loads

void UIGauntletVillagePopup::LoadPage(Page page) {
  ShopPage& parts = PageParts(page);
  GameManager_Gauntlet* run = GameManager_Gauntlet::Instance;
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

  std::vector<Item>* items = Items(inventory.get(), page);
  if (!items) return;
  if (page == Page::Alchemist) {
    LoadAlchemist(saleSlot);
    return;
  }
  // The cards placed stay as they are.
  if (!parts.placed.empty()) return;

  ArtifactList offers;
  const bool restoring = !items->empty();
  if (restoring) {
    // The sale is the saved one: a short page may have drawn its sale slot past its last offer,
    // and a fresh slot now would put an offer on sale that was not.
    saleSlot = -1;
    // 4. The saved offers, exactly as many as were saved (at most four).
    const size_t n = std::min<size_t>(items->size(), SLOTS);
    for (size_t i = 0; i < n; ++i) {
      Item& item = (*items)[i];
      std::shared_ptr<ArtifactAsset> artifact = item.Artifact();
      if (!artifact && !item.ArtifactID.empty())
        GameLog::Error("The town's saved offer " + item.ArtifactID + " names no artifact; its slot stays empty");
      offers.push_back(artifact);
      if (item.IsOnSale) saleSlot = static_cast<int>(i);
      if (item.IsExotic && artifact) (page == Page::Forge ? _forgeExotics : _sharedExotics).push_back(artifact);
    }
  } else {
    // 5. A fresh draw.
    switch (page) {
      case Page::Forge:
      case Page::Trader: offers = GetArtifacts(false, 0, SLOTS); break;
      case Page::Trainer:
      case Page::Mentor: offers = GetArtifacts(true, 0, SLOTS); break;
      case Page::Outpost: offers = DrawMinions(SLOTS); break;
      case Page::Quartermaster: {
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
      case Page::Alchemist:
      case Page::Inn: break;  // the alchemist loads its own (LoadAlchemist)
    }
    if (offers.size() > SLOTS) offers.resize(SLOTS);
  }

  // 6. The slot labels are emptied; slots without an offer show no buy button.
  {
    std::vector<bool> offered;
    for (const auto& o : offers) offered.push_back(static_cast<bool>(o));
    ClearSlots(parts, offered);
  }
  // 7. One card per offer, in slot order.
  for (size_t s = 0; s < offers.size(); ++s)
    PlaceOffer(page, static_cast<int>(s), offers[s], saleSlot, restoring ? &(*items)[s] : nullptr, !restoring);
}

void UIGauntletVillagePopup::ClearSlots(ShopPage& parts, const std::vector<bool>& offered) {
  for (int s = 0; s < SLOTS; ++s) {
    if (Text* l = parts.slotLabel[static_cast<size_t>(s)]) l->SetText(std::string());
    parts.price[static_cast<size_t>(s)] = 0;
    if (Button* b = parts.buy[static_cast<size_t>(s)]) {
      b->interactable = true;
      if (static_cast<size_t>(s) >= offered.size() || !offered[static_cast<size_t>(s)])
        b->gameObject()->SetActive(false);
    }
  }
}

void UIGauntletVillagePopup::PlaceOffer(Page page, int slot, const std::shared_ptr<ArtifactAsset>& artifact,
                                        int saleSlot, Item* saved, bool writeItem) {
  ShopPage& parts = PageParts(page);
  if (!artifact) {
    // An empty slot keeps its place, so the saved items stay lined up with the slots.
    parts.placed.emplace_back(nullptr);
    return;
  }
  const size_t i = static_cast<size_t>(slot);
  UICard* offer = MakeOfferCard(parts.cardHolder, slot);
  const bool onSaleSlot = slot == saleSlot;
  if (page == Page::Trainer || page == Page::Mentor) {
    offer->Exotic = std::find(_sharedExotics.begin(), _sharedExotics.end(), artifact) != _sharedExotics.end();
    offer->Sale = !offer->Exotic && onSaleSlot;
  } else if (page != Page::Outpost) {
    offer->Sale = onSaleSlot;
  }
  // An ability offer is its ability card as a merchant shows it (portraits above the card, no
  // secondary card, the ability's shop price); an artifact as a shop row's item. The widget works
  // out the list price either way.
  std::shared_ptr<CardAsset> active = artifact->ActiveCard.get();
  const bool ability = active && (IsAbilityPage(page) || page == Page::Quartermaster);
  if (IsAbilityPage(page) && !active)
    GameLog::Error("The town's ability offer " + artifact->ID + " has no ability card; it is shown as an artifact");
  if (ability) {
    offer->Load(active, parts.cardHolder, true, artifact, false, true, false, true, false, false);
    offer->ToggleEquipButtons(false);
  } else {
    offer->LoadArtifactAsset(artifact, parts.cardHolder, true, true, false, false, false, false, false, false, true);
  }
  offer->DraggingEnabled = false;

  int price = offer->Cost;
  if (auto e = EconomyAsset::Get()) {
    const bool artifactSale = page == Page::Forge || page == Page::Trader;
    if (offer->Sale)
      price = engine::Mathf::RoundToInt((artifactSale ? e->ARTIFACT_SALE_COST_PERCENT : e->ABILITY_SALE_COST_PERCENT) *
                                        offer->Cost);
    else if (offer->Exotic) price = engine::Mathf::RoundToInt(e->ABILITY_EXOTIC_COST_PERCENT * offer->Cost);
  }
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
      case Page::Alchemist:
      case Page::Inn: break;
    }
  } else if (saved && saved->Purchased) {
    if (Button* b = parts.buy[i]) b->interactable = false;
    if (Text* l = parts.buyLabel[i]) l->SetText(Localizer::Get("Village_Popup_Purchased"));
    offer->DarkenCard();
  }
}
