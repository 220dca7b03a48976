package com.lagunella.dressup;

import com.lagunella.harness.HarnessNative;

/**
 * Stands in for the app's GameAudio (android/app/src/main/java/...): the same static methods with
 * the same signatures, which the native audio backend calls through JNI. Plays nothing; each call
 * is recorded with the game's clock, as the headless stage's recording audio does.
 */
public final class GameAudio {
    private static int nextId = 1;

    private GameAudio() {}

    public static void playMusic(String name, boolean loop) {
        HarnessNative.recordAudio("playMusic", name, loop, 1.0f, 0.0f, 1.0f, 1.0f);
    }

    public static void pauseMusic() {
        HarnessNative.recordAudio("pauseMusic", "", false, 1.0f, 0.0f, 1.0f, 1.0f);
    }

    public static void resumeMusic() {
        HarnessNative.recordAudio("resumeMusic", "", false, 1.0f, 0.0f, 1.0f, 1.0f);
    }

    public static void setMusicVolume(float volume) {
        HarnessNative.recordAudio("setMusicVolume", "", false, 1.0f, 0.0f, 1.0f, volume);
    }

    public static int playEffect(String name, boolean loop, float pitch, float pan, float gain) {
        HarnessNative.recordAudio("playEffect", name, loop, pitch, pan, gain, 1.0f);
        return nextId++;
    }

    public static void stopAllEffects() {
        HarnessNative.recordAudio("stopAllEffects", "", false, 1.0f, 0.0f, 1.0f, 1.0f);
    }
}
