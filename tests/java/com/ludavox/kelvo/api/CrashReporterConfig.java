package com.ludavox.kelvo.api;

public class CrashReporterConfig {
  private final String projectId;
  private final String guid;
  private final String[] abTests;
  private final String[] abCells;

  public CrashReporterConfig(String projectId, String guid, String[] abTests, String[] abCells) {
    this.projectId = projectId;
    this.guid = guid;
    this.abTests = abTests;
    this.abCells = abCells;
  }

  public String getProjectId() {
    return projectId;
  }

  public String getGuid() {
    return guid;
  }

  public int getAbTestCount() {
    return abTests.length;
  }

  public String getAbTestNumber(int i) {
    return abTests[i];
  }

  public String getAbCellNumber(int i) {
    return abCells[i];
  }
}
