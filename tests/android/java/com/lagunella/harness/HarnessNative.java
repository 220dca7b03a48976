package com.lagunella.harness;

/** What the harness's native side offers besides the game's own entry points (HarnessNative.cpp). */
public final class HarnessNative {
    private HarnessNative() {}

    // The GL thread's EGL context and window surface, as a GLSurfaceView would make them.
    public static native boolean makeContext();
    public static native boolean makeSurface(int width, int height);
    public static native void dropSurface();
    public static native void dropContext();
    public static native void finish();
    public static native byte[] readPixels();
    public static native byte[] targetTexels(String name);

    // The recording stand-ins' calls, kept with the game's clock for the dump.
    public static native void recordAudio(String op, String file, boolean loop, float pitch, float pan, float gain,
                                          float volume);
    public static native void recordBridge(String op, int kind, String[] texts);
    public static native void recordPicture(int bytes, int width, int height);
    public static native String lastAudioOp();

    // What the game shows and did.
    public static native String[] logLines();
    public static native boolean writeDump(String path);
    public static native String screenName();
    public static native boolean isFading();
    public static native double directorTime();
    public static native float[] visibleSize();

    // The same script on the headless stage, then painting and boots: each boot's ms to its first
    // title frame, then each painting frame's ms.
    public static native double[] stageFigures(String script, int width, int height, int paintFrames, int boots);
}
