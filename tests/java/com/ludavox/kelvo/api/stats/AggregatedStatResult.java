package com.ludavox.kelvo.api.stats;

public class AggregatedStatResult {
  public int status;
  public String statName;
  public long aggregatedStatValue;
}
