package com.ludavox.kelvo.api.player;

public class PlayerIdentityResult {
  public int status;
  public String playerId;
  public String handle;
}
