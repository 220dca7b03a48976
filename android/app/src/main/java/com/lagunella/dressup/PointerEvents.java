package com.lagunella.dressup;

/**
 * Turns one Android motion event into the pointers the game is told about: a first finger down or
 * a further finger down is that one pointer beginning, a move is every pointer moving, a lift is
 * that one pointer ending, a cancel is every pointer cancelled. Plain Java: the activity passes
 * MotionEvent's numbers, the host harness passes its own, and both get the same batches.
 */
public final class PointerEvents {
    // MotionEvent's action numbers (part of Android's public API since level 1 and 5).
    public static final int ACTION_DOWN = 0;
    public static final int ACTION_UP = 1;
    public static final int ACTION_MOVE = 2;
    public static final int ACTION_CANCEL = 3;
    public static final int ACTION_POINTER_DOWN = 5;
    public static final int ACTION_POINTER_UP = 6;

    /** What to pass to GameNative.nativeTouches; the arrays are the batch's own. */
    public static final class Batch {
        public final int phase;
        public final int[] ids;
        public final float[] xs;
        public final float[] ys;

        Batch(int phase, int[] ids, float[] xs, float[] ys) {
            this.phase = phase;
            this.ids = ids;
            this.xs = xs;
            this.ys = ys;
        }
    }

    private PointerEvents() {}

    /**
     * The batch for an event with `actionMasked` and `actionIndex` (the pointer it is about, for
     * the down and up actions) over pointers `ids`, `xs`, `ys` (all the event's pointers, in its
     * order); null for an action the game does not take (hover, scroll...).
     */
    public static Batch translate(int actionMasked, int actionIndex, int[] ids, float[] xs, float[] ys) {
        switch (actionMasked) {
            case ACTION_DOWN:
            case ACTION_POINTER_DOWN:
                return one(GameNative.TOUCH_BEGAN, actionIndex, ids, xs, ys);
            case ACTION_UP:
            case ACTION_POINTER_UP:
                return one(GameNative.TOUCH_ENDED, actionIndex, ids, xs, ys);
            case ACTION_MOVE:
                return new Batch(GameNative.TOUCH_MOVED, ids.clone(), xs.clone(), ys.clone());
            case ACTION_CANCEL:
                return new Batch(GameNative.TOUCH_CANCELLED, ids.clone(), xs.clone(), ys.clone());
            default:
                return null;
        }
    }

    private static Batch one(int phase, int index, int[] ids, float[] xs, float[] ys) {
        if (index < 0 || index >= ids.length) return null;
        return new Batch(phase, new int[] {ids[index]}, new float[] {xs[index]}, new float[] {ys[index]});
    }
}
