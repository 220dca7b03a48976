package com.lagunella.dressup;

import android.app.Activity;
import android.content.Intent;
import android.net.Uri;
import android.util.Log;

/**
 * The ad-and-share bridge's Java side: the static methods the game calls through JNI
 * (src/shell/bridge/JniBridge), all returning nothing and never throwing back into the game.
 *
 * Ads: this build carries no ad SDK, so the three ad calls only log. To show ads, plug a
 * families-policy certified ad SDK (one that is certified for Google Play's Families Policy and
 * serves only child-directed, non-personalised ads) in at the three places marked AD SDK below,
 * add its dependency to app/build.gradle and the permissions it documents to the manifest.
 *
 * Share: an ACTION_SEND chooser with the poster picture from the APK's assets (PosterProvider),
 * the title and the link as text. Save this picture: the photo's PNG is written to the app's cache
 * and offered the same way, so the player saves it where the chooser offers (photos, files); no
 * storage permission is needed for that.
 */
public final class AdBridge {
    private static final String TAG = "lagunella";
    private static Activity activity;

    private AdBridge() {}

    static synchronized void attach(Activity current) {
        activity = current;
    }

    public static void showBanner(int kind) {
        Log.i(TAG, "bridge: showBanner " + kind);  // AD SDK: show the banner (kind 1, the title's) here
    }

    public static void hideBanner() {
        Log.i(TAG, "bridge: hideBanner");  // AD SDK: hide the banner here
    }

    public static void showFullScreenAd() {
        Log.i(TAG, "bridge: showFullScreenAd");  // AD SDK: show an interstitial here, if one is loaded
    }

    public static void savePicture(byte[] png, int width, int height) {
        Log.i(TAG, "bridge: savePicture " + width + "x" + height + ", " + png.length + " bytes");
        final Activity current;
        synchronized (AdBridge.class) {
            current = activity;
        }
        if (current == null) return;
        try (java.io.FileOutputStream file = new java.io.FileOutputStream(PosterProvider.savedPicture(current))) {
            file.write(png);
        } catch (java.io.IOException e) {
            Log.w(TAG, "bridge: the picture cannot be kept (" + e.getMessage() + ")");
            return;
        }
        offer(current, "image/png", PosterProvider.uriFor(current, PosterProvider.SAVED_PICTURE), "Lagunella", "");
    }

    public static void share(String title, String link, String description, String caption, String picture) {
        Log.i(TAG, "bridge: share " + title + " " + link + " " + picture);
        final Activity current;
        synchronized (AdBridge.class) {
            current = activity;
        }
        if (current == null) return;
        offer(current, "image/png", PosterProvider.uriFor(current, picture), title, link.isEmpty() ? title : title + " " + link);
    }

    private static void offer(Activity current, String type, Uri picture, String title, String text) {
        current.runOnUiThread(() -> {
            Intent send = new Intent(Intent.ACTION_SEND);
            send.setType(type);
            send.putExtra(Intent.EXTRA_SUBJECT, title);
            if (!text.isEmpty()) send.putExtra(Intent.EXTRA_TEXT, text);
            send.putExtra(Intent.EXTRA_STREAM, picture);
            send.addFlags(Intent.FLAG_GRANT_READ_URI_PERMISSION);
            try {
                current.startActivity(Intent.createChooser(send, title));
            } catch (Exception e) {
                Log.w(TAG, "bridge: no app to share with (" + e.getMessage() + ")");
            }
        });
    }
}
