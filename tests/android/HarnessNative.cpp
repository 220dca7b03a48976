// What the JVM harness needs besides the game's own JNI entry points (class
// com.lagunella.harness.HarnessNative): the EGL context and window surface a GLSurfaceView would
// make on its GL thread (a pbuffer on Mesa's surfaceless platform here), pixel reads, the
// recording stand-ins' calls kept with the game's clock, the dump in lagunella-run's format, and
// the same script played on the headless stage for the figures beside the harness's own.

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>
#include <jni.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "LogStandIn.h"
#include "engine/Engine.h"
#include "engine/audio/recording/RecordingAudio.h"
#include "engine/render/RenderDevice.h"
#include "engine/scene/RenderTexture.h"
#include "src/dump/DumpFormat.h"
#include "src/shell/bridge/RecordingBridge.h"
#include "tools/run/GameStage.h"
#include "tools/run/Script.h"

namespace {

// The EGL state shared by the entry points below. The handles start at EGL's "none" values, which
// the drop functions test and restore; the size is that of the last surface made and gives
// readPixels its area.
struct Egl {
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLConfig config = nullptr;
    EGLContext context = EGL_NO_CONTEXT;
    EGLSurface surface = EGL_NO_SURFACE;
    int width = 0, height = 0;
};

Egl& egl() {
    static Egl state;
    return state;
}

// Filled by recordAudio and read by lastAudioOp and writeDump. Nothing here empties it, so a dump
// covers the calls since the library was loaded.
std::vector<engine::audio::recording::AudioCall>& audioCalls() {
    static std::vector<engine::audio::recording::AudioCall> calls;
    return calls;
}

std::vector<shell::BridgeCall>& bridgeCalls() {
    static std::vector<shell::BridgeCall> calls;
    return calls;
}

// Copies a Java string into a std::string, so the JVM's characters can be released before
// returning. Null gives "".
std::string text(JNIEnv* env, jstring value) {
    if (!value) return {};
    const char* chars = env->GetStringUTFChars(value, nullptr);
    std::string result = chars ? chars : "";
    if (chars) env->ReleaseStringUTFChars(value, chars);
    return result;
}

// If the JVM cannot make the array, the result is null with its exception pending, so no further
// JNI call is made here.
jbyteArray bytesOf(JNIEnv* env, const std::vector<std::uint8_t>& bytes) {
    jbyteArray array = env->NewByteArray(jsize(bytes.size()));
    if (array)
        env->SetByteArrayRegion(array, 0, jsize(bytes.size()), reinterpret_cast<const jbyte*>(bytes.data()));
    return array;
}

// Searches depth first, a node before its children, so with duplicate names the first in that
// order wins. The node passed in must not be null.
engine::Node* findNode(engine::Node* node, const std::string& name) {
    if (node->name() == name) return node;
    for (engine::Node* child : node->children()) {
        if (engine::Node* found = findNode(child, name)) return found;
    }
    return nullptr;
}

// The steady clock is not moved by changes to the system time, and the double keeps fractions of a
// millisecond.
double millisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// One frame of the headless stage as the Android path draws it: a step, a draw, the GPU done.
void stageFrame(runner::GameStage& game) {
    game.stage().step(1);
    engine::Director::instance().drawFrame();
    // Waits until GL has carried out the frame, so a time taken afterwards covers the drawing
    // itself and not just the queuing of its commands.
    glFinish();
}

}  // namespace

extern "C" {

// Must come before makeSurface, which needs the display, config and context chosen here. The
// context is not current yet when this returns. The display outlives dropContext, so a later call
// skips its setup and makes a new context on it.
JNIEXPORT jboolean JNICALL Java_com_lagunella_harness_HarnessNative_makeContext(JNIEnv*, jclass) {
    Egl& e = egl();
    if (e.display == EGL_NO_DISPLAY) {
        EGLDisplay display =
            eglGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        if (display == EGL_NO_DISPLAY || !eglInitialize(display, nullptr, nullptr)) return JNI_FALSE;
        // Stored once initialised, so a failed attempt leaves the state at EGL_NO_DISPLAY and the
        // next call tries again.
        e.display = display;
    }
    // eglCreateContext makes a context for the API bound on the calling thread, so this has to
    // come first.
    eglBindAPI(EGL_OPENGL_ES_API);
    // What GameSurfaceView asks for: RGBA 8888, depth 24, stencil 8, a window-like surface.
    const EGLint configAttributes[] = {EGL_SURFACE_TYPE,
                                       EGL_PBUFFER_BIT,
                                       EGL_RENDERABLE_TYPE,
                                       EGL_OPENGL_ES2_BIT,
                                       EGL_RED_SIZE,
                                       8,
                                       EGL_GREEN_SIZE,
                                       8,
                                       EGL_BLUE_SIZE,
                                       8,
                                       EGL_ALPHA_SIZE,
                                       8,
                                       EGL_DEPTH_SIZE,
                                       24,
                                       EGL_STENCIL_SIZE,
                                       8,
                                       EGL_NONE};
    EGLint found = 0;
    // The call can succeed and still match no config, which is why the count is tested too.
    if (!eglChooseConfig(e.display, configAttributes, &e.config, 1, &found) || found < 1) return JNI_FALSE;
    const EGLint contextAttributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    e.context = eglCreateContext(e.display, e.config, EGL_NO_CONTEXT, contextAttributes);
    return e.context != EGL_NO_CONTEXT ? JNI_TRUE : JNI_FALSE;
}

// Makes a pbuffer of the given size and binds it with the context to the calling thread, which GL
// calls need. It can be called again after dropSurface with another size, on the same context.
JNIEXPORT jboolean JNICALL Java_com_lagunella_harness_HarnessNative_makeSurface(JNIEnv*, jclass, jint width,
                                                                                jint height) {
    Egl& e = egl();
    const EGLint attributes[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
    e.surface = eglCreatePbufferSurface(e.display, e.config, attributes);
    if (e.surface == EGL_NO_SURFACE) return JNI_FALSE;
    e.width = width;
    e.height = height;
    return eglMakeCurrent(e.display, e.surface, e.surface, e.context) ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT void JNICALL Java_com_lagunella_harness_HarnessNative_dropSurface(JNIEnv*, jclass) {
    Egl& e = egl();
    // Unbound first, because EGL puts off destroying a surface for as long as it is current. The
    // context itself is kept, so its textures and other GL objects survive until the next
    // makeSurface.
    eglMakeCurrent(e.display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (e.surface != EGL_NO_SURFACE) eglDestroySurface(e.display, e.surface);
    e.surface = EGL_NO_SURFACE;
}

// Call it after dropSurface, which releases the context from the thread; a context that is still
// current would be marked for deletion but live on. The GL objects go with it, while display and
// config stay for the next makeContext.
JNIEXPORT void JNICALL Java_com_lagunella_harness_HarnessNative_dropContext(JNIEnv*, jclass) {
    Egl& e = egl();
    if (e.context != EGL_NO_CONTEXT) eglDestroyContext(e.display, e.context);
    e.context = EGL_NO_CONTEXT;
}

JNIEXPORT void JNICALL Java_com_lagunella_harness_HarnessNative_finish(JNIEnv*, jclass) {
    glFinish();
}

// The surface as last drawn, RGBA8, bottom row first.
JNIEXPORT jbyteArray JNICALL Java_com_lagunella_harness_HarnessNative_readPixels(JNIEnv* env, jclass) {
    Egl& e = egl();
    // Four bytes a pixel: a surface of 4 by 2 needs 32 bytes.
    std::vector<std::uint8_t> rgba(std::size_t(e.width) * std::size_t(e.height) * 4);
    glFinish();
    // Drawing to a render texture may have left another framebuffer bound; 0 is the pbuffer.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Rows must come tightly packed to fit the buffer. With an alignment of 8, for example, rows
    // of 3 pixels would take 16 bytes instead of 12 and run past its end.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, e.width, e.height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    return bytesOf(env, rgba);
}

// The texels of the shown screen's render texture named `name` (the make-up room's "canvas"), or null.
JNIEXPORT jbyteArray JNICALL Java_com_lagunella_harness_HarnessNative_targetTexels(JNIEnv* env, jclass,
                                                                                   jstring name) {
    engine::Scene* shown = engine::Director::instance().shownScene();
    // The cast gives null both when no node has the name and when the node found is not a render
    // texture, so one test covers both.
    auto* target = shown ? dynamic_cast<engine::RenderTexture*>(findNode(shown, text(env, name))) : nullptr;
    engine::RenderDevice* device = engine::RenderDevice::current();
    if (!target || !target->texture() || !device) return nullptr;
    // Flushed before reading, so that drawing still queued in the renderer is in the texels.
    engine::Director::instance().renderer().flush();
    std::vector<std::uint8_t> rgba;
    if (!device->readTarget(*target->texture(), rgba)) return nullptr;
    return bytesOf(env, rgba);
}

JNIEXPORT void JNICALL Java_com_lagunella_harness_HarnessNative_recordAudio(JNIEnv* env, jclass, jstring op,
                                                                            jstring file, jboolean loop,
                                                                            jfloat pitch, jfloat pan,
                                                                            jfloat gain, jfloat volume) {
    engine::audio::recording::AudioCall call;
    // Stamped with the director's clock at the moment of recording, the clock directorTime
    // returns, so the two can be compared.
    call.time = engine::Director::instance().time();
    call.op = text(env, op);
    call.file = text(env, file);
    call.loop = loop;
    call.pitch = pitch;
    call.pan = pan;
    call.gain = gain;
    call.volume = volume;
    audioCalls().push_back(call);
}

JNIEXPORT void JNICALL Java_com_lagunella_harness_HarnessNative_recordBridge(JNIEnv* env, jclass, jstring op,
                                                                             jint kind, jobjectArray texts) {
    shell::BridgeCall call;
    call.time = engine::Director::instance().time();
    call.op = text(env, op);
    call.kind = kind;
    // A null array gives a call without texts, and a null element becomes "" and keeps its place.
    for (jsize i = 0; texts && i < env->GetArrayLength(texts); ++i) {
        auto item = static_cast<jstring>(env->GetObjectArrayElement(texts, i));
        call.texts.push_back(text(env, item));
        // Local references otherwise last until the native method returns, and a long array could
        // use up the JVM's table of them.
        env->DeleteLocalRef(item);
    }
    bridgeCalls().push_back(call);
}

// Goes into the same list as recordBridge's calls, so their order is kept. It notes the picture's
// size and byte count, not its bytes.
JNIEXPORT void JNICALL Java_com_lagunella_harness_HarnessNative_recordPicture(JNIEnv*, jclass, jint bytes,
                                                                              jint width, jint height) {
    shell::BridgeCall call;
    call.time = engine::Director::instance().time();
    call.op = "savePicture";
    call.width = width;
    call.height = height;
    call.bytes = std::size_t(bytes);
    bridgeCalls().push_back(call);
}

// The last recorded audio operation's name, or "" when there is none.
JNIEXPORT jstring JNICALL Java_com_lagunella_harness_HarnessNative_lastAudioOp(JNIEnv* env, jclass) {
    // back() on an empty vector is undefined, hence the test first.
    return env->NewStringUTF(audioCalls().empty() ? "" : audioCalls().back().op.c_str());
}

// Every line of the system log so far, as "tag: text".
JNIEXPORT jobjectArray JNICALL Java_com_lagunella_harness_HarnessNative_logLines(JNIEnv* env, jclass) {
    const auto& lines = standin::systemLog();
    // If the array cannot be made, the loop is skipped and null is returned.
    jobjectArray array =
        env->NewObjectArray(jsize(lines.size()), env->FindClass("java/lang/String"), nullptr);
    for (std::size_t i = 0; array && i < lines.size(); ++i) {
        jstring line = env->NewStringUTF((lines[i].tag + ": " + lines[i].text).c_str());
        env->SetObjectArrayElement(array, jsize(i), line);
        env->DeleteLocalRef(line);
    }
    return array;
}

// The dump as lagunella-run writes it; the log is the game's own (the system log's "lagunella" tag).
JNIEXPORT jboolean JNICALL Java_com_lagunella_harness_HarnessNative_writeDump(JNIEnv* env, jclass,
                                                                              jstring path) {
    std::vector<std::string> log;
    for (const auto& line : standin::systemLog()) {
        if (line.tag == "lagunella") log.push_back(line.text);
    }
    // Keeps the last kDumpTail lines and counts those before them. If the limit were 3, a log of 5
    // lines would give earlier = 2 and keep the last three. Comparing before subtracting matters
    // because the sizes are unsigned and would wrap for a short log.
    std::size_t earlier = log.size() > dump::kDumpTail ? log.size() - dump::kDumpTail : 0;
    std::vector<std::string> tail(log.begin() + std::ptrdiff_t(earlier), log.end());
    dump::DumpSources sources{engine::Director::instance().visibleSize(), audioCalls(), bridgeCalls(), tail,
                              earlier};
    return dump::writeJson(text(env, path), dump::makeDump(sources)) ? JNI_TRUE : JNI_FALSE;
}

// Gives "" while no screen is shown, so the caller gets no null for that.
JNIEXPORT jstring JNICALL Java_com_lagunella_harness_HarnessNative_screenName(JNIEnv* env, jclass) {
    shell::Screen* shown = dump::shownScreen();
    return env->NewStringUTF(shown ? dump::className(*shown).c_str() : "");
}

JNIEXPORT jboolean JNICALL Java_com_lagunella_harness_HarnessNative_isFading(JNIEnv*, jclass) {
    return engine::Director::instance().isFading() ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT jdouble JNICALL Java_com_lagunella_harness_HarnessNative_directorTime(JNIEnv*, jclass) {
    return engine::Director::instance().time();
}

// Width first, then height, in the director's units, which need not be the surface's pixels.
JNIEXPORT jfloatArray JNICALL Java_com_lagunella_harness_HarnessNative_visibleSize(JNIEnv* env, jclass) {
    engine::Size size = engine::Director::instance().visibleSize();
    const jfloat values[2] = {size.width, size.height};
    jfloatArray array = env->NewFloatArray(2);
    if (array) env->SetFloatArrayRegion(array, 0, 2, values);
    return array;
}

// The script played on the headless stage (lagunella-run's stage, GLES2 on Mesa) with a frame
// drawn at every step, as the Android path draws them; then `paintFrames` frames of painting back
// and forth over the left cheek, and `boots` more boots. Returns the milliseconds of each boot to
// its first drawn title frame, then of each painting frame.
JNIEXPORT jdoubleArray JNICALL Java_com_lagunella_harness_HarnessNative_stageFigures(
    JNIEnv* env, jclass, jstring scriptPath, jint width, jint height, jint paintFrames, jint boots) {
    // A script that cannot be loaded gives null, before any stage is made.
    runner::Script script = runner::loadScript(text(env, scriptPath));
    if (!script.ok()) return nullptr;
    runner::GameStageOptions options;
    options.visibleSize = engine::Size(float(width), float(height));
    options.graphics = true;
    std::vector<double> bootMs, paintMs;
    {
        // The inner block ends this game before the boots below are timed, so that they do not run
        // beside it.
        runner::GameStage game(options);
        stageFrame(game);
        engine::testing::Stage& stage = game.stage();
        const double interval = engine::Director::instance().animationInterval();
        bool design = false;
        bool first = true;  // the first frame drawn above is the first of the script's first wait
        // Reads the mode at the time of the call: script positions count as design coordinates
        // once a Coords command has asked for them, and are passed on as they are until then.
        auto at = [&](float x, float y) { return design ? stage.design(x, y) : engine::Vec2(x, y); };
        for (const runner::Command& c : script.commands) {
            using Kind = runner::Command::Kind;
            switch (c.kind) {
                case Kind::Coords:
                    design = c.design;
                    // Skips the end of the loop body, so a Coords command before the first wait
                    // does not use up that wait's credit for the frame already drawn.
                    continue;
                case Kind::Wait: {
                    // Seconds to whole frames: at an interval of 1/60, a wait of 0.5 is 30 frames,
                    // or 29 if it is the script's first command apart from Coords. A first wait of
                    // 0 gives -1, and the loop below then draws nothing.
                    int frames = int(std::lround(c.numbers[0] / interval)) - (first ? 1 : 0);
                    for (int i = 0; i < frames; ++i) stageFrame(game);
                    break;
                }
                case Kind::Tap:
                    // Press and release get a frame each, so the game steps once with the finger
                    // down.
                    stage.down(0, at(c.numbers[0], c.numbers[1]));
                    stageFrame(game);
                    stage.up(0, at(c.numbers[0], c.numbers[1]));
                    stageFrame(game);
                    break;
                case Kind::Drag: {
                    engine::Vec2 from = at(c.numbers[0], c.numbers[1]), to = at(c.numbers[2], c.numbers[3]);
                    stage.down(0, from);
                    stageFrame(game);
                    // Starts at 1 because the press was already at the start point. With 4 steps
                    // the moves land at 1/4, 1/2, 3/4 and the end; with 0 steps there is no move
                    // and no division.
                    for (int i = 1; i <= c.steps; ++i) {
                        stage.move(0, from + (to - from) * (float(i) / float(c.steps)));
                        stageFrame(game);
                    }
                    stage.up(0, to);
                    stageFrame(game);
                    break;
                }
                case Kind::Background:
                    // No frame is drawn for going to the background or coming back; the next wait
                    // or touch draws again.
                    stage.background();
                    break;
                case Kind::Foreground:
                    stage.foreground();
                    break;
                default:
                    break;  // dumps and single touch events: not in the figures' script
            }
            first = false;
        }
        // Painting: a finger going back and forth over the cheek, each move one timed frame.
        engine::Vec2 left = stage.design(440.0f, 140.0f), right = stage.design(610.0f, 140.0f);
        stage.down(0, left);
        stageFrame(game);
        for (int i = 0; i < paintFrames; ++i) {
            // Each pass takes 20 frames: i = 0 gives 0 and i = 19 gives 1. Odd passes are
            // mirrored, so i = 20 gives 1 again and i = 39 gives 0. The finger thus turns round
            // without a jump, resting for one frame at each end.
            float share = float(i % 20) / 19.0f;
            if ((i / 20) % 2 == 1) share = 1.0f - share;
            // The clock starts before the move, so the figure includes the game's handling of the
            // touch as well as the step and the drawing. The press and release frames around the
            // loop are not timed.
            auto start = std::chrono::steady_clock::now();
            stage.move(0, left + (right - left) * share);
            stageFrame(game);
            paintMs.push_back(millisecondsSince(start));
        }
        stage.up(0, left);
        stageFrame(game);
    }
    for (int i = 0; i < boots; ++i) {
        // Started before the stage is built, so the figure covers construction and the first
        // frame. The time is taken while the game still exists, which leaves its teardown at the
        // end of the turn out of the figure.
        auto start = std::chrono::steady_clock::now();
        runner::GameStage game(options);
        stageFrame(game);
        bootMs.push_back(millisecondsSince(start));
    }
    // The caller splits the array by the counts it passed: with 3 boots and 40 painting frames,
    // indexes 0 to 2 are boots and 3 to 42 are painting.
    std::vector<double> figures = bootMs;
    figures.insert(figures.end(), paintMs.begin(), paintMs.end());
    jdoubleArray array = env->NewDoubleArray(jsize(figures.size()));
    if (array) env->SetDoubleArrayRegion(array, 0, jsize(figures.size()), figures.data());
    return array;
}

}  // extern "C"
