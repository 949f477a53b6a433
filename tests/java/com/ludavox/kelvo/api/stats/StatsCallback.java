package com.ludavox.kelvo.api.stats;

/** Answers a submission with a SubmitStatResult and a query with an AggregatedStatResult. */
public interface StatsCallback {
  void onResult(Object result);
}
