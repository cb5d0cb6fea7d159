package com.tqrz.androidsdk;

import com.tqgame.player.Player;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.HashMap;
import java.util.List;
import java.util.Map;
import java.util.concurrent.ExecutorService;
import java.util.concurrent.Executors;
import java.util.stream.Collectors;

/** Records the calls that the stand-in gets, and sends its answers from a thread of its own, as the real SDK does. */
public final class Transcript {
    private static final int MAX_CALLS = 1000;
    private static final List<String> calls = new ArrayList<>();
    private static final Map<String, String> failures = new HashMap<>();
    private static final Map<String, Integer> delays = new HashMap<>();
    /** A daemon, so that the virtual machine can end while it waits for work. */
    private static final ExecutorService answers = Executors.newSingleThreadExecutor(task -> {
        Thread thread = new Thread(task, "stand-in answers");
        thread.setDaemon(true);
        return thread;
    });

    /** Gives the game its activity. */
    public static void install() {
        Player.currentActivity = new GameActivity();
        failures.clear();
        delays.clear();
        calls.clear();
    }

    /** The calls since the last time, one a line. */
    public static String take() {
        String lines = String.join("\n", calls);
        calls.clear();
        return lines;
    }

    /** Makes the next call of that method throw. */
    public static void failNext(String method, String message) {
        failures.put(method, message);
    }

    /** Makes the next call of that method take this long, as a slow device would. */
    public static void delayNext(String method, int millis) {
        delays.put(method, millis);
    }

    public static void answer(String message, String text) {
        answers.execute(() -> Player.sendMessage("AndroidSDKListener", message, text));
    }

    static void record(String method, Object... arguments) {
        if (calls.size() < MAX_CALLS) {
            calls.add(Arrays.stream(arguments).map(String::valueOf).collect(Collectors.joining(", ", method + "(", ")")));
        }
        Integer delay = delays.remove(method);
        if (delay != null) {
            try {
                Thread.sleep(delay);
            } catch (InterruptedException interrupted) {
                Thread.currentThread().interrupt();
            }
        }
        if (failures.containsKey(method)) {
            throw new IllegalStateException(failures.remove(method));
        }
    }

    private Transcript() {}
}
