package com.ludavox.kelvo.api.leaderboards;

public class LeaderboardEntry {
  public int position;
  public int rank;
  public long score;
  public String playerId;
  public String handle;
}
