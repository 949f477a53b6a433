#pragma once
// The Java side that the device bridge's tests run against, in two kinds behind one interface: a
// scripted fake of the bridge, and the publisher library's Java stand-in in a desktop VM reached
// through the JNI bridge (in builds that carry it). A test written against the interface runs on
// both.

#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/java_bridge.h"

namespace java_sides {

namespace java = engine::java;
using java::ObjectRef;
using java::Value;

enum class Kind { Fake, Jvm };
std::string KindName(Kind kind);
inline void PrintTo(Kind kind, std::ostream* os) { *os << KindName(kind); }
// The kinds this build runs: the fake, and the JVM where the build carries the JNI bridge.
std::vector<Kind> Kinds();

class JavaSide {
 public:
  virtual ~JavaSide() = default;
  virtual std::shared_ptr<java::JavaBridge> Bridge() = 0;

  // The library's entry objects made so far.
  virtual int EntryObjectsMade() = 0;
  // The argument lists of the entry object's method, in the order of the calls.
  virtual std::vector<std::vector<Value>> Calls(const std::string& method) = 0;
  // What the entry object's method answers from now on.
  virtual void AnswerWith(const std::string& method, const Value& answer) = 0;
  // The next call of the method fails with a Java exception carrying the message.
  virtual void FailNext(const std::string& method, const std::string& message) = 0;
  // Calls the method of a proxy handed to the library, from a thread of the library's own, and
  // waits for it.
  virtual void Answer(const ObjectRef& proxy, const std::string& method, const std::vector<Value>& args) = 0;
  virtual std::string InterfaceOf(const ObjectRef& proxy) = 0;

  virtual ObjectRef Activity() = 0;
  virtual ObjectRef Context() = 0;  // the activity's application context
  // Two values alike, objects by identity.
  virtual bool Same(const Value& a, const Value& b) = 0;

  // Java objects to answer with: a result object of the named class with its fields set, a
  // java.util.List, an object whose toString() is the text, the current player, and the
  // crash-reporter configuration with its A/B tests and cells.
  virtual ObjectRef Record(const std::string& javaClass, const std::vector<std::pair<std::string, Value>>& fields) = 0;
  virtual ObjectRef List(const std::vector<Value>& elements) = 0;
  virtual ObjectRef Text(const std::string& text) = 0;
  virtual ObjectRef Player(const std::string& id, const std::string& handle) = 0;
  virtual ObjectRef CrashConfig(const std::string& projectId, const std::string& guid,
                                const std::vector<std::string>& tests, const std::vector<std::string>& cells) = 0;
};

std::unique_ptr<JavaSide> MakeFakeSide();
#if SHARDLANE_JNI
// Over a new JNI bridge in the process's test VM, with the stand-in's records cleared.
std::unique_ptr<JavaSide> MakeJvmSide();
#endif
std::unique_ptr<JavaSide> Make(Kind kind);

}  // namespace java_sides
