package com.lagunella.dressup;

import android.content.ContentProvider;
import android.content.ContentValues;
import android.content.Context;
import android.content.res.AssetFileDescriptor;
import android.database.Cursor;
import android.net.Uri;

import java.io.FileNotFoundException;
import java.io.IOException;

/**
 * Hands the poster picture from the APK's assets (or the last saved photo from the app's cache)
 * to the app the player shares with, read-only and only for the one share (the intent grants the
 * read). PNG assets are stored uncompressed in the APK, so the asset's own file descriptor is
 * passed on.
 */
public final class PosterProvider extends ContentProvider {
    static final String SAVED_PICTURE = "picture.png";  // the last saved photo, in the app's cache

    static java.io.File savedPicture(Context context) {
        return new java.io.File(context.getCacheDir(), SAVED_PICTURE);
    }

    static Uri uriFor(Context context, String picture) {
        return Uri.parse("content://" + context.getPackageName() + ".poster/" + Uri.encode(picture));
    }

    @Override
    public boolean onCreate() {
        return true;
    }

    @Override
    public AssetFileDescriptor openAssetFile(Uri uri, String mode) throws FileNotFoundException {
        String name = uri.getLastPathSegment();
        if (!"r".equals(mode) || name == null) throw new FileNotFoundException(uri.toString());
        if (name.equals(SAVED_PICTURE)) {
            return new AssetFileDescriptor(android.os.ParcelFileDescriptor.open(savedPicture(getContext()),
                    android.os.ParcelFileDescriptor.MODE_READ_ONLY), 0, AssetFileDescriptor.UNKNOWN_LENGTH);
        }
        if (!name.equals("poster.png")) throw new FileNotFoundException(uri.toString());
        try {
            return getContext().getAssets().openFd(name);
        } catch (IOException e) {
            throw new FileNotFoundException(name + ": " + e.getMessage());
        }
    }

    @Override
    public String getType(Uri uri) {
        return "image/png";
    }

    @Override
    public Cursor query(Uri uri, String[] projection, String selection, String[] selectionArgs, String sortOrder) {
        return null;
    }

    @Override
    public Uri insert(Uri uri, ContentValues values) {
        return null;
    }

    @Override
    public int delete(Uri uri, String selection, String[] selectionArgs) {
        return 0;
    }

    @Override
    public int update(Uri uri, ContentValues values, String selection, String[] selectionArgs) {
        return 0;
    }
}
