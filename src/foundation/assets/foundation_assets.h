#pragma once
// Registers every data-asset type of the game foundation with the engine's asset types, so that
// resources of these types can be loaded by path.

void RegisterFoundationAssetTypes();
// Forgets the shared records made on first use (economy, monster bonuses, roll table, emotes,
// currency packs, runes) and the services the assets reach; for a fresh application.
void ResetFoundationAssetState();
