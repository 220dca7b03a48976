// The Android bridge against the host JDK's JVM: calls reach the Java class's static methods with
// the game's values, and a missing class or method, or a throwing method, costs one log line and
// nothing else. The JVM runs with -Xcheck:jni, which warns about unchecked exceptions and misused
// references; its messages are caught through the JVM's vfprintf hook and every test fails on one.

#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdio>

#include <jni.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "src/shell/StoreLink.h"
#include "src/shell/bridge/JniBridge.h"

namespace {

// Starts one JVM for the suite and keeps it in static pointers, while each test builds its own
// JniBridge on it and reads two results: the calls the Java class recorded, fetched by takeCalls,
// and the log lines caught by the fixture's sink. SetUp empties the record, so that calls left by
// an earlier test don't count. TearDown removes the sink and then requires this string to be
// empty. The string is global because the JVM is handed a plain function pointer, which can't
// carry a fixture.
std::string jvmMessages;

// Follows the contract of vfprintf: the return value is the full length of the message, even when
// the buffer keeps only its first 1023 characters. A shortened message still fails the test, since
// TearDown only asks whether there was one.
jint catchJvmMessage(FILE* stream, const char* format, va_list args) {
    char text[1024];
    int length = std::vsnprintf(text, sizeof text, format, args);
    jvmMessages += text;
    return length;
}

class JniBridgeTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        // The options below point into this string, so it has to outlive the call that creates the
        // JVM.
        std::string classPath = std::string("-Djava.class.path=") + LAGUNELLA_JNI_TEST_CLASSES;
        JavaVMOption options[3] = {
            {const_cast<char*>(classPath.c_str()), nullptr},
            {const_cast<char*>("-Xcheck:jni"), nullptr},
            {const_cast<char*>("vfprintf"), reinterpret_cast<void*>(&catchJvmMessage)}};
        // Zeroing the struct leaves ignoreUnrecognized false, so an option the JVM doesn't know
        // makes its creation fail instead of quietly dropping the check.
        JavaVMInitArgs args{};
        args.version = JNI_VERSION_1_8;
        args.nOptions = 3;
        args.options = options;
        void* created = nullptr;
        ASSERT_EQ(JNI_CreateJavaVM(&vm, &created, &args), JNI_OK);
        // A JNIEnv is valid only on the thread it was made for, so the tests have to run on the
        // thread that ran this.
        env = static_cast<JNIEnv*>(created);
    }
    // One JVM per process (a JVM cannot be created twice), so it is never destroyed.

    void SetUp() override {
        ASSERT_NE(vm, nullptr);
        engine::setLogSink([this](const std::string& line) { log.push_back(line); });
        // Draining comes before the clearing, so a message the JVM prints about the draining
        // itself isn't charged to the test.
        takeCalls();
        jvmMessages.clear();
    }
    void TearDown() override {
        // The sink holds a pointer to this fixture and must be gone before the fixture is
        // destroyed.
        engine::setLogSink({});
        EXPECT_EQ(jvmMessages, "") << "the JVM's checks complained";
    }

    // Returns the Java side's record as text, one line per call. It deletes its local references
    // by hand because the test never returns to Java, which is what would otherwise free them.
    std::string takeCalls() {
        jclass bridgeClass = env->FindClass("com/lagunella/dressup/AdBridge");
        EXPECT_NE(bridgeClass, nullptr);
        if (!bridgeClass) return "";
        jmethodID take = env->GetStaticMethodID(bridgeClass, "takeCalls", "()Ljava/lang/String;");
        auto text = static_cast<jstring>(env->CallStaticObjectMethod(bridgeClass, take));
        // Besides testing, this satisfies -Xcheck:jni, which warns when a call's exception goes
        // unchecked.
        EXPECT_FALSE(env->ExceptionCheck());
        const char* chars = env->GetStringUTFChars(text, nullptr);
        std::string calls = chars;
        env->ReleaseStringUTFChars(text, chars);
        env->DeleteLocalRef(text);
        env->DeleteLocalRef(bridgeClass);
        return calls;
    }

    static JavaVM* vm;
    static JNIEnv* env;
    std::vector<std::string> log;
};

JavaVM* JniBridgeTest::vm = nullptr;
JNIEnv* JniBridgeTest::env = nullptr;

TEST_F(JniBridgeTest, EachOperationReachesItsStaticMethodWithTheGamesValues) {
    shell::JniBridge bridge(vm);
    bridge.showBanner(1);
    bridge.hideBanner();
    bridge.showFullScreenAd();
    bridge.share("Lagunella", shell::kStoreLink, "", "", "poster.png");
    EXPECT_EQ(takeCalls(), std::string("showBanner 1\nhideBanner\nshowFullScreenAd\n") +
                               "share [Lagunella] [" + shell::kStoreLink + "] [] [] [poster.png]\n");
    EXPECT_TRUE(log.empty());
}

TEST_F(JniBridgeTest, SavePictureHandsOverEveryByteOfThePngWithItsSize) {
    shell::JniBridge bridge(vm);
    // The PNG signature starts with a byte above 127: it must arrive unchanged, not sign-mangled.
    bridge.savePicture({0x89, 'P', 'N', 'G', 0x00, 0xff}, 2048, 1536);
    // An empty picture still makes the call: its line ends right after the size, with no bytes.
    bridge.savePicture({}, 1, 1);
    EXPECT_EQ(takeCalls(), "savePicture 2048x1536 89 50 4e 47 00 ff\nsavePicture 1x1\n");
    EXPECT_TRUE(log.empty());
}

TEST_F(JniBridgeTest, ManyCallsLeakNoLocalReferences) {
    shell::JniBridge bridge(vm);
    // Far more strings than a frame's local reference table holds if they were not released.
    ASSERT_EQ(env->PushLocalFrame(16), 0);
    for (int i = 0; i < 200; ++i) bridge.share("Lagunella", shell::kStoreLink, "", "", "poster.png");
    for (int i = 0; i < 200; ++i) bridge.savePicture({1, 2, 3}, 1, 1);
    // Null means that no reference is carried over into the outer frame.
    env->PopLocalFrame(nullptr);
    std::string calls = takeCalls();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), '\n'), 400);
    EXPECT_TRUE(log.empty());
}

TEST_F(JniBridgeTest, MissingClassMakesEveryCallANoOpWithOneLine) {
    shell::JniBridge bridge(vm, "com/lagunella/nothing/AdBridge");
    bridge.showBanner(1);
    bridge.share("Lagunella", shell::kStoreLink, "", "", "poster.png");
    // A failed class lookup leaves a Java exception pending, which the bridge has to clear itself.
    EXPECT_FALSE(env->ExceptionCheck());
    EXPECT_EQ(log, (std::vector<std::string>{
                       "bridge: showBanner skipped: no Java class com/lagunella/nothing/AdBridge",
                       "bridge: share skipped: no Java class com/lagunella/nothing/AdBridge"}));
    EXPECT_EQ(takeCalls(), "");
}

TEST_F(JniBridgeTest, MissingOrNonStaticMethodIsANoOpAndTheOthersStillWork) {
    shell::JniBridge bridge(vm, "com/lagunella/partial/AdBridge");
    bridge.hideBanner();        // exists, but not static
    bridge.showFullScreenAd();  // does not exist
    bridge.showBanner(1);
    EXPECT_FALSE(env->ExceptionCheck());
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0],
              "bridge: hideBanner skipped: no static method com/lagunella/partial/AdBridge.hideBanner()V");
    EXPECT_EQ(log[1],
              "bridge: showFullScreenAd skipped: no static method "
              "com/lagunella/partial/AdBridge.showFullScreenAd()V");
    jclass partial = env->FindClass("com/lagunella/partial/AdBridge");
    ASSERT_NE(partial, nullptr);
    jfieldID banners = env->GetStaticFieldID(partial, "banners", "I");
    // This class keeps its own count, because takeCalls reads only the dressup class.
    EXPECT_EQ(env->GetStaticIntField(partial, banners), 1);
    env->DeleteLocalRef(partial);
}

TEST_F(JniBridgeTest, ThrowingMethodIsClearedAndLogged) {
    jclass bridgeClass = env->FindClass("com/lagunella/dressup/AdBridge");
    ASSERT_NE(bridgeClass, nullptr);
    // The flag makes one call throw: hideBanner, made next, goes through without a log line.
    env->SetStaticBooleanField(bridgeClass, env->GetStaticFieldID(bridgeClass, "throwNext", "Z"), JNI_TRUE);
    env->DeleteLocalRef(bridgeClass);
    shell::JniBridge bridge(vm);
    bridge.showFullScreenAd();
    EXPECT_FALSE(env->ExceptionCheck()) << "the exception must not reach the engine";
    bridge.hideBanner();
    EXPECT_EQ(takeCalls(), "showFullScreenAd\nhideBanner\n");
    EXPECT_EQ(log, (std::vector<std::string>{"bridge: showFullScreenAd threw a Java exception"}));
}

TEST_F(JniBridgeTest, NoJavaVmIsANoOp) {
    shell::JniBridge bridge(nullptr);
    bridge.showBanner(1);
    EXPECT_EQ(log,
              (std::vector<std::string>{"bridge: showBanner skipped: this thread has no Java environment"}));
    EXPECT_EQ(takeCalls(), "");
}

}  // namespace
