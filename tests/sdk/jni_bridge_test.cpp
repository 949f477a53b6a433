// The JNI bridge in a desktop VM: what a bad request ends in, how overloads are chosen, the
// proxies' calls and lifetimes, native threads, and the bridge's start on a device. Every test
// ends with no global reference held.

#if SHARDLANE_JNI
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

#include "engine/platform/jni/java_bridge_jni.h"
#include "sdk/test_jvm.h"
#include "support/app_fixture.h"

namespace jni_bridge_test {
namespace {

namespace java = engine::java;
using java::ObjectRef;
using java::Value;

// The Java class the tests steer through static calls. Its method names are passed as plain
// strings and looked up at run time, so a method renamed on the Java side shows up here as a
// JavaError and not when the test is built.
constexpr const char* kStandIn = "shardlane.test.StandIn";
constexpr const char* kNotices = "com.ludavox.kelvo.api.LudavoxPluginCallback";

// Keeps what Java calls it with, and the thread it was called on.
struct Recorder : java::Proxy {
  // Runs on whatever thread Java calls from, so the lock covers both the list and the thread id.
  // The fixed text it returns is the answer handed back to Java.
  Value Invoke(const std::string& method, const std::vector<Value>& args) override {
    std::lock_guard<std::mutex> lock(mutex);
    calls.push_back({method, args});
    thread = std::this_thread::get_id();
    return std::string("answered");
  }
  std::mutex mutex;
  std::vector<std::pair<std::string, std::vector<Value>>> calls;
  std::thread::id thread;
};

class JniBridgeTest : public test_support::LoggedAppTest {
 protected:
  void SetUp() override {
    OpenLoggedApp("jni_bridge");
    bridge = java::InstallJniBridge(test_support::TestJavaVm());
    StandIn("reset");
  }
  void TearDown() override {
    StandIn("reset");
    bridge.reset();
    CloseApp();
    EXPECT_EQ(java::JniGlobalReferences(), 0u) << "every handle on a Java object is let go with its last holder";
  }
  // Goes through the bridge the member holds at that moment, so after a test has replaced the
  // bridge the same helper talks to the new one.
  Value StandIn(const std::string& method, const std::vector<Value>& args = {}) {
    return bridge->CallStatic(kStandIn, method, args);
  }
  // Elements arrive in Java boxed: an int32_t as an Integer, an int64_t as a Long, a bool as a
  // Boolean and an empty Value as null. The overload tests read them back by index to check the
  // way out as well.
  ObjectRef List(const std::vector<Value>& elements) {
    ObjectRef list = bridge->NewObject("java.util.ArrayList", {});
    for (const Value& e : elements) bridge->CallMethod(list, "add", {e});
    return list;
  }
  std::string Text(const Value& v) { return java::ToOptString(v, "the answer").value_or("(null)"); }
  // The error a request ends in, or "" when it ends in none.
  static std::string ErrorOf(const std::function<void()>& request) {
    // Catches JavaError alone. An exception of another type passes through and fails the test, so
    // a bridge that throws the wrong type is noticed too.
    try {
      request();
    } catch (const java::JavaError& e) {
      return e.what();
    }
    return "";
  }

  std::shared_ptr<java::JniBridge> bridge;
};

TEST_F(JniBridgeTest, EveryBadRequestEndsInAJavaErrorThatNamesWhatFailed) {
  ObjectRef sdk = bridge->NewObject("com.ludavox.kelvo.api.QzKelvoSdk", {});
  ObjectRef activity = bridge->NewObject("shardlane.test.GameActivity", {});
  auto handler = std::make_shared<Recorder>();
  // A handle that derives from JavaObject but was not made by the bridge. The bridge has to
  // recognise its own handles before it reads a Java reference out of one.
  struct ForeignObject : java::JavaObject {};
  // Arms the exception that the "a Java exception" row runs into later; the text given here comes
  // back at the end of that row's expected error.
  StandIn("failNext", {"getKelvoSdkVersion", "the library is offline"});
  // Taken after sdk and activity exist, so their references belong to the baseline and a row that
  // leaks shows up as a difference.
  const size_t held = java::JniGlobalReferences();
  // The request is stored as a function so that building the table runs nothing; it runs later
  // inside ErrorOf, where its exception is caught. The error is a fragment to search for, so a row
  // may give just the part that matters.
  struct Case {
    const char* what;
    std::function<void()> request;
    const char* error;
  } cases[] = {
      {"a class that does not exist", [&] { bridge->NewObject("com.example.Missing", {}); },
       "loading the Java class com.example.Missing threw java.lang.ClassNotFoundException: com.example.Missing"},
      {"a static call on it", [&] { bridge->CallStatic("com.example.Missing", "run", {}); },
       "java.lang.ClassNotFoundException"},
      {"a method that does not exist", [&] { bridge->CallMethod(sdk, "noSuchMethod", {int32_t{1}}); },
       "no method fits the call com.ludavox.kelvo.api.QzKelvoSdk.noSuchMethod(int)"},
      {"a static method that is an instance method", [&] { bridge->CallStatic("java.lang.String", "length", {}); },
       "no static method fits the call java.lang.String.length()"},
      {"an argument of the wrong type",
       [&] {
         // The error spells out the types the bridge tried to match: an object appears as its own
         // class, a text as String.
         bridge->CallMethod(sdk, "showLudavoxMenu", {activity, "two"});
       },
       "no method fits the call com.ludavox.kelvo.api.QzKelvoSdk.showLudavoxMenu(shardlane.test.GameActivity, String)"},
      {"an int where the library takes a long",
       [&] {
         // Java source would widen this int to a long by itself. The bridge does not, so callers
         // have to pass an int64_t for a long parameter.
         bridge->CallMethod(sdk, "submitStat", {"kills", int32_t{7}});
       },
       "submitStat(String, int)"},
      {"too few arguments",
       [&] {
         bridge->CallMethod(sdk, "setLocale", {"en", "US"});
       },
       "setLocale(String, String)"},
      {"a constructor that does not fit", [&] { bridge->NewObject("com.ludavox.kelvo.api.QzKelvoSdk", {true}); },
       "no public constructor fits new com.ludavox.kelvo.api.QzKelvoSdk.<init>(boolean)"},
      {"a field that does not exist", [&] { bridge->GetField(sdk, "status"); },
       "no field \"status\" in the Java class com.ludavox.kelvo.api.QzKelvoSdk"},
      {"a Java exception", [&] { bridge->CallMethod(sdk, "getKelvoSdkVersion", {}); },
       "com.ludavox.kelvo.api.QzKelvoSdk.getKelvoSdkVersion() threw java.lang.IllegalStateException: the library is "
       "offline"},
      {"a Java exception in a constructor", [&] { bridge->NewObject("java.util.ArrayList", {int32_t{-1}}); },
       "threw java.lang.IllegalArgumentException: Illegal Capacity: -1"},
      {"a call on a null object", [&] { bridge->CallMethod(nullptr, "init", {}); },
       "the call of init on a null object"},
      {"a field of a null object", [&] { bridge->GetField(nullptr, "status"); }, "on a null object"},
      {"an object of another bridge", [&] { bridge->CallMethod(std::make_shared<ForeignObject>(), "init", {}); },
       "not made by the JNI bridge"},
      {"an answer the bridge does not carry", [&] { bridge->CallStatic("java.lang.Math", "random", {}); },
       "java.lang.Math.random() answers a double"},
      {"a proxy of a missing interface", [&] { bridge->CreateProxy("com.example.MissingCallback", handler); },
       "java.lang.ClassNotFoundException: com.example.MissingCallback"},
      {"a proxy of a class", [&] { bridge->CreateProxy("java.lang.String", handler); },
       "java.lang.String is a class, not an interface"},
      {"a proxy without a handler", [&] { bridge->CreateProxy(kNotices, nullptr); }, "needs a native handler"},
  };
  for (const Case& c : cases) {
    const std::string error = ErrorOf(c.request);
    EXPECT_NE(error.find(c.error), std::string::npos) << c.what << ": " << error;
    EXPECT_EQ(java::JniGlobalReferences(), held) << c.what << " holds no reference after it failed";
  }
  // JNI forbids most calls while an exception is pending, so a plain call that succeeds after all
  // these failures shows that the last one was cleared.
  EXPECT_EQ(Text(bridge->CallStatic("java.lang.String", "valueOf", {int32_t{5}})), "5")
      << "no exception is left pending";
  EXPECT_EQ(bridge->LiveProxies(), 0u) << "a proxy that was not made keeps no handler";
}

TEST_F(JniBridgeTest, OverloadsAreChosenByTheArgumentsJavaTypesAndAnswersComeBackConverted) {
  // The length is given because the literal holds a NUL, which would otherwise end the text at
  // "a". The bytes are 1 + 2 + 4 + 1 + 1 + 1 + 1 = 11. In UTF-16 the emoji takes two units and
  // every other character one, which makes the 8 expected from length() below. JNI's modified
  // UTF-8 encodes both the NUL and the emoji differently from standard UTF-8, so this text catches
  // a conversion that mixes the two.
  const std::string text = std::string("h\xC3\xA9\xF0\x9F\x98\x80 a\0b", 11);  // an accent, an emoji, a NUL
  ObjectRef built = bridge->NewObject("java.lang.StringBuilder", {text});
  ObjectRef sized = bridge->NewObject("java.lang.StringBuilder", {int32_t{64}});
  // 1 << 40 does not fit into 32 bits, so a Long cut down to an int on the way would be seen.
  ObjectRef boxes = List({int32_t{-7}, int64_t{1} << 40, true, Value{}});
  // Tells the two remove overloads apart: remove(int) takes out index 0 and answers 5, while
  // remove(Object) would find the element 0 and answer true.
  ObjectRef numbers = List({int32_t{5}, int32_t{0}});
  // The braces make a list of one argument, so an empty Value is passed as a single null and not
  // as a call without arguments.
  auto which = [&](const Value& v) { return bridge->CallStatic("shardlane.test.Overloads", "which", {v}); };
  // The answers are computed while the table is built, from top to bottom. A JavaError in one row
  // therefore ends the test before any comparison is made.
  struct Case {
    const char* what;
    Value answer;
    Value expected;
  } cases[] = {
      {"a String goes to the String overload", which("s"), "String"},
      {"null goes to the most specific", which(Value{}), "String"},
      {"an object goes to what its class fits", which(built), "CharSequence"},
      {"an object that fits nothing closer", which(boxes), "Object"},
      {"an int", which(int32_t{1}), "int"},
      {"a long", which(int64_t{1}), "long"},
      {"a boolean boxed where nothing takes it as it is", which(true), "Object"},
      {"remove(int) before boxing for remove(Object)", bridge->CallMethod(numbers, "remove", {int32_t{0}}), int32_t{5}},
      {"abs(long) answers a long", bridge->CallStatic("java.lang.Math", "abs", {int64_t{-3}}), int64_t{3}},
      {"a text in and out", bridge->CallMethod(built, "toString", {}), text},
      {"in UTF-16 units", bridge->CallMethod(built, "length", {}), int32_t{8}},
      {"a constructor by its argument", bridge->CallMethod(sized, "toString", {}), ""},
      {"a char widens to an int", bridge->CallMethod(built, "charAt", {int32_t{0}}), int32_t{'h'}},
      {"an Integer", bridge->CallMethod(boxes, "get", {int32_t{0}}), int32_t{-7}},
      {"a Long", bridge->CallMethod(boxes, "get", {int32_t{1}}), int64_t{1} << 40},
      {"a Boolean", bridge->CallMethod(boxes, "get", {int32_t{2}}), true},
      {"null", bridge->CallMethod(boxes, "get", {int32_t{3}}), Value{}},
      {"a String[]", bridge->CallStatic("java.util.Arrays", "copyOf", {java::StringArray{"a", "b"}, int32_t{1}}),
       java::StringArray{"a"}},
  };
  for (const Case& c : cases) EXPECT_EQ(c.answer, c.expected) << c.what;
  // Two Strings fit more than one pair overload with none closer than the other. The bridge
  // reports that instead of picking one by the order in which Java lists the methods.
  const std::string ambiguous = ErrorOf([&] { bridge->CallStatic("shardlane.test.Overloads", "pair", {"a", "b"}); });
  EXPECT_NE(ambiguous.find("shardlane.test.Overloads.pair(String, String) fits more than one overload equally well"),
            std::string::npos)
      << ambiguous;
}

TEST_F(JniBridgeTest, AProxyCallsItsHandlerOnJavasThreadAndLetsGoWhenJavaDoes) {
  auto handler = std::make_shared<Recorder>();
  // Watches the handler without keeping it alive. Once the test's own pointer is reset below, the
  // handler lives only through what CreateProxy keeps.
  std::weak_ptr<Recorder> alive = handler;
  ObjectRef proxy = bridge->CreateProxy(kNotices, handler);
  handler.reset();
  EXPECT_EQ(bridge->LiveProxies(), 1u);

  StandIn("answer", {proxy, "onQzEvent", List({"hello"})});
  EXPECT_TRUE(java::ToBool(bridge->CallMethod(proxy, "equals", {proxy}), "equals()"))
      << "Java's own methods stay in Java";
  // Had equals or hashCode been passed on to the handler, the recorder would hold three calls
  // below and not one.
  bridge->CallMethod(proxy, "hashCode", {});
  ASSERT_FALSE(alive.expired());
  {
    // This lock is a strong reference, so the inner block has to end before the wait below;
    // otherwise the handler could not expire.
    auto recorder = alive.lock();
    ASSERT_EQ(recorder->calls.size(), 1u);
    EXPECT_EQ(recorder->calls[0].first, "onQzEvent");
    EXPECT_EQ(recorder->calls[0].second, std::vector<Value>{"hello"});
    EXPECT_NE(recorder->thread, std::this_thread::get_id()) << "called on the library's thread";
  }

  // The native handle keeps the proxy reachable for Java's collector, so it has to go before a
  // collection can take the proxy.
  proxy.reset();
  // System.gc() is just a request, and word of a collected object can arrive later. The loop asks
  // again up to 200 times with 5 ms between, about a second of waiting, and stops as soon as no
  // proxy is left.
  for (int i = 0; i < 200 && bridge->LiveProxies() > 0; ++i) {
    bridge->CallStatic("java.lang.System", "gc", {});
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_EQ(bridge->LiveProxies(), 0u) << "the handler goes once Java has collected its proxy";
  EXPECT_TRUE(alive.expired());
}

TEST_F(JniBridgeTest, ACallAfterTheNativeSideHasGoneIsLoggedAndIgnored) {
  auto handler = std::make_shared<Recorder>();
  std::weak_ptr<Recorder> alive = handler;
  ObjectRef sdk = bridge->NewObject("com.ludavox.kelvo.api.QzKelvoSdk", {});
  // The proxy's handle is a temporary that ends with this statement; from here on the Java library
  // is what keeps the proxy alive.
  bridge->CallMethod(sdk, "registerLudavoxCallback", {bridge->CreateProxy(kNotices, handler)});
  handler.reset();
  sdk.reset();
  // The bridge goes; the library keeps the proxy and calls it later.
  java::InstallBridge(nullptr);
  // The right side runs first, so the fixture's share of the old bridge is released by the
  // assignment. The installed share was given up by the line above, and with both gone the old
  // bridge and its handlers go.
  bridge = java::InstallJniBridge(test_support::TestJavaVm());
  EXPECT_TRUE(alive.expired()) << "the bridge's handlers go with it";

  ObjectRef calls = java::ToObject(StandIn("calls", {"registerLudavoxCallback"}), "calls()");
  ObjectRef first = java::ToObject(bridge->CallMethod(calls, "get", {int32_t{0}}), "the call");
  ObjectRef proxy = java::ToObject(bridge->CallMethod(first, "get", {int32_t{0}}), "the proxy");
  EXPECT_EQ(ErrorOf([&] {
              StandIn("answer", {proxy, "onQzEvent", List({"late"})});
            }),
            "")
      << "Java's call returns normally";
  // Lines logged on another thread reach the log on the next frame, so the count below needs this
  // step.
  app->Step(1.0f / 60);
  EXPECT_EQ(Logged(engine::LogType::Error, "Java called onQzEvent on a proxy whose native side has gone"), 1);
}

TEST_F(JniBridgeTest, NativeThreadsCallJavaWhileAttached) {
  // The answer, or the error the call ended in.
  auto valueOf = [&] {
    std::string answer;
    const std::string error =
        ErrorOf([&] { answer = Text(bridge->CallStatic("java.lang.String", "valueOf", {int32_t{7}})); });
    return error.empty() ? answer : error;
  };
  ObjectRef list = List({"kept"});
  const size_t held = java::JniGlobalReferences();
  std::string unattached, attached, nested;
  // The worker writes to the test's locals by reference; they are read after join(), which orders
  // those writes before the checks.
  std::thread worker([&] {
    unattached = valueOf();
    {
      java::AttachedThread outer;
      {
        // JNI attaches a thread once, however often it is asked, and a single detach ends that. A
        // nested scope must therefore leave the detaching to the scope that did the attaching.
        java::AttachedThread inner;
        nested = valueOf();
      }
      attached = valueOf();  // the inner detach leaves the outer attachment
    }
    list.reset();  // the last holder lets go on a thread the VM no longer knows
  });
  worker.join();
  EXPECT_NE(unattached.find("this thread is not attached to the Java VM"), std::string::npos) << unattached;
  EXPECT_EQ(nested, "7");
  EXPECT_EQ(attached, "7");
  // Exactly one reference fewer: the list's, released although the worker had already detached.
  EXPECT_EQ(java::JniGlobalReferences(), held - 1);
  { java::AttachedThread onTheVmsOwnThread; }
  EXPECT_EQ(valueOf(), "7") << "the thread that started the VM stays attached";
}

TEST_F(JniBridgeTest, TheLibrarysLoadInstallsTheBridgeAndTheActivityHandsItselfOver) {
  EXPECT_NE(ErrorOf([&] { bridge->CurrentActivity(); }).find("no activity"), std::string::npos);
  // With nothing installed, the bridge found below can only be the one that JNI_OnLoad put there.
  // The fixture's member still holds the earlier one.
  java::InstallBridge(nullptr);
  EXPECT_EQ(JNI_OnLoad(test_support::TestJavaVm(), nullptr), JNI_VERSION_1_6);
  auto installed = std::dynamic_pointer_cast<java::JniBridge>(java::Bridge());
  ASSERT_TRUE(installed);
  // Nothing but the construction takes place before CurrentActivity() is asked, so the activity
  // has to reach the native side by itself.
  ObjectRef activity = installed->NewObject("shardlane.test.GameActivity", {});
  // Two native handles can stand for one Java object, so the comparison is made in Java and not
  // between the pointers.
  EXPECT_TRUE(
      java::ToBool(installed->CallStatic(kStandIn, "same", {installed->CurrentActivity(), activity}), "same()"));
}

}  // namespace
}  // namespace jni_bridge_test
#endif
