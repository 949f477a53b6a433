package com.ludavox.kelvo.api.player;

import java.util.List;

public class GetPlayerIdentitiesResult {
  public int status;
  public String description;
  public List<PlayerIdentityResult> playerIdentities;
}
