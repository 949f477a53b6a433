#pragma once
// The way native code reaches the Java side of an Android application: make an object of a class
// by name, call its methods and static methods by name with converted arguments, read its fields,
// and hand Java a proxy object implementing a named Java interface whose methods call back into
// native code. Android's platform layer installs the real bridge; everywhere else the installed
// bridge answers every request with an "unsupported" error.
//
// Values cross as Value: Java null, boolean, int, long, String, String[] or an object handle.
// A Java list is an object read through its size() and get(i) methods.

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace engine::java {

// A handle on one Java object, held as long as the native side keeps the pointer.
class JavaObject {
 public:
  virtual ~JavaObject() = default;
};
using ObjectRef = std::shared_ptr<JavaObject>;

using StringArray = std::vector<std::string>;
// monostate is Java null.
using Value = std::variant<std::monostate, bool, int32_t, int64_t, std::string, StringArray, ObjectRef>;

// What a Java proxy forwards: the Java interface method called, with its arguments. Runs on the
// thread the Java side calls from.
class Proxy {
 public:
  virtual ~Proxy() = default;
  virtual Value Invoke(const std::string& method, const std::vector<Value>& args) = 0;
};

// Every request that fails (no such class, method or field, a Java exception) throws JavaError.
class JavaError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class JavaBridge {
 public:
  virtual ~JavaBridge() = default;
  virtual ObjectRef NewObject(const std::string& className, const std::vector<Value>& args) = 0;
  virtual Value CallMethod(const ObjectRef& target, const std::string& method, const std::vector<Value>& args) = 0;
  virtual Value CallStatic(const std::string& className, const std::string& method, const std::vector<Value>& args) = 0;
  virtual Value GetField(const ObjectRef& target, const std::string& field) = 0;
  // The activity the application runs in now.
  virtual ObjectRef CurrentActivity() = 0;
  // A Java object implementing the interface, whose every method call reaches the handler.
  virtual ObjectRef CreateProxy(const std::string& interfaceName, std::shared_ptr<Proxy> handler) = 0;
  // A native thread that calls into Java must be attached while it does.
  virtual void AttachCurrentThread() = 0;
  virtual void DetachCurrentThread() = 0;
};

// The installed bridge (the unsupported one unless the platform installed another).
std::shared_ptr<JavaBridge> Bridge();
bool Available();
// Installs the platform's bridge; none puts the unsupported one back. The application's reset
// restores the unsupported one.
void InstallBridge(std::shared_ptr<JavaBridge> bridge);

// Attaches the calling thread for its lifetime.
class AttachedThread {
 public:
  AttachedThread() : bridge_(Bridge()) { bridge_->AttachCurrentThread(); }
  ~AttachedThread() { bridge_->DetachCurrentThread(); }
  AttachedThread(const AttachedThread&) = delete;
  AttachedThread& operator=(const AttachedThread&) = delete;

 private:
  std::shared_ptr<JavaBridge> bridge_;
};

// Reading a value of an expected Java type; a value of another type throws JavaError naming what
// was read.
bool IsNull(const Value& v);
int32_t ToInt(const Value& v, const std::string& what);
int64_t ToLong(const Value& v, const std::string& what);
bool ToBool(const Value& v, const std::string& what);
// Java null gives none.
std::optional<std::string> ToOptString(const Value& v, const std::string& what);
ObjectRef ToObject(const Value& v, const std::string& what);  // null gives a null handle
// A java.util.List by size() and get(i); a null list gives an empty one.
std::vector<Value> ReadList(const ObjectRef& list, const std::string& what);

}  // namespace engine::java
