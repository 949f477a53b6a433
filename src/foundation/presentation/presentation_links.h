#pragma once
// Connects the hero's boss passive card to the presentation registry. The battle installs it with
// its other links; without a live registry the card is none.

void InstallPresentationLinks();
