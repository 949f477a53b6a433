/*
 * Chooses the bridge that answers Java requests and turns the values it returns into C++ types.
 * One locked state holds the installed bridge beside a fallback whose requests throw JavaError;
 * Bridge() prefers the installed one, and the application's reset drops it. The conversions check
 * which type a Value holds and put the caller's description in the error, and ReadList uses them
 * to copy a Java list.
 */
#include "engine/platform/java_bridge.h"

#include <mutex>

#include "engine/core/application.h"

namespace engine::java {

namespace {

// No Java here: every request fails with the same error.
class UnsupportedBridge : public JavaBridge {
 public:
  ObjectRef NewObject(const std::string& className, const std::vector<Value>&) override { Fail("new " + className); }
  Value CallMethod(const ObjectRef&, const std::string& method, const std::vector<Value>&) override { Fail(method); }
  Value CallStatic(const std::string& className, const std::string& method, const std::vector<Value>&) override {
    Fail(className + "." + method);
  }
  Value GetField(const ObjectRef&, const std::string& field) override { Fail(field); }
  ObjectRef CurrentActivity() override { Fail("the current activity"); }
  ObjectRef CreateProxy(const std::string& interfaceName, std::shared_ptr<Proxy>) override {
    Fail("a proxy of " + interfaceName);
  }
  // Attaching does nothing here rather than failing, so an AttachedThread can be made without a
  // Java side.
  void AttachCurrentThread() override {}
  void DetachCurrentThread() override {}

 private:
  [[noreturn]] static void Fail(const std::string& what) {
    throw JavaError("the Java bridge is unsupported on this platform (" + what + ")");
  }
};

struct BridgeState {
  std::mutex lock;
  std::shared_ptr<JavaBridge> installed;
  std::shared_ptr<JavaBridge> unsupported = std::make_shared<UnsupportedBridge>();
};

BridgeState& State() {
  static BridgeState state;
  static const bool hooked = (Application::AddResetHook([] {
                                std::lock_guard<std::mutex> lock(state.lock);
                                state.installed.reset();
                              }),
                              true);
  (void)hooked;
  return state;
}

// The cases follow the order of Value's alternatives and must change with it.
const char* TypeName(const Value& v) {
  switch (v.index()) {
    case 0: return "null";
    case 1: return "boolean";
    case 2: return "int";
    case 3: return "long";
    case 4: return "String";
    case 5: return "String[]";
    default: return "object";
  }
}

// The reference answered points into v and must not outlive it.
template <class T>
const T& Expect(const Value& v, const std::string& what, const char* wanted) {
  if (const T* value = std::get_if<T>(&v)) return *value;
  throw JavaError(what + ": expected " + wanted + ", found " + TypeName(v));
}

}  // namespace

std::shared_ptr<JavaBridge> Bridge() {
  BridgeState& s = State();
  std::lock_guard<std::mutex> lock(s.lock);
  // The caller gets its own share, so a bridge in use survives a reset or a new install.
  return s.installed ? s.installed : s.unsupported;
}

bool Available() {
  std::lock_guard<std::mutex> lock(State().lock);
  return static_cast<bool>(State().installed);
}

void InstallBridge(std::shared_ptr<JavaBridge> bridge) {
  std::lock_guard<std::mutex> lock(State().lock);
  State().installed = std::move(bridge);
}

// Null comes in two forms: monostate, and an ObjectRef that holds nothing.
bool IsNull(const Value& v) {
  if (std::holds_alternative<std::monostate>(v)) return true;
  const ObjectRef* o = std::get_if<ObjectRef>(&v);
  return o && !*o;
}

int32_t ToInt(const Value& v, const std::string& what) { return Expect<int32_t>(v, what, "int"); }

int64_t ToLong(const Value& v, const std::string& what) {
  // An int widens to long, but ToInt refuses a long, even a small one.
  if (const int32_t* i = std::get_if<int32_t>(&v)) return *i;
  return Expect<int64_t>(v, what, "long");
}

bool ToBool(const Value& v, const std::string& what) { return Expect<bool>(v, what, "boolean"); }

std::optional<std::string> ToOptString(const Value& v, const std::string& what) {
  if (IsNull(v)) return std::nullopt;
  return Expect<std::string>(v, what, "String");
}

ObjectRef ToObject(const Value& v, const std::string& what) {
  if (IsNull(v)) return nullptr;
  return Expect<ObjectRef>(v, what, "object");
}

std::vector<Value> ReadList(const ObjectRef& list, const std::string& what) {
  std::vector<Value> out;
  if (!list) return out;
  // One bridge serves the whole reading, even if another is installed meanwhile.
  std::shared_ptr<JavaBridge> bridge = Bridge();
  const int32_t size = ToInt(bridge->CallMethod(list, "size", {}), what + ".size()");
  // Checked before the cast below, which would turn -1 into an enormous size.
  if (size < 0) throw JavaError(what + ".size() answered " + std::to_string(size));
  out.reserve(static_cast<std::size_t>(size));
  for (int32_t i = 0; i < size; ++i) out.push_back(bridge->CallMethod(list, "get", {i}));
  return out;
}

}  // namespace engine::java
