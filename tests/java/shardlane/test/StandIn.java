package shardlane.test;

import java.lang.reflect.Field;
import java.lang.reflect.InvocationTargetException;
import java.lang.reflect.Method;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.HashMap;
import java.util.List;
import java.util.Map;

/**
 * The tests' handle on the stand-in of the publisher library: what its entry objects were called
 * with, what they answer, which call fails with a Java exception, and the library's call-backs,
 * made from a thread of the library's own.
 */
public final class StandIn {
  private StandIn() {}

  private static int made;
  private static final Map<String, List<List<Object>>> calls = new HashMap<>();
  private static final Map<String, Object> answers = new HashMap<>();
  private static final Map<String, String> failures = new HashMap<>();

  public static synchronized void reset() {
    made = 0;
    calls.clear();
    answers.clear();
    failures.clear();
  }

  public static synchronized void madeOne() {
    ++made;
  }

  /** The library's side of a call: recorded, then failed or answered as the test asked. */
  public static synchronized Object record(String method, Object... args) {
    calls.computeIfAbsent(method, m -> new ArrayList<>()).add(new ArrayList<>(Arrays.asList(args)));
    String failure = failures.remove(method);
    if (failure != null) throw new IllegalStateException(failure);
    return answers.get(method);
  }

  public static synchronized int made() {
    return made;
  }

  /** The argument lists the entry objects' method was called with, in order. */
  public static synchronized List<List<Object>> calls(String method) {
    return new ArrayList<>(calls.getOrDefault(method, new ArrayList<>()));
  }

  public static synchronized void answerWith(String method, Object answer) {
    answers.put(method, answer);
  }

  /** The next call of the method throws an IllegalStateException with the message. */
  public static synchronized void failNext(String method, String message) {
    failures.put(method, message);
  }

  /** Calls the call-back's method with the arguments from a new thread, and waits for it. */
  public static void answer(Object callback, String method, List<Object> args) throws Throwable {
    Method target = find(callback, method, args);
    Throwable[] failure = new Throwable[1];
    Thread library =
        new Thread(
            () -> {
              try {
                target.invoke(callback, args.toArray());
              } catch (InvocationTargetException e) {
                failure[0] = e.getCause();
              } catch (Throwable t) {
                failure[0] = t;
              }
            },
            "library");
    library.start();
    library.join();
    if (failure[0] != null) throw failure[0];
  }

  private static Method find(Object callback, String method, List<Object> args) {
    for (Method m : callback.getClass().getMethods()) {
      if (!m.getName().equals(method) || m.getParameterCount() != args.size()) continue;
      Class<?>[] types = m.getParameterTypes();
      boolean fits = true;
      for (int i = 0; i < types.length && fits; ++i)
        fits = args.get(i) == null ? !types[i].isPrimitive() : box(types[i]).isInstance(args.get(i));
      if (fits) return m;
    }
    throw new IllegalArgumentException("no call-back " + method + " takes " + args);
  }

  private static Class<?> box(Class<?> type) {
    if (type == int.class) return Integer.class;
    if (type == long.class) return Long.class;
    if (type == boolean.class) return Boolean.class;
    return type;
  }

  /** The interface a proxy implements. */
  public static String interfaceOf(Object proxy) {
    return proxy.getClass().getInterfaces()[0].getName();
  }

  public static boolean same(Object a, Object b) {
    return a == b;
  }

  /** Sets a public field of an answer object. */
  public static void set(Object target, String field, Object value) throws ReflectiveOperationException {
    Field f = target.getClass().getField(field);
    f.set(target, value);
  }
}
