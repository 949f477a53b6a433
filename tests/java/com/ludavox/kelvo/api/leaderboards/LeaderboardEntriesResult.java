package com.ludavox.kelvo.api.leaderboards;

import java.util.List;

public class LeaderboardEntriesResult {
  public int status;
  public String startCursor;
  public String endCursor;
  public boolean hasMoreAfterEnd;
  public boolean hasMoreBeforeStart;
  public List<LeaderboardEntry> entries;
}
