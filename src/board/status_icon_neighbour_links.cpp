// The answers these views give to their neighbours' settable links; none is left.

#include "board/status_icon_links.h"

void InstallBoardViewLinks() {}
