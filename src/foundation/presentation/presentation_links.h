#pragma once
// Connects the board's questions to the presentation registry: the board's sprites by field name
// and the hero's boss passive card. The battle installs them with its other links; without a live
// registry the sprites answer their placeholders and the card none.

void InstallPresentationLinks();
