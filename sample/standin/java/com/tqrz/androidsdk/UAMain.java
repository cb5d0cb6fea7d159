package com.tqrz.androidsdk;

import static com.tqrz.androidsdk.Transcript.answer;
import static com.tqrz.androidsdk.Transcript.record;

/** Stands in for the maker's SDK: every login and every payment succeeds. */
public final class UAMain {
    private static String customerUserId;

    public static void initContext(GameActivity activity, Object view) {
        record("initContext", activity, view);
    }

    public static void initSdk(String json) {
        record("initSdk", json);
        answer("InitSDKCallback", "ready");
    }

    public static void googleLogin() {
        record("googleLogin");
        answer("GoogleLoginInfoReturn", account("google"));
    }

    public static void facebookLogin() {
        record("facebookLogin");
        answer("FacebookLoginInfoReturn", account("facebook"));
    }

    public static void facebookFastLogin() {
        record("facebookFastLogin");
        answer("FacebookLoginInfoReturn", account("facebook"));
    }

    public static void googleLoginOut() {
        record("googleLoginOut");
        answer("LogoutSuccess", "");
    }

    public static void facebookLoginOut() {
        record("facebookLoginOut");
        answer("LogoutSuccess", "");
    }

    public static void googlePay(String purchaseId, String profileId, String accountId, String productType) {
        record("googlePay", purchaseId, profileId, accountId, productType);
        answer("GooglePlayInfoReturn", "{\"purchaseToken\":\"SECRET-purchase\",\"sku\":\"gems\",\"orderId\":\"1\"}");
    }

    public static void googlePayAddOrder() {
        record("googlePayAddOrder");
    }

    public static String googleGetPrice(String purchaseId) {
        record("googleGetPrice", purchaseId);
        answer("GoogleCommodityPriceInQuire", "0.99");
        return "0.99";
    }

    public static String getGoogleReferrerDetails() {
        record("getGoogleReferrerDetails");
        return "{\"install_referrer\":\"organic\",\"install_begin_timestamp_seconds\":1700000000}";
    }

    public static String getGuest() {
        record("getGuest");
        return "SECRET-guest";
    }

    public static String getAppsFlayerUID() {
        record("getAppsFlayerUID");
        return "attribution-1";
    }

    public static void setCustomerUserId(String id) {
        record("setCustomerUserId", id);
        customerUserId = id;
    }

    public static String getCustomerUserId() {
        record("getCustomerUserId");
        return customerUserId;
    }

    public static void setAdditionalData(String key, String value) {
        record("setAdditionalData", key, value);
    }

    public static void reportEvent(String name, String value) {
        record("reportEvent", name, value);
    }

    public static void facebookLogAppEvent1(String name, String valueToSum, String values) {
        record("facebookLogAppEvent1", name, valueToSum, values);
    }

    public static void facebookLogAppEvent2(String name) {
        record("facebookLogAppEvent2", name);
    }

    public static void facebookLogAppEvent3(String name, String valueToSum) {
        record("facebookLogAppEvent3", name, valueToSum);
    }

    public static void facebookLogAppEvent4(String name, String values) {
        record("facebookLogAppEvent4", name, values);
    }

    public static void showSDKActivity() {
        record("showSDKActivity");
    }

    public static void closeSDKActivity() {
        record("closeSDKActivity");
    }

    private static String account(String service) {
        return "{\"id\":\"42\",\"name\":\"将军😀\",\"photo\":\"none\",\"token\":\"SECRET-" + service + "\"}";
    }

    private UAMain() {}
}
