#pragma once
// The channel commands: each puts a channel marker (status/channel_status_effects.h) on the hero
// a channelling card aims at, with the card's amount and duration. The damage and heal channels
// also store the channel's number of ticks on the marker, and refuse a hero in stasis ("STASIS");
// the generic channel makes no stasis check. Anything but a living battle hero gets nothing. The
// runs catch nothing: an id that names nothing fails to the queue, which logs it.

#include <memory>

#include "commands/command.h"

class CardLogic;

// What every channel command keeps: the ids, the card's amount and duration, the number of ticks
// (which the generic channel does not use) and the card.
class ChannelMarkerCommand : public Command {
 public:
  ChannelMarkerCommand(int targetID, int casterID, int amount, int duration, int numTicks, CardLogic* ca);

  int targetID, casterID, amount, duration, numTicks;
  std::shared_ptr<CardLogic> cardLogic;
};

class ChannelCommand : public ChannelMarkerCommand {
 public:
  using ChannelMarkerCommand::ChannelMarkerCommand;
  void StartCommandExecution() override;
};

class ChannelDealDamageCommand : public ChannelMarkerCommand {
 public:
  using ChannelMarkerCommand::ChannelMarkerCommand;
  void StartCommandExecution() override;
};

class ChannelHealCommand : public ChannelMarkerCommand {
 public:
  using ChannelMarkerCommand::ChannelMarkerCommand;
  void StartCommandExecution() override;
};
