// The publisher library's Java stand-in in the test VM, reached through the JNI bridge. The
// stand-in's own handle (shardlane.test.StandIn) records the entry objects' calls and answers.

#if SHARDLANE_JNI
#include <gtest/gtest.h>

#include "engine/platform/jni/java_bridge_jni.h"
#include "sdk/java_sides.h"
#include "sdk/test_jvm.h"

namespace java_sides {

namespace {

constexpr const char* kStandIn = "shardlane.test.StandIn";

class JvmSide : public JavaSide {
 public:
  JvmSide() : bridge_(std::make_shared<java::JniBridge>(test_support::TestJavaVm())) {
    // Needs bridge_, which the initializer has already set. It drops what an earlier side may have
    // left in the VM.
    StandIn("reset");
    // As on a device, the activity hands itself to native code as it starts.
    bridge_->NewObject("shardlane.test.GameActivity", {});
  }
  ~JvmSide() override {
    // An exception that leaves a destructor ends the process, so a failed reset is reported as a
    // test failure instead.
    try {
      StandIn("reset");
    } catch (const java::JavaError& e) {
      ADD_FAILURE() << "the stand-in's records cannot be cleared: " << e.what();
    }
  }

  std::shared_ptr<java::JavaBridge> Bridge() override { return bridge_; }

  int EntryObjectsMade() override { return java::ToInt(StandIn("made"), "made()"); }
  std::vector<std::vector<Value>> Calls(const std::string& method) override {
    std::vector<std::vector<Value>> out;
    // The answer is a list of lists: the outer one has an entry for each call, and each entry
    // holds the arguments of that call.
    for (const Value& call : Read(java::ToObject(StandIn("calls", {method}), "calls()")))
      out.push_back(Read(java::ToObject(call, "a call")));
    return out;
  }
  void AnswerWith(const std::string& method, const Value& answer) override { StandIn("answerWith", {method, answer}); }
  void FailNext(const std::string& method, const std::string& message) override {
    StandIn("failNext", {method, message});
  }
  void Answer(const ObjectRef& proxy, const std::string& method, const std::vector<Value>& args) override {
    StandIn("answer", {proxy, method, List(args)});
  }
  std::string InterfaceOf(const ObjectRef& proxy) override {
    // A null answer from Java becomes an empty string.
    return java::ToOptString(StandIn("interfaceOf", {proxy}), "interfaceOf()").value_or("");
  }

  ObjectRef Activity() override { return bridge_->CurrentActivity(); }
  ObjectRef Context() override {
    return java::ToObject(bridge_->CallMethod(Activity(), "getApplicationContext", {}), "the context");
  }
  bool Same(const Value& a, const Value& b) override {
    const auto* x = std::get_if<ObjectRef>(&a);
    const auto* y = std::get_if<ObjectRef>(&b);
    // Two native references can stand for one Java object, so comparing them here could call the
    // same object different. Java compares the objects instead; nulls and plain values need no
    // such question.
    if (x && y && *x && *y) return java::ToBool(StandIn("same", {a, b}), "same()");
    return a == b;
  }

  ObjectRef Record(const std::string& javaClass, const std::vector<std::pair<std::string, Value>>& fields) override {
    ObjectRef o = bridge_->NewObject(javaClass, {});
    // The object is made without arguments and its fields are set afterwards, one call each, so
    // the class needs a constructor that takes none.
    for (const auto& [name, value] : fields) StandIn("set", {o, name, value});
    return o;
  }
  ObjectRef List(const std::vector<Value>& elements) override {
    ObjectRef list = bridge_->NewObject("java.util.ArrayList", {});
    // Elements are added one at a time in their order, and what add returns is ignored.
    for (const Value& e : elements) bridge_->CallMethod(list, "add", {e});
    return list;
  }
  ObjectRef Text(const std::string& text) override { return bridge_->NewObject("java.lang.StringBuilder", {text}); }
  ObjectRef Player(const std::string& id, const std::string& handle) override {
    return bridge_->NewObject("com.ludavox.kelvo.api.player.Player", {id, handle});
  }
  ObjectRef CrashConfig(const std::string& projectId, const std::string& guid, const std::vector<std::string>& tests,
                        const std::vector<std::string>& cells) override {
    // Tests and cells become Java string arrays, passed after the project id and the guid.
    return bridge_->NewObject("com.ludavox.kelvo.api.CrashReporterConfig",
                              {projectId, guid, java::StringArray(tests), java::StringArray(cells)});
  }

 private:
  // The default argument serves the methods without parameters, such as reset and made.
  Value StandIn(const std::string& method, const std::vector<Value>& args = {}) {
    return bridge_->CallStatic(kStandIn, method, args);
  }
  // A java.util.List through this bridge, installed or not.
  std::vector<Value> Read(const ObjectRef& list) {
    std::vector<Value> out;
    // The size is read once, so the list must not shrink while it is being copied.
    const int32_t n = java::ToInt(bridge_->CallMethod(list, "size", {}), "size()");
    for (int32_t i = 0; i < n; ++i) out.push_back(bridge_->CallMethod(list, "get", {i}));
    return out;
  }

  std::shared_ptr<java::JniBridge> bridge_;
};

}  // namespace

std::unique_ptr<JavaSide> MakeJvmSide() { return std::make_unique<JvmSide>(); }

}  // namespace java_sides
#endif
