package com.lagunella.dressup;

import android.app.Activity;
import android.content.ComponentCallbacks2;
import android.os.Bundle;
import android.view.MotionEvent;
import android.view.View;
import android.view.WindowManager;

/**
 * The one activity: a full-screen, landscape GL surface view on which the native game draws. It
 * only forwards: touches, lifecycle, the back key and low memory go to the GL thread, where
 * GameNative is called. The logic that needs no android.* class lives in GameNative and
 * PointerEvents, which the host harness compiles and drives too.
 */
public class GameActivity extends Activity {
    static {
        System.loadLibrary("lagunella");
    }

    private GameSurfaceView view;

    @Override
    protected void onCreate(Bundle savedInstanceState) {
        super.onCreate(savedInstanceState);
        getWindow().addFlags(WindowManager.LayoutParams.FLAG_KEEP_SCREEN_ON);
        GameAudio.attach(this);
        AdBridge.attach(this);
        int[] attributes = GameNative.nativeInit(this, getAssets());
        view = new GameSurfaceView(this, attributes);
        setContentView(view);
        hideSystemBars();
    }

    @Override
    public void onWindowFocusChanged(boolean hasFocus) {
        super.onWindowFocusChanged(hasFocus);
        if (hasFocus) hideSystemBars();
    }

    // Immersive full screen: the bars come back with a swipe and go again by themselves.
    @SuppressWarnings("deprecation")
    private void hideSystemBars() {
        getWindow().getDecorView().setSystemUiVisibility(View.SYSTEM_UI_FLAG_IMMERSIVE_STICKY
                | View.SYSTEM_UI_FLAG_FULLSCREEN | View.SYSTEM_UI_FLAG_HIDE_NAVIGATION
                | View.SYSTEM_UI_FLAG_LAYOUT_FULLSCREEN | View.SYSTEM_UI_FLAG_LAYOUT_HIDE_NAVIGATION
                | View.SYSTEM_UI_FLAG_LAYOUT_STABLE);
    }

    @Override
    protected void onPause() {
        view.queueEvent(GameNative::nativePause);
        view.onPause();
        GameAudio.pauseAll();
        super.onPause();
    }

    @Override
    protected void onResume() {
        super.onResume();
        view.onResume();
        view.queueEvent(GameNative::nativeResume);
    }

    @Override
    protected void onDestroy() {
        view.queueEvent(GameNative::nativeDestroy);
        GameAudio.release();
        super.onDestroy();
    }

    @Override
    public boolean onTouchEvent(MotionEvent event) {
        int count = event.getPointerCount();
        int[] ids = new int[count];
        float[] xs = new float[count];
        float[] ys = new float[count];
        for (int i = 0; i < count; ++i) {
            ids[i] = event.getPointerId(i);
            xs[i] = event.getX(i);
            ys[i] = event.getY(i);
        }
        final PointerEvents.Batch batch =
                PointerEvents.translate(event.getActionMasked(), event.getActionIndex(), ids, xs, ys);
        if (batch == null) return false;
        view.queueEvent(() -> GameNative.nativeTouches(batch.phase, batch.ids, batch.xs, batch.ys));
        return true;
    }

    // The back key acts like the shown screen's way back; where there is none (the title) it
    // leaves the app.
    @Override
    @SuppressWarnings("deprecation")
    public void onBackPressed() {
        view.queueEvent(() -> {
            if (!GameNative.nativeBackKey()) runOnUiThread(this::finish);
        });
    }

    @Override
    public void onTrimMemory(int level) {
        super.onTrimMemory(level);
        if (level >= ComponentCallbacks2.TRIM_MEMORY_RUNNING_LOW) view.queueEvent(GameNative::nativeLowMemory);
    }

    @Override
    public void onLowMemory() {
        super.onLowMemory();
        view.queueEvent(GameNative::nativeLowMemory);
    }
}
