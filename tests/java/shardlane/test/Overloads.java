package shardlane.test;

/** Overloads that answer which of them was called. */
public final class Overloads {
  private Overloads() {}

  public static String which(Object o) {
    return "Object";
  }

  public static String which(CharSequence s) {
    return "CharSequence";
  }

  public static String which(String s) {
    return "String";
  }

  public static String which(int i) {
    return "int";
  }

  public static String which(long l) {
    return "long";
  }

  public static String pair(String a, Object b) {
    return "String, Object";
  }

  public static String pair(Object a, String b) {
    return "Object, String";
  }
}
