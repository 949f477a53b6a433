// The scripted fake of the Java side: objects are fields, methods and lists held in C++, and the
// library's entry object records its calls.

#include <functional>
#include <map>
#include <thread>

#include "sdk/java_sides.h"

namespace java_sides {

namespace {

// Plays the Java side in plain C++, without a VM. FakeBridge implements the bridge that the code
// under test calls, and FakeSide is the test's handle on it: the test sets answers and failures by
// method name, and the bridge uses them when the entry object is called and records the arguments.
// Callbacks run the other way, with CreateProxy storing the handler and Answer invoking it from
// another thread. The class name here is only used to count entry objects.
constexpr const char* kEntryClass = "com.ludavox.kelvo.api.QzKelvoSdk";

// One type stands for every Java object. What is filled in decides how it behaves: fields for
// GetField, methods or a list for CallMethod, and a handler for proxies.
struct FakeObject : java::JavaObject {
  explicit FakeObject(std::string n) : name(std::move(n)) {}
  std::string name;
  std::map<std::string, Value> fields;
  std::map<std::string, std::function<Value(const std::vector<Value>&)>> methods;
  std::optional<std::vector<Value>> list;
  std::shared_ptr<java::Proxy> proxy;  // set on proxies
  std::string interfaceName;
};

FakeObject& Fake(const ObjectRef& o, const std::string& what) {
  // The cast gives null both for a null reference and for an object of another bridge, so both end
  // in the same JavaError.
  auto* object = dynamic_cast<FakeObject*>(o.get());
  if (!object) throw java::JavaError(what + " on a null object");
  return *object;
}

class FakeBridge : public java::JavaBridge {
 public:
  std::shared_ptr<FakeObject> activity = std::make_shared<FakeObject>("activity");
  std::shared_ptr<FakeObject> context = std::make_shared<FakeObject>("context");
  // The object made last, null until the first NewObject. Only calls on this one are recorded and
  // scripted.
  std::shared_ptr<FakeObject> sdk;
  std::vector<std::string> made;
  std::map<std::string, std::vector<std::vector<Value>>> calls;  // on the entry object
  std::map<std::string, Value> answers;
  // Messages of failures still to come, by method. Each is used up by one call.
  std::map<std::string, std::string> failures;

  FakeBridge() {
    // The lambda holds the bridge by a plain pointer, so the activity's method must not be called
    // after the bridge is gone.
    activity->methods["getApplicationContext"] = [this](const auto&) -> Value { return ObjectRef(context); };
  }

  // Whatever the class name, the new object becomes the entry object. Calls, answers and failures
  // are kept on the bridge by method name, so they carry over to it.
  ObjectRef NewObject(const std::string& className, const std::vector<Value>&) override {
    made.push_back(className);
    sdk = std::make_shared<FakeObject>("sdk");
    return sdk;
  }
  Value CallMethod(const ObjectRef& target, const std::string& method, const std::vector<Value>& args) override {
    FakeObject& o = Fake(target, "the call of " + method);
    if (&o == sdk.get()) {
      // Recorded before the failure is looked up, so a call that throws is in the records too.
      calls[method].push_back(args);
      if (auto f = failures.find(method); f != failures.end()) {
        // Copied first, because erasing the entry destroys the string that the exception still
        // needs.
        const std::string message = f->second;
        failures.erase(f);
        throw java::JavaError(method + " threw java.lang.IllegalStateException: " + message);
      }
      // A method without a scripted answer returns an empty Value instead of throwing, so a test
      // scripts only the answers it cares about.
      auto a = answers.find(method);
      return a == answers.end() ? Value{} : a->second;
    }
    // A list knows just these two methods; another name falls through to the lookup below. An
    // index past the end throws std::out_of_range from at(), not a JavaError.
    if (o.list) {
      if (method == "size") return int32_t(o.list->size());
      if (method == "get") return o.list->at(std::get<int32_t>(args.at(0)));
    }
    if (auto m = o.methods.find(method); m != o.methods.end()) return m->second(args);
    throw java::JavaError("no method fits the call " + o.name + "." + method);
  }
  Value CallStatic(const std::string& className, const std::string& method, const std::vector<Value>&) override {
    throw java::JavaError("no static method " + className + "." + method);
  }
  Value GetField(const ObjectRef& target, const std::string& field) override {
    FakeObject& o = Fake(target, "reading the field \"" + field + "\"");
    auto f = o.fields.find(field);
    // A missing field throws instead of reading as empty, so a wrong field name in the code under
    // test comes to light.
    if (f == o.fields.end()) throw java::JavaError("no field \"" + field + "\" in the Java class " + o.name);
    return f->second;
  }
  ObjectRef CurrentActivity() override { return activity; }
  ObjectRef CreateProxy(const std::string& interfaceName, std::shared_ptr<java::Proxy> handler) override {
    auto p = std::make_shared<FakeObject>("proxy");
    p->proxy = std::move(handler);
    p->interfaceName = interfaceName;
    return p;
  }
  // There is no VM to attach to, so threads need no preparation here.
  void AttachCurrentThread() override {}
  void DetachCurrentThread() override {}
};

class FakeSide : public JavaSide {
 public:
  std::shared_ptr<java::JavaBridge> Bridge() override { return bridge_; }

  int EntryObjectsMade() override {
    // NewObject notes each class name it is given; only those equal to the entry class count.
    return static_cast<int>(std::count(bridge_->made.begin(), bridge_->made.end(), kEntryClass));
  }
  // Asking for a method that was never called gives an empty list. The result is a copy, so later
  // calls do not change it.
  std::vector<std::vector<Value>> Calls(const std::string& method) override { return bridge_->calls[method]; }
  void AnswerWith(const std::string& method, const Value& answer) override { bridge_->answers[method] = answer; }
  void FailNext(const std::string& method, const std::string& message) override { bridge_->failures[method] = message; }
  void Answer(const ObjectRef& proxy, const std::string& method, const std::vector<Value>& args) override {
    // This reference keeps the handler alive while it runs, even if the proxy is dropped
    // meanwhile.
    std::shared_ptr<java::Proxy> handler = Fake(proxy, method).proxy;
    std::thread library([&] { handler->Invoke(method, args); });
    // The thread uses this function's arguments by reference, so it must end before the function
    // returns. The join also makes the handler's effects visible to the test.
    library.join();
  }
  std::string InterfaceOf(const ObjectRef& proxy) override { return Fake(proxy, "the interface").interfaceName; }

  ObjectRef Activity() override { return bridge_->activity; }
  ObjectRef Context() override { return bridge_->context; }
  bool Same(const Value& a, const Value& b) override { return a == b; }

  ObjectRef Record(const std::string& javaClass, const std::vector<std::pair<std::string, Value>>& fields) override {
    auto o = std::make_shared<FakeObject>(javaClass);
    for (const auto& [name, value] : fields) o->fields[name] = value;
    return o;
  }
  ObjectRef List(const std::vector<Value>& elements) override {
    auto o = std::make_shared<FakeObject>("java.util.ArrayList");
    o->list = elements;
    return o;
  }
  ObjectRef Text(const std::string& text) override {
    auto o = std::make_shared<FakeObject>("java.lang.StringBuilder");
    // The text is captured by value, as the object outlives the argument. The methods of the
    // player and the configuration do the same.
    o->methods["toString"] = [text](const auto&) -> Value { return text; };
    return o;
  }
  ObjectRef Player(const std::string& id, const std::string& handle) override {
    auto o = std::make_shared<FakeObject>("player");
    o->methods["getPlayerId"] = [id](const auto&) -> Value { return id; };
    o->methods["getHandle"] = [handle](const auto&) -> Value { return handle; };
    return o;
  }
  ObjectRef CrashConfig(const std::string& projectId, const std::string& guid, const std::vector<std::string>& tests,
                        const std::vector<std::string>& cells) override {
    auto o = std::make_shared<FakeObject>("config");
    o->methods["getProjectId"] = [projectId](const auto&) -> Value { return projectId; };
    o->methods["getGuid"] = [guid](const auto&) -> Value { return guid; };
    // The count comes from the tests alone, so cells needs at least as many entries: with two
    // tests and one cell, asking for cell 1 throws.
    o->methods["getAbTestCount"] = [tests](const auto&) -> Value { return int32_t(tests.size()); };
    o->methods["getAbTestNumber"] = [tests](const auto& a) -> Value { return tests.at(std::get<int32_t>(a.at(0))); };
    o->methods["getAbCellNumber"] = [cells](const auto& a) -> Value { return cells.at(std::get<int32_t>(a.at(0))); };
    return o;
  }

 private:
  std::shared_ptr<FakeBridge> bridge_ = std::make_shared<FakeBridge>();
};

}  // namespace

std::string KindName(Kind kind) { return kind == Kind::Fake ? "Fake" : "Jvm"; }

std::vector<Kind> Kinds() {
#if SHARDLANE_JNI
  return {Kind::Fake, Kind::Jvm};
#else
  // Without the JNI bridge only the fake is listed, so tests that run over these kinds leave the
  // VM out.
  return {Kind::Fake};
#endif
}

std::unique_ptr<JavaSide> MakeFakeSide() { return std::make_unique<FakeSide>(); }

// In a build without the JNI bridge, each kind gives the fake.
std::unique_ptr<JavaSide> Make(Kind kind) {
#if SHARDLANE_JNI
  if (kind == Kind::Jvm) return MakeJvmSide();
#endif
  return MakeFakeSide();
}

}  // namespace java_sides
