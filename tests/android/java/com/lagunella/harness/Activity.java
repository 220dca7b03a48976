package com.lagunella.harness;

import com.lagunella.dressup.GameNative;
import com.lagunella.dressup.PointerEvents;

import java.util.ArrayList;
import java.util.LinkedHashMap;
import java.util.List;
import java.util.Map;

/**
 * Plays GameActivity's part on the host JVM, on one thread that is its GL thread: the EGL context
 * and surface a GLSurfaceView makes, the frame callbacks with a frame time (virtual: exactly one
 * frame interval apart), motion events through PointerEvents as the activity passes them, and the
 * lifecycle calls in the activity's order.
 */
final class Activity {
    static final double INTERVAL = 1.0 / 60.0;

    int width;
    int height;
    int[] attributes;
    private long frames;        // frame callbacks so far: the frame time is frames intervals
    private long skippedNanos;  // time the activity spent paused
    private boolean paused;
    private final Map<Integer, float[]> pointers = new LinkedHashMap<>();  // pointer id -> pixels, as down

    void create(String assetsFolder) {
        attributes = GameNative.nativeInit(null, assetsFolder);
    }

    /** What the view's GL thread makes before it calls the renderer: a context and a surface. */
    boolean makeSurface(int w, int h) {
        if (!HarnessNative.makeContext() || !HarnessNative.makeSurface(w, h)) return false;
        width = w;
        height = h;
        return true;
    }

    /** The renderer's first two calls for a new surface. */
    void surfaceReady() {
        GameNative.nativeSurfaceCreated();
        GameNative.nativeSurfaceChanged(width, height);
    }

    boolean surface(int w, int h) {
        if (!makeSurface(w, h)) return false;
        surfaceReady();
        return true;
    }

    /** A new surface size with the same context (a resize, say). */
    void resize(int w, int h) {
        HarnessNative.dropSurface();
        HarnessNative.makeSurface(w, h);
        width = w;
        height = h;
        GameNative.nativeSurfaceChanged(w, h);
    }

    /** The surface goes, and the context with it, as when the app is put away. */
    void loseSurface() {
        GameNative.nativeSurfaceDestroyed();
        HarnessNative.dropSurface();
        HarnessNative.dropContext();
    }

    void frame() {
        if (paused) return;  // a paused GLSurfaceView draws nothing
        ++frames;
        GameNative.nativeDrawFrame(Math.round(frames * INTERVAL * 1e9) + skippedNanos);
    }

    void frames(int count) {
        for (int i = 0; i < count; ++i) frame();
    }

    void pause() {
        GameNative.nativePause();
        paused = true;
    }

    void resume(double secondsAway) {
        paused = false;
        skippedNanos += Math.round(secondsAway * 1e9);
        GameNative.nativeResume();
    }

    void destroy() {
        GameNative.nativeDestroy();
        HarnessNative.dropSurface();
        HarnessNative.dropContext();
        pointers.clear();
    }

    /** A screen point (origin bottom left) of the visible size as surface pixels (origin top left). */
    float[] pixels(float x, float y) {
        float[] visible = HarnessNative.visibleSize();
        return new float[] {x * (width / visible[0]), height - y * (height / visible[1])};
    }

    void down(int id, float x, float y) {
        pointers.put(id, pixels(x, y));
        send(pointers.size() == 1 ? PointerEvents.ACTION_DOWN : PointerEvents.ACTION_POINTER_DOWN, id);
    }

    void move(int id, float x, float y) {
        if (!pointers.containsKey(id)) return;
        pointers.put(id, pixels(x, y));
        send(PointerEvents.ACTION_MOVE, id);
    }

    void up(int id, float x, float y) {
        if (!pointers.containsKey(id)) return;
        pointers.put(id, pixels(x, y));
        send(pointers.size() == 1 ? PointerEvents.ACTION_UP : PointerEvents.ACTION_POINTER_UP, id);
        pointers.remove(id);
    }

    void cancel(int id, float x, float y) {
        if (!pointers.containsKey(id)) return;
        pointers.put(id, pixels(x, y));
        send(PointerEvents.ACTION_CANCEL, id);
        pointers.clear();  // a cancel ends the whole gesture
    }

    /** One motion event over every pointer down, about `id`, the way MotionEvent carries them. */
    private void send(int action, int id) {
        List<Integer> ids = new ArrayList<>(pointers.keySet());
        int[] idArray = new int[ids.size()];
        float[] xs = new float[ids.size()];
        float[] ys = new float[ids.size()];
        for (int i = 0; i < ids.size(); ++i) {
            idArray[i] = ids.get(i);
            xs[i] = pointers.get(ids.get(i))[0];
            ys[i] = pointers.get(ids.get(i))[1];
        }
        PointerEvents.Batch batch = PointerEvents.translate(action, ids.indexOf(id), idArray, xs, ys);
        if (batch != null) GameNative.nativeTouches(batch.phase, batch.ids, batch.xs, batch.ys);
    }
}
