package shardlane.engine;

import java.lang.ref.PhantomReference;
import java.lang.ref.ReferenceQueue;
import java.lang.reflect.InvocationHandler;
import java.lang.reflect.Method;
import java.util.Set;
import java.util.concurrent.ConcurrentHashMap;

/**
 * The Java half of the engine's Java bridge. It carries the calls of the proxies that native code
 * hands to Java into native code, tells native code which of those proxies Java has collected, and
 * takes the application's current activity.
 */
public final class NativeBridge {
  private NativeBridge() {}

  /** The application's activity hands itself over whenever it becomes the one in front. */
  public static native void setCurrentActivity(Object activity);

  private static native Object invoke(long handler, String method, Object[] args);

  private static final ReferenceQueue<Handler> released = new ReferenceQueue<>();
  // Keeps each ticket reachable until its handler has been collected and native code told.
  private static final Set<Ticket> tickets = ConcurrentHashMap.newKeySet();

  private static final class Ticket extends PhantomReference<Handler> {
    final long handler;

    Ticket(Handler h, long id) {
      super(h, released);
      handler = id;
    }
  }

  /** The native handlers whose proxies Java has collected since the last call. */
  static long[] collected() {
    java.util.ArrayList<Long> ids = new java.util.ArrayList<>();
    for (Ticket t; (t = (Ticket) released.poll()) != null; ) {
      tickets.remove(t);
      ids.add(t.handler);
    }
    long[] out = new long[ids.size()];
    for (int i = 0; i < out.length; ++i) out[i] = ids.get(i);
    return out;
  }

  /** A proxy's invocation handler: every interface method goes to the native handler. */
  static final class Handler implements InvocationHandler {
    private final long id;

    Handler(long id) {
      this.id = id;
      tickets.add(new Ticket(this, id));
    }

    @Override
    public Object invoke(Object proxy, Method method, Object[] args) {
      if (method.getDeclaringClass() == Object.class) {
        // Java's own three: a proxy is equal to itself only.
        switch (method.getName()) {
          case "hashCode":
            return System.identityHashCode(proxy);
          case "equals":
            return proxy == args[0];
          default:
            return "native proxy " + id;
        }
      }
      return NativeBridge.invoke(id, method.getName(), args == null ? new Object[0] : args);
    }
  }
}
