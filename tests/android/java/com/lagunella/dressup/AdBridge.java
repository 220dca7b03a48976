package com.lagunella.dressup;

import com.lagunella.harness.HarnessNative;

/**
 * Stands in for the app's AdBridge: the static methods the game's JNI bridge calls, with the same
 * signatures, recording each call with the game's clock instead of logging and sharing.
 */
public final class AdBridge {
    private AdBridge() {}

    public static void showBanner(int kind) {
        HarnessNative.recordBridge("showBanner", kind, new String[0]);
    }

    public static void hideBanner() {
        HarnessNative.recordBridge("hideBanner", 0, new String[0]);
    }

    public static void showFullScreenAd() {
        HarnessNative.recordBridge("showFullScreenAd", 0, new String[0]);
    }

    public static void savePicture(byte[] png, int width, int height) {
        HarnessNative.recordPicture(png.length, width, height);
    }

    public static void share(String title, String link, String description, String caption, String picture) {
        HarnessNative.recordBridge("share", 0, new String[] {title, link, description, caption, picture});
    }
}
