package com.ludavox.kelvo.api.leaderboards;

public class LeaderboardInfoResult {
  public int status;
  public int count;
  public String name;
}
