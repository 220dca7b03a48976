package com.lagunella.harness;

import com.lagunella.dressup.GameNative;
import com.lagunella.dressup.PointerEvents;

import java.util.Arrays;

/** The activity's motion-event rule, case by case: which pointers each action tells the game about. */
final class PointerEventsCheck {
    private PointerEventsCheck() {}

    static void run() {
        int[] ids = {4, 7, 9};
        float[] xs = {10, 20, 30};
        float[] ys = {11, 21, 31};
        Object[][] cases = {
            // action, index, expected phase, expected ids (null: no batch)
            {PointerEvents.ACTION_DOWN, 0, GameNative.TOUCH_BEGAN, new int[] {4}},
            {PointerEvents.ACTION_POINTER_DOWN, 2, GameNative.TOUCH_BEGAN, new int[] {9}},
            {PointerEvents.ACTION_MOVE, 0, GameNative.TOUCH_MOVED, new int[] {4, 7, 9}},
            {PointerEvents.ACTION_POINTER_UP, 1, GameNative.TOUCH_ENDED, new int[] {7}},
            {PointerEvents.ACTION_UP, 0, GameNative.TOUCH_ENDED, new int[] {4}},
            {PointerEvents.ACTION_CANCEL, 0, GameNative.TOUCH_CANCELLED, new int[] {4, 7, 9}},
            {7 /* hover move */, 0, -1, null},
            {PointerEvents.ACTION_POINTER_DOWN, 3 /* past the pointers */, -1, null},
        };
        for (Object[] c : cases) {
            PointerEvents.Batch batch = PointerEvents.translate((int) c[0], (int) c[1], ids, xs, ys);
            String what = "motion action " + c[0] + " at index " + c[1];
            if (c[3] == null) {
                Harness.check(batch == null, what + " tells the game nothing");
                continue;
            }
            Harness.check(batch != null && batch.phase == (int) c[2] && Arrays.equals(batch.ids, (int[]) c[3]),
                          what + " is phase " + c[2] + " for " + Arrays.toString((int[]) c[3]));
            if (batch != null && batch.ids.length == 1) {
                int index = (int) c[1];
                Harness.check(batch.xs[0] == xs[index] && batch.ys[0] == ys[index], what + " carries its own position");
            }
        }
    }
}
