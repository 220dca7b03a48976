package com.lagunella.dressup;

import android.content.Context;
import android.content.res.AssetFileDescriptor;
import android.media.AudioAttributes;
import android.media.MediaPlayer;
import android.media.SoundPool;
import android.util.Log;

import java.util.ArrayList;
import java.util.HashMap;
import java.util.List;
import java.util.Map;

/**
 * The game's sound through Android's media classes, called by the native audio backend
 * (engine/audio/android/JavaAudioBackend) with these exact static signatures: one music track on a
 * MediaPlayer, effects on a SoundPool, both read by name from the APK's assets. Nothing here may
 * fail loudly: a sound that cannot be played is logged and stays silent.
 */
public final class GameAudio {
    private static final String TAG = "lagunella";
    private static final int MAX_STREAMS = 8;

    private static Context context;
    private static MediaPlayer music;
    private static float musicVolume = 1.0f;
    private static SoundPool effects;
    private static final Map<String, Integer> loaded = new HashMap<>();
    private static final Map<Integer, List<float[]>> waiting = new HashMap<>();  // sound -> plays asked before it loaded
    private static final List<Integer> streams = new ArrayList<>();
    private static int nextId = 1;

    private GameAudio() {}

    static synchronized void attach(Context activity) {
        context = activity.getApplicationContext();
        if (effects != null) return;
        AudioAttributes game = new AudioAttributes.Builder().setUsage(AudioAttributes.USAGE_GAME)
                .setContentType(AudioAttributes.CONTENT_TYPE_SONIFICATION).build();
        effects = new SoundPool.Builder().setMaxStreams(MAX_STREAMS).setAudioAttributes(game).build();
        effects.setOnLoadCompleteListener((pool, sound, status) -> {
            synchronized (GameAudio.class) {
                List<float[]> plays = waiting.remove(sound);
                if (status != 0 || plays == null) return;
                for (float[] p : plays) start(sound, p[0] != 0.0f, p[1], p[2], p[3]);
            }
        });
    }

    static synchronized void pauseAll() {
        if (effects != null) effects.autoPause();
    }

    static synchronized void release() {
        if (music != null) music.release();
        music = null;
        if (effects != null) effects.release();
        effects = null;
        loaded.clear();
        waiting.clear();
        streams.clear();
    }

    public static synchronized void playMusic(String name, boolean loop) {
        if (context == null) return;
        if (music != null) music.release();
        music = new MediaPlayer();
        try (AssetFileDescriptor file = context.getAssets().openFd(name)) {
            music.setDataSource(file.getFileDescriptor(), file.getStartOffset(), file.getLength());
            music.setLooping(loop);
            music.setVolume(musicVolume, musicVolume);
            music.prepare();
            music.start();
        } catch (Exception e) {
            Log.w(TAG, name + ": cannot be played (" + e.getMessage() + ")");
            music.release();
            music = null;
        }
    }

    public static synchronized void pauseMusic() {
        if (music != null && music.isPlaying()) music.pause();
    }

    public static synchronized void resumeMusic() {
        if (effects != null) effects.autoResume();
        if (music != null && !music.isPlaying()) music.start();
    }

    public static synchronized void setMusicVolume(float volume) {
        musicVolume = volume;
        if (music != null) music.setVolume(volume, volume);
    }

    /** Returns a positive id, or 0 when the effect cannot play. */
    public static synchronized int playEffect(String name, boolean loop, float pitch, float pan, float gain) {
        if (context == null || effects == null) return 0;
        Integer sound = loaded.get(name);
        if (sound == null) {
            try (AssetFileDescriptor file = context.getAssets().openFd(name)) {
                sound = effects.load(file, 1);
            } catch (Exception e) {
                Log.w(TAG, name + ": cannot be played (" + e.getMessage() + ")");
                return 0;
            }
            loaded.put(name, sound);
            waiting.computeIfAbsent(sound, s -> new ArrayList<>()).add(new float[] {loop ? 1 : 0, pitch, pan, gain});
            return nextId++;
        }
        if (waiting.containsKey(sound)) {
            waiting.get(sound).add(new float[] {loop ? 1 : 0, pitch, pan, gain});
            return nextId++;
        }
        return start(sound, loop, pitch, pan, gain) != 0 ? nextId++ : 0;
    }

    public static synchronized void stopAllEffects() {
        if (effects == null) return;
        for (int stream : streams) effects.stop(stream);
        streams.clear();
        waiting.clear();
    }

    private static int start(int sound, boolean loop, float pitch, float pan, float gain) {
        // Pan -1..1 as the two channels' volumes; SoundPool's rate is the pitch, 0.5..2.
        float left = gain * (pan > 0.0f ? 1.0f - pan : 1.0f);
        float right = gain * (pan < 0.0f ? 1.0f + pan : 1.0f);
        float rate = Math.max(0.5f, Math.min(2.0f, pitch));
        int stream = effects.play(sound, left, right, 1, loop ? -1 : 0, rate);
        if (stream != 0) streams.add(stream);
        if (streams.size() > 4 * MAX_STREAMS) streams.remove(0);  // long finished; SoundPool reuses its streams
        return stream;
    }
}
