package com.tqrz.androidsdk;

import static com.tqrz.androidsdk.Transcript.answer;
import static com.tqrz.androidsdk.Transcript.record;

/** Stands in for the game's activity. */
public final class GameActivity {
    public final Object playerView = "view";

    public void log(int eventId, String name, String json) {
        record("log", eventId, name, json);
    }

    public boolean login() {
        record("login");
        return true;
    }

    public boolean logout() {
        record("logout");
        return true;
    }

    public boolean pay(String userId, String item, double price, int amount, String order, String notifyUrl,
            String serverFlag, String description, String roleId, String roleName, String roleGrade) {
        record("pay", userId, item, price, amount, order, notifyUrl, serverFlag, description, roleId, roleName,
                roleGrade);
        return true;
    }

    public String getLoginChannels() {
        record("getLoginChannels");
        return " google,,visitor, ";
    }

    public boolean showRewardedVideoAd() {
        record("showRewardedVideoAd");
        answer("RewardedVideoSuccess", "gems");
        return true;
    }

    public boolean showInterstitialAd() {
        record("showInterstitialAd");
        return true;
    }

    public boolean showUserCenter() {
        record("showUserCenter");
        return true;
    }

    public boolean quit() {
        record("quit");
        return false;
    }

    public void showWebView(String url) {
        record("showWebView", url);
    }

    public void enterGame(String roleId, String roleName, String level, String serverId, String serverName,
            String userId, String created) {
        record("enterGame", roleId, roleName, level, serverId, serverName, userId, created);
    }

    public void createRole(String roleId, String roleName, String level, String serverId, String serverName,
            String userId, String created, String levelTime) {
        record("createRole", roleId, roleName, level, serverId, serverName, userId, created, levelTime);
    }

    public void upgrade(String roleId, String roleName, String level, String serverId, String serverName,
            String userId, String created, String levelTime) {
        record("upgrade", roleId, roleName, level, serverId, serverName, userId, created, levelTime);
    }

    public void showBannerAd() {
        record("showBannerAd");
    }

    public void closeBannerAd() {
        record("closeBannerAd");
    }

    @Override
    public String toString() {
        return "activity";
    }
}
