#pragma once

#include "engine/scene/Component.h"

/// Common names of in-app events and their parameters, for the attribution service.
namespace AFInAppEvents
{

inline constexpr const char* LEVEL_ACHIEVED = "af_level_achieved";
inline constexpr const char* ADD_PAYMENT_INFO = "af_add_payment_info";
inline constexpr const char* ADD_TO_CART = "af_add_to_cart";
inline constexpr const char* ADD_TO_WISHLIST = "af_add_to_wishlist";
inline constexpr const char* COMPLETE_REGISTRATION = "af_complete_registration";
inline constexpr const char* TUTORIAL_COMPLETION = "af_tutorial_completion";
inline constexpr const char* INITIATED_CHECKOUT = "af_initiated_checkout";
inline constexpr const char* PURCHASE = "af_purchase";
inline constexpr const char* RATE = "af_rate";
inline constexpr const char* SEARCH = "af_search";
inline constexpr const char* SPENT_CREDITS = "af_spent_credits";
inline constexpr const char* ACHIEVEMENT_UNLOCKED = "af_achievement_unlocked";
inline constexpr const char* CONTENT_VIEW = "af_content_view";
inline constexpr const char* TRAVEL_BOOKING = "af_travel_booking";
inline constexpr const char* SHARE = "af_share";
inline constexpr const char* INVITE = "af_invite";
inline constexpr const char* LOGIN = "af_login";
inline constexpr const char* RE_ENGAGE = "af_re_engage";
inline constexpr const char* UPDATE = "af_update";
inline constexpr const char* OPENED_FROM_PUSH_NOTIFICATION = "af_opened_from_push_notification";
inline constexpr const char* LOCATION_CHANGED = "af_location_changed";
inline constexpr const char* LOCATION_COORDINATES = "af_location_coordinates";
inline constexpr const char* ORDER_ID = "af_order_id";

inline constexpr const char* LEVEL = "af_level";
inline constexpr const char* SCORE = "af_score";
inline constexpr const char* SUCCESS = "af_success";
inline constexpr const char* PRICE = "af_price";
inline constexpr const char* CONTENT_TYPE = "af_content_type";
inline constexpr const char* CONTENT_ID = "af_content_id";
inline constexpr const char* CONTENT_LIST = "af_content_list";
inline constexpr const char* CURRENCY = "af_currency";
inline constexpr const char* QUANTITY = "af_quantity";
inline constexpr const char* REGISTRATION_METHOD = "af_registration_method";
inline constexpr const char* PAYMENT_INFO_AVAILABLE = "af_payment_info_available";
inline constexpr const char* MAX_RATING_VALUE = "af_max_rating_value";
inline constexpr const char* RATING_VALUE = "af_rating_value";
inline constexpr const char* SEARCH_STRING = "af_search_string";
inline constexpr const char* DESCRIPTION = "af_description";
inline constexpr const char* REVENUE = "af_revenue";
inline constexpr const char* RECEIPT_ID = "af_receipt_id";
inline constexpr const char* CUSTOMER_USER_ID = "af_customer_user_id";

} // namespace AFInAppEvents

/// The same for the social network.
struct FBAppEventsConstants final : Engine::Component
{
    static constexpr const char* EVENT_NAME_ACTIVATE_APP = "fb_mobile_activate_app";
    static constexpr const char* EVENT_NAME_COMPLETE_REGISTRATION = "fb_mobile_complete_registration";
    static constexpr const char* EVENT_NAME_CONTENT_VIEW = "fb_mobile_content_view";
    static constexpr const char* EVENT_NAME_SEARCH = "fb_mobile_search";
    static constexpr const char* EVENT_NAME_RATE = "fb_mobile_rate";
    static constexpr const char* EVENT_NAME_TUTORIAL_COMPLETION = "fb_mobile_tutorial_completion";
    static constexpr const char* EVENT_NAME_ADD_TO_CART = "fb_mobile_add_to_cart";
    static constexpr const char* EVENT_NAME_ADD_TO_WISHLIST = "fb_mobile_add_to_wishlist";
    static constexpr const char* EVENT_NAME_INITIATED_CHECKOUT = "fb_mobile_initiated_checkout";
    static constexpr const char* EVENT_NAME_ADD_PAYMENT_INFO = "fb_mobile_add_payment_info";
    static constexpr const char* EVENT_NAME_PURCHASE = "fb_mobile_purchase";
    static constexpr const char* EVENT_NAME_LEVEL_ACHIEVED = "fb_mobile_level_achieved";
    static constexpr const char* EVENT_NAME_ACHIEVEMENT_UNLOCKED = "fb_mobile_achievement_unlocked";
    static constexpr const char* EVENT_NAME_SPENT_CREDITS = "fb_mobile_spent_credits";

    static constexpr const char* EVENT_PARAM_CURRENCY = "fb_currency";
    static constexpr const char* EVENT_PARAM_REGISTRATION_METHOD = "fb_registration_method";
    static constexpr const char* EVENT_PARAM_CONTENT_TYPE = "fb_content_type";
    static constexpr const char* EVENT_PARAM_CONTENT = "fb_content";
    static constexpr const char* EVENT_PARAM_CONTENT_ID = "fb_content_id";
    static constexpr const char* EVENT_PARAM_SEARCH_STRING = "fb_search_string";
    static constexpr const char* EVENT_PARAM_SUCCESS = "fb_success";
    static constexpr const char* EVENT_PARAM_MAX_RATING_VALUE = "fb_max_rating_value";
    static constexpr const char* EVENT_PARAM_PAYMENT_INFO_AVAILABLE = "fb_payment_info_available";
    static constexpr const char* EVENT_PARAM_NUM_ITEMS = "fb_num_items";
    static constexpr const char* EVENT_PARAM_LEVEL = "fb_level";
    static constexpr const char* EVENT_PARAM_DESCRIPTION = "fb_description";
};
