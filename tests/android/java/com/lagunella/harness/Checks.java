package com.lagunella.harness;

import com.lagunella.dressup.GameNative;

import java.util.Arrays;

/**
 * The activity's moments beyond the script, played after it in the make-up room with the blush
 * painted: each check names what the game must do.
 */
final class Checks {
    private Checks() {}

    private static int count(String line) {
        int n = 0;
        for (String l : HarnessNative.logLines()) if (l.equals(line)) ++n;
        return n;
    }

    private static boolean anyAlphaBelow255(byte[] rgba) {
        for (int i = 3; i < rgba.length; i += 4) if ((rgba[i] & 0xff) != 255) return true;
        return false;
    }

    private static void settle(Activity activity) {
        activity.frames(75);  // past a 1-second fade
    }

    static void run(Activity activity, String assets) {
        Harness.check(HarnessNative.screenName().equals("MakeUp_View"), "the script ends in the make-up room");

        // A second finger: both pointers are touches of their own, each move logged at its place.
        activity.down(0, 300, 400);
        activity.down(1, 700, 400);
        activity.frame();
        activity.move(0, 310, 410);
        activity.move(1, 710, 420);
        activity.frame();
        activity.up(1, 710, 420);
        activity.up(0, 310, 410);
        activity.frame();
        Harness.check(count("lagunella: POSX====310,POSY====410") == 1, "the first finger's move is logged once");
        Harness.check(count("lagunella: POSX====710,POSY====420") == 1, "the second finger's move is logged once");

        // The surface destroyed and made again: the painting in the canvas survives texel for texel.
        activity.frame();
        byte[] canvas = HarnessNative.targetTexels("canvas");
        byte[] screen = HarnessNative.readPixels();
        Harness.check(canvas != null && anyAlphaBelow255(canvas), "the canvas holds the painted blush");
        activity.loseSurface();
        Harness.check(count("lagunella: android: GL context lost with the surface; render targets kept in memory") == 1,
                      "the surface's loss is the context's, announced");
        Harness.check(activity.surface(activity.width, activity.height), "a new context and surface");
        Harness.check(count("lagunella: android: GL context restored") == 1, "the next surface restores the context");
        activity.frame();
        byte[] canvasAfter = HarnessNative.targetTexels("canvas");
        Harness.check(canvas != null && Arrays.equals(canvas, canvasAfter), "the canvas is the same texel for texel");
        Harness.check(Arrays.equals(screen, HarnessNative.readPixels()), "the room looks the same pixel for pixel");

        // Pause and resume: the frame loop and the music stop and start; the time away is not caught up.
        activity.pause();
        Harness.check(HarnessNative.lastAudioOp().equals("pauseMusic"), "pausing pauses the music");
        double before = HarnessNative.directorTime();
        activity.frames(30);
        Harness.check(HarnessNative.directorTime() == before, "no frame runs while paused");
        activity.resume(10.0);
        Harness.check(HarnessNative.lastAudioOp().equals("resumeMusic"), "resuming resumes the music");
        activity.frame();
        Harness.check(Math.abs(HarnessNative.directorTime() - before - Activity.INTERVAL) < 1e-9,
                      "the first frame after ten seconds away is one frame");

        // A surface of another size: the visible size stays, the frame is stretched over it.
        float[] visible = HarnessNative.visibleSize();
        activity.resize(1280, 720);
        activity.frame();
        Harness.check(Arrays.equals(HarnessNative.visibleSize(), visible), "a resized surface keeps the visible size");

        // The back key: the way back of each screen, ignored during a fade, and out from the title.
        String[][] road = {{"MakeUp_View", "Map_View"}, {"Map_View", "Level_Screen"}, {"Level_Screen", "HelloWorld"}};
        for (String[] step : road) {
            Harness.check(HarnessNative.screenName().equals(step[0]), "back starts from " + step[0]);
            Harness.check(GameNative.nativeBackKey(), "back is taken on " + step[0]);
            activity.frames(10);
            Harness.check(GameNative.nativeBackKey(), "back during the fade is taken and ignored");
            settle(activity);
            Harness.check(HarnessNative.screenName().equals(step[1]), "back on " + step[0] + " leads to " + step[1]);
        }
        Harness.check(!GameNative.nativeBackKey(), "back on the title leaves the app");
        settle(activity);
        Harness.check(HarnessNative.screenName().equals("HelloWorld"), "leaving is the activity's: the title stays");

        // Low memory: unused textures dropped, the game goes on drawing.
        GameNative.nativeLowMemory();
        activity.frame();
        Harness.check(count("lagunella: android: low memory: unused textures dropped") == 1, "low memory is logged");

        // A tap on the resized surface lands where it is drawn: play on the title.
        activity.frames(180);
        float[] play = {765.0f * visible[0] / 1024.0f, 219.0f * visible[1] / 768.0f};
        activity.down(0, play[0], play[1]);
        activity.frame();
        activity.up(0, play[0], play[1]);
        settle(activity);
        Harness.check(HarnessNative.screenName().equals("Level_Screen"), "play tapped on a 1280x720 surface");

        // The activity destroyed and made again in the same process: one application object.
        activity.destroy();
        activity.create(assets);
        Harness.check(activity.surface(activity.width, activity.height), "the next activity's surface");
        activity.frame();
        Harness.check(HarnessNative.screenName().equals("HelloWorld"), "the next activity starts on the title");
        Harness.check(count("main: lagunella_android_app_init") == 1, "the native entry ran once in the process");

        // An activity whose destroy never reached its GL thread (the view stopped first, its context
        // gone without a word): the next activity starts afresh all the same.
        activity.frames(200);
        HarnessNative.dropSurface();
        HarnessNative.dropContext();
        activity.create(assets);
        Harness.check(activity.surface(activity.width, activity.height), "the surface after a lost destroy");
        activity.frame();
        Harness.check(HarnessNative.screenName().equals("HelloWorld") && HarnessNative.directorTime() < 0.05,
                      "after a lost destroy the game starts again from its first frame");
    }
}
