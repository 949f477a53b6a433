package com.ludavox.kelvo.api.stats;

public class SubmitStatResult {
  public int status;
  public String statName;
  public long submittedStatValue;
  public long aggregatedStatValue;
}
