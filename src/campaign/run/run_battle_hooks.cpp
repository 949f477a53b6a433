/*
 * Carries a battle's questions and requests to the campaign: the live run, its current node and
 * battle, the menu bar, the preview and reward screens, the collections and the squads. Targets
 * are looked up again on each call and tested for null, so a battle can run with parts of the
 * campaign absent and gets a default, an empty optional or no effect. Some calls write into the
 * run's current battle record, such as its type, rounds and scenery. Lent consumables are the one
 * thing remembered between calls: equipping hands out a number and removing takes that number
 * back.
 */
#include "campaign/run/run_battle_hooks.h"

#include "campaign/run/run_screens_battle.h"

#include <string>
#include <utility>

#include "board/battle_map_widgets.h"
#include "board/hero_visual.h"
#include "board/map_battleground.h"
#include "campaign/battle/battle_setup.h"
#include "campaign/core/gauntlet_stage.h"
#include "campaign/core/team_effects.h"
#include "campaign/items/inventory.h"
#include "campaign/map/corruption_manager.h"
#include "campaign/map/map_node.h"
#include "campaign/map/map_settings.h"
#include "campaign/map/province.h"
#include "campaign/map/world_map.h"
#include "campaign/run/game_manager_gauntlet.h"
#include "campaign/run/run_screens.h"
#include "campaign/run/run_screens_rewards.h"
#include "foundation/assets/artifact_asset.h"
#include "foundation/assets/card_asset.h"
#include "foundation/assets/economy_asset.h"
#include "foundation/assets/gauntlet_item.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/log/game_log.h"
#include "foundation/settings/settings.h"
#include "foundation/types/campaign_types.h"
#include "persistence/artifact_collection.h"
#include "persistence/hero_collection.h"
#include "persistence/squad.h"

namespace {

// Read afresh by each hook, so none holds on to the manager of a run that has ended. The result
// may be null and has to be tested before use.
GameManager_Gauntlet* Run() { return GameManager_Gauntlet::Instance; }
RunMenuBar* Bar() { return RunMenuBar::Instance(); }

}  // namespace

bool RunBattleHooks::RunExists() const { return Run() != nullptr; }
// Without a run the answer is act One, which is also a real act; a caller that must tell the two
// apart has to ask RunExists.
ActID RunBattleHooks::CurrentAct() const { return Run() ? Run()->CurrentAct() : ActID::One; }
float RunBattleHooks::ActTurnPercent() const { return Run() ? Run()->ActTurnPercent() : 0.0f; }
float RunBattleHooks::TurnPercent() const { return Run() ? Run()->TurnPercent() : 0.0f; }
bool RunBattleHooks::PlayerTurn() const { return Run() && Run()->PlayerTurn; }
bool RunBattleHooks::ReorderingHeroes() const { return Run() && Run()->ReorderingHeroes; }
int RunBattleHooks::ExtraBossHealth() const { return Run() ? Run()->ExtraBossHealth : 0; }
int RunBattleHooks::PreviousTeamFury() const { return Run() ? Run()->PreviousFury() : 0; }
int RunBattleHooks::TeamFury() const { return Run() ? Run()->CurrentFury() : 0; }
// Depends on the corruption manager and not on the run manager, so it follows that object's
// lifetime.
bool RunBattleHooks::Cataclysm() const {
  CorruptionManager* corruption = CorruptionManager::Instance();
  return corruption && corruption->CataclysmTriggered;
}
void RunBattleHooks::SetTeamFury(int value) {
  if (GameManager_Gauntlet* run = Run()) run->SetCurrentFury(value);
}

float RunBattleHooks::Hearts() const { return Run() ? Run()->Hearts() : 0; }

void RunBattleHooks::SetHearts(float value) {
  if (Run()) Run()->SetHearts(value);
}

void RunBattleHooks::BattleComplete(BattleCompleteReason reason) {
  if (Run()) Run()->BattleComplete(reason);
}

// Stolen and battle gold are tallies of their own: adding to either here leaves the total
// untouched, and the total changes through AddTotalGold.
void RunBattleHooks::AddStolenGold(int amount) {
  if (Run()) Run()->StolenGold += amount;
}

void RunBattleHooks::AddBattleGold(int amount) {
  if (Run()) Run()->BattleGold += amount;
}

void RunBattleHooks::AddTotalGold(int amount) {
  // Goes through the getter and the setter, not a field: with a total of 120 and an amount of -20,
  // the setter receives 100. No limit is applied at this point.
  if (Run()) Run()->SetTotalGold(Run()->TotalGold() + amount);
}

int RunBattleHooks::TotalGold() const { return Run() ? Run()->TotalGold() : 0; }

bool RunBattleHooks::HasDetectionBlessing() const {
  // A run whose TeamEffects is unset answers false, just like one that lacks the blessing.
  return Run() && Run()->TeamEffects && Run()->TeamEffects->Has(BlessingID::Blessing_of_Detection);
}

bool RunBattleHooks::HasWealthBlessing() const {
  return Run() && Run()->TeamEffects && Run()->TeamEffects->Has(BlessingID::Blessing_of_Wealth);
}

// Three conditions must hold together: a run exists, elusives are not switched off, and none has
// been marked in this battle. Once MarkElusiveSpawned has been called this stays false until the
// run's flag is cleared, which this class does not do.
bool RunBattleHooks::ElusiveMaySpawn() const { return Run() && !Run()->NoElusives && !Run()->ElusiveSpawnedThisBattle; }

void RunBattleHooks::MarkElusiveSpawned() {
  if (Run()) Run()->ElusiveSpawnedThisBattle = true;
}

void RunBattleHooks::SetNoElusives(bool on) {
  if (Run()) Run()->NoElusives = on;
}

bool RunBattleHooks::InTutorialProvince() const {
  UIGauntletNode* node = Run() ? Run()->CurrentMapNode() : nullptr;
  // The chain from node to province is tested link by link, so a node that belongs to no province
  // counts as outside the tutorial.
  return node && node->Province && node->Province->Map() == Province::Tutorial;
}

bool RunBattleHooks::ShrineBattle() const {
  UIGauntletNode* node = Run() ? Run()->CurrentMapNode() : nullptr;
  return node && node->ShrineBattle;
}

std::optional<Milestone> RunBattleHooks::CurrentNodeShardDifficulty() const {
  UIGauntletNode* node = Run() ? Run()->CurrentMapNode() : nullptr;
  // No current node gives an empty answer, not some default milestone that could be taken for a
  // real difficulty.
  if (!node) return std::nullopt;
  return node->ShardDifficulty;
}

GauntletNodeType RunBattleHooks::NodeType() const {
  auto battle = Run() ? Run()->GetCurrentBattle() : nullptr;
  // None is returned both when there is no run and when the run has no current battle.
  return battle ? battle->NodeType : GauntletNodeType::None;
}

NodeBattleID RunBattleHooks::NodeBattleType() const {
  // The enum's end marker stands for "no run", so callers must not treat the result as a playable
  // type without checking.
  if (!Run()) return NodeBattleID::Last_Not_A_Battle_Type;
  // A shard battle that fights a breach follows the breach's rules (fallen enemies stay exposed
  // and their wounds reach the shard); its objective is the world event's, not the node's.
  if (Run()->CurrentBattleWorldEvent() == WorldEventID::Breach) return NodeBattleID::Breach;
  // The breach test has to come first: a breach fought on a node of another type would otherwise
  // report the node's type, and the battle would follow the wrong rules.
  return Run()->CurrentNodeBattleType();
}

std::optional<int> RunBattleHooks::TotalEnemies() const {
  auto battle = Run() ? Run()->GetCurrentBattle() : nullptr;
  // An empty answer means there is no battle to count. Returning 0 instead would look like a
  // battle without enemies.
  if (!battle) return std::nullopt;
  return battle->TotalEnemies;
}

void RunBattleHooks::SetBattleInfo(NodeBattleID type, int totalRounds) {
  // Changes the run's own battle record through the shared handle, so other readers of that record
  // see the new type and rounds. With no current battle both values are dropped.
  if (auto battle = Run() ? Run()->GetCurrentBattle() : nullptr) {
    battle->BattleType = type;
    battle->TotalRounds = totalRounds;
  }
}

std::shared_ptr<HeroAsset> RunBattleHooks::RollEnemy(HeroDifficulty difficulty, bool elusive) {
  // The stage decides which enemies can be rolled. Without a run or a stage the result is null, so
  // the caller must be ready for no enemy.
  std::shared_ptr<GauntletStage> stage = Run() ? Run()->GetCurrentStage() : nullptr;
  return stage ? stage->Roll(difficulty, elusive) : nullptr;
}

std::shared_ptr<HeroAsset> RunBattleHooks::HeroByID(const std::string& id) const {
  return HeroCollection::Instance().FromID(id);
}

// Gives the range of indices that EquipConsumable accepts: with 5 kinds listed, the valid ones are
// 0 to 4.
int RunBattleHooks::ConsumableItemCount() const { return static_cast<int>(GauntletItem::ListAll().size()); }

std::optional<int> RunBattleHooks::EquipConsumable(int itemIndex) {
  const std::vector<std::shared_ptr<GauntletItem>> kinds = GauntletItem::ListAll();
  UIGauntletInventory* consumables = UIGauntletInventory::Current();
  // The index is checked against the list before it is used: with 5 kinds, both -1 and 5 leave
  // here. The signed cast keeps a negative index from being compared as a huge unsigned number.
  if (!consumables || itemIndex < 0 || itemIndex >= static_cast<int>(kinds.size())) return std::nullopt;
  // The inventory gets a clone, so the entry in the list of kinds is not the object that is
  // equipped. RemoveConsumable later finds the slot by this clone's address.
  std::shared_ptr<GauntletItem> copy = kinds[static_cast<size_t>(itemIndex)]->Clone();
  // A refused copy leaves before a number is taken, so no entry exists for an item that was not
  // equipped.
  if (!consumables->Equip(copy)) return std::nullopt;
  // Numbers are not reused: after 1 and 2 are lent and 1 is removed, the next is 3. A stale number
  // therefore cannot remove a newer item.
  const int entry = _nextEntry++;
  _lentSlots[entry] = copy;
  return entry;
}

void RunBattleHooks::RemoveConsumable(int entry) {
  auto it = _lentSlots.find(entry);
  // Unknown numbers and those already returned end here, so removing the same entry twice does
  // nothing the second time.
  if (it == _lentSlots.end()) return;
  // The handle is moved out before the map entry is erased. It keeps the item alive until
  // RemoveSlot has used the raw pointer; reading it->second after the erase would be invalid.
  const std::shared_ptr<GauntletItem> copy = std::move(it->second);
  _lentSlots.erase(it);
  // The entry is already forgotten at this point, even when no inventory is current to take the
  // slot from.
  if (UIGauntletInventory* consumables = UIGauntletInventory::Current()) consumables->RemoveSlot(copy.get());
}

std::optional<BattleRunHooks::RunItem> RunBattleHooks::ItemOf(GauntletItem* item) const {
  // Flattens the item into the battle's own RunItem. Of the item kinds just Damage is told apart,
  // through isDamage; for the others the battle has the amount, combo, texts and image to go by.
  if (!item) return std::nullopt;
  RunItem out;
  out.isDamage = item->Type == GauntletItem::TypeID::Damage;
  out.amount = item->Amount;
  out.combo = item->ComboType;
  out.name = item->Localized_Name();
  out.description = item->Localized_Desctripion();
  out.image = item->Image();
  return out;
}

void RunBattleHooks::BattlegroundPlaced(engine::GameObject* battleground) {
  Map_Battleground* scenery = battleground ? battleground->GetComponentInChildren<Map_Battleground>(true) : nullptr;
  GameManager_Gauntlet* run = Run();
  std::shared_ptr<GauntletWave> battle = run ? run->GetCurrentBattle() : nullptr;
  // Both halves are needed: scenery without a current battle has no record to be stored in, and a
  // battle without scenery has nothing to store.
  if (!scenery || !battle) return;
  battle->MapBattleground = scenery;
  // Shard geometry is switched on for shard battles and not switched off for others, so an
  // ordinary battle shows the scenery as it was placed.
  if (battle->ShardBattle) scenery->ToggleShardGeo(true);
}

namespace {
// Ties the preview to the run: even if a preview screen still exists, it is not handed out once
// the run is gone. Callers then have a single pointer to test for both conditions.
RunCardPreview* PreviewOf(GameManager_Gauntlet* run) { return run ? RunCardPreview::Instance() : nullptr; }
RunArtifactPreview* ArtifactPreviewOf(GameManager_Gauntlet* run) {
  return run ? RunArtifactPreview::Instance() : nullptr;
}
}  // namespace

std::shared_ptr<CardAsset> RunBattleHooks::PreviewCardAsset() const {
  RunCardPreview* preview = PreviewOf(Run());
  return preview ? preview->Asset() : nullptr;
}

void RunBattleHooks::SetPreviewCard(const std::shared_ptr<CardAsset>& card, HeroVisual* hero, bool showStats) {
  if (RunCardPreview* preview = PreviewOf(Run())) preview->SetPreviewCard(card, hero, showStats);
}

void RunBattleHooks::TogglePreviewCard(bool on, bool edgeGradient, bool rarityGlow) {
  if (RunCardPreview* preview = PreviewOf(Run())) preview->TogglePreviewCard(on, edgeGradient, rarityGlow);
}

// The run's preview draws its card itself, its text and keyword tips always on show: it has no
// full card view for a held card to fill, so holding a card to read it changes nothing there.
OneCardManager* RunBattleHooks::PreviewCardView() { return nullptr; }

// False covers three cases the caller cannot tell apart: no run, no preview screen, or a preview
// that declined to show this name.
bool RunBattleHooks::ShowArtifactPreview(const std::string& artifactName, engine::GameObject* anchor) {
  RunArtifactPreview* preview = ArtifactPreviewOf(Run());
  return preview && preview->Show(artifactName, anchor);
}

bool RunBattleHooks::ShowArtifactCardPreview(const std::shared_ptr<ArtifactAsset>& artifact,
                                             engine::GameObject* anchor) {
  RunArtifactPreview* preview = ArtifactPreviewOf(Run());
  return preview && preview->Show(artifact, anchor);
}

void RunBattleHooks::HideArtifactPreview() {
  if (RunArtifactPreview* preview = ArtifactPreviewOf(Run())) preview->Hide();
}
std::vector<std::shared_ptr<HeroAsset>> RunBattleHooks::AllHeroes() const {
  return HeroCollection::Instance().All(HeroCollection::Source::All);
}

std::vector<std::shared_ptr<ArtifactAsset>> RunBattleHooks::AllArtifacts() const {
  return ArtifactCollection::Instance().All(ArtifactCollection::Source::All);
}

// ---- the sides' squad records ----

std::shared_ptr<Squad> RunBattleHooks::CreateEmptySquad(const std::string& name) { return Squad::CreateEmpty(name); }

std::shared_ptr<HeroAsset> RunBattleHooks::SquadHeroAsset(Squad& squad, int index) const {
  // The squad may have no record at this index, so the slot is tested before its asset is read.
  Squad::Hero* slot = squad.Slot(index);
  return slot ? slot->Asset : nullptr;
}

std::vector<std::shared_ptr<CardAsset>> RunBattleHooks::SquadHeroCards(Squad& squad, int index) const {
  Squad::Hero* slot = squad.Slot(index);
  // The list is returned by value, so changing the result does not change the squad; AddSquadCard
  // does that. A missing slot, a null list and an empty list all give an empty result.
  return slot && slot->Cards ? *slot->Cards : std::vector<std::shared_ptr<CardAsset>>{};
}

void RunBattleHooks::SetSquadHero(Squad& squad, int index, const std::string& heroID) { squad.SetHero(index, heroID); }

void RunBattleHooks::AddSquadCard(Squad& squad, int index, const std::shared_ptr<CardAsset>& card) {
  Squad::Hero* slot = squad.Slot(index);
  if (!slot) return;
  // A slot may have no list yet, so the first card creates it; pushing through the null handle
  // would crash.
  if (!slot->Cards) slot->Cards = std::make_shared<std::vector<std::shared_ptr<CardAsset>>>();
  slot->Cards->push_back(card);
}

void RunBattleHooks::SetSquadArtifact(Squad& squad, int index, int artifactIndex,
                                      const std::shared_ptr<ArtifactAsset>& artifact) {
  Squad::Hero* slot = squad.Slot(index);
  // Indices 0, 1 and 2 select Artifact1, Artifact2 and Artifact3. The upper bound matters because
  // the choice below ends in a plain else: an index of 5 would otherwise overwrite Artifact3.
  if (!slot || artifactIndex < 0 || artifactIndex > 2) return;
  (artifactIndex == 0 ? slot->Artifact1 : artifactIndex == 1 ? slot->Artifact2 : slot->Artifact3) = artifact;
}

std::string RunBattleHooks::SquadToJson(Squad& squad) const { return squad.ToJson(); }

bool RunBattleHooks::UseAssignedCards() const {
  return MapSettings::Instance && MapSettings::Instance->UseAssignedCards;
}
bool RunBattleHooks::CardTesting() const { return MapSettings::Instance && MapSettings::Instance->CardTesting; }

std::optional<std::shared_ptr<ArtifactAsset>> RunBattleHooks::SquadHeirloom(const HeroVisual* hero) const {
  std::shared_ptr<Squad> team = Settings::CurrentTeam();
  const Squad::Hero* entry = team && hero ? team->GetHero(hero->heroAsset.get()) : nullptr;
  // Two kinds of "none" are kept apart. An empty optional means the current team has no entry for
  // this hero, while an optional that holds a null handle means the entry exists with its Heirloom
  // unset.
  if (!entry) return std::nullopt;
  return entry->Heirloom;
}

std::string RunBattleHooks::ChosenSlate(const HeroAsset& hero) const {
  std::shared_ptr<HeroSlateSkinAsset> frame = HeroCollection::Instance().GetFrame(hero);
  // No chosen frame gives an empty ID, so the caller has a string to test and no pointer.
  return frame ? frame->ID : std::string();
}

// The hero is left unnamed because the run's overlay is toggled without being told who fell.
void RunBattleHooks::ShowHeroDiedOverlay(HeroVisual*) {
  if (Run()) Run()->ToggleOverlay_HeroDied();
}

void RunBattleHooks::GoldShower(HeroVisual* hero, int amount) {
  // With no hero to start from, the shower begins at a default Vector3 and the amount is still
  // shown.
  if (Bar()) Bar()->CreateGoldShower(hero ? hero->transform()->position() : engine::Vector3{}, amount);
}
void RunBattleHooks::UpdateMiniPortraits() {
  if (Bar()) Bar()->UpdateHeroMiniPortraits(true);
}

void RunBattleHooks::ShowBoon(HeroVisual* hero, ArtifactAsset* boon, bool shown) {
  if (Bar()) Bar()->ShowBoon(hero, boon, shown);
}

void RunBattleHooks::PreviewCard(const CardAsset* card, HeroVisual* hero) {
  RunCardPreview* preview = PreviewOf(Run());
  if (!preview) return;
  // A null card is the request to hide the preview, so callers need no separate call for it.
  if (!card) {
    preview->TogglePreviewCard(false, false, true);
    return;
  }
  // The preview keeps the card while it shows; a card no one holds by a shared handle is shown
  // from a copy of its own.
  std::shared_ptr<const CardAsset> held = card->weak_from_this().lock();
  // The cast removes const without copying, since the preview takes a handle to a non-const card;
  // a held card is thus shown as the very object the battle uses. The card is set before the
  // preview is switched on, so the previous one does not appear first.
  preview->SetPreviewCard(held ? std::const_pointer_cast<CardAsset>(held) : card->Clone(), hero, true);
  preview->TogglePreviewCard(true, true, true);
}

void RunBattleHooks::DamageBreakdown(BoardSlot* slot) {
  GameManager_Gauntlet* run = Run();
  RunDamageBreakdown* breakdown = run ? RunDamageBreakdown::Instance() : nullptr;
  if (!breakdown) return;
  // The slot doubles as the switch: a slot shows its breakdown and null hides the panel.
  if (slot) breakdown->Show(slot);
  else breakdown->Hide();
}

void RunBattleHooks::StatusEffectLabel(const engine::Vector3& position, const std::string& text) {
  // Empty text is the request to hide: the run gets false for it and true for any other text,
  // along with the text itself.
  if (GameManager_Gauntlet* run = Run()) run->ShowStatusEffectLabel(position, !text.empty(), text);
}

void RunBattleHooks::ShowCardMovement(const CardAsset& card, DeckLocation to, HeroVisual* hero) {
  RunCardMovement* banner = RunCardMovement::Instance();
  if (!banner) return;  // a battle without the run's screens (a headless one) announces nothing
  // The banner keeps the card while it shows; a card no one holds by a shared handle (a copy made
  // on the way) is shown from a copy of its own.
  std::shared_ptr<const CardAsset> held = card.weak_from_this().lock();
  // Announce takes a shared handle while the battle passes a plain reference. Locking the card's
  // own weak handle joins its existing owners; wrapping the address in a new shared_ptr would
  // create a second owner and delete the card twice.
  std::shared_ptr<CardAsset> shown = held ? std::const_pointer_cast<CardAsset>(held) : card.Clone();
  banner->Announce(shown, to, hero);
}

void RunBattleHooks::ShowDeckManipulator(HeroVisual* hero, DeckManipulatorCards source,
                                         DeckManipulatorLocation destination, DeckManipulatorEffect effect) {
  GameManager_Gauntlet* run = Run();
  // Nothing is returned to the battle, so the warning is the one sign that the request had no
  // effect and that no cards will be picked.
  if (RunDeckManipulator* dialog = run ? RunDeckManipulator::Instance() : nullptr)
    dialog->Show(hero, source, destination, effect);
  else GameLog::Warning("Deck manipulation: this battle has no card selection dialog; the request is dropped");
}

void RunBattleHooks::UpdateRemainingObjectives(const std::string& title, int num, int max) {
  if (Bar()) Bar()->UpdateRemainingObjectives(title, num, max);
}

void RunBattleHooks::UpdateBattleTypeTitle(const std::string& title) {
  if (Bar()) Bar()->UpdateBattleTypeTitle(title);
}

void RunBattleHooks::UpdateBattleIcon(NodeBattleID type) {
  if (Bar()) Bar()->UpdateBattleIcon(type);
}

void RunBattleHooks::UpdateAPBar(float previewAP, bool local) {
  GameManager_Gauntlet* run = Run();
  if (RunAPBar* bar = run ? RunAPBar::Instance() : nullptr) bar->UpdateAPBar(previewAP, local);
}

void RunBattleHooks::ShowCenterMessage(bool show, const std::string& mainText, const std::string& subText,
                                       float seconds) {
  GameManager_Gauntlet* run = Run();
  // This view is reached through the run itself and may be unset while the run exists, so both are
  // tested.
  if (CenterMessageBattleVisual* message = run ? run->CenterMessageView.get() : nullptr)
    message->ShowCenterMessage(show, mainText, subText, seconds);
}

void RunBattleHooks::ShowBattleChallenges(bool shown) {
  GameManager_Gauntlet* run = Run();
  if (run && run->_challengeManager) run->_challengeManager->SetActive(shown);
}

// ---- the console's shortcuts ----

void RunBattleHooks::ShowCodex() {
  GameManager_Gauntlet* run = Run();
  if (RunCodex* codex = run ? RunCodex::Instance() : nullptr) codex->Show();
  else GameLog::Warning("Codex: this scene has no help codex");
}
bool RunBattleHooks::UnlockAllVendors() {
  UIGauntletWorldMap* world = Run() ? Run()->WorldMapController() : nullptr;
  // False means there is no world map to work on. True means the pass was made, even if it met no
  // Capital node.
  if (!world) return false;
  for (UIGauntletNode* node : world->AllNodes()) {
    // Vendors are marked as found at capitals and other nodes are left alone. The flags are set
    // and not toggled, so repeating the command changes nothing.
    if (node->NodeType() != GauntletNodeType::Capital) continue;
    auto stock = node->Inventory();
    stock->Outpost_Found = stock->Alchemist_Found = stock->Forge_Found = stock->Trainer_Found = true;
    stock->Inn_Found = true;
  }
  return true;
}

void RunBattleHooks::AddTeleportCharge() {
  // Goes through the setter with the current count plus one, so 2 charges become 3; no upper limit
  // is applied here.
  if (Run()) Run()->SetTeleportCharges(Run()->TeleportCharges() + 1);
}

void RunBattleHooks::ShowBattleInterface(bool show) {
  if (Bar()) Bar()->ShowBattleInterface(show);
}
// The rarity arrives as a plain number and is cast without a range check, so it must be the value
// of an Artifact::Rarity member. Like the other Pick3 commands it asks for the reward screens
// directly and offers nothing without them.
void RunBattleHooks::Pick3(bool abilities, int rarity) {
  if (RunRewardScreens* screens = RunRewardScreens::Instance())
    screens->OfferCards(abilities, static_cast<Artifact::Rarity>(rarity));
}
void RunBattleHooks::Pick3Minions() {
  if (RunRewardScreens* screens = RunRewardScreens::Instance()) screens->OfferMinions();
}
void RunBattleHooks::Pick3Potions() {
  if (RunRewardScreens* screens = RunRewardScreens::Instance()) screens->OfferConsumables();
}

void RunBattleHooks::Pick3HeroBundle(HeroVisual* hero, int numCards) {
  if (RunRewardScreens* screens = RunRewardScreens::Instance()) screens->OfferHeroBundles(hero, numCards, nullptr);
}

// Nodes already discovered are passed over, so DiscoverNode is not run on them again.
void RunBattleHooks::DiscoverAllNodes() {
  if (UIGauntletWorldMap* world = Run() ? Run()->WorldMapController() : nullptr)
    for (UIGauntletNode* node : world->AllNodes())
      if (!node->Discovered()) node->DiscoverNode();
}
// Forwards to the run manager; without a run the command ends silently, unlike ShowCodex, which
// logs a warning.
void RunBattleHooks::TransmuteAbility() {
  if (Run()) Run()->TransmuteAbility();
}
void RunBattleHooks::TransmuteArtifact() {
  if (Run()) Run()->TransmuteArtifact();
}
