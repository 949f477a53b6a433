#pragma once
// The answers the battle's rules ask of the run's state, given by the live run manager
// (GameManager_Gauntlet::Instance): the act and the progress through it for the monsters' act
// health bonus, the threat fraction for the objectives, and the bosses' extra health. Without a
// live run manager each answer is that of a battle outside a run (act One, no progress, no
// threat, no extra health).

// Sets each of those links that nobody has set yet; safe to call more than once.
void InstallRunStateLinks();
// Takes back the answers InstallRunStateLinks gave (not the ones others had installed).
void UninstallRunStateLinks();
