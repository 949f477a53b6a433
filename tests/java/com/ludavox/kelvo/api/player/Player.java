package com.ludavox.kelvo.api.player;

public class Player {
  private final String playerId;
  private final String handle;

  public Player(String playerId, String handle) {
    this.playerId = playerId;
    this.handle = handle;
  }

  public String getPlayerId() {
    return playerId;
  }

  public String getHandle() {
    return handle;
  }
}
