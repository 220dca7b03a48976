#pragma once
// The Android ad-and-share bridge: each operation is forwarded through JNI to a static void
// method of one Java class (by default kJavaClass):
//   showBanner(int), hideBanner(), showFullScreenAd(),
//   share(String title, String link, String description, String caption, String picture),
//   savePicture(byte[] png, int width, int height)   (a whole PNG file of width x height pixels).
// The Java side's grown-up question, once answered "Save this picture", has the engine's thread
// call shell::savePicture() (src/shell/Picture.h); the photo then arrives through savePicture.
// Strings are made for the call and released at once; after each call a pending Java exception
// is cleared and logged. A class or method that cannot be found makes the call a no-op with one
// log line. Runs on the engine's thread, which the JavaVM must have attached.

#include <cstdint>
#include <string>
#include <vector>

#include "src/shell/Bridge.h"

// The JNI types this header names, as <jni.h> declares them for C++ (included only by the .cpp).
struct JavaVM_;
typedef JavaVM_ JavaVM;

namespace shell {

class JniBridge : public Bridge {
  public:
    static constexpr const char* kJavaClass = "com/lagunella/dressup/AdBridge";

    // `vm` is not owned; `javaClass` is the class's binary name with slashes.
    explicit JniBridge(JavaVM* vm, std::string javaClass = kJavaClass);

    void showBanner(int kind) override;
    void hideBanner() override;
    void showFullScreenAd() override;
    void share(const std::string& title, const std::string& link, const std::string& description,
               const std::string& caption, const std::string& picture) override;
    void savePicture(const std::vector<std::uint8_t>& png, int width, int height) override;

  private:
    struct Target;  // the Java environment, the class (a local reference) and the static method
    // The class and the static method, or an empty target (logged) when either is missing.
    Target find(const char* method, const char* signature) const;
    void finish(Target& target, const char* method) const;  // exception check, local refs freed

    JavaVM* vm_;
    std::string javaClass_;
};

}  // namespace shell
