#pragma once
// The answer the hero's rules still ask of the run's state through a link, given by the live run
// manager (GameManager_Gauntlet::Instance): the bosses' extra health; none without a live run
// manager. The act, its progress and the threat fraction are asked through BattleRunHooks.

// Sets each of those links that nobody has set yet; safe to call more than once.
void InstallRunStateLinks();
// Takes back the answers InstallRunStateLinks gave (not the ones others had installed).
void UninstallRunStateLinks();
