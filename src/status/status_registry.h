#pragma once
// The registry of live statuses answers the hero and minion sheets through their shared links;
// the battle installs it once when it is set up.

void InstallStatusRegistryLinks();
