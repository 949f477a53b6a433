#pragma once
// The running battle as the bane scripts see it: the battle manager's two sides, their heroes,
// sheets, decks and minions. The battle manager installs it when it wakes and removes it when it
// goes, so a bane activated outside a battle changes nothing.

class GameManager;

namespace battle_bane_link {
// Makes the battle the banes act on; a later call replaces the earlier one.
void Install(GameManager* manager);
// Clears it, but only when it still belongs to that manager.
void Uninstall(GameManager* manager);
}  // namespace battle_bane_link
