package com.tqgame.player;

/** The Java side of the host layer. */
public final class Player {
    /** The activity sets this before the game starts. Its field "playerView" is the view that the game draws in. */
    public static Object currentActivity;

    /** Sends a message to the scene objects of that name. Any thread may; it arrives in a coming frame. */
    public static native void sendMessage(String objectName, String method, String text);

    private Player() {}
}
