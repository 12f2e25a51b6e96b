/*
 * Answers the game's bridge calls for the current activity, its application, toasts, strings and
 * the locale with small C++ objects. Install registers a class object under each Java name; static
 * calls, static fields and constructors on these yield instances. Their Call compares method names
 * and leaves unknown ones to the base class, which throws NoSuchMethodError. The activity mostly
 * forwards: runnables to UiThread, intents to IntentStandIns, and moveTaskToBack to AppWindow by
 * way of the game thread.
 */
#include "platform/android/AndroidStandIns.h"

#include "platform/PlatformSettings.h"

#include <memory>

#include "platform/AppWindow.h"
#include "platform/PlatformSettings.h"
#include "platform/StandIns.h"
#include "platform/Threads.h"
#include "platform/Toasts.h"
#include "platform/android/IntentStandIns.h"
#include "platform/java/Java.h"

namespace platform {

namespace {

class Application : public JavaInstance {
  public:
    std::string ClassName() const override { return "android.app.Application"; }
    JavaValue Call(std::string_view method, const JavaArgs& args) override {
        if (method == "getApplicationContext") return JavaValue(std::shared_ptr<JavaInstance>(self.lock()));
        return JavaInstance::Call(method, args);
    }
    // Set by PlayerClass right after construction; until then getApplicationContext returns null.
    // Weak, because a strong pointer to itself would keep the object alive forever.
    std::weak_ptr<JavaInstance> self;
};

class Activity : public JavaInstance {
  public:
    explicit Activity(std::shared_ptr<Application> app) : _app(std::move(app)) {}
    std::string ClassName() const override { return "android.app.Activity"; }
    JavaValue Call(std::string_view method, const JavaArgs& args) override {
        if (method == "runOnUiThread") {
            // A missing argument and a Java null both become an empty runnable and throw here, on
            // the caller's thread, instead of failing later on the UI thread.
            JavaRunnable r = args.empty() ? JavaRunnable() : args[0].As<JavaRunnable>();
            if (!r) throw JavaException("java.lang.NullPointerException: runOnUiThread(null)");
            // A phone whose UI thread is gone never runs it; say so, so nobody waits for it.
            if (!UiThread::Post(std::move(r)))
                throw JavaException("java.lang.IllegalStateException: the UI thread has stopped");
            return {};
        }
        if (method == "getApplication" || method == "getApplicationContext")
            return JavaValue(std::shared_ptr<JavaInstance>(_app));
        if (method == "startActivity") return IntentStandIns::StartActivity(args);
        if (method == "getPackageManager") return IntentStandIns::PackageManager();
        if (method == "moveTaskToBack") {
            // The window is only touched on the game thread. From another thread the move is
            // queued, so true is returned before it has happened.
            if (GameLoop::IsGameThread())
                AppWindow::MoveTaskToBack();
            else
                GameLoop::Post([] { AppWindow::MoveTaskToBack(); });
            return true;
        }
        return JavaInstance::Call(method, args);
    }

  private:
    std::shared_ptr<Application> _app;
};

// Makes one application and one activity and keeps them as long as it is registered, so each read
// of currentActivity gives the same object. The activity holds the application strongly, which
// keeps the application's weak self pointer valid.
class PlayerClass : public JavaClassImpl {
  public:
    PlayerClass() {
        auto app = std::make_shared<Application>();
        app->self = app;
        _activity = std::make_shared<Activity>(app);
    }
    JavaValue GetStatic(std::string_view field) override {
        if (field == "currentActivity") return JavaValue(std::shared_ptr<JavaInstance>(_activity));
        return JavaClassImpl::GetStatic(field);
    }

  private:
    std::shared_ptr<Activity> _activity;
};

class JavaString : public JavaInstance {
  public:
    explicit JavaString(std::string text) : text(std::move(text)) {}
    std::string ClassName() const override { return "java.lang.String"; }
    JavaValue Call(std::string_view method, const JavaArgs& args) override {
        if (method == "toString") return text;
        return JavaInstance::Call(method, args);
    }
    std::string text;
};

class StringClass : public JavaClassImpl {
  public:
    std::shared_ptr<JavaInstance> Construct(const JavaArgs& args) override {
        // A missing or null argument gives an empty string; an argument of another kind throws
        // ClassCastException.
        return std::make_shared<JavaString>(JavaArgString(args, 0));
    }
};

class Toast : public JavaInstance {
  public:
    Toast(std::string text, int length) : _text(std::move(text)), _length(length) {}
    std::string ClassName() const override { return "android.widget.Toast"; }
    JavaValue Call(std::string_view method, const JavaArgs& args) override {
        if (method == "show") {
            // Only a length of 1 (LENGTH_LONG) gives 3.5 seconds; every other value counts as
            // short, 2 seconds.
            Toasts::Show(_text, _length == 1 ? 3.5f : 2.0f);
            return {};
        }
        return JavaInstance::Call(method, args);
    }

  private:
    std::string _text;
    int _length;
};

class ToastClass : public JavaClassImpl {
  public:
    JavaValue GetStatic(std::string_view field) override {
        if (field == "LENGTH_SHORT") return 0;
        if (field == "LENGTH_LONG") return 1;
        return JavaClassImpl::GetStatic(field);
    }
    JavaValue CallStatic(std::string_view method, const JavaArgs& args) override {
        if (method != "makeText") return JavaClassImpl::CallStatic(method, args);
        // Takes (context, text, length). The context must be passed to make up the count but is
        // not looked at.
        if (args.size() < 3) throw NoSuchMethod("android.widget.Toast", "makeText");
        std::string text;
        // The text may be a plain string or a java.lang.String object made through the bridge.
        // Null and other objects give an empty toast, while a number throws ClassCastException in
        // As<JavaObject>.
        if (auto obj = args[1].As<JavaValue>(); !obj.IsNull()) {
            if (std::holds_alternative<std::string>(obj.storage()))
                text = obj.As<std::string>();
            else if (auto s = std::dynamic_pointer_cast<JavaString>(obj.As<JavaObject>().instance()))
                text = s->text;
        }
        return JavaValue(std::shared_ptr<JavaInstance>(std::make_shared<Toast>(text, args[2].As<int>())));
    }
};

// java.util.Locale: the device's default locale, from the platform settings.
class Locale : public JavaInstance {
  public:
    std::string ClassName() const override { return "java.util.Locale"; }
    JavaValue Call(std::string_view method, const JavaArgs& args) override {
        // Asked of the settings at each call, so a Locale the game holds on to keeps no copy of
        // its own.
        if (method == "getLanguage") return PlatformSettings::DeviceLanguage();
        if (method == "getCountry") return PlatformSettings::DeviceCountry();
        return JavaInstance::Call(method, args);
    }
};

class LocaleClass : public JavaClassImpl {
  public:
    JavaValue CallStatic(std::string_view method, const JavaArgs& args) override {
        if (method == "getDefault")
            return JavaValue(std::shared_ptr<JavaInstance>(std::make_shared<Locale>()));
        return JavaClassImpl::CallStatic(method, args);
    }
};

}  // namespace

// Registering a name again replaces its class object, so a second Install gives the game a new
// activity and application.
void AndroidStandIns::Install() {
    JavaVM::RegisterClass("java.util.Locale", std::make_shared<LocaleClass>());
    JavaVM::RegisterClass(StandIns::kPlayerClass, std::make_shared<PlayerClass>());
    JavaVM::RegisterClass("java.lang.String", std::make_shared<StringClass>());
    JavaVM::RegisterClass("android.widget.Toast", std::make_shared<ToastClass>());
    IntentStandIns::Install();
}

}  // namespace platform
