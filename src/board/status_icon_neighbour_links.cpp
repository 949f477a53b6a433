// The answers these views still give to their neighbours' settable links (the minion's display),
// installed together by InstallBoardViewLinks.

#include "board/one_summon_manager.h"
#include "board/status_icon_links.h"

void InstallBoardViewLinks() { InstallSummonViewLinks(); }
