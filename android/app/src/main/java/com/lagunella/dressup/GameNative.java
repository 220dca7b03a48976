package com.lagunella.dressup;

/**
 * The game's native library, liblagunella.so, as the activity calls it (engine/platform/android).
 * Every method must be called on the GL thread of the activity's surface view, one at a time: the
 * activity hands touches and lifecycle there with queueEvent. Plain Java (no android.* class), so
 * the host's JVM harness calls the very same declarations.
 */
public final class GameNative {
    /** What a pointer did, as nativeTouches is told. */
    public static final int TOUCH_BEGAN = 0;
    public static final int TOUCH_MOVED = 1;
    public static final int TOUCH_ENDED = 2;
    public static final int TOUCH_CANCELLED = 3;

    private GameNative() {}

    /**
     * Makes the game (once per process), reads assets through `assetManager` (the activity's
     * android.content.res.AssetManager) and returns the GL attributes for the EGL config: red,
     * green, blue, alpha, depth and stencil bits.
     */
    public static native int[] nativeInit(Object activity, Object assetManager);

    /** A GL context is current (new, or the same one with a new surface). */
    public static native void nativeSurfaceCreated();

    /** The surface's size in pixels; the first call starts the game at that size. */
    public static native void nativeSurfaceChanged(int width, int height);

    /** One frame callback: the frames due by `frameTimeNanos` (System.nanoTime) run, then one draw. */
    public static native void nativeDrawFrame(long frameTimeNanos);

    /** Pointers that did `phase` together: ids, and positions in surface pixels from the top left. */
    public static native void nativeTouches(int phase, int[] ids, float[] xs, float[] ys);

    public static native void nativePause();

    public static native void nativeResume();

    /** The back key: true when the game took it; false means leave the app. */
    public static native boolean nativeBackKey();

    public static native void nativeLowMemory();

    /** The surface is going, and the GL context with it; called while the context still works. */
    public static native void nativeSurfaceDestroyed();

    /** The activity is destroyed: the game stops (the process may start it again later). */
    public static native void nativeDestroy();
}
