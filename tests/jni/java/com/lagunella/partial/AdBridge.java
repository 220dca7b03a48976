package com.lagunella.partial;

// A bridge class of an older app that has only the banner: the other calls find no method.
public final class AdBridge {
    public static int banners = 0;

    public static void showBanner(int kind) { banners += kind; }

    // Not static: the bridge must not take it for the static method it looks for.
    public void hideBanner() {}
}
