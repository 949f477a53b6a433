package com.ludavox.kelvo.api.leaderboards;

/** The entry's fields and the status on one object. */
public class LeaderboardEntryResult extends LeaderboardEntry {
  public int status;
}
