#pragma once
// The console's look into the stores until the start screen shows them: "profiles" lists the
// account's profiles and the last run and battle of the current one.

void RegisterStoreConsoleCommands();
