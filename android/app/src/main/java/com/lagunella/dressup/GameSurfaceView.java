package com.lagunella.dressup;

import android.content.Context;
import android.opengl.GLSurfaceView;
import android.view.SurfaceHolder;

import javax.microedition.khronos.egl.EGLConfig;
import javax.microedition.khronos.opengles.GL10;

/**
 * The GL surface: an OpenGL ES 2 context with the game's attributes, kept across a pause where the
 * device allows it, and a renderer that calls the native game on the GL thread. When the surface
 * goes, the game is told first (on the GL thread, while the context still works) so that it can
 * keep what its render textures hold; the next surface restores everything.
 */
final class GameSurfaceView extends GLSurfaceView {
    GameSurfaceView(Context context, int[] attributes) {
        super(context);
        setEGLContextClientVersion(2);
        setEGLConfigChooser(attributes[0], attributes[1], attributes[2], attributes[3], attributes[4], attributes[5]);
        setPreserveEGLContextOnPause(true);
        setRenderer(new Renderer() {
            @Override
            public void onSurfaceCreated(GL10 unused, EGLConfig config) {
                GameNative.nativeSurfaceCreated();
            }

            @Override
            public void onSurfaceChanged(GL10 unused, int width, int height) {
                GameNative.nativeSurfaceChanged(width, height);
            }

            @Override
            public void onDrawFrame(GL10 unused) {
                GameNative.nativeDrawFrame(System.nanoTime());
            }
        });
        setRenderMode(RENDERMODE_CONTINUOUSLY);
    }

    @Override
    public void surfaceDestroyed(SurfaceHolder holder) {
        // Queued events run on the GL thread before it lets the surface and context go.
        queueEvent(GameNative::nativeSurfaceDestroyed);
        super.surfaceDestroyed(holder);
    }
}
