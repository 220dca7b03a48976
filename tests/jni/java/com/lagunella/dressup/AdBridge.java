package com.lagunella.dressup;

// Stands in for the app's bridge class: records each call as one line so that the JNI test can
// read back what the game asked for. `throwNext` makes the next call throw.
public final class AdBridge {
    private static final StringBuilder calls = new StringBuilder();
    public static boolean throwNext = false;

    private static void record(String call) {
        calls.append(call).append('\n');
        if (throwNext) {
            throwNext = false;
            throw new IllegalStateException("ad service unavailable");
        }
    }

    public static void showBanner(int kind) { record("showBanner " + kind); }

    public static void hideBanner() { record("hideBanner"); }

    public static void showFullScreenAd() { record("showFullScreenAd"); }

    public static void share(String title, String link, String description, String caption, String picture) {
        record("share [" + title + "] [" + link + "] [" + description + "] [" + caption + "] [" + picture + "]");
    }

    public static void savePicture(byte[] png, int width, int height) {
        StringBuilder bytes = new StringBuilder();
        for (byte b : png) bytes.append(String.format(" %02x", b & 0xff));
        record("savePicture " + width + "x" + height + bytes);
    }

    public static String takeCalls() {
        String all = calls.toString();
        calls.setLength(0);
        return all;
    }
}
