#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace platform {

// What the phone's Java side threw through the bridge: a message and its stack trace.
class JavaException : public std::runtime_error {
  public:
    explicit JavaException(const std::string& message, std::string stackTrace = {});
    const std::string& StackTrace() const { return _stack; }

  private:
    std::string _stack;
};

class JavaInstance;
class JavaProxy;
class JavaObject;

// A runnable handed to Java (runOnUiThread).
using JavaRunnable = std::function<void()>;

// One argument or result crossing the bridge.
class JavaValue {
  public:
    using Storage = std::variant<std::monostate, bool, int, long long, float, double, std::string,
                                 std::shared_ptr<JavaInstance>, std::shared_ptr<JavaProxy>,
                                 std::shared_ptr<JavaRunnable>>;

    JavaValue() = default;
    JavaValue(std::nullptr_t) {}                      // NOLINT: Java null
    JavaValue(bool v) : _v(v) {}                      // NOLINT
    JavaValue(int v) : _v(v) {}                       // NOLINT
    JavaValue(long long v) : _v(v) {}                 // NOLINT
    JavaValue(float v) : _v(v) {}                     // NOLINT
    JavaValue(double v) : _v(v) {}                    // NOLINT
    JavaValue(const char* v) : _v(std::string(v)) {}  // NOLINT
    JavaValue(std::string v) : _v(std::move(v)) {}    // NOLINT
    JavaValue(std::shared_ptr<JavaInstance> v);       // NOLINT
    JavaValue(const JavaObject& v);                   // NOLINT
    template <class P>
    requires std::is_base_of_v<JavaProxy, P> JavaValue(std::shared_ptr<P> v)  // NOLINT
        : _v(std::shared_ptr<JavaProxy>(std::move(v))) {}
    JavaValue(JavaRunnable v);  // NOLINT

    bool IsNull() const;
    // The value as T; a JavaException when it is of another kind (Java null reads as false, 0, "",
    // a null object and an empty runnable).
    template <class T>
    T As() const;

    const Storage& storage() const { return _v; }

  private:
    Storage _v;
};

using JavaArgs = std::vector<JavaValue>;

// The fake side of a Java object: what the stand-ins implement.
class JavaInstance {
  public:
    virtual ~JavaInstance() = default;
    virtual std::string ClassName() const = 0;
    // Unknown methods and fields throw JavaException (NoSuchMethodError, NoSuchFieldError).
    virtual JavaValue Call(std::string_view method, const JavaArgs& args);
    virtual JavaValue Get(std::string_view field);
};

// The fake side of a Java class: its static methods and fields and its constructor.
class JavaClassImpl {
  public:
    virtual ~JavaClassImpl() = default;
    virtual JavaValue CallStatic(std::string_view method, const JavaArgs& args);
    virtual JavaValue GetStatic(std::string_view field);
    virtual std::shared_ptr<JavaInstance> Construct(const JavaArgs& args);
};

// A game-side object that implements a Java interface: Java calls its methods by name. The
// stand-ins call Invoke on whatever thread the SDK uses.
class JavaProxy {
  public:
    explicit JavaProxy(std::string javaInterface) : _interface(std::move(javaInterface)) {}
    virtual ~JavaProxy() = default;
    const std::string& javaInterface() const { return _interface; }
    // The default answers an unknown method with a warning and null.
    virtual JavaValue Invoke(std::string_view method, const JavaArgs& args);

  private:
    std::string _interface;
};

// A reference to a Java object, as the game holds it.
class JavaObject {
  public:
    JavaObject() = default;
    explicit JavaObject(std::shared_ptr<JavaInstance> instance) : _instance(std::move(instance)) {}
    // new className(args...)
    template <class... A>
    static JavaObject New(const std::string& className, A&&... args) {
        return NewWith(className, JavaArgs{JavaValue(std::forward<A>(args))...});
    }
    static JavaObject NewWith(const std::string& className, const JavaArgs& args);

    template <class R = void, class... A>
    R Call(std::string_view method, A&&... args) const {
        JavaValue v = CallWith(method, JavaArgs{JavaValue(std::forward<A>(args))...});
        if constexpr (!std::is_void_v<R>) return v.As<R>();
    }
    template <class R>
    R Get(std::string_view field) const {
        return GetField(field).template As<R>();
    }
    JavaValue CallWith(std::string_view method, const JavaArgs& args) const;
    JavaValue GetField(std::string_view field) const;

    bool IsNull() const { return _instance == nullptr; }
    explicit operator bool() const { return _instance != nullptr; }
    const std::shared_ptr<JavaInstance>& instance() const { return _instance; }

  private:
    std::shared_ptr<JavaInstance> _instance;
};

// A Java class by its name; an unknown name throws ClassNotFoundException.
class JavaClass {
  public:
    explicit JavaClass(std::string name);

    template <class R = void, class... A>
    R CallStatic(std::string_view method, A&&... args) const {
        JavaValue v = CallStaticWith(method, JavaArgs{JavaValue(std::forward<A>(args))...});
        if constexpr (!std::is_void_v<R>) return v.As<R>();
    }
    template <class R>
    R GetStatic(std::string_view field) const {
        return GetStaticField(field).template As<R>();
    }
    JavaValue CallStaticWith(std::string_view method, const JavaArgs& args) const;
    JavaValue GetStaticField(std::string_view field) const;
    const std::string& name() const { return _name; }

  private:
    std::string _name;
    std::shared_ptr<JavaClassImpl> _impl;
};

// The classes the stand-ins provide, by Java name. Safe from any thread.
class JavaVM {
  public:
    static void RegisterClass(const std::string& name, std::shared_ptr<JavaClassImpl> impl);
    static std::shared_ptr<JavaClassImpl> FindClass(std::string_view name);
    static void UnregisterAll();
    // Logs every call through the bridge while on (off by default).
    static void SetDebugLogging(bool on);
    static bool debugLogging();
};

template <>
JavaValue JavaValue::As<JavaValue>() const;
template <>
bool JavaValue::As<bool>() const;
template <>
int JavaValue::As<int>() const;
template <>
long long JavaValue::As<long long>() const;
template <>
float JavaValue::As<float>() const;
template <>
double JavaValue::As<double>() const;
template <>
std::string JavaValue::As<std::string>() const;
template <>
JavaObject JavaValue::As<JavaObject>() const;
template <>
std::shared_ptr<JavaProxy> JavaValue::As<std::shared_ptr<JavaProxy>>() const;
template <>
JavaRunnable JavaValue::As<JavaRunnable>() const;

// Stand-in helpers for argument checks.
std::string JavaArgString(const JavaArgs& args, std::size_t i);
JavaException NoSuchMethod(std::string_view className, std::string_view method);

}  // namespace platform
