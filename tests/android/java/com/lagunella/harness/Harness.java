package com.lagunella.harness;

import com.lagunella.dressup.GameNative;
import com.lagunella.dressup.PointerEvents;

import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;

/**
 * The Android backend on the host JVM: loads the game's library (built for x86_64 against the
 * JDK's jni.h and the NDK's headers, with the OS stood in for) and plays the activity's part.
 *
 *   java -cp CLASSES com.lagunella.harness.Harness --library LIB --assets DIR --script FILE --out DIR
 *        [--size WxH] [--checks] [--figures]
 *
 * It plays the script (dumps land in OUT, in lagunella-run's format). --checks then goes on with
 * the activity's other moments: a second finger, pause and resume, the surface destroyed and made
 * again (the make-up canvas survives texel for texel), a resized surface, the back key up to the
 * title and out, low memory, the activity destroyed and started again. --figures prints the time
 * from surface created to the first title frame and the painting frames, beside the headless
 * stage's for the same script. Exit status 0, or 1 after a line per failed check.
 */
public final class Harness {
    private static final List<String> failures = new ArrayList<>();
    private static final int PAINT_FRAMES = 120;
    private static final int BOOTS = 5;

    private Harness() {}

    static void check(boolean ok, String what) {
        if (!ok) {
            failures.add(what);
            System.err.println("FAIL: " + what);
        }
    }

    public static void main(String[] args) throws Exception {
        String library = null, assets = null, script = null, out = null;
        int width = 1024, height = 768;
        boolean checks = false, figures = false;
        for (int i = 0; i < args.length; ++i) {
            switch (args[i]) {
                case "--library": library = args[++i]; break;
                case "--assets": assets = args[++i]; break;
                case "--script": script = args[++i]; break;
                case "--out": out = args[++i]; break;
                case "--size": {
                    String[] wh = args[++i].split("x");
                    width = Integer.parseInt(wh[0]);
                    height = Integer.parseInt(wh[1]);
                    break;
                }
                case "--checks": checks = true; break;
                case "--figures": figures = true; break;
                default: throw new IllegalArgumentException("unknown argument " + args[i]);
            }
        }
        System.load(library);
        Files.createDirectories(Paths.get(out));
        PointerEventsCheck.run();

        Activity activity = new Activity();
        activity.create(assets);
        check(Arrays.equals(activity.attributes, new int[] {8, 8, 8, 8, 24, 8}),
              "the EGL attributes are RGBA 8888, depth 24, stencil 8: " + Arrays.toString(activity.attributes));
        check(activity.makeSurface(width, height), "an EGL context and a " + width + "x" + height + " surface");
        long created = System.nanoTime();
        activity.surfaceReady();
        activity.frame();
        HarnessNative.finish();
        double firstFrameMs = (System.nanoTime() - created) / 1e6;
        check(HarnessNative.screenName().equals("HelloWorld"), "the first frame shows the title");

        ScriptPlayer player = new ScriptPlayer(activity, Paths.get(out));
        player.play(Paths.get(script));
        if (checks) Checks.run(activity, assets);
        if (figures) {
            double[] paint = paintFrames(activity, PAINT_FRAMES);
            double[] boots = new double[BOOTS];
            for (int i = 0; i < BOOTS; ++i) {
                activity.destroy();
                activity.create(assets);
                activity.makeSurface(width, height);
                long start = System.nanoTime();
                activity.surfaceReady();
                activity.frame();
                HarnessNative.finish();
                boots[i] = (System.nanoTime() - start) / 1e6;
            }
            activity.destroy();
            double[] stage = HarnessNative.stageFigures(script, width, height, PAINT_FRAMES, BOOTS);
            check(stage != null && stage.length == BOOTS + PAINT_FRAMES, "the stage plays the same script");
            if (stage != null && stage.length == BOOTS + PAINT_FRAMES) {
                double stageBoot = median(Arrays.copyOfRange(stage, 0, BOOTS));
                double stagePaint = median(Arrays.copyOfRange(stage, BOOTS, stage.length));
                double boot = median(boots);
                double painting = median(paint);
                System.out.printf("surface created to first title frame: android %.2f ms (the very first %.2f ms), "
                                  + "headless stage %.2f ms: ratio %.2f (medians of %d warm starts)%n",
                                  boot, firstFrameMs, stageBoot, boot / stageBoot, BOOTS);
                System.out.printf("make-up painting frame: android %.3f ms, headless stage %.3f ms: ratio %.2f "
                                  + "(medians of %d frames)%n", painting, stagePaint, painting / stagePaint, PAINT_FRAMES);
            }
        } else {
            activity.destroy();
        }
        if (!failures.isEmpty()) {
            System.err.println(failures.size() + " check(s) failed");
            System.exit(1);
        }
        System.out.println("harness: all checks passed");
    }

    /** A finger back and forth over the left cheek of the make-up room, each move one timed frame. */
    static double[] paintFrames(Activity activity, int count) {
        float[] visible = HarnessNative.visibleSize();
        float leftX = 440.0f * visible[0] / 1024.0f, rightX = 610.0f * visible[0] / 1024.0f;
        float y = 140.0f * visible[1] / 768.0f;
        double[] ms = new double[count];
        activity.down(0, leftX, y);
        activity.frame();
        for (int i = 0; i < count; ++i) {
            float share = (float) (i % 20) / 19.0f;
            if ((i / 20) % 2 == 1) share = 1.0f - share;
            long start = System.nanoTime();
            activity.move(0, leftX + (rightX - leftX) * share, y);
            activity.frame();
            HarnessNative.finish();
            ms[i] = (System.nanoTime() - start) / 1e6;
        }
        activity.up(0, leftX, y);
        activity.frame();
        return ms;
    }

    static double median(double[] values) {
        double[] sorted = values.clone();
        Arrays.sort(sorted);
        return sorted.length == 0 ? 0.0 : sorted[sorted.length / 2];
    }
}
