package com.lagunella.harness;

import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Path;

/**
 * Plays a lagunella-run script through the activity: the same commands with the same frames (a
 * tap is down, a frame, up, a frame; a drag a frame after each event; a wait its whole frames), so
 * that the game goes through exactly what lagunella-run puts it through. The first frame, drawn as
 * the surface starts, is the first of the script's opening wait.
 */
final class ScriptPlayer {
    private final Activity activity;
    private final Path out;
    private boolean design;
    private boolean firstFrameDrawn = true;

    ScriptPlayer(Activity activity, Path out) {
        this.activity = activity;
        this.out = out;
    }

    void play(Path script) throws IOException {
        int number = 0;
        for (String raw : Files.readAllLines(script)) {
            ++number;
            String line = raw.replaceAll("#.*", "").trim();
            if (line.isEmpty()) continue;
            String[] w = line.split("\\s+");
            try {
                run(w);
            } catch (RuntimeException e) {
                throw new IOException(script + ": line " + number + ": " + raw + " (" + e + ")");
            }
        }
    }

    private float[] at(String x, String y) {
        float px = Float.parseFloat(x), py = Float.parseFloat(y);
        if (!design) return new float[] {px, py};
        float[] visible = HarnessNative.visibleSize();
        return new float[] {px * visible[0] / 1024.0f, py * visible[1] / 768.0f};
    }

    private void run(String[] w) throws IOException {
        switch (w[0]) {
            case "coords":
                design = w[1].equals("design");
                break;
            case "tap": {
                float[] p = at(w[1], w[2]);
                activity.down(0, p[0], p[1]);
                activity.frame();
                activity.up(0, p[0], p[1]);
                activity.frame();
                break;
            }
            case "down":
            case "move":
            case "up":
            case "cancel": {
                int id = Integer.parseInt(w[1]);
                float[] p = at(w[2], w[3]);
                if (w[0].equals("down")) activity.down(id, p[0], p[1]);
                if (w[0].equals("move")) activity.move(id, p[0], p[1]);
                if (w[0].equals("up")) activity.up(id, p[0], p[1]);
                if (w[0].equals("cancel")) activity.cancel(id, p[0], p[1]);
                activity.frame();
                break;
            }
            case "drag": {
                float[] from = at(w[1], w[2]);
                float[] to = at(w[3], w[4]);
                int steps = Integer.parseInt(w[5]);
                activity.down(0, from[0], from[1]);
                activity.frame();
                for (int i = 1; i <= steps; ++i) {
                    float share = (float) i / (float) steps;
                    activity.move(0, from[0] + (to[0] - from[0]) * share, from[1] + (to[1] - from[1]) * share);
                    activity.frame();
                }
                activity.up(0, to[0], to[1]);
                activity.frame();
                break;
            }
            case "wait": {
                long frames = Math.round(Double.parseDouble(w[1]) / Activity.INTERVAL);
                if (firstFrameDrawn) --frames;
                activity.frames((int) Math.max(0, frames));
                break;
            }
            case "background":
                activity.pause();
                break;
            case "foreground":
                activity.resume(0.0);
                break;
            case "dump":
                if (!HarnessNative.writeDump(out.resolve(w[1] + ".json").toString()))
                    throw new IOException("cannot write " + w[1] + ".json");
                break;
            default:
                throw new IllegalArgumentException("the harness does not play '" + w[0] + "'");
        }
        if (!w[0].equals("coords")) firstFrameDrawn = false;
    }
}
