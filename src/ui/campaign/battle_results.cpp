#include "ui/campaign/battle_results.h"

#include <map>
#include <utility>

#include "campaign/squad.h"
#include "engine/audio/audio.h"
#include "engine/core/strings.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/localization/localizer.h"
#include "foundation/presentation/screen_widgets.h"
#include "persistence/battle_history.h"

using namespace engine;
using screen::Box;
using screen::Label;
using screen::TextButton;

namespace {

constexpr const char* CLICK_SOUND = "event:/SFX/ui/generic/ui_menu_click";
const Color PANEL_COLOR(0.08f, 0.09f, 0.13f, 1);
const Color HIGHLIGHT_COLOR(0.86f, 0.68f, 0.26f, 1);
constexpr const char* TAB_KEYS[3] = {"BattleResults_Heroes", "BattleResults_Cards", "BattleResults_Artifacts"};
constexpr float ROW_H = 30, FIRST_ROW_Y = 140;

std::vector<std::string> NoRecord() { return {Localizer::Get("BattleResults_None")}; }

// Entries in the order first met, with how often each came.
template <class T, class Key>
std::vector<std::pair<const T*, int>> Tally(const std::vector<T>& list, Key key) {
  std::vector<std::pair<const T*, int>> out;
  std::map<std::string, size_t> at;
  for (const T& item : list) {
    auto [it, fresh] = at.emplace(key(item), out.size());
    if (fresh) out.push_back({&item, 0});
    ++out[it->second].second;
  }
  return out;
}

}  // namespace

UIBattleResults* UIBattleResults::Build(Transform* parent) {
  GameObject* go = Box(parent, "BattleResults", {0.5f, 0.5f}, {0, 0}, {4000, 4000}, Color(0, 0, 0, 0.8f))->gameObject();
  go->SetActive(false);
  UIBattleResults* r = go->AddComponent<UIBattleResults>();
  Ref<UIBattleResults> self = r;
  Image* panel = Box(go->transform(), "Panel", {0.5f, 0.5f}, {0, 0}, {960, 600}, PANEL_COLOR);
  Transform* p = panel->transform();
  Label(p, "Title", 32, {0, 260}, {880, 50})->SetText(Localizer::Get("BattleResults_Title"));
  void (UIBattleResults::*tabs[3])() = {&UIBattleResults::OnDetails_Clicked, &UIBattleResults::OnCards_Clicked,
                                        &UIBattleResults::OnArtifacts_Clicked};
  for (int i = 0; i < 3; ++i) {
    const Vector2 at{-240.0f + 240.0f * static_cast<float>(i), 200};
    r->_tabHighlights[i] = Box(p, "TabHighlight", {0.5f, 0.5f}, at, {216, 54}, HIGHLIGHT_COLOR)->gameObject();
    TextButton(p, TAB_KEYS[i], {0.5f, 0.5f}, at, {208, 46}, Localizer::Get(TAB_KEYS[i]), 20)
        ->onClick.AddListener([self, click = tabs[i]] {
          if (UIBattleResults* s = self.get()) (s->*click)();
        });
    r->_pages[i] = GameObject::Create(std::string("Page") + std::to_string(i), p);
    screen::Place(r->_pages[i], {0.5f, 0.5f}, {0, -20}, {900, 400});
  }
  TextButton(p, "CloseButton", {0.5f, 0.5f}, {0, -260}, {220, 52}, Localizer::Get("MessageBox_Close"), 22)
      ->onClick.AddListener([self] {
        if (self) self->OnClose_Clicked();
      });
  return r;
}

std::vector<std::string> UIBattleResults::HeroLines(BattleEntry* record) {
  if (!record) return NoRecord();
  record->Load();
  std::vector<std::string> lines;
  const std::shared_ptr<Squad> team = record->Team();
  for (const Squad::Hero* hero : std::as_const(*team).Heroes()) {
    if (!hero->Asset) continue;
    const std::string id = hero->Asset->ID;
    int cards = 0, damage = 0, healing = 0;
    for (const BattleEntry::CardInfo& c : record->CardsPlayed) cards += c.CasterWasPlayer && c.CasterID == id;
    for (const BattleEntry::DamageInfo& d : record->Damage)
      if (d.IsPlayer && (d.SourceID == id || d.OwnerID == id)) damage += d.Total();
    for (const BattleEntry::HealingInfo& h : record->Healing)
      if (h.IsPlayer && h.SourceID == id) healing += h.Amount;
    lines.push_back(Format(Localizer::Get("BattleResults_Hero"), hero->Asset->Localized_Name(), cards, damage, healing));
  }
  lines.push_back(Format(Localizer::Get("BattleResults_Summary"), record->Turns, record->Seconds,
                         record->TotalDamage_Dealt, record->TotalDamage_Taken));
  return lines;
}

std::vector<std::string> UIBattleResults::CardLines(BattleEntry* record) {
  if (!record) return NoRecord();
  record->Load();
  std::vector<BattleEntry::CardInfo> played;
  for (const BattleEntry::CardInfo& c : record->CardsPlayed)
    if (c.CasterWasPlayer) played.push_back(c);
  std::vector<std::string> lines;
  for (const auto& [card, times] : Tally(played, [](const BattleEntry::CardInfo& c) { return c.CasterID + "/" + c.CardID; }))
    lines.push_back(Format(Localizer::Get("BattleResults_Card"), card->CardName, card->CasterName, times));
  if (lines.empty()) lines.push_back(Localizer::Get("BattleResults_NoCards"));
  return lines;
}

std::vector<std::string> UIBattleResults::ArtifactLines(BattleEntry* record) {
  if (!record) return NoRecord();
  record->Load();
  std::vector<std::string> lines;
  for (const BattleEntry::ArtifactInfo& a : record->Artifacts)
    if (a.Player) lines.push_back(Format(Localizer::Get("BattleResults_Artifact"), a.ArtifactName, a.HeroName));
  if (lines.empty()) lines.push_back(Localizer::Get("BattleResults_NoArtifacts"));
  return lines;
}

void UIBattleResults::OnEnable() { Load(); }

void UIBattleResults::Load() {
  BattleHistory* history = BattleHistory::Existing();
  BattleEntry* last = history ? history->Last() : nullptr;
  Fill(Page::Details, HeroLines(last));
  Fill(Page::Cards, CardLines(last));
  Fill(Page::Artifacts, ArtifactLines(last));
  OnDetails_Clicked();
}

void UIBattleResults::Fill(Page page, std::vector<std::string> lines) {
  Transform* holder = _pages[static_cast<int>(page)]->transform();
  for (int i = holder->childCount() - 1; i >= 0; --i) Destroy(holder->GetChild(i)->gameObject());
  if (lines.size() > static_cast<size_t>(MAX_ROWS)) {
    const size_t more = lines.size() - (MAX_ROWS - 1);
    lines.resize(MAX_ROWS - 1);
    lines.push_back(Format(Localizer::Get("BattleResults_More"), static_cast<int>(more)));
  }
  float y = FIRST_ROW_Y + 40;
  for (const std::string& line : lines) {
    y -= ROW_H;
    Label(holder, "Row", 18, {0, y}, {880, ROW_H - 2}, TextAnchor::MiddleLeft)->SetText(line);
  }
}

std::vector<std::string> UIBattleResults::Lines(Page page) const {
  std::vector<std::string> out;
  Transform* holder = _pages[static_cast<int>(page)]->transform();
  for (int i = 0; i < holder->childCount(); ++i) {
    GameObject* row = holder->GetChild(i)->gameObject();
    if (row->destroying()) continue;
    if (Text* t = row->GetComponent<Text>()) out.push_back(t->text());
  }
  return out;
}

void UIBattleResults::HideAll() {
  for (int i = 0; i < 3; ++i) {
    _pages[i]->SetActive(false);
    _tabHighlights[i]->SetActive(false);
  }
}

void UIBattleResults::ShowPage(Page page) {
  HideAll();
  _page = page;
  _pages[static_cast<int>(page)]->SetActive(true);
  _tabHighlights[static_cast<int>(page)]->SetActive(true);
}

void UIBattleResults::OnShow_Clicked() {
  gameObject()->SetActive(true);
  transform()->SetAsLastSibling();
  Audio::PlayOneShot(CLICK_SOUND);
}

void UIBattleResults::OnClose_Clicked() {
  gameObject()->SetActive(false);
  Audio::PlayOneShot(CLICK_SOUND);
}
