package android.content;

/** A stand-in of the platform's context, as far as the publisher library's calls need it. */
public abstract class Context {
  public abstract Context getApplicationContext();
}
